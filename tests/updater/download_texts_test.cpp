#include "../support/scoped_environment.h"
#include "updater/download_texts.h"

#include <gtest/gtest.h>

#include <QUrl>

namespace {

TEST(TemporaryFileName, FollowsTheLastPartOfTheSource)
{
    // The name is what follows the last slash, backslash or colon, cut at its last dot.
    // pack.tar.gz loses just .gz and becomes pack.tar.tmp, and the query of update.exe?x=1 goes
    // because it stands after that dot. An empty last part leaves .tmp alone.
    const std::vector<std::pair<QString, QString>> cases = {
        {"http://h/files/update.exe", "update.tmp"},
        {"http://h/files/pack", "pack.tmp"},
        {"http://h/files/", ".tmp"},
        {"http://h/a.b/pack.tar.gz", "pack.tar.tmp"},
        {"http://h/files/update.exe?x=1", "update.tmp"},
        {"c:setup.exe", "setup.tmp"},
        {"http://h\\dir\\file.zip", "file.tmp"},
        {"plain", "plain.tmp"},
        {"", ".tmp"},
    };
    for (const auto &[source, name] : cases)
        EXPECT_EQ(TemporaryFileName(source), name) << source.toStdString();
}

TEST(DownloadStateText, HasFortySevenTextsThenUnknown)
{
    // Stops the test on another table size, because the numbers below depend on it: 46 is the last
    // state with a text and 47 the first that falls back to unknown.
    ASSERT_EQ(DownloadStateTexts().size(), 47);
    EXPECT_EQ(DownloadStateText(0), QString::fromUtf8("리소스 검색중"));
    EXPECT_EQ(DownloadStateText(DownloadState::Connecting), QString::fromUtf8("연결 중"));
    EXPECT_EQ(DownloadStateText(DownloadState::Redirecting), QString::fromUtf8("연결 다시 설정"));
    EXPECT_EQ(DownloadStateText(DownloadState::BeginDownload), QString::fromUtf8("데이터 다운로드 시작"));
    EXPECT_EQ(DownloadStateText(DownloadState::Downloading), QString::fromUtf8("데이터 다운로드 중"));
    EXPECT_EQ(DownloadStateText(DownloadState::EndDownload), QString::fromUtf8("데이터 다운로드 완료"));
    EXPECT_EQ(DownloadStateText(DownloadState::SendingRequest), QString::fromUtf8("요청 전송중"));
    EXPECT_EQ(DownloadStateText(13), QString::fromUtf8("캐시파일 활성화"));
    EXPECT_EQ(DownloadStateText(38), "dsCookeStateReject");
    EXPECT_EQ(DownloadStateText(41), QString::fromUtf8("쿠키설정 격하"));
    EXPECT_EQ(DownloadStateText(46), "dsSessionCookiesAllowed");
    EXPECT_EQ(DownloadStateText(47), QString::fromUtf8("알 수 없음 (47)"));
    EXPECT_EQ(DownloadStateText(1000), QString::fromUtf8("알 수 없음 (1000)"));
}

TEST(ProgressLine, RoundsKilobytesDown)
{
    // Bytes are divided by 1024 and the rest is dropped, so 1023 bytes show as 0 KB. The largest
    // unsigned 32-bit count, 4294967295, must come out as 4194303 KB and not turn negative.
    EXPECT_EQ(ProgressLine("15:04:05", QString::fromUtf8("데이터 다운로드 중"), 512 * 1024, 14336 * 1024),
              QString::fromUtf8("[15:04:05] 데이터 다운로드 중 : 약 512 KB / 14336 KB"));
    EXPECT_EQ(ProgressLine("t", "s", 0, 0), QString::fromUtf8("[t] s : 약 0 KB / 0 KB"));
    EXPECT_EQ(ProgressLine("t", "s", 1023, 1048576), QString::fromUtf8("[t] s : 약 0 KB / 1024 KB"));
    EXPECT_EQ(ProgressLine("t", "s", 4294967295u, 4294967295u), QString::fromUtf8("[t] s : 약 4194303 KB / 4194303 KB"));
}

TEST(LongTimeText, ShowsTheLocalesLongTimeWithoutTimeZone)
{
    // Long time formats in Qt usually carry a time zone field, which has to go without leaving a
    // blank behind, while the order and the morning or afternoon mark stay those of the locale.
    const QTime time(15, 4, 5);
    EXPECT_EQ(LongTimeText(time, QLocale::c()), "15:04:05");
    EXPECT_EQ(LongTimeText(time, QLocale(QLocale::German, QLocale::Germany)), "15:04:05");
    EXPECT_EQ(LongTimeText(time, QLocale(QLocale::English, QLocale::UnitedStates)), "3:04:05 PM");
    EXPECT_EQ(LongTimeText(time, QLocale(QLocale::Korean, QLocale::SouthKorea)), QString::fromUtf8("오후 3시 4분 5초"));
}

TEST(CutAddress, CutsBeforeTheFirstAddress)
{
    EXPECT_EQ(CutAddress("Error transferring http://h/x - server replied: Not Found"), "Error transferring ");
    EXPECT_EQ(CutAddress("failed for https://h/x and http://h/y"), "failed for ");
    EXPECT_EQ(CutAddress("http://h/x at start"), "");
    EXPECT_EQ(CutAddress("no address here"), "no address here");
    EXPECT_EQ(CutAddress("ftp://h/x stays"), "ftp://h/x stays");
}

TEST(CutAddress, CutsInAnyCaseAtHostsTooAndBoundsTheRest)
{
    const std::pair<QString, QString> cases[] = {
        {"fetch HTTP://evil.example/x failed", "fetch "},
        {"fetch Https://evil/x failed", "fetch "},
        {"Host evil.example not found", "Host "},
        {"Host updates.quorvel.example:8080 not found", "Host "},
        {"Connection to 127.0.0.1:9 refused", "Connection to "},
        {"Connection to [::1]:9 refused", "Connection to "},
        {"Connection to localhost refused", "Connection to "},
        {"Error 1.5 at step 2", "Error 1.5 at step 2"},
        {QString::fromUtf8("파일이 끝까지 오지 않았습니다 (5 / 10바이트)."),
         QString::fromUtf8("파일이 끝까지 오지 않았습니다 (5 / 10바이트).")},
        {"[TimeoutError] SHA-256 differs", "[TimeoutError] SHA-256 differs"},
    };
    for (const auto &[text, shown] : cases)
        EXPECT_EQ(CutAddress(text), shown) << text.toStdString();

    const QString longText = QString(6000, QChar('a'));
    EXPECT_EQ(CutAddress(longText), QString(MaxShownTextLength, QChar('a')) + QChar(0x2026));
}

TEST(HttpStatusText, ALongOrOddReasonPhraseIsCutAndCleaned)
{
    const QString text = HttpStatusText(500, QString(6000, QChar('A')) + " evil.example");
    EXPECT_LT(text.size(), 200) << text.size();
    EXPECT_TRUE(text.contains("HTTP 500 " + QString(MaxReasonLength, QChar('A')) + QChar(0x2026))) << text.toStdString();
    const QString controls = HttpStatusText(502, QString("Bad") + QChar(0) + QChar('\r') + "Gateway");
    EXPECT_TRUE(controls.contains("HTTP 502 Bad Gateway")) << controls.toStdString();
}

TEST(NetworkErrorText, NamesNoHost)
{
    EXPECT_FALSE(NetworkErrorText("HostNotFoundError", "Host evil.example not found").contains("evil"));
    EXPECT_FALSE(NetworkErrorText("ConnectionRefusedError", "Connection refused").isEmpty());
    EXPECT_EQ(NetworkErrorText("RemoteHostClosedError", "Connection closed"), "Connection closed");
}

TEST(PageRequestText, SendsTitleVersionAndRevision)
{
    // The caller passes the title and the version; uver is added by the function itself.
    EXPECT_EQ(PageRequestText("http://h/rovexadb/href.html", "Gravlen", "1.37"),
              "http://h/rovexadb/href.html?title=Gravlen&ver=1.37&uver=5");
}

TEST(PageRequestText, PercentEncodesTheValues)
{
    const QString request = PageRequestText("http://h/p", "A&uver=9 B", "1.0#x");
    EXPECT_EQ(request, "http://h/p?title=A%26uver%3D9%20B&ver=1.0%23x&uver=5");
    const QUrl url(request, QUrl::StrictMode);
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.fragment(), "");
    EXPECT_EQ(url.query(QUrl::FullyEncoded), "title=A%26uver%3D9%20B&ver=1.0%23x&uver=5");
    EXPECT_EQ(PageRequestText("http://h/p", QString::fromUtf8("한글"), "1"), "http://h/p?title=%ED%95%9C%EA%B8%80&ver=1&uver=5");
}

TEST(FailureTexts, NameTheStallTimeAndTheServersAnswer)
{
    // Milliseconds become seconds with a fraction only where one is needed: 30000 gives 30 and
    // 1500 gives 1.5. Just the start of each message is fixed here.
    EXPECT_TRUE(StallText(30000).startsWith(QString::fromUtf8("30초 동안 받은 데이터가 없어"))) << StallText(30000).toStdString();
    EXPECT_TRUE(StallText(1500).startsWith(QString::fromUtf8("1.5초 동안"))) << StallText(1500).toStdString();
    EXPECT_TRUE(HttpStatusText(404, "Not Found").startsWith(QString::fromUtf8("서버가 HTTP 404 Not Found(으)로 응답했습니다.")));
    // HTTP/2 has no reason phrase; a blank one is dropped too.
    EXPECT_TRUE(HttpStatusText(503, "").startsWith(QString::fromUtf8("서버가 HTTP 503(으)로 응답했습니다.")));
    EXPECT_TRUE(HttpStatusText(503, " ").startsWith(QString::fromUtf8("서버가 HTTP 503(으)로 응답했습니다.")));
}

TEST(UpdatePageAddress, BuiltInDefaultUnlessTheEnvironmentSaysOtherwise)
{
    const ScopedEnvironment restored("ROVEX_PAGE_ADDRESS");
    // Cleared first, so that a value set outside the test run does not hide the default.
    qunsetenv("ROVEX_PAGE_ADDRESS");
    EXPECT_EQ(UpdatePageAddress(), DefaultUpdatePageAddress());
    EXPECT_TRUE(DefaultUpdatePageAddress().endsWith("/rovexadb/href.html"));
    qputenv("ROVEX_PAGE_ADDRESS", "http://127.0.0.1:9/rovexadb/href.html");
    EXPECT_EQ(UpdatePageAddress(), "http://127.0.0.1:9/rovexadb/href.html");
}

} // namespace
