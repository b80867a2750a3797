#pragma once

// The files a convert by quorvel-cli needs: an 8 × 8 Jungle map, a picture of four colours under
// two names, an assignment file giving them tiles 100 to 103, and a tiny data folder.
#include "../support/archive_fixture.h"
#include "../support/scenario_fixture.h"
#include "archive/mpq_control.h"
#include "assign/assignment_file.h"
#include "map/map_scenario.h"
#include "map/scenario_sections.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace cli_fixture {

inline const ColorValue kColours[4] = {MakeColorValue(200, 30, 30), MakeColorValue(30, 200, 30), MakeColorValue(30, 30, 200),
                                       MakeColorValue(250, 250, 250)};
// Tiles the tiny data folder lists for each colour: (index, group) pairs.
inline const QList<QList<int>> kTilesOf = {
    {5 * 16 + 1, 5 * 16 + 2}, {7 * 16 + 0}, {9 * 16 + 3, 9 * 16 + 4, 10 * 16 + 0}, {2 * 16 + 8}};

inline int ColourAt(int x, int y)
{
    return (x * 3 + y) % 4;
}

inline QImage Picture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, RgbOfColorValue(kColours[ColourAt(x, y)]));
    return picture;
}

class MapCliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        map = path("in.scx");
        ASSERT_TRUE(MakeArchive(map, {{kScenarioNameInArchive, MakeScenario(8, 8, 4)}}));
        ASSERT_TRUE(Picture(8, 8).save(path("picture.png")));
        ASSERT_TRUE(Picture(8, 8).save(path("picture-without-extension"), "PNG"));
        QVector<AssignmentRow> rows;
        for (int i = 0; i < 4; ++i)
            rows.push_back({kColours[i], QString::number(100 + i), 0});
        WriteAssignmentFile(path("assign.csv"), rows);

        // A tiny data folder for the automatic fill: the table and the hue order of "Space".
        QByteArray table, hue;
        for (int i = 0; i < 4; ++i) {
            QStringList pairs;
            for (int value : kTilesOf[i])
                pairs << QStringLiteral("%1,%2").arg(value % 16).arg(value / 16);
            table += QStringLiteral("%1=%2|%3\r\n").arg(kColours[i]).arg(kTilesOf[i].size()).arg(pairs.join(';')).toUtf8();
            hue += QByteArray::number(kColours[i]) + "\r\n";
        }
        ASSERT_TRUE(QDir(folder.path()).mkdir("data"));
        ASSERT_TRUE(WriteBytes(path("data/Spacetable.db"), table));
        ASSERT_TRUE(WriteBytes(path("data/Space_hue.db"), hue));
    }
    QString path(const QString &name) const { return folder.filePath(name); }
    QByteArray tilesOf(const QString &mapFile)
    {
        const QByteArray scenario = TMpqControl().ArchiveReadFile(mapFile, kScenarioNameInArchive);
        const QByteArray mtxm = scenario.mid(*FindSection(scenario, "MTXM") + 8, 128);
        EXPECT_EQ(scenario.mid(*FindSection(scenario, "TILE") + 8, 128), mtxm);
        return mtxm;
    }

    QTemporaryDir folder;
    QString map;
};

} // namespace cli_fixture
