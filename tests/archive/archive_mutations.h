#pragma once

// Damaged copies of a map archive, of the kinds found in maps passed around: block flags
// rewritten, sector offset tables and compressed sectors with changed bytes, a compression
// mask StormLib cannot take, damaged headers and tables, cut files, and scenarios with extra
// or odd sections. Every mutation is made from a fixed seed, so a run makes the same maps.

#include "../support/raw_mpq_fixture.h"

#include <QByteArray>
#include <QtEndian>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace archive_mutations {

struct Mutant {
    std::string kind;
    QByteArray bytes;
};

struct Tables {
    qsizetype headerAt = -1;
    quint32 sectorSize = 0;
    qsizetype blockAt = 0;
    std::vector<quint32> blocks; // four words an entry, decrypted
};

inline quint32 WordAt(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(bytes.constData() + at));
}

inline std::vector<quint32> Decrypt(const QByteArray &bytes, qsizetype at, quint32 count, quint32 key)
{
    std::vector<quint32> out;
    quint32 seed = 0xEEEEEEEE;
    for (quint32 i = 0; i < count; ++i) {
        seed += raw_mpq::Table()[0x400 + (key & 0xFF)];
        const quint32 plain = WordAt(bytes, at + 4 * i) ^ (key + seed);
        key = ((~key << 0x15) + 0x11111111) | (key >> 0x0B);
        seed = plain + seed + (seed << 5) + 3;
        out.push_back(plain);
    }
    return out;
}

// The classic header at offset 0 (or a 512-byte step) and its decrypted block table.
inline Tables ReadTables(const QByteArray &bytes)
{
    Tables tables;
    for (qsizetype at = 0; at + 32 <= bytes.size(); at += 512)
        if (bytes.mid(at, 4) == QByteArray("MPQ\x1A", 4)) {
            tables.headerAt = at;
            break;
        }
    if (tables.headerAt < 0)
        return tables;
    const qsizetype h = tables.headerAt;
    tables.sectorSize = 512u << (WordAt(bytes, h + 12) >> 16 & 0x1F);
    tables.blockAt = h + WordAt(bytes, h + 20);
    const quint32 count = WordAt(bytes, h + 28) & 0xFFFF;
    if (tables.blockAt + qsizetype(count) * 16 > bytes.size())
        return tables;
    tables.blocks = Decrypt(bytes, tables.blockAt, count * 4, raw_mpq::Hash("(block table)", 3));
    return tables;
}

inline QByteArray WithBlocks(QByteArray bytes, const Tables &tables, const std::vector<quint32> &blocks)
{
    QByteArray encrypted;
    raw_mpq::AppendEncrypted(encrypted, blocks, raw_mpq::Hash("(block table)", 3));
    bytes.replace(tables.blockAt, encrypted.size(), encrypted);
    return bytes;
}

// Scenario-level damage is made by the caller (it needs the archive written anew); these are
// the archive-level kinds, about perBlock mutants of each kind for every block.
inline std::vector<Mutant> ArchiveMutants(const QByteArray &map, quint32 seed, int perBlock)
{
    std::mt19937 random(seed);
    const auto below = [&](qsizetype n) { return n <= 0 ? qsizetype(0) : qsizetype(random() % quint64(n)); };
    std::vector<Mutant> out;
    const Tables tables = ReadTables(map);
    if (tables.headerAt < 0 || tables.blocks.empty())
        return out;
    const qsizetype base = tables.headerAt;
    for (size_t block = 0; block < tables.blocks.size() / 4; ++block) {
        const quint32 offset = tables.blocks[block * 4], stored = tables.blocks[block * 4 + 1],
                      size = tables.blocks[block * 4 + 2], flags = tables.blocks[block * 4 + 3];
        if (!(flags & 0x80000000u) || base + offset + stored > map.size())
            continue;
        // The flags of a single-unit file (stored, or compressed with the data as it is).
        for (const quint32 single : {0x81000000u, 0x81000200u, 0x81010200u}) {
            std::vector<quint32> blocks = tables.blocks;
            blocks[block * 4 + 3] = single;
            out.push_back({"single-unit flags", WithBlocks(map, tables, blocks)});
        }
        {
            // A compressed single unit whose first byte reads as LZMA.
            std::vector<quint32> blocks = tables.blocks;
            blocks[block * 4 + 3] = 0x81000200u;
            QByteArray bytes = WithBlocks(map, tables, blocks);
            bytes[base + offset] = '\x12';
            out.push_back({"LZMA mask", bytes});
        }
        {
            // Sizes in the block table that do not fit the data.
            std::vector<quint32> blocks = tables.blocks;
            blocks[block * 4 + (random() % 2 ? 1 : 2)] = quint32(random() % (4 * (size + 64)));
            out.push_back({"block sizes", WithBlocks(map, tables, blocks)});
        }
        const bool sectored = (flags & 0x0000FF00u) && !(flags & 0x01000000u) && size > 0;
        if (sectored) {
            const qsizetype tableBytes = 4 * ((qsizetype(size) - 1) / tables.sectorSize + 2);
            for (int i = 0; i < perBlock; ++i) {
                QByteArray bytes = map;
                const qsizetype at = base + offset + below(std::min<qsizetype>(tableBytes, stored));
                bytes[at] = char(i % 2 ? bytes[at] ^ (1 << (random() % 8)) : char(random()));
                out.push_back({"sector offset table", bytes});
            }
        }
        for (int i = 0; i < perBlock; ++i) {
            QByteArray bytes = map;
            const qsizetype at = base + offset + below(stored);
            bytes[at] = char(bytes[at] ^ (1 << (random() % 8)));
            out.push_back({"sector data", bytes});
        }
    }
    for (int i = 0; i < perBlock; ++i) {
        QByteArray bytes = map;
        const qsizetype at = base + below(32);
        bytes[at] = char(random());
        out.push_back({"header", bytes});
    }
    for (int i = 0; i < perBlock; ++i) {
        QByteArray bytes = map;
        const qsizetype at = tables.blockAt + below(qsizetype(tables.blocks.size()) * 4);
        bytes[at] = char(bytes[at] ^ (1 << (random() % 8)));
        out.push_back({"tables", bytes});
    }
    for (int i = 0; i < perBlock / 4 + 1; ++i)
        out.push_back({"cut short", map.left(below(map.size()))});
    return out;
}

} // namespace archive_mutations
