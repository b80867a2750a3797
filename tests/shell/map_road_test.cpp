/*
 * Drives the main window through the map work with mouse clicks and menu triggers, from choosing a
 * tileset to reopening the saved archive, and then through the ways a map or an assignment file is
 * refused. File dialogs take their paths from answer queues in the window fixture, so an answer is
 * queued before the click that opens the dialog. Messages gather in one list that grows until a
 * test clears it, and the expected counts depend on that. Results are checked both in the window's
 * state and in the files written, which are read back with the program's own map reader.
 */
#include "window_fixture.h"

#include "../support/archive_fixture.h"
#include "../support/scenario_fixture.h"

#include "assign/auto_fill.h"
#include "assign/target_colors.h"
#include "base/color_value.h"
#include "map/map_scenario.h"
#include "map/scenario_sections.h"
#include "map/scratch_folder.h"
#include "pictures/formats/pixel_grid_image.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The doubled backslash is a C++ escape: the archive member's name holds a single one.
const QString kScenarioName = QStringLiteral("staredit\\scenario.chk");

// Colours run along the diagonals, (x + y) % 4, so each occurs twice and row 1 is row 0 moved by
// one: 0 1 2 3 above 1 2 3 0. Tiles written with the two rows swapped would therefore not match.
QImage RoadPicture()
{
    // 4 × 2: three colours of the tileset and one it does not have.
    QImage picture(4, 2, QImage::Format_RGB32);
    const quint32 colors[] = {TestData::JungleColor(4), TestData::JungleColor(9), MakeColorValue(60, 150, 30),
                              TestData::JungleColor(16)};
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y)
            picture.setPixel(x, y, RgbOf(colors[(x + y) % 4]));
    return picture;
}

QVector<quint16> TileWords(const QByteArray &scenario, const QByteArray &name)
{
    // Names the missing section in the test's output; being an EXPECT, it does not end the test.
    EXPECT_TRUE(FindSection(scenario, name).has_value()) << name.constData();
    return TileWordsOf(DeclaredSectionData(scenario, name));
}

} // namespace

TEST(MapRoad, ChooseLoadFillPreviewOpenApplySaveReopen)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    // Fixed draws make the random choice of tiles repeatable, so that the fill can be compared
    // with a second run below.
    SequenceRandom random({5, 2, 7, 1, 3, 8, 6, 4});
    f.SetRandomSource(&random);
    QTemporaryDir maps;
    const QString mapPath = maps.path() + "/in.scx";
    const QString outPath = maps.path() + "/out map.scx";
    // The map has the picture's size, since another size would be refused, but tileset 1 instead
    // of Jungle's 4, so that applying has to force the tileset.
    ASSERT_TRUE(MakeArchive(mapPath, {{kScenarioName, MakeScenario(4, 2, /*tileset=*/1)}}));

    // 1. Choose a tileset: Desert, then back to Jungle, with the mouse.
    ClickAt(f.RadioGroup2->Item(5), QPoint(5, 5));
    EXPECT_EQ(f.State().CurrentTileset, "Desert");
    ClickAt(f.RadioGroup2->Item(4), QPoint(5, 5));
    ASSERT_EQ(f.State().CurrentTileset, "Jungle");

    // 2. Load the picture; 3. fill automatically.
    LoadPicture(window, data, RoadPicture());
    ASSERT_EQ(f.ListColor->Count(), 4);
    ClickAt(f.BtnAutoFill, QPoint(5, 5));
    // This message stays in the list. The notice at the apply is therefore the second one,
    // messages[1].
    ASSERT_EQ(window.dialogs.messages.size(), 1u);
    // The rows as the fill left them; the preview and the saved map are both held against this
    // copy.
    const QVector<AssignmentRow> rows = f.AssignmentRows();
    for (const AssignmentRow &row : rows)
        EXPECT_NE(row.swatch, 0u) << row.color;

    // The window's fill gives what the headless fill gives for the same draws.
    SequenceRandom again({5, 2, 7, 1, 3, 8, 6, 4});
    // A new source with the same numbers, because the window's fill has already drawn from the
    // first one.
    const QVector<AssignmentRow> headless =
        AutoFillAssignments(data.Folder(), "Jungle", ExtractTargetColors(PixelGridOfImage(RoadPicture())), again);
    EXPECT_EQ(rows, headless);

    // 4. Preview: every pixel shows its row's swatch.
    ClickAt(f.BtnPreview, QPoint(5, 5));
    const QImage picture = RoadPicture();
    // Pixel (1, 1), for example, has colour (1 + 1) % 4 = 2, the one the tileset lacks. The
    // preview must show the swatch of that colour's row there, not the picture's own colour.
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y)
            EXPECT_EQ(f.ImgPreviewMinimap->Picture().pixel(x, y),
                      RgbOf(rows[f.FindColorRow(ColorValueOfRgb(picture.pixel(x, y)))].swatch));
    ClickAt(f.BtnPreview, QPoint(5, 5));

    // 5. Open the map.
    window.dialogs.openAnswers.push_back(mapPath);
    ClickAt(f.BtnOpen, QPoint(5, 5));
    EXPECT_EQ(window.dialogs.openRequests.back().title, QStringLiteral("편집할 맵을 열어주십시오."));
    EXPECT_EQ(window.dialogs.openRequests.back().filter, QStringLiteral("Starcraft Map File (*.scm;*.scx)|*.scm;*.scx"));
    ASSERT_TRUE(f.BtnConvert->isEnabled());
    EXPECT_EQ(f.State().MapFilePath, mapPath);
    EXPECT_EQ(f.State().LastMapFolder, maps.path() + "/");
    // Opening alone leaves nothing to save; the button waits for an apply.
    EXPECT_FALSE(f.BtnSave->isEnabled());

    // 6. Apply: the map is Space Platform, the choice Jungle: the notice, then forced.
    ClickAt(f.BtnConvert, QPoint(5, 5));
    ASSERT_EQ(window.dialogs.messages.size(), 2u);
    EXPECT_EQ(window.dialogs.messages[1].caption, QStringLiteral("맵지형타입과 희망지형타입 불일치"));
    // The quoted text first, then both tilesets by name.
    EXPECT_EQ(window.dialogs.messages[1].text.section("\r\n", 0, 0), QStringLiteral("지형설정이 맞지 않습니다. 강제적용합니다."));
    // section with a start and no end takes everything after the first line break, so the two
    // checks together cover the whole text.
    EXPECT_EQ(window.dialogs.messages[1].text.section("\r\n", 1),
              QStringLiteral("맵의 지형: Space Platform, 고른 지형: Jungle World"));
    EXPECT_EQ(window.dialogs.messages[1].icon, MessageIcon::Question);
    EXPECT_EQ(window.dialogs.messages[1].buttons, MessageButtons::Ok);
    // An ASSERT, because a click on a disabled button would do nothing and the checks after it
    // would mislead.
    ASSERT_TRUE(f.BtnSave->isEnabled());

    // 7. Save under another name, whose path has a blank.
    window.dialogs.saveAnswers.push_back(outPath);
    ClickAt(f.BtnSave, QPoint(5, 5));
    EXPECT_EQ(window.dialogs.saveRequests.back().title, QStringLiteral("저장할 맵을 지정하십시오."));
    EXPECT_EQ(window.dialogs.messages.size(), 2u); // no message tells of success

    // 8. Reopen the saved map and check its tiles and tileset.
    ScratchFolder scratch;
    const OpenedMap reopened = OpenMapScenario(scratch, outPath);
    // The map went in with tileset 1; 4 shows that the forced choice reached the saved file.
    EXPECT_EQ(ReadTilesetNumber(reopened.scenario), std::optional<quint8>(4));
    const QVector<quint16> mtxm = TileWords(reopened.scenario, "MTXM");
    const QVector<quint16> tile = TileWords(reopened.scenario, "TILE");
    // One word for each cell, 4 × 2 = 8. It must hold before the loop indexes up to 1 * 4 + 3 = 7.
    ASSERT_EQ(mtxm.size(), 8);
    EXPECT_EQ(mtxm, tile);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            // Cells are stored row by row. Pixel (3, 1) has colour (3 + 1) % 4 = 0, so word 7 must
            // be the tile number in the row of the tileset's colour 4.
            const int row = f.FindColorRow(ColorValueOfRgb(picture.pixel(x, y)));
            EXPECT_EQ(mtxm[y * 4 + x], rows[row].tileText.toInt()) << x << "," << y;
        }
    // The opened map itself is unchanged.
    const OpenedMap original = OpenMapScenario(scratch, mapPath);
    EXPECT_EQ(original.scenario, MakeScenario(4, 2, 1));
}

// Each failure must give exactly one message and leave the next step's button disabled. The cases
// build on one window, so their order counts: applying without a map has to come before the first
// map that opens.
TEST(MapRoad, MapCommandFailuresShowTheirMessages)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    QTemporaryDir maps;
    const QString noScenario = maps.path() + "/empty.scm";
    const QString big = maps.path() + "/big.scm";
    // A sound archive without the scenario member, so the refusal comes from the missing member
    // and not from an unreadable file.
    ASSERT_TRUE(MakeArchive(noScenario, {{"readme.txt", "hello"}}));
    // Tileset 4 agrees with the Jungle choice, which leaves the size as the only mismatch and so a
    // single message.
    ASSERT_TRUE(MakeArchive(big, {{kScenarioName, MakeScenario(8, 8, 4)}}));
    LoadPicture(window, data, RoadPicture());

    // Cancelling changes nothing.
    ClickAt(f.BtnOpen, QPoint(5, 5));
    // No answer was queued, which the dialog reports as a cancel.
    EXPECT_FALSE(f.BtnConvert->isEnabled());
    EXPECT_TRUE(f.State().LastMapFolder.isEmpty());

    struct Case {
        QString map;
        QString expected;
    } cases[] = {
        {noScenario, QStringLiteral("시나리오 파일이 존재하지 않습니다. 잘못된 파일입니다.")},
    };
    for (const Case &c : cases) {
        window.dialogs.messages.clear();
        window.dialogs.openAnswers.push_back(c.map);
        ClickAt(f.BtnOpen, QPoint(5, 5));
        ASSERT_EQ(window.dialogs.messages.size(), 1u);
        EXPECT_EQ(window.dialogs.messages[0].text.section('\n', 0, 0), c.expected);
        // The rest of the text, after the fixed first line, has to name the file.
        EXPECT_TRUE(window.dialogs.messages[0].text.section('\n', 1).contains(QFileInfo(c.map).fileName()))
            << window.dialogs.messages[0].text.toStdString();
        EXPECT_EQ(window.dialogs.messages[0].icon, MessageIcon::Error);
        EXPECT_FALSE(f.BtnConvert->isEnabled());
        // Unlike a cancel, which left the folder empty above, a chosen file sets the folder even
        // when its opening fails.
        EXPECT_EQ(f.State().LastMapFolder, maps.path() + "/"); // already updated
    }

    // Apply before any map: the button is disabled, the handler refuses.
    window.dialogs.messages.clear();
    // Calls the handler directly, since a mouse click would not get past the disabled button.
    f.Run([&] { f.BtnConvertClick(); });
    ASSERT_EQ(window.dialogs.messages.size(), 1u);
    EXPECT_EQ(window.dialogs.messages[0].text, QStringLiteral("맵이 열리지 않았습니다."));

    // An 8 × 8 map for a 4 × 2 picture.
    window.dialogs.messages.clear();
    window.dialogs.openAnswers.push_back(big);
    ClickAt(f.BtnOpen, QPoint(5, 5));
    ClickAt(f.BtnConvert, QPoint(5, 5));
    ASSERT_EQ(window.dialogs.messages.size(), 1u);
    // The quoted message first and unchanged, then the two sizes and the map.
    const QString sizes = window.dialogs.messages[0].text;
    EXPECT_EQ(sizes.section('\n', 0, 0), QStringLiteral("그림의 크기와 맵의 크기를 일치시켜주십시오."));
    EXPECT_TRUE(sizes.section('\n', 1).contains("그림은 4 × 2") && sizes.contains("big.scm") && sizes.contains("8 × 8"))
        << sizes.toStdString();
    EXPECT_FALSE(f.BtnSave->isEnabled());
}

TEST(MapRoad, AssignmentFilesSaveAndLoadThroughTheListMenu)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    LoadPicture(window, data, RoadPicture());
    const int row4 = f.FindColorRow(TestData::JungleColor(4));
    // The row is selected first because the assignment goes to the selected row.
    f.ListTile->SetItemIndex(row4);
    f.AssignSelectedRow("65", TestData::JungleColor(4));

    QMenu *menu = f.AssignmentMenu();
    ASSERT_NE(menu, nullptr);
    // The separator counts as an action, which makes six. The tests trigger saving and loading by
    // position, 0 and 1, so a new entry placed before them would break those calls.
    ASSERT_EQ(menu->actions().size(), 6);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("대입 저장..."));
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("대입 불러오기..."));
    EXPECT_EQ(menu->actions()[2]->text(), QStringLiteral("같은 색 타일 섞어 쓰기"));
    EXPECT_TRUE(menu->actions()[3]->isSeparator());
    EXPECT_EQ(menu->actions()[4]->text(), QStringLiteral("눈에 가까운 색으로 맞추기 (CIEDE2000)"));
    EXPECT_EQ(menu->actions()[5]->text(), QStringLiteral("디더링: 픽셀마다 팔레트 색"));

    QTemporaryDir folder;
    const QString file = folder.path() + "/work.csv";
    window.dialogs.saveAnswers.push_back(file);
    menu->actions()[0]->trigger();
    ASSERT_TRUE(QFile::exists(file));

    // Load into a fresh window: matching colours assigned, swatches from the table.
    WindowUnderTest second(data);
    TForm1 &g = *second.form;
    // The same picture, so that the colours in the file find their rows in the new window.
    LoadPicture(second, data, RoadPicture());
    {
        // The inner block closes the file, and so writes out the added line, before the window
        // reads it.
        QFile csv(file);
        ASSERT_TRUE(csv.open(QIODevice::Append));
        csv.write("ABCDEF,3\r\n");
    }
    second.dialogs.openAnswers.push_back(file);
    g.AssignmentMenu()->actions()[1]->trigger();
    const int row = g.FindColorRow(TestData::JungleColor(4));
    EXPECT_EQ(g.ListTile->Text(row), "65");
    EXPECT_EQ(g.ListTile->Data(row), TestData::JungleColor(4)); // tile 65 = (1,4) lies on colour 4's line
    // The one message names the added colour, yet the matching row above was still assigned.
    ASSERT_EQ(second.dialogs.messages.size(), 1u);
    EXPECT_TRUE(second.dialogs.messages[0].text.contains("ABCDEF"));

    // A damaged file is refused with an error naming the line.
    {
        QFile csv(file);
        ASSERT_TRUE(csv.open(QIODevice::Append));
        // One bad line after good ones is enough to refuse the file.
        csv.write("nonsense\r\n");
    }
    second.dialogs.messages.clear();
    second.dialogs.openAnswers.push_back(file);
    g.AssignmentMenu()->actions()[1]->trigger();
    ASSERT_EQ(second.dialogs.messages.size(), 1u);
    EXPECT_EQ(second.dialogs.messages[0].icon, MessageIcon::Error);
}

// A loaded assignment file is held against the tileset's groups, as the command line holds it:
// tile values outside are refused, naming the file and its lines, and no row changes.
TEST(MapRoad, LoadedAssignmentFilesGiveOnlyTileValuesOfTheTileset)
{
    TestData data;
    // Each group holds 16 tiles, so the highest value allowed is groups × 16 - 1: 319 for 20
    // groups, 63 for 4. The cases stand in pairs, one value just past the limit and one exactly on
    // it.
    const struct {
        const char *name;
        int groups; // rows of a minimap picture; 0: the groups of the data's tile sheets (20)
        QByteArray lines;
        QStringList shown; // in the message; empty: loaded
    } cases[] = {
        {"beyond the tile sheets",
         0,
         "ABCDEF,320\r\n",
         {"work.csv", "지형 Jungle", "2번째 줄(ABCDEF): 320", "20개는 타일 값 0에서 319"}},
        {"within the tile sheets", 0, "ABCDEF,319\r\n", {}},
        {"beyond the minimap's groups",
         4,
         "ABCDEF,3\r\n123456,64\r\n",
         {"work.csv", "3번째 줄(123456): 64", "4개는 타일 값 0에서 63"}},
        {"within the minimap's groups", 4, "ABCDEF,63\r\n", {}},
    };
    for (const auto &c : cases) {
        // The data folder is shared by all cases, so a minimap picture left by an earlier one
        // would set the wrong limit. This comes before the window is made.
        data.Remove("Jungle_minimap.png");
        if (c.groups) {
            ASSERT_TRUE(QImage(16, c.groups, QImage::Format_RGB32).save(data.Path("Jungle_minimap.png")));
        }
        WindowUnderTest window(data);
        TForm1 &f = *window.form;
        LoadPicture(window, data, RoadPicture());
        const int row = f.FindColorRow(TestData::JungleColor(4));
        f.ListTile->SetItemIndex(row);
        // Gives the row a value other than the file's 1, so that a refused load can be told from
        // one that went through. With 4 groups 65 is itself past 63, and it still has to stay.
        f.AssignSelectedRow("65", TestData::JungleColor(4));
        QTemporaryDir folder;
        const QString file = folder.path() + "/work.csv";
        {
            QFile csv(file);
            ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
            csv.write(ColorCodeText(TestData::JungleColor(4)).toLatin1() + ",1\r\n" + c.lines);
        }
        window.dialogs.messages.clear();
        window.dialogs.openAnswers.push_back(file);
        f.AssignmentMenu()->actions()[1]->trigger();
        // For a file that loads, only the row is checked; the number of messages is left open.
        if (c.shown.isEmpty()) {
            EXPECT_EQ(f.ListTile->Text(row), "1") << c.name;
            continue;
        }
        ASSERT_EQ(window.dialogs.messages.size(), 1u) << c.name;
        EXPECT_EQ(window.dialogs.messages[0].icon, MessageIcon::Error) << c.name;
        for (const QString &part : c.shown)
            EXPECT_TRUE(window.dialogs.messages[0].text.contains(part))
                << c.name << ": " << window.dialogs.messages[0].text.toStdString();
        EXPECT_EQ(f.ListTile->Text(row), "65") << c.name;
    }
}
