/*
 * Checks which data folder the installed programs read from and import into when no --data or
 * --out names one. The fixture installs a copy whose own folder holds demo tilesets, then prepares
 * a different Jungle for the user to import. One test runs as a user who cannot write the program
 * folder, the other as the owner who can. Both compare a run without --data to runs that name a
 * folder, so equal output tells which folder was used.
 */
#include "../support/installed_copy.h"
#include "../support/test_files.h"
#include "demo_map.h"
#include "demo_tilesets.h"

#include <QDir>
#include <QImage>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;

namespace {

constexpr int kJungle = 4;

// Joins both output streams, so a failed check shows the report as well as the error.
std::string Text(const CliRun &run)
{
    return (run.out + run.err).toStdString();
}

// The installed programs with demo data for all eight tilesets, and the user's own tileset
// files: a Jungle that differs from the demo one, and nothing else.
class InstalledDataFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp() also keeps the test body from running, so the tests may rely on a
        // usable copy.
        if (!copy.unusable().isEmpty())
            GTEST_SKIP() << copy.unusable().toStdString();
        WriteDemoTilesets(shared("demo-tilesets"), 20);
        const CliRun demo =
            copy.RunAsOwner("quorvel-cli", {"import-tilesets", shared("demo-tilesets"), "--out", copy.programData()});
        ASSERT_EQ(demo.exitCode, 0) << Text(demo);
        // This Jungle is built apart from the demo one, so the answer to the same colour question
        // can tell the two imports apart.
        WriteDemoTilesetFiles(shared("game"), kJungle, MakeDemoTileset(kJungle, 12, false));
        WriteDemoMap(shared("map.scm"), MakeDemoScenario(16, 16, kJungle, 0));
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(QColor(0x40, 0x80, 0x40));
        ASSERT_TRUE(picture.save(shared("picture.png")));
        // Made before Share() because the unprivileged user converts into this folder later.
        QDir().mkpath(shared("out"));
        copy.Share();
    }

    // Plain joining: sharedFolder() has to end with a slash, as do programData() and userData()
    // where file names are appended to them below.
    QString shared(const QString &name) const { return copy.sharedFolder() + name; }
    QStringList DataFolderEntries() const { return QDir(copy.programData()).entryList(QDir::Files); }

    // The tests run quorvel-cli, and it is installed together with its pictures library.
    InstalledCopy copy{{"quorvel-cli", "quorvel-cli-pictures.so"}};
    // The same colour is asked of two tilesets: Jungle is in both imports, Ash only in the demo
    // data.
    const QStringList jungle = {"nearest", "--tileset", "Jungle", "--colour", "408040"};
    const QStringList ash = {"nearest", "--tileset", "Ash", "--colour", "408040"};
};

TEST_F(InstalledDataFolderTest, AUserWhoCannotWriteTheProgramFolderImportsIntoTheirOwnAndReadsFromIt)
{
    // From here on the program folder cannot be written by the user, which is what sends the
    // import elsewhere.
    copy.Lock();
    const CliRun installed = copy.RunAsUser("quorvel-cli", jungle);
    ASSERT_EQ(installed.exitCode, 0) << Text(installed);
    EXPECT_EQ(installed.out, copy.RunAsUser("quorvel-cli", jungle + QStringList{"--data", copy.programData()}).out)
        << "nothing imported yet: the installed data is read";
    // Taken before the import, so that the checks after it can prove the program folder was left
    // as it was.
    const QStringList entries = DataFolderEntries();
    const QByteArray installedTable = ReadFile(copy.programData() + "Jungletable.db");

    const CliRun import = copy.RunAsUser("quorvel-cli", {"import-tilesets", shared("game")});
    ASSERT_EQ(import.exitCode, 0) << Text(import);
    EXPECT_THAT(import.out.toStdString(),
                HasSubstr("the program's data folder " + copy.programData().toStdString() + " cannot be written by this user"));
    // absolutePath() drops the closing slash that userData() carries, which matches the way the
    // message prints the folder.
    EXPECT_THAT(import.out.toStdString(), HasSubstr("writing into " + QDir(copy.userData()).absolutePath().toStdString()));
    EXPECT_TRUE(QFile::exists(copy.userData() + "Jungletable.db"));
    EXPECT_EQ(DataFolderEntries(), entries);
    EXPECT_EQ(ReadFile(copy.programData() + "Jungletable.db"), installedTable);

    // The user's import wins over the installed demo data, as one folder: a tileset the user
    // did not import is missing rather than taken from the demo data.
    const CliRun own = copy.RunAsUser("quorvel-cli", jungle);
    ASSERT_EQ(own.exitCode, 0) << Text(own);
    // The same words now give another answer, since the user's folder has taken over as the
    // default.
    EXPECT_NE(own.out, installed.out);
    EXPECT_EQ(own.out, copy.RunAsUser("quorvel-cli", jungle + QStringList{"--data", copy.userData()}).out);
    // Ash exists in the program folder, so success here would mean that the two folders were
    // mixed. The error must name the file looked for in the user's folder.
    const CliRun missing = copy.RunAsUser("quorvel-cli", ash);
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_THAT(missing.err.toStdString(), HasSubstr(copy.userData().toStdString() + "Ash_hue.db"));
    const CliRun named = copy.RunAsUser("quorvel-cli", ash + QStringList{"--data", copy.programData()});
    EXPECT_EQ(named.exitCode, 0) << "--data still names the folder: " << Text(named);

    // Without --data, so the convert too must find the user's Jungle by itself.
    const CliRun convert = copy.RunAsUser("quorvel-cli", {"convert", "--picture", shared("picture.png"), "--map",
                                                          shared("map.scm"), "--out", shared("out/map.scm"), "--seed", "1"});
    EXPECT_EQ(convert.exitCode, 0) << Text(convert);
    EXPECT_TRUE(QFile::exists(shared("out/map.scm")));
}

TEST_F(InstalledDataFolderTest, AProgramFolderItsUserCanWriteKeepsTheDataBesideThePrograms)
{
    // This user has imported into a per-user folder before; a copy of the programs they can write
    // still imports into and reads from its own data folder.
    const QString ownUserData = copy.ownerHome() + "/.local/share/quorvel/data/";
    // --out puts the import into the per-user folder, a setup that an import without --out would
    // not produce for this user.
    const CliRun earlier = copy.RunAsOwner("quorvel-cli", {"import-tilesets", shared("game"), "--out", ownUserData});
    ASSERT_EQ(earlier.exitCode, 0) << Text(earlier);
    const CliRun installed = copy.RunAsOwner("quorvel-cli", jungle);
    ASSERT_EQ(installed.exitCode, 0) << Text(installed);
    EXPECT_EQ(installed.out, copy.RunAsOwner("quorvel-cli", jungle + QStringList{"--data", copy.programData()}).out);

    const CliRun import = copy.RunAsOwner("quorvel-cli", {"import-tilesets", shared("game")});
    ASSERT_EQ(import.exitCode, 0) << Text(import);
    EXPECT_THAT(import.out.toStdString(), testing::Not(HasSubstr("cannot be written")));
    EXPECT_THAT(import.out.toStdString(), HasSubstr("writing into " + QDir(copy.programData()).absolutePath().toStdString()));
    // Both folders now hold an import of the same source files, so equal answers show that the
    // plain import reached the folder beside the programs.
    EXPECT_EQ(copy.RunAsOwner("quorvel-cli", jungle).out,
              copy.RunAsOwner("quorvel-cli", jungle + QStringList{"--data", ownUserData}).out)
        << "the same Jungle imported, now beside the program";
    // The import brought just Jungle, so Ash working means that the tilesets already there were
    // kept.
    EXPECT_EQ(copy.RunAsOwner("quorvel-cli", ash).exitCode, 0) << "the other demo tilesets are still read beside the program";
}

} // namespace
