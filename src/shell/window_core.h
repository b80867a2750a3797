/*
 * Declares the random source for tile picks and the helpers that carry palette colours as texts
 * from a picture to drawn cells.
 */
#pragma once
// INTERIM: stands in for core routines that are being written; replaced piece by piece.

#include "tileset/color_value.h"

#include <QImage>
#include <QList>
#include <QStringList>
#include <memory>

struct ProgramPaths;
class UserDialogs;

class RandomSource {
public:
    // NewClockRandomSource hands out ownership through this base type, so deletion needs the
    // virtual destructor.
    virtual ~RandomSource() = default;
    virtual void Reseed() = 0;
    // PickRandomTile splits the result with % and /, so an implementation must not return negative
    // numbers.
    virtual int Next(int n) = 0;
};
std::unique_ptr<RandomSource> NewClockRandomSource();
int PickRandomTile(int n, RandomSource &random);

qint32 ReadTileValueText(const QString &text);
QList<quint32> TargetColors(const QImage &picture);
QStringList PaletteCandidates(const QImage &palette, int rows, int columns, ColorValue background, ColorValue typed);
QStringList SortedCandidates(const QStringList &candidates);
void DrawOrderedCells(QImage &palette, const QStringList &sorted, int rows);
void RegisterArchiveControlFor(const ProgramPaths &paths, UserDialogs &dialogs);
