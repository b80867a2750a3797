/*
 * Drives the download wizard's window through complete runs against a local server and checks the
 * boxes, log lines, buttons and files that result. A test registers files, sets its options and
 * the replies to coming boxes, calls Open to load the page, then clicks. The download click
 * returns only when the job is over, because the job runs the event loop inside it; actions meant
 * for the middle of a job are therefore planted beforehand with WhenTheDownloadRuns. Parameterised
 * fixtures repeat one run over several pages, digests and questions, and another adds a second
 * process that shares the download folder.
 */
#include "../../support/test_files.h"
#include "local_http_server.h"
#include "updater/download_lock.h"
#include "updater/download_texts.h"
#include "updater/rovex_start.h"
#include "updater/wizard/rovex_main_window.h"
#include "wizard_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>

#include <deque>
#include <functional>
#include <memory>

namespace {

// The red border is there to be removed: WindowAsDesigned reads the body's border style back and
// expects none.
QByteArray Page(const QByteArray &body)
{
    return "<html><head><title>Rovexa</title></head><body style=\"border: 2px solid red\">" + body + "</body></html>";
}

// State shared by a test and its window. The window works with the dialogs pointer and the
// callback that Open hands it, so the fixture's members have to outlive it. A test that changes
// shownDialogs or stallTimeoutMs must do so before Open, which copies them into the options.
class RovexWindowTest : public testing::Test {
protected:
    QTemporaryDir dir;
    LocalHttpServer server;
    ScriptedDialogs dialogs;
    std::unique_ptr<TMain> window;
    QStringList opened;
    QString target;
    QString rovexFolder;
    QByteArray payload;
    WizardDialogs *shownDialogs = &dialogs; // the boxes the next Open() gives the window
    int stallTimeoutMs = DefaultStallTimeoutMs;

    void SetUp() override
    {
        ASSERT_TRUE(webEngineReady);
        ASSERT_TRUE(server.Listening());
        rovexFolder = dir.filePath("rovex");
        QDir().mkpath(rovexFolder);
        target = dir.filePath("my apps/Quorvel");
        WriteFile(target, "old program");
        // Gives the old program the execute bit, so that DownloadReplacesTheTargetAndLogsTheJob
        // can tell whether the replacement keeps it.
        QFile::setPermissions(target, QFile::permissions(target) | QFile::ExeOwner | QFile::ExeUser);
        // 67,890 bytes in all. Every line differs, so a lost, doubled or misplaced piece changes
        // the comparison with the payload.
        for (int i = 0; i < 3000; ++i)
            payload += "new program bytes " + QByteArray::number(i) + '\n';
        server.Serve("/files/update.exe", {200, "application/octet-stream", payload});
    }

    // The window goes first, while the server, the dialogs and the list its callback writes to
    // still exist. Left to member order, opened and the other members declared after window would
    // be destroyed before it.
    void TearDown() override { window.reset(); }

    QString FileUrl() const { return server.Url("/files/update.exe"); }

    // Shows the wizard on the page with the given body and waits for its evaluation.
    void Open(const QByteArray &body, const QStringList &arguments = {})
    {
        server.Serve("/rovexadb/href.html", {200, "text/html; charset=utf-8", Page(body)});
        RovexOptions options;
        options.pageAddress = server.Url("/rovexadb/href.html");
        options.programFolder = rovexFolder;
        options.dialogs = shownDialogs;
        options.stallTimeoutMs = stallTimeoutMs;
        options.clock = [] { return QTime(15, 4, 5); };
        options.openTarget = [this](const QString &path, QString *) {
            opened << path;
            return true;
        };
        // An empty list means the usual three arguments: title, version and target file.
        window = std::make_unique<TMain>(arguments.isEmpty() ? QStringList{"Gravlen", "1.37", target} : arguments, options);
        // Set up before show, since the page may be evaluated soon after and the wait would miss a
        // signal already sent.
        QSignalSpy evaluated(window.get(), &TMain::pageEvaluated);
        window->show();
        ASSERT_TRUE(evaluated.wait(30000)) << "the page was not evaluated";
    }

    QStringList RovexFolderFiles() const { return QDir(rovexFolder).entryList(QDir::Files | QDir::Hidden); }
    // One string of the download targets asked for; it is empty when the job never reached the
    // server.
    QString FileRequests() const { return server.Requests().filter("/files/").join(' '); }

    // The job failed with one warning box, left the target and the Rovex folder as they were.
    void ExpectFailedJob(const QString &boxStart)
    {
        // A failed ASSERT leaves only this helper, not the test. Callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE so that they stop too, before they read asked[0].
        ASSERT_EQ(dialogs.asked.size(), 1u);
        EXPECT_EQ(dialogs.asked[0].caption, QString::fromUtf8("오류 - 파일을 받는 중 문제가 발생했습니다"));
        EXPECT_EQ(dialogs.asked[0].icon, WizardIcon::Warning);
        EXPECT_TRUE(dialogs.asked[0].text.startsWith(boxStart)) << dialogs.asked[0].text.toStdString();
        EXPECT_FALSE(dialogs.asked[0].text.contains("http")) << dialogs.asked[0].text.toStdString();
        EXPECT_EQ(ReadFile(target), "old program");
        EXPECT_TRUE(RovexFolderFiles().isEmpty()) << RovexFolderFiles().join(' ').toStdString();
        // The log has its newest line first, so index 0 is the outcome of the job.
        EXPECT_EQ(window->LogLines().value(0), QString::fromUtf8("업데이트 작업에 실패했습니다!"));
        EXPECT_EQ(window->BtnCancel->text(), "Exit");
        EXPECT_FALSE(window->ProgressBar1->isVisible());
    }

    // The stop question was confirmed: the error box followed, the log reads failed, stopped,
    // then the progress line of the given state, and the target is as it was.
    void ExpectStoppedByTheUser(const char *lastState)
    {
        // Two boxes: the question whether to stop, then the error box of the job that ended by it.
        ASSERT_EQ(dialogs.asked.size(), 2u) << dialogs.asked[0].text.toStdString();
        EXPECT_EQ(dialogs.asked[0].caption, QString::fromUtf8("질문"));
        EXPECT_TRUE(dialogs.asked[1].text.startsWith("[OperationCanceledError] ")) << dialogs.asked[1].text.toStdString();
        const QStringList log = window->LogLines();
        ASSERT_GE(log.size(), 3);
        EXPECT_EQ(log[0], QString::fromUtf8("업데이트 작업에 실패했습니다!"));
        EXPECT_EQ(log[1], QString::fromUtf8("사용자가 업데이트를 취소했습니다."));
        EXPECT_TRUE(log[2].contains("] " + QString::fromUtf8(lastState) + " : ")) << log[2].toStdString();
        EXPECT_EQ(window->BtnCancel->text(), "Exit");
        EXPECT_TRUE(window->BtnCancel->isEnabled());
        EXPECT_EQ(ReadFile(target), "old program");
    }

    // Runs the action once, from the event loop, after the log first shows the state.
    void WhenTheDownloadRuns(const std::function<void()> &action, const char *state = "데이터 다운로드 중")
    {
        // The signal comes for each inserted log line and the state can appear many times; the
        // shared flag lets the action run once and lives on with the connection after this
        // function returns.
        auto started = std::make_shared<bool>(false);
        const QString shown = QString::fromUtf8(state);
        QObject::connect(window.get(), &TMain::logLineInserted, window.get(),
                         [this, started, action, shown](const QString &line) {
                             if (!*started && line.contains(shown)) {
                                 *started = true;
                                 // The action may close the window or open a question, so it waits
                                 // until the code inserting the line has returned. With the window
                                 // as context it is dropped if the window goes first.
                                 QTimer::singleShot(0, window.get(), action);
                             }
                         });
    }

    // Turns the asynchronous answer of the page into a return value by running the event loop
    // until the callback has set done, for ten seconds at most.
    QString JavaScript(const QString &script)
    {
        QVariant result;
        bool done = false;
        window->Browser->page()->runJavaScript(script, [&](const QVariant &value) {
            result = value;
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
        return result.toString();
    }
};

TEST_F(RovexWindowTest, WindowAsDesigned)
{
    Open("DATA, 1.38, " + FileUrl().toLatin1());
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("The Halvern 공통 업데이터 - Rovexa (배포5)"));
    EXPECT_EQ(window->size(), QSize(429, 296));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window->LblName->text(), "Gravlen");
    EXPECT_EQ(window->LblVer->text(), "1.37");
    EXPECT_EQ(window->LblName->font().pixelSize(), 21);
    EXPECT_EQ(window->TargetFile, target);
    // The bands fill the window without gaps: 45 for the top panel, 181 for the page, 29 for the
    // log and 41 for the bottom panel give the height of 296.
    EXPECT_EQ(window->Panel1->geometry(), QRect(0, 0, 429, 45));
    EXPECT_EQ(window->Panel2->geometry(), QRect(0, 255, 429, 41));
    EXPECT_EQ(window->Memo1->geometry(), QRect(0, 226, 429, 29));
    EXPECT_EQ(window->Browser->geometry(), QRect(0, 45, 429, 181));
    EXPECT_EQ(window->ProgressBar1->geometry(), QRect(9, 12, 248, 17));
    EXPECT_EQ(window->BtnCancel->size(), QSize(75, 25));
    EXPECT_EQ(window->BtnDownload->size(), QSize(75, 25));
    EXPECT_LT(window->BtnDownload->x(), window->BtnCancel->x());
    EXPECT_TRUE(window->Memo1->font().bold());
    EXPECT_TRUE(window->Memo1->isReadOnly());
    EXPECT_FALSE(window->ProgressBar1->isVisible());
    EXPECT_EQ(window->BtnCancel->text(), "Cancel");
    // The request went out once, with the query values.
    const QStringList pages = server.Requests().filter("/rovexadb/href.html");
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0], "/rovexadb/href.html?title=Gravlen&ver=1.37&uver=5");
    // The page shows without its frame.
    EXPECT_EQ(JavaScript("document.body.style.borderStyle"), "none");
}

TEST_F(RovexWindowTest, QueryValuesArePercentEncoded)
{
    // Four words, so the page has enough items and no box appears; the name holds a blank, an
    // ampersand and an equals sign.
    Open("nothing here at all", {"My App&uver=9", "1.0 beta", target});
    const QStringList pages = server.Requests().filter("/rovexadb/href.html");
    ASSERT_EQ(pages.size(), 1);
    // Unencoded, the name would end at the ampersand and add a uver=9 of its own. Blanks have to
    // arrive as %20, not as a plus sign.
    EXPECT_EQ(pages[0], "/rovexadb/href.html?title=My%20App%26uver%3D9&ver=1.0%20beta&uver=5");
}

TEST_F(RovexWindowTest, DownloadReplacesTheTargetAndLogsTheJob)
{
    Open("DATA, 1.38, " + FileUrl().toLatin1());
    EXPECT_TRUE(window->BtnDownload->isEnabled());
    EXPECT_EQ(window->BtnDownload->text(), "Download");
    EXPECT_EQ(window->DownloadSource, FileUrl());
    EXPECT_EQ(window->LogLines().value(0), QString::fromUtf8("페이지 로드 완료."));
    // A foreign file in the shared folder, written before the job to show that its cleaning
    // removes nothing but its own file.
    WriteFile(rovexFolder + "/other.tmp", "someone else's");

    window->BtnDownload->click();

    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(ReadFile(target), payload);
    EXPECT_TRUE(QFileInfo(target).isExecutable()) << "the program keeps its executable bit";
    EXPECT_EQ(QDir(dir.filePath("my apps")).entryList(QDir::Files | QDir::Hidden), QStringList{"Quorvel"});
    EXPECT_EQ(RovexFolderFiles(), QStringList{"other.tmp"}) << "update.tmp is gone, nothing else touched";

    const QStringList log = window->LogLines();
    ASSERT_GE(log.size(), 4);
    EXPECT_EQ(log[0], QString::fromUtf8("업데이트 작업 완료. 하단의 [Finish]을 눌러주세요."));
    EXPECT_EQ(log[1], QString::fromUtf8("임시 파일을 정리하고 교체하였습니다."));
    // Whole kilobytes, rounded down: 67,890 / 1024 gives 66.
    const quint32 kb = payload.size() / 1024;
    EXPECT_EQ(log[2],
              QString::fromUtf8("[%1] 데이터 다운로드 완료 : 약 %2 KB / %2 KB").arg(LongTimeText(QTime(15, 4, 5))).arg(kb));
    // The last entry is the job's first line, with both amounts still 0.
    EXPECT_EQ(log.last(), QString::fromUtf8("[%1] 리소스 검색중 : 약 0 KB / 0 KB").arg(LongTimeText(QTime(15, 4, 5))));
    EXPECT_FALSE(log.filter(QString::fromUtf8("] 데이터 다운로드 중 : 약 ")).isEmpty()) << log.join('\n').toStdString();
    // The job starts with an empty log; the line from the page load must be gone.
    EXPECT_FALSE(log.contains(QString::fromUtf8("페이지 로드 완료.")));
    EXPECT_EQ(window->BtnCancel->text(), "Finish");
    EXPECT_TRUE(window->BtnCancel->isEnabled());
    EXPECT_FALSE(window->BtnDownload->isEnabled());
    EXPECT_FALSE(window->ProgressBar1->isVisible());
    EXPECT_FALSE(window->DownloadActive);

    // Closing asks to return to the program; Yes opens the replaced target.
    dialogs.replies = {WizardReply::Yes};
    QSignalSpy closed(window.get(), &TMain::wizardClosed);
    window->BtnCancel->click();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, QString::fromUtf8("업데이터를 닫고 Gravlen(으)로 복귀하시겠습니까?"));
    EXPECT_EQ(dialogs.asked[0].caption, QString::fromUtf8("마법사를 마칩니다..."));
    EXPECT_EQ(dialogs.asked[0].buttons, WizardButtons::YesNoCancel);
    EXPECT_EQ(opened, QStringList{target});
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(closed.count(), 1);
}

// The two flags are apart because the page settles two things: whether a source is taken and
// whether the button is offered. In the body %2 stands for the same address with https.
struct PageCase {
    const char *name;
    QByteArray body; // %1 stands for the file's address
    bool namesSource;
    bool enablesDownload;
};

// googletest finds this by name and prints the case's name instead of the bytes of the struct.
void PrintTo(const PageCase &c, std::ostream *out)
{
    *out << c.name;
}

class RovexPageTest : public RovexWindowTest, public testing::WithParamInterface<PageCase> {};

// Both placeholders are filled in before Open, since the server's port is known only at run time.
TEST_P(RovexPageTest, PageDecidesSourceAndDownload)
{
    const PageCase &c = GetParam();
    QByteArray body = c.body;
    body.replace("%1", FileUrl().toLatin1());
    const QString httpsUrl = QString(FileUrl()).replace("http://", "https://");
    body.replace("%2", httpsUrl.toLatin1());
    Open(body);
    EXPECT_EQ(window->DownloadSource.isEmpty(), !c.namesSource) << window->DownloadSource.toStdString();
    EXPECT_EQ(window->BtnDownload->isEnabled(), c.enablesDownload);
    EXPECT_EQ(window->BtnDownload->text(), "Download");
    // Newest first: the loaded line stands above the loading line, and nothing else was logged.
    EXPECT_EQ(window->LogLines(), QStringList{QString::fromUtf8("페이지 로드 완료.")} << QString::fromUtf8("로드 중..."));
    EXPECT_TRUE(dialogs.asked.empty());
}

// In SmallLetterData the word is not the capital DATA, so no source is taken, yet the address
// still enables the button. In DataWithoutAddress the source is filled with a word that is no
// address, and the button stays off. The quoted item keeps its comma, blanks and doubled quotes
// together, so the address remains the third item.
INSTANTIATE_TEST_SUITE_P(Pages, RovexPageTest,
                         testing::Values(PageCase{"Commas", "DATA,1.38,%1", true, true},
                                         PageCase{"LineBreaks", "DATA<br>1.38<br>%1<p>more text</p>", true, true},
                                         PageCase{"QuotedItemOne", "DATA \"1.38, the \"\"big\"\" one\" %1", true, true},
                                         PageCase{"NoData", "<p>No new version today.</p>", false, false},
                                         PageCase{"SmallLetterData", "data 1.38 %1", false, true},
                                         PageCase{"DataWithoutAddress", "DATA 1.38 nothing", true, false},
                                         PageCase{"HttpsOnly", "DATA 1.38 %2", true, true},
                                         // An address must begin with the scheme; holding "http://" somewhere is not enough.
                                         PageCase{"LocalFileHoldingHttp", "DATA 1.38 file:///etc/hostname#http://", true, false},
                                         PageCase{"DataHoldingHttp", "DATA 1.38 data:text/plain,x#http://", true, false},
                                         PageCase{"ResourceHoldingHttp", "DATA 1.38 qrc:/x#http://", true, false},
                                         PageCase{"NoSchemeHoldingHttp", "DATA 1.38 127.0.0.1/x?http://", true, false}),
                         [](const testing::TestParamInfo<PageCase> &info) { return std::string(info.param.name); });

TEST_F(RovexWindowTest, APageOfFewerThanThreeItemsIsReportedAndChangesNothing)
{
    // The box comes up during Open, so its reply has to be ready before.
    dialogs.replies = {WizardReply::Ok};
    Open("DATA 1.38");
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].caption, "Update Wizard");
    EXPECT_EQ(dialogs.asked[0].icon, WizardIcon::Error);
    // The evaluation broke off before changing anything: the button keeps its first caption and
    // the log its single loading line.
    EXPECT_EQ(window->BtnDownload->text(), "Loading...");
    EXPECT_FALSE(window->BtnDownload->isEnabled());
    EXPECT_EQ(window->LogLines(), QStringList{QString::fromUtf8("로드 중...")});
}

TEST_F(RovexWindowTest, HttpsItemIsOfferedAndAFailureShowsNoAddress)
{
    // The server speaks plain HTTP. A TLS greeting starts with a byte that is no capital letter,
    // so the server hangs up and the job fails without needing a certificate.
    const QString httpsUrl = QString(FileUrl()).replace("http://", "https://");
    Open("DATA 1.38 " + httpsUrl.toLatin1());
    ASSERT_TRUE(window->BtnDownload->isEnabled());
    EXPECT_EQ(window->DownloadSource, httpsUrl);
    dialogs.replies = {WizardReply::Ok};
    window->BtnDownload->click();

    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].caption, QString::fromUtf8("오류 - 파일을 받는 중 문제가 발생했습니다"));
    EXPECT_EQ(dialogs.asked[0].icon, WizardIcon::Warning);
    EXPECT_TRUE(dialogs.asked[0].text.startsWith('[')) << dialogs.asked[0].text.toStdString();
    EXPECT_FALSE(dialogs.asked[0].text.contains("127.0.0.1")) << dialogs.asked[0].text.toStdString();
    EXPECT_EQ(ReadFile(target), "old program");
    EXPECT_EQ(window->LogLines().value(0), QString::fromUtf8("업데이트 작업에 실패했습니다!"));
    EXPECT_TRUE(RovexFolderFiles().isEmpty());
}

TEST_F(RovexWindowTest, NotFoundShowsTheStatusAndItsReasonWithoutTheAddress)
{
    // No file is registered under this path, so the server answers 404.
    Open("DATA 1.38 " + server.Url("/files/missing.exe").toLatin1());
    dialogs.replies = {WizardReply::Ok};
    window->BtnDownload->click();

    ASSERT_NO_FATAL_FAILURE(ExpectFailedJob("[ContentNotFoundError] "));
    EXPECT_TRUE(dialogs.asked[0].text.contains("HTTP 404 Not Found")) << dialogs.asked[0].text.toStdString();
    EXPECT_FALSE(window->BtnDownload->isEnabled());
}

TEST_F(RovexWindowTest, ABodyShorterThanItsContentLengthFails)
{
    // Sends 33,945 bytes but declares 67,890, then closes the connection cleanly. The close looks
    // normal, so the declared length is what gives the missing half away.
    server.Serve("/files/update.exe", {200, "application/octet-stream", payload.left(payload.size() / 2), 0, 0, payload.size()});
    Open("DATA 1.38 " + FileUrl().toLatin1());
    dialogs.replies = {WizardReply::Ok};
    window->BtnDownload->click();
    ASSERT_NO_FATAL_FAILURE(ExpectFailedJob("["));
}

TEST_F(RovexWindowTest, AStallIsReportedAsAStall)
{
    // Headers and a little data, then nothing on an open connection.
    server.Serve("/files/update.exe", {200, "application/octet-stream", payload.left(3000), 0, 0, payload.size(), true});
    // Open copies this into the options, so it is set before. 1000 ms is the one second named in
    // the box text below.
    stallTimeoutMs = 1000;
    Open("DATA 1.38 " + FileUrl().toLatin1());
    dialogs.replies = {WizardReply::Ok};
    window->BtnDownload->click();

    ASSERT_NO_FATAL_FAILURE(ExpectFailedJob("[TimeoutError] "));
    EXPECT_TRUE(dialogs.asked[0].text.contains(QString::fromUtf8("1초 동안 받은 데이터가 없어")))
        << dialogs.asked[0].text.toStdString();
    EXPECT_FALSE(window->LogLines().contains(QString::fromUtf8("사용자가 업데이트를 취소했습니다.")));
}

TEST_F(RovexWindowTest, AStopDuringAStallEndsTheJobWithoutWaitingForData)
{
    // The headers, then nothing on an open connection.
    server.Serve("/files/update.exe", {200, "application/octet-stream", "", 0, 0, payload.size(), true});
    stallTimeoutMs = 30000; // only the stop can end this job in the test's time
    Open("DATA 1.38 " + FileUrl().toLatin1());
    // No byte of the body is sent, so the state of data arriving would not come; the action waits
    // for the state that starts the download.
    WhenTheDownloadRuns([&] { window->close(); }, "데이터 다운로드 시작");
    // The first Ok confirms the stop, the second answers the error box that follows.
    dialogs.replies = {WizardReply::Ok, WizardReply::Ok};
    QSignalSpy closed(window.get(), &TMain::wizardClosed);
    window->BtnDownload->click();

    ASSERT_NO_FATAL_FAILURE(ExpectStoppedByTheUser("데이터 다운로드 시작"));
    EXPECT_TRUE(RovexFolderFiles().isEmpty());
    // The close that was asked for in the middle of the job takes effect after it, and once.
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(RovexWindowTest, StopConfirmedMidDownloadLeavesTheTargetAndNoTemporaryFile)
{
    // 34 chunks of up to 2048 bytes, 40 ms apart, take about 1.4 seconds, enough time to stop the
    // job in the middle.
    server.Serve("/files/update.exe", {200, "application/octet-stream", payload, 2048, 40});
    Open("DATA 1.38 " + FileUrl().toLatin1());
    WriteFile(rovexFolder + "/other.tmp", "someone else's");

    // At the first data report the user closes the window and confirms the stop.
    QString captionWhileStopping;
    WhenTheDownloadRuns([&] {
        window->close();
        // Read right after close returns, while the job is still winding down; later the caption
        // turns to Exit.
        captionWhileStopping = window->BtnCancel->text();
    });
    dialogs.replies = {WizardReply::Ok, WizardReply::Ok};
    QSignalSpy closed(window.get(), &TMain::wizardClosed);
    window->BtnDownload->click();

    ASSERT_NO_FATAL_FAILURE(ExpectStoppedByTheUser("데이터 다운로드 중"));
    EXPECT_EQ(dialogs.asked[0].text, QString::fromUtf8("다운로드를 중단하고 되돌리려면 [확인]을 누르세요.\r\r\n"
                                                       "(나중에도 다시 업데이트를 실행할 수 있습니다.)"));
    EXPECT_EQ(dialogs.asked[0].buttons, WizardButtons::OkCancel);
    EXPECT_EQ(captionWhileStopping, "Stopping...");
    EXPECT_EQ(RovexFolderFiles(), QStringList{"other.tmp"});
    EXPECT_EQ(closed.count(), 1) << "the program ends once the stopped job has returned";
}

TEST_F(RovexWindowTest, CancellingTheStopQuestionLetsTheDownloadFinish)
{
    // Nine chunks 20 ms apart: long enough for the question, short enough to wait for the end.
    server.Serve("/files/update.exe", {200, "application/octet-stream", payload, 8192, 20});
    Open("DATA 1.38 " + FileUrl().toLatin1());
    QString captionAfterCancel;
    bool activeAfterCancel = false;
    WhenTheDownloadRuns([&] {
        window->close();
        // Both are captured inside the action, because the finished job changes them before click
        // returns.
        captionAfterCancel = window->BtnCancel->text();
        activeAfterCancel = window->DownloadActive;
    });
    dialogs.replies = {WizardReply::Cancel};
    window->BtnDownload->click();

    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].caption, QString::fromUtf8("질문"));
    EXPECT_EQ(captionAfterCancel, "Cancel");
    EXPECT_TRUE(activeAfterCancel);
    EXPECT_EQ(ReadFile(target), payload);
    EXPECT_EQ(window->BtnCancel->text(), "Finish");
    EXPECT_TRUE(window->isVisible());
}

TEST_F(RovexWindowTest, APageLoadedAgainDuringADownloadOffersNoSecondOne)
{
    server.Serve("/files/update.exe", {200, "application/octet-stream", payload, 2048, 40});
    Open("DATA 1.38 " + FileUrl().toLatin1());
    int evaluationsDuringJob = 0;
    bool enabledDuringJob = false;
    // The reload starts once data flows; its evaluation then falls into the running job, which the
    // handler below counts.
    WhenTheDownloadRuns([&] { window->Browser->reload(); });
    QObject::connect(window.get(), &TMain::pageEvaluated, window.get(), [&] {
        if (window->JobRunning()) {
            ++evaluationsDuringJob;
            enabledDuringJob = enabledDuringJob || window->BtnDownload->isEnabled();
        }
    });
    window->BtnDownload->click();

    EXPECT_EQ(evaluationsDuringJob, 1) << "the page was not loaded again while the job ran";
    EXPECT_FALSE(enabledDuringJob);
    EXPECT_FALSE(window->BtnDownload->isEnabled());
    EXPECT_EQ(window->BtnCancel->text(), "Finish");
    EXPECT_EQ(ReadFile(target), payload);
    EXPECT_TRUE(window->LogLines().contains(QString::fromUtf8("페이지 로드 완료.")));

    // After the job only a new evaluation offers Download again.
    QSignalSpy evaluated(window.get(), &TMain::pageEvaluated);
    window->Browser->reload();
    ASSERT_TRUE(evaluated.wait(30000));
    EXPECT_TRUE(window->BtnDownload->isEnabled());
}

// fetched is separate from replaces: a wrong digest shows only after the download, a malformed one
// stops the job before any request. boxPart is read for failing cases only.
struct DigestCase {
    const char *name;
    QByteArray item; // the page's fourth item; <right>, <wrong> stand for hex digests, <RIGHT>, <WRONG> in capitals
    bool replaces;
    const char *boxPart; // what the error box says, when it fails
    bool fetched;        // whether the file was requested at all
};

void PrintTo(const DigestCase &c, std::ostream *out)
{
    *out << c.name;
}

class RovexDigestTest : public RovexWindowTest, public testing::WithParamInterface<DigestCase> {};

TEST_P(RovexDigestTest, DigestItemDecidesTheReplacement)
{
    const DigestCase &c = GetParam();
    const QByteArray right = QCryptographicHash::hash(payload, QCryptographicHash::Sha256).toHex();
    // A real digest of other data: well formed, so the mismatch is the only thing wrong with it.
    const QByteArray wrong = QCryptographicHash::hash("not it", QCryptographicHash::Sha256).toHex();
    QByteArray item = c.item;
    item.replace("<right>", right).replace("<RIGHT>", right.toUpper());
    item.replace("<wrong>", wrong).replace("<WRONG>", wrong.toUpper());
    Open("DATA,1.38," + FileUrl().toLatin1() + "," + item);
    ASSERT_TRUE(window->BtnDownload->isEnabled());
    // A placeholder in the item marks a well-formed digest, so the angle bracket decides what to
    // expect.
    EXPECT_EQ(window->DownloadChecksum.has_value(), c.item.contains('<')) << "a well-formed digest is taken";
    if (!c.replaces)
        dialogs.replies = {WizardReply::Ok};
    window->BtnDownload->click();

    if (c.replaces) {
        EXPECT_TRUE(dialogs.asked.empty());
        EXPECT_EQ(ReadFile(target), payload);
        EXPECT_EQ(window->BtnCancel->text(), "Finish");
    } else {
        ASSERT_NO_FATAL_FAILURE(ExpectFailedJob("["));
        EXPECT_TRUE(dialogs.asked[0].text.contains(QString::fromUtf8(c.boxPart))) << dialogs.asked[0].text.toStdString();
    }
    EXPECT_EQ(!FileRequests().isEmpty(), c.fetched) << FileRequests().toStdString();
}

// TooShort has 8 digits and NotHex has 64 characters of which none is a hex digit, so length and
// alphabet are tried apart. SomethingElse lacks the sha256: prefix; it does not count as a digest,
// and the download goes ahead without one.
INSTANTIATE_TEST_SUITE_P(
    Digests, RovexDigestTest,
    testing::Values(DigestCase{"Matching", "sha256:<right>", true, "", true},
                    DigestCase{"MatchingInCapitals", "SHA256:<RIGHT>", true, "", true},
                    DigestCase{"Wrong", "sha256:<wrong>", false, "SHA-256 값이 페이지의 값과 다릅니다", true},
                    DigestCase{"WrongInCapitals", "SHA256:<WRONG>", false, "SHA-256 값이 페이지의 값과 다릅니다", true},
                    DigestCase{"TooShort", "sha256:0123abcd", false, "64자리 16진수가 아니어서", false},
                    DigestCase{"NotHex", "sha256:" + QByteArray(64, 'z'), false, "64자리 16진수가 아니어서", false},
                    DigestCase{"PrefixOnly", "SHA256:", false, "64자리 16진수가 아니어서", false},
                    DigestCase{"SomethingElse", "notes", true, "", true}),
    [](const testing::TestParamInfo<DigestCase> &info) { return std::string(info.param.name); });

// What the window manager's close box does: Qt's own handling of a close request.
void PressCloseBox(QWidget *window)
{
    QCloseEvent close;
    QCoreApplication::sendEvent(window->windowHandle(), &close);
}

struct QuestionCase {
    const char *name;
    bool duringDownload; // the stop question of a running job, else the return question
    const char *caption;
};

void PrintTo(const QuestionCase &c, std::ostream *out)
{
    *out << c.name;
}

class RovexCloseDuringQuestionTest : public RovexWindowTest, public testing::WithParamInterface<QuestionCase> {};

// The close box pressed while a real question box is open: Qt closes the window without a
// second question. The question, a running job and the program must end with the window.
TEST_P(RovexCloseDuringQuestionTest, TheWindowGoingEndsQuestionJobAndProgram)
{
    const QuestionCase &c = GetParam();
    // Real message boxes instead of scripted replies, as the point is what a modal box does when
    // its window goes.
    QtWizardDialogs boxes;
    shownDialogs = &boxes;
    server.Serve("/files/update.exe", {200, "application/octet-stream", payload, 1024, 40});
    Open("DATA 1.38 " + FileUrl().toLatin1());
    // Possible only now: the window that the boxes belong to is made in Open.
    boxes.SetParent(window.get());
    QSignalSpy closed(window.get(), &TMain::wizardClosed);

    const QString question = QString::fromUtf8(c.caption);
    const QString errorCaption = QString::fromUtf8("오류 - 파일을 받는 중 문제가 발생했습니다");
    bool closeBoxPressed = false;
    bool questionOutlivedItsWindow = false;
    bool errorBoxShown = false;
    QElapsedTimer sinceCloseBox;
    QTimer watcher;
    // Polls every 50 ms, also while a modal box runs its own event loop and the test code below is
    // blocked. It sees the question, presses the close box once, and afterwards only answers boxes
    // that should not have stayed or appeared, noting each kind in a flag.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (box->windowTitle() == errorCaption) {
            errorBoxShown = true;
            box->button(QMessageBox::Ok)->click();
        } else if (box->windowTitle() == question && !closeBoxPressed) {
            closeBoxPressed = true;
            // From here the question has 3000 ms to go with its window before it counts as left
            // over.
            sinceCloseBox.start();
            PressCloseBox(window.get());
        } else if (box->windowTitle() == question && sinceCloseBox.elapsed() > 3000) {
            // Still open without its window: answer it, so that the test shows what follows.
            questionOutlivedItsWindow = true;
            box->button(QMessageBox::Cancel)->click();
        }
    });
    watcher.start(50);

    if (c.duringDownload) {
        // In a job the first close brings up the stop question; click returns when the job has
        // ended.
        WhenTheDownloadRuns([&] { window->close(); });
        window->BtnDownload->click();
    } else {
        // Without a job, close blocks in the return question, so it is started from the event loop
        // that wait runs.
        QTimer::singleShot(0, window.get(), [&] { window->close(); });
        closed.wait(20000);
    }
    watcher.stop();

    EXPECT_TRUE(closeBoxPressed);
    EXPECT_FALSE(questionOutlivedItsWindow);
    EXPECT_FALSE(errorBoxShown) << "no box is left behind the window";
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(closed.count(), 1) << "the program ends with its window";
    EXPECT_EQ(ReadFile(target), "old program");
    EXPECT_TRUE(RovexFolderFiles().isEmpty()) << RovexFolderFiles().join(' ').toStdString();
    EXPECT_TRUE(opened.isEmpty());
    if (c.duringDownload) {
        EXPECT_FALSE(window->JobRunning());
        EXPECT_EQ(window->LogLines().value(0), QString::fromUtf8("업데이트 작업에 실패했습니다!"));
        EXPECT_EQ(window->LogLines().value(1), QString::fromUtf8("사용자가 업데이트를 취소했습니다."));
    }
}

INSTANTIATE_TEST_SUITE_P(Questions, RovexCloseDuringQuestionTest,
                         testing::Values(QuestionCase{"StopQuestion", true, "질문"},
                                         QuestionCase{"ReturnQuestion", false, "마법사를 마칩니다..."}),
                         [](const testing::TestParamInfo<QuestionCase> &info) { return std::string(info.param.name); });

TEST_F(RovexWindowTest, ClosingQuestionNoAndCancel)
{
    Open("DATA 1.38 " + FileUrl().toLatin1());
    // Cancel keeps the window open; the No below closes it without opening the target. The Escape
    // key has to take the same way as the button.
    dialogs.replies = {WizardReply::Cancel};
    window->BtnCancel->click();
    EXPECT_TRUE(window->isVisible());

    dialogs.replies = {WizardReply::No};
    QTest::keyClick(window.get(), Qt::Key_Escape);
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(RovexWindowTest, AFailedOpenShowsTheReasonAndStillCloses)
{
    Open("DATA 1.38 " + FileUrl().toLatin1());
    // The real opener on a target that does not exist.
    window.reset();
    // openTarget stays unset, so the window uses its own opener instead of the recording one from
    // Open.
    RovexOptions options;
    options.pageAddress = server.Url("/rovexadb/href.html");
    options.programFolder = rovexFolder;
    options.dialogs = &dialogs;
    window = std::make_unique<TMain>(QStringList{"Gravlen", "1.37", dir.filePath("gone")}, options);
    QSignalSpy evaluated(window.get(), &TMain::pageEvaluated);
    window->show();
    ASSERT_TRUE(evaluated.wait(30000));
    // Yes asks for the program, Ok answers the box that reports the failed start.
    dialogs.replies = {WizardReply::Yes, WizardReply::Ok};
    window->close();
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[1].caption, QString::fromUtf8("실행 오류가 발생했습니다!"));
    EXPECT_FALSE(dialogs.asked[1].text.isEmpty());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(RovexWindowTest, ThePageClosingItsWindowClosesTheWizard)
{
    Open("DATA 1.38 " + FileUrl().toLatin1());
    // The page's close request goes through the same question as the user's.
    dialogs.replies = {WizardReply::No};
    QSignalSpy closed(window.get(), &TMain::wizardClosed);
    window->Browser->page()->runJavaScript("window.close()");
    ASSERT_TRUE(closed.wait(10000));
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].caption, QString::fromUtf8("마법사를 마칩니다..."));
    EXPECT_FALSE(window->isVisible());
}

// A second job in the same Rovex folder, in a process of its own.
class RovexTwoProcessesTest : public RovexWindowTest {
protected:
    QProcess child;
    QString childTarget;

    void SetUp() override
    {
        // Comes first, as it creates the folder and the payload used here and registers the fast
        // answer that the next call replaces.
        RovexWindowTest::SetUp();
        // Slow enough that the first job is still running when the second starts.
        server.Serve("/files/update.exe", {200, "application/octet-stream", payload, 1024, 30});
    }

    void TearDown() override
    {
        // The child is ended before the base class goes on, so that no job keeps writing into the
        // temporary folder while it is removed.
        if (child.state() != QProcess::NotRunning) {
            child.kill();
            child.waitForFinished(10000);
        }
        RovexWindowTest::TearDown();
    }

    // A new QFileInfo each time, because one object caches the size. A missing file counts as 0.
    qint64 TemporaryFileSize() const { return QFileInfo(rovexFolder + "/update.tmp").size(); }

    // Starts the other process's job and returns once its temporary file holds data.
    void StartTheOtherJob()
    {
        childTarget = dir.filePath("second app/Quorvel");
        WriteFile(childTarget, "second's old program");
        child.start(QStringLiteral(QUORVEL_BIN_DIR "/rovex_download_child"), {FileUrl(), rovexFolder, childTarget});
        ASSERT_TRUE(child.waitForStarted(10000)) << child.errorString().toStdString();
        // The server lives in this process, so the wait has to run the event loop or the child
        // would get no data. It also ends when the child exits early, which the next line reports.
        ASSERT_TRUE(QTest::qWaitFor([&] { return TemporaryFileSize() > 0 || child.state() == QProcess::NotRunning; }, 60000));
        ASSERT_EQ(child.state(), QProcess::Running) << child.readAllStandardOutput().toStdString();
    }
};

TEST_F(RovexTwoProcessesTest, ASecondDownloadInTheSameFolderIsRefusedWhileTheFirstRuns)
{
    Open("DATA 1.38 " + FileUrl().toLatin1());
    StartTheOtherJob();
    // Compared afterwards: a second job that opened the same temporary file anew would cut it.
    const qint64 sizeBefore = TemporaryFileSize();
    dialogs.replies = {WizardReply::Ok};
    window->BtnDownload->click();

    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].caption, QString::fromUtf8("오류 - 파일을 받는 중 문제가 발생했습니다"));
    EXPECT_TRUE(dialogs.asked[0].text.contains(QString::fromUtf8("같은 폴더의 다른 Rovexa가 이미 파일을 받고 있습니다")))
        << dialogs.asked[0].text.toStdString();
    EXPECT_EQ(window->LogLines().value(0), QString::fromUtf8("업데이트 작업에 실패했습니다!"));
    EXPECT_EQ(ReadFile(target), "old program");
    EXPECT_GE(TemporaryFileSize(), sizeBefore) << "the first job's file was neither cut nor removed";
    EXPECT_EQ(server.Requests().filter("/files/").size(), 1) << "the second job fetched nothing";

    // The first job ends with its whole file in place.
    ASSERT_TRUE(QTest::qWaitFor([&] { return child.state() == QProcess::NotRunning; }, 60000));
    // The child exits 0 only when its button reads Finish; usage errors and failures give other
    // codes.
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    EXPECT_EQ(ReadFile(childTarget), payload);

    // Then the folder is free again.
    dialogs.asked.clear();
    // Calls the handler directly, because the button is disabled after the failed job and a click
    // on it would do nothing.
    window->BtnDownloadClick();
    EXPECT_TRUE(dialogs.asked.empty()) << dialogs.asked[0].text.toStdString();
    EXPECT_EQ(ReadFile(target), payload);
    EXPECT_TRUE(RovexFolderFiles().isEmpty()) << RovexFolderFiles().join(' ').toStdString();
}

TEST_F(RovexTwoProcessesTest, ALockLeftByAKilledDownloadDoesNotBlockTheNext)
{
    Open("DATA 1.38 " + FileUrl().toLatin1());
    StartTheOtherJob();
    // A hard kill gives the child no chance to clean up, so its lock and its partial file stay
    // behind.
    child.kill();
    ASSERT_TRUE(child.waitForFinished(10000));
    ASSERT_TRUE(QFileInfo::exists(rovexFolder + "/" + DownloadFolderLock::FileName())) << "the killed job left its lock";

    window->BtnDownload->click();
    EXPECT_TRUE(dialogs.asked.empty()) << dialogs.asked[0].text.toStdString();
    EXPECT_EQ(ReadFile(target), payload);
    EXPECT_TRUE(RovexFolderFiles().isEmpty()) << RovexFolderFiles().join(' ').toStdString();
}

// The real boxes: each reply maps back from the button pressed.
TEST(QtWizardDialogs, RepliesFollowTheButtonPressed)
{
    // One box layout, the button pressed in it and the reply expected. Ok and Cancel appear in two
    // layouts each, because the mapping must hold in both.
    struct Case {
        WizardButtons buttons;
        QMessageBox::StandardButton press;
        WizardReply reply;
    };
    const Case cases[] = {{WizardButtons::Ok, QMessageBox::Ok, WizardReply::Ok},
                          {WizardButtons::OkCancel, QMessageBox::Ok, WizardReply::Ok},
                          {WizardButtons::OkCancel, QMessageBox::Cancel, WizardReply::Cancel},
                          {WizardButtons::YesNoCancel, QMessageBox::Yes, WizardReply::Yes},
                          {WizardButtons::YesNoCancel, QMessageBox::No, WizardReply::No},
                          {WizardButtons::YesNoCancel, QMessageBox::Cancel, WizardReply::Cancel}};
    for (const Case &c : cases) {
        QtWizardDialogs dialogs;
        QString shownText, shownCaption;
        Qt::TextFormat shownFormat = Qt::AutoText;
        // Queued before Ask, which blocks until the box is closed; the box's own event loop runs
        // this and presses the button.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shownText = box->text();
            shownCaption = box->windowTitle();
            shownFormat = box->textFormat();
            box->button(c.press)->click();
        });
        EXPECT_EQ(dialogs.Ask({"<b>first</b>\r\r\nsecond", "caption", WizardIcon::Question, c.buttons}), c.reply);
        // The wizard's texts break lines with a doubled carriage return and a line feed, which has
        // to become two plain line breaks. The tags must come through as typed.
        EXPECT_EQ(shownText, "<b>first</b>\n\nsecond");
        EXPECT_EQ(shownFormat, Qt::PlainText) << "a server's words are never markup";
        EXPECT_EQ(shownCaption, "caption");
    }
}

TEST(CheckRovexStart, RefusesWithTheBoxAndStartsWithThree)
{
    ScriptedDialogs dialogs;
    // No arguments, two, and three with an empty target are refused alike.
    for (const QStringList &arguments : {QStringList{}, QStringList{"Gravlen", "1.37"}, QStringList{"Gravlen", "1.37", ""}}) {
        dialogs.replies = {WizardReply::Ok};
        dialogs.asked.clear();
        EXPECT_FALSE(CheckRovexStart(arguments, dialogs).has_value());
        ASSERT_EQ(dialogs.asked.size(), 1u);
        EXPECT_EQ(dialogs.asked[0].text, RovexRefusalText());
        EXPECT_EQ(dialogs.asked[0].caption, QString::fromUtf8("Rovexa 5번째 판올림"));
        EXPECT_EQ(dialogs.asked[0].icon, WizardIcon::Information);
        EXPECT_EQ(dialogs.asked[0].buttons, WizardButtons::Ok);
    }
    dialogs.asked.clear();
    // A fourth argument is dropped and the first three are handed on, without a box.
    EXPECT_EQ(CheckRovexStart({"Gravlen", "1.37", "/q", "four"}, dialogs), (QStringList{"Gravlen", "1.37", "/q"}));
    EXPECT_TRUE(dialogs.asked.empty());
}

} // namespace
