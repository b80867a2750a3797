#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct CliRun {
    int exitCode = -1; // -1 when it crashed or did not finish within a minute
    QString out;
    QString err;
};

// Runs the built quorvel-cli with these arguments and waits for it.
CliRun Cli(const QStringList &args);
// Runs any program in that environment and waits for it.
CliRun RunProgram(const QString &program, const QStringList &args,
                  const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

// The test's environment without a display: no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM.
QProcessEnvironment EnvironmentWithoutDisplay();
