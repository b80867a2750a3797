#pragma once

#include <QString>
#include <cstdio>

// How far long work has come, as one line on stderr rewritten in place ("importing tilesets:
// 3 of 8"), for a user watching a terminal: shown only when stderr is one and quorvel-cli is
// not quiet; cleared when the work ends, so that what follows starts on a clean line.
class TerminalProgress {
public:
    TerminalProgress(const QString &what, bool shown, std::FILE *stream = stderr);
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress &) = delete;
    TerminalProgress &operator=(const TerminalProgress &) = delete;

    void update(qint64 done, qint64 total);
    void clear();

    // Whether a progress line suits this stream: a terminal, and not quiet.
    static bool Suits(std::FILE *stream, bool quiet);

private:
    QString m_what;
    bool m_shown;
    std::FILE *m_stream;
    int m_written = 0; // characters on the line now
    int m_lastPercent = -1;
};
