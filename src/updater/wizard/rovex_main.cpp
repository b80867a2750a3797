// Rovex: the updater that the main program starts with title, version and target file.
#include "updater/download_texts.h"
#include "updater/rovex_start.h"
#include "updater/wizard/rovex_main_window.h"
#include "updater/wizard/wizard_dialogs.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTextStream>
#include <QTranslator>

namespace {

void SubstituteFonts()
{
    QStringList korean;
    for (const QString &family : {QStringLiteral("NanumGothic"), QStringLiteral("Noto Sans CJK KR"), QStringLiteral("DejaVu Sans")}) {
        if (QFontDatabase::families().contains(family))
            korean << family;
    }
    if (korean.isEmpty())
        return;
    for (const QString &name : {QStringLiteral("Tahoma"), QStringLiteral("Verdana")})
        QFont::insertSubstitutions(name, korean);
}

// The message boxes' own buttons in Korean, as the main program shows them.
void LoadKoreanQtTexts(QApplication &app)
{
    auto *translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_ko"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
}

} // namespace

int main(int argc, char **argv)
{
    // Answered before the window's application exists, so that they need no display.
    QStringList words;
    for (int i = 1; i < argc; ++i)
        words << QString::fromLocal8Bit(argv[i]);
    if (const std::optional<QString> answer = RovexHelpOrVersion(words)) {
        QTextStream(stdout) << *answer;
        return 0;
    }

    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    SubstituteFonts();
    LoadKoreanQtTexts(app);
    QtWizardDialogs dialogs;

    const std::optional<QStringList> arguments = CheckRovexStart(app.arguments().mid(1), dialogs);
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
