/*
 * Converts colours from sRGB bytes through linear light to CIELAB, measures their CIEDE2000
 * distance, and finds the nearest colour of a palette with it. The palette object converts its
 * colours once, on construction, so a search converts just the colour asked for and then scans the
 * stored values in palette order.
 */
#include "assign/perceptual_match.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

const std::array<double, 256> &LinearTable()
{
    // Built on the first call; the language makes other threads wait until it is complete, which
    // matters as searches may run in parallel.
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double v = i / 255.0;
            // The sRGB curve is a straight line near black: bytes 0 to 10 take it (10 / 255 is
            // about 0.039), 11 and up the power.
            t[size_t(i)] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table;
}

// The cube root, with a straight line near zero where the root is too steep. The pieces meet at e,
// both giving 6/29, and 0 gives 16/116, which makes the lightness of black 0.
double LabCurve(double t)
{
    constexpr double e = 216.0 / 24389.0, k = 24389.0 / 27.0;
    return t > e ? std::cbrt(t) : (k * t + 16.0) / 116.0;
}

double Degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}
double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

} // namespace

double LinearOfSrgbByte(int channel)
{
    return LinearTable()[size_t(std::clamp(channel, 0, 255))];
}

int SrgbByteOfLinear(double linear)
{
    // Written as a negation so that NaN also ends here and never reaches the rounding. Further
    // down, 0.5 gives about 0.7354, times 255 is 187.5, so byte 188.
    if (!(linear > 0))
        return 0;
    if (linear >= 1)
        return 255;
    const double v = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
    return std::clamp(int(std::lround(v * 255.0)), 0, 255);
}

LabColor CieLabOfLinear(double r, double g, double b)
{
    // sRGB primaries to XYZ, relative to the D65 white.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = LabCurve(x), fy = LabCurve(y), fz = LabCurve(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

LabColor CieLabOf(ColorValue c)
{
    return CieLabOfLinear(LinearOfSrgbByte(RedOf(c)), LinearOfSrgbByte(GreenOf(c)), LinearOfSrgbByte(BlueOf(c)));
}

double Ciede2000(const LabColor &x, const LabColor &y)
{
    const double c1 = std::hypot(x.a, x.b), c2 = std::hypot(y.a, y.b);
    const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
    // Near grey this approaches 0.5 and stretches a by half; at high chroma it approaches 0 and
    // leaves a as it is.
    const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + 6103515625.0))); // 25^7
    const double a1 = (1.0 + g) * x.a, a2 = (1.0 + g) * y.a;
    const double cp1 = std::hypot(a1, x.b), cp2 = std::hypot(a2, y.b);
    auto hue = [](double b, double a) {
        if (a == 0 && b == 0)
            return 0.0;
        const double h = Degrees(std::atan2(b, a));
        return h < 0 ? h + 360.0 : h;
    };
    const double hp1 = hue(x.b, a1), hp2 = hue(y.b, a2);

    const double dL = y.L - x.L, dC = cp2 - cp1;
    double dh = 0;
    // A neutral colour has no hue, so the difference stays 0. Otherwise it takes the short way
    // round: 350 to 10 degrees is -340, turned into 20.
    if (cp1 * cp2 != 0) {
        dh = hp2 - hp1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2.0));

    const double lMean = (x.L + y.L) / 2.0, cpMean = (cp1 + cp2) / 2.0;
    // The mean also follows the shorter arc: 300 and 20 give (320 + 360) / 2 = 340, not 160. With
    // a neutral colour, whose hue counts as 0, the sum is already the other's hue.
    double hMean = hp1 + hp2;
    if (cp1 * cp2 != 0) {
        if (std::abs(hp1 - hp2) <= 180)
            hMean /= 2.0;
        else
            hMean = hMean < 360 ? (hMean + 360.0) / 2.0 : (hMean - 360.0) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean))
                     + 0.32 * std::cos(Radians(3 * hMean + 6)) - 0.20 * std::cos(Radians(4 * hMean - 63));
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double cpMean7 = std::pow(cpMean, 7.0);
    const double rC = 2.0 * std::sqrt(cpMean7 / (cpMean7 + 6103515625.0));
    const double l50 = (lMean - 50.0) * (lMean - 50.0);
    const double sL = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
    const double sC = 1.0 + 0.045 * cpMean;
    const double sH = 1.0 + 0.015 * cpMean * t;
    // Couples chroma and hue, strongest around a mean hue of 275 degrees, in the blues, and fading
    // out away from it.
    const double rT = -std::sin(Radians(2.0 * dTheta)) * rC;
    const double lTerm = dL / sL, cTerm = dC / sC, hTerm = dH / sH;
    return std::sqrt(lTerm * lTerm + cTerm * cTerm + hTerm * hTerm + rT * cTerm * hTerm);
}

int PerceptualDistance(ColorValue q, ColorValue t)
{
    const double d = Ciede2000(CieLabOf(q), CieLabOf(t));
    // Thousandths, rounded up, so a tiny difference such as 0.0004 gives 1 and stays distinct from
    // equality.
    return d <= 0 ? 0 : int(std::ceil(d * 1000.0));
}

PerceptualPalette::PerceptualPalette(const QVector<ColorValue> &colors)
    : m_colors(colors), m_members(colors.begin(), colors.end())
{
    m_labs.reserve(colors.size());
    for (ColorValue c : colors)
        m_labs.append(CieLabOf(c));
}

ColorValue PerceptualPalette::nearest(ColorValue c) const
{
    // Membership compares whole values, so c must have the same form as the palette's colours,
    // with no extra high bits.
    return m_colors.isEmpty() || m_members.contains(c) ? c : nearest(CieLabOf(c));
}

ColorValue PerceptualPalette::nearest(const LabColor &lab) const
{
    if (m_colors.isEmpty())
        return 0;
    qsizetype best = 0;
    double bestDistance = Ciede2000(lab, m_labs[0]);
    // The strict comparison below keeps the earliest of equally near colours, and a distance of 0
    // ends the scan because nothing can be nearer.
    for (qsizetype i = 1; i < m_labs.size() && bestDistance > 0; ++i) {
        const double d = Ciede2000(lab, m_labs[i]);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return m_colors[best];
}
