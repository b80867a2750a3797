#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The texts a user reads in a window and in everything it holds: window titles, captions of
// labels, buttons and group boxes, texts of edits, memos and list rows, hints and status tips,
// and the texts and hints of menu actions. Each as "where: text", where names the control.
QStringList ShownTextsOf(const QWidget &window);

bool HasHangul(const QString &text);
// The texts that hold Hangul, one a line; empty when none does.
QString KoreanTextsAmong(const QStringList &texts);
