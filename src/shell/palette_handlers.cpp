// The palette, the colour lookup with its tile views, and the nearest-colour ordering.
#include "shell/quorvel_main.h"

#include "assign/random_tile.h"
#include "base/color_value.h"
#include "base/command_error.h"
#include "base/partition_sort.h"
#include "pictures/formats/picture_file.h"
#include "pictures/formats/pixel_grid_image.h"
#include "shell/application_setup.h"
#include "shell/image_view.h"
#include "shell/library_texts.h"
#include "shell/radio_group.h"
#include "shell/tile_list_view.h"
#include "shell/window_drawing.h"
#include "tileset/nearest_order.h"
#include "tileset/palette.h"
#include "tileset/palette_state.h"
#include "tileset/tile_table.h"
#include "tileset/tileset_files.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>
#include <vector>

// ---- Palette ----

void TForm1::BuildPalette()
{
    const QString orderPath = DataFile(PaletteOrderFileName(m_state.CurrentTileset, m_state.PaletteOrder));
    const std::optional<DataFileCache::OrderFile> order = m_cache.Order(orderPath);
    // A missing order file ends the build before anything is replaced: the drawn palette, its
    // size, the tile table and the loaded sheet page stay as they were.
    if (!order) {
        m_dialogs->Message({MissingPaletteFileMessage(orderPath), ApplicationTitle(), MessageIcon::None, MessageButtons::Ok});
        return;
    }
    // The canvas takes the new palette before the view is resized and told of the change, because
    // the view draws from m_palette.Picture().
    m_palette.NewPalette(order->lines, order->colors, m_state.PaletteBackground);
    ImgPalette->resize(m_palette.Size());
    ImgPalette->Changed();
    // The resize leads here as well through PaletteEvent, but Qt sends no resize event when the
    // size stays the same and holds it back while the widget is hidden, so the area is fitted
    // directly too.
    FitPaletteArea();
    m_state.TileTable = m_cache.Table(DataFile(TileTableFileName(m_state.CurrentTileset)));
    // The page number alone does not tell tilesets apart. Without this reset EnsureTileSheet would
    // keep the former tileset's sheet whenever the page matched.
    m_state.LoadedSheetPage = 0;
}

void TForm1::RadioGroup1Click()
{
    // An index outside 0 to 2, such as -1 for no choice, leaves the order and the drawn palette
    // alone.
    const int index = RadioGroup1->ItemIndex();
    if (index < 0 || index > 2)
        return;
    m_state.PaletteOrder = PaletteOrderOfItem(index);
    BuildPalette();
}

void TForm1::RadioGroup2Click()
{
    const int index = RadioGroup2->ItemIndex();
    if (index < 0 || index > 7)
        return;
    // The tileset is stored first: the palette, the tile table, the sheets and the dithering below
    // all look up their files by it.
    m_state.CurrentTileset = TilesetOfItem(index);
    TerrainMayHaveChanged();
    BuildPalette();
    ShowDemoNotice();
    // A dithered picture is made of the chosen tileset's colours.
    if (Dithering())
        ReloadTargetPicture();
    // BuildPalette has just drawn the new tileset in the order of its file, so a nearest-colour
    // result is made again from the typed colour.
    if (RadioGroup1->ItemIndex() == OrderResult)
        Button4Click();
}

// ---- Colour lookup and tile views ----

namespace {

const QColor TileListGrey(128, 128, 128);

// 264 by (K div 8 + 1) × 33, as high as a view can be.
QSize TileListSize(int count)
{
    // Eight columns of 33 make the 264. The division leaves room for one more row after a full
    // one: 7 tiles give 33, 8 give 66, and no tiles still give 33. The product is formed in 64
    // bits so that a huge count is cut to Qt's limit instead of overflowing.
    return QSize(264, int(qMin<qint64>((qint64(count) / 8 + 1) * 33, QWIDGETSIZE_MAX)));
}

} // namespace

void TForm1::ImgPaletteClick(QObject *Sender)
{
    // Without a sender the program itself picks the first cell, which after Button4Click holds the
    // nearest colour.
    const QPoint point = Sender ? ImgPalette->LastMousePos() : QPoint(1, 1);
    const QPoint corner = PaletteCellCornerAt(point, ImgPalette->size());
    const int cx = corner.x();
    const int cy = corner.y();
    // As PaletteClickColor reads it, from the palette's sample point of the cell.
    const std::optional<ColorValue> sample = m_palette.CellSample(corner + QPoint(1, 1));
    // A cell showing the background counts as empty, except the first one. After Button4Click the
    // background is the typed colour, so an exact match stands in the first cell and looks just
    // like the background.
    if (!sample || (*sample == m_state.PaletteBackground && corner != QPoint(0, 0)))
        return;
    const ColorValue color = *sample;
    ImgPalette->Refresh();
    ImgPalette->DrawFrame(QRect(cx, cy, 13, 13));

    // The swatch also stores the choice: ClickedPaletteColor reads the colour back from its pixel
    // (1, 1).
    PaintSwatch(Image5->Canvas(), 34, 1, color);
    Image5->Changed();

    // The tile list picture, grey at its present size; a colour whose line is missing or
    // whose count does not read stops here, and the view then holds no tiles.
    const ColorTiles tiles = m_colorTiles.Read(m_state.TileTable, color);
    TileListPicture &list = ImgTiles->Canvas();
    list.Fill(list.IsNull() ? ImgTiles->size() : list.Size(), TileListGrey);
    // Set to zero before the possible throw, because m_state.ColorTiles then still lists the
    // former colour's tiles and a mouse click must not choose one of them.
    m_tilesInView = 0;
    if (!tiles.countRead) {
        ImgTiles->Changed();
        throw CommandError(tiles.fault);
    }
    m_deferredTexts.Set(Label3, tr("해당:%1개").arg(tiles.countText));
    m_deferredTexts.Set(Label4, QLatin1Char('#') + ColorCodeText(color));
    m_state.ColorTiles = tiles.entriesText;

    const QSize size = TileListSize(tiles.count);
    ImgTiles->resize(size);
    list.Resize(size, TileListGrey);
    for (int i = 0; i < int(tiles.tiles.size()); ++i) {
        const TileEntry &entry = tiles.tiles[i];
        // Called by the program, the loop only counts the tiles; no sheet is read and nothing is
        // drawn.
        if (Sender) {
            EnsureTileSheet(entry.group);
            const std::optional<QPoint> square = TileSquareOnSheet(entry.index, entry.group);
            // EnsureTileSheet leaves another page loaded when the file is missing, so the page is
            // compared before m_sheet is used. Tile 10 goes to column 2 of row 1, at (66, 33).
            if (square && m_state.LoadedSheetPage == SheetPageOfGroup(entry.group))
                list.DrawTile(QPoint((i % 8) * 33, (i / 8) * 33), m_sheet, *square);
        }
        // A tile whose picture could not be drawn still counts, so its grey place can be clicked.
        m_tilesInView = i + 1;
    }
    ImgTiles->Changed();
    if (!tiles.fault.isEmpty())
        throw CommandError(tiles.fault);
    // Kept without a frame, so that ImgTilesClick can put it back and erase the frame of the tile
    // chosen before.
    m_state.TilesViewSnapshot = list;
}

void TForm1::EnsureTileSheet(int group)
{
    // One page is held at a time. A missing file is not reported to the caller, who has to compare
    // LoadedSheetPage with the wanted page afterwards.
    const int page = SheetPageOfGroup(group);
    if (page == m_state.LoadedSheetPage)
        return;
    const QString path = DataFile(TileSheetFileName(m_state.CurrentTileset, page));
    if (QFileInfo::exists(path)) {
        LoadPictureFile(path, Image1);
        m_sheet = Image1->Picture().convertToFormat(QImage::Format_RGB32);
        // Recorded only after m_sheet holds the page; if the loading throws, the former page and
        // its number still belong together.
        m_state.LoadedSheetPage = page;
        return;
    }
    DrawSheetMissingLines();
}

void TForm1::DrawSheetMissingLines()
{
    QFont dotum = font();
    dotum.setFamily(QStringLiteral("돋움"));
    TileListPicture &list = ImgTiles->Canvas();
    list.DrawText(QPoint(0, 0), tr("PNG팩을 다운로드받으시면 미리보기 가능합니다."), dotum, Qt::black);
    list.DrawText(QPoint(0, 16), tr("(우클릭시 바로 다운로더 실행 : 약 14mb)"), dotum, Qt::black);
    ImgTiles->Changed();
}

void TForm1::LoadPictureFile(const QString &path, TImage *destination)
{
    // Qt stacks override cursors, so this one is taken off exactly once on either way out;
    // otherwise the wait cursor would remain after a failed read.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        destination->SetPicture(ImageOfPixelGrid(ReadPictureFile(path, [](const QString &file, const QString &reason) {
            return QCoreApplication::translate("Messages", "그림 파일을 읽을 수 없습니다: %1 (%2)")
                .arg(file, ShownLibraryText(reason));
        })));
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}

void TForm1::ShowTile(int group, int index, bool withPictures)
{
    m_deferredTexts.Set(Label1, QStringLiteral("X: %1").arg(index));
    m_deferredTexts.Set(Label2, QStringLiteral("Y: %1").arg(group));
    // A group has 16 numbers: index 5 of group 3 is tile 53.
    m_deferredTexts.Set(Edit1, QString::number(group * 16 + index));
    if (!withPictures)
        return;
    EnsureTileSheet(group);
    const std::optional<QPoint> corner = TileSquareOnSheet(index, group);
    if (m_state.LoadedSheetPage != SheetPageOfGroup(group) || !corner)
        return;
    const QRect square(*corner, QSize(32, 32));
    QImage enlarged = FramedPicture(QImage(), 34, 34);
    QImage preview = FramedPicture(QImage(), 98, 98);
    {
        // The block ends the painter before the picture is passed on. The tile starts at (1, 1),
        // which leaves a border of one pixel around its 32 within the 34.
        QPainter painter(&enlarged);
        painter.drawImage(QPoint(1, 1), m_sheet, square);
    }
    {
        // Nine copies of the tile, 3 × 32 plus the border making 98. Copy 5 lies in column 2 of
        // row 1, at (65, 33).
        QPainter painter(&preview);
        for (int k = 0; k < 9; ++k)
            painter.drawImage(QPoint(1 + 32 * (k % 3), 1 + 32 * (k / 3)), m_sheet, square);
    }
    Image2->SetPicture(FramedPicture(enlarged, 34, 34));
    Image3->SetPicture(FramedPicture(preview, 98, 98));
}

void TForm1::ImgTilesClick(QObject *Sender)
{
    const QPoint point = Sender ? ImgTiles->LastMousePos() : ImgTiles->mapFromGlobal(PointerPosition());
    const QStringList entries = m_state.ColorTiles.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const int n = int(entries.size());
    std::optional<int> cell;
    if (Sender) {
        m_random->reseedFromClock();
        // Only a cell that the view lays out as a tile chooses one.
        if (point.x() >= 0 && point.y() >= 0 && point.x() / 33 < 8) {
            // Point (70, 40) gives column 2 and row 1, so tile 10. Without the column check above,
            // a point right of the eighth column would count as a tile of the next row.
            const qint64 clicked = point.x() / 33 + 8 * qint64(point.y() / 33);
            // Both limits are needed: n keeps the index inside entries, m_tilesInView inside what
            // the view shows.
            if (clicked < qMin(n, m_tilesInView))
                cell = int(clicked);
        }
    } else {
        // A choice past the last tile is drawn again, so that a colour with tiles always
        // gets one of its own.
        cell = ChooseRandomTile(n, *m_random);
    }
    // No tile chosen: nothing changes, the row included.
    if (!cell)
        return;
    // Taken from the swatch, so ImgPaletteClick must have run for the colour whose entries are
    // listed.
    const ColorValue color = ClickedPaletteColor();
    const TileEntry entry = ReadTileEntry(entries[*cell], color, m_state.TileTable);
    ShowTile(entry.group, entry.index, Sender != nullptr);
    ImgTiles->SetPicture(m_state.TilesViewSnapshot);
    // The remainder takes the point back to its cell's corner: x = 70 gives 66.
    ImgTiles->DrawFrame(QRect(point.x() - point.x() % 33, point.y() - point.y() % 33, 32, 32));
    AssignFromTileView();
}

QPoint TForm1::PointerPosition() const
{
    return m_pointerDuringFill ? *m_pointerDuringFill : QCursor::pos();
}

void TForm1::ImgTilesMouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        ImgTilesDblClick();
}

void TForm1::Edit1Click()
{
    Edit1->selectAll();
    QApplication::clipboard()->setText(Edit1->text());
}

void TForm1::Image321Click()
{
    // The position is read as a tile directly, x as the index and y as the group: a click at (5,
    // 3) shows tile 53.
    const QPoint point = Image321->LastMousePos();
    ShowTile(point.y(), point.x(), true);
}

// ---- Colour code entry and nearest-colour ordering ----

void TForm1::Button4Click()
{
    // The file's palette is drawn again first, so that the candidates never come from an earlier
    // sorted result.
    BuildPalette();
    const ColorValue typed = ReadColorCode(m_deferredTexts.Text(Edit2));
    const auto distance = NearestColourDistance();
    // The candidates as ReadPaletteCandidates reads them from the drawn palette.
    std::vector<DistanceCandidate> candidates;
    const int viewRows = ImgPalette->height() / PaletteCell;
    candidates.reserve(std::max(0, viewRows) * (PaletteWidth / PaletteCell));
    const ColorValue background = m_state.PaletteBackground;
    // CellSamples covers only the full rows of the canvas, so it is indexed directly only when the
    // view has no more rows than that. Otherwise each cell is asked for singly, and those outside
    // give nothing.
    if (viewRows <= m_palette.Size().height() / PaletteCell) {
        const QVector<ColorValue> &cells = m_palette.CellSamples();
        const int count = viewRows * (PaletteWidth / PaletteCell);
        for (int i = 0; i < count; ++i) {
            const ColorValue q = cells[i];
            if (q != background)
                candidates.push_back({distance(q, typed), q});
        }
    } else {
        for (int row = 0; row < viewRows; ++row) {
            for (int column = 0; column < PaletteWidth / PaletteCell; ++column) {
                const std::optional<ColorValue> q = m_palette.CellSample(QPoint(PaletteCell * column + 1, PaletteCell * row + 1));
                if (q && *q != background)
                    candidates.push_back({distance(*q, typed), *q});
            }
        }
    }
    // Changed only after the candidates are gathered, since the loops above tell empty cells by
    // the former background.
    m_state.PaletteBackground = typed;
    // Counted before the candidates are moved into the canvas below.
    const int m = int(candidates.size());
    m_palette.NewPicture(PaletteHeightFor(m), typed);
    ImgPalette->resize(m_palette.Size());
    ImgPalette->Changed();
    RadioGroup1->SetItemIndex(OrderResult);
    // SortByDistance's partition sort; squares, then crosses, over the view's rows.
    m_palette.DrawNearestOrder(std::move(candidates), ImgPalette->height() / PaletteCell);
    ImgPalette->Changed();
    // Also needed when the height did not change: it scrolls back to the first row, where the
    // nearest colours are.
    FitPaletteArea();
}

bool TForm1::Edit2KeyPress(QChar key)
{
    // 13 is the carriage return of the Enter key. The true returned below makes eventFilter keep
    // the key from the field.
    if (key != QChar(13))
        return false;
    Button4Click();
    return true;
}

void TForm1::Edit2KeyUp()
{
    PaintSwatch(ImgTargetColor->Canvas(), 16, 1, ReadColorCode(m_deferredTexts.Text(Edit2)));
    ImgTargetColor->Changed();
}

ColorValue TForm1::ClickedPaletteColor() const
{
    const QImage &swatch = Image5->Picture();
    // Before a first swatch is painted there may be no pixel (1, 1); the answer is then 0.
    return swatch.valid(1, 1) ? ColorValueOfRgb(swatch.pixel(1, 1)) : 0;
}
