/*
 * Words the outcome of tileset lookups and checks for the command line: a bad name becomes a usage
 * error, demo data a warning on the caller's stream.
 */
#include "cli/tileset_data.h"

#include "base/color_value.h"
#include "cli/command_line.h"
#include "cli/quiet_mode.h"
#include "tileset/demo_data.h"
#include "tileset/tile_table.h"
#include "tileset/tileset_files.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString Native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

int TilesetNumberOf(const QString &text)
{
    // The test is whether a number was found, not its value: tileset 0 is a valid answer.
    if (const std::optional<int> number = TilesetIndexOf(text))
        return *number;
    throw UsageError(QStringLiteral("unknown tileset \"%1\": give one of %2, or its number 0 to 7")
                         .arg(text, TilesetNames().join(QStringLiteral(", "))));
}

void WarnOfDemoTileset(QTextStream &err, const QString &dataFolder, const QString &tileset)
{
    if (Quiet())
        return;
    err << "warning: the data of the tileset " << tileset << " in \"" << Native(dataFolder)
        << "\" are demo data: their colours and tiles are made up, so the terrain written is not the game's. "
        << "For the game's own terrain, " << ImportTilesetsAdvice() << ".\n";
    // QTextStream buffers, so without the flush the warning could appear after output the command
    // writes later.
    err.flush();
}
