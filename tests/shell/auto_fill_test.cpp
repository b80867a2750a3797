/*
 * Runs the automatic fill, which goes through the colour rows from first to last, gives them
 * random tiles of their palette colour and ends with a message box. Some tests hand it a
 * SequenceRandom to fix the draws. The fill lets events through while it works, so a timer set up
 * beforehand can close the window or look at the widgets half way. Further cases cover a picture
 * that was not loaded and a table line that cannot be read.
 */
#include "window_fixture.h"

#include "assign/random_tile.h"
#include "base/color_value.h"
#include "shell/image_view.h"
#include "shell/owner_drawn_list.h"
#include "shell/radio_group.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Makes a picture one pixel high with one palette colour per pixel. The rows it leads to are
// sorted by brightness, so position x here says nothing about the row.
QImage PaletteColoursPicture(const std::vector<int> &ks)
{
    QImage picture(int(ks.size()), 1, QImage::Format_RGB32);
    for (int x = 0; x < int(ks.size()); ++x)
        picture.setPixel(x, 0, RgbOf(TestData::JungleColor(ks[size_t(x)])));
    return picture;
}

} // namespace

TEST(AutoFill, EveryRowGetsATileOfItsPaletteColour)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    SequenceRandom random({3, 1, 4, 1, 5, 9, 2, 6});
    // The form is given a pointer, so the source must stay alive while the fill draws from it.
    f.SetRandomSource(&random);
    const std::vector<int> ks = {0, 3, 7, 12, 19};
    LoadPicture(window, data, PaletteColoursPicture(ks));
    ClickAt(f.BtnAutoFill, QPoint(5, 5));

    for (int k : ks) {
        const int row = f.FindColorRow(TestData::JungleColor(k));
        ASSERT_GE(row, 0);
        const int tile = f.ListTile->Text(row).toInt();
        // In the test data the tiles of colour k stand in tile row k, so dividing by 16 gives the
        // colour back and the remainder is the cell within it.
        EXPECT_EQ(tile / 16, k) << "colour " << k;
        // A remainder at or past the colour's tile count would be an empty cell, even though its
        // row is right.
        EXPECT_LT(tile % 16, TestData::JungleTileCount(k));
        EXPECT_EQ(f.ListTile->Data(row), TestData::JungleColor(k));
    }
    // What the user sees afterwards belongs to the last row.
    const int last = f.ListColor->Count() - 1;
    const quint32 lastColor = f.ListColor->Text(last).toUInt();
    EXPECT_EQ(f.ListColor->ItemIndex(), last);
    EXPECT_EQ(f.Edit2->text(), ColorCodeText(lastColor));
    EXPECT_EQ(f.RadioGroup1->ItemIndex(), 2);
    EXPECT_EQ(f.Image5->Picture().pixel(1, 1), RgbOf(lastColor));
    // Edit1 holds the tile of the last row filled, as if that row had been assigned by hand.
    EXPECT_EQ(f.Edit1->text(), f.ListTile->Text(last));

    ASSERT_EQ(window.dialogs.messages.size(), 1u);
    EXPECT_EQ(window.dialogs.messages[0].text,
              QStringLiteral("자동채우기가 완료되었습니다.\r\n알맞게 변환되었는지 검토해주시기 바랍니다."));
    EXPECT_EQ(
        f.ImgTiles->width(),
        QFontMetrics(f.ImgTiles->font()).horizontalAdvance(QStringLiteral("좌측 색상표를 클릭하여 갱신하여주시기 바랍니다.")));
}

TEST(AutoFill, AChoicePastTheLastTileIsDrawnAgain)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    // Colour 7 has 10 tiles; the first draw pair (7, 9) gives cell 7 + 8 = 15, past the last.
    SequenceRandom random({7, 9, 1, 0});
    f.SetRandomSource(&random);
    LoadPicture(window, data, PaletteColoursPicture({7}));
    f.BtnAutoFillClick();
    // The pair (7, 9) is thrown away as a whole and the next, (1, 0), gives cell 1 + 0 = 1, so
    // tile 7 * 16 + 1 = 113.
    EXPECT_EQ(f.ListTile->Text(0), QString::number(7 * 16 + 1));
    EXPECT_EQ(f.ListTile->Data(0), TestData::JungleColor(7));
}

TEST(AutoFill, ClosingTheWindowEndsTheLoopAtTheNextRow)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    LoadPicture(window, data, PaletteColoursPicture({3, 7, 12, 19, 4}));
    // Cannot fire before the fill first lets events through, since nothing here runs an event loop
    // earlier. By then row 0 has its tile.
    QTimer::singleShot(0, &f, [&f] { f.close(); });
    f.BtnAutoFillClick();
    EXPECT_TRUE(f.Closing());
    EXPECT_NE(f.ListTile->Text(0), "0");
    int unassigned = 0;
    for (int i = 0; i < f.ListTile->Count(); ++i)
        unassigned += f.ListTile->Text(i) == "0";
    // Five rows less the one filled before the window closed. The loop stops there and does not
    // finish the other rows first.
    EXPECT_EQ(unassigned, 4);
    ASSERT_EQ(window.dialogs.messages.size(), 1u); // steps after the loop still run
}

TEST(AutoFill, WithoutRowsOnlyTheClosingStepsRun)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    f.BtnAutoFillClick();
    ASSERT_EQ(window.dialogs.messages.size(), 1u);
    // Choosing order 2 belongs to filling a row, so without rows the order stays at 0 while the
    // closing message still comes.
    EXPECT_EQ(f.RadioGroup1->ItemIndex(), 0);
}

TEST(AutoFill, DamagedTableDataEndsTheFillWithAnErrorBox)
{
    TestData data;
    // The pairs of this line have no comma, so the entry for colour 0 cannot be read as x,y.
    data.Write("Jungletable.db", {QStringLiteral("%1=1|0;3").arg(TestData::JungleColor(0))});
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    LoadPicture(window, data, PaletteColoursPicture({0, 3}));
    // Started by a click and not by calling the handler, so the failure takes the button's own way
    // to an error box.
    ClickAt(f.BtnAutoFill, QPoint(5, 5));
    ASSERT_EQ(window.dialogs.messages.size(), 1u);
    EXPECT_EQ(window.dialogs.messages[0].icon, MessageIcon::Error);
    // The colour number ends in a digit, and the expected text therefore closes with a period, as
    // ErrorBoxText does it. It is the one message: the completion notice must not follow.
    EXPECT_EQ(window.dialogs.messages[0].text, QStringLiteral("먼짓햇냐? %1.").arg(TestData::JungleColor(0)));
}

// Rows and texts reach the widgets only when events are let through: whatever runs then
// (a paint, a click, a timer) must see the widgets agree with the row being filled, and at
// the end they show the last row, scrolled into view.
TEST(AutoFill, WidgetsAgreeWithTheCurrentRowWheneverEventsRun)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    QImage picture(64, 64, QImage::Format_RGB32);
    // Gives 4096 different colours: blue changes with the picture line, and within a line red
    // steps by 5 modulo 256, which does not repeat in 64 pixels. That is enough rows for events to
    // come in many times during the fill.
    for (int i = 0; i < 64 * 64; ++i)
        picture.setPixel(i % 64, i / 64, qRgb((i * 5) & 255, (i >> 2) & 255, (i >> 6) * 4));
    LoadPicture(window, data, picture);
    ASSERT_GT(f.ListColor->Count(), 1000);

    int samples = 0;
    int lastSeen = -1;
    QTimer probe;
    probe.setInterval(0);
    // Starts from the row the view itself holds as current and compares the other widgets and the
    // list's own ItemIndex with it, so an update that reached one but not the other shows up.
    QObject::connect(&probe, &QTimer::timeout, &f, [&] {
        const int row = f.ListColor->selectionModel()->currentIndex().row();
        // Before the fill selects its first row there is nothing to compare, and such rounds do
        // not count as samples.
        if (row < 0 || !f.ListColor->selectionModel()->isSelected(f.ListColor->currentIndex()))
            return;
        ++samples;
        // Several rounds may see the same row, but none may see an earlier one.
        EXPECT_GE(row, lastSeen);
        lastSeen = row;
        EXPECT_EQ(f.ListColor->ItemIndex(), row);
        EXPECT_EQ(f.ListTile->selectionModel()->currentIndex().row(), row);
        EXPECT_EQ(f.Edit2->text(), ColorCodeText(f.ListColor->Text(row).toUInt())) << "row " << row;
        EXPECT_EQ(f.Label4->text(), QLatin1Char('#') + ColorCodeText(f.ListTile->Data(row))) << "row " << row;
        EXPECT_EQ(f.Edit1->text(), f.ListTile->Text(row)) << "row " << row;
    });
    // With an interval of 0 the probe fires whenever events are processed, so it samples the
    // moments at which a paint or a click could also run.
    probe.start();
    f.BtnAutoFillClick();
    probe.stop();
    EXPECT_GT(samples, 0) << "the fill never let events through";

    const int last = f.ListColor->Count() - 1;
    for (TOwnerDrawnList *list : {f.ListColor, f.ListTile}) {
        EXPECT_EQ(list->selectionModel()->currentIndex().row(), last);
        // Being current is not enough: the last row must also lie at least partly inside the
        // visible part of the list.
        EXPECT_TRUE(list->viewport()->rect().intersects(list->visualRect(list->model()->index(last, 0))));
    }
    EXPECT_EQ(f.Label4->text(), QLatin1Char('#') + ColorCodeText(f.ListTile->Data(last)));
    EXPECT_EQ(f.Edit1->text(), f.ListTile->Text(last));
}
