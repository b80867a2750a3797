/*
 * Drives the whole window, from loading a picture to saving a map, against map files from a shared
 * fixture folder. Each test queues the file dialog's answer, clicks the buttons a user would
 * click, then reads the recorded messages and button states. The first test reopens the saved map
 * and compares its tile words with the window's colour list. The second expects a refusal at the
 * convert step. Both skip when their fixture is absent.
 */
#include "window_fixture.h"

#include "base/color_value.h"
#include "map/map_scenario.h"
#include "map/scenario_sections.h"
#include "map/scratch_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString SharedMap(const QString &name)
{
    return QStringLiteral(QUORVEL_SHARED_DIR "/fixtures/maps/") + name;
}

// The pattern shifts by one colour per 16-pixel block in either direction and uses Jungle colours
// 1 to 6. Pixel (64, 80) gives (4 + 5) % 6 + 1 = 4, pixel (127, 111) gives (7 + 6) % 6 + 1 = 2.
QImage Stripes(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, RgbOf(TestData::JungleColor((x / 16 + y / 16) % 6 + 1)));
    return picture;
}

// Reads a little-endian word: bytes 20 01 give 0x0120 = 288. The quint8 casts keep bytes from 0x80
// up from being sign-extended into the high half. The caller must keep offset + 1 inside the
// array.
quint16 WordAt(const QByteArray &scenario, qsizetype offset)
{
    return quint16(quint8(scenario[offset]) | quint8(scenario[offset + 1]) << 8);
}

} // namespace

TEST(WindowRealMaps, AnOrdinaryLadderMapTakesTheFilledPicture)
{
    const QString map = SharedMap("benzene.scx");
    if (!QFileInfo::exists(map))
        GTEST_SKIP() << "the shared map fixtures are not beside the project (" << map.toStdString() << ")";
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    LoadPicture(window, data, Stripes(128, 112));
    ClickAt(f.BtnAutoFill, QPoint(5, 5));
    window.dialogs.openAnswers.push_back(map);
    ClickAt(f.BtnOpen, QPoint(5, 5));
    ASSERT_TRUE(f.BtnConvert->isEnabled());
    ClickAt(f.BtnConvert, QPoint(5, 5));
    ASSERT_EQ(window.dialogs.messages.size(), 2u); // fill done; Space Platform forced to Jungle
    EXPECT_EQ(window.dialogs.messages[1].caption, QStringLiteral("맵지형타입과 희망지형타입 불일치"));
    ASSERT_TRUE(f.BtnSave->isEnabled());

    QTemporaryDir folder;
    const QString out = folder.path() + "/benzene jungle.scx";
    window.dialogs.saveAnswers.push_back(out);
    ClickAt(f.BtnSave, QPoint(5, 5));
    // The count runs on from the convert, so 2 means that saving added no message.
    ASSERT_EQ(window.dialogs.messages.size(), 2u) << window.dialogs.messages.back().text.toStdString();

    ScratchFolder scratch;
    const OpenedMap reopened = OpenMapScenario(scratch, out);
    EXPECT_EQ(ReadTilesetNumber(reopened.scenario), std::optional<quint8>(4));
    const auto mtxm = FindSection(reopened.scenario, "MTXM");
    ASSERT_TRUE(mtxm.has_value());
    const QImage picture = Stripes(128, 112);
    // The 8 skips the section's name and length, four bytes each; tiles follow row by row, two
    // bytes each. Pixel (17, 3) is tile 3 * 128 + 17 = 401, so its word lies 810 bytes after the
    // section's start.
    for (const QPoint p : {QPoint(0, 0), QPoint(17, 3), QPoint(127, 111), QPoint(64, 80)}) {
        const int row = f.FindColorRow(ColorValueOfRgb(picture.pixel(p)));
        EXPECT_EQ(WordAt(reopened.scenario, *mtxm + 8 + 2 * (p.y() * 128 + p.x())), f.ListTile->Text(row).toInt());
    }
}

TEST(WindowRealMaps, AProtectedMapWithoutTileSectionIsRefused)
{
    const QString map = SharedMap("fighting_spirit.scx");
    if (!QFileInfo::exists(map))
        GTEST_SKIP() << "the shared map fixtures are not beside the project (" << map.toStdString() << ")";
    TestData data;
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    LoadPicture(window, data, Stripes(128, 128));
    window.dialogs.openAnswers.push_back(map);
    ClickAt(f.BtnOpen, QPoint(5, 5));
    // Opening succeeds even for this map; the refusal comes only with the convert.
    ASSERT_TRUE(f.BtnConvert->isEnabled()) << (window.dialogs.messages.empty() ? ""
                                                                               : window.dialogs.messages[0].text.toStdString());
    window.dialogs.messages.clear();
    ClickAt(f.BtnConvert, QPoint(5, 5));
    ASSERT_EQ(window.dialogs.messages.size(), 1u);
    EXPECT_EQ(window.dialogs.messages[0].icon, MessageIcon::Error);
    // The system's message first, then which sections the map lacks.
    const QString text = window.dialogs.messages[0].text;
    EXPECT_EQ(text.section('\n', 0, 0), QStringLiteral("적합한 시작점 연산 실패"));
    EXPECT_TRUE(text.section('\n', 1).contains("fighting_spirit.scx")) << text.toStdString();
    EXPECT_TRUE(text.section('\n', 1).contains("TILE 섹션이 없습니다")) << text.toStdString();
    EXPECT_FALSE(f.BtnSave->isEnabled());
}
