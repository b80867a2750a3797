/*
 * Checks how a list of lines turns into the bytes of a data file and back. Splitting accepts CR
 * LF, LF and CR, even mixed, while joining and writing put CR LF after each line. The file tests
 * work in a temporary directory, and a failed read or write has to throw a CommandError whose
 * message holds the path.
 */
#include "base/command_error.h"
#include "tileset/data_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

struct SplitCase {
    const char *content;
    QStringList lines;
};

class SplitDataLinesTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitDataLinesTest, SplitsAtEveryKindOfLineEnd)
{
    EXPECT_EQ(SplitDataLines(QByteArray(GetParam().content)), GetParam().lines);
}

// A line end closes a line and opens none, so "1\r\n2\r\n" gives two lines and "\r\n" one empty
// line. CR LF counts once but LF CR twice, which is why "1\n\r2" has an empty line in the middle.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, SplitDataLinesTest,
    testing::Values(SplitCase{"", {}}, SplitCase{"1\r\n2\r\n", {"1", "2"}}, SplitCase{"1\n2\n", {"1", "2"}},
                    SplitCase{"1\r2\r", {"1", "2"}}, SplitCase{"1\r\n2\n3\r4", {"1", "2", "3", "4"}},
                    SplitCase{"last without end", {"last without end"}},
                    SplitCase{"1\r\n\r\n2", {"1", "", "2"}}, SplitCase{"1\n\r2", {"1", "", "2"}},
                    SplitCase{"\r\n", {""}}, SplitCase{"1\r\r\n2", {"1", "", "2"}}));

TEST(DataFileTest, WritesEveryLineWithCrLf)
{
    EXPECT_EQ(JoinDataLines({"255=2|3,10;4,10", "", "0"}), QByteArray("255=2|3,10;4,10\r\n\r\n0\r\n"));
    EXPECT_EQ(JoinDataLines({}), QByteArray());
}

TEST(DataFileTest, RoundTripsThroughAFileAndReplacesItWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Jungletable.db");
    WriteDataFile(path, {"1", "2", "3", "4"});
    // Shorter than the first write, so bytes left over from it would show; \xe9 must stay a single
    // byte.
    WriteDataFile(path, {"255=1|0,0", QString::fromLatin1("8-bit \xe9")});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("255=1|0,0\r\n8-bit \xe9\r\n"));
    EXPECT_EQ(ReadDataFile(path), QStringList({"255=1|0,0", QString::fromLatin1("8-bit \xe9")}));
}

TEST(DataFileTest, FailuresNameThePath)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("no/such/folder/Icetable.db");
    try {
        ReadDataFile(missing);
        // FAIL returns from the test and throws nothing, so the catch below does not take it.
        FAIL() << "reading a missing file must fail";
    } catch (const CommandError &error) {
        EXPECT_TRUE(error.message().contains(missing)) << error.message().toStdString();
    }
    try {
        WriteDataFile(missing, {"1"});
        FAIL() << "writing into a missing folder must fail";
    } catch (const CommandError &error) {
        EXPECT_TRUE(error.message().contains(missing)) << error.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(missing));
}

} // namespace
