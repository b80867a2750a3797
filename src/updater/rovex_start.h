#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The non-empty arguments (program name excluded); at least three are needed and
// those past the third are ignored. Nothing when Rovex must refuse to start.
std::optional<QStringList> RovexArguments(const QStringList &arguments);

QString RovexRefusalText();
QString RovexRefusalCaption();   // Rovexa 5번째 판올림
QString RovexWindowCaption();    // The Halvern 공통 업데이터 - Rovexa (배포5)
QString RovexApplicationTitle(); // Update Wizard

// Rovex's answer when its first argument is --help, -h, --version or -v: the text for the
// standard output, given before any window is made. Nothing for any other start.
std::optional<QString> RovexHelpOrVersion(const QStringList &arguments);

// "Rovex 1.37 (revision 5)": the project's version and Rovex's own revision.
QString RovexVersionText();

// An option Rovex does not know as its first argument (Qt's own options aside): the error and
// the usage for the standard error, and exit status 2, before any window or display is needed.
struct RovexOptionError {
    QString text;
    int exitCode = 2;
};
std::optional<RovexOptionError> RovexUnknownOption(const QStringList &arguments);
