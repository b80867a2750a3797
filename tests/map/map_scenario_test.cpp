/*
 * Exercises the life of a map: its scenario is read out of an archive into memory, tile values for
 * a picture's colours are written into it, and the result is saved into a copy of the opened
 * archive under a chosen name. Bytes, checksums and folder listings are compared, which shows that
 * refused or failed calls leave maps as they were. A second group covers scratch folders: which
 * leftovers of dead runs a sweep removes, and which locks make it keep a folder or file. The last
 * group repeats the cycle on real maps and skips itself when those are absent.
 */
#include "../support/archive_fixture.h"
#include "../support/command_failure.h"
#include "../support/scenario_fixture.h"
#include "../support/scoped_environment.h"
#include "apply_fixture.h"
#include "archive/mpq_control.h"
#include "base/color_value.h"
#include "base/command_error.h"
#include "map/archive_registration.h"
#include "map/lock_file.h"
#include "map/map_scenario.h"
#include "map/map_write_lock.h"
#include "map/scenario_sections.h"
#include "map/scratch_folder.h"
#include "refusal_facts.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kSound = QStringLiteral("staredit\\wav\\beep.wav");

// Skips the eight header bytes of a section, four of name and four of length, and returns size
// bytes of its data. The section has to exist, because the result of FindSection is dereferenced
// unchecked. mid returns fewer bytes when the scenario ends early, so a short section shows up as
// a failed comparison.
QByteArray SectionData(const QByteArray &scenario, const QByteArray &name, qsizetype size)
{
    return scenario.mid(*FindSection(scenario, name) + 8, size);
}

// Every test gets its own instance, hence its own folder and a newly made map. The map is 64x64
// with tileset 4 and carries a 5000-byte sound, which lets a test notice when a save touches more
// than the scenario.
class MapScenarioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can rely on the
        // map being there.
        ASSERT_TRUE(folder.isValid());
        map = folder.filePath("opened.scx");
        ASSERT_TRUE(MakeArchive(map, {{kScenarioNameInArchive, MakeScenario(64, 64, 4)}, {kSound, QByteArray(5000, '\x42')}}));
    }

    QTemporaryDir folder;
    // Lies in the system's temporary folder and not inside the map folder, so the listings of the
    // map folder are not disturbed by it.
    ScratchFolder scratch{QDir::tempPath()};
    QString map;
};

TEST_F(MapScenarioTest, OpenApplySaveUnderOtherNamesAndReopen)
{
    const QByteArray originalMap = Checksum(map);
    OpenedMap opened = OpenMapScenario(scratch, map);
    EXPECT_EQ(opened.path, map);
    ASSERT_EQ(opened.scenario, MakeScenario(64, 64, 4));
    // From here on the scenario lives in memory; no extracted copy may stay behind in the scratch
    // folder.
    EXPECT_FALSE(QFileInfo::exists(scratch.scenarioFile()));

    int notices = 0;
    // The map has tileset 4 and 0 is chosen, so the number is forced and the callback runs once.
    // The whole map is written: 64 * 64 = 4096 tiles.
    const ApplyResult applied =
        ApplyAssignment(opened.scenario, opened.path, FourColourPicture(64, 64), FourColourRows(), 0, [&] { ++notices; });
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(applied.tilesetForced);
    EXPECT_EQ(applied.tilesWritten, 4096);
    EXPECT_EQ(ReadTilesetNumber(opened.scenario), 0);

    // Every byte but the tileset number and the two tile sections stays.
    QByteArray expected = MakeScenario(64, 64, 0);
    // The words replace section data of the same length. Headers and later offsets therefore stay
    // valid, and the second lookup still finds its section.
    const QByteArray words = ExpectedWords(64, 64);
    expected.replace(*FindSection(expected, "MTXM") + 8, words.size(), words);
    expected.replace(*FindSection(expected, "TILE") + 8, words.size(), words);
    EXPECT_EQ(opened.scenario, expected);

    // Neither name exists yet. Both saves are given the opened map as their source, whatever was
    // saved in between.
    const QString second = folder.filePath("second.scx"), third = folder.filePath("third.scx");
    SaveMapScenario(scratch, opened.scenario, opened.path, second);
    EXPECT_EQ(Checksum(map), originalMap);

    // The third name copies the opened map again, not the second file.
    ASSERT_TRUE(MakeArchive(second, {{kScenarioNameInArchive, MakeScenario(64, 64, 4)}, {kSound, "changed"}}));
    // The second file now holds a sound of other bytes, so taking it as the base of this save
    // would carry "changed" into the third file.
    SaveMapScenario(scratch, opened.scenario, opened.path, third);
    EXPECT_EQ(Checksum(map), originalMap);

    TMpqControl control;
    EXPECT_EQ(control.ArchiveReadFile(third, kScenarioNameInArchive), expected);
    EXPECT_EQ(control.ArchiveReadFile(third, kSound), QByteArray(5000, '\x42'));
    // The name lists are compared whole: a save may neither lose an entry of the archive nor add
    // one.
    EXPECT_EQ(ArchiveNames(third), ArchiveNames(map));
    EXPECT_EQ(OpenMapScenario(scratch, third).scenario, expected);

    // Saving under the opened name changes the opened map itself.
    SaveMapScenario(scratch, opened.scenario, opened.path, map);
    EXPECT_EQ(control.ArchiveReadFile(map, kScenarioNameInArchive), expected);
    EXPECT_EQ(control.ArchiveReadFile(map, kSound), QByteArray(5000, '\x42'));
    // Compared as a complete list, so an extra file that EntriesOf reports fails the test just as
    // a missing map does.
    EXPECT_EQ(EntriesOf(folder.path()), QStringList({"opened.scx", "second.scx", "third.scx"}));
    EXPECT_FALSE(QFileInfo::exists(scratch.scenarioFile()));
}

// A new file gets the permissions the umask grants, while an existing destination keeps its own,
// although its contents are replaced.
TEST_F(MapScenarioTest, SavedMapGetsOrdinaryOrKeptPermissions)
{
    const OpenedMap opened = OpenMapScenario(scratch, map);
    // The umask belongs to the whole process. It is fixed here so that the result does not depend
    // on the caller's shell, and put back before the checks. With 022 an ordinary new file of mode
    // 0666 becomes 0644.
    const mode_t old = ::umask(022);
    const QString fresh = folder.filePath("fresh.scx"), kept = folder.filePath("kept.scx");
    SaveMapScenario(scratch, opened.scenario, opened.path, fresh);
    ::umask(old);
    // A file left at mode 0600, as temporary files usually are made, would fail this check.
    EXPECT_TRUE(QFileInfo(fresh).permissions() & QFileDevice::ReadOther);
    EXPECT_FALSE(QFileInfo(fresh).permissions() & QFileDevice::WriteGroup);

    // The mode set next is 0660, which differs from the 0644 of a new file in both the group and
    // the other bits. A save that gave the file ordinary permissions would be noticed.
    ASSERT_TRUE(MakeArchive(kept, {{kScenarioNameInArchive, "old"}}));
    QFile::setPermissions(kept,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup);
    // Read back from the file and not taken from the flags above, because Qt also reports the User
    // flags of the current user.
    const QFileDevice::Permissions before = QFileInfo(kept).permissions();
    SaveMapScenario(scratch, opened.scenario, opened.path, kept);
    EXPECT_EQ(QFileInfo(kept).permissions(), before);
}

// Applying is repeatable: the second run finds its own output and has to arrive at the same bytes.
// The chosen tileset 4 is the map's own, so there is nothing to force and no notice to give.
TEST_F(MapScenarioTest, SecondApplyWritesTheSameBytes)
{
    OpenedMap opened = OpenMapScenario(scratch, map);
    ApplyAssignment(opened.scenario, opened.path, FourColourPicture(64, 64), FourColourRows(), 4, {});
    const QByteArray once = opened.scenario;
    int notices = 0;
    const ApplyResult again =
        ApplyAssignment(opened.scenario, opened.path, FourColourPicture(64, 64), FourColourRows(), 4, [&] { ++notices; });
    EXPECT_EQ(opened.scenario, once);
    EXPECT_EQ(notices, 0);
    EXPECT_FALSE(again.tilesetForced);
}

TEST_F(MapScenarioTest, ApplyTakesTheFirstRowOfAColourAndReadsOnlyRowsThatPixelsUse)
{
    // The changed texts still mean the values of the unchanged rows, so the same ExpectedWords
    // must come out. Were the last row of a colour to win, 99 would appear in the tiles and the
    // comparison below would fail.
    QVector<AssignmentRow> rows = FourColourRows();
    rows[1].tileText = "0011";                                    // leading zeros: 11
    rows[3].tileText = "+13";                                     // the general reading
    rows.push_back({rows[0].color, "99", 0});                     // a later row of a colour: ignored
    rows.push_back({MakeColorValue(1, 2, 3), "not a number", 0}); // no pixel has it: never read
    rows.push_back({MakeColorValue(4, 5, 6), "70000", 0});        // likewise
    OpenedMap opened = OpenMapScenario(scratch, map);
    ApplyAssignment(opened.scenario, opened.path, FourColourPicture(64, 64), rows, 4, {});
    const QByteArray words = ExpectedWords(64, 64);
    EXPECT_EQ(SectionData(opened.scenario, "MTXM", words.size()), words);
    EXPECT_EQ(SectionData(opened.scenario, "TILE", words.size()), words);

    // This row belongs to a colour the picture does use, so its text is read now and the failure
    // has to quote it.
    rows[2].tileText = "twelve";
    EXPECT_TRUE(FailureOf([&] {
                    ApplyAssignment(opened.scenario, opened.path, FourColourPicture(64, 64), rows, 4, {});
                }).contains("twelve"));
}

// The table fixes the order of the checks by what each failure leaves behind. With no map opened,
// or with a section or the size wrong, the scenario stays untouched. Once those checks pass, the
// tileset number is written and stays written, even if a colour or a tile value then fails. The
// tiles are unchanged in each case.
TEST_F(MapScenarioTest, ApplyChecksInOrderAndLeavesTilesAlone)
{
    const QByteArray scenario = MakeScenario(64, 64, 4);
    struct Case {
        const char *name;
        QByteArray scenario;
        PixelGrid picture;
        QVector<AssignmentRow> rows;
        QString message; // the message, or the start of a message that is no refusal
        // Empty when the failure carries no refusal kind, as for a value out of range; facts is
        // empty then as well.
        std::optional<MapRefusalKind> kind;
        QString facts;
        bool forced;
    };
    // Without the fourth row its colour has no tile. The picture shows that colour first at column
    // 3 of row 0, hence the "3,0" in the expected facts.
    QVector<AssignmentRow> missingColour = FourColourRows();
    missingColour.removeLast();
    QVector<AssignmentRow> outOfRange = FourColourRows();
    // Above 65535, the largest value a 16-bit tile word can hold.
    outOfRange[2].tileText = "70000";
    // A 2x2 map needs four words in each tile section. Everything but ISOM is there, so ISOM is
    // the one section the refusal may name.
    const QByteArray noIsom = Section("ERA ", Words({4})) + Section("DIM ", DimData(2, 2)) + Section("MTXM", Words({0, 0, 0, 0}))
                              + Section("TILE", Words({0, 0, 0, 0}));
    // TILE holds eight bytes of data but its header is given the length -8. The section counts as
    // unusable, and the facts repeat the number found.
    const QByteArray negativeTile = Section("ERA ", Words({4})) + Section("DIM ", DimData(2, 2))
                                    + Section("MTXM", Words({0, 0, 0, 0})) + Section("ISOM", "")
                                    + Section("TILE", Words({0, 0, 0, 0}), -8);
    using enum MapRefusalKind;
    // The two section cases use a 2x2 picture that fits their 2x2 map, and the size cases use a
    // complete scenario, so each row breaks one rule. The size must match exactly: 63x64 is
    // refused for a single missing column.
    const Case cases[] = {
        {"nothing opened", {}, FourColourPicture(64, 64), FourColourRows(), kMessageNoMapOpened, {}, {}, false},
        {"no ISOM", noIsom, FourColourPicture(2, 2), FourColourRows(), kMessageNoRequiredSections, MissingSections,
         "file case.scx; section ISOM", false},
        {"TILE of negative length", negativeTile, FourColourPicture(2, 2), FourColourRows(), kMessageNoRequiredSections,
         MissingSections, "file case.scx; section TILE -8", false},
        {"picture larger", scenario, FourColourPicture(128, 128), FourColourRows(), kMessageSizeMismatch, SizeMismatch,
         "file case.scx; picture 128x128; map 64x64", false},
        {"picture narrower", scenario, FourColourPicture(63, 64), FourColourRows(), kMessageSizeMismatch, SizeMismatch,
         "file case.scx; picture 63x64; map 64x64", false},
        {"colour not assigned", scenario, FourColourPicture(64, 64), missingColour, kMessagePictureNotConverted, UnassignedColour,
         "colour " + ColorCodeText(MakeColorValue(180, 10, 200)) + " at 3,0", true},
        {"tile value out of range", scenario, FourColourPicture(64, 64), outOfRange, "타일 값 70000", {}, {}, true},
    };
    for (const Case &c : cases) {
        // A fresh copy for each case, as applying changes the bytes in place and c.scenario is
        // needed as the reference.
        QByteArray bytes = c.scenario;
        int notices = 0;
        // Tileset 1 is chosen where the filled scenarios have 4. Forcing therefore shows both in
        // the bytes and in the number of notices.
        const Refused refused =
            RefusalOf([&] { ApplyAssignment(bytes, QStringLiteral("case.scx"), c.picture, c.rows, 1, [&] { ++notices; }); });
        EXPECT_TRUE(refused.message.startsWith(c.message)) << c.name << ": " << refused.message.toStdString();
        EXPECT_EQ(refused.kind, c.kind) << c.name;
        EXPECT_EQ(refused.facts, c.facts) << c.name;
        QByteArray expected = c.scenario;
        if (c.forced)
            ForceTilesetNumber(expected, 1); // a forced number stays, the tiles do not change
        EXPECT_EQ(bytes, expected) << c.name;
        EXPECT_EQ(notices, c.forced ? 1 : 0) << c.name;
    }

    // All the sections are present and the tileset is already the chosen one, so the refusal has
    // to come from the 0x0 size. An empty picture does not count as a match for an empty map.
    QByteArray empty = Section("ERA ", Words({1})) + Section("DIM ", DimData(0, 0)) + Section("MTXM", "") + Section("TILE", "")
                       + Section("ISOM", "");
    const Refused refused =
        RefusalOf([&] { ApplyAssignment(empty, QStringLiteral("empty.scx"), PixelGrid(), QVector<AssignmentRow>(), 1, {}); });
    EXPECT_EQ(refused.message, kMessageEmptyMap);
    EXPECT_EQ(refused.kind, MapRefusalKind::EmptyMap);
    EXPECT_EQ(refused.facts, "file empty.scx; map 0x0");
}

// The game takes the tileset from the low three bits of "ERA "; map protectors set the others.
TEST_F(MapScenarioTest, TheTilesetIsComparedAsTheGameReadsIt)
{
    // Worked through: 25 is 11001 in binary and its low three bits give 1, as do those of 0x41, so
    // choosing 1 changes nothing and the high bits survive. Choosing 4 for 25 differs from 1, and
    // the whole number becomes 4, which drops the high bits.
    struct Case {
        int era, chosen;
        bool notice;
        int after;
    } cases[] = {
        {25, 1, false, 25}, // Space Platform with high bits: the same tileset, nothing to force
        {0x41, 1, false, 0x41}, {25, 4, true, 4}, {4, 4, false, 4}, {4, 0, true, 0},
    };
    for (const Case &c : cases) {
        QByteArray scenario = MakeScenario(4, 4, c.era);
        int notices = 0;
        const ApplyResult applied =
            ApplyAssignment(scenario, map, FourColourPicture(4, 4), FourColourRows(), c.chosen, [&] { ++notices; });
        EXPECT_EQ(notices, c.notice ? 1 : 0) << c.era << " chosen " << c.chosen;
        EXPECT_EQ(applied.tilesetForced, c.notice) << c.era << " chosen " << c.chosen;
        // ReadTilesetNumber gives the stored number with its high bits, not the reduced one, so 25
        // and 1 can be told apart here.
        EXPECT_EQ(ReadTilesetNumber(scenario), std::optional<quint8>(quint8(c.after))) << c.era << " chosen " << c.chosen;
    }
}

// A readable archive without a scenario is a refusal with a kind and facts. A file that is no
// archive gives an ordinary failure, which still has to name the file.
TEST_F(MapScenarioTest, OpenRefusesMapsWithoutScenarioAndNonMaps)
{
    const QString noScenario = folder.filePath("sounds.scx");
    ASSERT_TRUE(MakeArchive(noScenario, {{kSound, "x"}}));
    const Refused refused = RefusalOf([&] { OpenMapScenario(scratch, noScenario); });
    EXPECT_EQ(refused.message, kMessageNoScenarioInMap);
    EXPECT_EQ(refused.kind, MapRefusalKind::NoScenario);
    EXPECT_EQ(refused.facts, "file " + noScenario);

    const QString text = folder.filePath("notes.scx");
    ASSERT_TRUE(WriteBytes(text, "not a map"));
    EXPECT_TRUE(FailureOf([&] { OpenMapScenario(scratch, text); }).contains("notes.scx"));
    // Trying to open a foreign file must not write to it.
    EXPECT_EQ(FileBytes(text), "not a map");
}

// Whatever step of a save fails, the destination keeps its former bytes, the opened map keeps its
// own, and no new file appears in the folder.
TEST_F(MapScenarioTest, FailuresDuringSaveKeepDestinationAndSourceBytes)
{
    OpenedMap opened = OpenMapScenario(scratch, map);
    ApplyAssignment(opened.scenario, opened.path, FourColourPicture(64, 64), FourColourRows(), 4, {});
    const QString destination = folder.filePath("dest.scx");
    ASSERT_TRUE(MakeArchive(destination, {{kScenarioNameInArchive, "old"}}));
    // Both sums are taken before the first failing save and serve as the reference for the later
    // ones too.
    const QByteArray source = Checksum(map), before = Checksum(destination);

    // Failure between removing the old scenario and storing the new one.
    SaveHooks failing;
    // Throwing here stops the save at its most delicate point, when the archive being worked on
    // has no scenario at all. The destination survives only if that archive is a separate copy.
    failing.afterRemove = [] { throw CommandError("injected"); };
    EXPECT_EQ(FailureOf([&] { SaveMapScenario(scratch, opened.scenario, map, destination, failing); }), "injected");
    // Source and destination are the same file here, so a save working in place would destroy the
    // opened map.
    EXPECT_EQ(FailureOf([&] { SaveMapScenario(scratch, opened.scenario, map, map, failing); }), "injected");
    EXPECT_EQ(Checksum(destination), before);
    EXPECT_EQ(Checksum(map), source);

    // An opened map that is damaged by now: the copy is made, the archive work fails.
    const QString damaged = folder.filePath("damaged.scx");
    ASSERT_TRUE(WriteBytes(damaged, FileBytes(map).left(300)));
    const QByteArray damagedSum = Checksum(damaged);
    EXPECT_FALSE(FailureOf([&] { SaveMapScenario(scratch, opened.scenario, damaged, destination); }).isEmpty());
    // A source that does not exist at all. The message has to name it, and not the destination,
    // which is in order.
    EXPECT_EQ(FailureOf([&] {
                  SaveMapScenario(scratch, opened.scenario, folder.filePath("gone.scx"), destination);
              }).contains("gone.scx"),
              true);
    EXPECT_EQ(Checksum(destination), before);
    EXPECT_EQ(Checksum(damaged), damagedSum);

    // A destination folder that cannot hold a file (a plain file stands in its place).
    ASSERT_TRUE(WriteBytes(folder.filePath("blocker"), "x"));
    // No file can be made below a plain file, whoever runs the test, so this case also holds for
    // root.
    EXPECT_FALSE(
        FailureOf([&] { SaveMapScenario(scratch, opened.scenario, map, folder.filePath("blocker/out.scx")); }).isEmpty());
    EXPECT_EQ(Checksum(map), source);
    // Neither out.scx nor a half-made file may be listed after the five failed saves.
    EXPECT_EQ(EntriesOf(folder.path()), QStringList({"blocker", "damaged.scx", "dest.scx", "opened.scx"}));
}

TEST_F(MapScenarioTest, ReadOnlyDestinationFolder)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root: a read-only folder does not stop root's writes (the blocked-folder case covers it)";
    OpenedMap opened = OpenMapScenario(scratch, map);
    const QString locked = folder.filePath("locked");
    ASSERT_TRUE(QDir(folder.path()).mkdir("locked"));
    // The file itself stays writable; what the folder mode below takes away is the right to add,
    // rename or remove entries. The save must fail and not fall back to overwriting dest.scx in
    // place.
    const QString destination = locked + "/dest.scx";
    ASSERT_TRUE(MakeArchive(destination, {{kScenarioNameInArchive, "old"}}));
    const QByteArray before = Checksum(destination);
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(FailureOf([&] { SaveMapScenario(scratch, opened.scenario, map, destination); }).isEmpty());
    // Write permission returns before the checks, since the temporary folder cannot delete
    // dest.scx on its destruction while its parent is read-only.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(Checksum(destination), before);
    EXPECT_EQ(EntriesOf(locked), QStringList({"dest.scx"}));
}

// A sweep needs proof that a folder is a leftover: both the name prefix and a lock file whose run
// is gone. Anything that lacks one of them stays.
TEST(ScratchFolders, LeftoversOfDeadRunsGoOthersStay)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir base(root.path());
    // A real scratch folder held by this process, to stand for a program that is still running
    // beside the sweep.
    ScratchFolder alive(root.path());
    ASSERT_TRUE(WriteBytes(alive.scenarioFile(), "in use"));

    // A crashed run: our folder name, our lock file naming a process that is gone.
    ASSERT_TRUE(base.mkdir(kScratchFolderPrefix + "dead01"));
    const QString dead = base.filePath(kScratchFolderPrefix + "dead01");
    // The lock file has one item to a line: process number, program name and host name. The number
    // is far above what Linux hands out, so it cannot belong to a running process by chance.
    ASSERT_TRUE(WriteBytes(dead + "/" + kScratchLockName,
                           QByteArray("999999999\nquorvel\n") + QSysInfo::machineHostName().toUtf8() + "\n"));
    ASSERT_TRUE(WriteBytes(dead + "/scenario.chk", "left over"));
    // Not ours: no lock file, another name, a loose scenario file.
    ASSERT_TRUE(base.mkdir(kScratchFolderPrefix + "stranger"));
    ASSERT_TRUE(WriteBytes(base.filePath(kScratchFolderPrefix + "stranger/scenario.chk"), "keep"));
    ASSERT_TRUE(WriteBytes(base.filePath("scenario.chk"), "keep"));
    ASSERT_TRUE(base.mkdir("other"));
    ASSERT_TRUE(WriteBytes(base.filePath("other/map.chk"), "keep"));

    // The return value counts removed folders. Three folders carry the prefix at this point, and
    // one of them is dead.
    EXPECT_EQ(RemoveLeftoverScratchFolders(root.path()), 1);
    EXPECT_FALSE(QFileInfo::exists(dead));
    EXPECT_EQ(FileBytes(alive.scenarioFile()), "in use");
    EXPECT_EQ(FileBytes(base.filePath(kScratchFolderPrefix + "stranger/scenario.chk")), "keep");
    EXPECT_EQ(FileBytes(base.filePath("scenario.chk")), "keep");
    EXPECT_EQ(FileBytes(base.filePath("other/map.chk")), "keep");
    // A second sweep finds nothing more, so the folders kept by the first one were not just
    // postponed.
    EXPECT_EQ(RemoveLeftoverScratchFolders(root.path()), 0);

    const QString alivePath = alive.path();
    {
        // Made and destroyed at once. The destructor has to remove the folder, or the count below
        // would be three.
        ScratchFolder gone(root.path());
    }
    EXPECT_EQ(base.entryList({kScratchFolderPrefix + "*"}, QDir::Dirs).size(), 2); // alive and stranger
    EXPECT_TRUE(QFileInfo::exists(alivePath));
}

// A run notes the files it makes outside its scratch folder, so that a later sweep can remove them
// if it dies. The note alone is not enough: the name must have the program's own form, the entry
// must be no link, and no one may hold it as a lock.
TEST(ScratchFolders, ADeadRunsNotedFilesGoWhereTheirNamesAreOurs)
{
    QTemporaryDir root, maps;
    ASSERT_TRUE(root.isValid() && maps.isValid());
    const QDir base(root.path()), beside(maps.path());
    // What a killed run left beside a map, and what it noted that is not ours to remove.
    const QStringList ours = {".a.scx.quorvel-AbC123.tmp", ".a.scx.quorvel-AbC123.tmp.tmp", ".a.scx.quorvel-AbC123.mp_",
                              ".a.scx.quorvel-lock"};
    // The second name comes close to the form but has four characters after the dash, where the
    // removed copies have six. The third is the user's map itself.
    const QStringList others = {"notes.txt", ".a.scx.quorvel-held.tmp", "a.scx"};
    for (const QString &name : ours + others)
        ASSERT_TRUE(WriteBytes(beside.filePath(name), "left"));
    // The link's name has the right form, yet it points to a user's file. QFileInfo::exists
    // follows links, so the later check needs both the link and notes.txt to be there.
    ASSERT_TRUE(QFile::link(beside.filePath("notes.txt"), beside.filePath(".b.scx.quorvel-Lnk456.tmp")));
    // A lock file this process holds, noted by the dead run too: a running writer keeps it.
    ScratchFolder alive(root.path());
    const MapWriteLock held(beside.filePath("c.scx"), "c.scx", alive);
    const QString heldLock = MapWriteLock::LockFileOf(beside.filePath("c.scx"));
    ASSERT_TRUE(QFileInfo::exists(heldLock));

    const QString dead = base.filePath(kScratchFolderPrefix + "dead02");
    ASSERT_TRUE(base.mkdir(kScratchFolderPrefix + "dead02"));
    // Without a host line this time; the run must be recognised as dead all the same.
    ASSERT_TRUE(WriteBytes(dead + "/" + kScratchLockName, "999999999\nquorvel\n"));
    QStringList noted;
    for (const QString &name : ours + others + QStringList{".b.scx.quorvel-Lnk456.tmp"})
        noted << beside.filePath(name);
    // The lock file has a name of the right form, so only the lock held on it protects it. The
    // relative path names no file made here and must not stop the sweep.
    noted << heldLock << "relative/.x.quorvel-AbC123.tmp";
    // One path to a line, as UTF-8.
    ASSERT_TRUE(WriteBytes(dead + "/" + kScratchOutsideFilesName, noted.join('\n').toUtf8() + "\n"));
    // The live run's own note of a working copy stays with it.
    const QString liveCopy = beside.filePath(".d.scx.quorvel-Zz9999.tmp");
    // Its name would pass as one of ours, so what keeps it is that the live run, and not the dead
    // one, has noted it.
    ASSERT_TRUE(WriteBytes(liveCopy, "in use"));
    alive.NoteOutsideFiles({liveCopy});

    EXPECT_EQ(RemoveLeftoverScratchFolders(root.path()), 1);
    EXPECT_FALSE(QFileInfo::exists(dead));
    for (const QString &name : ours)
        EXPECT_FALSE(QFileInfo::exists(beside.filePath(name))) << name.toStdString();
    for (const QString &name : others + QStringList{".b.scx.quorvel-Lnk456.tmp"})
        EXPECT_TRUE(QFileInfo::exists(beside.filePath(name))) << name.toStdString();
    EXPECT_TRUE(QFileInfo::exists(heldLock));
    EXPECT_EQ(FileBytes(liveCopy), "in use");
    EXPECT_TRUE(QFileInfo::exists(alive.path()));
}

// A run's folder is held from its first moment, before its lock file is locked, and a sweep
// that runs meanwhile (another run starting, sharing the temporary folder) leaves it alone.
TEST(ScratchFolders, AFolderHeldByARunStartingUpIsNotSwept)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString starting = root.filePath(kScratchFolderPrefix + "start1");
    ASSERT_TRUE(QDir().mkdir(starting));
    // flock locks belong to the open file description, not to the process. The sweep opens the
    // folder anew and meets this lock as it would meet that of another program, which lets one
    // process play both parts.
    const int held = ::open(QFile::encodeName(starting).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    // LOCK_NB makes an unexpected holder fail the test at once and not hang it.
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    // An empty lock file names no process, so nothing in it protects the folder; the lock on the
    // folder itself has to.
    ASSERT_TRUE(WriteBytes(starting + "/" + kScratchLockName, "")); // made, not yet locked
    EXPECT_EQ(RemoveLeftoverScratchFolders(root.path()), 0);
    EXPECT_TRUE(QFileInfo::exists(starting + "/" + kScratchLockName));
    ::close(held);
    // Closing the only descriptor released the lock. The same folder with the same empty lock file
    // is now a leftover.
    EXPECT_EQ(RemoveLeftoverScratchFolders(root.path()), 1); // now its run is gone
    EXPECT_FALSE(QFileInfo::exists(starting));
}

// A scratch folder that is gone is not a full disk.
TEST(ScratchFolders, AMissingFolderIsNotReportedAsAFullDisk)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString map = root.filePath("a.scx");
    ASSERT_TRUE(MakeArchive(map, {{kScenarioNameInArchive, MakeScenario(8, 8, 4)}}));
    // The archive and the scenario in it are in order, so the missing target folder is what makes
    // the copy fail. The message must give the system's reason and not the advice for a full disk.
    const QString failure =
        FailureOf([&] { TMpqControl().ArchiveCopyOut(map, kScenarioNameInArchive, root.filePath("gone"), false); });
    EXPECT_TRUE(failure.contains("No such file or directory")) << failure.toStdString();
    EXPECT_FALSE(failure.contains("free some space")) << failure.toStdString();
}

// StormLib closes descriptor 0 when it cannot open the file of an archive (one it is to create,
// one it may not write). A program started without stdin gets its first file there: the locks of
// a running save must not be that file.
TEST(ScratchFolders, StormLibClosingDescriptorZeroLeavesTheRunsLocksHeld)
{
    QTemporaryDir root, maps;
    ASSERT_TRUE(root.isValid() && maps.isValid());
    // Keeps standard input under another number. With 0 closed, the next file opened would get 0,
    // the lowest free number, which is the situation of a program started without stdin.
    const int standardInput = ::dup(0);
    ::close(0);
    {
        // Both locks are taken while 0 is free. The inner block releases them before dup2 puts
        // standard input back, because dup2 silently closes whatever file has the number 0 by
        // then.
        const ScratchFolder alive(root.path());
        const MapWriteLock lock(maps.filePath("a.scx"), "a.scx", alive);
        HANDLE archive = nullptr;
        // The archive does not exist, so the open fails and StormLib closes descriptor 0.
        EXPECT_FALSE(SFileOpenArchive(NativePath(maps.filePath("none.scx")).constData(), 0, 0, &archive));
        // The sweep tests the lock of the scratch folder, and RemoveAbandonedLockFile below tests
        // that of the map. Had either been on descriptor 0, it would be free now and its file
        // removed.
        EXPECT_EQ(RemoveLeftoverScratchFolders(root.path()), 0);
        EXPECT_TRUE(QFileInfo::exists(alive.path()));
        EXPECT_FALSE(RemoveAbandonedLockFile(MapWriteLock::LockFileOf(maps.filePath("a.scx"))));
    }
    ::dup2(standardInput, 0);
    ::close(standardInput);
}

TEST(ScratchFolders, StartUpCleanupWorksInTheSystemTemporaryFolderSilently)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString dead = root.filePath(kScratchFolderPrefix + "crashed");
    {
        // Must come before qputenv so that it sees the former value, which it restores at the end
        // of the block.
        const ScopedEnvironment restored("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(root.path()));
        // Makes sure Qt has taken up the new TMPDIR. Otherwise the cleanup would sweep the
        // machine's real temporary folder.
        ASSERT_EQ(QDir::tempPath(), QDir(root.path()).absolutePath());
        ASSERT_TRUE(QDir().mkdir(dead));
        ASSERT_TRUE(WriteBytes(dead + "/" + kScratchLockName,
                               QByteArray("999999999\nquorvel\n") + QSysInfo::machineHostName().toUtf8() + "\n"));
        ASSERT_TRUE(WriteBytes(dead + "/scenario.chk", "left over"));
        ASSERT_TRUE(WriteBytes(root.filePath("other.chk"), "keep"));
        // Registering also runs the sweep over the temporary folder. An exception from either call
        // would fail the test.
        RegisterArchiveControl();
        RegisterArchiveControl(); // nothing left: still silent
    }
    EXPECT_FALSE(QFileInfo::exists(dead));
    EXPECT_EQ(FileBytes(root.filePath("other.chk")), "keep");
}

// Real ladder maps as people publish them.
class RealMaps : public ::testing::Test {
protected:
    void SetUp() override
    {
        maps = QStringLiteral(QUORVEL_SHARED_DIR "/fixtures/maps");
        // Skipping in SetUp skips the test body as well, so a missing fixture folder does not
        // count as a failure.
        if (!QFileInfo(maps).isDir())
            GTEST_SKIP() << "no shared map fixtures at " << maps.toStdString() << " (a clone without ../shared)";
        ASSERT_TRUE(folder.isValid());
    }
    QString maps;
    QTemporaryDir folder;
    ScratchFolder scratch{QDir::tempPath()};
};

TEST_F(RealMaps, OrdinaryMapSavesAndReopensWithTheTiles)
{
    const QString source = maps + "/benzene.scx";
    const QByteArray sourceSum = Checksum(source);
    OpenedMap opened = OpenMapScenario(scratch, source);
    const MapSize size = ReadMapSize(opened.scenario);
    // Width and height differ, so code that swaps the two cannot pass with this map.
    ASSERT_EQ(size.width, 128);
    ASSERT_EQ(size.height, 112);
    const QByteArray original = opened.scenario;
    ApplyAssignment(opened.scenario, opened.path, FourColourPicture(128, 112), FourColourRows(), 1, {});
    // Tiles are overwritten where they stand; no section grows, shrinks or moves.
    EXPECT_EQ(opened.scenario.size(), original.size());

    const QString out = folder.filePath("benzene-applied.scx");
    SaveMapScenario(scratch, opened.scenario, opened.path, out);
    EXPECT_EQ(Checksum(source), sourceSum);
    const QByteArray reread = OpenMapScenario(scratch, out).scenario;
    EXPECT_EQ(reread, opened.scenario);
    const QByteArray words = ExpectedWords(128, 112);
    EXPECT_EQ(SectionData(reread, "MTXM", words.size()), words);
    EXPECT_EQ(SectionData(reread, "TILE", words.size()), words);
    EXPECT_EQ(ArchiveNames(out), ArchiveNames(source));
}

// This map's listfile is not sorted; StormLib writes it anew, sorted, and the save puts it back.
TEST_F(RealMaps, SavingKeepsTheListfileAndEveryOtherFileByteForByte)
{
    const QString source = maps + "/into_the_darkness_2.scm";
    const OpenedMap opened = OpenMapScenario(scratch, source);
    QByteArray changed = opened.scenario;
    // Changes the scenario by hand, since ApplyAssignment refuses this map for its missing ISOM
    // section. The added section also makes the stored file longer.
    changed += Section("ZZZZ", "new");
    const QString out = folder.filePath("darkness-saved.scm");
    SaveMapScenario(scratch, changed, opened.path, out);

    TMpqControl control;
    const QByteArray listBefore = control.ArchiveReadFile(source, "(listfile)");
    // Guards the test itself: with a listfile already in order, a rewritten one would look the
    // same as a kept one and the check below would prove nothing.
    QList<QByteArray> sorted = listBefore.split('\n');
    std::sort(sorted.begin(), sorted.end());
    ASSERT_NE(sorted, listBefore.split('\n')) << "the fixture's listfile is expected unsorted";
    EXPECT_EQ(control.ArchiveReadFile(out, "(listfile)"), listBefore);
    EXPECT_EQ(control.ArchiveReadFile(out, kScenarioNameInArchive), changed);
    ASSERT_EQ(ArchiveNames(out), ArchiveNames(source));
    for (const QString &name : ArchiveNames(source)) {
        // These two are compared above, the scenario against its changed bytes; the others must
        // match the source exactly.
        if (name != "(listfile)" && name != kScenarioNameInArchive) {
            EXPECT_EQ(control.ArchiveReadFile(out, name), control.ArchiveReadFile(source, name)) << name.toStdString();
        }
    }
    EXPECT_TRUE(EveryFileVerifies(out));

    // Saved again under its own name: still the same listfile.
    SaveMapScenario(scratch, opened.scenario, out, out);
    EXPECT_EQ(control.ArchiveReadFile(out, "(listfile)"), listBefore);
    // This save stores the scenario without the added section, so a save that did nothing would
    // fail here.
    EXPECT_EQ(control.ArchiveReadFile(out, kScenarioNameInArchive), opened.scenario);
}

TEST_F(RealMaps, MapsLackingSectionsAreRefusedAndKeptAsTheyWere)
{
    for (const QString name : {"into_the_darkness_2.scm", "fighting_spirit.scx"}) {
        const QString source = maps + "/" + name;
        const QByteArray sourceSum = Checksum(source);
        OpenedMap opened = OpenMapScenario(scratch, source);
        const MapSize size = ReadMapSize(opened.scenario);
        EXPECT_EQ(size.width, 128) << name.toStdString();
        EXPECT_EQ(size.height, 128) << name.toStdString();
        const QByteArray original = opened.scenario;
        // The picture is built from the map's own size, which rules out a size mismatch as the
        // cause of the refusal.
        const Refused refused = RefusalOf([&] {
            ApplyAssignment(opened.scenario, opened.path, FourColourPicture(size.width, size.height), FourColourRows(), 1, {});
        });
        EXPECT_EQ(refused.message, kMessageNoRequiredSections) << name.toStdString();
        EXPECT_EQ(refused.kind, MapRefusalKind::MissingSections) << name.toStdString();
        // Checks the start and one section and not the whole text, so further missing sections may
        // be listed beside ISOM.
        EXPECT_TRUE(refused.facts.startsWith("file " + source + "; section ") && refused.facts.contains("section ISOM"))
            << refused.facts.toStdString();
        // Not even the tileset number may be forced when a section is missing.
        EXPECT_EQ(opened.scenario, original);
        EXPECT_EQ(Checksum(source), sourceSum);
    }
}

} // namespace
