#include "updater/page_items.h"

#include "base/command_error.h"
#include "updater/download_source.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

bool IsSeparatorControl(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 32;
}

} // namespace

// Commas and blanks both end an unquoted item, while quotes protect them: DATA, "a, b" x gives
// three items, DATA, a, b as one, and x.
QStringList SplitPageItems(const QString &text)
{
    QStringList items;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && IsSeparatorControl(text[i]))
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        if (text[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (text[i] == QLatin1Char('"')) {
                    // Two quotes in a row stand for one quote inside the item; a single one closes
                    // it. Without a closing quote the item runs to the end of the text.
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            // A comma right here yields an empty item, so "a,,b" keeps its three positions.
            const qsizetype start = i;
            while (i < n && text[i] != QLatin1Char(',') && !IsSeparatorControl(text[i]))
                ++i;
            item = text.mid(start, i - start);
        }
        items << item;
        skipBlanks();
        // A comma as the very last character adds one empty item: "a," gives "a" and "".
        if (i < n && text[i] == QLatin1Char(',')) {
            if (i == n - 1)
                items << QString();
            ++i;
            skipBlanks();
        }
    }
    return items;
}

Sha256Item ParseSha256Item(const QString &item)
{
    static const QLatin1String prefix("sha256:");
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    Sha256Item parsed;
    if (!item.startsWith(prefix, Qt::CaseInsensitive))
        return parsed;
    // Set before the digits are checked, so the caller can tell a bad digest from an item that
    // names none.
    parsed.named = true;
    const QString digits = item.mid(prefix.size());
    if (hex.match(digits).hasMatch())
        parsed.digest = QByteArray::fromHex(digits.toLatin1());
    return parsed;
}

QString MalformedSha256Text()
{
    return QCoreApplication::translate(
        "Messages", "페이지에 적힌 SHA-256 값이 64자리 16진수가 아니어서 파일을 확인할 수 없으므로 받지 않았습니다. "
                    "업데이트 페이지의 관리자에게 알려 주세요");
}

PageOffer EvaluatePageItems(const QStringList &items)
{
    if (items.size() < 3)
        throw CommandError(QCoreApplication::translate("Messages", "페이지에서 받을 파일의 항목을 찾을 수 없습니다 (항목 %1개)")
                               .arg(items.size()));
    PageOffer offer;
    if (items[0] == QLatin1String("DATA")) {
        offer.namesSource = true;
        offer.source = items[2];
        if (items.size() > 3) {
            const Sha256Item digest = ParseSha256Item(items[3]);
            offer.sha256 = digest.digest;
            offer.sha256Malformed = digest.named && !digest.digest;
        }
    }
    offer.offersDownload = IsDownloadAddress(items[2]);
    return offer;
}

PageOffer EvaluatePageBody(const std::optional<QString> &bodyText)
{
    if (!bodyText)
        throw CommandError(QCoreApplication::translate("TMain", "페이지에 본문이 없습니다"));
    return EvaluatePageItems(SplitPageItems(*bodyText));
}
