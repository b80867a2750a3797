// quorvel-cli -q/--quiet (only errors and the data asked for) and help that fits 80 columns.
#include "../support/cli_run.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A path without its ending: the picture and the map differ only in .png and .scm, which the
// callers append.
const QString kDemo = QStringLiteral(QUORVEL_BIN_DIR "/demo/demo-jungle-64");

// Returns complete words for a convert that succeeds, so a test can put the quiet option before or
// after them.
QStringList Convert(const QString &out)
{
    return {"convert", "--picture", kDemo + ".png", "--map", kDemo + ".scm", "--out", out, "--seed", "1"};
}

QStringList CommandNames()
{
    // Reads the names out of the help itself, so a new command is covered without a change here.
    // Entries start after the line "Commands:" and end at the next empty line; without that
    // heading the list stays empty.
    const QString help = Cli({"--help"}).out;
    QStringList names;
    bool inList = false;
    for (const QString &line : help.split('\n')) {
        if (line == "Commands:")
            inList = true;
        else if (inList && line.isEmpty())
            break;
        else if (inList && !line.startsWith("   ")) // not a wrapped description
            names << line.simplified().section(' ', 0, 0);
    }
    return names;
}

} // namespace

TEST(QuietMode, TheDemoDataWarningAndTheReportGoOnlyWithoutIt)
{
    QTemporaryDir dir;
    // This run proves that the demo data cause both a warning and a report; without it, silence in
    // the runs below would show nothing.
    const CliRun loud = Cli(Convert(dir.filePath("loud.scm")));
    ASSERT_EQ(loud.exitCode, 0) << loud.err.toStdString();
    EXPECT_TRUE(loud.err.contains("warning: the data of the tileset Jungle")) << loud.err.toStdString();
    EXPECT_TRUE(loud.out.startsWith("converted ")) << loud.out.toStdString();

    // Both spellings, before the command and at the end of the words. Every run has its own output
    // name, so a file written earlier cannot satisfy the check for a later one.
    const QList<QStringList> quietWords = {
        QStringList{"-q"} + Convert(dir.filePath("before.scm")),
        QStringList{"--quiet"} + Convert(dir.filePath("long.scm")),
        Convert(dir.filePath("after.scm")) + QStringList{"-q"},
        Convert(dir.filePath("after-long.scm")) + QStringList{"--quiet"},
    };
    for (const QStringList &words : quietWords) {
        const CliRun run = Cli(words);
        const std::string typed = words.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, 0) << typed << ": " << run.err.toStdString();
        EXPECT_EQ(run.err, "") << typed;
        EXPECT_EQ(run.out, "") << typed;
        // The place of --out shifts by one when the option comes first, so the path is looked up
        // and not counted.
        EXPECT_TRUE(QFile::exists(words.at(words.indexOf("--out") + 1))) << typed << ": quiet, and still written";
    }
}

TEST(QuietMode, TheImportSaysNothingAndStillWrites)
{
    const QString tilesets = QStringLiteral(QUORVEL_BIN_DIR "/../tools/demo-kit/tileset");
    // Stops early with a clear cause if the demo tileset is not where the build folder leads.
    ASSERT_TRUE(QFile::exists(tilesets + "/jungle.cv5"));
    QTemporaryDir dir;
    const CliRun loud = Cli({"import-tilesets", tilesets, "--out", dir.filePath("loud")});
    ASSERT_EQ(loud.exitCode, 0) << loud.err.toStdString();
    EXPECT_TRUE(loud.out.contains("writing into ")) << loud.out.toStdString();
    // The output of this run is captured and not shown on a terminal, so a progress line must
    // appear on neither stream.
    EXPECT_FALSE(loud.out.contains("importing tilesets: ")) << "no progress line off a terminal";
    EXPECT_FALSE(loud.err.contains("importing tilesets: ")) << "no progress line off a terminal";

    // Here the option stands between the command and its argument, and must not be taken for the
    // folder to import. The separate output folder keeps the loud run's files out of the check.
    const CliRun quiet = Cli({"import-tilesets", "--quiet", tilesets, "--out", dir.filePath("quiet")});
    EXPECT_EQ(quiet.exitCode, 0) << quiet.err.toStdString();
    EXPECT_EQ(quiet.out, "");
    EXPECT_EQ(quiet.err, "");
    EXPECT_TRUE(QFile::exists(dir.filePath("quiet/Jungletable.db")));
}

TEST(QuietMode, ErrorsAndAskedForDataStay)
{
    QTemporaryDir dir;
    // The map does not exist in the fresh folder, so this fails while running (exit code 1); the
    // next run fails on its words (exit code 2). Quiet must hide neither.
    const CliRun failed =
        Cli({"-q", "convert", "--picture", kDemo + ".png", "--map", dir.filePath("none.scm"), "--out", dir.filePath("out.scm")});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.err.startsWith("quorvel-cli convert: ")) << failed.err.toStdString();

    const CliRun wrong = Cli({"-q", "convert", "--frob"});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(wrong.err.contains("unknown option --frob")) << wrong.err.toStdString();

    const CliRun loud = Cli({"colours", kDemo + ".png"});
    const CliRun quiet = Cli({"colours", "-q", kDemo + ".png"});
    ASSERT_EQ(loud.exitCode, 0) << loud.err.toStdString();
    // Two empty outputs would be equal as well, so the loud one has to hold something first.
    EXPECT_FALSE(loud.out.isEmpty());
    EXPECT_EQ(quiet.out, loud.out);
}

TEST(HelpText, EveryHelpFitsEightyColumnsAndTheProgramsHelpNamesQuiet)
{
    const QStringList commands = CommandNames();
    // Guards the parser above: if it found no names, the loop below would check the program's own
    // help and nothing else.
    ASSERT_GE(commands.size(), 9);
    QList<QStringList> helps = {{"--help"}};
    for (const QString &command : commands)
        helps.append({command, "--help"});
    for (const QStringList &words : helps) {
        const CliRun run = Cli(words);
        ASSERT_EQ(run.exitCode, 0) << words.join(' ').toStdString();
        // Splitting at line feeds measures lines as printed; exactly 80 characters still pass.
        for (const QString &line : run.out.split('\n'))
            EXPECT_LE(line.size(), 80) << words.join(' ').toStdString() << ": " << line.toStdString();
    }
    EXPECT_TRUE(Cli({"--help"}).out.contains("-q, --quiet"));
    // A usage too long for one line goes on indented, under the word "Usage:".
    const QString convert = Cli({"convert", "--help"}).out;
    EXPECT_TRUE(convert.startsWith("Usage: quorvel-cli convert --picture FILE")) << convert.toStdString();
}
