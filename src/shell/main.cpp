/*
 * Starts the program in an order that matters: the language is chosen first, then help and version
 * are answered, and after that the QApplication is made and the command line processed in full.
 * What follows is a screenshot or the window with its event loop. The exit code is 2 when the
 * language choice reports an error and 1 when the window did not start.
 */
#include "about/about_box.h"
#include "base/program_version.h"
#include "base/ui_language.h"
#include "shell/application_setup.h"
#include "shell/quorvel_main.h"
#include "shell/screenshot.h"
#include "tileset/data_folders.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>
#include <cstdio>
#include <optional>

namespace {

// Holds the parser and its options together. The parser has to stay the first member: help and
// version are made by calling it while the later members are being initialised.
struct QuorvelCommandLine {
    QCommandLineParser parser;
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption version = parser.addVersionOption();
    QCommandLineOption data{QStringLiteral("data"), QStringLiteral("Use DIR as the data folder."), QStringLiteral("DIR")};
    QCommandLineOption screenshot{QStringLiteral("screenshot"), QStringLiteral("Save a picture of the window and exit."),
                                  QStringLiteral("FILE")};
    QCommandLineOption picture{QStringLiteral("picture"), QStringLiteral("Target picture for the screenshot."),
                               QStringLiteral("FILE")};
    QCommandLineOption lang{QStringLiteral("lang"),
                            QStringLiteral("Show the window in Korean (ko) or English (en); without it, the system's "
                                           "language decides."),
                            QStringLiteral("ko|en")};

    QuorvelCommandLine()
    {
        parser.setApplicationDescription(ApplicationTitle() + QStringLiteral("\n\n") + DataFolderHelp());
        screenshot.setFlags(QCommandLineOption::HiddenFromHelp);
        picture.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(data);
        parser.addOption(lang);
        parser.addOption(screenshot);
        parser.addOption(picture);
    }

    // --help and --version are answered before the window's application exists, so that they
    // need no display. Other mistakes are left to the parse after it, which knows Qt's own options.
    std::optional<int> AnswerWithoutDisplay(int argc, char **argv, UiLanguage language)
    {
        QStringList words;
        for (int i = 0; i < argc; ++i)
            words << QString::fromLocal8Bit(argv[i]);
        // parse does not end the program on a mistake as process would, and its result is ignored
        // here, so an unknown option is left for the process call in main.
        parser.parse(words);
        if (!parser.isSet(help) && !parser.isSet(version))
            return std::nullopt;
        // Made just for the answer: applicationDirPath needs an application object, and main
        // returns right after, so it does not meet the QApplication.
        QCoreApplication core(argc, argv);
        InstallLanguage(language, QCoreApplication::applicationDirPath(), core); // Qt's "Usage:" in Korean
        QTextStream out(stdout);
        if (parser.isSet(version))
            out << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion() << '\n';
        else
            out << parser.helpText();
        return 0;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("Quorvel"));
    QCoreApplication::setApplicationVersion(ProgramVersion());
    const LanguageChoice language = ChooseLanguage(argc, argv);
    if (!language.error.isEmpty()) {
        std::fprintf(stderr, "Quorvel: %s\n", qUtf8Printable(language.error));
        return 2;
    }
    QuorvelCommandLine line;
    if (const std::optional<int> answered = line.AnswerWithoutDisplay(argc, argv, language.language))
        return *answered;

    QApplication app(argc, argv);
    SetUpApplication(app, language.language);
    // This ends the program itself on an unknown option. The arguments come from app, which has
    // already taken out the ones Qt handles.
    line.parser.process(app);

    TForm1::Options options;
    options.paths = ProgramPaths::ForProgram(QCoreApplication::applicationDirPath(), line.parser.value(line.data));

    // Comes before the form is made; without the screenshot option the picture option has no
    // effect.
    if (line.parser.isSet(line.screenshot))
        return TakeScreenshot(options, line.parser.value(line.picture), line.parser.value(line.screenshot));

    TForm1 form(options);
    if (!form.Started())
        return 1;
    TTheAbout TheAbout; // made at start-up and kept hidden, as the program always had it
    form.show();
    return app.exec();
}
