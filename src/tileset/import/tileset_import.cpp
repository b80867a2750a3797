/*
 * Turns the game's tileset files into the data files kept in an output folder. The batch import
 * walks the tilesets, loads each one from a source into a GameTileset and hands it to the writer.
 * The writer derives the minimap picture first, because the tile table and both palette orders are
 * generated from it; the tile sheets and the terrain file come straight from the tileset. Drawing
 * and encoding a sheet change no shared state, so the pages can be made in parallel. Errors travel
 * as CommandError up to the batch loop, where they end one tileset only.
 */
#include "tileset/import/tileset_import.h"

#include "base/color_value.h"
#include "base/command_error.h"
#include "base/run_parallel.h"
#include "pictures/formats/pixel_grid_image.h"
#include "tileset/data_file.h"
#include "tileset/data_generation.h"
#include "tileset/game_file_source.h"
#include "tileset/terrain_data.h"
#include "tileset/tileset_files.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QImageWriter>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <tuple>

namespace {

// TilesetGroupCount also counts 128 groups a page when it works from the sheets, so the two must
// change together.
constexpr int kGroupsPerSheet = 128;
constexpr int kTileSize = 32;
// Qt's PNG quality 89 is zlib level 1: higher levels cost up to twice the time for a few
// percent of size; 90 and above store the sheets uncompressed. Sheets are indexed pictures
// over the 256-colour palette, a quarter of the bytes of 32-bit colour.
constexpr int kSheetPngQuality = 89;

QByteArray EncodePng(const QImage &image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes into bytes through a pointer, so it must be open before the writer uses
    // it, and bytes holds a whole picture only once write has returned true.
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(quality);
    if (!writer.write(image))
        throw CommandError(QStringLiteral("cannot encode a PNG picture: ") + writer.errorString());
    return bytes;
}

// Decimal text, one colour a line, is what ReadPaletteColor takes back from a palette order file.
QStringList ColorLines(const std::vector<ColorValue> &colors)
{
    QStringList lines;
    lines.reserve(qsizetype(colors.size()));
    for (ColorValue c : colors)
        lines.append(QString::number(c));
    return lines;
}

} // namespace

const QStringList &GameTilesetStems()
{
    static const QStringList stems{QStringLiteral("badlands"), QStringLiteral("platform"), QStringLiteral("install"),
                                   QStringLiteral("ashworld"), QStringLiteral("jungle"),   QStringLiteral("desert"),
                                   QStringLiteral("ice"),      QStringLiteral("twilight")};
    return stems;
}

PixelGrid MinimapColorPicture(const GameTileset &tileset)
{
    // One row per group must hold: TilesetGroupCount reads the number of groups from the height of
    // this picture once it is saved.
    const int groups = int(tileset.groups.size());
    PixelGrid picture(16, groups);
    for (int y = 0; y < groups; ++y) {
        Rgb *row = picture.scanLine(y);
        for (int x = 0; x < 16; ++x)
            row[x] = MinimapColorOfTile(tileset, y, x);
    }
    return picture;
}

std::vector<ColorValue> DistinctColors(const PixelGrid &minimapColors)
{
    std::vector<ColorValue> colors;
    // The set only answers whether a colour was met before; the vector keeps the order of first
    // appearance, row by row, so the result does not depend on hashing.
    QSet<ColorValue> seen;
    for (int y = 0; y < minimapColors.height(); ++y)
        for (int x = 0; x < minimapColors.width(); ++x) {
            const ColorValue c = ColorValueOfRgb(minimapColors.pixel(x, y));
            if (!seen.contains(c)) {
                seen.insert(c);
                colors.push_back(c);
            }
        }
    return colors;
}

std::vector<ColorValue> HueOrder(std::vector<ColorValue> colors)
{
    // Both arms must give the same tuple type, so the grey key is padded with zeros. The colour
    // value at the end breaks ties, which fixes the order although std::sort is not stable.
    auto key = [](ColorValue c) {
        int h = 0, s = 0, v = 0;
        QColor(RedOf(c), GreenOf(c), BlueOf(c)).getHsv(&h, &s, &v);
        // QColor gives hue -1 to a colour with equal channels: 128, 128, 128 is a grey here, while
        // 129, 128, 128 has hue 0 and sorts after all greys.
        const bool grey = h < 0;
        // Greys (no hue) come first, darkest first.
        return grey ? std::make_tuple(0, BrightnessKey(c), 0, 0, c) : std::make_tuple(1, h, s, v, c);
    };
    std::sort(colors.begin(), colors.end(), [&](ColorValue a, ColorValue b) { return key(a) < key(b); });
    return colors;
}

std::vector<ColorValue> BrightnessOrder(std::vector<ColorValue> colors)
{
    std::sort(colors.begin(), colors.end(), [](ColorValue a, ColorValue b) {
        return std::make_pair(BrightnessKey(a), a) < std::make_pair(BrightnessKey(b), b);
    });
    return colors;
}

int TileSheetPageCount(const GameTileset &tileset)
{
    // Rounds up: 128 groups give 255 / 128 = 1 page, 129 give 256 / 128 = 2, and no groups give 0.
    return (int(tileset.groups.size()) + kGroupsPerSheet - 1) / kGroupsPerSheet;
}

QImage DrawTileSheet(const GameTileset &tileset, int page)
{
    // Pages count from 1 and must not exceed TileSheetPageCount. With 130 groups, page 2 starts at
    // group 128 and holds min(128, 2) = 2 groups, so it is 64 pixels tall.
    const int firstGroup = (page - 1) * kGroupsPerSheet;
    const int groups = std::min(kGroupsPerSheet, int(tileset.groups.size()) - firstGroup);
    QImage sheet(16 * kTileSize, groups * kTileSize, QImage::Format_Indexed8);
    // Colour i of the table is palette entry i, which lets the loops below copy the minitiles'
    // palette indices as pixels without looking up a colour.
    QList<QRgb> colorTable(tileset.palette.begin(), tileset.palette.end());
    sheet.setColorTable(colorTable);
    const auto *minitiles = reinterpret_cast<const uchar *>(tileset.minitiles.constData());
    for (int g = 0; g < groups; ++g) {
        const GroupMegatiles &megatiles = tileset.groups[size_t(firstGroup + g)];
        for (int index = 0; index < 16; ++index) {
            // Neither this lookup nor the minitile address below checks its range; both rely on
            // the cross references that ReadGameTileset has checked.
            const MegatileMinitiles &entries = tileset.megatiles[megatiles[index]];
            for (int m = 0; m < 16; ++m) {
                // An entry of 7 is minitile 3 flipped: 7 >> 1 is 3, so its pixels begin at byte
                // 192, and bit 0 is set.
                const uchar *minitile = minitiles + qsizetype(MinitileNumber(entries[m])) * 64;
                const bool flipped = MinitileFlipped(entries[m]);
                // m counts the minitiles row by row. For index 5 and m 6, left is 160 + 2 × 8 =
                // 176, and top lies 8 pixels below the tile's own top.
                const int left = index * kTileSize + (m % 4) * 8;
                const int top = g * kTileSize + (m / 4) * 8;
                for (int row = 0; row < 8; ++row) {
                    uchar *out = sheet.scanLine(top + row) + left;
                    const uchar *in = minitile + row * 8;
                    if (flipped)
                        for (int x = 0; x < 8; ++x)
                            out[x] = in[7 - x];
                    else
                        std::memcpy(out, in, 8);
                }
            }
        }
    }
    return sheet;
}

std::optional<GameTileset> LoadGameTileset(const GameFileSource &source, int tilesetIndex, QStringList *missing)
{
    // The index must be a valid position in the stem list, 0 to 7, since at() takes no other.
    const QString stem = GameTilesetStems().at(tilesetIndex);
    GameTilesetFiles files;
    QStringList absent;
    // An absent file is noted and the reading goes on, so the caller learns all the missing names
    // at once and not just the first.
    auto fetch = [&](const QString &name, QString &nameOut, QByteArray &contentOut) {
        nameOut = source.describe(name);
        if (auto content = source.read(name))
            contentOut = *content;
        else
            absent.append(name);
    };
    fetch(stem + QLatin1String(".cv5"), files.cv5Name, files.cv5);
    const QString wide = stem + QLatin1String(".vx4ex");
    // This attempt does not go through fetch, so when both forms are absent only the .vx4 name is
    // reported. extendedVx4 must agree with the content, as it tells the reader whether entries
    // are 32 or 16 bits wide.
    if (std::optional<QByteArray> content = source.read(wide)) {
        files.extendedVx4 = true;
        files.vx4Name = source.describe(wide);
        files.vx4 = *content;
    } else {
        fetch(stem + QLatin1String(".vx4"), files.vx4Name, files.vx4);
    }
    fetch(stem + QLatin1String(".vr4"), files.vr4Name, files.vr4);
    fetch(stem + QLatin1String(".wpe"), files.wpeName, files.wpe);
    if (!absent.isEmpty()) {
        // The list is written only here, so it stays as it was when a tileset is returned; null is
        // accepted.
        if (missing)
            *missing = absent;
        return std::nullopt;
    }
    return ReadGameTileset(files);
}

ImportedTileset WriteTilesetData(const GameTileset &tileset, const QString &name, const QString &outFolder)
{
    if (!QDir().mkpath(outFolder))
        throw CommandError(outFolder + QLatin1String(": the data folder cannot be created"));
    const QString folder = WithTrailingSeparator(outFolder);

    // Everything is computed before the first file is touched, so bad input writes nothing.
    const PixelGrid minimap = MinimapColorPicture(tileset);
    const QStringList table = GenerateTileTable(minimap);
    const std::vector<ColorValue> colors = DistinctColors(minimap);
    const int pages = TileSheetPageCount(tileset);
    // Sized before the parallel run, so each job stores into a slot of its own and the vector does
    // not grow meanwhile.
    std::vector<QByteArray> sheets(static_cast<size_t>(pages));
    RunParallel(pages, [&](int i) { sheets[size_t(i)] = EncodePng(DrawTileSheet(tileset, i + 1), kSheetPngQuality); });

    for (int page = 1; page <= pages; ++page)
        WriteFileAtomically(folder + TileSheetFileName(name, page), sheets[size_t(page - 1)]);
    // These are left from an earlier import with more pages. The search ends at the first page
    // number without a file and moves on whether or not a removal worked.
    for (int page = pages + 1; QFile::exists(folder + TileSheetFileName(name, page)); ++page)
        QFile::remove(folder + TileSheetFileName(name, page));
    WriteFileAtomically(folder + name + QLatin1String("_minimap.png"), EncodePng(ImageOfPixelGrid(minimap), 50));
    WriteFileAtomically(folder + TerrainDataFileName(name), EncodeTerrainData(tileset));
    WriteDataFile(folder + PaletteOrderFileName(name, QStringLiteral("hue")), ColorLines(HueOrder(colors)));
    WriteDataFile(folder + PaletteOrderFileName(name, QStringLiteral("lumina")), ColorLines(BrightnessOrder(colors)));
    // Reached only when the writes before it have succeeded, so a failure among them leaves the
    // previous table in place.
    WriteDataFile(folder + TileTableFileName(name), table);
    return {name, int(tileset.groups.size()), int(colors.size()), pages};
}

ImportReport ImportTilesets(const GameFileSource &source, const QString &outFolder,
                            const std::function<void(const QString &)> &progress)
{
    ImportReport report;
    const QStringList &names = TilesetNames();
    for (int i = 0; i < names.size(); ++i) {
        const QString &name = names.at(i);
        const QString step = QStringLiteral("[%1/%2] %3: ").arg(i + 1).arg(names.size()).arg(name);
        // The try stands inside the loop so that a CommandError ends this tileset only. Files it
        // had already written stay.
        try {
            QStringList missing;
            // The same i picks the name here and the stem in LoadGameTileset, so TilesetNames and
            // GameTilesetStems must list the tilesets in the same order.
            const std::optional<GameTileset> tileset = LoadGameTileset(source, i, &missing);
            if (!tileset) {
                report.missing.append(name + QLatin1String(" (") + missing.join(QLatin1String(", ")) + QLatin1Char(')'));
                if (progress)
                    progress(step + QLatin1String("skipped, missing ") + missing.join(QLatin1String(", ")));
                continue;
            }
            const ImportedTileset done = WriteTilesetData(*tileset, name, outFolder);
            report.imported.push_back(done);
            if (progress)
                progress(
                    step
                    + QStringLiteral("%1 tile groups, %2 colours, %3 sheets").arg(done.groups).arg(done.colors).arg(done.sheets));
        } catch (const CommandError &error) {
            report.failed.append(name + QLatin1String(": ") + error.message());
            if (progress)
                progress(step + QLatin1String("not imported: ") + error.message());
        }
    }
    return report;
}
