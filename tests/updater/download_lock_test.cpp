/*
 * Checks that a download folder has one lock holder at a time, shown by a lock file that exists as
 * long as its holder, and that a refused lock gives its reason as a CommandError.
 */
#include "base/command_error.h"
#include "updater/download_lock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <optional>

namespace {

// The lock is a local, so a successful attempt is released before the function returns and leaves
// the folder free.
std::string FailureText(const QString &folder)
{
    try {
        DownloadFolderLock lock(folder);
    } catch (const CommandError &error) {
        return error.message().toStdString();
    }
    return "taken";
}

TEST(DownloadFolderLock, OneHolderAFolderAndFreeAgainAfterIt)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("b"));
    // The optional lets the test end the lock halfway through with reset().
    std::optional<DownloadFolderLock> first(dir.path());
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(DownloadFolderLock::FileName())));
    EXPECT_NE(FailureText(dir.path()).find("다른 Rovexa가 이미 파일을 받고 있습니다"), std::string::npos);
    EXPECT_EQ(FailureText(dir.filePath("b")), "taken") << "another folder is free";

    first.reset();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(DownloadFolderLock::FileName())));
    EXPECT_EQ(FailureText(dir.path()), "taken");
}

TEST(DownloadFolderLock, AFolderWithoutRoomForTheLockSaysSo)
{
    QTemporaryDir dir;
    const std::string text = FailureText(dir.filePath("no such folder"));
    EXPECT_NE(text.find("Rovexa 폴더에 파일을 만들 수 없어"), std::string::npos) << text;
}

} // namespace
