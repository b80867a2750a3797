// The automatic fill of the real main window: 16384 distinct colours of a 128 × 128 picture
// on a palette of 200 and of 256 colours, offscreen; and the same fill on a real X server
// (an Xvfb that the benchmark starts and stops) next to the offscreen one, in turns.
#include "base/color_value.h"
#include "quiet_dialogs.h"
#include "shell/application_setup.h"
#include "shell/owner_drawn_list.h"
#include "shell/quorvel_main.h"
#include "tileset/data_file.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QListWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

// Writes a table of the given number of colours and two palette files in the same order. The first
// component, k * 37 modulo 256, differs for each k below 256 because 37 is odd, so up to 256
// colours are distinct; from k = 256 on, all three components repeat.
void WriteDataSet(const QString &folder, int colors)
{
    QStringList table, hue;
    for (int k = 0; k < colors; ++k) {
        const ColorValue color = MakeColorValue((k * 37) % 256, (k * 91 + 40) % 256, (k * 53 + 7) % 256);
        QStringList entries;
        // Colours get one to six tiles in turn. For k = 1 the entries are "0,1" and "1,1", and the
        // line reads "<colour>=2|0,1;1,1".
        for (int j = 0; j < k % 6 + 1; ++j)
            entries << QStringLiteral("%1,%2").arg(j).arg(k);
        table << QStringLiteral("%1=%2|%3").arg(color).arg(entries.size()).arg(entries.join(QLatin1Char(';')));
        hue << QString::number(color);
    }
    WriteDataFile(folder + "Jungletable.db", table);
    WriteDataFile(folder + "Jungle_hue.db", hue);
    WriteDataFile(folder + "Jungle_lumina.db", hue);
}

// No two pixels share a colour: red fixes the low 8 bits of i, since 7 is odd, and blue fixes the
// upper 6 bits, since 13 is odd. For x = 44, y = 2, i is 300 and the colour is (52, 37, 13).
QImage DistinctColours()
{
    QImage picture(128, 128, QImage::Format_RGB32);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const int i = y * 128 + x;
            picture.setPixel(x, y, qRgb((i * 7) & 255, (i >> 3) & 255, ((i >> 8) * 13) & 255));
        }
    return picture;
}

// The window with the picture loaded, over a data set of the given palette size.
struct FillWindow {
    // The data files are written before the window is built, as its paths point at them.
    explicit FillWindow(int colors)
    {
        const QString folder = dir.path() + "/";
        WriteDataSet(folder, colors);
        const QString picturePath = folder + "target.png";
        DistinctColours().save(picturePath);
        TForm1::Options options;
        options.paths = ProgramPaths::ForProgram(dir.path(), folder);
        options.dialogs = &dialogs;
        form = std::make_unique<TForm1>(options);
        form->show();
        // Lets the events of the first showing run now, so they do not fall into the first timed
        // fill.
        QCoreApplication::processEvents();
        form->LoadTargetPicture(picturePath);
    }
    QTemporaryDir dir;
    QuietDialogs dialogs;
    // Declared last so that it is destroyed first, while the dialogs and the folder it uses still
    // exist.
    std::unique_ptr<TForm1> form;
};

void BM_WindowAutoFill(benchmark::State &state)
{
    FillWindow window(int(state.range(0)));
    if (window.form->ListColor->Count() != 16384)
        state.SkipWithError("the picture does not have 16384 colours");
    for (auto _ : state) {
        // All iterations fill the same window, so the later ones start from the state the earlier
        // fill left.
        window.form->AutoFillAssignments();
    }
    state.counters["rows"] = window.form->ListColor->Count();
}

// One child run: `fills` fills of the 256-colour case on the platform the environment names,
// each printed as "fill-ms <milliseconds>".
int RunFillsAndPrint(int fills)
{
    FillWindow window(256);
    for (int i = 0; i < fills; ++i) {
        QElapsedTimer clock;
        clock.start();
        window.form->AutoFillAssignments();
        // FillTimesIn reads these lines back by the prefix "fill-ms ", so both must change
        // together.
        std::printf("fill-ms %.2f\n", clock.nsecsElapsed() / 1e6);
    }
    std::fflush(stdout);
    // A wrong number of rows gives exit code 1, and the parent then drops the times of the whole
    // run.
    return window.form->ListColor->Count() == 16384 ? 0 : 1;
}

// Runs this same program again with --fill-times, which main passes to RunFillsAndPrint. A
// separate process is needed because Qt fixes its platform when the application object is built.
// An empty result means failure, with the child's error output in `error` if it timed out or
// exited with another code than 0.
std::vector<double> FillTimesIn(const QProcessEnvironment &environment, int fills, QString &error)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--fill-times=%1").arg(fills)});
    std::vector<double> times;
    // The two minutes cover the child's whole run, its start and all its fills.
    if (!child.waitForFinished(120000) || child.exitCode() != 0) {
        error = QString::fromLocal8Bit(child.readAllStandardError());
        return times;
    }
    for (const QByteArray &line : child.readAllStandardOutput().split('\n'))
        if (line.startsWith("fill-ms "))
            times.push_back(line.mid(8).toDouble());
    return times;
}

// Sorts its own copy, so the caller's order stays. An even count gives the upper of the two middle
// values, 3 for {1, 2, 3, 4}; an empty list gives 0.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Starts its own Xvfb, then runs the fill in child processes in turns, offscreen and on that
// server, so that a slow moment of the machine falls on both alike. Reports the medians and
// their ratio.
void BM_FillOnXvfbNextToOffscreen(benchmark::State &state)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        state.SkipWithError("no Xvfb (Debian's xvfb package)");
        return;
    }
    QProcess server;
    // With -displayfd 1 the server picks a free display number itself and writes it to its
    // standard output once it accepts connections, so no number can clash with a running server.
    server.start(xvfb, {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    QByteArray display;
    // The number may arrive in pieces, so reading goes on until the newline. The 10 seconds apply
    // to each wait, not to the whole loop.
    while (server.waitForReadyRead(10000)) {
        display += server.readAllStandardOutput();
        if (display.contains('\n'))
            break;
    }
    display = display.trimmed();
    if (display.isEmpty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    QProcessEnvironment offscreen = QProcessEnvironment::systemEnvironment();
    offscreen.insert("QT_QPA_PLATFORM", "offscreen");
    QProcessEnvironment onX = QProcessEnvironment::systemEnvironment();
    // Must be set explicitly, because main may already have put "offscreen" into the environment
    // copied here.
    onX.insert("QT_QPA_PLATFORM", "xcb");
    onX.insert("DISPLAY", ":" + QString::fromLatin1(display));
    const int rounds = int(state.range(0));
    std::vector<double> offscreenTimes, xvfbTimes;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            QString error;
            // The pairs hold pointers, so the times land in the two vectors outside the loop. Five
            // rounds of three fills give 15 times per platform, and the median is the eighth in
            // order.
            for (auto [environment, times] : {std::pair{&offscreen, &offscreenTimes}, std::pair{&onX, &xvfbTimes}}) {
                const std::vector<double> run = FillTimesIn(*environment, 3, error);
                if (run.empty()) {
                    state.SkipWithError(("a fill run failed: " + error).toStdString().c_str());
                    server.terminate();
                    server.waitForFinished();
                    return;
                }
                times->insert(times->end(), run.begin(), run.end());
            }
        }
    }
    server.terminate();
    server.waitForFinished();
    const double offscreenMedian = Median(offscreenTimes);
    const double xvfbMedian = Median(xvfbTimes);
    state.counters["offscreen_ms"] = offscreenMedian;
    state.counters["xvfb_ms"] = xvfbMedian;
    state.counters["ratio"] = offscreenMedian > 0 ? xvfbMedian / offscreenMedian : 0;
    // Needs at least one time: a failed run has returned above, and the registered argument gives
    // five rounds.
    state.counters["xvfb_max_ms"] = *std::max_element(xvfbTimes.begin(), xvfbTimes.end());
}

} // namespace

BENCHMARK(BM_WindowAutoFill)->Arg(200)->Arg(256)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FillOnXvfbNextToOffscreen)->Arg(5)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char **argv)
{
    // Only a default: the child on the X server arrives here with "xcb" already set and must keep
    // it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetUpApplication(app);
    const QString fillTimes = QStringLiteral("--fill-times=");
    // Comes before the benchmark library sees the arguments, as this flag is not one of its own.
    if (argc == 2 && QString::fromLocal8Bit(argv[1]).startsWith(fillTimes))
        return RunFillsAndPrint(QString::fromLocal8Bit(argv[1]).mid(fillTimes.size()).toInt());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
