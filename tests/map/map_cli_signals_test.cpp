// quorvel-cli ended by real signals in the middle of a save, when all its temporary files exist
// (QUORVEL_TEST_PAUSE_IN_SAVE stops it there), and what the next start removes.
#include "../support/cli_run.h"
#include "map/scratch_folder.h"
#include "map_cli_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace cli_fixture;

class MapCliSignals : public MapCliTest {
protected:
    void SetUp() override
    {
        MapCliTest::SetUp();
        // The children inherit what this process does with the signals; a run started in the
        // background of a script would otherwise have SIGINT ignored, as the converts then do.
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        ASSERT_TRUE(temp.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkdir("out"));
    }

    QProcessEnvironment Environment(bool pause) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TMPDIR", temp.path());
        if (pause)
            environment.insert("QUORVEL_TEST_PAUSE_IN_SAVE", "1");
        return environment;
    }

    // A convert into out/NAME stopped in its save, with its working copy and lock file made.
    std::unique_ptr<QProcess> PausedConvert(const QString &name)
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(Environment(true));
        process->setReadChannel(QProcess::StandardError);
        process->start(QStringLiteral(QUORVEL_BIN_DIR "/quorvel-cli"),
                       {"convert", "--picture", path("picture.png"), "--map", map, "--out", path("out/" + name), "--assign",
                        path("assign.csv")});
        EXPECT_TRUE(process->waitForStarted(10000));
        QByteArray said;
        while (!said.contains("paused in save") && process->state() == QProcess::Running && process->waitForReadyRead(30000))
            said += process->readAllStandardError();
        EXPECT_EQ(process->state(), QProcess::Running) << "the convert did not reach its save";
        return process;
    }

    CliRun Run(const QStringList &args) const
    {
        QProcess process;
        process.setProcessEnvironment(Environment(false));
        process.start(QStringLiteral(QUORVEL_BIN_DIR "/quorvel-cli"), args);
        CliRun run;
        if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit)
            run.exitCode = process.exitCode();
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    // Our temporary files of a save into out/NAME, and the scratch folders.
    QStringList TemporariesOf(const QString &name) const
    {
        QStringList found;
        for (const QString &entry : QDir(path("out")).entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (entry.startsWith("." + name + ".quorvel-"))
                found << entry;
        return found;
    }
    QStringList ScratchFolders() const
    {
        return QDir(temp.path()).entryList({kScratchFolderPrefix + "*"}, QDir::Dirs | QDir::Hidden);
    }

    static void End(QProcess &process, int signal)
    {
        ::kill(pid_t(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(10000));
    }

    QTemporaryDir temp;
};

TEST_F(MapCliSignals, SigintAndSigtermRemoveTheTemporariesAndEndTheRun)
{
    ASSERT_TRUE(QFile::copy(map, path("out/kept.scx")));
    const QByteArray before = Checksum(path("out/kept.scx"));
    for (int signal : {SIGINT, SIGTERM}) {
        const std::unique_ptr<QProcess> convert = PausedConvert("kept.scx");
        const QStringList made = TemporariesOf("kept.scx");
        EXPECT_EQ(made.filter(QRegularExpression("\\.quorvel-......\\.tmp$")).size(), 1) << made.join(' ').toStdString();
        EXPECT_TRUE(made.contains(".kept.scx.quorvel-lock")) << made.join(' ').toStdString();
        EXPECT_EQ(ScratchFolders().size(), 1);

        End(*convert, signal);
        // Ended by the signal itself, as it would have been without the clean-up.
        EXPECT_EQ(convert->exitStatus(), QProcess::CrashExit) << signal;
        EXPECT_EQ(convert->exitCode(), signal);
        EXPECT_EQ(TemporariesOf("kept.scx"), QStringList()) << signal;
        EXPECT_EQ(ScratchFolders(), QStringList()) << signal;
        EXPECT_EQ(Checksum(path("out/kept.scx")), before) << signal;
    }
    EXPECT_EQ(QDir(path("out")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList({"kept.scx"}));
}

TEST_F(MapCliSignals, AfterSigkillTheNextStartRemovesWhatTheKilledRunLeft)
{
    const std::unique_ptr<QProcess> killed = PausedConvert("killed.scx");
    const std::unique_ptr<QProcess> running = PausedConvert("running.scx");
    const QStringList left = TemporariesOf("killed.scx"), inUse = TemporariesOf("running.scx");
    ASSERT_EQ(left.size(), 2) << left.join(' ').toStdString();
    ASSERT_EQ(inUse.size(), 2);
    End(*killed, SIGKILL);
    EXPECT_EQ(TemporariesOf("killed.scx"), left); // a kill leaves them
    EXPECT_EQ(ScratchFolders().size(), 2);

    // Any map command at its start: the killed run's files go, the running one's stay.
    const CliRun inspect = Run({"inspect", map});
    ASSERT_EQ(inspect.exitCode, 0) << inspect.err.toStdString();
    EXPECT_EQ(TemporariesOf("killed.scx"), QStringList());
    EXPECT_EQ(TemporariesOf("running.scx"), inUse);
    EXPECT_EQ(ScratchFolders().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(path("out/killed.scx")));

    End(*running, SIGTERM);
    EXPECT_EQ(TemporariesOf("running.scx"), QStringList());
    EXPECT_EQ(ScratchFolders(), QStringList());
}

TEST_F(MapCliSignals, ASecondWriterOfTheSameMapIsRefusedWhileTheFirstWrites)
{
    ASSERT_TRUE(QFile::link(path("out/busy.scx"), path("out/alias.scx")));
    const std::unique_ptr<QProcess> first = PausedConvert("busy.scx");
    const QStringList convert = {"convert", "--picture", path("picture.png"), "--map",
                                 map,       "--assign",  path("assign.csv"),  "--out"};
    for (const QString &out : {path("out/busy.scx"), path("out/alias.scx")}) {
        const CliRun second = Run(convert + QStringList{out});
        EXPECT_EQ(second.exitCode, 1) << second.err.toStdString();
        EXPECT_TRUE(second.err.contains("Another Quorvel is writing the map") && second.err.contains(QFileInfo(out).fileName()))
            << second.err.toStdString();
    }
    // Another map in the same folder is not held up.
    EXPECT_EQ(Run(convert + QStringList{path("out/other.scx")}).exitCode, 0);

    End(*first, SIGTERM);
    const CliRun after = Run(convert + QStringList{path("out/busy.scx")});
    EXPECT_EQ(after.exitCode, 0) << after.err.toStdString();
    EXPECT_EQ(tilesOf(path("out/busy.scx")).size(), 128);
}

} // namespace
