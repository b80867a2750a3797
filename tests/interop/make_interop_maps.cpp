// Saves maps through the same open → apply → save road as the window and writes a manifest
// of what each must hold, for the independent reader (check_maps.js) to verify.
#include "../support/archive_fixture.h"
#include "../support/raw_mpq_fixture.h"
#include "../support/scenario_fixture.h"
#include "base/command_error.h"
#include "map/map_scenario.h"
#include "map/scenario_sections.h"
#include "map/scratch_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace {

// Sections a map reader expects besides the ones Quorvel touches.
QByteArray ReaderReadyScenario(int width, int height, int tileset)
{
    // One word for each tile of the map, used for both "MTXM" and "TILE", so their length always
    // agrees with "DIM ".
    QByteArray tiles;
    for (int i = 0; i < width * height; ++i)
        tiles += Words({0});
    // The byte strings contain zeros, so their lengths are passed explicitly; without them "OWNR"
    // would end after eight bytes and "SIDE", which begins with a zero, would be empty. Section
    // names have four characters, hence the trailing spaces.
    return Section("VER ", Words({205})) + Section("ERA ", Words({tileset})) + Section("DIM ", DimData(width, height))
           + Section("OWNR", QByteArray("\x06\x06\x06\x06\x06\x06\x06\x06\x00\x00\x00\x00", 12))
           + Section("SIDE", QByteArray("\x00\x01\x02\x00\x01\x02\x00\x01", 8)) + Section("SPRP", QByteArray(4, '\0'))
           + Section("FORC", QByteArray(20, '\0')) + Section("STR ", QByteArray(2, '\0')) + Section("MTXM", tiles)
           + Section("UNIT", "") + Section("THG2", "") + Section("TILE", tiles) + Section("ISOM", QByteArray(64, '\x10'));
}

// The same sections with one of them moved to the end, with data of its own (cut short).
QByteArray WithSectionLast(const QByteArray &scenario, const QByteArray &name, const QByteArray &data)
{
    // Copies each section whole, the 8 bytes of name and length plus its data, and leaves out all
    // sections called name, so the one appended is the only one left.
    QByteArray rest;
    for (const SectionHeader &header : SectionChain(scenario))
        if (header.name != name)
            rest += scenario.mid(header.offset, 8 + header.declaredLength);
    return rest + Section(name, data);
}

// One entry of the manifest. Either words holds the tiles the reader must find, or sameScenarioAs
// names the map to compare with and words is empty.
struct Made {
    QString file;
    int tileset;
    int width;
    int height;
    QByteArray words;
    QString sameScenarioAs; // when set: the reader must get that map's scenario, byte for byte
};

// Opens source, puts a striped picture on it with the given tileset, saves it as out and returns
// what a reader must find there. The expected words are worked out beside the picture and not read
// back from the scenario, so a fault in apply or save cannot slip into the expectation.
Made SaveOne(const ScratchFolder &scratch, const QString &source, const QString &out, int tileset)
{
    OpenedMap opened = OpenMapScenario(scratch, source);
    const MapSize size = ReadMapSize(opened.scenario);
    PixelGrid picture(size.width, size.height);
    QVector<AssignmentRow> rows;
    QByteArray words;
    // Sixteen distinct colours, each with its own tile: row 8 is (128, 127, 7) with tile 8 * 37 +
    // 5 = 301. The picture below must use the same formulas, or its pixels would match no row.
    for (int i = 0; i < 16; ++i)
        rows.push_back({MakeColorValue(i * 16, 255 - i * 16, 7), QString::number(i * 37 + 5), 0});
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            // Stripes four pixels wide that shift by three colours per line, so swapped axes or a
            // shifted line show up. At x = 9, y = 2 this gives 2 + 6 = 8, tile 301. The words are
            // appended line by line, left to right.
            const int i = (x / 4 + y * 3) % 16;
            picture.setPixel(x, y, MakeRgb(i * 16, 255 - i * 16, 7));
            words += EncodeTileValue(i * 37 + 5);
        }
    ApplyAssignment(opened.scenario, opened.path, picture, rows, tileset, {});
    SaveMapScenario(scratch, opened.scenario, opened.path, out);
    // Only the file name is kept, since the manifest lies in the same folder as the maps.
    return {QFileInfo(out).fileName(), tileset, size.width, size.height, words};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_interop_maps OUTDIR\n");
        return 2;
    }
    QDir out(QString::fromLocal8Bit(argv[1]));
    // Deletes everything in OUTDIR, so that no map or manifest of an earlier run is left; the
    // folder given must hold nothing worth keeping.
    out.removeRecursively();
    QDir().mkpath(out.path());
    ScratchFolder scratch;
    std::vector<Made> made;
    try {
        // The plain map is square and the bare one 96 by 32, so a mix-up of width and height
        // cannot pass unnoticed. Source archives stay in OUTDIR but do not enter the manifest.
        const QString plain = out.filePath("source-plain.scx"), bare = out.filePath("source-bare.scm");
        if (!MakeArchive(plain, {{kScenarioNameInArchive, ReaderReadyScenario(64, 64, 4)},
                                 {"staredit\\wav\\a.wav", QByteArray(3000, 'a')}})
            || !MakeArchive(bare, {{kScenarioNameInArchive, ReaderReadyScenario(96, 32, 2)}}, false)) {
            std::fprintf(stderr, "cannot make the source archives\n");
            return 1;
        }
        made.push_back(SaveOne(scratch, plain, out.filePath("plain-space.scx"), 1));
        made.push_back(SaveOne(scratch, bare, out.filePath("bare-ice.scm"), 6));
        // Saved, then opened and saved again under its own name.
        SaveOne(scratch, plain, out.filePath("resaved-desert.scx"), 3);
        // Source and target are the same file. The result of the first save is not recorded
        // because this one replaces it. Size and tiles are the same both times, so the tileset, 5
        // after 3, is what shows that the second save took effect.
        made.push_back(SaveOne(scratch, out.filePath("resaved-desert.scx"), out.filePath("resaved-desert.scx"), 5));
        // A map of its own listfile (unsorted, CRLF) and attributes, as the save must keep them.
        const QString unsorted = out.filePath("source-unsorted.scm");
        if (!WriteBytes(unsorted, raw_mpq::Archive({{"staredit\\wav\\b.wav", QByteArray(5000, 'b')},
                                                    {"staredit\\scenario.chk", ReaderReadyScenario(64, 96, 0)}},
                                                   "staredit\\wav\\b.wav\r\nstaredit\\scenario.chk\r\n", true))) {
            std::fprintf(stderr, "cannot make the source archives\n");
            return 1;
        }
        made.push_back(SaveOne(scratch, unsorted, out.filePath("unsorted-twilight.scm"), 7));
        // A last "MTXM" shorter than the map grows, a last "ERA " without data gets its number.
        const QString mtxmLast = out.filePath("source-mtxm-last.scx"), eraLast = out.filePath("source-era-last.scx");
        // 64 by 64 tiles at two bytes each need 8192 bytes, while this "MTXM" starts with three
        // words, 6 bytes.
        if (!MakeArchive(mtxmLast,
                         {{kScenarioNameInArchive, WithSectionLast(ReaderReadyScenario(64, 64, 4), "MTXM", Words({1, 2, 3}))}})
            || !MakeArchive(eraLast, {{kScenarioNameInArchive, WithSectionLast(ReaderReadyScenario(32, 32, 4), "ERA ", "")}})) {
            std::fprintf(stderr, "cannot make the source archives\n");
            return 1;
        }
        made.push_back(SaveOne(scratch, mtxmLast, out.filePath("mtxm-last-badlands.scx"), 0));
        made.push_back(SaveOne(scratch, eraLast, out.filePath("era-last-ash.scx"), 3));
        const QString darkness = QStringLiteral(QUORVEL_SHARED_DIR "/fixtures/maps/into_the_darkness_2.scm");
        // The shared maps are optional: without them the manifest has six entries, with both of
        // them eight.
        if (QFileInfo::exists(darkness)) {
            // It lacks sections the apply needs: saved as opened, its listfile put back.
            const OpenedMap opened = OpenMapScenario(scratch, darkness);
            const QString saved = out.filePath("darkness-kept.scm");
            SaveMapScenario(scratch, opened.scenario, opened.path, saved);
            const MapSize size = ReadMapSize(opened.scenario);
            // Its tileset number is masked (25): readers take the low three bits.
            made.push_back({QFileInfo(saved).fileName(),
                            int(ReadTilesetNumber(opened.scenario).value_or(0)) & 7,
                            size.width,
                            size.height,
                            {},
                            darkness});
        }
        const QString benzene = QStringLiteral(QUORVEL_SHARED_DIR "/fixtures/maps/benzene.scx");
        if (QFileInfo::exists(benzene))
            made.push_back(SaveOne(scratch, benzene, out.filePath("benzene-jungle.scx"), 4));
        else
            std::printf("no shared fixtures: the real map is left out\n");
    } catch (const CommandError &error) {
        // A failed open, apply or save ends the run before the manifest is written, and as the
        // folder was emptied at the start, no manifest.json exists afterwards.
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    // JSON has no type for raw bytes, so the tile words go in as hex, two digits for each byte.
    // For a map that is compared as a whole "tiles" is an empty string.
    QJsonArray manifest;
    for (const Made &m : made)
        manifest.append(QJsonObject{{"file", m.file},
                                    {"tileset", m.tileset},
                                    {"width", m.width},
                                    {"height", m.height},
                                    {"tiles", QString::fromLatin1(m.words.toHex())},
                                    {"sameScenarioAs", m.sameScenarioAs}});
    QFile file(out.filePath("manifest.json"));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(manifest).toJson()) < 0)
        return 1;
    std::printf("%d maps saved in %s\n", int(made.size()), argv[1]);
    return 0;
}
