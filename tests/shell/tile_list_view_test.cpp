// The tile list kept as drawing steps shows exactly what drawing them into one picture gives.
#include "window_fixture.h"

#include "tileset/data_file.h"

#include <QPainter>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// Holds 16 × 8 squares of 32 pixels. The seed changes red and blue, so a tile taken from the wrong
// sheet shows: pixel (0, 0) is (1, 0, 1) for seed 1 and (90, 0, 90) for seed 90.
QImage Sheet(int seed)
{
    QImage sheet(512, 256, QImage::Format_RGB32);
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            sheet.setPixel(x, y, qRgb((x * 3 + seed) & 255, (y * 5) & 255, (x ^ y ^ seed) & 255));
    return sheet;
}

// The same steps drawn straight into one picture, as a picture of that size would take them.
class Reference {
public:
    // The methods here take the same arguments as those of TileListPicture, so one generic lambda
    // can drive both.
    void Fill(QSize size, QColor color)
    {
        image = QImage(size, QImage::Format_RGB32);
        image.fill(color);
    }
    // The old content stays at the top left; what no longer fits is cut off and what is gained
    // takes newArea.
    void Resize(QSize size, QColor newArea)
    {
        QImage resized(size, QImage::Format_RGB32);
        resized.fill(newArea);
        QPainter(&resized).drawImage(0, 0, image);
        image = resized;
    }
    void DrawTile(QPoint at, const QImage &sheet, QPoint square)
    {
        QPainter(&image).drawImage(at, sheet, QRect(square, QSize(32, 32)));
    }
    void DrawText(QPoint at, const QString &text, QFont font, QColor color, QColor background = QColor())
    {
        // Without a background the text is drawn unsmoothed, so writing it again in the same place
        // leaves the same pixels. Smoothed edges would darken with each repetition.
        if (!background.isValid())
            font.setStyleStrategy(QFont::NoAntialias);
        QPainter painter(&image);
        const QFontMetrics metrics(font);
        if (background.isValid())
            painter.fillRect(QRect(at, QSize(metrics.horizontalAdvance(text), metrics.height())), background);
        painter.setFont(font);
        painter.setPen(color);
        // drawText expects the baseline, whereas at is the top of the line, hence the ascent.
        painter.drawText(at.x(), at.y() + metrics.ascent(), text);
    }
    QImage image;
};

} // namespace

TEST(TileListPicture, AnyPartLooksAsTheStepsDrawnIntoOnePicture)
{
    TileListPicture steps;
    Reference reference;
    const QImage first = Sheet(1), second = Sheet(90);
    QFont font;
    font.setPixelSize(13);
    const auto both = [&](auto &&draw) {
        draw(steps);
        draw(reference);
    };
    both([](auto &p) { p.Fill(QSize(265, 300), QColor(128, 128, 128)); });
    // One column narrower and 96 rows taller, so this one step both cuts and extends.
    both([](auto &p) { p.Resize(QSize(264, 33 * 12), QColor(128, 128, 128)); });
    for (int i = 0; i < 60; ++i) {
        // The sheet changes halfway, and tiles drawn from the first must keep their look
        // afterwards.
        const QImage &sheet = i < 30 ? first : second;
        // Eight tiles to a row, 33 pixels apart, which leaves a one-pixel gap. Tile 20 lands at
        // (132, 66) and takes the square at (128, 128).
        both([&](auto &p) { p.DrawTile(QPoint((i % 8) * 33, (i / 8) * 33), sheet, QPoint(32 * (i % 16), 32 * (i % 8))); });
        if (i % 7 == 3) {
            // The sheet-missing lines, written again for each tile, over and between tiles.
            for (int again = 0; again < 3; ++again) {
                both([&](auto &p) { p.DrawText(QPoint(0, 0), QStringLiteral("PNG팩을 다운로드"), font, Qt::black); });
                both([&](auto &p) { p.DrawText(QPoint(0, 16), QStringLiteral("(우클릭시 바로)"), font, Qt::black); });
            }
        }
    }
    // Adds 36 white columns to the right of the grey area.
    both([&](auto &p) { p.Resize(QSize(300, 33 * 12), Qt::white); });
    both([&](auto &p) { p.DrawText(QPoint(0, 0), QStringLiteral("최적화를 위해"), font, Qt::black, Qt::white); });
    both([&](auto &p) { p.DrawText(QPoint(0, 15), QStringLiteral("좌측 색상표를"), font, Qt::black, Qt::white); });

    ASSERT_EQ(steps.Size(), reference.image.size());
    EXPECT_EQ(steps.ToImage(), reference.image);
    // The parts cover the full width at the top, a start in the middle of a tile, the border at x
    // = 264 between old and added columns, and the last six rows.
    for (const QRect area : {QRect(0, 0, 300, 40), QRect(10, 50, 100, 70), QRect(250, 300, 50, 96), QRect(0, 390, 300, 6)}) {
        QImage part(area.size(), QImage::Format_RGB32);
        // Black beforehand, so background that Render leaves out shows as a difference.
        part.fill(Qt::black);
        QPainter painter(&part);
        steps.Render(painter, area);
        // The painter has to release the image before it is compared.
        painter.end();
        EXPECT_EQ(part, reference.image.copy(area)) << area.x() << "," << area.y();
    }
}

// A colour of 65,536 tiles: the view is as high as its rows, and scrolled to its end it shows
// the last tile from the sheet where the layout puts it.
TEST(TileListPicture, AColourOfManyTilesShowsItsLastTileAtTheEnd)
{
    TestData data;
    const int tiles = 65536;
    QStringList entries;
    // Column, then row on the sheet; the last entry, 65535, is 15,15.
    for (int i = 0; i < tiles; ++i)
        entries << QStringLiteral("%1,%2").arg(i % 16).arg((i / 16) % 20);
    const quint32 color = TestData::JungleColor(0);
    QStringList table = ReadDataFile(data.Path("Jungletable.db"));
    table[0] = QStringLiteral("%1=%2|%3").arg(color).arg(tiles).arg(entries.join(';'));
    data.Write("Jungletable.db", table);
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    ClickAt(f.ImgPalette, QPoint(5, 5));
    ASSERT_TRUE(window.dialogs.messages.empty());
    // 8192 rows of tiles and one extra make 8193 × 33 = 270369 pixels.
    EXPECT_EQ(f.ImgTiles->size(), QSize(264, (tiles / 8 + 1) * 33));
    QScrollBar *bar = f.ScrollBox2->verticalScrollBar();
    bar->setValue(bar->maximum());
    const QImage shown = f.ScrollBox2->viewport()->grab().toImage();
    const int last = tiles - 1;
    // The middle of the last tile is (247, 270319) in the tile picture; mapTo turns that into the
    // scrolled viewport's coordinates.
    const QPoint inView = f.ImgTiles->mapTo(f.ScrollBox2->viewport(), QPoint((last % 8) * 33 + 16, (last / 8) * 33 + 16));
    ASSERT_TRUE(shown.rect().contains(inView));
    EXPECT_EQ(shown.pixel(inView), TestData::TilePixel(last % 16, (last / 16) % 20));
    // Below the last row of tiles the picture's extra row is grey.
    const QPoint extra = f.ImgTiles->mapTo(f.ScrollBox2->viewport(), QPoint(16, (tiles / 8) * 33 + 16));
    ASSERT_TRUE(shown.rect().contains(extra));
    EXPECT_EQ(shown.pixel(extra), qRgb(128, 128, 128));
}
