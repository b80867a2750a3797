// Rovex: the updater that the main program starts with title, version and target file.
#include "base/ui_language.h"
#include "updater/download_texts.h"
#include "updater/rovex_start.h"
#include "updater/wizard/rovex_main_window.h"
#include "updater/wizard/wizard_dialogs.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QTextStream>

#include <cstdio>

namespace {

void SubstituteFonts()
{
    QStringList korean;
    for (const QString &family :
         {QStringLiteral("NanumGothic"), QStringLiteral("Noto Sans CJK KR"), QStringLiteral("DejaVu Sans")}) {
        if (QFontDatabase::families().contains(family))
            korean << family;
    }
    if (korean.isEmpty())
        return;
    for (const QString &name : {QStringLiteral("Tahoma"), QStringLiteral("Verdana")})
        QFont::insertSubstitutions(name, korean);
}

} // namespace

int main(int argc, char **argv)
{
    const LanguageChoice language = ChooseLanguage(argc, argv);
    if (!language.error.isEmpty()) {
        std::fprintf(stderr, "Rovex: %s\n", qUtf8Printable(language.error));
        return 2;
    }
    // Answered before the window's application exists, so that they need no display.
    if (const std::optional<QString> answer = RovexHelpOrVersion(language.arguments)) {
        QTextStream(stdout) << *answer;
        return 0;
    }
    if (const std::optional<RovexOptionError> error = RovexUnknownOption(language.arguments)) {
        QTextStream(stderr) << error->text;
        return error->exitCode;
    }

    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    SubstituteFonts();
    const QString missing = InstallLanguage(language.language, QCoreApplication::applicationDirPath(), app);
    if (!missing.isEmpty())
        QTextStream(stderr) << "Rovex: the English texts are missing (" << missing << "); the window shows the Korean ones\n";
    QtWizardDialogs dialogs;

    // The arguments as Qt leaves them (its own options taken out), without --lang.
    const std::optional<QStringList> arguments = CheckRovexStart(ChooseLanguage(app.arguments().mid(1)).arguments, dialogs);
    if (!arguments)
        return 0;
    QCoreApplication::setApplicationName(RovexApplicationTitle());
    // The window closes before a stopped job has returned; the program ends after it.
    app.setQuitOnLastWindowClosed(false);

    RovexOptions options;
    options.dialogs = &dialogs;
    TMain window(*arguments, options);
    dialogs.SetParent(&window);
    QObject::connect(&window, &TMain::wizardClosed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    window.show();
    return app.exec();
}
