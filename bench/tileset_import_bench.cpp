// Import of all eight tilesets of a synthetic full-size set (the game has about 1,500 to
// 3,000 tile groups per tileset), sheets included.
#include "demo_tilesets.h"
#include "offscreen_bench_main.h"
#include "tileset/game_file_source.h"
#include "tileset/import/tileset_import.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Tileset t gets 100 * t groups more than the argument, so 1500 gives sizes from 1500 to 2200.
// Writing these files and opening the source happen once, outside the timed loop.
void BM_ImportEightFullSizeTilesets(benchmark::State &state)
{
    QTemporaryDir in;
    const int groups = int(state.range(0));
    for (int t = 0; t < 8; ++t)
        WriteDemoTilesetFiles(in.path(), t, MakeDemoTileset(t, groups + 100 * t, t == 7));
    const GameFileSource source = GameFileSource::Open({in.path()});
    for (auto _ : state) {
        // A fresh folder on each pass keeps an import from meeting the output of the one before;
        // making and deleting the folder count in the time.
        QTemporaryDir out;
        const ImportReport report = ImportTilesets(source, out.path());
        if (report.imported.size() != 8)
            state.SkipWithError("not all tilesets imported");
    }
    // The extra groups add up to 100 * (0 + 1 + ... + 7) = 2800, so the argument 1500 reports
    // 14800 groups.
    state.counters["groups"] = double(8 * groups + 100 * 28);
}
BENCHMARK(BM_ImportEightFullSizeTilesets)->Arg(1500)->Arg(2600)->Unit(benchmark::kMillisecond)->Iterations(3);

// With 128 groups the tileset fills page 1 to its full height of 4096 pixels, 32 for each group.
GameTileset FullSheetTileset()
{
    const DemoTilesetFiles files = MakeDemoTileset(4, 128, false);
    return ReadGameTileset({QStringLiteral("j.cv5"), QStringLiteral("j.vx4"), QStringLiteral("j.vr4"), QStringLiteral("j.wpe"),
                            files.cv5, files.vx4, files.vr4, files.wpe, false});
}

void BM_DrawOneSheet(benchmark::State &state)
{
    const GameTileset tileset = FullSheetTileset();
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawTileSheet(tileset, 1));
}
BENCHMARK(BM_DrawOneSheet)->Unit(benchmark::kMillisecond);

// One full 512 × 4096 sheet as PNG at Qt's quality settings (100 = zlib level 0, 89 = level 1,
// 78 = level 2, 50 = level 4, -1 = Qt's default); indexed, or as 32-bit colour (arg 1).
void BM_EncodeOneSheet(benchmark::State &state)
{
    QImage sheet = DrawTileSheet(FullSheetTileset(), 1);
    // Converted before the loop, so only the encoding is timed; in this format the sheet holds 8
    // MiB of pixels.
    if (state.range(1))
        sheet = sheet.convertToFormat(QImage::Format_RGB32);
    qint64 bytes = 0;
    for (auto _ : state) {
        // The buffer starts empty on each pass, so the size kept for the counter is that of one
        // PNG and not a sum.
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        writer.setQuality(int(state.range(0)));
        writer.write(sheet);
        bytes = out.size();
    }
    state.counters["KiB"] = double(bytes) / 1024;
}
// Five qualities times two pixel formats make ten runs; the first argument is the quality, the
// second the format.
BENCHMARK(BM_EncodeOneSheet)->ArgsProduct({{100, 89, 78, 50, -1}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
