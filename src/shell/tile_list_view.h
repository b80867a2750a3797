#pragma once

#include "shell/image_view.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <vector>

class QPainter;

// The tile list's picture kept as its drawing steps, replayed for the part that is shown:
// a colour of many thousand tiles would take hundreds of megabytes as pixels, of which the
// scroll box shows a few rows. What any part looks like is exactly what drawing the steps
// into one picture would give.
class TileListPicture {
public:
    bool IsNull() const { return m_size.isEmpty(); }
    QSize Size() const { return m_size; }

    // The whole picture in one colour, at a new size; earlier steps are dropped.
    void Fill(QSize size, QColor color);
    // A new size; the area it adds has the given colour.
    void Resize(QSize size, QColor newArea);
    // The 32 by 32 square of a sheet at `square` drawn with its top-left corner at `at`.
    void DrawTile(QPoint at, const QImage &sheet, QPoint square);
    // Text with its top-left corner at `at`; an invalid background leaves what is under it.
    // The same text drawn again where it stands changes nothing, and is not kept twice.
    void DrawText(QPoint at, const QString &text, const QFont &font, const QColor &color, const QColor &background = QColor());

    // Draws the part `area` of the picture with its top-left corner at the painter's origin.
    void Render(QPainter &painter, const QRect &area) const;
    // The whole picture as pixels (for small pictures: checks and screenshots).
    QImage ToImage() const;
    // The texts drawn, in drawing order.
    QStringList Texts() const;

private:
    struct Step {
        enum Kind : quint8 { Fill, Tile, Text } kind;
        QRect rect;  // the pixels the step covers
        int item;    // Fill: the colour; Tile: the sheet; Text: the text
        QPoint from; // Tile: the square's corner on its sheet
    };
    struct TextItem {
        QString text;
        QFont font;
        QColor color;
        QColor background;
    };

    QSize m_size;
    std::vector<Step> m_steps;
    QVector<QImage> m_sheets; // each sheet that tiles were taken from, shared with its holder
    QVector<TextItem> m_texts;
};

// The tile list view ImgTiles: shows the part of its picture that is exposed, with a pick
// frame on the view only.
class TTileListView : public TPictureView {
    Q_OBJECT
public:
    using TPictureView::TPictureView;

    const TileListPicture &Picture() const { return m_picture; }
    void SetPicture(const TileListPicture &picture);
    // Draw on this, then call Changed().
    TileListPicture &Canvas() { return m_picture; }
    void Changed() { Refresh(); }

    // What the screen shows of the whole view: the picture with the frame over it.
    QImage Rendered() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TileListPicture m_picture;
};
