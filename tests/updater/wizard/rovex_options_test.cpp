// Rovex answers --help and --version on stdout with no display at all, before its window's
// application exists; any other start is the wizard's.
#include "../../support/cli_run.h"
#include "base/program_version.h"
#include "updater/download_texts.h"
#include "updater/rovex_start.h"

#include <gtest/gtest.h>

// Runs the real program for the long and the short form of each word; exit code 0 shows that the
// answer came without a display.
TEST(RovexOptions, HelpAndVersionNeedNoDisplay)
{
    const QProcessEnvironment noDisplay = EnvironmentWithoutDisplay();
    for (const char *word : {"--version", "-v"}) {
        const CliRun run = RunProgram(QUORVEL_BIN_DIR "/Rovex", {word}, noDisplay);
        EXPECT_EQ(run.exitCode, 0) << word << ": " << run.err.toStdString();
        EXPECT_EQ(run.out, QStringLiteral("Rovex %1 (revision %2)\n").arg(ProgramVersion()).arg(UpdaterRevision)) << word;
    }
    for (const char *word : {"--help", "-h"}) {
        const CliRun run = RunProgram(QUORVEL_BIN_DIR "/Rovex", {word}, noDisplay);
        EXPECT_EQ(run.exitCode, 0) << word << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.startsWith("Usage: Rovex TITLE VERSION TARGET-FILE\n")) << run.out.toStdString();
        // The help text must fit an 80-column terminal; the piece after the last line break is
        // empty and passes.
        for (const QString &line : run.out.split('\n')) {
            EXPECT_LE(line.size(), 80) << line.toStdString();
        }
    }
}

// The same form as the other programs' --version.
TEST(RovexOptions, VersionReadsLikeTheOtherPrograms)
{
    const CliRun cli = RunProgram(QUORVEL_BIN_DIR "/quorvel-cli", {"--version"}, EnvironmentWithoutDisplay());
    ASSERT_EQ(cli.exitCode, 0) << cli.err.toStdString();
    const CliRun rovex = RunProgram(QUORVEL_BIN_DIR "/Rovex", {"--version"}, EnvironmentWithoutDisplay());
    // The output of quorvel-cli is turned into the expected one: its name is swapped, the line
    // break trimmed, the revision added. The 5 is written out, so this line must follow a new
    // UpdaterRevision.
    EXPECT_EQ(rovex.out, QString(cli.out).replace("quorvel-cli ", "Rovex ").trimmed() + QStringLiteral(" (revision 5)\n"));
}

TEST(RovexOptions, AnUnknownOptionIsAnErrorBeforeAnyDisplay)
{
    // The bad word stands first, followed by three valid arguments, so only the word can cause
    // exit code 2. --help=all shows that the help option takes no value.
    for (const char *word : {"--frob", "-x", "--help=all"}) {
        const CliRun run = RunProgram(QUORVEL_BIN_DIR "/Rovex", {word, "Gravlen", "1.37", "/q"}, EnvironmentWithoutDisplay());
        EXPECT_EQ(run.exitCode, 2) << word << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("Rovex: unknown option %1\n").arg(word))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("Usage: Rovex TITLE VERSION TARGET-FILE\n")) << run.err.toStdString();
    }
    // Qt's own options and ordinary arguments are not Rovex's to refuse.
    EXPECT_FALSE(RovexUnknownOption({"-platform", "offscreen", "Gravlen", "1.37", "/q"}).has_value());
    EXPECT_FALSE(RovexUnknownOption({"--style=fusion", "Gravlen", "1.37", "/q"}).has_value());
    // Behind a title, --frob is simply the version and passes.
    EXPECT_FALSE(RovexUnknownOption({"Gravlen", "--frob", "/q"}).has_value());
    // A lone dash is an ordinary argument.
    EXPECT_FALSE(RovexUnknownOption({"-", "1.37", "/q"}).has_value());
    EXPECT_FALSE(RovexUnknownOption({}).has_value());
}

TEST(RovexOptions, OnlyTheFirstArgumentAsks)
{
    EXPECT_TRUE(RovexHelpOrVersion({"", "--help"}).has_value()) << "empty arguments do not count";
    // Here --help sits in the place of the version, after a title, so it is taken as data.
    EXPECT_FALSE(RovexHelpOrVersion({"Gravlen", "--help", "/opt/Quorvel"}).has_value());
    EXPECT_FALSE(RovexHelpOrVersion({"Gravlen", "1.37", "/opt/Quorvel"}).has_value());
    EXPECT_FALSE(RovexHelpOrVersion({}).has_value());
    // The whole word has to match; a mere prefix does not count.
    EXPECT_FALSE(RovexHelpOrVersion({"--helpful"}).has_value());
}
