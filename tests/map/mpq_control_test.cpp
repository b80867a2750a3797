/*
 * Checks reading, extracting, removing and storing single files in MPQ archives through
 * TMpqControl. Each test starts with a new archive holding a compressible scenario and a noisy
 * sound, so that after a change to one the other can be compared byte for byte. The write tests
 * also look at the stored flags and the archive's format version. The remaining tests use damaged,
 * bent, read-only and missing archives, where failing calls have to name the file and a refused
 * write has to leave the bytes alone.
 */
#include "map/mpq_control.h"
#include "../support/command_failure.h"
#include "archive_fixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const QString kScenario = QStringLiteral("staredit\\scenario.chk");
const QString kSound = QStringLiteral("staredit\\wav\\beep.wav");

// The seed fixes the sequence, so a test can call this again with the same arguments to get the
// expected bytes. Random bytes hardly compress, in contrast to ScenarioLike.
QByteArray Noise(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char &c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

// Compressible, like a real scenario: long runs with some variation.
QByteArray ScenarioLike(int size)
{
    QByteArray bytes(size, '\0');
    // Runs of 64 equal bytes: offsets 0 to 63 hold 0, 64 to 127 hold 1, and so on up to 6. At
    // offset 448 the pattern starts again.
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i / 64) % 7);
    return bytes;
}

class MpqControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        map = folder.filePath("map.scx");
        ASSERT_TRUE(MakeArchive(map, {{kScenario, ScenarioLike(20000)}, {kSound, Noise(9000, 7)}}));
    }
    QTemporaryDir folder;
    QString map;
    TMpqControl control;
};

TEST_F(MpqControlTest, HasFileCopyOutRemoveAndStore)
{
    EXPECT_TRUE(control.ArchiveHasFile(map, kScenario));
    EXPECT_FALSE(control.ArchiveHasFile(map, "staredit/scenario.chk")); // no "/" conversion
    EXPECT_FALSE(control.ArchiveHasFile(map, "staredit\\other.chk"));

    // The copy is named after the part behind the last backslash, so staredit\scenario.chk arrives
    // as scenario.chk directly in the folder.
    control.ArchiveCopyOut(map, kScenario, folder.path(), false);
    EXPECT_EQ(FileBytes(folder.filePath("scenario.chk")), ScenarioLike(20000));

    control.ArchiveRemoveFile(map, kScenario);
    EXPECT_FALSE(control.ArchiveHasFile(map, kScenario));
    control.ArchiveRemoveFile(map, kScenario); // not there: still fine

    // 33100 bytes take the place of 20000, so the entry has to grow without running into the sound
    // stored beside it.
    const QByteArray fresh = ScenarioLike(33000) + Noise(100, 3);
    ASSERT_TRUE(WriteBytes(folder.filePath("new.chk"), fresh));
    control.ArchiveStoreFile(map, folder.filePath("new.chk"), kScenario, 1);
    EXPECT_EQ(control.ArchiveReadFile(map, kScenario), fresh);
    EXPECT_EQ(control.ArchiveReadFile(map, kSound), Noise(9000, 7));
    // Storing has to put the removed name back into the listfile, or the scenario would be missing
    // here.
    EXPECT_EQ(ArchiveNames(map), QStringList({"(listfile)", kScenario, kSound}));
}

TEST_F(MpqControlTest, StoresPkwareCompressedNeverAsSingleUnitOrUncompressed)
{
    ASSERT_TRUE(WriteBytes(folder.filePath("new.chk"), ScenarioLike(70000)));
    // The last argument chooses the compression: 1 gives PKWARE, 0 stores the bytes as they are.
    control.ArchiveStoreFile(map, folder.filePath("new.chk"), kScenario, 1);
    StoredFileInfo info = StoredInfo(map, kScenario);
    EXPECT_EQ(info.flags & MPQ_FILE_SINGLE_UNIT, 0u);
    EXPECT_NE(info.flags & MPQ_FILE_COMPRESS, 0u);
    EXPECT_EQ(info.compressionMask, MPQ_COMPRESSION_PKWARE);

    // The entry from the first call is still there, so this also shows that storing replaces a
    // file without a removal before it.
    control.ArchiveStoreFile(map, folder.filePath("new.chk"), kScenario, 0);
    info = StoredInfo(map, kScenario);
    EXPECT_EQ(info.flags & (MPQ_FILE_SINGLE_UNIT | MPQ_FILE_COMPRESS | MPQ_FILE_IMPLODE), 0u);
    EXPECT_EQ(control.ArchiveReadFile(map, kScenario), ScenarioLike(70000));
}

TEST_F(MpqControlTest, KeepsTheArchiveFormatVersion)
{
    const QString v2 = folder.filePath("v2.mpq");
    ASSERT_TRUE(MakeArchive(v2, {{kScenario, ScenarioLike(5000)}}, true, MPQ_CREATE_ARCHIVE_V2));
    // Confirms that the fixture really is version 2; otherwise the check after the writes would
    // say nothing.
    ASSERT_EQ(StoredInfo(v2, kScenario).formatVersion, MPQ_FORMAT_VERSION_2);
    ASSERT_TRUE(WriteBytes(folder.filePath("new.chk"), ScenarioLike(6000)));
    control.ArchiveRemoveFile(v2, kScenario);
    control.ArchiveStoreFile(v2, folder.filePath("new.chk"), kScenario, 1);
    EXPECT_EQ(StoredInfo(v2, kScenario).formatVersion, MPQ_FORMAT_VERSION_2);
    // The same for a version 1 archive, so keeping the version cannot be mistaken for always
    // writing version 2.
    control.ArchiveStoreFile(map, folder.filePath("new.chk"), kScenario, 1);
    EXPECT_EQ(StoredInfo(map, kScenario).formatVersion, MPQ_FORMAT_VERSION_1);
}

TEST_F(MpqControlTest, ArchiveWithoutListfileKeepsWorking)
{
    const QString bare = folder.filePath("bare.scx");
    // The last argument leaves out the listfile. MPQ finds files by the hash of their name, so
    // reading and replacing by a known name still work.
    ASSERT_TRUE(MakeArchive(bare, {{kScenario, ScenarioLike(5000)}, {kSound, Noise(3000, 1)}}, false));
    ASSERT_TRUE(WriteBytes(folder.filePath("new.chk"), ScenarioLike(8000)));
    control.ArchiveRemoveFile(bare, kScenario);
    control.ArchiveStoreFile(bare, folder.filePath("new.chk"), kScenario, 1);
    EXPECT_EQ(control.ArchiveReadFile(bare, kScenario), ScenarioLike(8000));
    EXPECT_EQ(control.ArchiveReadFile(bare, kSound), Noise(3000, 1));
    // A write must not add a listfile to an archive that came without one.
    EXPECT_FALSE(control.ArchiveHasFile(bare, "(listfile)"));
}

TEST_F(MpqControlTest, DamagedAndForeignFilesGiveClearErrorsAndKeepTheirBytes)
{
    const QByteArray whole = FileBytes(map);
    struct Case { const char *file; QByteArray bytes; };
    // Both start as copies of the good archive, so each has one kind of damage and is otherwise
    // intact.
    QByteArray flippedHeader = whole, flippedTables = whole;
    flippedHeader[1] = char(flippedHeader[1] ^ 0xFF);      // "MPQ" signature
    for (qsizetype i = whole.size() - 600; i < whole.size(); i += 3)
        flippedTables[i] = char(flippedTables[i] ^ 0x5A);  // hash and block tables at the end
    const Case cases[] = {
        {"empty.scx", QByteArray()},
        {"text.scx", QByteArray("this is not a map\n")},
        {"truncated.scx", whole.left(whole.size() / 3)},
        {"header.scx", flippedHeader},
        {"tables.scx", flippedTables},
        {"tiny.scx", whole.left(40)},
    };
    ASSERT_TRUE(WriteBytes(folder.filePath("new.chk"), ScenarioLike(1000)));
    for (const Case &c : cases) {
        const QString path = folder.filePath(c.file);
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        const QByteArray before = Checksum(path);
        int errors = 0;
        // The two reading actions come first, so they meet the damaged bytes before a write could
        // have changed them.
        for (const auto &action : std::vector<std::function<void()>>{
                 [&] { control.ArchiveHasFile(path, kScenario); },
                 [&] { control.ArchiveReadFile(path, kScenario); },
                 [&] { control.ArchiveRemoveFile(path, kScenario); },
                 [&] { control.ArchiveStoreFile(path, folder.filePath("new.chk"), kScenario, 1); }}) {
            // FailureOf gives an empty text when nothing was thrown, so an action that succeeds is
            // not counted.
            const QString message = FailureOf(action);
            if (!message.isEmpty()) {
                ++errors;
                EXPECT_TRUE(message.contains(c.file)) << c.file << ": " << message.toStdString();
            }
        }
        // A damaged archive may still open; then nothing may have changed it but our own write.
        if (errors == 4)
            EXPECT_EQ(Checksum(path), before) << c.file;
        // Which action notices the damage depends on where it lies: an archive with a bad table
        // may open and fail later. At least one of the four has to report it.
        EXPECT_GE(errors, 1) << c.file;
    }
    const QString missing = FailureOf([&] { control.ArchiveHasFile(folder.filePath("none.scx"), kScenario); });
    EXPECT_TRUE(missing.contains("none.scx")) << missing.toStdString();
}

TEST_F(MpqControlTest, ProtectorBentArchiveIsReadButNeverWritten)
{
    // A header size other than 32 in a version 1 archive: StormLib marks it MPQ_FLAG_MALFORMED.
    QByteArray bytes = FileBytes(map);
    // The header size follows the four signature bytes, low byte first, so this turns 32 into 64.
    bytes[4] = char(0x40);
    const QString bent = folder.filePath("bent.scx");
    ASSERT_TRUE(WriteBytes(bent, bytes));
    EXPECT_TRUE(control.ArchiveHasFile(bent, kScenario));
    EXPECT_EQ(control.ArchiveReadFile(bent, kScenario), ScenarioLike(20000));
    ASSERT_TRUE(WriteBytes(folder.filePath("new.chk"), ScenarioLike(100)));
    // Both writing calls must refuse, and the message must give the reason beside the file name,
    // as reading the same map works.
    for (const auto &action : std::vector<std::function<void()>>{
             [&] { control.ArchiveRemoveFile(bent, kScenario); },
             [&] { control.ArchiveStoreFile(bent, folder.filePath("new.chk"), kScenario, 1); }}) {
        const QString message = FailureOf(action);
        EXPECT_TRUE(message.contains("bent.scx") && message.contains("map protector")) << message.toStdString();
    }
    // The bytes are compared after both attempts, so a write that began before the refusal would
    // show.
    EXPECT_EQ(FileBytes(bent), bytes);
}

TEST_F(MpqControlTest, ReadOnlyArchiveIsReadButNotWritten)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root: file permissions do not stop writes";
    // With the write permission gone, reading has to open the archive read-only, or even the two
    // reading calls below would fail.
    ASSERT_TRUE(QFile::setPermissions(map, QFileDevice::ReadOwner));
    const QByteArray before = Checksum(map);
    EXPECT_TRUE(control.ArchiveHasFile(map, kScenario));
    EXPECT_EQ(control.ArchiveReadFile(map, kScenario), ScenarioLike(20000));
    EXPECT_TRUE(FailureOf([&] { control.ArchiveRemoveFile(map, kScenario); }).contains("map.scx"));
    EXPECT_EQ(Checksum(map), before);
    QFile::setPermissions(map, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace
