#include "base/command_error.h"
#include "updater/page_items.h"

#include <gtest/gtest.h>

namespace {

// One row of the table below. The name becomes part of the test name, so gtest needs it to be
// unique and made of letters, digits and underscores.
struct SplitCase {
    const char *name;
    QString text;
    QStringList items;
};

class SplitPageItemsTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitPageItemsTest, SplitsAsThePageRulesSay)
{
    EXPECT_EQ(SplitPageItems(GetParam().text), GetParam().items);
}

const QString address = QStringLiteral("http://example.test/update.exe");

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitPageItemsTest,
    testing::Values(SplitCase{"Commas", "DATA,1.38," + address, {"DATA", "1.38", address}},
                    SplitCase{"CommasWithBlanks", "DATA, 1.38 ,  " + address, {"DATA", "1.38", address}},
                    SplitCase{"Blanks", "DATA 1.38 " + address, {"DATA", "1.38", address}},
                    SplitCase{"LineBreaksAndTabs", "\r\n\tDATA\n1.38\r\n" + address + "\n", {"DATA", "1.38", address}},
                    SplitCase{"ControlCharactersSeparate", QString("a") + QChar(1) + "b" + QChar(31) + "c", {"a", "b", "c"}},
                    SplitCase{"QuotedItemWithCommasAndBlanks",
                              "DATA,\"1.38, the big one\"," + address,
                              {"DATA", "1.38, the big one", address}},
                    SplitCase{"DoubledQuoteInsideQuotes", "\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
                    SplitCase{"UnclosedQuoteRunsToTheEnd", "a,\"b c", {"a", "b c"}},
                    SplitCase{"QuoteInsideAnItemIsPlain", "ab\"c,d", {"ab\"c", "d"}},
                    SplitCase{"LeadingComma", ",DATA,x", {"", "DATA", "x"}},
                    SplitCase{"TwoCommasGiveAnEmptyItem", "a,,b", {"a", "", "b"}},
                    SplitCase{"TrailingComma", "a,b,", {"a", "b", ""}}, SplitCase{"TrailingCommaThenBlank", "a,b, ", {"a", "b"}},
                    SplitCase{"NonAsciiBelongsToItems",
                              QString::fromUtf8("데이터 1.38 ünï") + QChar(0xA0) + "x",
                              {QString::fromUtf8("데이터"), "1.38", QString::fromUtf8("ünï") + QChar(0xA0) + "x"}},
                    SplitCase{"Empty", "", {}}, SplitCase{"OnlyBlanks", " \r\n\t ", {}}),
    [](const testing::TestParamInfo<SplitCase> &info) { return std::string(info.param.name); });

TEST(EvaluatePageItems, DataNamesTheSourceAndAnAddressOffersDownload)
{
    const PageOffer offer = EvaluatePageItems({"DATA", "1.38", "http://h/u.exe"});
    EXPECT_TRUE(offer.namesSource);
    EXPECT_EQ(offer.source, "http://h/u.exe");
    EXPECT_TRUE(offer.offersDownload);
    EXPECT_FALSE(offer.sha256.has_value());
}

TEST(EvaluatePageItems, ItemZeroAndItemTwoAreJudgedApart)
{
    // DATA is matched with its case and decides whether a source is taken; the start of the
    // address alone decides offersDownload. So lower-case data still offers a download, and an ftp
    // address becomes the source without being offered.
    const PageOffer lower = EvaluatePageItems({"data", "1.38", "http://h/u.exe"});
    EXPECT_FALSE(lower.namesSource);
    EXPECT_TRUE(lower.offersDownload);

    const PageOffer noAddress = EvaluatePageItems({"DATA", "1.38", "ftp://h/u.exe"});
    EXPECT_TRUE(noAddress.namesSource);
    EXPECT_EQ(noAddress.source, "ftp://h/u.exe");
    EXPECT_FALSE(noAddress.offersDownload);

    EXPECT_TRUE(EvaluatePageItems({"DATA", "1", "https://h/u.exe"}).offersDownload);
    // The scheme is compared with its case too.
    EXPECT_FALSE(EvaluatePageItems({"DATA", "1", "HTTP://h/u.exe"}).offersDownload);
}

TEST(EvaluatePageItems, FewerThanThreeItemsIsAnError)
{
    EXPECT_THROW(EvaluatePageItems({"DATA", "1.38"}), CommandError);
    EXPECT_THROW(EvaluatePageItems({}), CommandError);
}

TEST(EvaluatePageItems, AFourthSha256ItemGivesTheDigest)
{
    // 64 hex digits stand for the 32 bytes of a SHA-256 digest.
    const QString hex = QString(64, QChar('a'));
    const PageOffer offer = EvaluatePageItems({"DATA", "1", "http://h/u", "sha256:" + hex});
    ASSERT_TRUE(offer.sha256.has_value());
    EXPECT_EQ(offer.sha256->toHex(), hex.toLatin1());
    EXPECT_FALSE(EvaluatePageItems({"DATA", "1", "http://h/u", "anything else"}).sha256.has_value());
    // Without DATA nothing is taken, the digest neither.
    EXPECT_FALSE(EvaluatePageItems({"x", "1", "http://h/u", "sha256:" + hex}).sha256.has_value());
}

TEST(ParseSha256Item, TakesSixtyFourHexDigitsInEitherCaseAndMarksOtherDigestItems)
{
    const QString lower = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
    const QString upper = lower.toUpper();
    const QByteArray bytes = QByteArray::fromHex(lower.toLatin1());
    struct Case {
        QString item;
        bool named;
        bool digest;
    };
    const Case cases[] = {
        {"sha256:" + lower, true, true},
        {"sha256:" + upper, true, true},
        {"SHA256:" + upper, true, true},
        {"Sha256:" + lower.left(32) + upper.mid(32), true, true},
        {"sha256:" + lower.left(63), true, false},
        {"sha256:" + lower + "0", true, false},
        {"sha256:" + lower.left(63) + "g", true, false},
        {"sha256:", true, false},
        {"SHA256:xyz", true, false},
        {"md5:" + lower, false, false},
        {lower, false, false},
        {"1.38", false, false},
    };
    for (const Case &c : cases) {
        const Sha256Item parsed = ParseSha256Item(c.item);
        EXPECT_EQ(parsed.named, c.named) << c.item.toStdString();
        ASSERT_EQ(parsed.digest.has_value(), c.digest) << c.item.toStdString();
        if (c.digest) {
            EXPECT_EQ(*parsed.digest, bytes) << c.item.toStdString();
        }
    }
}

TEST(EvaluatePageItems, AFourthSha256ItemThatIsNoDigestIsMarkedMalformed)
{
    // A digest that is too short does not withdraw the offer; it is reported by the flag, beside
    // offersDownload.
    const PageOffer shortDigest = EvaluatePageItems({"DATA", "1", "http://h/u", "sha256:abc"});
    EXPECT_TRUE(shortDigest.sha256Malformed);
    EXPECT_FALSE(shortDigest.sha256.has_value());
    EXPECT_TRUE(shortDigest.offersDownload);

    const PageOffer capital = EvaluatePageItems({"DATA", "1", "http://h/u", "SHA256:" + QString(64, QChar('A'))});
    EXPECT_FALSE(capital.sha256Malformed);
    ASSERT_TRUE(capital.sha256.has_value());
    // Each AA pair is one byte, so 64 letters make 32 bytes.
    EXPECT_EQ(*capital.sha256, QByteArray(32, char(0xAA)));

    // A fourth item without the prefix, or none at all, counts as no digest and not as a damaged
    // one.
    EXPECT_FALSE(EvaluatePageItems({"DATA", "1", "http://h/u", "notes"}).sha256Malformed);
    EXPECT_FALSE(EvaluatePageItems({"DATA", "1", "http://h/u"}).sha256Malformed);
}

} // namespace
