#include "../support/test_files.h"
#include "base/command_error.h"
#include "updater/file_replacement.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class ReplaceTargetFileTest : public testing::Test {
protected:
    // Each test gets its own fixture and so an empty folder, which is deleted with its contents
    // afterwards.
    QTemporaryDir dir;
    QString Path(const QString &name) const { return dir.filePath(name); }
    // Hidden files are listed too, so a temporary copy beside the target shows up. A folder that
    // does not exist gives an empty list.
    QStringList Files(const QString &folder) const
    {
        return QDir(dir.filePath(folder)).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

TEST_F(ReplaceTargetFileTest, ReplacesAcrossFoldersAndKeepsTheExecutableBit)
{
    WriteFile(Path("rovex/update.tmp"), "new");
    WriteFile(Path("app dir/Quorvel"), "old");
    // Differs from the usual mode of a new file, so the check below fails if the target's
    // permissions are not carried over.
    const auto executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup;
    ASSERT_TRUE(QFile::setPermissions(Path("app dir/Quorvel"), executable));

    ReplaceTargetFile(Path("rovex/update.tmp"), Path("app dir/Quorvel"));

    EXPECT_EQ(ReadFile(Path("app dir/Quorvel")), "new");
    // The mask leaves out the User bits (0x0700), which describe the access of the current user
    // and can be reported on top of the stored mode.
    EXPECT_EQ(QFile::permissions(Path("app dir/Quorvel")) & 0x7077, executable & 0x7077) << "owner, group and other bits";
    EXPECT_EQ(Files("app dir"), QStringList{"Quorvel"});
    EXPECT_TRUE(Files("rovex").isEmpty());
}

TEST_F(ReplaceTargetFileTest, ReplacesInTheSameFolderAndCreatesAMissingTarget)
{
    WriteFile(Path("f/update.tmp"), "new");
    ReplaceTargetFile(Path("f/update.tmp"), Path("f/data.zip"));
    EXPECT_EQ(ReadFile(Path("f/data.zip")), "new");
    EXPECT_EQ(Files("f"), QStringList{"data.zip"});
}

TEST_F(ReplaceTargetFileTest, ADownloadThatFailsItsDigestIsRemovedAndTheTargetKept)
{
    const QByteArray right = QCryptographicHash::hash("new", QCryptographicHash::Sha256);
    const QByteArray wrong = QCryptographicHash::hash("evil", QCryptographicHash::Sha256);
    // In the second round the download lies in the target's own folder, so the listing of app also
    // shows that the refused file is gone.
    for (const char *folder : {"rovex", "app"}) { // the download beside the target, and apart
        WriteFile(Path(QString(folder) + "/update.tmp"), "new");
        WriteFile(Path("app/Quorvel"), "old");

        EXPECT_THROW(ReplaceTargetFile(Path(QString(folder) + "/update.tmp"), Path("app/Quorvel"), wrong), CommandError);
        EXPECT_EQ(ReadFile(Path("app/Quorvel")), "old");
        EXPECT_EQ(Files("app"), QStringList{"Quorvel"}) << folder;
        EXPECT_FALSE(QFileInfo::exists(Path(QString(folder) + "/update.tmp"))) << folder;
    }

    // The same content passes with its own digest, so it was the mismatch that caused the refusals
    // above.
    WriteFile(Path("rovex/update.tmp"), "new");
    ReplaceTargetFile(Path("rovex/update.tmp"), Path("app/Quorvel"), right);
    EXPECT_EQ(ReadFile(Path("app/Quorvel")), "new");
    EXPECT_TRUE(Files("rovex").isEmpty());
}

TEST_F(ReplaceTargetFileTest, AFolderInTheTargetsPlaceIsRefusedAndTheDownloadKept)
{
    WriteFile(Path("rovex/update.tmp"), "new");
    // A folder in the target's place cannot be replaced by a file.
    ASSERT_TRUE(QDir().mkpath(Path("app/Quorvel")));
    // With a file inside, clearing the folder away to make room would be noticed. The download
    // stays because its content is not at fault.
    WriteFile(Path("app/Quorvel/inside"), "kept");

    EXPECT_THROW(ReplaceTargetFile(Path("rovex/update.tmp"), Path("app/Quorvel")), CommandError);
    EXPECT_EQ(ReadFile(Path("app/Quorvel/inside")), "kept");
    EXPECT_EQ(ReadFile(Path("rovex/update.tmp")), "new");
    // Files() would leave Quorvel out, as it is a folder here.
    EXPECT_EQ(QDir(Path("app")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"Quorvel"});
}

TEST_F(ReplaceTargetFileTest, AMissingTargetFolderFailsAndIsNotCreated)
{
    WriteFile(Path("rovex/update.tmp"), "new");
    EXPECT_THROW(ReplaceTargetFile(Path("rovex/update.tmp"), Path("no such folder/Quorvel")), CommandError);
    EXPECT_EQ(ReadFile(Path("rovex/update.tmp")), "new");
    EXPECT_FALSE(QFileInfo::exists(Path("no such folder")));
}

TEST_F(ReplaceTargetFileTest, AMissingDownloadIsAnError)
{
    WriteFile(Path("app/Quorvel"), "old");
    EXPECT_THROW(
        ReplaceTargetFile(Path("rovex/none.tmp"), Path("app/Quorvel"), QCryptographicHash::hash("x", QCryptographicHash::Sha256)),
        CommandError);
    EXPECT_THROW(ReplaceTargetFile(Path("rovex/none.tmp"), Path("app/Quorvel")), CommandError);
    EXPECT_EQ(ReadFile(Path("app/Quorvel")), "old");
}

} // namespace
