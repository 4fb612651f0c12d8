/*
 * Writes sounds for tests and analyses the interleaved float stereo capture that the player's
 * output went to. writeTone produces sine tones in four containers, writeSparseWav takes its
 * header and patches in larger sizes, and alarmWav supplies the built-in alarm's bytes. heard
 * reads the capture's left channel and splits it into bursts of sound. Heard::hz and holds then
 * check each burst's pitch with a 5 Hz Goertzel sweep (dominantHz over powerAt).
 */
#include "support/SoundSamples.h"

#include "art/Art.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <sndfile.h>
#include <string>

namespace testsupport::sound {

namespace {

// Writes the value little-endian, least significant byte first, which is the byte order RIFF/WAV
// headers use.
void put32(QByteArray& out, quint32 v) {
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}
void put16(QByteArray& out, quint16 v) {
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

} // namespace

std::vector<float> tone(int rate, double hz, double seconds, double amplitude) {
    // The length is rounded to whole samples, so 44100 Hz over 0.2 s gives 8820 samples.
    std::vector<float> samples(std::size_t(std::lround(rate * seconds)));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = float(amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / rate));
    return samples;
}

bool writeTone(const QString& path, Container container, int rate, int channels, double hz,
               double seconds, double amplitude) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    switch (container) {
    case Container::Wav:
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        break;
    case Container::Flac:
        info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
        break;
    case Container::Ogg:
        info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
        break;
    case Container::Mp3:
        info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
        break;
    }
    // sf_open takes the rate, channel count and format from info; a null handle means this
    // combination could not be opened for writing.
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    const std::vector<float> mono = tone(rate, hz, seconds, amplitude);
    std::vector<float> frames;
    frames.reserve(mono.size() * std::size_t(channels));
    // Every channel gets the same mono sample, so two channels interleave as s0 s0 s1 s1 and so
    // on.
    for (const float s : mono)
        frames.insert(frames.end(), std::size_t(channels), s);
    // sf_writef_float counts frames, not samples, so a full write returns the mono length whatever
    // the channel count.
    const sf_count_t written = sf_writef_float(file, frames.data(), sf_count_t(mono.size()));
    sf_close(file);
    return written == sf_count_t(mono.size());
}

// Writes a 0.2 s stereo 44.1 kHz tone to a side file, reads it back whole as header plus tone, and
// deletes the side file.
bool writeSparseWav(const QString& path, qint64 bytes) {
    const QString tonePath = path + QStringLiteral(".tone");
    if (!writeTone(tonePath, Container::Wav, 44100, 2, 440, 0.2))
        return false;
    QFile tone(tonePath);
    if (!tone.open(QIODevice::ReadOnly))
        return false;
    QByteArray header = tone.readAll();
    tone.remove();
    const qsizetype data = header.indexOf("data");
    // Sizes must fit the 32-bit RIFF fields, and the file may not be shorter than the tone already
    // written.
    if (data < 0 || bytes > 0xFFFFFFFFll || bytes < header.size())
        return false;
    // RIFF size excludes the "RIFF" id and its own field (8 bytes); the data size excludes
    // everything up to the end of the data chunk's id and size. With "data" at 36 and 1000 bytes,
    // that gives 992 and 956.
    const quint32 riffSize = quint32(bytes - 8);
    const quint32 dataSize = quint32(bytes - data - 8);
    for (int i = 0; i < 4; ++i) {
        header[4 + i] = char((riffSize >> (8 * i)) & 0xFF);
        header[data + 4 + i] = char((dataSize >> (8 * i)) & 0xFF);
    }
    QFile file(path);
    // resize lengthens the file beyond the written tone, and that extension reads back as zero
    // bytes.
    return file.open(QIODevice::WriteOnly) && file.write(header) == header.size() &&
           file.resize(bytes);
}

// The program's embedded WAVE.1.wav is used when art::data finds it; otherwise one is synthesised.
QByteArray alarmWav() {
    const QByteArray own = art::data(u"WAVE.1.wav");
    if (!own.isEmpty())
        return own;
    constexpr int rate = 11025;
    constexpr int count = 5200;
    QByteArray wav;
    wav.append("RIFF");
    // 36 covers "WAVE" (4), the fmt chunk (8 + 16) and the data chunk header (8).
    put32(wav, 36 + count);
    wav.append("WAVEfmt ");
    put32(wav, 16);
    // PCM, one channel, sample rate, byte rate equal to the rate, block align 1 and 8 bits: one
    // byte per frame.
    put16(wav, 1);
    put16(wav, 1);
    put32(wav, rate);
    put32(wav, rate);
    put16(wav, 1);
    put16(wav, 8);
    wav.append("data");
    put32(wav, count);
    // 5200 samples at 11025 Hz is about 472 ms. The first burst is at full level from 1.5 ms to 65
    // ms and fades out by 100 ms; the second starts at 135 ms and decays linearly to nothing at
    // 430 ms.
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / rate;
        double level = 0;
        if (t > 0.0015 && t < 0.1)
            level = t < 0.065 ? 1.0 : (0.1 - t) / 0.035;
        else if (t > 0.135 && t < 0.43)
            level = (0.43 - t) / 0.295;
        const double phase = std::sin(2 * std::numbers::pi * 445 * t);
        // A sine scaled by 3 and clipped to ±1 is flat-topped, which makes it a square-ish wave.
        const double square = std::clamp(3 * phase, -1.0, 1.0);
        // Unsigned 8-bit audio centres on 128, and a swing of 120 keeps samples within 8..248.
        wav.append(char(std::clamp(int(std::lround(128 + 120 * level * square)), 0, 255)));
    }
    return wav;
}

std::vector<float> readCaptureLeft(const QString& path, std::vector<float>* right) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // A frame is one left and one right float, and integer division drops a trailing partial
    // frame. An unopenable file gives an empty result.
    const std::size_t frames = std::size_t(bytes.size()) / (2 * sizeof(float));
    const float* data = reinterpret_cast<const float*>(bytes.constData());
    std::vector<float> left(frames);
    if (right)
        right->resize(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        left[i] = data[2 * i];
        if (right)
            (*right)[i] = data[2 * i + 1];
    }
    return left;
}

std::vector<Burst> bursts(const std::vector<float>& samples, int rate, double gapMs,
                          double threshold) {
    // At 48 kHz a window is 480 samples, and the default 200 ms gap is 20 windows.
    const std::size_t window = std::size_t(rate / 100);
    const std::size_t gapWindows = std::size_t(gapMs / 10);
    std::vector<Burst> found;
    // Starting as if a whole gap had passed lets the first loud window open a burst.
    std::size_t quiet = gapWindows;
    for (std::size_t w = 0; (w + 1) * window <= samples.size(); ++w) {
        double sum = 0;
        double peak = 0;
        for (std::size_t i = w * window; i < (w + 1) * window; ++i) {
            sum += double(samples[i]) * samples[i];
            peak = std::max(peak, double(std::fabs(samples[i])));
        }
        const double ms = double(w * window) * 1000.0 / rate;
        // Only complete windows are measured. A window whose RMS is under the threshold counts as
        // silence.
        if (std::sqrt(sum / double(window)) < threshold) {
            ++quiet;
            continue;
        }
        // A new burst starts only after a full gap of quiet windows; shorter silences are merged
        // into the current burst, which extends its end.
        if (quiet >= gapWindows || found.empty())
            found.push_back({ms, ms + 10, peak});
        found.back().endMs = ms + 10;
        found.back().peak = std::max(found.back().peak, peak);
        quiet = 0;
    }
    return found;
}

double powerAt(const std::vector<float>& samples, std::size_t from, std::size_t count, double hz,
               int rate) {
    // Goertzel recurrence with coefficient 2cos(2πf/rate). Dividing the final power by n² makes
    // results from different lengths comparable.
    const double coefficient = 2 * std::cos(2 * std::numbers::pi * hz / rate);
    double s1 = 0, s2 = 0;
    const std::size_t end = std::min(samples.size(), from + count);
    for (std::size_t i = from; i < end; ++i) {
        const double s0 = samples[i] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // An empty or out-of-range span counts as length 1, which avoids a division by zero.
    const double n = double(std::max<std::size_t>(1, end - std::min(end, from)));
    return (s1 * s1 + s2 * s2 - coefficient * s1 * s2) / (n * n);
}

double dominantHz(const std::vector<float>& samples, std::size_t from, std::size_t count, int rate,
                  double lowHz, double highHz) {
    double best = 0;
    double bestHz = 0;
    // The strict > keeps the lowest of equal powers; if every power is zero, the result is 0.
    for (double hz = lowHz; hz <= highHz; hz += 5) {
        const double p = powerAt(samples, from, count, hz, rate);
        if (p > best) {
            best = p;
            bestHz = hz;
        }
    }
    return bestHz;
}

double Heard::hz(std::size_t i, double afterMs, double overMs) const {
    // Times convert at 48 frames per ms, so the defaults examine 2400 samples starting 2 ms into
    // the burst.
    return dominantHz(left, frameAt(bursts[i].startMs + afterMs), frameAt(overMs));
}

Heard heard(const QString& capture, double threshold) {
    Heard result{readCaptureLeft(capture), {}};
    result.bursts = bursts(result.left, 48000, 200, threshold);
    return result;
}

testing::AssertionResult holds(const Heard& heard, std::size_t count,
                               std::initializer_list<std::size_t> alarms) {
    // The burst list is built first so that either failure message shows what was heard.
    std::string seen;
    for (std::size_t i = 0; i < heard.bursts.size(); ++i) {
        seen += " [" + std::to_string(int(heard.bursts[i].startMs)) + "-" +
                std::to_string(int(heard.bursts[i].endMs)) + " ms, " +
                std::to_string(int(heard.hz(i))) + " Hz]";
    }
    if (heard.bursts.size() != count) {
        return testing::AssertionFailure()
               << heard.bursts.size() << " burst(s) where " << count << " were expected ("
               << heard.left.size() / 48 << " ms captured):" << seen;
    }
    for (const std::size_t i : alarms) {
        // An alarm burst passes if its pitch is within 15 Hz of 445 Hz.
        if (std::abs(heard.hz(i) - 445) > 15)
            return testing::AssertionFailure()
                   << "burst " << i << " is not the alarm's 445 Hz tone:" << seen;
    }
    return testing::AssertionSuccess();
}

} // namespace testsupport::sound
