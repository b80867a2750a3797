/*
 * Builds tiny tilesets in memory and small folders and archives on disk, then compares what the
 * format readers, the tile lookups and the game file source return with values worked out by hand.
 * Tests of whole tilesets start from SmallTileset, overwrite a few bytes where damage is wanted
 * and pass the result to ReadGameTileset, which must refuse a file of the wrong size or a
 * reference that leads past the next file. FailureOf supplies the text of such a refusal. Each
 * test makes its own data, so the tests may run in any order.
 */
#include "../support/command_failure.h"
#include "../support/game_archive_fixture.h"
#include "tileset/game_file_source.h"
#include "tileset/game_formats.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

void PutU16(QByteArray &b, qsizetype at, quint16 v)
{
    // Low byte first, whatever the host's byte order. Nothing grows the array here: the caller
    // must have sized it so that both bytes from `at` lie inside.
    qToLittleEndian(v, b.data() + at);
}
void PutU32(QByteArray &b, qsizetype at, quint32 v)
{
    qToLittleEndian(v, b.data() + at);
}

// A hand-made tileset: one group whose tile 0 is megatile 1 and tile 1 megatile 2.
// Megatile 1 is minitile 1 unflipped throughout, megatile 2 the same minitile flipped;
// pixel (x, y) of minitile 1 is palette index 100 + 8y + x.
GameTilesetFiles SmallTileset(bool extended)
{
    // The four files refer to each other in a chain: the cv5 names megatiles in the vx4, its
    // entries name minitiles in the vr4, and their bytes are indices into the wpe.
    GameTilesetFiles f;
    f.cv5Name = QStringLiteral("small.cv5");
    f.vx4Name = extended ? QStringLiteral("small.vx4ex") : QStringLiteral("small.vx4");
    f.vr4Name = QStringLiteral("small.vr4");
    f.wpeName = QStringLiteral("small.wpe");
    // Must agree with the entry width used for the vx4 bytes below, because the reader takes the
    // width from this flag.
    f.extendedVx4 = extended;
    // One 52-byte group record. Tiles 2 to 15 stay zero and so name megatile 0, which exists,
    // leaving the whole set valid.
    f.cv5 = QByteArray(52, '\0');
    PutU16(f.cv5, 0x14 + 0, 1);
    PutU16(f.cv5, 0x14 + 2, 2);
    const int entry = extended ? 4 : 2;
    // Three megatiles of 16 entries: 96 bytes with two-byte entries, 192 with four-byte ones.
    f.vx4 = QByteArray(3 * 16 * entry, '\0');
    auto putEntry = [&](int megatile, int slot, quint32 value) {
        if (extended)
            PutU32(f.vx4, (megatile * 16 + slot) * 4, value);
        else
            PutU16(f.vx4, (megatile * 16 + slot) * 2, quint16(value));
    };
    for (int slot = 0; slot < 16; ++slot) {
        // The minitile number sits above the flip bit: 1 << 1 = 2 is minitile 1 unflipped, and 3
        // is the same minitile flipped.
        putEntry(1, slot, 1 << 1);
        putEntry(2, slot, (1 << 1) | 1);
    }
    // Minitile 0 is left blank, so a lookup that lands on it by mistake gives index 0 and not 100
    // or more.
    f.vr4 = QByteArray(2 * 64, '\0');
    for (int p = 0; p < 64; ++p)
        f.vr4[64 + p] = char(100 + p); // pixel (x, y) of minitile 1 is index 100 + 8y + x
    f.wpe = QByteArray(1024, '\0');
    // Red equals the index, so no two palette entries share a colour and comparing colours is as
    // strict as comparing indices. Index 155, for example, is (155, 100, 77).
    for (int i = 0; i < 256; ++i) {
        f.wpe[4 * i] = char(i);
        f.wpe[4 * i + 1] = char(255 - i);
        f.wpe[4 * i + 2] = char(i / 2);
    }
    return f;
}

} // namespace

TEST(GameFormats, ReadsMegatileNumbersAtTheirOffsetInEachGroupRecord)
{
    QByteArray cv5(2 * 52, '\x7F'); // the other fields of the record must not leak in
    // Numbers differ by group and by tile, so a wrong record length or a wrong tile offset shows
    // up: group 1, tile 7 is 1000 + 300 + 7 = 1307.
    for (int g = 0; g < 2; ++g)
        for (int i = 0; i < 16; ++i)
            PutU16(cv5, g * 52 + 0x14 + 2 * i, quint16(1000 * g + 300 + i));
    const auto groups = ReadCv5(cv5, QStringLiteral("x.cv5"));
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0][0], 300);
    EXPECT_EQ(groups[0][15], 315);
    EXPECT_EQ(groups[1][7], 1307);
}

TEST(GameFormats, Vx4AndVx4exEntriesKeepFlipAndNumber)
{
    QByteArray narrow(32, '\0');
    // Byte 2 is entry 1 of the only megatile. In 0xFFFF the lowest bit is the flip and the other
    // 15 bits give the number 0x7FFF, the largest a narrow entry can hold.
    PutU16(narrow, 2, 0xFFFF);
    const auto a = ReadVx4(narrow, QStringLiteral("a.vx4"), false);
    EXPECT_TRUE(MinitileFlipped(a[0][1]));
    EXPECT_EQ(MinitileNumber(a[0][1]), 0x7FFFu);

    QByteArray wide(64, '\0');
    // Stored as 140000, which needs more than 16 bits, so a reader that took two-byte steps or cut
    // the value short would fail here.
    PutU32(wide, 4, (70000u << 1) | 0);
    const auto b = ReadVx4(wide, QStringLiteral("a.vx4ex"), true);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_FALSE(MinitileFlipped(b[0][1]));
    EXPECT_EQ(MinitileNumber(b[0][1]), 70000u); // beyond what 16 bits can name
}

TEST(GameFormats, WpeIsRedGreenBlueAndAPadByte)
{
    QByteArray wpe(1024, '\0');
    wpe[4 * 9] = char(0x12);
    wpe[4 * 9 + 1] = char(0x34);
    wpe[4 * 9 + 2] = char(0x56);
    // The pad byte is set to a value other than zero to show that it has no effect on the colour.
    wpe[4 * 9 + 3] = char(0xFF);
    EXPECT_EQ(ReadWpe(wpe, QStringLiteral("p.wpe"))[9], MakeRgb(0x12, 0x34, 0x56));
}

TEST(GameFormats, DamagedFilesNameTheFileAndTheFault)
{
    // `damage` edits a sound tileset, `file` is what the message must begin with, `words` must
    // occur in it, and `what` only labels a failed check.
    struct Case {
        const char *what;
        std::function<void(GameTilesetFiles &)> damage;
        const char *file;
        const char *words;
    };
    // The last two cases keep every file's length right and break a reference instead. The small
    // vr4 ends at minitile 1, so 2 is the first bad number; the vx4 ends at megatile 2, so 3 is.
    // The file blamed is the one holding the bad number, not the one it points into.
    const std::vector<Case> cases = {
        {"truncated cv5", [](GameTilesetFiles &f) { f.cv5.chop(1); }, "small.cv5", "truncated"},
        {"empty cv5", [](GameTilesetFiles &f) { f.cv5.clear(); }, "small.cv5", "empty"},
        {"truncated vx4", [](GameTilesetFiles &f) { f.vx4.chop(2); }, "small.vx4", "truncated"},
        {"truncated vr4", [](GameTilesetFiles &f) { f.vr4.chop(10); }, "small.vr4", "truncated"},
        {"short wpe", [](GameTilesetFiles &f) { f.wpe.chop(4); }, "small.wpe", "1024"},
        {"long wpe", [](GameTilesetFiles &f) { f.wpe.append(4, '\0'); }, "small.wpe", "1024"},
        {"vx4 names a minitile beyond the vr4", [](GameTilesetFiles &f) { PutU16(f.vx4, (2 * 16 + 5) * 2, quint16(2 << 1)); },
         "small.vx4", "minitile 2"},
        {"cv5 names a megatile beyond the vx4", [](GameTilesetFiles &f) { PutU16(f.cv5, 0x14 + 2 * 9, 3); }, "small.cv5",
         "megatile 3"},
    };
    for (const Case &c : cases) {
        // A fresh tileset for each case, so that damage does not add up. It must be the narrow
        // kind, since the cases compute vx4 offsets in two-byte steps and expect the name
        // small.vx4.
        GameTilesetFiles files = SmallTileset(false);
        c.damage(files);
        const QString message = FailureOf([&] { ReadGameTileset(files); });
        EXPECT_TRUE(message.startsWith(QLatin1String(c.file))) << c.what << ": " << message.toStdString();
        EXPECT_TRUE(message.contains(QLatin1String(c.words))) << c.what << ": " << message.toStdString();
    }
}

TEST(GameFormats, WideVx4NamingAMinitileBeyondTheVr4IsRefused)
{
    GameTilesetFiles files = SmallTileset(true);
    // The last entry of megatile 1. The message must show 70000 in full; a number cut to 16 bits
    // would read 4464.
    PutU32(files.vx4, (1 * 16 + 15) * 4, 70000u << 1);
    const QString message = FailureOf([&] { ReadGameTileset(files); });
    EXPECT_TRUE(message.startsWith(QLatin1String("small.vx4ex"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QLatin1String("70000"))) << message.toStdString();
}

TEST(GameFormats, MinimapColourIsPixelSevenSixOfTheTopLeftMinitileFlipIgnored)
{
    for (bool extended : {false, true}) {
        const GameTileset tileset = ReadGameTileset(SmallTileset(extended));
        // Byte 55 is 6 * 8 + 7, so the palette index is 155.
        const Rgb expected = tileset.palette[100 + 55]; // row 6, column 7
        EXPECT_EQ(MinimapColorOfTile(tileset, 0, 0), expected) << extended;
        // Tile 1's top-left minitile is the same one flipped: the colour stays that of byte 55,
        // not of the mirrored pixel (byte 48).
        EXPECT_EQ(MinimapColorOfTile(tileset, 0, 1), expected) << extended;
        // Guards the check above: if bytes 48 and 55 had one colour, a lookup that wrongly
        // mirrored the pixel would pass unnoticed.
        EXPECT_NE(tileset.palette[100 + 48], expected);
    }
}

TEST(GameFormats, TilePixelsMirrorEachRowOfAFlippedMinitile)
{
    const GameTileset tileset = ReadGameTileset(SmallTileset(false));
    EXPECT_EQ(TilePixelIndex(tileset, 0, 0, 0, 0), 100);
    EXPECT_EQ(TilePixelIndex(tileset, 0, 0, 7, 6), 155);
    // Pixel (10, 27) lies in minitile column 1, row 3, at (2, 3) within it, which gives index 126.
    EXPECT_EQ(TilePixelIndex(tileset, 0, 0, 8 + 2, 24 + 3), 100 + 3 * 8 + 2); // minitile (1, 3)
    // Only columns are mirrored, x becoming 7 - x, while rows stay. So (0, 0) reads column 7 of
    // row 0, and (31, 31), which is (7, 7) within its minitile, reads column 0 of row 7, index
    // 156.
    EXPECT_EQ(TilePixelIndex(tileset, 0, 1, 0, 0), 107);
    EXPECT_EQ(TilePixelIndex(tileset, 0, 1, 7, 6), 148);
    EXPECT_EQ(TilePixelIndex(tileset, 0, 1, 31, 31), 100 + 7 * 8 + 0);
}

TEST(GameFileSource, FolderFindsNamesInAnyCaseDirectlyOrUnderTileset)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("TileSet")));
    // The QFile closes when the lambda returns, so the bytes are on disk before the source reads
    // them.
    auto write = [&](const QString &relative, const QByteArray &content) {
        QFile file(dir.filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    write(QStringLiteral("TileSet/JUNGLE.CV5"), "under");
    write(QStringLiteral("TileSet/Ice.wpe"), "under-ice");
    // Ice lies in both places with different contents, to show that a file directly in the folder
    // wins over one under tileset.
    write(QStringLiteral("ice.WPE"), "direct-ice");
    const GameFileSource source = GameFileSource::Open({dir.path()});
    // An absent file would come back as "-", which matches none of the contents written above.
    EXPECT_EQ(source.read(QStringLiteral("jungle.cv5")).value_or("-"), QByteArray("under"));
    EXPECT_EQ(source.read(QStringLiteral("ice.wpe")).value_or("-"), QByteArray("direct-ice"));
    EXPECT_FALSE(source.read(QStringLiteral("jungle.vr4")).has_value());
}

TEST(GameFileSource, ArchivesAreSearchedPatchThenBroodWarThenStarCraft)
{
    QTemporaryDir dir;
    const QString star = dir.filePath(QStringLiteral("StarDat.mpq"));
    const QString brood = dir.filePath(QStringLiteral("BrooDat.mpq"));
    const QString patch = dir.filePath(QStringLiteral("patch_rt.mpq"));
    // One name is in all three archives, one in two and one in a single archive, and each content
    // names its archive, so every read tells which one answered.
    MakeArchive(star, {{"tileset\\jungle.wpe", "star"}, {"tileset\\jungle.cv5", "star"}, {"tileset\\ice.cv5", "star"}});
    MakeArchive(brood, {{"tileset\\jungle.wpe", "brood"}, {"tileset\\jungle.cv5", "brood"}});
    MakeArchive(patch, {{"tileset\\jungle.wpe", "patch"}});

    // Given in any order, the priority is the same.
    const GameFileSource source = GameFileSource::Open({star, patch, brood});
    EXPECT_EQ(source.read(QStringLiteral("jungle.wpe")).value_or("-"), QByteArray("patch"));
    EXPECT_EQ(source.read(QStringLiteral("jungle.cv5")).value_or("-"), QByteArray("brood"));
    EXPECT_EQ(source.read(QStringLiteral("ice.cv5")).value_or("-"), QByteArray("star"));
    EXPECT_FALSE(source.read(QStringLiteral("ice.vr4")).has_value());
    // The description names the archive that `read` takes the file from, here BrooDat.mpq because
    // the patch archive lacks it.
    EXPECT_EQ(source.describe(QStringLiteral("jungle.cv5")), QStringLiteral("tileset\\jungle.cv5 in BrooDat.mpq"));
    // Only the file name counts, in any letter case and whatever its folder. A name that is none
    // of the three goes last.
    EXPECT_EQ(OrderGameArchives({QStringLiteral("a/StarDat.mpq"), QStringLiteral("b/other.mpq"), QStringLiteral("c/BROODAT.MPQ"),
                                 QStringLiteral("d/patch_rt.mpq")}),
              QStringList({QStringLiteral("d/patch_rt.mpq"), QStringLiteral("c/BROODAT.MPQ"), QStringLiteral("a/StarDat.mpq"),
                           QStringLiteral("b/other.mpq")}));
}

TEST(GameFileSource, AFileThatIsNoArchiveOrNoPathIsAnError)
{
    QTemporaryDir dir;
    const QString notArchive = dir.filePath(QStringLiteral("StarDat.mpq"));
    QFile file(notArchive);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Long enough to hold an archive header, but without an MPQ signature.
    file.write(QByteArray(600, 'x'));
    // Closed first, so that the buffered bytes are in the file when it is opened as an archive.
    file.close();
    EXPECT_TRUE(FailureOf([&] {
                    GameFileSource::Open({notArchive});
                }).startsWith('"' + QDir::toNativeSeparators(notArchive) + "\" is not an MPQ archive"));
    // A path that does not exist gets its own wording, apart from a file that is there but cannot
    // be read as an archive.
    const QString absent = dir.filePath(QStringLiteral("nothing.mpq"));
    EXPECT_TRUE(FailureOf([&] {
                    GameFileSource::Open({absent});
                }).startsWith('"' + QDir::toNativeSeparators(absent) + "\" does not exist"));
}
