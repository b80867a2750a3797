#pragma once

#include <QString>
#include <QStringList>

struct CliRun {
    int exitCode = -1; // -1 when it crashed or did not finish within a minute
    QString out;
    QString err;
};

// Runs the built quorvel-cli with these arguments and waits for it.
CliRun Cli(const QStringList &args);
