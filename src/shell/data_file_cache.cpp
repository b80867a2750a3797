/*
 * Keeps data files in memory by path, with the table and colours derived from them. Each request
 * goes through Fresh, which rereads a file when its size or time has changed; Table and Order then
 * build their part on first use.
 */
#include "shell/data_file_cache.h"

#include "tileset/data_file.h"
#include "tileset/palette.h"

DataFileCache::Entry *DataFileCache::Fresh(const QString &path, bool allowMissing)
{
    const qint64 now = m_clock.elapsed();
    auto found = m_entries.find(path);
    // Within 2 ms of the last check the entry is reused without asking the file system.
    if (found != m_entries.end() && now - found->checkedAt < 2)
        return &*found;
    // std::filesystem reads the time without the local time zone work of QFileInfo.
    const std::filesystem::path file(path.toStdU16String());
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    const bool known = !error;
    // Only Order accepts a missing file; for the others the read below goes ahead.
    if (!known && allowMissing && !std::filesystem::exists(file, error))
        return nullptr;
    const std::filesystem::file_time_type modified = std::filesystem::last_write_time(file, error);
    if (known && !error && found != m_entries.end() && found->size == size && found->modified == modified) {
        found->checkedAt = now;
        return &*found;
    }
    Entry entry;
    entry.lines = ReadDataFile(path);
    entry.size = size;
    entry.modified = modified;
    entry.checkedAt = now;
    // The new entry replaces the old one whole, so tables and colours built from the former lines
    // go with it.
    return &*m_entries.insert(path, entry);
}

QStringList DataFileCache::Lines(const QString &path)
{
    return Fresh(path)->lines;
}

::TileTable DataFileCache::Table(const QString &path)
{
    Entry &entry = *Fresh(path);
    if (!entry.hasTable) {
        entry.table = ::TileTable(entry.lines, path);
        entry.hasTable = true;
    }
    return entry.table;
}

std::optional<DataFileCache::OrderFile> DataFileCache::Order(const QString &path)
{
    Entry *found = Fresh(path, true);
    if (!found)
        return std::nullopt;
    Entry &entry = *found;
    if (!entry.hasColors) {
        entry.colors.reserve(entry.lines.size());
        for (const QString &line : entry.lines)
            entry.colors.append(ReadPaletteColor(line));
        entry.hasColors = true;
    }
    return OrderFile{entry.lines, entry.colors};
}
