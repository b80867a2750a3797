#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Plain "--name value" options after positional arguments, as the subcommands use them.
class CliArgs {
public:
    explicit CliArgs(QStringList args) : m_args(std::move(args)) {}

    // The value after --name, or nothing. Throws CommandError when --name is the last word.
    std::optional<QString> option(const QString &name) const;
    QString option(const QString &name, const QString &fallback) const;
    bool flag(const QString &name) const;
    // Words that are neither options nor option values. Options that take no value
    // are named in valuelessFlags.
    QStringList positional(const QStringList &valuelessFlags = {}) const;

private:
    QStringList m_args;
};

// One subcommand of quorvel-cli: it gets the words after its name and returns the exit code.
struct CliCommand {
    const char *name;
    const char *usage;
    int (*run)(const QStringList &args);
};
