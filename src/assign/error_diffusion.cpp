#include "assign/error_diffusion.h"

#include "assign/perceptual_match.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>
#include <vector>

OkLabColor OkLabOfLinear(float r, float g, float b)
{
    const float l = std::cbrt(0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b);
    const float m = std::cbrt(0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b);
    const float s = std::cbrt(0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b);
    return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
            1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
            0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

namespace {

struct PaletteEntry {
    OkLabColor lab;
    float linear[3];
    Rgb rgb;
};

// Nearest by weighted OKLab distance, every palette colour looked at: a palette has a few
// hundred colours, and the distances of all of them, kept channel by channel, cost less in
// vector instructions than any search that skips some (a search by lightness took 5 times as
// long on saturated pixel art).
class OkLabPalette {
public:
    OkLabPalette(const QVector<ColorValue> &colors, float chromaWeight)
    {
        const float scale = std::sqrt(chromaWeight);
        for (ColorValue c : colors) {
            PaletteEntry e;
            for (int k = 0; k < 3; ++k)
                e.linear[k] = float(LinearOfSrgbByte(k == 0 ? RedOf(c) : k == 1 ? GreenOf(c) : BlueOf(c)));
            e.lab = OkLabOfLinear(e.linear[0], e.linear[1], e.linear[2]);
            e.rgb = RgbOfColorValue(c);
            m_entries.push_back(e);
            m_L.push_back(e.lab.L);
            m_a.push_back(scale * e.lab.a);
            m_b.push_back(scale * e.lab.b);
        }
        m_scale = scale;
        // Padding far from every colour fills the last block.
        while (m_L.size() % kBlock) {
            m_L.push_back(1e6f);
            m_a.push_back(0);
            m_b.push_back(0);
        }
    }

    // The first of the nearest in palette order.
    const PaletteEntry &nearest(const OkLabColor &q) const
    {
        const float L = q.L, a = m_scale * q.a, b = m_scale * q.b;
        const float *pL = m_L.data(), *pa = m_a.data(), *pb = m_b.data();
        auto distance = [&](size_t k) { return (pL[k] - L) * (pL[k] - L) + (pa[k] - a) * (pa[k] - a) + (pb[k] - b) * (pb[k] - b); };
        // The least distance first, lane by lane (no chain of compares from one colour to the
        // next), then the first colour at it.
        float least[kBlock];
        std::fill(least, least + kBlock, std::numeric_limits<float>::infinity());
        for (size_t i = 0; i < m_L.size(); i += kBlock)
            for (size_t j = 0; j < kBlock; ++j)
                least[j] = std::min(least[j], distance(i + j));
        const float nearest = *std::min_element(least, least + kBlock);
        size_t best = 0;
        while (distance(best) != nearest)
            ++best;
        return m_entries[best];
    }

private:
    static constexpr size_t kBlock = 8;
    std::vector<PaletteEntry> m_entries;
    std::vector<float> m_L, m_a, m_b;
    float m_scale = 1;
};

// OKLab of the picture's own colours, remembered by colour: pictures repeat their colours,
// and each costs three cube roots.
class OkLabCache {
public:
    OkLabColor of(ColorValue c)
    {
        Slot &slot = m_slots[(c * 0x9E3779B1u) >> (32 - kBits)];
        if (!slot.used || slot.color != c) {
            slot = {c, true, OkLabOfLinear(float(LinearOfSrgbByte(RedOf(c))), float(LinearOfSrgbByte(GreenOf(c))),
                                           float(LinearOfSrgbByte(BlueOf(c))))};
        }
        return slot.lab;
    }

private:
    static constexpr int kBits = 12;
    struct Slot {
        ColorValue color = 0;
        bool used = false;
        OkLabColor lab;
    };
    std::vector<Slot> m_slots = std::vector<Slot>(size_t(1) << kBits);
};

// How far beyond the displayable range a pixel's colour plus its error may go: enough to keep
// the light of areas between palette colours, not so much that a colour the palette cannot
// reach piles up error into streaks.
constexpr float kErrorBound = 0.5f;
constexpr float kLabBound = 0.2f;

struct KernelTap {
    int dx, dy;
    float weight;
};

std::vector<KernelTap> TapsOf(DiffusionKernel kernel)
{
    if (kernel == DiffusionKernel::FloydSteinberg)
        return {{1, 0, 7 / 16.f}, {-1, 1, 3 / 16.f}, {0, 1, 5 / 16.f}, {1, 1, 1 / 16.f}};
    return {{1, 0, 5 / 32.f},  {2, 0, 3 / 32.f},  {-2, 1, 2 / 32.f}, {-1, 1, 4 / 32.f}, {0, 1, 5 / 32.f},
            {1, 1, 4 / 32.f},  {2, 1, 2 / 32.f},  {-1, 2, 2 / 32.f}, {0, 2, 3 / 32.f},  {1, 2, 2 / 32.f}};
}

} // namespace

PixelGrid DiffuseOntoPalette(const PixelGrid &picture, const QVector<ColorValue> &palette, const DiffusionOptions &options)
{
    if (palette.isEmpty() || picture.isNull())
        return picture;
    const OkLabPalette choices(palette, options.chromaWeight);
    OkLabCache ownLab;
    std::unordered_set<ColorValue> exact(palette.begin(), palette.end());
    const std::vector<KernelTap> taps = TapsOf(options.kernel);
    const bool linear = options.space == DiffusionSpace::LinearLight;

    const int width = picture.width(), height = picture.height();
    constexpr int pad = 2, rowsKept = 3;
    const int stride = width + 2 * pad;
    // Three rows of carried error, the current one first, rolled as the rows go.
    std::vector<float> error(size_t(rowsKept) * size_t(stride) * 3, 0.f);
    auto errorAt = [&](int row, int x) { return error.data() + (size_t(row % rowsKept) * size_t(stride) + size_t(x + pad)) * 3; };

    PixelGrid result(width, height);
    for (int y = 0; y < height; ++y) {
        const Rgb *source = picture.constScanLine(y);
        Rgb *target = result.scanLine(y);
        const bool forward = y % 2 == 0;
        for (int i = 0; i < width; ++i) {
            const int x = forward ? i : width - 1 - i;
            float *carried = errorAt(y, x);
            const ColorValue own = ColorValueOfRgb(source[x]);
            if (exact.count(own)) {
                target[x] = RgbOfColorValue(own);
                carried[0] = carried[1] = carried[2] = 0.f;
                continue;
            }
            float rest[3];
            const PaletteEntry *chosen = nullptr;
            if (linear) {
                // The choice sees a displayable colour; the error passed on keeps what the clamp
                // cut off, within a bound, or a dark area would come out too light.
                const int channels[3] = {RedOf(own), GreenOf(own), BlueOf(own)};
                float wanted[3], shown[3];
                for (int k = 0; k < 3; ++k) {
                    wanted[k] = std::clamp(float(LinearOfSrgbByte(channels[k])) + carried[k], -kErrorBound, 1.f + kErrorBound);
                    shown[k] = std::clamp(wanted[k], 0.f, 1.f);
                }
                chosen = &choices.nearest(OkLabOfLinear(shown[0], shown[1], shown[2]));
                for (int k = 0; k < 3; ++k)
                    rest[k] = wanted[k] - chosen->linear[k];
            } else {
                // Lightness stays displayable; the hue error is bounded like linear light's.
                const OkLabColor base = ownLab.of(own);
                const OkLabColor wanted{std::clamp(base.L + carried[0], 0.f, 1.f), base.a + std::clamp(carried[1], -kLabBound, kLabBound),
                                        base.b + std::clamp(carried[2], -kLabBound, kLabBound)};
                chosen = &choices.nearest(wanted);
                rest[0] = wanted.L - chosen->lab.L;
                rest[1] = wanted.a - chosen->lab.a;
                rest[2] = wanted.b - chosen->lab.b;
            }
            carried[0] = carried[1] = carried[2] = 0.f;
            target[x] = chosen->rgb;
            for (float &r : rest)
                r *= options.strength;
            // At the picture's edges the taps that fall inside take all of the error, so the
            // light of an area stays what it was up to its last pixel.
            const bool interior = x >= pad && x < width - pad && y + pad < height;
            float inside = interior ? 1.f : 0.f;
            if (!interior) {
                for (const KernelTap &tap : taps) {
                    const int nx = forward ? x + tap.dx : x - tap.dx;
                    if (nx >= 0 && nx < width && y + tap.dy < height)
                        inside += tap.weight;
                }
                if (inside <= 0)
                    continue;
            }
            for (const KernelTap &tap : taps) {
                const int nx = forward ? x + tap.dx : x - tap.dx;
                if (!interior && (nx < 0 || nx >= width || y + tap.dy >= height))
                    continue;
                float *into = errorAt(y + tap.dy, nx);
                const float share = tap.weight / inside;
                for (int k = 0; k < 3; ++k)
                    into[k] += rest[k] * share;
            }
        }
    }
    return result;
}
