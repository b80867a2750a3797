// Decoding a 128 × 128 PNG of 16,384 colours: libpng alone (what the command-line tool
// uses) against Qt's reader, with and without the step to a pixel grid.
#include "offscreen_bench_main.h"
#include "pictures/formats/pixel_grid_image.h"
#include "pictures/png_pixels.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

namespace {

// Every pixel a colour of its own: multiplying by an odd number permutes the 24-bit words.
QByteArray DistinctColorPng()
{
    QImage picture(128, 128, QImage::Format_RGB32);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            picture.setPixel(x, y, 0xFF000000u | ((quint32(y * 128 + x) * 2654435761u) & 0xFFFFFFu));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(picture);
    return bytes;
}

void BM_DecodePngPixels(benchmark::State &state)
{
    const QByteArray png = DistinctColorPng();
    for (auto _ : state) {
        std::optional<PixelGrid> grid = DecodePngPixels(png);
        if (!grid)
            state.SkipWithError("not decoded");
        benchmark::DoNotOptimize(grid);
    }
}
BENCHMARK(BM_DecodePngPixels)->Unit(benchmark::kMicrosecond);

void BM_QtImageFromData(benchmark::State &state)
{
    const QByteArray png = DistinctColorPng();
    for (auto _ : state) {
        QImage image = QImage::fromData(png);
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_QtImageFromData)->Unit(benchmark::kMicrosecond);

void BM_QtImageFromDataToPixelGrid(benchmark::State &state)
{
    const QByteArray png = DistinctColorPng();
    for (auto _ : state) {
        PixelGrid grid = PixelGridOfImage(QImage::fromData(png));
        benchmark::DoNotOptimize(grid);
    }
}
BENCHMARK(BM_QtImageFromDataToPixelGrid)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
