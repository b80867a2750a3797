/*
 * Checks how clicks in the main window start the updater and open the about box, without running a
 * program or waiting for a person. LauncherWindow gives the form scripted dialogs and a start
 * function that only records. A click therefore ends as entries in messages, openRequests or
 * started, which the tests read back. Replies and the updater file have to be in place before the
 * click that uses them.
 */
#include "window_fixture.h"

#include "about/about_arguments.h"
#include "about/about_box.h"

#include <QFile>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

struct Started {
    QString program;
    QStringList arguments;
};

// A window whose updater start is recorded instead of run.
struct LauncherWindow {
    explicit LauncherWindow(const TestData &data, bool startSucceeds = true)
    {
        TForm1::Options options;
        options.paths = ProgramPaths::ForProgram(data.ProgramFolder(), data.Folder());
        options.dialogs = &dialogs;
        // The start is recorded before the result is returned, so a start that fails still leaves
        // an entry and differs from one that was not tried. The function holds this, so the object
        // must stay where it was built.
        options.startProgram = [this, startSucceeds](const QString &program, const QStringList &arguments) {
            started.push_back({program, arguments});
            return startSucceeds;
        };
        form = std::make_unique<TForm1>(options);
        form->show();
    }
    ScriptedDialogs dialogs;
    std::vector<Started> started;
    // Declared last and so destroyed first, while the dialogs and the record it refers to still
    // exist.
    std::unique_ptr<TForm1> form;
};

// Only the file's presence counts, as the recorder does not run it. The function returns void
// because ASSERT_TRUE needs that.
void PutUpdaterBeside(const TestData &data)
{
    QFile updater(data.ProgramFolder() + "Rovex");
    ASSERT_TRUE(updater.open(QIODevice::WriteOnly));
    updater.write("#!/bin/sh\n");
}

} // namespace

TEST(Launcher, UpdateButtonStartsRovexWithThreeArgumentsAndCloses)
{
    TestData data;
    PutUpdaterBeside(data);
    LauncherWindow window(data);
    TForm1 &f = *window.form;
    window.dialogs.replies.push_back(MessageReply::Yes);
    ClickAt(f.BtnUpdate, QPoint(5, 5));
    EXPECT_TRUE(window.dialogs.openRequests.empty()); // found beside the program
    ASSERT_EQ(window.dialogs.messages.size(), 1u);
    EXPECT_EQ(window.dialogs.messages[0].caption, QStringLiteral("업데이터 실행"));
    EXPECT_EQ(window.dialogs.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(window.dialogs.messages[0].icon, MessageIcon::Question);
    ASSERT_EQ(window.started.size(), 1u);
    EXPECT_EQ(window.started[0].program, data.ProgramFolder() + "Rovex");
    ASSERT_EQ(window.started[0].arguments.size(), 3);
    EXPECT_EQ(window.started[0].arguments[0], "Gravlen");
    EXPECT_EQ(window.started[0].arguments[1], "1.37");
    EXPECT_TRUE(window.started[0].arguments[2].startsWith(data.ProgramFolder()));
    // The window closes after a start that reported success; the failing start in a later test
    // leaves it open.
    EXPECT_TRUE(f.Closing());
}

TEST(Launcher, RightButtonOnTheTilesAsksForThePicturePack)
{
    TestData data;
    PutUpdaterBeside(data);
    LauncherWindow window(data);
    TForm1 &f = *window.form;
    ClickAt(f.ImgTiles, QPoint(5, 5), Qt::LeftButton); // a left click is only a tile pick
    EXPECT_TRUE(window.dialogs.messages.empty());
    ClickAt(f.ImgTiles, QPoint(5, 5), Qt::RightButton); // answered No
    ASSERT_EQ(window.dialogs.messages.size(), 1u);
    EXPECT_EQ(window.dialogs.messages[0].caption, QStringLiteral("미리보기 PNG팩 다운로드"));
    EXPECT_TRUE(window.started.empty());
    EXPECT_FALSE(f.Closing());

    window.dialogs.replies.push_back(MessageReply::Yes);
    ClickAt(f.ImgTiles, QPoint(5, 5), Qt::RightButton);
    ASSERT_EQ(window.started.size(), 1u);
    // The same three places as for the update button: a name, a version and a path in the program
    // folder.
    EXPECT_EQ(window.started[0].arguments, QStringList({"PxmPNGPack", "1.01", data.ProgramFolder() + "data.zip"}));
}

TEST(Launcher, WithoutRovexTheDialogAsksAndCancelEndsSilently)
{
    TestData data;
    LauncherWindow window(data, /*startSucceeds=*/false);
    TForm1 &f = *window.form;
    ClickAt(f.BtnUpdate, QPoint(5, 5));
    ASSERT_EQ(window.dialogs.openRequests.size(), 1u);
    EXPECT_EQ(window.dialogs.openRequests[0].title, QStringLiteral("Rovex.exe를 선택하여주십시오"));
    EXPECT_TRUE(window.dialogs.messages.empty());
    EXPECT_TRUE(window.started.empty());

    // A picked updater that cannot start leaves the program open and says nothing.
    PutUpdaterBeside(data);
    window.dialogs.replies.push_back(MessageReply::Yes);
    ClickAt(f.BtnUpdate, QPoint(5, 5));
    // The attempt is recorded although it returned false. The one message counted below is the
    // question answered Yes, so no second message told of the failure.
    EXPECT_EQ(window.started.size(), 1u);
    EXPECT_FALSE(f.Closing());
    EXPECT_EQ(window.dialogs.messages.size(), 1u);
}

TEST(Launcher, QuestionMarkButtonShowsTheAboutBoxWithTheShownVersion)
{
    TestData data;
    LauncherWindow window(data);
    TForm1 &f = *window.form;
    // A version unlike the built-in one shows that the box takes its text from this label.
    f.LblVersion->setText("9.99");
    QString title, version, date, link;
    QPoint centre;
    // Starts as the form, so the null check below passes only if the handler ran and found no
    // parent.
    QObject *owner = &f;
    // The box is read while it is being shown, so nothing here depends on how long it lives
    // afterwards. The cast relies on Button2 opening no other dialog.
    window.dialogs.onModal = [&](QDialog &dialog) {
        auto &about = static_cast<TTheAbout &>(dialog);
        title = about.LblTitle->text();
        version = about.LblVersion->text();
        date = about.LblDate->text();
        link = about.AboutLink();
        centre = about.frameGeometry().center();
        owner = about.parent();
        return 1;
    };
    ClickAt(f.Button2, QPoint(5, 5));
    EXPECT_EQ(window.dialogs.modalCount, 1);
    EXPECT_EQ(title, "Pixmure");
    EXPECT_EQ(version, "9.99");
    EXPECT_EQ(date, "2005.12.25");
    EXPECT_EQ(link, AboutLinkSetting());
    // In the middle of the main window, which does not own it.
    EXPECT_LE((centre - f.frameGeometry().center()).manhattanLength(), 1);
    EXPECT_EQ(owner, nullptr);
    // The second showing must follow the window to its new place, so a position kept from the
    // first would fail.
    f.move(100, 50);
    ClickAt(f.Button2, QPoint(5, 5));
    EXPECT_EQ(window.dialogs.modalCount, 2);
    // One pixel is allowed because QRect::center rounds: a width of 500 from x 0 gives 249.
    EXPECT_LE((centre - f.frameGeometry().center()).manhattanLength(), 1);
}
