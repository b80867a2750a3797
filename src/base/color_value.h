#pragma once

#include "base/pixel_grid.h"

#include <QString>
#include <QtGlobal>

// red + 256 × green + 65536 × blue, each channel 0 to 255 (red in the low byte).
using ColorValue = quint32;

inline int RedOf(ColorValue c)
{
    return int(c & 0xFF);
}
inline int GreenOf(ColorValue c)
{
    return int((c >> 8) & 0xFF);
}
inline int BlueOf(ColorValue c)
{
    return int((c >> 16) & 0xFF);
}

inline ColorValue MakeColorValue(int red, int green, int blue)
{
    return ColorValue(red & 0xFF) | (ColorValue(green & 0xFF) << 8) | (ColorValue(blue & 0xFF) << 16);
}

inline ColorValue ColorValueOfRgb(Rgb rgb)
{
    return MakeColorValue(RedOfRgb(rgb), GreenOfRgb(rgb), BlueOfRgb(rgb));
}
// Only the three channel bytes are drawn; higher bits of a value play no part.
inline Rgb RgbOfColorValue(ColorValue c)
{
    return MakeRgb(RedOf(c), GreenOf(c), BlueOf(c));
}

// The brightness sort key: 3 × red + 4 × green + (blue div 8), 0 for black, 1816 for white.
inline int BrightnessKey(ColorValue c)
{
    return 3 * RedOf(c) + 4 * GreenOf(c) + BlueOf(c) / 8;
}

// Six upper-case hexadecimal digits, red, green, blue ("FF0000" for 255).
QString ColorCodeText(ColorValue c);

// 0 to 15 for a hexadecimal digit of either case, -1 for anything else. Inline: the
// assignment file reader calls it six times a row.
inline int HexDigitValue(QChar ch)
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

// A typed colour code read as a hexadecimal number; text that is not one, the empty
// text included, gives 0 (black).
ColorValue ReadColorCode(const QString &code);
