// The target picture, the assignment lists, the automatic fill and the result preview.
#include "shell/quorvel_main.h"

#include "assign/target_colors.h"
#include "assign/tile_value_entry.h"
#include "base/color_value.h"
#include "base/command_error.h"
#include "pictures/formats/pixel_grid_image.h"
#include "shell/application_setup.h"
#include "shell/image_view.h"
#include "shell/owner_drawn_list.h"
#include "shell/tile_list_view.h"
#include "shell/window_drawing.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolTip>

#include <vector>

namespace {

// Keeps the window responsive during a long loop on the GUI thread. While it lives, window updates
// are off and the lists and texts hold back their changes; the loop calls ProcessEvents once per
// step, which lifts both as needed. The destructor restores everything, also when the loop ends by
// break or exception.
class RepaintThrottle {
public:
    // painted runs at the start and after each pass over the events that painted.
    RepaintThrottle(QWidget *window, std::initializer_list<TOwnerDrawnList *> lists, DeferredTexts &texts,
                    std::function<void()> painted)
        : m_window(window), m_lists(lists), m_texts(texts), m_painted(std::move(painted))
    {
        m_window->setUpdatesEnabled(false);
        Defer(true);
        m_clock.start();
        m_painted();
    }
    ~RepaintThrottle()
    {
        // Held-back rows and texts are delivered before updates come back, so the first repaint
        // already shows the final state.
        Defer(false);
        m_window->setUpdatesEnabled(true);
    }

    // Events are let through every few milliseconds, well within a frame, so that a close
    // or a click is seen at once; a pass over an empty event queue costs more than a row.
    // Painting happens at most about once per frame. Deferred rows and texts reach their
    // widgets first, and handlers run by the events see them as usual.
    void ProcessEvents()
    {
        const qint64 now = m_clock.elapsed();
        if (now - m_lastEvents < 4)
            return;
        m_lastEvents = now;
        Defer(false);
        // Updates are on only around this one pass, so only it can paint. Called at 3, 5, 7 and 19
        // ms, the loop skips 5, handles events without painting at 3 and 7, and paints at 19.
        if (now - m_lastPaint >= 16) {
            m_window->setUpdatesEnabled(true);
            QCoreApplication::processEvents();
            m_window->setUpdatesEnabled(false);
            m_lastPaint = now;
            m_painted();
        } else {
            QCoreApplication::processEvents();
        }
        Defer(true);
    }

private:
    void Defer(bool on)
    {
        for (TOwnerDrawnList *list : m_lists)
            list->SetDeferring(on);
        m_texts.SetDeferring(on);
    }

    QWidget *m_window;
    std::vector<TOwnerDrawnList *> m_lists;
    DeferredTexts &m_texts;
    std::function<void()> m_painted;
    QElapsedTimer m_clock;
    // Far enough in the past that the very first call handles events, whereas m_lastPaint starts
    // at 0 and holds the first paint back for 16 ms.
    qint64 m_lastEvents = -1000;
    qint64 m_lastPaint = 0;
};

} // namespace

// ---- Target picture ----

void TForm1::SelectImage()
{
    OpenDlg.filter = tr("가능할것 같은 모든 파일(압축된 PNG추천)")
                     + QStringLiteral("|*.bmp;*.wmf;*.emf;*.jfif;*.rle;*.dib;*.win;*.vst;*.vda;*.tga;*.icb;*.tiff;*.tif;"
                                      "*.fax;*.eps;*.pcx;*.pcc;*.scr;*.rpf;*.rla;*.sgi;*.rgba;*.rgb;*.bw;*.psd;*.pdd;*.ppm;*.pgm;"
                                      "*.pbm;*.cel;*.pic;*.pcd;*.cut;"
                                      "*.psp;*.png");
    if (!m_state.LastImageFolder.isEmpty())
        OpenDlg.initialDir = m_state.LastImageFolder;
    const QString path = m_dialogs->OpenFile(OpenDlg);
    if (path.isEmpty())
        return;
    m_state.LastImageFolder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    LoadTargetPicture(path);
}

void TForm1::LoadTargetPicture(const QString &path)
{
    LoadPictureFile(path, ImgTargetMinimap);
    m_targetPicture = ImgTargetMinimap->Picture();
    AdaptTargetPicture();
    ExtractTargetColors();
    m_state.TargetImagePath = QFileInfo(path).absoluteFilePath();
    BtnAutoFill->setEnabled(true);
    BtnOpen->setEnabled(true);
    ShowStatus();
}

void TForm1::ExtractTargetColors()
{
    ListTile->Clear();
    // A dithered picture of a map larger than 128 × 128 has colours beyond the corner, too.
    const PixelGrid picture = PixelGridOfImage(m_targetPicture);
    const QVector<TargetColor> colors = Dithering() ? ::ExtractAllTargetColors(picture) : ::ExtractTargetColors(picture);
    QStringList tileRows;
    tileRows.reserve(colors.size());
    QStringList colorRows;
    colorRows.reserve(colors.size());
    for (const TargetColor &color : colors) {
        tileRows << QStringLiteral("0");
        colorRows << QString::number(color.color);
    }
    ListTile->SetItems(tileRows, 0);
    GroupBox3->setTitle(tr("타일대입 (%1개)").arg(colors.size()));
    ListColor->SetItems(colorRows);
    ListColor->SetItemIndex(-1);
    ListTile->SetItemIndex(-1);
    BtnPreview->setEnabled(true);
}

// The left button chooses a new picture; the others look up the pixel under the pointer and select
// its row as if it had been clicked in ListColor. Positions outside the picture and colours
// without a row change nothing.
void TForm1::ImgTargetMinimapMouseDown(Qt::MouseButton button, QPoint pos)
{
    if (button == Qt::LeftButton) {
        SelectImage();
        return;
    }
    const QImage &picture = ImgTargetMinimap->Picture();
    if (m_targetPicture.isNull() || !picture.valid(pos))
        return;
    const int row = FindColorRow(ColorValueOfRgb(picture.pixel(pos)));
    if (row < 0)
        return;
    ListColor->SetItemIndex(row);
    ListColorClick();
    QToolTip::hideText();
}

void TForm1::ImgTargetMinimapMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos)
{
    // The comparison is exact: dragging with the right button alone repeats the lookup at each
    // move, while a second button or a modifier key stops it.
    if (buttons == Qt::RightButton && modifiers == Qt::NoModifier)
        ImgTargetMinimapMouseDown(Qt::RightButton, pos);
}

void TForm1::ImgTargetMinimapMouseUp()
{
    ImgTargetMinimap->setToolTip(tr("마우스 오른쪽 버튼을 누르면 해당 픽셀값을 리스트에서 자동으로 찾아줍니다."));
}

// ---- Assignment lists ----

int TForm1::FindColorRow(quint32 color) const
{
    // The number is written the way ExtractTargetColors wrote the rows, so comparing text is
    // enough. The first matching row wins.
    const QString text = QString::number(color);
    const int count = ListColor->Count();
    for (int i = 0; i < count; ++i) {
        if (ListColor->Text(i) == text)
            return i;
    }
    return -1;
}

// Writes both halves of an assignment, the tile number as text and the colour shown for it as row
// data, to the selected row of ListTile. Without a selection it does nothing.
void TForm1::AssignSelectedRow(const QString &tileText, quint32 swatch)
{
    const int row = ListTile->ItemIndex();
    if (row < 0 || row >= ListTile->Count())
        return;
    ListTile->SetText(row, tileText);
    ListTile->SetData(row, swatch);
}

void TForm1::AssignFromTileView()
{
    QWidget *focused = focusWidget();
    const int row = ListTile->ItemIndex();
    if (focused != ListTile && focused != ListColor) {
        // The row looks selected, but a tile goes to it only from the lists: say so.
        if (row >= 0)
            SetStatusHint(tr("No.%1 행에 타일을 대입하지 않았습니다: 입력 상자에 포커스가 있습니다. 목록의 행을 클릭한 뒤 타일을 "
                             "고르십시오.")
                              .arg(row + 1));
        return;
    }
    if (row < 0)
        return;
    AssignSelectedRow(m_deferredTexts.Text(Edit1), ClickedPaletteColor());
    SetStatusHint(QString());
}

// Carries the selection over to ListTile first, so that whatever is assigned next lands in the row
// of the same colour, then passes the colour's code on through Edit2. With no row selected,
// ListTile is deselected too and the rest is skipped.
void TForm1::ListColorClick()
{
    const int row = ListColor->ItemIndex();
    ListTile->SetItemIndex(row);
    if (row < 0)
        return;
    m_deferredTexts.Set(Edit2, ColorCodeText(ListColor->Text(row).toUInt()));
    Button4Click();
    Edit2KeyUp();
}

// The reverse direction only moves the selection and shows the row's tile value for editing; it
// does not run ListColorClick, so Edit2 keeps its text.
void TForm1::ListTileClick()
{
    const int row = ListTile->ItemIndex();
    ListColor->SetItemIndex(row);
    if (row >= 0)
        EdtTileValue->setText(ListTile->Text(row));
}

namespace {

// One row of the two lists: filled in its colour, text in the row font (bold when selected),
// black or white by the fill's brightness so that it reads on every fill.
struct RowPainter {
    RowPainter(QPainter &painter, const QFont &listFont, const QRect &rect, ColorValue fill, bool selected)
        : painter(painter), rect(rect), color(ToQColor(fill)), text(ReadableTextColor(fill)), selected(selected)
    {
        rowFont = listFont;
        rowFont.setBold(selected);
        painter.setFont(rowFont);
        painter.fillRect(rect, color);
    }
    int Width(const QString &shown) const { return QFontMetrics(painter.font()).horizontalAdvance(shown); }
    int RightAligned(const QString &shown) const { return rect.right() + 1 - Width(shown); }
    void Plain(int x, const QString &shown) { WriteText(painter, x, rect.top(), shown, text, color); }
    // "No.n", in the row's colour on the text colour when selected; set smaller where it would
    // run into the other text of the row, which takes `taken` pixels.
    void Number(bool atLeft, int index, int taken)
    {
        const QString shown = QStringLiteral("No.%1").arg(index + 1);
        const int room = rect.width() - taken - 2;
        QFont numberFont = rowFont;
        while (QFontMetrics(numberFont).horizontalAdvance(shown) > room && numberFont.pixelSize() > 6)
            numberFont.setPixelSize(numberFont.pixelSize() - 1);
        painter.setFont(numberFont);
        const int x = atLeft ? rect.left() : rect.right() + 1 - QFontMetrics(numberFont).horizontalAdvance(shown);
        if (selected)
            WriteText(painter, x, rect.top(), shown, color, text);
        else
            WriteText(painter, x, rect.top(), shown, text, color);
        painter.setFont(rowFont);
    }

    QPainter &painter;
    QRect rect;
    QColor color;
    QColor text;
    QFont rowFont;
    bool selected;
};

} // namespace

void TForm1::ListColorDrawItem(QPainter &painter, int index, const QRect &rect, bool selected)
{
    const ColorValue value = ListColor->Text(index).toUInt();
    RowPainter row(painter, ListColor->font(), rect, value, selected);
    const QString code = QLatin1Char('#') + ColorCodeText(value);
    row.Plain(row.RightAligned(code), code);
    row.Number(true, index, row.Width(code));
}

void TForm1::ListTileDrawItem(QPainter &painter, int index, const QRect &rect, bool selected)
{
    RowPainter row(painter, ListTile->font(), rect, ListTile->Data(index), selected);
    const int tile = ListTile->Text(index).toInt();
    const QString pair = QStringLiteral("(%1,%2)").arg(tile % 16).arg(tile / 16);
    row.Plain(rect.left(), pair);
    row.Number(false, index, row.Width(pair));
}

// Up and Down in the edit field walk through ListTile, stopping at both ends: with 5 rows, Down on
// row 4 stays there. With nothing selected, either key goes to row 0.
void TForm1::EdtTileValueKeyDown(int key)
{
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return;
    const int count = ListTile->Count();
    if (count == 0)
        return;
    int row = ListTile->ItemIndex();
    if (row < 0)
        row = 0;
    else if (key == Qt::Key_Up)
        row = qMax(row - 1, 0);
    else
        row = qMin(row + 1, count - 1);
    ListTile->SetItemIndex(row);
    // Brings ListColor and the edit field to the new row; the text is selected afterwards so that
    // typing replaces it.
    ListTileClick();
    EdtTileValue->selectAll();
}

void TForm1::EdtTileValueKeyUp(int key)
{
    if (key == Qt::Key_Up || key == Qt::Key_Down)
        EdtTileValue->selectAll();
}

bool TForm1::EdtTileValueKeyPress(QChar key)
{
    if (key != QChar(13) || ListTile->Count() == 0)
        return false;
    const int row = ListTile->ItemIndex();
    if (row < 0)
        return true;
    const TypedTile typed = ReadTypedTile(EdtTileValue->text(), m_state.TileTable);
    // A value no map can hold is refused here, naming the row, not later at the apply.
    if (!TileValueFitsInMap(typed.tileText.toLongLong())) {
        const int highest = HighestListedTile(m_state.TileTable);
        throw CommandError(tr("No.%1: 타일 값 %2은(는) 맵에 쓸 수 없어 대입하지 않았습니다. 맵의 타일 값은 0부터 65535까지이고, "
                              "%3 지형의 타일은 0부터 %4까지입니다.")
                               .arg(row + 1)
                               .arg(typed.tileText, m_state.CurrentTileset)
                               .arg(qMax(highest, 0)));
    }
    ListTile->SetText(row, typed.tileText);
    if (typed.lineColorText) {
        // The table's colour text as it stands, then what that number is.
        const qint32 value = typed.tileText.toInt();
        bool isNumber = false;
        const quint32 color = typed.lineColorText->toUInt(&isNumber);
        const QString tile = QStringLiteral("%1 (%2,%3)").arg(value).arg(value % 16).arg(value / 16);
        const QString meaning =
            isNumber ? tr("타일 %1의 미니맵 색상 값입니다 (#%2). 이 색이 행의 견본이 됩니다.").arg(tile, ColorCodeText(color))
                     : tr("타일 %1의 미니맵 색상 값입니다.").arg(tile);
        m_dialogs->Message(
            {*typed.lineColorText + QStringLiteral("\r\n") + meaning, ApplicationTitle(), MessageIcon::None, MessageButtons::Ok});
    }
    ListTile->SetData(row, typed.swatch);
    if (!typed.fault.isEmpty())
        throw CommandError(typed.fault);
    return true;
}

// ---- Automatic fill ----

void TForm1::BtnAutoFillClick()
{
    AutoFillAssignments();
}

// Plays the user's clicks for each colour row: select the colour, click the palette, click the
// tiles. The inner block ends before the closing message, so list updates and painting are back on
// when the box opens.
void TForm1::AutoFillAssignments()
{
    {
        // The pointer, for the pick frame of each row, is asked for at the start and after each
        // repaint: a frame is seen only when the window paints, and each question is a round
        // trip to the display server.
        const auto forgetPointer = qScopeGuard([this] { m_pointerDuringFill.reset(); });
        RepaintThrottle throttle(this, {ListColor, ListTile}, m_deferredTexts, [this] { m_pointerDuringFill = QCursor::pos(); });
        const int count = ListColor->Count();
        for (int i = 0; i < count; ++i) {
            // The flag can change while ProcessEvents runs handlers, so it is checked before each
            // row.
            if (m_closing)
                break;
            ListTile->setFocus();
            // The row must be selected first, since ListColorClick reads the current index.
            ListColor->SetItemIndex(i);
            ListColorClick();
            ImgPaletteClick(nullptr);
            ImgTilesClick(nullptr);
            throttle.ProcessEvents();
        }
    }
    const QString first = tr("최적화를 위해 미리보기를 그리지 않습니다.");
    const QString second = tr("좌측 색상표를 클릭하여 갱신하여주시기 바랍니다.");
    const QFontMetrics metrics(ImgTiles->font());
    const int width = metrics.horizontalAdvance(second);
    TileListPicture &tiles = ImgTiles->Canvas();
    // An empty canvas has no height to keep, so it takes the view's, at least 1 pixel; otherwise
    // only the width changes, to fit the second line.
    if (tiles.IsNull())
        tiles.Fill(QSize(width, qMax(1, ImgTiles->height())), Qt::white);
    else
        tiles.Resize(QSize(width, tiles.Size().height()), Qt::white);
    tiles.DrawText(QPoint(0, 0), first, ImgTiles->font(), Qt::black, Qt::white);
    tiles.DrawText(QPoint(0, metrics.height()), second, ImgTiles->font(), Qt::black, Qt::white);
    ImgTiles->resize(tiles.Size());
    ImgTiles->Changed();
    // The view shows the two lines now, no tiles to choose, until a palette colour is clicked.
    m_tilesInView = 0;
    m_dialogs->Message({tr("자동채우기가 완료되었습니다.\r\n알맞게 변환되었는지 검토해주시기 바랍니다."), ApplicationTitle(),
                        MessageIcon::None, MessageButtons::Ok});
}

// ---- Result preview ----

void TForm1::BtnPreviewClick()
{
    if (!m_previewShown) {
        ImgPreviewMinimap->resize(ImgTargetMinimap->size());
        if (ImgPreviewMinimap->Picture().isNull()) {
            QImage blank(ImgTargetMinimap->size(), QImage::Format_RGB32);
            blank.fill(Qt::white);
            ImgPreviewMinimap->SetPicture(blank);
        }
        QHash<quint32, int> rows;
        rows.reserve(ListColor->Count());
        for (int i = ListColor->Count() - 1; i >= 0; --i)
            rows.insert(ListColor->Text(i).toUInt(), i);
        QImage &preview = ImgPreviewMinimap->Canvas();
        const int width = qMin(m_targetPicture.width(), 128);
        const int height = qMin(m_targetPicture.height(), 128);
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                const auto found = rows.constFind(ColorValueOfRgb(m_targetPicture.pixel(x, y)));
                if (found != rows.constEnd() && preview.valid(x, y))
                    preview.setPixelColor(x, y, ToQColor(ListTile->Data(found.value())));
            }
        }
        ImgPreviewMinimap->Changed();
        m_previewShown = true;
        BtnPreview->setText(tr("원래대로"));
        // Over the target picture, under the palette, which covers the area's top when tall.
        ImgPreviewMinimap->show();
        ImgPreviewMinimap->stackUnder(ImgPalette);
        return;
    }
    LoadPictureFile(m_state.TargetImagePath, ImgTargetMinimap);
    m_targetPicture = ImgTargetMinimap->Picture();
    AdaptTargetPicture();
    m_previewShown = false;
    BtnPreview->setText(tr("결과물 미리보기"));
    ImgPreviewMinimap->hide();
}
