/*
 * Turns the command-line words into one StartArguments value; the texts for stdout and stderr are
 * stored in it, not printed. ParseStartArguments declares the options, parses, and then asks in a
 * fixed order: parse error, help, version, empty values, number of files, the file itself. The
 * first that applies decides the result. A FILE that passes is classed by KindOfStartFile, which
 * goes by content, and exitCode stays -1 only when no check has ended the start.
 */
#include "shell/start_arguments.h"

#include "shell/application_setup.h"
#include "tileset/data_folders.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

// Qt's own options of a window application (QGuiApplication, QApplication and the X11 and
// Wayland platforms), which the application object takes out of the words later.
const char *const kQtOptionsWithValue[] = {
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "qwindowicon",
    "qwindowtitle",
    "session",
    "style",
    "stylesheet",
    "display",
    "geometry",
    "title",
    "name",
    "visual",
    "ncols",
    "cmap",
    "im",
    "inputstyle",
    "fn",
    "font",
    "bg",
    "background",
    "fg",
    "foreground",
    "btn",
    "button",
};
// These take no value. In the list above, a name would swallow the next word, so "-sync map.scx"
// would lose its FILE.
const char *const kQtFlags[] = {"reverse", "widgetcount", "noxim", "dograb", "nograb", "sync", "testability"};

// An MPQ archive begins with "MPQ\x1A" at a 512-byte boundary; a map's archive usually at 0.
bool HasArchiveSignature(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 kLookAhead = 64 * 1024;
    for (qint64 offset = 0; offset < kLookAhead; offset += 512) {
        if (!file.seek(offset))
            return false;
        const QByteArray head = file.read(4);
        // Fewer than four bytes means the end of the file, so an empty file ends the search at
        // offset 0.
        if (head.size() < 4)
            return false;
        if (head == QByteArray("MPQ\x1A", 4))
            return true;
    }
    return false;
}

} // namespace

StartArguments::FileKind KindOfStartFile(const QString &path)
{
    // Asked before the picture readers, so a file with the signature is a map whatever they would
    // make of it.
    if (HasArchiveSignature(path))
        return StartArguments::FileKind::Map;
    QImageReader reader(path);
    // The suffix takes no part in the choice: a PNG named photo.jpg is still a picture.
    reader.setDecideFormatFromContent(true);
    if (reader.canRead())
        return StartArguments::FileKind::Picture;
    return StartArguments::FileKind::None;
}

StartArguments ParseStartArguments(const QStringList &arguments)
{
    QCommandLineParser parser;
    // "-platform offscreen", as Qt spells its own options, is one option with its value.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        ApplicationTitle()
        + QStringLiteral("\n\nFILE, when given, is opened at the start: a picture as the target picture,\n"
                         "a map (.scm, .scx, an MPQ archive) as the map to write into.\n\n")
        + DataFolderHelp());
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("Use DIR as the data folder."), QStringLiteral("DIR"));
    QCommandLineOption lang(QStringLiteral("lang"),
                            QStringLiteral("Show the window in Korean (ko) or English (en); without it, the system's "
                                           "language decides."),
                            QStringLiteral("ko|en"));
    QCommandLineOption screenshot(QStringLiteral("screenshot"), QStringLiteral("Save a picture of the window and exit."),
                                  QStringLiteral("FILE"));
    QCommandLineOption picture(QStringLiteral("picture"), QStringLiteral("Target picture for the screenshot."),
                               QStringLiteral("FILE"));
    screenshot.setFlags(QCommandLineOption::HiddenFromHelp);
    picture.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(data);
    parser.addOption(lang);
    parser.addOption(screenshot);
    parser.addOption(picture);
    // Declared so that the parser neither refuses them nor takes their values for the FILE: in
    // "-style fusion map.scx" only map.scx is positional.
    for (const char *name : kQtOptionsWithValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char *name : kQtFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A picture or a map to open."), QStringLiteral("[FILE]"));

    StartArguments start;
    const QString program = QStringLiteral("quorvel");
    // Returns a copy of start with the fields filled so far. Both texts go into one arg() call,
    // which replaces in a single pass, so a "%1" inside a file name stays as typed.
    const auto refuse = [&](const QString &message) {
        start.exitCode = 2;
        start.err = QStringLiteral("%1: %2\nUsage: %1 [options] [FILE]\nRun \"%1 --help\" for more.\n").arg(program, message);
        return start;
    };
    // The parser skips the first word as the program's name; without one in front, the first real
    // argument would be lost. parse() only reports, where process() would print and end the
    // program itself.
    if (!parser.parse(QStringList{program} + arguments))
        return refuse(parser.errorText());
    // Comes before the checks of values and files, so "--help missing.scx" ends with exit code 0.
    // An unknown option is refused even beside --help.
    if (parser.isSet(help)) {
        start.exitCode = 0;
        start.out = parser.helpText();
        return start;
    }
    if (parser.isSet(version)) {
        start.exitCode = 0;
        start.out =
            QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion() + QLatin1Char('\n');
        return start;
    }
    // An absent option also leaves its field empty, so --data "" is refused here instead of
    // passing for no option. The casts give the list one element type, as data is const and the
    // others are not.
    for (const QCommandLineOption *option :
         {&data, static_cast<const QCommandLineOption *>(&screenshot), static_cast<const QCommandLineOption *>(&picture)})
        if (parser.isSet(*option) && parser.value(*option).isEmpty())
            return refuse(QStringLiteral("--%1 needs a value, not an empty word").arg(option->names().constFirst()));
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return refuse(QStringLiteral("one FILE at most; unexpected \"%1\"").arg(files.at(1)));
    start.dataFolder = parser.value(data);
    start.screenshot = parser.value(screenshot);
    start.picture = parser.value(picture);
    if (!files.isEmpty()) {
        start.file = files.first();
        const QFileInfo info(start.file);
        if (!info.exists())
            return refuse(QStringLiteral("\"%1\" does not exist").arg(start.file));
        // A folder exists and so passes the check above; it is refused here.
        if (!info.isFile() || !info.isReadable())
            return refuse(QStringLiteral("\"%1\" is not a file that can be read").arg(start.file));
        start.fileKind = KindOfStartFile(start.file);
        if (start.fileKind == StartArguments::FileKind::None)
            return refuse(QStringLiteral("\"%1\" is neither a picture nor a map").arg(start.file));
    }
    return start;
}
