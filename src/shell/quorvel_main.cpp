#include "shell/quorvel_main.h"

#include "shell/application_setup.h"
#include "shell/command_error.h"
#include "shell/image_view.h"
#include "shell/owner_drawn_list.h"
#include "shell/palette_canvas.h"
#include "shell/picture_file.h"
#include "shell/radio_group.h"
#include "map/archive_registration.h"
#include "map/map_scenario.h"
#include "map/scenario_sections.h"
#include "map/scratch_folder.h"
#include "updater/update_launcher.h"
#include "about/about_arguments.h"
#include "about/about_box.h"
#include "assign/assignment_file.h"
#include "assign/assignment_table.h"
#include "assign/random_tile.h"
#include "assign/target_colors.h"
#include "assign/tile_value_entry.h"
#include "tileset/color_value.h"
#include "tileset/nearest_order.h"
#include "tileset/partition_sort.h"
#include "tileset/data_file.h"
#include "tileset/data_generation.h"
#include "tileset/palette.h"
#include "tileset/palette_state.h"
#include "tileset/tileset_files.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolTip>

namespace {

QColor ToQColor(ColorValue value)
{
    return QColor::fromRgb(RgbOfColorValue(value));
}

// Fills a rectangle without a painter; the fill draws small swatches for thousands of rows.
void FillRect(QImage &picture, const QRect &rect, QRgb rgb)
{
    const QRect area = rect.intersected(picture.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        std::fill(line + area.left(), line + area.right() + 1, rgb);
    }
}

// A picture filled black with a square of one colour inset by one pixel: a black frame.
QImage Swatch(int size, int inset, ColorValue color)
{
    QImage swatch(size, size, QImage::Format_RGB32);
    swatch.fill(qRgb(0, 0, 0));
    FillRect(swatch, QRect(inset, inset, size - 2 * inset, size - 2 * inset), RgbOfColorValue(color));
    return swatch;
}

// A picture of the given size with a black frame on its outermost pixels.
QImage FramedPicture(const QImage &existing, int width, int height)
{
    QImage picture = existing.size() == QSize(width, height) ? existing : QImage(width, height, QImage::Format_RGB32);
    if (existing.size() != QSize(width, height))
        picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, width - 1, height - 1);
    return picture;
}

// Draws text with its top-left corner at (x, y); an invalid background leaves what is under it.
void WriteText(QPainter &painter, int x, int y, const QString &text, const QColor &color, const QColor &background = QColor())
{
    const QFontMetrics metrics(painter.font());
    if (background.isValid())
        painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), background);
    painter.setPen(color);
    painter.drawText(x, y + metrics.ascent(), text);
}

class RepaintThrottle {
public:
    explicit RepaintThrottle(QWidget *window) : m_window(window)
    {
        m_window->setUpdatesEnabled(false);
        m_clock.start();
    }
    ~RepaintThrottle() { m_window->setUpdatesEnabled(true); }

    // Events are let through every few milliseconds, well within a frame, so that a close
    // or a click is seen at once; a pass over an empty event queue costs more than a row.
    // Painting happens at most about once per frame.
    void ProcessEvents()
    {
        const qint64 now = m_clock.elapsed();
        if (now - m_lastEvents < 4)
            return;
        m_lastEvents = now;
        if (now - m_lastPaint >= 16) {
            m_window->setUpdatesEnabled(true);
            QCoreApplication::processEvents();
            m_window->setUpdatesEnabled(false);
            m_lastPaint = now;
        } else {
            QCoreApplication::processEvents();
        }
    }

private:
    QWidget *m_window;
    QElapsedTimer m_clock;
    qint64 m_lastEvents = -1000;
    qint64 m_lastPaint = 0;
};

} // namespace

ProgramPaths ProgramPaths::ForProgram(const QString &programFolder, const QString &dataFolderOverride)
{
    ProgramPaths paths;
    paths.ProgramFolder = QDir(programFolder).absolutePath() + QLatin1Char('/');
    paths.DataFolder = dataFolderOverride.isEmpty() ? paths.ProgramFolder + QStringLiteral("data/")
                                                    : QDir(dataFolderOverride).absolutePath() + QLatin1Char('/');
    return paths;
}

TForm1::TForm1(const Options &options, QWidget *parent)
    : QWidget(parent), m_paths(options.paths), m_startProgram(options.startProgram)
{
    if (options.dialogs) {
        m_dialogs = options.dialogs;
    } else {
        m_ownDialogs = std::make_unique<QtUserDialogs>(this);
        m_dialogs = m_ownDialogs.get();
    }
    SetRandomSource(options.random);
    CreateControls();
    ImgPalette->SetSource([this]() -> const QImage & { return m_palette.Picture(); });
    CreateAssignmentMenu();
    ConnectEvents();
    Run([this] { FormCreate(); });
}

TForm1::~TForm1() = default;

void TForm1::SetRandomSource(RandomSource *random)
{
    if (random) {
        m_random = random;
    } else {
        if (!m_ownRandom)
            m_ownRandom = MakeClockSeededRandom();
        m_random = m_ownRandom.get();
    }
}

bool TForm1::Run(const std::function<void()> &command)
{
    try {
        command();
        return true;
    } catch (const CommandError &error) {
        ShowCommandError(error.message());
    } catch (const std::exception &error) {
        ShowCommandError(QString::fromLocal8Bit(error.what()));
    }
    return false;
}

void TForm1::ShowCommandError(const QString &message)
{
    m_dialogs->Message({ErrorBoxText(message), ApplicationTitle(), MessageIcon::Error, MessageButtons::Ok});
}

QString TForm1::DataFile(const QString &name) const
{
    return m_paths.DataFolder + name;
}

void TForm1::ConnectEvents()
{
    connect(RadioGroup2, &TRadioGroup::ItemChosen, this, [this] { Run([this] { RadioGroup2Click(); }); });
    connect(RadioGroup1, &TRadioGroup::ItemChosen, this, [this] { Run([this] { RadioGroup1Click(); }); });
    connect(ImgPalette, &TImage::Clicked, this, [this] { Run([this] { ImgPaletteClick(ImgPalette); }); });
    connect(ImgTiles, &TImage::Clicked, this, [this] { Run([this] { ImgTilesClick(ImgTiles); }); });
    connect(ImgTiles, &TImage::MouseDown, this,
            [this](Qt::MouseButton button) { Run([this, button] { ImgTilesMouseDown(button); }); });
    connect(Image321, &TImage::Clicked, this, [this] { Run([this] { Image321Click(); }); });
    connect(BtnSearchHTML, &QPushButton::clicked, this, [this] { Run([this] { Button4Click(); }); });
    connect(ImgTargetMinimap, &TImage::MouseDown, this, [this](Qt::MouseButton button, Qt::MouseButtons, Qt::KeyboardModifiers, QPoint pos) {
        Run([=] { ImgTargetMinimapMouseDown(button, pos); });
    });
    connect(ImgTargetMinimap, &TImage::MouseMove, this, [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos) {
        Run([=] { ImgTargetMinimapMouseMove(buttons, modifiers, pos); });
    });
    connect(ImgTargetMinimap, &TImage::MouseUp, this, [this] { Run([this] { ImgTargetMinimapMouseUp(); }); });
    connect(ListColor, &TOwnerDrawnList::UserClicked, this, [this] { Run([this] { ListColorClick(); }); });
    connect(ListTile, &TOwnerDrawnList::UserClicked, this, [this] { Run([this] { ListTileClick(); }); });
    ListColor->SetDrawItem([this](QPainter &painter, int index, const QRect &rect, bool selected) {
        ListColorDrawItem(painter, index, rect, selected);
    });
    ListTile->SetDrawItem([this](QPainter &painter, int index, const QRect &rect, bool selected) {
        ListTileDrawItem(painter, index, rect, selected);
    });
    for (TOwnerDrawnList *list : {ListColor, ListTile}) {
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this, [this, list](QPoint pos) { ShowAssignmentMenu(list, pos); });
    }
    connect(BtnAutoFill, &QPushButton::clicked, this, [this] { Run([this] { BtnAutoFillClick(); }); });
    connect(BtnPreview, &QPushButton::clicked, this, [this] { Run([this] { BtnPreviewClick(); }); });
    connect(BtnOpen, &QPushButton::clicked, this, [this] { Run([this] { BtnOpenClick(); }); });
    connect(BtnConvert, &QPushButton::clicked, this, [this] { Run([this] { BtnConvertClick(); }); });
    connect(BtnSave, &QPushButton::clicked, this, [this] { Run([this] { BtnSaveClick(); }); });
    connect(BtnUpdate, &QPushButton::clicked, this, [this] { Run([this] { BtnUpdateClick(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { Run([this] { XiButton1Click(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { Run([this] { Button1Click(); }); });
    connect(Button3, &QPushButton::clicked, this, [this] { Run([this] { Button3Click(); }); });
    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);
    EdtTileValue->installEventFilter(this);
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit1 && event->type() == QEvent::MouseButtonRelease) {
        Run([this] { Edit1Click(); });
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QChar typed = key->text().isEmpty() ? QChar() : key->text().front();
        if (watched == Edit2) {
            bool consumed = false;
            if (!typed.isNull())
                Run([&] { consumed = Edit2KeyPress(typed); });
            return consumed;
        }
        if (watched == EdtTileValue) {
            Run([&] { EdtTileValueKeyDown(key->key()); });
            bool consumed = false;
            if (!typed.isNull())
                Run([&] { consumed = EdtTileValueKeyPress(typed); });
            return consumed;
        }
    }
    if (event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == Edit2 && !key->isAutoRepeat())
            Run([this] { Edit2KeyUp(); });
        if (watched == EdtTileValue)
            Run([&] { EdtTileValueKeyUp(key->key()); });
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    m_closing = true;
    QWidget::closeEvent(event);
}

// ---- Start-up ----

void TForm1::FormCreate()
{
    if (!QFileInfo::exists(DataFile(TileTableFileName(QStringLiteral("Jungle"))))) {
        m_dialogs->Message({QStringLiteral("데이터에 문제가 있어 실행될 수 없습니다."), QString(), MessageIcon::Warning, MessageButtons::Ok});
        return;
    }
    m_started = true;
    RegisterArchiveControl();
    m_state.TileTable = m_cache.Table(DataFile(TileTableFileName(QStringLiteral("Jungle"))));
    DrawStartCaption(Image3, QStringLiteral(" 3x3 Preview"), QStringLiteral("(게임상모습)  "));
    DrawStartCaption(ImgTargetMinimap, QStringLiteral(" Minimap Image"), QStringLiteral("희망 미니맵이미지 선택"));
    BuildPalette();
    RadioGroup1->SetItemEnabled(2, false);
    m_state.LastImageFolder.clear();
    m_state.LastMapFolder.clear();
}

void TForm1::DrawStartCaption(TImage *image, const QString &english, const QString &korean)
{
    QImage picture(image->size(), QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setFont(font());
    const int h = QFontMetrics(painter.font()).height();
    painter.fillRect(QRect(QPoint(1, 1), QPoint(picture.width() - 2, h - 1)), QColor(128, 128, 128));
    QFont verdana = painter.font();
    verdana.setFamily(QStringLiteral("verdana"));
    painter.setFont(verdana);
    WriteText(painter, 2, 1, english, Qt::white, QColor(128, 128, 128));
    const int h2 = QFontMetrics(painter.font()).height();
    WriteText(painter, 0, h2, korean, Qt::white, Qt::black);
    painter.end();
    image->SetPicture(picture);
}

// ---- Palette ----

void TForm1::BuildPalette()
{
    const QString orderPath = DataFile(m_state.CurrentTileset + QLatin1Char('_') + m_state.PaletteOrder + QStringLiteral(".db"));
    const std::optional<DataFileCache::OrderFile> order = m_cache.Order(orderPath);
    if (!order) {
        m_dialogs->Message({MissingPaletteFileMessage(orderPath), ApplicationTitle(), MessageIcon::None, MessageButtons::Ok});
        return;
    }
    m_palette.NewPalette(order->lines, order->colors, m_state.PaletteBackground);
    ImgPalette->resize(m_palette.Size());
    ImgPalette->Changed();
    m_state.TileTable = m_cache.Table(DataFile(TileTableFileName(m_state.CurrentTileset)));
    m_state.LoadedSheetPage = 0;
}

void TForm1::RadioGroup1Click()
{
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
    m_state.CurrentTileset = TilesetOfItem(index);
    BuildPalette();
    if (RadioGroup1->ItemIndex() == OrderResult)
        Button4Click();
}

// ---- Colour lookup and tile views ----

void TForm1::ImgPaletteClick(QObject *Sender)
{
    const QPoint point = Sender ? ImgPalette->LastMousePos() : QPoint(1, 1);
    const QPoint corner = PaletteCellCornerAt(point, ImgPalette->size());
    const int cx = corner.x();
    const int cy = corner.y();
    // As PaletteClickColor reads it, from the palette's sample point of the cell.
    const std::optional<ColorValue> sample = m_palette.CellSample(corner + QPoint(1, 1));
    if (!sample || (*sample == m_state.PaletteBackground && corner != QPoint(0, 0)))
        return;
    const ColorValue color = *sample;
    ImgPalette->Refresh();
    ImgPalette->DrawFrame(QRect(cx, cy, 13, 13));

    Image5->SetPicture(Swatch(34, 1, color));

    const QString value = m_state.TileTable.value(color);
    const QStringList pieces = SplitDropEmpty(value, QLatin1Char('|'));
    if (pieces.isEmpty()) {
        QImage grey = ImgTiles->Picture().isNull() ? QImage(ImgTiles->size(), QImage::Format_RGB32) : ImgTiles->Picture();
        grey.fill(QColor(128, 128, 128));
        ImgTiles->SetPicture(grey);
        throw CommandError(QStringLiteral("색상 %1에 해당하는 타일 정보가 없습니다").arg(color));
    }
    const QString countText = pieces.value(0);
    const QString entriesText = pieces.value(1);
    const int count = ReadDecimalOrThrow(countText);
    Label3->setText(QStringLiteral("해당:") + countText + QStringLiteral("개"));
    Label4->setText(QLatin1Char('#') + ColorCodeText(color));
    m_state.ColorTiles = entriesText;

    QImage list(264, (qMax(count, 0) / 8 + 1) * 33, QImage::Format_RGB32);
    list.fill(QColor(128, 128, 128));
    ImgTiles->resize(list.size());
    ImgTiles->SetPicture(list);
    const QStringList entries = SplitDropEmpty(entriesText, QLatin1Char(';'));
    for (int i = 0; i < count; ++i) {
        if (i >= entries.size())
            throw CommandError(QStringLiteral("타일 개수가 목록보다 많습니다: %1").arg(color));
        const TileEntry entry = ReadTileEntry(entries[i], color);
        if (!Sender)
            continue;
        EnsureTileSheet(entry.group);
        if (m_state.LoadedSheetPage == entry.group / 128 + 1) {
            QPainter painter(&ImgTiles->Canvas());
            painter.drawImage(QPoint((i % 8) * 33, (i / 8) * 33), m_sheet, QRect(32 * entry.index, 32 * (entry.group % 128), 32, 32));
            painter.end();
            ImgTiles->update();
        }
    }
    ImgTiles->Changed();
    m_state.TilesViewSnapshot = ImgTiles->Picture();
}

void TForm1::EnsureTileSheet(int group)
{
    const int page = group / 128 + 1;
    if (page == m_state.LoadedSheetPage)
        return;
    const QString path = DataFile(m_state.CurrentTileset + QLatin1Char('_') + QStringLiteral("%1").arg(page, 2, 10, QLatin1Char('0'))
                                  + QStringLiteral(".png"));
    if (QFileInfo::exists(path)) {
        LoadPictureFile(path, Image1);
        m_sheet = Image1->Picture().convertToFormat(QImage::Format_RGB32);
        m_state.LoadedSheetPage = page;
        return;
    }
    DrawSheetMissingLines();
}

void TForm1::DrawSheetMissingLines()
{
    QPainter painter(&ImgTiles->Canvas());
    QFont dotum = font();
    dotum.setFamily(QStringLiteral("돋움"));
    painter.setFont(dotum);
    WriteText(painter, 0, 0, QStringLiteral("PNG팩을 다운로드받으시면 미리보기 가능합니다."), Qt::black);
    WriteText(painter, 0, 16, QStringLiteral("(우클릭시 바로 다운로더 실행 : 약 14mb)"), Qt::black);
    painter.end();
    ImgTiles->Changed();
}

void TForm1::LoadPictureFile(const QString &path, TImage *destination)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        destination->SetPicture(ReadPictureFile(path));
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}

void TForm1::ShowTile(int group, int index, bool withPictures)
{
    Label1->setText(QStringLiteral("X: %1").arg(index));
    Label2->setText(QStringLiteral("Y: %1").arg(group));
    Edit1->setText(QString::number(group * 16 + index));
    if (!withPictures)
        return;
    EnsureTileSheet(group);
    if (m_state.LoadedSheetPage != group / 128 + 1)
        return;
    const QRect square(32 * index, 32 * (group % 128), 32, 32);
    QImage enlarged = FramedPicture(QImage(), 34, 34);
    QImage preview = FramedPicture(QImage(), 98, 98);
    {
        QPainter painter(&enlarged);
        painter.drawImage(QPoint(1, 1), m_sheet, square);
    }
    {
        QPainter painter(&preview);
        for (int k = 0; k < 9; ++k)
            painter.drawImage(QPoint(1 + 32 * (k % 3), 1 + 32 * (k / 3)), m_sheet, square);
    }
    Image2->SetPicture(FramedPicture(enlarged, 34, 34));
    Image3->SetPicture(FramedPicture(preview, 98, 98));
}

void TForm1::ImgTilesClick(QObject *Sender)
{
    const QPoint point = Sender ? ImgTiles->LastMousePos() : ImgTiles->mapFromGlobal(QCursor::pos());
    const QStringList entries = m_state.ColorTiles.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const int n = int(entries.size());
    int cell = n;
    if (Sender) {
        m_random->reseedFromClock();
        const int column = point.x() / 33;
        const int row = point.y() / 33;
        if (column >= 0 && column < 8 && point.y() >= 0)
            cell = column + 8 * row;
    } else {
        // A choice past the last tile is drawn again, so that a colour with tiles always
        // gets one of its own.
        cell = ChooseRandomTile(n, *m_random).value_or(n);
    }
    if (cell >= 0 && cell < n) {
        const TileEntry entry = ReadTileEntry(entries[cell], 0);
        ShowTile(entry.group, entry.index, Sender != nullptr);
        ImgTiles->SetPicture(m_state.TilesViewSnapshot);
        ImgTiles->DrawFrame(QRect(point.x() - point.x() % 33, point.y() - point.y() % 33, 32, 32));
    }
    AssignFromTileView();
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
    const QPoint point = Image321->LastMousePos();
    ShowTile(point.y(), point.x(), true);
}

// ---- Colour code entry and nearest-colour ordering ----

void TForm1::Button4Click()
{
    BuildPalette();
    const ColorValue typed = ReadColorCode(Edit2->text());
    // The candidates as ReadPaletteCandidates reads them from the drawn palette.
    QVector<DistanceCandidate> candidates;
    candidates.reserve(4 * 16 + ImgPalette->height() / PaletteCell * 16);
    const int viewRows = ImgPalette->height() / PaletteCell;
    for (int row = 0; row < viewRows; ++row) {
        for (int column = 0; column < PaletteWidth / PaletteCell; ++column) {
            const std::optional<ColorValue> q = m_palette.CellSample(QPoint(PaletteCell * column + 1, PaletteCell * row + 1));
            if (q && *q != m_state.PaletteBackground)
                candidates.append({ColorDistance(*q, typed), *q});
        }
    }
    m_state.PaletteBackground = typed;
    const int m = int(candidates.size());
    if (m > 0) {
        // SortByDistance's partition sort, over the list's storage directly.
        DistanceCandidate *list = candidates.data();
        PartitionSort(0, m - 1, [list](int i) { return list[i].distance; }, [list](int i, int j) { std::swap(list[i], list[j]); });
    }
    m_palette.NewPicture(PaletteHeightFor(m), typed);
    ImgPalette->resize(m_palette.Size());
    ImgPalette->Changed();
    RadioGroup1->SetItemIndex(OrderResult);
    const int rows = ImgPalette->height() / PaletteCell;
    for (int column = 0; column < PaletteColumns; ++column) {
        for (int row = 0; row < rows; ++row) {
            const int i = PaletteColumns * row + column;
            if (i < m)
                m_palette.FillSquare(i, candidates[i].color);
            else
                m_palette.DrawCross(i);
        }
    }
    ImgPalette->Changed();
}

bool TForm1::Edit2KeyPress(QChar key)
{
    if (key != QChar(13))
        return false;
    Button4Click();
    return true;
}

void TForm1::Edit2KeyUp()
{
    ImgTargetColor->SetPicture(Swatch(16, 1, ReadColorCode(Edit2->text())));
}

// ---- Target picture ----

void TForm1::SelectImage()
{
    OpenDlg.filter = QStringLiteral(
        "가능할것 같은 모든 파일(압축된 PNG추천)|*.bmp;*.wmf;*.emf;*.jfif;*.rle;*.dib;*.win;*.vst;*.vda;*.tga;*.icb;*.tiff;*.tif;"
        "*.fax;*.eps;*.pcx;*.pcc;*.scr;*.rpf;*.rla;*.sgi;*.rgba;*.rgb;*.bw;*.psd;*.pdd;*.ppm;*.pgm;*.pbm;*.cel;*.pic;*.pcd;*.cut;"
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
    ExtractTargetColors();
    m_state.TargetImagePath = QFileInfo(path).absoluteFilePath();
    BtnAutoFill->setEnabled(true);
    BtnOpen->setEnabled(true);
}

void TForm1::ExtractTargetColors()
{
    ListTile->Clear();
    const QVector<TargetColor> colors = ::ExtractTargetColors(m_targetPicture);
    QStringList tileRows;
    tileRows.reserve(colors.size());
    QStringList colorRows;
    colorRows.reserve(colors.size());
    for (const TargetColor &color : colors) {
        tileRows << QStringLiteral("0");
        colorRows << QString::number(color.color);
    }
    ListTile->SetItems(tileRows, 0);
    GroupBox3->setTitle(QStringLiteral("타일대입 (%1개)").arg(colors.size()));
    ListColor->SetItems(colorRows);
    ListColor->SetItemIndex(-1);
    ListTile->SetItemIndex(-1);
    BtnPreview->setEnabled(true);
}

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
    if (buttons == Qt::RightButton && modifiers == Qt::NoModifier)
        ImgTargetMinimapMouseDown(Qt::RightButton, pos);
}

void TForm1::ImgTargetMinimapMouseUp()
{
    ImgTargetMinimap->setToolTip(QStringLiteral("마우스 오른쪽 버튼을 누르면 해당 픽셀값을 리스트에서 자동으로 찾아줍니다."));
}

// ---- Assignment lists ----

int TForm1::FindColorRow(quint32 color) const
{
    const QString text = QString::number(color);
    const int count = ListColor->Count();
    for (int i = 0; i < count; ++i) {
        if (ListColor->Text(i) == text)
            return i;
    }
    return -1;
}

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
    if (focused != ListTile && focused != ListColor)
        return;
    if (ListTile->ItemIndex() < 0)
        return;
    const QImage &swatch = Image5->Picture();
    const quint32 color = swatch.valid(1, 1) ? ColorValueOfRgb(swatch.pixel(1, 1)) : 0;
    AssignSelectedRow(Edit1->text(), color);
}

void TForm1::ListColorClick()
{
    const int row = ListColor->ItemIndex();
    ListTile->SetItemIndex(row);
    if (row < 0)
        return;
    Edit2->setText(ColorCodeText(ListColor->Text(row).toUInt()));
    Button4Click();
    Edit2KeyUp();
}

void TForm1::ListTileClick()
{
    const int row = ListTile->ItemIndex();
    ListColor->SetItemIndex(row);
    if (row >= 0)
        EdtTileValue->setText(ListTile->Text(row));
}

void TForm1::ListColorDrawItem(QPainter &painter, int index, const QRect &rect, bool selected)
{
    const quint32 value = ListColor->Text(index).toUInt();
    const QColor color = ToQColor(value);
    const QColor inverse = ToQColor(0xFFFFFFu - value);
    QFont rowFont = ListColor->font();
    rowFont.setBold(selected);
    painter.setFont(rowFont);
    painter.fillRect(rect, color);
    const QString code = QLatin1Char('#') + ColorCodeText(value);
    const int codeWidth = QFontMetrics(rowFont).horizontalAdvance(code);
    WriteText(painter, rect.right() + 1 - codeWidth, rect.top(), code, inverse, color);
    const QString number = QStringLiteral("No.%1").arg(index + 1);
    if (selected)
        WriteText(painter, rect.left(), rect.top(), number, color, inverse);
    else
        WriteText(painter, rect.left(), rect.top(), number, QColor(0xCC, 0xCC, 0xCC), color);
}

void TForm1::ListTileDrawItem(QPainter &painter, int index, const QRect &rect, bool selected)
{
    const quint32 swatch = ListTile->Data(index);
    const QColor color = ToQColor(swatch);
    const QColor inverse = ToQColor(0xFFFFFFu - swatch);
    QFont rowFont = ListTile->font();
    rowFont.setBold(selected);
    painter.setFont(rowFont);
    painter.fillRect(rect, color);
    const int tile = ListTile->Text(index).toInt();
    WriteText(painter, rect.left(), rect.top(), QStringLiteral("(%1,%2)").arg(tile % 16).arg(tile / 16), inverse, color);
    const QString number = QStringLiteral("No.%1").arg(index + 1);
    const int numberWidth = QFontMetrics(rowFont).horizontalAdvance(number);
    if (selected)
        WriteText(painter, rect.right() + 1 - numberWidth, rect.top(), number, color, inverse);
    else
        WriteText(painter, rect.right() + 1 - numberWidth, rect.top(), number, QColor(0xCC, 0xCC, 0xCC), color);
}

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
    ListTile->SetText(row, typed.tileText);
    if (typed.lineColorText)
        m_dialogs->Message({*typed.lineColorText, ApplicationTitle(), MessageIcon::None, MessageButtons::Ok});
    ListTile->SetData(row, typed.swatch);
    return true;
}

// ---- Automatic fill ----

void TForm1::BtnAutoFillClick()
{
    AutoFillAssignments();
}

void TForm1::AutoFillAssignments()
{
    {
        RepaintThrottle throttle(this);
        const int count = ListColor->Count();
        for (int i = 0; i < count; ++i) {
            if (m_closing)
                break;
            ListTile->setFocus();
            ListColor->SetItemIndex(i);
            ListColorClick();
            ImgPaletteClick(nullptr);
            ImgTilesClick(nullptr);
            throttle.ProcessEvents();
        }
    }
    const QString first = QStringLiteral("최적화를 위해 미리보기를 그리지 않습니다.");
    const QString second = QStringLiteral("좌측 색상표를 클릭하여 갱신하여주시기 바랍니다.");
    const QFontMetrics metrics(ImgTiles->font());
    QImage tiles = ImgTiles->Picture();
    const int width = metrics.horizontalAdvance(second);
    if (tiles.isNull())
        tiles = QImage(width, ImgTiles->height(), QImage::Format_RGB32);
    QImage resized(width, qMax(1, tiles.height()), QImage::Format_RGB32);
    resized.fill(Qt::white);
    {
        QPainter painter(&resized);
        painter.drawImage(0, 0, tiles);
        painter.setFont(ImgTiles->font());
        WriteText(painter, 0, 0, first, Qt::black, Qt::white);
        WriteText(painter, 0, metrics.height(), second, Qt::black, Qt::white);
    }
    ImgTiles->resize(width, resized.height());
    ImgTiles->SetPicture(resized);
    m_dialogs->Message({QStringLiteral("자동채우기가 완료되었습니다.\r\n알맞게 변환되었는지 검토해주시기 바랍니다."), ApplicationTitle(),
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
        BtnPreview->setText(QStringLiteral("원래대로"));
        ImgPreviewMinimap->show();
        ImgPreviewMinimap->raise();
        return;
    }
    LoadPictureFile(m_state.TargetImagePath, ImgTargetMinimap);
    m_targetPicture = ImgTargetMinimap->Picture();
    m_previewShown = false;
    BtnPreview->setText(QStringLiteral("결과물 미리보기"));
    ImgPreviewMinimap->hide();
}

// ---- Data file generation (maintenance, kept out of sight) ----

void TForm1::Button1Click()
{
    const QStringList lines = GenerateTileTable(Image321->Picture(), [this](int row, int lastRow) {
        setWindowTitle(QStringLiteral("%1/%2").arg(row).arg(lastRow));
    });
    WriteDataFile(DataFile(TileTableFileName(QStringLiteral("Jungle"))), lines);
}

void TForm1::Button3Click()
{
    WriteDataFile(DataFile(PaletteOrderFileName(QStringLiteral("Jungle"), QStringLiteral("lumina"))),
                  GenerateBrightnessOrder(ImgPalette->Picture()));
}

// ---- Map files ----

ScratchFolder &TForm1::Scratch()
{
    if (!m_scratch)
        m_scratch = std::make_unique<ScratchFolder>();
    return *m_scratch;
}

QVector<AssignmentRow> TForm1::AssignmentRows() const
{
    QVector<AssignmentRow> rows;
    rows.reserve(ListColor->Count());
    for (int i = 0; i < ListColor->Count(); ++i)
        rows.append({ListColor->Text(i).toUInt(), ListTile->Text(i), ListTile->Data(i)});
    return rows;
}

void TForm1::BtnOpenClick()
{
    OpenDlg.filter = QStringLiteral("Starcraft Map File (*.scm;*.scx)|*.scm;*.scx");
    OpenDlg.title = QStringLiteral("편집할 맵을 열어주십시오.");
    if (!m_state.LastMapFolder.isEmpty())
        OpenDlg.initialDir = m_state.LastMapFolder;
    const QString path = m_dialogs->OpenFile(OpenDlg);
    if (path.isEmpty())
        return;
    m_state.LastMapFolder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    const OpenedMap opened = OpenMapScenario(Scratch(), path);
    m_state.ScenarioData = opened.scenario;
    m_state.MapFilePath = opened.path;
    BtnConvert->setEnabled(true);
}

void TForm1::BtnConvertClick()
{
    try {
        ApplyAssignment(m_state.ScenarioData, m_targetPicture, AssignmentRows(), RadioGroup2->ItemIndex(), [this] {
            m_dialogs->Message({kTilesetNoticeText, kTilesetNoticeCaption, MessageIcon::Question, MessageButtons::Ok});
        });
    } catch (const CommandError &error) {
        // A map of zero width or height still counts as applied.
        if (error.message() == kMessageEmptyMap)
            BtnSave->setEnabled(true);
        throw;
    }
    BtnSave->setEnabled(true);
}

void TForm1::BtnSaveClick()
{
    SaveDlg.filter = QStringLiteral("Starcraft Map File (*.scm;*.scx)|*.scm;*.scx");
    SaveDlg.title = QStringLiteral("저장할 맵을 지정하십시오.");
    const QString path = m_dialogs->SaveFile(SaveDlg);
    if (path.isEmpty())
        return;
    SaveMapScenario(Scratch(), m_state.ScenarioData, m_state.MapFilePath, path);
}

// ---- Updater and About ----

void TForm1::RunUpdateLaunch(int launch)
{
    UpdateLauncherHooks hooks;
    hooks.pickUpdater = [this](const QString &title, const QString &filter) {
        OpenDlg.title = title;
        OpenDlg.filter = filter;
        return m_dialogs->OpenFile(OpenDlg);
    };
    hooks.ask = [this](const QString &question, const QString &caption) {
        return m_dialogs->Message({question, caption, MessageIcon::Question, MessageButtons::YesNo}) == MessageReply::Yes;
    };
    hooks.start = m_startProgram;
    const QString programPath = m_paths.ProgramFolder + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (LaunchUpdater(UpdateLaunch(launch), programPath, LblVersion->text(), hooks))
        close();
}

void TForm1::BtnUpdateClick()
{
    RunUpdateLaunch(int(UpdateLaunch::ProgramUpdate));
}

void TForm1::ImgTilesDblClick()
{
    RunUpdateLaunch(int(UpdateLaunch::PicturePack));
}

void TForm1::XiButton1Click()
{
    // A new dialog for each press, owned by nothing; the one made at start-up stays unused.
    TTheAbout about;
    const AboutArguments arguments = MainWindowAboutArguments(LblVersion->text(), m_paths.DataFolder);
    about.FillAbout(arguments.title, arguments.version, arguments.authors, arguments.date, arguments.link,
                    arguments.description);
    m_dialogs->ShowModal(about);
}
// ---- Assignment files (right-click menu of the two lists) ----

namespace {

FileDialogRequest AssignmentDialog(const QString &title)
{
    return {title, QStringLiteral("Quorvel assignment (*.csv)|*.csv"), QString()};
}

} // namespace

void TForm1::CreateAssignmentMenu()
{
    m_assignmentMenu = new QMenu(this);
    QAction *save = m_assignmentMenu->addAction(QStringLiteral("Save assignment…"));
    QAction *load = m_assignmentMenu->addAction(QStringLiteral("Load assignment…"));
    connect(save, &QAction::triggered, this, [this] { Run([this] { SaveAssignmentFile(); }); });
    connect(load, &QAction::triggered, this, [this] { Run([this] { LoadAssignmentFile(); }); });
    connect(m_assignmentMenu, &QMenu::aboutToShow, this, [this, save, load] {
        save->setEnabled(ListColor->Count() > 0);
        load->setEnabled(ListColor->Count() > 0);
    });
}

void TForm1::ShowAssignmentMenu(QWidget *list, QPoint pos)
{
    m_assignmentMenu->popup(list->mapToGlobal(pos));
}

void TForm1::SaveAssignmentFile()
{
    const QString path = m_dialogs->SaveFile(AssignmentDialog(QStringLiteral("Save assignment")));
    if (path.isEmpty())
        return;
    WriteAssignmentFile(path, AssignmentRows());
}

void TForm1::LoadAssignmentFile()
{
    const QString path = m_dialogs->OpenFile(AssignmentDialog(QStringLiteral("Load assignment")));
    if (path.isEmpty())
        return;
    const QVector<AssignmentRow> loaded = ReadAssignmentFile(path);
    const ColorRowIndex rows(AssignmentRows());
    QStringList unknown;
    for (const AssignmentRow &entry : loaded) {
        const int row = rows.rowOf(entry.color);
        if (row < 0) {
            unknown << ColorCodeText(entry.color);
            continue;
        }
        const qint32 value = entry.tileText.toInt();
        const std::optional<int> line = m_state.TileTable.lineListingTile(value % 16, value / 16);
        ListTile->SetText(row, entry.tileText);
        ListTile->SetData(row, line ? m_state.TileTable.colorTextOfLine(*line).toUInt() : 0);
    }
    if (!unknown.isEmpty())
        m_dialogs->Message({QStringLiteral("파일의 색상 %1개는 그림에 없어 대입하지 않았습니다:\r\n%2")
                                .arg(unknown.size())
                                .arg(unknown.join(QStringLiteral(", "))),
                            ApplicationTitle(), MessageIcon::Information, MessageButtons::Ok});
}

