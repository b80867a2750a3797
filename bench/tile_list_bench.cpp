// A palette click on a colour of very many tiles, as the user meets it: the click of the real
// window with its tile pictures from a sheet, then the tile list painted as the scroll box
// shows it, at the top and scrolled to the end. Reports the peak memory of the process.
#include "quiet_dialogs.h"
#include "shell/application_setup.h"
#include "shell/image_view.h"
#include "shell/quorvel_main.h"
#include "shell/tile_list_view.h"
#include "tileset/data_file.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The peak resident memory of the process so far, in MB.
double PeakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

void BM_PaletteClickOfManyTiles(benchmark::State &state)
{
    const int tiles = int(state.range(0));
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    // One colour; its tiles walk through the 128 groups of the first sheet again and again.
    QStringList entries;
    entries.reserve(tiles);
    for (int i = 0; i < tiles; ++i)
        entries << QStringLiteral("%1,%2").arg(i % 16).arg((i / 16) % 128);
    const QString color = QStringLiteral("8421376");
    WriteDataFile(folder + "Jungletable.db", {color + "=" + QString::number(tiles) + "|" + entries.join(';')});
    WriteDataFile(folder + "Jungle_hue.db", {color});
    QImage sheet(512, 4096, QImage::Format_RGB32);
    for (int y = 0; y < 4096; ++y)
        for (int x = 0; x < 512; ++x)
            sheet.setPixel(x, y, qRgb(x / 2, y / 16, (x + y) & 255));
    sheet.save(folder + "Jungle_01.png");
    entries.clear();

    QuietDialogs dialogs;
    TForm1::Options options;
    options.paths = ProgramPaths::ForProgram(dir.path(), folder);
    options.dialogs = &dialogs;
    TForm1 form(options);
    form.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        form.ImgPaletteClick(form.ImgPalette);
        benchmark::DoNotOptimize(form.ScrollBox2->viewport()->grab());
        form.ScrollBox2->verticalScrollBar()->setValue(form.ScrollBox2->verticalScrollBar()->maximum());
        benchmark::DoNotOptimize(form.ScrollBox2->viewport()->grab());
        form.ScrollBox2->verticalScrollBar()->setValue(0);
    }
    state.counters["view_height"] = form.ImgTiles->height();
    state.counters["peak_MB"] = PeakMegabytes();
}

} // namespace

BENCHMARK(BM_PaletteClickOfManyTiles)->Arg(65536)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetUpApplication(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
