/*
 * Decodes the merged picture of a Photoshop file held in memory. A cursor walks the bytes strictly
 * forward through header, colour table, two skipped sections and picture data, so each read relies
 * on the earlier ones having consumed exactly their own bytes. The colour channels are first
 * unpacked into one buffer, a whole channel after another, and only then combined pixel by pixel
 * into RGB. Damaged or unsupported input ends in a CommandError, so the caller gets no half-filled
 * grid.
 */
#include "pictures/psd_pixels.h"

#include "base/command_error.h"

#include <QtEndian>
#include <vector>

namespace {

// Checked before any buffer is sized from the header. The largest case, CMYK in 16 bits, then
// needs 4 × 16384 × 32768 bytes, 2 GiB.
constexpr quint32 kMaxSide = 1u << 14;

enum Mode { Bitmap = 0, Grey = 1, Indexed = 2, Rgb24 = 3, Cmyk = 4, Duotone = 8 };

[[noreturn]] void Short()
{
    throw CommandError(QStringLiteral("the picture is damaged: the Photoshop file ends early"));
}

// Keeps a reference, so the byte array must outlive it. The other reads all go through take, which
// holds the one bounds check.
class Input {
public:
    explicit Input(const QByteArray &bytes) : m_bytes(bytes) {}
    qsizetype at() const { return m_at; }
    const uchar *take(qsizetype count)
    {
        // Comparing with what is left, rather than adding count to m_at, cannot overflow. A
        // negative count can come from a 32-bit length where qsizetype has 32 bits.
        if (count < 0 || count > m_bytes.size() - m_at)
            Short();
        const auto *data = reinterpret_cast<const uchar *>(m_bytes.constData()) + m_at;
        m_at += count;
        return data;
    }
    quint16 u16() { return qFromBigEndian<quint16>(take(2)); }
    quint32 u32() { return qFromBigEndian<quint32>(take(4)); }
    void skipSection() { take(qsizetype(u32())); }

private:
    const QByteArray &m_bytes;
    qsizetype m_at = 0;
};

// One row of PackBits: a count byte n, then n + 1 bytes as they are (n < 128) or one byte
// 257 - n times (n > 128); 128 is nothing.
void UnpackRow(const uchar *packed, qsizetype size, uchar *row, qsizetype rowBytes)
{
    // Ends when the row is full, not when the packed bytes run out; leftovers are ignored. For a
    // row of 5 bytes, FE 07 01 05 09 gives 07 three times (257 - 254), then 05 and 09 as they are.
    qsizetype in = 0, out = 0;
    while (out < rowBytes) {
        if (in >= size)
            throw CommandError(QStringLiteral("the picture is damaged: a run-length row of the Photoshop file ends early"));
        const int n = packed[in++];
        if (n < 128) {
            const qsizetype count = n + 1;
            if (count > size - in || count > rowBytes - out)
                throw CommandError(QStringLiteral("the picture is damaged: a run-length row of the Photoshop file does not fit"));
            std::copy(packed + in, packed + in + count, row + out);
            in += count;
            out += count;
        } else if (n > 128) {
            const qsizetype count = 257 - n;
            if (in >= size || count > rowBytes - out)
                throw CommandError(QStringLiteral("the picture is damaged: a run-length row of the Photoshop file does not fit"));
            std::fill(row + out, row + out + count, packed[in++]);
            out += count;
        }
    }
}

int Sample(const uchar *row, quint32 x, int depth)
{
    switch (depth) {
    // The leftmost pixel is the top bit: x = 10 reads row[1] shifted right by 5.
    case 1: return (row[x / 8] >> (7 - x % 8)) & 1 ? 0 : 255; // 1 is black
    case 8: return row[x];
    // Scales 0..65535 to 0..255, rounded to the nearest: 32768 becomes 8388607 / 65535 = 128. The
    // largest product still fits an int.
    default: return (qFromBigEndian<quint16>(row + 2 * x) * 255 + 32767) / 65535;
    }
}

} // namespace

PixelGrid DecodePsdPixels(const QByteArray &bytes)
{
    Input in(bytes);
    if (QByteArrayView(reinterpret_cast<const char *>(in.take(4)), 4) != "8BPS")
        throw CommandError(QStringLiteral("it is not a Photoshop file"));
    const quint16 version = in.u16();
    if (version == 2)
        throw CommandError(QStringLiteral("it is a large Photoshop document (PSB); save it as PSD or PNG"));
    if (version != 1)
        throw CommandError(QStringLiteral("the picture is damaged: Photoshop version %1").arg(version));
    in.take(6);
    const quint16 channels = in.u16();
    const quint32 height = in.u32();
    const quint32 width = in.u32();
    const quint16 depth = in.u16();
    const quint16 mode = in.u16();
    if (width == 0 || height == 0)
        throw CommandError(QStringLiteral("the picture has no pixels"));
    if (width > kMaxSide || height > kMaxSide)
        throw CommandError(QStringLiteral("the picture is %1 by %2 pixels, too large").arg(width).arg(height));
    // Sample treats a depth other than 1 and 8 as 16 bits, so other depths must be stopped here.
    const bool known = (mode == Bitmap && depth == 1)
                       || ((mode == Grey || mode == Duotone || mode == Rgb24 || mode == Cmyk) && (depth == 8 || depth == 16))
                       || (mode == Indexed && depth == 8);
    if (!known)
        throw CommandError(
            QStringLiteral("Photoshop pictures of colour mode %1 in %2 bits are not read; save it as RGB").arg(mode).arg(depth));
    const int colourChannels = mode == Rgb24 ? 3 : mode == Cmyk ? 4 : 1;
    // The lower bound also keeps the index into packedSizes within its channels × height entries.
    if (channels < colourChannels || channels > 56)
        throw CommandError(QStringLiteral("the picture is damaged: %1 channels for colour mode %2").arg(channels).arg(mode));

    // Read in every mode to move the cursor on, but used only for indexed pictures: 256 reds, then
    // 256 greens, then 256 blues, hence the 768.
    const quint32 tableSize = in.u32();
    const uchar *table = in.take(qsizetype(tableSize));
    if (mode == Indexed && tableSize < 768)
        throw CommandError(QStringLiteral("the picture is damaged: its colour table is cut off"));
    in.skipSection(); // image resources
    in.skipSection(); // layers and masks
    const quint16 compression = in.u16();
    if (compression > 1)
        throw CommandError(QStringLiteral("Photoshop's compressed (ZIP) merged pictures are not read; save it as PNG"));

    // Rows are padded to whole bytes: 10 pixels of 1 bit take (10 + 7) / 8 = 2 bytes.
    const qsizetype rowBytes = (qsizetype(width) * depth + 7) / 8;
    std::vector<qsizetype> packedSizes;
    if (compression == 1) {
        // The sizes of all channels' rows, extra ones included, stand before the first packed row,
        // so all must be read to reach it.
        packedSizes.resize(size_t(channels) * height);
        for (qsizetype &size : packedSizes)
            size = in.u16();
    }
    // Only the colour channels are needed; they come first.
    std::vector<uchar> planes(size_t(colourChannels) * height * size_t(rowBytes));
    for (int c = 0; c < colourChannels; ++c)
        for (quint32 y = 0; y < height; ++y) {
            uchar *row = planes.data() + (size_t(c) * height + y) * size_t(rowBytes);
            if (compression == 0) {
                const uchar *raw = in.take(rowBytes);
                std::copy(raw, raw + rowBytes, row);
            } else {
                // Taking the stated size puts the cursor at the next row even if unpacking leaves
                // some of it unused.
                const qsizetype size = packedSizes[size_t(c) * height + y];
                UnpackRow(in.take(size), size, row, rowBytes);
            }
        }

    PixelGrid grid{int(width), int(height)};
    auto sample = [&](int c, quint32 x, quint32 y) {
        return Sample(planes.data() + (size_t(c) * height + y) * size_t(rowBytes), x, depth);
    };
    for (quint32 y = 0; y < height; ++y)
        for (quint32 x = 0; x < width; ++x) {
            Rgb rgb = 0;
            switch (mode) {
            case Indexed: {
                // Indexed passes only with 8 bits, so i is the raw byte, 0 to 255, and the three
                // lookups stay within 768 bytes.
                const int i = sample(0, x, y);
                rgb = MakeRgb(table[i], table[256 + i], table[512 + i]);
                break;
            }
            case Rgb24: rgb = MakeRgb(sample(0, x, y), sample(1, x, y), sample(2, x, y)); break;
            case Cmyk: {
                // Stored as 255 minus the ink.
                const int k = sample(3, x, y);
                // Both factors are already light rather than ink, so they multiply: 128 under a k
                // of 128 gives 16384 / 255 = 64, rounded down.
                rgb = MakeRgb(sample(0, x, y) * k / 255, sample(1, x, y) * k / 255, sample(2, x, y) * k / 255);
                break;
            }
            // Bitmap, grey and duotone have one channel; a bitmap's samples are just 0 or 255.
            default: {
                const int grey = sample(0, x, y);
                rgb = MakeRgb(grey, grey, grey);
            }
            }
            grid.setPixel(int(x), int(y), rgb);
        }
    return grid;
}
