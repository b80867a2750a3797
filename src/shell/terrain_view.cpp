/*
 * Draws a terrain on a worker thread and shows it in horizontal bands. ShowTerrain, SetZoom and
 * the resize timer lead to StartDrawing, which stops the previous drawing, packs the input into a
 * Job and starts a thread. The thread posts its results to the window's thread, where AddBand
 * passes them to the canvas and the last one ends the drawing. The view's members change only on
 * the window's thread. m_generation tells current results from late ones, and m_cancel asks a
 * thread to end early.
 */
#include "shell/terrain_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <optional>

// The picture as bands of rows, shown as they arrive.
class TTerrainView::Canvas : public QWidget {
public:
    // Qt no longer clears the background, so paintEvent has to cover the whole exposed area
    // itself.
    explicit Canvas(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

    void Reset(QSize size)
    {
        m_bands.clear();
        resize(size);
        // A resize to the same size repaints nothing, so the old bands would stay visible without
        // this.
        update();
    }
    void Add(int firstRow, const QImage &band)
    {
        m_bands.push_back({firstRow, band});
        update(QRect(0, firstRow, band.width(), band.height()));
    }
    // Rows whose band has not arrived yet stay black.
    QImage Joined() const
    {
        QImage picture(size(), QImage::Format_RGB32);
        picture.fill(Qt::black);
        QPainter painter(&picture);
        for (const auto &[row, band] : m_bands)
            painter.drawImage(0, row, band);
        return picture;
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), QColor(32, 32, 32));
        for (const auto &[row, band] : m_bands) {
            // The exposed part of the band; moving it up by row gives the same part in the band's
            // own coordinates. For a band at row 64 and exposed rows 70 to 79, rows 6 to 15 of the
            // band are drawn.
            const QRect target = QRect(0, row, band.width(), band.height()) & event->rect();
            if (!target.isEmpty())
                painter.drawImage(target, band, target.translated(0, -row));
        }
    }

private:
    std::vector<std::pair<int, QImage>> m_bands;
};

// Everything the thread reads, fixed at the start. The shared pointers keep the source and picture
// alive when the view has already moved on to others.
struct TTerrainView::Job {
    std::shared_ptr<const Source> source;
    std::shared_ptr<const TerrainPicture> picture; // null: made by the job from the source
    QSize size;
    std::shared_ptr<std::atomic<bool>> cancel;
};

namespace {

// The cancel flag is read between bands, so a band's height also bounds how much a stopped thread
// still draws. At 1:2, 16 scaled rows cover 32 rows of the full picture.
constexpr int kFullBandRows = 32;
constexpr int kScaledBandRows = 16;

QList<QRgb> ColorTable(const GamePalette &palette)
{
    return QList<QRgb>(palette.begin(), palette.end());
}

} // namespace

TTerrainView::TTerrainView(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(tr("실제 지형 미리보기"));
    auto *buttons = new QHBoxLayout;
    BtnFull = new QPushButton(QStringLiteral("1:1"), this);
    BtnFit = new QPushButton(tr("창에 맞춤"), this);
    BtnHalf = new QPushButton(QStringLiteral("1:2"), this);
    BtnQuarter = new QPushButton(QStringLiteral("1:4"), this);
    for (const auto &[button, zoom] : {std::pair(BtnFull, Zoom::Full), std::pair(BtnFit, Zoom::Fit),
                                       std::pair(BtnHalf, Zoom::Half), std::pair(BtnQuarter, Zoom::Quarter)}) {
        button->setCheckable(true);
        buttons->addWidget(button);
        // A click toggles a checkable button by itself. SetZoom then sets all four, so a click on
        // the current zoom leaves it pressed.
        connect(button, &QPushButton::clicked, this, [this, zoom = zoom] { SetZoom(zoom); });
    }
    BtnFull->setChecked(true);
    LblStatus = new QLabel(this);
    buttons->addWidget(LblStatus, 1);
    ScrollBox = new QScrollArea(this);
    ScrollBox->setBackgroundRole(QPalette::Dark);
    m_canvas = new Canvas(ScrollBox);
    ScrollBox->setWidget(m_canvas);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(ScrollBox, 1);
    m_refit = new QTimer(this);
    m_refit->setSingleShot(true);
    m_refit->setInterval(150);
    connect(m_refit, &QTimer::timeout, this, [this] {
        // The order matters: SizeOfZoom reads m_source, which is null before the first terrain and
        // after ShowProblem. An unchanged size needs no new drawing.
        if (m_zoom == Zoom::Fit && m_source && SizeOfZoom() != m_size)
            StartDrawing();
    });
    resize(900, 700);
}

TTerrainView::~TTerrainView()
{
    // Sets the cancel flag and moves a current worker into m_stopped, so the loop below covers
    // that thread too.
    StopDrawing();
    // The threads hold only their own copies and a guarded pointer to this view: wait for
    // them, so that none outlives the application.
    for (QThread *thread : m_stopped) {
        thread->wait();
        delete thread;
    }
}

void TTerrainView::ShowTerrain(std::shared_ptr<const GameTileset> tileset, TerrainGrid grid, int unmatchedCells)
{
    StopDrawing();
    m_source = std::make_shared<const Source>(Source{std::move(tileset), std::move(grid)});
    // The picture belongs to the old source; if kept, StartDrawing would hand it to the new job
    // and the old terrain would be drawn again.
    m_picture.reset();
    m_unmatched = unmatchedCells;
    StartDrawing();
}

void TTerrainView::ShowTerrain(const GameTileset &tileset, const TerrainGrid &grid, int unmatchedCells)
{
    // The tileset is copied because the thread goes on reading it after the caller's reference may
    // be gone.
    ShowTerrain(std::make_shared<const GameTileset>(tileset), grid, unmatchedCells);
}

void TTerrainView::SetZoom(Zoom zoom)
{
    // Kept even without a source, so the next ShowTerrain starts at this zoom.
    m_zoom = zoom;
    BtnFull->setChecked(zoom == Zoom::Full);
    BtnFit->setChecked(zoom == Zoom::Fit);
    BtnHalf->setChecked(zoom == Zoom::Half);
    BtnQuarter->setChecked(zoom == Zoom::Quarter);
    if (m_source)
        StartDrawing();
}

void TTerrainView::ShowProblem(const QString &text)
{
    StopDrawing();
    // StopDrawing leaves the generation alone. Without this step, bands already queued would pass
    // AddBand's test, and DoneText would read the null m_source.
    ++m_generation;
    m_source.reset();
    m_picture.reset();
    m_canvas->Reset(QSize(0, 0));
    LblStatus->setText(text);
}

bool TTerrainView::Drawing() const
{
    return m_drawing;
}

QImage TTerrainView::Picture() const
{
    return m_canvas->Joined();
}

void TTerrainView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_zoom == Zoom::Fit)
        m_refit->start();
}

// Needs a source. At 32 pixels a tile, 128 tiles give 4096 pixels at 1:1, 2048 at 1:2 and 1024 at
// 1:4.
QSize TTerrainView::SizeOfZoom() const
{
    const int tilesWide = m_source->grid.width, tilesHigh = m_source->grid.height;
    switch (m_zoom) {
    case Zoom::Full: return {tilesWide * kTilePixels, tilesHigh * kTilePixels};
    case Zoom::Half: return {tilesWide * kTilePixels / 2, tilesHigh * kTilePixels / 2};
    case Zoom::Quarter: return {tilesWide * kTilePixels / 4, tilesHigh * kTilePixels / 4};
    case Zoom::Fit: break;
    }
    // The largest picture of the terrain's shape inside the visible area, never over full size.
    const QSize room = ScrollBox->viewport()->size() - QSize(2, 2);
    // For a 4096 x 4096 terrain in a room of 880 x 640 the height decides: 640 / 4096 = 0.15625,
    // giving 640 x 640. The lower limit of 1 below keeps a tiny window from giving an empty
    // picture.
    const double scale =
        std::min({double(room.width()) / (tilesWide * kTilePixels), double(room.height()) / (tilesHigh * kTilePixels), 1.0});
    return {std::max(1, int(tilesWide * kTilePixels * scale)), std::max(1, int(tilesHigh * kTilePixels * scale))};
}

void TTerrainView::StopDrawing()
{
    if (m_cancel)
        *m_cancel = true;
    if (m_worker) {
        // Stopped threads are kept until they end; waiting here would hold the window.
        QThread *stopped = m_worker;
        m_worker = nullptr;
        m_stopped.push_back(stopped);
        auto forget = [this, stopped] {
            // May run twice for one thread, from the signal and from the direct call; the second
            // time it finds nothing and does not touch the pointer.
            const auto found = std::find(m_stopped.begin(), m_stopped.end(), stopped);
            if (found != m_stopped.end()) {
                m_stopped.erase(found);
                stopped->deleteLater();
            }
        };
        // Connected before isFinished is asked: in the other order, a thread ending between the
        // two would stay in m_stopped until the view is destroyed.
        connect(stopped, &QThread::finished, this, forget);
        if (stopped->isFinished())
            forget();
    }
    m_drawing = false;
}

void TTerrainView::StartDrawing()
{
    StopDrawing();
    m_size = SizeOfZoom();
    m_canvas->Reset(m_size);
    const int generation = ++m_generation;
    // A new flag for each drawing: setting the shared one back to false would wake a stopped
    // thread's loop again.
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    auto job = std::make_shared<Job>(Job{m_source, m_picture, m_size, m_cancel});
    m_drawing = true;
    LblStatus->setText(tr("지형을 그리는 중입니다... 0%"));
    QPointer<TTerrainView> self(this);
    m_worker = QThread::create([job, generation, self] {
        std::shared_ptr<const TerrainPicture> made = job->picture;
        if (!made) {
            made = std::make_shared<const TerrainPicture>(*job->source->tileset, job->source->grid);
            // Posted before any band, so m_picture is set by the time DoneText asks for the
            // missing tiles. If the zoom changes meanwhile, the generation differs, the result is
            // dropped and the next drawing makes its own.
            QMetaObject::invokeMethod(
                self,
                [self, generation, made] {
                    if (self && generation == self->m_generation)
                        self->m_picture = made;
                },
                Qt::QueuedConnection);
        }
        const TerrainPicture &picture = *made;
        // Also true for Fit when the whole terrain fits at full size; the rows are then taken
        // unscaled.
        const bool full = job->size == QSize(picture.width(), picture.height());
        const int bandRows = full ? kFullBandRows : kScaledBandRows;
        const int height = job->size.height(), width = job->size.width();
        // Rounded up: 1000 rows in bands of 16 give 63 bands, the last with 8 rows.
        const int bands = (height + bandRows - 1) / bandRows;
        std::optional<ScaledTerrainPicture> scaled;
        // Stays empty when cancelled, but the flag never returns to false, so the loop below is
        // then not entered and scaled is not used.
        if (!full && !*job->cancel)
            scaled.emplace(picture, width, height);
        const QList<QRgb> colors = ColorTable(picture.palette());
        std::vector<quint8> rgb;
        for (int b = 0; b < bands && !*job->cancel; ++b) {
            const int first = b * bandRows, rows = std::min(bandRows, height - first);
            QImage band(width, rows, full ? QImage::Format_Indexed8 : QImage::Format_RGB888);
            if (full) {
                band.setColorTable(colors);
                for (int r = 0; r < rows; ++r)
                    picture.row(first + r, band.scanLine(r));
            } else {
                rgb.resize(size_t(rows) * size_t(width) * 3);
                scaled->rows(first, rows, rgb.data());
                // Copied row by row because QImage pads each line to a multiple of 4 bytes: 641
                // pixels are 1923 bytes in rgb but 1924 in the band.
                for (int r = 0; r < rows; ++r)
                    std::memcpy(band.scanLine(r), rgb.data() + size_t(r) * size_t(width) * 3, size_t(width) * 3);
            }
            QMetaObject::invokeMethod(
                self,
                [self, generation, first, band, b, bands] {
                    if (self)
                        self->AddBand(generation, first, band, b + 1, bands);
                },
                Qt::QueuedConnection);
        }
    });
    m_worker->start(QThread::LowPriority);
}

void TTerrainView::AddBand(int generation, int firstRow, const QImage &band, int bandsDone, int bandCount)
{
    if (generation != m_generation)
        return;
    m_canvas->Add(firstRow, band);
    if (bandsDone < bandCount) {
        LblStatus->setText(tr("지형을 그리는 중입니다... %1%").arg(100 * bandsDone / bandCount));
        return;
    }
    // Cleared before the signal, so a slot that asks Drawing() gets false.
    m_drawing = false;
    LblStatus->setText(DoneText());
    emit DrawingFinished();
}

QString TTerrainView::DoneText() const
{
    QString text = tr("%1 x %2 타일, %3 x %4 픽셀")
                       .arg(m_source->grid.width)
                       .arg(m_source->grid.height)
                       .arg(m_size.width())
                       .arg(m_size.height());
    if (MissingTiles() > 0)
        text += tr(" - 타일셋에 없는 타일 %1칸은 0번 타일로 그렸습니다").arg(MissingTiles());
    if (m_unmatched > 0)
        text += tr(" - 대입 목록에 없는 색 %1칸은 0번 타일로 그렸습니다").arg(m_unmatched);
    return text;
}
