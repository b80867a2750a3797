/*
 * Packs a whole GameTileset into one little-endian file and unpacks it again. Writer and reader
 * step through the same sequence with a moving pointer, so a change to the layout has to be made
 * on both sides, with a new version number. The three counts in the header fix the exact size of
 * the file, which the reader checks before it takes anything after the header. Content in memory
 * and a mapped file go through the same decoder.
 */
#include "tileset/terrain_data.h"

#include "base/command_error.h"

#include <QFile>
#include <QtEndian>
#include <cstring>

namespace {

constexpr char kMagic[4] = {'Q', 'V', 'T', 'D'};
constexpr quint32 kVersion = 1;
// Four magic bytes and four u32 fields: 4 + 4 × 4 = 20. The palette after it is 256 entries of 4
// bytes.
constexpr qsizetype kHeaderSize = 20;
constexpr qsizetype kPaletteSize = 1024;

void PutU32(char *at, quint32 value)
{
    qToLittleEndian(value, at);
}

} // namespace

QString TerrainDataFileName(const QString &tileset)
{
    return tileset + QLatin1String("_terrain.dat");
}

QByteArray EncodeTerrainData(const GameTileset &tileset)
{
    const qsizetype groups = qsizetype(tileset.groups.size());
    const qsizetype megatiles = qsizetype(tileset.megatiles.size());
    const qsizetype minitiles = tileset.minitileCount();
    // The zero fill matters: the palette loop writes three of each four bytes and skips the last,
    // which therefore stays 0.
    QByteArray out(kHeaderSize + kPaletteSize + groups * 32 + megatiles * 64 + minitiles * 64, '\0');
    char *at = out.data();
    std::memcpy(at, kMagic, 4);
    PutU32(at + 4, kVersion);
    PutU32(at + 8, quint32(groups));
    PutU32(at + 12, quint32(megatiles));
    PutU32(at + 16, quint32(minitiles));
    at += kHeaderSize;
    for (const Rgb rgb : tileset.palette) {
        at[0] = char(RedOfRgb(rgb));
        at[1] = char(GreenOfRgb(rgb));
        at[2] = char(BlueOfRgb(rgb));
        at += 4;
    }
    for (const GroupMegatiles &group : tileset.groups)
        for (const quint16 megatile : group) {
            qToLittleEndian(megatile, at);
            at += 2;
        }
    for (const MegatileMinitiles &megatile : tileset.megatiles)
        for (const quint32 entry : megatile) {
            PutU32(at, entry);
            at += 4;
        }
    std::memcpy(at, tileset.minitiles.constData(), size_t(minitiles) * 64);
    return out;
}

namespace {

GameTileset Decode(const uchar *bytes, qsizetype size, const QString &fileName)
{
    // Never returns; the declared return type only lets the checks be written as return
    // statements.
    const auto fail = [&](const QString &what) -> GameTileset {
        throw CommandError(fileName + QLatin1String(": ") + what
                           + QLatin1String("; import the tilesets again (quorvel-cli import-tilesets)"));
    };
    // The size test comes first because it makes sure that the magic and the header fields read
    // below lie inside the content.
    if (size < kHeaderSize || std::memcmp(bytes, kMagic, 4) != 0)
        return fail(QStringLiteral("not a terrain data file"));
    if (qFromLittleEndian<quint32>(bytes + 4) != kVersion)
        return fail(
            QStringLiteral("a terrain data file of version %1, not %2").arg(qFromLittleEndian<quint32>(bytes + 4)).arg(kVersion));
    const quint64 groups = qFromLittleEndian<quint32>(bytes + 8);
    const quint64 megatiles = qFromLittleEndian<quint32>(bytes + 12);
    const quint64 minitiles = qFromLittleEndian<quint32>(bytes + 16);
    // Worked out in 64 bits, as a large u32 count times 64 would wrap in 32. One group, one
    // megatile and one minitile take 1044 + 32 + 64 + 64 = 1204 bytes.
    const quint64 expected = quint64(kHeaderSize + kPaletteSize) + groups * 32 + megatiles * 64 + minitiles * 64;
    // The exact match lets the loops below read without further checks and keeps the resizes in
    // proportion to the real size. Content without groups is refused even when its size fits.
    if (groups == 0 || quint64(size) != expected)
        return fail(QStringLiteral("%1 bytes where %2 tile groups, %3 megatiles and %4 minitiles take %5")
                        .arg(size)
                        .arg(groups)
                        .arg(megatiles)
                        .arg(minitiles)
                        .arg(expected));

    GameTileset tileset;
    const uchar *at = bytes + kHeaderSize;
    for (Rgb &rgb : tileset.palette) {
        rgb = MakeRgb(at[0], at[1], at[2]);
        at += 4;
    }
    tileset.groups.resize(size_t(groups));
    for (GroupMegatiles &group : tileset.groups)
        for (quint16 &megatile : group) {
            megatile = qFromLittleEndian<quint16>(at);
            at += 2;
        }
    tileset.megatiles.resize(size_t(megatiles));
    for (MegatileMinitiles &megatile : tileset.megatiles)
        for (quint32 &entry : megatile) {
            entry = qFromLittleEndian<quint32>(at);
            at += 4;
        }
    // What is left here is exactly minitiles × 64 bytes. This constructor copies them, which is
    // needed because a mapping ends with its QFile.
    tileset.minitiles = QByteArray(reinterpret_cast<const char *>(at), size - (at - bytes));
    return tileset;
}

} // namespace

GameTileset DecodeTerrainData(const QByteArray &content, const QString &fileName)
{
    return Decode(reinterpret_cast<const uchar *>(content.constData()), content.size(), fileName);
}

GameTileset ReadTerrainDataFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CommandError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    // Mapped rather than read: the decoding copies what it keeps anyway.
    if (const uchar *mapped = file.size() > 0 ? file.map(0, file.size()) : nullptr)
        return Decode(mapped, file.size(), path);
    // Reached when the file is empty or cannot be mapped; empty content is then refused by the
    // header size check.
    return DecodeTerrainData(file.readAll(), path);
}
