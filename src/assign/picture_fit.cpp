/*
 * Scales a picture by area averaging in two passes, across and then down, and can centre the
 * result on a background. FitPicture works out the placed rectangle and passes its size to
 * AreaAverageResize, which takes one table of weights per axis from AreaSpans. Sums between the
 * passes stay in linear light as floats and become bytes only when the second pass writes its
 * pixels.
 */
#include "assign/picture_fit.h"

#include "assign/perceptual_match.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// For each of count new pixels along an axis of length from: the old pixels it covers and
// the share of each, summing to 1.
struct Span {
    int first = 0;
    std::vector<double> weights;
};

// Both arguments must be above 0, which AreaAverageResize checks first. With from 3 and count 2
// the step is 1.5: the first span starts at 0 with weights 2/3 and 1/3, the second at 1 with 1/3
// and 2/3.
std::vector<Span> AreaSpans(int from, int count)
{
    std::vector<Span> spans(static_cast<size_t>(count));
    const double step = double(from) / double(count);
    for (int i = 0; i < count; ++i) {
        const double lo = i * step, hi = (i + 1) * step;
        Span &span = spans[size_t(i)];
        // Rounding in the products can push an edge past the axis, so both ends stop at the last
        // old pixel.
        span.first = std::min(int(std::floor(lo)), from - 1);
        const int last = std::min(int(std::ceil(hi)) - 1, from - 1);
        for (int j = span.first; j <= last; ++j) {
            const double overlap = std::min(hi, j + 1.0) - std::max(lo, double(j));
            span.weights.push_back(std::max(overlap, 0.0) / step);
        }
    }
    return spans;
}

} // namespace

PixelGrid AreaAverageResize(const PixelGrid &picture, QSize size)
{
    if (picture.isNull() || size.isEmpty())
        return PixelGrid();
    const int w = picture.width(), h = picture.height(), W = size.width(), H = size.height();
    const std::vector<Span> across = AreaSpans(w, W), down = AreaSpans(h, H);

    // Rows first: every old row resized across, in linear light.
    std::vector<float> rows(size_t(h) * size_t(W) * 3);
    for (int y = 0; y < h; ++y) {
        const Rgb *line = picture.constScanLine(y);
        float *out = rows.data() + size_t(y) * size_t(W) * 3;
        for (int X = 0; X < W; ++X) {
            const Span &span = across[size_t(X)];
            double sum[3] = {0, 0, 0};
            for (size_t k = 0; k < span.weights.size(); ++k) {
                const Rgb p = line[span.first + int(k)];
                sum[0] += span.weights[k] * LinearOfSrgbByte(RedOfRgb(p));
                sum[1] += span.weights[k] * LinearOfSrgbByte(GreenOfRgb(p));
                sum[2] += span.weights[k] * LinearOfSrgbByte(BlueOfRgb(p));
            }
            for (int c = 0; c < 3; ++c)
                out[X * 3 + c] = float(sum[c]);
        }
    }
    PixelGrid result(W, H);
    for (int Y = 0; Y < H; ++Y) {
        const Span &span = down[size_t(Y)];
        Rgb *out = result.scanLine(Y);
        for (int X = 0; X < W; ++X) {
            double sum[3] = {0, 0, 0};
            for (size_t k = 0; k < span.weights.size(); ++k) {
                const float *in = rows.data() + (size_t(span.first + int(k)) * size_t(W) + size_t(X)) * 3;
                for (int c = 0; c < 3; ++c)
                    sum[c] += span.weights[k] * in[c];
            }
            out[X] = MakeRgb(SrgbByteOfLinear(sum[0]), SrgbByteOfLinear(sum[1]), SrgbByteOfLinear(sum[2]));
        }
    }
    return result;
}

FittedPicture FitPicture(const PixelGrid &picture, QSize size, ColorValue background)
{
    FittedPicture fitted;
    if (picture.isNull() || size.isEmpty())
        return fitted;
    const int w = picture.width(), h = picture.height();
    // The smaller ratio lets both sides fit: 200 × 100 into 128 × 128 gives 0.64, so 128 × 64
    // placed at (0, 32).
    const double scale = std::min(double(size.width()) / w, double(size.height()) / h);
    // A very thin picture could round to 0 here; at least 1 keeps the placed size from being
    // empty, and the upper bound keeps the row copies below inside the target.
    const int placedWidth = std::clamp(int(std::lround(w * scale)), 1, size.width());
    const int placedHeight = std::clamp(int(std::lround(h * scale)), 1, size.height());
    // Taken from the rounded width, so it can differ slightly from the ratio above.
    fitted.scale = double(placedWidth) / w;
    // An odd border puts its extra line before the picture.
    fitted.placed =
        QRect((size.width() - placedWidth + 1) / 2, (size.height() - placedHeight + 1) / 2, placedWidth, placedHeight);
    fitted.picture = PixelGrid(size, RgbOfColorValue(background));
    const PixelGrid scaled = AreaAverageResize(picture, fitted.placed.size());
    for (int y = 0; y < placedHeight; ++y)
        std::copy_n(scaled.constScanLine(y), placedWidth, fitted.picture.scanLine(fitted.placed.y() + y) + fitted.placed.x());
    return fitted;
}
