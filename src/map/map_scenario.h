#pragma once

#include "assign/assignment_table.h"
#include "base/command_error.h"
#include "base/pixel_grid.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <functional>

class TileLookup;
class TileVariety;
class ScratchFolder;

inline const QString kScenarioNameInArchive = QStringLiteral("staredit\\scenario.chk");

// The map commands' messages as written; the window shows them through TranslatedMessage.
inline const QString kMessageNoScenarioInMap = QStringLiteral(QT_TRANSLATE_NOOP("Messages", "시나리오 파일이 존재하지 않습니다. 잘못된 파일입니다."));
inline const QString kMessageNoMapOpened = QStringLiteral(QT_TRANSLATE_NOOP("Messages", "맵이 열리지 않았습니다."));
inline const QString kMessageSizeMismatch = QStringLiteral(QT_TRANSLATE_NOOP("Messages", "그림의 크기와 맵의 크기를 일치시켜주십시오."));
inline const QString kMessagePictureNotConverted = QStringLiteral(QT_TRANSLATE_NOOP("Messages", "그림이 제대로 변환되지 못했습니다."));
inline const QString kMessageScenarioNotWritten = QStringLiteral(QT_TRANSLATE_NOOP("Messages", "시나리오파일 조합 실패"));
inline const QString kTilesetNoticeCaption = QStringLiteral(QT_TRANSLATE_NOOP("Messages", "맵지형타입과 희망지형타입 불일치"));
inline const QString kTilesetNoticeText = QStringLiteral(QT_TRANSLATE_NOOP("Messages", "지형설정이 맞지 않습니다. 강제적용합니다."));

// A refusal with one of the system's messages and what exactly is wrong, worded once for the
// window and once for the command line. message() is the window's text: the system's message,
// then the detail on a second line.
class MapRefusal : public CommandError {
public:
    MapRefusal(const QString &systemMessage, const QString &windowDetail, const QString &commandLineDetail);
    QString systemMessage() const { return m_systemMessage; }
    QString commandLineDetail() const { return m_commandLineDetail; }

private:
    QString m_systemMessage;
    QString m_commandLineDetail;
};

// A failure as the command line says it: a refusal is its system message with the English
// detail in parentheses, any other failure its message.
QString CommandLineText(const CommandError &error);
// Whether error is a refusal with that system message.
bool IsRefusal(const CommandError &error, const QString &systemMessage);

struct OpenedMap {
    QByteArray scenario;   // ScenarioData
    QString path;          // MapFilePath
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
// come in the system's order; each throws MapRefusal (naming mapPath) or CommandError. A
// tileset number forced before a later failure stays, the tile sections do not change on
// failure. With variety, each cell gets a tile of its colour's table line at random (see
// TileVariety).
ApplyResult ApplyAssignment(QByteArray &scenario, const QString &mapPath, const PixelGrid &picture,
                            const QVector<AssignmentRow> &rows, int tilesetNumber, const std::function<void()> &showTilesetNotice,
                            TileVariety *variety = nullptr);
ApplyResult ApplyAssignment(QByteArray &scenario, const QString &mapPath, const PixelGrid &picture, const TileLookup &tiles,
                            int tilesetNumber, const std::function<void()> &showTilesetNotice, TileVariety *variety = nullptr);

// The tile value of each cell of the top-left width × height of the picture, row by row, as
// the apply writes them. A colour without a row throws MapRefusal with kMessagePictureNotConverted
// (naming the colour and the first pixel of it); with unmatched given it is counted there
// instead and takes tile 0.
std::vector<quint16> PictureTileValues(const PixelGrid &picture, int width, int height, const TileLookup &tiles,
                                       TileVariety *variety = nullptr, int *unmatched = nullptr);

// The tileset the game shows for the map's "ERA " number.
inline int GameTilesetOf(quint8 eraNumber) { return eraNumber & 7; }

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
