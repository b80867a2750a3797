#pragma once

#include "base/color_value.h"

#include <QSet>
#include <QVector>

// How a picture's colour finds its palette colour: the long-standing channel rule
// (ColorDistance), or the nearest by CIEDE2000.
enum class ColorMatch { Classic, Perceptual };

struct LabColor {
    double L = 0, a = 0, b = 0;
};

// sRGB channel byte to linear light 0 to 1, and back (rounded to the nearest byte, clamped).
double LinearOfSrgbByte(int channel);
int SrgbByteOfLinear(double linear);

// CIELAB under D65, from an sRGB colour or from linear-light channels.
LabColor CieLabOfLinear(double r, double g, double b);
LabColor CieLabOf(ColorValue c);

// The CIEDE2000 colour difference (kL = kC = kH = 1).
double Ciede2000(const LabColor &x, const LabColor &y);

// CIEDE2000 between two colours as a whole number for the ordering: thousandths, rounded up,
// so that only colours of the same CIELAB value are 0 apart.
int PerceptualDistance(ColorValue q, ColorValue t);

// A palette's colours with their CIELAB values computed once, for many look-ups.
class PerceptualPalette {
public:
    explicit PerceptualPalette(const QVector<ColorValue> &colors);
    bool isEmpty() const { return m_colors.isEmpty(); }
    // The palette colour nearest to c by CIEDE2000; the first in palette order among equals.
    // An empty palette gives c itself.
    ColorValue nearest(ColorValue c) const;
    ColorValue nearest(const LabColor &lab) const;

private:
    QVector<ColorValue> m_colors;
    QVector<LabColor> m_labs;
    QSet<ColorValue> m_members; // a dithered picture's colours are all the palette's own
};
