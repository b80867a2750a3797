#include "render/terrain_png.h"

#include "base/command_error.h"
#include "base/run_parallel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtEndian>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <png.h>
#include <vector>
#include <zlib.h>

namespace {

constexpr int kScaledRowsPerBand = 16;

// What the bands of a picture are: how many, their filtered bytes (each row a filter byte 0,
// then the pixels), and which earlier band holds the same bytes.
struct Bands {
    int count = 0;
    std::function<qsizetype(int band)> size;
    std::function<void(int band, quint8 *out)> fill;
    std::function<int(int band)> firstEqual;
};

struct EncodedBand {
    QByteArray chunk; // a whole IDAT chunk: length, name, deflated band, CRC
    uLong adler = 1;
    qsizetype rawSize = 0;
};

void AppendU32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

QByteArray Chunk(const char name[4], const QByteArray &data)
{
    QByteArray chunk;
    chunk.reserve(data.size() + 12);
    AppendU32(chunk, quint32(data.size()));
    chunk.append(name, 4);
    chunk.append(data);
    AppendU32(chunk, quint32(crc32(0, reinterpret_cast<const Bytef *>(chunk.constData() + 4), uInt(data.size() + 4))));
    return chunk;
}

// A band deflated on its own, as a run of blocks that ends on a byte boundary and is not the
// last: bands so made can follow one another in any order inside one stream.
EncodedBand EncodeBand(const Bands &bands, int band)
{
    EncodedBand encoded;
    encoded.rawSize = bands.size(band);
    std::vector<quint8> raw(size_t(encoded.rawSize));
    bands.fill(band, raw.data());
    encoded.adler = adler32(1, raw.data(), uInt(raw.size()));

    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw CommandError(QStringLiteral("zlib could not start a deflate stream"));
    QByteArray data(qsizetype(deflateBound(&stream, uLong(raw.size())) + 16), Qt::Uninitialized);
    stream.next_in = raw.data();
    stream.avail_in = uInt(raw.size());
    stream.next_out = reinterpret_cast<Bytef *>(data.data());
    stream.avail_out = uInt(data.size());
    const int status = deflate(&stream, Z_SYNC_FLUSH);
    const qsizetype written = data.size() - qsizetype(stream.avail_out);
    const bool complete = status == Z_OK && stream.avail_in == 0 && stream.avail_out > 0;
    deflateEnd(&stream);
    if (!complete)
        throw CommandError(QStringLiteral("zlib could not deflate a band of the picture"));
    data.truncate(written);
    encoded.chunk = Chunk("IDAT", data);
    return encoded;
}

struct PngHeader {
    int width = 0;
    int height = 0;
    bool indexed = false;
    const GamePalette *palette = nullptr;
};

void AppendToByteArray(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<QByteArray *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(data), qsizetype(length));
}

void NoFlush(png_structp) {}

// The signature, IHDR and PLTE through libpng; false when libpng refuses the header.
bool WriteHead(const PngHeader &header, QByteArray &out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    png_color colors[256];
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, AppendToByteArray, NoFlush);
    png_set_IHDR(png, info, png_uint_32(header.width), png_uint_32(header.height), 8,
                 header.indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (header.indexed) {
        for (int i = 0; i < 256; ++i)
            colors[i] = {png_byte(RedOfRgb((*header.palette)[size_t(i)])), png_byte(GreenOfRgb((*header.palette)[size_t(i)])),
                         png_byte(BlueOfRgb((*header.palette)[size_t(i)]))};
        png_set_PLTE(png, info, colors, 256);
    }
    png_write_info(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The file in pieces, so that equal bands are written from one copy.
struct PngPieces {
    QByteArray head;                 // signature, IHDR, PLTE, the IDAT with the zlib header
    std::vector<EncodedBand> bands;  // distinct bands
    std::vector<int> order;          // band i of the picture is bands[order[i]]
    QByteArray tail;                 // the IDAT that ends the stream, IEND

    template <typename Sink>
    void forEach(Sink sink) const
    {
        sink(head);
        for (int i : order)
            sink(bands[size_t(i)].chunk);
        sink(tail);
    }
};

PngPieces Encode(const PngHeader &header, const Bands &bands)
{
    PngPieces pieces;
    if (!WriteHead(header, pieces.head))
        throw CommandError(QStringLiteral("libpng refused a picture header of %1 × %2").arg(header.width).arg(header.height));
    // zlib header: deflate with a 32 KB window, fastest level; no preset dictionary.
    pieces.head.append(Chunk("IDAT", QByteArray("\x78\x01", 2)));

    std::vector<int> distinct;
    std::vector<int> slotOfBand(size_t(bands.count), -1);
    for (int band = 0; band < bands.count; ++band) {
        const int first = bands.firstEqual(band);
        if (first == band) {
            slotOfBand[size_t(band)] = int(distinct.size());
            distinct.push_back(band);
        } else {
            slotOfBand[size_t(band)] = slotOfBand[size_t(first)];
        }
    }
    pieces.bands.resize(distinct.size());
    RunParallel(int(distinct.size()), [&](int i) { pieces.bands[size_t(i)] = EncodeBand(bands, distinct[size_t(i)]); });

    uLong adler = 1;
    pieces.order = std::move(slotOfBand);
    for (int slot : pieces.order) {
        const EncodedBand &band = pieces.bands[size_t(slot)];
        adler = adler32_combine(adler, band.adler, z_off_t(band.rawSize));
    }
    // An empty last block with fixed codes, then the checksum of everything.
    QByteArray end("\x03\x00", 2);
    AppendU32(end, quint32(adler));
    pieces.tail = Chunk("IDAT", end) + Chunk("IEND", QByteArray());
    return pieces;
}

Bands FullSizeBands(const TerrainPicture &picture)
{
    const qsizetype rowBytes = 1 + qsizetype(picture.width());
    return {picture.tilesHigh(),
            [=](int) { return rowBytes * kTilePixels; },
            [&picture, rowBytes](int band, quint8 *out) {
                for (int r = 0; r < kTilePixels; ++r) {
                    out[r * rowBytes] = 0;
                    picture.row(band * kTilePixels + r, out + r * rowBytes + 1);
                }
            },
            [&picture](int band) { return picture.firstEqualTileRow(band); }};
}

Bands ScaledBands(const ScaledTerrainPicture &picture)
{
    const int height = picture.height();
    const qsizetype rowBytes = 1 + 3 * qsizetype(picture.width());
    const auto rowsOf = [height](int band) { return std::min(kScaledRowsPerBand, height - band * kScaledRowsPerBand); };
    return {(height + kScaledRowsPerBand - 1) / kScaledRowsPerBand,
            [=](int band) { return rowBytes * rowsOf(band); },
            [&picture, rowBytes, rowsOf](int band, quint8 *out) {
                const int rows = rowsOf(band);
                std::vector<quint8> rgb(size_t(rows) * size_t(rowBytes - 1));
                picture.rows(band * kScaledRowsPerBand, rows, rgb.data());
                for (int r = 0; r < rows; ++r) {
                    out[r * rowBytes] = 0;
                    std::memcpy(out + r * rowBytes + 1, rgb.data() + size_t(r) * size_t(rowBytes - 1), size_t(rowBytes - 1));
                }
            },
            [](int band) { return band; }};
}

PngPieces FullSizePieces(const TerrainPicture &picture)
{
    return Encode({picture.width(), picture.height(), true, &picture.palette()}, FullSizeBands(picture));
}

PngPieces ScaledPieces(const ScaledTerrainPicture &picture)
{
    return Encode({picture.width(), picture.height(), false, nullptr}, ScaledBands(picture));
}

QByteArray Joined(const PngPieces &pieces)
{
    QByteArray out;
    pieces.forEach([&](const QByteArray &piece) { out.append(piece); });
    return out;
}

void WritePieces(const QString &path, const PngPieces &pieces)
{
    const QFileInfo target(path);
    const QString native = QDir::toNativeSeparators(path);
    if (target.isDir())
        throw CommandError(QStringLiteral("Cannot write the picture \"%1\": it is a folder").arg(native));
    QFile file;
    for (int attempt = 0; attempt < 16 && !file.isOpen(); ++attempt) {
        file.setFileName(QDir(target.absolutePath())
                             .filePath(QStringLiteral(".%1.%2.tmp").arg(target.fileName())
                                           .arg(QRandomGenerator::global()->generate64(), 0, 36)));
        file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    }
    if (!file.isOpen())
        throw CommandError(QStringLiteral("Cannot write the picture \"%1\": %2").arg(native, file.errorString()));
    bool ok = true;
    pieces.forEach([&](const QByteArray &piece) { ok = ok && file.write(piece) == piece.size(); });
    if (ok && target.exists())
        file.setPermissions(target.permissions());
    file.close();
    ok = ok && file.error() == QFileDevice::NoError;
    const QString error = file.errorString();
    if (!ok || std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        const QString reason = ok ? QString::fromLocal8Bit(std::strerror(errno)) : error;
        file.remove();
        throw CommandError(QStringLiteral("Cannot write the picture \"%1\": %2").arg(native, reason));
    }
}

} // namespace

QByteArray EncodeTerrainPng(const TerrainPicture &picture)
{
    return Joined(FullSizePieces(picture));
}

QByteArray EncodeTerrainPng(const ScaledTerrainPicture &picture)
{
    return Joined(ScaledPieces(picture));
}

void WriteTerrainPng(const QString &path, const TerrainPicture &picture)
{
    WritePieces(path, FullSizePieces(picture));
}

void WriteTerrainPng(const QString &path, const ScaledTerrainPicture &picture)
{
    WritePieces(path, ScaledPieces(picture));
}
