/*
 * Tells the user which file of a tileset is missing or damaged and how to get a good one.
 * RequireTilesetFiles runs before the files are read and throws by itself, while DamagedTableError
 * rewords an error caught during reading and returns it for the caller to throw.
 */
#include "usecases/tileset_checks.h"

#include "base/color_value.h"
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

// Names are compared with those built for this tileset, so a file of another tileset gets the
// general wording at the end.
QString FileRole(const QString &tileset, const QString &fileName)
{
    if (fileName == TileTableFileName(tileset))
        return QStringLiteral("the tile table");
    if (fileName == PaletteOrderFileName(tileset, QStringLiteral("hue")))
        return QStringLiteral("the palette in hue order");
    if (fileName == PaletteOrderFileName(tileset, QStringLiteral("lumina")))
        return QStringLiteral("the palette in brightness order");
    return QStringLiteral("a data file");
}

QString DataAdvice()
{
    // The advice also stands in mid-sentence in DamagedTableError; here it opens a sentence, so
    // its first letter is raised.
    const QString advice = ImportTilesetsAdvice();
    return advice.left(1).toUpper() + advice.mid(1) + QStringLiteral(", or name another data folder with --data DIR.");
}

} // namespace

void RequireTilesetFiles(const QString &dataFolder, const QString &tileset, const QStringList &fileNames)
{
    // Tested first, so that a wrong folder is reported as such and not as a missing file.
    if (!QFileInfo(dataFolder).isDir())
        throw CommandError(QStringLiteral("The data folder \"%1\" does not exist. %2").arg(Native(dataFolder), DataAdvice()));
    for (const QString &name : fileNames) {
        // The first missing name in the caller's order is reported. All texts go into one arg
        // call, so a "%2" inside a folder name is not taken for a placeholder.
        if (!QFileInfo(QDir(dataFolder).filePath(name)).isFile())
            throw CommandError(QStringLiteral("The data folder \"%1\" has no %2 (%3 of the tileset %4): \"%5\" is missing. %6")
                                   .arg(Native(dataFolder), name, FileRole(tileset, name), tileset,
                                        Native(QDir(dataFolder).filePath(name)), DataAdvice()));
    }
}

CommandError DamagedTableError(const QString &dataFolder, const QString &tileset, const CommandError &error)
{
    const QString tablePath = QDir(dataFolder).filePath(TileTableFileName(tileset));
    QString what = error.message();
    // The cast needs the error as it was caught, by reference; a copy made as a plain CommandError
    // would have lost the colour.
    if (const auto *broken = dynamic_cast<const BrokenTileEntry *>(&error)) {
        what = QStringLiteral("a tile of the colour %1 (#%2) is not written as \"index,group\"")
                   .arg(broken->color())
                   .arg(ColorCodeText(broken->color()));
    }
    return CommandError(QStringLiteral("The tile table \"%1\" is damaged: %2. To mend it, %3.")
                            .arg(Native(tablePath), what, ImportTilesetsAdvice()));
}
