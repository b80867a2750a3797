#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

// A small melee scenario: two human players with start locations, a few mineral fields,
// every terrain tile the given tile value. width and height in tiles.
QByteArray MakeDemoScenario(int width, int height, int tileset, quint16 tileValue);

// Writes an MPQ archive (format version 1) holding the scenario as "staredit\scenario.chk",
// stored uncompressed. Replaces path whole. Throws CommandError when it cannot.
void WriteDemoMap(const QString &path, const QByteArray &scenario);

// A width × height picture of islands in a sea, drawn only in the given colours
// (ColorValue numbers, dark to light: deep water first, high ground last).
QImage MakeDemoPicture(int width, int height, const std::vector<quint32> &levels);
