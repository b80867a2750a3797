// Rovex in English: with the English catalogue installed no text of the wizard, its log and its
// message boxes holds Hangul, in each state of the wizard.
#include "../../support/shown_texts.h"
#include "../../support/test_files.h"
#include "base/ui_language.h"
#include "local_http_server.h"
#include "updater/wizard/rovex_main_window.h"
#include "wizard_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

namespace {

class EnglishWizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(webEngineReady);
        ASSERT_TRUE(server.Listening());
        ASSERT_EQ(InstallLanguage(UiLanguage::English, QUORVEL_BIN_DIR, english), QString());
        target = dir.filePath("Quorvel");
        WriteFile(target, "old program");
        QDir().mkpath(dir.filePath("rovex"));
        QByteArray payload;
        for (int i = 0; i < 2000; ++i)
            payload += "new program bytes\n";
        server.Serve("/files/update.exe", {200, "application/octet-stream", payload, 4096, 30});
        server.Serve("/files/gone.exe", {404, "text/plain", "no such file"});
        server.Serve("/files/page.exe", {200, "text/html", "<html><body>sorry</body></html>"});
    }
    void TearDown() override { window.reset(); }

    // The wizard on a page with this body; its texts before the page came, then after it.
    void Open(const QByteArray &body)
    {
        server.Serve("/rovexadb/href.html", {200, "text/html; charset=utf-8", "<html><body>" + body + "</body></html>"});
        RovexOptions options;
        options.pageAddress = server.Url("/rovexadb/href.html");
        options.programFolder = dir.filePath("rovex");
        options.dialogs = &dialogs;
        options.openTarget = [](const QString &, QString *error) {
            *error = "refused";
            return false;
        };
        window = std::make_unique<TMain>(QStringList{"Gravlen", "1.37", target}, options);
        seen += ShownTextsOf(*window);
        QSignalSpy evaluated(window.get(), &TMain::pageEvaluated);
        window->show();
        ASSERT_TRUE(evaluated.wait(30000)) << "the page was not evaluated";
        Look();
    }
    void Look()
    {
        if (window)
            seen += ShownTextsOf(*window);
        for (const WizardMessage &message : dialogs.asked)
            seen << "box: " + message.text << "box caption: " + message.caption;
    }
    void ExpectEnglish(const QStringList &expected)
    {
        EXPECT_TRUE(KoreanTextsAmong(seen).isEmpty()) << " still in Korean:\n" << KoreanTextsAmong(seen).toStdString();
        const QString all = seen.join('\n');
        for (const QString &text : expected)
            EXPECT_TRUE(all.contains(text)) << text.toStdString() << " not among\n" << all.toStdString();
    }

    QObject english;
    QTemporaryDir dir;
    LocalHttpServer server;
    ScriptedDialogs dialogs;
    std::unique_ptr<TMain> window;
    QString target;
    QStringList seen;
};

} // namespace

TEST_F(EnglishWizardTest, RefusalWithoutItsArguments)
{
    dialogs.replies = {WizardReply::Ok};
    EXPECT_FALSE(CheckRovexStart({"Gravlen", ""}, dialogs));
    Look();
    ExpectEnglish({"This program cannot run on its own.", "Rovexa, revision 5"});
}

TEST_F(EnglishWizardTest, LoadingReadyDownloadingDoneAndTheReturnQuestion)
{
    Open("DATA 1.38 " + server.Url("/files/update.exe").toLatin1());
    // The job runs inside click(), so its passing states are caught by looking at each inserted
    // log line.
    QObject::connect(window.get(), &TMain::logLineInserted, window.get(), [this] { Look(); });
    window->BtnDownload->click();
    Look();
    // Yes answers the return question, Ok the box after the refused opening.
    dialogs.replies = {WizardReply::Yes, WizardReply::Ok};
    window->close();
    Look();
    ExpectEnglish({"The Halvern common updater - Rovexa (release 5)", "Loading...", "Page loaded.", "Finding the resource",
                   "Downloading data : about ", "Replaced the file", "Update complete. Press [Finish] below.",
                   "Close the updater and return to Gravlen?", "Finishing the wizard...", "Could not open it!"});
}

TEST_F(EnglishWizardTest, APageWithoutAFileAFailedDownloadAndAStoppedOne)
{
    dialogs.replies = {WizardReply::Ok};
    Open("DATA");
    ExpectEnglish({"The page does not name a file to download (items found: 1)"});

    Open("DATA 1.38 " + server.Url("/files/gone.exe").toLatin1());
    dialogs.replies = {WizardReply::Ok};
    window->BtnDownload->click();
    Look();
    ExpectEnglish(
        {"Error - a problem occurred while downloading the file", "The server answered HTTP 404", "The update failed!"});

    seen.clear();
    dialogs.asked.clear();
    Open("DATA 1.38 " + server.Url("/files/update.exe").toLatin1());
    bool asked = false;
    QObject::connect(window.get(), &TMain::logLineInserted, window.get(), [&](const QString &line) {
        if (!asked && line.contains("Downloading data")) {
            asked = true;
            QTimer::singleShot(0, window.get(), [&] {
                window->close();
                Look();
            });
        }
    });
    dialogs.replies = {WizardReply::Ok, WizardReply::Ok};
    window->BtnDownload->click();
    Look();
    ASSERT_TRUE(asked);
    ExpectEnglish({"Press [OK] to stop the download and go back.", "Question", "Stopping...", "The user cancelled the update.",
                   "The user stopped the download"});
}

TEST_F(EnglishWizardTest, ARefusedAnswerIsToldInEnglish)
{
    Open("DATA 1.38 " + server.Url("/files/page.exe").toLatin1());
    dialogs.replies = {WizardReply::Ok};
    window->BtnDownload->click();
    Look();
    ExpectEnglish(
        {"The server sent a web page (text/html) instead of the file. The file was not replaced", "The update failed!"});
}

TEST_F(EnglishWizardTest, AFileThatCannotBeOpenedIsToldInEnglish)
{
    QString error;
    EXPECT_FALSE(OpenTargetFile(dir.filePath("no such file"), &error));
    EXPECT_EQ(error, "The file cannot be found.");
}
