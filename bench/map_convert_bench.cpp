// quorvel-cli convert, whole process, against the floor of the archive work alone: smpq adding
// the same scenario file to a copy of the same map.
#include "../tests/support/archive_fixture.h"
#include "../tests/support/scenario_fixture.h"
#include "assign/assignment_file.h"
#include "map/map_scenario.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

struct Setup {
    QTemporaryDir folder;
    QString map, picture, assign, out, scenarioFile;

    // The fixture goes into dir when given (to time the commands by hand), else a temporary folder.
    explicit Setup(const QString &dir = {})
    {
        const QDir base(dir.isEmpty() ? folder.path() : dir);
        map = base.filePath("map.scx");
        picture = base.filePath("picture.png");
        assign = base.filePath("assign.csv");
        out = base.filePath("out.scx");
        QByteArray tiles;
        QImage image(128, 128, QImage::Format_RGB32);
        QVector<AssignmentRow> rows;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                const int i = y * 128 + x;
                image.setPixel(x, y, qRgb(i % 256, i / 256, 90));
                rows.push_back({MakeColorValue(i % 256, i / 256, 90), QString::number(i % 4096), 0});
                tiles += Words({i % 4096});
            }
        image.save(picture);
        WriteAssignmentFile(assign, rows);
        QByteArray scenario = MakeScenario(128, 128, 1);
        MakeArchive(map, {{kScenarioNameInArchive, scenario}, {"staredit\\wav\\a.wav", QByteArray(60000, 'w')}});
        // The scenario the convert writes, under the name smpq stores it by.
        scenario.replace(scenario.indexOf("MTXM") + 8, tiles.size(), tiles);
        scenario.replace(scenario.indexOf("TILE") + 8, tiles.size(), tiles);
        scenarioFile = base.filePath("staredit\\scenario.chk");
        WriteBytes(scenarioFile, scenario);
    }
};

Setup &Shared()
{
    static Setup setup;
    return setup;
}

// One run of a program; false (with the reason in error) when it did not end well.
bool RunOnce(const QString &program, const QStringList &arguments, const QString &folder, QString &error)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    error = program + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAllStandardError());
    return false;
}

QString ConvertProgram()
{
    return QStringLiteral(QUORVEL_BIN_DIR "/quorvel-cli");
}
QString CoreFloorProgram()
{
    return QStringLiteral(QUORVEL_BIN_DIR "/qt_core_process_floor");
}

bool Convert(Setup &s, QString &error)
{
    QFile::remove(s.out);
    return RunOnce(ConvertProgram(), {"convert", "--picture", s.picture, "--map", s.map, "--out", s.out, "--assign", s.assign},
                   s.folder.path(), error);
}

bool SmpqFloor(Setup &s, const QString &smpq, QString &error)
{
    QFile::remove(s.out);
    QFile::copy(s.map, s.out);
    return RunOnce(smpq, {"-a", "-f", "-q", "-C", "PKWARE", s.out, "staredit\\scenario.chk"}, s.folder.path(), error);
}

void BM_ConvertCommand(benchmark::State &state)
{
    Setup &s = Shared();
    QString error;
    for (auto _ : state)
        if (!Convert(s, error))
            return state.SkipWithError(error.toLocal8Bit().constData());
}

void BM_SmpqFloor(benchmark::State &state)
{
    Setup &s = Shared();
    const QString smpq = QStandardPaths::findExecutable("smpq");
    if (smpq.isEmpty())
        return state.SkipWithError("smpq is not installed");
    QString error;
    for (auto _ : state)
        if (!SmpqFloor(s, smpq, error))
            return state.SkipWithError(error.toLocal8Bit().constData());
}

// Starting and ending a process with the same libraries as quorvel-cli, doing nothing else.
void BM_QtCoreProcessFloor(benchmark::State &state)
{
    QString error;
    for (auto _ : state)
        if (!RunOnce(CoreFloorProgram(), {}, QDir::tempPath(), error))
            return state.SkipWithError(error.toLocal8Bit().constData());
}

double Percentile(std::vector<double> times, double fraction)
{
    std::sort(times.begin(), times.end());
    return times[size_t(fraction * double(times.size() - 1))];
}

// The three programs in turn, round after round, so that a slow moment of the machine falls on
// all of them alike; the counters give medians, tenth percentiles and the ratio of medians.
void BM_InterleavedRatio(benchmark::State &state)
{
    Setup &s = Shared();
    const QString smpq = QStandardPaths::findExecutable("smpq");
    if (smpq.isEmpty())
        return state.SkipWithError("smpq is not installed");
    std::vector<double> convert, floor, core;
    QString error;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        if (!Convert(s, error))
            return state.SkipWithError(error.toLocal8Bit().constData());
        convert.push_back(double(clock.nsecsElapsed()) / 1e6);
        // The copy is part of the floor's work, as the convert copies the map too.
        clock.start();
        if (!SmpqFloor(s, smpq, error))
            return state.SkipWithError(error.toLocal8Bit().constData());
        floor.push_back(double(clock.nsecsElapsed()) / 1e6);
        clock.start();
        if (!RunOnce(CoreFloorProgram(), {}, QDir::tempPath(), error))
            return state.SkipWithError(error.toLocal8Bit().constData());
        core.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    state.counters["convert_median_ms"] = Percentile(convert, 0.5);
    state.counters["smpq_median_ms"] = Percentile(floor, 0.5);
    state.counters["qt_core_median_ms"] = Percentile(core, 0.5);
    state.counters["convert_p10_ms"] = Percentile(convert, 0.1);
    state.counters["smpq_p10_ms"] = Percentile(floor, 0.1);
    state.counters["ratio_of_medians"] = Percentile(convert, 0.5) / Percentile(floor, 0.5);
}

BENCHMARK(BM_ConvertCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_SmpqFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_QtCoreProcessFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_InterleavedRatio)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // --write-fixture DIR: leave the picture, map, assignment and scenario in DIR for hyperfine.
    if (argc == 3 && QByteArrayView(argv[1]) == "--write-fixture") {
        QDir().mkpath(QString::fromLocal8Bit(argv[2]));
        Setup setup(QString::fromLocal8Bit(argv[2]));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
