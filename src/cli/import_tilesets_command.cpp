// import-tilesets: parsed here, run by the picture module, which writes the tile sheets with
// Qt Gui.
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/picture_module.h"
#include "cli/quiet_mode.h"
#include "tileset/data_folders.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

void DeclareImportTilesets(CommandLine &line)
{
    line.addArgument(QStringLiteral("SOURCE"),
                     QStringLiteral("the game's folder, a folder of extracted tileset files, or the game's MPQ archives "
                                    "(StarDat.mpq BrooDat.mpq ...)"),
                     CommandLine::OneOrMore);
    // Declared by hand and not through addDataFolderOption, because this command writes the folder
    // instead of reading it. addDataFolderHelp then adds the text that "see below" refers to.
    line.addOption(
        {QStringLiteral("out"), QStringLiteral("write into DIR instead of the data folder (see below)"), QStringLiteral("DIR")});
    line.addDataFolderHelp();
}

int RunImportTilesets(const CommandLine &line)
{
    const std::optional<QString> named = line.value(QStringLiteral("out"));
    // Gathered once and used twice, so the notice and ChooseDataFolder judge by the same facts.
    const DataFolderFacts folders = DataFolderFactsFor(QCoreApplication::applicationDirPath());
    // The temporary stream flushes when the statement ends, so the notice is out before the import
    // starts.
    if (!named && !folders.programDataWritable && !Quiet())
        QTextStream(stdout) << "the program's data folder " << folders.programData << " cannot be written by this user: "
                            << "importing into the per-user data folder, which Quorvel and quorvel-cli read from now on\n";
    QString error;
    const int code = PictureModule().importTilesets(line.arguments(), named ? *named : ChooseDataFolder(DataUse::Import, folders),
                                                    Quiet(), error);
    // A filled error wins over the returned code: it becomes a CommandError, which RunCli prints
    // before it exits 1.
    if (!error.isEmpty())
        throw CommandError(error);
    return code;
}

} // namespace

// quickExit keeps its default of false, so main returns normally after this command.
const CliCommand kImportTilesetsCommand{"import-tilesets", "import the game's tilesets into the data folder",
                                        DeclareImportTilesets, RunImportTilesets};
