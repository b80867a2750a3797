// A killed run's own files, and only those, are swept by the next one; temporary files are made
// new, never through a link.
#include "../support/test_files.h"
#include "updater/download_lock.h"
#include "updater/file_replacement.h"
#include "updater/leftover_journal.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class LeftoverJournalTest : public testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const QString &name) const { return dir.filePath(name); }
    QStringList Entries(const QString &folder) const
    {
        return QDir(Path(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
};

TEST_F(LeftoverJournalTest, TheSweepRemovesWhatTheJournalNamesAndNothingElse)
{
    WriteFile(Path("rovex/update.tmp"), "partial");
    WriteFile(Path("rovex/pack.tmp"), "partial");
    WriteFile(Path("rovex/other.tmp"), "someone else's");
    WriteFile(Path("app/.Quorvel.Ab12Cd"), "staged");
    WriteFile(Path("app/Quorvel"), "program");
    WriteFile(Path("outside/kept"), "outside");
    ASSERT_TRUE(QFile::link(Path("outside/kept"), Path("rovex/link.tmp")));
    LeftoverJournal journal(Path("rovex"));
    for (const char *name : {"rovex/update.tmp", "rovex/pack.tmp", "rovex/link.tmp", "app/.Quorvel.Ab12Cd", "rovex/gone.tmp"})
        journal.Add(Path(name));
    ASSERT_TRUE(Entries("rovex").contains(LeftoverJournal::FileName()));

    EXPECT_TRUE(SweepLeftovers(Path("rovex")));
    EXPECT_EQ(Entries("rovex"), QStringList{"other.tmp"});
    EXPECT_EQ(Entries("app"), QStringList{"Quorvel"});
    EXPECT_EQ(ReadFile(Path("outside/kept")), "outside") << "a link goes, not what it points to";
}

TEST_F(LeftoverJournalTest, AJournalNamingOtherFilesTouchesNone)
{
    WriteFile(Path("app/Quorvel"), "program");
    WriteFile(Path("rovex/notes.txt"), "notes");
    WriteFile(Path("elsewhere/file.tmp"), "not in the Rovex folder");
    WriteFile(
        Path("rovex/" + LeftoverJournal::FileName()),
        (Path("app/Quorvel") + "\n" + Path("rovex/notes.txt") + "\n" + Path("elsewhere/file.tmp") + "\nrelative.tmp\n").toUtf8());
    EXPECT_TRUE(SweepLeftovers(Path("rovex")));
    EXPECT_EQ(ReadFile(Path("app/Quorvel")), "program");
    EXPECT_EQ(ReadFile(Path("rovex/notes.txt")), "notes");
    EXPECT_EQ(ReadFile(Path("elsewhere/file.tmp")), "not in the Rovex folder");
    EXPECT_EQ(Entries("rovex"), QStringList{"notes.txt"});
}

TEST_F(LeftoverJournalTest, NothingIsSweptWhileTheFolderIsHeld)
{
    WriteFile(Path("rovex/update.tmp"), "partial");
    LeftoverJournal(Path("rovex")).Add(Path("rovex/update.tmp"));
    {
        const DownloadFolderLock held(Path("rovex"));
        EXPECT_FALSE(SweepLeftovers(Path("rovex")));
        EXPECT_EQ(ReadFile(Path("rovex/update.tmp")), "partial");
    }
    EXPECT_TRUE(SweepLeftovers(Path("rovex")));
    EXPECT_TRUE(Entries("rovex").isEmpty()) << Entries("rovex").join(' ').toStdString();
}

TEST_F(LeftoverJournalTest, PruneKeepsOnlyFilesThatAreStillThere)
{
    WriteFile(Path("rovex/update.tmp"), "kept");
    LeftoverJournal journal(Path("rovex"));
    journal.Add(Path("rovex/update.tmp"));
    journal.Add(Path("rovex/gone.tmp"));
    journal.Prune();
    EXPECT_EQ(ReadFile(Path("rovex/" + LeftoverJournal::FileName())), (Path("rovex/update.tmp") + "\n").toUtf8());
    QFile::remove(Path("rovex/update.tmp"));
    journal.Prune();
    EXPECT_TRUE(Entries("rovex").isEmpty()) << "the journal goes with its last entry";
}

TEST_F(LeftoverJournalTest, TheStagedCopyIsNamedBeforeItIsMade)
{
    WriteFile(Path("rovex/update.tmp"), "new");
    WriteFile(Path("app/Quorvel"), "old");
    QString staged;
    bool existedWhenNamed = true;
    ReplaceTargetFile(Path("rovex/update.tmp"), Path("app/Quorvel"), std::nullopt, [&](const QString &path) {
        staged = path;
        existedWhenNamed = QFileInfo::exists(path);
    });
    EXPECT_FALSE(existedWhenNamed);
    EXPECT_TRUE(QFileInfo(staged).fileName().startsWith(".Quorvel.")) << staged.toStdString();
    EXPECT_EQ(QFileInfo(staged).absolutePath(), QFileInfo(Path("app/Quorvel")).absolutePath());
    EXPECT_EQ(ReadFile(Path("app/Quorvel")), "new");
    EXPECT_EQ(Entries("app"), QStringList{"Quorvel"});
}

TEST_F(LeftoverJournalTest, CreateNewFileNeverWritesThroughALink)
{
    WriteFile(Path("outside/kept"), "outside");
    ASSERT_TRUE(QDir().mkpath(Path("rovex")));
    ASSERT_TRUE(QFile::link(Path("outside/kept"), Path("rovex/update.tmp")));
    ASSERT_TRUE(QFile::link(Path("outside/none"), Path("rovex/dangling.tmp")));
    WriteFile(Path("rovex/stale.tmp"), "stale");
    for (const char *name : {"rovex/update.tmp", "rovex/dangling.tmp", "rovex/stale.tmp", "rovex/new.tmp"}) {
        QFile file;
        QString error;
        ASSERT_TRUE(CreateNewFile(file, Path(name), &error)) << name << ": " << error.toStdString();
        file.write("mine");
        file.close();
        EXPECT_FALSE(QFileInfo(Path(name)).isSymLink()) << name;
        EXPECT_EQ(ReadFile(Path(name)), "mine") << name;
    }
    EXPECT_EQ(ReadFile(Path("outside/kept")), "outside");
    EXPECT_FALSE(QFileInfo::exists(Path("outside/none")));

    QFile folder;
    QString error;
    ASSERT_TRUE(QDir().mkpath(Path("rovex/folder.tmp")));
    EXPECT_FALSE(CreateNewFile(folder, Path("rovex/folder.tmp"), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
