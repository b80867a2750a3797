/*
 * Checks the text form of assignment rows, one RRGGBB colour and one whole tile value per line, in
 * both directions. Rows are turned into text and parsed back, in memory and through a file in a
 * temporary folder, and badly formed lines or unusable paths have to end in a CommandError. The
 * last test looks lines up by value range and reports their numbers instead of building rows.
 */
#include "assign/assignment_file.h"
#include "base/command_error.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(AssignmentFile, WritesCrLfLinesAndReadsThemBack)
{
    const QVector<AssignmentRow> rows = {
        {MakeColorValue(255, 128, 0), "195", 123}, {0, "-1", 0}, {MakeColorValue(1, 2, 3), "70000", 0}};
    const QByteArray text = AssignmentFileText(rows);
    EXPECT_EQ(text, "FF8000,195\r\n000000,-1\r\n010203,70000\r\n");
    QVector<AssignmentRow> expected = rows;
    expected[0].swatch = 0; // the swatch is not stored
    EXPECT_EQ(ParseAssignmentText(text), expected);

    QTemporaryDir folder;
    WriteAssignmentFile(folder.filePath("a.csv"), rows);
    EXPECT_EQ(ReadAssignmentFile(folder.filePath("a.csv")), expected);
}

TEST(AssignmentFile, AcceptsEveryLineEndAndEitherCaseSkippingEmptyLines)
{
    // Values come back as plain decimal text whatever their spelling: +12 gives 12, 007 gives 7
    // and -0 gives 0. The first text stops without a line end, so its last line must count without
    // one.
    const QVector<AssignmentRow> expected = {{MakeColorValue(0xAB, 0xCD, 0xEF), "7", 0},
                                             {MakeColorValue(0x10, 0x20, 0x30), "12", 0},
                                             {MakeColorValue(0xFF, 0, 0), "0", 0}};
    for (const QByteArray &text :
         {QByteArray("abcdef,7\n102030,+12\rFF0000,0"), QByteArray("\r\nABCDEF,007\r\n\r\n102030,12\n\nff0000,-0\n")})
        EXPECT_EQ(ParseAssignmentText(text), expected) << text.constData();
    EXPECT_TRUE(ParseAssignmentText("").isEmpty());
}

TEST(AssignmentFile, RefusesMalformedLinesNamingThem)
{
    for (const char *bad : {"FF000,1", "FF0000;1", "FF0000,", "GG0000,1", "FF0000,1 ", " FF0000,1", "FF0000,0x10",
                            "FF0000,99999999999", "#FF0000,1", "FF0000,1,2"}) {
        try {
            // A good line goes first, so the reported number has to be counted.
            ParseAssignmentText(QByteArray("000000,1\n") + bad + "\n");
            ADD_FAILURE() << "accepted " << bad;
        } catch (const CommandError &error) {
            EXPECT_TRUE(error.message().contains("line 2")) << bad << ": " << error.message().toStdString();
        }
    }
    QTemporaryDir folder;
    EXPECT_THROW(ReadAssignmentFile(folder.filePath("missing.csv")), CommandError);
    EXPECT_THROW(WriteAssignmentFile(folder.filePath("no/such/folder.csv"), {}), CommandError);
}

TEST(AssignmentFile, ManyRowsKeepEachValueWhetherRepeatedOrNot)
{
    // Enough distinct values to outgrow any small table of texts, repeats among them, and the
    // ends of the range.
    QVector<AssignmentRow> rows;
    for (int i = 0; i < 20000; ++i) {
        // The lower end is spelt -2147483647 - 1 because 2147483648 does not fit an int. Rows 1
        // and 2101 both hold -1, row 2 holds -2147483646 and row 5 holds 2147483642.
        const int value = i % 3 == 0 ? i : i % 3 == 1 ? -(i % 700) : (i % 2 ? 2147483647 - i : -2147483647 - 1 + i);
        rows.push_back({ColorValue(i), QString::number(value), 0});
    }
    EXPECT_EQ(ParseAssignmentText(AssignmentFileText(rows)), rows);
}

TEST(AssignmentFile, FindsTheLinesOfTileValuesOutsideALimit)
{
    // Empty lines count as lines, CR LF ends one line.
    const QByteArray text = "C81E1E,1\r\n\r\n1EC81E,70000\n\n1E1EC8,-2\r000000,99\n000001,100\n";
    const QVector<AssignmentLine> outside = LinesWithTileValuesOutside(text, 100);
    ASSERT_EQ(outside.size(), 3);
    EXPECT_EQ(outside[0].lineNumber, 3);
    EXPECT_EQ(outside[0].value, 70000);
    EXPECT_EQ(outside[0].color, MakeColorValue(0x1E, 0xC8, 0x1E));
    EXPECT_EQ(outside[1].lineNumber, 5);
    EXPECT_EQ(outside[1].value, -2);
    EXPECT_EQ(outside[2].lineNumber, 7);
    EXPECT_TRUE(LinesWithTileValuesOutside(text, 70001).size() == 1) << "only -2 stays outside";
}

} // namespace
