// Quorvel's own command line: --help and --version answered on stdout with no display at all,
// before any window or platform plugin is needed.
#include "../support/cli_run.h"
#include "window_fixture.h"

#include "base/program_version.h"

#include <QLabel>
#include <gtest/gtest.h>

TEST(ProgramOptions, HelpAndVersionNeedNoDisplay)
{
    const QProcessEnvironment noDisplay = EnvironmentWithoutDisplay();
    const CliRun version = RunProgram(QUORVEL_BIN_DIR "/Quorvel", {"--version"}, noDisplay);
    EXPECT_EQ(version.exitCode, 0) << version.err.toStdString();
    EXPECT_EQ(version.out, "Quorvel " + ProgramVersion() + "\n");

    for (const char *help : {"--help", "-h"}) {
        const CliRun run = RunProgram(QUORVEL_BIN_DIR "/Quorvel", {help}, noDisplay);
        EXPECT_EQ(run.exitCode, 0) << help << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.contains("--data <DIR>")) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains("--version")) << run.out.toStdString();
        EXPECT_FALSE(run.out.contains("--screenshot")) << "the screenshot options stay hidden";
    }
}

TEST(ProgramOptions, VersionIsTheVersionLabelsCaption)
{
    TestData data;
    WindowUnderTest window(data);
    EXPECT_EQ(window.form->LblVersion->text(), ProgramVersion());
}
