// The map write lock with Windows' own calls: the lock file is held open without sharing and
// the system deletes it when the handle closes.
#include "../support/cli_run.h"

#include "map/lock_file.h"
#include "map/map_write_lock.h"
#include "map/scratch_folder.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Holds the map's write lock inside the test while the command-line converter is run on the same
// map, then repeats the run once the lock is gone. A second test covers a lock file that was
// merely left behind.
const QString kDemoMap = QStringLiteral(QUORVEL_BIN_DIR "/demo/demo-jungle-64.scm");
const QString kDemoPicture = QStringLiteral(QUORVEL_BIN_DIR "/demo/demo-jungle-64.png");

TEST(WindowsMapLock, ASecondWriterIsRefusedWhileTheLockIsHeldAndTheLockFileGoesWithIt)
{
    QTemporaryDir dir;
    const QString map = dir.filePath(QString::fromUtf8("지도.scm"));
    ASSERT_TRUE(QFile::copy(kDemoMap, map));
    // Map and output are the same path, so the run has to write the very file that the lock
    // covers.
    const QStringList convert{"convert", "--picture", kDemoPicture, "--map", map, "--out", map, "--seed", "1"};
    const QString lockFile = MapWriteLock::LockFileOf(map);
    {
        const ScratchFolder scratch;
        // Declared after the scratch folder, so it is destroyed first; the end of this block
        // releases the lock, which the checks below rely on.
        const MapWriteLock lock(map, map, scratch);
        EXPECT_TRUE(QFileInfo::exists(lockFile));
        EXPECT_FALSE(RemoveAbandonedLockFile(lockFile)) << "a held lock file is no abandoned one";
        const CliRun second = Cli(convert);
        EXPECT_EQ(second.exitCode, 1) << second.err.toStdString();
        EXPECT_TRUE(second.err.contains("Another Quorvel is writing the map")) << second.err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(lockFile)) << "the lock file goes with its handle";
    // The same arguments now succeed, which shows that the lock caused the refusal.
    const CliRun after = Cli(convert);
    EXPECT_EQ(after.exitCode, 0) << after.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(lockFile));
}

TEST(WindowsMapLock, ALockFileNobodyHoldsIsRemovedAsAbandoned)
{
    QTemporaryDir dir;
    const QString lockFile = dir.filePath(".a.scx.quorvel-lock");
    QFile file(lockFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An open QFile handle on Windows does not share deletion, so the removal below needs it
    // closed.
    file.close();
    EXPECT_TRUE(RemoveAbandonedLockFile(lockFile));
    EXPECT_FALSE(QFileInfo::exists(lockFile));
    EXPECT_FALSE(RemoveAbandonedLockFile(lockFile)) << "nothing is left to remove";
}

} // namespace
