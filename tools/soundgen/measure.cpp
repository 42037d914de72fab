// Measurements of finished sound; see measure.h.
#include "measure.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <deque>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

uint32_t GetLe(const std::string& s, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<uint32_t>(static_cast<uint8_t>(s[at + i])) << (8 * i);
    return v;
}

// First-order section from the bilinear transform of (b1 s + b0 w) / (s + w).
struct FirstOrder {
    double b0 = 0, b1 = 0, a1 = 0, z = 0;
    FirstOrder(double w, bool highpass) {
        double k = 2.0 * kSampleRate;
        double norm = 1.0 / (k + w);
        if (highpass) {
            b0 = k * norm;
            b1 = -k * norm;
        } else {
            b0 = w * norm;
            b1 = w * norm;
        }
        a1 = (w - k) * norm;
    }
    double Process(double x) {
        double y = b0 * x + z;
        z = b1 * x - a1 * y;
        return y;
    }
};

// The A-weighting curve as six first-order sections (two poles at 20.6 Hz, one each at 107.7 Hz
// and 737.9 Hz, two at 12194 Hz), scaled to unity at 1 kHz.
std::vector<float> AWeighted(const std::vector<float>& x) {
    const double poles[] = {20.598997, 20.598997, 107.65265, 737.86223, 12194.217, 12194.217};
    auto sections = [&] {
        std::vector<FirstOrder> s;
        for (int i = 0; i < 6; ++i) s.emplace_back(2.0 * kPi * poles[i], i < 4);
        return s;
    };
    // Gain at 1 kHz, measured on a settled sine.
    std::vector<FirstOrder> probe = sections();
    double sum = 0;
    const int settle = kSampleRate / 2, span = kSampleRate / 10;
    for (int i = 0; i < settle + span; ++i) {
        double y = std::sin(2.0 * kPi * 1000.0 * i / kSampleRate);
        for (FirstOrder& f : probe) y = f.Process(y);
        if (i >= settle) sum += y * y;
    }
    double gain = 1.0 / std::sqrt(2.0 * sum / span);
    std::vector<FirstOrder> filter = sections();
    std::vector<float> out(x.size());
    for (size_t i = 0; i < x.size(); ++i) {
        double y = x[i];
        for (FirstOrder& f : filter) y = f.Process(y);
        out[i] = static_cast<float>(y * gain);
    }
    return out;
}


// Running sums of the power of both sides, for energies over any span.
std::vector<double> PowerSums(const Clip& clip) {
    std::vector<double> sums(clip.left.size() + 1, 0.0);
    for (size_t i = 0; i < clip.left.size(); ++i)
        sums[i + 1] = sums[i] + 0.5 * (double(clip.left[i]) * clip.left[i] +
                                       double(clip.right[i]) * clip.right[i]);
    return sums;
}

} // namespace

void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        std::complex<double> step = std::polar(1.0, -2.0 * kPi / static_cast<double>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1.0;
            for (size_t k = 0; k < len / 2; ++k) {
                std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

PcmWave ReadPcmWave(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error(path + ": cannot open");
    std::string s((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0)
        throw std::runtime_error(path + ": not a WAV file");
    PcmWave wave;
    int bits = 0;
    size_t at = 12;
    while (at + 8 <= s.size()) {
        std::string id = s.substr(at, 4);
        uint64_t size = GetLe(s, at + 4, 4);
        size_t body = at + 8;
        // espeak-ng leaves the sizes open when it cannot seek; the data then runs to the end.
        if (body + size > s.size()) size = s.size() - body;
        if (id == "fmt " && size >= 16) {
            if (GetLe(s, body, 2) != 1) throw std::runtime_error(path + ": not PCM");
            wave.channels = static_cast<int>(GetLe(s, body + 2, 2));
            wave.rate = static_cast<int>(GetLe(s, body + 4, 4));
            bits = static_cast<int>(GetLe(s, body + 14, 2));
        } else if (id == "data") {
            if (bits != 16 || wave.channels < 1 || wave.channels > 2 || wave.rate <= 0)
                throw std::runtime_error(path + ": unsupported WAV format");
            size_t frames = size / (2 * wave.channels);
            wave.samples.resize(frames * wave.channels);
            for (size_t i = 0; i < wave.samples.size(); ++i)
                wave.samples[i] = static_cast<int16_t>(GetLe(s, body + 2 * i, 2));
            return wave;
        }
        at = body + size + (size & 1);
    }
    throw std::runtime_error(path + ": no data chunk");
}

Clip ClipOfWave(const PcmWave& wave) {
    Clip clip;
    const size_t step = static_cast<size_t>(std::max(1, wave.channels));
    for (size_t i = 0; i + step <= wave.samples.size(); i += step) {
        clip.left.push_back(wave.samples[i] / 32768.0f);
        clip.right.push_back(wave.samples[i + step - 1] / 32768.0f);
    }
    return clip;
}

int ClippedSamples(const PcmWave& wave) {
    return static_cast<int>(std::count_if(wave.samples.begin(), wave.samples.end(),
                                          [](int16_t v) { return v == 32767 || v == -32768; }));
}

double LoudnessDba(const Clip& clip) {
    Clip weighted{AWeighted(clip.left), AWeighted(clip.right)};
    std::vector<double> sums = PowerSums(weighted);
    const size_t window = static_cast<size_t>(Samples(0.02)), n = weighted.left.size();
    std::vector<double> powers;
    for (size_t start = 0; start < n; start += window) {
        size_t end = std::min(n, start + window);
        powers.push_back((sums[end] - sums[start]) / static_cast<double>(end - start));
    }
    if (powers.empty()) return -200.0;
    double loudest = *std::max_element(powers.begin(), powers.end()), sum = 0;
    int count = 0;
    for (double p : powers)
        if (p >= loudest * 0.01) sum += p, ++count;
    return 10.0 * std::log10(std::max(sum / count, 1e-20));
}

double BandShare(const Clip& clip, double lo, double hi) {
    size_t n = 1;
    while (n < clip.left.size()) n <<= 1;
    double inBand = 0, total = 0;
    for (const std::vector<float>* side : {&clip.left, &clip.right}) {
        std::vector<std::complex<double>> spectrum(n);
        std::copy(side->begin(), side->end(), spectrum.begin());
        Fft(spectrum);
        for (size_t k = 1; k < n / 2; ++k) {
            double f = static_cast<double>(k) * kSampleRate / static_cast<double>(n);
            double p = std::norm(spectrum[k]);
            total += p;
            if (f >= lo && f < hi) inBand += p;
        }
    }
    return total > 0 ? inBand / total : 0.0;
}

double EdgeStep(const Clip& clip) {
    const size_t n = clip.left.size(), edge = std::min(n, static_cast<size_t>(Samples(0.00025)));
    double step = 0;
    for (const std::vector<float>* side : {&clip.left, &clip.right})
        for (size_t i = 0; i < edge; ++i)
            step = std::max(
                {step, std::fabs(double((*side)[i])), std::fabs(double((*side)[n - 1 - i]))});
    return step;
}

double DeepestCutDb(const Clip& clip, double& cutAtSeconds) {
    cutAtSeconds = 0;
    std::vector<double> sums = PowerSums(clip);
    const size_t shortSpan = static_cast<size_t>(Samples(0.001));
    const size_t longSpan = static_cast<size_t>(Samples(0.02));
    const size_t n = clip.left.size();
    if (n < shortSpan + longSpan) return 0;
    auto mean = [&](size_t from, size_t span) { return (sums[from + span] - sums[from]) / span; };
    double loudest = 0;
    for (size_t i = 0; i + shortSpan <= n; ++i) loudest = std::max(loudest, mean(i, shortSpan));
    double deepest = 0;
    const size_t held = 10;
    for (size_t i = held * shortSpan; i + longSpan <= n; ++i) {
        // The sound held its level over the 10 ms before the instant: a crackle or a burst of
        // noise that dies in its own few milliseconds is no cut.
        double before = mean(i - shortSpan, shortSpan);
        for (size_t k = 2; k <= held; ++k)
            before = std::min(before, mean(i - k * shortSpan, shortSpan));
        if (before < loudest * 0.001) continue;
        double after = std::max(mean(i, shortSpan), mean(i, longSpan));
        double drop = 10.0 * std::log10(before / std::max(after, 1e-20));
        if (drop > deepest) {
            deepest = drop;
            cutAtSeconds = static_cast<double>(i) / kSampleRate;
        }
    }
    return deepest;
}

// One pass of levelling: gain to the target loudness, then the limiter.
static void LevelOnce(Clip& clip, double targetDba, double peakLimitDb) {
    ScaleDb(clip, targetDba - LoudnessDba(clip));
    // Limiter: each sample needs a gain of at most limit / |x|. A minimum over +-5 ms followed
    // by a moving average over the same span gives a smooth gain that never exceeds what any
    // sample needs, because every averaged value already covers the sample itself.
    const float limit = static_cast<float>(std::pow(10.0, peakLimitDb / 20.0));
    const int n = static_cast<int>(clip.left.size()), radius = Samples(0.005);
    std::vector<float> need(n, 1.0f);
    for (int i = 0; i < n; ++i) {
        float p = std::max(std::fabs(clip.left[i]), std::fabs(clip.right[i]));
        if (p > limit) need[i] = limit / p;
    }
    // Sliding minimum (a queue of rising needs) and running sums keep both passes linear.
    std::vector<float> lowest(n, 1.0f);
    std::deque<int> rising;
    for (int i = 0, next = 0; i < n; ++i) {
        for (; next < n && next <= i + radius; ++next) {
            while (!rising.empty() && need[rising.back()] >= need[next]) rising.pop_back();
            rising.push_back(next);
        }
        while (rising.front() < i - radius) rising.pop_front();
        lowest[i] = need[rising.front()];
    }
    std::vector<double> sums(n + 2 * radius + 2, 0.0);
    for (int j = -radius; j <= n - 1 + radius; ++j)
        sums[j + radius + 1] = sums[j + radius] + lowest[std::clamp(j, 0, n - 1)];
    for (int i = 0; i < n; ++i) {
        double sum = sums[i + 2 * radius + 1] - sums[i];
        float g = static_cast<float>(sum / (2 * radius + 1));
        clip.left[i] *= g;
        clip.right[i] *= g;
    }
}

void NormalizeLoudness(Clip& clip, double targetDba, double peakLimitDb) {
    // The limiter lowers the loudness of peaky clips; a few passes converge on the target.
    for (int pass = 0; pass < 4; ++pass) LevelOnce(clip, targetDba, peakLimitDb);
}
