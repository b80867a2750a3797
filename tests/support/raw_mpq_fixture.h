#pragma once

// A classic (format version 1) archive written byte by byte, so a test can give it a listfile
// StormLib would never write: names unsorted, line ends of its own. Every file is stored plain.

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <array>
#include <utility>
#include <vector>
#include <zlib.h>

namespace raw_mpq {

inline const std::array<quint32, 0x500> &Table()
{
    static const std::array<quint32, 0x500> table = [] {
        std::array<quint32, 0x500> t{};
        quint32 seed = 0x00100001;
        for (quint32 i = 0; i < 0x100; ++i)
            for (quint32 j = 0; j < 5; ++j) {
                seed = (seed * 125 + 3) % 0x2AAAAB;
                const quint32 high = (seed & 0xFFFF) << 16;
                seed = (seed * 125 + 3) % 0x2AAAAB;
                t[i + j * 0x100] = high | (seed & 0xFFFF);
            }
        return t;
    }();
    return table;
}

inline quint32 Hash(const QByteArray &name, quint32 type)
{
    quint32 seed1 = 0x7FED7FED, seed2 = 0xEEEEEEEE;
    for (char c : name.toUpper()) {
        const quint32 ch = quint8(c);
        seed1 = Table()[type * 0x100 + ch] ^ (seed1 + seed2);
        seed2 = ch + seed1 + seed2 + (seed2 << 5) + 3;
    }
    return seed1;
}

inline void AppendEncrypted(QByteArray &out, const std::vector<quint32> &words, quint32 key)
{
    quint32 seed = 0xEEEEEEEE;
    for (quint32 plain : words) {
        seed += Table()[0x400 + (key & 0xFF)];
        const quint32 word = plain ^ (key + seed);
        key = ((~key << 0x15) + 0x11111111) | (key >> 0x0B);
        seed = plain + seed + (seed << 5) + 3;
        for (int i = 0; i < 4; ++i)
            out += char(word >> (8 * i));
    }
}

inline void AppendWord(QByteArray &out, quint32 word)
{
    for (int i = 0; i < 4; ++i)
        out += char(word >> (8 * i));
}

inline quint32 Crc32(const QByteArray &bytes)
{
    return quint32(crc32_z(0, reinterpret_cast<const Bytef *>(bytes.constData()), size_t(bytes.size())));
}

// The archive's bytes: files in the given order, then "(listfile)" holding `listfile`, then,
// when asked, an "(attributes)" with every file's CRC32 and MD5; `prefix` bytes before the header
// (a multiple of 512).
inline QByteArray Archive(const std::vector<std::pair<QByteArray, QByteArray>> &files, const QByteArray &listfile,
                          bool withAttributes = false, int prefix = 0)
{
    std::vector<std::pair<QByteArray, QByteArray>> all = files;
    all.push_back({"(listfile)", listfile});
    if (withAttributes) {
        const quint32 blocks = quint32(all.size() + 1);
        QByteArray attributes;
        AppendWord(attributes, 100);
        AppendWord(attributes, 1 | 4);
        for (const auto &file : all)
            AppendWord(attributes, Crc32(file.second));
        AppendWord(attributes, 0);
        for (const auto &file : all)
            attributes += QCryptographicHash::hash(file.second, QCryptographicHash::Md5);
        attributes += QByteArray(16, '\0');
        Q_ASSERT(attributes.size() == qsizetype(8 + blocks * 20));
        all.push_back({"(attributes)", attributes});
    }
    const quint32 hashEntries = 64;
    QByteArray data;
    std::vector<quint32> blockTable;
    std::vector<quint32> hashTable(hashEntries * 4, 0xFFFFFFFFu);
    for (quint32 block = 0; block < all.size(); ++block) {
        const auto &[name, bytes] = all[block];
        blockTable.insert(blockTable.end(),
                          {quint32(32 + data.size()), quint32(bytes.size()), quint32(bytes.size()), 0x80000000u});
        data += bytes;
        quint32 at = Hash(name, 0) & (hashEntries - 1);
        while (hashTable[at * 4 + 3] != 0xFFFFFFFFu)
            at = (at + 1) & (hashEntries - 1);
        hashTable[at * 4] = Hash(name, 1);
        hashTable[at * 4 + 1] = Hash(name, 2);
        hashTable[at * 4 + 2] = 0; // locale neutral, platform 0
        hashTable[at * 4 + 3] = block;
    }
    const quint32 hashAt = quint32(32 + data.size()), blockAt = hashAt + hashEntries * 16;
    QByteArray out(prefix, 'P');
    out += QByteArray("MPQ\x1A", 4);
    AppendWord(out, 32);
    AppendWord(out, blockAt + quint32(all.size()) * 16);
    AppendWord(out, 3u << 16); // format version 0, sectors of 4096 bytes
    AppendWord(out, hashAt);
    AppendWord(out, blockAt);
    AppendWord(out, hashEntries);
    AppendWord(out, quint32(all.size()));
    out += data;
    AppendEncrypted(out, hashTable, Hash("(hash table)", 3));
    AppendEncrypted(out, blockTable, Hash("(block table)", 3));
    return out;
}

} // namespace raw_mpq

namespace raw_mpq {

// One block of an archive written as given: its stored bytes, the size it declares for the
// file, and its flags (0x80000000 exists, 0x01000000 single unit, 0x200 compressed,
// 0x04000000 sector checksums).
struct Block {
    QByteArray name;
    QByteArray stored;
    quint32 fileSize;
    quint32 flags;
    qint64 storedSizeOverride = -1; // the compressed size the block table gives, when not stored.size()
};

// A classic archive (sectors of 4096 bytes) of exactly these blocks, no listfile.
inline QByteArray ArchiveOfBlocks(const std::vector<Block> &blocks)
{
    const quint32 hashEntries = 16;
    QByteArray data;
    std::vector<quint32> blockTable;
    std::vector<quint32> hashTable(hashEntries * 4, 0xFFFFFFFFu);
    for (quint32 index = 0; index < blocks.size(); ++index) {
        const Block &block = blocks[index];
        const quint32 storedSize =
            block.storedSizeOverride >= 0 ? quint32(block.storedSizeOverride) : quint32(block.stored.size());
        blockTable.insert(blockTable.end(), {quint32(32 + data.size()), storedSize, block.fileSize, block.flags});
        data += block.stored;
        quint32 at = Hash(block.name, 0) & (hashEntries - 1);
        while (hashTable[at * 4 + 3] != 0xFFFFFFFFu)
            at = (at + 1) & (hashEntries - 1);
        hashTable[at * 4] = Hash(block.name, 1);
        hashTable[at * 4 + 1] = Hash(block.name, 2);
        hashTable[at * 4 + 2] = 0;
        hashTable[at * 4 + 3] = index;
    }
    const quint32 hashAt = quint32(32 + data.size()), blockAt = hashAt + hashEntries * 16;
    QByteArray out("MPQ\x1A", 4);
    AppendWord(out, 32);
    AppendWord(out, blockAt + quint32(blocks.size()) * 16);
    AppendWord(out, 3u << 16);
    AppendWord(out, hashAt);
    AppendWord(out, blockAt);
    AppendWord(out, hashEntries);
    AppendWord(out, quint32(blocks.size()));
    out += data;
    AppendEncrypted(out, hashTable, Hash("(hash table)", 3));
    AppendEncrypted(out, blockTable, Hash("(block table)", 3));
    return out;
}

// One zlib-compressed sector as StormLib stores it: the compression mask 0x02, then the stream.
inline QByteArray ZlibSector(const QByteArray &plain)
{
    uLongf size = compressBound(uLong(plain.size()));
    QByteArray out(qsizetype(size), '\0');
    compress(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(plain.constData()),
             uLong(plain.size()));
    out.truncate(qsizetype(size));
    return QByteArray(1, '\x02') + out;
}

// A compressed file of sectors as stored: the sector offset table, then the sectors, then the
// sector checksums (Adler-32 of each stored sector) when given.
inline QByteArray SectoredFile(const std::vector<QByteArray> &sectors, const std::vector<quint32> *checksums = nullptr)
{
    const quint32 entries = quint32(sectors.size()) + 1 + (checksums ? 1 : 0);
    QByteArray table, body;
    quint32 at = entries * 4;
    for (const QByteArray &sector : sectors) {
        AppendWord(table, at);
        body += sector;
        at += quint32(sector.size());
    }
    AppendWord(table, at);
    if (checksums) {
        for (quint32 sum : *checksums)
            AppendWord(body, sum);
        AppendWord(table, at + quint32(checksums->size()) * 4);
    }
    return table + body;
}

} // namespace raw_mpq
