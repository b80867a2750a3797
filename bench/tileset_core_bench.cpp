/*
 * Times the colour work from picture to filled assignment: listing a picture's distinct colours,
 * ordering a palette by distance to a target, the sort inside that ordering, and the automatic
 * fill. Two helpers with fixed seeds supply the picture and the palette lines, so the cases work
 * on the same data from run to run. Cases that need data files write them into a temporary folder
 * before their timed loop starts.
 */
#include "assign/auto_fill.h"
#include "assign/target_colors.h"
#include "offscreen_bench_main.h"
#include "tileset/data_file.h"
#include "tileset/nearest_order.h"
#include "tileset/palette.h"
#include "tileset/tile_table.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <random>

namespace {

// 128 × 128 pixels, every one a colour of its own.
PixelGrid DistinctColorPicture()
{
    PixelGrid picture(128, 128);
    std::mt19937 engine(1);
    // Every 24-bit value appears once, so any prefix of the shuffled list is free of duplicates
    // without a check. The list takes 64 MiB while the picture is built.
    std::vector<quint32> colors(1u << 24);
    for (quint32 i = 0; i < colors.size(); ++i)
        colors[i] = i;
    std::shuffle(colors.begin(), colors.end(), engine);
    // Uses only the first 16384 entries; the pixel at x 5, y 2 takes entry 2 * 128 + 5 = 261.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            picture.setPixel(x, y, RgbOfColorValue(colors[size_t(y) * 128 + x]));
    return picture;
}

// The engine restarts from the same seed on each call, so equal n gives equal lines. Values lie in
// 0 to 16777215 and may repeat.
QStringList PaletteLines(int n)
{
    QStringList lines;
    std::mt19937 engine(2);
    for (int i = 0; i < n; ++i)
        lines.append(QString::number(engine() % 0x1000000));
    return lines;
}

void BM_ExtractTargetColors(benchmark::State &state)
{
    const PixelGrid picture = DistinctColorPicture();
    for (auto _ : state) {
        QVector<TargetColor> colors = ExtractTargetColors(picture);
        benchmark::DoNotOptimize(colors.data());
        // 128 * 128 pixels without a repeated colour must give 16384 entries; a lower count would
        // mean that less work was timed.
        if (colors.size() != 16384)
            state.SkipWithError("expected 16384 colours");
    }
}
BENCHMARK(BM_ExtractTargetColors)->Unit(benchmark::kMillisecond);

// The ordering of Button4Click over a drawn 256-colour palette: reading the cells, sorting,
// drawing the result.
void BM_OrderPalette256(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    WriteDataFile(folder + "Jungle_hue.db", PaletteLines(256));
    WriteDataFile(folder + "Jungletable.db", {"0=1|0,0"});
    PaletteState palette;
    palette.dataFolder = folder;
    std::mt19937 engine(3);
    for (auto _ : state) {
        // A new target on each pass keeps the time from resting on one order of the palette;
        // drawing the number and making its text are timed too.
        const NearestOrdering ordering = OrderByDistance(palette, ColorCodeText(engine() % 0x1000000));
        benchmark::DoNotOptimize(ordering.candidates.data());
    }
}
BENCHMARK(BM_OrderPalette256)->Unit(benchmark::kMicrosecond);

// The sort alone, on the candidates of a 256-colour palette.
void BM_SortByDistance256(benchmark::State &state)
{
    const PixelGrid picture = DrawPalette(PaletteLines(256), 0);
    const QVector<DistanceCandidate> candidates = ReadPaletteCandidates(picture, picture.height(), 0, 0x808080);
    for (auto _ : state) {
        // Each pass needs the unsorted candidates again, or later passes would sort a list already
        // in order. The vector shares its data until the first write, so the real copy falls
        // inside the timed part.
        QVector<DistanceCandidate> list = candidates;
        SortByDistance(list, 0, int(list.size()) - 1);
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_SortByDistance256)->Unit(benchmark::kMicrosecond);

// The headless automatic fill of 16384 rows over a 256-colour palette.
void BM_AutoFill16384Rows(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    const QStringList palette = PaletteLines(256);
    QStringList table;
    // Gives each colour three tiles, the count standing before the bar: the line for i = 5 ends in
    // =3|0,5;1,5;2,5.
    for (int i = 0; i < palette.size(); ++i)
        table.append(palette[i] + "=3|0," + QString::number(i) + ";1," + QString::number(i) + ";2," + QString::number(i));
    WriteDataFile(folder + "Jungle_hue.db", palette);
    WriteDataFile(folder + "Jungletable.db", table);
    const QVector<TargetColor> colors = ExtractTargetColors(DistinctColorPicture());
    const auto random = MakeClockSeededRandom();
    for (auto _ : state) {
        const QVector<AssignmentRow> rows = AutoFillAssignments(folder, "Jungle", colors, *random);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_AutoFill16384Rows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
