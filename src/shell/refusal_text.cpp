/*
 * Turns a failed command into the text the window shows. WindowText picks the wording by the
 * error's dynamic type: a map refusal gets its translated message plus a detail built from its
 * facts, a tile value refusal gets a text built entirely from its facts, and any other error
 * passes through with its own message. The helpers only read the facts, and they take their
 * sentences from the "Messages" translation context.
 */
#include "shell/refusal_text.h"

#include "base/color_value.h"
#include "base/ui_language.h"
#include "map/map_refusal.h"
#include "map/tile_value_checks.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <algorithm>

namespace {

// QT_TRANSLATE_NOOP only marks a literal for the translation tools; the lookup happens here at run
// time. The context must be "Messages" in both places, or the lookup misses and the source text is
// shown.
QString Tr(const char *text)
{
    return QCoreApplication::translate("Messages", text);
}

QString SectionsText(const std::vector<MissingSection> &sections)
{
    QStringList parts;
    for (const MissingSection &section : sections) {
        // Trimming removes the padding of short section names, so "DIM " is shown as "DIM".
        const QString name = QString::fromLatin1(section.name).trimmed();
        // Tests whether a negative length was recorded, not its sign; without one the section is
        // reported as absent.
        if (section.negativeLength)
            parts << Tr(QT_TRANSLATE_NOOP("Messages", "%1 섹션의 길이가 음수(%2)입니다")).arg(name).arg(*section.negativeLength);
        else
            parts << Tr(QT_TRANSLATE_NOOP("Messages", "%1 섹션이 없습니다")).arg(name);
    }
    return parts.join(QStringLiteral(", "));
}

// Each kind reads just the facts its own sentence needs, so a new kind needs a case here that
// matches the facts it fills in.
QString Detail(const MapRefusal &refusal)
{
    const MapRefusalFacts &f = refusal.facts();
    const QString map = QDir::toNativeSeparators(f.file);
    switch (refusal.kind()) {
    case MapRefusalKind::NoScenario:
        return Tr(QT_TRANSLATE_NOOP("Messages", "맵 파일 \"%1\"에 staredit\\scenario.chk가 없습니다. 다른 맵 파일을 여십시오."))
            .arg(map);
    case MapRefusalKind::MissingSections:
        return Tr(QT_TRANSLATE_NOOP("Messages", "맵 \"%1\"의 시나리오: %2. 지형을 쓸 수 있는 다른 맵을 여십시오."))
            .arg(map, SectionsText(f.sections));
    case MapRefusalKind::SizeMismatch:
        return Tr(QT_TRANSLATE_NOOP("Messages",
                                    "그림은 %1 × %2, 맵 \"%3\"은(는) %4 × %5입니다. 맵과 같은 크기의 그림을 불러오십시오."))
            .arg(f.picture.width())
            .arg(f.picture.height())
            .arg(map)
            .arg(f.map.width())
            .arg(f.map.height());
    case MapRefusalKind::UnassignedColour:
        return Tr(QT_TRANSLATE_NOOP(
                      "Messages",
                      "그림의 색상 %1(픽셀 %2, %3)에 대입된 타일이 없습니다. 자동 채우기를 하거나 타일 값을 넣으십시오."))
            .arg(ColorCodeText(f.color))
            .arg(f.pixel.x())
            .arg(f.pixel.y());
    case MapRefusalKind::TileSectionTooShort:
        return Tr(QT_TRANSLATE_NOOP("Messages",
                                    "맵 \"%1\"의 시나리오 끝에 있는 TILE 섹션이 %2 × %3 맵에 필요한 %4바이트보다 짧습니다."))
            .arg(map)
            .arg(f.map.width())
            .arg(f.map.height())
            .arg(f.bytes);
    case MapRefusalKind::EmptyMap:
        return Tr(QT_TRANSLATE_NOOP("Messages", "맵 \"%1\"의 크기가 %2 × %3이어서 쓸 타일이 없습니다."))
            .arg(map)
            .arg(f.map.width())
            .arg(f.map.height());
    case MapRefusalKind::EmptyScenario:
        return Tr(QT_TRANSLATE_NOOP("Messages",
                                    "맵 \"%1\"의 시나리오 파일이 비어 있습니다(0바이트). 손상되지 않은 맵을 여십시오."))
            .arg(map);
    case MapRefusalKind::ScenarioNotWritten:
        // Passing the strings in one arg() call fills the markers in a single pass, so a "%1"
        // inside a path or the reason is not replaced.
        return Tr(QT_TRANSLATE_NOOP("Messages",
                                    "임시 시나리오 파일 \"%1\"을(를) 쓸 수 없습니다: %2. 맵 \"%3\"은(는) 바뀌지 않았습니다."))
            .arg(QDir::toNativeSeparators(f.scratchFile), f.reason, map);
    }
    // Reached only by a kind without a case; WindowText then ends with an empty second line.
    return QString();
}

QString TileValuesText(const TileValueFacts &f)
{
    QStringList listed;
    // Lists at most five bad lines to keep the message short. With seven, five are spelled out and
    // the last entry says that 2 more remain.
    for (qsizetype i = 0; i < std::min<qsizetype>(f.lines.size(), 5); ++i) {
        const AssignmentLine &bad = f.lines[i];
        listed << Tr(QT_TRANSLATE_NOOP("Messages", "%1번째 줄(%2): %3"))
                      .arg(bad.lineNumber)
                      .arg(ColorCodeText(bad.color))
                      .arg(bad.value);
    }
    if (f.lines.size() > 5)
        listed << Tr(QT_TRANSLATE_NOOP("Messages", "그 밖에 %1줄")).arg(f.lines.size() - 5);
    const QString file = QDir::toNativeSeparators(f.file);
    // When the tileset's group count is known, the text names the tileset and its highest value;
    // limit() is exclusive, hence the - 1.
    if (f.groups)
        return Tr(QT_TRANSLATE_NOOP("Messages", "대입 파일 \"%1\"에 지형 %2에 없는 타일 값이 있습니다: %3. 이 지형의 타일 그룹 "
                                                "%4개는 타일 값 0에서 %5까지입니다(그룹 × 16 + 번호)."))
            .arg(file, f.tileset, listed.join(QStringLiteral(", ")), QString::number(*f.groups), QString::number(f.limit() - 1));
    // Without a group count only the 16-bit range applies: group 4095 × 16 + number 15 = 65535.
    return Tr(QT_TRANSLATE_NOOP("Messages", "대입 파일 \"%1\"에 맵에 쓸 수 없는 타일 값이 있습니다: %2. 타일 값은 0에서 "
                                            "65535까지입니다(그룹 × 16 + 번호)."))
        .arg(file, listed.join(QStringLiteral(", ")));
}

} // namespace

// The error must arrive as a reference to the original object: a copy made as a plain CommandError
// would lose the derived type, and with it the detail.
QString WindowText(const CommandError &error)
{
    if (const auto *refusal = dynamic_cast<const MapRefusal *>(&error))
        return TranslatedMessage(refusal->message()) + QLatin1Char('\n') + Detail(*refusal);
    if (const auto *refusal = dynamic_cast<const TileValueRefusal *>(&error))
        return TileValuesText(refusal->facts());
    return error.message();
}
