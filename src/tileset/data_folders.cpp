/*
 * Decides which folder holds the tileset data. The facts are gathered from the disk and the
 * environment first, and the choice is then made from those facts alone, so it can be worked out
 * for any combination without touching a disk. The facts are taken anew on each call, so a choice
 * can change once an import has written data.
 */
#include "tileset/data_folders.h"

#include "tileset/tileset_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString ChooseDataFolder(DataUse use, const DataFolderFacts &facts)
{
    // A writable program folder wins even when the user's folder holds data. Otherwise an import
    // goes to the user's folder, and a read follows it there only after data has arrived.
    if (facts.programDataWritable)
        return facts.programData;
    if (use == DataUse::Import || facts.userHoldsData)
        return facts.userData;
    return facts.programData;
}

DataFolderFacts DataFolderFactsFor(const QString &programFolder)
{
    DataFolderFacts facts;
    facts.programData = WithTrailingSeparator(QDir(programFolder).absolutePath()) + QStringLiteral("data/");
    facts.userData = UserDataFolder();
    facts.programDataWritable = CanWriteFolder(facts.programData);
    facts.userHoldsData = HoldsTilesetData(facts.userData);
    return facts;
}

QString DefaultDataFolder(DataUse use)
{
    // applicationDirPath needs the QCoreApplication object to exist already.
    return ChooseDataFolder(use, DataFolderFactsFor(QCoreApplication::applicationDirPath()));
}

QString UserDataFolder()
{
#ifdef Q_OS_WIN
    // The user's own application data there (%LOCALAPPDATA%, kept out of roaming profiles).
    if (const QString local = qEnvironmentVariable("LOCALAPPDATA"); QDir::isAbsolutePath(local))
        return WithTrailingSeparator(QDir::cleanPath(local)) + QStringLiteral("Quorvel/data/");
#endif
    // Qt's GenericDataLocation takes a relative XDG_DATA_HOME as it stands.
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset variable reads as an empty text, which is not absolute either, so unset, empty and
    // relative values share this fallback.
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return WithTrailingSeparator(QDir::cleanPath(base)) + QStringLiteral("quorvel/data/");
}

bool CanWriteFolder(const QString &folder)
{
    // A missing folder is judged by its nearest existing ancestor, in which it would have to be
    // created. The path must not end in a slash here: the absolutePath of "/a/b/" is "/a/b", not
    // "/a".
    QFileInfo info(QDir::cleanPath(QDir(folder).absolutePath()));
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        // A root is its own parent; without this test a missing root, such as an absent drive,
        // would keep the loop running forever.
        if (parent == info.absoluteFilePath())
            return false;
        info = QFileInfo(parent);
    }
    // A plain file standing in the path ends the walk too, and isDir turns it down.
    return info.isDir() && info.isWritable();
}

bool HoldsTilesetData(const QString &folder)
{
    const QDir dir(folder);
    // One table file is enough, so a partly imported folder counts as well; a missing folder gives
    // false.
    for (const QString &name : TilesetNames())
        if (QFileInfo(dir.filePath(TileTableFileName(name))).isFile())
            return true;
    return false;
}

QString DataFolderHelp()
{
    return QStringLiteral("Data folder: the tileset data is read from data/ beside the program file. Where\n"
                          "this user cannot write that folder (an installed copy), import-tilesets writes\n"
                          "into the per-user data folder $XDG_DATA_HOME/quorvel/data\n"
                          "(~/.local/share/quorvel/data when XDG_DATA_HOME is unset), and both programs\n"
                          "read from there once it holds tileset data. --data DIR (--out DIR for\n"
                          "import-tilesets) names another folder.\n");
}
