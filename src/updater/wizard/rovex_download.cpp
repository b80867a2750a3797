// The download job of the wizard window: one synchronous run per press of Download.
#include "updater/wizard/rovex_main_window.h"

#include "base/command_error.h"
#include "updater/download_lock.h"
#include "updater/download_texts.h"
#include "updater/file_replacement.h"
#include "updater/page_items.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <limits>
#include <memory>

namespace {

// How often a running job looks for a confirmed stop while no data arrives.
constexpr int StopCheckMs = 100;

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

int ProgressValue(quint32 bytes)
{
    // The progress bar takes int, so values above 2147483647 are held there.
    return static_cast<int>(std::min<quint32>(bytes, std::numeric_limits<int>::max()));
}

} // namespace

QString TMain::TemporaryFilePath() const
{
    return QDir(m_options.programFolder).filePath(TemporaryFileName(DownloadSource));
}

void TMain::BtnDownloadClick()
{
    // The window's events keep running inside the job's event loop, so a second call can arrive
    // before the first has returned.
    if (m_jobRunning)
        return;
    bool failed = false;
    Memo1->clear();
    BtnDownload->setEnabled(false);
    // The job goes on while this is true; ReportProgress reads false as a confirmed stop.
    DownloadActive = true;
    m_jobRunning = true;
    // Copies keep source, digest and temporary path the same for the whole run, even if an event
    // changes the members meanwhile.
    const QString source = DownloadSource;
    const std::optional<QByteArray> checksum = DownloadChecksum;
    const bool checksumMalformed = DownloadChecksumMalformed;
    const QString temporary = TemporaryFilePath();
    try {
        // Refused before the lock and the request, so nothing is fetched.
        if (checksumMalformed)
            throw CommandError(MalformedSha256Text());
        // Held to the end of the try block, so it covers both the download and the replacement. On
        // a failure it is released before the message box opens.
        const DownloadFolderLock folderLock(m_options.programFolder);
        ProgressBar1->show();
        DownloadToFile(source, temporary);
        ReplaceTargetFile(temporary, TargetFile, checksum);
        InsertLog(tr("임시 파일을 정리하고 교체하였습니다."));
    } catch (const DownloadFailure &failure) {
        ReportJobFailure(failure.kind, failure.text);
        failed = true;
    } catch (const CommandError &error) {
        ReportJobFailure(QStringLiteral("CommandError"), error.message());
        failed = true;
    }
    // Cleared only after the failure box has closed, so a press during the box still meets the
    // guard at the top.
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
    // Sent last, when the job has finished with the window's widgets.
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

// Fetches source into path, waiting in a local event loop while the reply's signals do the work.
// It returns normally only for a complete download; otherwise it removes the file and throws
// DownloadFailure. The flags aborted, stalled and writeFailed record why a reply was cut short.
void TMain::DownloadToFile(const QString &source, const QString &path)
{
    QFile file(path);
    // Truncating discards what an earlier run may have left under this name.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw DownloadFailure{QStringLiteral("FileError"), file.errorString()};

    quint32 received = 0;
    quint32 total = 0;
    int lastState = DownloadState::Finding;
    bool aborted = false;
    bool stalled = false;
    bool writeFailed = false;
    bool begun = false;
    // Each job fetches anew: no cache, and a manager that lives for this job only.
    auto network = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request{QUrl(source)};
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Cache-Control", "no-cache");

    // The request runs asynchronously, so the signals connected below are in place before the
    // event loop delivers its results.
    QNetworkReply *reply = network->get(request);
    QEventLoop loop;
    auto report = [&](int state) {
        if (aborted)
            return;
        lastState = state;
        if (ReportProgress(received, total, state)) {
            // Set before abort(), which can emit signals at once; reports arriving from them then
            // return immediately.
            aborted = true;
            reply->abort();
        }
    };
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
    // A stop confirmed while no data arrives shows in a report of its own.
    QTimer stopCheck;
    stopCheck.setInterval(StopCheckMs);
    connect(&stopCheck, &QTimer::timeout, this, [&] {
        // Repeating the last state makes ReportProgress look at DownloadActive again, so a stop
        // takes effect within about 100 ms even on a silent connection.
        if (!DownloadActive && !stalled)
            report(lastState);
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connect(reply, &QNetworkReply::socketStartedConnecting, this, [&] { report(DownloadState::Connecting); });
    connect(reply, &QNetworkReply::requestSent, this, [&] { report(DownloadState::SendingRequest); });
    connect(reply, &QNetworkReply::redirected, this, [&] { report(DownloadState::Redirecting); });
    connect(reply, &QNetworkReply::metaDataChanged, this, [&] {
        // Headers and each arriving chunk restart the timer, so it measures silence and not the
        // length of the whole download.
        stall.start();
        // Headers can arrive more than once, for instance after a redirect; the start is reported
        // once.
        if (!begun) {
            begun = true;
            report(DownloadState::BeginDownload);
        }
    });
    connect(reply, &QNetworkReply::readyRead, this, [&] {
        stall.start();
        const QByteArray chunk = reply->readAll();
        // A short write, as on a full disk, ends the transfer. The flag keeps abort() from being
        // called again.
        if (file.write(chunk) != chunk.size() && !writeFailed) {
            writeFailed = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [&](qint64 bytes, qint64 expected) {
        received = ByteCount(bytes);
        total = ByteCount(expected);
        report(DownloadState::Downloading);
    });
    stall.start();
    stopCheck.start();
    report(DownloadState::Finding);
    // The report above may already have aborted the reply. Its finished signal would then be past,
    // and the loop would wait for a signal that never comes.
    if (!reply->isFinished())
        loop.exec();
    stall.stop();
    stopCheck.stop();
    if (!reply->isFinished()) {
        // The event loop was left from outside (the application quits): give up.
        aborted = true;
        reply->abort();
    }
    const bool failed = aborted || stalled || writeFailed || reply->error() != QNetworkReply::NoError;
    if (!failed) {
        // Takes whatever the readyRead handler has not yet read.
        file.write(reply->readAll());
        // A stop confirmed this late still counts: the complete file is dropped and the target is
        // not replaced.
        if (ReportProgress(received, total, DownloadState::EndDownload))
            aborted = true;
    }
    // Read before close(), which clears the device's error text.
    const QString fileError = file.errorString();
    file.close();

    if (failed || aborted) {
        // Only this job's own temporary file goes; nothing else of the folder.
        QFile::remove(path);
        // The order matters, because a reply cut short by this code also carries a network error.
        // The recorded causes are therefore tested first, and the reply's own error is used only
        // when none is set.
        if (writeFailed)
            throw DownloadFailure{QStringLiteral("FileError"), fileError};
        if (aborted)
            throw DownloadFailure{QStringLiteral("OperationCanceledError"), tr("사용자가 다운로드를 중단했습니다")};
        if (stalled)
            throw DownloadFailure{QStringLiteral("TimeoutError"), StallText(m_options.stallTimeoutMs)};
        // valueToKey gives the enumerator's name, such as "ContentNotFoundError", or null for an
        // unlisted value; the fallback below covers null.
        const char *kind = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply->error());
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Qt's own text names the address, which is cut off, and with it the reason.
        const QString text = status.isValid() && status.toInt() >= 400
            ? HttpStatusText(status.toInt(), reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
            : reply->errorString();
        throw DownloadFailure{QString::fromLatin1(kind ? kind : "NetworkError"), text};
    }
}

// Updates the bar and the log, and returns true when the job must stop. Callers abort the transfer
// or drop the file on true.
bool TMain::ReportProgress(quint32 received, quint32 total, int state)
{
    bool abort = false;
    try {
        // With an unknown size the maximum is 0, which Qt shows as a busy bar when the minimum is
        // 0 too.
        ProgressBar1->setMaximum(ProgressValue(total));
        ProgressBar1->setValue(ProgressValue(received));
        const QTime now = m_options.clock ? m_options.clock() : QTime::currentTime();
        InsertLog(ProgressLine(LongTimeText(now), DownloadStateText(state), received, total));
        // The window's events run in the job's event loop; a stop confirmed there shows here.
        abort = !DownloadActive;
        if (abort) {
            InsertLog(tr("사용자가 업데이트를 취소했습니다."));
            BtnCancel->setEnabled(true);
            BtnCancel->setText(QStringLiteral("Exit"));
        }
    } catch (...) {
        // This runs inside signal handlers, and an exception must not pass through Qt's event
        // loop, so a failure here counts as a stop.
        abort = true;
    }
    return abort;
}
