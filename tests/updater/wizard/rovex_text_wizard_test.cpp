// The wizard built with the text page view (Windows): the same page request, evaluation and
// download as with the web view.
#include "../../support/test_files.h"
#include "local_http_server.h"
#include "wizard_fixture.h"

#include "updater/download_texts.h"
#include "updater/wizard/rovex_main_window.h"
#include "updater/wizard/text_page_view.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Holds what one wizard needs: a folder, a server, scripted answers and the window. A test calls
// Open with the page's body, then checks the window, the boxes asked and the files.
class RovexTextWizard : public testing::Test {
protected:
    QTemporaryDir dir;
    LocalHttpServer server;
    ScriptedDialogs dialogs;
    // Declared after dir, server and dialogs, so it is destroyed before them; the window was given
    // a pointer to dialogs.
    std::unique_ptr<TMain> window;
    QStringList opened;
    QString target;
    QString rovexFolder;
    QByteArray payload;

    void SetUp() override
    {
        ASSERT_TRUE(server.Listening());
        rovexFolder = dir.filePath("rovex");
        QDir().mkpath(rovexFolder);
        target = dir.filePath(QString::fromUtf8("내 프로그램/Quorvel.exe"));
        WriteFile(target, "old program");
        // The loop yields 67,890 bytes: 3000 times 18 for the words, 3000 line breaks and 10,890
        // digits.
        for (int i = 0; i < 3000; ++i)
            payload += "new program bytes " + QByteArray::number(i) + '\n';
        server.Serve("/files/update.exe", {200, "application/octet-stream", payload});
    }

    void Open(const QByteArray &body)
    {
        server.Serve("/rovexadb/href.html", {200, "text/html; charset=utf-8",
                                             "<html><head><title>Rovexa</title></head><body>" + body + "</body></html>"});
        RovexOptions options;
        options.pageAddress = server.Url("/rovexadb/href.html");
        options.programFolder = rovexFolder;
        options.dialogs = &dialogs;
        // Records the path instead of starting a program.
        options.openTarget = [this](const QString &path, QString *) {
            opened << path;
            return true;
        };
        window = std::make_unique<TMain>(QStringList{"Gravlen", "1.37", target}, options);
        // The spy must exist before show, or an early signal would be missed.
        QSignalSpy evaluated(window.get(), &TMain::pageEvaluated);
        window->show();
        ASSERT_TRUE(evaluated.wait(30000)) << "the page was not evaluated";
    }
};

TEST_F(RovexTextWizard, ThePageIsAskedForOnceAndShownInTheTextView)
{
    Open("<p>DATA, 1.38, " + server.Url("/files/update.exe").toLatin1() + "</p><h3>Quorvel 1.38</h3>");
    // Equality with a one-item list proves both the single request and the order of the query
    // values.
    EXPECT_EQ(server.Requests().filter("/rovexadb/"), QStringList{"/rovexadb/href.html?title=Gravlen&ver=1.37&uver=5"});
    EXPECT_EQ(window->Browser->geometry(), QRect(0, 45, 429, 181));
    EXPECT_TRUE(window->Browser->toPlainText().contains("Quorvel 1.38"));
    EXPECT_EQ(window->DownloadSource, server.Url("/files/update.exe"));
    EXPECT_TRUE(window->BtnDownload->isEnabled());
    EXPECT_EQ(window->LogLines().value(0), QString::fromUtf8("페이지 로드 완료."));
}

TEST_F(RovexTextWizard, DownloadWithItsDigestReplacesTheTarget)
{
    // Taken from the payload itself, so the page's item matches what the server sends.
    const QByteArray digest = QCryptographicHash::hash(payload, QCryptographicHash::Sha256).toHex();
    Open("DATA, 1.38, " + server.Url("/files/update.exe").toLatin1() + ", sha256:" + digest);
    ASSERT_TRUE(window->BtnDownload->isEnabled());
    window->BtnDownload->click();
    EXPECT_TRUE(dialogs.asked.empty()) << dialogs.asked.front().text.toStdString();
    EXPECT_EQ(ReadFile(target), payload);
    // Hidden files count too, so a leftover with a leading dot would show.
    EXPECT_TRUE(QDir(rovexFolder).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(window->LogLines().value(0), QString::fromUtf8("업데이트 작업 완료. 하단의 [Finish]을 눌러주세요."));

    // After a finished job the Cancel button asks about returning to the program; Yes hands the
    // target to openTarget.
    dialogs.replies = {WizardReply::Yes};
    window->BtnCancel->click();
    EXPECT_EQ(opened, QStringList{target});
}

TEST_F(RovexTextWizard, APageWithoutTheItemsOffersNothingAndSaysSo)
{
    // Set before Open, because the box appears while the page is evaluated, inside that call.
    dialogs.replies = {WizardReply::Ok};
    // Two words make fewer than the three items a page needs.
    Open("just text");
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].icon, WizardIcon::Error);
    EXPECT_FALSE(window->BtnDownload->isEnabled());
    EXPECT_EQ(ReadFile(target), "old program");
}

} // namespace
