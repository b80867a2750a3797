/*
 * Runs TMpqControl against real archives in a temporary folder: reading, copying out, removing,
 * storing and compacting, then refusing input that is damaged, bent, read-only or no file at all.
 * Every fixture test starts from a fresh map.scx holding a scenario and a sound, and changes are
 * checked both by reading back through the control and by looking at the file from outside it.
 * Operations expected to fail go through FailureOf, whose empty result the tests take as success.
 * Most refusals are also checked for leaving the archive's bytes as they were.
 */
#include "../support/archive_fixture.h"
#include "../support/command_failure.h"
#include "archive/mpq_control.h"

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kScenario = QStringLiteral("staredit\\scenario.chk");
// The bystander: work on the scenario must leave this file readable with the same bytes.
const QString kSound = QStringLiteral("staredit\\wav\\beep.wav");

// Compressible, like a real scenario: long runs with some variation.
QByteArray ScenarioLike(int size)
{
    // Runs of 64 equal bytes with values 0 to 6, repeating every 448 bytes. Tests that need data
    // which hardly shrinks use Noise instead.
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i / 64) % 7);
    return bytes;
}

// Reads four bytes as little-endian whatever the host's byte order. Going through uchar avoids
// sign extension, and widening before the shift keeps a high top byte out of the sign bit of an
// int. The caller must leave at least four bytes from at on.
quint32 HeaderWord(const QByteArray &bytes, int at)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

// Writes the low size bytes of value, lowest first, into a copy. A size of 2 suits 16-bit fields:
// at 14 it changes bytes 14 and 15 and leaves the next word alone.
QByteArray WithHeaderWord(QByteArray bytes, int at, quint32 value, int size = 4)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = char(value >> (8 * i));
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
    // Declared after folder and so destroyed before it, while the archives it worked on still
    // exist.
    TMpqControl control;
};

TEST_F(MpqControlTest, HasFileCopyOutRemoveAndStore)
{
    EXPECT_TRUE(control.ArchiveHasFile(map, kScenario));
    EXPECT_FALSE(control.ArchiveHasFile(map, "staredit/scenario.chk")); // no "/" conversion
    EXPECT_FALSE(control.ArchiveHasFile(map, "staredit\\other.chk"));

    // The file lands directly in the folder under the last part of its archive name, without a
    // "staredit" subfolder.
    control.ArchiveCopyOut(map, kScenario, folder.path(), false);
    EXPECT_EQ(FileBytes(folder.filePath("scenario.chk")), ScenarioLike(20000));

    control.ArchiveRemoveFile(map, kScenario);
    EXPECT_FALSE(control.ArchiveHasFile(map, kScenario));
    control.ArchiveRemoveFile(map, kScenario); // not there: still fine

    // Differs from the first scenario in both length and content, so reading back stale data
    // cannot pass.
    const QByteArray fresh = ScenarioLike(33000) + Noise(100, 3);
    ASSERT_TRUE(WriteBytes(folder.filePath("new.chk"), fresh));
    control.ArchiveStoreFile(map, folder.filePath("new.chk"), kScenario, 1);
    EXPECT_EQ(control.ArchiveReadFile(map, kScenario), fresh);
    EXPECT_EQ(control.ArchiveReadFile(map, kSound), Noise(9000, 7));
    // The scenario is listed once although it was removed twice and stored again, and the listfile
    // is still there.
    EXPECT_EQ(ArchiveNames(map), QStringList({"(listfile)", kScenario, kSound}));
}

TEST_F(MpqControlTest, StoresPkwareCompressedNeverAsSingleUnitOrUncompressed)
{
    ASSERT_TRUE(WriteBytes(folder.filePath("new.chk"), ScenarioLike(70000)));
    // The scenario is still in the archive here, so both stores in this test also cover replacing
    // a file without removing it first. The last argument chooses compression: 1 compresses, 0
    // stores the bytes as they are.
    control.ArchiveStoreFile(map, folder.filePath("new.chk"), kScenario, 1);
    StoredFileInfo info = StoredInfo(map, kScenario);
    EXPECT_EQ(info.flags & MPQ_FILE_SINGLE_UNIT, 0u);
    EXPECT_NE(info.flags & MPQ_FILE_COMPRESS, 0u);
    // Compared for equality, not as a bit test, so a second compression method added to PKWARE
    // would fail.
    EXPECT_EQ(info.compressionMask, MPQ_COMPRESSION_PKWARE);

    control.ArchiveStoreFile(map, folder.filePath("new.chk"), kScenario, 0);
    info = StoredInfo(map, kScenario);
    // Implode is a separate flag from compress, so all of them must be clear before the file
    // counts as stored plain.
    EXPECT_EQ(info.flags & (MPQ_FILE_SINGLE_UNIT | MPQ_FILE_COMPRESS | MPQ_FILE_IMPLODE), 0u);
    EXPECT_EQ(control.ArchiveReadFile(map, kScenario), ScenarioLike(70000));
}

TEST_F(MpqControlTest, KeepsTheArchiveFormatVersion)
{
    const QString v2 = folder.filePath("v2.mpq");
    ASSERT_TRUE(MakeArchive(v2, {{kScenario, ScenarioLike(5000)}}, true, MPQ_CREATE_ARCHIVE_V2));
    // Without this the check after the store would prove nothing, since the archive might have
    // been version 1 from the start.
    ASSERT_EQ(StoredInfo(v2, kScenario).formatVersion, MPQ_FORMAT_VERSION_2);
    ASSERT_TRUE(WriteBytes(folder.filePath("new.chk"), ScenarioLike(6000)));
    control.ArchiveRemoveFile(v2, kScenario);
    control.ArchiveStoreFile(v2, folder.filePath("new.chk"), kScenario, 1);
    EXPECT_EQ(StoredInfo(v2, kScenario).formatVersion, MPQ_FORMAT_VERSION_2);
    // The opposite direction: a version 1 map must not be raised to version 2 by the same store.
    control.ArchiveStoreFile(map, folder.filePath("new.chk"), kScenario, 1);
    EXPECT_EQ(StoredInfo(map, kScenario).formatVersion, MPQ_FORMAT_VERSION_1);
}

TEST_F(MpqControlTest, ArchiveWithoutListfileKeepsWorking)
{
    const QString bare = folder.filePath("bare.scx");
    // The final false leaves out the listfile. Removing and storing must work by name alone, and
    // must not add a listfile to an archive that had none.
    ASSERT_TRUE(MakeArchive(bare, {{kScenario, ScenarioLike(5000)}, {kSound, Noise(3000, 1)}}, false));
    ASSERT_TRUE(WriteBytes(folder.filePath("new.chk"), ScenarioLike(8000)));
    control.ArchiveRemoveFile(bare, kScenario);
    control.ArchiveStoreFile(bare, folder.filePath("new.chk"), kScenario, 1);
    EXPECT_EQ(control.ArchiveReadFile(bare, kScenario), ScenarioLike(8000));
    EXPECT_EQ(control.ArchiveReadFile(bare, kSound), Noise(3000, 1));
    EXPECT_FALSE(control.ArchiveHasFile(bare, "(listfile)"));
}

TEST_F(MpqControlTest, DamagedAndForeignFilesGiveClearErrorsAndKeepTheirBytes)
{
    const QByteArray whole = FileBytes(map);
    struct Case {
        const char *file;
        QByteArray bytes;
    };
    // Both start as copies of a sound archive, so each case has just the one kind of damage.
    QByteArray flippedHeader = whole, flippedTables = whole;
    flippedHeader[1] = char(flippedHeader[1] ^ 0xFF); // "MPQ" signature
    for (qsizetype i = whole.size() - 600; i < whole.size(); i += 3)
        flippedTables[i] = char(flippedTables[i] ^ 0x5A); // hash and block tables at the end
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
        // Counts how many of the four operations were refused. The reading ones come first and the
        // writing ones last, on the same file, so the state after a successful write may rightly
        // differ.
        int errors = 0;
        for (const auto &action : std::vector<std::function<void()>>{
                 [&] { control.ArchiveHasFile(path, kScenario); }, [&] { control.ArchiveReadFile(path, kScenario); },
                 [&] { control.ArchiveRemoveFile(path, kScenario); },
                 [&] { control.ArchiveStoreFile(path, folder.filePath("new.chk"), kScenario, 1); }}) {
            const QString message = FailureOf(action);
            if (!message.isEmpty()) {
                ++errors;
                EXPECT_TRUE(message.contains(c.file)) << c.file << ": " << message.toStdString();
            }
        }
        // A damaged archive may still open; then nothing may have changed it but our own write.
        if (errors == 4) {
            EXPECT_EQ(Checksum(path), before) << c.file;
        }
        // At least one operation must fail, so none of these files can pass for a sound archive
        // throughout.
        EXPECT_GE(errors, 1) << c.file;
    }
    const QString missing = FailureOf([&] { control.ArchiveHasFile(folder.filePath("none.scx"), kScenario); });
    EXPECT_TRUE(missing.contains("none.scx")) << missing.toStdString();
}

TEST_F(MpqControlTest, ProtectorBentArchiveIsReadButNeverWritten)
{
    // A header size other than 32 in a version 1 archive: StormLib marks it MPQ_FLAG_MALFORMED.
    QByteArray bytes = FileBytes(map);
    // Byte 4 is the low byte of the header size, so 32 becomes 64 while the tables and the data
    // stay sound.
    bytes[4] = char(0x40);
    const QString bent = folder.filePath("bent.scx");
    ASSERT_TRUE(WriteBytes(bent, bytes));
    EXPECT_TRUE(control.ArchiveHasFile(bent, kScenario));
    EXPECT_EQ(control.ArchiveReadFile(bent, kScenario), ScenarioLike(20000));
    ASSERT_TRUE(WriteBytes(folder.filePath("new.chk"), ScenarioLike(100)));
    for (const auto &action :
         std::vector<std::function<void()>>{[&] { control.ArchiveRemoveFile(bent, kScenario); },
                                            [&] { control.ArchiveStoreFile(bent, folder.filePath("new.chk"), kScenario, 1); }}) {
        const QString message = FailureOf(action);
        EXPECT_TRUE(message.contains("bent.scx") && message.contains("map protector")) << message.toStdString();
    }
    // Compared byte for byte after both refused writes, so an attempt that changed the file before
    // failing would show.
    EXPECT_EQ(FileBytes(bent), bytes);
}

TEST_F(MpqControlTest, ReadOnlyArchiveIsReadButNotWritten)
{
    // Root may write to a file whatever its permission bits say, so the removal below would
    // succeed and the test would fail for no fault of the control.
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root: file permissions do not stop writes";
    ASSERT_TRUE(QFile::setPermissions(map, QFileDevice::ReadOwner));
    const QByteArray before = Checksum(map);
    EXPECT_TRUE(control.ArchiveHasFile(map, kScenario));
    EXPECT_EQ(control.ArchiveReadFile(map, kScenario), ScenarioLike(20000));
    EXPECT_TRUE(FailureOf([&] { control.ArchiveRemoveFile(map, kScenario); }).contains("map.scx"));
    EXPECT_EQ(Checksum(map), before);
    QFile::setPermissions(map, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Headers that made StormLib divide by zero, or allocate and walk gigabytes for a few bytes,
// are refused before StormLib reads them, with what is wrong in the message.
TEST_F(MpqControlTest, DamagedHeadersAreRefusedBeforeStormLibReadsThem)
{
    const QByteArray whole = FileBytes(map);
    struct Case {
        const char *file;
        QByteArray bytes;
        // Words the message must contain, so a refusal for some other cause does not count.
        const char *reason;
    };
    // The fields used are the header size at 4, format at 12, sector shift at 14, hash table
    // position at 16, and hash and block counts at 24 and 28. A shift of 0x10 would mean sectors
    // of 512 << 16 = 33554432 bytes, and 0xFF must be reported whole as 255. The forged 0x0FFFFFFF
    // entries of 16 bytes each would take nearly 4 GB, and a hash table 16 bytes before the end
    // has room for one entry.
    const Case cases[] = {
        {"shift-10.scx", WithHeaderWord(whole, 14, 0x10, 2), "512 << 16"},
        {"shift-17.scx", WithHeaderWord(whole, 14, 0x17, 2), "512 << 23"},
        {"shift-1f.scx", WithHeaderWord(whole, 14, 0x1F, 2), "512 << 31"},
        {"shift-ff.scx", WithHeaderWord(whole, 14, 0x00FF, 2), "512 << 255"},
        {"blocks-forged.scx", WithHeaderWord(whole, 28, 0x0FFFFFFF), "block table (268435455 entries"},
        {"blocks-all-bits.scx", WithHeaderWord(whole, 28, 0xFFFFFFFF), "block table"},
        {"hash-forged.scx", WithHeaderWord(whole, 24, 0x01000000), "hash table (16777216 entries"},
        {"hash-past-end.scx", WithHeaderWord(whole, 16, quint32(whole.size()) - 16), "hash table"},
        // A header size other than 32 makes StormLib read it as a bent classic one, by the same rules.
        {"bent-forged.scx", WithHeaderWord(WithHeaderWord(whole, 4, 0x40), 28, 0x00FFFFFF), "block table"},
        {"format-4.scx", WithHeaderWord(whole, 12, 3, 2), "MPQ format 4"},
        {"user-data.scx", QByteArray("MPQ\x1B", 4) + QByteArray(508, '\0') + whole, "user data"},
    };
    ASSERT_TRUE(WriteBytes(folder.filePath("new.chk"), ScenarioLike(1000)));
    for (const Case &c : cases) {
        const QString path = folder.filePath(c.file);
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        for (const auto &action : std::vector<std::function<void()>>{
                 [&] { control.ArchiveHasFile(path, kScenario); }, [&] { control.ArchiveReadFile(path, kScenario); },
                 [&] { control.ArchiveStoreFile(path, folder.filePath("new.chk"), kScenario, 1); }}) {
            const QString message = FailureOf(action);
            EXPECT_TRUE(message.contains(c.file) && message.contains(c.reason)) << c.file << ": " << message.toStdString();
            // The advice depends on the cause, so either wording is accepted.
            EXPECT_TRUE(message.contains("undamaged copy") || message.contains("never")) << message.toStdString();
        }
        // Storing was among the operations, so this shows that it was refused before a byte was
        // written.
        EXPECT_EQ(FileBytes(path), c.bytes) << c.file;
    }
}

// Every single bit flipped in the header either leaves an archive StormLib opens or is refused
// with a sentence; the flips that enlarge a table past the end of the file are always refused.
TEST_F(MpqControlTest, EveryBitFlipOfTheHeaderIsOpenedOrRefusedClearly)
{
    const QByteArray whole = FileBytes(map);
    // Taken from the undamaged header. They stay valid for the check below, which looks at flips
    // from byte 24 on, while these positions lie at bytes 16 and 20.
    const quint64 hashAt = HeaderWord(whole, 16), blockAt = HeaderWord(whole, 20);
    const QString path = folder.filePath("flipped.scx");
    for (int bit = 0; bit < 32 * 8; ++bit) {
        QByteArray bytes = whole;
        // Flips one bit, counting from the lowest bit of each byte: bit 225 is bit 1 of byte 28,
        // in the block count.
        bytes[bit / 8] = char(bytes[bit / 8] ^ (1 << (bit % 8)));
        ASSERT_TRUE(WriteBytes(path, bytes));
        const QString message = FailureOf([&] { control.ArchiveReadFile(path, kScenario); });
        // No message means the scenario was still read, which is also a fair outcome for a flip in
        // a field that does not matter.
        if (!message.isEmpty()) {
            EXPECT_TRUE(message.contains("flipped.scx")) << "bit " << bit << ": " << message.toStdString();
        }
        // Only the low 28 bits count as the number of entries, so a flip in the top four bits does
        // not enlarge a table.
        const quint64 hashEntries = HeaderWord(bytes, 24) & 0x0FFFFFFF, blockEntries = HeaderWord(bytes, 28) & 0x0FFFFFFF;
        // Entries of both tables take 16 bytes. The sums are made in 64 bits, as 0x0FFFFFFF * 16
        // plus a table position can pass the 32-bit limit.
        const bool tablePastEnd =
            hashAt + hashEntries * 16 > quint64(whole.size()) || blockAt + blockEntries * 16 > quint64(whole.size());
        // Bit 192 is the first of the two counts. Earlier flips are left out because they may be
        // refused for another reason, with another message.
        if (bit >= 24 * 8 && tablePastEnd) {
            EXPECT_TRUE(message.contains("runs past the end of the file")) << "bit " << bit << ": " << message.toStdString();
        }
    }
}

TEST(StormLibErrors, EveryCodeOfStormLibsOwnReadsAsWords)
{
    const unsigned own[] = {ERROR_BAD_FORMAT,         ERROR_NO_MORE_FILES,         ERROR_HANDLE_EOF,
                            ERROR_CAN_NOT_COMPLETE,   ERROR_FILE_CORRUPT,          ERROR_AVI_FILE,
                            ERROR_UNKNOWN_FILE_KEY,   ERROR_CHECKSUM_ERROR,        ERROR_INTERNAL_FILE,
                            ERROR_BASE_FILE_MISSING,  ERROR_MARKED_FOR_DELETE,     ERROR_FILE_INCOMPLETE,
                            ERROR_UNKNOWN_FILE_NAMES, ERROR_CANT_FIND_PATCH_PREFIX};
    for (unsigned code : own) {
        // Either sign would mean that the code has no words of its own and fell through to a
        // general text.
        const QString text = StormLibErrorText(code);
        EXPECT_FALSE(text.contains("Unknown error") || text.contains(QString::number(code)))
            << code << ": " << text.toStdString();
    }
    EXPECT_TRUE(StormLibErrorText(ERROR_CAN_NOT_COMPLETE).contains("could not complete"));
    // The search is case-sensitive, so the lower-case "no" expects a wording other than the
    // system's "No space left on device". EIO below does use the system's text, and a number that
    // belongs to neither set is shown as it is.
    EXPECT_TRUE(StormLibErrorText(ENOSPC).contains("no space left"));
    EXPECT_EQ(StormLibErrorText(EIO), QString::fromLocal8Bit(std::strerror(EIO)));
    EXPECT_EQ(StormLibErrorText(20000), "StormLib failed with its error 20000");
}

TEST_F(MpqControlTest, WhatIsNoFileIsNamedForWhatItIs)
{
    const QString fifo = folder.filePath("pipe.scx");
    // Opening a pipe for reading waits until someone writes to it, so the kind of file has to be
    // checked before the open; otherwise this test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The target gone.scx is not created, so the link itself exists but leads nowhere.
    ASSERT_TRUE(QFile::link(folder.filePath("gone.scx"), folder.filePath("dangling.scx")));
    ASSERT_TRUE(QDir(folder.path()).mkdir("maps.scx"));
    struct Case {
        QString path;
        const char *reason;
    } cases[] = {
        {folder.filePath("maps.scx"), "it is a folder"},
        {fifo, "not a regular file"},
        {"/dev/null", "not a regular file"},
        {folder.filePath("none.scx"), "there is no such file"},
        {folder.filePath("dangling.scx"), "which does not exist"},
        {folder.filePath("empty.scx"), "empty"},
    };
    // The table above holds just paths, so creating the file here, before the loop, is early
    // enough.
    ASSERT_TRUE(WriteBytes(folder.filePath("empty.scx"), ""));
    for (const Case &c : cases) {
        const QString message = FailureOf([&] { control.ArchiveHasFile(c.path, kScenario); });
        EXPECT_TRUE(message.contains(QFileInfo(c.path).fileName()) && message.contains(c.reason)) << message.toStdString();
    }
}

TEST_F(MpqControlTest, CompactingDropsTheRoomOfReplacedFilesAndKeepsEveryFile)
{
    // The scenario first, a sound after it: a larger scenario stored again goes to the end.
    const QString laid = folder.filePath("laid.scx");
    ASSERT_TRUE(MakeArchive(laid, {{kScenario, Noise(30000, 5)}, {kSound, Noise(9000, 7)}}));
    ASSERT_TRUE(WriteBytes(folder.filePath("new.chk"), Noise(31000, 6)));
    // Removing 30000 bytes leaves a hole the new 31000 do not fit into. Noise is used because
    // compression could otherwise shrink the new scenario enough to fit.
    control.ArchiveRemoveFile(laid, kScenario);
    control.ArchiveStoreFile(laid, folder.filePath("new.chk"), kScenario, 1);
    const qint64 grown = QFileInfo(laid).size();
    ASSERT_TRUE(control.ArchiveCompact(laid));
    // Released first, so that the size is read from a file the control no longer works on.
    control.Release();
    // The old scenario's 30000 bytes should go, from roughly 70000 in all to 40000. Asking for
    // 29000 leaves room for small differences in the tables and sectors.
    EXPECT_LT(QFileInfo(laid).size(), grown - 29000);
    EXPECT_EQ(control.ArchiveReadFile(laid, kScenario), Noise(31000, 6));
    EXPECT_EQ(control.ArchiveReadFile(laid, kSound), Noise(9000, 7));
    EXPECT_TRUE(EveryFileVerifies(laid));
    // Hidden files are listed too, so a working copy left beside the archive would be found.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).filter("laid"), QStringList({"laid.scx"}));

    // Without a listfile StormLib knows no name of the sound: the archive stays as it is.
    const QString bare = folder.filePath("bare.scx");
    ASSERT_TRUE(MakeArchive(bare, {{kScenario, Noise(3000, 5)}, {kSound, Noise(3000, 1)}}, false));
    const QByteArray before = FileBytes(bare);
    // Declining to compact is reported by false and not by an exception, and the bytes must be the
    // same afterwards.
    EXPECT_FALSE(control.ArchiveCompact(bare));
    control.Release();
    EXPECT_EQ(FileBytes(bare), before);
}

} // namespace
