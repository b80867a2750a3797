/*
 * Keeps the list of demo tilesets in a marker file within the data folder. Marking and unmarking
 * both read the present list with DemoTilesets, change it and rewrite the whole file through
 * WriteMarker. The file is the only state, so each query reads it afresh. Two changes running at
 * once could overwrite each other, as no lock is held between reading and writing.
 */
#include "tileset/demo_data.h"

#include "base/command_error.h"
#include "tileset/data_file.h"
#include "tileset/tileset_files.h"

#include <QDir>
#include <QFile>

namespace {

// Writer and reader share this prefix. If it changed, existing markers would seem to name no
// tileset and so mark the whole folder.
const QLatin1String kDemoLine("demo tileset: ");

QString MarkerPath(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(DemoDataMarkerFileName());
}

// Walking the known names puts the list in order and also drops duplicates and unknown names, so
// callers may simply append.
QStringList InTilesetOrder(const QStringList &names)
{
    QStringList ordered;
    for (const QString &name : TilesetNames())
        if (names.contains(name))
            ordered << name;
    return ordered;
}

void WriteMarker(const QString &dataFolder, const QStringList &tilesets)
{
    const QString path = MarkerPath(dataFolder);
    // An empty list must remove the file, since a marker left without names would mean that all
    // tilesets are demo data. A marker that is already absent is no error.
    if (tilesets.isEmpty()) {
        if (QFile::exists(path) && !QFile::remove(path))
            throw CommandError(QStringLiteral("Cannot remove the demo data marker \"%1\"").arg(QDir::toNativeSeparators(path)));
        return;
    }
    QStringList lines = {
        QStringLiteral("Demo data: the data files of the tilesets listed below were made by Quorvel's demo kit"),
        QStringLiteral("from synthetic tileset files, not from the game. Their colours and tile pictures are made up."),
        QStringLiteral("For the game's own terrain: ") + ImportTilesetsAdvice(),
        QStringLiteral("An import takes the tilesets it writes off this list."),
        QString(),
    };
    for (const QString &name : InTilesetOrder(tilesets))
        lines << kDemoLine + name;
    try {
        // The advice text above is skipped on reading because none of its lines starts with
        // kDemoLine.
        WriteDataFile(path, lines);
    } catch (const CommandError &error) {
        throw CommandError(QStringLiteral("Cannot write the demo data marker: ") + error.message());
    }
}

} // namespace

QString DemoDataMarkerFileName()
{
    return QStringLiteral("DEMO-DATA.txt");
}

QStringList DemoTilesets(const QString &dataFolder)
{
    QFile file(MarkerPath(dataFolder));
    // A marker that can't be opened is treated like a missing one.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList named;
    for (const QString &line : SplitDataLines(file.readAll()))
        if (line.startsWith(kDemoLine))
            named << line.mid(kDemoLine.size()).trimmed();
    // The fallback to all tilesets depends on there being no demo lines at all; lines with only
    // unknown names give an empty list instead.
    return named.isEmpty() ? TilesetNames() : InTilesetOrder(named);
}

bool IsDemoTileset(const QString &dataFolder, const QString &tileset)
{
    return DemoTilesets(dataFolder).contains(tileset);
}

void MarkDemoTilesets(const QString &dataFolder, const QStringList &tilesets)
{
    // A marker without names first expands to all tilesets, so the rewritten file lists them by
    // name.
    WriteMarker(dataFolder, DemoTilesets(dataFolder) + tilesets);
}

void UnmarkDemoTilesets(const QString &dataFolder, const QStringList &tilesets)
{
    QStringList left = DemoTilesets(dataFolder);
    const qsizetype before = left.size();
    for (const QString &name : tilesets)
        left.removeAll(name);
    // Rewrites only when something was taken off. Without a marker the list starts empty, so
    // nothing is written; taking one tileset off a marker without names leaves the others listed
    // by name.
    if (left.size() != before)
        WriteMarker(dataFolder, left);
}

QString ImportTilesetsAdvice()
{
    return QStringLiteral("import the game's tilesets with \"quorvel-cli import-tilesets GAME-FOLDER\" "
                          "(the StarCraft folder, or its StarDat.mpq and BrooDat.mpq)");
}
