#include "cli/picture_file.h"

#include "shell/command_error.h"
#include "shell/picture_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>

namespace {

// The built-in format whose signature the file starts with, or an empty name.
QByteArray BuiltInFormatOf(const QByteArray &head)
{
    if (head.startsWith("\x89PNG\r\n\x1a\n"))
        return "png";
    if (head.startsWith("BM") && head.size() >= 14)
        return "bmp";
    if (head.size() >= 3 && head[0] == 'P' && head[1] >= '1' && head[1] <= '6' && QByteArray(" \t\r\n#").contains(head[2]))
        return head[1] == '1' || head[1] == '4' ? "pbm" : head[1] == '2' || head[1] == '5' ? "pgm" : "ppm";
    return {};
}

// The plugin paths while the plugins are switched off, to switch them on again.
struct PluginSwitch {
    bool off = false;
    QStringList paths;
};

PluginSwitch &Plugins()
{
    static PluginSwitch plugins;
    return plugins;
}

void SwitchPluginsOff()
{
    PluginSwitch &plugins = Plugins();
    if (plugins.off)
        return;
    plugins.paths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    plugins.off = true;
}

void SwitchPluginsOn()
{
    PluginSwitch &plugins = Plugins();
    if (!plugins.off)
        return;
    QCoreApplication::setLibraryPaths(plugins.paths);
    plugins.off = false;
}

[[noreturn]] void Fail(const QString &path, const QString &reason)
{
    throw CommandError(QStringLiteral("Cannot load the picture \"%1\": %2").arg(QDir::toNativeSeparators(path), reason));
}

} // namespace

QImage LoadPictureByContent(const QString &path)
{
    QByteArray head;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            Fail(path, file.errorString());
        head = file.read(16);
    }
    const QByteArray format = BuiltInFormatOf(head);
    if (!format.isEmpty()) {
        SwitchPluginsOff();
        QImageReader reader(path, format);
        reader.setDecideFormatFromContent(false);
        QImage picture = reader.read();
        if (!picture.isNull())
            return picture;
    }
    // Anything else, or a damaged file behind a known signature: the window's reader decides,
    // with every reader Qt has.
    SwitchPluginsOn();
    try {
        return ReadPictureFile(path);
    } catch (const CommandError &error) {
        Fail(path, error.message());
    }
}
