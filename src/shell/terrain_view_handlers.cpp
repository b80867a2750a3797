// The terrain view of the result preview, and variety in the assignment list's menu.
#include "shell/quorvel_main.h"

#include "assign/tile_variety.h"
#include "base/command_error.h"
#include "map/map_scenario.h"
#include "map/tile_lookup.h"
#include "pictures/formats/pixel_grid_image.h"
#include "render/terrain_picture.h"
#include "shell/image_view.h"
#include "shell/library_texts.h"
#include "shell/owner_drawn_list.h"
#include "shell/terrain_view.h"
#include "tileset/terrain_data.h"

#include <QAction>
#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QTimer>

namespace {

// A double click with the left button on the watched control, which keeps its own handling.
class DoubleClickHook : public QObject {
public:
    DoubleClickHook(QObject *parent, std::function<void()> onDoubleClick) : QObject(parent), m_run(std::move(onDoubleClick)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The type is tested first because the cast is valid only for mouse events. The action
        // runs before the control sees the double click.
        if (event->type() == QEvent::MouseButtonDblClick && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_run();
        return false;
    }

private:
    std::function<void()> m_run;
};

// Largest width and height of the terrain shown; ShowTerrainView leaves out what lies beyond.
constexpr int kLargestMapSide = 256;

} // namespace

void TForm1::InstallTerrainViewHooks()
{
    m_previewMenu = new QMenu(this);
    QAction *view = m_previewMenu->addAction(tr("실제 지형 크게 보기"));
    connect(view, &QAction::triggered, this, [this] { Run([this] { ShowTerrainView(); }); });
    ImgPreviewMinimap->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ImgPreviewMinimap, &QWidget::customContextMenuRequested, this,
            [this](QPoint pos) { m_previewMenu->popup(ImgPreviewMinimap->mapToGlobal(pos)); });
    ImgPreviewMinimap->installEventFilter(new DoubleClickHook(this, [this] { Run([this] { ShowTerrainView(); }); }));

    // A new seed each time it is switched on; the apply and the terrain view use the same.
    m_varietyAction = m_assignmentMenu->addAction(tr("같은 색 타일 섞어 쓰기"));
    m_varietyAction->setCheckable(true);
    connect(m_varietyAction, &QAction::toggled, this, [this](bool on) {
        if (on)
            m_varietySeed = QRandomGenerator::global()->generate64();
        TerrainMayHaveChanged();
    });

    // An open terrain view follows the assignment, the tileset and the apply: changes that
    // come together (a fill, a loaded file) are drawn once, a moment after the last.
    m_terrainRedraw = new QTimer(this);
    m_terrainRedraw->setSingleShot(true);
    m_terrainRedraw->setInterval(60);
    connect(m_terrainRedraw, &QTimer::timeout, this, [this] {
        if (!m_terrainView || !m_terrainView->isVisible() || m_targetPicture.isNull())
            return;
        // Told in the view: a box at every change would stand in the way.
        try {
            DrawTerrainView();
        } catch (const CommandError &error) {
            m_terrainView->ShowProblem(ShownLibraryText(error.message()).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
        } catch (const std::exception &error) {
            m_terrainView->ShowProblem(ShownLibraryText(QString::fromLocal8Bit(error.what())));
        }
    });
    connect(ListTile, &TOwnerDrawnList::RowsChanged, this, [this] { TerrainMayHaveChanged(); });
}

// Builds a new object from the stored seed at each call, so callers start from the same point as
// long as the switch and the table stay as they are. An action not yet created counts as switched
// off.
std::optional<TileVariety> TForm1::AssignmentVariety() const
{
    if (!m_varietyAction || !m_varietyAction->isChecked())
        return std::nullopt;
    return TileVariety(m_state.TileTable, m_varietySeed);
}

void TForm1::ShowTerrainView()
{
    if (m_targetPicture.isNull())
        return;
    DrawTerrainView();
    m_terrainView->show();
    m_terrainView->raise();
    m_terrainView->activateWindow();
}

void TForm1::DrawTerrainView()
{
    const QString dataPath = m_paths.DataFolder + TerrainDataFileName(m_state.CurrentTileset);
    const QFileInfo dataFile(dataPath);
    if (!dataFile.exists())
        throw CommandError(
            tr("%1 지형을 그릴 데이터 파일이 없습니다: %2\r\n타일셋을 다시 가져오십시오 (quorvel-cli import-tilesets).")
                .arg(m_state.CurrentTileset, dataPath));
    // Read once for each tileset and each version of its file: every change redraws.
    const QString stamp = dataFile.absoluteFilePath() + QLatin1Char('|') + QString::number(dataFile.size()) + QLatin1Char('|')
                          + QString::number(dataFile.lastModified().toMSecsSinceEpoch());
    if (!m_terrainTileset || stamp != m_terrainTilesetStamp) {
        m_terrainTileset = std::make_shared<const GameTileset>(ReadTerrainDataFile(dataPath));
        m_terrainTilesetStamp = stamp;
    }
    const PixelGrid picture = PixelGridOfImage(m_targetPicture);
    const int width = std::min(picture.width(), kLargestMapSide), height = std::min(picture.height(), kLargestMapSide);
    std::optional<TileVariety> variety = AssignmentVariety();
    const QVector<AssignmentRow> rows = AssignmentRows();
    int unmatched = 0;
    TerrainGrid grid{
        width, height,
        PictureTileValues(picture, width, height, TileLookup::OverRows(rows), variety ? &*variety : nullptr, &unmatched)};
    if (!m_terrainView)
        m_terrainView = new TTerrainView(this);
    m_terrainView->ShowTerrain(m_terrainTileset, std::move(grid), unmatched);
}

void TForm1::TerrainMayHaveChanged()
{
    if (m_terrainView && m_terrainView->isVisible())
        m_terrainRedraw->start();
}
