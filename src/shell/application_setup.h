#pragma once

#include "base/ui_language.h"

#include <QString>

class QApplication;

// The application title: the caption of the main window and of the standard error box.
QString ApplicationTitle();

// Title, hint timings, the fonts the window asks for by name, and the texts of the language:
// Qt's own in Korean, or the program's English catalogue (a warning on stderr without it).
void SetUpApplication(QApplication &app, UiLanguage language = UiLanguage::Korean);

// The text of the standard error box for a failed command's message.
QString ErrorBoxText(const QString &message);
