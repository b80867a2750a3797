// The progress line: rewritten in place, blanked when done, and shown only on a terminal.
#include "cli/terminal_progress.h"

#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

// Gives back what use wrote to a temporary file. The file is read after use has returned, so
// objects local to it are already destroyed and what their destructors wrote is part of the text.
// tmpfile opens in binary mode, which keeps each carriage return as written.
std::string Written(const std::function<void(std::FILE *)> &use)
{
    std::FILE *file = std::tmpfile();
    use(file);
    std::fflush(file);
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;)
        text += char(c);
    std::fclose(file);
    return text;
}

} // namespace

// The percentage is cut, not rounded: 3 of 8 is 37.5 and shows as 37. Nothing calls clear() here;
// the last blanking, 34 spaces for a line of 34 characters, comes when progress goes out of scope.
TEST(TerminalProgress, RewritesItsLineAndBlanksItWhenDone)
{
    const std::string text = Written([](std::FILE *file) {
        TerminalProgress progress(QStringLiteral("importing tilesets"), true, file);
        progress.update(0, 8);
        progress.update(3, 8);
        progress.update(3, 8); // unchanged: not written again
        progress.update(8, 8);
    });
    EXPECT_EQ(text, "\rimporting tilesets: 0 of 8 (0 %)"
                    "\rimporting tilesets: 3 of 8 (37 %)"
                    "\rimporting tilesets: 8 of 8 (100 %)"
                    "\r                                  \r");
}

// The first line has 21 characters and the second 18, so three spaces cover the rest. Those are
// blank from then on, so clear() writes 18 spaces, not 21, and neither the second clear() nor the
// destructor adds anything.
TEST(TerminalProgress, AShorterLineBlanksWhatIsLeftOfTheLongerOne)
{
    const std::string text = Written([](std::FILE *file) {
        TerminalProgress progress(QStringLiteral("x"), true, file);
        progress.update(100, 1000);
        progress.update(5, 1000);
        progress.clear();
        progress.clear(); // nothing left to blank
    });
    EXPECT_EQ(text, "\rx: 100 of 1000 (10 %)\rx: 5 of 1000 (0 %)   \r" + std::string(18, ' ') + "\r");
}

TEST(TerminalProgress, HiddenItWritesNothing)
{
    EXPECT_EQ(Written([](std::FILE *file) {
                  TerminalProgress progress(QStringLiteral("x"), false, file);
                  progress.update(1, 2);
              }),
              "");
}

#ifndef _WIN32 // a FIFO
// Neither stream is a terminal, so the answer must be no for both values of the second argument.
TEST(TerminalProgress, SuitsNoFileNorPipeAndNothingQuiet)
{
    QTemporaryDir dir;
    const std::string fifo = dir.filePath("fifo").toStdString();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::FILE *pipe = std::fopen(fifo.c_str(), "w+"); // read and write: opens without a reader
    ASSERT_NE(pipe, nullptr);
    std::FILE *file = std::tmpfile();
    for (std::FILE *stream : {pipe, file}) {
        EXPECT_FALSE(TerminalProgress::Suits(stream, false));
        EXPECT_FALSE(TerminalProgress::Suits(stream, true));
    }
    std::fclose(pipe);
    std::fclose(file);
}
#endif
