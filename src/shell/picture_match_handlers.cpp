// The colour match, dithering and fitting of the target picture in the window: two checkable
// entries of the assignment lists' menu (and of the automatic fill's), and the fit of a picture
// larger than the opened map.
#include "shell/quorvel_main.h"

#include "assign/auto_fill.h"
#include "assign/error_diffusion.h"
#include "assign/perceptual_match.h"
#include "assign/picture_fit.h"
#include "map/scenario_sections.h"
#include "pictures/formats/pixel_grid_image.h"
#include "shell/application_setup.h"
#include "shell/image_view.h"
#include "tileset/nearest_order.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

void TForm1::InstallPictureMatchHooks()
{
    // The assignment menu must exist already, so the constructor calls CreateAssignmentMenu before
    // this.
    m_assignmentMenu->addSeparator();
    // Toggling this entry redraws nothing here; NearestColourDistance reads its state at the next
    // ordering.
    m_perceptualAction = m_assignmentMenu->addAction(tr("눈에 가까운 색으로 맞추기 (CIEDE2000)"));
    m_perceptualAction->setCheckable(true);
    m_ditherAction = m_assignmentMenu->addAction(tr("디더링: 픽셀마다 팔레트 색"));
    m_ditherAction->setCheckable(true);
    // Dithering changes the picture, and with it the rows.
    connect(m_ditherAction, &QAction::toggled, this, [this] { Run([this] { ReloadTargetPicture(); }); });

    m_fillMenu = new QMenu(this);
    // Both menus hold the same two actions, so a check mark set in one shows in the other.
    m_fillMenu->addAction(m_perceptualAction);
    m_fillMenu->addAction(m_ditherAction);
    BtnAutoFill->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(BtnAutoFill, &QWidget::customContextMenuRequested, this,
            [this](QPoint pos) { m_fillMenu->popup(BtnAutoFill->mapToGlobal(pos)); });
}

bool TForm1::Dithering() const
{
    // The action is null until InstallPictureMatchHooks has run, which counts as off.
    return m_ditherAction && m_ditherAction->isChecked();
}

// A dithered picture has palette colours only, each its own nearest.
bool TForm1::PerceptualMatch() const
{
    return (m_perceptualAction && m_perceptualAction->isChecked()) || Dithering();
}

int (*TForm1::NearestColourDistance() const)(ColorValue, ColorValue)
{
    return PerceptualMatch() ? PerceptualDistance : ColorDistance;
}

bool TForm1::TargetLargerThanMap() const
{
    if (m_state.ScenarioData.isEmpty() || m_targetPicture.isNull())
        return false;
    const MapSize size = ReadMapSize(m_state.ScenarioData);
    // One side that is too long is enough: a picture of 128 × 64 is larger than a map of 64 × 64.
    // A map size that is not positive never asks for a fit.
    return size.width > 0 && size.height > 0 && (m_targetPicture.width() > size.width || m_targetPicture.height() > size.height);
}

void TForm1::AdaptTargetPicture()
{
    if (m_targetPicture.isNull())
        return;
    PixelGrid picture = PixelGridOfImage(m_targetPicture);
    bool changed = false;
    if (TargetLargerThanMap()) {
        const MapSize size = ReadMapSize(m_state.ScenarioData);
        const FittedPicture fitted = FitPicture(picture, QSize(size.width, size.height), 0);
        setWindowTitle(tr("%1 - 그림 %2 × %3을(를) 맵에 맞춰 %4 × %5로 줄였습니다 (배율 %6)")
                           .arg(ApplicationTitle())
                           .arg(picture.width())
                           .arg(picture.height())
                           .arg(fitted.placed.width())
                           .arg(fitted.placed.height())
                           .arg(fitted.scale, 0, 'g', 4));
        picture = fitted.picture;
        changed = true;
    }
    // Dithering comes after the fit, so that the final picture has the palette's colours only and
    // at the size it will be used in.
    if (Dithering()) {
        picture = DiffuseOntoPalette(picture, ReadFillPalette(m_paths.DataFolder, m_state.CurrentTileset));
        changed = true;
    }
    if (!changed)
        return;
    ImgTargetMinimap->SetPicture(ImageOfPixelGrid(picture));
    // Read back from the view, so that the picture worked with and the one shown are the same.
    m_targetPicture = ImgTargetMinimap->Picture();
}

void TForm1::ReloadTargetPicture()
{
    if (m_state.TargetImagePath.isEmpty())
        return;
    // Starting from the file each time brings the original colours back when dithering is switched
    // off, and keeps one fit or dithering from being applied on top of another.
    LoadPictureFile(m_state.TargetImagePath, ImgTargetMinimap);
    m_targetPicture = ImgTargetMinimap->Picture();
    AdaptTargetPicture();
    // Comes last, because the rows have to be made from the adapted picture.
    ExtractTargetColors();
}
