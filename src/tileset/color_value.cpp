/*
 * Converts between ColorValue and six-digit RRGGBB text. Reading is lenient: bad characters, empty
 * text or more than eight digits give 0, the same value as black.
 */
#include "tileset/color_value.h"

QString ColorCodeText(ColorValue c)
{
    return QStringLiteral("%1%2%3")
        .arg(RedOf(c), 2, 16, QLatin1Char('0'))
        .arg(GreenOf(c), 2, 16, QLatin1Char('0'))
        .arg(BlueOf(c), 2, 16, QLatin1Char('0'))
        .toUpper();
}

int HexDigitValue(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

ColorValue ReadColorCode(const QString &code)
{
    if (code.isEmpty() || code.size() > 8)
        return 0;
    quint32 a = 0;
    for (QChar ch : code) {
        const int digit = HexDigitValue(ch);
        if (digit < 0)
            return 0;
        a = a * 16 + quint32(digit);
    }
    // Swaps red and blue, as a ColorValue has red in its lowest byte: "FF8000" becomes 0x0080FF.
    // Digits above the lowest six are ignored.
    return ((a >> 16) & 0xFF) + (a & 0xFF00) + ((a & 0xFF) << 16);
}
