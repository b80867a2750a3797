/*
 * Checks how a scenario's chain of sections is walked, read and edited. The tests join Section()
 * results into bytes, call one of the functions under test, and compare offsets, numbers or the
 * whole byte string with what is expected. The walk underlies the rest: a section counts when its
 * header is reached from the one before it, not when its name merely occurs in the bytes. Tests of
 * refused edits also compare the scenario with a copy taken before, since a refusal must leave it
 * unchanged.
 */
#include "../support/command_failure.h"
#include "../support/scenario_fixture.h"
#include "map/scenario_sections.h"

#include <gtest/gtest.h>

namespace {

TEST(FindSection, WalksTheChainAndIgnoresNamesInsideData)
{
    // A string table that spells "MTXM" must not be taken for the section.
    const QByteArray scenario = Section("STR ", "xxMTXMyyTILE") + Section("MTXM", Words({1, 2})) + Section("TILE", Words({3}));
    // The STR section takes 8 header bytes and 12 data bytes, so MTXM starts at 20; its own 8 + 4
    // bytes put TILE at 32. A plain byte search would stop at 10 and 16, inside the string table.
    EXPECT_EQ(FindSection(scenario, "MTXM"), 20);
    EXPECT_EQ(FindSection(scenario, "TILE"), 32);
    EXPECT_EQ(FindSection(scenario, "STR "), 0);
    EXPECT_EQ(FindSection(scenario, "ISOM"), std::nullopt);
    // Names are compared with their letter case.
    EXPECT_EQ(FindSection(scenario, "mtxm"), std::nullopt);
}

TEST(FindSection, FirstHeaderWinsAndTheWalkEndsAtBadLengths)
{
    const QByteArray twice = Section("ERA ", Words({1})) + Section("ERA ", Words({2}));
    EXPECT_EQ(FindSection(twice, "ERA "), 0);
    // FindSection gives the first copy, FindSections both; the readers and writers of repeated
    // sections depend on seeing them all.
    EXPECT_EQ(FindSections(twice, "ERA ").size(), 2u);

    // A negative length ends the walk: the section after it is not reached.
    const QByteArray negative = Section("JUNK", "abcd", -4) + Section("DIM ", DimData(1, 1));
    // The section with the bad length is itself still found; only what follows it is lost.
    EXPECT_EQ(FindSection(negative, "JUNK"), 0);
    EXPECT_EQ(FindSection(negative, "DIM "), std::nullopt);

    // A length running off the end: that section is the last one.
    const QByteArray runsOff = Section("MTXM", "ab", 1000) + Section("TILE", "cd");
    // The 1000 declared bytes swallow the TILE header, which therefore counts as data of MTXM.
    EXPECT_EQ(SectionChain(runsOff).size(), 1u);
    EXPECT_EQ(FindSection(runsOff, "TILE"), std::nullopt);

    EXPECT_TRUE(SectionChain(QByteArray()).empty());
    // The literal ends at its zero byte, which leaves 5 bytes, fewer than the 8 of a header.
    EXPECT_TRUE(SectionChain("ERA \x01\x00").empty());
}

TEST(HasRequiredSections, NeedsAllFiveAsRealHeaders)
{
    const QByteArray good = MakeScenario(2, 2);
    EXPECT_TRUE(HasRequiredSections(good));

    struct Case {
        const char *name;
        QByteArray scenario;
    };
    const QByteArray dim = Section("DIM ", DimData(2, 2)), tiles = Words({0, 0, 0, 0});
    // Each of the first four breaks one thing in an otherwise complete set, so a failure points to
    // a single rule: letter case, absence, a name within data, or a header beyond the end of the
    // walk.
    const Case refused[] = {
        {"lower-case era",
         Section("era ", Words({1})) + dim + Section("MTXM", tiles) + Section("TILE", tiles) + Section("ISOM", "")},
        {"no ISOM", Section("ERA ", Words({1})) + dim + Section("MTXM", tiles) + Section("TILE", tiles)},
        {"ISOM only inside data",
         Section("ERA ", Words({1})) + dim + Section("MTXM", tiles) + Section("TILE", tiles) + Section("STR ", "ISOM")},
        {"ISOM after a negative length", Section("ERA ", Words({1})) + dim + Section("MTXM", tiles) + Section("TILE", tiles)
                                             + Section("JUNK", "", -8) + Section("ISOM", "")},
        {"empty", QByteArray()},
    };
    for (const Case &c : refused)
        EXPECT_FALSE(HasRequiredSections(c.scenario)) << c.name;
}

// The missing names come in the order ERA, DIM, MTXM, TILE, ISOM, whatever the order in the
// scenario. An ISOM with no data still counts as present, while a TILE with a negative length is
// reported missing together with that length.
TEST(HasRequiredSections, NamesWhatIsMissingAndCountsNoNegativeLength)
{
    // In the first case below ISOM has to stand before TILE: the negative length ends the walk,
    // and an ISOM after it would be reported missing as well.
    const QByteArray era = Section("ERA ", Words({1})), dim = Section("DIM ", DimData(2, 2)), tiles = Words({0, 0, 0, 0});
    const QByteArray mtxm = Section("MTXM", tiles), isom = Section("ISOM", "");
    struct Case {
        const char *name;
        QByteArray scenario;
        std::vector<QByteArray> missing;
        std::optional<std::int32_t> negative; // of the last name missing
    } cases[] = {
        {"TILE with a negative length", era + dim + mtxm + isom + Section("TILE", tiles, -4), {"TILE"}, -4},
        {"ISOM and DIM", era + mtxm + Section("TILE", tiles), {"DIM ", "ISOM"}, std::nullopt},
        {"all", QByteArray("nothing here"), {"ERA ", "DIM ", "MTXM", "TILE", "ISOM"}, std::nullopt},
    };
    for (const Case &c : cases) {
        const std::vector<MissingSection> missing = MissingRequiredSections(c.scenario);
        std::vector<QByteArray> names;
        for (const MissingSection &section : missing)
            names.push_back(section.name);
        EXPECT_EQ(names, c.missing) << c.name;
        // Stops the test here, because back() on an empty vector is undefined.
        ASSERT_FALSE(missing.empty()) << c.name;
        EXPECT_EQ(missing.back().negativeLength, c.negative) << c.name;
        EXPECT_FALSE(HasRequiredSections(c.scenario)) << c.name;
    }
    EXPECT_TRUE(MissingRequiredSections(MakeScenario(2, 2)).empty());
}

TEST(ReadMapSize, ReadsLittleEndianWordsOfTheLastDimTheGameReads)
{
    EXPECT_EQ(ReadMapSize(Section("DIM ", QByteArray::fromHex("80008000"))).width, 128);
    EXPECT_EQ(ReadMapSize(Section("DIM ", QByteArray::fromHex("80008000"))).height, 128);
    // With two DIM sections the later one gives the size: 5 by 5, not the 192 by 256 of the first.
    const MapSize odd = ReadMapSize(Section("DIM ", QByteArray::fromHex("C0000001")) + Section("DIM ", DimData(5, 5)));
    EXPECT_EQ(odd.width, 5);
    EXPECT_EQ(odd.height, 5);
    // C0 00 is 0x00C0 = 192 and 00 01 is 0x0100 = 256; with the bytes swapped, the height would
    // read as 1.
    const MapSize high = ReadMapSize(Section("DIM ", QByteArray::fromHex("C0000001")));
    EXPECT_EQ(high.width, 192);
    EXPECT_EQ(high.height, 256);
    // Bytes past the end count as 0.
    const MapSize cut = ReadMapSize(Section("DIM ", QByteArray::fromHex("4000"), 4));
    EXPECT_EQ(cut.width, 64);
    EXPECT_EQ(cut.height, 0);
}

TEST(TilesetNumber, ReadsTheCopyTheGameReadsAndForcesEveryCopy)
{
    QByteArray scenario = Section("ERA ", QByteArray::fromHex("0100")) + Section("DIM ", DimData(1, 1));
    EXPECT_EQ(ReadTilesetNumber(scenario), 1);
    ForceTilesetNumber(scenario, 4);
    EXPECT_EQ(scenario, Section("ERA ", QByteArray::fromHex("0400")) + Section("DIM ", DimData(1, 1)));

    // Reading takes the last ERA, 3, yet forcing rewrites both copies. The "ERA " inside the
    // string table is data and must come through unchanged.
    QByteArray protectedMap = Section("ERA ", Words({2})) + Section("STR ", "ERA \x03") + Section("ERA ", Words({3}));
    EXPECT_EQ(ReadTilesetNumber(protectedMap), 3);
    ForceTilesetNumber(protectedMap, 7);
    EXPECT_EQ(protectedMap, Section("ERA ", Words({7})) + Section("STR ", "ERA \x03") + Section("ERA ", Words({7})));

    // A scenario that ends right after the header has no number; forcing appends the whole
    // 16-bit number its length declares, not one byte of it.
    QByteArray bare = Section("DIM ", DimData(1, 1)) + Section("ERA ", "", 2);
    EXPECT_EQ(ReadTilesetNumber(bare), std::nullopt);
    ForceTilesetNumber(bare, 5);
    EXPECT_EQ(bare, Section("DIM ", DimData(1, 1)) + Section("ERA ", Words({5})));
    EXPECT_EQ(ReadTilesetNumber(bare), 5);
}

TEST(TilesetNumber, EmptyEraInTheChainGetsItsTwoBytesWithoutTouchingTheNextHeader)
{
    const QByteArray dim = Section("DIM ", DimData(1, 1));
    // An ERA of length 0 in the middle has to grow by two bytes and declare 2, which moves DIM
    // along. Writing in place would overwrite the "DI" of the next header.
    QByteArray scenario = Section("VER ", Words({205})) + Section("ERA ", "") + dim;
    EXPECT_EQ(ReadTilesetNumber(scenario), std::nullopt); // not the "D" of "DIM "
    ForceTilesetNumber(scenario, 3);
    EXPECT_EQ(scenario, Section("VER ", Words({205})) + Section("ERA ", Words({3})) + dim);
    EXPECT_EQ(ReadTilesetNumber(scenario), 3);
    // The size still reads, so the walk finds DIM at its new place.
    EXPECT_EQ(ReadMapSize(scenario).width, 1);

    // Every copy: an empty one before a full one, the full one keeps its place in the chain.
    QByteArray twice = Section("ERA ", "") + Section("STR ", "ab") + Section("ERA ", Words({1})) + dim;
    ForceTilesetNumber(twice, 6);
    EXPECT_EQ(twice, Section("ERA ", Words({6})) + Section("STR ", "ab") + Section("ERA ", Words({6})) + dim);

    // One data byte in the chain: that byte is the number, the next header stays.
    QByteArray one = Section("ERA ", "\x02") + dim;
    EXPECT_EQ(ReadTilesetNumber(one), 2);
    // A copy with one byte is not grown: 7 fits into it, and the declared length stays 1.
    ForceTilesetNumber(one, 7);
    EXPECT_EQ(one, Section("ERA ", "\x07") + dim);

    // At the end of the file an empty copy gets its two bytes and the length that covers them:
    // one byte past a length of 0 would be stray bytes after the last section.
    QByteArray last = dim + Section("ERA ", "");
    ForceTilesetNumber(last, 1);
    EXPECT_EQ(last, dim + Section("ERA ", Words({1})));
    EXPECT_EQ(ReadTilesetNumber(last), 1);
    // The header must declare the two appended bytes, or a reader that goes by the length would
    // still see an empty section.
    EXPECT_EQ(SectionChain(last).back().declaredLength, 2);
}

// Missing bytes count as 0 even when more of the scenario follows. For the single byte 40 the
// width is 0x40; taking the next byte, the "E" of "ERA ", would make it 0x4540. With three bytes
// the height has its low byte alone, 0x20.
TEST(ReadMapSize, ShortDimInTheChainReadsNoBytesOfTheNextHeader)
{
    const QByteArray next = Section("ERA ", Words({1}));
    struct Case {
        QByteArray data;
        int width, height;
    } cases[] = {
        {"", 0, 0},
        {QByteArray::fromHex("40"), 0x40, 0},
        {QByteArray::fromHex("4001"), 0x140, 0},
        {QByteArray::fromHex("400120"), 0x140, 0x20},
    };
    for (const Case &c : cases) {
        const MapSize size = ReadMapSize(Section("DIM ", c.data) + next);
        EXPECT_EQ(size.width, c.width) << c.data.toHex().constData();
        EXPECT_EQ(size.height, c.height) << c.data.toHex().constData();
    }
}

TEST(EncodeTileValue, LowByteFirstAndRefusesOutOfRange)
{
    EXPECT_EQ(EncodeTileValue(195), QByteArray::fromHex("C300"));
    EXPECT_EQ(EncodeTileValue(65535), QByteArray::fromHex("FFFF"));
    EXPECT_EQ(EncodeTileValue(0), QByteArray::fromHex("0000"));
    // 256 * 3 + 1 is 0x0301, so the bytes are 01 03; a value with two different bytes shows the
    // order.
    EXPECT_EQ(EncodeTileValue(256 * 3 + 1), QByteArray::fromHex("0103"));
    // The values just outside 0 to 65535 pin both limits, and the message has to quote the refused
    // number.
    for (qint64 bad : {qint64(-1), qint64(65536), qint64(70000), qint64(-2147483648LL)})
        EXPECT_TRUE(FailureOf([&] { EncodeTileValue(bad); }).contains(QString::number(bad))) << bad;
}

TEST(ReplaceTileSections, WritesBothSectionsInGridOrderKeepingEverythingElse)
{
    const QByteArray newTiles = Words({0x0A0B, 0x0C0D, 0x0E0F, 0x1011}); // (0,0) (1,0) (0,1) (1,1)
    // Runs with either section first, so the edit cannot rely on MTXM standing before TILE.
    for (bool tileFirst : {false, true}) {
        const QByteArray before = Section("ERA ", Words({1})) + Section("DIM ", DimData(2, 2));
        const QByteArray old = Words({1, 2, 3, 4});
        const QByteArray a = tileFirst ? Section("TILE", old) : Section("MTXM", old);
        const QByteArray b = tileFirst ? Section("MTXM", old) : Section("TILE", old);
        const QByteArray after = Section("ISOM", "isom") + Section("UNIT", "u");
        QByteArray scenario = before + a + b + after;
        ReplaceTileSections(scenario, 2, 2, newTiles);
        const QByteArray a2 = tileFirst ? Section("TILE", newTiles) : Section("MTXM", newTiles);
        const QByteArray b2 = tileFirst ? Section("MTXM", newTiles) : Section("TILE", newTiles);
        EXPECT_EQ(scenario, before + a2 + b2 + after) << "TILE first: " << tileFirst;
    }
}

TEST(ReplaceTileSections, FullSizeMapKeepsItsLength)
{
    QByteArray scenario = MakeScenario(128, 128);
    const QByteArray original = scenario;
    QByteArray tiles;
    // The old tile words are 0x1234 = 4660 and the new ones stay below 4096, so every word changes
    // and one left unwritten would show.
    for (int i = 0; i < 128 * 128; ++i)
        tiles += EncodeTileValue(i % 4096);
    ReplaceTileSections(scenario, 128, 128, tiles);
    ASSERT_EQ(scenario.size(), original.size());
    // The 8 skips the header to reach the data, which is 128 * 128 words of 2 bytes, 32768 bytes.
    const qsizetype m = *FindSection(scenario, "MTXM") + 8, t = *FindSection(scenario, "TILE") + 8;
    EXPECT_EQ(scenario.mid(m, 32768), tiles);
    EXPECT_EQ(scenario.mid(t, 32768), tiles);
    // Blanking both tile areas in the old and new bytes leaves the rest to compare: headers,
    // lengths and the other sections must be equal.
    QByteArray outside = scenario, expected = original;
    outside.replace(m, 32768, QByteArray(32768, 0)).replace(t, 32768, QByteArray(32768, 0));
    expected.replace(m, 32768, QByteArray(32768, 0)).replace(t, 32768, QByteArray(32768, 0));
    EXPECT_EQ(outside, expected);
}

TEST(ReplaceTileSections, NamesInsideTheNewWordsDoNotMisleadTheSecondSearch)
{
    // The new words for TILE spell "MTXM": a plain search would find them and write there.
    const QByteArray newTiles = QByteArray("MTXM");
    QByteArray scenario = Section("DIM ", DimData(2, 1)) + Section("TILE", "....") + Section("MTXM", "____");
    ReplaceTileSections(scenario, 2, 1, newTiles);
    EXPECT_EQ(scenario, Section("DIM ", DimData(2, 1)) + Section("TILE", "MTXM") + Section("MTXM", "MTXM"));
}

TEST(ReplaceTileSections, GrowsShortSectionsInsteadOfOverwritingTheNext)
{
    const QByteArray newTiles = Words({7, 8, 9, 10});
    // The map needs 8 bytes, but MTXM has 2 and TILE 4. They grow by 6 and 4, their lengths both
    // become 8, and ISOM moves back by 10 with its data intact.
    QByteArray scenario = Section("MTXM", Words({1})) + Section("TILE", Words({1, 2})) + Section("ISOM", "iiii");
    ReplaceTileSections(scenario, 2, 2, newTiles);
    EXPECT_EQ(scenario, Section("MTXM", newTiles) + Section("TILE", newTiles) + Section("ISOM", "iiii"));
}

TEST(ReplaceTileSections, WritesEveryCopyAndGrowsOnlyWhenNoCopyHoldsAll)
{
    const QByteArray newTiles = Words({7, 8});
    // Protected map: a short MTXM copy, then a full one; nothing grows, every copy is written.
    QByteArray scenario =
        Section("MTXM", Words({1})) + Section("TILE", Words({1, 1})) + Section("MTXM", Words({2, 2})) + Section("ISOM", "");
    // The second MTXM has room for both words, so the first keeps its 2 bytes and receives just
    // the word 7.
    ReplaceTileSections(scenario, 2, 1, newTiles);
    EXPECT_EQ(scenario,
              Section("MTXM", Words({7})) + Section("TILE", newTiles) + Section("MTXM", newTiles) + Section("ISOM", ""));

    // No copy holds all words: only the first grows, the later short copy is written as far as it goes.
    QByteArray shortCopies = Section("MTXM", Words({1})) + Section("MTXM", "") + Section("TILE", newTiles) + Section("ISOM", "");
    // Here the copies hold 2 and 0 bytes where 4 are needed. The first grows to 4; the empty one
    // has room for nothing and stays as it is.
    ReplaceTileSections(shortCopies, 2, 1, newTiles);
    EXPECT_EQ(shortCopies, Section("MTXM", newTiles) + Section("MTXM", "") + Section("TILE", newTiles) + Section("ISOM", ""));
}

// The two sections differ at the end of the scenario: a short MTXM is completed there, but a TILE
// that declares 4 bytes and has 2 is refused.
TEST(ReplaceTileSections, AppendsToAnMtxmAtTheEndButRefusesAShortTileAtTheEnd)
{
    const QByteArray newTiles = Words({7, 8});
    // All three must end as the same 4 bytes with a declared length of 4, whether the header said
    // 4, 2 or 0 before.
    struct Case {
        const char *name;
        QByteArray mtxm;
    } grown[] = {
        {"cut short of its length", Section("MTXM", Words({1}), 4)},
        {"declaring fewer bytes", Section("MTXM", Words({1}))},
        {"declaring none", Section("MTXM", "")},
    };
    for (const Case &c : grown) {
        QByteArray mtxmLast = Section("TILE", Words({1, 1})) + c.mtxm;
        ReplaceTileSections(mtxmLast, 2, 1, newTiles);
        // The length covers the words, so that a reader walking the chain gets them all.
        EXPECT_EQ(mtxmLast, Section("TILE", newTiles) + Section("MTXM", newTiles)) << c.name;
    }

    const QByteArray tileLast = Section("MTXM", Words({1, 1})) + Section("TILE", Words({1}), 4);
    QByteArray scenario = tileLast;
    EXPECT_EQ(FailureOf([&] { ReplaceTileSections(scenario, 2, 1, newTiles); }), kMessageTileSectionTooShort);
    // MTXM comes first and could have been written, so this also shows that the refusal precedes
    // any change.
    EXPECT_EQ(scenario, tileLast);
}

TEST(ReplaceTileSections, AFullMapWhoseMtxmEndsTheScenarioShortReadsWholeAlongTheChain)
{
    // The shape of a map whose last MTXM holds 50 of 16,384 tiles.
    QByteArray tiles, fifty;
    for (int i = 0; i < 128 * 128; ++i)
        tiles += Words({i % 4096});
    // The 50 words are 100 bytes, so the section has to grow by 32668 to hold the whole map.
    for (int i = 0; i < 50; ++i)
        fifty += Words({3});
    QByteArray scenario = Section("ERA ", Words({4})) + Section("DIM ", DimData(128, 128)) + Section("TILE", tiles)
                          + Section("ISOM", "isom") + Section("MTXM", fifty);
    ReplaceTileSections(scenario, 128, 128, tiles);
    const std::vector<SectionHeader> chain = SectionChain(scenario);
    // Five headers mean that the appended bytes did not turn into stray sections, nor hide one.
    ASSERT_EQ(chain.size(), 5u);
    EXPECT_EQ(chain.back().name, "MTXM");
    EXPECT_EQ(chain.back().declaredLength, 32768);
    // The last section ends exactly where the scenario does: 8 header bytes and 32768 data bytes
    // after its offset.
    EXPECT_EQ(chain.back().offset + 8 + 32768, scenario.size());
    EXPECT_EQ(DeclaredSectionData(scenario, "MTXM"), tiles);
}

TEST(ReplaceTileSections, ASectionWithANegativeLengthIsNoneToWrite)
{
    const QByteArray newTiles = Words({7, 8});
    // TILE has all the bytes it needs, yet its length of -4 makes it count as absent, so the
    // message is the one for missing sections and the valid MTXM stays unwritten.
    const QByteArray negativeTile = Section("MTXM", Words({1, 1})) + Section("TILE", Words({1, 1}), -4);
    QByteArray scenario = negativeTile;
    EXPECT_EQ(FailureOf([&] { ReplaceTileSections(scenario, 2, 1, newTiles); }), kMessageNoRequiredSections);
    EXPECT_EQ(scenario, negativeTile);
}

TEST(ReplaceTileSections, EmptyMapAndMissingSectionsChangeNothing)
{
    const QByteArray empty = Section("DIM ", DimData(0, 5)) + Section("MTXM", "") + Section("TILE", "");
    QByteArray scenario = empty;
    // A 0 by 5 map has no tiles, so the empty word list fits it; what is refused is the map's
    // size.
    EXPECT_EQ(FailureOf([&] { ReplaceTileSections(scenario, 0, 5, {}); }), kMessageEmptyMap);
    EXPECT_EQ(scenario, empty);

    const QByteArray noTile = Section("MTXM", Words({1})) + Section("STR ", "TILE\x02\0\0\0xx");
    scenario = noTile;
    EXPECT_EQ(FailureOf([&] { ReplaceTileSections(scenario, 1, 1, Words({5})); }), kMessageNoRequiredSections);
    EXPECT_EQ(scenario, noTile);

    scenario = MakeScenario(2, 2);
    // Four tiles need 8 bytes and one word gives 2: a list of the wrong size is refused before
    // either section is touched.
    EXPECT_FALSE(FailureOf([&] { ReplaceTileSections(scenario, 2, 2, Words({1})); }).isEmpty());
    EXPECT_EQ(scenario, MakeScenario(2, 2));
}

} // namespace
