#pragma once

#include <QString>
#include <QtGlobal>

// A download must keep moving: with a known total it must reach its next whole percent, without
// one its next MiB, within the step time. A drip that keeps a connection alive but never gets
// on is stopped by this rule; the stall rule (nothing received at all) is the window's.
constexpr qint64 DefaultProgressStepMs = 5 * 60 * 1000;

class ProgressWatch {
public:
    explicit ProgressWatch(qint64 stepMs = DefaultProgressStepMs) : m_stepMs(stepMs) {}

    // Takes a report at the given time (ms since the job began); false once the download
    // failed the rule.
    bool Report(qint64 nowMs, qint64 received, qint64 total);

    // Bytes per second since the job began, 0 before any time has passed.
    double Rate(qint64 nowMs) const;

    qint64 StepMs() const { return m_stepMs; }

private:
    qint64 Step(qint64 received, qint64 total) const;

    qint64 m_stepMs;
    qint64 m_lastStep = -1;
    qint64 m_lastStepAtMs = 0;
    qint64 m_received = 0;
};

// " (12.5 KB/s)": the rate that the progress line of a running download ends with.
QString RateText(double bytesPerSecond);

// The refusal when the rule stopped a download; it names the step time.
QString TooSlowText(qint64 stepMs);
