// The window's controls: positions, sizes, captions, hints and initial states.
#include "shell/quorvel_main.h"

#include "shell/application_setup.h"
#include "shell/image_view.h"
#include "shell/owner_drawn_list.h"
#include "shell/radio_group.h"
#include "shell/tile_list_view.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Puts a control at a pixel position and returns the same pointer in its own type, so creating,
// placing and storing fit in one statement. A negative width means the control takes the size of
// its contents, and height is then ignored; otherwise width and height must both be given.
template <typename T>
T *Place(T *control, int left, int top, int width = -1, int height = -1)
{
    if (width < 0) {
        control->adjustSize();
        control->move(left, top);
    } else {
        control->setGeometry(left, top, width, height);
    }
    return control;
}

void Hint(QWidget *control, const QString &hint)
{
    control->setToolTip(hint);
    // Milliseconds. Without an explicit duration Qt works one out from the length of the text.
    control->setToolTipDuration(9999);
}

QLabel *NewLabel(const QString &caption, QWidget *parent, int left, int top)
{
    auto *label = new QLabel(caption, parent);
    return Place(label, left, top);
}

QPushButton *NewButton(const QString &caption, QWidget *parent, int left, int top, int width, int height)
{
    auto *button = new QPushButton(caption, parent);
    return Place(button, left, top, width, height);
}

TImage *NewImage(QWidget *parent, int left, int top, int width, int height)
{
    auto *image = new TImage(parent);
    return Place(image, left, top, width, height);
}

} // namespace

// Builds the window's child controls at fixed pixel positions, without Qt layouts. Every control
// gets a parent or is handed to a scroll area, so Qt deletes it with the window. It must run once
// per window, since a second call would create another set over the first. Creation order matters:
// later siblings lie on top of earlier ones, and the status line comes last because its height
// decides the height of the window.
void TForm1::CreateControls()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ApplicationTitle());
    // CustomizeWindowHint drops the default decorations, leaving just the ones listed. There is no
    // maximize button, in keeping with the fixed size set further down.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The font must be set before any child is created: children inherit it, and labels placed
    // without a width measure their text at that moment. A pixel size keeps the text in step with
    // the pixel coordinates.
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    setFont(tahoma);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    Hint(this, tr("별 거 아닙니다."));

    RadioGroup2 = new TRadioGroup(tr("지형선택"),
                                  {QStringLiteral("Badlands"), QStringLiteral("Space Platform"), QStringLiteral("Installation"),
                                   QStringLiteral("Ash World"), QStringLiteral("Jungle World"), QStringLiteral("Desert"),
                                   QStringLiteral("Ice"), QStringLiteral("Twilight")},
                                  2, this);
    Place(RadioGroup2, 8, 8, 193, 72);
    // Index 4 is Jungle World, matching the "Jungle" that SharedState starts with. With eight
    // items in two columns of four, it is the first item of the right column. The group has no
    // change handler yet, so this choice runs nothing.
    RadioGroup2->SetItemIndex(4);
    Hint(RadioGroup2, tr("지형을 선택합니다."));

    RadioGroup1 = new TRadioGroup(tr("팔레트선택"),
                                  {QStringLiteral("Hue"), QStringLiteral("Brightness"), QStringLiteral("(Result)")}, 2, this);
    Place(RadioGroup1, 8, 80, 162, 47);
    // Index 0 is Hue, matching the initial PaletteOrder "hue". Three items in two columns give two
    // rows: Hue and Brightness on the left, (Result) on the right.
    RadioGroup1->SetItemIndex(0);
    Hint(RadioGroup1, tr("정렬 순서를 결정합니다."));

    Button2 = NewButton(QStringLiteral("?"), this, 176, 86, 25, 38);
    Hint(Button2, tr("이게 뭐게?"));

    ImgPalette = NewImage(this, 8, 128, 193, 13);
    Hint(ImgPalette, tr("선택한 지형과 선택한 정렬법대로 가능한 색상을 순서대로 보여줍니다."));

    GroupBox2 = Place(new QGroupBox(tr("클릭한 색상"), this), 207, 8, 83, 97);
    Hint(GroupBox2, tr("팔레트에서 클릭한 색상을 분석하여 보여줍니다."));
    Image5 = NewImage(GroupBox2, 11, 21, 34, 34);
    Hint(Image5, tr("선택한 색상을 크게 미리봅니다."));
    // Labels whose text changes get the room of their longest text once, instead of
    // being resized at every change.
    Label3 = NewLabel(QStringLiteral("?"), GroupBox2, 11, 60);
    // Only the width is fixed; the height stays as measured from the font. Starting at 11, the
    // label ends at 81, just inside the box's width of 83.
    Label3->resize(70, Label3->height());
    Hint(Label3, tr("선택한 색상에 해당하는 타일 개수를 보여줍니다."));
    Label4 = NewLabel(QStringLiteral("?"), GroupBox2, 11, 76);
    Label4->resize(70, Label4->height());
    Hint(Label4, tr("선택한 색상의 HTML코드값을 보여줍니다."));

    GroupBox1 = Place(new QGroupBox(tr("선택한 타일"), this), 295, 8, 98, 97);
    Hint(GroupBox1, tr("지형목록에서 선택한 타일을 분석하여 보여줍니다."));
    Image2 = NewImage(GroupBox1, 9, 21, 34, 34);
    Hint(Image2, tr("선택한 타일을 보여줍니다."));
    Label1 = NewLabel(QStringLiteral("?"), GroupBox1, 48, 22);
    Label1->resize(48, Label1->height());
    Hint(Label1, tr("선택한 타일의 좌표값입니다. (스타포지 등)"));
    Label2 = NewLabel(QStringLiteral("?"), GroupBox1, 48, 41);
    Label2->resize(48, Label2->height());
    Hint(Label2, tr("선택한 타일의 좌표값입니다. (스타포지 등)"));
    Label5 = NewLabel(QStringLiteral("B2S: "), GroupBox1, 11, 60);
    Edit1 = Place(new QLineEdit(QStringLiteral("0"), GroupBox1), 32, 57, 63, 21);
    Edit1->setReadOnly(true);
    Edit1->setFrame(false);
    {
        // Read-only, frameless and filled with the group box's own window colour, the field looks
        // like plain text in the box but remains a line edit whose text can be selected.
        QPalette editPalette = Edit1->palette();
        editPalette.setColor(QPalette::Base, GroupBox1->palette().color(QPalette::Window));
        Edit1->setPalette(editPalette);
    }
    Hint(Edit1, tr("클릭하면 BMP2SCM을 위해 계산된 값을 클립보드에 복사합니다."));
    // Under a substitute font "B2S: " is wider than the room left of the value box: the label
    // lies above the box, and the box's text starts after the label.
    Label5->raise();
    // Both positions are relative to GroupBox1, so they can be compared directly. QRect::right()
    // is the last pixel inside, hence the + 1. A label at 11 that is 25 wide has right() 35, so 36
    // - 32 = 4 pixels of the box are covered; one 20 wide gives -1 and needs no margin.
    const int covered = Label5->geometry().right() + 1 - Edit1->x();
    if (covered > 0)
        Edit1->setTextMargins(covered, 0, 0, 0);
    Label6 = NewLabel(tr("(값 클릭시 복사)"), GroupBox1, 9, 79);
    Label6->setEnabled(false);

    Image3 = NewImage(this, 398, 7, 98, 98);
    Hint(Image3, tr("3x3 으로 선택타일을 반복하여 배치함으로서 지형반복시 자연스러움을 미리 확인합니다."));

    ScrollBox2 = Place(new QScrollArea(this), 207, 111, 289, 126);
    ScrollBox2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ScrollBox2->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The scroll area must not stretch its widget: the tile list keeps its own size, and the
    // scroll range follows from that size.
    ScrollBox2->setWidgetResizable(false);
    ScrollBox2->setFocusPolicy(Qt::NoFocus); // a click on the tiles leaves the focus where it was
    ScrollBox2->verticalScrollBar()->setTracking(true);
    // Created without a parent because setWidget() below takes ownership.
    ImgTiles = new TTileListView;
    ImgTiles->resize(265, 592);
    ScrollBox2->setWidget(ImgTiles);
    Hint(ImgTiles, tr("선택한 색상으로 미니맵에 추출되는 모든 타일입니다.(128x128기준)"));

    ImgTargetMinimap = NewImage(this, 8, 240, 128, 128);
    ImgTargetMinimap->setCursor(Qt::DragMoveCursor);
    Hint(ImgTargetMinimap, tr("마우스 오른쪽 버튼을 누르면 해당 픽셀값을 리스트에서 자동으로 찾아줍니다."));
    // Shares its top left corner with ImgTargetMinimap and, being created later, lies above it.
    // The explicit hide() keeps it hidden when the window is shown, so the target picture is what
    // appears first.
    ImgPreviewMinimap = NewImage(this, 8, 240, 81, 78);
    Hint(ImgPreviewMinimap, tr("실제 맵의 미니맵 예상도입니다."));
    ImgPreviewMinimap->hide();

    GroupBox3 = Place(new QGroupBox(tr("타일대입"), this), 144, 240, 352, 105);
    Hint(GroupBox3, tr("색상과 타일을 1:1대응시켜 파일로 출력해줍니다."));
    ListColor = Place(new TOwnerDrawnList(13, GroupBox3), 6, 16, 126, 62);
    Hint(ListColor, tr("그래픽파일에서 발견된 색상들입니다."));
    ListTile = Place(new TOwnerDrawnList(13, GroupBox3), 135, 16, 126, 62);
    Hint(ListTile, tr("대응하는 타일입니다."));
    EdtTileValue = Place(new QLineEdit(GroupBox3), 135, 81, 126, 21);
    BtnOpen = NewButton(tr("맵 열기..."), GroupBox3, 267, 16, 78, 17);
    // This button and the four others disabled in this box start that way because a new window has
    // neither a picture nor a map loaded.
    BtnOpen->setEnabled(false);
    BtnConvert = NewButton(tr("적용"), GroupBox3, 267, 36, 78, 17);
    BtnConvert->setEnabled(false);
    BtnSave = NewButton(tr("맵 저장..."), GroupBox3, 267, 57, 78, 17);
    BtnSave->setEnabled(false);
    BtnPreview = NewButton(tr("결과물 미리보기"), GroupBox3, 6, 81, 126, 21);
    Hint(BtnPreview, tr("대입 설정에 따른 결과물을 미리봅니다"));
    BtnPreview->setEnabled(false);
    BtnAutoFill = NewButton(tr("자동 채우기"), GroupBox3, 267, 81, 78, 21);
    Hint(BtnAutoFill, tr("해당하는 값을 자동으로 찾아 가능한 범위 내에서 무작위로 섞어(자연스럽게?) 대입시킵니다."));
    BtnAutoFill->setEnabled(false);

    BtnSearchHTML = NewButton(tr("근접색상추출"), this, 142, 350, 137, 18);
    Hint(BtnSearchHTML, tr("입력한 색상에 산술적으로 가장 가까운 순서대로 정렬합니다."));
    Label8 = NewLabel(QStringLiteral("#"), this, 285, 351);
    Edit2 = Place(new QLineEdit(this), 299, 348, 53, 21);
    // Six characters hold RRGGBB; the "#" is the separate label to the left. The limit is on
    // length alone, so the field can also hold shorter text or characters that are not hex digits.
    Edit2->setMaxLength(6);
    Hint(Edit2, tr("HTML 색상코드값을 입력하세요 [000000 ~ FFFFFF]"));
    ImgTargetColor = NewImage(this, 358, 351, 16, 16);
    Hint(ImgTargetColor, tr("왼쪽에 입력한 색상을 미리봅니다."));

    Panel1 = Place(new QFrame(this), 382, 347, 114, 27);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    LblVersion = NewLabel(QStringLiteral("1.37"), Panel1, 4, 6);
    Hint(LblVersion, tr("설치된 프로그램의 버전입니다"));
    BtnUpdate = NewButton(tr("새버전 확인..."), Panel1, 29, 3, 81, 21);
    Hint(BtnUpdate, tr("새 버전이 있는지 확인합니다."));

    // Beyond the right edge of the client area: never seen by the user.
    Image1 = NewImage(this, 502, 111, 0, 0);
    Image1->hide();
    ScrollBox1 = Place(new QScrollArea(this), 501, 8, 66, 96);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // ScrollBox1 is out of sight but not hidden, so it must not take the focus, which would
    // otherwise vanish from the user's view.
    ScrollBox1->setFocusPolicy(Qt::NoFocus);
    Image321 = new TImage;
    Image321->SetAutoSize(true);
    Image321->resize(0, 0);
    // Hands ownership of the parentless Image321 to the scroll area.
    ScrollBox1->setWidget(Image321);
    Button1 = NewButton(tr("미니맵DB"), this, 502, 140, 66, 27);
    // Being disabled keeps this button, and Button3 below, out of the Tab chain although neither
    // is hidden.
    Button1->setEnabled(false);
    Button3 = NewButton(tr("팔레트DB"), this, 502, 173, 66, 25);
    Button3->setEnabled(false);

    // The status line, below the area of the controls: the window grows by its height.
    LblStatus = new QLabel(this);
    LblStatus->setObjectName(QStringLiteral("LblStatus"));
    LblStatus->setFrameShape(QFrame::StyledPanel);
    LblStatus->setFrameShadow(QFrame::Sunken);
    LblStatus->setWordWrap(true);
    LblStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text shows characters such as "<" literally; the default format could take a message
    // for rich text.
    LblStatus->setTextFormat(Qt::PlainText);
    // Room for three lines of text, the frame above and below, and two spare pixels. The frame
    // shape must already be set, since frameWidth() depends on it. With a line spacing of 13 and a
    // frame of 1 this is 39 + 2 + 2 = 43, making the window 378 + 43 + 2 = 423 high.
    const int statusHeight = 3 * QFontMetrics(font()).lineSpacing() + 2 * LblStatus->frameWidth() + 2;
    LblStatus->setGeometry(4, 378, 492, statusHeight);
    // The width of 500 is what keeps the controls from x = 501 on out of view; a wider window
    // would reveal ScrollBox1, Button1 and Button3.
    setFixedSize(500, 378 + statusHeight + 2);
    move(662, 0);
    PlaceOnScreen();

    // The palette is a window of its own, over its neighbours; taller than its area, it shows
    // through a scroll bar there (palette_area.cpp) and covers nothing below.
    ImgPalette->raise();

    // Tab order: top to bottom, left to right, as the eye reads the window.
    const QList<QWidget *> order = {
        RadioGroup2->Item(0), Button2,      Edit1,       ListColor,     ListTile, BtnOpen,  BtnConvert, BtnSave,
        BtnPreview,           EdtTileValue, BtnAutoFill, BtnSearchHTML, Edit2,    BtnUpdate};
    // Links each control to the next, so 14 entries make 13 links. Disabled buttons keep their
    // place in the chain; Qt skips them until they are enabled.
    for (int i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}
