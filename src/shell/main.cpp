#include "about/about_box.h"
#include "base/ui_language.h"
#include "shell/application_setup.h"
#include "shell/quorvel_main.h"
#include "shell/screenshot.h"
#include "tileset/data_folders.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>

int main(int argc, char **argv)
{
    const LanguageChoice language = ChooseLanguage(argc, argv);
    if (!language.error.isEmpty()) {
        std::fprintf(stderr, "Quorvel: %s\n", qUtf8Printable(language.error));
        return 2;
    }
    QApplication app(argc, argv);
    SetUpApplication(app, language.language);

    QCommandLineParser parser;
    parser.setApplicationDescription(ApplicationTitle() + QStringLiteral("\n\n") + DataFolderHelp());
    parser.addHelpOption();
    const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Use DIR as the data folder."), QStringLiteral("DIR"));
    QCommandLineOption screenshotOption(QStringLiteral("screenshot"), QStringLiteral("Save a picture of the window and exit."),
                                        QStringLiteral("FILE"));
    screenshotOption.setFlags(QCommandLineOption::HiddenFromHelp);
    QCommandLineOption pictureOption(QStringLiteral("picture"), QStringLiteral("Target picture for the screenshot."),
                                     QStringLiteral("FILE"));
    pictureOption.setFlags(QCommandLineOption::HiddenFromHelp);
    const QCommandLineOption langOption(QStringLiteral("lang"), QStringLiteral("Show the window in Korean (ko) or English (en); "
                                                                             "without it, the system's language decides."),
                                        QStringLiteral("ko|en"));
    parser.addOption(dataOption);
    parser.addOption(langOption);
    parser.addOption(screenshotOption);
    parser.addOption(pictureOption);
    parser.process(app);

    TForm1::Options options;
    options.paths = ProgramPaths::ForProgram(QCoreApplication::applicationDirPath(), parser.value(dataOption));

    if (parser.isSet(screenshotOption))
        return TakeScreenshot(options, parser.value(pictureOption), parser.value(screenshotOption));

    TForm1 form(options);
    if (!form.Started())
        return 1;
    TTheAbout TheAbout; // made at start-up and kept hidden, as the program always had it
    form.show();
    return app.exec();
}
