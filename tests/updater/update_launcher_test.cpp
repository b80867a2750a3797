#include "updater/update_launcher.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

namespace {

// Creates missing parent folders, then writes the file and adds the owner's execute bit. A failed
// ASSERT leaves just this helper: the failure is recorded, but the calling test goes on.
void WriteExecutable(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    ASSERT_TRUE(file.setPermissions(file.permissions() | QFile::ExeOwner));
}

TEST(LaunchTexts, ProgramUpdateAndPicturePack)
{
    const UpdateLaunchTexts update = LaunchTexts(UpdateLaunch::ProgramUpdate, "1.37", "/opt/my apps/Quorvel");
    EXPECT_EQ(update.arguments, (QStringList{"Gravlen", "1.37", "/opt/my apps/Quorvel"}));
    EXPECT_EQ(update.question, QString::fromUtf8("Gravlen이 종료되고 Rovexa가 실행됩니다. 계속하시겠습니까?"));
    EXPECT_EQ(update.caption, QString::fromUtf8("업데이터 실행"));
    // The quotes belong to this joined text alone; the argument list holds the bare values, so a
    // blank in the path does not split it.
    EXPECT_EQ(UpdaterParameterText(update.arguments), "\"Gravlen\" \"1.37\" \"/opt/my apps/Quorvel\"");

    // For the picture pack, the last argument is data.zip in the program's folder and 1.01 takes
    // the place of the program's version.
    const UpdateLaunchTexts pack = LaunchTexts(UpdateLaunch::PicturePack, "1.37", "/opt/my apps/Quorvel");
    EXPECT_EQ(pack.arguments, (QStringList{"PxmPNGPack", "1.01", "/opt/my apps/data.zip"}));
    EXPECT_EQ(pack.question,
              QString::fromUtf8("Gravlen이 종료되고 PNG팩 다운로드를 위해 Rovexa를 실행합니다.\r\n계속하시겠습니까?"));
    EXPECT_EQ(pack.caption, QString::fromUtf8("미리보기 PNG팩 다운로드"));

    EXPECT_EQ(LaunchTexts(UpdateLaunch::ProgramUpdate, "2.0 beta", "/q").arguments[1], "2.0 beta");
    EXPECT_EQ(UpdaterDialogTitle(), QString::fromUtf8("Rovex.exe를 선택하여주십시오"));
}

class LaunchUpdaterTest : public testing::Test {
protected:
    QTemporaryDir dir;
    QString program;
    int picks = 0;
    int questions = 0;
    QString askedQuestion, askedCaption;
    QStringList startedArguments;
    QString startedProgram;

    void SetUp() override
    {
        program = dir.filePath("my apps/Quorvel");
        WriteExecutable(program, "#!/bin/sh\n");
    }

    // Builds hooks with answers fixed in advance: the path the dialog returns, empty for a
    // cancelled one, the reply to the question and the result of the start. The lambdas capture
    // this, so the hooks must not outlive the fixture.
    UpdateLauncherHooks Hooks(const QString &picked, bool yes, bool startWorks = true)
    {
        UpdateLauncherHooks hooks;
        hooks.pickUpdater = [this, picked](const QString &title, const QString &filter) {
            ++picks;
            EXPECT_EQ(title, UpdaterDialogTitle());
            EXPECT_EQ(filter, UpdaterDialogFilter());
            return picked;
        };
        hooks.ask = [this, yes](const QString &question, const QString &caption) {
            ++questions;
            askedQuestion = question;
            askedCaption = caption;
            return yes;
        };
        hooks.start = [this, startWorks](const QString &path, const QStringList &arguments) {
            startedProgram = path;
            startedArguments = arguments;
            return startWorks;
        };
        return hooks;
    }
};

TEST_F(LaunchUpdaterTest, UpdaterBesideTheProgramNeedsNoDialog)
{
    // Either file name is found. Each round has its own folder, so just one of the two is present,
    // and the empty pick would make the launch fail if the dialog were used.
    for (const QString name : {"Rovex", "Rovex.exe"}) {
        QTemporaryDir local;
        const QString here = local.filePath("Quorvel");
        WriteExecutable(here, "");
        WriteExecutable(local.filePath(name), "");
        picks = 0;
        EXPECT_TRUE(LaunchUpdater(UpdateLaunch::ProgramUpdate, here, "1.37", Hooks("", true)));
        EXPECT_EQ(picks, 0);
        EXPECT_EQ(startedProgram, local.filePath(name));
        EXPECT_EQ(startedArguments, (QStringList{"Gravlen", "1.37", here}));
        EXPECT_EQ(askedCaption, QString::fromUtf8("업데이터 실행"));
    }
}

TEST_F(LaunchUpdaterTest, MissingUpdaterAsksForTheFile)
{
    const QString elsewhere = dir.filePath("elsewhere/Rovex");
    WriteExecutable(elsewhere, "");
    EXPECT_TRUE(LaunchUpdater(UpdateLaunch::PicturePack, program, "1.37", Hooks(elsewhere, true)));
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(startedProgram, elsewhere);
    // data.zip belongs beside the program, not beside the updater that was picked elsewhere.
    EXPECT_EQ(startedArguments, (QStringList{"PxmPNGPack", "1.01", dir.filePath("my apps/data.zip")}));
    EXPECT_EQ(askedCaption, QString::fromUtf8("미리보기 PNG팩 다운로드"));
}

TEST_F(LaunchUpdaterTest, CancelNoOrAFailedStartKeepTheProgramOpen)
{
    EXPECT_FALSE(LaunchUpdater(UpdateLaunch::ProgramUpdate, program, "1.37", Hooks("", true)));
    EXPECT_EQ(questions, 0) << "a cancelled dialog asks nothing";
    EXPECT_FALSE(LaunchUpdater(UpdateLaunch::ProgramUpdate, program, "1.37", Hooks(dir.filePath("none"), true)));
    EXPECT_EQ(questions, 0) << "a picked path that is no file asks nothing";
    EXPECT_TRUE(startedProgram.isEmpty());

    // From here on an updater lies beside the program, so the empty pick no longer matters and the
    // question is reached.
    WriteExecutable(dir.filePath("my apps/Rovex"), "");
    EXPECT_FALSE(LaunchUpdater(UpdateLaunch::ProgramUpdate, program, "1.37", Hooks("", false)));
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(startedProgram.isEmpty()) << "No starts nothing";
    // The start is tried and reports failure, so the result is false although startedProgram is
    // now filled.
    EXPECT_FALSE(LaunchUpdater(UpdateLaunch::ProgramUpdate, program, "1.37", Hooks("", true, false)));
    EXPECT_FALSE(startedProgram.isEmpty());
}

// An installed copy: its folder is not the user's to write.
class InstalledLaunchTest : public LaunchUpdaterTest {
protected:
    QStringList told;
    UpdateLauncherHooks InstalledHooks()
    {
        UpdateLauncherHooks hooks = Hooks(dir.filePath("picked/Rovex"), true);
        hooks.canWrite = [this](const QString &folder) { return folder != QFileInfo(program).absolutePath(); };
        hooks.tell = [this](const QString &text, const QString &caption) { told << text << caption; };
        hooks.userDataFolder = dir.filePath("home/.local/share/quorvel/data/");
        return hooks;
    }
};

TEST_F(InstalledLaunchTest, TheProgramUpdateIsThePackageManagersAndStartsNothing)
{
    WriteExecutable(dir.filePath("my apps/Rovex"), "");
    WriteExecutable(dir.filePath("picked/Rovex"), "");
    EXPECT_FALSE(LaunchUpdater(UpdateLaunch::ProgramUpdate, program, "1.37", InstalledHooks()));
    EXPECT_EQ(told, (QStringList{PackageManagerUpdateText(), QString::fromUtf8("업데이터 실행")}));
    EXPECT_TRUE(PackageManagerUpdateText().contains(QString::fromUtf8("패키지 관리자")));
    EXPECT_EQ(picks, 0);
    EXPECT_EQ(questions, 0);
    EXPECT_TRUE(startedProgram.isEmpty());
}

TEST_F(InstalledLaunchTest, ThePicturePackGoesToTheUsersDataFolder)
{
    WriteExecutable(dir.filePath("my apps/Rovex"), "");
    EXPECT_TRUE(LaunchUpdater(UpdateLaunch::PicturePack, program, "1.37", InstalledHooks()));
    EXPECT_TRUE(told.isEmpty());
    EXPECT_EQ(startedArguments, (QStringList{"PxmPNGPack", "1.01", dir.filePath("home/.local/share/quorvel/data/data.zip")}));
    EXPECT_TRUE(QFileInfo(dir.filePath("home/.local/share/quorvel/data")).isDir()) << "made for Rovex to write into";
}

TEST_F(InstalledLaunchTest, WithoutRovexItSaysSoInsteadOfAskingForTheFile)
{
    EXPECT_FALSE(LaunchUpdater(UpdateLaunch::PicturePack, program, "1.37", InstalledHooks()));
    EXPECT_EQ(told, (QStringList{RovexMissingText(), QString::fromUtf8("미리보기 PNG팩 다운로드")}));
    EXPECT_EQ(picks, 0);
    EXPECT_TRUE(startedProgram.isEmpty());
}

// The real start: a script stands in for the updater and writes down what it received.
TEST_F(LaunchUpdaterTest, TheUpdaterReceivesThreeSeparateArguments)
{
    const QString received = dir.filePath("my apps/received.txt");
    WriteExecutable(dir.filePath("my apps/Rovex"),
                    "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$(dirname \"$0\")/received.part\"\n"
                    "mv \"$(dirname \"$0\")/received.part\" \"$(dirname \"$0\")/received.txt\"\n");
    UpdateLauncherHooks hooks = Hooks("", true);
    hooks.start = nullptr;
    ASSERT_TRUE(LaunchUpdater(UpdateLaunch::ProgramUpdate, program, "1.37 \"x\" & y; $(z)", hooks));

    QDeadlineTimer deadline(20000);
    while (!QFile::exists(received) && !deadline.hasExpired())
        QThread::msleep(20);
    QFile file(received);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the updater script did not run";
    EXPECT_EQ(QString::fromUtf8(file.readAll()), "[Gravlen]\n[1.37 \"x\" & y; $(z)]\n[" + program + "]\n");
}

TEST(StartDetached, AMissingProgramFails)
{
    EXPECT_FALSE(StartDetached("/nonexistent/Rovex", {"a", "b", "c"}));
}

} // namespace
