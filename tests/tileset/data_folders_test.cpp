/*
 * Checks how the folder for tileset data is picked: the one beside the program or the one of the
 * user. The choice itself is tested with flags passed in by hand. The other tests cover the facts
 * that such flags state, using environment variables for the user folder's path and real temporary
 * folders for content and write access.
 */
#include "../support/scoped_environment.h"
#include "../support/test_files.h"
#include "tileset/data_folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const QString kProgram = QStringLiteral("/opt/q/data/");
const QString kUser = QStringLiteral("/home/u/.local/share/quorvel/data/");

TEST(DataFolders, ChoiceFollowsWhatTheUserMayWriteAndWhatTheUserImported)
{
    struct Case {
        const char *name;
        bool programWritable;
        bool userHoldsData;
        DataUse use;
        QString expected;
    };
    const Case cases[] = {
        // A folder this user can write keeps its data beside the program, whatever the user folder holds.
        {"writable, read", true, false, DataUse::Read, kProgram},
        {"writable, read, user folder full", true, true, DataUse::Read, kProgram},
        {"writable, import, user folder full", true, true, DataUse::Import, kProgram},
        // Installed read-only: the import goes to the user, and reading follows once there is data.
        {"read-only, import", false, false, DataUse::Import, kUser},
        {"read-only, import again", false, true, DataUse::Import, kUser},
        {"read-only, read, nothing imported", false, false, DataUse::Read, kProgram},
        {"read-only, read, imported", false, true, DataUse::Read, kUser},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both folders are made-up paths: the result has to follow from the two flags passed with
        // them, so nothing needs to exist on disk.
        EXPECT_EQ(ChooseDataFolder(c.use, {kProgram, kUser, c.programWritable, c.userHoldsData}), c.expected);
    }
}

// An empty XDG_DATA_HOME counts as unset, and a slash at its end is not doubled: "/srv/xdg" and
// "/srv/xdg/" give the same folder.
TEST(DataFolders, UserFolderComesFromXdgDataHomeOrHome)
{
    ScopedEnvironment xdg("XDG_DATA_HOME");
    ScopedEnvironment home("HOME");
    // Set to a fixed value so that the fallback path is the same whoever runs the tests.
    qputenv("HOME", "/home/someone");
    struct Case {
        const char *xdg; // nullptr: unset
        QString expected;
    };
    const Case cases[] = {
        {nullptr, "/home/someone/.local/share/quorvel/data/"},
        {"", "/home/someone/.local/share/quorvel/data/"},
        {"/srv/xdg", "/srv/xdg/quorvel/data/"},
        {"/srv/xdg/", "/srv/xdg/quorvel/data/"},
        {"relative/xdg", "/home/someone/.local/share/quorvel/data/"}, // not absolute: ignored
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        if (c.xdg)
            qputenv("XDG_DATA_HOME", c.xdg);
        else
            qunsetenv("XDG_DATA_HOME");
        EXPECT_EQ(UserDataFolder(), c.expected);
    }
}

// The folder fills step by step, and the answer must stay false until a real table file arrives.
// The order matters: once Icetable.db is there, the earlier steps could no longer be told apart.
TEST(DataFolders, AnyTilesetTableCountsAsData)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/data/");
    EXPECT_FALSE(HoldsTilesetData(folder)) << "missing folder";
    WriteFile(folder + QStringLiteral("Jungle_hue.db"), "1\r\n");
    WriteFile(folder + QStringLiteral("DEMO-DATA.txt"), "demo\r\n");
    EXPECT_FALSE(HoldsTilesetData(folder)) << "an order file or a marker is no tileset data";
    QDir().mkpath(folder + QStringLiteral("Ashtable.db")); // a folder of that name is no table file
    EXPECT_FALSE(HoldsTilesetData(folder));
    WriteFile(folder + QStringLiteral("Icetable.db"), "1,2=3\r\n");
    EXPECT_TRUE(HoldsTilesetData(folder)) << "a partial import is the user's data too";
}

// A path that does not exist is judged by its nearest existing ancestor: for not/yet/made that is
// the temporary directory, for file/data it is a plain file, so the answer is no.
TEST(DataFolders, WritableMeansTheFolderOrItsNearestExistingParent)
{
    QTemporaryDir dir;
    EXPECT_TRUE(CanWriteFolder(dir.path()));
    EXPECT_TRUE(CanWriteFolder(dir.path() + QStringLiteral("/not/yet/made/"))) << "mkpath would make it";
    WriteFile(dir.path() + QStringLiteral("/file"), "x");
    EXPECT_FALSE(CanWriteFolder(dir.path() + QStringLiteral("/file"))) << "a file is no folder";
    EXPECT_FALSE(CanWriteFolder(dir.path() + QStringLiteral("/file/data"))) << "nor can a folder be made under it";
    // Permission bits do not stop root; the program runs as another user in data_folder_cli_tests.
    if (geteuid() != 0) {
        const QString locked = dir.path() + QStringLiteral("/locked");
        QDir().mkpath(locked);
        // Read and search stay, write goes: names inside can be looked up but none created.
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_FALSE(CanWriteFolder(locked));
        EXPECT_FALSE(CanWriteFolder(locked + QStringLiteral("/data")));
        // Gives write permission back before QTemporaryDir removes the tree.
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

} // namespace
