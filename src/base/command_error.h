#pragma once

#include <QString>
#include <stdexcept>

// The one failure type of a command. The window catches it in one place and shows
// the standard error box; the command-line tool prints it and exits non-zero.
class CommandError : public std::runtime_error {
public:
    explicit CommandError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};
