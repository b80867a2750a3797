// quorvel-cli convert, whole process, against the floor of the archive work alone: smpq adding
// the same scenario file to a copy of the same map.
#include "assign/assignment_file.h"
#include "map/map_scenario.h"
#include "../tests/map/archive_fixture.h"
#include "../tests/map/scenario_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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

void BM_ConvertCommand(benchmark::State &state)
{
    Setup &s = Shared();
    for (auto _ : state) {
        QFile::remove(s.out);
        QProcess process;
        process.start(QStringLiteral(QUORVEL_BIN_DIR "/quorvel-cli"),
                      {"convert", "--picture", s.picture, "--map", s.map, "--out", s.out, "--assign", s.assign});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            state.SkipWithError(process.readAllStandardError().constData());
            return;
        }
    }
}

void BM_SmpqFloor(benchmark::State &state)
{
    Setup &s = Shared();
    const QString smpq = QStandardPaths::findExecutable("smpq");
    if (smpq.isEmpty()) {
        state.SkipWithError("smpq is not installed");
        return;
    }
    for (auto _ : state) {
        QFile::remove(s.out);
        QFile::copy(s.map, s.out);
        QProcess process;
        process.setWorkingDirectory(s.folder.path());
        process.start(smpq, {"-a", "-f", "-q", "-C", "PKWARE", s.out, "staredit\\scenario.chk"});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            state.SkipWithError(process.readAllStandardError().constData());
            return;
        }
    }
}

// Starting and ending a process with the same libraries as quorvel-cli, doing nothing else.
void BM_QtGuiProcessFloor(benchmark::State &state)
{
    for (auto _ : state) {
        QProcess process;
        process.start(QStringLiteral(QUORVEL_BIN_DIR "/qt_gui_process_floor"), {});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            state.SkipWithError("qt_gui_process_floor failed");
            return;
        }
    }
}

BENCHMARK(BM_ConvertCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_SmpqFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_QtGuiProcessFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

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
