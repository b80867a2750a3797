#pragma once

#include <QString>

// A text of a library (a refusal, a reason from the system) in the window's language, line by
// line: the English texts of the catalogue in library_texts.cpp, anything else as it is.
QString ShownLibraryText(const QString &text);
