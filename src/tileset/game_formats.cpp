/*
 * Decodes the four files of a tileset and looks up single pixels in the result. A tile is found by
 * group and index, which give a megatile number; the megatile lists 16 minitile entries in 4 rows
 * of 4, each minitile is 8 by 8 palette indexes, and the palette gives the colour. ReadGameTileset
 * checks every reference between the files once, so the lookups at the end follow them without
 * checks. Bad content throws a CommandError that starts with the file's name.
 */
#include "tileset/game_formats.h"

#include "base/command_error.h"

#include <QtEndian>

namespace {

// The 16 megatile numbers of 2 bytes start at 0x14 (20) and end at 20 + 32 = 52, the end of the
// record.
constexpr qsizetype kCv5RecordSize = 52;
constexpr qsizetype kCv5MegatileOffset = 0x14;
constexpr qsizetype kMinitileSize = 64;
constexpr qsizetype kWpeSize = 1024;

[[noreturn]] void Fail(const QString &fileName, const QString &what)
{
    throw CommandError(fileName + QLatin1String(": ") + what);
}

// Unsigned, so that bytes from 128 up do not turn negative when used as numbers.
const uchar *Bytes(const QByteArray &content)
{
    return reinterpret_cast<const uchar *>(content.constData());
}

} // namespace

std::vector<GroupMegatiles> ReadCv5(const QByteArray &content, const QString &fileName)
{
    // Needs its own test, since a size of 0 is also a whole number of records.
    if (content.isEmpty())
        Fail(fileName, QStringLiteral("empty file, no tile groups"));
    if (content.size() % kCv5RecordSize != 0)
        Fail(fileName, QStringLiteral("truncated: %1 bytes is not a whole number of %2-byte tile groups")
                           .arg(content.size())
                           .arg(kCv5RecordSize));
    std::vector<GroupMegatiles> groups(size_t(content.size() / kCv5RecordSize));
    const uchar *data = Bytes(content);
    // Index 3 of group 2 is read at 2 * 52 + 20 + 2 * 3 = byte 130. qFromLittleEndian gives the
    // same number on any host and needs no alignment.
    for (size_t g = 0; g < groups.size(); ++g)
        for (int i = 0; i < 16; ++i)
            groups[g][i] = qFromLittleEndian<quint16>(data + g * kCv5RecordSize + kCv5MegatileOffset + 2 * i);
    return groups;
}

std::vector<MegatileMinitiles> ReadVx4(const QByteArray &content, const QString &fileName, bool extended)
{
    // Records are 32 bytes, or 64 when extended. The caller must know which: 64 is a multiple of
    // 32, so the size check cannot tell an extended file read as a plain one.
    const qsizetype entrySize = extended ? 4 : 2;
    const qsizetype recordSize = 16 * entrySize;
    if (content.isEmpty())
        Fail(fileName, QStringLiteral("empty file, no megatiles"));
    if (content.size() % recordSize != 0)
        Fail(
            fileName,
            QStringLiteral("truncated: %1 bytes is not a whole number of %2-byte megatiles").arg(content.size()).arg(recordSize));
    std::vector<MegatileMinitiles> megatiles(size_t(content.size() / recordSize));
    const uchar *data = Bytes(content);
    for (size_t m = 0; m < megatiles.size(); ++m) {
        const uchar *record = data + m * recordSize;
        // Two-byte entries are widened to 32 bits, so later code handles both forms alike.
        for (int i = 0; i < 16; ++i)
            megatiles[m][i] = extended ? qFromLittleEndian<quint32>(record + 4 * i) : qFromLittleEndian<quint16>(record + 2 * i);
    }
    return megatiles;
}

QByteArray ReadVr4(const QByteArray &content, const QString &fileName)
{
    if (content.isEmpty())
        Fail(fileName, QStringLiteral("empty file, no minitiles"));
    if (content.size() % kMinitileSize != 0)
        Fail(fileName, QStringLiteral("truncated: %1 bytes is not a whole number of %2-byte minitiles")
                           .arg(content.size())
                           .arg(kMinitileSize));
    // Pixels stay in the file's own layout, 64 bytes for each minitile; the returned array shares
    // its data with content.
    return content;
}

GamePalette ReadWpe(const QByteArray &content, const QString &fileName)
{
    if (content.size() != kWpeSize)
        Fail(fileName, QStringLiteral("a palette must be %1 bytes, this one has %2").arg(kWpeSize).arg(content.size()));
    GamePalette palette{};
    const uchar *data = Bytes(content);
    // Each of the 256 entries takes 4 bytes, of which the first three are used and the fourth is
    // skipped.
    for (int i = 0; i < 256; ++i)
        palette[i] = MakeRgb(data[4 * i], data[4 * i + 1], data[4 * i + 2]);
    return palette;
}

GameTileset ReadGameTileset(const GameTilesetFiles &files)
{
    GameTileset tileset;
    tileset.groups = ReadCv5(files.cv5, files.cv5Name);
    tileset.megatiles = ReadVx4(files.vx4, files.vx4Name, files.extendedVx4);
    tileset.minitiles = ReadVr4(files.vr4, files.vr4Name);
    tileset.palette = ReadWpe(files.wpe, files.wpeName);

    // These checks need the counts, so they come after all four readers. With 100 megatiles,
    // number 99 passes and 100 fails; the first bad reference throws.
    const size_t megatileCount = tileset.megatiles.size();
    for (size_t g = 0; g < tileset.groups.size(); ++g)
        for (int i = 0; i < 16; ++i)
            if (tileset.groups[g][i] >= megatileCount)
                Fail(files.cv5Name, QStringLiteral("tile group %1 index %2 names megatile %3, but %4 has only %5")
                                        .arg(g)
                                        .arg(i)
                                        .arg(tileset.groups[g][i])
                                        .arg(files.vx4Name)
                                        .arg(megatileCount));
    // The entry also carries a flip flag, so its extracted number is compared, not the entry
    // itself.
    const quint32 minitileCount = quint32(tileset.minitileCount());
    for (size_t m = 0; m < megatileCount; ++m)
        for (int i = 0; i < 16; ++i)
            if (MinitileNumber(tileset.megatiles[m][i]) >= minitileCount)
                Fail(files.vx4Name, QStringLiteral("megatile %1 names minitile %2, but %3 has only %4")
                                        .arg(m)
                                        .arg(MinitileNumber(tileset.megatiles[m][i]))
                                        .arg(files.vr4Name)
                                        .arg(minitileCount));
    return tileset;
}

Rgb MinimapColorOfTile(const GameTileset &tileset, int group, int index)
{
    // Group and index are not checked here: group must be below the number of groups and index
    // from 0 to 15.
    const quint32 topLeft = tileset.megatiles[tileset.groups[size_t(group)][index]][0];
    // Byte 55 is row 6, column 7 of the tile's top-left minitile (6 * 8 + 7), taken as stored,
    // whether or not the entry is flipped.
    const quint8 paletteIndex = quint8(tileset.minitiles[qsizetype(MinitileNumber(topLeft)) * kMinitileSize + 55]);
    return tileset.palette[paletteIndex];
}

quint8 TilePixelIndex(const GameTileset &tileset, int group, int index, int x, int y)
{
    // x and y run from 0 to 31 within the tile. For x = 13, y = 20 the entry is 2 * 4 + 1 = 9.
    const quint32 entry = tileset.megatiles[tileset.groups[size_t(group)][index]][(y / 8) * 4 + x / 8];
    // Flipping mirrors columns only, so rows need no such step. With x = 13, y = 20 the column is
    // 5, or 2 when flipped, and the pixel is byte 4 * 8 + 5 = 37 or 34 of the minitile.
    const int column = MinitileFlipped(entry) ? 7 - x % 8 : x % 8;
    return quint8(tileset.minitiles[qsizetype(MinitileNumber(entry)) * kMinitileSize + (y % 8) * 8 + column]);
}
