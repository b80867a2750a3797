/*
 * Runs a program to its end and hands back its exit code and both output streams as text, with the
 * environment the caller gives it.
 */
#include "cli_run.h"

#include <QProcess>

CliRun Cli(const QStringList &args)
{
    return RunProgram(QStringLiteral(QUORVEL_BIN_DIR "/quorvel-cli"), args);
}

CliRun RunProgram(const QString &program, const QStringList &args, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, args);
    CliRun run;
    // False when the program could not start as well as after 60 seconds; the CliRun goes back
    // unfilled, and a process still running is killed with the QProcess.
    if (!process.waitForFinished(60000))
        return run;
    // exitCode means nothing after a crash, so a crash counts as -1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
#ifdef Q_OS_WIN
    // The C library writes text lines there with CR LF.
    run.out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    run.err.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
#endif
    return run;
}

QProcessEnvironment EnvironmentWithoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}
