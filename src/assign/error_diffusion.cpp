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
    return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s, 1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
            0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

namespace {

struct PaletteEntry {
    OkLabColor lab;
    float linear[3];
    Rgb rgb;
};

// Nearest by weighted OKLab distance. The palette is kept sorted by lightness in blocks of 8,
// channel by channel: a block's 8 distances cost about one in vector instructions, and the
// search walks out block by block from the query's lightness until the lightness gap alone is
// no nearer. (On 128 × 128 pixel art: a search colour by colour took twice as long, every
// colour looked at with a chain of compares from one to the next four times; every colour in
// blocks 10 % longer, 15 % on a photograph.)
class OkLabPalette {
public:
    OkLabPalette(const QVector<ColorValue> &colors, float chromaWeight)
    {
        const float scale = std::sqrt(chromaWeight);
        std::vector<int> order(size_t(colors.size()));
        for (int i = 0; i < colors.size(); ++i) {
            const ColorValue c = colors[i];
            PaletteEntry e;
            for (int k = 0; k < 3; ++k)
                e.linear[k] = float(LinearOfSrgbByte(k == 0 ? RedOf(c) : k == 1 ? GreenOf(c) : BlueOf(c)));
            e.lab = OkLabOfLinear(e.linear[0], e.linear[1], e.linear[2]);
            e.rgb = RgbOfColorValue(c);
            m_entries.push_back(e);
            order[size_t(i)] = i;
        }
        std::stable_sort(order.begin(), order.end(),
                         [this](int x, int y) { return m_entries[size_t(x)].lab.L < m_entries[size_t(y)].lab.L; });
        for (int i : order) {
            const OkLabColor &lab = m_entries[size_t(i)].lab;
            m_L.push_back(lab.L);
            m_a.push_back(scale * lab.a);
            m_b.push_back(scale * lab.b);
            m_index.push_back(i);
        }
        m_scale = scale;
        for (size_t first = 0; first < m_L.size(); first += kBlock) {
            m_blockLow.push_back(m_L[first]);
            m_blockHigh.push_back(m_L[std::min(first + kBlock, m_L.size()) - 1]);
        }
        // Padding far from every colour fills the last block.
        while (m_L.size() % kBlock) {
            m_L.push_back(1e6f);
            m_a.push_back(0);
            m_b.push_back(0);
            m_index.push_back(int(m_entries.size()));
        }
    }

    // The first of the nearest in palette order.
    const PaletteEntry &nearest(const OkLabColor &q) const
    {
        const float L = q.L, a = m_scale * q.a, b = m_scale * q.b;
        const float *pL = m_L.data(), *pa = m_a.data(), *pb = m_b.data();
        float best = std::numeric_limits<float>::infinity();
        int bestIndex = int(m_entries.size());
        auto scan = [&](int block) {
            const size_t first = size_t(block) * kBlock;
            float d[kBlock];
            for (size_t j = 0; j < kBlock; ++j) {
                const size_t k = first + j;
                d[j] = (pL[k] - L) * (pL[k] - L) + (pa[k] - a) * (pa[k] - a) + (pb[k] - b) * (pb[k] - b);
            }
            for (size_t j = 0; j < kBlock; ++j)
                if (d[j] < best || (d[j] == best && m_index[first + j] < bestIndex)) {
                    best = d[j];
                    bestIndex = m_index[first + j];
                }
        };
        const int blocks = int(m_blockLow.size());
        const int start = std::max(0, int(std::upper_bound(m_blockLow.begin(), m_blockLow.end(), L) - m_blockLow.begin()) - 1);
        scan(start);
        for (int up = start + 1, down = start - 1; up < blocks || down >= 0;) {
            if (up < blocks) {
                const float gap = m_blockLow[size_t(up)] - L;
                if (gap <= 0 || gap * gap < best)
                    scan(up++);
                else
                    up = blocks;
            }
            if (down >= 0) {
                const float gap = L - m_blockHigh[size_t(down)];
                if (gap <= 0 || gap * gap < best)
                    scan(down--);
                else
                    down = -1;
            }
        }
        return m_entries[size_t(bestIndex)];
    }

private:
    static constexpr size_t kBlock = 8;
    std::vector<PaletteEntry> m_entries;
    std::vector<float> m_L, m_a, m_b; // by lightness; a and b scaled by the chroma weight's root
    std::vector<int> m_index;         // of each into m_entries
    std::vector<float> m_blockLow, m_blockHigh;
    float m_scale = 1;
};

// What the diffusion needs of the picture's own colours (whether the palette has it, its
// OKLab), remembered by colour: pictures repeat their colours, and each costs a set look-up
// and three cube roots.
class OwnColours {
public:
    explicit OwnColours(const QVector<ColorValue> &palette) : m_palette(palette.begin(), palette.end()) {}

    struct Facts {
        bool inPalette = false;
        OkLabColor lab;
    };
    const Facts &of(ColorValue c)
    {
        Slot &slot = m_slots[(c * 0x9E3779B1u) >> (32 - kBits)];
        if (!slot.used || slot.color != c) {
            slot.color = c;
            slot.used = true;
            slot.facts = {m_palette.count(c) > 0,
                          OkLabOfLinear(float(LinearOfSrgbByte(RedOf(c))), float(LinearOfSrgbByte(GreenOf(c))),
                                        float(LinearOfSrgbByte(BlueOf(c))))};
        }
        return slot.facts;
    }

private:
    static constexpr int kBits = 12;
    struct Slot {
        ColorValue color = 0;
        bool used = false;
        Facts facts;
    };
    std::unordered_set<ColorValue> m_palette;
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
    return {{1, 0, 5 / 32.f}, {2, 0, 3 / 32.f}, {-2, 1, 2 / 32.f}, {-1, 1, 4 / 32.f}, {0, 1, 5 / 32.f},
            {1, 1, 4 / 32.f}, {2, 1, 2 / 32.f}, {-1, 2, 2 / 32.f}, {0, 2, 3 / 32.f},  {1, 2, 2 / 32.f}};
}

} // namespace

PixelGrid DiffuseOntoPalette(const PixelGrid &picture, const QVector<ColorValue> &palette, const DiffusionOptions &options)
{
    if (palette.isEmpty() || picture.isNull())
        return picture;
    const OkLabPalette choices(palette, options.chromaWeight);
    OwnColours own(palette);
    const std::vector<KernelTap> taps = TapsOf(options.kernel);
    const bool linear = options.space == DiffusionSpace::LinearLight;

    const int width = picture.width(), height = picture.height();
    constexpr int pad = 2, rowsKept = 3;
    const int stride = width + 2 * pad;
    // Three rows of carried error, the current one first, rolled as the rows go.
    std::vector<float> error(size_t(rowsKept) * size_t(stride) * 3, 0.f);

    PixelGrid result(width, height);
    for (int y = 0; y < height; ++y) {
        const Rgb *source = picture.constScanLine(y);
        Rgb *target = result.scanLine(y);
        const bool forward = y % 2 == 0;
        float *errorRows[rowsKept];
        for (int dy = 0; dy < rowsKept; ++dy)
            errorRows[dy] = error.data() + (size_t((y + dy) % rowsKept) * size_t(stride) + size_t(pad)) * 3;
        for (int i = 0; i < width; ++i) {
            const int x = forward ? i : width - 1 - i;
            float *carried = errorRows[0] + size_t(x) * 3;
            const ColorValue colour = ColorValueOfRgb(source[x]);
            const OwnColours::Facts &facts = own.of(colour);
            if (facts.inPalette) {
                target[x] = RgbOfColorValue(colour);
                carried[0] = carried[1] = carried[2] = 0.f;
                continue;
            }
            float rest[3];
            const PaletteEntry *chosen = nullptr;
            if (linear) {
                // The choice sees a displayable colour; the error passed on keeps what the clamp
                // cut off, within a bound, or a dark area would come out too light.
                const int channels[3] = {RedOf(colour), GreenOf(colour), BlueOf(colour)};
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
                const OkLabColor base = facts.lab;
                const OkLabColor wanted{std::clamp(base.L + carried[0], 0.f, 1.f),
                                        base.a + std::clamp(carried[1], -kLabBound, kLabBound),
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
            if (!interior) {
                float inside = 0;
                for (const KernelTap &tap : taps) {
                    const int nx = forward ? x + tap.dx : x - tap.dx;
                    if (nx >= 0 && nx < width && y + tap.dy < height)
                        inside += tap.weight;
                }
                if (inside <= 0)
                    continue;
                for (float &r : rest)
                    r /= inside;
            }
            for (const KernelTap &tap : taps) {
                const int nx = forward ? x + tap.dx : x - tap.dx;
                if (!interior && (nx < 0 || nx >= width || y + tap.dy >= height))
                    continue;
                float *into = errorRows[tap.dy] + size_t(nx) * 3;
                for (int k = 0; k < 3; ++k)
                    into[k] += rest[k] * tap.weight;
            }
        }
    }
    return result;
}
