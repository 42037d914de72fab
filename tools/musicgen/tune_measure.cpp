// Figures of a composed tune; see tune_measure.h.
#include "tune_measure.h"

#include "measure.h"
#include "platform/midi.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <set>
#include <stdexcept>
#include <tuple>

namespace {

// Channels are counted from zero here, as in the low four bits of a status byte. Messages meant
// for people add one.
constexpr int kDrumChannel = 9;
bool IsMelody(int channel) {
    return channel == 0;
}

} // namespace

// Collects the events first, then walks them once to pair note-ons with note-offs and gather
// tempos, markers and controllers. Times in seconds are worked out only after that walk, when
// every tempo change is known. A reader error is thrown as std::runtime_error.
TuneFile ReadTuneFile(const std::vector<uint8_t>& data) {
    MidiFileLayout layout;
    std::vector<MidiFileEvent> events;
    std::string error;
    if (!ReadMidiEvents(
            data, layout, [&](const MidiFileEvent& e) { events.push_back(e); }, error))
        throw std::runtime_error(error);
    TuneFile tune;
    tune.ticksPerQuarter = layout.division;
    // Microseconds per quarter note by tick. The entry at 0 is the MIDI default of 120 beats a
    // minute, which a tempo event at tick 0 overwrites.
    std::map<int64_t, uint32_t> tempos{{0, 500000}};
    bool haveMetre = false;
    tune.barTicks = 4 * tune.ticksPerQuarter;
    // Sounding notes of the current track by channel and pitch: their start and velocity.
    std::map<std::pair<int, int>, std::pair<int64_t, int>> sounding;
    for (const MidiFileEvent& event : events) {
        const int64_t tick = event.tick;
        if (event.status == 0xFF) {
            const std::span<const uint8_t> body = event.body;
            if (event.metaType == 0x51 && body.size() == 3)
                tempos[tick] = (uint32_t(body[0]) << 16) | (body[1] << 8) | body[2];
            else if (event.metaType == 0x58 && body.size() >= 2 && !haveMetre) {
                // The second byte is the power of two of the beat unit, so 6 stands for 64th
                // notes.
                if (body[1] > 6) throw std::runtime_error("odd time signature");
                // The multiplication happens before the shift. For 6/8 at 480 ticks per quarter, 6
                // * 4 * 480 = 11520, shifted right by 3, gives 1440 ticks.
                tune.barTicks = body[0] * 4 * tune.ticksPerQuarter >> body[1];
                haveMetre = tune.barTicks > 0;
            } else if (event.metaType == 0x06)
                tune.markers.push_back({tick, std::string(body.begin(), body.end())});
            else if (event.metaType == 0x2F) {
                // Each track has its own end, so the latest one is kept.
                tune.endTick = std::max(tune.endTick, tick);
                // A note never switched off lasts for ever: mark it past any end.
                for (const auto& [k, v] : sounding)
                    tune.notes.push_back({v.first, INT64_MAX, k.first, k.second, v.second});
                // Without this, a note left on in one track could be ended by a note-off in the
                // next.
                sounding.clear();
            }
            continue;
        }
        if (event.status == 0xF0 || event.status == 0xF7) continue;
        int kind = event.status & 0xF0, channel = event.status & 0x0F;
        int first = event.data1, second = event.data2;
        auto key = std::make_pair(channel, first);
        // A note-on with velocity 0 is a note-off by the MIDI standard. One that matches no
        // sounding note is ignored.
        if (kind == 0x80 || (kind == 0x90 && second == 0)) {
            auto it = sounding.find(key);
            if (it != sounding.end()) {
                tune.notes.push_back({it->second.first, tick, channel, first, it->second.second});
                sounding.erase(it);
            }
        } else if (kind == 0x90) {
            auto it = sounding.find(key);
            if (it != sounding.end()) // a retriggered note ends the one sounding
                tune.notes.push_back({it->second.first, tick, channel, first, it->second.second});
            sounding[key] = {tick, second};
        } else if (kind == 0xB0) {
            tune.controllers.push_back({tick, channel, first, second});
        }
    }
    // Notes were stored in the order they ended. MeasureForm relies on this sort by start, as it
    // takes the first melody note it meets as the earliest.
    std::sort(tune.notes.begin(), tune.notes.end(), [](const TuneNote& a, const TuneNote& b) {
        return std::tie(a.on, a.channel, a.pitch) < std::tie(b.on, b.channel, b.pitch);
    });
    // Adds up the stretches of constant tempo before the tick. With 480 ticks per quarter, 500000
    // from tick 0 and 250000 from tick 960, tick 1440 lies at 1.0 + 0.25 = 1.25 seconds.
    auto secondsAt = [&](int64_t tick) {
        double s = 0;
        auto it = tempos.begin();
        while (it != tempos.end()) {
            auto next = std::next(it);
            int64_t until = next == tempos.end() ? tick : std::min(tick, next->first);
            if (until > it->first)
                s += double(until - it->first) * it->second / 1e6 / tune.ticksPerQuarter;
            if (next == tempos.end() || next->first >= tick) break;
            it = next;
        }
        return s;
    };
    tune.seconds = secondsAt(tune.endTick);
    // Only bars that start before the end get an entry: an end at 3840 with bars of 1920 gives
    // two, at ticks 0 and 1920.
    for (int64_t t = 0; t < tune.endTick; t += tune.barTicks)
        tune.barSeconds.push_back(secondsAt(t));
    return tune;
}

FormFigures MeasureForm(const TuneFile& tune) {
    FormFigures f;
    const int64_t bar = tune.barTicks;
    // Rounds to the nearest bar, so an end a few ticks off the bar line doesn't change the count.
    // With bars of 1920, an end at 15370 still gives 8.
    f.bars = static_cast<int>((tune.endTick + bar / 2) / bar);
    f.sections = static_cast<int>(tune.markers.size());
    for (size_t k = 0; k < tune.markers.size(); ++k) {
        int64_t until = k + 1 < tune.markers.size() ? tune.markers[k + 1].first : tune.endTick;
        int64_t length = (until - tune.markers[k].first + bar / 2) / bar;
        f.form += (k ? ", " : "") + tune.markers[k].second + " " + std::to_string(length);
    }
    // Each bar's contents as a sorted list of (offset in the bar, pitch, length).
    std::map<int64_t, std::vector<std::tuple<int64_t, int, int64_t>>> melody, drums;
    int64_t firstMelody = -1;
    for (const TuneNote& n : tune.notes) {
        int64_t b = n.on / bar;
        if (IsMelody(n.channel)) {
            if (firstMelody < 0) firstMelody = n.on;
            melody[b].push_back({n.on - b * bar, n.pitch, n.off - n.on});
        } else if (n.channel == kDrumChannel) {
            // The length is stored as 0 so that drum bars differing only in how long keys are held
            // count as the same.
            drums[b].push_back({n.on - b * bar, n.pitch, 0});
        }
    }
    // A tune without any melody note counts as silent for all its bars.
    f.silentLeadIn = static_cast<int>(firstMelody < 0 ? f.bars : firstMelody / bar);
    f.melodyBars = static_cast<int>(melody.size());
    // Sorting makes the comparison independent of the order in which notes were added. Bars
    // without notes have no map entry, so an empty bar is not counted as a pattern.
    auto distinct = [](auto& bars) {
        std::set<std::vector<std::tuple<int64_t, int, int64_t>>> seen;
        for (auto& [b, notes] : bars) {
            std::sort(notes.begin(), notes.end());
            seen.insert(notes);
        }
        return static_cast<int>(seen.size());
    };
    f.distinctMelody = distinct(melody);
    f.distinctDrums = distinct(drums);
    for (const TuneController& c : tune.controllers)
        if (c.tick > 0 && (c.controller == 7 || c.controller == 11)) ++f.volumeChanges;
    // Each note adds one at its start and takes one away at its end; the highest running sum is
    // the result. Notes at 0-480 and 480-960 give 1, not 2.
    std::vector<std::pair<int64_t, int>> edges;
    for (const TuneNote& n : tune.notes) edges.push_back({n.on, 1}), edges.push_back({n.off, -1});
    std::sort(edges.begin(), edges.end()); // at one tick the ends come first
    int now = 0;
    for (const auto& e : edges) f.maxNotes = std::max(f.maxNotes, now += e.second);
    return f;
}

// Returns the first fault found, notes before controllers. The never-ended case is tested first
// because INT64_MAX would also pass the test for sounding past the end.
std::string LoopSeamFault(const TuneFile& tune) {
    for (const TuneNote& n : tune.notes) {
        if (n.off == INT64_MAX)
            return "note " + std::to_string(n.pitch) + " on channel " +
                   std::to_string(n.channel + 1) + " is never switched off";
        if (n.off > tune.endTick)
            return "note " + std::to_string(n.pitch) + " on channel " +
                   std::to_string(n.channel + 1) + " sounds past the end";
    }
    // The value each controller has at the first tick, and the value it has at the end.
    std::map<std::pair<int, int>, int> start, end;
    // Later events overwrite earlier ones, so the last in the list counts. A value set at tick 0
    // enters both maps, and a controller never touched again therefore matches itself. One first
    // set after tick 0 is reported as unset at the start.
    for (const TuneController& c : tune.controllers) {
        auto key = std::make_pair(c.channel, c.controller);
        if (c.tick == 0) start[key] = c.value;
        end[key] = c.value;
    }
    for (const auto& [key, value] : end) {
        if (key.second == 121) continue; // the reset itself
        auto it = start.find(key);
        if (it == start.end() || it->second != value)
            return "controller " + std::to_string(key.second) + " on channel " +
                   std::to_string(key.first + 1) + " ends at " + std::to_string(value) +
                   " but starts " +
                   (it == start.end() ? std::string("unset") : "at " + std::to_string(it->second));
    }
    return "";
}

BandShares MeasureBands(const std::vector<int16_t>& stereo, int rate, double lowHz, double highHz) {
    // Hann windows of 4096 samples, half overlapping, on the mono sum.
    constexpr size_t kWindow = 4096;
    const size_t frames = stereo.size() / 2;
    std::vector<double> window(kWindow);
    for (size_t i = 0; i < kWindow; ++i)
        window[i] = 0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(kWindow));
    double low = 0, high = 0, total = 0;
    std::vector<std::complex<double>> buffer(kWindow);
    // Only whole windows are used, so up to 2047 frames at the end may go unmeasured, and a render
    // under 4096 frames yields no window at all.
    for (size_t start = 0; start + kWindow <= frames; start += kWindow / 2) {
        for (size_t i = 0; i < kWindow; ++i)
            buffer[i] = window[i] * (stereo[2 * (start + i)] + stereo[2 * (start + i) + 1]) / 2.0;
        Fft(buffer);
        // Bin 0 is the constant offset and is left out. The upper half mirrors the lower for real
        // input, so it adds nothing.
        for (size_t k = 1; k < kWindow / 2; ++k) {
            // At 44100 Hz the bins are about 10.77 Hz apart, so a lowHz of 200 takes in bins 1 to
            // 18.
            double hz = double(k) * rate / double(kWindow), power = std::norm(buffer[k]);
            total += power;
            if (hz < lowHz) low += power;
            if (hz > highHz) high += power;
        }
    }
    // Silence or a render too short for one window gives zero shares instead of dividing by zero.
    if (total <= 0) return {};
    return {low / total, high / total};
}

std::vector<double> BarLevels(const std::vector<int16_t>& stereo, int rate,
                              const std::vector<double>& barSeconds) {
    std::vector<double> levels;
    const size_t frames = stereo.size() / 2;
    for (size_t b = 0; b < barSeconds.size(); ++b) {
        // A bar's end is computed just like the next bar's start, so neighbouring bars neither
        // overlap nor leave a gap.
        size_t from = static_cast<size_t>(barSeconds[b] * rate);
        size_t to =
            b + 1 < barSeconds.size() ? static_cast<size_t>(barSeconds[b + 1] * rate) : frames;
        to = std::min(to, frames);
        // The render may be shorter than the tune; the result then has fewer entries than
        // barSeconds. A bar cut off by the end is measured over the part that exists.
        if (to <= from) break;
        double sum = 0;
        for (size_t i = 2 * from; i < 2 * to; ++i) sum += double(stereo[i]) * stereo[i];
        double rms = std::sqrt(sum / double(2 * (to - from))) / 32768.0;
        // The floor keeps the logarithm finite: a silent bar reads -120 dB. A steady sample value
        // of 16384 is half of full scale and reads about -6 dB.
        levels.push_back(20 * std::log10(std::max(rms, 1e-6)));
    }
    return levels;
}

double LoudnessSpread(const std::vector<double>& levels) {
    // Also guards the size() - 1 below, which would wrap around for an empty list.
    if (levels.empty()) return 0;
    std::vector<double> sorted = levels;
    std::sort(sorted.begin(), sorted.end());
    // Takes the nearest entry without interpolating. With 11 levels the two picks are indices 9
    // and 1; with 5 they are 4 and 0, the loudest and quietest bars.
    auto at = [&](double q) {
        return sorted[static_cast<size_t>(std::lround(q * double(sorted.size() - 1)))];
    };
    return at(0.9) - at(0.1);
}
