#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

// Where the game's tileset files are read from: a folder (names in any letter case, directly
// or under a "tileset" subfolder) or the game's MPQ archives, looked up in priority order.
class GameFileSource {
public:
    // A folder, or one or more archive files. Archives are searched patch_rt first, then
    // BrooDat, then StarDat, then any other in the given order. Throws CommandError when a
    // path does not exist or an archive cannot be opened.
    static GameFileSource Open(const QStringList &paths);

    GameFileSource(GameFileSource &&) noexcept;
    GameFileSource &operator=(GameFileSource &&) noexcept;
    ~GameFileSource();

    // A tileset file by its plain name ("jungle.cv5"); nothing when no source has it.
    // Throws CommandError when the file is there but cannot be read.
    std::optional<QByteArray> read(const QString &fileName) const;
    // Where a file name read from points, for messages ("tileset\jungle.cv5 in StarDat.mpq").
    QString describe(const QString &fileName) const;

    // The archives in the order they are searched (empty for a folder).
    QStringList archiveOrder() const;

private:
    GameFileSource();
    struct Archive;
    QHash<QString, QString> m_folderFiles; // lower-case name -> path
    std::vector<std::unique_ptr<Archive>> m_archives;
};

// The order in which archive files are searched: patch_rt, BrooDat, StarDat, then the rest.
QStringList OrderGameArchives(const QStringList &paths);
