#pragma once

#include <QString>

// Which data folder a program uses when --data names none. The program's own folder
// (ProgramFolder + "data/") while this user can write it, so that a copy of the programs keeps
// its data beside it. An installed copy's folder is read-only to its users: the import then
// writes into the per-user folder, and reading prefers that folder once it holds tileset data,
// so the installed (demo) data never hides what the user imported.
enum class DataUse { Read, Import };

struct DataFolderFacts {
    QString programData; // ProgramFolder + "data/"
    QString userData;    // UserDataFolder()
    bool programDataWritable = false;
    bool userHoldsData = false;
};

QString ChooseDataFolder(DataUse use, const DataFolderFacts &facts);

// The facts as they stand now for programs in programFolder.
DataFolderFacts DataFolderFactsFor(const QString &programFolder);
// ChooseDataFolder for the running program.
QString DefaultDataFolder(DataUse use);

// $XDG_DATA_HOME/quorvel/data/, or ~/.local/share/quorvel/data/ when XDG_DATA_HOME is unset or
// not an absolute path (such a value is to be ignored).
QString UserDataFolder();
// Whether this user may create files in the folder, or create the folder where it is missing.
bool CanWriteFolder(const QString &folder);
// Whether the folder holds the table file of any tileset.
bool HoldsTilesetData(const QString &folder);

// What the programs' --help say about it.
QString DataFolderHelp();
