#pragma once

#include "shell/tile_list_view.h"
#include "tileset/tile_table.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

// The state that every command of the main window shares for one run. Nothing of it is
// stored between runs; each start begins from these values.
struct SharedState {
    QString CurrentTileset = QStringLiteral("Jungle");
    QString PaletteOrder = QStringLiteral("hue");
    quint32 PaletteBackground = 0;
    ::TileTable TileTable;             // the lines of one table file
    QString ColorTiles;                // entries of the clicked colour's table line
    TileListPicture TilesViewSnapshot; // the tile list picture as the last palette click left it
    int LoadedSheetPage = 0;           // 0: no sheet held
    QString TargetImagePath;
    QString LastImageFolder;
    QString LastMapFolder;
    QByteArray ScenarioData;
    QString MapFilePath;
};

// Where the program finds its files: ProgramFolder and its data folder, both with a
// trailing separator. The data folder may be given on the command line; otherwise it is
// ProgramFolder + "data/" or, for an installed copy, the user's own (ChooseDataFolder).
struct ProgramPaths {
    QString ProgramFolder;
    QString DataFolder;

    static ProgramPaths ForProgram(const QString &programFolder, const QString &dataFolderOverride = {});
};
