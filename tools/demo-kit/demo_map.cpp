/*
 * Builds the bytes of a small scenario, stores them in an MPQ archive and draws a picture to go
 * with it. MakeDemoScenario composes each section body with Bytes and lets ChkWriter put the name
 * and length in front. WriteDemoMap takes the finished bytes and works on a side file, so the
 * target is touched only after the archive has closed without an error. MakeDemoPicture depends on
 * neither and uses only the levels handed to it.
 */
#include "demo_map.h"

#include "base/color_value.h"
#include "base/command_error.h"
#include "base/native_path.h"

#include <QFile>
#include <QtEndian>
#include <StormLib.h>
#include <algorithm>
#include <cmath>

namespace {

class ChkWriter {
public:
    // Exactly four characters of name are copied, so shorter names need their trailing space, as
    // in "DIM ". The length counts the body alone; an empty body leaves an eight-byte header with
    // length 0.
    void section(const char *name, const QByteArray &body)
    {
        m_bytes.append(name, 4);
        char size[4];
        qToLittleEndian<quint32>(quint32(body.size()), size);
        m_bytes.append(size, 4);
        m_bytes.append(body);
    }
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Little-endian byte builder. Each call returns the object itself, so calls can be chained on a
// temporary and .data read at the end. Values are cut to the width of the field: u16(0x1234)
// appends 34 12.
struct Bytes {
    QByteArray data;
    Bytes &u8(int v)
    {
        data.append(char(v));
        return *this;
    }
    Bytes &u16(int v)
    {
        char b[2];
        qToLittleEndian<quint16>(quint16(v), b);
        data.append(b, 2);
        return *this;
    }
    Bytes &u32(quint32 v)
    {
        char b[4];
        qToLittleEndian<quint32>(v, b);
        data.append(b, 4);
        return *this;
    }
};

// Layout: the count, one 16-bit offset per string, then the texts, each ended by a zero byte.
// Offsets count from the start of the section. With four strings the first text is at 2 + 2 × 4 =
// 10; it takes 16 characters and the zero, so the second is at 27. The whole section has to stay
// within what 16 bits can address.
QByteArray StringSection(const QList<QByteArray> &strings)
{
    Bytes table;
    table.u16(int(strings.size()));
    qsizetype offset = 2 + 2 * strings.size();
    QByteArray texts;
    for (const QByteArray &s : strings) {
        table.u16(int(offset + texts.size()));
        texts.append(s);
        texts.append('\0');
    }
    return table.data + texts;
}

// Appends one record of 36 bytes; the order and width of the fields are the format, so none may be
// left out. x and y are in pixels and owner counts from 0, which makes neutral, player 12, an 11.
// The 0x10 flag is set only together with a resource amount.
void AddUnit(Bytes &units, quint32 serial, int x, int y, int unitId, int owner, quint32 resources)
{
    units.u32(serial)
        .u16(x)
        .u16(y)
        .u16(unitId)
        .u16(0)
        .u16(0)
        .u16(resources ? 0x10 : 0)
        .u8(owner)
        .u8(100)
        .u8(100)
        .u8(100)
        .u32(resources)
        .u16(0)
        .u16(0)
        .u32(0)
        .u32(0);
}

} // namespace

QByteArray MakeDemoScenario(int width, int height, int tileset, quint16 tileValue)
{
    ChkWriter chk;
    chk.section("VER ", Bytes().u16(59).data); // StarCraft 1.00 (.scm)
    chk.section("ERA ", Bytes().u16(tileset).data);
    chk.section("DIM ", Bytes().u16(width).u16(height).data);
    Bytes tiles;
    for (int i = 0; i < width * height; ++i)
        tiles.u16(tileValue);
    chk.section("MTXM", tiles.data);
    chk.section("TILE", tiles.data);
    // One zeroed eight-byte entry per cell of a grid half as wide as the map: 64 × 64 tiles give
    // 33 × 65 × 8 = 17160 bytes.
    chk.section("ISOM", QByteArray(qsizetype(width / 2 + 1) * (height + 1) * 8, '\0'));
    // Players 1 and 2 human, 3 to 8 unused, 9 to 11 inactive, 12 neutral.
    chk.section("OWNR", Bytes().u8(6).u8(6).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(7).data);
    chk.section("SIDE", Bytes().u8(5).u8(5).u8(7).u8(7).u8(7).u8(7).u8(7).u8(7).u8(7).u8(7).u8(7).u8(4).data);
    chk.section("STR ", StringSection({QByteArrayLiteral("Quorvel demo map"),
                                       QByteArrayLiteral("Demo data: a flat Jungle map for trying quorvel-cli convert."),
                                       QByteArrayLiteral("Force 1"), QByteArrayLiteral("Force 2")}));
    // These numbers point into the string table above, counting from 1: the map name and its
    // description. The forces below use 3 and 4 the same way, so reordering the strings changes
    // all four.
    chk.section("SPRP", Bytes().u16(1).u16(2).data);
    chk.section("FORC",
                Bytes().u8(0).u8(1).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u16(3).u16(4).u16(0).u16(0).u8(0).u8(0).u8(0).u8(0).data);
    Bytes units;
    // In pixels, 32 to a tile. On a 64-tile map player 1 starts at 192 and player 2 at 2048 - 192
    // = 1856. The map has to be more than six tiles each way, or the subtraction leaves the valid
    // range.
    const int w = width * 32, h = height * 32;
    AddUnit(units, 1, 6 * 32, 6 * 32, 214, 0, 0);          // start location, player 1
    AddUnit(units, 2, w - 6 * 32, h - 6 * 32, 214, 1, 0);  // start location, player 2
    AddUnit(units, 3, 3 * 32, 6 * 32 + 16, 176, 11, 1500); // mineral fields, neutral
    AddUnit(units, 4, w - 3 * 32, h - 6 * 32 + 16, 176, 11, 1500);
    chk.section("UNIT", units.data);
    chk.section("THG2", QByteArray());
    return chk.bytes();
}

void WriteDemoMap(const QString &path, const QByteArray &scenario)
{
    // The side file lies next to the target, so the final rename stays within one folder. One left
    // over from an interrupted run is removed first.
    const QString temporary = path + QLatin1String(".part");
    QFile::remove(temporary);
    const NativePath local(temporary);
    HANDLE archive = nullptr;
    if (!SFileCreateArchive(local.constData(), MPQ_CREATE_LISTFILE | MPQ_CREATE_ARCHIVE_V1, 16, &archive))
        throw CommandError(path + QStringLiteral(": cannot create the archive (error %1)").arg(GetLastError()));
    HANDLE file = nullptr;
    bool ok = SFileCreateFile(archive, "staredit\\scenario.chk", 0, DWORD(scenario.size()), 0, MPQ_FILE_REPLACEEXISTING, &file);
    if (ok) {
        ok = SFileWriteFile(file, scenario.constData(), DWORD(scenario.size()), 0);
        // The call stands left of && so that the file is finished even after a failed write; the
        // close below is written the same way, so the archive is released in either case.
        ok = SFileFinishFile(file) && ok;
    }
    const DWORD error = GetLastError();
    ok = SFileCloseArchive(archive) && ok;
    if (!ok) {
        QFile::remove(temporary);
        throw CommandError(path + QStringLiteral(": cannot store the scenario (error %1)").arg(error));
    }
    // QFile::rename does not overwrite an existing file, so the old map has to go first. A missing
    // one is no error, as the result is not looked at.
    QFile::remove(path);
    if (!QFile::rename(temporary, path))
        throw CommandError(path + QLatin1String(": cannot be replaced"));
}

// levels needs at least one colour, since the index of even the lowest point reads an element.
QImage MakeDemoPicture(int width, int height, const std::vector<quint32> &levels)
{
    QImage picture(width, height, QImage::Format_RGB32);
    const int n = int(levels.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u = double(x) / width, v = double(y) / height;
            // Two islands and a ridge, smooth enough to give large areas of one colour.
            const double island1 = 1.0 - 3.2 * std::hypot(u - 0.3, v - 0.35);
            const double island2 = 1.0 - 3.8 * std::hypot(u - 0.72, v - 0.7);
            const double ripple = 0.08 * std::sin(9.0 * u + 4.0 * v) + 0.06 * std::cos(7.0 * v - 5.0 * u);
            // The higher island wins at each point, and open sea falls to 0. The cap below 1 keeps
            // the index inside levels: with six of them 0.5 gives 3 and 0.999 gives 5.
            const double height01 = std::clamp(std::max(island1, island2) + ripple, 0.0, 0.999);
            picture.setPixel(x, y, RgbOfColorValue(levels[size_t(height01 * n)]));
        }
    return picture;
}
