/*
 * Builds the main window over test data and checks where its controls lie, what they say and what
 * covers what. Each test creates its data first and then the window on top of it, so changes to
 * the data files have to come before the window. The static checks read geometry and texts
 * straight from the form, while the palette test also sends clicks and wheel turns and then asks
 * which widget lies at a point.
 */
#include "window_fixture.h"

#include "shell/image_view.h"
#include "shell/owner_drawn_list.h"
#include "shell/radio_group.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Tries the widget kinds that carry a text, one after another, and returns an empty string for the
// rest. Rows for pictures, lists and scroll boxes therefore expect "".
QString CaptionOf(QWidget *control)
{
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->text();
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->text();
    if (auto *group = qobject_cast<QGroupBox *>(control))
        return group->title();
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    return {};
}

} // namespace

TEST(Layout, EveryControlAtItsPlaceWithCaptionHintAndState)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    struct Row {
        QWidget *control;
        QRect geometry; // width or height -1: sized by its text
        const char *caption;
        const char *hint;
        bool enabled;
    };
    // Positions count from the control's parent, not from the window. Label5 at {11, 60}, for
    // example, lies in GroupBox1, which itself stands at {295, 8}.
    const Row rows[] = {
        {f.RadioGroup2, {8, 8, 193, 72}, "지형선택", "지형을 선택합니다.", true},
        {f.RadioGroup1, {8, 80, 162, 47}, "팔레트선택", "정렬 순서를 결정합니다.", true},
        {f.Button2, {176, 86, 25, 38}, "?", "이게 뭐게?", true},
        {f.GroupBox2, {207, 8, 83, 97}, "클릭한 색상", "팔레트에서 클릭한 색상을 분석하여 보여줍니다.", true},
        {f.Image5, {11, 21, 34, 34}, "", "선택한 색상을 크게 미리봅니다.", true},
        {f.Label3, {11, 60, -1, -1}, "?", "선택한 색상에 해당하는 타일 개수를 보여줍니다.", true},
        {f.Label4, {11, 76, -1, -1}, "?", "선택한 색상의 HTML코드값을 보여줍니다.", true},
        {f.GroupBox1, {295, 8, 98, 97}, "선택한 타일", "지형목록에서 선택한 타일을 분석하여 보여줍니다.", true},
        {f.Image2, {9, 21, 34, 34}, "", "선택한 타일을 보여줍니다.", true},
        {f.Label1, {48, 22, -1, -1}, "?", "선택한 타일의 좌표값입니다. (스타포지 등)", true},
        {f.Label2, {48, 41, -1, -1}, "?", "선택한 타일의 좌표값입니다. (스타포지 등)", true},
        {f.Label5, {11, 60, -1, -1}, "B2S: ", "", true},
        {f.Edit1, {32, 57, 63, 21}, "0", "클릭하면 BMP2SCM을 위해 계산된 값을 클립보드에 복사합니다.", true},
        {f.Label6, {9, 79, -1, -1}, "(값 클릭시 복사)", "", false},
        {f.Image3,
         {398, 7, 98, 98},
         "",
         "3x3 으로 선택타일을 반복하여 배치함으로서 지형반복시 자연스러움을 미리 확인합니다.",
         true},
        {f.ScrollBox2, {207, 111, 289, 126}, "", "", true},
        {f.ImgTiles, {0, 0, 265, 592}, "", "선택한 색상으로 미니맵에 추출되는 모든 타일입니다.(128x128기준)", true},
        {f.ImgTargetMinimap,
         {8, 240, 128, 128},
         "",
         "마우스 오른쪽 버튼을 누르면 해당 픽셀값을 리스트에서 자동으로 찾아줍니다.",
         true},
        {f.ImgPreviewMinimap, {8, 240, 81, 78}, "", "실제 맵의 미니맵 예상도입니다.", true},
        {f.GroupBox3, {144, 240, 352, 105}, "타일대입", "색상과 타일을 1:1대응시켜 파일로 출력해줍니다.", true},
        {f.ListColor, {6, 16, 126, 62}, "", "그래픽파일에서 발견된 색상들입니다.", true},
        {f.ListTile, {135, 16, 126, 62}, "", "대응하는 타일입니다.", true},
        {f.EdtTileValue, {135, 81, 126, 21}, "", "", true},
        {f.BtnOpen, {267, 16, 78, 17}, "맵 열기...", "", false},
        {f.BtnConvert, {267, 36, 78, 17}, "적용", "", false},
        {f.BtnSave, {267, 57, 78, 17}, "맵 저장...", "", false},
        {f.BtnPreview, {6, 81, 126, 21}, "결과물 미리보기", "대입 설정에 따른 결과물을 미리봅니다", false},
        {f.BtnAutoFill,
         {267, 81, 78, 21},
         "자동 채우기",
         "해당하는 값을 자동으로 찾아 가능한 범위 내에서 무작위로 섞어(자연스럽게?) 대입시킵니다.",
         false},
        {f.BtnSearchHTML, {142, 350, 137, 18}, "근접색상추출", "입력한 색상에 산술적으로 가장 가까운 순서대로 정렬합니다.", true},
        {f.Label8, {285, 351, -1, -1}, "#", "", true},
        {f.Edit2, {299, 348, 53, 21}, "", "HTML 색상코드값을 입력하세요 [000000 ~ FFFFFF]", true},
        {f.ImgTargetColor, {358, 351, 16, 16}, "", "왼쪽에 입력한 색상을 미리봅니다.", true},
        {f.Panel1, {382, 347, 114, 27}, "", "", true},
        {f.LblVersion, {4, 6, -1, -1}, "1.37", "설치된 프로그램의 버전입니다", true},
        {f.BtnUpdate, {29, 3, 81, 21}, "새버전 확인...", "새 버전이 있는지 확인합니다.", true},
        {f.ScrollBox1, {501, 8, 66, 96}, "", "", true},
        {f.Button1, {502, 140, 66, 27}, "미니맵DB", "", false},
        {f.Button3, {502, 173, 66, 25}, "팔레트DB", "", false},
    };
    for (const Row &row : rows) {
        // A failure is labelled with the caption or, where its first character is already the
        // terminator, with the hint. Rows with neither, such as ScrollBox2, get an empty label.
        SCOPED_TRACE(row.caption[0] ? row.caption : row.hint);
        const QRect g = row.control->geometry();
        EXPECT_EQ(g.topLeft(), row.geometry.topLeft());
        // Labels sized by their text depend on the font in use, so for them the position alone is
        // compared.
        if (row.geometry.width() >= 0) {
            EXPECT_EQ(g.size(), row.geometry.size());
        }
        EXPECT_EQ(CaptionOf(row.control), QString::fromUtf8(row.caption));
        EXPECT_EQ(row.control->toolTip(), QString::fromUtf8(row.hint));
        // The display time matters just where there is a hint to show, so controls without one are
        // left out.
        if (!QString::fromUtf8(row.hint).isEmpty()) {
            EXPECT_EQ(row.control->toolTipDuration(), 9999);
        }
        EXPECT_EQ(row.control->isEnabled(), row.enabled);
    }
    EXPECT_EQ(f.windowTitle(), QStringLiteral(".: Quorvel - Pixmure :."));
    // The controls' area is 500 × 376; the status line lies below it, as wide as the window.
    EXPECT_EQ(f.width(), 500);
    EXPECT_GE(f.LblStatus->y(), 376);
    // QRect::bottom() is the last row inside, y + height - 1, so adding 1 gives the first row
    // below the label and 2 more are margin. A label at y 376 and 30 high ends at 405 and makes
    // the form 408 high.
    EXPECT_EQ(f.height(), f.LblStatus->geometry().bottom() + 1 + 2);
    // Two lines of text have to fit into the status line, whatever font is used.
    EXPECT_GE(f.LblStatus->height(), 2 * f.LblStatus->fontMetrics().lineSpacing());
    // Direct children share the form's coordinates; deeper ones count from their own parent and
    // could not be compared with the form's rows.
    for (QWidget *child : f.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // Controls from x 500 on, such as ScrollBox1 at 501, lie beyond the window's width and are
        // skipped. For the others row 375 is the last of the 376 above the status line.
        if (child != f.LblStatus && child->isVisible() && child->x() < 500) {
            EXPECT_LE(child->geometry().bottom(), 375) << child->objectName().toStdString();
        }
    }
    // Equal minimum and maximum sizes keep the user from resizing the window, on which the fixed
    // positions rely.
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
    EXPECT_EQ(f.toolTip(), QStringLiteral("별 거 아닙니다."));
    EXPECT_EQ(f.font().pixelSize(), 11);
    EXPECT_TRUE(f.Edit1->isReadOnly());
    EXPECT_EQ(f.Edit2->maxLength(), 6);
    EXPECT_TRUE(f.ImgPreviewMinimap->isHidden());
    EXPECT_TRUE(f.Image1->isHidden());
    EXPECT_EQ(f.ImgPalette->geometry().topLeft(), QPoint(8, 128));
    EXPECT_EQ(f.ImgPalette->width(), 193);
    EXPECT_TRUE(f.Image321->Picture().isNull());
    EXPECT_EQ(f.ListColor->RowHeight(), 13);

    const QStringList tilesets = {"Badlands",     "Space Platform", "Installation", "Ash World",
                                  "Jungle World", "Desert",         "Ice",          "Twilight"};
    // The count is asserted fatally because the loop below dereferences all eight items.
    ASSERT_EQ(f.RadioGroup2->Count(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(f.RadioGroup2->Item(i)->text(), tilesets[i]);
    const QStringList orders = {"Hue", "Brightness", "(Result)"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(f.RadioGroup1->Item(i)->text(), orders[i]);
}

// Radio items lie inside their group's frame, below its caption, each as wide as its text
// needs, and apart from each other.
TEST(Layout, RadioItemsStayInsideTheirFrame)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    for (TRadioGroup *group : {f.RadioGroup2, f.RadioGroup1}) {
        // QRect corners are inclusive, so height - 1 is the group's last row and height - 2 keeps
        // that row free for the frame. For a group 47 high the items may reach row 45.
        const QRect inside(group->contentsRect().topLeft(), QPoint(group->contentsRect().right(), group->height() - 2));
        for (int i = 0; i < group->Count(); ++i) {
            const QRect item = group->Item(i)->geometry();
            SCOPED_TRACE(group->Item(i)->text().toStdString());
            EXPECT_TRUE(inside.contains(item)) << item.x() << "," << item.y() << " " << item.width() << "x" << item.height();
            // An item narrower than its size hint would cut off its text, even though it lies
            // within the frame.
            EXPECT_GE(item.width(), group->Item(i)->sizeHint().width());
            EXPECT_GE(item.height(), 13);
            // Starting at i + 1 compares each pair once and keeps an item from being tested
            // against itself.
            for (int j = i + 1; j < group->Count(); ++j)
                EXPECT_FALSE(item.intersects(group->Item(j)->geometry())) << group->Item(j)->text().toStdString();
        }
    }
}

// The preview lies over the target picture and under a tall palette, as the picture does.
// A palette taller than its area (more than 143 colours) shows there through a scroll bar and
// covers neither the target picture's caption nor the assignment group's title with its count.
TEST(Layout, ATallPaletteScrollsWithinItsAreaAndCoversNothingBelow)
{
    TestData data;
    QStringList hue;
    // The 200 entries repeat 20 colours. The last has k = 199, and 199 % 20 = 19, which is the
    // colour the click on the last cell expects further down.
    for (int k = 0; k < 200; ++k)
        hue << QString::number(TestData::JungleColor(k % 20));
    data.Write("Jungle_hue.db", hue);
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    QImage picture(64, 64, QImage::Format_RGB32);
    // A picture of a single colour gives the assignment group one entry, the count its title
    // shows.
    picture.fill(RgbOf(TestData::JungleColor(3)));
    LoadPicture(window, data, picture);
    // The widget keeps its full height: from y 128 its 157 rows reach y 284, but its area is 112
    // rows and ends at y 239. Points below that have to hit what lies underneath, although they
    // are within the palette's geometry.
    ASSERT_EQ(f.ImgPalette->geometry(), QRect(8, 128, 193, 157));
    EXPECT_EQ(f.childAt(20, 200), f.ImgPalette);
    // The target picture's caption, the group's title "타일대입 (1개)" and the picture below.
    EXPECT_EQ(f.childAt(20, 245), f.ImgTargetMinimap);
    EXPECT_EQ(f.childAt(160, 242), f.GroupBox3);
    EXPECT_EQ(f.childAt(195, 242), f.GroupBox3);
    // Rows 240 to 279 of the window are compared with the picture drawn on its own, so palette
    // pixels spilling over would show. Both sides are converted to one format because images of
    // different formats can compare unequal.
    const QImage shown = f.grab().toImage();
    EXPECT_EQ(shown.copy(QRect(8, 240, 128, 40)).convertToFormat(QImage::Format_RGB32),
              f.ImgTargetMinimap->grab().toImage().copy(QRect(0, 0, 128, 40)).convertToFormat(QImage::Format_RGB32));
    // The preview picture starts hidden; this click has to bring it up before its place in the
    // stacking can be checked.
    ClickAt(f.BtnPreview, QPoint(5, 5));
    ASSERT_TRUE(f.ImgPreviewMinimap->isVisible());
    EXPECT_EQ(f.childAt(20, 280), f.ImgPreviewMinimap);

    // The scroll bar, beside the palette, reaches its last row with the wheel or the bar.
    ASSERT_TRUE(f.PaletteScroll->isVisible());
    // GroupBox2 begins at x 207, so 206 is the last column the bar may use.
    EXPECT_LE(f.PaletteScroll->geometry().right(), 206);
    // The range is the hidden part of the palette: 157 rows less the 112 that show leaves 45.
    EXPECT_EQ(f.PaletteScroll->maximum(), 157 - 112);
    // A wheel notch is 120 units, so -360 is three notches downwards, which has to be enough to
    // cover the 45 rows.
    QWheelEvent wheel(QPointF(20, 20), f.ImgPalette->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -360), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(f.ImgPalette, &wheel);
    EXPECT_EQ(f.PaletteScroll->value(), f.PaletteScroll->maximum());
    // Scrolled by 45, the palette's top moves from y 128 to 83, and its last row, 156, lands on 83
    // + 156 = 239.
    EXPECT_EQ(f.ImgPalette->mapTo(&f, QPoint(0, 156)).y(), 239) << "the last row ends at the area's bottom";
    EXPECT_EQ(f.childAt(20, 245), f.ImgPreviewMinimap);
    // A click on the last row's cell chooses that cell's colour (the 200th, colour 19).
    const QPoint lastCell = f.ImgPalette->mapFrom(&f, QPoint(8 + 12 * 7 + 5, 239 - 5));
    ClickAt(f.ImgPalette, lastCell);
    EXPECT_EQ(f.ClickedPaletteColor(), TestData::JungleColor(19));
    // A new palette shows from its first row.
    ClickAt(f.RadioGroup1->Item(1), QPoint(5, 5));
    ClickAt(f.RadioGroup1->Item(0), QPoint(5, 5));
    EXPECT_TRUE(f.PaletteScroll->isVisible());
    EXPECT_EQ(f.PaletteScroll->value(), 0);
    EXPECT_EQ(f.ImgPalette->pos(), QPoint(8, 128));
}

// "B2S: " reads whole whatever font stands in for Tahoma: nothing covers the label, and the
// value box's text begins after it.
TEST(Layout, TheValueBoxCaptionReadsWhole)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    QLabel *label = f.Label5;
    EXPECT_EQ(label->text(), QStringLiteral("B2S: "));
    EXPECT_EQ(label->pos(), QPoint(11, 60));
    const QRect box = label->geometry();
    // The advance is measured without the trailing space, so the label has to be wide enough for
    // the visible characters.
    EXPECT_GE(box.width(), label->fontMetrics().horizontalAdvance(QStringLiteral("B2S:")));
    // Edit1 starts at x 32 and the label at 11, so their rectangles may overlap. Asking for each
    // column along the label's middle finds any spot where the box would lie on top.
    for (int x = box.left(); x <= box.right(); ++x)
        EXPECT_EQ(f.GroupBox1->childAt(x, box.center().y()), label) << x;
    // Edit1 is read-only, which stops typing but not setText().
    f.Edit1->setText(QStringLiteral("65535"));
    f.Edit1->setCursorPosition(0);
    // With the cursor at 0, its rectangle marks where the text begins. That rectangle counts from
    // the edit's own corner, so x() is added to compare it with the label's edge in the group box.
    EXPECT_GE(f.Edit1->x() + f.Edit1->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(), box.right());
    f.Edit1->setCursorPosition(5);
    EXPECT_LE(f.Edit1->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(), f.Edit1->width())
        << "the whole value stays in the box";
}
