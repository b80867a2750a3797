/*
 * Converts colour values to and from hexadecimal text, where red comes first although it is the
 * low byte of the value.
 */
#include "base/color_value.h"

QString ColorCodeText(ColorValue c)
{
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    const int channels[3] = {RedOf(c), GreenOf(c), BlueOf(c)};
    QString text(6, Qt::Uninitialized);
    QChar *out = text.data();
    for (int k = 0; k < 3; ++k) {
        out[2 * k] = QChar(digits[channels[k] >> 4]);
        out[2 * k + 1] = QChar(digits[channels[k] & 15]);
    }
    return text;
}

ColorValue ReadColorCode(const QString &code)
{
    // Eight digits just fill 32 bits.
    if (code.isEmpty() || code.size() > 8)
        return 0;
    quint32 a = 0;
    for (QChar ch : code) {
        const int digit = HexDigitValue(ch);
        if (digit < 0)
            return 0;
        a = a * 16 + quint32(digit);
    }
    // Swaps red and blue and drops the top byte: "FF8000" becomes 0x0080FF.
    return ((a >> 16) & 0xFF) + (a & 0xFF00) + ((a & 0xFF) << 16);
}
