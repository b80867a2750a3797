/*
 * Checks how the interface language is chosen and put in place. The command line comes first:
 * --lang is taken out of the arguments, and without it the system's choice stands. That choice is
 * tested through child processes of this same program, each with its own locale variables. The
 * last test installs the translators for each language and follows them until their owner is
 * destroyed, since they change the texts of the whole application.
 */
#include "base/ui_language.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

const char *Name(UiLanguage language)
{
    return language == UiLanguage::Korean ? "ko" : "en";
}

// Started by SystemLanguageFollowsTheEnvironment with QUORVEL_REPORT_LANGUAGE set, the test
// program only says which language the system chose: Qt reads the environment once a process.
const bool reportedToParent = [] {
    // This runs while the constants of the program are set up, before main, so a child ends here
    // without running a test. In a normal run the variable is unset and the tests go on.
    if (qEnvironmentVariableIsEmpty("QUORVEL_REPORT_LANGUAGE"))
        return false;
    std::printf("language=%s\n", Name(SystemLanguage()));
    // Leaving through exit flushes the standard output, so the line reaches the parent even though
    // the output is a pipe.
    std::exit(0);
}();

} // namespace

TEST(UiLanguage, ChosenOnTheCommandLineAnywhereAmongTheArguments)
{
    // The answer depends on the machine running the tests, so the cases without a --lang compare
    // with it instead of a fixed language.
    const UiLanguage system = SystemLanguage();
    // Both spellings of the option are removed with their value, and the other words keep their
    // order. When it is given twice, the last one counts. A "--" ends the search, so the --lang
    // behind it stays an ordinary word, and --language is not taken for --lang.
    struct Case {
        QStringList arguments;
        UiLanguage language;
        QStringList rest;
    } cases[] = {
        {{}, system, {}},
        {{"--lang", "ko"}, UiLanguage::Korean, {}},
        {{"--lang=en"}, UiLanguage::English, {}},
        {{"--data", "d", "--lang", "en", "--screenshot", "f"}, UiLanguage::English, {"--data", "d", "--screenshot", "f"}},
        // Rovex's three arguments keep their order around it.
        {{"Gravlen", "--lang", "en", "1.37", "/my apps/Quorvel"}, UiLanguage::English, {"Gravlen", "1.37", "/my apps/Quorvel"}},
        {{"Gravlen", "1.37", "/my apps/Quorvel", "--lang=ko"}, UiLanguage::Korean, {"Gravlen", "1.37", "/my apps/Quorvel"}},
        {{"--lang", "ko", "--lang", "en"}, UiLanguage::English, {}},
        {{"--", "--lang", "fr"}, system, {"--", "--lang", "fr"}},
        {{"--language", "ko"}, system, {"--language", "ko"}},
    };
    for (const Case &c : cases) {
        const LanguageChoice choice = ChooseLanguage(c.arguments);
        const std::string name = c.arguments.join(' ').toStdString();
        // An empty error is the sign of success; it is checked in every case, also where no --lang
        // is given.
        EXPECT_EQ(choice.error, QString()) << name;
        EXPECT_EQ(choice.language, c.language) << name;
        EXPECT_EQ(choice.arguments, c.rest) << name;
    }
}

TEST(UiLanguage, AWrongOrMissingWordIsAUsageErrorNamingIt)
{
    // The words are compared with case, so KO is refused. The word after --lang is taken as its
    // value even if it looks like an option, so --data is named as an unknown language. Only a
    // --lang at the very end has its own message.
    struct Case {
        QStringList arguments;
        const char *error;
    } cases[] = {
        {{"--lang", "fr"}, "unknown language \"fr\" for --lang: use ko or en"},
        {{"a", "b", "c", "--lang=KO"}, "unknown language \"KO\" for --lang: use ko or en"},
        {{"--lang="}, "unknown language \"\" for --lang: use ko or en"},
        {{"--lang", "--data"}, "unknown language \"--data\" for --lang: use ko or en"},
        {{"--data", "d", "--lang"}, "--lang needs a language: ko or en"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ChooseLanguage(c.arguments).error, QString::fromUtf8(c.error)) << c.arguments.join(' ').toStdString();
}

TEST(UiLanguage, TheFirstPreferredLanguageTheProgramsHaveDecides)
{
    // The list is walked in order, and entries for other languages are passed over: fr, fr-FR, ko
    // gives Korean, while de, en, ko stops at en. If nothing fits, or the list is empty, English
    // is the answer.
    struct Case {
        QStringList preferences;
        UiLanguage language;
    } cases[] = {
        {{"ko-KR", "ko-Kore-KR", "ko"}, UiLanguage::Korean},
        {{"ko"}, UiLanguage::Korean},
        {{"en-US", "en"}, UiLanguage::English},
        {{"C"}, UiLanguage::English},
        {{}, UiLanguage::English},
        {{"fr", "fr-FR", "ko"}, UiLanguage::Korean},
        {{"de", "en", "ko"}, UiLanguage::English},
        {{"ja", "zh"}, UiLanguage::English},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LanguageOfPreferences(c.preferences), c.language) << c.preferences.join(' ').toStdString();
}

TEST(UiLanguage, SystemLanguageFollowsTheEnvironment)
{
    ASSERT_FALSE(reportedToParent);
    // LC_ALL beats LC_MESSAGES, which beats LANG. LANGUAGE is a list separated by colons that goes
    // before LANG, so fr:ko:en gives Korean once fr has been passed over.
    struct Case {
        QStringList variables;
        const char *language;
    } cases[] = {
        {{"LANG=ko_KR.UTF-8"}, "ko"},
        {{"LANG=en_US.UTF-8"}, "en"},
        {{"LANG=C.UTF-8"}, "en"},
        {{}, "en"},
        {{"LANG=de_DE.UTF-8"}, "en"},
        {{"LANG=en_US.UTF-8", "LANGUAGE=ko"}, "ko"},
        {{"LANG=de_DE.UTF-8", "LANGUAGE=fr:ko:en"}, "ko"},
        {{"LANG=ko_KR.UTF-8", "LC_MESSAGES=en_US.UTF-8"}, "en"},
        {{"LANG=en_US.UTF-8", "LC_ALL=ko_KR.UTF-8"}, "ko"},
    };
    for (const Case &c : cases) {
        // The child keeps the rest of the environment, which it may need to start. The locale
        // variables are removed first, or those of the machine would decide the cases that leave
        // them out.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LC_CTYPE"})
            environment.remove(QString::fromLatin1(name));
        // The text is split at the first equals sign: LANG=ko_KR.UTF-8 gives the name LANG and the
        // value ko_KR.UTF-8.
        for (const QString &variable : c.variables)
            environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
        environment.insert("QUORVEL_REPORT_LANGUAGE", "1");
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        // This is false both when the child cannot start and when it is still running after 30
        // seconds.
        ASSERT_TRUE(child.waitForFinished(30000));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        // The line break belongs to the text searched for, so the language word must match to its
        // end. Other output around the line does no harm.
        EXPECT_TRUE(out.contains(QStringLiteral("language=%1\n").arg(c.language))) << c.variables.join(' ').toStdString() << "\n"
                                                                                   << out.toStdString();
    }
}

TEST(UiLanguage, EachLanguageInstallsItsOwnTranslators)
{
    const QString korean = QString::fromUtf8("적용");
    // Each call builds a new box, so the button text comes from the translators installed at that
    // moment.
    const auto yesButton = [] {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        return box.button(QMessageBox::Yes)->text();
    };
    // Taken before anything is installed, this is what English must show and what must come back
    // after each case.
    const QString englishYes = yesButton();
    ASSERT_EQ(englishYes, "&Yes"); // Qt's own, before any translator

    // The missing field is the path of the catalogue that could not be loaded, and is empty when
    // there was nothing to report.
    struct Case {
        UiLanguage language;
        QString folder;
        std::optional<QString> yes; // empty: Qt's Korean button text
        QString apply;
        QString message;
        QString missing;
    } cases[] = {
        {UiLanguage::Korean, QUORVEL_BIN_DIR, std::nullopt, korean, QString::fromUtf8("맵이 열리지 않았습니다."), {}},
        {UiLanguage::English, QUORVEL_BIN_DIR, englishYes, "Apply", "No map is open.", {}},
        // Without its catalogue English shows the texts as written and says what it missed.
        {UiLanguage::English, "/nonexistent", englishYes, korean, QString::fromUtf8("맵이 열리지 않았습니다."),
         "/nonexistent/translations/quorvel_en.qm"},
    };
    for (const Case &c : cases) {
        const std::string name = std::string(Name(c.language)) + " from " + c.folder.toStdString();
        {
            // The owner lives only inside this block. Its end takes the translators away, so the
            // next case does not start with the texts of the one before.
            QObject owner;
            EXPECT_EQ(InstallLanguage(c.language, c.folder, owner), c.missing) << name;
            if (c.yes)
                EXPECT_EQ(yesButton(), *c.yes) << name << ": " << yesButton().toStdString();
            else
                EXPECT_TRUE(yesButton().contains(QString::fromUtf8("예"))) << name << ": " << yesButton().toStdString();
            // The texts in the code are Korean. Korean therefore shows them unchanged, while
            // English needs its catalogue to turn this one into Apply.
            EXPECT_EQ(QCoreApplication::translate("TForm1", "적용"), c.apply) << name;
            EXPECT_EQ(TranslatedMessage(QString::fromUtf8("맵이 열리지 않았습니다.")), c.message) << name;
            // A text without an entry comes back as it was given, not empty.
            EXPECT_EQ(TranslatedMessage("a text of no catalogue"), "a text of no catalogue") << name;
        }
        // The translators leave with their owner.
        EXPECT_EQ(yesButton(), englishYes) << name;
        EXPECT_EQ(QCoreApplication::translate("TForm1", "적용"), korean) << name;
    }
}
