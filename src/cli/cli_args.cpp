/*
 * Looks options up by searching the stored words anew on each call, with no parsing beforehand.
 */
#include "cli/cli_args.h"

#include "base/command_error.h"

std::optional<QString> CliArgs::option(const QString &name) const
{
    const QString key = QStringLiteral("--") + name;
    const qsizetype at = m_args.indexOf(key);
    if (at < 0)
        return std::nullopt;
    if (at + 1 >= m_args.size())
        throw CommandError(QStringLiteral("Option %1 needs a value.").arg(key));
    return m_args.at(at + 1);
}

QString CliArgs::option(const QString &name, const QString &fallback) const
{
    return option(name).value_or(fallback);
}

bool CliArgs::flag(const QString &name) const
{
    return m_args.contains(QStringLiteral("--") + name);
}

// Flags are named without their dashes. With "force" valueless, the words a.scm --seed 3 --force
// b.png give a.scm and b.png: --seed takes the 3 with it, --force takes nothing.
QStringList CliArgs::positional(const QStringList &valuelessFlags) const
{
    QStringList words;
    for (qsizetype i = 0; i < m_args.size(); ++i) {
        const QString &word = m_args.at(i);
        if (word.startsWith(QStringLiteral("--"))) {
            if (!valuelessFlags.contains(word.mid(2)))
                ++i;
            continue;
        }
        words << word;
    }
    return words;
}
