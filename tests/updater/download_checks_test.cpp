// The plain rules of the download: which addresses and names a page may offer, where a redirect
// may lead, which answers are a complete file, and when a download that drips is given up.
#include "base/command_error.h"
#include "updater/download_answer.h"
#include "updater/download_source.h"
#include "updater/progress_watch.h"

#include <gtest/gtest.h>

namespace {

TEST(IsDownloadAddress, OnlyHttpAndHttpsAddressesWithAHost)
{
    struct Case {
        QString text;
        bool offered;
    };
    const Case cases[] = {
        {"http://h.example/u.exe", true},
        {"https://h.example/u.exe", true},
        {"http://127.0.0.1:8080/files/update.exe?x=1", true},
        {"file:///etc/hostname#http://", false},
        {"data:application/octet-stream,evil#http://", false},
        {"qrc:/x#http://", false},
        {"javascript:alert(1)//http://", false},
        {"see http://h/u.exe", false},
        {"HTTP://h/u.exe", false},
        {"h.example/u.exe", false},
        {"//h.example/u.exe", false},
        {"http:///u.exe", false},
        {"http://", false},
        {"http://h/u" + QString(QChar(0)) + ".exe", false},
        {"http://h/u\n.exe", false},
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsDownloadAddress(c.text), c.offered) << c.text.toStdString();
}

TEST(CheckedDownloadUrl, RefusesBadNamesAndAddressesWithTheirReason)
{
    EXPECT_EQ(CheckedDownloadUrl("http://h/files/update.exe").toString(), "http://h/files/update.exe");
    const QString nameRefused = QString::fromUtf8("파일 이름에 쓸 수 없는 글자");
    const QString addressRefused = QString::fromUtf8("http 또는 https 주소가 아니어서");
    const std::pair<QString, QString> refused[] = {
        {"http://h/victim.so" + QString(QChar(0)) + ".exe", nameRefused},
        {"http://h/up" + QString(QChar(0x1b)) + "date.exe", nameRefused},
        {"http://h/update" + QString(QChar(0x202e)) + "exe.so", nameRefused},
        {"http://h/" + QString(300, 'a') + ".exe", nameRefused},
        {"file:///etc/hostname#http://", addressRefused},
        {"HTTP://h/update.exe", addressRefused},
        {"", addressRefused},
    };
    for (const auto &[source, reason] : refused) {
        try {
            CheckedDownloadUrl(source);
            ADD_FAILURE() << "taken: " << source.toStdString();
        } catch (const CommandError &error) {
            EXPECT_TRUE(error.message().contains(reason)) << source.toStdString() << ": " << error.message().toStdString();
        }
    }
}

TEST(IsPlainFileName, NoSeparatorsControlsOrDots)
{
    EXPECT_TRUE(IsPlainFileName("update.tmp"));
    EXPECT_TRUE(IsPlainFileName(".tmp"));
    EXPECT_TRUE(IsPlainFileName(QString::fromUtf8("한글.tmp")));
    for (const QString &name : {QString(), QString("."), QString(".."), QString("a/b.tmp"), QString("a\\b.tmp"),
                                QString("a") + QChar(0) + "b", QString("a\tb"), QString(256, 'x')})
        EXPECT_FALSE(IsPlainFileName(name)) << name.toStdString();
}

TEST(RedirectRefusal, SameSchemeAndAHostOnly)
{
    const QUrl http("http://a.example/x");
    const QUrl https("https://a.example/x");
    EXPECT_TRUE(RedirectRefusal(http, QUrl("http://b.example/y")).isEmpty());
    EXPECT_TRUE(RedirectRefusal(http, QUrl("HTTP://b.example/y")).isEmpty());
    EXPECT_TRUE(RedirectRefusal(https, QUrl("https://b.example/y")).isEmpty());
    for (const QUrl &to : {QUrl("https://a.example/x"), QUrl("file:///etc/hostname"), QUrl("data:,x"), QUrl("ftp://a.example/x"),
                           QUrl("http:///x")})
        EXPECT_FALSE(RedirectRefusal(http, to).isEmpty()) << to.toString().toStdString();
    EXPECT_FALSE(RedirectRefusal(https, QUrl("http://a.example/x")).isEmpty());
    EXPECT_EQ(RedirectHostText(QUrl("http://mirror.example:81/secret/path?k=v")),
              QString::fromUtf8("다른 서버(mirror.example)에서 파일을 받습니다."));
    EXPECT_TRUE(TooManyRedirectsText(MaxRedirects).contains("10"));
}

DownloadAnswer Complete()
{
    DownloadAnswer answer;
    answer.status = 200;
    answer.contentType = "application/octet-stream";
    answer.declaredLength = 1000;
    answer.received = 1000;
    answer.downloadName = "update.exe";
    return answer;
}

TEST(AnswerRefusal, OnlyACompleteOkAnswerWithABody)
{
    EXPECT_EQ(AnswerRefusal(Complete()), QString());

    struct Case {
        const char *name;
        std::function<void(DownloadAnswer &)> change;
        const char *reason; // empty: taken
    };
    const Case cases[] = {
        {"NoContent",
         [](DownloadAnswer &a) {
             a.status = 204;
             a.declaredLength = a.received = 0;
         },
         "HTTP 204"},
        {"Partial", [](DownloadAnswer &a) { a.status = 206; }, "HTTP 206"},
        {"NotModified", [](DownloadAnswer &a) { a.status = 304; }, "HTTP 304"},
        {"Unusual2xx", [](DownloadAnswer &a) { a.status = 299; }, "HTTP 299"},
        {"Empty", [](DownloadAnswer &a) { a.declaredLength = a.received = 0; }, "빈 파일"},
        {"Short", [](DownloadAnswer &a) { a.received = 999; }, "999 / 1000"},
        {"Long", [](DownloadAnswer &a) { a.received = 1001; }, "1001 / 1000"},
        {"NoLength", [](DownloadAnswer &a) { a.declaredLength = -1; }, "길이를 알려 주지 않아"},
        {"NoLengthWithADigest",
         [](DownloadAnswer &a) {
             a.declaredLength = -1;
             a.digestNamed = true;
         },
         ""},
        {"HtmlForAProgram", [](DownloadAnswer &a) { a.contentType = "text/html; charset=utf-8"; }, "text/html"},
        {"XhtmlForAnArchive",
         [](DownloadAnswer &a) {
             a.contentType = "Application/XHTML+xml";
             a.downloadName = "data.zip";
         },
         "text/html"},
        {"HtmlWhereHtmlWasNamed",
         [](DownloadAnswer &a) {
             a.contentType = "text/html";
             a.downloadName = "notes.HTM";
         },
         ""},
        {"Compressed", [](DownloadAnswer &a) { a.contentEncoding = "gzip"; }, "gzip"},
        {"IdentityEncoding", [](DownloadAnswer &a) { a.contentEncoding = "identity"; }, ""},
        {"DeclaredOverTheLimit", [](DownloadAnswer &a) { a.declaredLength = MaxDownloadBytes + 1; }, "1 GiB"},
        {"ReceivedOverTheLimit",
         [](DownloadAnswer &a) {
             a.declaredLength = -1;
             a.digestNamed = true;
             a.received = MaxDownloadBytes + 1;
         },
         "1 GiB"},
        {"AtTheLimit", [](DownloadAnswer &a) { a.declaredLength = a.received = MaxDownloadBytes; }, ""},
        {"OverALimitInMiB",
         [](DownloadAnswer &a) {
             a.declaredLength = a.received = 3 << 20;
             a.limit = 2 << 20;
         },
         "2 MiB"},
    };
    for (const Case &c : cases) {
        DownloadAnswer answer = Complete();
        c.change(answer);
        const QString refusal = AnswerRefusal(answer);
        if (!*c.reason)
            EXPECT_EQ(refusal, QString()) << c.name;
        else
            EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.reason))) << c.name << ": " << refusal.toStdString();
    }
    EXPECT_TRUE(WriteFailureText("No space left on device").contains("No space left on device"));
}

TEST(ProgressWatch, EachPercentMustComeWithinTheStepTime)
{
    ProgressWatch watch(1000);
    EXPECT_TRUE(watch.Report(0, 0, 10000));
    EXPECT_TRUE(watch.Report(900, 99, 10000)) << "still within the step";
    EXPECT_TRUE(watch.Report(950, 100, 10000)) << "a new percent starts the step again";
    EXPECT_TRUE(watch.Report(1900, 150, 10000));
    EXPECT_FALSE(watch.Report(1950, 199, 10000)) << "no new percent for a whole step";

    // Without a total the step is one MiB.
    ProgressWatch unknown(1000);
    EXPECT_TRUE(unknown.Report(0, 0, -1));
    EXPECT_TRUE(unknown.Report(999, (1 << 20) - 1, -1));
    EXPECT_FALSE(unknown.Report(1000, (1 << 20) - 1, -1));
    ProgressWatch moving(1000);
    for (qint64 t = 0; t < 10000; t += 500)
        EXPECT_TRUE(moving.Report(t, t << 11, -1)) << t;

    EXPECT_DOUBLE_EQ(watch.Rate(2000), 199 / 2.0);
    EXPECT_EQ(RateText(2048), " (2.0 KB/s)");
    EXPECT_TRUE(TooSlowText(DefaultProgressStepMs).startsWith(QString::fromUtf8("5분 동안")))
        << TooSlowText(DefaultProgressStepMs).toStdString();
    EXPECT_TRUE(TooSlowText(1500).startsWith(QString::fromUtf8("1.5초 동안"))) << TooSlowText(1500).toStdString();
}

} // namespace
