#pragma once

#include <QString>
#include <QStringList>

class QObject;

// The language of the windows' texts. The texts are written in Korean; English comes
// from the translation catalogue beside the programs.
enum class UiLanguage { Korean, English };

// Korean when the first of the given languages (BCP 47 names, in order of preference)
// that the programs have is Korean; English otherwise.
UiLanguage LanguageOfPreferences(const QStringList &uiLanguages);
// The system's choice: LC_ALL, LC_MESSAGES, LANG and LANGUAGE, as Qt reads them.
UiLanguage SystemLanguage();

struct LanguageChoice {
    UiLanguage language = UiLanguage::English;
    QStringList arguments; // the arguments without --lang and its word
    QString error;         // a usage error; empty when the choice is good
};

// "--lang ko|en" or "--lang=ko|en" anywhere before "--" among the arguments (program name
// excluded) chooses; without it the system's language does. The last one given counts.
LanguageChoice ChooseLanguage(const QStringList &arguments);
LanguageChoice ChooseLanguage(int argc, char **argv); // argv[0] is skipped

// The catalogue of the programs' English texts, in the program folder.
QString EnglishCatalogueFile(const QString &programFolder);

// Installs the translators of one language into the application, owned by owner (they leave
// the application with it): for Korean Qt's own Korean texts (dialog buttons, command-line
// help), for English the programs' English texts and none of Qt's Korean ones. Returns what
// could not be loaded: empty, or the English catalogue's path.
QString InstallLanguage(UiLanguage language, const QString &programFolder, QObject &owner);

// A message of a logic library that is a constant (marked with QT_TRANSLATE_NOOP in the
// context "Messages") in the user's language; any other text comes back unchanged.
QString TranslatedMessage(const QString &message);
