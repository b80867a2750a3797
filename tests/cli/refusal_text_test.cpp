/*
 * Checks the English sentences that the command line prints for a refused map or assignment file.
 * The tests build the facts of a refusal directly, with no file behind them, and compare the whole
 * text, so punctuation and number formats count too. CommandLineText() is the one way in: it takes
 * a map refusal, a tile value refusal or a plain command error.
 */
#include "cli/refusal_text.h"
#include "map/map_refusal.h"
#include "map/tile_value_checks.h"

#include <gtest/gtest.h>

namespace {

// Each refusal as the command line words it: the system's message, the facts in English.
TEST(CommandLineRefusalText, EachKindIsWordedWithItsFacts)
{
    using enum MapRefusalKind;
    // The facts are chosen so that their form shows. A section length of nullopt means that the
    // section is absent, -8 is quoted as found. Colour 0xC80AB4 has red in its lowest byte, so it
    // prints as B40AC8, and a 2 × 3 map at two bytes a tile needs 12 bytes.
    const struct {
        MapRefusal refusal;
        QString detail;
    } cases[] = {
        {{NoScenario, {.file = "maps/a.scx"}}, "the map \"maps/a.scx\" holds no staredit\\scenario.chk; open another map"},
        {{MissingSections, {.file = "a.scx", .sections = {{"ISOM", std::nullopt}, {"TILE", -8}}}},
         "the scenario of \"a.scx\" cannot take terrain: it has no ISOM section; its TILE section declares a negative length "
         "(-8); open another map"},
        {{SizeMismatch, {.file = "a.scx", .picture = QSize(128, 96), .map = QSize(64, 48)}},
         "the picture must have exactly the map's width and height in pixels: the picture is 128 × 96, the map \"a.scx\" 64 × "
         "48"},
        {{UnassignedColour, {.color = 0xC80AB4, .pixel = QPoint(3, 7)}},
         "a colour of the picture has no tile in the assignment: B40AC8 at pixel (3, 7)"},
        {{TileSectionTooShort, {.file = "a.scx", .map = QSize(2, 3), .bytes = 12}},
         "the TILE section at the end of the scenario of \"a.scx\" is shorter than the 12 bytes a 2 × 3 map needs"},
        {{EmptyMap, {.file = "a.scx", .map = QSize(0, 5)}}, "the map \"a.scx\" is 0 × 5 tiles, so there are no tiles to write"},
        {{EmptyScenario, {.file = "a.scx"}},
         "the scenario of the map \"a.scx\" is empty (0 bytes); open an undamaged copy of the map"},
        {{ScenarioNotWritten, {.file = "b.scx", .scratchFile = "/tmp/s/scenario.chk", .reason = "No space left on device"}},
         "the scratch scenario file \"/tmp/s/scenario.chk\" could not be written: No space left on device; the map \"b.scx\" is "
         "unchanged. Free some space there (or point TMPDIR at another folder) and try again"},
    };
    // The system's message is taken from the refusal itself, so this pins how the two parts are
    // joined and the wording in brackets, not the message.
    for (const auto &c : cases)
        EXPECT_EQ(CommandLineText(c.refusal), c.refusal.message() + " (" + c.detail + ")");
    // An error without facts passes through unchanged, with no empty brackets.
    EXPECT_EQ(CommandLineText(CommandError("The data folder is missing")), "The data folder is missing");
}

// Tile values outside the tileset: at most five lines named, the rest counted.
TEST(CommandLineRefusalText, TileValuesOutsideTheTilesetNameTheirLines)
{
    QVector<AssignmentLine> lines;
    for (int i = 1; i <= 7; ++i)
        lines.push_back({ColorValue(i), 400 + i, i * 2});
    // With 20 groups the highest value is 20 × 16 - 1 = 319. With nullopt for the groups, the text
    // gives the 16-bit limit of 65535 instead. Seven lines name five and count 7 - 5 = 2.
    const struct {
        TileValueFacts facts;
        QString text;
    } cases[] = {
        {{"a.csv", "Badlands", 20, lines.mid(0, 1)},
         "The assignment file \"a.csv\" gives tile values that the tileset Badlands does not have: line 2 (#010000): 401. Its 20 "
         "tile groups give tile values 0 to 319 (group × 16 + index). Give these lines tile values of Badlands, or name the "
         "tileset they are meant for with --tileset."},
        {{"b.csv", "Jungle", std::nullopt, lines},
         "The assignment file \"b.csv\" gives tile values that no map can hold: line 2 (#010000): 401; line 4 (#020000): 402; "
         "line 6 (#030000): 403; line 8 (#040000): 404; line 10 (#050000): 405; and 2 more lines. Tile values are 0 to 65535 "
         "(group × 16 + index); give these lines tile values of the tileset Jungle."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CommandLineText(TileValueRefusal(c.facts)), c.text);
}

} // namespace
