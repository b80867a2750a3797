// Reading an assignment of 16,384 colours, as quorvel-cli convert and the window's file load do:
// the colour lookup straight from the text, its lookups for every pixel, and the rows the
// window builds; and the distinct colour count of a picture that convert prints.
#include "assign/assignment_file.h"
#include "assign/target_colors.h"
#include "map/tile_lookup.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray AssignmentText()
{
    QVector<AssignmentRow> rows;
    for (int i = 0; i < 16384; ++i)
        rows.push_back({MakeColorValue(i % 256, i / 256, 90), QString::number(i % 4096), 0});
    return AssignmentFileText(rows);
}

void BM_TileLookupFromText(benchmark::State &state)
{
    const QByteArray text = AssignmentText();
    for (auto _ : state) {
        TileLookup tiles = TileLookup::FromAssignmentText(text);
        benchmark::DoNotOptimize(&tiles);
    }
}
BENCHMARK(BM_TileLookupFromText)->Unit(benchmark::kMicrosecond);

void BM_TileLookupEveryPixel(benchmark::State &state)
{
    const TileLookup tiles = TileLookup::FromAssignmentText(AssignmentText());
    for (auto _ : state) {
        qint64 sum = 0;
        for (int i = 0; i < 16384; ++i)
            sum += tiles.wordOf(MakeColorValue(i % 256, i / 256, 90));
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_TileLookupEveryPixel)->Unit(benchmark::kMicrosecond);

void BM_ParseAssignmentRows(benchmark::State &state)
{
    const QByteArray text = AssignmentText();
    for (auto _ : state) {
        QVector<AssignmentRow> rows = ParseAssignmentText(text);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_ParseAssignmentRows)->Unit(benchmark::kMicrosecond);

void BM_CountTargetColors(benchmark::State &state)
{
    PixelGrid picture(128, 128);
    for (int i = 0; i < 16384; ++i)
        picture.setPixel(i % 128, i / 128, MakeRgb(i % 256, i / 256, 90));
    for (auto _ : state)
        benchmark::DoNotOptimize(CountTargetColors(picture));
}
BENCHMARK(BM_CountTargetColors)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
