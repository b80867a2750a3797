#pragma once

#include <QString>
#include <QStringList>

// What Quorvel's command line asks for, decided before any window or display exists: an
// answer on stdout (--help, --version), a refusal on stderr (exit 2), or a start of the window,
// perhaps with a file to open.
struct StartArguments {
    enum class FileKind { None, Picture, Map };

    int exitCode = -1;  // 0 or 2 when the program ends here, -1 when the window starts
    QString out;        // printed on stdout when it ends here
    QString err;        // printed on stderr when it ends here
    QString dataFolder; // --data, empty when not given
    QString screenshot; // --screenshot FILE
    QString picture;    // --picture FILE, for the screenshot
    QString file;       // the FILE argument
    FileKind fileKind = FileKind::None;
};

// The command-line words after the program's name, without --lang (ChooseLanguage takes it).
// Qt's own options (-platform, -style, ...) pass for the window's application. Needs an
// application object for the help's texts and the picture readers.
StartArguments ParseStartArguments(const QStringList &arguments);

// A picture that Qt reads, by its content; a map, an archive with the MPQ signature; else None.
StartArguments::FileKind KindOfStartFile(const QString &path);
