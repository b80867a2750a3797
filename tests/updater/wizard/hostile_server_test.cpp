// Rovex against a server that does not play fair: only a complete 200 answer with a body, reached
// by redirects within one scheme, may replace the target. Every other answer leaves the target
// and both folders as they were.
#include "../../support/test_files.h"
#include "local_http_server.h"
#include "updater/download_lock.h"
#include "updater/leftover_journal.h"
#include "updater/wizard/rovex_main_window.h"
#include "wizard_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>
#include <memory>

namespace {

class HostileServerTest : public testing::Test {
protected:
    QTemporaryDir dir;
    LocalHttpServer server;
    ScriptedDialogs dialogs;
    std::unique_ptr<TMain> window;
    QStringList opened;
    QString target;
    QString rovexFolder;
    QByteArray payload;
    RovexOptions options;

    void SetUp() override
    {
        ASSERT_TRUE(webEngineReady);
        ASSERT_TRUE(server.Listening());
        rovexFolder = dir.filePath("rovex");
        QDir().mkpath(rovexFolder);
        target = dir.filePath("app/Quorvel");
        WriteFile(target, "old program");
        for (int i = 0; i < 3000; ++i)
            payload += "new program bytes " + QByteArray::number(i) + '\n';
        options.programFolder = rovexFolder;
        options.dialogs = &dialogs;
        options.clock = [] { return QTime(15, 4, 5); };
        options.openTarget = [this](const QString &path, QString *) {
            opened << path;
            return true;
        };
    }

    void TearDown() override { window.reset(); }

    void Open(const QByteArray &body, const QStringList &arguments = {})
    {
        server.Serve("/rovexadb/href.html", {200, "text/html; charset=utf-8", "<html><body>" + body + "</body></html>"});
        options.pageAddress = server.Url("/rovexadb/href.html");
        window = std::make_unique<TMain>(arguments.isEmpty() ? QStringList{"Gravlen", "1.37", target} : arguments, options);
        QSignalSpy evaluated(window.get(), &TMain::pageEvaluated);
        window->show();
        ASSERT_TRUE(evaluated.wait(30000)) << "the page was not evaluated";
    }

    // Runs the job on this source as the page would have named it.
    void Download(const QString &source)
    {
        window->DownloadSource = source;
        window->BtnDownloadClick();
    }

    QStringList Entries(const QString &folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    void ExpectNothingLeft()
    {
        EXPECT_TRUE(Entries(rovexFolder).isEmpty()) << Entries(rovexFolder).join(' ').toStdString();
        EXPECT_EQ(Entries(dir.filePath("app")), QStringList{"Quorvel"});
    }

    void ExpectRefused(const char *boxPart)
    {
        ASSERT_EQ(dialogs.asked.size(), 1u);
        const QString box = dialogs.asked[0].text;
        EXPECT_EQ(dialogs.asked[0].caption, QString::fromUtf8("오류 - 파일을 받는 중 문제가 발생했습니다"));
        EXPECT_TRUE(box.contains(QString::fromUtf8(boxPart))) << box.toStdString();
        EXPECT_FALSE(box.contains("127.0.0.1") || box.contains("localhost") || box.contains("http://", Qt::CaseInsensitive))
            << box.toStdString();
        EXPECT_LT(box.size(), 450) << "a server's words are cut short";
        EXPECT_EQ(ReadFile(target), "old program");
        EXPECT_EQ(window->LogLines().value(0), QString::fromUtf8("업데이트 작업에 실패했습니다!"));
        EXPECT_EQ(window->BtnCancel->text(), "Exit");
        ExpectNothingLeft();
    }

    void ExpectReplaced(const QByteArray &bytes)
    {
        EXPECT_TRUE(dialogs.asked.empty()) << dialogs.asked[0].text.toStdString();
        EXPECT_EQ(ReadFile(target), bytes);
        EXPECT_EQ(window->BtnCancel->text(), "Finish");
        ExpectNothingLeft();
    }
};

// ---- The answers ----

QByteArray Chunked(const QByteArray &body, int size = 4096)
{
    QByteArray out;
    for (qsizetype at = 0; at < body.size(); at += size) {
        const QByteArray part = body.mid(at, size);
        out += QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n";
    }
    return out;
}

struct AnswerCase {
    const char *name;
    // The answer to the download request; %BODY% and %HALF% stand for the file and its first
    // half, %LEN% for the file's length, %CHUNKED% and %CHUNKED_HALF% for it and its first half
    // in chunks (no last chunk), %URL% for the server.
    QByteArray raw;
    bool reset = false; // the answer ends with a TCP reset
    bool replaces = false;
    const char *boxPart = ""; // what the refusal says
    const char *fileName = "update.exe";
    bool digest = false; // the page names the file's digest
};

void PrintTo(const AnswerCase &c, std::ostream *out)
{
    *out << c.name;
}

const QByteArray OctetHead = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n";

class HostileAnswerTest : public HostileServerTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(HostileAnswerTest, OnlyACompleteOkAnswerReplacesTheTarget)
{
    const AnswerCase &c = GetParam();
    const QByteArray half = payload.left(payload.size() / 2);
    QByteArray raw = c.raw;
    raw.replace("%CHUNKED_HALF%", Chunked(half));
    raw.replace("%CHUNKED%", Chunked(payload) + "0\r\n\r\n");
    raw.replace("%BODY%", payload).replace("%HALF%", half).replace("%LEN%", QByteArray::number(payload.size()));
    raw.replace("%URL%", server.Url("").toLatin1());
    const QByteArray sentBody = raw.mid(raw.indexOf("\r\n\r\n") + 4);
    raw.replace("%BLEN%", QByteArray::number(sentBody.size()));
    ServedFile answer;
    answer.raw = raw;
    answer.reset = c.reset;
    const QString path = QStringLiteral("/files/") + c.fileName;
    server.Serve(path, answer);

    QByteArray item;
    if (c.digest)
        item = ",sha256:" + QCryptographicHash::hash(payload, QCryptographicHash::Sha256).toHex();
    Open("DATA,1.38," + server.Url(path).toLatin1() + item);
    ASSERT_TRUE(window->BtnDownload->isEnabled());
    if (!c.replaces)
        dialogs.replies = {WizardReply::Ok};
    window->BtnDownload->click();

    if (c.replaces) {
        ASSERT_NO_FATAL_FAILURE(ExpectReplaced(QByteArray(c.fileName).endsWith(".html") ? sentBody : payload));
    } else {
        ASSERT_NO_FATAL_FAILURE(ExpectRefused(c.boxPart));
        // A refused answer's reason stands in the log too, under the failure.
        if (dialogs.asked[0].text.startsWith("[RefusedAnswer] ")) {
            EXPECT_EQ("[RefusedAnswer] " + window->LogLines().value(1), dialogs.asked[0].text);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, HostileAnswerTest,
    testing::Values(
        AnswerCase{"Complete", OctetHead + "Content-Length: %LEN%\r\n\r\n%BODY%", false, true},
        AnswerCase{"CompleteWithoutLengthAndADigest", OctetHead + "\r\n%BODY%", false, true, "", "update.exe", true},
        AnswerCase{"CompleteChunkedWithADigest", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n%CHUNKED%", false, true,
                   "", "update.exe", true},
        // Without a length Qt takes a cut body for a whole one: only a digest can tell.
        AnswerCase{"WithoutLengthOrDigest", OctetHead + "\r\n%BODY%", false, false, "길이를 알려 주지 않아"},
        AnswerCase{"ChunkedWithoutDigest", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n%CHUNKED%", false, false,
                   "길이를 알려 주지 않아"},
        AnswerCase{"HtmlWhereThePageNamedHtml",
                   "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: %BLEN%\r\n\r\n<html><body>notes</body></html>",
                   false, true, "", "notes.html"},
        AnswerCase{"HtmlErrorPageForAProgram",
                   "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: %BLEN%\r\n\r\n"
                   "<html><head><title>Error</title></head><body>Something went wrong here.</body></html>\n\n\n",
                   false, false, "text/html"},
        AnswerCase{"HtmlErrorPageForAnArchive",
                   "HTTP/1.1 200 OK\r\nContent-Type: TEXT/HTML\r\nContent-Length: %BLEN%\r\n\r\n<html><body>no</body></html>",
                   false, false, "text/html", "data.zip"},
        AnswerCase{"NoContent204", "HTTP/1.1 204 No Content\r\n\r\n", false, false, "HTTP 204"},
        AnswerCase{"ResetContent205", "HTTP/1.1 205 Reset Content\r\nContent-Length: 0\r\n\r\n", false, false, "HTTP 205"},
        AnswerCase{"NotModified304", "HTTP/1.1 304 Not Modified\r\n\r\n", false, false, "HTTP 304"},
        AnswerCase{"PartialContent206",
                   "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 0-99/%LEN%\r\nContent-Length: %BLEN%\r\n\r\n"
                   "new program bytes 0\nnew program bytes 1\nnew program bytes 2\nnew program bytes 3\nnew program byte",
                   false, false, "HTTP 206"},
        AnswerCase{"Status299", "HTTP/1.1 299 Whatever\r\nContent-Length: %LEN%\r\n\r\n%BODY%", false, false, "HTTP 299"},
        AnswerCase{"MultipleChoicesWithoutLocation", "HTTP/1.1 300 Multiple Choices\r\nContent-Length: %LEN%\r\n\r\n%BODY%",
                   false, false, "HTTP 300"},
        AnswerCase{"EmptyOk", OctetHead + "Content-Length: 0\r\n\r\n", false, false, "빈 파일"},
        AnswerCase{"EmptyOkWithoutLength", OctetHead + "\r\n", false, false, "빈 파일", "update.exe", true},
        AnswerCase{"ShorterThanItsLength", OctetHead + "Content-Length: %LEN%\r\n\r\n%HALF%", false, false, "["},
        AnswerCase{"ResetAtHalfWithALength", OctetHead + "Content-Length: %LEN%\r\n\r\n%HALF%", true, false, "["},
        AnswerCase{"ResetAtHalfWithoutALength", OctetHead + "\r\n%HALF%", true, false, "길이를 알려 주지 않아"},
        AnswerCase{"ResetAtHalfWithoutALengthAndADigest", OctetHead + "\r\n%HALF%", true, false, "SHA-256", "update.exe", true},
        AnswerCase{"CutAtHalfWithoutALengthFailsItsDigest", OctetHead + "\r\n%HALF%", false, false, "SHA-256", "update.exe",
                   true},
        AnswerCase{"ChunkedWithoutItsLastChunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n%CHUNKED_HALF%", false,
                   false, "["},
        AnswerCase{"ChunkedWithoutItsLastChunkAndADigest", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n%CHUNKED_HALF%",
                   false, false, "[", "update.exe", true},
        AnswerCase{"ChunkedWithABadSizeLineAtHalf",
                   "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n%CHUNKED_HALF%zz\r\n%HALF%\r\n0\r\n\r\n", false, false,
                   "길이를 알려 주지 않아"},
        AnswerCase{"ChunkedWithABadSizeLineAtHalfAndADigest",
                   "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n%CHUNKED_HALF%zz\r\n%HALF%\r\n0\r\n\r\n", false, false,
                   "SHA-256", "update.exe", true},
        AnswerCase{"ChunkedResetAtHalf", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n%CHUNKED_HALF%", true, false, "["},
        AnswerCase{"Compressed", OctetHead + "Content-Encoding: gzip\r\nContent-Length: %LEN%\r\n\r\n%BODY%", false, false,
                   "gzip"},
        AnswerCase{"DeclaredOverOneGiB", OctetHead + "Content-Length: 1073741825\r\n\r\n%HALF%", false, false, "1 GiB"},
        AnswerCase{"LongReasonPhrase",
                   "HTTP/1.1 500 " + QByteArray(6000, 'A') + " evil.example\r\nContent-Length: 5\r\n\r\nerror", false, false,
                   "HTTP 500 AAAA"}),
    [](const testing::TestParamInfo<AnswerCase> &info) { return std::string(info.param.name); });

// ---- Redirects ----

struct RedirectCase {
    const char *name;
    int hops;        // redirects on the same server before the last one
    QByteArray last; // where the last redirect leads; %URL% for the server, %PORT% for its port, %DIR% for the test's folder
    bool replaces;
    const char *boxPart;
    const char *loggedHost; // a host the log names, or ""
};

void PrintTo(const RedirectCase &c, std::ostream *out)
{
    *out << c.name;
}

class HostileRedirectTest : public HostileServerTest, public testing::WithParamInterface<RedirectCase> {};

TEST_P(HostileRedirectTest, RedirectsStayWithinTheSchemeAndAreBounded)
{
    const RedirectCase &c = GetParam();
    server.Serve("/files/update.exe", {200, "application/octet-stream", payload});
    const QByteArray port = QByteArray::number(QUrl(server.Url("/")).port());
    QByteArray last = c.last;
    last.replace("%URL%", server.Url("").toLatin1()).replace("%PORT%", port).replace("%DIR%", dir.path().toUtf8());
    WriteFile(dir.filePath("secret"), "a file the user can read");
    auto redirect = [](const QByteArray &location) {
        ServedFile answer;
        answer.raw = "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        return answer;
    };
    server.Serve("/hop/0", redirect(last));
    for (int i = 1; i < c.hops; ++i)
        server.Serve(QStringLiteral("/hop/%1").arg(i), redirect(server.Url(QStringLiteral("/hop/%1").arg(i - 1)).toLatin1()));
    Open("DATA 1.38 " + server.Url(QStringLiteral("/hop/%1").arg(c.hops - 1)).toLatin1());
    if (!c.replaces)
        dialogs.replies = {WizardReply::Ok};
    window->BtnDownload->click();

    if (c.replaces)
        ASSERT_NO_FATAL_FAILURE(ExpectReplaced(payload)) << server.Requests().join(' ').toStdString();
    else
        ASSERT_NO_FATAL_FAILURE(ExpectRefused(c.boxPart)) << server.Requests().join(' ').toStdString();
    const QString log = window->LogLines().join('\n');
    if (*c.loggedHost) {
        EXPECT_TRUE(log.contains(QString::fromUtf8(c.loggedHost))) << log.toStdString();
    }
    EXPECT_FALSE(log.contains("http://") || log.contains("/files/")) << "the log names no address:\n" << log.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Redirects, HostileRedirectTest,
    testing::Values(RedirectCase{"SameServer", 1, "%URL%/files/update.exe", true, "", ""},
                    RedirectCase{"TwoRedirects", 2, "%URL%/files/update.exe", true, "", ""},
                    RedirectCase{"RelativeLocation", 1, "/files/update.exe", true, "", ""},
                    RedirectCase{"AnotherHost", 1, "http://localhost:%PORT%/files/update.exe", true, "", "localhost"},
                    RedirectCase{"TenRedirects", 10, "%URL%/files/update.exe", true, "", ""},
                    RedirectCase{"ElevenRedirects", 11, "%URL%/files/update.exe", false, "10번보다 많이", ""},
                    RedirectCase{"ToALocalFile", 1, "file://%DIR%/secret", false, "다른 종류의 주소", ""},
                    RedirectCase{"ToData", 1, "data:application/octet-stream,evil", false, "다른 종류의 주소", ""},
                    RedirectCase{"ToAnAddressWithoutHost", 1, "http:///files/update.exe", false, "다른 종류의 주소", ""},
                    RedirectCase{"ToHttps", 1, "https://127.0.0.1:%PORT%/files/update.exe", false, "다른 종류의 주소", ""}),
    [](const testing::TestParamInfo<RedirectCase> &info) { return std::string(info.param.name); });

// ---- What the page names ----

struct SourceCase {
    const char *name;
    QString source; // %URL% for the server, %DIR% for the test's folder
};

void PrintTo(const SourceCase &c, std::ostream *out)
{
    *out << c.name;
}

class HostileSourceTest : public HostileServerTest, public testing::WithParamInterface<SourceCase> {};

// Refused before anything is fetched: the victim beside Rovex and the target stay as they were.
TEST_P(HostileSourceTest, ABadNameOrAddressIsRefusedBeforeFetching)
{
    const SourceCase &c = GetParam();
    server.Serve("/files/victim.so", {200, "application/octet-stream", payload});
    server.Serve("/files/update.exe", {200, "application/octet-stream", payload});
    WriteFile(rovexFolder + "/victim.so", "victim");
    Open("nothing offered here");
    dialogs.replies = {WizardReply::Ok};
    WriteFile(dir.filePath("secret"), "a file the user can read");
    QString source = c.source;
    Download(source.replace("%URL%", server.Url("")).replace("%DIR%", dir.path()));

    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_TRUE(dialogs.asked[0].text.startsWith("[CommandError] ")) << dialogs.asked[0].text.toStdString();
    EXPECT_TRUE(server.Requests().filter("/files/").isEmpty()) << server.Requests().join(' ').toStdString();
    EXPECT_EQ(ReadFile(rovexFolder + "/victim.so"), "victim");
    EXPECT_EQ(ReadFile(target), "old program");
    EXPECT_EQ(Entries(rovexFolder), QStringList{"victim.so"});
}

INSTANTIATE_TEST_SUITE_P(
    Sources, HostileSourceTest,
    testing::Values(
        SourceCase{"NulInTheName", QStringLiteral("%URL%/files/victim.so") + QChar(0) + QStringLiteral(".exe")},
        SourceCase{"ControlCharacterInTheName", QStringLiteral("%URL%/files/up") + QChar(1) + QStringLiteral("date.exe")},
        SourceCase{"LineBreakInTheName", QStringLiteral("%URL%/files/up\ndate.exe")},
        SourceCase{"RightToLeftMarkInTheName", QStringLiteral("%URL%/files/update") + QChar(0x202E) + QStringLiteral("exe.so")},
        SourceCase{"LocalFileHoldingHttp", QStringLiteral("file://%DIR%/secret#http://")},
        SourceCase{"DataHoldingHttp", QStringLiteral("data:application/octet-stream,evil#http://")},
        SourceCase{"ResourceHoldingHttp", QStringLiteral("qrc:/x#http://")},
        SourceCase{"CapitalScheme", QStringLiteral("HTTP://127.0.0.1:9/files/update.exe")},
        SourceCase{"NoScheme", QStringLiteral("127.0.0.1:9/files/update.exe")},
        SourceCase{"NoHost", QStringLiteral("http:///files/update.exe")}, SourceCase{"Empty", QString()}),
    [](const testing::TestParamInfo<SourceCase> &info) { return std::string(info.param.name); });

// ---- Files of the job ----

TEST_F(HostileServerTest, ALinkPlantedAsTheTemporaryFileIsNotFollowed)
{
    server.Serve("/files/update.exe", {200, "application/octet-stream", payload});
    WriteFile(dir.filePath("outside/kept"), "outside");
    ASSERT_TRUE(QFile::link(dir.filePath("outside/kept"), rovexFolder + "/update.tmp"));
    Open("DATA 1.38 " + server.Url("/files/update.exe").toLatin1());
    window->BtnDownload->click();
    ASSERT_NO_FATAL_FAILURE(ExpectReplaced(payload));
    EXPECT_EQ(ReadFile(dir.filePath("outside/kept")), "outside");
}

TEST_F(HostileServerTest, ARelativeTargetIsTheFileOpenedAtTheEnd)
{
    server.Serve("/files/update.exe", {200, "application/octet-stream", payload});
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    Open("DATA 1.38 " + server.Url("/files/update.exe").toLatin1(), {"Gravlen", "1.37", "app/Quorvel"});
    // Another working folder by the time the job runs and the wizard closes.
    ASSERT_TRUE(QDir::setCurrent(rovexFolder));
    window->BtnDownload->click();
    dialogs.replies = {WizardReply::Yes};
    window->close();
    QDir::setCurrent(before);
    EXPECT_EQ(window->TargetFile, target);
    EXPECT_EQ(ReadFile(target), payload);
    EXPECT_EQ(opened, QStringList{target});
    EXPECT_TRUE(Entries(rovexFolder).isEmpty()) << Entries(rovexFolder).join(' ').toStdString();
}

TEST_F(HostileServerTest, ADripThatNeverGetsOnIsStoppedAndTheRateIsShown)
{
    // 64 bytes every 100 ms of a 74 KB file: a whole percent takes 1.2 s, more than the rule's second.
    server.Serve("/files/update.exe", {200, "application/octet-stream", payload, 64, 100});
    options.progressStepMs = 1000;
    Open("DATA 1.38 " + server.Url("/files/update.exe").toLatin1());
    dialogs.replies = {WizardReply::Ok};
    window->BtnDownload->click();
    ASSERT_NO_FATAL_FAILURE(ExpectRefused("1초 동안 다운로드가 거의 나아가지 않아"));
    EXPECT_TRUE(dialogs.asked[0].text.startsWith("[TimeoutError] "));
    EXPECT_FALSE(window->LogLines().filter(QRegularExpression(" : .* KB / .* KB \\([0-9.]+ KB/s\\)$")).isEmpty())
        << window->LogLines().join('\n').toStdString();
}

// A body without a length that never ends: refused as it passes the limit, not at its end.
TEST_F(HostileServerTest, ABombIsRefusedWhileItComes)
{
    QByteArray bomb = OctetHead + "\r\n";
    bomb += QByteArray(6 << 20, 'x');
    ServedFile answer;
    answer.raw = bomb;
    answer.chunkSize = 64 << 10;
    answer.chunkDelayMs = 1;
    answer.holdOpen = true; // it would go on and on
    server.Serve("/files/update.exe", answer);
    options.maxDownloadBytes = 1 << 20;
    Open("DATA,1.38," + server.Url("/files/update.exe").toLatin1() + ",sha256:" + QByteArray(64, 'a'));
    dialogs.replies = {WizardReply::Ok};
    window->BtnDownload->click();
    // Had it waited for the end, the stall rule would have ended it instead.
    ASSERT_NO_FATAL_FAILURE(ExpectRefused("1 MiB보다 커서"));
}

TEST_F(HostileServerTest, LabelsShowTheirArgumentsAsPlainText)
{
    WriteFile(dir.filePath("picture.png"), "not really");
    const QString markup = "<img src=\"" + dir.filePath("picture.png") + "\"><b>x</b>";
    Open("no offer today", {markup, markup, target});
    for (QLabel *label : {window->LblName, window->LblVer}) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->text(), markup);
    }
}

// An installed Rovex cannot write its own folder: it works in the target's folder instead.
TEST_F(HostileServerTest, WithoutItsOwnFolderRovexWorksBesideTheTarget)
{
    server.Serve("/files/pack.zip", {200, "application/zip", payload});
    options.programFolder = dir.filePath("no such folder");
    const QString pack = dir.filePath("app/data.zip");
    Open("DATA 1.01 " + server.Url("/files/pack.zip").toLatin1(), {"PxmPNGPack", "1.01", pack});
    window->BtnDownload->click();
    EXPECT_TRUE(dialogs.asked.empty()) << dialogs.asked[0].text.toStdString();
    EXPECT_EQ(ReadFile(pack), payload);
    EXPECT_EQ(Entries(dir.filePath("app")), (QStringList{"data.zip", "Quorvel"}));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("no such folder")));
}

// ---- The page ----

TEST_F(HostileServerTest, AnUnreachablePageIsALoadFailureWithoutTheAddress)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    options.pageAddress = QStringLiteral("http://127.0.0.1:%1/rovexadb/href.html").arg(port);
    dialogs.replies = {WizardReply::Ok};
    window = std::make_unique<TMain>(QStringList{"Gravlen", "1.37", target}, options);
    QSignalSpy evaluated(window.get(), &TMain::pageEvaluated);
    window->show();
    ASSERT_TRUE(evaluated.wait(30000));
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].caption, "Update Wizard");
    EXPECT_TRUE(dialogs.asked[0].text.startsWith(QString::fromUtf8("업데이트 페이지를 불러오지 못했습니다")))
        << dialogs.asked[0].text.toStdString();
    EXPECT_FALSE(window->LogLines().contains(QString::fromUtf8("페이지 로드 완료.")));
    EXPECT_FALSE(window->BtnDownload->isEnabled());
    // What the browser shows holds no address.
    QTest::qWait(500);
    QString shown;
    bool done = false;
    window->Browser->page()->toPlainText([&](const QString &text) {
        shown = text;
        done = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    EXPECT_FALSE(shown.contains("127.0.0.1")) << shown.toStdString();
}

TEST_F(HostileServerTest, ThePagesScriptBoxesAreRefused)
{
    QStringList boxes;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && qobject_cast<QDialog *>(widget)) {
                boxes << widget->windowTitle();
                widget->close();
            }
        }
    });
    watcher.start(20);
    Open("<script>alert(location.href); var answer = prompt('name?', 'x');"
         "document.write(confirm('go?') || answer !== null ? 'DATA 1 shown' : 'DATA 1 refused');</script>");
    watcher.stop();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(' ').toStdString();
    EXPECT_EQ(window->DownloadSource, "refused");
}

TEST_F(HostileServerTest, ThePageCannotRaiseTheStopOrReturnQuestion)
{
    server.Serve("/files/update.exe", {200, "application/octet-stream", payload, 2048, 30});
    Open("DATA 1.38 " + server.Url("/files/update.exe").toLatin1());
    bool asked = false;
    QObject::connect(window.get(), &TMain::logLineInserted, window.get(), [&](const QString &line) {
        if (!asked && line.contains(QString::fromUtf8("데이터 다운로드 중"))) {
            asked = true;
            window->Browser->page()->runJavaScript("window.close()");
        }
    });
    window->BtnDownload->click();
    ASSERT_TRUE(asked);
    ASSERT_NO_FATAL_FAILURE(ExpectReplaced(payload));
    EXPECT_TRUE(window->isVisible());

    // After the job the page's request asks once; a page that keeps asking is not heard again.
    dialogs.replies = {WizardReply::Cancel};
    window->Browser->page()->runJavaScript("window.close(); setTimeout(function () { window.close(); }, 50);");
    QTest::qWait(1500);
    EXPECT_EQ(dialogs.asked.size(), 1u);
    EXPECT_TRUE(window->isVisible());
    // The user still closes it.
    dialogs.replies = {WizardReply::No};
    window->BtnCancel->click();
    EXPECT_FALSE(window->isVisible());
}

// ---- Leftovers of a killed run ----

class LeftoverTest : public HostileServerTest {
protected:
    QProcess child;
    void TearDown() override
    {
        if (child.state() != QProcess::NotRunning) {
            child.kill();
            child.waitForFinished(10000);
        }
        HostileServerTest::TearDown();
    }
    // A job in another process, killed once its temporary file holds data.
    void KillAJobMidway()
    {
        server.Serve("/files/update.exe", {200, "application/octet-stream", payload, 1024, 30});
        child.start(QStringLiteral(QUORVEL_BIN_DIR "/rovex_download_child"),
                    {server.Url("/files/update.exe"), rovexFolder, dir.filePath("second/Quorvel")});
        ASSERT_TRUE(child.waitForStarted(10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(rovexFolder + "/update.tmp").size() > 0; }, 60000));
        child.kill();
        ASSERT_TRUE(child.waitForFinished(10000));
    }
};

TEST_F(LeftoverTest, TheNextStartSweepsWhatAKilledJobLeftAndNothingElse)
{
    WriteFile(dir.filePath("second/Quorvel"), "second");
    ASSERT_NO_FATAL_FAILURE(KillAJobMidway());
    WriteFile(rovexFolder + "/other.tmp", "someone else's");
    ASSERT_TRUE(Entries(rovexFolder).contains("update.tmp"));
    ASSERT_TRUE(Entries(rovexFolder).contains(DownloadFolderLock::FileName()));

    // A page that names another file: the start alone sweeps.
    Open("DATA 1.38 " + server.Url("/files/pack.zip").toLatin1());
    EXPECT_EQ(Entries(rovexFolder), QStringList{"other.tmp"});
    EXPECT_EQ(ReadFile(dir.filePath("second/Quorvel")), "second");
}

TEST_F(LeftoverTest, NothingIsSweptWhileAnotherRovexWorksInTheFolder)
{
    WriteFile(dir.filePath("second/Quorvel"), "second");
    server.Serve("/files/update.exe", {200, "application/octet-stream", payload, 1024, 30});
    child.start(QStringLiteral(QUORVEL_BIN_DIR "/rovex_download_child"),
                {server.Url("/files/update.exe"), rovexFolder, dir.filePath("second/Quorvel")});
    ASSERT_TRUE(child.waitForStarted(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(rovexFolder + "/update.tmp").size() > 0; }, 60000));
    const qint64 size = QFileInfo(rovexFolder + "/update.tmp").size();
    EXPECT_FALSE(SweepLeftovers(rovexFolder));
    EXPECT_GE(QFileInfo(rovexFolder + "/update.tmp").size(), size);
    // The server lives in this process's event loop: wait with it running.
    ASSERT_TRUE(QTest::qWaitFor([&] { return child.state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    EXPECT_EQ(ReadFile(dir.filePath("second/Quorvel")), payload);
    ExpectNothingLeft();
}

TEST_F(LeftoverTest, AFullDiskSaysWhyAndLeavesNothing)
{
    WriteFile(dir.filePath("second/Quorvel"), "second");
    server.Serve("/files/update.exe", {200, "application/octet-stream", payload});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ROVEX_CHILD_FILE_LIMIT", "16384");
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral(QUORVEL_BIN_DIR "/rovex_download_child"),
                {server.Url("/files/update.exe"), rovexFolder, dir.filePath("second/Quorvel")});
    ASSERT_TRUE(child.waitForStarted(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return child.state() == QProcess::NotRunning; }, 60000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    EXPECT_EQ(child.exitCode(), 1) << out.toStdString();
    EXPECT_TRUE(out.contains("box: [FileError] " + QString::fromUtf8("받은 데이터를 임시 파일에 쓸 수 없습니다"))
                && out.contains("File too large"))
        << out.toStdString();
    EXPECT_EQ(ReadFile(dir.filePath("second/Quorvel")), "second");
    EXPECT_TRUE(Entries(rovexFolder).isEmpty()) << Entries(rovexFolder).join(' ').toStdString();
}

} // namespace
