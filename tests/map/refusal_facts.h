/*
 * Turns a failing action into values a test can compare. RefusalOf runs the action, catches what
 * it throws and returns a Refused; for a MapRefusal it has FactsText write the facts as one line,
 * joined by "; " in a fixed order.
 */
#pragma once

#include "base/color_value.h"
#include "base/command_error.h"
#include "map/map_refusal.h"

#include <QStringList>
#include <functional>
#include <optional>

// What an action refused: the kind and the facts of a MapRefusal written out (only those set),
// or, for any other failure, its message alone.
struct Refused {
    std::optional<MapRefusalKind> kind;
    QString facts;
    QString message;
};

inline QString FactsText(const MapRefusalFacts &f)
{
    QStringList parts;
    if (!f.file.isEmpty())
        parts << QStringLiteral("file %1").arg(f.file);
    for (const MissingSection &section : f.sections)
        parts << QStringLiteral("section %1%2")
                     .arg(QString::fromLatin1(section.name).trimmed(),
                          section.negativeLength ? QStringLiteral(" %1").arg(*section.negativeLength) : QString());
    if (f.picture.isValid())
        parts << QStringLiteral("picture %1x%2").arg(f.picture.width()).arg(f.picture.height());
    if (f.map.isValid())
        parts << QStringLiteral("map %1x%2").arg(f.map.width()).arg(f.map.height());
    // Colour 0 at a null pixel counts as not set and leaves no part; either one being set is
    // enough to write both.
    if (f.color != 0 || !f.pixel.isNull())
        parts << QStringLiteral("colour %1 at %2,%3").arg(ColorCodeText(f.color)).arg(f.pixel.x()).arg(f.pixel.y());
    if (f.bytes)
        parts << QStringLiteral("bytes %1").arg(f.bytes);
    if (!f.scratchFile.isEmpty())
        parts << QStringLiteral("scratch %1: %2").arg(f.scratchFile, f.reason);
    return parts.join(QStringLiteral("; "));
}

inline Refused RefusalOf(const std::function<void()> &action)
{
    // The MapRefusal handler comes first, so the kind and facts are kept even where the
    // CommandError handler would match too.
    try {
        action();
    } catch (const MapRefusal &refusal) {
        return {refusal.kind(), FactsText(refusal.facts()), refusal.message()};
    } catch (const CommandError &error) {
        return {std::nullopt, QString(), error.message()};
    }
    // An action that throws nothing also has a null kind; this message tells it apart.
    return {std::nullopt, QString(), QStringLiteral("no failure")};
}
