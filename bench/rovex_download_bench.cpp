// Rovex's download job end to end over loopback: network, progress log, replacement.
#include "local_http_server.h"
#include "updater/wizard/rovex_main_window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

class NoDialogs : public WizardDialogs {
public:
    std::string last;
    WizardReply Ask(const WizardMessage &message) override
    {
        last = message.text.toStdString();
        return WizardReply::Ok;
    }
};

void BM_RovexDownload(benchmark::State &state)
{
    const qsizetype megabytes = state.range(0);
    LocalHttpServer server;
    server.Serve("/files/update.exe", {200, "application/octet-stream", QByteArray(megabytes << 20, 'x')});
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("target"));
    NoDialogs dialogs;
    RovexOptions options;
    options.pageAddress = server.Url("/rovexadb/href.html");
    options.programFolder = dir.path();
    options.dialogs = &dialogs;
    TMain window({"Gravlen", "1.37", dir.filePath("target/Quorvel")}, options);
    window.DownloadSource = server.Url("/files/update.exe");
    qsizetype lines = 0;
    for (auto _ : state) {
        window.BtnDownloadClick();
        lines = window.LogLines().size();
        if (window.BtnCancel->text() != QLatin1String("Finish"))
            state.SkipWithError(("the download failed: " + dialogs.last).c_str());
    }
    state.counters["log_lines"] = static_cast<double>(lines);
    state.SetBytesProcessed(state.iterations() * (megabytes << 20));
}
// The local server takes a bounded number of connections: a fixed count of runs.
BENCHMARK(BM_RovexDownload)->Arg(1)->Arg(16)->Arg(64)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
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
