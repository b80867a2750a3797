#include "shell/data_file_cache.h"

#include "tileset/data_file.h"

#include <QFileInfo>

DataFileCache::Entry &DataFileCache::Fresh(const QString &path)
{
    const QFileInfo info(path);
    auto found = m_entries.find(path);
    if (info.exists() && found != m_entries.end() && found->size == info.size() && found->modified == info.lastModified())
        return *found;
    Entry entry;
    entry.lines = ReadDataFile(path);
    entry.size = info.size();
    entry.modified = info.lastModified();
    return *m_entries.insert(path, entry);
}

QStringList DataFileCache::Lines(const QString &path)
{
    return Fresh(path).lines;
}

::TileTable DataFileCache::Table(const QString &path)
{
    Entry &entry = Fresh(path);
    if (!entry.hasTable) {
        entry.table = ::TileTable(entry.lines);
        entry.hasTable = true;
    }
    return entry.table;
}
