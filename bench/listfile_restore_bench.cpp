// What putting a map's own listfile back adds to a save: the check alone (a map whose listfile
// StormLib left as it was) and the patch (a listfile that must be written back).
#include "../tests/support/archive_fixture.h"
#include "../tests/support/raw_mpq_fixture.h"
#include "../tests/support/scenario_fixture.h"
#include "archive/listfile_restore.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QByteArray Listfile(int names)
{
    QByteArray text;
    for (int i = names; i-- > 0;)
        text += "staredit\\wav\\sound" + QByteArray::number(i) + ".wav\r\n";
    return text;
}

// A 128 x 128 map with 40 sounds whose listfile lists them in reverse order.
QByteArray UnsortedMap()
{
    std::vector<std::pair<QByteArray, QByteArray>> files{{"staredit\\scenario.chk", MakeScenario(128, 128)}};
    for (int i = 0; i < 40; ++i)
        files.push_back({"staredit\\wav\\sound" + QByteArray::number(i) + ".wav", QByteArray(2000 + i, char(i))});
    return raw_mpq::Archive(files, Listfile(40) + "staredit\\scenario.chk\r\n", true);
}

void BM_RestoreCheckOnly(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString map = folder.filePath("map.scm");
    const QByteArray listfile = Listfile(40) + "staredit\\scenario.chk\r\n";
    WriteBytes(map, UnsortedMap());
    for (auto _ : state)
        benchmark::DoNotOptimize(RestoreListfile(map, listfile));
}

void BM_RestorePatch(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString map = folder.filePath("map.scm");
    const QByteArray bytes = UnsortedMap();
    for (auto _ : state) {
        state.PauseTiming();
        WriteBytes(map, bytes);
        state.ResumeTiming();
        if (!RestoreListfile(map, "other\r\n"))
            state.SkipWithError("the listfile was not written back");
    }
}

} // namespace

BENCHMARK(BM_RestoreCheckOnly)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_RestorePatch)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
