#include "map/scenario_sections.h"

#include "base/command_error.h"
#include "map/game_terrain.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

std::int32_t ReadInt32(const QByteArray &bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return std::uint32_t(std::uint8_t(bytes[at + i])); };
    return std::int32_t(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24);
}

void WriteInt32(QByteArray &bytes, qsizetype at, std::int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(std::uint32_t(value) >> (8 * i) & 0xFF);
}

quint8 ByteOrZero(const QByteArray &bytes, qsizetype at)
{
    return at < bytes.size() ? quint8(bytes[at]) : 0;
}

qsizetype DataStart(const SectionHeader &section)
{
    return section.offset + 8;
}

// A section whose declared data ends before the end of the file has others (or stray bytes)
// after it that a write must not reach.
bool IsFollowed(const QByteArray &scenario, const SectionHeader &section)
{
    return section.declaredLength >= 0 && DataStart(section) + section.declaredLength < scenario.size();
}

// How many data bytes a write may cover: the declared data where something follows, otherwise
// everything up to the end of the file.
qsizetype Room(const QByteArray &scenario, const SectionHeader &section)
{
    if (IsFollowed(scenario, section))
        return section.declaredLength;
    return std::max<qsizetype>(0, scenario.size() - DataStart(section));
}

// Data bytes a read of "ERA " or "DIM " may take: the declared ones where the chain goes on
// with another header right after them (those header bytes are not data), otherwise everything
// up to the end of the file.
qsizetype ReadableData(const QByteArray &scenario, const SectionHeader &section)
{
    const qint64 dataEnd = qint64(DataStart(section)) + section.declaredLength;
    if (section.declaredLength >= 0 && dataEnd + 8 <= scenario.size())
        return section.declaredLength;
    return std::max<qsizetype>(0, scenario.size() - DataStart(section));
}

// Copies of a section that hold data: a negative length ends the chain and declares nothing.
std::vector<SectionHeader> UsableCopies(const QByteArray &scenario, const QByteArray &name)
{
    std::vector<SectionHeader> copies = FindSections(scenario, name);
    copies.erase(std::remove_if(copies.begin(), copies.end(), [](const SectionHeader &copy) { return copy.declaredLength < 0; }),
                 copies.end());
    return copies;
}

// Writes the tile bytes over every copy of one section; grows the first copy to hold them all
// when no copy does. Returns false, changing nothing, when that growth is not allowed.
bool WriteTileCopies(QByteArray &scenario, const QByteArray &name, const QByteArray &tileBytes, bool mayAppend)
{
    const qsizetype n = tileBytes.size();
    std::vector<SectionHeader> copies = UsableCopies(scenario, name);
    const bool oneHoldsAll =
        std::any_of(copies.begin(), copies.end(), [&](const SectionHeader &copy) { return Room(scenario, copy) >= n; });
    if (!oneHoldsAll) {
        const SectionHeader &first = copies.front();
        if (IsFollowed(scenario, first)) {
            scenario.insert(DataStart(first) + first.declaredLength, QByteArray(n - first.declaredLength, '\0'));
            WriteInt32(scenario, first.offset + 4, std::int32_t(n));
            copies = UsableCopies(scenario, name);
        } else if (!mayAppend) {
            return false;
        } else {
            // The last section: it now ends the scenario with exactly the tile words, and says so.
            scenario.resize(DataStart(first) + n);
            WriteInt32(scenario, first.offset + 4, std::int32_t(n));
            copies = UsableCopies(scenario, name);
        }
    }
    for (const SectionHeader &copy : copies) {
        const qsizetype count = std::min(Room(scenario, copy), n);
        std::copy_n(tileBytes.constData(), count, scenario.data() + DataStart(copy));
    }
    return true;
}

} // namespace

std::vector<SectionHeader> SectionChain(const QByteArray &scenario)
{
    std::vector<SectionHeader> chain;
    qsizetype position = 0;
    while (position + 8 <= scenario.size()) {
        SectionHeader header{position, ReadInt32(scenario, position + 4), scenario.mid(position, 4)};
        chain.push_back(header);
        if (header.declaredLength < 0)
            break;
        const qint64 next = qint64(position) + 8 + header.declaredLength;
        if (next > scenario.size())
            break;
        position = qsizetype(next);
    }
    return chain;
}

std::vector<SectionHeader> FindSections(const QByteArray &scenario, const QByteArray &name)
{
    std::vector<SectionHeader> copies;
    for (SectionHeader &header : SectionChain(scenario))
        if (header.name == name)
            copies.push_back(std::move(header));
    return copies;
}

std::optional<qsizetype> FindSection(const QByteArray &scenario, const QByteArray &name)
{
    for (const SectionHeader &header : SectionChain(scenario))
        if (header.name == name)
            return header.offset;
    return std::nullopt;
}

std::vector<MissingSection> MissingRequiredSections(const QByteArray &scenario)
{
    const std::vector<SectionHeader> chain = SectionChain(scenario);
    std::vector<MissingSection> missing;
    for (const QByteArray &name :
         {QByteArray("ERA "), QByteArray("DIM "), QByteArray("MTXM"), QByteArray("TILE"), QByteArray("ISOM")}) {
        MissingSection section{name, std::nullopt};
        bool usable = false;
        for (const SectionHeader &header : chain) {
            if (header.name != name)
                continue;
            usable = usable || header.declaredLength >= 0;
            if (header.declaredLength < 0)
                section.negativeLength = header.declaredLength;
        }
        if (!usable)
            missing.push_back(section);
    }
    return missing;
}

bool HasRequiredSections(const QByteArray &scenario)
{
    return MissingRequiredSections(scenario).empty();
}

MapSize ReadMapSize(const QByteArray &scenario)
{
    // The game takes the last "DIM " of 4 bytes; only where there is none does the first copy count.
    if (const std::optional<qsizetype> game = FindGameSizeAndTileset(scenario).sizeData) {
        const auto byte = [&](qsizetype at) { return quint8(scenario[at]); };
        return {quint16(byte(*game) | byte(*game + 1) << 8), quint16(byte(*game + 2) | byte(*game + 3) << 8)};
    }
    const std::vector<SectionHeader> dims = FindSections(scenario, "DIM ");
    if (dims.empty())
        return {};
    // A short "DIM " is followed by the next header, whose bytes are no part of the size.
    const qsizetype d = DataStart(dims.front());
    const qsizetype end = d + ReadableData(scenario, dims.front());
    const auto byte = [&](qsizetype at) { return at < end ? ByteOrZero(scenario, at) : quint8(0); };
    return {quint16(byte(d) | byte(d + 1) << 8), quint16(byte(d + 2) | byte(d + 3) << 8)};
}

std::optional<quint8> ReadTilesetNumber(const QByteArray &scenario)
{
    // The game takes the last "ERA " of 2 bytes; only where there is none does the first copy count.
    if (const std::optional<qsizetype> game = FindGameSizeAndTileset(scenario).tilesetData)
        return quint8(scenario[*game]);
    const std::vector<SectionHeader> eras = FindSections(scenario, "ERA ");
    if (eras.empty() || ReadableData(scenario, eras.front()) == 0)
        return std::nullopt;
    return quint8(scenario[DataStart(eras.front())]);
}

void ForceTilesetNumber(QByteArray &scenario, quint8 number)
{
    // Last copy first: an insertion moves only the sections after it.
    std::vector<SectionHeader> eras = FindSections(scenario, "ERA ");
    for (auto era = eras.rbegin(); era != eras.rend(); ++era) {
        const char data[2] = {char(number), '\0'};
        if (ReadableData(scenario, *era) > 0) {
            scenario[DataStart(*era)] = char(number);
        } else if (DataStart(*era) >= scenario.size()) {
            scenario.append(data, 2);
            WriteInt32(scenario, era->offset + 4, 2);
        } else {
            // An empty "ERA " with sections after it: give it the 16-bit number the game reads.
            scenario.insert(DataStart(*era), data, 2);
            WriteInt32(scenario, era->offset + 4, 2);
        }
    }
}

QByteArray EncodeTileValue(qint64 value)
{
    if (value < 0 || value > 65535)
        throw CommandError(
            QCoreApplication::translate("Messages", "타일 값 %1은(는) 0에서 65535 사이가 아니어서 맵에 쓸 수 없습니다.")
                .arg(value));
    QByteArray bytes(2, '\0');
    bytes[0] = char(value & 0xFF);
    bytes[1] = char(value >> 8);
    return bytes;
}

void ReplaceTileSections(QByteArray &scenario, int width, int height, const QByteArray &tileBytes)
{
    const qint64 n = qint64(width) * height * 2;
    if (tileBytes.size() != n)
        throw CommandError(
            QCoreApplication::translate("Messages", "타일 데이터의 크기(%1바이트)가 맵 크기 %2 × %3과 맞지 않습니다.")
                .arg(tileBytes.size())
                .arg(width)
                .arg(height));
    std::vector<MissingSection> unusable;
    for (const char *name : {"MTXM", "TILE"})
        if (UsableCopies(scenario, name).empty())
            unusable.push_back({QByteArray(name), std::nullopt});
    if (!unusable.empty())
        throw MapRefusal(MapRefusalKind::MissingSections, {.sections = unusable});
    const QSize mapSize(width, height);
    if (n == 0)
        throw MapRefusal(MapRefusalKind::EmptyMap, {.map = mapSize});

    QByteArray result = scenario;
    if (!WriteTileCopies(result, "TILE", tileBytes, false))
        throw MapRefusal(MapRefusalKind::TileSectionTooShort, {.map = mapSize, .bytes = n});
    WriteTileCopies(result, "MTXM", tileBytes, true);
    scenario = std::move(result);
}
