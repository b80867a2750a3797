/*
 * Runs the import-tilesets command from raw arguments: it picks the output folder, opens the
 * sources, imports with progress on stdout and then judges the report. The report is settled in a
 * fixed order, missing tilesets, demo marker, failures, nothing imported, so what did succeed is
 * recorded before an error ends the command.
 */
#include "base/command_error.h"
#include "cli/cli_args.h"
#include "tileset/data_folders.h"
#include "tileset/game_file_source.h"
#include "tileset/import/tileset_import.h"
#include "tileset/tileset_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <span>

namespace {

int ImportTilesetsCommand(const QStringList &args)
{
    const CliArgs cli(args);
    const QStringList sources = cli.positional();
    if (sources.isEmpty())
        throw CommandError(QStringLiteral("name a folder of tileset files or the game's MPQ archives"));
    const std::optional<QString> namedFolder = cli.option(QStringLiteral("out"));
    const DataFolderFacts folders = DataFolderFactsFor(QCoreApplication::applicationDirPath());
    // A folder given with --out wins; otherwise the folder facts decide, and the same facts
    // explain below why the per-user folder was taken.
    const QString outFolder = namedFolder ? *namedFolder : ChooseDataFolder(DataUse::Import, folders);

    const GameFileSource source = GameFileSource::Open(sources);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList archives = source.archiveOrder();
    if (!archives.isEmpty())
        out << "archives, searched in this order: " << archives.join(QLatin1String(", ")) << '\n';
    if (!namedFolder && !folders.programDataWritable)
        out << "the program's data folder " << folders.programData << " cannot be written by this user: "
            << "importing into the per-user data folder, which Quorvel and quorvel-cli read from now on\n";
    out << "writing into " << QDir(outFolder).absolutePath() << '\n';
    // Flushed here and after each progress line, so that the output shows while a long import is
    // still running.
    out.flush();

    const ImportReport report = ImportTilesets(source, outFolder, [&](const QString &line) {
        out << line << '\n';
        out.flush();
    });
    // A missing tileset is only reported: the command still returns 0 if another was imported and
    // none failed.
    for (const QString &missing : report.missing)
        err << "missing tileset: " << missing << '\n';

    // Imported data is no longer demo data; without the marker the build leaves the folder alone.
    if (!report.imported.empty())
        QFile::remove(QDir(outFolder).filePath(DemoDataMarkerFileName()));

    // Tested before the empty case, so with two failures and no import the user reads the two
    // reasons, not that nothing was found.
    if (!report.failed.isEmpty())
        throw CommandError(QStringLiteral("%1 tileset(s) not imported:\n  ").arg(report.failed.size())
                           + report.failed.join(QLatin1String("\n  ")));
    if (report.imported.empty()) {
        QString message = QStringLiteral("no tileset found in ") + sources.join(QLatin1String(", "));
        // The hint is for one folder that holds archives directly; with several sources it is left
        // out.
        if (sources.size() == 1 && !QDir(sources.first()).entryList({QStringLiteral("*.mpq")}, QDir::Files).isEmpty())
            message += QStringLiteral(" (to read the game's archives, name them: StarDat.mpq BrooDat.mpq ...)");
        throw CommandError(message);
    }
    out << report.imported.size() << " of " << TilesetNames().size() << " tilesets imported\n";
    return 0;
}

const CliCommand kImportCommands[] = {
    // The usage text is quorvel-cli's, which lists the command without loading this module.
    {"import-tilesets", "", ImportTilesetsCommand},
};

} // namespace

std::span<const CliCommand> ImportCommands()
{
    return kImportCommands;
}
