// Where a save writes and what it leaves: the size of the written archive, links, things that
// are no files, long names, and messages that name the map.
#include "../support/archive_fixture.h"
#include "../support/command_failure.h"
#include "../support/scenario_fixture.h"
#include "apply_fixture.h"
#include "archive/mpq_control.h"
#include "map/map_scenario.h"
#include "map/scenario_sections.h"
#include "map/scratch_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

const QString kFirstSound = QStringLiteral("staredit\\wav\\first.wav");
const QString kSecondSound = QStringLiteral("staredit\\wav\\second.wav");

// A 64 × 64 scenario with a string section that does not compress, so that the room an old
// copy leaves in the archive shows in its size.
QByteArray BulkyScenario(quint32 seed)
{
    return MakeScenario(64, 64, 4) + Section("STR ", Noise(20000, seed));
}

class MapSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        map = path("opened.scx");
        // The scenario first, the sounds after it, each file's key bound to its place.
        ASSERT_TRUE(MakeArchive(
            map, {{kScenarioNameInArchive, BulkyScenario(1)}, {kFirstSound, Noise(15000, 2)}, {kSecondSound, Noise(9000, 3)}},
            true, MPQ_CREATE_ARCHIVE_V1, MPQ_FILE_COMPRESS | MPQ_FILE_ENCRYPTED | MPQ_FILE_FIX_KEY));
        opened = OpenMapScenario(scratch, map);
    }
    QString path(const QString &name) const { return folder.filePath(name); }
    // The opened scenario with new tiles and a new string section of its own.
    QByteArray Applied(quint32 seed)
    {
        QByteArray scenario = MakeScenario(64, 64, 4) + Section("STR ", Noise(20000, seed));
        ApplyAssignment(scenario, map, FourColourPicture(64, 64), FourColourRows(), 4, {});
        return scenario;
    }

    QTemporaryDir folder;
    ScratchFolder scratch{QDir::tempPath()};
    QString map;
    OpenedMap opened;
};

TEST_F(MapSaveTest, TheSavedArchiveIsNoLargerThanTheSameFilesWrittenAfresh)
{
    const QString out = path("out.scx"), fresh = path("fresh.scx");
    TMpqControl control;
    qint64 largest = 0, freshSize = 0;
    // Saved anew, then five times more over itself: the room of each old scenario must not stay.
    for (quint32 round = 0; round < 6; ++round) {
        const QByteArray scenario = Applied(10 + round);
        SaveMapScenario(scratch, scenario, round == 0 ? map : out, out);
        largest = std::max(largest, QFileInfo(out).size());
        ASSERT_TRUE(MakeArchive(
            fresh, {{kScenarioNameInArchive, scenario}, {kFirstSound, Noise(15000, 2)}, {kSecondSound, Noise(9000, 3)}}, true,
            MPQ_CREATE_ARCHIVE_V1, MPQ_FILE_COMPRESS | MPQ_FILE_ENCRYPTED | MPQ_FILE_FIX_KEY));
        freshSize = std::max(freshSize, QFileInfo(fresh).size());
        EXPECT_EQ(control.ArchiveReadFile(out, kScenarioNameInArchive), scenario) << "round " << round;
    }
    EXPECT_LE(largest, freshSize + 4096) << "written afresh: " << freshSize;
    // The other files read as they were, their checksums hold.
    EXPECT_EQ(control.ArchiveReadFile(out, kFirstSound), Noise(15000, 2));
    EXPECT_EQ(control.ArchiveReadFile(out, kSecondSound), Noise(9000, 3));
    EXPECT_EQ(ArchiveNames(out), ArchiveNames(map));
    EXPECT_TRUE(EveryFileVerifies(out));
    EXPECT_EQ(EntriesOf(folder.path()), QStringList({"fresh.scx", "opened.scx", "out.scx"}));
}

TEST_F(MapSaveTest, AnArchiveWhoseNamesAreUnknownIsSavedWithoutCompacting)
{
    const QString bare = path("bare.scx"), out = path("out.scx");
    ASSERT_TRUE(MakeArchive(bare, {{kScenarioNameInArchive, BulkyScenario(1)}, {kFirstSound, Noise(15000, 2)}}, false));
    const OpenedMap unlisted = OpenMapScenario(scratch, bare);
    const QByteArray scenario = Applied(20);
    SaveMapScenario(scratch, scenario, unlisted.path, out);
    TMpqControl control;
    EXPECT_EQ(control.ArchiveReadFile(out, kScenarioNameInArchive), scenario);
    EXPECT_EQ(control.ArchiveReadFile(out, kFirstSound), Noise(15000, 2));
    EXPECT_FALSE(control.ArchiveHasFile(out, "(listfile)"));
}

TEST_F(MapSaveTest, ASymbolicLinkKeepsPointingAtTheFileTheSaveWrites)
{
    const QString real = path("real.scx"), second = path("second.scx");
    ASSERT_TRUE(QFile::copy(map, real));
    ASSERT_TRUE(QFile::link(real, path("link.scx")));
    ASSERT_TRUE(QFile::link("link.scx", path("chain.scx")));      // relative, a link to a link
    ASSERT_TRUE(QFile::link("second.scx", path("new-name.scx"))); // to a file not made yet
    ASSERT_TRUE(QFile::link(map, path("to-opened.scx")));         // writing back over the opened map
    struct Case {
        const char *destination;
        QString written;
    } cases[] = {{"link.scx", real}, {"chain.scx", real}, {"new-name.scx", second}, {"to-opened.scx", map}};
    TMpqControl control;
    quint32 seed = 30;
    for (const Case &c : cases) {
        const QByteArray scenario = Applied(++seed);
        SaveMapScenario(scratch, scenario, map, path(c.destination));
        EXPECT_TRUE(QFileInfo(path(c.destination)).isSymLink()) << c.destination;
        EXPECT_FALSE(QFileInfo(c.written).isSymLink()) << c.destination;
        EXPECT_EQ(control.ArchiveReadFile(c.written, kScenarioNameInArchive), scenario) << c.destination;
        EXPECT_EQ(control.ArchiveReadFile(path(c.destination), kScenarioNameInArchive), scenario) << c.destination;
    }
    EXPECT_EQ(EntriesOf(folder.path()),
              QStringList({"chain.scx", "link.scx", "new-name.scx", "opened.scx", "real.scx", "second.scx", "to-opened.scx"}));
}

TEST_F(MapSaveTest, ADestinationThatIsNoFileIsRefusedAndKept)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.scx"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.scx")).constData(), 0600), 0);
    QStringList names = {"folder.scx", "pipe.scx"};
    // A twin of /dev/null, which a save as root would otherwise have replaced by a map.
    if (::mknod(QFile::encodeName(path("null.scx")).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        names << "null.scx";
    for (const QString &name : names) {
        const QString message = FailureOf([&] { SaveMapScenario(scratch, opened.scenario, map, path(name)); });
        EXPECT_TRUE(message.contains(name) && (message.contains("folder") || message.contains("device, pipe or socket")))
            << message.toStdString();
    }
    EXPECT_TRUE(QFileInfo(path("folder.scx")).isDir());
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(path("pipe.scx")).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    if (names.contains("null.scx")) {
        ASSERT_EQ(::lstat(QFile::encodeName(path("null.scx")).constData(), &info), 0);
        EXPECT_TRUE(S_ISCHR(info.st_mode));
    }
}

TEST_F(MapSaveTest, NamesUpToTheLimitOfTheFileSystemAreSaved)
{
    // The hidden working copy and lock file are longer than the name; they are cut to fit.
    const QString korean = QString(83, QChar(0xD55C)) + ".scx"; // 83 × 3 bytes + 4
    for (const QString &name : {QString(236, 'm') + ".scx", QString(246, 'm') + ".scx", QString(251, 'm') + ".scx", korean}) {
        ASSERT_LE(QFile::encodeName(name).size(), 255);
        const QString destination = path(name);
        const QString message = FailureOf([&] { SaveMapScenario(scratch, opened.scenario, map, destination); });
        EXPECT_TRUE(message.isEmpty()) << QFile::encodeName(name).size() << ": " << message.toStdString();
        EXPECT_EQ(TMpqControl().ArchiveReadFile(destination, kScenarioNameInArchive), opened.scenario);
        QStringList entries = EntriesOf(folder.path()), expected = {name, "opened.scx"};
        entries.sort();
        expected.sort();
        EXPECT_EQ(entries, expected);
        QFile::remove(destination);
    }
}

TEST_F(MapSaveTest, FailuresNameTheMapNotTheHiddenWorkingCopy)
{
    // A map bent by a protector is read, but the save will not write into the copy of it: the
    // source is what is bent, and the message names it.
    QByteArray bytes = FileBytes(map);
    bytes[4] = char(0x40);
    const QString bent = path("bent.scx");
    ASSERT_TRUE(WriteBytes(bent, bytes));
    const OpenedMap bentMap = OpenMapScenario(scratch, bent);
    const QString message = FailureOf([&] { SaveMapScenario(scratch, bentMap.scenario, bent, path("dest.scx")); });
    EXPECT_TRUE(message.contains("bent.scx") && message.contains("map protector")) << message.toStdString();
    EXPECT_FALSE(message.contains("dest.scx")) << message.toStdString();
    EXPECT_FALSE(message.contains(".tmp") || message.contains("quorvel-")) << message.toStdString();
    EXPECT_EQ(EntriesOf(folder.path()), QStringList({"bent.scx", "opened.scx"}));
}

// A small file system of its own, to fill up; only where this user may mount one (root in CI).
class FullDisk : public MapSaveTest {
protected:
    void SetUp() override
    {
        MapSaveTest::SetUp();
        disk = path("disk");
        ASSERT_TRUE(QDir(folder.path()).mkdir("disk"));
        if (geteuid() != 0 || QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=256k", "tmpfs", disk}) != 0)
            GTEST_SKIP() << "cannot mount a small file system here (needs root)";
        mounted = true;
    }
    void TearDown() override
    {
        if (mounted)
            QProcess::execute("umount", {disk});
    }
    // Leaves about `leave` bytes free.
    void Fill(qint64 leave)
    {
        struct statvfs disk {};
        ASSERT_EQ(::statvfs(QFile::encodeName(this->disk).constData(), &disk), 0);
        const qint64 free = qint64(disk.f_bavail) * qint64(disk.f_frsize);
        ASSERT_GT(free, leave);
        ASSERT_TRUE(WriteBytes(this->disk + "/filler", QByteArray(free - leave, 'f')));
    }
    QString disk;
    bool mounted = false;
};

TEST_F(FullDisk, AFullDiskIsNamedAndTheDestinationKept)
{
    const QString destination = disk + "/out.scx";
    SaveMapScenario(scratch, opened.scenario, map, destination);
    const QByteArray before = Checksum(destination);
    // Room for less than a copy of the map: the save fails, and says why.
    Fill(20 * 1024);
    const QString message = FailureOf([&] { SaveMapScenario(scratch, Applied(50), map, destination); });
    EXPECT_TRUE(message.contains("out.scx") && message.contains("No space left on device", Qt::CaseInsensitive))
        << message.toStdString();
    EXPECT_FALSE(message.contains("Unknown error")) << message.toStdString();
    EXPECT_EQ(Checksum(destination), before);
    EXPECT_EQ(EntriesOf(disk), QStringList({"filler", "out.scx"}));
}

TEST_F(FullDisk, WithoutRoomToCompactTheMapIsSavedAsBefore)
{
    const QString destination = disk + "/out.scx";
    // Room for the working copy and what the store adds, not for the compacted second copy.
    Fill(QFileInfo(map).size() + 40 * 1024);
    const QByteArray scenario = Applied(60);
    SaveMapScenario(scratch, scenario, map, destination);
    TMpqControl control;
    EXPECT_EQ(control.ArchiveReadFile(destination, kScenarioNameInArchive), scenario);
    EXPECT_EQ(control.ArchiveReadFile(destination, kSecondSound), Noise(9000, 3));
    EXPECT_TRUE(EveryFileVerifies(destination));
    EXPECT_EQ(EntriesOf(disk), QStringList({"filler", "out.scx"}));
}

} // namespace
