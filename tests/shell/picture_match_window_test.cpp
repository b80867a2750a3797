/*
 * Drives the main window through clicks and menu actions to check how a loaded picture is matched
 * to the tileset: by perceptual nearest colour, by dithering, and by fitting it to an opened map.
 * Each test builds its own TestData and window, loads a small synthetic picture, then reads back
 * the target picture, the colour rows or the assignment rows. Expected colours come from the
 * TestData colour functions, so the results are compared with the palette itself and not with
 * stored images.
 */
#include "window_fixture.h"

#include "../support/archive_fixture.h"
#include "../support/scenario_fixture.h"
#include "assign/perceptual_match.h"
#include "base/color_value.h"
#include "shell/image_view.h"
#include "shell/owner_drawn_list.h"
#include "shell/radio_group.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The 20 Jungle colours as ColorValue, the form the matching code takes; pixels must go through
// ColorValueOfRgb before they are compared with these.
QVector<ColorValue> JunglePalette()
{
    QVector<ColorValue> palette;
    for (int k = 0; k < 20; ++k)
        palette.append(TestData::JungleColor(k));
    return palette;
}

// Colours the tileset lacks, spread over the cube.
QImage ForeignColours()
{
    QImage picture(8, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            picture.setPixel(x, y, qRgb((x * 37 + 11) % 256, (y * 71 + x * 13 + 5) % 256, (x * y * 29 + 3) % 256));
    return picture;
}

// Reads the rows back as numbers. A set ignores row order and merges repeats, so callers compare
// which colours are listed, not where.
QSet<quint32> RowColours(TForm1 &f)
{
    QSet<quint32> colours;
    for (int i = 0; i < f.ListColor->Count(); ++i)
        colours.insert(f.ListColor->Text(i).toUInt());
    return colours;
}

TEST(PictureMatchWindow, TheEntriesAreInBothMenusAndOffAtFirst)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    for (QAction *action : {f.PerceptualAction(), f.DitherAction()}) {
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isCheckable());
        EXPECT_FALSE(action->isChecked());
        EXPECT_TRUE(f.AssignmentMenu()->actions().contains(action));
        EXPECT_TRUE(f.FillMenu()->actions().contains(action));
    }
    EXPECT_EQ(f.BtnAutoFill->contextMenuPolicy(), Qt::CustomContextMenu);
}

TEST(PictureMatchWindow, ThePerceptualFillGivesEachRowItsNearestByCiede2000)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    SequenceRandom random({0});
    f.SetRandomSource(&random);
    LoadPicture(window, data, ForeignColours());
    // One row per distinct pixel; the row-by-row comparison below relies on this count.
    ASSERT_EQ(f.ListColor->Count(), 32);

    ClickAt(f.BtnAutoFill, QPoint(5, 5));
    // Copied before the option is switched on, because the second fill assigns the same rows anew.
    const QVector<AssignmentRow> classic = f.AssignmentRows();
    f.PerceptualAction()->setChecked(true);
    ClickAt(f.BtnAutoFill, QPoint(5, 5));
    const QVector<AssignmentRow> perceptual = f.AssignmentRows();

    const PerceptualPalette palette(JunglePalette());
    int differ = 0;
    for (int i = 0; i < perceptual.size(); ++i) {
        EXPECT_EQ(perceptual[i].swatch, palette.nearest(perceptual[i].color)) << "row " << i;
        differ += classic[i].swatch != perceptual[i].swatch;
    }
    // Also fails if there are no rows at all, since the loop above would then have checked
    // nothing.
    EXPECT_GT(differ, 0) << "the channel rule and CIEDE2000 agree on every colour: the picture shows nothing";
}

TEST(PictureMatchWindow, DitheringGivesEveryPixelAPaletteColourAndTakesBackWhenOff)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    LoadPicture(window, data, FourColourPicture());
    const QImage original = f.TargetPicture();
    const QSet<quint32> originalRows = RowColours(f);

    f.DitherAction()->setChecked(true);
    const QImage dithered = f.TargetPicture();
    ASSERT_EQ(dithered.size(), original.size());
    const QVector<ColorValue> palette = JunglePalette();
    QSet<quint32> used;
    for (int y = 0; y < dithered.height(); ++y)
        for (int x = 0; x < dithered.width(); ++x) {
            const ColorValue c = ColorValueOfRgb(dithered.pixel(x, y));
            EXPECT_TRUE(palette.contains(c)) << x << ", " << y;
            used.insert(c);
            // The picture's own palette colours stay where they are.
            if (x < 3) {
                EXPECT_EQ(c, ColorValueOfRgb(original.pixel(x, y))) << x << ", " << y;
            }
        }
    // Set equality works both ways: no row is left over from the undithered picture, and no
    // dithered colour lacks its row.
    EXPECT_EQ(RowColours(f), used) << "one row per colour of the dithered picture";
    EXPECT_EQ(f.ImgTargetMinimap->Picture(), dithered);

    // Another tileset: the picture is dithered onto its colours instead.
    ClickAt(f.RadioGroup2->Item(5), QPoint(5, 5));
    ASSERT_EQ(f.State().CurrentTileset, "Desert");
    QVector<ColorValue> desert;
    for (int k = 0; k < 16; ++k)
        desert.append(TestData::DesertColor(k));
    for (int y = 0; y < f.TargetPicture().height(); ++y)
        for (int x = 0; x < f.TargetPicture().width(); ++x)
            EXPECT_TRUE(desert.contains(ColorValueOfRgb(f.TargetPicture().pixel(x, y)))) << x << ", " << y;
    ClickAt(f.RadioGroup2->Item(4), QPoint(5, 5));
    // Going to Desert and back must give the first result pixel for pixel, which calls for
    // dithering from the loaded picture each time, not from the Desert result.
    EXPECT_EQ(f.TargetPicture(), dithered);

    f.DitherAction()->setChecked(false);
    EXPECT_EQ(f.TargetPicture(), original);
    EXPECT_EQ(RowColours(f), originalRows);
}

TEST(PictureMatchWindow, APictureLargerThanTheOpenedMapIsFittedAndTheTitleSaysSo)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    QTemporaryDir maps;
    const QString mapPath = maps.path() + "/in.scx";
    ASSERT_TRUE(MakeArchive(mapPath, {{QStringLiteral("staredit\\scenario.chk"), MakeScenario(4, 2, 4)}}));

    // 8 × 4 of two halves: into the 4 × 2 map at half the size.
    QImage large(8, 4, QImage::Format_RGB32);
    // The colour edge at x = 4 falls between 2 × 2 blocks: target x = 1 covers source 2 and 3,
    // target x = 2 covers 4 and 5. Halving therefore mixes no colours, and exactly two rows are
    // expected.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            large.setPixel(x, y, RgbOf(TestData::JungleColor(x < 4 ? 2 : 9)));
    LoadPicture(window, data, large);
    EXPECT_EQ(f.TargetPicture().size(), QSize(8, 4)) << "no map yet: nothing to fit into";

    // The answer has to be queued before the click, which asks for the file to open.
    window.dialogs.openAnswers.push_back(mapPath);
    ClickAt(f.BtnOpen, QPoint(5, 5));
    ASSERT_EQ(f.TargetPicture().size(), QSize(4, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(ColorValueOfRgb(f.TargetPicture().pixel(x, y)), TestData::JungleColor(x < 2 ? 2 : 9)) << x << ", " << y;
    EXPECT_TRUE(f.windowTitle().contains(QStringLiteral("8 × 4")) && f.windowTitle().contains(QStringLiteral("4 × 2"))
                && f.windowTitle().contains(QStringLiteral("0.5")))
        << f.windowTitle().toStdString();
    EXPECT_EQ(RowColours(f), QSet<quint32>({TestData::JungleColor(2), TestData::JungleColor(9)}));

    // A picture the map's size stays as it is.
    QImage exact(4, 2, QImage::Format_RGB32);
    exact.fill(RgbOf(TestData::JungleColor(5)));
    // The map is still open here, so this load does meet the fitting step, with nothing to scale.
    LoadPicture(window, data, exact, "exact.png");
    EXPECT_EQ(f.TargetPicture(), exact);
}

} // namespace
