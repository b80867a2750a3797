/*
 * Takes the preview button through a full cycle on one loaded picture: on with nothing assigned,
 * off, on with one tile assigned, then a click after the picture file is gone. The same button
 * switches both ways, so what a click does depends on the state the previous one left, and the
 * steps can't be reordered.
 */
#include "window_fixture.h"

#include "shell/image_view.h"
#include "shell/owner_drawn_list.h"

#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(Preview, ShowsSwatchesOverTheScannedAreaAndSwitchesBack)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    QImage picture(64, 40, QImage::Format_RGB32);
    picture.fill(RgbOf(TestData::JungleColor(3)));
    // Row 0 gets a second colour that is never given a tile, so it must stay black in the later
    // preview while the rows below take colour 3.
    for (int x = 0; x < 64; ++x)
        picture.setPixel(x, 0, RgbOf(TestData::JungleColor(5)));
    const QString path = LoadPicture(window, data, picture);

    ClickAt(f.BtnPreview, QPoint(5, 5));
    EXPECT_TRUE(f.ImgPreviewMinimap->isVisible());
    EXPECT_EQ(f.ImgPreviewMinimap->size(), QSize(128, 128));
    EXPECT_EQ(f.BtnPreview->text(), QStringLiteral("원래대로"));
    const QImage first = f.ImgPreviewMinimap->Picture();
    EXPECT_EQ(first.pixel(10, 10), qRgb(0, 0, 0)); // nothing assigned yet: black
    EXPECT_EQ(first.pixel(63, 39), qRgb(0, 0, 0));
    EXPECT_EQ(first.pixel(64, 10), qRgb(255, 255, 255)); // outside the scanned area: white
    EXPECT_EQ(first.pixel(10, 40), qRgb(255, 255, 255));

    ClickAt(f.BtnPreview, QPoint(5, 5));
    EXPECT_FALSE(f.ImgPreviewMinimap->isVisible());
    EXPECT_EQ(f.BtnPreview->text(), QStringLiteral("결과물 미리보기"));

    const int row = f.FindColorRow(TestData::JungleColor(3));
    f.ListTile->SetItemIndex(row);
    // Tile 48 is 3 * 16 + 0, the first tile of colour 3.
    f.AssignSelectedRow("48", TestData::JungleColor(3));
    ClickAt(f.BtnPreview, QPoint(5, 5));
    EXPECT_EQ(f.ImgPreviewMinimap->Picture().pixel(10, 10), RgbOf(TestData::JungleColor(3)));
    EXPECT_EQ(f.ImgPreviewMinimap->Picture().pixel(10, 0), qRgb(0, 0, 0));

    // The picture file is gone: the error is shown and the preview stays.
    ASSERT_TRUE(QFile::remove(path));
    // The preview is showing, so this click asks for the switch back. With the file removed that
    // fails, and both the view and the caption must keep their state.
    ClickAt(f.BtnPreview, QPoint(5, 5));
    ASSERT_EQ(window.dialogs.messages.size(), 1u);
    EXPECT_EQ(window.dialogs.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(f.ImgPreviewMinimap->isVisible());
    EXPECT_EQ(f.BtnPreview->text(), QStringLiteral("원래대로"));
}
