// The download job of the wizard window: one synchronous run per press of Download.
#include "updater/wizard/rovex_main_window.h"

#include "base/command_error.h"
#include "updater/download_texts.h"
#include "updater/file_replacement.h"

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

#include <limits>
#include <memory>

namespace {

constexpr int StalledTransferMs = 30000;

struct DownloadFailure {
    QString kind;
    QString text;
};

quint32 ByteCount(qint64 bytes)
{
    if (bytes < 0)
        return 0;
    return static_cast<quint32>(std::min<qint64>(bytes, std::numeric_limits<quint32>::max()));
}

int ProgressValue(quint32 bytes)
{
    return static_cast<int>(std::min<quint32>(bytes, std::numeric_limits<int>::max()));
}

} // namespace

QString TMain::TemporaryFilePath() const
{
    return QDir(m_options.programFolder).filePath(TemporaryFileName(DownloadSource));
}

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
    const QString temporary = TemporaryFilePath();
    try {
        ProgressBar1->show();
        DownloadToFile(source, temporary);
        ReplaceTargetFile(temporary, TargetFile, checksum);
        InsertLog(QStringLiteral("임시 파일을 정리하고 교체하였습니다."));
    } catch (const DownloadFailure &failure) {
        Ask(QStringLiteral("[%1] %2").arg(failure.kind, CutAddress(failure.text)),
            QStringLiteral("오류 - 파일을 받는 중 문제가 발생했습니다"), WizardIcon::Warning, WizardButtons::Ok);
        failed = true;
    } catch (const CommandError &error) {
        Ask(QStringLiteral("[%1] %2").arg(QStringLiteral("CommandError"), CutAddress(error.message())),
            QStringLiteral("오류 - 파일을 받는 중 문제가 발생했습니다"), WizardIcon::Warning, WizardButtons::Ok);
        failed = true;
    }
    DownloadActive = false;
    m_jobRunning = false;
    if (failed) {
        InsertLog(QStringLiteral("업데이트 작업에 실패했습니다!"));
        BtnCancel->setText(QStringLiteral("Exit"));
    } else {
        InsertLog(QStringLiteral("업데이트 작업 완료. 하단의 [Finish]을 눌러주세요."));
        BtnCancel->setText(QStringLiteral("Finish"));
    }
    ProgressBar1->hide();
    if (m_closedDuringJob)
        emit wizardClosed();
}

void TMain::DownloadToFile(const QString &source, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw DownloadFailure{QStringLiteral("FileError"), file.errorString()};

    quint32 received = 0;
    quint32 total = 0;
    bool aborted = false;
    bool writeFailed = false;
    bool begun = false;
    // Each job fetches anew: no cache, and a manager that lives for this job only.
    auto network = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request{QUrl(source)};
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Cache-Control", "no-cache");
    // A server that stops sending would otherwise hold the job (and a stop) forever.
    request.setTransferTimeout(StalledTransferMs);

    QNetworkReply *reply = network->get(request);
    QEventLoop loop;
    auto report = [&](int state) {
        if (aborted)
            return;
        if (ReportProgress(received, total, state)) {
            aborted = true;
            reply->abort();
        }
    };
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connect(reply, &QNetworkReply::socketStartedConnecting, this, [&] { report(DownloadState::Connecting); });
    connect(reply, &QNetworkReply::requestSent, this, [&] { report(DownloadState::SendingRequest); });
    connect(reply, &QNetworkReply::redirected, this, [&] { report(DownloadState::Redirecting); });
    connect(reply, &QNetworkReply::metaDataChanged, this, [&] {
        if (!begun) {
            begun = true;
            report(DownloadState::BeginDownload);
        }
    });
    connect(reply, &QNetworkReply::readyRead, this, [&] {
        const QByteArray chunk = reply->readAll();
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
    report(DownloadState::Finding);
    if (!reply->isFinished())
        loop.exec();
    if (!reply->isFinished()) {
        // The event loop was left from outside (the application quits): give up.
        aborted = true;
        reply->abort();
    }
    if (!aborted && !writeFailed && reply->error() == QNetworkReply::NoError) {
        file.write(reply->readAll());
        if (ReportProgress(received, total, DownloadState::EndDownload))
            aborted = true;
    }
    const QString fileError = file.errorString();
    file.close();

    if (aborted || writeFailed || reply->error() != QNetworkReply::NoError) {
        // Only this job's own temporary file goes; nothing else of the folder.
        QFile::remove(path);
        if (writeFailed)
            throw DownloadFailure{QStringLiteral("FileError"), fileError};
        const QNetworkReply::NetworkError code = aborted ? QNetworkReply::OperationCanceledError : reply->error();
        const char *kind = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(code);
        const QString text = aborted ? QStringLiteral("사용자가 다운로드를 중단했습니다") : reply->errorString();
        throw DownloadFailure{QString::fromLatin1(kind ? kind : "NetworkError"), text};
    }
}

bool TMain::ReportProgress(quint32 received, quint32 total, int state)
{
    bool abort = false;
    try {
        ProgressBar1->setMaximum(ProgressValue(total));
        ProgressBar1->setValue(ProgressValue(received));
        const QTime now = m_options.clock ? m_options.clock() : QTime::currentTime();
        InsertLog(ProgressLine(LongTimeText(now), DownloadStateText(state), received, total));
        // The window's events run in the job's event loop; a stop confirmed there shows here.
        abort = !DownloadActive;
        if (abort) {
            InsertLog(QStringLiteral("사용자가 업데이트를 취소했습니다."));
            BtnCancel->setEnabled(true);
            BtnCancel->setText(QStringLiteral("Exit"));
        }
    } catch (...) {
        abort = true;
    }
    return abort;
}
