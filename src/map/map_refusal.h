#pragma once

#include "base/color_value.h"
#include "base/command_error.h"

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// The system's messages of the refusals below.
inline const QString kMessageNoScenarioInMap =
    QStringLiteral(QT_TRANSLATE_NOOP("Messages", "시나리오 파일이 존재하지 않습니다. 잘못된 파일입니다."));
inline const QString kMessageSizeMismatch =
    QStringLiteral(QT_TRANSLATE_NOOP("Messages", "그림의 크기와 맵의 크기를 일치시켜주십시오."));
inline const QString kMessagePictureNotConverted =
    QStringLiteral(QT_TRANSLATE_NOOP("Messages", "그림이 제대로 변환되지 못했습니다."));
inline const QString kMessageScenarioNotWritten = QStringLiteral(QT_TRANSLATE_NOOP("Messages", "시나리오파일 조합 실패"));
inline const QString kMessageNoRequiredSections = QStringLiteral(QT_TRANSLATE_NOOP("Messages", "적합한 시작점 연산 실패"));
inline const QString kMessageTileSectionTooShort =
    QStringLiteral(QT_TRANSLATE_NOOP("Messages", "타일 조합이 성공적이지 못하였습니다."));
inline const QString kMessageEmptyMap = QStringLiteral(QT_TRANSLATE_NOOP("Messages", "시나리오 파일 내용에 문제가 있습니다"));

// A required section that is missing or declares a negative length.
struct MissingSection {
    QByteArray name;
    std::optional<std::int32_t> negativeLength;
};

// What a map command refused. The library states the kind and its facts; each front end
// words them in its own language.
enum class MapRefusalKind {
    NoScenario,          // the map holds no staredit\scenario.chk: file
    MissingSections,     // the scenario cannot take terrain: file, sections
    SizeMismatch,        // picture and map differ in size: file, picture, map
    UnassignedColour,    // a picture colour has no tile: color, pixel
    TileSectionTooShort, // the last TILE is shorter than the map needs: file, map, bytes
    EmptyMap,            // the map has no tiles to write: file, map
    ScenarioNotWritten,  // the scratch scenario could not be written: scratchFile, reason, file
    EmptyScenario,       // the map's scenario is stored empty (0 bytes): file
};

struct MapRefusalFacts {
    QString file{}; // the map, as the user named it
    std::vector<MissingSection> sections{};
    QSize picture{};
    QSize map{};
    ColorValue color = 0;
    QPoint pixel{};
    qint64 bytes = 0;
    QString scratchFile{};
    QString reason{};
};

// message() is the system's message of the kind (as written, untranslated).
class MapRefusal : public CommandError {
public:
    MapRefusal(MapRefusalKind kind, MapRefusalFacts facts);
    MapRefusalKind kind() const { return m_kind; }
    const MapRefusalFacts &facts() const { return m_facts; }

private:
    MapRefusalKind m_kind;
    MapRefusalFacts m_facts;
};

// The system's message of each kind.
QString SystemMessageOf(MapRefusalKind kind);

// Whether error is a refusal of that kind.
bool IsMapRefusal(const std::exception &error, MapRefusalKind kind);
