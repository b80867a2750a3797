// Quorvel's command line: every wrong use refused on stderr with the usage and exit 2 before a
// display is needed, Qt's own options let through, and the FILE argument told apart as a
// picture or a map by its content.
#include "../support/cli_run.h"
#include "window_fixture.h"

#include "shell/start_arguments.h"

#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The demo map is expected in the build's output folder, beside the programs under test.
const QString kDemoMap = QStringLiteral(QUORVEL_BIN_DIR "/demo/demo-jungle-64.scm");

// The helper must return void because ASSERT_TRUE leaves through a plain return. A failed open
// therefore ends the helper but not the calling test, which runs on with the failure recorded. The
// file is flushed and closed when QFile goes out of scope.
void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// An unreadable file gives an empty array, the same as an empty file, so callers that need content
// check that the file exists first.
QByteArray BytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(StartArguments, WrongUseEndsWithTheUsageBeforeAnyDisplay)
{
    QTemporaryDir dir;
    const QString text = dir.filePath("notes.txt");
    WriteBytes(text, "neither a picture nor a map\n");
    // Each row pairs the arguments with a fragment of the expected error. A single dash is
    // reported like a double one, and a missing value is worded differently from an empty one
    // after the equals sign.
    const struct {
        QStringList words;
        const char *says;
    } cases[] = {
        {{"--frob"}, "Unknown option 'frob'"},
        {{"-frob"}, "Unknown option 'frob'"},
        {{"--data"}, "Missing value after '--data'"},
        {{"--data="}, "--data needs a value"},
        {{kDemoMap, kDemoMap}, "one FILE at most"},
        {{dir.filePath("missing.png")}, "does not exist"},
        {{dir.path()}, "is not a file that can be read"},
        {{text}, "is neither a picture nor a map"},
    };
    // Without a display a window could not open, so exit code 2 with a worded error shows that the
    // arguments were judged first.
    const QProcessEnvironment noDisplay = EnvironmentWithoutDisplay();
    for (const auto &wrong : cases) {
        const CliRun run = RunProgram(QUORVEL_BIN_DIR "/Quorvel", wrong.words, noDisplay);
        const std::string words = wrong.words.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, 2) << words << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith("quorvel: ")) << words << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(wrong.says)) << words << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("Usage: quorvel [options] [FILE]")) << words;
        EXPECT_TRUE(run.out.isEmpty()) << words;
    }
}

TEST(StartArguments, QtsOwnOptionsAndTheLanguagePassToTheWindow)
{
    // Some of these options take a value and -reverse takes none. The parser has to know which is
    // which, or "offscreen" or "Fusion" would be taken for the FILE argument; the kind None below
    // shows that neither was.
    const StartArguments start = ParseStartArguments(
        {"-platform", "offscreen", "-style", "Fusion", "-reverse", "--data", "/somewhere", "-qwindowgeometry", "10x10"});
    // -1 means there is no reason to exit and the window may start; 0 and 2 end the program.
    EXPECT_EQ(start.exitCode, -1) << start.err.toStdString();
    EXPECT_EQ(start.dataFolder, "/somewhere");
    EXPECT_EQ(start.fileKind, StartArguments::FileKind::None);
}

TEST(StartArguments, HelpNamesTheFileWithin80Columns)
{
    const StartArguments start = ParseStartArguments({"--help"});
    EXPECT_EQ(start.exitCode, 0);
    EXPECT_TRUE(start.out.contains("[FILE]")) << start.out.toStdString();
    EXPECT_TRUE(start.out.contains("a picture as the target picture")) << start.out.toStdString();
    EXPECT_FALSE(start.out.contains("-platform")) << "Qt's own options stay out of the help";
    for (const QString &line : start.out.split('\n'))
        EXPECT_LE(line.size(), 80) << line.toStdString();
}

TEST(StartArguments, TheContentTellsAPictureFromAMap)
{
    // Checked first because BytesOf would turn a missing demo map into empty files, and the map
    // cases below would then fail for a misleading reason.
    ASSERT_TRUE(QFile::exists(kDemoMap));
    QTemporaryDir dir;
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir.filePath("target.png")));
    // The names lie; the content decides.
    ASSERT_TRUE(picture.save(dir.filePath("picture.scm"), "PNG"));
    WriteBytes(dir.filePath("map.png"), BytesOf(kDemoMap));
    // A map whose archive starts after a block of other bytes, as protected maps have it.
    WriteBytes(dir.filePath("shifted.scx"), QByteArray(1024, 'x') + BytesOf(kDemoMap));
    // These are just the first three bytes of an archive's four-byte signature, so the file is too
    // short to count as a map despite its name.
    WriteBytes(dir.filePath("short.scm"), "MPQ");
    const struct {
        QString file;
        StartArguments::FileKind kind;
    } cases[] = {
        {kDemoMap, StartArguments::FileKind::Map},
        {dir.filePath("target.png"), StartArguments::FileKind::Picture},
        {dir.filePath("picture.scm"), StartArguments::FileKind::Picture},
        {dir.filePath("map.png"), StartArguments::FileKind::Map},
        {dir.filePath("shifted.scx"), StartArguments::FileKind::Map},
        {dir.filePath("short.scm"), StartArguments::FileKind::None},
    };
    // Every file goes through both the bare content check and the full argument parser, which must
    // agree. For the kind None the parser refuses with exit code 2, so no kind or path is compared
    // there.
    for (const auto &file : cases) {
        EXPECT_EQ(KindOfStartFile(file.file), file.kind) << file.file.toStdString();
        const StartArguments start = ParseStartArguments({file.file});
        if (file.kind == StartArguments::FileKind::None) {
            EXPECT_EQ(start.exitCode, 2) << file.file.toStdString();
        } else {
            EXPECT_EQ(start.exitCode, -1) << file.file.toStdString() << ": " << start.err.toStdString();
            EXPECT_EQ(start.fileKind, file.kind) << file.file.toStdString();
            EXPECT_EQ(start.file, file.file);
        }
    }
}

TEST(StartArguments, AMapGivenOpensAsTheDialogWouldOpenIt)
{
    TestData data;
    WindowUnderTest window(data);
    ASSERT_FALSE(window.form->BtnConvert->isEnabled());
    // Run returns true when the command did not throw. No picture is loaded in this test, so the
    // map alone enables BtnConvert.
    EXPECT_TRUE(window.form->Run([&] { window.form->OpenMapFile(kDemoMap); }));
    EXPECT_TRUE(window.form->BtnConvert->isEnabled());
}
