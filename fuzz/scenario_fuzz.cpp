// libFuzzer target over the scenario operations, the assignment file reader and the archive
// reader: any bytes must give a result or a CommandError, never a crash.
#include "archive/mpq_control.h"
#include "assign/assignment_file.h"
#include "base/command_error.h"
#include "map/scenario_sections.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void ScenarioOperations(const QByteArray &input)
{
    QByteArray scenario = input;
    SectionChain(scenario);
    const bool complete = HasRequiredSections(scenario);
    const MapSize size = ReadMapSize(scenario);
    const std::optional<quint8> tileset = ReadTilesetNumber(scenario);
    ForceTilesetNumber(scenario, quint8(tileset.value_or(0) % 8));
    if (ReadTilesetNumber(scenario) != quint8(tileset.value_or(0) % 8) && FindSection(scenario, "ERA "))
        std::abort();
    // Keep the work small: the size read from the data, cut down.
    const int width = complete ? size.width % 64 : 3, height = complete ? size.height % 64 : 2;
    QByteArray tiles;
    for (int i = 0; i < width * height; ++i)
        tiles += EncodeTileValue(i);
    const QByteArray before = scenario;
    try {
        ReplaceTileSections(scenario, width, height, tiles);
    } catch (const CommandError &) {
        if (scenario != before)
            std::abort(); // a failed replacement changes nothing
    }
}

void ArchiveReader(const QByteArray &input)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath("fuzz.scx");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(input);
    file.close();
    TMpqControl control;
    if (control.ArchiveHasFile(path, QStringLiteral("staredit\\scenario.chk")))
        control.ArchiveReadFile(path, QStringLiteral("staredit\\scenario.chk"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    try {
        switch (data[0] % 3) {
        case 0: ScenarioOperations(input); break;
        case 1: ParseAssignmentText(input); break;
        default: ArchiveReader(input); break;
        }
    } catch (const CommandError &) {
    }
    return 0;
}
