#include "cli/terminal_progress.h"

#include <unistd.h>

TerminalProgress::TerminalProgress(const QString &what, bool shown, std::FILE *stream)
    : m_what(what), m_shown(shown), m_stream(stream)
{
}

TerminalProgress::~TerminalProgress()
{
    clear();
}

bool TerminalProgress::Suits(std::FILE *stream, bool quiet)
{
    return !quiet && isatty(fileno(stream));
}

void TerminalProgress::update(qint64 done, qint64 total)
{
    if (!m_shown || total <= 0)
        return;
    const int percent = int(done * 100 / total);
    if (percent == m_lastPercent)
        return; // a terminal is slow; write only what changes
    m_lastPercent = percent;
    const QByteArray text = QStringLiteral("%1: %2 of %3 (%4 %)").arg(m_what).arg(done).arg(total).arg(percent).toLocal8Bit();
    // The old line is overwritten, and what is left of a longer one blanked.
    std::fprintf(m_stream, "\r%s%*s", text.constData(), std::max(0, m_written - int(text.size())), "");
    std::fflush(m_stream);
    m_written = int(text.size());
}

void TerminalProgress::clear()
{
    if (!m_shown || m_written == 0)
        return;
    std::fprintf(m_stream, "\r%*s\r", m_written, "");
    std::fflush(m_stream);
    m_written = 0;
}
