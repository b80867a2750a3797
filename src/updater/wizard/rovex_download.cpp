// The download job of the wizard window: one synchronous run per press of Download.
#include "updater/wizard/rovex_main_window.h"

#include "base/command_error.h"
#include "updater/download_answer.h"
#include "updater/download_lock.h"
#include "updater/download_source.h"
#include "updater/download_texts.h"
#include "updater/file_replacement.h"
#include "updater/leftover_journal.h"
#include "updater/page_items.h"
#include "updater/progress_watch.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <limits>
#include <memory>

namespace {

// How often a running job looks for a confirmed stop while no data arrives.
constexpr int StopCheckMs = 100;
// What Qt may hold of the body in memory before it is written to the file.
constexpr qint64 ReadBufferBytes = 1 << 20;

// Thrown by DownloadToFile and caught in BtnDownloadClick; kind becomes the bracketed word at the
// head of the message box.
struct DownloadFailure {
    QString kind;
    QString text;
};

quint32 ByteCount(qint64 bytes)
{
    // Qt reports an unknown size as -1, which becomes 0 here. Sizes past 4294967295 stay at that
    // value instead of wrapping round.
    if (bytes < 0)
        return 0;
    return static_cast<quint32>(std::min<qint64>(bytes, std::numeric_limits<quint32>::max()));
}

// A short write is retried, so that a full disk ends in the system's reason, not in silence.
bool WriteAll(QFile &file, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

int ProgressValue(quint32 bytes)
{
    // The progress bar takes int, so values above 2147483647 are held there.
    return static_cast<int>(std::min<quint32>(bytes, std::numeric_limits<int>::max()));
}

} // namespace

QString TMain::TemporaryFilePath() const
{
    return QDir(WorkFolder()).filePath(TemporaryFileName(DownloadSource));
}

namespace {

// Whatever way the job ends, the journal keeps only the files that are still there.
struct JournalPruning {
    LeftoverJournal &journal;
    ~JournalPruning() { journal.Prune(); }
};

} // namespace

void TMain::BtnDownloadClick()
{
    if (m_jobRunning)
        return;
    bool failed = false;
    Memo1->clear();
    BtnDownload->setEnabled(false);
    DownloadActive = true;
    m_jobRunning = true;
    const QString source = DownloadSource;
    const std::optional<QByteArray> checksum = DownloadChecksum;
    const bool checksumMalformed = DownloadChecksumMalformed;
    const QString temporary = TemporaryFilePath();
    try {
        if (checksumMalformed)
            throw CommandError(MalformedSha256Text());
        // The address and the name are checked before anything is fetched or made.
        const QUrl url = CheckedDownloadUrl(source);
        const DownloadFolderLock folderLock(WorkFolder());
        LeftoverJournal journal(WorkFolder());
        journal.Sweep();
        const JournalPruning pruning{journal};
        journal.Add(temporary);
        ProgressBar1->show();
        DownloadToFile(url, temporary, checksum.has_value());
        ReplaceTargetFile(temporary, TargetFile, checksum, [&journal](const QString &staged) { journal.Add(staged); });
        InsertLog(tr("임시 파일을 정리하고 교체하였습니다."));
    } catch (const DownloadFailure &failure) {
        ReportJobFailure(failure.kind, failure.text);
        failed = true;
    } catch (const CommandError &error) {
        ReportJobFailure(QStringLiteral("CommandError"), error.message());
        failed = true;
    }
    DownloadActive = false;
    m_jobRunning = false;
    if (failed) {
        InsertLog(tr("업데이트 작업에 실패했습니다!"));
        BtnCancel->setText(QStringLiteral("Exit"));
    } else {
        InsertLog(tr("업데이트 작업 완료. 하단의 [Finish]을 눌러주세요."));
        BtnCancel->setText(QStringLiteral("Finish"));
    }
    ProgressBar1->hide();
    if (m_windowGone)
        emit wizardClosed();
}

void TMain::ReportJobFailure(const QString &kind, const QString &text)
{
    // Nobody is left to read a box once the window went without the stop question.
    if (m_stoppedUnasked)
        return;
    Ask(QStringLiteral("[%1] %2").arg(kind, CutAddress(text)), tr("오류 - 파일을 받는 중 문제가 발생했습니다"),
        WizardIcon::Warning, WizardButtons::Ok);
}

void TMain::DownloadToFile(const QUrl &url, const QString &path, bool digestNamed)
{
    QFile file;
    QString openError;
    if (!CreateNewFile(file, path, &openError))
        throw DownloadFailure{QStringLiteral("FileError"), WriteFailureText(openError)};

    DownloadAnswer answer;
    answer.downloadName = url.fileName();
    answer.digestNamed = digestNamed;
    answer.limit = m_options.maxDownloadBytes;
    quint32 received = 0;
    quint32 total = 0;
    int lastState = DownloadState::Finding;
    bool aborted = false;
    bool stalled = false;
    bool tooSlow = false;
    bool writeFailed = false;
    QString writeError; // the file's reason, taken when the write failed
    bool begun = false;
    QString refusal; // the answer or a redirect was refused while it came
    QUrl current = url;
    ProgressWatch watch(m_options.progressStepMs);
    QElapsedTimer elapsed;
    elapsed.start();
    // Each job fetches anew: no cache, and a manager that lives for this job only.
    auto network = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request{url};
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("Cache-Control", "no-cache");
    // The bytes as sent, so that they can be counted against Content-Length.
    request.setRawHeader("Accept-Encoding", "identity");

    QNetworkReply *reply = nullptr;
    int redirects = 0;
    QEventLoop loop;
    auto refuse = [&](const QString &text) {
        if (refusal.isEmpty())
            refusal = text;
        reply->abort();
    };
    auto report = [&](int state, const QString &suffix = {}) {
        if (aborted)
            return;
        lastState = state;
        if (ReportProgress(received, total, state, suffix)) {
            aborted = true;
            reply->abort();
        }
    };
    auto isOk = [&] { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200; };
    // A server that stops sending would otherwise hold the job forever.
    QTimer stall;
    stall.setSingleShot(true);
    stall.setInterval(m_options.stallTimeoutMs);
    connect(&stall, &QTimer::timeout, this, [&] {
        if (aborted || reply->isFinished())
            return;
        stalled = true;
        reply->abort();
    });
    // A stop confirmed while no data arrives shows in a report of its own; a drip that never
    // gets on is stopped here too.
    QTimer stopCheck;
    stopCheck.setInterval(StopCheckMs);
    connect(&stopCheck, &QTimer::timeout, this, [&] {
        if (!DownloadActive && !stalled)
            report(lastState);
        if (!aborted && !stalled && !tooSlow && !reply->isFinished()
            && !watch.Report(elapsed.elapsed(), answer.received, total)) {
            tooSlow = true;
            reply->abort();
        }
    });
    std::function<void()> fetch;
    // Redirects are followed here, one request each, so that every hop is checked and counted.
    auto finished = [&] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray location = reply->rawHeader("Location");
        const bool redirect = (status == 301 || status == 302 || status == 303 || status == 307 || status == 308)
                              && !location.isEmpty() && reply->error() == QNetworkReply::NoError && !aborted && !stalled
                              && !tooSlow;
        if (!redirect) {
            loop.quit();
            return;
        }
        const QUrl next = current.resolved(QUrl::fromEncoded(location, QUrl::StrictMode));
        QString refused = RedirectRefusal(current, next);
        if (refused.isEmpty() && ++redirects > MaxRedirects)
            refused = TooManyRedirectsText(MaxRedirects);
        if (!refused.isEmpty()) {
            if (refusal.isEmpty())
                refusal = refused;
            loop.quit();
            return;
        }
        if (next.host().compare(current.host(), Qt::CaseInsensitive) != 0)
            InsertLog(RedirectHostText(next));
        current = next;
        report(DownloadState::Redirecting);
        if (aborted) {
            loop.quit();
            return;
        }
        reply->deleteLater();
        request.setUrl(next);
        fetch();
    };
    fetch = [&] {
        reply = network->get(request);
        // The body goes to the file as it comes; Qt holds at most this much of it in memory.
        reply->setReadBufferSize(ReadBufferBytes);
        connect(reply, &QNetworkReply::finished, this, finished);
        connect(reply, &QNetworkReply::socketStartedConnecting, this, [&] { report(DownloadState::Connecting); });
        connect(reply, &QNetworkReply::requestSent, this, [&] { report(DownloadState::SendingRequest); });
        connect(reply, &QNetworkReply::metaDataChanged, this, [&] {
            stall.start();
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid() && length.toLongLong() > answer.limit && isOk()) {
                refuse(TooLargeText(answer.limit));
                return;
            }
            if (!begun && isOk()) {
                begun = true;
                report(DownloadState::BeginDownload);
            }
        });
        connect(reply, &QNetworkReply::readyRead, this, [&] {
            stall.start();
            // Only a 200 answer's body is the file; any other is refused whole at the end.
            const bool keep = isOk();
            while (reply->bytesAvailable() > 0 && refusal.isEmpty() && !writeFailed) {
                const QByteArray chunk = reply->read(ReadBufferBytes);
                if (chunk.isEmpty() || !keep)
                    continue;
                answer.received += chunk.size();
                if (answer.received > answer.limit) {
                    refuse(TooLargeText(answer.limit));
                    break;
                }
                if (!WriteAll(file, chunk)) {
                    writeFailed = true;
                    writeError = file.errorString();
                    reply->abort();
                }
            }
        });
        connect(reply, &QNetworkReply::downloadProgress, this, [&](qint64 bytes, qint64 expected) {
            if (!isOk())
                return;
            received = ByteCount(bytes);
            total = ByteCount(expected);
            watch.Report(elapsed.elapsed(), answer.received, expected);
            report(DownloadState::Downloading, RateText(watch.Rate(elapsed.elapsed())));
        });
    };
    fetch();
    stall.start();
    stopCheck.start();
    report(DownloadState::Finding);
    if (!reply->isFinished())
        loop.exec();
    stall.stop();
    stopCheck.stop();
    if (!reply->isFinished()) {
        // The event loop was left from outside (the application quits): give up.
        aborted = true;
        reply->abort();
    }
    bool failed = aborted || stalled || tooSlow || writeFailed || !refusal.isEmpty() || reply->error() != QNetworkReply::NoError;
    if (!failed) {
        const QByteArray rest = isOk() ? reply->readAll() : QByteArray();
        answer.received += rest.size();
        if (!WriteAll(file, rest) || !file.flush()) {
            writeFailed = true;
            writeError = file.errorString();
        }
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.contentType = reply->rawHeader("Content-Type");
        answer.contentEncoding = reply->rawHeader("Content-Encoding");
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        answer.declaredLength = length.isValid() ? length.toLongLong() : -1;
        if (!writeFailed)
            refusal = AnswerRefusal(answer);
        failed = writeFailed || !refusal.isEmpty();
        if (!failed && ReportProgress(received, total, DownloadState::EndDownload))
            aborted = true;
    }
    file.close();

    if (failed || aborted) {
        // Only this job's own temporary file goes; nothing else of the folder.
        QFile::remove(path);
        if (writeFailed)
            throw DownloadFailure{QStringLiteral("FileError"), WriteFailureText(writeError)};
        if (aborted)
            throw DownloadFailure{QStringLiteral("OperationCanceledError"), tr("사용자가 다운로드를 중단했습니다")};
        if (stalled)
            throw DownloadFailure{QStringLiteral("TimeoutError"), StallText(m_options.stallTimeoutMs)};
        if (tooSlow)
            throw DownloadFailure{QStringLiteral("TimeoutError"), TooSlowText(m_options.progressStepMs)};
        if (!refusal.isEmpty()) {
            InsertLog(CutAddress(refusal));
            throw DownloadFailure{QStringLiteral("RefusedAnswer"), refusal};
        }
        const char *kind = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply->error());
        const QString kindName = QString::fromLatin1(kind ? kind : "NetworkError");
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Qt's own text names the address, which is cut off, and with it the reason.
        const QString text =
            status.isValid() && status.toInt() >= 400
                ? HttpStatusText(status.toInt(), reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                : NetworkErrorText(kindName, reply->errorString());
        throw DownloadFailure{kindName, text};
    }
}

bool TMain::ReportProgress(quint32 received, quint32 total, int state, const QString &suffix)
{
    bool abort = false;
    try {
        ProgressBar1->setMaximum(ProgressValue(total));
        ProgressBar1->setValue(ProgressValue(received));
        const QTime now = m_options.clock ? m_options.clock() : QTime::currentTime();
        InsertLog(ProgressLine(LongTimeText(now), DownloadStateText(state), received, total) + suffix);
        // The window's events run in the job's event loop; a stop confirmed there shows here.
        abort = !DownloadActive;
        if (abort) {
            InsertLog(tr("사용자가 업데이트를 취소했습니다."));
            BtnCancel->setEnabled(true);
            BtnCancel->setText(QStringLiteral("Exit"));
        }
    } catch (...) {
        abort = true;
    }
    return abort;
}
