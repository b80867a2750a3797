#pragma once

#include "tileset/tile_table.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

// The data files as last read, keyed on path, size and modification time: the automatic
// fill rebuilds the palette for every row, and the files rarely change in between.
class DataFileCache {
public:
    // Throws CommandError like ReadDataFile when the file cannot be read.
    QStringList Lines(const QString &path);
    ::TileTable Table(const QString &path);

private:
    struct Entry {
        qint64 size = -1;
        QDateTime modified;
        QStringList lines;
        ::TileTable table;
        bool hasTable = false;
    };
    Entry &Fresh(const QString &path);

    QHash<QString, Entry> m_entries;
};
