#include "../support/archive_fixture.h"
#include "../support/raw_mpq_fixture.h"
#include "../support/scenario_fixture.h"
#include "archive/listfile_restore.h"
#include "archive/mpq_control.h"
#include "map/map_scenario.h"
#include "map/scenario_sections.h"
#include "map/scratch_folder.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kSound = QStringLiteral("staredit\\wav\\beep.wav");
const QString kMusic = QStringLiteral("staredit\\wav\\theme.ogg");

// Unsorted names, a line end StormLib would not write, and a name of a file not in the archive.
const QByteArray kOwnListfile =
    "staredit\\wav\\theme.ogg\r\nstaredit\\scenario.chk\r\nmissing\\note.txt\r\nstaredit\\wav\\beep.wav\r\n";

// A raw archive (no prefix; 64 hash entries, then the block table, last) with one of its two
// tables decrypted, changed by `change` and encrypted again.
QByteArray WithTableChanged(const QByteArray &archive, bool hashTable, const std::function<void(std::vector<quint32> &)> &change)
{
    const auto word = [&](qsizetype at) {
        const auto *p = reinterpret_cast<const uchar *>(archive.constData() + at);
        return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
    };
    const qsizetype tableAt = word(hashTable ? 16 : 20), count = 4 * qsizetype(word(hashTable ? 24 : 28));
    const quint32 key = raw_mpq::Hash(hashTable ? "(hash table)" : "(block table)", 3);
    std::vector<quint32> words;
    quint32 seed = 0xEEEEEEEE, k = key;
    for (qsizetype i = 0; i < count; ++i) {
        seed += raw_mpq::Table()[0x400 + (k & 0xFF)];
        const quint32 plain = word(tableAt + 4 * i) ^ (k + seed);
        k = ((~k << 0x15) + 0x11111111) | (k >> 0x0B);
        seed = plain + seed + (seed << 5) + 3;
        words.push_back(plain);
    }
    change(words);
    QByteArray table;
    raw_mpq::AppendEncrypted(table, words, key);
    return archive.left(tableAt) + table + archive.mid(tableAt + table.size());
}

// The block table with `flags` added to one block's flags and `extra` to its stored size.
QByteArray WithBlockChanged(const QByteArray &archive, int block, quint32 flags, quint32 extra = 0)
{
    return WithTableChanged(archive, false, [&](std::vector<quint32> &words) {
        words[size_t(block) * 4 + 1] += extra;
        words[size_t(block) * 4 + 3] |= flags;
    });
}

// The hash table with the entry of `name` changed by `change`, given the table and the entry's place.
QByteArray WithHashEntryChanged(const QByteArray &archive, const QByteArray &name,
                                const std::function<void(std::vector<quint32> &, size_t)> &change)
{
    return WithTableChanged(archive, true, [&](std::vector<quint32> &words) {
        for (size_t at = 0; at < words.size(); at += 4)
            if (words[at] == raw_mpq::Hash(name, 1) && words[at + 1] == raw_mpq::Hash(name, 2))
                return change(words, at);
        ADD_FAILURE() << "no hash entry for " << name.constData();
    });
}

QByteArray SoundBytes(int size, char seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(seed + i * 7 + i / 13);
    return bytes;
}

class ListfileRestore : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    QString Write(const QString &name, const QByteArray &bytes)
    {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(WriteBytes(path, bytes));
        return path;
    }

    QTemporaryDir folder;
    ScratchFolder scratch{QDir::tempPath()};
    TMpqControl control;
};

struct Layout {
    const char *label;
    bool withAttributes;
    int prefix;
};

TEST_F(ListfileRestore, SaveKeepsTheMapsOwnListfileAndEveryOtherFile)
{
    for (const Layout layout : {Layout{"plain", false, 0}, Layout{"attributes", true, 0}, Layout{"prefixed", true, 1024}}) {
        SCOPED_TRACE(layout.label);
        const QByteArray sound = SoundBytes(9000, 3), music = SoundBytes(300, 90);
        const QString source = Write(QStringLiteral("%1-source.scm").arg(layout.label),
                                     raw_mpq::Archive({{"staredit\\wav\\theme.ogg", music},
                                                       {"staredit\\scenario.chk", MakeScenario(16, 16, 2)},
                                                       {"staredit\\wav\\beep.wav", sound}},
                                                      kOwnListfile, layout.withAttributes, layout.prefix));
        ASSERT_TRUE(EveryFileVerifies(source));
        const QByteArray sourceSum = Checksum(source);

        OpenedMap opened = OpenMapScenario(scratch, source);
        ASSERT_EQ(opened.scenario, MakeScenario(16, 16, 2));
        QByteArray changed = MakeScenario(16, 16, 5, 0x0042);
        const QString out = folder.filePath(QStringLiteral("%1-saved.scm").arg(layout.label));
        SaveMapScenario(scratch, changed, opened.path, out);

        EXPECT_EQ(Checksum(source), sourceSum);
        EXPECT_EQ(control.ArchiveReadFile(out, "(listfile)"), kOwnListfile);
        EXPECT_EQ(control.ArchiveReadFile(out, kScenarioNameInArchive), changed);
        EXPECT_EQ(control.ArchiveReadFile(out, kSound), sound);
        EXPECT_EQ(control.ArchiveReadFile(out, kMusic), music);
        EXPECT_EQ(ArchiveNames(out), ArchiveNames(source));
        EXPECT_TRUE(EveryFileVerifies(out));
        EXPECT_EQ(StoredInfo(out, "(listfile)").formatVersion, 0);
        EXPECT_TRUE(FileBytes(out).startsWith(FileBytes(source).left(layout.prefix)));

        // Saved again under its own name: the listfile comes back again.
        SaveMapScenario(scratch, opened.scenario, out, out);
        EXPECT_EQ(control.ArchiveReadFile(out, "(listfile)"), kOwnListfile);
        EXPECT_EQ(control.ArchiveReadFile(out, kScenarioNameInArchive), opened.scenario);
        EXPECT_TRUE(EveryFileVerifies(out));
    }
}

TEST_F(ListfileRestore, ArchivesItCannotPatchAreLeftAsStormLibWroteThem)
{
    const QString v2 = folder.filePath("v2.scm");
    ASSERT_TRUE(MakeArchive(v2, {{kScenarioNameInArchive, MakeScenario(8, 8)}, {kSound, "abc"}}, true, MPQ_CREATE_ARCHIVE_V2));
    const QString bare = folder.filePath("bare.scm");
    ASSERT_TRUE(MakeArchive(bare, {{kScenarioNameInArchive, MakeScenario(8, 8)}}, false));
    const QByteArray classic = raw_mpq::Archive({{"staredit\\scenario.chk", "x"}}, "b\r\na\r\n");
    QByteArray truncated = classic.left(classic.size() - 10);
    QByteArray trailing = classic + "junk";
    QByteArray badTables = classic;
    badTables[20] = char(0xF0); // hash table beyond the end
    QByteArray hugeSectors = classic;
    hugeSectors[14] = 23; // sectors of 512 << 23 bytes: no 32-bit size
    const std::pair<const char *, QByteArray> cases[] = {
        {"empty", QByteArray()},       {"not an archive", QByteArray(4096, 'z')},
        {"truncated", truncated},      {"bytes after the archive", trailing},
        {"tables outside", badTables}, {"sector size past 32 bits", hugeSectors},
    };
    for (const auto &[label, bytes] : cases) {
        SCOPED_TRACE(label);
        const QString path = Write("case.scm", bytes);
        EXPECT_FALSE(RestoreListfile(path, "a\r\nb\r\n"));
        EXPECT_EQ(FileBytes(path), bytes);
    }

    for (const QString &path : {v2, bare}) {
        const QByteArray before = FileBytes(path);
        EXPECT_FALSE(RestoreListfile(path, "zzz\r\n"));
        EXPECT_EQ(FileBytes(path), before);
    }
    // A listfile that already holds the bytes is not written again.
    const QString same = Write("same.scm", classic);
    EXPECT_FALSE(RestoreListfile(same, "b\r\na\r\n"));
    EXPECT_EQ(FileBytes(same), classic);
    // A different one is.
    EXPECT_TRUE(RestoreListfile(same, "a\r\nb\r\n"));
    EXPECT_EQ(control.ArchiveReadFile(same, "(listfile)"), "a\r\nb\r\n");
    EXPECT_EQ(control.ArchiveReadFile(same, kScenarioNameInArchive), "x");
    // Only the archive size, the listfile's block entry (the last 16 bytes) and the appended bytes change.
    const QByteArray patched = FileBytes(same);
    ASSERT_EQ(patched.size(), classic.size() + 6);
    EXPECT_EQ(patched.left(8), classic.left(8));
    EXPECT_EQ(quint32(quint8(patched[8])) | quint32(quint8(patched[9])) << 8, quint32(classic.size() + 6));
    EXPECT_EQ(patched.mid(12, classic.size() - 16 - 12), classic.mid(12, classic.size() - 16 - 12));
    EXPECT_NE(patched.mid(classic.size() - 16, 16), classic.mid(classic.size() - 16, 16));
    EXPECT_EQ(patched.mid(classic.size()), "a\r\nb\r\n");
}

TEST_F(ListfileRestore, ArchivesStormLibMisreadsAreLeftAsTheyAre)
{
    // Blocks: the scenario, "(listfile)", "(attributes)". StormLib overruns a buffer when it
    // opens a forged patch file or a plain or single-unit file stored in more bytes than it
    // has, and it reads "(attributes)" as it opens the archive.
    const QByteArray classic = raw_mpq::Archive({{"staredit\\scenario.chk", "x"}}, "b\r\na\r\n", true);
    ASSERT_TRUE(RestoreListfile(Write("plain.scm", classic), "a\r\nb\r\n"));
    struct Case {
        const char *label;
        int block;
        quint32 flags, extra;
    };
    for (const Case &c :
         {Case{"patch file", 0, 0x00100000u, 0}, Case{"patch attributes", 2, 0x00100000u, 0},
          Case{"plain file stored longer", 0, 0, 100}, Case{"single-unit attributes stored longer", 2, 0x01000800u, 100}}) {
        SCOPED_TRACE(c.label);
        const QByteArray bytes = WithBlockChanged(classic, c.block, c.flags, c.extra);
        const QString path = Write("patch.scm", bytes);
        EXPECT_FALSE(RestoreListfile(path, "a\r\nb\r\n"));
        EXPECT_EQ(FileBytes(path), bytes);
    }
}

TEST_F(ListfileRestore, AttributesAreFoundAsStormLibFindsThem)
{
    const QByteArray classic = raw_mpq::Archive({{"staredit\\scenario.chk", "x"}}, "b\r\na\r\n", true);
    // The top bits of a block index set, as protected maps do: StormLib reads "(attributes)"
    // all the same, so its listfile checksums must be made true.
    const QByteArray highBits = WithHashEntryChanged(
        classic, "(attributes)", [](std::vector<quint32> &words, size_t at) { words[at + 3] |= 0xA0000000u; });
    const QString path = Write("high-bits.scm", highBits);
    ASSERT_TRUE(EveryFileVerifies(path));
    EXPECT_TRUE(RestoreListfile(path, "a\r\nb\r\n"));
    EXPECT_EQ(control.ArchiveReadFile(path, "(listfile)"), "a\r\nb\r\n");
    EXPECT_TRUE(EveryFileVerifies(path));

    // "(attributes)" twice: which one StormLib takes is not this code's to guess.
    const QByteArray twice = WithHashEntryChanged(classic, "(attributes)", [](std::vector<quint32> &words, size_t at) {
        size_t next = (at + 4) % words.size();
        while (words[next + 3] != 0xFFFFFFFFu)
            next = (next + 4) % words.size();
        std::copy_n(words.begin() + std::ptrdiff_t(at), 4, words.begin() + std::ptrdiff_t(next));
    });
    const QString twicePath = Write("twice.scm", twice);
    EXPECT_FALSE(RestoreListfile(twicePath, "a\r\nb\r\n"));
    EXPECT_EQ(FileBytes(twicePath), twice);
}

TEST_F(ListfileRestore, AnEmptyListfileIsPutBackReadable)
{
    // Without "(attributes)" nothing follows the listfile, with it the attributes do.
    for (const bool withAttributes : {false, true}) {
        SCOPED_TRACE(withAttributes ? "attributes" : "plain");
        const QString path =
            Write("empty.scm", raw_mpq::Archive({{"staredit\\scenario.chk", "x"}}, "b\r\na\r\n", withAttributes));
        EXPECT_TRUE(RestoreListfile(path, QByteArray()));
        EXPECT_TRUE(control.ArchiveHasFile(path, "(listfile)"));
        EXPECT_EQ(control.ArchiveReadFile(path, "(listfile)"), QByteArray());
        EXPECT_EQ(control.ArchiveReadFile(path, kScenarioNameInArchive), "x");
        EXPECT_TRUE(EveryFileVerifies(path));
    }
}

} // namespace
