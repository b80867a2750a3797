/*
 * Feeds picture files to the window through its file dialog and checks what the window then holds.
 * A test queues a path in window.dialogs.openAnswers and clicks the target picture, which takes
 * that path as the user's choice. Whatever the window reports collects in window.dialogs.messages,
 * so the message count tells a refusal from a successful load. The file contents come from small
 * helpers that encode an image in memory, cut the bytes short or build a TGA by hand.
 */
#include "window_fixture.h"

#include "base/color_value.h"
#include "shell/image_view.h"
#include "shell/owner_drawn_list.h"

#include <QBuffer>
#include <QGroupBox>
#include <QImageWriter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// A failed write is recorded as a test failure naming the format, but the function still returns
// whatever reached the buffer.
QByteArray Encoded(const QImage &picture, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(QImageWriter(&buffer, format).write(picture)) << format;
    return bytes;
}

// Hands the path back so that a call can stand inside an initialiser. The file is flushed and
// closed when the QFile goes out of scope, so it is complete on return.
QString WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    return path;
}

// An uncompressed true-colour TGA without the TrueVision 2.0 footer, bottom row first.
QByteArray PlainTga(const QImage &picture)
{
    // The header takes 18 bytes: image type at offset 2, width at 12, height at 14 and bits per
    // pixel at 16. Byte 17 stays zero, which puts the origin at the bottom left, hence the rows
    // written from the last one up.
    QByteArray bytes(18, 0);
    bytes[2] = 2;
    qToLittleEndian<quint16>(quint16(picture.width()), bytes.data() + 12);
    qToLittleEndian<quint16>(quint16(picture.height()), bytes.data() + 14);
    bytes[16] = 24;
    for (int y = picture.height() - 1; y >= 0; --y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb rgb = picture.pixel(x, y);
            // TGA stores a pixel as blue, green, red.
            bytes += char(qBlue(rgb));
            bytes += char(qGreen(rgb));
            bytes += char(qRed(rgb));
        }
    return bytes;
}

struct WindowSnapshot {
    QImage picture;
    QStringList colours;
    QStringList tiles;
    QString path;
    QString caption;
    bool autoFill, open, preview;

    explicit WindowSnapshot(TForm1 &f)
        : picture(f.ImgTargetMinimap->Picture()), path(f.State().TargetImagePath), caption(f.GroupBox3->title()),
          autoFill(f.BtnAutoFill->isEnabled()), open(f.BtnOpen->isEnabled()), preview(f.BtnPreview->isEnabled())
    {
        for (int i = 0; i < f.ListColor->Count(); ++i)
            colours << f.ListColor->Text(i);
        for (int i = 0; i < f.ListTile->Count(); ++i)
            tiles << f.ListTile->Text(i);
    }
    // The defaulted comparison takes in each field, and QImage compares by pixels, so a field
    // added above is checked without further code.
    bool operator==(const WindowSnapshot &) const = default;
};

} // namespace

// A damaged or drawn picture is refused with an error naming it; the picture, the rows with
// their tiles, the path and the buttons stay; only the dialog's folder follows the choice.
TEST(TargetPicture, ARefusedPictureLeavesTheWindowAsItWas)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    LoadPicture(window, data, FourColourPicture());
    // A tile text of its own in row 1 would be missing from the comparison if the refused load
    // rebuilt the rows.
    f.ListTile->SetText(1, "37");
    const WindowSnapshot before(f);

    QImage big(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            big.setPixel(x, y, qRgb(x * 4, y * 4, (x ^ y) * 4));
    const QByteArray bmp = Encoded(big, "bmp");
    const QByteArray jpeg = Encoded(big, "jpeg");
    QTemporaryDir other;
    // Two thirds of the BMP keep its header whole but end inside the rows of pixels.
    const QString damaged[] = {
        WriteBytes(other.path() + "/short.bmp", bmp.first(bmp.size() * 2 / 3)),
        WriteBytes(other.path() + "/short.jfif", jpeg.first(jpeg.size() * 2 / 3)),
        WriteBytes(other.path() + "/drawing.wmf", QByteArray("\xd7\xcd\xc6\x9a", 4) + QByteArray(40, 0)),
    };
    size_t errors = 0;
    for (const QString &path : damaged) {
        window.dialogs.openAnswers.push_back(path);
        ClickAt(f.ImgTargetMinimap, QPoint(5, 5));
        // Earlier messages stay in the list, so each refusal has to add exactly one.
        ASSERT_EQ(window.dialogs.messages.size(), ++errors) << path.toStdString();
        EXPECT_EQ(window.dialogs.messages.back().icon, MessageIcon::Error);
        EXPECT_TRUE(window.dialogs.messages.back().text.contains(QDir::toNativeSeparators(path)))
            << window.dialogs.messages.back().text.toStdString();
        EXPECT_TRUE(WindowSnapshot(f) == before) << path.toStdString();
        // QTemporaryDir gives its path without a trailing slash, while the remembered folder ends
        // with one.
        EXPECT_EQ(f.State().LastImageFolder, other.path() + "/");
    }
}

// A TGA without the footer reads as its colours; a half-transparent TIFF gives its colours as
// stored, not premultiplied (alpha 51 and multiples of 5 survive premultiplying exactly).
TEST(TargetPicture, TgaAndHalfTransparentTiffGiveTheirColours)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    const QString tga = WriteBytes(data.ProgramFolder() + "plain.tga", PlainTga(FourColourPicture()));
    window.dialogs.openAnswers.push_back(tga);
    ClickAt(f.ImgTargetMinimap, QPoint(5, 5));
    // The streamed text is evaluated only when the assertion fails, and then messages[0] exists.
    ASSERT_TRUE(window.dialogs.messages.empty()) << window.dialogs.messages[0].text.toStdString();
    EXPECT_EQ(f.ListColor->Count(), 4);
    EXPECT_EQ(f.State().TargetImagePath, tga);
    // The mask drops the alpha byte. Three different channel values would reveal red and blue
    // exchanged, as 3, 2, 1.
    EXPECT_EQ(f.ImgTargetMinimap->Picture().pixel(3, 1) & 0xFFFFFF, RgbOf(MakeColorValue(1, 2, 3)) & 0xFFFFFF);

    QImage translucent(2, 1, QImage::Format_ARGB32);
    // Alpha 51 is a fifth of 255, so premultiplying stores 200, 100, 50 as 40, 20, 10, and
    // dividing it out again restores them without rounding loss.
    translucent.setPixel(0, 0, qRgba(200, 100, 50, 51));
    translucent.setPixel(1, 0, qRgba(255, 5, 125, 255));
    const QString tiff = WriteBytes(data.ProgramFolder() + "translucent.tif",
                                    Encoded(translucent.convertToFormat(QImage::Format_ARGB32_Premultiplied), "tiff"));
    window.dialogs.openAnswers.push_back(tiff);
    ClickAt(f.ImgTargetMinimap, QPoint(5, 5));
    ASSERT_TRUE(window.dialogs.messages.empty()) << window.dialogs.messages[0].text.toStdString();
    ASSERT_EQ(f.ListColor->Count(), 2);
    EXPECT_NE(f.FindColorRow(MakeColorValue(200, 100, 50)), -1);
    EXPECT_NE(f.FindColorRow(MakeColorValue(255, 5, 125)), -1);
}

// Switching back from the preview reads the file again: damaged since, it is refused, the
// preview stays shown and the picture the rows came from stays.
TEST(TargetPicture, APictureDamagedSinceKeepsThePreviewShown)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    QImage big(64, 64, QImage::Format_RGB32);
    big.fill(RgbOf(TestData::JungleColor(3)));
    const QString path = LoadPicture(window, data, big, "target.bmp");
    const QImage before = f.ImgTargetMinimap->Picture();
    ClickAt(f.BtnPreview, QPoint(5, 5));
    ASSERT_TRUE(f.ImgPreviewMinimap->isVisible());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Cut in place under the same path, after the window has read the file once and moved on to
    // the preview.
    ASSERT_TRUE(file.resize(file.size() / 2));
    file.close();
    ClickAt(f.BtnPreview, QPoint(5, 5));
    ASSERT_EQ(window.dialogs.messages.size(), 1u);
    EXPECT_TRUE(window.dialogs.messages[0].text.contains(QDir::toNativeSeparators(path)));
    EXPECT_TRUE(f.ImgPreviewMinimap->isVisible());
    // The button still offers the way back, so the failed switch has not changed the mode.
    EXPECT_EQ(f.BtnPreview->text(), QStringLiteral("원래대로"));
    EXPECT_EQ(f.ImgTargetMinimap->Picture(), before);
}
