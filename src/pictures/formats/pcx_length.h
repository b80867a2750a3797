#pragma once

#include <QByteArray>
#include <QString>

// GraphicsMagick reads a PCX file whose pixel lines end early without a word, filling the
// rest. The reason a PCX file is short, by its header: its run-length lines end before the
// picture does, or a colour table after them is cut off. Empty when it is whole.
QString PcxShortfall(const QByteArray &bytes);
