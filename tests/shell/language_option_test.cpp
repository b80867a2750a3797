// --lang on the programs' command lines, run as a user runs them.
#include "../support/cli_run.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kBin = QStringLiteral(QUORVEL_BIN_DIR "/");

std::string Text(const CliRun &run)
{
    return (run.out + run.err).toStdString();
}

// What Quorvel's window shows when it starts, drawn into a file.
QImage Window(const QString &program, const QStringList &args, QTemporaryDir &dir, CliRun *run = nullptr)
{
    // The counter runs on across calls, so pictures taken into the same folder do not overwrite
    // each other.
    static int shots = 0;
    const QString file = dir.filePath(QStringLiteral("window-%1.png").arg(++shots));
    // Naming the data folder makes a program copied elsewhere read the same data, so its picture
    // can be compared with that of the program in place.
    const CliRun done = RunProgram(program, QStringList{"--screenshot", file, "--data", kBin + "data"} + args);
    // A fatal assertion needs a function returning void. After a failure here the caller still
    // gets an image, null if no file could be read.
    EXPECT_EQ(done.exitCode, 0) << Text(done);
    if (run)
        *run = done;
    return QImage(file);
}

} // namespace

TEST(LanguageOption, AWrongWordIsAUsageErrorBeforeAnyWindow)
{
    struct Case {
        QStringList args;
        // A piece of the error text: the rejected word in its quotes, or the whole complaint when
        // the word is absent.
        const char *named;
    } cases[] = {
        {{"--lang", "fr"}, "\"fr\""},
        {{"--lang=EN"}, "\"EN\""},
        {{"--lang", "kr"}, "\"kr\""},
        {{"--lang"}, "--lang needs a language: ko or en"},
    };
    for (const QString program : {"Quorvel", "Rovex"}) {
        for (const Case &c : cases) {
            // Rovex's three arguments as Quorvel passes them, around the option.
            const QStringList args = program == "Rovex" ? QStringList{"Gravlen", "1.37"} + c.args : c.args;
            // With no display to open, the usage error has to come out before the program tries to
            // create a window.
            const CliRun run = RunProgram(kBin + program, args, EnvironmentWithoutDisplay());
            const std::string name = (program + " " + args.join(' ')).toStdString();
            EXPECT_EQ(run.exitCode, 2) << name << "\n" << Text(run);
            EXPECT_TRUE(run.err.startsWith(program + ": ")) << name << "\n" << Text(run);
            EXPECT_TRUE(run.err.contains(c.named)) << name << "\n" << Text(run);
            // The complaint belongs on the error stream alone, so output piped elsewhere stays
            // empty.
            EXPECT_EQ(run.out, QString()) << name;
        }
    }
}

TEST(LanguageOption, HelpNamesItAndSpeaksTheLanguage)
{
    struct Case {
        QString program;
        QStringList args;
        const char *says;
    } cases[] = {
        {"Quorvel", {"--lang", "ko", "--help"}, "사용 방법:"},
        {"Quorvel", {"--help", "--lang=en"}, "Usage:"},
        {"Rovex", {"--lang", "ko", "--help"}, "Usage: Rovex"},
        {"Rovex", {"--lang=en", "-h"}, "Usage: Rovex"},
    };
    for (const Case &c : cases) {
        // Help, too, has to work without a display, whether --lang stands before or after it.
        const CliRun run = RunProgram(kBin + c.program, c.args, EnvironmentWithoutDisplay());
        const std::string name = (c.program + " " + c.args.join(' ')).toStdString();
        EXPECT_EQ(run.exitCode, 0) << name << "\n" << Text(run);
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.says))) << name << "\n" << Text(run);
        EXPECT_TRUE(run.out.contains("--lang")) << name << "\n" << Text(run);
        // The list matches whole arguments, so this picks the two "--lang=en" rows. The word
        // looked for is Korean for "options", which English help must not contain.
        if (c.args.contains("--lang=en")) {
            EXPECT_FALSE(run.out.contains(QString::fromUtf8("옵션"))) << name << "\n" << Text(run);
        }
    }
}

TEST(LanguageOption, ChoosesTheWindowsLanguageInEitherForm)
{
    QTemporaryDir dir;
    const QString quorvel = kBin + "Quorvel";
    const QImage korean = Window(quorvel, {"--lang", "ko"}, dir);
    const QImage english = Window(quorvel, {"--lang", "en"}, dir);
    // A null image differs from a real one, so the inequality below would also hold if one of the
    // screenshots had failed.
    ASSERT_FALSE(korean.isNull());
    ASSERT_FALSE(english.isNull());
    // The two pictures must differ first; otherwise the equalities below would not show which
    // language the "=" form chose.
    EXPECT_NE(korean, english);
    EXPECT_EQ(Window(quorvel, {"--lang=en"}, dir), english);
    EXPECT_EQ(Window(quorvel, {"--lang=ko"}, dir), korean);
}

TEST(LanguageOption, WithoutItsCatalogueEnglishShowsTheKoreanTextsAndSaysSo)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath("Quorvel");
    // The program file is copied alone, with no translations folder beside it, which is where the
    // expected message says the catalogue was sought.
    ASSERT_TRUE(QFile::copy(kBin + "Quorvel", copy));
    const QImage korean = Window(kBin + "Quorvel", {"--lang", "ko"}, dir);
    CliRun run;
    // The missing catalogue is not fatal: Window() also expects exit code 0, and the complaint is
    // read from the run it hands back.
    EXPECT_EQ(Window(copy, {"--lang", "en"}, dir, &run), korean);
    EXPECT_TRUE(run.err.contains("the English texts are missing (" + dir.filePath("translations/quorvel_en.qm") + ")"))
        << Text(run);
}
