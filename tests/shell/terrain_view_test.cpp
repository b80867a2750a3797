#include "window_fixture.h"

#include "../support/archive_fixture.h"
#include "../support/scenario_fixture.h"
#include "../support/terrain_fixture.h"
#include "../support/test_files.h"

#include "demo_tilesets.h"
#include "map/map_scenario.h"
#include "shell/terrain_view.h"
#include "tileset/terrain_data.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The test data folder's Jungle colours k take tiles of group k; the terrain data behind them
// comes from a demo tileset of 24 groups.
class TerrainViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        files = MakeDemoTileset(4, 24, false);
        // The reference tileset and the encoded file come from the same demo bytes, so raw can
        // tell what the window should draw from that file.
        raw = {files.cv5, files.vx4, files.vr4, files.wpe, false};
        WriteFile(data.Path(TerrainDataFileName("Jungle")), EncodeTerrainData(raw.unchecked()));
        window = std::make_unique<WindowUnderTest>(data);
    }
    TForm1 &form() { return *window->form; }

    // 24 × 16: colour 7 (ten tiles) on the left, colour 3 (four tiles) on the right, a
    // stripe of colour 2 (three tiles) across the middle.
    static QImage Picture()
    {
        // The stripe is tested before the halves: (5, 8) gives colour 2, (5, 7) colour 7 and (12,
        // 7) colour 3. The tests repeat this expression to know the colour of a cell.
        QImage picture(24, 16, QImage::Format_RGB32);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 24; ++x)
                picture.setPixel(x, y, RgbOf(TestData::JungleColor(y == 8 ? 2 : x < 12 ? 7 : 3)));
        return picture;
    }
    // Gives each colour row its first tile (index 0 of group k), then shows the preview.
    void AssignFirstTilesAndPreview()
    {
        // The rows come from the loaded picture, so it has to be there before a row can be found
        // by its colour.
        LoadPicture(*window, data, Picture());
        for (int k : {2, 3, 7}) {
            // The row has to be selected first, because AssignSelectedRow works on the selection.
            // A tile value is 16 times its group plus its index, so index 0 of group 7 is 112.
            form().ListTile->SetItemIndex(form().FindColorRow(TestData::JungleColor(k)));
            form().AssignSelectedRow(QString::number(16 * k), TestData::JungleColor(k));
        }
        ClickAt(form().BtnPreview, QPoint(5, 5));
        ASSERT_TRUE(form().ImgPreviewMinimap->isVisible());
    }
    // Returns false when there is no view or when it still draws after 30 seconds. qWait runs the
    // event loop, which lets the finished bands arrive; a plain sleep would leave them
    // undelivered.
    bool WaitForDrawing()
    {
        TTerrainView *view = form().TerrainView();
        if (!view)
            return false;
        QElapsedTimer clock;
        clock.start();
        while (view->Drawing() && clock.elapsed() < 30000)
            QTest::qWait(5);
        return !view->Drawing();
    }
    // Every pixel of the 1:1 picture against the tiles straight from the game files' bytes.
    void ExpectPictureOfTiles(const QImage &shown, const QVector<quint16> &tiles, int width)
    {
        // With this width confirmed, x / 32 stays below width and the index below stays within its
        // row of tiles.
        ASSERT_EQ(shown.width(), width * 32);
        int wrong = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                // For a width of 24, pixel (40, 70) lies in column 1 of row 2, so it takes
                // tiles[49] and there the pixel (8, 6).
                const quint16 value = tiles[(y / 32) * width + x / 32];
                // wrong counts every mismatch, but only the first three are listed.
                if (shown.pixel(x, y) != raw.color(raw.pixelIndex(raw.drawnMegatile(value), x % 32, y % 32)) && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << x << "," << y;
            }
        EXPECT_EQ(wrong, 0);
    }

    TestData data;
    DemoTilesetFiles files;
    RawTileset raw;
    // Declared last and therefore destroyed first, while the data folder still exists.
    std::unique_ptr<WindowUnderTest> window;
};

TEST_F(TerrainViewTest, ADoubleClickOnThePreviewOpensTheAssignmentsTerrainDrawnOffTheWindowsThread)
{
    AssignFirstTilesAndPreview();
    EXPECT_EQ(form().TerrainView(), nullptr);
    QTest::mouseDClick(form().ImgPreviewMinimap, Qt::LeftButton, {}, QPoint(10, 10));
    TTerrainView *view = form().TerrainView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(view->isWindow());
    // Nothing is drawn on the window's thread: the bands arrive as events.
    EXPECT_TRUE(view->Drawing());
    EXPECT_TRUE(view->LblStatus->text().startsWith(QStringLiteral("지형을 그리는 중입니다")))
        << view->LblStatus->text().toStdString();
    ASSERT_TRUE(WaitForDrawing());
    EXPECT_EQ(view->LblStatus->text(), QStringLiteral("24 x 16 타일, 768 x 512 픽셀"));
    QVector<quint16> tiles;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            tiles << quint16(16 * (y == 8 ? 2 : x < 12 ? 7 : 3));
    ExpectPictureOfTiles(view->Picture(), tiles, 24);
    EXPECT_TRUE(window->dialogs.messages.empty());
}

TEST_F(TerrainViewTest, ZoomsByItsButtonsAndThePreviewsMenuOpensItAgain)
{
    AssignFirstTilesAndPreview();
    // value(0) yields a null pointer for an empty menu, which the next line reports.
    QAction *entry = form().PreviewMenu()->actions().value(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("실제 지형 크게 보기"));
    entry->trigger();
    TTerrainView *view = form().TerrainView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitForDrawing());
    const QImage full = view->Picture();

    // Full size comes last, so the click on the quarter button below is a real change of zoom.
    const struct {
        QPushButton *button;
        QSize size;
    } zooms[] = {{view->BtnHalf, QSize(384, 256)}, {view->BtnQuarter, QSize(192, 128)}, {view->BtnFull, QSize(768, 512)}};
    for (const auto &z : zooms) {
        SCOPED_TRACE(z.button->text().toStdString());
        ClickAt(z.button, QPoint(5, 5));
        EXPECT_TRUE(z.button->isChecked());
        ASSERT_TRUE(WaitForDrawing());
        EXPECT_EQ(view->Picture().size(), z.size);
    }
    // 1:4: each pixel the mean of a 4 × 4 square of the full picture.
    ClickAt(view->BtnQuarter, QPoint(5, 5));
    ASSERT_TRUE(WaitForDrawing());
    int red = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            red += qRed(full.pixel(100 + x, 60 + y));
    // Pixel (25, 15) covers x 100 to 103 and y 60 to 63. Adding 8 before dividing by 16 rounds to
    // the nearest value: a sum of 40 gives 3.
    EXPECT_EQ(qRed(view->Picture().pixel(25, 15)), (red + 8) / 16);
    // Fitted into the visible area, the shape kept.
    view->resize(500, 400);
    // The resize comes first because the fitted size depends on the visible area.
    ClickAt(view->BtnFit, QPoint(5, 5));
    ASSERT_TRUE(WaitForDrawing());
    const QSize fitted = view->PictureSize();
    EXPECT_LE(fitted.width(), view->ScrollBox->viewport()->width());
    EXPECT_LE(fitted.height(), view->ScrollBox->viewport()->height());
    // 768 / 512 is 1.5; the tolerance allows for whole pixels.
    EXPECT_NEAR(double(fitted.width()) / fitted.height(), 1.5, 0.02);
    // Keeps a tiny picture from passing, and also the quarter size of 192 left from before.
    EXPECT_GT(fitted.width(), 200);
}

TEST_F(TerrainViewTest, ChangingZoomOrClosingWhileDrawingIsSafe)
{
    AssignFirstTilesAndPreview();
    form().ShowTerrainView();
    TTerrainView *view = form().TerrainView();
    ASSERT_NE(view, nullptr);
    // No waiting between the changes, so a new zoom can arrive while the previous one is still
    // being drawn. The size checked afterwards must be that of the last request.
    for (int i = 0; i < 7; ++i) // ends on 1:1
        view->SetZoom(i % 2 ? TTerrainView::Zoom::Half : TTerrainView::Zoom::Full);
    ASSERT_TRUE(WaitForDrawing());
    EXPECT_EQ(view->Picture().size(), QSize(768, 512));
    form().ShowTerrainView();
    // From here on view points to a destroyed object and form() has nothing to return.
    window->form.reset(); // the window and its view go while the view draws
}

TEST_F(TerrainViewTest, VarietyChangesTilesWithinTheirColoursAndTheViewShowsWhatTheApplyWrites)
{
    AssignFirstTilesAndPreview();
    QAction *variety = form().VarietyAction();
    ASSERT_NE(variety, nullptr);
    EXPECT_EQ(variety->text(), QStringLiteral("같은 색 타일 섞어 쓰기"));
    EXPECT_TRUE(form().AssignmentMenu()->actions().contains(variety));
    variety->setChecked(true);

    QTemporaryDir maps;
    const QString mapPath = maps.filePath("in.scm");
    // The map has the picture's size, so each cell corresponds to one picture pixel.
    ASSERT_TRUE(MakeArchive(mapPath, {{kScenarioNameInArchive, MakeScenario(24, 16, 4)}}));
    window->dialogs.openAnswers.push_back(mapPath);
    ClickAt(form().BtnOpen, QPoint(5, 5));
    ClickAt(form().BtnConvert, QPoint(5, 5));
    ASSERT_TRUE(form().BtnSave->isEnabled());
    const QVector<quint16> written = TileWordsOf(DeclaredSectionData(form().State().ScenarioData, "MTXM"));
    // Guards the indexing by y * 24 + x below.
    ASSERT_EQ(written.size(), 24 * 16);

    // The minimap stays: every cell keeps a tile of its colour's group; colours take several.
    QHash<int, QSet<quint16>> tilesOfColour;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) {
            const int k = y == 8 ? 2 : x < 12 ? 7 : 3;
            const quint16 tile = written[y * 24 + x];
            // Tile 117, for example, is group 7, index 5. Colour 7 has ten tiles, so 112 to 121
            // are valid for it.
            EXPECT_EQ(tile / 16, k) << x << "," << y;
            EXPECT_LT(tile % 16, TestData::JungleTileCount(k));
            tilesOfColour[k].insert(tile);
        }
    // Lower bounds, since the exact mix is not fixed: each of these two colours fills 12 × 15 =
    // 180 cells.
    EXPECT_GE(tilesOfColour[7].size(), 5);
    EXPECT_GE(tilesOfColour[3].size(), 3);

    QTest::mouseDClick(form().ImgPreviewMinimap, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(WaitForDrawing());
    ExpectPictureOfTiles(form().TerrainView()->Picture(), written, 24);

    // Switched off, every pixel of a colour keeps the colour's one tile again.
    variety->setChecked(false);
    ClickAt(form().BtnConvert, QPoint(5, 5));
    const QVector<quint16> plain = TileWordsOf(DeclaredSectionData(form().State().ScenarioData, "MTXM"));
    // 16 × 2, 16 × 3 and 16 × 7, the tiles assigned at the start.
    EXPECT_EQ(QSet<quint16>(plain.begin(), plain.end()), QSet<quint16>({32, 48, 112}));
}

TEST_F(TerrainViewTest, WithoutTerrainDataTheWindowSaysWhatToDo)
{
    AssignFirstTilesAndPreview();
    // The file goes after the preview is up, so its absence is met when the view is asked for.
    data.Remove(TerrainDataFileName("Jungle"));
    QTest::mouseDClick(form().ImgPreviewMinimap, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(form().TerrainView(), nullptr);
    ASSERT_EQ(window->dialogs.messages.size(), 1u);
    EXPECT_EQ(window->dialogs.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(window->dialogs.messages[0].text.contains(QStringLiteral("지형을 그릴 데이터 파일이 없습니다")))
        << window->dialogs.messages[0].text.toStdString();
}

} // namespace

// An open view follows every change: a value typed for a row, variety switched on, another
// tileset; the drawing runs on its own thread as at the first opening.
TEST_F(TerrainViewTest, AnOpenViewFollowsTheAssignmentTheVarietyAndTheTileset)
{
    AssignFirstTilesAndPreview();
    QTest::mouseDClick(form().ImgPreviewMinimap, Qt::LeftButton, {}, QPoint(10, 10));
    TTerrainView *view = form().TerrainView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitForDrawing());
    // Each drawing ends with DrawingFinished; a small one may start and end between two looks.
    QSignalSpy finished(view, &TTerrainView::DrawingFinished);
    const auto redrawn = [&] {
        const bool done = !finished.isEmpty() || finished.wait(3000);
        finished.clear();
        return done && !view->Drawing();
    };
    auto tilesWith = [](int seven, int three, int two) {
        QVector<quint16> tiles;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 24; ++x)
                tiles << quint16(y == 8 ? two : x < 12 ? seven : three);
        return tiles;
    };

    // Colour 7's row: a click on it, then 115 (index 3 of group 7) typed and Enter.
    const int row = form().FindColorRow(TestData::JungleColor(7));
    ClickAt(form().ListTile->viewport(), form().ListTile->visualRect(form().ListTile->model()->index(row, 0)).center());
    form().EdtTileValue->setFocus();
    form().EdtTileValue->selectAll();
    QTest::keyClicks(form().EdtTileValue, "115");
    QTest::keyClick(form().EdtTileValue, Qt::Key_Return);
    ASSERT_EQ(form().ListTile->Text(row), "115");
    ASSERT_TRUE(redrawn());
    ExpectPictureOfTiles(view->Picture(), tilesWith(115, 48, 32), 24);

    // Variety: the tiles of colour 7 change within the colour.
    const QImage before = view->Picture();
    form().VarietyAction()->setChecked(true);
    ASSERT_TRUE(redrawn());
    EXPECT_NE(view->Picture(), before);

    // A tileset without terrain data: the view says so, without a box; back to Jungle it draws.
    window->dialogs.messages.clear();
    ClickAt(form().RadioGroup2->Item(5), QPoint(5, 5));
    QTest::qWait(200);
    EXPECT_FALSE(view->Drawing());
    EXPECT_TRUE(view->LblStatus->text().contains("Desert")) << view->LblStatus->text().toStdString();
    EXPECT_TRUE(window->dialogs.messages.empty());
    form().VarietyAction()->setChecked(false);
    ClickAt(form().RadioGroup2->Item(4), QPoint(5, 5));
    ASSERT_TRUE(redrawn());
    ExpectPictureOfTiles(view->Picture(), tilesWith(115, 48, 32), 24);
}
