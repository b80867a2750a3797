#pragma once

#include "assign/assignment_table.h"
#include "base/command_error.h"
#include "base/pixel_grid.h"
#include "map/map_refusal.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <functional>

class TileLookup;
class TileVariety;
class ScratchFolder;

inline const QString kScenarioNameInArchive = QStringLiteral("staredit\\scenario.chk");

// The map commands' messages as written; the window shows them through TranslatedMessage.
inline const QString kMessageNoMapOpened = QStringLiteral(QT_TRANSLATE_NOOP("Messages", "맵이 열리지 않았습니다."));
inline const QString kTilesetNoticeCaption = QStringLiteral(QT_TRANSLATE_NOOP("Messages", "맵지형타입과 희망지형타입 불일치"));
inline const QString kTilesetNoticeText =
    QStringLiteral(QT_TRANSLATE_NOOP("Messages", "지형설정이 맞지 않습니다. 강제적용합니다."));

struct OpenedMap {
    QByteArray scenario; // ScenarioData
    QString path;        // MapFilePath
};

// Takes "staredit\scenario.chk" out of the map through the scratch folder. The wait for the
// scratch file is bounded by waitMs. Throws CommandError; the caller's state is untouched then.
OpenedMap OpenMapScenario(const ScratchFolder &scratch, const QString &mapPath, int waitMs = 5000);

struct ApplyResult {
    int tilesWritten = 0;
    bool tilesetForced = false;
};

// Writes one tile word per picture pixel into "MTXM" and "TILE" of the scenario, forcing the
// tileset number first when the map's differs (after showTilesetNotice). The map's number is
// taken as the game takes it, by its low three bits; protectors set the others. The checks
// come in the system's order; each throws MapRefusal (with mapPath) or CommandError. A
// tileset number forced before a later failure stays, the tile sections do not change on
// failure. With variety, each cell gets a tile of its colour's table line at random (see
// TileVariety).
ApplyResult ApplyAssignment(QByteArray &scenario, const QString &mapPath, const PixelGrid &picture,
                            const QVector<AssignmentRow> &rows, int tilesetNumber, const std::function<void()> &showTilesetNotice,
                            TileVariety *variety = nullptr);
ApplyResult ApplyAssignment(QByteArray &scenario, const QString &mapPath, const PixelGrid &picture, const TileLookup &tiles,
                            int tilesetNumber, const std::function<void()> &showTilesetNotice, TileVariety *variety = nullptr);

// The tile value of each cell of the top-left width × height of the picture, row by row, as
// the apply writes them. A colour without a row throws MapRefusal of the kind UnassignedColour
// (with the colour and the first pixel of it); with unmatched given it is counted there
// instead and takes tile 0.
std::vector<quint16> PictureTileValues(const PixelGrid &picture, int width, int height, const TileLookup &tiles,
                                       TileVariety *variety = nullptr, int *unmatched = nullptr);

// The tileset the game shows for the map's "ERA " number.
inline int GameTilesetOf(quint8 eraNumber)
{
    return eraNumber & 7;
}

struct SaveHooks {
    // Runs after the old scenario was removed from the working copy and before the new one is
    // stored; a throw there shows that the destination stays as it was.
    std::function<void()> afterRemove;
};

// Puts the scenario into the map at destination: a copy of the opened map (openedMapPath) when
// the names differ, the destination itself otherwise. A destination that is a symbolic link
// has the file it points to written. All work happens on a hidden working copy beside that
// file, under the map's write lock, which replaces it in one rename at the end; on any failure
// the destination keeps its bytes and no temporary file is left (SIGINT and SIGTERM included;
// after SIGKILL the next start removes them). The archive is written without the room the old
// scenario leaves, its other files keep their contents.
void SaveMapScenario(const ScratchFolder &scratch, const QByteArray &scenario, const QString &openedMapPath,
                     const QString &destination, const SaveHooks &hooks = {});
