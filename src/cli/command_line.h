#pragma once

#include "base/command_error.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>
#include <span>

// A wrong use of a command: an unknown option or command, a stray or missing argument, a
// missing value or one the command cannot take. quorvel-cli prints it with the command's
// usage and exits 2, before anything is written.
class UsageError : public CommandError {
public:
    using CommandError::CommandError;
};

// The options and arguments of one command, parsed by QCommandLineParser, with what that
// parser leaves to its user: counting the arguments, an empty value or one that is really the
// next option, naming the offending word, and the help text.
class CommandLine {
public:
    enum Count { One, Optional, OneOrMore };

    CommandLine(const QString &command, const QString &summary);

    // Declaring, in a command's declare function.
    void addOption(const QCommandLineOption &option);
    // An option the command cannot do without; the usage line shows it, parse refuses its absence.
    void addRequiredOption(const QCommandLineOption &option);
    void addArgument(const QString &name, const QString &description, Count count = One);
    // --data DIR, described alike for every command; its help ends with where the data folder
    // lies (DataFolderHelp), as does the help of a command that only writes one.
    void addDataFolderOption();
    void addDataFolderHelp();

    // Throws UsageError naming the offending word.
    void parse(const QStringList &words);
    bool helpAsked() const;
    QString helpText() const;
    QString usage() const; // quorvel-cli convert [options] ...
    const QString &command() const { return m_command; }

    // Reading, in a command's run function.
    bool isSet(const QString &name) const;
    std::optional<QString> value(const QString &name) const;
    QString value(const QString &name, const QString &fallback) const;
    // Throws UsageError saying the command needs the option.
    QString required(const QString &name) const;
    QStringList arguments() const;
    QString argument(int index) const;
    // --data or the data folder the command reads by default, with a trailing separator.
    QString dataFolder() const;

private:
    struct Argument {
        QString name;
        QString description;
        Count count;
    };
    const QCommandLineOption *declared(const QString &name) const;
    void checkValues() const;
    void checkArguments() const;
    [[noreturn]] void refuseUnknownOption(const QStringList &words) const;

    QString m_command;
    QString m_summary;
    QCommandLineParser m_parser;
    QList<QCommandLineOption> m_options;
    QStringList m_required; // names of required options, in declaration order
    QList<Argument> m_arguments;
    bool m_dataFolderHelp = false;
};

// One command of quorvel-cli. Adding one: a file that defines its CliCommand (the options and
// arguments in declare, the work in run), a line in the list of main.cpp.
struct CliCommand {
    const char *name;
    const char *summary; // one line, for the list of commands and the command's help
    void (*declare)(CommandLine &line);
    int (*run)(const CommandLine &line);
    // The command has closed all it writes when it returns; the process then ends without
    // tearing down Qt and the libraries.
    bool quickExit = false;
};

// The whole command line of quorvel-cli (the words after the program's name): --help,
// --version, a command and its words. Returns the exit code: 0 done, 1 failed, 2 wrong use.
// ran is set to the command that was run, if any.
int RunCli(const QStringList &words, std::span<const CliCommand *const> commands, QTextStream &out, QTextStream &err,
           const CliCommand **ran = nullptr);

// The name among candidates that word most likely misspells, or nothing.
std::optional<QString> ClosestName(const QString &word, const QStringList &candidates);
