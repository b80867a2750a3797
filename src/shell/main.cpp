#include "about/about_box.h"
#include "base/program_version.h"
#include "base/ui_language.h"
#include "shell/application_setup.h"
#include "shell/quorvel_main.h"
#include "shell/screenshot.h"
#include "shell/start_arguments.h"
#include "tileset/data_folders.h"

#include <QApplication>
#include <QTextStream>
#include <cstdio>

namespace {

// The command line is read before the window's application exists, so that help, version and
// every wrong use are answered without a display. A plain application object serves the help's
// texts (Qt's "Usage:" in Korean) and the picture readers that tell a picture from a map.
StartArguments ReadCommandLine(int argc, char **argv, const LanguageChoice &language)
{
    QCoreApplication core(argc, argv);
    InstallLanguage(language.language, QCoreApplication::applicationDirPath(), core);
    return ParseStartArguments(language.arguments);
}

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
    const StartArguments start = ReadCommandLine(argc, argv, language);
    if (start.exitCode >= 0) {
        QTextStream(stdout) << start.out;
        QTextStream(stderr) << start.err;
        return start.exitCode;
    }

    QApplication app(argc, argv);
    SetUpApplication(app, language.language);

    TForm1::Options options;
    options.paths = ProgramPaths::ForProgram(QCoreApplication::applicationDirPath(), start.dataFolder);

    if (!start.screenshot.isEmpty())
        return TakeScreenshot(options, start.picture, start.screenshot);

    TForm1 form(options);
    if (!form.Started())
        return 1;
    TTheAbout TheAbout; // made at start-up and kept hidden, as the program always had it
    form.show();
    // The file of the command line is opened as the dialogs would open it; a failure shows the
    // error box and leaves the window open.
    if (start.fileKind == StartArguments::FileKind::Picture)
        form.Run([&] { form.LoadTargetPicture(start.file); });
    else if (start.fileKind == StartArguments::FileKind::Map)
        form.Run([&] { form.OpenMapFile(start.file); });
    return app.exec();
}
