#include "archive/archive_header.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace {

constexpr quint32 kArchiveId = 0x1A51504D;  // "MPQ\x1A"
constexpr quint32 kUserDataId = 0x1B51504D; // "MPQ\x1B"
constexpr quint32 kMpkId = 0x1A4B504D;      // "MPK\x1A", a fork StormLib also opens
constexpr qint64 kSearchEnd = 0x08000000;   // StormLib looks no further for a header
constexpr qint64 kHeaderStep = 0x200;
constexpr int kHeaderBytes = 44;                // the classic header and the fields format 2 adds
constexpr quint32 kTableCountMask = 0x0FFFFFFF; // StormLib keeps only these bits of a table size
// StarCraft's archives use sectors of 4096 bytes (512 << 3); StormLib allocates a buffer of one
// sector for every file it reads, so a forged shift would cost up to 2 GB a read.
constexpr int kLargestSectorShift = 15;

const QString kDamaged = QStringLiteral("; use an undamaged copy of the map");

quint32 Word(const QByteArray &bytes, int at)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 Half(const QByteArray &bytes, int at)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData() + at);
    return quint16(p[0] | p[1] << 8);
}

// The places StormLib looks for a header, every 512 bytes from the start, read a chunk at a time;
// each gives the header's bytes, zero-filled past the end of the file.
class HeaderPlaces {
public:
    HeaderPlaces(QFile &file, qint64 fileSize) : m_file(file), m_end(std::min(fileSize, kSearchEnd)) {}

    bool next(qint64 &at, QByteArray &header)
    {
        if (m_at >= m_end)
            return false;
        if (m_at >= m_chunkAt + m_chunk.size() || m_chunk.isEmpty()) {
            m_chunkAt = m_at;
            m_chunk = m_file.seek(m_at) ? m_file.read(kChunk) : QByteArray();
            if (m_chunk.isEmpty())
                return false;
        }
        header = m_chunk.mid(m_at - m_chunkAt, kHeaderBytes);
        header.append(QByteArray(kHeaderBytes - header.size(), '\0'));
        at = m_at;
        m_at += kHeaderStep;
        return true;
    }

private:
    static constexpr qint64 kChunk = 64 * kHeaderStep;
    QFile &m_file;
    qint64 m_end;
    qint64 m_at = 0;
    qint64 m_chunkAt = 0;
    QByteArray m_chunk;
};

QString TableProblem(const char *table, quint64 entries, quint64 entrySize, quint64 at, quint64 fileSize)
{
    if (at + entries * entrySize <= fileSize)
        return {};
    return QStringLiteral("its archive header is damaged: the %1 (%2 entries of %3 bytes from offset %4) runs past the end "
                          "of the file (%5 bytes)")
               .arg(QLatin1String(table))
               .arg(entries)
               .arg(entrySize)
               .arg(at)
               .arg(fileSize)
           + kDamaged;
}

QString SectorProblem(quint32 shift)
{
    if (shift <= kLargestSectorShift)
        return {};
    return QStringLiteral("its archive header is damaged: it declares sectors of 512 << %1 bytes").arg(shift) + kDamaged;
}

// The header at `at` as StormLib reads it: a classic one (all offsets 32-bit and allowed to
// wrap), or one of format 2 with 48-bit offsets and a table of high block offset bits.
QString HeaderProblem(const QByteArray &header, qint64 at, qint64 fileSize)
{
    const quint32 headerSize = Word(header, 4);
    const quint16 version = Half(header, 12);
    const quint64 hashEntries = Word(header, 24) & kTableCountMask, blockEntries = Word(header, 28) & kTableCountMask;
    const quint64 size = quint64(fileSize);
    if (version == 2 || version == 3)
        return QStringLiteral("its archive is of MPQ format %1, which StarCraft maps never use").arg(version + 1);
    // A header StormLib takes for the War of the Immortals variant, whose fields lie elsewhere.
    if (version > 3 && headerSize == 32 && Half(header, 28) == 1 && Half(header, 30) == 3)
        return QStringLiteral("its archive is no StarCraft map archive but of another game's variant");

    QString problem;
    if (version == 1 && headerSize == kHeaderBytes) {
        const quint64 hashAt = quint64(at) + (quint64(Half(header, 40)) << 32 | Word(header, 16));
        const quint64 blockAt = quint64(at) + (quint64(Half(header, 42)) << 32 | Word(header, 20));
        const quint64 highBlocksAt = quint64(Word(header, 32)) | quint64(Word(header, 36)) << 32;
        problem = SectorProblem(Half(header, 14));
        if (problem.isEmpty())
            problem = TableProblem("hash table", hashEntries, 16, hashAt, size);
        if (problem.isEmpty())
            problem = TableProblem("block table", blockEntries, 16, blockAt, size);
        if (problem.isEmpty() && highBlocksAt != 0)
            problem = TableProblem("table of high block offsets", blockEntries, 2, quint64(at) + highBlocksAt, size);
        return problem;
    }
    // Everything else is read as a classic archive; only the low byte of its sector shift counts.
    problem = SectorProblem(Half(header, 14) & 0xFF);
    if (problem.isEmpty())
        problem = TableProblem("hash table", hashEntries, 16, quint32(at + Word(header, 16)), size);
    if (problem.isEmpty())
        problem = TableProblem("block table", blockEntries, 16, quint32(at + Word(header, 20)), size);
    return problem;
}

struct Search {
    std::optional<qint64> headerAt;
    QString problem;
};

// Walks the places StormLib searches, in its order, up to the header it takes. Every archive
// signature met on the way is checked, so that a header this check reads differently from
// StormLib is refused rather than passed.
Search SearchHeader(QFile &file, qint64 fileSize)
{
    Search search;
    HeaderPlaces places(file, fileSize);
    qint64 at = 0;
    QByteArray header;
    while (places.next(at, header)) {
        const quint32 id = Word(header, 0);
        if (id == kUserDataId) {
            search.problem =
                QStringLiteral("its archive begins with a user data block (MPQ\\x1B), which StarCraft maps never have");
            return search;
        }
        if (id == kMpkId) {
            search.problem = QStringLiteral("it is an MPK archive, not a StarCraft map");
            return search;
        }
        if (id != kArchiveId)
            continue;
        search.problem = HeaderProblem(header, at, fileSize);
        if (!search.problem.isEmpty())
            return search;
        // StormLib passes over a header that declares less than 32 bytes.
        if (Word(header, 4) >= 32) {
            search.headerAt = at;
            return search;
        }
    }
    return search;
}

} // namespace

QString ArchiveFileProblem(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return info.isSymLink() ? QStringLiteral("it is a link to \"%1\", which does not exist").arg(info.symLinkTarget())
                                : QStringLiteral("there is no such file; check its name and folder");
    if (info.isDir())
        return QStringLiteral("it is a folder, not a map file; choose a .scm or .scx file");
    if (!info.isFile())
        return QStringLiteral("it is not a regular file but a device, pipe or socket; choose a .scm or .scx file");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return QStringLiteral("it cannot be read: %1").arg(file.errorString());
    const qint64 size = file.size();
    const Search search = SearchHeader(file, size);
    if (!search.problem.isEmpty())
        return search.problem;
    if (!search.headerAt)
        return size == 0 ? QStringLiteral("the file is empty, no StarCraft map")
                         : QStringLiteral("it holds no MPQ archive, so it is no StarCraft map (or it is damaged beyond use)");
    return {};
}

bool HasArchiveHeader(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    HeaderPlaces places(file, file.size());
    qint64 at = 0;
    QByteArray header;
    while (places.next(at, header)) {
        const quint32 id = Word(header, 0);
        if (id == kArchiveId || id == kUserDataId)
            return true;
    }
    return false;
}
