// The demo kit end to end: the demo map and picture that the build writes into bin/demo/,
// converted with the demo data, read back by our own StormLib code and by the independent
// readers of tests/interop.
#include "../../support/scenario_fixture.h"
#include "base/native_path.h"
#include "demo_tilesets.h"
#include "map/scenario_sections.h"
#include "tileset/data_file.h"
#include "tileset/demo_data.h"
#include "tileset/import/tileset_import.h"
#include "tileset/tileset_files.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <StormLib.h>
#include <gtest/gtest.h>

namespace {

// The folder comes from a macro set by the build, so these tests look at the build's real output
// and not at files they make themselves.
const QString kBin = QStringLiteral(QUORVEL_BIN_DIR);
const QString kDemoMap = kBin + QStringLiteral("/demo/demo-jungle-64.scm");
const QString kDemoPicture = kBin + QStringLiteral("/demo/demo-jungle-64.png");

// Takes the scenario out of a map archive. A failure to open the archive or the file inside it, or
// a short read, gives an empty array, so callers need only test for emptiness or for the size they
// expect.
QByteArray ScenarioOf(const QString &archivePath)
{
    HANDLE archive = nullptr;
    if (!SFileOpenArchive(NativePath(archivePath).constData(), 0, MPQ_OPEN_READ_ONLY, &archive))
        return {};
    QByteArray content;
    HANDLE file = nullptr;
    if (SFileOpenFileEx(archive, "staredit\\scenario.chk", SFILE_OPEN_FROM_MPQ, &file)) {
        content.resize(qsizetype(SFileGetFileSize(file, nullptr)));
        DWORD read = 0;
        // A short read is discarded whole; otherwise later section checks would run on content
        // whose tail is only filler.
        if (!SFileReadFile(file, content.data(), DWORD(content.size()), &read, nullptr) || read != DWORD(content.size()))
            content.clear();
        SFileCloseFile(file);
    }
    // The file handle belongs to the open archive, so it is closed above before the archive is.
    SFileCloseArchive(archive);
    return content;
}

// Both files are needed: the conversion takes the picture and the map together.
bool DemoBuilt()
{
    return QFile::exists(kDemoMap) && QFile::exists(kDemoPicture);
}

} // namespace

TEST(DemoKit, InstallMarksEachDemoTilesetAndLeavesImportedOnesAlone)
{
    QTemporaryDir tilesets, data;
    WriteDemoTilesets(tilesets.path(), 6);
    // Jungle and Ice were imported from the game: table files without a demo mark.
    const QString folder = data.path() + QLatin1Char('/');
    WriteDataFile(folder + TileTableFileName("Jungle"), {"255=1|0,0"});
    WriteDataFile(folder + TileTableFileName("Ice"), {"65280=1|3,1"});
    // The returned list names the tilesets left alone, in the order of the tileset list and not in
    // the order the files were written.
    const QStringList kept = InstallDemoData(tilesets.path(), data.path());
    EXPECT_EQ(kept, QStringList({"Jungle", "Ice"}));
    // Taking the two kept names out of the full list leaves the rest in their usual order, which
    // the comparison below depends on.
    QStringList demo = TilesetNames();
    demo.removeAll("Jungle");
    demo.removeAll("Ice");
    EXPECT_EQ(DemoTilesets(data.path()), demo);
    EXPECT_EQ(ReadDataFile(folder + TileTableFileName("Jungle")), QStringList({"255=1|0,0"}));
    // A kept tileset is skipped as a whole. Adding only the order file would pair demo colours
    // with an imported table.
    EXPECT_FALSE(QFile::exists(folder + "Jungle_hue.db"));
    EXPECT_TRUE(QFile::exists(folder + "Space_hue.db"));

    // A later build writes the demo tilesets again and still leaves the imported ones alone.
    WriteDataFile(folder + TileTableFileName("Space"), {"1=1|0,0"});
    // Changing Space's table by hand does not remove its demo mark, so this second install
    // overwrites it, while Jungle and Ice, still unmarked, are reported as kept again.
    EXPECT_EQ(InstallDemoData(tilesets.path(), data.path()), kept);
    EXPECT_NE(ReadDataFile(folder + TileTableFileName("Space")), QStringList({"1=1|0,0"})) << "Space is demo data";
    EXPECT_EQ(ReadDataFile(folder + TileTableFileName("Ice")), QStringList({"65280=1|3,1"}));
}

TEST(DemoKit, DemoMapHoldsAReaderReadyScenarioOfTheRightSize)
{
    if (!DemoBuilt())
        GTEST_SKIP() << "the demo files are not built in " << kBin.toStdString();
    // Stored as a plain file of its own (no single-unit storage), format version 1.
    HANDLE archive = nullptr;
    ASSERT_TRUE(SFileOpenArchive(NativePath(kDemoMap).constData(), 0, MPQ_OPEN_READ_ONLY, &archive));
    HANDLE file = nullptr;
    ASSERT_TRUE(SFileOpenFileEx(archive, "staredit\\scenario.chk", SFILE_OPEN_FROM_MPQ, &file));
    DWORD flags = 0;
    ASSERT_TRUE(SFileGetFileInfo(file, SFileInfoFlags, &flags, sizeof(flags), nullptr));
    // StormLib reports storage as flag bits, so each is masked out and must be zero: no single
    // unit, no compression and no encryption.
    EXPECT_EQ(flags & MPQ_FILE_SINGLE_UNIT, 0u);
    EXPECT_EQ(flags & (MPQ_FILE_COMPRESS | MPQ_FILE_ENCRYPTED), 0u);
    SFileCloseFile(file);
    // Starts at a value that cannot pass, so the check below holds only if the call really filled
    // it in.
    DWORD format = 99;
    ASSERT_TRUE(SFileGetFileInfo(archive, SFileMpqHeaderSize, &format, sizeof(format), nullptr));
    EXPECT_EQ(format, 32u); // the version 1 header
    SFileCloseArchive(archive);

    const QByteArray scenario = ScenarioOf(kDemoMap);
    ASSERT_FALSE(scenario.isEmpty());
    EXPECT_TRUE(HasRequiredSections(scenario));
    // Section names are exactly four bytes, short ones padded with a space, hence the explicit
    // length.
    for (const char *name :
         {"VER ", "ERA ", "DIM ", "MTXM", "TILE", "ISOM", "OWNR", "SIDE", "STR ", "SPRP", "FORC", "UNIT", "THG2"})
        EXPECT_TRUE(FindSection(scenario, QByteArray(name, 4)).has_value()) << name;
    EXPECT_EQ(ReadMapSize(scenario).width, 64);
    EXPECT_EQ(ReadMapSize(scenario).height, 64);
    // Tileset number 4 is Jungle, counted from zero.
    EXPECT_EQ(ReadTilesetNumber(scenario), std::optional<quint8>(4));
    // Two bytes for each tile, so 64 * 64 tiles take 8192 bytes.
    EXPECT_EQ(DeclaredSectionData(scenario, "MTXM").size(), 64 * 64 * 2);
    // The ISOM grid is 33 columns by 65 rows of 8-byte records, 17160 bytes for this map.
    EXPECT_EQ(DeclaredSectionData(scenario, "ISOM").size(), (64 / 2 + 1) * (64 + 1) * 8);
    EXPECT_EQ(DeclaredSectionData(scenario, "OWNR").size(), 12);
    // Unit records are 36 bytes each, so a remainder would mean a cut record. A map without units
    // passes as well.
    EXPECT_EQ(DeclaredSectionData(scenario, "UNIT").size() % 36, 0);
    // One pixel for each map tile, which lets the conversion test below compare them one to one.
    EXPECT_EQ(QImage(kDemoPicture).size(), QSize(64, 64));
}

TEST(DemoKit, ConvertedDemoMapShowsThePictureAndPassesTheIndependentReaders)
{
    const QString cli = kBin + QStringLiteral("/quorvel-cli");
    const QString data = kBin + QStringLiteral("/data/");
    // The marker matters as much as the program: with imported data in the folder the tile colours
    // would differ from the demo colours the picture is drawn in, and the exact comparison below
    // would not hold.
    if (!DemoBuilt() || !QFile::exists(cli) || !QFile::exists(data + DemoDataMarkerFileName()))
        GTEST_SKIP() << "the demo files, quorvel-cli or the demo data are not built in " << kBin.toStdString();
    QTemporaryDir out;
    const QString converted = out.filePath(QStringLiteral("converted.scm"));
    QProcess run;
    // The seed is fixed, so that repeated runs ask for the same conversion.
    run.start(cli, {QStringLiteral("convert"), QStringLiteral("--picture"), kDemoPicture, QStringLiteral("--map"), kDemoMap,
                    QStringLiteral("--out"), converted, QStringLiteral("--data"), data, QStringLiteral("--seed"),
                    QStringLiteral("5")});
    // False both when the program could not be started and when it ran for more than a minute.
    ASSERT_TRUE(run.waitForFinished(60000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();

    // The demo picture is drawn in Jungle demo colours, so every tile shows its pixel exactly.
    const QByteArray scenario = ScenarioOf(converted);
    const QByteArray tiles = DeclaredSectionData(scenario, "MTXM");
    ASSERT_EQ(tiles.size(), 64 * 64 * 2);
    const QImage picture(kDemoPicture);
    const QImage minimap(data + QStringLiteral("Jungle_minimap.png"));
    ASSERT_FALSE(minimap.isNull());
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // A tile value is group * 16 + index, and the minimap picture has one row for each
            // group with 16 pixels across. Value 83, for example, is pixel (3, 5).
            const int value = qFromLittleEndian<quint16>(tiles.constData() + 2 * (y * 64 + x));
            // Checked before the lookup, since a group past the last row has no pixel to read.
            ASSERT_LT(value / 16, minimap.height());
            ASSERT_EQ(minimap.pixel(value % 16, value / 16), picture.pixel(x, y)) << x << "," << y;
        }
    // The editor's copy of the terrain must follow the converted one tile for tile.
    EXPECT_EQ(DeclaredSectionData(scenario, "TILE"), tiles);

    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    const QString interop = QStringLiteral(QUORVEL_SOURCE_DIR "/tests/interop");
    // This skip comes late on purpose of order: the checks on the converted map above have already
    // run and need neither node nor its packages.
    if (node.isEmpty() || !QFile::exists(interop + QStringLiteral("/node_modules/bw-chk")))
        GTEST_SKIP() << "node or the readers of tests/interop are not installed (npm ci there)";
    // The script is given only the folder, and the manifest names files relative to it, so the
    // demo map has to lie beside the converted one.
    ASSERT_TRUE(QFile::copy(kDemoMap, out.filePath(QStringLiteral("demo.scm"))));
    QJsonArray manifest;
    // Each entry states what the outside readers must find. The tiles travel as the hex text of
    // the raw MTXM bytes, so no number format can alter them.
    manifest.append(QJsonObject{{"file", "demo.scm"},
                                {"tileset", 4},
                                {"width", 64},
                                {"height", 64},
                                {"tiles", QString::fromLatin1(DeclaredSectionData(ScenarioOf(kDemoMap), "MTXM").toHex())}});
    manifest.append(QJsonObject{
        {"file", "converted.scm"}, {"tileset", 4}, {"width", 64}, {"height", 64}, {"tiles", QString::fromLatin1(tiles.toHex())}});
    QFile file(out.filePath(QStringLiteral("manifest.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(manifest).toJson());
    // Closed before the script starts, so that it finds the complete manifest on disk.
    file.close();
    QProcess check;
    check.start(node, {interop + QStringLiteral("/check_maps.js"), out.path()});
    ASSERT_TRUE(check.waitForFinished(60000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
}
