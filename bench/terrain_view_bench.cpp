// The window's terrain view while it draws: how long the drawing takes, how long the call that
// starts it holds the window's thread, and the longest time the window's thread went without
// handling its events meanwhile (a 1 ms timer's largest gap); and the main window's answer to
// clicks while the view draws again after a change.
#include "base/color_value.h"
#include "demo_tilesets.h"
#include "offscreen_bench_main.h"
#include "quiet_dialogs.h"
#include "shell/owner_drawn_list.h"
#include "shell/quorvel_main.h"
#include "shell/radio_group.h"
#include "shell/terrain_view.h"
#include "tileset/data_file.h"
#include "tileset/terrain_data.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

const std::shared_ptr<const GameTileset> &FullSizeJungle()
{
    static const std::shared_ptr<const GameTileset> tileset = [] {
        const DemoTilesetFiles files = MakeDemoTileset(4, 1600, false);
        return std::make_shared<const GameTileset>(ReadGameTileset(
            {"jungle.cv5", "jungle.vx4", "jungle.vr4", "jungle.wpe", files.cv5, files.vx4, files.vr4, files.wpe, false}));
    }();
    return tileset;
}

// Every cell its own tile, the most work for the drawing.
TerrainGrid Grid(int side)
{
    TerrainGrid grid{side, side, {}};
    for (int i = 0; i < side * side; ++i)
        grid.tiles.push_back(quint16((i * 7) % (1600 * 16)));
    return grid;
}

void BM_TerrainViewDraws(benchmark::State &state)
{
    const int side = int(state.range(0));
    const auto zoom = TTerrainView::Zoom(state.range(1));
    const TerrainGrid grid = Grid(side);
    TTerrainView view;
    view.resize(1000, 800);
    view.show();
    view.SetZoom(zoom);
    double drawMs = 0, startMs = 0, largestGapMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock, sinceTick;
        clock.start();
        view.ShowTerrain(FullSizeJungle(), grid, 0);
        startMs = std::max(startMs, double(clock.nsecsElapsed()) / 1e6);
        QTimer tick;
        sinceTick.start();
        QObject::connect(&tick, &QTimer::timeout, [&] {
            largestGapMs = std::max(largestGapMs, double(sinceTick.nsecsElapsed()) / 1e6);
            sinceTick.start();
        });
        tick.start(1);
        while (view.Drawing())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        drawMs = std::max(drawMs, double(clock.nsecsElapsed()) / 1e6);
    }
    state.counters["largest_draw_ms"] = drawMs;
    state.counters["largest_start_call_ms"] = startMs;
    state.counters["largest_event_gap_ms"] = largestGapMs;
}
BENCHMARK(BM_TerrainViewDraws)
    ->ArgNames({"side", "zoom"})
    ->ArgsProduct({{128, 256}, {int(TTerrainView::Zoom::Full), int(TTerrainView::Zoom::Fit), int(TTerrainView::Zoom::Half)}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// A click in the main window while its terrain view draws the terrain of a 256 × 256 picture
// again after a change: the time from the click's arrival in the event queue to its effect
// (the row chosen in both lists), over the clicks of one drawing. What the change was: 0 a
// zoom of the view, 1 a tile value of a row, 2 the tileset.
struct FollowingWindow {
    FollowingWindow()
    {
        const QString folder = dir.path() + "/";
        QStringList table, hue;
        for (int k = 0; k < 64; ++k) {
            const ColorValue color = MakeColorValue((k * 37) % 256, (k * 91 + 40) % 256, (k * 53 + 7) % 256);
            table << QStringLiteral("%1=1|0,%2").arg(color).arg(k);
            hue << QString::number(color);
            colors.push_back(color);
        }
        for (const char *tileset : {"Jungle", "Desert"}) {
            WriteDataFile(folder + tileset + "table.db", table);
            WriteDataFile(folder + tileset + "_hue.db", hue);
            WriteDataFile(folder + tileset + "_lumina.db", hue);
            QFile terrain(folder + TerrainDataFileName(tileset));
            terrain.open(QIODevice::WriteOnly);
            terrain.write(EncodeTerrainData(*FullSizeJungle()));
        }
        QImage picture(256, 256, QImage::Format_RGB32);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                picture.setPixel(x, y, RgbOfColorValue(colors[size_t((x / 8 + y / 8) % 64)]));
        picturePath = folder + "target.png";
        picture.save(picturePath);
        TForm1::Options options;
        options.paths = ProgramPaths::ForProgram(folder, folder);
        options.dialogs = &dialogs;
        form = std::make_unique<TForm1>(options);
        form->show();
        form->LoadTargetPicture(picturePath);
        for (int row = 0; row < form->ListTile->Count(); ++row) {
            form->ListTile->SetItemIndex(row);
            form->AssignSelectedRow(QString::number(16 * row), 0);
        }
        form->ShowTerrainView();
        WaitForDrawing();
    }
    void WaitForDrawing()
    {
        QElapsedTimer clock;
        clock.start();
        do
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        while ((form->TerrainView()->Drawing() || clock.elapsed() < 100) && clock.elapsed() < 60000);
    }

    QTemporaryDir dir;
    QString picturePath;
    std::vector<ColorValue> colors;
    QuietDialogs dialogs;
    std::unique_ptr<TForm1> form;
};

void PostClick(QWidget *widget, QPoint pos)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QCoreApplication::postEvent(widget, new QMouseEvent(type, QPointF(pos), widget->mapToGlobal(QPointF(pos)), Qt::LeftButton,
                                                            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                            Qt::NoModifier));
    }
}

void BM_MainWindowClickWhileTheViewRedraws(benchmark::State &state)
{
    static FollowingWindow window;
    TForm1 &f = *window.form;
    TTerrainView &view = *f.TerrainView();
    const int change = int(state.range(0));
    double largestMs = 0, totalMs = 0;
    int clicks = 0, step = 0;
    for (auto _ : state) {
        ++step;
        QElapsedTimer changeClock;
        changeClock.start();
        switch (change) {
        case 0: view.SetZoom(step % 2 ? TTerrainView::Zoom::Half : TTerrainView::Zoom::Full); break;
        case 1: f.ListTile->SetText(0, QString::number(step % 2 ? 5 : 0)); break;
        case 2: f.RadioGroup2->SetItemIndex(step % 2 ? 5 : 4); break;
        }
        const double changeMs = double(changeClock.nsecsElapsed()) / 1e6;
        // The view draws again a moment after a change to the assignment or the tileset.
        while (!view.Drawing() && changeClock.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        // Clicks on rows 1, 2, 3 and 0 of the colour list (those in sight), one after the other.
        QElapsedTimer started;
        started.start();
        bool drawingSeen = false;
        for (int row : {1, 2, 3, 0}) {
            QElapsedTimer clock;
            clock.start();
            PostClick(f.ListColor->viewport(), f.ListColor->visualRect(f.ListColor->model()->index(row, 0)).center());
            while (f.ListTile->ItemIndex() != row && clock.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents);
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            drawingSeen = drawingSeen || view.Drawing();
            largestMs = std::max(largestMs, ms);
            totalMs += ms;
            ++clicks;
            QThread::msleep(20);
        }
        state.counters["change_call_ms"] = std::max(state.counters["change_call_ms"].value, changeMs);
        if (!drawingSeen)
            state.counters["clicks_after_drawing"] += 1;
        window.WaitForDrawing();
    }
    state.counters["largest_click_to_effect_ms"] = largestMs;
    state.counters["mean_click_to_effect_ms"] = clicks ? totalMs / clicks : 0;
}
BENCHMARK(BM_MainWindowClickWhileTheViewRedraws)
    ->ArgNames({"change"})
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(6);

} // namespace

int main(int argc, char **argv)
{
    return RunOffscreenBenchmarks<QApplication>(argc, argv);
}
