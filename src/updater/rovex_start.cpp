#include "updater/rovex_start.h"

#include "base/program_version.h"
#include "updater/download_texts.h"

#include <QCoreApplication>

std::optional<QStringList> RovexArguments(const QStringList &arguments)
{
    QStringList present;
    for (const QString &argument : arguments) {
        if (!argument.isEmpty())
            present << argument;
    }
    // Counted after the empty ones are gone: "", "T", "1.0", "f" still makes three and starts,
    // while "T", "", "f" is refused.
    if (present.size() < 3)
        return std::nullopt;
    return present.mid(0, 3);
}

QString RovexRefusalText()
{
    // The source text is the key of the translation lookup, so any change here, line-break
    // characters included, must be made in the translation files too.
    return QCoreApplication::translate("Messages", "이것은 다른 프로그램과 독립적으로 실행할 수 없습니다.\r\r\n"
                                                   "같이 배포된 메인 프로그램에서 업데이트를 누르시면 됩니다.");
}

QString RovexRefusalCaption()
{
    // The number is filled in after the lookup, so one translation serves every revision.
    return QCoreApplication::translate("Messages", "Rovexa %1번째 판올림").arg(UpdaterRevision);
}

QString RovexWindowCaption()
{
    return QCoreApplication::translate("Messages", "The Halvern 공통 업데이터 - Rovexa (배포%1)").arg(UpdaterRevision);
}

QString RovexApplicationTitle()
{
    return QStringLiteral("Update Wizard");
}

namespace {

// Empty arguments do not count, as for the start itself.
QString FirstArgument(const QStringList &arguments)
{
    for (const QString &argument : arguments)
        if (!argument.isEmpty())
            return argument;
    return {};
}

bool IsQtOption(const QString &word)
{
    static const QStringList qtOptions = {
        QStringLiteral("platform"),
        QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"),
        QStringLiteral("plugin"),
        QStringLiteral("qwindowgeometry"),
        QStringLiteral("qwindowtitle"),
        QStringLiteral("qwindowicon"),
        QStringLiteral("display"),
        QStringLiteral("geometry"),
        QStringLiteral("style"),
        QStringLiteral("stylesheet"),
        QStringLiteral("session"),
        QStringLiteral("reverse"),
        QStringLiteral("widgetcount"),
        QStringLiteral("qmljsdebugger"),
        QStringLiteral("nograb"),
        QStringLiteral("dograb"),
        QStringLiteral("sync"),
        QStringLiteral("name"),
        QStringLiteral("title"),
        QStringLiteral("visual"),
        QStringLiteral("ncols"),
        QStringLiteral("cmap"),
    };
    QString name = word.mid(word.startsWith(QLatin1String("--")) ? 2 : 1);
    name = name.section(QLatin1Char('='), 0, 0);
    return qtOptions.contains(name);
}

} // namespace

QString RovexVersionText()
{
    return QStringLiteral("Rovex %1 (revision %2)").arg(ProgramVersion()).arg(UpdaterRevision);
}

std::optional<RovexOptionError> RovexUnknownOption(const QStringList &arguments)
{
    const QString first = FirstArgument(arguments);
    if (first.size() < 2 || !first.startsWith(QLatin1Char('-')) || RovexHelpOrVersion(arguments) || IsQtOption(first))
        return std::nullopt;
    const QString help = *RovexHelpOrVersion({QStringLiteral("--help")});
    return RovexOptionError{QStringLiteral("Rovex: unknown option %1\n\n").arg(first) + help};
}

std::optional<QString> RovexHelpOrVersion(const QStringList &arguments)
{
    const QString first = FirstArgument(arguments);
    if (first == QLatin1String("--version") || first == QLatin1String("-v"))
        return RovexVersionText() + QLatin1Char('\n');
    if (first != QLatin1String("--help") && first != QLatin1String("-h"))
        return std::nullopt;
    return QStringLiteral("Usage: Rovex TITLE VERSION TARGET-FILE\n"
                          "\n"
                          "Rovex, the updater of Quorvel. Quorvel starts it when you ask for a new\n"
                          "version or for the tile picture pack: it shows the makers' instruction page,\n"
                          "downloads the file the page names and puts it in place of TARGET-FILE. Started\n"
                          "on its own, it only says so.\n"
                          "\n"
                          "Arguments:\n"
                          "  TITLE        the title of the program to update, sent to the page\n"
                          "  VERSION      its version, sent to the page\n"
                          "  TARGET-FILE  the file the download replaces\n"
                          "\n"
                          "Options:\n"
                          "  -h, --help     show this help\n"
                          "  -v, --version  show the version and Rovex's revision\n"
                          "  --lang ko|en   show the window in Korean or English; without it, the system's\n"
                          "                 language decides\n");
}
