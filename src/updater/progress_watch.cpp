#include "updater/progress_watch.h"

#include <QCoreApplication>

qint64 ProgressWatch::Step(qint64 received, qint64 total) const
{
    if (total > 0)
        return received * 100 / total;
    return received >> 20;
}

bool ProgressWatch::Report(qint64 nowMs, qint64 received, qint64 total)
{
    m_received = received;
    const qint64 step = Step(received, total);
    if (step != m_lastStep) {
        m_lastStep = step;
        m_lastStepAtMs = nowMs;
        return true;
    }
    return nowMs - m_lastStepAtMs < m_stepMs;
}

double ProgressWatch::Rate(qint64 nowMs) const
{
    return nowMs > 0 ? m_received * 1000.0 / nowMs : 0.0;
}

QString RateText(double bytesPerSecond)
{
    return QStringLiteral(" (%1 KB/s)").arg(bytesPerSecond / 1024.0, 0, 'f', 1);
}

QString TooSlowText(qint64 stepMs)
{
    if (stepMs >= 60000 && stepMs % 60000 == 0)
        return QCoreApplication::translate(
                   "Messages", "%1분 동안 다운로드가 거의 나아가지 않아 멈췄습니다. 인터넷 연결을 확인하고 다시 시도하세요")
            .arg(stepMs / 60000);
    return QCoreApplication::translate(
               "Messages", "%1초 동안 다운로드가 거의 나아가지 않아 멈췄습니다. 인터넷 연결을 확인하고 다시 시도하세요")
        .arg(QString::number(stepMs / 1000.0, 'g', 3));
}
