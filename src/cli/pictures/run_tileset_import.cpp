/*
 * Runs one tileset import from opening the sources to the closing summary. Output lines and the
 * progress line take turns on what may be one terminal, so each is flushed or cleared before the
 * other writes. The importer's report then decides the end: demo marks come off first, and only
 * afterwards are failures or an empty result thrown.
 */
#include "cli/pictures/run_tileset_import.h"

#include "base/command_error.h"
#include "cli/terminal_progress.h"
#include "tileset/demo_data.h"
#include "tileset/game_file_source.h"
#include "tileset/import/tileset_import.h"
#include "tileset/tileset_files.h"

#include <QDir>
#include <QTextStream>

int RunTilesetImport(const QStringList &sources, const QString &outFolder, bool quiet)
{
    const GameFileSource source = GameFileSource::Open(sources);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QString silenced;
    // Quiet redirects both streams into a string that nobody reads, so the code below prints
    // without testing quiet again.
    if (quiet) {
        out.setString(&silenced);
        err.setString(&silenced);
    }
    const QStringList archives = source.archiveOrder();
    if (!archives.isEmpty())
        out << "archives, searched in this order: " << archives.join(QLatin1String(", ")) << '\n';
    out << "writing into " << QDir(outFolder).absolutePath() << '\n';
    // Flushed now because the progress line goes to stderr, which would otherwise overtake this
    // buffered text.
    out.flush();

    TerminalProgress progress(QStringLiteral("importing tilesets"), TerminalProgress::Suits(stderr, quiet));
    qint64 done = 0;
    progress.update(0, TilesetNames().size());
    const ImportReport report = ImportTilesets(source, outFolder, [&](const QString &line) {
        progress.clear(); // stdout and stderr may be the same terminal
        out << line << '\n';
        out.flush();
        // Each reported line counts as one step: with 8 names, the third line shows 3 * 100 / 8 =
        // 37 percent.
        progress.update(++done, TilesetNames().size());
    });
    progress.clear();
    for (const QString &missing : report.missing)
        err << "missing tileset: " << missing << '\n';
    err.flush();

    // What was imported is no longer demo data; the tilesets not found stay marked.
    QStringList imported;
    // Inside this loop done is an imported tileset, hiding the step counter above.
    for (const ImportedTileset &done : report.imported)
        imported << done.name;
    // Must come before the throws below: when some tilesets fail, the imported ones still lose
    // their demo marks.
    UnmarkDemoTilesets(outFolder, imported);

    // Tested before the empty case, so a run in which every tileset found was damaged names the
    // damage instead of saying nothing was found.
    if (!report.failed.isEmpty())
        throw CommandError(QStringLiteral("%1 tileset(s) not imported, their data files left as they were:\n  %2\n"
                                          "Check the game's files named above; the other tilesets were imported.")
                               .arg(report.failed.size())
                               .arg(report.failed.join(QLatin1String("\n  "))));
    if (report.imported.empty()) {
        QString message = QStringLiteral("No tileset files found in %1. Name the StarCraft folder, a folder of its tileset files "
                                         "(jungle.cv5, jungle.vx4 ...), or its MPQ archives (StarDat.mpq BrooDat.mpq).")
                              .arg(sources.join(QLatin1String(", ")));
        // The hint is given for a single source that is a folder with .mpq files directly in it;
        // for /games/sc it suggests /games/sc/StarDat.mpq, as arg fills both %1.
        if (sources.size() == 1 && !QDir(sources.first()).entryList({QStringLiteral("*.mpq")}, QDir::Files).isEmpty())
            message += QStringLiteral(" This folder holds MPQ archives: name them (%1/StarDat.mpq %1/BrooDat.mpq ...).")
                           .arg(QDir::toNativeSeparators(sources.first()));
        throw CommandError(message);
    }
    out << report.imported.size() << " of " << TilesetNames().size() << " tilesets imported\n";
    const QStringList demo = DemoTilesets(outFolder);
    if (!demo.isEmpty())
        out << "still demo data, not the game's: " << demo.join(QLatin1String(", ")) << '\n';
    // Missing tilesets alone do not fail the command: one imported and none damaged is enough for
    // exit code 0.
    return 0;
}
