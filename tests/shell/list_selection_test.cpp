// The two assignment lists share one selected row, whatever the mouse or the keyboard does.
// Mouse and key events go through the window system, as a user's do (hit testing, focus,
// context menus), on the offscreen platform and on a real X server alike.
#define QTEST_QPA_MOUSE_HANDLING
#include "window_fixture.h"

#include "base/color_value.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Twenty colours of the tileset, each in one column: more rows than the lists show.
QImage TwentyColourPicture()
{
    QImage picture(20, 1, QImage::Format_RGB32);
    for (int k = 0; k < 20; ++k)
        picture.setPixel(k, 0, RgbOf(TestData::JungleColor(k)));
    return picture;
}

// The point of a row as the list shows it now (it may have scrolled).
QPoint RowPoint(TOwnerDrawnList *list, int row)
{
    return list->visualRect(list->model()->index(row, 0)).center();
}

void Key(TForm1 &f, QWidget *list, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    list->setFocus();
    QTest::keyClick(f.windowHandle(), key, modifiers);
}

void Wheel(QWidget *viewport, int steps)
{
    const QPointF pos(20, 20);
    QWheelEvent wheel(pos, viewport->mapToGlobal(pos), QPoint(), QPoint(0, -120 * steps), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
}

// Presses on one row, moves over the rows to another with the button held, releases there.
void Drag(TOwnerDrawnList *list, int from, int to, Qt::MouseButton button, TForm1 &f)
{
    QWidget *viewport = list->viewport();
    QTest::mousePress(viewport, button, Qt::NoModifier, RowPoint(list, from));
    const int step = to > from ? 1 : -1;
    for (int row = from + step; row != to + step; row += step) {
        QTest::mouseMove(viewport, RowPoint(list, row));
        EXPECT_EQ(f.ListColor->ItemIndex(), f.ListTile->ItemIndex()) << "while dragging over row " << row;
    }
    QTest::mouseRelease(viewport, button, Qt::NoModifier, RowPoint(list, to));
}

// The row each list shows selected, from the view's own selection.
int DrawnSelection(TOwnerDrawnList *list)
{
    const QModelIndexList rows = list->selectionModel()->selectedIndexes();
    return rows.size() == 1 ? rows.first().row() : -1;
}

} // namespace

TEST(ListSelection, BothListsSelectTheSameRowWhateverTheMouseOrKeyboardDoes)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    LoadPicture(window, data, TwentyColourPicture());
    ASSERT_EQ(f.ListColor->Count(), 20);
    TOwnerDrawnList *color = f.ListColor;
    TOwnerDrawnList *tile = f.ListTile;

    struct Step {
        const char *what;
        std::function<void()> act;
        int expectedRow;      // -1: whatever row the action leaves, as long as both agree
        bool colourListChose; // the palette then follows the row's colour
    } steps[] = {
        {"left click on colour row 2", [&] { QTest::mouseClick(color->viewport(), Qt::LeftButton, {}, RowPoint(color, 2)); }, 2,
         true},
        {"right click on colour row 4", [&] { QTest::mouseClick(color->viewport(), Qt::RightButton, {}, RowPoint(color, 4)); }, 2,
         true},
        {"middle click on tile row 3", [&] { QTest::mouseClick(tile->viewport(), Qt::MiddleButton, {}, RowPoint(tile, 3)); }, 2,
         true},
        {"right double click on tile row 0",
         [&] { QTest::mouseDClick(tile->viewport(), Qt::RightButton, {}, RowPoint(tile, 0)); }, 2, true},
        {"left drag on the tile list from row 0 to 3", [&] { Drag(tile, 0, 3, Qt::LeftButton, f); }, 3, false},
        {"right drag on the colour list from row 0 to 2", [&] { Drag(color, 0, 2, Qt::RightButton, f); }, 3, false},
        {"left drag on the colour list from row 3 to 1", [&] { Drag(color, 3, 1, Qt::LeftButton, f); }, 1, true},
        {"down arrow in the colour list", [&] { Key(f, color, Qt::Key_Down); }, 2, true},
        {"page down in the colour list", [&] { Key(f, color, Qt::Key_PageDown); }, -1, true},
        {"end in the colour list", [&] { Key(f, color, Qt::Key_End); }, 19, true},
        {"down arrow on the last row", [&] { Key(f, color, Qt::Key_Down); }, 19, true},
        {"home in the tile list", [&] { Key(f, tile, Qt::Key_Home); }, 0, false},
        {"page down in the tile list", [&] { Key(f, tile, Qt::Key_PageDown); }, -1, false},
        {"page up in the tile list", [&] { Key(f, tile, Qt::Key_PageUp); }, 0, false},
        {"up arrow on the first row", [&] { Key(f, tile, Qt::Key_Up); }, 0, false},
        {"wheel over the colour list", [&] { Wheel(color->viewport(), 3); }, 0, false},
        {"wheel over the tile list", [&] { Wheel(tile->viewport(), -1); }, 0, false},
        {"ctrl and left click on the selected tile row",
         [&] { QTest::mouseClick(tile->viewport(), Qt::LeftButton, Qt::ControlModifier, RowPoint(tile, 0)); }, 0, false},
        {"ctrl and space in the colour list", [&] { Key(f, color, Qt::Key_Space, Qt::ControlModifier); }, 0, false},
        {"ctrl and down arrow in the colour list", [&] { Key(f, color, Qt::Key_Down, Qt::ControlModifier); }, -1, true},
        {"a digit typed in the colour list", [&] { Key(f, color, Qt::Key_1); }, -1, true},
        {"a digit typed in the tile list", [&] { Key(f, tile, Qt::Key_0); }, -1, false},
    };
    int previous = -1;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // The right button brings up the lists' menu; leave it unused.
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        const int row = color->ItemIndex();
        EXPECT_EQ(tile->ItemIndex(), row);
        EXPECT_EQ(DrawnSelection(color), row);
        EXPECT_EQ(DrawnSelection(tile), row);
        ASSERT_GE(row, 0);
        if (step.expectedRow >= 0) {
            EXPECT_EQ(row, step.expectedRow);
        }
        if (step.colourListChose && row != previous) {
            EXPECT_EQ(f.Edit2->text(), ColorCodeText(color->Text(row).toUInt()));
        }
        previous = row;
    }
}

// After a right click, a typed or picked tile goes to the row both lists show.
TEST(ListSelection, TilesGoToTheRowBothListsShowAfterARightClick)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    LoadPicture(window, data, TwentyColourPicture());
    QTest::mouseClick(f.ListColor->viewport(), Qt::LeftButton, {}, RowPoint(f.ListColor, 2));
    QTest::mouseClick(f.ListColor->viewport(), Qt::RightButton, {}, RowPoint(f.ListColor, 4));
    // The right click brings up the lists' menu; it chooses nothing.
    ASSERT_TRUE(f.AssignmentMenu()->isVisible());
    f.AssignmentMenu()->hide();
    const int shown = DrawnSelection(f.ListColor);
    ASSERT_EQ(shown, 2);

    f.EdtTileValue->setFocus();
    f.EdtTileValue->setText(QStringLiteral("37"));
    QTest::keyClick(f.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(f.ListTile->Text(shown), "37");
    EXPECT_EQ(f.ListTile->Text(4), "0");

    f.ListColor->setFocus();
    QTest::mouseClick(f.ImgPalette, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(f.ImgTiles, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(f.ListTile->Data(shown), ColorValueOfRgb(f.Image5->Picture().pixel(1, 1)));
    EXPECT_EQ(f.ListTile->Text(shown), f.Edit1->text());
    EXPECT_EQ(f.ListTile->Text(4), "0");
}

// Clicking below the last row of a short list chooses nothing, and the lists still agree.
TEST(ListSelection, AClickBelowTheLastRowKeepsTheSelection)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    QImage picture(3, 1, QImage::Format_RGB32);
    for (int k = 0; k < 3; ++k)
        picture.setPixel(k, 0, RgbOf(TestData::JungleColor(k)));
    LoadPicture(window, data, picture);
    QTest::mouseClick(f.ListTile->viewport(), Qt::LeftButton, {}, RowPoint(f.ListTile, 1));
    for (TOwnerDrawnList *list : {f.ListColor, f.ListTile}) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, 3 * 13 + 6));
        EXPECT_EQ(f.ListColor->ItemIndex(), 1);
        EXPECT_EQ(f.ListTile->ItemIndex(), 1);
        EXPECT_EQ(DrawnSelection(f.ListColor), 1);
        EXPECT_EQ(DrawnSelection(f.ListTile), 1);
    }
}
