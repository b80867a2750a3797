#pragma once

#include "render/terrain_picture.h"
#include "tileset/game_formats.h"

#include <QImage>
#include <QWidget>
#include <atomic>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QThread;
class QTimer;

// The terrain of an assignment at full size in a window of its own, drawn by the render code
// of the command line: 1:1 (32 pixels a tile), fitted into the window, 1:2 and 1:4 (smaller
// pictures average the pixels they cover). Drawing runs on a thread of its own, band by band;
// the window shows each band as it arrives and stays responsive meanwhile.
class TTerrainView : public QWidget {
    Q_OBJECT
public:
    enum class Zoom { Full, Fit, Half, Quarter };

    explicit TTerrainView(QWidget *parent = nullptr);
    ~TTerrainView() override;

    // Draws the terrain anew at the current zoom. unmatchedCells: cells whose colour no row
    // of the assignment has (drawn as tile 0). The picture of the tiles is made on the
    // drawing thread; the call returns at once.
    void ShowTerrain(std::shared_ptr<const GameTileset> tileset, TerrainGrid grid, int unmatchedCells);
    void ShowTerrain(const GameTileset &tileset, const TerrainGrid &grid, int unmatchedCells);
    void SetZoom(Zoom zoom);
    // Shows why no terrain can be drawn now, in place of the picture.
    void ShowProblem(const QString &text);
    Zoom CurrentZoom() const { return m_zoom; }

    bool Drawing() const;
    // The picture as far as it is drawn, in one (tests and screenshots).
    QImage Picture() const;
    QSize PictureSize() const { return m_size; }
    int MissingTiles() const { return m_picture ? m_picture->missingTiles() : 0; }
    // Drawings that were stopped but whose thread has not ended yet.
    int StoppedDrawings() const { return int(m_stopped.size()); }

    QPushButton *BtnFull = nullptr;
    QPushButton *BtnFit = nullptr;
    QPushButton *BtnHalf = nullptr;
    QPushButton *BtnQuarter = nullptr;
    QLabel *LblStatus = nullptr;
    QScrollArea *ScrollBox = nullptr;

signals:
    void DrawingFinished();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class Canvas;
    struct Job;

    struct Source {
        std::shared_ptr<const GameTileset> tileset;
        TerrainGrid grid;
    };

    void StartDrawing();
    // Stops the running drawing without waiting for its thread, which ends at its next band.
    void StopDrawing();
    void AddBand(int generation, int firstRow, const QImage &band, int bandsDone, int bandCount);
    QSize SizeOfZoom() const;
    QString DoneText() const;

    Canvas *m_canvas = nullptr;
    QTimer *m_refit = nullptr;
    Zoom m_zoom = Zoom::Full;
    std::shared_ptr<const Source> m_source;
    std::shared_ptr<const TerrainPicture> m_picture; // made by the first drawing of m_source
    int m_unmatched = 0;
    QSize m_size;
    int m_generation = 0;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    QThread *m_worker = nullptr;
    std::vector<QThread *> m_stopped;
    bool m_drawing = false;
};
