// quorvel-cli render of a 128 × 128 map (a 4096 × 4096 picture) against quorvel-cli convert of
// the same map, whole processes started in turn, with the peak resident memory of each.
#include "../tests/support/archive_fixture.h"
#include "../tests/support/scenario_fixture.h"
#include "assign/assignment_file.h"
#include "demo_tilesets.h"
#include "map/map_scenario.h"
#include "spawn_quietly.h"
#include "tileset/game_file_source.h"
#include "tileset/import/tileset_import.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <thread>
#include <vector>

namespace {

constexpr int kJungle = 4;
constexpr int kGroups = 1600; // about the game's Jungle

QString Cli()
{
    return QStringLiteral(QUORVEL_BIN_DIR "/quorvel-cli");
}

bool ImportSyntheticJungle(const QString &dataFolder)
{
    QTemporaryDir in;
    WriteDemoTilesetFiles(in.path(), kJungle, MakeDemoTileset(kJungle, kGroups, false));
    return ImportTilesets(GameFileSource::Open({in.path()}), dataFolder).imported.size() == 1;
}

// The data folder of a full-size synthetic Jungle, made once.
const QString &DataFolder()
{
    static QTemporaryDir folder;
    static const QString path = ImportSyntheticJungle(folder.path()) ? folder.path() : QString();
    return path;
}

// A 128 × 128 picture, its assignment and a Jungle map: "distinct" gives every cell its own
// colour and tile (16,384 tiles, the worst case for the render); "islands" a few colours in
// large areas, as map makers draw.
struct Fixture {
    QTemporaryDir folder;
    QString map, picture, assign, out, png;

    // In dir when given (to time the commands by hand), else in a temporary folder.
    explicit Fixture(bool distinct, const QString &dir = {})
    {
        const QDir base(dir.isEmpty() ? folder.path() : dir);
        map = base.filePath("map.scm");
        picture = base.filePath("picture.png");
        assign = base.filePath("assign.csv");
        out = base.filePath("out.scm");
        png = base.filePath("out.png");
        QImage image(128, 128, QImage::Format_RGB32);
        QVector<AssignmentRow> rows;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                const int i = y * 128 + x;
                const int island = (x - 40) * (x - 40) + (y - 50) * (y - 50) < 900 ? 1 + (x + y) / 40 : 0;
                const int colour = distinct ? i : island;
                image.setPixel(x, y, qRgb(colour % 256, colour / 256, 90));
                if (distinct || rows.size() <= colour)
                    rows.push_back({MakeColorValue(colour % 256, colour / 256, 90),
                                    QString::number(distinct ? 32 + i : 16 * (20 + 7 * colour) + 3), 0});
            }
        std::sort(rows.begin(), rows.end(), [](const AssignmentRow &a, const AssignmentRow &b) { return a.color < b.color; });
        rows.erase(std::unique(rows.begin(), rows.end(),
                               [](const AssignmentRow &a, const AssignmentRow &b) { return a.color == b.color; }),
                   rows.end());
        image.save(picture);
        WriteAssignmentFile(assign, rows);
        MakeArchive(
            map, {{kScenarioNameInArchive, MakeScenario(128, 128, kJungle)}, {"staredit\\wav\\a.wav", QByteArray(60000, 'w')}});
    }
    QStringList convert() const { return {"convert", "--picture", picture, "--map", map, "--out", out, "--assign", assign}; }
    QStringList render() const { return {"render", out, "--out", png, "--data", DataFolder()}; }
};

Fixture &Shared(bool distinct)
{
    static Fixture islands(false), every(true);
    return distinct ? every : islands;
}

struct Run {
    bool ok = false;
    double ms = 0;
};

// Starts the program and waits for it.
Run RunMeasured(const QStringList &arguments)
{
    std::vector<QByteArray> words{QFile::encodeName(Cli())};
    for (const QString &a : arguments)
        words.push_back(a.toLocal8Bit());
    QElapsedTimer clock;
    clock.start();
    Run run;
    if (const std::optional<int> status = SpawnQuietly(words)) {
        run.ms = double(clock.nsecsElapsed()) / 1e6;
        run.ok = WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
    }
    return run;
}

// Peak resident memory in MB through /usr/bin/time, whose own small process forks the
// program: a child of this benchmark would count this process's memory as its own.
double PeakMegabytes(const QStringList &arguments)
{
    QTemporaryDir dir;
    const QString report = dir.filePath("peak");
    QProcess time;
    time.start("/usr/bin/time", QStringList{"-f", "%M", "-o", report, Cli()} + arguments);
    if (!time.waitForFinished(60000) || time.exitCode() != 0)
        return -1;
    QFile file(report);
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toDouble() / 1024 : -1;
}

QString WhyItFailed(const QStringList &arguments)
{
    QProcess process;
    process.start(Cli(), arguments);
    process.waitForFinished(60000);
    return QString::fromLocal8Bit(process.readAllStandardError());
}

double Percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[size_t(fraction * double(values.size() - 1))];
}

// Convert and render in turn, round after round, so that a slow moment of the machine falls on
// both alike; the counters give the medians, their ratio and the largest peak memory.
void BM_RenderAgainstConvert(benchmark::State &state)
{
    if (DataFolder().isEmpty())
        return state.SkipWithError("the synthetic Jungle could not be imported");
    Fixture &f = Shared(state.range(0) != 0);
    std::vector<double> convert, render;
    for (auto _ : state) {
        const Run c = RunMeasured(f.convert());
        if (!c.ok)
            return state.SkipWithError(WhyItFailed(f.convert()).toLocal8Bit().constData());
        const Run r = RunMeasured(f.render());
        if (!r.ok)
            return state.SkipWithError(WhyItFailed(f.render()).toLocal8Bit().constData());
        convert.push_back(c.ms);
        render.push_back(r.ms);
    }
    double convertPeak = 0, renderPeak = 0;
    for (int i = 0; i < 5; ++i) {
        convertPeak = std::max(convertPeak, PeakMegabytes(f.convert()));
        renderPeak = std::max(renderPeak, PeakMegabytes(f.render()));
    }
    state.counters["convert_median_ms"] = Percentile(convert, 0.5);
    state.counters["render_median_ms"] = Percentile(render, 0.5);
    state.counters["convert_p10_ms"] = Percentile(convert, 0.1);
    state.counters["render_p10_ms"] = Percentile(render, 0.1);
    state.counters["ratio_of_medians"] = Percentile(render, 0.5) / Percentile(convert, 0.5);
    state.counters["render_peak_MB"] = renderPeak;
    state.counters["convert_peak_MB"] = convertPeak;
    state.counters["png_MB"] = double(QFileInfo(f.png).size()) / 1e6;
    state.counters["cores"] = double(std::thread::hardware_concurrency());
}
BENCHMARK(BM_RenderAgainstConvert)
    ->ArgName("every_cell_its_own_tile")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(100);

} // namespace

int main(int argc, char **argv)
{
    // The tileset import draws its sheets with Qt Gui.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // --write-fixture DIR: DIR/data (the synthetic Jungle), and DIR/islands and DIR/distinct
    // with picture.png, assign.csv, map.scm and the converted out.scm.
    if (argc == 3 && QByteArrayView(argv[1]) == "--write-fixture") {
        const QDir dir(QString::fromLocal8Bit(argv[2]));
        bool ok = dir.mkpath("data") && ImportSyntheticJungle(dir.filePath("data"));
        for (const char *name : {"islands", "distinct"}) {
            ok = ok && dir.mkpath(name);
            const Fixture fixture(QByteArrayView(name) == "distinct", dir.filePath(name));
            ok = ok && RunMeasured(fixture.convert()).ok;
        }
        return ok ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
