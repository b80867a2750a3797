/*
 * Runs ConvertMap on a 2 × 2 scenario, a two-line assignment file and a picture built in memory,
 * then checks the report, the written archive or the error message. SetUp stores the inputs in a
 * temporary folder, and Request() turns their paths into a complete request that a test may change
 * before use. One test reads the converted scenario back out of the archive; the other spoils the
 * inputs case by case. Each test loops over its cases in one folder, so a file changed by one case
 * is still changed in the next.
 */
#include "../support/archive_fixture.h"
#include "../support/scenario_fixture.h"
#include "map/map_scenario.h"
#include "map/scratch_folder.h"
#include "usecases/convert_map.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ConvertMapTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // Members are initialised in declaration order, so folder has to stay above the paths built
    // from it.
    QString map = folder.filePath("in.scx"), assign = folder.filePath("assign.csv"), out = folder.filePath("out.scx");
    ScratchFolder scratch;

    void SetUp() override
    {
        ASSERT_TRUE(MakeArchive(map, {{kScenarioNameInArchive, MakeScenario(2, 2, 4)}}));
        ASSERT_TRUE(WriteBytes(assign, "FF0000,17\n00FF00,33\n"));
    }

    // The picture comes from the handed-in decoder only: no file of that name exists.
    ConvertRequest Request(int tileset = 1)
    {
        ConvertRequest request;
        request.picture = folder.filePath("drawn-in-memory.png");
        request.map = map;
        request.out = out;
        request.assignFile = assign;
        request.tileset = tileset;
        request.dataFolder = folder.filePath("data");
        request.readPicture = [](const QString &) {
            // Red lies on one diagonal and green on the other. With red assigned 17 and green 33,
            // the tiles row by row are 17, 33, 33, 17.
            PixelGrid picture(2, 2);
            picture.setPixel(0, 0, MakeRgb(255, 0, 0));
            picture.setPixel(1, 0, MakeRgb(0, 255, 0));
            picture.setPixel(0, 1, MakeRgb(0, 255, 0));
            picture.setPixel(1, 1, MakeRgb(255, 0, 0));
            return picture;
        };
        return request;
    }
};

TEST_F(ConvertMapTest, TheReportTellsWhatTheWrittenMapGot)
{
    // The input scenario is made with 4, so asking for 1 has to be reported as forced and asking
    // for 4 does not.
    const struct {
        int tileset;
        bool forced;
    } cases[] = {{1, true}, {4, false}};
    for (const auto &c : cases) {
        // Without this the second round could read back the map of the first.
        QFile::remove(out);
        const ConvertReport report = ConvertMap(Request(c.tileset), scratch);
        EXPECT_EQ(report.colours, 2);
        EXPECT_EQ(report.tilesWritten, 4);
        EXPECT_EQ(report.tileset, c.tileset);
        EXPECT_EQ(report.tilesetForced, c.forced);
        EXPECT_FALSE(report.varied);
        const QByteArray written = OpenMapScenario(scratch, out).scenario;
        EXPECT_EQ(written, report.scenario);
        EXPECT_EQ(TileWordsOf(DeclaredSectionData(written, "MTXM")), QVector<quint16>({17, 33, 33, 17})) << c.tileset;
        EXPECT_EQ(ReadTilesetNumber(written), std::optional<quint8>(quint8(c.tileset)));
    }
}

// Failures come in the order of the steps, and nothing is written.
TEST_F(ConvertMapTest, FailuresComeInTheOrderOfTheStepsAndWriteNothing)
{
    // Stands for the picture step: whichever message comes out, this one or another, shows which
    // step ran first.
    const auto failing = [](const QString &) -> PixelGrid { throw CommandError("the decoder refused"); };
    const struct {
        const char *name;
        std::function<void(ConvertRequest &)> change;
        QString message; // what it says
    } cases[] = {
        {"out is the assignment file",
         [&](ConvertRequest &r) {
             r.out = assign;
             r.readPicture = failing;
         },
         "--out \"" + QDir::toNativeSeparators(assign) + "\" names the file given with --assign"},
        {"the picture before the map",
         [&](ConvertRequest &r) {
             r.map = folder.filePath("none.scx");
             r.readPicture = failing;
         },
         "the decoder refused"},
        {"the map before the assignment",
         [&](ConvertRequest &r) {
             r.map = folder.filePath("none.scx");
             // SetUp does not run between cases, so this content stays on disk until the next case
             // writes its own.
             WriteBytes(assign, "zz\n");
         },
         "none.scx"},
        {"a colour without a line",
         [&](ConvertRequest &r) {
             // Green is now unassigned. It sits at (1, 0) and (0, 1), and the message has to name
             // the one met first row by row.
             WriteBytes(assign, "FF0000,17\n");
             r.assignFile = assign;
         },
         "The colour #00FF00 of the picture (first at x 1, y 0) has no line in the assignment file"},
    };
    for (const auto &c : cases) {
        ConvertRequest request = Request();
        c.change(request);
        // Stays as it is when nothing is thrown, so a conversion that goes through fails the check
        // below.
        QString message = "no failure";
        try {
            ConvertMap(request, scratch);
        } catch (const CommandError &error) {
            message = error.message();
        }
        EXPECT_TRUE(message.contains(c.message) && message != "no failure") << c.name << ": " << message.toStdString();
        EXPECT_FALSE(QFile::exists(out)) << c.name;
    }
}

} // namespace
