/*
 * Decides the interface language and installs the matching translations. ChooseLanguage takes the
 * --lang option out of the arguments and falls back to the system's preferences without it.
 * InstallLanguage then loads a catalogue for that language, and TranslatedMessage looks texts up
 * in whatever is installed.
 */
#include "base/ui_language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <optional>

UiLanguage LanguageOfPreferences(const QStringList &uiLanguages)
{
    // The first Korean or English entry wins and other languages are passed over: Japanese,
    // Korean, English gives Korean.
    for (const QString &name : uiLanguages) {
        const QLocale::Language language = QLocale(name).language();
        if (language == QLocale::Korean)
            return UiLanguage::Korean;
        if (language == QLocale::English)
            return UiLanguage::English;
    }
    return UiLanguage::English;
}

UiLanguage SystemLanguage()
{
    return LanguageOfPreferences(QLocale::system().uiLanguages());
}

LanguageChoice ChooseLanguage(const QStringList &arguments)
{
    LanguageChoice choice;
    std::optional<QString> word;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // From "--" on, everything is passed through, the "--" included, so a later "--lang" is an
        // ordinary argument.
        if (optionsEnded || argument == QLatin1String("--")) {
            optionsEnded = true;
            choice.arguments << argument;
        } else if (argument == QLatin1String("--lang")) {
            if (i + 1 >= arguments.size()) {
                choice.error = QStringLiteral("--lang needs a language: ko or en");
                return choice;
            }
            // The next argument is taken whatever it looks like, and a later --lang replaces an
            // earlier one.
            word = arguments[++i];
        } else if (argument.startsWith(QLatin1String("--lang="))) {
            // 7 is the length of "--lang="; nothing after it gives an empty word, which is
            // reported below as unknown.
            word = argument.mid(7);
        } else {
            choice.arguments << argument;
        }
    }
    if (!word) {
        choice.language = SystemLanguage();
    } else if (*word == QLatin1String("ko")) {
        choice.language = UiLanguage::Korean;
    } else if (*word == QLatin1String("en")) {
        choice.language = UiLanguage::English;
    } else {
        choice.error = QStringLiteral("unknown language \"%1\" for --lang: use ko or en").arg(*word);
    }
    return choice;
}

LanguageChoice ChooseLanguage(int argc, char **argv)
{
    QStringList arguments;
    // Starts at 1 to leave out the program name.
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return ChooseLanguage(arguments);
}

QString EnglishCatalogueFile(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("translations/quorvel_en.qm"));
}

QString InstallLanguage(UiLanguage language, const QString &programFolder, QObject &owner)
{
    // The owner deletes the translator, so it must live as long as the translations are needed.
    auto *translator = new QTranslator(&owner);
    if (language == UiLanguage::Korean) {
        // Qt's Korean texts are optional (qt6-translations-l10n): without them Qt speaks English.
        if (translator->load(QStringLiteral("qtbase_ko"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(translator);
        // An empty result means success, also when Qt's Korean texts weren't found.
        return {};
    }
    // Unlike the Korean case, a missing catalogue is reported, by returning its path.
    if (!translator->load(EnglishCatalogueFile(programFolder)))
        return EnglishCatalogueFile(programFolder);
    QCoreApplication::installTranslator(translator);
    return {};
}

QString TranslatedMessage(const QString &message)
{
    const QByteArray source = message.toUtf8();
    const QString translated = QCoreApplication::translate("Messages", source.constData());
    // translate() hands back the source text when it finds no translation, and then the caller's
    // own string is returned.
    return translated == QString::fromUtf8(source) ? message : translated;
}
