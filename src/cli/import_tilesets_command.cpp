// import-tilesets: parsed here, run by the picture module, which writes the tile sheets with
// Qt Gui.
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/picture_module.h"
#include "tileset/tileset_files.h"

namespace {

void DeclareImportTilesets(CommandLine &line)
{
    line.addArgument(QStringLiteral("SOURCE"),
                     QStringLiteral("the game's folder, a folder of extracted tileset files, or the game's MPQ archives "
                                    "(StarDat.mpq BrooDat.mpq ...)"),
                     CommandLine::OneOrMore);
    line.addOption({QStringLiteral("out"), QStringLiteral("write into DIR instead of ") + DataFolderHelp(), QStringLiteral("DIR")});
}

int RunImportTilesets(const CommandLine &line)
{
    const QString out = line.value(QStringLiteral("out"), ProgramDataFolder());
    QString error;
    const int code = PictureModule().importTilesets(line.arguments(), out, error);
    if (!error.isEmpty())
        throw CommandError(error);
    return code;
}

} // namespace

const CliCommand kImportTilesetsCommand{"import-tilesets", "import the game's tilesets into the data folder",
                                        DeclareImportTilesets, RunImportTilesets};
