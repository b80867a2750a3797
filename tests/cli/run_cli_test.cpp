/*
 * Runs three commands that do nothing but throw and checks how RunCli turns each exception into an
 * exit status and a line of text. The same list of CliCommand pointers goes in for each case, and
 * the first argument picks the command by name. The wording after the name depends on the type
 * thrown.
 */
#include "base/command_error.h"
#include "cli/command_line.h"

#include <QTextStream>
#include <array>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

namespace {

void DeclareNothing(CommandLine &)
{
}
int RunOutOfMemory(const CommandLine &)
{
    // bad_alloc is a std::exception too, so a general handler placed ahead of its own would hide
    // the words "not enough memory".
    throw std::bad_alloc();
}
int RunLibraryFailure(const CommandLine &)
{
    throw std::length_error("basic_string::_M_create");
}
int RunRefused(const CommandLine &)
{
    throw CommandError(QStringLiteral("the map \"m.scx\" is damaged"));
}

const CliCommand kOutOfMemory{"hungry", "asks for too much", DeclareNothing, RunOutOfMemory};
const CliCommand kLibraryFailure{"broken", "a library throws", DeclareNothing, RunLibraryFailure};
const CliCommand kRefused{"refused", "refuses its map", DeclareNothing, RunRefused};
const std::array<const CliCommand *, 3> kCommands{&kOutOfMemory, &kLibraryFailure, &kRefused};

struct ThrownCase {
    const char *command;
    const char *said;
};

// Whatever a command throws ends it with exit status 1 and a line naming the command, never
// through std::terminate.
TEST(RunCli, EveryExceptionOfACommandIsAFailureWithAMessage)
{
    const std::array<ThrownCase, 3> cases{{{"hungry", "quorvel-cli hungry: not enough memory"},
                                           {"broken", "quorvel-cli broken: failed: basic_string::_M_create"},
                                           {"refused", "quorvel-cli refused: the map \"m.scx\" is damaged"}}};
    for (const ThrownCase &c : cases) {
        SCOPED_TRACE(c.command);
        QString outText, errText;
        QTextStream out(&outText), err(&errText);
        EXPECT_EQ(RunCli({QString::fromLatin1(c.command)}, kCommands, out, err), 1);
        err.flush();
        // Only the start is compared, so text after the expected message, such as a line end, is
        // accepted.
        EXPECT_TRUE(errText.startsWith(QLatin1String(c.said))) << errText.toStdString();
        EXPECT_TRUE(outText.isEmpty());
    }
}

} // namespace
