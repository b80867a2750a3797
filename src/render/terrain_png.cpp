#include "render/terrain_png.h"

#include "base/command_error.h"
#include "base/native_path.h"
#include "base/private_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <png.h>
#ifdef QUORVEL_HAVE_ISAL
#include <isa-l/igzip_lib.h>
#endif
#include <thread>
#include <vector>
#include <zlib.h>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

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

// Room for one band's IDAT chunk: length and name, the deflated band with its headers and
// flush (ISA-L may take a little more than zlib on data that does not compress), CRC.
qsizetype ChunkRoom(qsizetype rawSize)
{
    return 8 + rawSize + rawSize / 8 + 1024 + 4;
}

// Deflates one band on its own, as blocks that end on a byte boundary and are not the last,
// so that bands can follow one another in one stream. Each thread keeps its stream.
class ZlibDeflater {
public:
    ZlibDeflater() { m_ready = deflateInit2(&m_stream, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK; }
    ~ZlibDeflater()
    {
        if (m_ready)
            deflateEnd(&m_stream);
    }
    ZlibDeflater(const ZlibDeflater &) = delete;
    ZlibDeflater &operator=(const ZlibDeflater &) = delete;

    // The deflated size, or -1 when room is too small.
    qsizetype deflateBand(quint8 *raw, qsizetype size, quint8 *out, qsizetype room)
    {
        if (!m_ready || deflateReset(&m_stream) != Z_OK)
            throw CommandError(QStringLiteral("zlib could not start a deflate stream"));
        m_stream.next_in = raw;
        m_stream.avail_in = uInt(size);
        m_stream.next_out = out;
        m_stream.avail_out = uInt(room);
        if (deflate(&m_stream, Z_SYNC_FLUSH) != Z_OK || m_stream.avail_in != 0 || m_stream.avail_out == 0)
            return -1;
        return room - qsizetype(m_stream.avail_out);
    }

private:
    z_stream m_stream{};
    bool m_ready = false;
};

#ifdef QUORVEL_HAVE_ISAL
// ISA-L's igzip at level 1: several times zlib's speed at its fastest level on tile pictures,
// for a somewhat larger file.
class IsalDeflater {
public:
    IsalDeflater() : m_levelBuffer(ISAL_DEF_LVL1_DEFAULT) { isal_deflate_init(&m_stream); }

    qsizetype deflateBand(quint8 *raw, qsizetype size, quint8 *out, qsizetype room)
    {
        isal_deflate_reset(&m_stream);
        m_stream.level = 1;
        m_stream.level_buf = m_levelBuffer.data();
        m_stream.level_buf_size = quint32(m_levelBuffer.size());
        m_stream.end_of_stream = 0;
        m_stream.flush = SYNC_FLUSH;
        m_stream.next_in = raw;
        m_stream.avail_in = quint32(size);
        m_stream.next_out = out;
        m_stream.avail_out = quint32(room);
        if (isal_deflate(&m_stream) != COMP_OK || m_stream.avail_in != 0 || m_stream.avail_out == 0
            || m_stream.internal_state.state != ZSTATE_NEW_HDR)
            return -1;
        return room - qsizetype(m_stream.avail_out);
    }

private:
    isal_zstream m_stream{};
    std::vector<quint8> m_levelBuffer;
};
#endif

// One band's IDAT chunk written into room: length, name, the deflated band, CRC. Returns the
// chunk's size; the band's Adler-32 goes to adler.
qsizetype EncodeBand(const Bands &bands, int band, PngDeflate deflate, quint8 *room, qsizetype roomSize, uLong &adler)
{
    thread_local std::vector<quint8> raw;
    const qsizetype rawSize = bands.size(band);
    raw.resize(size_t(rawSize));
    bands.fill(band, raw.data());
    adler = adler32(1, raw.data(), uInt(rawSize));
    qsizetype length = -1;
#ifdef QUORVEL_HAVE_ISAL
    if (deflate == PngDeflate::Fastest) {
        thread_local IsalDeflater isal;
        length = isal.deflateBand(raw.data(), rawSize, room + 8, roomSize - 12);
    }
#else
    Q_UNUSED(deflate);
#endif
    if (length < 0) {
        thread_local ZlibDeflater zlib;
        length = zlib.deflateBand(raw.data(), rawSize, room + 8, roomSize - 12);
    }
    if (length < 0)
        throw CommandError(QStringLiteral("zlib could not deflate a band of the picture"));
    qToBigEndian(quint32(length), room);
    std::memcpy(room + 4, "IDAT", 4);
    qToBigEndian(quint32(crc32(0, room + 4, uInt(length + 4))), room + 8 + length);
    return length + 12;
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

void NoFlush(png_structp)
{
}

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
                 header.indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (header.indexed) {
        for (size_t i = 0; i < 256; ++i) {
            const Rgb c = (*header.palette)[i];
            colors[i] = {png_byte(RedOfRgb(c)), png_byte(GreenOfRgb(c)), png_byte(BlueOfRgb(c))};
        }
        png_set_PLTE(png, info, colors, 256);
    }
    png_write_info(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Deflates the bands on all cores and hands the file to sink piece by piece, in order, each
// band as soon as it and those before it are done, so that writing overlaps deflating. The
// calling thread writes and deflates bands while it waits. Equal bands are deflated once.
template <typename Sink>
void EncodePng(const PngHeader &header, const Bands &bands, PngDeflate deflate, Sink sink)
{
    QByteArray head;
    if (!WriteHead(header, head))
        throw CommandError(QStringLiteral("libpng refused a picture header of %1 x %2").arg(header.width).arg(header.height));
    // The zlib header: deflate with a 32 KB window at the fastest level, no preset dictionary.
    head.append(Chunk("IDAT", QByteArray("\x78\x01", 2)));
    sink(head.constData(), head.size());

    std::vector<int> distinct; // the first band of each kind
    std::vector<int> kindOfBand(static_cast<size_t>(bands.count));
    std::vector<qsizetype> roomAt{0};
    for (int band = 0; band < bands.count; ++band) {
        const int first = bands.firstEqual(band);
        if (first != band) {
            kindOfBand[size_t(band)] = kindOfBand[size_t(first)];
            continue;
        }
        kindOfBand[size_t(band)] = int(distinct.size());
        distinct.push_back(band);
        roomAt.push_back(roomAt.back() + ChunkRoom(bands.size(band)));
    }
    const int kinds = int(distinct.size());
    const std::unique_ptr<quint8[]> chunks(new quint8[size_t(roomAt.back())]);
    std::vector<qsizetype> chunkSize(static_cast<size_t>(kinds));
    std::vector<uLong> adlers(static_cast<size_t>(kinds));
    const std::unique_ptr<std::atomic<bool>[]> done(new std::atomic<bool>[size_t(kinds)]);
    for (int i = 0; i < kinds; ++i)
        done[size_t(i)] = false;

    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    std::mutex failureLock;
#ifdef _WIN32
    // MinGW's libstdc++ 12 has no futex under atomic wait, and its fallback lost wake-ups (the
    // writer hung under Wine): a condition variable there.
    std::mutex doneLock;
    std::condition_variable doneChanged;
#endif
    // Deflates the next band not yet taken; false when none is left.
    const auto work = [&] {
        const int i = next++;
        if (i >= kinds)
            return false;
        const size_t k = size_t(i);
        try {
            if (!failed)
                chunkSize[k] =
                    EncodeBand(bands, distinct[k], deflate, chunks.get() + roomAt[k], roomAt[k + 1] - roomAt[k], adlers[k]);
        } catch (...) {
            const std::lock_guard<std::mutex> lock(failureLock);
            if (!failed.exchange(true))
                failure = std::current_exception();
        }
        done[k] = true;
#ifdef _WIN32
        {
            const std::lock_guard<std::mutex> lock(doneLock);
        }
        doneChanged.notify_all();
#else
        done[k].notify_all();
#endif
        return true;
    };
    const int helpers = std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, std::max(kinds - 1, 1));
    std::vector<std::thread> threads;
    for (int t = 0; t < helpers; ++t)
        threads.emplace_back([&] {
            while (work()) {}
        });
    const auto joinAll = [&] {
        for (std::thread &t : threads)
            t.join();
    };

    uLong adler = 1;
    try {
        for (int band = 0; band < bands.count && !failed; ++band) {
            const size_t k = size_t(kindOfBand[size_t(band)]);
            while (!done[k] && work()) {}
#ifdef _WIN32
            {
                std::unique_lock<std::mutex> lock(doneLock);
                doneChanged.wait(lock, [&] { return done[k].load(); });
            }
#else
            done[k].wait(false);
#endif
            if (failed)
                break;
            sink(reinterpret_cast<const char *>(chunks.get()) + roomAt[k], chunkSize[k]);
            adler = adler32_combine(adler, adlers[k], z_off_t(bands.size(band)));
        }
    } catch (...) {
        failed = true;
        next = kinds;
        joinAll();
        throw;
    }
    joinAll();
    if (failure)
        std::rethrow_exception(failure);

    // An empty last block with fixed codes, then the checksum of everything.
    QByteArray end("\x03\x00", 2);
    AppendU32(end, quint32(adler));
    const QByteArray tail = Chunk("IDAT", end) + Chunk("IEND", QByteArray());
    sink(tail.constData(), tail.size());
}

Bands FullSizeBands(const TerrainPicture &picture)
{
    const qsizetype rowBytes = 1 + qsizetype(picture.width());
    return {picture.tilesHigh(), [=](int) { return rowBytes * kTilePixels; },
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
    return {(height + kScaledRowsPerBand - 1) / kScaledRowsPerBand, [=](int band) { return rowBytes * rowsOf(band); },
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

PngHeader FullSizeHeader(const TerrainPicture &picture)
{
    return {picture.width(), picture.height(), true, &picture.palette()};
}

PngHeader ScaledHeader(const ScaledTerrainPicture &picture)
{
    return {picture.width(), picture.height(), false, nullptr};
}

// The reason a write or close failed, in words (Qt's own text can be "Unknown error").
QString FailureReason(const QFile &file, int error)
{
    if (error == ENOSPC)
        return QStringLiteral("the disk is full (%1); free some space there and try again")
            .arg(QString::fromLocal8Bit(std::strerror(error)));
    if (error != 0)
        return QString::fromLocal8Bit(std::strerror(error));
    return file.errorString();
}

// Makes the new picture's bytes reach the disk before the rename makes them the picture.
bool SyncFile(QFile &file)
{
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    return file.flush();
#endif
}

// The pattern of the hidden temporary file beside target, its name cut (at a character's end)
// so that the whole stays within a file system's 255 bytes.
QString TemporaryPattern(const QFileInfo &target)
{
    const QString suffix = QStringLiteral(".quorvel-XXXXXX.tmp");
    QString name = target.fileName();
    while (!name.isEmpty() && QFile::encodeName(QLatin1Char('.') + name + suffix).size() > 255)
        name.chop(name.size() >= 2 && name.at(name.size() - 1).isLowSurrogate() ? 2 : 1);
    return QDir(target.absolutePath()).filePath(QLatin1Char('.') + name + suffix);
}

// Writes the file beside path and then puts it in its place with one rename.
class PictureFile {
public:
    PictureFile(const QString &path, const TemporaryFileNotes &notes)
        : m_path(path), m_native(QDir::toNativeSeparators(path)), m_notes(notes)
    {
        const QFileInfo target(path);
        if (target.isDir())
            throw CommandError(QStringLiteral("Cannot write the picture \"%1\": it is a folder").arg(m_native));
        QString error;
        const QString created = CreatePrivateFile(TemporaryPattern(target), 4, error);
        if (created.isEmpty())
            throw CommandError(QStringLiteral("Cannot write the picture \"%1\": %2").arg(m_native, error));
        m_temporary = created;
        m_file.setFileName(created);
        try {
            if (m_notes.made)
                m_notes.made(created);
            // Unbuffered: a failing write says why at once, and nothing is left to fail at close.
            if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                throw CommandError(QStringLiteral("Cannot write the picture \"%1\": %2").arg(m_native, m_file.errorString()));
        } catch (...) {
            discard();
            throw;
        }
    }
    ~PictureFile() { discard(); }

    void write(const char *bytes, qsizetype size)
    {
        errno = 0;
        if (m_file.write(bytes, size) != size)
            fail(errno);
    }

    void place()
    {
        const QFileInfo target(m_path);
        m_file.setPermissions(target.exists() ? ModePermissions(m_path) : NewFilePermissions());
        errno = 0;
        if (!SyncFile(m_file))
            fail(errno);
        m_file.close();
        if (m_file.error() != QFileDevice::NoError)
            fail(0);
        if (m_notes.complete)
            m_notes.complete();
        // One rename over the old picture: the name holds the old file or the new one, never neither.
        errno = 0;
        QString reason;
        if (!RenameReplacing(m_temporary, m_path, &reason)) {
#ifdef _WIN32
            throw CommandError(QStringLiteral("Cannot write the picture \"%1\": %2").arg(m_native, reason));
#else
            fail(errno);
#endif
        }
        if (m_notes.gone)
            m_notes.gone(m_temporary);
        m_temporary.clear();
    }

private:
    // The temporary file goes on every way out but the rename into place.
    void discard()
    {
        if (m_temporary.isEmpty())
            return;
        m_file.close();
        QFile::remove(m_temporary);
        if (m_notes.gone)
            m_notes.gone(m_temporary);
        m_temporary.clear();
    }

    [[noreturn]] void fail(int error)
    {
        throw CommandError(QStringLiteral("Cannot write the picture \"%1\": %2").arg(m_native, FailureReason(m_file, error)));
    }

    QString m_path;
    QString m_native;
    TemporaryFileNotes m_notes;
    QString m_temporary; // empty once renamed into place
    QFile m_file;
};

QByteArray EncodeToBytes(const PngHeader &header, const Bands &bands, PngDeflate deflate)
{
    QByteArray out;
    EncodePng(header, bands, deflate, [&](const char *bytes, qsizetype size) { out.append(bytes, size); });
    return out;
}

void EncodeToFile(const QString &path, const PngHeader &header, const Bands &bands, const TemporaryFileNotes &notes)
{
    PictureFile file(path, notes);
    EncodePng(header, bands, PngDeflate::Fastest, [&](const char *bytes, qsizetype size) { file.write(bytes, size); });
    file.place();
}

} // namespace

bool FastDeflateBuiltIn()
{
#ifdef QUORVEL_HAVE_ISAL
    return true;
#else
    return false;
#endif
}

QByteArray EncodeTerrainPng(const TerrainPicture &picture, PngDeflate deflate)
{
    return EncodeToBytes(FullSizeHeader(picture), FullSizeBands(picture), deflate);
}

QByteArray EncodeTerrainPng(const ScaledTerrainPicture &picture, PngDeflate deflate)
{
    return EncodeToBytes(ScaledHeader(picture), ScaledBands(picture), deflate);
}

void WriteTerrainPng(const QString &path, const TerrainPicture &picture, const TemporaryFileNotes &notes)
{
    EncodeToFile(path, FullSizeHeader(picture), FullSizeBands(picture), notes);
}

void WriteTerrainPng(const QString &path, const ScaledTerrainPicture &picture, const TemporaryFileNotes &notes)
{
    EncodeToFile(path, ScaledHeader(picture), ScaledBands(picture), notes);
}
