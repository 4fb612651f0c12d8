#pragma once
// How long the event loop was held at most: the longest gap between the beats of a 2 ms timer
// since the last Reset.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>

namespace bench {

class Heartbeat {
public:
    Heartbeat() {
        m_clock.start();
        m_beat.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_beat, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
        m_beat.start(2);
        Reset();
    }

    void Reset() {
        m_last = m_clock.nsecsElapsed();
        m_longest = 0;
    }
    double LongestMs() const { return double(m_longest) / 1e6; }

private:
    QElapsedTimer m_clock;
    QTimer m_beat;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

} // namespace bench
