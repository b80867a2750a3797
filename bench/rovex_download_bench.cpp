// Rovex's download job end to end over loopback: network, progress log, replacement.
#include "local_http_server.h"
#include "updater/wizard/rovex_main_window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Answers each question with Ok at once, so no modal dialog can hold up the job, and keeps only
// the latest text, which the benchmark prints when a download fails.
class NoDialogs : public WizardDialogs {
public:
    std::string last;
    WizardReply Ask(const WizardMessage &message) override
    {
        last = message.text.toStdString();
        return WizardReply::Ok;
    }
};

// A wizard window, never shown, whose download source is the served file.
struct DownloadSetup {
    explicit DownloadSetup(const ServedFile &file)
    {
        server.Serve("/files/update.exe", file);
        QDir().mkpath(dir.filePath("target"));
        // Set in the constructor body because the window member is already built by then; the
        // first click must come after this line.
        window.DownloadSource = server.Url("/files/update.exe");
    }
    RovexOptions Options()
    {
        RovexOptions options;
        options.pageAddress = server.Url("/rovexadb/href.html");
        options.programFolder = dir.path();
        options.dialogs = &dialogs;
        return options;
    }
    // The order of these members matters: they are built from top to bottom, and the window's
    // initializer calls Options(), which uses the server, the folder and the dialogs. The window
    // is also destroyed first, while the dialogs it was given a pointer to still exist.
    LocalHttpServer server;
    QTemporaryDir dir;
    NoDialogs dialogs;
    TMain window{{"Gravlen", "1.37", dir.filePath("target/Quorvel")}, Options()};
};

void BM_RovexDownload(benchmark::State &state)
{
    const qsizetype megabytes = state.range(0);
    DownloadSetup setup({200, "application/octet-stream", QByteArray(megabytes << 20, 'x')});
    TMain &window = setup.window;
    qsizetype lines = 0;
    for (auto _ : state) {
        // Log and button text are read straight after this call, so the measurement relies on the
        // job being over when the click handler returns.
        window.BtnDownloadClick();
        lines = window.LogLines().size();
        // The button's text serves as the success signal; with any other text the run is reported
        // as failed, with the last dialog's words as the reason.
        if (window.BtnCancel->text() != QLatin1String("Finish"))
            state.SkipWithError(("the download failed: " + setup.dialogs.last).c_str());
    }
    state.counters["log_lines"] = static_cast<double>(lines);
    state.SetBytesProcessed(state.iterations() * (megabytes << 20));
}
// The local server takes a bounded number of connections: a fixed count of runs.
BENCHMARK(BM_RovexDownload)->Arg(1)->Arg(16)->Arg(64)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

// From a confirmed stop to the end of the job while the server sends nothing after its headers.
void BM_RovexStopDuringStall(benchmark::State &state)
{
    DownloadSetup setup({200, "application/octet-stream", {}, 0, 0, 1 << 20, true});
    TMain &window = setup.window;
    QElapsedTimer sinceStop;
    QObject::connect(&window, &TMain::logLineInserted, &window, [&](const QString &line) {
        if (line.contains(QString::fromUtf8("데이터 다운로드 시작")))
            QTimer::singleShot(0, &window, [&] {
                sinceStop.start();
                window.DownloadActive = false; // what the confirmed stop question does
            });
    });
    for (auto _ : state) {
        // Clears the previous run's start, so a job that never logs its start line is caught by
        // isValid() below instead of being timed from an old stop.
        sinceStop.invalidate();
        window.BtnDownloadClick();
        if (!sinceStop.isValid() || !window.LogLines().contains(QString::fromUtf8("사용자가 업데이트를 취소했습니다."))) {
            state.SkipWithError("the job did not end by the stop");
            break;
        }
        // Only the time since the stop counts, not the connection before it, hence the manual time
        // below. The value is in seconds: 2,500,000 ns becomes 0.0025.
        state.SetIterationTime(static_cast<double>(sinceStop.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_RovexStopDuringStall)->Iterations(20)->Unit(benchmark::kMillisecond)->UseManualTime();

// The job's memory: one download in a process of its own (the test child), the server here.
// Its peak resident size stays near the program's own, whatever the file's size: Qt holds at
// most the read buffer of the body, and the rest goes to the file as it comes.
void BM_RovexDownloadPeakMemory(benchmark::State &state)
{
    const qsizetype megabytes = state.range(0);
    const QString child = QCoreApplication::applicationDirPath() + QStringLiteral("/rovex_download_child");
    if (!QFileInfo::exists(child)) {
        state.SkipWithError("rovex_download_child is not built (it comes with the tests)");
        return;
    }
    LocalHttpServer server;
    server.Serve("/files/update.exe", {200, "application/octet-stream", QByteArray(megabytes << 20, 'x')});
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("rovex"));
    double peakMiB = 0;
    for (auto _ : state) {
        QProcess job;
        job.start(child, {server.Url("/files/update.exe"), dir.filePath("rovex"), dir.filePath("Quorvel")});
        // The server answers in this thread's event loop.
        QElapsedTimer waited;
        waited.start();
        while (job.state() != QProcess::NotRunning && waited.elapsed() < 300000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const QByteArray out = job.readAllStandardOutput();
        if (job.exitCode() != 0) {
            state.SkipWithError(("the download failed: " + out).toStdString().c_str());
            break;
        }
        // The child's own figure: rusage would count the fork of this big process before exec.
        const qsizetype at = out.indexOf("peak_rss_kb: ");
        peakMiB = at < 0 ? 0 : out.mid(at + 13, out.indexOf('\n', at) - at - 13).toDouble() / 1024.0;
    }
    state.counters["peak_rss_MiB"] = peakMiB;
    state.SetBytesProcessed(state.iterations() * (megabytes << 20));
}
// The server takes a bounded number of connections and holds the body twice (its copy and the
// socket's): a few runs of a mid-sized file.
BENCHMARK(BM_RovexDownloadPeakMemory)->Arg(16)->Arg(512)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while the QApplication is constructed, so the variables must be
    // set before that; a value from the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
