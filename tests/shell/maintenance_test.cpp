#include "window_fixture.h"

#include "base/color_value.h"
#include "tileset/data_file.h"

#include <gtest/gtest.h>

TEST(Maintenance, HiddenCommandsWriteTheJungleFiles)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    // 16 × 2: row 0 red in columns 0 and 1, black elsewhere; row 1 black.
    QImage colors(16, 2, QImage::Format_RGB32);
    colors.fill(Qt::black);
    colors.setPixel(0, 0, qRgb(255, 0, 0));
    colors.setPixel(1, 0, qRgb(255, 0, 0));
    f.Image321->SetPicture(colors);
    EXPECT_EQ(f.Image321->size(), QSize(16, 2)); // the view takes its picture's size
    f.Run([&] { f.Button1Click(); });
    EXPECT_EQ(ReadDataFile(data.Path("Jungletable.db")), QStringList({"255=2|0,0;1,0", "0=1|2,0"}));
    EXPECT_EQ(f.windowTitle(), "1/1"); // the last progress text stays

    // The brightness file from the palette as drawn: 20 colours, then the background once.
    f.Run([&] { f.Button3Click(); });
    const QStringList lumina = ReadDataFile(data.Path("Jungle_lumina.db"));
    ASSERT_EQ(lumina.size(), 21);
    EXPECT_EQ(lumina[0], QString::number(TestData::JungleColor(0)));
    EXPECT_EQ(lumina[20], "0");
    EXPECT_TRUE(window.dialogs.messages.empty());
}

TEST(Maintenance, ClickOnTheMinimapColourPictureShowsThatTile)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    QImage colors(16, 20, QImage::Format_RGB32);
    colors.fill(Qt::gray);
    f.Image321->SetPicture(colors);
    f.Image321->setParent(&f); // out of its scroll box beyond the edge, so the mouse reaches it
    f.Image321->move(0, 0);
    f.Image321->show();
    f.Image321->raise();
    ClickAt(f.Image321, QPoint(5, 3));
    EXPECT_EQ(f.Label1->text(), "X: 5");
    EXPECT_EQ(f.Label2->text(), "Y: 3");
    EXPECT_EQ(f.Edit1->text(), QString::number(3 * 16 + 5));
    EXPECT_EQ(f.Image2->Picture().pixel(1, 1), TestData::TilePixel(5, 3));
}

TEST(Maintenance, GroupsPastTheFirstSheetComeFromTheSecond)
{
    TestData data;
    const quint32 color = 123456;
    data.Write("Jungletable.db", {QStringLiteral("%1=2|5,130;3,7").arg(color)});
    data.Write("Jungle_hue.db", {QString::number(color)});
    QImage second(512, 4096, QImage::Format_RGB32);
    second.fill(Qt::white);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            second.setPixel(160 + x, 64 + y, qRgb(1, 130, 5));
    second.save(data.Path("Jungle_02.png"));
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    ClickAt(f.ImgPalette, QPoint(5, 5));
    EXPECT_EQ(f.ImgTiles->Picture().ToImage().pixel(16, 16), qRgb(1, 130, 5));
    EXPECT_EQ(f.ImgTiles->Picture().ToImage().pixel(33 + 16, 16), TestData::TilePixel(3, 7));
    ClickAt(f.ImgTiles, QPoint(5, 5));
    EXPECT_EQ(f.Label1->text(), "X: 5");
    EXPECT_EQ(f.Label2->text(), "Y: 130");
    EXPECT_EQ(f.Edit1->text(), "2085");
    EXPECT_EQ(f.Image3->Picture().pixel(50, 50), qRgb(1, 130, 5));
    EXPECT_EQ(f.State().LoadedSheetPage, 2);
}

// The brightness file reads each cell at (2, 2) of its block: inside a filled square, and in
// an empty cell beside its cross. After an ordering the empty cells show the typed colour
// under a black cross, so the file lists the ordered colours, then the typed colour once.
TEST(Maintenance, TheBrightnessFileReadsEachCellBesideItsCross)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    const quint32 typed = TestData::JungleColor(5) + 1; // next to colour 5, in no cell
    f.Edit2->setText(ColorCodeText(typed));
    ClickAt(f.BtnSearchHTML, QPoint(5, 5));
    ASSERT_EQ(f.State().PaletteBackground, typed);
    f.Run([&] { f.Button3Click(); });
    QStringList expected;
    for (int k : {5, 6, 4, 7, 3, 8, 2, 9, 1, 10, 0, 11, 12, 13, 14, 15, 16, 17, 18, 19})
        expected << QString::number(TestData::JungleColor(k));
    expected << QString::number(typed);
    EXPECT_EQ(ReadDataFile(data.Path("Jungle_lumina.db")), expected);
}
