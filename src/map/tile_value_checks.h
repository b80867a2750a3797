#pragma once

#include "assign/assignment_file.h"
#include "base/command_error.h"

#include <QString>
#include <QVector>
#include <functional>
#include <optional>

class TileLookup;

// The checks of a convert on what an assignment gives.

// Tile values of an assignment file that the tileset cannot give; each front end words them.
struct TileValueFacts {
    QString file;
    QString tileset;
    std::optional<int> groups;     // the tileset's, when the data folder tells them
    QVector<AssignmentLine> lines; // every line outside, in the file's order
    qint64 limit() const { return groups ? qint64(*groups) * 16 : 65536; }
};

class TileValueRefusal : public CommandError {
public:
    explicit TileValueRefusal(TileValueFacts facts);
    const TileValueFacts &facts() const { return m_facts; }

private:
    TileValueFacts m_facts;
};

// Refuses tile values the tileset cannot give, from the file at path whose values span lowest to
// highest: its groups by the data folder's minimap picture or tile sheets, or, for demo data
// (demoTileset) and data without those pictures, 0 to 65535 (groupsUnknown runs for the latter).
// Throws TileValueRefusal, with every such line of the file, before anything is written.
void CheckTileValueRange(qint64 lowest, qint64 highest, const QString &path, const QString &dataFolder, const QString &tileset,
                         bool demoTileset, const std::function<void()> &groupsUnknown);
// The same for the lookup read from the file at path.
void CheckTileValues(const TileLookup &tiles, const QString &path, const QString &dataFolder, const QString &tileset,
                     bool demoTileset, const std::function<void()> &groupsUnknown);
