#pragma once

#include "map/map_refusal.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// The scenario file "staredit\scenario.chk" as one byte string: a chain of sections, each a
// 4-byte name, a 4-byte little-endian length and that many data bytes. Only places where the
// chain walked from offset 0 puts a header count as sections, so a name inside another
// section's data (a string table, say) is never taken for one.

struct SectionHeader {
    qsizetype offset = 0; // where the name stands
    std::int32_t declaredLength = 0;
    QByteArray name;
};

// Every header of the chain, in file order. The walk ends where a header does not fit, where
// a length is negative (the section stays in the list, the walk stops after it) and where a
// section's data would run past the end (that section is the last one listed).
std::vector<SectionHeader> SectionChain(const QByteArray &scenario);
// Every copy of one section, in chain order (map protectors repeat names).
std::vector<SectionHeader> FindSections(const QByteArray &scenario, const QByteArray &name);
// The offset of the first header with that name, or none.
std::optional<qsizetype> FindSection(const QByteArray &scenario, const QByteArray &name);

// A section the apply needs that is not there as a usable header: absent, or present only with a
// negative length (which the chain cannot go past and no reader takes as data).
// In the order "ERA ", "DIM ", "MTXM", "TILE", "ISOM"; empty when all are there.
std::vector<MissingSection> MissingRequiredSections(const QByteArray &scenario);
bool HasRequiredSections(const QByteArray &scenario);

struct MapSize {
    quint16 width = 0;
    quint16 height = 0;
};
// As the game reads it: from the last "DIM " of 4 bytes the game's walk reaches (game_terrain.h).
// Where it reaches none, from the first "DIM "; bytes past its data (the end of the scenario, or the next header
// after a short section) count as 0.
MapSize ReadMapSize(const QByteArray &scenario);

// As the game reads it: the first byte of the last "ERA " of 2 bytes the game's walk reaches.
// Where it reaches none, the byte at data offset 0 of the first "ERA ", or none when that copy
// has no data byte (the scenario ends there, or it declares length 0 with sections after it).
std::optional<quint8> ReadTilesetNumber(const QByteArray &scenario);
// Writes the number into every "ERA " copy. A copy without a data byte (at the end of the
// scenario, or empty with sections after it) gets the 16-bit number the game reads: two data
// bytes (number, 0) and length 2.
void ForceTilesetNumber(QByteArray &scenario, quint8 number);

// Two bytes, low first. Throws CommandError for a value outside 0 to 65535.
QByteArray EncodeTileValue(qint64 value);

// Writes tileBytes (exactly width × height × 2 bytes) into every "TILE" and "MTXM" copy; an
// "MTXM" that ends the scenario short of them grows, and its length says so. Copies with a
// negative length are no sections to write. Throws MapRefusal (without a file) or CommandError;
// on failure the scenario is unchanged.
void ReplaceTileSections(QByteArray &scenario, int width, int height, const QByteArray &tileBytes);

// As written; the window shows them through TranslatedMessage.
