// The windows in English: with the English catalogue installed no text a user reads holds Hangul,
// in the main window, its menus, its message boxes and dialogs, the About box and the terrain view.
#include "window_fixture.h"

#include "about/about_box.h"

#include "../support/archive_fixture.h"
#include "../support/scenario_fixture.h"
#include "../support/shown_texts.h"
#include "../support/terrain_fixture.h"
#include "../support/test_files.h"

#include "base/ui_language.h"
#include "demo_tilesets.h"
#include "shell/library_texts.h"
#include "shell/terrain_view.h"
#include "tileset/demo_data.h"
#include "tileset/terrain_data.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

const QString kScenarioName = QStringLiteral("staredit\\scenario.chk");

// The texts of every box and file dialog the window asked for.
QStringList DialogTexts(const ScriptedDialogs &dialogs)
{
    // The labels in front of the texts tell in a failure whether a box, its caption or a file
    // dialog is to blame. They are English and cannot trip the Hangul check.
    QStringList texts;
    for (const MessageRequest &message : dialogs.messages)
        texts << "message: " + message.text << "message caption: " + message.caption;
    for (const auto *requests : {&dialogs.openRequests, &dialogs.saveRequests})
        for (const FileDialogRequest &request : *requests)
            texts << "file dialog: " + request.title << "file dialog filter: " + request.filter;
    return texts;
}

class EnglishWindowTest : public ::testing::Test {
protected:
    // InstallLanguage answers with an empty string when it worked, and otherwise the string shows
    // up in the failure. A fatal failure in SetUp keeps the test body from running with the wrong
    // language.
    void SetUp() override { ASSERT_EQ(InstallLanguage(UiLanguage::English, QUORVEL_BIN_DIR, english), QString()); }

    // No Hangul in what the window and its boxes show now; every text in `expected` is among them,
    // so that the walk is known to have read the window.
    void ExpectEnglish(const QWidget &window, const ScriptedDialogs &dialogs, const QStringList &expected, const char *step)
    {
        // The recorded requests are not cleared here, so a later step checks the earlier boxes
        // again. An expected text may also come from an earlier step unless the test clears the
        // messages itself.
        const QStringList texts = ShownTextsOf(window) + DialogTexts(dialogs);
        EXPECT_TRUE(KoreanTextsAmong(texts).isEmpty()) << step << " still in Korean:\n" << KoreanTextsAmong(texts).toStdString();
        const QString all = texts.join('\n');
        for (const QString &text : expected)
            EXPECT_TRUE(all.contains(text)) << step << ": " << text.toStdString() << " not among\n" << all.toStdString();
    }

    QObject english; // owns the translators; they leave with the test
    TestData data;
};

// Uses palette colours 4 to 7, which the tables know, so the fill and the conversion have tiles
// for them. The first line is 4, 5, 6, 7 and the second 5, 6, 7, 4. The size of 4 x 2 matches the
// small scenario made further down.
QImage FourJungleColourPicture()
{
    QImage picture(4, 2, QImage::Format_RGB32);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y)
            picture.setPixel(x, y, RgbOf(TestData::JungleColor((x + y) % 4 + 4)));
    return picture;
}

} // namespace

TEST_F(EnglishWindowTest, MainWindowThroughPictureTilesFillPreviewAndMenus)
{
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    // Checked before any action, so that the texts set while the window is built are covered by
    // themselves.
    ExpectEnglish(f, window.dialogs,
                  {"Select terrain", "Palette order", "Hue", "Jungle World", "Tile assignment", "Open map...", "Apply",
                   "Save map...", "Preview result", "Auto fill", "Nearest colours", "Updates...", "Nothing much here.",
                   "Save assignment...", "Mix tiles of the same colour"},
                  "start");

    LoadPicture(window, data, FourJungleColourPicture());
    ClickAt(f.ImgPalette, QPoint(5, 5));
    ClickAt(f.ImgTiles, QPoint(5, 5));
    ExpectEnglish(f, window.dialogs, {"Tile assignment (4)", "Tiles: ", "Every file that might work"},
                  "picture loaded, colour and tile clicked");

    SequenceRandom random({1, 2, 3});
    f.SetRandomSource(&random);
    ClickAt(f.BtnAutoFill, QPoint(5, 5));
    // An expected text could not be found if no box had come up, and this names that cause more
    // plainly.
    ASSERT_FALSE(window.dialogs.messages.empty());
    ExpectEnglish(f, window.dialogs, {"The automatic fill is done."}, "after the fill");
    // The hint is drawn as part of the tile picture and is no widget's text, so it is read from
    // the picture.
    const QStringList listTexts = f.ImgTiles->Picture().Texts();
    EXPECT_TRUE(KoreanTextsAmong(listTexts).isEmpty()) << " still in Korean:\n" << KoreanTextsAmong(listTexts).toStdString();
    EXPECT_TRUE(listTexts.contains("Please click the palette on the left to refresh.")) << listTexts.join('\n').toStdString();

    ClickAt(f.BtnPreview, QPoint(5, 5));
    ExpectEnglish(f, window.dialogs, {"Show original", "View the real terrain"}, "preview shown");
    // The button offered "Show original" in the step above; the second click takes that up and
    // ends the preview.
    ClickAt(f.BtnPreview, QPoint(5, 5));

    // An empty answer cancels the dialog. Its title and filter are recorded all the same, and they
    // are what this step reads.
    window.dialogs.saveAnswers.push_back(QString());
    window.dialogs.openAnswers.push_back(QString());
    f.SaveAssignmentFile();
    f.LoadAssignmentFile();
    ExpectEnglish(f, window.dialogs, {"Assignment file (*.csv)|*.csv", "Save assignment", "Load assignment"},
                  "assignment file dialogs");
}

TEST_F(EnglishWindowTest, TileListWithoutSheetsAndAMissingPaletteFile)
{
    // The files go before the window is built, so it finds the folder incomplete from the start.
    data.Remove("Jungle_01.png");
    data.Remove("Desert_lumina.db");
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    ClickAt(f.ImgPalette, QPoint(5, 5));
    const QStringList listTexts = f.ImgTiles->Picture().Texts();
    EXPECT_TRUE(KoreanTextsAmong(listTexts).isEmpty()) << " still in Korean:\n" << KoreanTextsAmong(listTexts).toStdString();
    EXPECT_TRUE(listTexts.contains("Download the PNG pack to see the tile pictures.")) << listTexts.join('\n').toStdString();

    // The tileset must be changed first: the missing brightness file is Desert's, and with Jungle
    // still chosen its own file would be read.
    ClickAt(f.RadioGroup2->Item(5), QPoint(5, 5)); // Desert
    ClickAt(f.RadioGroup1->Item(1), QPoint(5, 5)); // Brightness: its file is missing
    ASSERT_FALSE(window.dialogs.messages.empty());
    ExpectEnglish(f, window.dialogs, {"Error. Where did you leave the db file?"}, "missing palette file");
}

TEST_F(EnglishWindowTest, StartWithoutDataRefusesInEnglish)
{
    data.Remove("Jungletable.db");
    WindowUnderTest window(data);
    // The form exists although it refused to start, so its texts and the box can still be read.
    ASSERT_FALSE(window.form->Started());
    ExpectEnglish(*window.form, window.dialogs, {"The data has a problem, so the program cannot run."}, "no data");
}

TEST_F(EnglishWindowTest, MapCommandsTheirDialogsNoticesAndErrors)
{
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    QTemporaryDir maps;
    const QString noScenario = maps.path() + "/empty.scm";
    const QString wrongSize = maps.path() + "/big.scm";
    const QString otherTileset = maps.path() + "/desert.scm";
    // Three maps for three outcomes: one without a scenario, one of 8 x 8 against a picture of 4 x
    // 2, and one of the right size with tileset 5, Desert, where the window has 4, Jungle.
    ASSERT_TRUE(MakeArchive(noScenario, {{"readme.txt", "hello"}}));
    ASSERT_TRUE(MakeArchive(wrongSize, {{kScenarioName, MakeScenario(8, 8, 4)}}));
    ASSERT_TRUE(MakeArchive(otherTileset, {{kScenarioName, MakeScenario(4, 2, 5)}}));
    LoadPicture(window, data, FourJungleColourPicture());

    // The button is off while no map is open, so the handler is called directly. Run turns its
    // failure into the box a click would have led to.
    f.Run([&] { f.BtnConvertClick(); }); // no map open
    for (const QString &map : {noScenario, wrongSize}) {
        window.dialogs.openAnswers.push_back(map);
        ClickAt(f.BtnOpen, QPoint(5, 5));
        // The button is on only when the map could be opened, so a map refused on opening leaves
        // nothing to convert and the loop goes on.
        if (f.BtnConvert->isEnabled())
            ClickAt(f.BtnConvert, QPoint(5, 5));
    }
    ExpectEnglish(f, window.dialogs,
                  {"No map is open.", "The map holds no scenario file. This is not a valid map.",
                   "Please make the picture the same size as the map.", "Please open the map to edit.",
                   "Starcraft Map File (*.scm;*.scx)|*.scm;*.scx"},
                  "map failures");

    // Cleared so that the notice about the tileset has to come from the steps below. The file
    // dialog requests stay recorded.
    window.dialogs.messages.clear();
    window.dialogs.openAnswers.push_back(otherTileset);
    ClickAt(f.BtnOpen, QPoint(5, 5));
    ClickAt(f.BtnConvert, QPoint(5, 5)); // the tiles of the unassigned colours are missing
    for (int row = 0; row < f.ListColor->Count(); ++row) {
        // AssignSelectedRow works on the selected row, so the selection has to be set first. Tile
        // 16 is row 1, cell 0, which belongs to Jungle colour 1, so text and swatch agree.
        f.ListTile->SetItemIndex(row);
        f.AssignSelectedRow("16", TestData::JungleColor(1));
    }
    // The second try finds a tile for every colour row and goes through, after which the map can
    // be saved.
    ClickAt(f.BtnConvert, QPoint(5, 5));
    // Cancels the save, as the dialog's title is what counts here and no map needs to be written.
    window.dialogs.saveAnswers.push_back(QString());
    ClickAt(f.BtnSave, QPoint(5, 5));
    ExpectEnglish(f, window.dialogs,
                  {"Map tileset differs from the chosen one", "The chosen tileset is applied anyway.",
                   "Please choose where to save the map."},
                  "tileset notice and save dialog");
}

TEST_F(EnglishWindowTest, UpdaterQuestionsAndTheirDialog)
{
    // Built by hand and not through WindowUnderTest, because this test sets startProgram. The
    // dialogs are declared before the form and so outlive it, which the pointer in the options
    // needs.
    TForm1::Options options;
    options.paths = ProgramPaths::ForProgram(data.ProgramFolder(), data.Folder());
    ScriptedDialogs dialogs;
    options.dialogs = &dialogs;
    // Reports a failed start and launches nothing, so no real program can run from the test.
    options.startProgram = [](const QString &, const QStringList &) { return false; };
    TForm1 f(options);
    f.show();

    // Without Rovex beside the program the window asks for it; then both questions, answered No.
    dialogs.openAnswers.push_back(QString());
    // The empty answer cancels the search for the updater, which leaves the dialog's title and
    // filter to read.
    ClickAt(f.BtnUpdate, QPoint(5, 5));
    // An empty file of the right name is enough for the window to find the updater beside the
    // program and to ask its question.
    QFile updater(data.ProgramFolder() + "Rovex");
    ASSERT_TRUE(updater.open(QIODevice::WriteOnly));
    updater.close();
    ClickAt(f.BtnUpdate, QPoint(5, 5));
    // A right click on the tile list asks about the PNG pack; calling the handler through Run
    // gives it the same error handling as a real click.
    f.Run([&] { f.ImgTilesMouseDown(Qt::RightButton); });
    ExpectEnglish(f, dialogs,
                  {"Please choose Rovex.exe", "The Halvern updater Rovexa (Rovex.exe)|Rovex;Rovex.exe",
                   "Gravlen will close and Rovexa will start. Continue?", "Start the updater", "Download the preview PNG pack"},
                  "updater");
}

TEST_F(EnglishWindowTest, DemoDataTitleAndAboutBox)
{
    // The mark must be in the data folder before the window is built, since the title is checked
    // right after.
    MarkDemoTilesets(data.Folder(), {"Jungle"});
    WindowUnderTest window(data);
    ExpectEnglish(*window.form, window.dialogs, {"Demo terrain data"}, "demo data");
    QStringList aboutTexts;
    // Stays -1 if the dialog never came up, so that case cannot pass for a description that fits.
    int hiddenDescriptionLines = -1;
    QString description;
    // Runs in place of the dialog's modal loop and returns its result. What it learns is copied
    // into the locals outside, to be checked after the click.
    window.dialogs.onModal = [&](QDialog &dialog) {
        aboutTexts = ShownTextsOf(dialog);
        // The description's lines, ":)" the last, all in sight without scrolling.
        dialog.show();
        QCoreApplication::processEvents();
        // The cast is unchecked and holds because Button2, clicked below, opens the About box and
        // no other dialog.
        const auto *memo = static_cast<TTheAbout &>(dialog).MemoDescription;
        description = memo->toPlainText();
        QTextCursor end(memo->document());
        end.movePosition(QTextCursor::End);
        // A yes or no and not a count of lines: 0 when the memo stands at its top and the end of
        // the text still lies above the lower edge of the viewport, otherwise 1.
        hiddenDescriptionLines =
            memo->verticalScrollBar()->value() == 0 && memo->cursorRect(end).bottom() < memo->viewport()->height() ? 0 : 1;
        dialog.hide();
        return 1;
    };
    ClickAt(window.form->Button2, QPoint(5, 5));
    // Checked first, as without a dialog the list of texts would be empty and the Hangul check
    // would pass on nothing.
    ASSERT_EQ(window.dialogs.modalCount, 1);
    EXPECT_TRUE(KoreanTextsAmong(aboutTexts).isEmpty()) << " still in Korean:\n" << KoreanTextsAmong(aboutTexts).toStdString();
    const QString all = aboutTexts.join('\n');
    EXPECT_TRUE(description.endsWith(":)")) << description.toStdString();
    EXPECT_EQ(hiddenDescriptionLines, 0) << description.toStdString();
    for (const char *text :
         {"About", "Pixmure", "MPQ: StormLib", "without any warranty", "This copy is using demo data", "Visit WebSite..."})
        EXPECT_TRUE(all.contains(text)) << text << " not among\n" << all.toStdString();
}

TEST_F(EnglishWindowTest, TerrainViewWhileDrawingAndDone)
{
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    LoadPicture(window, data, FourJungleColourPicture());
    ClickAt(f.BtnPreview, QPoint(5, 5));
    f.Run([&] { f.ShowTerrainView(); }); // the terrain data is not there yet
    ExpectEnglish(f, window.dialogs, {"There is no data file to draw the Jungle terrain"}, "no terrain data");

    const DemoTilesetFiles files = MakeDemoTileset(4, 24, false);
    const RawTileset raw{files.cv5, files.vx4, files.vr4, files.wpe, false};
    // Written while the window is already open: the second ShowTerrainView has to find the file
    // without a restart.
    WriteFile(data.Path(TerrainDataFileName("Jungle")), EncodeTerrainData(raw.unchecked()));
    f.Run([&] { f.ShowTerrainView(); });
    TTerrainView *view = f.TerrainView();
    ASSERT_NE(view, nullptr);
    // Texts shown while the drawing is under way are gone when it is done, so they are gathered
    // from the first moment on and after each round of events.
    QStringList seen = ShownTextsOf(*view);
    QElapsedTimer clock;
    clock.start();
    // The limit of 30 seconds keeps a drawing that does not end from hanging the test run; the
    // assertion after the loop then reports it.
    while (view->Drawing() && clock.elapsed() < 30000) {
        QTest::qWait(1);
        seen += ShownTextsOf(*view);
    }
    ASSERT_FALSE(view->Drawing());
    seen += ShownTextsOf(*view);
    EXPECT_TRUE(KoreanTextsAmong(seen).isEmpty()) << " still in Korean:\n" << KoreanTextsAmong(seen).toStdString();
    const QString all = seen.join('\n');
    // The last text gives the size of the picture, one tile per pixel: 4 x 2.
    for (const char *text : {"Real terrain preview", "Fit to window", "4 x 2 tiles"})
        EXPECT_TRUE(all.contains(text)) << text << " not among\n" << all.toStdString();
}

// The libraries' refusals, English as written, reach the English window unchanged, also after
// the Korean window has shown them in Korean.
TEST_F(EnglishWindowTest, LibraryRefusalsStayAsTheLibraryWroteThem)
{
    WindowUnderTest window(data);
    TForm1 &f = *window.form;
    QTemporaryDir files;
    const QString notAMap = files.path() + "/notes.scm";
    // 1120 bytes of plain text under a map's file name, so the refusal must come from the content
    // and not from the name.
    ASSERT_TRUE(WriteBytes(notAMap, QByteArray("these are notes, no archive\n").repeated(40)));
    LoadPicture(window, data, FourJungleColourPicture());
    window.dialogs.openAnswers.push_back(notAMap);
    ClickAt(f.BtnOpen, QPoint(5, 5));
    ASSERT_EQ(window.dialogs.messages.size(), 1u);
    const QString text = window.dialogs.messages[0].text;
    // The message shows the path with the platform's own separators, so the expected text needs
    // the same conversion.
    EXPECT_TRUE(text.contains(QStringLiteral("Cannot open the map \"%1\": it holds no MPQ archive, so it is no StarCraft map")
                                  .arg(QDir::toNativeSeparators(notAMap))))
        << text.toStdString();
    EXPECT_FALSE(HasHangul(text)) << text.toStdString();
    // A second kind of refusal, about a picture, goes straight through ShownLibraryText: with
    // English installed the text must come back as it went in.
    const QString reason =
        QStringLiteral("Cannot load the picture \"/a/b.png\": the picture is damaged: the Photoshop file ends early");
    EXPECT_EQ(ShownLibraryText(reason), reason);
}
