// The window's terrain view while it draws: how long the drawing takes, how long the call that
// starts it holds the window's thread, and the longest time the window's thread went without
// handling its events meanwhile (a 1 ms timer's largest gap).
#include "demo_tilesets.h"
#include "offscreen_bench_main.h"
#include "shell/terrain_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

const GameTileset &FullSizeJungle()
{
    static const GameTileset tileset = [] {
        const DemoTilesetFiles files = MakeDemoTileset(4, 1600, false);
        return ReadGameTileset({"jungle.cv5", "jungle.vx4", "jungle.vr4", "jungle.wpe", files.cv5, files.vx4, files.vr4,
                                files.wpe, false});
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
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return RunOffscreenBenchmarks<QApplication>(argc, argv);
}
