#pragma once

#include "usecases/render_map.h"

#include <QString>
#include <QStringList>

// The lines a render prints: what was drawn, and how many tiles the tileset does not have.
QStringList RenderReportLines(const RenderReport &report, const QString &path);

// Where the command line's pictures go: path as given, its standard output and its test pause
// filled in.
PictureTarget CommandLinePictureTarget(const QString &option, const QString &path, const QStringList &inputs, bool force);
