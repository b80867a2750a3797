// The tile view: what a click chooses, damaged table lines and data files, colours of very
// many tiles, and the rule for rows that get no tile.
#include "window_fixture.h"

#include "assign/auto_fill.h"
#include "assign/target_colors.h"
#include "base/color_value.h"
#include "pictures/formats/pixel_grid_image.h"
#include "tileset/data_file.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QPoint CellPoint(int cell)
{
    return {12 * (cell % 16) + 5, 12 * (cell / 16) + 5};
}
QPoint TilePoint(int tile)
{
    return {(tile % 8) * 33 + 5, (tile / 8) * 33 + 5};
}

QImage OneColumnPicture(const std::vector<quint32> &colors)
{
    QImage picture(int(colors.size()), 1, QImage::Format_RGB32);
    for (int x = 0; x < int(colors.size()); ++x)
        picture.setPixel(x, 0, RgbOf(colors[size_t(x)]));
    return picture;
}

// What a row and the tile views show; a pick that chose nothing leaves all of it.
struct Shown {
    QString rowText;
    quint32 rowSwatch;
    QString edit1, label1, label2;
    QRect frame;
    bool operator==(const Shown &) const = default;
};

Shown ShownFor(TForm1 &f, int row)
{
    return {f.ListTile->Text(row), f.ListTile->Data(row), f.Edit1->text(),
            f.Label1->text(),      f.Label2->text(),      f.ImgTiles->Frame()};
}

} // namespace

// Only a cell that the view lays out as a tile chooses one; elsewhere nothing changes, the
// selected row included, even while a list has the focus.
TEST(TileView, AClickChoosesOnlyATileTheViewLaysOut)
{
    TestData data;
    const quint32 missing = MakeColorValue(9, 9, 9); // in the palette, not in the table
    QStringList table = ReadDataFile(data.Path("Jungletable.db"));
    table[2] = QStringLiteral("%1=2|0,2;1,2;2,2").arg(TestData::JungleColor(2)); // count below the entries
    data.Write("Jungletable.db", table);
    QStringList hue = ReadDataFile(data.Path("Jungle_hue.db"));
    hue << QString::number(missing);
    data.Write("Jungle_hue.db", hue);
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    LoadPicture(window, data, OneColumnPicture({TestData::JungleColor(7)}));
    // The row selected without ordering the palette: cell k stays Jungle colour k.
    f.ListColor->SetItemIndex(0);
    f.ListTile->SetItemIndex(0);

    struct Case {
        const char *what;
        int paletteCell; // clicked before the tile, -1: none
        QPoint tilePoint;
        bool failsFirst; // the palette click reports a damaged table
    } cases[] = {
        {"past the last of 4 tiles", 3, TilePoint(5), false},
        {"in the second row of 10 tiles, past the last", 7, TilePoint(12), false},
        {"past the count of 2, on a third entry", 2, TilePoint(2), false},
        {"after a colour without a table line", 20, TilePoint(0), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A tile of colour 7 in the row first.
        ClickAt(f.ImgPalette, CellPoint(7));
        f.ListColor->setFocus();
        ClickAt(f.ImgTiles, TilePoint(9));
        ASSERT_EQ(f.ListTile->Text(0), QString::number(7 * 16 + 9));
        ASSERT_EQ(f.ListTile->Data(0), TestData::JungleColor(7));
        window.dialogs.messages.clear();

        ClickAt(f.ImgPalette, CellPoint(c.paletteCell));
        EXPECT_EQ(window.dialogs.messages.size(), c.failsFirst ? 1u : 0u);
        f.ListColor->setFocus();
        const Shown before = ShownFor(f, 0);
        ClickAt(f.ImgTiles, c.tilePoint);
        EXPECT_EQ(ShownFor(f, 0), before);
    }
}

// After the fill the view shows its two lines instead of tiles: a click there chooses nothing.
TEST(TileView, AfterTheFillTheLinesOfTheViewChooseNothing)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    SequenceRandom random({0});
    f.SetRandomSource(&random);
    LoadPicture(window, data, OneColumnPicture({TestData::JungleColor(7), TestData::JungleColor(3)}));
    f.BtnAutoFillClick();
    f.ListTile->setFocus();
    const Shown before = ShownFor(f, f.ListTile->ItemIndex());
    ClickAt(f.ImgTiles, QPoint(5, 5));
    EXPECT_EQ(ShownFor(f, f.ListTile->ItemIndex()), before);
    // A palette click brings the tiles back, and with them the choice.
    ClickAt(f.ImgPalette, CellPoint(0));
    const QStringList first = f.State().ColorTiles.split(';').first().split(',');
    ClickAt(f.ImgTiles, TilePoint(0));
    EXPECT_EQ(f.Edit1->text(), QString::number(first[1].toInt() * 16 + first[0].toInt()));
    EXPECT_TRUE(f.ImgTiles->Frame().isValid());
}

// A row whose nearest colour has no tiles gets no tile and keeps what it held, in the window's
// fill and in the fill of the command line alike.
TEST(TileView, TheFillAndTheCommandLineLeaveARowWithoutTilesAlike)
{
    TestData data;
    QStringList table = ReadDataFile(data.Path("Jungletable.db"));
    table[4] = QStringLiteral("%1=0|").arg(TestData::JungleColor(4));
    data.Write("Jungletable.db", table);
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    // Colour 4 itself, a colour nearest to colour 4 only (just before it in brightness), and
    // colours with tiles before and after them.
    const quint32 nearFour = TestData::JungleColor(4) - 1;
    const QImage picture = OneColumnPicture(
        {TestData::JungleColor(9), TestData::JungleColor(4), nearFour, TestData::JungleColor(1), TestData::JungleColor(12)});
    LoadPicture(window, data, picture);
    const std::vector<int> draws = {5, 2, 7, 1, 3, 3, 0, 6, 4, 2};
    SequenceRandom windowRandom(draws);
    f.SetRandomSource(&windowRandom);
    f.BtnAutoFillClick();

    SequenceRandom cliRandom(draws);
    const QVector<AssignmentRow> cli =
        AutoFillAssignments(data.Folder(), "Jungle", ExtractTargetColors(PixelGridOfImage(picture)), cliRandom);
    ASSERT_EQ(cli.size(), f.ListColor->Count());
    int withoutTile = 0;
    for (int i = 0; i < cli.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.ListColor->Text(i).toUInt(), cli[i].color);
        EXPECT_EQ(f.ListTile->Text(i), cli[i].tileText);
        EXPECT_EQ(f.ListTile->Data(i), cli[i].swatch);
        if (cli[i].color == TestData::JungleColor(4) || cli[i].color == nearFour) {
            EXPECT_EQ(cli[i].tileText, "0");
            EXPECT_EQ(cli[i].swatch, 0u);
            ++withoutTile;
        } else {
            EXPECT_NE(cli[i].swatch, 0u);
        }
    }
    EXPECT_EQ(withoutTile, 2);

    // A row assigned by hand keeps its tile through the fill.
    const int row = f.FindColorRow(TestData::JungleColor(4));
    f.ListTile->SetText(row, "37");
    f.ListTile->SetData(row, 4242);
    f.BtnAutoFillClick();
    EXPECT_EQ(f.ListTile->Text(row), "37");
    EXPECT_EQ(f.ListTile->Data(row), 4242u);
}

// A damaged table line shows a message that names the file and the line; the palette click
// stops where the fault lies, as far as it got.
TEST(TileView, DamagedTableLinesNameTheirFileAndLine)
{
    struct Case {
        const char *value;   // the line of Jungle colour 3, the fourth line
        const char *message; // the box's text before the place
        bool labelsShown;    // the count read
        int tilesDrawn;
    } cases[] = {
        {"-4|0,3;1,3;2,3;3,3", "타일 개수 -4은(는) 음수입니다", false, 0},
        {"x|0,3", "타일 표의 'x'은(는) 정수가 아닙니다", false, 0},
        {"3|0,3;1,3", "타일 개수는 3인데 타일은 2개뿐입니다", true, 2},
        {"3|0,3;y,3;2,3", "타일 표의 'y'은(는) 정수가 아닙니다", true, 1},
        {"2|0,3;2147483647,134217728", "타일 2147483647,134217728의 값이 32비트 정수 범위를 넘습니다", true, 1},
        {"1|5,2147483647", "타일 5,2147483647의 값이 32비트 정수 범위를 넘습니다", true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        TestData data;
        QStringList table = ReadDataFile(data.Path("Jungletable.db"));
        table[3] = QStringLiteral("%1=%2").arg(TestData::JungleColor(3)).arg(QString::fromLatin1(c.value));
        data.Write("Jungletable.db", table);
        WindowUnderTest window(data);
        TForm1 &f = *window.form;
        ClickAt(f.ImgPalette, CellPoint(3));
        ASSERT_EQ(window.dialogs.messages.size(), 1u);
        EXPECT_EQ(window.dialogs.messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(window.dialogs.messages[0].text,
                  QStringLiteral("%1 (%2 4번째 줄)").arg(QString::fromUtf8(c.message), data.Path("Jungletable.db")));
        EXPECT_EQ(f.Label3->text() != "?", c.labelsShown);
        const QImage tiles = f.ImgTiles->Picture().ToImage();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(tiles.valid(TilePoint(i)) && tiles.pixel(TilePoint(i)) == TestData::TilePixel(i, 3), i < c.tilesDrawn) << i;
        // Nothing of the tile view can be chosen past what was laid out.
        f.ListColor->setFocus();
        ClickAt(f.ImgTiles, TilePoint(c.tilesDrawn));
        EXPECT_EQ(f.Edit1->text(), "0");
    }
}

// A folder with a data file's name is no data file: the message names it.
TEST(TileView, AFolderInPlaceOfADataFileIsNamed)
{
    struct Case {
        const char *name;
        bool atStart;
    } cases[] = {{"Jungletable.db", true}, {"Jungle_hue.db", true}, {"Jungle_01.png", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestData data;
        data.Remove(c.name);
        ASSERT_TRUE(QDir().mkdir(data.Path(c.name)));
        WindowUnderTest window(data);
        TForm1 &f = *window.form;
        if (!c.atStart) {
            ASSERT_TRUE(window.dialogs.messages.empty());
            ClickAt(f.ImgPalette, CellPoint(3));
            EXPECT_EQ(f.State().LoadedSheetPage, 0);
        }
        ASSERT_EQ(window.dialogs.messages.size(), 1u);
        EXPECT_EQ(window.dialogs.messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(window.dialogs.messages[0].text,
                  QStringLiteral("파일 자리에 같은 이름의 폴더가 있습니다: %1.").arg(data.Path(c.name)));
    }
}

// A typed tile that a line lists whose colour is no number: the row takes the value, the
// colour text is shown as for any line, then a message names the line; the swatch is black.
TEST(TileView, ATypedTileOnALineWithoutANumberForItsColourSaysSo)
{
    TestData data;
    QStringList table = ReadDataFile(data.Path("Jungletable.db"));
    table << QStringLiteral("abc=1|5,2");
    data.Write("Jungletable.db", table);
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    LoadPicture(window, data, OneColumnPicture({TestData::JungleColor(0)}));
    f.ListTile->SetItemIndex(0);
    f.ListTileClick();
    f.ListTile->SetData(0, 4242);
    f.EdtTileValue->setFocus();
    f.EdtTileValue->setText("37");
    QTest::keyClick(f.EdtTileValue, Qt::Key_Return);
    EXPECT_EQ(f.ListTile->Text(0), "37");
    EXPECT_EQ(f.ListTile->Data(0), 0u);
    ASSERT_EQ(window.dialogs.messages.size(), 2u);
    EXPECT_EQ(window.dialogs.messages[0].text.section("\r\n", 0, 0), "abc");
    EXPECT_FALSE(window.dialogs.messages[0].text.contains('#')) << "no colour code for a colour that is no number";
    EXPECT_EQ(window.dialogs.messages[1].icon, MessageIcon::Error);
    EXPECT_EQ(window.dialogs.messages[1].text,
              QStringLiteral("타일 표의 색상 'abc'은(는) 정수가 아닙니다 (%1 21번째 줄)").arg(data.Path("Jungletable.db")));
}
