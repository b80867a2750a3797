#include "window_fixture.h"

#include "base/color_value.h"
#include "pictures/formats/pixel_grid_image.h"
#include "shell/image_view.h"
#include "shell/radio_group.h"
#include "tileset/nearest_order.h"
#include "tileset/palette_state.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QPoint CellPoint(int cell)
{
    return {12 * (cell % 16) + 5, 12 * (cell / 16) + 5};
}

bool HasRedFrame(const QImage &shown, QRect frame)
{
    return shown.pixel(frame.topLeft()) == qRgb(255, 0, 0) && shown.pixel(frame.bottomRight()) == qRgb(255, 0, 0);
}

} // namespace

TEST(PaletteView, ClickShowsColourTilesAndFramesTheViewOnly)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    ClickAt(f.ImgPalette, CellPoint(3));

    const quint32 color = TestData::JungleColor(3);
    EXPECT_EQ(f.Image5->Picture().pixel(1, 1), RgbOf(color));
    EXPECT_EQ(f.Image5->Picture().pixel(32, 32), RgbOf(color));
    EXPECT_EQ(f.Image5->Picture().pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(f.Image5->Picture().pixel(33, 20), qRgb(0, 0, 0));
    EXPECT_EQ(f.Label3->text(), QStringLiteral("해당:4개"));
    EXPECT_EQ(f.Label4->text(), QLatin1Char('#') + ColorCodeText(color));
    EXPECT_EQ(f.State().ColorTiles, "0,3;1,3;2,3;3,3");

    const QImage tiles = f.ImgTiles->Picture().ToImage();
    EXPECT_EQ(tiles.size(), QSize(264, 33));
    EXPECT_EQ(f.ImgTiles->size(), QSize(264, 33));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(tiles.pixel(i * 33 + 16, 16), TestData::TilePixel(i, 3)) << i;
    EXPECT_EQ(tiles.pixel(32, 5), qRgb(128, 128, 128)); // the line between two tiles
    EXPECT_EQ(tiles.pixel(4 * 33 + 16, 16), qRgb(128, 128, 128));
    EXPECT_EQ(f.State().TilesViewSnapshot.ToImage(), tiles);

    const QRect frame(36, 0, 13, 13);
    EXPECT_TRUE(HasRedFrame(f.ImgPalette->Rendered(), frame));
    EXPECT_EQ(f.ImgPalette->Picture().pixel(36, 0), qRgb(0, 0, 0));

    // A second click moves the one frame.
    ClickAt(f.ImgPalette, CellPoint(18));
    EXPECT_FALSE(HasRedFrame(f.ImgPalette->Rendered(), frame));
    EXPECT_TRUE(HasRedFrame(f.ImgPalette->Rendered(), QRect(24, 12, 13, 13)));
}

TEST(PaletteView, ClickPositionsCountForTheirCells)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    struct Case {
        QPoint point;
        int expectedColor; // -1: nothing happens
    } cases[] = {
        {{192, 5}, 15},         // last pixel column counts for column 15
        {{12, 5}, 1},           // the line between cells belongs to the next cell
        {{5, 24}, 16},          // last pixel row counts for the row above
        {{12 * 5 + 5, 17}, -1}, // crossed cell 21
    };
    for (const Case &c : cases) {
        f.Label4->setText("?");
        f.ImgPalette->Refresh();
        ClickAt(f.ImgPalette, c.point);
        if (c.expectedColor < 0) {
            EXPECT_EQ(f.Label4->text(), "?");
            EXPECT_FALSE(f.ImgPalette->Frame().isValid());
        } else {
            EXPECT_EQ(f.Label4->text(), QLatin1Char('#') + ColorCodeText(TestData::JungleColor(c.expectedColor)))
                << c.point.x() << "," << c.point.y();
        }
    }
}

TEST(PaletteView, TileClickShowsTileEnlargedAndThreeByThree)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    ClickAt(f.ImgPalette, CellPoint(7)); // 10 tiles: two rows
    EXPECT_EQ(f.ImgTiles->Picture().Size(), QSize(264, 66));
    EXPECT_EQ(f.ImgTiles->Picture().ToImage().pixel(16, 33 + 16), TestData::TilePixel(8, 7));

    ClickAt(f.ImgTiles, QPoint(33 + 5, 33 + 5)); // tile 9
    EXPECT_EQ(f.Label1->text(), "X: 9");
    EXPECT_EQ(f.Label2->text(), "Y: 7");
    EXPECT_EQ(f.Edit1->text(), QString::number(7 * 16 + 9));
    const QImage &enlarged = f.Image2->Picture();
    EXPECT_EQ(enlarged.pixel(1, 1), TestData::TilePixel(9, 7));
    EXPECT_EQ(enlarged.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(enlarged.pixel(33, 33), qRgb(0, 0, 0));
    const QImage &preview = f.Image3->Picture();
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(preview.pixel(1 + 32 * (k % 3) + 31, 1 + 32 * (k / 3)), TestData::TilePixel(9, 7)) << k;
    EXPECT_EQ(preview.pixel(97, 50), qRgb(0, 0, 0));
    EXPECT_EQ(preview.pixel(0, 0), qRgb(0, 0, 0));
    // Frame on the view around the picked cell; the picture itself stays the snapshot.
    EXPECT_TRUE(HasRedFrame(f.ImgTiles->Rendered(), QRect(33, 33, 32, 32)));
    EXPECT_EQ(f.ImgTiles->Picture().ToImage(), f.State().TilesViewSnapshot.ToImage());

    // A click in the grey area past the last tile chooses nothing.
    ClickAt(f.ImgTiles, QPoint(5 * 33 + 5, 33 + 5));
    EXPECT_EQ(f.Label1->text(), "X: 9");

    ClickAt(f.Edit1, QPoint(5, 5));
    EXPECT_EQ(QApplication::clipboard()->text(), QString::number(7 * 16 + 9));
    EXPECT_EQ(f.Edit1->selectedText(), f.Edit1->text());
}

TEST(PaletteView, WithoutSheetsTheTileListTellsOfThePictureShortcut)
{
    TestData data;
    data.Remove("Jungle_01.png");
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    ClickAt(f.ImgPalette, CellPoint(2));
    const QImage tiles = f.ImgTiles->Picture().ToImage();
    int dark = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 200; ++x)
            dark += qGray(tiles.pixel(x, y)) < 60;
    EXPECT_GT(dark, 50);                                          // the two message lines
    EXPECT_EQ(tiles.pixel(2 * 33 + 16, 32), qRgb(128, 128, 128)); // no tile picture
    EXPECT_EQ(f.State().LoadedSheetPage, 0);

    ClickAt(f.ImgTiles, QPoint(33 + 5, 5));
    EXPECT_EQ(f.Label1->text(), "X: 1");
    EXPECT_EQ(f.Label2->text(), "Y: 2");
    EXPECT_EQ(f.Edit1->text(), "33");
    EXPECT_TRUE(f.Image2->Picture().isNull());
}

TEST(PaletteView, TypedColourOrdersThePaletteByCloseness)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    const quint32 target = TestData::JungleColor(5);
    f.Edit2->setFocus();
    QTest::keyClicks(f.Edit2, ColorCodeText(target));
    EXPECT_EQ(f.ImgTargetColor->Picture().pixel(7, 7), RgbOf(target));
    EXPECT_EQ(f.ImgTargetColor->Picture().pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(f.ImgTargetColor->Picture().pixel(15, 15), qRgb(0, 0, 0));
    EXPECT_EQ(f.RadioGroup1->ItemIndex(), 0);

    QTest::keyClick(f.Edit2, Qt::Key_Return);
    EXPECT_EQ(f.Edit2->text(), ColorCodeText(target));
    EXPECT_EQ(f.RadioGroup1->ItemIndex(), 2);
    EXPECT_EQ(f.State().PaletteOrder, "hue");
    EXPECT_EQ(f.State().PaletteBackground, target);
    const QImage &palette = f.ImgPalette->Picture();
    EXPECT_EQ(palette.size(), QSize(193, 25));
    EXPECT_EQ(palette.pixel(1, 1), RgbOf(target)); // distance 0 comes first
    EXPECT_EQ(palette.pixel(0, 0), RgbOf(target)); // background is the typed colour

    // The first cell equals the background and is still taken by a click.
    ClickAt(f.ImgPalette, QPoint(5, 5));
    EXPECT_EQ(f.Label4->text(), QLatin1Char('#') + ColorCodeText(target));

    // While "(Result)" stands, a tileset change orders the new palette again.
    f.RadioGroup2->SetItemIndex(5);
    EXPECT_EQ(f.RadioGroup1->ItemIndex(), 2);
    EXPECT_EQ(f.State().PaletteBackground, target);
    EXPECT_EQ(f.ImgPalette->Picture().pixel(0, 0), RgbOf(target));
    EXPECT_EQ(f.State().CurrentTileset, "Desert");
}

// The window draws the palette lazily; what it shows must be exactly what the palette
// routines draw for the same steps.
TEST(PaletteView, ShownPaletteEqualsThePaletteRoutines)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    PaletteState state;
    state.dataFolder = data.Folder();
    BuildPalette(state);
    EXPECT_EQ(PixelGridOfImage(f.ImgPalette->Picture()), state.picture);

    f.RadioGroup1->SetItemIndex(1);
    ChoosePaletteOrder(state, 1);
    EXPECT_EQ(PixelGridOfImage(f.ImgPalette->Picture()), state.picture);

    // From "Brightness", the ordering switches to "(Result)" and redraws the hue file under it.
    const QStringList codes = {ColorCodeText(TestData::JungleColor(11)), "000000", ColorCodeText(TestData::JungleColor(2)), "zz"};
    for (const QString &code : codes) {
        SCOPED_TRACE(code.toStdString());
        f.Edit2->setText(code);
        f.Button4Click();
        OrderByDistance(state, code);
        EXPECT_EQ(PixelGridOfImage(f.ImgPalette->Picture()), state.picture);
        EXPECT_EQ(f.State().PaletteBackground, state.background);
        EXPECT_EQ(f.ImgPalette->height(), state.viewHeight);
        if (code != codes.front())
            continue;
        // Both roads share the sort, so the first ordering is also checked against the order
        // worked out by hand from the distances (ties at 11, 23, 34 ... end where the
        // partition sort with its middle pivot leaves them).
        const int expected[] = {11, 12, 10, 13, 9, 8, 14, 15, 7, 16, 6, 5, 17, 4, 18, 3, 19, 2, 1, 0};
        for (int cell = 0; cell < 20; ++cell)
            EXPECT_EQ(f.ImgPalette->Picture().pixel(12 * (cell % 16) + 1, 12 * (cell / 16) + 1),
                      RgbOf(TestData::JungleColor(expected[cell])))
                << "cell " << cell;
    }
}

TEST(PaletteView, ChangedDataFilesAreReadAgain)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    QStringList hue;
    for (int k = 0; k < 33; ++k)
        hue << QString::number(TestData::JungleColor(k % 20));
    data.Write("Jungle_hue.db", hue);
    QTest::qWait(5);
    f.RadioGroup1->SetItemIndex(1);
    f.RadioGroup1->SetItemIndex(0);
    EXPECT_EQ(f.ImgPalette->Picture().size(), QSize(193, 37));
}

// From "Brightness", the ordering's switch to "(Result)" rebuilds the palette from the hue
// file. When that rebuild fails, the ordering stops there as it does when its first rebuild
// fails: one error box, and nothing after it runs (the cells, the swatch, the fill's rows).
TEST(PaletteView, AFailedRebuildInsideTheOrderingStopsTheCommand)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, RgbOf(TestData::JungleColor(4)));
    picture.setPixel(1, 0, RgbOf(TestData::JungleColor(9)));
    LoadPicture(window, data, picture);
    const QString hue = data.Path("Jungle_hue.db");

    struct Case {
        const char *what;
        std::function<void()> act;
    } cases[] = {
        {"the button",
         [&] {
             f.Edit2->setText(ColorCodeText(TestData::JungleColor(4)));
             ClickAt(f.BtnSearchHTML, QPoint(5, 5));
         }},
        {"a colour row", [&] { ClickAt(f.ListColor->viewport(), QPoint(20, 13 + 6)); }},
        {"the automatic fill", [&] { ClickAt(f.BtnAutoFill, QPoint(5, 5)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        data.Remove("Jungle_hue.db");
        data.Write("Jungle_hue.db", {QString::number(TestData::JungleColor(0))});
        ClickAt(f.RadioGroup1->Item(1), QPoint(5, 5)); // Brightness
        ASSERT_EQ(f.State().PaletteOrder, "lumina");
        ASSERT_TRUE(window.dialogs.messages.empty());
        data.Remove("Jungle_hue.db");
        ASSERT_TRUE(QDir().mkdir(hue));
        const QImage swatch = f.ImgTargetColor->Picture();

        c.act();
        ASSERT_EQ(window.dialogs.messages.size(), 1u);
        EXPECT_EQ(window.dialogs.messages[0].icon, MessageIcon::Error);
        EXPECT_TRUE(window.dialogs.messages[0].text.contains(hue)) << window.dialogs.messages[0].text.toStdString();
        // What ran before the failure stays: the order choice and the typed colour.
        EXPECT_EQ(f.RadioGroup1->ItemIndex(), 2);
        const ColorValue typed = f.State().PaletteBackground;
        // Nothing after it ran: no candidate was drawn over the palette filled with the typed colour.
        const QImage &palette = f.ImgPalette->Picture();
        for (int cell = 0; cell < 16; ++cell)
            EXPECT_EQ(palette.pixel(12 * cell + 1, 1), RgbOf(typed)) << "cell " << cell;
        EXPECT_EQ(f.ImgTargetColor->Picture(), swatch);
        EXPECT_EQ(f.ListTile->Text(0), "0");
        EXPECT_EQ(f.ListTile->Text(1), "0");
        window.dialogs.messages.clear();
        QDir().rmdir(hue);
    }
}

// Every palette rebuild forgets the sheet it held: after a tileset or an order change the
// next tile picture comes from the sheet file now, even for the page that was held.
TEST(PaletteView, ARebuiltPaletteTakesTheNextTilePictureFromTheSheetFileAgain)
{
    TestData data;
    const auto writeSheet = [&](const QString &name, QRgb color) {
        QImage sheet(512, 64 * 32, QImage::Format_RGB32);
        sheet.fill(color);
        sheet.save(data.Path(name));
    };
    writeSheet("Desert_01.png", qRgb(1, 2, 3));
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    ClickAt(f.ImgPalette, QPoint(5, 5));
    ASSERT_EQ(f.State().LoadedSheetPage, 1);
    ASSERT_EQ(f.ImgTiles->Picture().ToImage().pixel(16, 16), TestData::TilePixel(0, 0));

    ClickAt(f.RadioGroup2->Item(5), QPoint(5, 5)); // Desert, page 1 as well
    EXPECT_EQ(f.State().LoadedSheetPage, 0);
    ClickAt(f.ImgPalette, QPoint(5, 5));
    EXPECT_EQ(f.ImgTiles->Picture().ToImage().pixel(16, 16), qRgb(1, 2, 3));

    writeSheet("Desert_01.png", qRgb(4, 5, 6));
    ClickAt(f.RadioGroup1->Item(1), QPoint(5, 5)); // Brightness
    EXPECT_EQ(f.State().LoadedSheetPage, 0);
    ClickAt(f.ImgPalette, QPoint(5, 5));
    EXPECT_EQ(f.ImgTiles->Picture().ToImage().pixel(16, 16), qRgb(4, 5, 6));
}
