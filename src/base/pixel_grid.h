#pragma once

#include <QPoint>
#include <QSize>
#include <QtGlobal>
#include <algorithm>
#include <vector>

// 0xAARRGGBB, the word layout of 32-bit pictures (the same as QRgb).
using Rgb = quint32;

constexpr int RedOfRgb(Rgb rgb)
{
    return int((rgb >> 16) & 0xFF);
}
constexpr int GreenOfRgb(Rgb rgb)
{
    return int((rgb >> 8) & 0xFF);
}
constexpr int BlueOfRgb(Rgb rgb)
{
    return int(rgb & 0xFF);
}
constexpr Rgb MakeRgb(int red, int green, int blue)
{
    return 0xFF000000u | (Rgb(red & 0xFF) << 16) | (Rgb(green & 0xFF) << 8) | Rgb(blue & 0xFF);
}

// A picture as plain 32-bit words, row by row: what the logic reads and draws. The windows
// show it through an image of their own; keeping it free of the image classes lets the
// command-line tool run without the graphics libraries.
class PixelGrid {
public:
    PixelGrid() = default;
    PixelGrid(int width, int height, Rgb fill = MakeRgb(0, 0, 0))
        : m_width(width > 0 && height > 0 ? width : 0), m_height(width > 0 && height > 0 ? height : 0),
          m_words(size_t(m_width) * size_t(m_height), fill)
    {
    }
    explicit PixelGrid(QSize size, Rgb fill = MakeRgb(0, 0, 0)) : PixelGrid(size.width(), size.height(), fill) {}

    int width() const { return m_width; }
    int height() const { return m_height; }
    QSize size() const { return QSize(m_width, m_height); }
    bool isNull() const { return m_words.empty(); }
    bool valid(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    bool valid(QPoint p) const { return valid(p.x(), p.y()); }

    // Outside the grid: 0 to read, nothing written (as the image classes do).
    Rgb pixel(int x, int y) const { return valid(x, y) ? m_words[index(x, y)] : 0; }
    Rgb pixel(QPoint p) const { return pixel(p.x(), p.y()); }
    void setPixel(int x, int y, Rgb rgb)
    {
        if (valid(x, y))
            m_words[index(x, y)] = rgb;
    }
    void fill(Rgb rgb) { std::fill(m_words.begin(), m_words.end(), rgb); }

    const Rgb *constScanLine(int y) const { return m_words.data() + size_t(y) * size_t(m_width); }
    Rgb *scanLine(int y) { return m_words.data() + size_t(y) * size_t(m_width); }
    const Rgb *constBits() const { return m_words.data(); }
    Rgb *bits() { return m_words.data(); }

    bool operator==(const PixelGrid &) const = default;

private:
    size_t index(int x, int y) const { return size_t(y) * size_t(m_width) + size_t(x); }

    int m_width = 0;
    int m_height = 0;
    std::vector<Rgb> m_words;
};
