/*
 * Makes synthetic tileset files from a seeded generator, writes them under the game's file names
 * and installs them into a data folder. MakeDemoTileset works upwards: minitiles hold palette
 * indices, megatiles hold minitile numbers, groups hold megatile numbers. The number modulo 3
 * picks the colour family on each level, which keeps a tile's colours related. InstallDemoData
 * reads the files back from disk, so they have to be written before it is called. Folders or files
 * that cannot be made end in a CommandError.
 */
#include "demo_tilesets.h"

#include "base/command_error.h"
#include "tileset/demo_data.h"
#include "tileset/game_file_source.h"
#include "tileset/import/tileset_import.h"
#include "tileset/tileset_files.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <array>

namespace {

// A small deterministic generator, so the demo data never changes between builds.
class DemoRandom {
public:
    // A xorshift state of zero would stay zero for good; the + 1 gives seed 0 a usable start.
    explicit DemoRandom(quint64 seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    quint32 next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return quint32(m_state >> 16);
    }
    // Gives 0 to n - 1; n has to be above 0. Every call moves the state on, so one draw more or
    // less anywhere changes all the data made after it.
    int below(int n) { return int(next() % quint32(n)); }

private:
    quint64 m_state;
};

struct ColorFamily {
    int hueLow, hueHigh, saturationLow, saturationHigh, valueLow, valueHigh;
};

// Three colour families per tileset (hue in degrees, saturation and value 0 to 255).
const std::array<std::array<ColorFamily, 3>, 8> kFamilies{{
    {{{25, 40, 90, 170, 60, 190}, {70, 95, 80, 150, 60, 170}, {20, 30, 10, 40, 70, 170}}},         // Badlands
    {{{210, 230, 0, 50, 40, 200}, {225, 240, 120, 200, 20, 80}, {190, 200, 60, 120, 90, 200}}},    // Space
    {{{200, 215, 0, 35, 50, 210}, {205, 220, 60, 120, 70, 180}, {25, 35, 180, 230, 150, 240}}},    // Installation
    {{{0, 18, 170, 240, 90, 250}, {10, 30, 0, 40, 25, 110}, {20, 35, 120, 200, 60, 140}}},         // Ash
    {{{85, 135, 90, 220, 40, 200}, {195, 220, 120, 220, 70, 200}, {25, 40, 90, 170, 50, 150}}},    // Jungle
    {{{35, 50, 80, 150, 140, 235}, {20, 32, 100, 170, 70, 160}, {30, 40, 40, 90, 30, 80}}},        // Desert
    {{{190, 210, 0, 60, 180, 255}, {195, 215, 80, 160, 90, 180}, {200, 220, 20, 70, 40, 110}}},    // Ice
    {{{260, 290, 80, 180, 40, 190}, {225, 245, 100, 190, 30, 120}, {170, 185, 80, 160, 60, 170}}}, // Twilight
}};

// Three families of 85 and the black index 0 fill the 256 palette entries exactly.
constexpr int kFamilySize = 85; // palette indices 1-85, 86-170, 171-255

QByteArray MakePalette(int tilesetIndex)
{
    // 256 entries of four bytes: red, green, blue and a fourth that stays 0.
    QByteArray wpe(1024, '\0'); // index 0 stays black
    for (int family = 0; family < 3; ++family) {
        const ColorFamily &f = kFamilies[size_t(tilesetIndex)][size_t(family)];
        for (int k = 0; k < kFamilySize; ++k) {
            // Within a family the indices run from dark to light, so neighbouring indices look alike.
            const int hue = f.hueLow + (f.hueHigh - f.hueLow) * ((k * 7) % kFamilySize) / (kFamilySize - 1);
            // The factors 7 for hue and 3 for saturation share no divisor with 85, so each step is
            // used once but in scattered order: k = 29 gives 87 mod 85 = 2. Only the value rises
            // steadily with k; in the first Jungle family it runs from 40 to 200.
            const int saturation =
                f.saturationLow + (f.saturationHigh - f.saturationLow) * ((k * 3) % kFamilySize) / (kFamilySize - 1);
            const int value = f.valueLow + (f.valueHigh - f.valueLow) * k / (kFamilySize - 1);
            const QColor c = QColor::fromHsv(hue % 360, saturation, value);
            const int at = 4 * (1 + family * kFamilySize + k);
            wpe[at] = char(c.red());
            wpe[at + 1] = char(c.green());
            wpe[at + 2] = char(c.blue());
        }
    }
    return wpe;
}

// Overwrites bytes in place and does not grow the array, so the caller has to size it beforehand.
void PutU16(QByteArray &bytes, qsizetype at, quint16 value)
{
    qToLittleEndian(value, bytes.data() + at);
}
void PutU32(QByteArray &bytes, qsizetype at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
// short write leaves an existing file as it was.
void WriteFile(const QString &path, const QByteArray &content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw CommandError(path + QLatin1String(": cannot be written: ") + file.errorString());
}

} // namespace

DemoTilesetFiles MakeDemoTileset(int tilesetIndex, int groups, bool extendedVx4)
{
    // extendedVx4 is not part of the seed and causes no extra draws, so the same tileset and group
    // count give the same minitiles and groups with either entry width.
    DemoRandom random(quint64(tilesetIndex) * 7919 + quint64(groups));
    DemoTilesetFiles files;
    files.extendedVx4 = extendedVx4;
    files.wpe = MakePalette(tilesetIndex);

    // Minitiles: 0 is black; the others take one family and vary a few indices around a base.
    const int minitileCount = std::max(16, groups * 10);
    files.vr4 = QByteArray(qsizetype(minitileCount) * 64, '\0');
    for (int m = 1; m < minitileCount; ++m) {
        const int family = m % 3;
        const int base = random.below(kFamilySize);
        for (int p = 0; p < 64; ++p) {
            // Moves up to four indices either way and stops at the edge of the family: base 2 with
            // a draw of 0 gives -2, held at 0. The largest stored index is 1 + 2 × 85 + 84 = 255.
            const int k = std::clamp(base + random.below(9) - 4, 0, kFamilySize - 1);
            files.vr4[qsizetype(m) * 64 + p] = char(1 + family * kFamilySize + k);
        }
    }

    // Megatiles: 0 is all black; the others pick minitiles of their own family (m mod 3),
    // one in four flipped.
    const int megatileCount = std::max(2, groups * 8);
    const int entrySize = extendedVx4 ? 4 : 2;
    files.vx4 = QByteArray(qsizetype(megatileCount) * 16 * entrySize, '\0');
    for (int m = 1; m < megatileCount; ++m)
        for (int i = 0; i < 16; ++i) {
            // Adding m % 3 to a multiple of 3 lands on a minitile of the same family: for m = 5 a
            // draw of 10 gives 32, and 32 mod 3 is 2 as well. A result of 0, the black minitile,
            // becomes 1.
            const int minitile = std::max(1, 3 * random.below(minitileCount / 3) + m % 3);
            // The lowest bit is the flip and the bits above it the number, so minitile 32 flipped
            // is stored as 65.
            const quint32 entry = (quint32(minitile) << 1) | (random.below(4) == 0 ? 1 : 0);
            const qsizetype at = (qsizetype(m) * 16 + i) * entrySize;
            if (extendedVx4)
                PutU32(files.vx4, at, entry);
            else
                PutU16(files.vx4, at, quint16(entry));
        }

    // Groups: 52-byte records, each of one family; tiles share megatiles now and then, so
    // colours repeat.
    files.cv5 = QByteArray(qsizetype(groups) * 52, '\0');
    for (int g = 0; g < groups; ++g) {
        const qsizetype record = qsizetype(g) * 52;
        PutU16(files.cv5, record, quint16(g == 1 ? 0 : 1 + g % 7)); // terrain kind
        for (int i = 0; i < 16; ++i) {
            // Group 1 takes the black megatile throughout; in the other groups a result of 0
            // becomes 1, which keeps black out of them.
            const quint16 megatile = g == 1 ? 0 : quint16(std::max(1, 3 * random.below(megatileCount / 3) + g % 3));
            // The sixteen numbers start at byte 20 and take 32 bytes, which ends exactly at the
            // record size of 52.
            PutU16(files.cv5, record + 0x14 + 2 * i, megatile);
        }
    }
    return files;
}

void WriteDemoTilesetFiles(const QString &folder, int tilesetIndex, const DemoTilesetFiles &files)
{
    if (!QDir().mkpath(folder))
        throw CommandError(folder + QLatin1String(": cannot be created"));
    const QString base = QDir(folder).filePath(GameTilesetStems().at(tilesetIndex));
    WriteFile(base + QLatin1String(".cv5"), files.cv5);
    // The file name has to agree with the entry width that MakeDemoTileset used, which is why the
    // flag travels with the bytes.
    WriteFile(base + (files.extendedVx4 ? QLatin1String(".vx4ex") : QLatin1String(".vx4")), files.vx4);
    WriteFile(base + QLatin1String(".vr4"), files.vr4);
    WriteFile(base + QLatin1String(".wpe"), files.wpe);
}

void WriteDemoTilesets(const QString &folder, int groups)
{
    for (int t = 0; t < 8; ++t)
        WriteDemoTilesetFiles(folder, t, MakeDemoTileset(t, groups, t == 7));
}

QStringList InstallDemoData(const QString &tilesetFolder, const QString &dataFolder)
{
    if (!QDir().mkpath(dataFolder))
        throw CommandError(dataFolder + QLatin1String(": the data folder cannot be created"));
    const GameFileSource source = GameFileSource::Open({tilesetFolder});
    // Read once, before the loop adds marks of its own.
    const QStringList demo = DemoTilesets(dataFolder);
    QStringList kept;
    for (int t = 0; t < TilesetNames().size(); ++t) {
        const QString name = TilesetNames().at(t);
        // A table file without a mark counts as imported and is kept. A tileset with no table
        // file, or with a mark, is written again, so a repeated install refreshes the demo data.
        if (QFileInfo::exists(QDir(dataFolder).filePath(TileTableFileName(name))) && !demo.contains(name)) {
            kept << name;
            continue;
        }
        const std::optional<GameTileset> tileset = LoadGameTileset(source, t, nullptr);
        // Stops the whole install; tilesets handled earlier in the loop stay installed.
        if (!tileset)
            throw CommandError(QStringLiteral("%1: the demo tileset files of %2 are missing").arg(tilesetFolder, name));
        // Marked first: an install cut short leaves a tileset marked, never demo data unmarked.
        MarkDemoTilesets(dataFolder, {name});
        WriteTilesetData(*tileset, name, dataFolder);
    }
    return kept;
}
