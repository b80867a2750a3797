/*
 * Checks how tileset data files are split into lines, joined, written and read back, and which
 * paths are refused. The first tests compare bytes and lines in memory; the later ones use real
 * files in a temporary folder that goes away with the test. Failures are expected as a
 * CommandError whose message names the path.
 */
#include "base/command_error.h"
#include "tileset/data_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <sys/sysmacros.h>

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

// A line end closes a line and opens no new one, so "\r\n" is one empty line and the empty content
// none. CR followed by LF counts as one end, LF followed by CR as two: in "1\n\r2" the LF ends "1"
// and the CR ends an empty line. In "1\r\r\n2" the first CR stands alone and the pair after it
// ends the empty line.
INSTANTIATE_TEST_SUITE_P(LineEnds, SplitDataLinesTest,
                         testing::Values(SplitCase{"", {}}, SplitCase{"1\r\n2\r\n", {"1", "2"}}, SplitCase{"1\n2\n", {"1", "2"}},
                                         SplitCase{"1\r2\r", {"1", "2"}}, SplitCase{"1\r\n2\n3\r4", {"1", "2", "3", "4"}},
                                         SplitCase{"last without end", {"last without end"}},
                                         SplitCase{"1\r\n\r\n2", {"1", "", "2"}}, SplitCase{"1\n\r2", {"1", "", "2"}},
                                         SplitCase{"\r\n", {""}}, SplitCase{"1\r\r\n2", {"1", "", "2"}}));

TEST(DataFileTest, WritesEveryLineWithCrLf)
{
    // An empty line still gets its own CR LF, while an empty list gives no bytes at all.
    EXPECT_EQ(JoinDataLines({"255=2|3,10;4,10", "", "0"}), QByteArray("255=2|3,10;4,10\r\n\r\n0\r\n"));
    EXPECT_EQ(JoinDataLines({}), QByteArray());
}

TEST(DataFileTest, RoundTripsThroughAFileAndReplacesItWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Jungletable.db");
    WriteDataFile(path, {"1", "2", "3", "4"});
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
    // The failed write has not created the missing folders on its way either.
    EXPECT_FALSE(QFile::exists(missing));
}

// Data files are read only when they are plain files within the limit: a device or a pipe would
// never end or never answer, and a huge file would fill the memory.
TEST(DataFileTest, NoPlainFileOrOneOverTheLimitIsRefusedUnread)
{
    QTemporaryDir dir;
    const QString zero = dir.filePath("Jungletable.db"), fifo = dir.filePath("Jungle_hue.db"), huge = dir.filePath("Icetable.db");
    // Character device 1, 5 is /dev/zero on Linux, which never reaches an end. Creating a device
    // node takes root rights there, so this step needs them.
    ASSERT_EQ(::mknod(QFile::encodeName(zero).constData(), S_IFCHR | 0666, makedev(1, 5)), 0);
    // Opening a pipe for reading normally blocks until a writer comes, and here none does.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QFile sparse(huge);
    // Resizing sets the length without writing the content. One byte above 16 MiB is reported as
    // 17 MiB, so the size in the message is rounded up.
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly) && sparse.resize(kMaxDataFileSize + 1));
    sparse.close();
    const struct {
        QString path;
        const char *reason;
    } cases[] = {
        {zero, "it is a device, pipe or socket, not a file"},
        {fifo, "it is a device, pipe or socket, not a file"},
        {huge, "the file is 17 MiB, more than the 16 MiB a tileset data file may have"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        try {
            ReadDataFile(c.path);
            FAIL() << "reading it must fail";
        } catch (const CommandError &error) {
            EXPECT_EQ(error.message(), "Cannot read the file \"" + c.path + "\": " + c.reason);
        }
    }
    // Opening for writing empties the file first; it then grows to exactly the limit, which is
    // still accepted.
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly) && sparse.resize(kMaxDataFileSize));
    sparse.close();
    EXPECT_EQ(ReadDataFile(huge).size(), 1); // at the limit: one long line of NUL bytes
}

} // namespace
