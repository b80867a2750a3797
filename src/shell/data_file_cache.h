#pragma once

#include "tileset/tile_table.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <filesystem>
#include <optional>

// The data files as last read, keyed on path, size and modification time: the automatic
// fill rebuilds the palette for every row, and the files rarely change in between. A file
// checked less than 2 ms ago is taken as it was then (the fill reads the same two files
// several hundred times in that span).
class DataFileCache {
public:
    DataFileCache() { m_clock.start(); }
    // Throws CommandError like ReadDataFile when the file cannot be read.
    QStringList Lines(const QString &path);
    ::TileTable Table(const QString &path);
    // A palette order file: its lines, and the lines read as colours; nothing when the file
    // does not exist (a folder of that name exists, and fails to read).
    struct OrderFile {
        QStringList lines;
        QVector<ColorValue> colors;
    };
    std::optional<OrderFile> Order(const QString &path);

private:
    struct Entry {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified{};
        qint64 checkedAt = 0;
        QStringList lines;
        ::TileTable table;
        bool hasTable = false;
        QVector<ColorValue> colors;
        bool hasColors = false;
    };
    // Null when the file does not exist (with allowMissing).
    Entry *Fresh(const QString &path, bool allowMissing = false);

    QHash<QString, Entry> m_entries;
    QElapsedTimer m_clock;
};
