/*
 * Drives the main window's two parallel lists, ListColor and ListTile, with mouse and key events
 * and reads back what the window shows and stores. A loaded picture gives one row per colour, and
 * row i of both lists belongs together, so a selection in one has to move the other. In ListTile a
 * row's text is the tile number and its data the swatch colour. Rows are ordered by brightness and
 * not by pixel position, so the tests look a colour's row up before they click it. The drawing
 * tests compare pixels of painted rows.
 */
#include "window_fixture.h"

#include "assign/target_colors.h"
#include "base/color_value.h"
#include "shell/image_view.h"
#include "shell/owner_drawn_list.h"
#include "shell/radio_group.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

int RowOf(TForm1 &f, quint32 color)
{
    return f.FindColorRow(color);
}

// Types a value as a user would. The closing Return is what hands the text to the selected row, so
// a caller has to select a row first if it wants a value stored.
void TypeTileValue(TForm1 &f, const QString &text)
{
    f.EdtTileValue->setFocus();
    f.EdtTileValue->clear();
    QTest::keyClicks(f.EdtTileValue, text);
    QTest::keyClick(f.EdtTileValue, Qt::Key_Return);
}

QPoint RowPoint(int row)
{
    // Aims at the middle of a row 13 pixels high: row 2 covers y 26 to 38 and gives y = 32.
    return {40, row * 13 + 6};
}

// A pointer move with the given buttons held.
void DragTo(QWidget *widget, QPoint pos, Qt::MouseButtons held)
{
    // A move is caused by no button, so the button argument is NoButton and the held ones go in
    // the buttons argument, which is where a handler sees a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), widget->mapToGlobal(QPointF(pos)), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

} // namespace

TEST(AssignmentLists, LoadingAPictureMakesOneUnassignedRowPerColour)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    const QString path = LoadPicture(window, data, FourColourPicture());

    ASSERT_EQ(f.ListColor->Count(), 4);
    ASSERT_EQ(f.ListTile->Count(), 4);
    EXPECT_EQ(f.GroupBox3->title(), QStringLiteral("타일대입 (4개)"));
    // Starts below the first key, so row 0 passes the comparison. Equal keys are accepted, as two
    // colours may be equally bright.
    int previousKey = -1;
    for (int i = 0; i < 4; ++i) {
        const int key = BrightnessKey(f.ListColor->Text(i).toUInt());
        EXPECT_GE(key, previousKey);
        previousKey = key;
        EXPECT_EQ(f.ListTile->Text(i), "0");
        EXPECT_EQ(f.ListTile->Data(i), 0u);
    }
    EXPECT_EQ(f.ListColor->ItemIndex(), -1);
    EXPECT_EQ(f.ListTile->ItemIndex(), -1);
    EXPECT_TRUE(f.BtnAutoFill->isEnabled());
    EXPECT_TRUE(f.BtnOpen->isEnabled());
    EXPECT_TRUE(f.BtnPreview->isEnabled());
    // A picture alone is not enough to convert, so this button stays off while the others come on.
    EXPECT_FALSE(f.BtnConvert->isEnabled());
    EXPECT_EQ(f.State().TargetImagePath, path);
    EXPECT_EQ(f.State().LastImageFolder, data.ProgramFolder());
    ASSERT_EQ(window.dialogs.openRequests.size(), 1u);
    EXPECT_TRUE(
        window.dialogs.openRequests[0].filter.startsWith(QStringLiteral("가능할것 같은 모든 파일(압축된 PNG추천)|*.bmp;*.wmf;")));
    EXPECT_TRUE(window.dialogs.openRequests[0].filter.endsWith("*.psp;*.png"));
    EXPECT_TRUE(window.dialogs.openRequests[0].title.isEmpty());
    // Pixel (3, 1) of the fixture picture has the foreign colour; the right and middle button test
    // below uses the same place.
    EXPECT_EQ(f.ImgTargetMinimap->Picture().pixel(3, 1), RgbOf(kForeignColour));
}

TEST(AssignmentLists, CancelledOrFailedLoadKeepsTheRows)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    LoadPicture(window, data, FourColourPicture());
    // Kept for two later checks: cancelling must not change the folder, and the next dialog must
    // start in it.
    const QString folderBefore = f.State().LastImageFolder;

    ClickAt(f.ImgTargetMinimap, QPoint(5, 5)); // cancelled
    EXPECT_EQ(f.ListColor->Count(), 4);
    EXPECT_EQ(f.State().LastImageFolder, folderBefore);
    EXPECT_TRUE(window.dialogs.messages.empty());

    QTemporaryDir other;
    const QString broken = other.path() + "/broken.png";
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    window.dialogs.openAnswers.push_back(broken);
    ClickAt(f.ImgTargetMinimap, QPoint(5, 5));
    ASSERT_EQ(window.dialogs.messages.size(), 1u);
    EXPECT_EQ(window.dialogs.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(window.dialogs.messages[0].text.contains(broken));
    EXPECT_EQ(f.ListColor->Count(), 4);
    // A file that cannot be read still moves the remembered folder, because the user did choose
    // it, while the target path and the rows stay with the picture that loaded.
    EXPECT_EQ(f.State().LastImageFolder, other.path() + "/");
    EXPECT_NE(f.State().TargetImagePath, broken);
    // The dialog starts in the folder of the last picture chosen.
    EXPECT_EQ(window.dialogs.openRequests.back().initialDir, folderBefore);
}

TEST(AssignmentLists, SelectingAColourOrdersThePaletteAndSelectingATileDoesNot)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    LoadPicture(window, data, FourColourPicture());
    // Jungle colour 3 is both in the picture and in the palette, so ordering by nearness can put
    // an exact match first.
    const int row = RowOf(f, TestData::JungleColor(3));
    ClickAt(f.ListColor->viewport(), RowPoint(row));
    EXPECT_EQ(f.ListColor->ItemIndex(), row);
    EXPECT_EQ(f.ListTile->ItemIndex(), row);
    EXPECT_EQ(f.Edit2->text(), ColorCodeText(TestData::JungleColor(3)));
    // Selecting a colour switches the palette to order 2, nearest first. Pixel (1, 1) lies in the
    // first palette cell and so must have the selected colour itself.
    EXPECT_EQ(f.RadioGroup1->ItemIndex(), 2);
    EXPECT_EQ(f.ImgPalette->Picture().pixel(1, 1), RgbOf(TestData::JungleColor(3)));
    EXPECT_EQ(f.ImgTargetColor->Picture().pixel(5, 5), RgbOf(TestData::JungleColor(3)));

    // Back to order 0 before the tile click. Order 2 was left by the colour click above, and a
    // wrong switch by the tile list could not be told from it.
    f.RadioGroup1->SetItemIndex(0);
    f.ListTile->SetText(0, "37");
    ClickAt(f.ListTile->viewport(), RowPoint(0));
    // The tile click moves the colour list's selection too, yet leaves the palette order at 0: the
    // two lists are linked for the row, not for the ordering.
    EXPECT_EQ(f.ListColor->ItemIndex(), 0);
    EXPECT_EQ(f.EdtTileValue->text(), "37");
    EXPECT_EQ(f.RadioGroup1->ItemIndex(), 0);
}

namespace {

// Counts the pixels of one exact colour. QRect's bottom() and right() are the last pixels inside,
// hence the <= in both loops, and the area must lie within the image.
int CountOf(const QImage &image, QRect area, QRgb rgb)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixel(x, y) == rgb;
    return n;
}

} // namespace

TEST(AssignmentLists, RowsDrawColourNumberAndTilePair)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    LoadPicture(window, data, FourColourPicture());
    const int row = RowOf(f, TestData::JungleColor(7));
    // Tile -1 is drawn as "(-1,0)": C++ division cuts toward zero, so -1 % 16 is -1 and -1 / 16 is
    // 0.
    f.ListTile->SetText(row, "-1");
    const quint32 v = TestData::JungleColor(7); // a dark green: white text

    QCoreApplication::processEvents(); // the lists lay their rows out when events are processed
    // Format_RGB32 makes pixel() comparable with the opaque values of qRgb and RgbOf, whatever
    // format the grab came in.
    QImage colors = f.ListColor->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int top = row * 13;
    const int right = f.ListColor->viewport()->width() - 1;
    // top + 12 is the last pixel line of the row, where the plain fill shows and not the letters.
    EXPECT_EQ(colors.pixel(right - 40, top + 12), RgbOf(v)); // filled in the row's colour
    const QRect rowRect(0, top, right + 1, 13);
    EXPECT_GT(CountOf(colors, rowRect, qRgb(255, 255, 255)), 10); // "#RRGGBB" and "No.n"

    // Selected: "No.n" in the row's colour on the text colour.
    f.ListColor->SetItemIndex(row);
    colors = f.ListColor->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The top left corner belongs to the background of "No.n", so white there proves that text and
    // row colour have changed places.
    EXPECT_EQ(colors.pixel(0, top), qRgb(255, 255, 255));

    // The tile list's text is black or white by the swatch's brightness; the inverse of a
    // middle grey is a middle grey, which no one reads.
    const struct {
        quint32 swatch;
        QRgb text;
    } swatches[] = {
        {MakeColorValue(128, 128, 128), qRgb(255, 255, 255)}, {MakeColorValue(120, 130, 125), qRgb(255, 255, 255)},
        {MakeColorValue(20, 20, 30), qRgb(255, 255, 255)},    {MakeColorValue(230, 230, 200), qRgb(0, 0, 0)},
        {MakeColorValue(250, 200, 60), qRgb(0, 0, 0)},
    };
    // Takes back the selection made above, so that the swatch cases do not start from a selected
    // colour row.
    f.ListColor->SetItemIndex(-1);
    for (const auto &c : swatches) {
        // Names the swatch in a failure, since the checks below are the same for the five cases.
        SCOPED_TRACE(c.swatch);
        f.ListTile->SetData(row, c.swatch);
        const QImage tiles = f.ListTile->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(tiles.pixel(0, top + 12), RgbOf(c.swatch));
        EXPECT_GT(CountOf(tiles, QRect(0, top, 60, 13), c.text), 5); // "(-1,0)"
        // Subtracting from 0xFFFFFF inverts the three channels with no borrow between them: (128,
        // 128, 128) becomes (127, 127, 127). No pixel may have that colour.
        const int inverse = CountOf(tiles, QRect(0, top, 60, 13), RgbOf(0xFFFFFFu - c.swatch));
        // Skips the check when the inverse is itself the expected black or white, as it would be
        // for a pure black swatch.
        if (RgbOf(0xFFFFFFu - c.swatch) != c.text) {
            EXPECT_EQ(inverse, 0);
        }
    }
}

// The row number and the colour code (or the tile pair) share a row 13 pixels high and as wide
// as the list: a long number must not run into the other text.
TEST(AssignmentLists, LongRowNumbersLeaveTheOtherTextWhole)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    LoadPicture(window, data, FourColourPicture());
    // The row is as wide as the visible list, so the test measures the room the texts really have
    // to share.
    const QRect rect(0, 0, f.ListColor->viewport()->width(), 13);
    for (bool selected : {false, true}) {
        for (bool colorList : {true, false}) {
            SCOPED_TRACE(std::string(colorList ? "colours" : "tiles") + (selected ? ", selected" : ""));
            // Calls the draw handlers directly on an image, which needs no layout or event round
            // and allows an index that no row has. Pixels a handler leaves alone stay magenta.
            auto draw = [&](int index) {
                QImage picture(rect.size(), QImage::Format_RGB32);
                picture.fill(Qt::magenta);
                QPainter painter(&picture);
                if (colorList)
                    f.ListColorDrawItem(painter, index, rect, selected);
                else
                    f.ListTileDrawItem(painter, index, rect, selected);
                return picture;
            };
            // Row 0's text and, past the list's rows, the same text (colour 0, tile 0) with the
            // number 16384.
            f.ListColor->SetItems({"0"});
            f.ListTile->SetItems({"0"}, 0);
            const QImage shortNumber = draw(0);
            // Row numbers are shown counting from one, so index 16383 gives the number 16384.
            const QImage longNumber = draw(16383);
            const QString other = colorList ? QStringLiteral("#000000") : QStringLiteral("(0,0)");
            QFont font = f.ListColor->font();
            // The selected case is measured in bold, as a width taken from the normal font could
            // be too small to cover the whole text.
            font.setBold(selected);
            const int otherWidth = QFontMetrics(font).horizontalAdvance(other);
            // right() is the last pixel inside, so one is added before the width is taken off:
            // with a list 100 wide and a text of 40 the area starts at 99 + 1 - 40 = 60. The
            // colour code sits at the right edge, the tile pair at the left.
            const QRect otherArea =
                colorList ? QRect(rect.right() + 1 - otherWidth, 0, otherWidth, 13) : QRect(0, 0, otherWidth, 13);
            // The text that does not depend on the row number must come out the same, pixel for
            // pixel, with the short and the long number.
            EXPECT_EQ(shortNumber.copy(otherArea), longNumber.copy(otherArea));
            // The number is there, in the rest of the row.
            const QRect numberArea =
                colorList ? QRect(0, 0, rect.width() - otherWidth, 13) : QRect(otherWidth, 0, rect.width() - otherWidth, 13);
            // Guards against a false pass: leaving the number out altogether would also keep the
            // other text whole.
            EXPECT_NE(shortNumber.copy(numberArea), longNumber.copy(numberArea));
        }
    }
}

TEST(AssignmentLists, TypedTileValues)
{
    TestData data;
    // A table line reads colour=count|x,y;x,y, and a pair stands for tile y * 16 + x. So 3,3 is
    // 51, 5,2 is 37 and 0,9 is 144. The last one is the highest tile here and gives the upper end
    // of the range a refusal names.
    data.Write("Jungletable.db", {QStringLiteral("%1=2|3,3;5,2").arg(TestData::JungleColor(0)), "4242=1|0,9"});
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    LoadPicture(window, data, FourColourPicture());
    // The cases run in order on the same row, and a refused value leaves what the case before it
    // stored: "-1" still finds 38, and "70000" still finds the 37 that "$25" wrote in hexadecimal.
    // Moving a case changes what is expected of the next.
    struct Case {
        const char *typed;
        const char *stored;
        quint32 swatch;
        bool messageShown;
        const char *pair;
        bool refused = false; // a value no map holds: the row keeps what it had
    } cases[] = {
        {"37", "37", TestData::JungleColor(0), true, "(5,2)"}, // last pair of its line
        {"144", "144", 4242, true, "(0,9)"},                   // the only pair of a line
        {"38", "38", 0, false, "(6,2)"},
        {"-1", "38", 0, true, "(6,2)", true},
        {"abc", "0", 0, false, "(0,0)"},
        {"007", "7", 0, false, "(7,0)"},
        {"$25", "37", TestData::JungleColor(0), true, "(5,2)"},
        {"70000", "37", TestData::JungleColor(0), true, "(5,2)", true},
        {"65535", "65535", 0, false, "(15,4095)"},
    };
    // Row 1 is shown as "No.2", which is how the refusals below begin. The click handler is called
    // directly so that the window follows the selection.
    f.ListTile->SetItemIndex(1);
    f.ListTileClick();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Drops the boxes of the case before, so the count below belongs to this value alone.
        window.dialogs.messages.clear();
        TypeTileValue(f, QString::fromUtf8(c.typed));
        EXPECT_EQ(f.ListTile->Text(1), c.stored);
        EXPECT_EQ(f.ListTile->Data(1), c.swatch);
        // The box keeps the text as typed, even where the row stores another form of it, such as 7
        // for "007" or 0 for "abc".
        EXPECT_EQ(f.EdtTileValue->text(), QString::fromUtf8(c.typed));
        ASSERT_EQ(window.dialogs.messages.size(), c.messageShown ? 1u : 0u);
        const QString text = c.messageShown ? window.dialogs.messages[0].text : QString();
        if (c.refused) {
            // Refused at Enter, naming the row, the value and the tileset's range.
            EXPECT_EQ(window.dialogs.messages[0].icon, MessageIcon::Error);
            EXPECT_TRUE(text.startsWith("No.2: ") && text.contains(QString::fromUtf8(c.typed)) && text.contains("65535")
                        && text.contains("Jungle") && text.contains(QStringLiteral("0부터 144까지")))
                << text.toStdString();
        } else if (c.messageShown) {
            // The line's colour text first, then what it is.
            EXPECT_EQ(text.section('\n', 0, 0).trimmed().toUInt(), c.swatch);
            EXPECT_TRUE(text.section('\n', 1).contains(QStringLiteral("미니맵 색상")) && text.contains(c.pair))
                << text.toStdString();
        }
        // Turns the stored number back into its pair: 65535 gives 65535 % 16 = 15 and 65535 / 16 =
        // 4095.
        const int t = f.ListTile->Text(1).toInt();
        EXPECT_EQ(QStringLiteral("(%1,%2)").arg(t % 16).arg(t / 16), c.pair);
    }
    // Enter with no selected row changes nothing.
    f.ListTile->SetItemIndex(-1);
    // Both lists lose their selection, so neither can lend the Return below a row.
    f.ListColor->SetItemIndex(-1);
    TypeTileValue(f, "99");
    for (int i = 0; i < f.ListTile->Count(); ++i)
        EXPECT_NE(f.ListTile->Text(i), "99");
}

TEST(AssignmentLists, ArrowKeysInTheTileValueBoxMoveTheSelection)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    LoadPicture(window, data, FourColourPicture());
    f.ListTile->SetText(0, "12");
    f.EdtTileValue->setFocus();
    QTest::keyClick(f.EdtTileValue, Qt::Key_Up); // from no selection: row 0
    EXPECT_EQ(f.ListTile->ItemIndex(), 0);
    EXPECT_EQ(f.ListColor->ItemIndex(), 0);
    EXPECT_EQ(f.EdtTileValue->text(), "12");
    // The whole text is selected after a move, so the next digits typed replace the value and are
    // not added to it.
    EXPECT_EQ(f.EdtTileValue->selectedText(), "12");
    QTest::keyClick(f.EdtTileValue, Qt::Key_Up);
    EXPECT_EQ(f.ListTile->ItemIndex(), 0);
    // Five presses from row 0 of four rows: the selection stops at row 3 and does not wrap round.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(f.EdtTileValue, Qt::Key_Down);
    EXPECT_EQ(f.ListTile->ItemIndex(), 3);
    EXPECT_EQ(f.ListColor->ItemIndex(), 3);
    EXPECT_EQ(f.EdtTileValue->selectedText(), f.EdtTileValue->text());
}

TEST(AssignmentLists, TileClickAssignsOnlyWhileAListHasTheFocus)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    LoadPicture(window, data, FourColourPicture());
    const int row = RowOf(f, TestData::JungleColor(3));
    // The click also gives the colour list the focus. The two picture clicks below must not take
    // it away, or the tile would be shown and not assigned.
    ClickAt(f.ListColor->viewport(), RowPoint(row));
    ClickAt(f.ImgPalette, QPoint(5, 5)); // the nearest colour, first after the ordering
    // Tile cells are 33 pixels apart, so x = 71 falls in the third one, cell 2. With Jungle colour
    // 3 chosen that is tile 3 * 16 + 2 = 50.
    ClickAt(f.ImgTiles, QPoint(2 * 33 + 5, 5));
    EXPECT_EQ(f.ListTile->Text(row), QString::number(3 * 16 + 2));
    EXPECT_EQ(f.ListTile->Data(row), TestData::JungleColor(3));

    // With the focus in an edit box, a click on cell 1 still puts tile 49 in Edit1, but the row
    // keeps 50.
    for (QWidget *focus : {static_cast<QWidget *>(f.EdtTileValue), static_cast<QWidget *>(f.Edit2)}) {
        focus->setFocus();
        ClickAt(f.ImgTiles, QPoint(1 * 33 + 5, 5));
        EXPECT_EQ(f.Edit1->text(), QString::number(3 * 16 + 1));
        EXPECT_EQ(f.ListTile->Text(row), QString::number(3 * 16 + 2));
    }
}

TEST(AssignmentLists, RightButtonOnThePictureFindsTheColourRow)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    LoadPicture(window, data, FourColourPicture());
    const int foreignRow = RowOf(f, kForeignColour);
    const int row7 = RowOf(f, TestData::JungleColor(7));

    // Pressed without releasing, since the drag that follows needs the button still down.
    QTest::mousePress(f.ImgTargetMinimap, Qt::RightButton, Qt::NoModifier, QPoint(3, 0));
    EXPECT_EQ(f.ListColor->ItemIndex(), foreignRow);
    EXPECT_EQ(f.ListTile->ItemIndex(), foreignRow);
    EXPECT_EQ(f.Edit2->text(), ColorCodeText(kForeignColour));
    // Dragging with the right button follows the pointer.
    DragTo(f.ImgTargetMinimap, QPoint(2, 1), Qt::RightButton);
    EXPECT_EQ(f.ListColor->ItemIndex(), row7);
    QTest::mouseRelease(f.ImgTargetMinimap, Qt::RightButton, Qt::NoModifier, QPoint(2, 1));

    // The middle button selects where it is pressed only.
    QTest::mousePress(f.ImgTargetMinimap, Qt::MiddleButton, Qt::NoModifier, QPoint(3, 1));
    EXPECT_EQ(f.ListColor->ItemIndex(), foreignRow);
    DragTo(f.ImgTargetMinimap, QPoint(2, 1), Qt::MiddleButton);
    // The same move that changed the row with the right button leaves it alone with the middle
    // one.
    EXPECT_EQ(f.ListColor->ItemIndex(), foreignRow);
    QTest::mouseRelease(f.ImgTargetMinimap, Qt::MiddleButton, Qt::NoModifier, QPoint(2, 1));

    // Outside the picture, or on a colour without a row: nothing.
    QTest::mousePress(f.ImgTargetMinimap, Qt::RightButton, Qt::NoModifier, QPoint(50, 50));
    // A point outside the picture keeps the old selection and does not clear it.
    EXPECT_EQ(f.ListColor->ItemIndex(), foreignRow);
    QTest::mouseRelease(f.ImgTargetMinimap, Qt::RightButton, Qt::NoModifier, QPoint(50, 50));
}

TEST(AssignmentLists, KeyboardSelectionInTheColourListOrdersThePalette)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    LoadPicture(window, data, FourColourPicture());
    // Selects row 0 and gives the list the focus, from where the Down key has a row to move on
    // from.
    ClickAt(f.ListColor->viewport(), RowPoint(0));
    QTest::keyClick(f.ListColor, Qt::Key_Down);
    EXPECT_EQ(f.ListColor->ItemIndex(), 1);
    EXPECT_EQ(f.ListTile->ItemIndex(), 1);
    EXPECT_EQ(f.Edit2->text(), ColorCodeText(f.ListColor->Text(1).toUInt()));
    // The palette's background follows the keyboard selection as well, so the ordering does not
    // depend on a mouse click.
    EXPECT_EQ(f.State().PaletteBackground, f.ListColor->Text(1).toUInt());
}
