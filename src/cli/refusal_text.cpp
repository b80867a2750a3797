/*
 * Turns a caught failure into the sentence the command line prints. CommandLineText looks at the
 * error's dynamic type: a map refusal gets its message plus a detail chosen by kind, a tile value
 * refusal gets a text built wholly from its facts, and anything else keeps its own message. The
 * helpers only format facts that the exception carries; they read no files.
 */
#include "cli/refusal_text.h"

#include "base/color_value.h"
#include "map/map_refusal.h"
#include "map/tile_value_checks.h"

#include <QDir>
#include <QStringList>
#include <algorithm>

namespace {

// Joins one clause per section, for example "it has no DIM section; its ERA section declares a
// negative length (-4)". Trimming drops the spaces that pad short section names to four
// characters.
QString SectionsText(const std::vector<MissingSection> &sections)
{
    QStringList parts;
    for (const MissingSection &section : sections) {
        const QString name = QString::fromLatin1(section.name).trimmed();
        // Tests whether a length was recorded, not its value; without one the section counts as
        // absent.
        if (section.negativeLength)
            parts << QStringLiteral("its %1 section declares a negative length (%2)").arg(name).arg(*section.negativeLength);
        else
            parts << QStringLiteral("it has no %1 section").arg(name);
    }
    return parts.join(QStringLiteral("; "));
}

// Each kind reads only the facts its sentence needs. The switch has no default, so a compiler that
// warns about unhandled enum values can point out a newly added kind.
QString Detail(const MapRefusal &refusal)
{
    const MapRefusalFacts &f = refusal.facts();
    const QString map = QDir::toNativeSeparators(f.file);
    switch (refusal.kind()) {
    case MapRefusalKind::NoScenario:
        return QStringLiteral("the map \"%1\" holds no staredit\\scenario.chk; open another map").arg(map);
    case MapRefusalKind::MissingSections:
        return QStringLiteral("the scenario of \"%1\" cannot take terrain: %2; open another map")
            .arg(map, SectionsText(f.sections));
    case MapRefusalKind::SizeMismatch:
        return QStringLiteral("the picture must have exactly the map's width and height in pixels: the picture is %1 × %2, "
                              "the map \"%3\" %4 × %5")
            .arg(f.picture.width())
            .arg(f.picture.height())
            .arg(map)
            .arg(f.map.width())
            .arg(f.map.height());
    case MapRefusalKind::UnassignedColour:
        return QStringLiteral("a colour of the picture has no tile in the assignment: %1 at pixel (%2, %3)")
            .arg(ColorCodeText(f.color))
            .arg(f.pixel.x())
            .arg(f.pixel.y());
    case MapRefusalKind::TileSectionTooShort:
        return QStringLiteral(
                   "the TILE section at the end of the scenario of \"%1\" is shorter than the %2 bytes a %3 × %4 map needs")
            .arg(map)
            .arg(f.bytes)
            .arg(f.map.width())
            .arg(f.map.height());
    case MapRefusalKind::EmptyMap:
        return QStringLiteral("the map \"%1\" is %2 × %3 tiles, so there are no tiles to write")
            .arg(map)
            .arg(f.map.width())
            .arg(f.map.height());
    case MapRefusalKind::EmptyScenario:
        return QStringLiteral("the scenario of the map \"%1\" is empty (0 bytes); open an undamaged copy of the map").arg(map);
    case MapRefusalKind::ScenarioNotWritten:
        // Passing the three strings in one arg call fills them in a single pass, so a percent sign
        // in a path or reason is not taken for a placeholder.
        return QStringLiteral("the scratch scenario file \"%1\" could not be written: %2; the map \"%3\" is unchanged. "
                              "Free some space there (or point TMPDIR at another folder) and try again")
            .arg(QDir::toNativeSeparators(f.scratchFile), f.reason, map);
    }
    // Reached only by a kind without a case above; CommandLineText would then show empty
    // parentheses.
    return QString();
}

QString TileValuesText(const TileValueFacts &f)
{
    QStringList listed;
    // At most five lines are quoted, to keep the message readable: 7 bad lines give five entries
    // and "and 2 more lines", while exactly 5 give no such ending.
    for (qsizetype i = 0; i < std::min<qsizetype>(f.lines.size(), 5); ++i) {
        const AssignmentLine &bad = f.lines[i];
        listed << QStringLiteral("line %1 (#%2): %3").arg(bad.lineNumber).arg(ColorCodeText(bad.color)).arg(bad.value);
    }
    if (f.lines.size() > 5)
        listed << QStringLiteral("and %1 more lines").arg(f.lines.size() - 5);
    const QString file = QDir::toNativeSeparators(f.file);
    // A known group count gives the tileset's own range, and limit() is exclusive, hence the minus
    // 1. Without a count, the bound is what 16 bits hold: group 4095 × 16 + index 15 = 65535. The
    // numbers become strings first so that one arg call can fill everything, including the
    // repeated %2.
    if (f.groups)
        return QStringLiteral("The assignment file \"%1\" gives tile values that the tileset %2 does not have: %3. "
                              "Its %4 tile groups give tile values 0 to %5 (group × 16 + index). Give these lines "
                              "tile values of %2, or name the tileset they are meant for with --tileset.")
            .arg(file, f.tileset, listed.join(QStringLiteral("; ")), QString::number(*f.groups), QString::number(f.limit() - 1));
    return QStringLiteral("The assignment file \"%1\" gives tile values that no map can hold: %2. Tile values "
                          "are 0 to 65535 (group × 16 + index); give these lines tile values of the tileset %3.")
        .arg(file, listed.join(QStringLiteral("; ")), f.tileset);
}

} // namespace

// Needs the exception by reference as it was thrown; a copy made as a plain CommandError would
// lose the facts and fall through to the last return.
QString CommandLineText(const CommandError &error)
{
    if (const auto *refusal = dynamic_cast<const MapRefusal *>(&error))
        return refusal->message() + QStringLiteral(" (") + Detail(*refusal) + QLatin1Char(')');
    if (const auto *refusal = dynamic_cast<const TileValueRefusal *>(&error))
        return TileValuesText(refusal->facts());
    return error.message();
}
