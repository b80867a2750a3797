// Rovex answers --help and --version on stdout with no display at all, before its window's
// application exists; any other start is the wizard's.
#include "../../support/cli_run.h"
#include "updater/download_texts.h"
#include "updater/rovex_start.h"

#include <gtest/gtest.h>

TEST(RovexOptions, HelpAndVersionNeedNoDisplay)
{
    // The answer has to come before anything needs a display, so a start of the window's
    // application would show here.
    const QProcessEnvironment noDisplay = EnvironmentWithoutDisplay();
    for (const char *word : {"--version", "-v"}) {
        const CliRun run = RunProgram(QUORVEL_BIN_DIR "/Rovex", {word}, noDisplay);
        EXPECT_EQ(run.exitCode, 0) << word << ": " << run.err.toStdString();
        // The whole of stdout is compared, so an extra line would fail; the help text is checked
        // by its first line only.
        EXPECT_EQ(run.out, QStringLiteral("Rovex revision %1\n").arg(UpdaterRevision)) << word;
    }
    for (const char *word : {"--help", "-h"}) {
        const CliRun run = RunProgram(QUORVEL_BIN_DIR "/Rovex", {word}, noDisplay);
        EXPECT_EQ(run.exitCode, 0) << word << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.startsWith("Usage: Rovex TITLE VERSION TARGET-FILE\n")) << run.out.toStdString();
    }
}

TEST(RovexOptions, OnlyTheFirstArgumentAsks)
{
    EXPECT_TRUE(RovexHelpOrVersion({"", "--help"}).has_value()) << "empty arguments do not count";
    // As a second argument --help is just the version, so the wizard starts.
    EXPECT_FALSE(RovexHelpOrVersion({"Gravlen", "--help", "/opt/Quorvel"}).has_value());
    EXPECT_FALSE(RovexHelpOrVersion({"Gravlen", "1.37", "/opt/Quorvel"}).has_value());
    EXPECT_FALSE(RovexHelpOrVersion({}).has_value());
    // The word has to match in full, not by its beginning.
    EXPECT_FALSE(RovexHelpOrVersion({"--helpful"}).has_value());
}
