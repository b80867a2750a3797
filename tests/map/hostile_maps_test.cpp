/*
 * Gathers at least 2000 maps and sends each through opening, reading the size, applying and
 * saving, then sorts it by outcome. Damaged scenarios come first, packed into archives that are
 * themselves sound. Damaged archives follow, made from the seed maps and then, until the number is
 * reached, from maps of growing size. A refusal is judged by the file name it gives and by the
 * absence of an output file, a conversion by reading the saved archive back.
 */
#include "../archive/archive_mutations.h"
#include "../support/archive_fixture.h"
#include "../support/scenario_fixture.h"
#include "apply_fixture.h"
#include "archive/mpq_control.h"
#include "map/game_terrain.h"
#include "map/map_scenario.h"
#include "map/scenario_sections.h"
#include "map/scratch_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>
#include <map>

// Maps damaged in every way the archive layer has met, made here from fixed seeds: each must be
// refused naming the map, or converted so that the result reads as the game reads it, with the
// picture's tiles and the asked tileset. The source never changes. With
// QUORVEL_HOSTILE_CORPUS_DIR set, the maps are also written there (seeds for the fuzz target).

namespace {

struct Seed {
    QString name;
    QByteArray bytes;
};

// Returns the bytes of the archive it wrote, so callers can reuse one path and still keep earlier
// results. A failed write is reported but does not stop the caller.
QByteArray Build(const QString &path, const ArchiveFiles &files, bool listfile = true,
                 DWORD flags = MPQ_FILE_COMPRESS | MPQ_FILE_ENCRYPTED)
{
    EXPECT_TRUE(MakeArchive(path, files, listfile, MPQ_CREATE_ARCHIVE_V1, flags));
    return FileBytes(path);
}

std::vector<Seed> Seeds(const QTemporaryDir &dir)
{
    const QString path = dir.filePath("seed.scx");
    const QByteArray wav = Noise(9000, 5);
    // The entries of a braced list are evaluated in order, so each Build has read its file back
    // before the next one writes to the same path.
    std::vector<Seed> seeds{
        {"small", Build(path, {{kScenarioNameInArchive, MakeScenario(16, 16, 4)}, {"staredit\\wav\\a.wav", wav}})},
        {"no listfile", Build(path, {{kScenarioNameInArchive, MakeScenario(24, 20, 1)}}, false)},
        {"plain keys", Build(path, {{"staredit\\wav\\b.wav", wav}, {kScenarioNameInArchive, MakeScenario(64, 64, 2)}}, true,
                             MPQ_FILE_COMPRESS)},
    };
    for (const char *file : {"benzene.scx", "fighting_spirit.scx", "into_the_darkness_2.scm"}) {
        const QString name = QString::fromLatin1(file);
        const QString fixture = QStringLiteral(QUORVEL_SHARED_DIR "/fixtures/maps/") + name;
        if (QFileInfo::exists(fixture))
            seeds.push_back({name, FileBytes(fixture)});
    }
    return seeds;
}

// Scenarios with sections the game reads its own way, stored into a sound archive.
std::vector<archive_mutations::Mutant> ScenarioMutants(const QTemporaryDir &dir, quint32 seed)
{
    std::mt19937 random(seed);
    const QString path = dir.filePath("scenario-seed.scx");
    std::vector<archive_mutations::Mutant> out;
    const auto add = [&](const std::string &kind, const QByteArray &scenario) {
        out.push_back({kind, Build(path, {{kScenarioNameInArchive, scenario}, {"staredit\\wav\\a.wav", Noise(500, seed)}})});
    };
    // 40 rounds of five kinds, with the empty scenario after them, make 201 mutants. Sides run
    // from 8 to 32.
    for (int i = 0; i < 40; ++i) {
        const int width = 8 + int(random() % 25), height = 8 + int(random() % 25);
        const QByteArray scenario = MakeScenario(width, height, int(random() % 8));
        add("later ERA", scenario + Section("ERA ", Words({int(random() % 8)})));
        // Neither side exceeds that of the first DIM, so the terrain already present covers the
        // smaller map.
        add("later DIM", scenario + Section("DIM ", DimData(1 + int(random() % width), 1 + int(random() % height))));
        // DIM gets 0 to 3 bytes and ERA 1, sizes the game skips, so the earlier sections still
        // count.
        add("odd DIM and ERA", scenario + Section("DIM ", QByteArray(int(random() % 4), '\x05')) + Section("ERA ", "\x01"));
        // The remainder is below the size, so at least one byte is cut off, and possibly all of
        // them.
        add("cut scenario", scenario.left(qsizetype(random() % quint32(scenario.size()))));
        QByteArray flipped = scenario;
        // XOR with a single set bit guarantees that the byte changes.
        flipped[qsizetype(random() % quint32(flipped.size()))] ^= char(1 << (random() % 8));
        add("scenario byte", flipped);
    }
    add("empty scenario", QByteArray());
    return out;
}

TEST(HostileMaps, EveryDamagedMapIsRefusedNamingItOrConvertedAsTheGameReadsIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString corpus = qEnvironmentVariable("QUORVEL_HOSTILE_CORPUS_DIR");
    std::vector<archive_mutations::Mutant> mutants = ScenarioMutants(dir, 11);
    quint32 seed = 1;
    for (const Seed &s : Seeds(dir)) {
        // The seed moves on with each source archive, so no two of them are damaged from the same
        // one.
        for (archive_mutations::Mutant &m : archive_mutations::ArchiveMutants(s.bytes, seed++, 44))
            mutants.push_back(std::move(m));
        mutants.push_back({"sound seed", s.bytes});
    }
    // Without the shared maps, more maps of our own make up the corpus.
    for (int extra = 0; mutants.size() < 2000; ++extra) {
        const QString path = dir.filePath("extra.scx");
        // Round 3, for example, gives a map of 32 × 28 with tileset 3; the modulo keeps the
        // tileset within 0 to 7.
        const QByteArray map = Build(path, {{kScenarioNameInArchive, MakeScenario(20 + 4 * extra, 16 + 4 * extra, extra % 8)},
                                            {"staredit\\wav\\c.wav", Noise(6000 + 1000 * extra, 40 + extra)}});
        for (archive_mutations::Mutant &m : archive_mutations::ArchiveMutants(map, seed++, 44))
            mutants.push_back(std::move(m));
    }
    ASSERT_GE(mutants.size(), 2000u);

    ScratchFolder scratch{QDir::tempPath()};
    const QString source = dir.filePath("downloaded.scx"), out = dir.filePath("out.scx");
    std::map<std::string, std::pair<int, int>> counts; // kind -> refused, converted
    int index = 0;
    for (const archive_mutations::Mutant &m : mutants) {
        SCOPED_TRACE(m.kind + " #" + std::to_string(index));
        if (!corpus.isEmpty())
            WriteBytes(QDir(corpus).filePath(QStringLiteral("hostile-%1.scx").arg(index, 4, 10, QLatin1Char('0'))), m.bytes);
        ++index;
        ASSERT_TRUE(WriteBytes(source, m.bytes));
        // A file left by the map before would make the check that a refusal writes no output fail.
        QFile::remove(out);
        // Declared outside the try block because the checks on a converted map need it too.
        MapSize size;
        try {
            OpenedMap opened = OpenMapScenario(scratch, source);
            size = ReadMapSize(opened.scenario);
            // A damaged DIM can hold 0 or a huge number, so the picture's sides are kept within 1
            // to 256. A map read as 300 wide gets a picture 256 wide, and the apply has to refuse
            // the mismatch.
            const int width = std::clamp<int>(size.width, 1, 256), height = std::clamp<int>(size.height, 1, 256);
            ApplyAssignment(opened.scenario, source, FourColourPicture(width, height), FourColourRows(), 4, {});
            SaveMapScenario(scratch, opened.scenario, source, out);
        } catch (const CommandError &error) {
            // A MapRefusal carries the file in its facts; another CommandError has to name it in
            // its message.
            const auto *refusal = dynamic_cast<const MapRefusal *>(&error);
            const QString message = refusal ? refusal->facts().file : error.message();
            EXPECT_TRUE(message.contains(QStringLiteral("downloaded.scx"))) << message.toStdString();
            EXPECT_FALSE(message.contains(QStringLiteral("out.scx"))) << message.toStdString();
            EXPECT_FALSE(QFileInfo::exists(out));
            ++counts[m.kind].first;
            continue;
        }
        EXPECT_EQ(FileBytes(source), m.bytes) << "the source changed";
        // What the game reads of the result: the asked tileset and the picture's tiles.
        const GameTerrain game = ReadGameTerrain(TMpqControl().ArchiveReadFile(out, kScenarioNameInArchive));
        EXPECT_EQ(game.tilesetNumber, 4);
        // The size must match before the tiles are compared, since the expected words are built
        // from it; a mismatch ends the whole test.
        ASSERT_EQ(game.width, size.width);
        ASSERT_EQ(game.height, size.height);
        QByteArray tiles;
        for (const quint16 tile : game.tiles)
            tiles += EncodeTileValue(tile);
        EXPECT_EQ(tiles, ExpectedWords(size.width, size.height));
        ++counts[m.kind].second;
    }
    int refused = 0, converted = 0;
    for (const auto &[kind, count] : counts) {
        std::cout << "  " << kind << ": " << count.first << " refused, " << count.second << " converted\n";
        refused += count.first;
        converted += count.second;
    }
    std::cout << "  " << mutants.size() << " maps: " << refused << " refused, " << converted << " converted\n";
    // The loop accepts either outcome for a map, so without these two checks a converter that
    // refused everything would pass.
    EXPECT_GT(refused, 0);
    EXPECT_GT(converted, 0);
}

} // namespace
