// The palette's own area, between the palette order choice and the target picture: a taller
// palette is shown there through a scroll bar instead of covering the controls below it.
#include "shell/quorvel_main.h"

#include "shell/image_view.h"
#include "tileset/palette.h"

#include <QCoreApplication>
#include <QEvent>
#include <QRegion>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

const QRect kPaletteArea(8, 128, 193, 112); // down to the target picture and the assignment group

} // namespace

void TForm1::CreatePaletteScroll()
{
    PaletteScroll = new QScrollBar(Qt::Vertical, this);
    PaletteScroll->setObjectName(QStringLiteral("PaletteScroll"));
    // In the gap between the palette and the group of the clicked colour.
    PaletteScroll->setGeometry(kPaletteArea.right() + 1, kPaletteArea.top(), 6, kPaletteArea.height());
    PaletteScroll->setSingleStep(PaletteCell);
    PaletteScroll->setPageStep(kPaletteArea.height());
    PaletteScroll->setFocusPolicy(Qt::NoFocus);
    PaletteScroll->hide();
    connect(PaletteScroll, &QScrollBar::valueChanged, this, [this] { ShowPaletteArea(); });
    ImgPalette->installEventFilter(this);
}

void TForm1::FitPaletteArea()
{
    const int overflow = qMax(0, ImgPalette->height() - kPaletteArea.height());
    // The fill orders the palette for every row: nothing to do while it stays as it is.
    if (overflow == PaletteScroll->maximum() && PaletteScroll->value() == 0 && ImgPalette->pos() == kPaletteArea.topLeft()
        && PaletteScroll->isVisibleTo(this) == (overflow > 0))
        return;
    PaletteScroll->setRange(0, overflow);
    PaletteScroll->setValue(0); // a new palette shows from its first row, the nearest colours
    PaletteScroll->setVisible(overflow > 0);
    ShowPaletteArea();
}

void TForm1::ShowPaletteArea()
{
    const int offset = PaletteScroll->value();
    ImgPalette->move(kPaletteArea.left(), kPaletteArea.top() - offset);
    if (ImgPalette->height() > kPaletteArea.height())
        ImgPalette->setMask(QRegion(0, offset, ImgPalette->width(), kPaletteArea.height()));
    else
        ImgPalette->clearMask();
}

bool TForm1::PaletteEvent(QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        FitPaletteArea();
    } else if (event->type() == QEvent::Wheel && PaletteScroll->isVisible()) {
        QCoreApplication::sendEvent(PaletteScroll, event);
        return true;
    }
    return false;
}
