/*
 * Gives each kind of refusal its fixed message, so a MapRefusal can be handled as a plain
 * CommandError or examined by kind and facts.
 */
#include "map/map_refusal.h"

MapRefusal::MapRefusal(MapRefusalKind kind, MapRefusalFacts facts)
    : CommandError(SystemMessageOf(kind)), m_kind(kind), m_facts(std::move(facts))
{
}

QString SystemMessageOf(MapRefusalKind kind)
{
    switch (kind) {
    case MapRefusalKind::NoScenario: return kMessageNoScenarioInMap;
    case MapRefusalKind::MissingSections: return kMessageNoRequiredSections;
    case MapRefusalKind::SizeMismatch: return kMessageSizeMismatch;
    case MapRefusalKind::UnassignedColour: return kMessagePictureNotConverted;
    case MapRefusalKind::TileSectionTooShort: return kMessageTileSectionTooShort;
    // These two kinds share one message, so only kind() tells them apart.
    case MapRefusalKind::EmptyMap:
    case MapRefusalKind::EmptyScenario: return kMessageEmptyMap;
    case MapRefusalKind::ScenarioNotWritten: return kMessageScenarioNotWritten;
    }
    return QString();
}

bool IsMapRefusal(const std::exception &error, MapRefusalKind kind)
{
    // The pointer form of the cast gives null for other exceptions instead of throwing.
    const auto *refusal = dynamic_cast<const MapRefusal *>(&error);
    return refusal && refusal->kind() == kind;
}
