// Rovex's page view without WebEngine: what it fetches and the text the evaluation gets.
#include "local_http_server.h"

#include "updater/page_items.h"
#include "updater/wizard/text_page_view.h"

#include <QSignalSpy>
#include <QStringDecoder>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace {

struct Shown {
    bool ok = false;
    QString text;
};

Shown LoadInView(TextPageView &view, const QString &url)
{
    QSignalSpy finished(&view, &TextPageView::loadFinished);
    view.load(QUrl(url));
    EXPECT_TRUE(finished.wait(10000)) << "the page did not finish loading";
    return {!finished.isEmpty() && finished.first().first().toBool(), view.bodyText()};
}

struct BodyCase {
    const char *name;
    QByteArray contentType;
    QByteArray body;
    QStringList items; // the first three page items of the shown text
};

class TextPageViewBody : public testing::TestWithParam<BodyCase> {};

TEST_P(TextPageViewBody, TheEvaluationReadsTheItemsAsTheBodyShowsThem)
{
    if (GetParam().contentType.contains("EUC-KR") && !QStringDecoder("EUC-KR").isValid())
        GTEST_SKIP() << "this Qt decodes no EUC-KR (the Windows build has Unicode and Latin-1 only)";
    LocalHttpServer server;
    ASSERT_TRUE(server.Listening());
    server.Serve("/rovexadb/href.html", {200, GetParam().contentType, GetParam().body});
    TextPageView view;
    const Shown shown = LoadInView(view, server.Url("/rovexadb/href.html") + "?title=Gravlen&ver=1.37&uver=5");
    EXPECT_TRUE(shown.ok);
    EXPECT_EQ(server.Requests(), QStringList{"/rovexadb/href.html?title=Gravlen&ver=1.37&uver=5"});
    ASSERT_FALSE(shown.text.isNull());
    EXPECT_EQ(SplitPageItems(shown.text).mid(0, 3), GetParam().items) << shown.text.toStdString();
}

QByteArray Korean(const char *utf8, const char *charset)
{
    return QStringEncoder(charset).encode(QString::fromUtf8(utf8));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, TextPageViewBody,
    testing::Values(BodyCase{"Html",
                             "text/html; charset=utf-8",
                             "<html><head><title>Rovexa</title><style>p { color: red }</style></head>"
                             "<body><p>DATA, 1.38, http://127.0.0.1:1/files/a.exe</p><h3>Quorvel 1.38</h3></body></html>",
                             {"DATA", "1.38", "http://127.0.0.1:1/files/a.exe"}},
                    // Only the body shows: the title and a script are no items.
                    BodyCase{"ScriptAndTitleHidden",
                             "text/html",
                             "<html><head><title>NOT, A, TITLE</title><script>var a = 'X, Y, Z';</script></head>"
                             "<body>DATA, 2.0, https://127.0.0.1:1/b</body></html>",
                             {"DATA", "2.0", "https://127.0.0.1:1/b"}},
                    BodyCase{"QuotedItem",
                             "text/html; charset=utf-8",
                             "<body>\"DATA\", \"1.38\", \"http://127.0.0.1:1/c d.exe\"</body>",
                             {"DATA", "1.38", "http://127.0.0.1:1/c d.exe"}},
                    BodyCase{"PlainText", "text/plain; charset=utf-8", "<b>, x, y", {"<b>", "x", "y"}},
                    BodyCase{"KoreanInItsOwnCharset",
                             "text/html; charset=EUC-KR",
                             Korean("<body>업데이트, 1.38, 없음</body>", "EUC-KR"),
                             {QString::fromUtf8("업데이트"), "1.38", QString::fromUtf8("없음")}}),
    [](const testing::TestParamInfo<BodyCase> &info) { return std::string(info.param.name); });

TEST(TextPageView, AFailedRequestWithoutBodyGivesNoText)
{
    // A port nobody listens on any more.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const QString url = QStringLiteral("http://127.0.0.1:%1/none").arg(probe.serverPort());
    probe.close();
    TextPageView view;
    const Shown shown = LoadInView(view, url);
    EXPECT_FALSE(shown.ok);
    EXPECT_TRUE(shown.text.isNull());
}

TEST(TextPageView, AnErrorPageWithABodyShowsItsText)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.Listening());
    TextPageView view;
    const Shown shown = LoadInView(view, server.Url("/missing.html"));
    EXPECT_EQ(shown.text, "Not Found");
}

TEST(TextPageView, ALinkLoadsItsPageInTheViewAndReloadAsksAgain)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.Listening());
    server.Serve("/a.html", {200, "text/html", "<body><a href=\"b.html\">next</a></body>"});
    server.Serve("/b.html", {200, "text/html", "<body>DATA, 3, http://x/</body>"});
    TextPageView view;
    LoadInView(view, server.Url("/a.html"));
    QSignalSpy finished(&view, &TextPageView::loadFinished);
    emit view.anchorClicked(QUrl("b.html"));
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(SplitPageItems(view.bodyText()).value(0), "DATA");
    view.reload();
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(server.Requests(), (QStringList{"/a.html", "/b.html", "/b.html"}));
}

} // namespace
