/*
 * Each command updates TimerState and Phase, switches the tick source on or off and calls repaint.
 * Tick counts one second per call, down towards expiry or up as a stopwatch. At zero it sets
 * TimeUp and calls the expiry handler, which may call RestartLoop to count down again from
 * LoopSeconds. SplitTime rebuilds hours, minutes and seconds from TotalSeconds after each change.
 */
#include "engine/TimerEngine.h"

#include <utility>

namespace engine {

TimerEngine::TimerEngine(TickSource& ticks, std::function<void()> repaint,
                         std::function<void()> expired)
    : m_ticks(ticks)
    , m_repaint(std::move(repaint))
    , m_expired(std::move(expired)) {
}

void TimerEngine::Reset() {
    m_phase = Phase::Stopped;
    m_state.StopwatchMode = false;
    m_ticks.setOn(false);
    clearValue();
}

void TimerEngine::clearValue() {
    m_state.TotalSeconds = 0;
    m_state.Seconds = 0;
    m_state.Minutes = 0;
    m_state.Hours = 0;
}

void TimerEngine::endTimeUp() {
    if (m_phase == Phase::TimeUp)
        m_phase = Phase::Stopped;
}

void TimerEngine::SplitTime() {
    // For example, 3725 seconds gives Hours 1, Minutes 62 - 60 = 2, Seconds 5.
    m_state.Hours = m_state.TotalSeconds / 3600;
    m_state.Minutes = m_state.TotalSeconds / 60 - m_state.Hours * 60;
    m_state.Seconds = m_state.TotalSeconds % 60;
}

void TimerEngine::SetTime(std::uint16_t hours, std::uint16_t minutes, std::uint16_t seconds) {
    endTimeUp();
    // The parts are stored as given: the set-time dialog keeps minutes and seconds below 60.
    m_state.TotalSeconds = seconds + minutes * 60 + hours * 3600;
    m_state.Hours = hours;
    m_state.Minutes = minutes;
    m_state.Seconds = seconds;
    m_repaint();
}

void TimerEngine::StartTimer() {
    endTimeUp();
    if (m_state.TotalSeconds == 0)
        return;
    // RestartLoop counts down again from this value.
    m_state.LoopSeconds = m_state.TotalSeconds;
    // Started again after a pause, a stopwatch goes on counting up.
    m_phase = m_state.StopwatchMode ? Phase::Stopwatch : Phase::CountingDown;
    m_ticks.setOn(true);
    m_repaint();
}

void TimerEngine::PauseTimer() {
    endTimeUp();
    // Only a ticking timer becomes Paused; a stopped one keeps its phase.
    if (m_ticks.isOn())
        m_phase = Phase::Paused;
    m_ticks.setOn(false);
    m_repaint();
}

void TimerEngine::StopAndReset() {
    m_phase = Phase::Stopped;
    m_ticks.setOn(false);
    clearValue();
    m_state.StopwatchMode = false;
    m_repaint();
}

void TimerEngine::StartStopwatch() {
    m_phase = Phase::Stopwatch;
    m_state.StopwatchMode = true;
    clearValue();
    m_repaint();
    m_ticks.setOn(true);
}

void TimerEngine::IncreaseTime(std::int32_t step) {
    endTimeUp();
    // A step that would pass MaxSeconds is dropped whole, not clamped. A total that SetTime
    // already put above MaxSeconds still splits into more than 99 hours; only Hours is capped.
    if (m_state.TotalSeconds + step <= MaxSeconds)
        m_state.TotalSeconds += step;
    SplitTime();
    if (m_state.Hours > 99)
        m_state.Hours = 99;
    m_repaint();
}

void TimerEngine::DecreaseTime(std::int32_t step) {
    endTimeUp();
    if (m_state.TotalSeconds == 0)
        return;
    // A step larger than what is left changes nothing: 30 left with a step of 60 stays 30.
    if (m_state.TotalSeconds >= step)
        m_state.TotalSeconds -= step;
    SplitTime();
    m_repaint();
}

void TimerEngine::Tick() {
    if (m_state.StopwatchMode) {
        m_state.TotalSeconds += 1;
        SplitTime();
        m_repaint();
        return;
    }
    // Zero is shown for one tick before expiry: from 2, ticks give 1, then 0, then time up.
    if (m_state.TotalSeconds <= 0) {
        // The handler switches the ticks off first and may restart the loop; it may also run
        // event loops in which this very function is entered again.
        m_phase = Phase::TimeUp;
        m_expired();
        m_repaint();
        return;
    }
    m_state.TotalSeconds -= 1;
    SplitTime();
    m_repaint();
}

void TimerEngine::RestartLoop() {
    // No repaint here; Tick repaints once the expiry handler returns.
    m_state.TotalSeconds = m_state.LoopSeconds;
    SplitTime();
    m_phase = Phase::CountingDown;
    m_ticks.setOn(true);
}

} // namespace engine
