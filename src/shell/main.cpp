#include "about/about_box.h"
#include "base/program_version.h"
#include "shell/application_setup.h"
#include "shell/quorvel_main.h"
#include "shell/screenshot.h"
#include "tileset/data_folders.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>
#include <optional>

namespace {

struct QuorvelCommandLine {
    QCommandLineParser parser;
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption version = parser.addVersionOption();
    QCommandLineOption data{QStringLiteral("data"), QStringLiteral("Use DIR as the data folder."), QStringLiteral("DIR")};
    QCommandLineOption screenshot{QStringLiteral("screenshot"), QStringLiteral("Save a picture of the window and exit."),
                                  QStringLiteral("FILE")};
    QCommandLineOption picture{QStringLiteral("picture"), QStringLiteral("Target picture for the screenshot."),
                               QStringLiteral("FILE")};

    QuorvelCommandLine()
    {
        parser.setApplicationDescription(ApplicationTitle() + QStringLiteral("\n\n") + DataFolderHelp());
        screenshot.setFlags(QCommandLineOption::HiddenFromHelp);
        picture.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(data);
        parser.addOption(screenshot);
        parser.addOption(picture);
    }

    // --help and --version are answered before the window's application exists, so that they
    // need no display. Other mistakes are left to the parse after it, which knows Qt's own options.
    std::optional<int> AnswerWithoutDisplay(int argc, char **argv)
    {
        QStringList words;
        for (int i = 0; i < argc; ++i)
            words << QString::fromLocal8Bit(argv[i]);
        parser.parse(words);
        if (!parser.isSet(help) && !parser.isSet(version))
            return std::nullopt;
        QCoreApplication core(argc, argv);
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
    QuorvelCommandLine line;
    if (const std::optional<int> answered = line.AnswerWithoutDisplay(argc, argv))
        return *answered;

    QApplication app(argc, argv);
    SetUpApplication(app);
    line.parser.process(app);

    TForm1::Options options;
    options.paths = ProgramPaths::ForProgram(QCoreApplication::applicationDirPath(), line.parser.value(line.data));

    if (line.parser.isSet(line.screenshot))
        return TakeScreenshot(options, line.parser.value(line.picture), line.parser.value(line.screenshot));

    TForm1 form(options);
    if (!form.Started())
        return 1;
    TTheAbout TheAbout; // made at start-up and kept hidden, as the program always had it
    form.show();
    return app.exec();
}
