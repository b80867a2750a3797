// One Rovex download job in a process of its own, for the tests of two jobs in one folder.
// Arguments: source address, Rovex folder, target file. Prints the boxes it was shown and
// "done" at the end; exits 0 when the job finished, 1 when it failed.
// It prints its peak resident size before "done".
// ROVEX_CHILD_FILE_LIMIT bounds the size of the files it writes (a full disk without one).
#include "updater/wizard/rovex_main_window.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>

namespace {

class PrintedDialogs : public WizardDialogs {
public:
    WizardReply Ask(const WizardMessage &message) override
    {
        std::printf("box: %s\n", message.text.toUtf8().constData());
        std::fflush(stdout);
        return WizardReply::Ok;
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: rovex_download_child SOURCE ROVEX_FOLDER TARGET\n");
        return 2;
    }
    // ROVEX_CHILD_FILE_LIMIT=BYTES: no file of this process grows past that, as on a full disk.
    if (const qint64 limit = qEnvironmentVariableIntValue("ROVEX_CHILD_FILE_LIMIT"); limit > 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit size = {rlim_t(limit), rlim_t(limit)};
        setrlimit(RLIMIT_FSIZE, &size);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    PrintedDialogs dialogs;
    RovexOptions options;
    options.pageAddress = QStringLiteral("http://127.0.0.1:9/unused");
    options.programFolder = QString::fromLocal8Bit(argv[2]);
    options.dialogs = &dialogs;
    TMain window({QStringLiteral("Gravlen"), QStringLiteral("1.37"), QString::fromLocal8Bit(argv[3])}, options);
    window.DownloadSource = QString::fromLocal8Bit(argv[1]);
    window.BtnDownloadClick();
    // The peak resident size of this process (since its exec), for the memory benchmark.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                std::printf("peak_rss_kb: %s\n", line.mid(6).trimmed().split(' ').value(0).constData());
    }
    std::printf("done\n");
    return window.BtnCancel->text() == QLatin1String("Finish") ? 0 : 1;
}
