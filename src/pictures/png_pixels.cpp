/*
 * Decodes a PNG from memory with libpng into the 32-bit words that Qt's reader would give.
 * ReadHeader runs first, LayoutOf picks a row layout from the header, and ReadRows sets the
 * matching transformations and reads the picture. Colour rows land directly in the grid, while
 * one-bit, indexed and grey rows go to a buffer that FillFromRows turns into words. Each failure
 * ends in an empty optional, without a reason, so that the caller can try another decoder.
 */
#include "pictures/png_pixels.h"

#include <png.h>

#include <QtEndian>
#include <QtGlobal>
#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <vector>

// The libpng calls below follow Qt's PNG reader one by one (transformations, options,
// input callback), so both see the same rows; only the step from rows to words is ours.
// libpng reports errors by longjmp: the two functions that call setjmp hold no C++ objects,
// everything that needs a destructor lives in their caller.

namespace {

constexpr png_uint_32 MaxSide = 1u << 14;
constexpr quint64 MaxPixels = quint64(1) << 26;

// Qt's readers refuse a picture whose 32-bit image would pass their allocation limit, in
// every format: 128 MiB unless QT_IMAGEIO_MAXALLOC names another (0: none).
bool WithinQtAllocationLimit(png_uint_32 width, png_uint_32 height)
{
    bool ok = false;
    const int named = qEnvironmentVariableIntValue("QT_IMAGEIO_MAXALLOC", &ok);
    const quint64 megabytes = ok && named >= 0 ? quint64(named) : 128;
    // Four bytes a pixel: at 128 MiB a picture of 8192 by 4096 just fits. That is half of
    // MaxPixels, so by default this limit is the tighter one.
    return megabytes == 0 || quint64(width) * height * 4 <= megabytes << 20;
}

constexpr bool LittleEndian = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;

// The image format Qt's reader picks for a PNG; each layout's rows land here as they would
// in that image.
enum class Layout { Mono, Indexed8, Grayscale8, Rgb32, Argb32 };

// The read position in the file's bytes, handed to libpng as its input pointer. The bytes are
// borrowed and must outlive the read; at never passes size.
struct Input {
    const png_byte *data = nullptr;
    size_t size = 0;
    size_t at = 0;
    // Set once the pixels are read; only then may a check sum be missing.
    bool readingEnd = false;
};

// What LayoutOf and ColorTableOf need to know. The three pointers lead into libpng's info
// structure, so they are valid only while the PngRead that owns it lives.
struct Header {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    bool hasTrns = false;
    png_colorp palette = nullptr;
    int paletteSize = 0;
    png_bytep transAlpha = nullptr;
    int transCount = 0;
    png_color_16p transColor = nullptr;
};

// libpng's input callback: it must deliver exactly length bytes or not return.
void ReadInput(png_structp png, png_bytep out, size_t length)
{
    Input *input = static_cast<Input *>(png_get_io_ptr(png));
    const size_t left = input->size - input->at;
    // Qt's reader takes files whose end chunk lacks (part of) its check sum.
    if (input->readingEnd && left < 4 && length == 4) {
        static constexpr png_byte EndChecksum[4] = {0xae, 0x42, 0x60, 0x82};
        std::memcpy(out, EndChecksum, 4);
        input->at = input->size;
        return;
    }
    // png_error() does not return: it calls Fail, which jumps out, so the copy below cannot run
    // past the end.
    if (left < length)
        png_error(png, "Read Error");
    std::memcpy(out, input->data + input->at, length);
    input->at += length;
}

// Jumps to the setjmp that ran last. Each function that reads therefore sets its own, as the frame
// of an earlier one is gone by then.
void Fail(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp)
{
}

// Reads up to the first pixel data. False means that libpng jumped back here, and header may then
// be filled only in part.
bool ReadHeader(png_structp png, png_infop info, Input *input, Header *header)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, input, ReadInput);
    png_read_info(png, info);
    png_get_IHDR(png, info, &header->width, &header->height, &header->bitDepth, &header->colorType, nullptr, nullptr, nullptr);
    header->hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (!png_get_PLTE(png, info, &header->palette, &header->paletteSize))
        header->palette = nullptr;
    // A PNG without tRNS leaves all three fields empty, which the later code reads as fully
    // opaque.
    if (!png_get_tRNS(png, info, &header->transAlpha, &header->transCount, &header->transColor)) {
        header->transAlpha = nullptr;
        header->transColor = nullptr;
        header->transCount = 0;
    }
    return true;
}

// Sets the transformations for the layout, then reads all the pixels and the end of the file. They
// must be set before png_read_update_info(), which works out the row size they lead to. False
// covers libpng errors and a row size other than the one the caller allotted.
bool ReadRows(png_structp png, png_infop info, png_infop endInfo, Input *input, const Header *header, Layout layout,
              png_bytepp rows, size_t rowBytes)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_interlace_handling(png);
    const bool palette = header->colorType == PNG_COLOR_TYPE_PALETTE;
    switch (layout) {
    case Layout::Mono:
        // Grey rows are inverted so that bit 1 is black, as the table in ColorTableOf expects;
        // palette bits are indexes and must stay as they are.
        if (!palette)
            png_set_invert_mono(png);
        break;
    case Layout::Indexed8:
        // Spreads samples of 2 or 4 bits to a byte each, so that a row takes width bytes.
        if (header->bitDepth < 8)
            png_set_packing(png);
        break;
    case Layout::Grayscale8: png_set_expand(png); break;
    case Layout::Rgb32:
    case Layout::Argb32:
        png_set_expand(png);
        if (header->colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
            png_set_gray_to_rgb(png);
        // Pads red, green and blue with an opaque fourth byte. On a little-endian machine this and
        // the BGR order below give the bytes B, G, R, FF, which is the word 0xFFRRGGBB.
        if (layout == Layout::Rgb32)
            png_set_filler(png, 0xff, LittleEndian ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE);
        if (!LittleEndian)
            png_set_swap_alpha(png);
        if (LittleEndian)
            png_set_bgr(png);
        break;
    }
    png_read_update_info(png, info);
    if (palette && LittleEndian)
        png_set_bgr(png);
    // The caller sized the rows before the transformations were known to libpng; a longer row
    // would be written past its buffer.
    if (png_get_rowbytes(png, info) != rowBytes)
        return false;
    png_read_image(png, rows);
    input->readingEnd = true;
    png_read_end(png, endInfo);
    return true;
}

// No value hands the picture back to the caller, as for 16-bit samples or a palette picture
// without a usable palette.
std::optional<Layout> LayoutOf(const Header &header)
{
    if (header.bitDepth > 8)
        return std::nullopt;
    switch (header.colorType) {
    case PNG_COLOR_TYPE_GRAY:
        if (header.bitDepth == 1)
            return Layout::Mono;
        // Grey of 8 bits with a transparent level takes the indexed way, because a colour table
        // can give one level its own alpha.
        return header.bitDepth == 8 && !header.hasTrns ? Layout::Grayscale8 : Layout::Indexed8;
    case PNG_COLOR_TYPE_PALETTE:
        if (!header.palette || header.paletteSize <= 0 || header.paletteSize > 256)
            return std::nullopt;
        return header.bitDepth == 1 ? Layout::Mono : Layout::Indexed8;
    case PNG_COLOR_TYPE_RGB:
    case PNG_COLOR_TYPE_RGB_ALPHA:
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        // A tRNS chunk makes even a plain RGB picture Argb32, since png_set_expand() turns it into
        // an alpha channel.
        return (header.colorType & PNG_COLOR_MASK_ALPHA) || header.hasTrns ? Layout::Argb32 : Layout::Rgb32;
    default: return std::nullopt;
    }
}

constexpr Rgb MakeArgb(int red, int green, int blue, int alpha)
{
    return (Rgb(alpha & 0xFF) << 24) | (Rgb(red & 0xFF) << 16) | (Rgb(green & 0xFF) << 8) | Rgb(blue & 0xFF);
}

// The colour table Qt's reader gives a Mono or Indexed8 image. A new Mono image starts as
// black and white, which shows where a palette has one colour only.
std::vector<Rgb> ColorTableOf(const Header &header, Layout layout)
{
    if (header.colorType == PNG_COLOR_TYPE_PALETTE) {
        std::vector<Rgb> table = layout == Layout::Mono ? std::vector<Rgb>{MakeRgb(0, 0, 0), MakeRgb(255, 255, 255)}
                                                        : std::vector<Rgb>(size_t(header.paletteSize), 0);
        const int count = std::min<int>(header.paletteSize, int(table.size()));
        // tRNS may be shorter than the palette; the entries after its end are opaque.
        const int translucent = header.transAlpha ? std::min(header.transCount, count) : 0;
        for (int i = 0; i < count; ++i) {
            const png_color &c = header.palette[i];
            table[size_t(i)] = MakeArgb(c.red, c.green, c.blue, i < translucent ? header.transAlpha[i] : 0xFF);
        }
        return table;
    }
    // -1 matches no grey level, so the tests below need no separate flag.
    const int grayTrns = header.transColor ? header.transColor->gray : -1;
    if (layout == Layout::Mono) {
        // Inverted rows: bit 1 is black.
        std::vector<Rgb> table{MakeRgb(255, 255, 255), MakeRgb(0, 0, 0)};
        // The chunk names the sample as stored, before the inversion: stored 0 is black and
        // arrives as bit 1, hence table[1].
        if (grayTrns == 0)
            table[1] = MakeArgb(0, 0, 0, 0);
        else if (grayTrns == 1)
            table[0] = MakeArgb(255, 255, 255, 0);
        return table;
    }
    const int colors = header.bitDepth < 8 ? 1 << header.bitDepth : 256;
    std::vector<Rgb> table(size_t(colors), 0);
    for (int i = 0; i < colors; ++i) {
        // Spreads the levels evenly over 0-255: 2 bits give 0, 85, 170 and 255.
        const int level = i * 255 / (colors - 1);
        table[size_t(i)] = MakeRgb(level, level, level);
    }
    // The whole word becomes 0, so the level loses its colour as well as its alpha, unlike the
    // one-bit case above.
    if (grayTrns >= 0 && grayTrns < colors)
        table[size_t(grayTrns)] = 0;
    return table;
}

// Turns the buffered rows into words. ColorTableOf reads the palette through header, so the
// PngRead must still be alive here.
void FillFromRows(PixelGrid &grid, const std::vector<png_byte> &rows, size_t rowBytes, const Header &header, Layout layout)
{
    const std::vector<Rgb> table = layout == Layout::Grayscale8 ? std::vector<Rgb>() : ColorTableOf(header, layout);
    for (int y = 0; y < grid.height(); ++y) {
        const png_byte *row = rows.data() + size_t(y) * rowBytes;
        Rgb *out = grid.scanLine(y);
        for (int x = 0; x < grid.width(); ++x) {
            switch (layout) {
            // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5.
            case Layout::Mono: out[x] = table[(row[x >> 3] >> (7 - (x & 7))) & 1]; break;
            case Layout::Indexed8:
                // Qt's reader sets indices past the colour table to 0.
                out[x] = row[x] < table.size() ? table[row[x]] : table[0];
                break;
            case Layout::Grayscale8: out[x] = MakeRgb(row[x], row[x], row[x]); break;
            default: break;
            }
        }
    }
}

// libpng's read structures, freed however the read ends.
class PngRead {
public:
    // A failed step leaves null pointers, which ready() reports and png_destroy_read_struct()
    // accepts.
    PngRead()
    {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, IgnoreWarning);
        if (!png)
            return;
        info = png_create_info_struct(png);
        endInfo = png_create_info_struct(png);
    }
    ~PngRead() { png_destroy_read_struct(&png, &info, &endInfo); }
    PngRead(const PngRead &) = delete;
    PngRead &operator=(const PngRead &) = delete;

    bool ready() const { return png && info && endInfo; }

    png_structp png = nullptr;
    png_infop info = nullptr;
    png_infop endInfo = nullptr;
};

} // namespace

std::optional<PixelGrid> DecodePngPixels(const QByteArray &bytes)
{
    const auto *data = reinterpret_cast<const png_byte *>(bytes.constData());
    if (bytes.size() < 8 || png_sig_cmp(data, 0, 8) != 0)
        return std::nullopt;
    PngRead read;
    if (!read.ready())
        return std::nullopt;
#if defined(PNG_SET_OPTION_SUPPORTED) && defined(PNG_MAXIMUM_INFLATE_WINDOW)
    // Lets zlib use its largest window whatever the stream declares, so files that name too small
    // a window can still be read.
    png_set_option(read.png, PNG_MAXIMUM_INFLATE_WINDOW, PNG_OPTION_ON);
#endif
    Input input{data, size_t(bytes.size()), 0, false};
    Header header;
    if (!ReadHeader(read.png, read.info, &input, &header))
        return std::nullopt;
    // Tested before the grid is allocated; the side limit also keeps the casts to int below in
    // range.
    if (header.width == 0 || header.height == 0 || header.width > MaxSide || header.height > MaxSide
        || quint64(header.width) * header.height > MaxPixels || !WithinQtAllocationLimit(header.width, header.height))
        return std::nullopt;
    const std::optional<Layout> layout = LayoutOf(header);
    if (!layout)
        return std::nullopt;

    const size_t width = header.width;
    const size_t height = header.height;
    PixelGrid grid{int(width), int(height)};
    std::vector<png_byte> narrowRows;
    std::vector<png_bytep> rows(height);
    size_t rowBytes = 0;
    if (*layout == Layout::Rgb32 || *layout == Layout::Argb32) {
        rowBytes = width * sizeof(Rgb);
        for (size_t y = 0; y < height; ++y)
            rows[y] = reinterpret_cast<png_bytep>(grid.scanLine(int(y)));
    } else {
        // One-bit rows are rounded up to whole bytes: 10 pixels take (10 + 7) / 8 = 2.
        rowBytes = *layout == Layout::Mono ? (width + 7) / 8 : width;
        narrowRows.resize(rowBytes * height);
        for (size_t y = 0; y < height; ++y)
            rows[y] = narrowRows.data() + y * rowBytes;
    }
    // A picture that breaks off halfway is dropped with the grid, not returned in part.
    if (!ReadRows(read.png, read.info, read.endInfo, &input, &header, *layout, rows.data(), rowBytes))
        return std::nullopt;
    // The buffer is empty for the two 32-bit layouts, whose rows are already in the grid.
    if (!narrowRows.empty())
        FillFromRows(grid, narrowRows, rowBytes, header, *layout);
    return grid;
}
