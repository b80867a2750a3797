/*
 * Puts given bytes back as the "(listfile)" of a classic MPQ archive by patching the file on disk,
 * with StormLib used only for reading. RestoreListfile loads the whole file, has
 * ReadClassicArchive check the header and decrypt the tables, and finds the blocks by name. The
 * new listfile, and "(attributes)" when it holds checksums, are appended behind the old end, and
 * their block entries are pointed there. Then the data, the encrypted block table and the archive
 * size are written. Checks that fail before writing return false and leave the file as it was;
 * write errors throw.
 */
#include "archive/listfile_restore.h"

#include "base/command_error.h"
#include "base/native_path.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <StormLib.h>
#include <array>
#include <optional>
#include <vector>
#include <zlib.h>

namespace {

constexpr quint32 kHashTableIndex = 0x000, kHashNameA = 0x100, kHashNameB = 0x200, kHashFileKey = 0x300;
constexpr quint32 kFileExists = 0x80000000u;
constexpr quint32 kFileDeleteMarker = 0x02000000u;
constexpr quint32 kFilePatch = 0x00100000u;
constexpr quint32 kFileCompressed = 0x0000FF00u, kFileSingleUnit = 0x01000000u;
constexpr quint32 kBlockFree = 0xFFFFFFFFu, kBlockDeleted = 0xFFFFFFFEu, kBlockIndexMask = 0x0FFFFFFFu;
constexpr quint32 kAttributesCrc = 1, kAttributesTime = 2, kAttributesMd5 = 4, kAttributesPatchBit = 8;

const std::array<quint32, 0x500> &CryptTable()
{
    static const std::array<quint32, 0x500> table = [] {
        std::array<quint32, 0x500> t{};
        quint32 seed = 0x00100001;
        for (quint32 index1 = 0; index1 < 0x100; ++index1) {
            // Each pass fills one column of five sections that lie 0x100 apart: index1 = 1 sets
            // 0x001, 0x101, 0x201, 0x301 and 0x401. The seed runs on through all of them, so the
            // order of filling is part of the result.
            for (quint32 index2 = index1, i = 0; i < 5; ++i, index2 += 0x100) {
                seed = (seed * 125 + 3) % 0x2AAAAB;
                const quint32 high = (seed & 0xFFFF) << 16;
                seed = (seed * 125 + 3) % 0x2AAAAB;
                t[index2] = high | (seed & 0xFFFF);
            }
        }
        return t;
    }();
    return table;
}

// The type is the offset of a table section, so type + ch stays inside the 0x500 entries for the
// four kHash constants. ASCII letters are folded to upper case and slashes to backslashes, so
// "(listfile)" and "(LISTFILE)" hash alike. Bytes are taken as unsigned, or those above 0x7F would
// index backwards.
quint32 HashString(const char *text, quint32 type)
{
    const auto &table = CryptTable();
    quint32 seed1 = 0x7FED7FED, seed2 = 0xEEEEEEEE;
    for (; *text; ++text) {
        quint32 ch = quint8(*text);
        if (ch >= 'a' && ch <= 'z')
            ch -= 'a' - 'A';
        else if (ch == '/')
            ch = '\\';
        seed1 = table[type + ch] ^ (seed1 + seed2);
        seed2 = ch + seed1 + seed2 + (seed2 << 5) + 3;
    }
    return seed1;
}

// The seed takes in each plain word, so words can only be decrypted in order from the first one,
// with the key the table was encrypted with.
void Decrypt(std::vector<quint32> &words, quint32 key)
{
    const auto &table = CryptTable();
    quint32 seed = 0xEEEEEEEE;
    for (quint32 &word : words) {
        seed += table[0x400 + (key & 0xFF)];
        const quint32 plain = word ^ (key + seed);
        key = ((~key << 0x15) + 0x11111111) | (key >> 0x0B);
        seed = plain + seed + (seed << 5) + 3;
        word = plain;
    }
}

void Encrypt(std::vector<quint32> &words, quint32 key)
{
    const auto &table = CryptTable();
    quint32 seed = 0xEEEEEEEE;
    for (quint32 &word : words) {
        seed += table[0x400 + (key & 0xFF)];
        // The plain word is kept because the seed must be fed with it, as in Decrypt, and not with
        // the encrypted word that replaces it.
        const quint32 plain = word;
        word = plain ^ (key + seed);
        key = ((~key << 0x15) + 0x11111111) | (key >> 0x0B);
        seed = plain + seed + (seed << 5) + 3;
    }
}

// The CRC-32 of "(attributes)" is zlib's.
quint32 Crc32(const QByteArray &bytes)
{
    return quint32(crc32_z(0, reinterpret_cast<const Bytef *>(bytes.constData()), size_t(bytes.size())));
}

// Reads little-endian on any host and without alignment needs. The range is not checked: the
// caller must know that four bytes exist at this offset.
quint32 WordAt(const QByteArray &bytes, qint64 at)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

void PutWord(QByteArray &bytes, qint64 at, quint32 value)
{
    // Lowest byte first: 0x12345678 is stored as 78 56 34 12.
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (8 * i));
}

std::vector<quint32> Words(const QByteArray &bytes, qint64 at, qint64 count)
{
    std::vector<quint32> words(static_cast<size_t>(count));
    for (qint64 i = 0; i < count; ++i)
        words[size_t(i)] = WordAt(bytes, at + 4 * i);
    return words;
}

// The classic archive as found on disk, its tables decrypted.
struct Archive {
    qint64 headerAt = 0;
    quint32 archiveSize = 0;
    quint32 blockTableAt = 0;        // relative to the header
    std::vector<quint32> hashTable;  // four words an entry
    std::vector<quint32> blockTable; // four words an entry: offset, stored size, size, flags

    quint32 blockCount() const { return quint32(blockTable.size() / 4); }

    // A name's hash entries. `block` only when there is exactly one, in the neutral locale and
    // platform, naming a block; `unclear` when StormLib might take another entry than that.
    struct Lookup {
        bool unclear = false;
        std::optional<quint32> block;
    };
    Lookup blockOf(const char *name) const
    {
        const quint32 entries = quint32(hashTable.size() / 4);
        const quint32 nameA = HashString(name, kHashNameA), nameB = HashString(name, kHashNameB);
        Lookup found;
        // The search begins at the name's own slot and wraps round: with 16 entries, slot 15 is
        // followed by 0. The mask works only for a power of two, which ReadClassicArchive ensures.
        // Counting to entries ends the search in a table that has no free slot.
        for (quint32 i = 0, at = HashString(name, kHashTableIndex) & (entries - 1); i < entries;
             ++i, at = (at + 1) & (entries - 1)) {
            const quint32 *entry = &hashTable[size_t(at) * 4];
            // A free slot ends the chain, while a deleted one is stepped over, since the name may
            // lie behind it. Both are compared before masking, which would turn them into ordinary
            // block numbers.
            if (entry[3] == kBlockFree)
                break;
            if (entry[3] == kBlockDeleted || entry[0] != nameA || entry[1] != nameB)
                continue;
            // StormLib ignores the top bits of the block index, as protected maps set them.
            const quint32 block = entry[3] & kBlockIndexMask;
            // A second match, another locale or platform, or a block number outside the table
            // makes the lookup unclear.
            if (found.block || found.unclear || (entry[2] & 0x00FFFFFF) != 0 || block >= blockCount())
                return {true, std::nullopt};
            found.block = block;
        }
        // With no match, block is empty and unclear is false, which tells a missing name from a
        // doubtful one.
        return found;
    }
};

std::optional<Archive> ReadClassicArchive(const QByteArray &bytes)
{
    Archive archive;
    qint64 at = 0;
    // Headers are sought at multiples of 512, and only where 32 bytes remain, so the field reads
    // below stay inside the data.
    for (; at + 32 <= bytes.size(); at += 512) {
        if (bytes.mid(at, 4) == QByteArray("MPQ\x1A", 4))
            break;
        if (bytes.mid(at, 4) == QByteArray("MPQ\x1B", 4))
            return std::nullopt; // a user-data prefix: not patched
    }
    if (at + 32 > bytes.size())
        return std::nullopt;
    const quint32 headerSize = WordAt(bytes, at + 4);
    const quint32 version = WordAt(bytes, at + 12) & 0xFFFF;
    // Sectors are 512 << shift bytes; past 22 that is no 32-bit size and StormLib divides by zero.
    const quint32 sectorShift = WordAt(bytes, at + 12) >> 16;
    const quint32 hashAt = WordAt(bytes, at + 16), blockAt = WordAt(bytes, at + 20);
    const quint32 hashEntries = WordAt(bytes, at + 24), blockEntries = WordAt(bytes, at + 28);
    archive.headerAt = at;
    archive.archiveSize = WordAt(bytes, at + 8);
    archive.blockTableAt = blockAt;
    // The archive must end exactly where the file ends, because new data is written right behind
    // it: a header at 512 with a size of 10000 needs a file of 10512 bytes.
    if (version != 0 || headerSize != 32 || sectorShift > 22 || at + qint64(archive.archiveSize) != bytes.size())
        return std::nullopt;
    // The limit of 2^20 entries keeps each table to 16 MiB.
    if (hashEntries == 0 || (hashEntries & (hashEntries - 1)) != 0 || hashEntries > (1u << 20) || blockEntries == 0
        || blockEntries > (1u << 20))
        return std::nullopt;
    // The sums are made in 64 bits, as a large 32-bit offset could wrap round and seem to fit.
    // Offsets below 32 would lie in the header.
    const auto inside = [&](quint32 offset, quint32 entries) {
        return qint64(offset) >= 32 && qint64(offset) + qint64(entries) * 16 <= qint64(archive.archiveSize);
    };
    if (!inside(hashAt, hashEntries) || !inside(blockAt, blockEntries))
        return std::nullopt;
    archive.hashTable = Words(bytes, at + hashAt, qint64(hashEntries) * 4);
    Decrypt(archive.hashTable, HashString("(hash table)", kHashFileKey));
    archive.blockTable = Words(bytes, at + blockAt, qint64(blockEntries) * 4);
    Decrypt(archive.blockTable, HashString("(block table)", kHashFileKey));
    // StormLib overruns a buffer reading a forged patch file (a later format's), or a plain or
    // single-unit file stored in more bytes than it has.
    for (quint32 block = 0; block < archive.blockCount(); ++block) {
        const quint32 *entry = &archive.blockTable[size_t(block) * 4];
        const bool whole = !(entry[3] & kFileCompressed) || (entry[3] & kFileSingleUnit);
        if ((entry[3] & kFilePatch) || ((entry[3] & kFileExists) && whole && entry[1] > entry[2]))
            return std::nullopt;
    }
    return archive;
}

// The block must be below blockCount(), as the ones from blockOf are. The stored size is what
// counts here, as that is the space taken in the archive.
bool LiveBlockInside(const Archive &archive, quint32 block)
{
    const quint32 *entry = &archive.blockTable[size_t(block) * 4];
    return (entry[3] & kFileExists) && !(entry[3] & kFileDeleteMarker) && qint64(entry[0]) + entry[1] <= archive.archiveSize;
}

// "(attributes)" with the listfile's CRC32 and MD5 made true to the restored bytes, or nothing
// when it holds neither. Its layout: version, flags, then one array per flag over all blocks.
std::optional<QByteArray> UpdatedAttributes(QByteArray attributes, quint32 blocks, quint32 listBlock, const QByteArray &listfile,
                                            bool &consistent)
{
    // There are three outcomes: false means the layout is not understood and the caller must give
    // up; true without a result means there is no checksum to change; true with a result gives the
    // new bytes.
    consistent = false;
    if (attributes.size() < 8 || WordAt(attributes, 0) != 100)
        return std::nullopt;
    const quint32 flags = WordAt(attributes, 4);
    if (flags & ~(kAttributesCrc | kAttributesTime | kAttributesMd5 | kAttributesPatchBit))
        return std::nullopt;
    // The arrays follow one another in flag order. With 10 blocks and CRC, time and MD5 all
    // present, they begin at 8, 48 and 128 and end at 288; for block 3 the CRC is at 20 and the
    // MD5 at 176.
    qint64 at = 8;
    const qint64 crcAt = at;
    if (flags & kAttributesCrc)
        at += 4 * qint64(blocks);
    if (flags & kAttributesTime)
        at += 8 * qint64(blocks);
    const qint64 md5At = at;
    if (flags & kAttributesMd5)
        at += 16 * qint64(blocks);
    // Bytes beyond the measured arrays are allowed and kept; the patch bits are not measured.
    if (at > attributes.size())
        return std::nullopt;
    consistent = true;
    if (!(flags & (kAttributesCrc | kAttributesMd5)))
        return std::nullopt;
    if (flags & kAttributesCrc)
        PutWord(attributes, crcAt + 4 * qint64(listBlock), Crc32(listfile));
    if (flags & kAttributesMd5)
        attributes.replace(md5At + 16 * qint64(listBlock), 16, QCryptographicHash::hash(listfile, QCryptographicHash::Md5));
    return attributes;
}

// A file of the archive as StormLib reads it, or nothing.
std::optional<QByteArray> StormRead(const QString &archivePath, const char *name)
{
    // The archive is opened and closed within the call, so no StormLib handle is left open when
    // the caller reopens the file for writing.
    HANDLE archive = nullptr, file = nullptr;
    if (!SFileOpenArchive(NativePath(archivePath).constData(), 0, MPQ_OPEN_READ_ONLY, &archive))
        return std::nullopt;
    std::optional<QByteArray> result;
    if (SFileOpenFileEx(archive, name, SFILE_OPEN_FROM_MPQ, &file)) {
        DWORD high = 0;
        const DWORD size = SFileGetFileSize(file, &high);
        if (size != SFILE_INVALID_SIZE && high == 0 && size <= 64u * 1024 * 1024) {
            QByteArray bytes(qsizetype(size), Qt::Uninitialized);
            DWORD read = 0;
            // End of file is accepted as long as every declared byte arrived.
            if ((SFileReadFile(file, bytes.data(), size, &read, nullptr) || GetLastError() == ERROR_HANDLE_EOF) && read == size)
                result = bytes;
        }
        SFileCloseFile(file);
    }
    SFileCloseArchive(archive);
    return result;
}

[[noreturn]] void WriteFailed(const QString &path, const QString &reason)
{
    throw CommandError(
        QStringLiteral("Cannot write the listfile back into \"%1\": %2").arg(QDir::toNativeSeparators(path), reason));
}

} // namespace

// False means nothing was written, be it that the archive is unsuited or that the listfile already
// holds these bytes. A CommandError comes only from opening the file for writing or from the
// writing itself.
bool RestoreListfile(const QString &archivePath, const QByteArray &originalListfile, const QString &shownName)
{
    const QString shown = shownName.isEmpty() ? archivePath : shownName;
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    file.close();
    std::optional<Archive> archive = ReadClassicArchive(bytes);
    if (!archive)
        return false;
    const std::optional<quint32> listBlock = archive->blockOf("(listfile)").block;
    if (!listBlock || !LiveBlockInside(*archive, *listBlock))
        return false;
    const std::optional<QByteArray> current = StormRead(archivePath, "(listfile)");
    if (!current || *current == originalListfile)
        return false;

    // Appended files: the listfile, and "(attributes)" when it vouches for the listfile's bytes.
    struct Appended {
        quint32 block;
        QByteArray data;
    };
    std::vector<Appended> appended{{*listBlock, originalListfile}};
    const Archive::Lookup attributesLookup = archive->blockOf("(attributes)");
    // A doubtful entry might still be used by StormLib with the old checksums, so it is not
    // treated as missing.
    if (attributesLookup.unclear)
        return false;
    if (const std::optional<quint32> attributesBlock = attributesLookup.block) {
        const std::optional<QByteArray> attributes = StormRead(archivePath, "(attributes)");
        // If both names shared one block, the second entry set below would overwrite the first.
        if (!attributes || !LiveBlockInside(*archive, *attributesBlock) || *attributesBlock == *listBlock)
            return false;
        bool consistent = false;
        const std::optional<QByteArray> updated =
            UpdatedAttributes(*attributes, archive->blockCount(), *listBlock, originalListfile, consistent);
        if (!consistent)
            return false;
        if (updated)
            appended.push_back({*attributesBlock, *updated});
    }

    // Offsets count from the archive header, not from the start of the file. With an archive size
    // of 10000, a listfile of 200 bytes and attributes of 288, the entries get 10000 and 10200 and
    // the new size is 10488.
    qint64 end = archive->archiveSize;
    QByteArray tail;
    for (const Appended &item : appended) {
        quint32 *entry = &archive->blockTable[size_t(item.block) * 4];
        // StormLib finds no file that starts at the archive's end, not even an empty one.
        entry[0] = item.data.isEmpty() ? 32 : quint32(end);
        // Equal sizes and the single flag describe plain data, neither compressed nor encrypted,
        // which is how the tail is written. The old data stays in the archive without an entry
        // pointing to it.
        entry[1] = entry[2] = quint32(item.data.size());
        entry[3] = kFileExists;
        tail += item.data;
        end += item.data.size();
    }
    // The size field has 32 bits. The narrowed offsets above have only reached memory by now, so
    // giving up still leaves the file untouched.
    if (end > 0xFFFFFFFFll)
        return false;
    // The whole table is encrypted anew, since a changed word alters the encryption of the words
    // after it.
    std::vector<quint32> blockTable = archive->blockTable;
    Encrypt(blockTable, HashString("(block table)", kHashFileKey));
    QByteArray table(qsizetype(blockTable.size()) * 4, Qt::Uninitialized);
    for (size_t i = 0; i < blockTable.size(); ++i)
        PutWord(table, qint64(i) * 4, blockTable[i]);
    QByteArray size(4, Qt::Uninitialized);
    PutWord(size, 0, quint32(end));

    // ReadWrite keeps the present content, where WriteOnly alone would truncate it.
    if (!file.open(QIODevice::ReadWrite))
        WriteFailed(shown, file.errorString());
    // The data goes first, then the table that points to it, then the size at header offset 8. The
    // chain stops at the first failure, so a failed tail leaves the old table and size in place.
    // The flush belongs to it because buffered writes may fail only then.
    const bool ok = file.seek(archive->headerAt + archive->archiveSize) && file.write(tail) == tail.size()
                    && file.seek(archive->headerAt + archive->blockTableAt) && file.write(table) == table.size()
                    && file.seek(archive->headerAt + 8) && file.write(size) == size.size() && file.flush();
    if (!ok)
        WriteFailed(shown, file.errorString());
    file.close();
    return true;
}
