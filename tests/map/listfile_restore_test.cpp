#include "map/listfile_restore.h"
#include "map/map_scenario.h"
#include "map/mpq_control.h"
#include "map/scenario_sections.h"
#include "map/scratch_folder.h"
#include "archive_fixture.h"
#include "raw_mpq_fixture.h"
#include "scenario_fixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kSound = QStringLiteral("staredit\\wav\\beep.wav");
const QString kMusic = QStringLiteral("staredit\\wav\\theme.ogg");

// Unsorted names, a line end StormLib would not write, and a name of a file not in the archive.
const QByteArray kOwnListfile = "staredit\\wav\\theme.ogg\r\nstaredit\\scenario.chk\r\nmissing\\note.txt\r\nstaredit\\wav\\beep.wav\r\n";

// A raw archive (its block table last) with `flags` added to one block's flags and `extra`
// to its stored size.
QByteArray WithBlockChanged(const QByteArray &archive, int blocks, int block, quint32 flags, quint32 extra = 0)
{
    const qsizetype tableAt = archive.size() - blocks * 16;
    const quint32 key = raw_mpq::Hash("(block table)", 3);
    std::vector<quint32> words;
    quint32 seed = 0xEEEEEEEE, k = key;
    for (int i = 0; i < blocks * 4; ++i) {
        const auto *p = reinterpret_cast<const uchar *>(archive.constData() + tableAt + 4 * i);
        seed += raw_mpq::Table()[0x400 + (k & 0xFF)];
        const quint32 plain = (quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24) ^ (k + seed);
        k = ((~k << 0x15) + 0x11111111) | (k >> 0x0B);
        seed = plain + seed + (seed << 5) + 3;
        words.push_back(plain);
    }
    words[size_t(block) * 4 + 1] += extra;
    words[size_t(block) * 4 + 3] |= flags;
    QByteArray out = archive.left(tableAt);
    raw_mpq::AppendEncrypted(out, words, key);
    return out;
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
        {"empty", QByteArray()},
        {"not an archive", QByteArray(4096, 'z')},
        {"truncated", truncated},
        {"bytes after the archive", trailing},
        {"tables outside", badTables},
        {"sector size past 32 bits", hugeSectors},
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
    for (const Case &c : {Case{"patch file", 0, 0x00100000u, 0}, Case{"patch attributes", 2, 0x00100000u, 0},
                          Case{"plain file stored longer", 0, 0, 100}, Case{"single-unit attributes stored longer", 2, 0x01000800u, 100}}) {
        SCOPED_TRACE(c.label);
        const QByteArray bytes = WithBlockChanged(classic, 3, c.block, c.flags, c.extra);
        const QString path = Write("patch.scm", bytes);
        EXPECT_FALSE(RestoreListfile(path, "a\r\nb\r\n"));
        EXPECT_EQ(FileBytes(path), bytes);
    }
}

TEST_F(ListfileRestore, AnEmptyListfileIsPutBackReadable)
{
    // Without "(attributes)" nothing follows the listfile, with it the attributes do.
    for (const bool withAttributes : {false, true}) {
        SCOPED_TRACE(withAttributes ? "attributes" : "plain");
        const QString path = Write("empty.scm", raw_mpq::Archive({{"staredit\\scenario.chk", "x"}}, "b\r\na\r\n", withAttributes));
        EXPECT_TRUE(RestoreListfile(path, QByteArray()));
        EXPECT_TRUE(control.ArchiveHasFile(path, "(listfile)"));
        EXPECT_EQ(control.ArchiveReadFile(path, "(listfile)"), QByteArray());
        EXPECT_EQ(control.ArchiveReadFile(path, kScenarioNameInArchive), "x");
        EXPECT_TRUE(EveryFileVerifies(path));
    }
}

} // namespace
