/*
 * Runs whole command lines through Cli and checks the exit code, the text on both outputs and the
 * files written. The fixture first fills a data folder with a few small palette and table files
 * for Jungle and Ice; the other tilesets have none, which the failure cases rely on. Work that
 * fails on a missing or unwritable file ends with 1, an argument value that cannot be understood
 * with 2.
 */
#include "../support/cli_run.h"
#include "../support/data_folder_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

// Reads without text translation, so the CRLF line ends can be compared. A file that does not open
// gives "(missing)", which keeps it apart from an empty one in a failure message.
QByteArray FileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

class TilesetCommandsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Colours are decimal numbers with red in the lowest byte: 255 is FF0000, 65280 is 00FF00
        // and 16711680 is 0000FF. Changing a row here changes the expected lists of the nearest
        // and palette tests.
        data.write("Jungle_hue.db", {"255", "254", "65280", "16711680", "0"});
        data.write("Jungletable.db", {"255=1|0,0"});
        // "abc" is no number on purpose: the row is kept as black, which palette lists as 000000
        // and nearest leaves out.
        data.write("Ice_lumina.db", {"65280", "abc", "255"});
        data.write("Icetable.db", {"65280=1|0,1"});
        data.write("Ice_hue.db", {"255", "65280"});
    }
    DataFolderFixture data;
};

TEST_F(TilesetCommandsTest, GenerateTableWritesTheTableOfAMinimapColourPicture)
{
    QImage picture(16, 2, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 0));
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(255, 0, 0));
    const QString png = data.folder() + "minimap.png";
    ASSERT_TRUE(picture.save(png));
    const CliRun run = Cli({"generate-table", png, data.folder() + "out.db"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // A row reads colour=count|x,y;x,y in the order the colours are met. Both red pixels are
    // recorded, but the 30 black ones come down to a single entry at the first of them, 2,0.
    EXPECT_EQ(FileContent(data.folder() + "out.db"), QByteArray("255=2|0,0;1,0\r\n0=1|2,0\r\n"));

    const CliRun nowhere = Cli({"generate-table", png, data.folder() + "no/such/out.db"});
    EXPECT_EQ(nowhere.exitCode, 1);
    EXPECT_TRUE(
        nowhere.err.contains("Cannot write the file \"" + QDir::toNativeSeparators(data.folder() + "no/such/out.db") + "\""))
        << nowhere.err.toStdString();
    EXPECT_TRUE(nowhere.err.contains("Check that its folder exists")) << nowhere.err.toStdString();
}

TEST_F(TilesetCommandsTest, GenerateLuminaSamplesTheOrderFilesPaletteOnBlack)
{
    data.write("order.db", {"5", "0", "7", "5"});
    const CliRun run = Cli({"generate-lumina", data.folder() + "order.db", data.folder() + "lumina.db"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The second 5 adds no row, and the rest keep the order of the file instead of being sorted by
    // value.
    EXPECT_EQ(FileContent(data.folder() + "lumina.db"), QByteArray("5\r\n0\r\n7\r\n"));
    const CliRun missing = Cli({"generate-lumina", data.folder() + "none.db", data.folder() + "lumina.db"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("The palette order file \"" + data.folder() + "none.db\" does not exist"))
        << missing.err.toStdString();
}

TEST_F(TilesetCommandsTest, ColoursListsTheRowsInBrightnessOrder)
{
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(qRgb(255, 255, 255));
    picture.setPixel(1, 1, qRgb(0, 0, 255));
    const QString png = data.folder() + "target.png";
    ASSERT_TRUE(picture.save(png));
    const CliRun run = Cli({"colours", png});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Each colour is listed once with its brightness, darkest first: blue leads although it is the
    // last pixel of the picture and white fills the other three.
    EXPECT_EQ(run.out, "0000FF 31\nFFFFFF 1816\n");
    EXPECT_NE(Cli({"colours", data.folder() + "none.png"}).exitCode, 0);
}

TEST_F(TilesetCommandsTest, NearestOrdersTheTilesetsPaletteFromAFreshStart)
{
    const CliRun run = Cli({"nearest", "--tileset", "Jungle", "--colour", "FF0000", "--data", data.folder()});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Equal distances do not keep the order of the file: 254 stands after 255 there, yet FE0000
    // comes first. The row 0 is black, the background, and is not listed.
    EXPECT_EQ(run.out, "FE0000 0\nFF0000 0\n0000FF 382\n00FF00 382\n");

    // The tileset may be given by number, 6 being Ice, and the colour in lower case.
    const CliRun lumina = Cli({"nearest", "--tileset", "6", "--colour", "00ff00", "--order", "lumina", "--data", data.folder()});
    EXPECT_EQ(lumina.exitCode, 0) << lumina.err.toStdString();
    EXPECT_EQ(lumina.out, "00FF00 0\nFF0000 382\n") << "the black of a line that does not read is the background";

    // The command line says in English which file of which tileset is missing, and what to do.
    struct Case {
        QStringList args;
        QString says;
    };
    // Ash and Desert have no files at all, while Jungle has its hue file but no lumina file, so
    // the message must name the file of the order asked for.
    const Case missing[] = {
        {{"nearest", "--tileset", "Ash", "--colour", "FF0000"},
         "has no Ash_hue.db (the palette in hue order of the tileset Ash)"},
        {{"palette", "--tileset", "Desert", "--order", "lumina"}, "has no Desert_lumina.db (the palette in brightness order"},
        {{"nearest", "--tileset", "Jungle", "--colour", "FF0000", "--order", "lumina"}, "has no Jungle_lumina.db"},
    };
    for (const Case &c : missing) {
        const CliRun run = Cli(c.args + QStringList{"--data", data.folder()});
        EXPECT_EQ(run.exitCode, 1) << c.says.toStdString();
        EXPECT_TRUE(run.err.contains("The data folder \"" + QDir::toNativeSeparators(data.folder()) + "\" " + c.says))
            << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("quorvel-cli import-tilesets")) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(QStringLiteral("빼먹었니"))) << "the command line speaks English";
    }
    EXPECT_EQ(Cli({"nearest", "--tileset", "Mars", "--colour", "FF0000", "--data", data.folder()}).exitCode, 2);
    EXPECT_EQ(Cli({"nearest", "--tileset", "Jungle", "--colour", "red", "--data", data.folder()}).exitCode, 2);
}

TEST_F(TilesetCommandsTest, PaletteListsTheCellsAndWritesThePicture)
{
    const QString png = data.folder() + "palette.png";
    const CliRun run = Cli({"palette", "--tileset", "Ice", "--order", "lumina", "--data", data.folder(), "--png", png});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "00FF00\n000000\nFF0000\n");
    const QImage picture(png);
    // The size fits a step of 12 pixels: 16 * 12 + 1 = 193 and 12 + 1 = 13. On that step x = 25
    // falls in the third cell, the FF0000 that ends the list above.
    EXPECT_EQ(picture.size(), QSize(193, 13));
    EXPECT_EQ(picture.pixel(25, 1), qRgb(255, 0, 0));
}

} // namespace
