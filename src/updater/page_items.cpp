#include "updater/page_items.h"

#include "base/command_error.h"

#include <QRegularExpression>

namespace {

bool IsSeparatorControl(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 32;
}

} // namespace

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
            const qsizetype start = i;
            while (i < n && text[i] != QLatin1Char(',') && !IsSeparatorControl(text[i]))
                ++i;
            item = text.mid(start, i - start);
        }
        items << item;
        skipBlanks();
        if (i < n && text[i] == QLatin1Char(',')) {
            if (i == n - 1)
                items << QString();
            ++i;
            skipBlanks();
        }
    }
    return items;
}

std::optional<QByteArray> ParseSha256Item(const QString &item)
{
    static const QRegularExpression form(QStringLiteral("^sha256:([0-9A-Fa-f]{64})$"));
    const QRegularExpressionMatch match = form.match(item);
    if (!match.hasMatch())
        return std::nullopt;
    return QByteArray::fromHex(match.captured(1).toLatin1());
}

PageOffer EvaluatePageItems(const QStringList &items)
{
    if (items.size() < 3)
        throw CommandError(QStringLiteral("페이지에서 받을 파일의 항목을 찾을 수 없습니다 (항목 %1개)").arg(items.size()));
    PageOffer offer;
    if (items[0] == QLatin1String("DATA")) {
        offer.namesSource = true;
        offer.source = items[2];
        if (items.size() > 3)
            offer.sha256 = ParseSha256Item(items[3]);
    }
    offer.offersDownload = items[2].contains(QLatin1String("http://")) || items[2].contains(QLatin1String("https://"));
    return offer;
}
