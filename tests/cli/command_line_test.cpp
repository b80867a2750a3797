// The conventions of quorvel-cli's command line, run against the built program: help and
// version on stdout, every wrong use on stderr with the offending word, exit status 2 and
// nothing written.
#include "../support/archive_fixture.h"
#include "../support/cli_run.h"
#include "../support/scenario_fixture.h"
#include "assign/assignment_file.h"
#include "base/program_version.h"
#include "map/map_scenario.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each of these must answer --help with its own usage and appear in the general list. A new
// command is covered by those checks only once it is added here.
const QStringList kCommands = {"convert", "inspect", "render",         "import-tilesets", "colours",
                               "nearest", "palette", "generate-table", "generate-lumina"};

// Gives each test its own temporary folder with a small map, a picture and an assignment file. The
// test framework builds a new object for every test, so nothing written by one is seen by another,
// and the folder is deleted with the object.
class CommandLineTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here ends the set-up, and the test body is then not run, so no test
        // works with half of its files.
        ASSERT_TRUE(MakeArchive(path("in.scx"), {{kScenarioNameInArchive, MakeScenario(4, 4, 4)}}));
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(qRgb(200, 30, 30));
        ASSERT_TRUE(picture.save(path("picture.png")));
        // The one row holds the only colour of the picture, so every pixel has a tile assigned.
        WriteAssignmentFile(path("assign.csv"), {{MakeColorValue(200, 30, 30), "5", 0}});
    }
    QString path(const QString &name) const { return folder.filePath(name); }
    // A convert that works, with the words of a case added.
    QStringList convert(const QStringList &more = {}) const
    {
        // The added words go to the end of the line. A case can thus leave an option without its
        // value, as convert({"--seed"}) does. The line is complete without them, so the fault
        // reported is the one that was added.
        return QStringList{"convert", "--picture",     path("picture.png"), "--map",           path("in.scx"),
                           "--out",   path("out.scx"), "--assign",          path("assign.csv")}
               + more;
    }
    QTemporaryDir folder;
};

// Asking for help or the version is a success: status 0, the text on standard output and nothing
// on standard error. Help may be asked for by option or by the word help, before or after a
// command's name.
TEST_F(CommandLineTest, HelpAndVersionGoToStandardOutput)
{
    struct Case {
        QStringList args;
        // Pieces that must all appear in the output. They are not the whole text, so the wording
        // around them may change.
        QStringList shows;
    };
    const Case cases[] = {
        {{"--help"}, {"Usage: quorvel-cli COMMAND", "Commands:", "convert", "import-tilesets", "generate-lumina"}},
        {{"-h"}, {"Usage: quorvel-cli COMMAND", "Commands:"}},
        {{"help"}, {"Usage: quorvel-cli COMMAND", "Commands:"}},
        {{"--version"}, {"quorvel-cli " + ProgramVersion() + "\n"}},
        {{"-v"}, {"quorvel-cli " + ProgramVersion() + "\n"}},
        {{"convert", "--help"},
         {"Usage: quorvel-cli convert --picture FILE --map IN --out OUT [options]", "--seed N", "--assign FILE", "--data DIR",
          "-h, --help"}},
        {{"help", "convert"}, {"Usage: quorvel-cli convert --picture FILE"}},
        {{"convert", "-h"}, {"Usage: quorvel-cli convert --picture FILE"}},
        // Help wins over what the rest of the line lacks.
        {{"inspect", "--help"}, {"Usage: quorvel-cli inspect MAP", "Arguments:"}},
        {{"import-tilesets", "--help"}, {"Usage: quorvel-cli import-tilesets [options] SOURCE...", "--out DIR"}},
    };
    for (const Case &c : cases) {
        const CliRun run = Cli(c.args);
        const std::string name = c.args.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, 0) << name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << name << ": " << run.err.toStdString();
        for (const QString &shown : c.shows)
            EXPECT_TRUE(run.out.contains(shown)) << name << " lacks " << shown.toStdString() << ":\n" << run.out.toStdString();
    }
    for (const QString &command : kCommands) {
        const CliRun run = Cli({command, "--help"});
        EXPECT_EQ(run.exitCode, 0) << command.toStdString() << ": " << run.err.toStdString();
        // The usage line must come first and name the command itself, so the general help would
        // not pass here.
        EXPECT_TRUE(run.out.startsWith("Usage: quorvel-cli " + command)) << run.out.toStdString();
        // The spaces on both sides make the name match as a whole word of the indented list, not
        // as part of a longer word or of a sentence.
        EXPECT_TRUE(Cli({"--help"}).out.contains("  " + command + " ")) << command.toStdString() << " is not listed";
    }
}

// Every case must end with status 2, leave standard output empty, explain itself with a usage line
// on standard error and create neither the map nor the data folder. The words are checked before
// any work starts, as a command that had begun could leave something behind.
TEST_F(CommandLineTest, WrongUseNamesTheWordExitsTwoAndWritesNothing)
{
    // The folder exists but is empty, so the import cases that name it have a real source, and the
    // complaint expected is about the options.
    ASSERT_TRUE(QDir(folder.path()).mkdir("tilesets"));
    struct Case {
        const char *name;
        QStringList args;
        QStringList says; // on stderr, all of them
    };
    // The same path that convert() passes as --out, so the check after each run looks where a map
    // would have been written.
    const QString out = path("out.scx");
    // Some expected texts end in a character that matters. The space in "--sed " shows that the
    // option is named without its =3. The line break after --frobnicate shows that no suggestion
    // follows when no option is close. In the case of --picture followed by --map, the next option
    // must not be swallowed as a file name, and the message names both.
    const Case cases[] = {
        {"no command", {}, {"no command given", "Usage: quorvel-cli COMMAND"}},
        {"command typo", {"conver", "--picture", path("picture.png")}, {"unknown command \"conver\"", "did you mean convert?"}},
        {"unknown command", {"frobnicate"}, {"unknown command \"frobnicate\"", "Commands:"}},
        {"option before the command", {"--seed", "3", "convert"}, {"unknown option --seed", "after its name"}},
        {"option typo",
         convert({"--sed", "3"}),
         {"unknown option --sed", "did you mean --seed?",
          "Usage: quorvel-cli convert --picture FILE --map IN --out OUT [options]"}},
        {"option typo with =", convert({"--sed=3"}), {"unknown option --sed ", "did you mean --seed?"}},
        {"unknown option", convert({"--frobnicate"}), {"unknown option --frobnicate\n"}},
        {"stray argument", convert({"stray.png"}), {"unexpected argument \"stray.png\""}},
        {"missing value at the end", convert({"--seed"}), {"Missing value after '--seed'"}},
        {"value is the next option",
         {"convert", "--picture", "--map", path("in.scx"), "--out", out},
         {"--picture needs a value FILE", "the option --map"}},
        {"missing option", {"convert", "--map", path("in.scx"), "--out", out}, {"convert needs --picture FILE"}},
        {"empty value", convert({"--tileset", ""}), {"--tileset needs a value NAME, not an empty word"}},
        {"empty value after =", {"import-tilesets", path("tilesets"), "--out="}, {"--out needs a value DIR, not an empty word"}},
        {"seed not a number",
         {"convert", "--picture", path("picture.png"), "--map", path("in.scx"), "--out", out, "--seed", "x"},
         {"--seed takes a whole number", "\"x\""}},
        {"unknown tileset", convert({"--tileset", "Mars"}), {"unknown tileset \"Mars\"", "Jungle"}},
        {"flag given a value", {"convert", "--help=yes"}, {"Unexpected value after '--help'"}},
        {"second map", {"inspect", path("in.scx"), path("other.scx")}, {"unexpected argument \"" + path("other.scx") + "\""}},
        {"no map", {"inspect"}, {"missing MAP"}},
        {"colour code", {"nearest", "--tileset", "Jungle", "--colour", "12345"}, {"\"12345\"", "six hexadecimal digits"}},
        {"order", {"palette", "--tileset", "Jungle", "--order", "hues"}, {"hue or lumina", "\"hues\""}},
        {"import typo",
         {"import-tilesets", path("tilesets"), "--out", path("data"), "--ot", path("data")},
         {"unknown option --ot", "did you mean --out?"}},
        {"import without source", {"import-tilesets", "--out", path("data")}, {"missing SOURCE"}},
    };
    for (const Case &c : cases) {
        const CliRun run = Cli(c.args);
        // Status 2 is kept for wrong use; work that fails gives 1, as the last test shows.
        EXPECT_EQ(run.exitCode, 2) << c.name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << c.name << ": " << run.out.toStdString();
        // All the pieces are looked for, so a message must name the wrong word as well as say what
        // was expected.
        for (const QString &said : c.says)
            EXPECT_TRUE(run.err.contains(said)) << c.name << " lacks " << said.toStdString() << ":\n" << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("Usage: ")) << c.name << ": " << run.err.toStdString();
        // The folder is shared by all the cases and not emptied between them. A file left by one
        // case would make the later ones fail too, so the first failure is the one to look at.
        EXPECT_FALSE(QFileInfo::exists(out)) << c.name;
        EXPECT_FALSE(QFileInfo::exists(path("data"))) << c.name << " made the data folder";
    }
}

TEST_F(CommandLineTest, OptionsTakeTheirValueAfterAnEqualsSignOrASingleDash)
{
    // Every option is joined to its value by an equals sign. The value is all that follows the
    // sign, so a path with a folder in it passes through whole.
    const CliRun equals = Cli({"convert", "--picture=" + path("picture.png"), "--map=" + path("in.scx"),
                               "--out=" + path("out.scx"), "--assign=" + path("assign.csv"), "--tileset=Jungle"});
    // The run must have succeeded before its output is worth reading, so this check stops the
    // test.
    ASSERT_EQ(equals.exitCode, 0) << equals.err.toStdString();
    // 16 is the 4 x 4 map, one tile for each of its fields.
    EXPECT_TRUE(equals.out.contains("16 tiles written, tileset Jungle (4)")) << equals.out.toStdString();

    // The same options with one dash and the value as the next word. The output file and the
    // tileset differ from the first run, so the report of Ice shows that this line was read and
    // not that a default was used.
    const CliRun dash = Cli({"convert", "-picture", path("picture.png"), "-map", path("in.scx"), "-out", path("dash.scx"),
                             "-assign", path("assign.csv"), "-tileset", "Ice"});
    ASSERT_EQ(dash.exitCode, 0) << dash.err.toStdString();
    EXPECT_TRUE(dash.out.contains("tileset Ice (6)")) << dash.out.toStdString();

    // After "--" a word is an argument even when it starts with a dash.
    const QString dashed = path("-dashed.scx");
    ASSERT_TRUE(QFile::copy(path("in.scx"), dashed));
    const CliRun ended = Cli({"inspect", "--", dashed});
    EXPECT_EQ(ended.exitCode, 0) << ended.err.toStdString();
    EXPECT_TRUE(ended.out.contains("size 4 x 4")) << ended.out.toStdString();
}

// The line is well formed, so the command gets as far as opening the map. The two statuses let a
// script tell a mistyped command from a file that cannot be read.
TEST_F(CommandLineTest, AFailureIsNoWrongUse)
{
    // A file that is not there is a failure of the work (1), with no usage after it.
    const CliRun run = Cli({"inspect", path("missing.scx")});
    EXPECT_EQ(run.exitCode, 1);
    // The message shows the path with the separators of the platform, so the expected text is
    // converted in the same way; a plain comparison would fail where they are backslashes.
    EXPECT_TRUE(run.err.contains(QDir::toNativeSeparators(path("missing.scx")))) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("Usage:")) << run.err.toStdString();
}

} // namespace
