/*
 * Checks what the window has done by the time it is constructed, and how it reacts when data files
 * are missing. TestData supplies a folder of tileset files, and a test removes or marks files
 * there before it builds WindowUnderTest, because start-up reads them. Dialogs are recorded
 * instead of shown, so tests inspect the message list. One test also runs real quorvel-cli
 * processes to see which leftovers the window's start clears away. The last test covers Run, which
 * turns exceptions into error boxes.
 */
#include "window_fixture.h"

#include "../support/archive_fixture.h"
#include "../support/scenario_fixture.h"
#include "../support/scoped_environment.h"
#include "base/command_error.h"
#include "shell/application_setup.h"
#include "shell/image_view.h"
#include "shell/radio_group.h"
#include "tileset/demo_data.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>

TEST(Startup, DrawsCaptionsPaletteAndDisablesResult)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &form = *window.form;
    ASSERT_TRUE(form.Started());
    EXPECT_TRUE(window.dialogs.messages.empty());

    // 20 colours: one full row and a second row of 4 colours and 12 crosses.
    const QImage &palette = form.ImgPalette->Picture();
    // Sixteen cells of 12 pixels plus a closing grid line make 193 across; two rows make 2 * 12 +
    // 1 = 25 down.
    EXPECT_EQ(palette.size(), QSize(193, 25));
    EXPECT_EQ(form.ImgPalette->size(), QSize(193, 25));
    EXPECT_EQ(palette.pixel(1, 1), RgbOf(TestData::JungleColor(0)));
    // Colour 19 sits in row 1, column 3, since 19 = 16 + 3. Offset 11 is the last pixel inside a
    // cell, so this sees a fill that stops short, while (1, 1) above sees one that starts late.
    EXPECT_EQ(palette.pixel(12 * 3 + 11, 12 + 11), RgbOf(TestData::JungleColor(19)));
    EXPECT_EQ(palette.pixel(0, 0), qRgb(0, 0, 0));
    // Cell 20 (row 1, column 4) is empty: background with a cross from (3, 3) to (9, 9).
    EXPECT_EQ(palette.pixel(48 + 6, 12 + 6), qRgb(0, 0, 0));
    // Offset (2, 2) lies outside the cross and shows the background, which is black because
    // PaletteBackground is 0.
    EXPECT_EQ(palette.pixel(48 + 2, 12 + 2), qRgb(0, 0, 0));

    EXPECT_FALSE(form.RadioGroup1->ItemEnabled(2));
    EXPECT_TRUE(form.RadioGroup1->ItemEnabled(0));
    EXPECT_EQ(form.RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(form.RadioGroup2->ItemIndex(), 4);
    EXPECT_EQ(form.State().CurrentTileset, "Jungle");
    EXPECT_EQ(form.State().PaletteOrder, "hue");
    EXPECT_EQ(form.State().PaletteBackground, 0u);
    EXPECT_EQ(form.State().TileTable.lines().size(), 20);
    EXPECT_TRUE(form.State().LastImageFolder.isEmpty());
    EXPECT_TRUE(form.State().LastMapFolder.isEmpty());

    // Captions: black picture, grey bar from (1, 1) ending one pixel before the right edge.
    for (TImage *image : {form.Image3, form.ImgTargetMinimap}) {
        const QImage &caption = image->Picture();
        // Must hold before pixels are read, since the coordinates below come from the caption's
        // own size.
        ASSERT_EQ(caption.size(), image->size());
        EXPECT_EQ(caption.pixel(0, 0), qRgb(0, 0, 0));
        EXPECT_EQ(caption.pixel(caption.width() - 2, 2), qRgb(128, 128, 128));
        EXPECT_EQ(caption.pixel(caption.width() - 1, 2), qRgb(0, 0, 0));
        EXPECT_EQ(caption.pixel(caption.width() - 1, caption.height() - 1), qRgb(0, 0, 0));
        // White text stands on the grey bar and on the black below it.
        int barBottom = 1;
        // Walks down the bar's last grey column to its first row of another colour; barBottom is
        // then the first row below the bar.
        while (caption.pixel(caption.width() - 2, barBottom) == qRgb(128, 128, 128))
            ++barBottom;
        EXPECT_GT(barBottom, 6);
        bool whiteOnBar = false, whiteBelow = false;
        for (int y = 1; y < caption.height(); ++y)
            for (int x = 0; x < caption.width(); ++x)
                if (qGray(caption.pixel(x, y)) > 200)
                    (y < barBottom ? whiteOnBar : whiteBelow) = true;
        EXPECT_TRUE(whiteOnBar);
        EXPECT_TRUE(whiteBelow);
    }
}

TEST(Startup, MissingJungleTableEndsTheProgram)
{
    TestData data;
    data.Remove("Jungletable.db");
    WindowUnderTest window(data);
    // A missing table is fatal, unlike a missing hue file: start-up stops before the palette is
    // drawn, hence the null picture below.
    EXPECT_FALSE(window.form->Started());
    ASSERT_EQ(window.dialogs.messages.size(), 1u);
    EXPECT_EQ(window.dialogs.messages[0].text, QStringLiteral("데이터에 문제가 있어 실행될 수 없습니다."));
    EXPECT_EQ(window.dialogs.messages[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(window.dialogs.messages[0].caption.isEmpty());
    EXPECT_TRUE(window.form->ImgPalette->Picture().isNull());
}

TEST(Startup, MissingHueFileLeavesPaletteEmptyAndLaterChangeWorks)
{
    TestData data;
    data.Remove("Jungle_hue.db");
    WindowUnderTest window(data);
    TForm1 &form = *window.form;
    ASSERT_TRUE(form.Started());
    ASSERT_EQ(window.dialogs.messages.size(), 1u);
    EXPECT_EQ(window.dialogs.messages[0].text,
              QStringLiteral("에러. db파일 어디다 빼먹었니? ㅉㅉ\r\n") + data.Path("Jungle_hue.db"));
    EXPECT_TRUE(form.ImgPalette->Picture().isNull());
    EXPECT_EQ(form.State().TileTable.lines().size(), 20); // loaded by start-up itself

    // Setting the index runs the same change handling as a click. The message count stays at 1, so
    // the failed start does not block later loads.
    form.RadioGroup2->SetItemIndex(5); // Desert, complete files
    EXPECT_EQ(window.dialogs.messages.size(), 1u);
    EXPECT_EQ(form.State().CurrentTileset, "Desert");
    EXPECT_EQ(form.ImgPalette->Picture().size(), QSize(193, 25));
    EXPECT_EQ(form.ImgPalette->Picture().pixel(1, 1), RgbOf(TestData::DesertColor(0)));
}

TEST(Startup, ChangingTilesetWithMissingTableShowsErrorBoxAndKeepsTable)
{
    TestData data;
    // Start-up loads Jungle and does not miss this file; the error appears only when Desert is
    // chosen.
    data.Remove("Deserttable.db");
    WindowUnderTest window(data);
    TForm1 &form = *window.form;
    ClickAt(form.RadioGroup2->Item(5), QPoint(5, 5));
    ASSERT_EQ(window.dialogs.messages.size(), 1u);
    const MessageRequest &box = window.dialogs.messages[0];
    EXPECT_EQ(box.icon, MessageIcon::Error);
    EXPECT_EQ(box.caption, QStringLiteral(".: Quorvel - Pixmure :."));
    EXPECT_TRUE(box.text.contains(data.Path("Deserttable.db"))) << box.text.toStdString();
    // The palette of the new tileset is drawn, the table stays Jungle's.
    EXPECT_EQ(form.ImgPalette->Picture().pixel(1, 1), RgbOf(TestData::DesertColor(0)));
    // Looking up a Jungle colour still finds its row, which shows that the failed load did not
    // clear or replace the table.
    EXPECT_TRUE(form.State().TileTable.value(TestData::JungleColor(0)).startsWith("1|"));
}

TEST(Startup, BrightnessOrderReadsTheLuminaFile)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &form = *window.form;
    // The test data list the colours in opposite directions: colour 19 leads the lumina file,
    // colour 0 the hue file. The first cell therefore tells which file was read.
    form.RadioGroup1->SetItemIndex(1);
    EXPECT_EQ(form.State().PaletteOrder, "lumina");
    EXPECT_EQ(form.ImgPalette->Picture().pixel(1, 1), RgbOf(TestData::JungleColor(19)));
}

// A command-line convert killed (SIGKILL) in the middle of its save leaves its scratch folder in
// the temporary folder and its working copy and lock file beside the map; the window's start
// removes them, and leaves a convert that still runs alone.
TEST(Startup, RemovesWhatAKilledConvertLeft)
{
    QTemporaryDir temp, maps;
    ASSERT_TRUE(temp.isValid() && maps.isValid());
    const QString map = maps.filePath("in.scx"), picture = maps.filePath("in.png"), assign = maps.filePath("in.csv");
    ASSERT_TRUE(MakeArchive(map, {{QStringLiteral("staredit\\scenario.chk"), MakeScenario(2, 2, 4)}}));
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    ASSERT_TRUE(image.save(picture));
    // 0A141E is the hexadecimal form of the picture's single colour (10, 20, 30), so every pixel
    // has an assignment and the convert gets as far as saving.
    ASSERT_TRUE(WriteBytes(assign, "0A141E,5\r\n"));

    // An ignored signal stays ignored across exec. Had the test runner been started that way, the
    // converts would inherit it and the SIGTERM at the end would do nothing.
    std::signal(SIGTERM, SIG_DFL); // as in a terminal, whatever started the tests
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", temp.path());
    environment.insert("QUORVEL_TEST_PAUSE_IN_SAVE", "1");
    // Starts a convert and returns once it reports that it is paused in its save. The process is
    // held by unique_ptr because QProcess cannot be copied or moved.
    const auto pausedConvert = [&](const QString &out) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        // waitForReadyRead watches the current read channel only, and the pause notice arrives on
        // stderr.
        process->setReadChannel(QProcess::StandardError);
        process->start(QStringLiteral(QUORVEL_BIN_DIR "/quorvel-cli"),
                       {"convert", "--picture", picture, "--map", map, "--assign", assign, "--out", maps.filePath(out)});
        QByteArray said;
        // The notice may come in pieces, so the output is collected until it is complete. The 30
        // seconds apply to each wait; the loop also ends if the process exits.
        while (!said.contains("paused in save") && process->waitForReadyRead(30000))
            said += process->readAllStandardError();
        EXPECT_TRUE(said.contains("paused in save")) << said.constData();
        return process;
    };
    const auto entries = [](const QString &folder) {
        // The leftovers' names begin with a dot, so without QDir::Hidden they would not be listed
        // and the checks would see nothing.
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    // Both converts are paused before one is killed, so the window's start finds a dead and a live
    // owner side by side and must tell them apart.
    const std::unique_ptr<QProcess> killed = pausedConvert("killed.scx");
    const std::unique_ptr<QProcess> running = pausedConvert("running.scx");
    ::kill(pid_t(killed->processId()), SIGKILL);
    ASSERT_TRUE(killed->waitForFinished(10000));
    // One scratch folder for each convert; the two entries beside the map are the working copy and
    // the lock file.
    ASSERT_EQ(entries(temp.path()).size(), 2);
    ASSERT_EQ(entries(maps.path()).filter(".killed.scx.quorvel-").size(), 2);

    {
        // Declared first in the block, so it is destroyed last, after the window and its data. The
        // block closes before the folders are counted, which keeps the window's own temporary
        // files out of the count.
        const ScopedEnvironment restored("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        TestData data;
        WindowUnderTest window(data);
        ASSERT_TRUE(window.form->Started());
        EXPECT_TRUE(window.dialogs.messages.empty());
    }
    EXPECT_EQ(entries(temp.path()).size(), 1); // the running convert's
    EXPECT_EQ(entries(maps.path()).filter(".killed.scx.quorvel-"), QStringList());
    EXPECT_EQ(entries(maps.path()).filter(".running.scx.quorvel-").size(), 2);

    ::kill(pid_t(running->processId()), SIGTERM);
    // SIGTERM, unlike SIGKILL, lets the convert clean up after itself: its scratch folder, working
    // copy and lock file go, and no running.scx appears.
    ASSERT_TRUE(running->waitForFinished(10000));
    EXPECT_EQ(entries(temp.path()), QStringList());
    // entryList sorts by name, so the order of this list matters. Just the three input files
    // remain.
    EXPECT_EQ(entries(maps.path()), QStringList({"in.csv", "in.png", "in.scx"}));
}

TEST(Startup, TheStatusLineSaysOnceWhenTheChosenTilesetIsDemoData)
{
    TestData data;
    const QString notice = QStringLiteral("데모 지형 데이터");
    {
        WindowUnderTest window(data);
        EXPECT_EQ(window.form->windowTitle(), ApplicationTitle());
        EXPECT_FALSE(window.form->LblStatus->text().contains(notice)) << "imported data: no notice";
    }
    // Marked after the first window is gone and before the second is built, so the two starts
    // differ in nothing but the mark. Desert stays unmarked for the switch below.
    MarkDemoTilesets(data.Folder(), {"Jungle"});
    WindowUnderTest window(data);
    TForm1 &form = *window.form;
    // The notice stands in the status line, whole, and no longer in the title.
    EXPECT_EQ(form.windowTitle(), ApplicationTitle());
    const QString status = form.LblStatus->text();
    EXPECT_TRUE(status.contains(notice)) << status.toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("quorvel-cli import-tilesets"))) << status.toStdString();
    EXPECT_TRUE(window.dialogs.messages.empty()) << "no message box for it";

    ClickAt(form.RadioGroup2->Item(5), QPoint(5, 5)); // Desert, imported
    EXPECT_FALSE(form.LblStatus->text().contains(notice));
    ClickAt(form.RadioGroup2->Item(4), QPoint(5, 5));
    EXPECT_TRUE(form.LblStatus->text().contains(notice));
    EXPECT_EQ(form.windowTitle(), ApplicationTitle());
    EXPECT_TRUE(window.dialogs.messages.empty());
}

// The window's one place for failures: a failing command's message reaches the standard
// error box whole (Korean text, from either kind of exception), with its caption and icon.
TEST(Startup, AFailingCommandShowsItsMessageInTheErrorBox)
{
    TestData data;
    WindowUnderTest window(data);
    TForm1 &form = *window.form;
    // The first two rows show that a CommandError gets a closing full stop only if it lacks one.
    // The std::runtime_error text is shown as it stands, without an added stop.
    struct Case {
        std::function<void()> command;
        const char *shown;
    } cases[] = {
        {[] { throw CommandError(QStringLiteral("맵이 열리지 않았습니다")); }, "맵이 열리지 않았습니다."},
        {[] { throw CommandError(QStringLiteral("이미 끝났습니다.")); }, "이미 끝났습니다."},
        {[] { throw std::runtime_error("잘못된 값 (줄 3)"); }, "잘못된 값 (줄 3)"},
    };
    for (const Case &c : cases) {
        window.dialogs.messages.clear();
        EXPECT_FALSE(form.Run(c.command));
        ASSERT_EQ(window.dialogs.messages.size(), 1u);
        // The expected text is UTF-8 bytes, as is what() of the std::runtime_error, so a wrong
        // decoding on the way to the box would garble the Korean and fail here.
        EXPECT_EQ(window.dialogs.messages[0].text, QString::fromUtf8(c.shown));
        EXPECT_EQ(window.dialogs.messages[0].caption, QStringLiteral(".: Quorvel - Pixmure :."));
        EXPECT_EQ(window.dialogs.messages[0].icon, MessageIcon::Error);
    }
    window.dialogs.messages.clear();
    // The counterpart: a command that returns normally yields true and leaves the message list
    // empty.
    EXPECT_TRUE(form.Run([] {}));
    EXPECT_TRUE(window.dialogs.messages.empty());
}
