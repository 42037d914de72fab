// Standard MIDI file writing and summary reading; see midi_file.h.
#include "midi_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>

void MidiTrack::Note(int64_t tick, int64_t length, int channel, int note, int velocity) {
    note = std::clamp(note, 0, 127);
    velocity = std::clamp(velocity, 1, 127);
    length = std::max<int64_t>(length, 1);
    events.push_back({tick, 2, {uint8_t(0x90 | channel), uint8_t(note), uint8_t(velocity)}});
    events.push_back({tick + length, 0, {uint8_t(0x80 | channel), uint8_t(note), 0}});
    endTick = std::max(endTick, tick + length);
}

void MidiTrack::Program(int64_t tick, int channel, int program) {
    events.push_back({tick, 1, {uint8_t(0xC0 | channel), uint8_t(program)}});
}

void MidiTrack::Controller(int64_t tick, int channel, int controller, int value) {
    events.push_back({tick, 1, {uint8_t(0xB0 | channel), uint8_t(controller), uint8_t(value)}});
}

void MidiTrack::Tempo(int64_t tick, double quarterBpm) {
    uint32_t us = static_cast<uint32_t>(std::lround(60000000.0 / quarterBpm));
    events.push_back({tick, 0, {0xFF, 0x51, 3, uint8_t(us >> 16), uint8_t(us >> 8), uint8_t(us)}});
}

void MidiTrack::TimeSignature(int64_t tick, int numerator, int denominatorPower) {
    events.push_back(
        {tick, 0, {0xFF, 0x58, 4, uint8_t(numerator), uint8_t(denominatorPower), 24, 8}});
}

void MidiTrack::TrackName(const std::string& name) {
    std::vector<uint8_t> bytes = {0xFF, 0x03, uint8_t(std::min<size_t>(name.size(), 127))};
    bytes.insert(bytes.end(), name.begin(), name.begin() + bytes[2]);
    events.push_back({0, 0, bytes});
}

static void PutVarLen(std::vector<uint8_t>& out, uint64_t v) {
    uint8_t buf[10];
    int n = 0;
    buf[n++] = v & 0x7F;
    while (v >>= 7) buf[n++] = 0x80 | (v & 0x7F);
    while (n) out.push_back(buf[--n]);
}

static void PutBig(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(uint8_t(v >> (8 * i)));
}

void WriteMidiFile(const std::string& path, const std::vector<MidiTrack>& tracks) {
    int64_t end = 0;
    for (const MidiTrack& t : tracks) {
        end = std::max(end, t.endTick);
        for (const MidiEvent& e : t.events) end = std::max(end, e.tick);
    }
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    PutBig(out, static_cast<uint32_t>(tracks.size()), 2);
    PutBig(out, kTicksPerQuarter, 2);
    for (const MidiTrack& t : tracks) {
        std::vector<MidiEvent> events = t.events;
        std::stable_sort(events.begin(), events.end(), [](const MidiEvent& a, const MidiEvent& b) {
            return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
        });
        std::vector<uint8_t> body;
        int64_t now = 0;
        for (const MidiEvent& e : events) {
            PutVarLen(body, e.tick - now);
            now = e.tick;
            body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        }
        PutVarLen(body, end - now);
        body.insert(body.end(), {0xFF, 0x2F, 0x00});
        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        PutBig(out, static_cast<uint32_t>(body.size()), 4);
        out.insert(out.end(), body.begin(), body.end());
    }
    std::string temp = path + ".tmp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(out.data()),
                   static_cast<std::streamsize>(out.size()));
        if (!file) throw std::runtime_error("cannot write " + temp);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0)
        throw std::runtime_error("cannot rename " + temp + " to " + path);
}

namespace {

struct Reader {
    const std::vector<uint8_t>& data;
    size_t pos;
    size_t end;
    bool ok = true;
    uint8_t Byte() {
        if (pos >= end) {
            ok = false;
            return 0;
        }
        return data[pos++];
    }
    uint32_t VarLen() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t b = Byte();
            v = (v << 7) | (b & 0x7F);
            if (!(b & 0x80)) return v;
        }
        ok = false;
        return 0;
    }
};

uint32_t Big(const std::vector<uint8_t>& d, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | d[at + i];
    return v;
}

} // namespace

bool ReadMidiSummary(const std::vector<uint8_t>& data, MidiSummary& summary, std::string& error) {
    summary = MidiSummary{};
    if (data.size() < 14 || Big(data, 0, 4) != 0x4D546864 || Big(data, 4, 4) != 6) {
        error = "no MThd header";
        return false;
    }
    summary.format = static_cast<int>(Big(data, 8, 2));
    int declaredTracks = static_cast<int>(Big(data, 10, 2));
    int division = static_cast<int>(Big(data, 12, 2));
    if (division <= 0 || (division & 0x8000)) {
        error = "unsupported time division";
        return false;
    }
    // Tempo map (tick -> microseconds per quarter) gathered from all tracks, then applied.
    std::map<int64_t, uint32_t> tempos;
    int64_t lastTick = 0, lastNoteOffTick = 0;
    std::set<int> pitches;
    size_t at = 14;
    while (at < data.size()) {
        if (at + 8 > data.size()) {
            error = "truncated chunk header";
            return false;
        }
        uint32_t id = Big(data, at, 4), length = Big(data, at + 4, 4);
        if (length > data.size() - at - 8) {
            error = "chunk longer than the file";
            return false;
        }
        if (id != 0x4D54726B) { // unknown chunks are skipped
            at += 8 + length;
            continue;
        }
        ++summary.trackCount;
        Reader r{data, at + 8, at + 8 + length};
        int64_t tick = 0;
        uint8_t status = 0;
        bool ended = false;
        while (r.ok && r.pos < r.end && !ended) {
            tick += r.VarLen();
            uint8_t b = r.Byte();
            if (b & 0x80) {
                status = b;
            } else {
                if (!status) {
                    error = "running status without a status byte";
                    return false;
                }
                --r.pos;
            }
            if (status == 0xFF) {
                uint8_t type = r.Byte();
                uint32_t len = r.VarLen();
                if (!r.ok || len > r.end - r.pos) break;
                if (type == 0x51 && len == 3) tempos[tick] = Big(data, r.pos, 3);
                if (type == 0x2F) ended = true;
                r.pos += len;
                status = 0;
            } else if (status == 0xF0 || status == 0xF7) {
                uint32_t len = r.VarLen();
                if (!r.ok || len > r.end - r.pos) break;
                r.pos += len;
                status = 0;
            } else {
                int kind = status & 0xF0, channel = status & 0x0F;
                uint8_t d1 = r.Byte();
                uint8_t d2 = (kind == 0xC0 || kind == 0xD0) ? 0 : r.Byte();
                if (kind == 0x90 && d2 > 0) {
                    ++summary.notesPerChannel[channel];
                    if (channel != 9) pitches.insert(d1);
                }
                if (kind == 0x80 || (kind == 0x90 && d2 == 0))
                    lastNoteOffTick = std::max(lastNoteOffTick, tick);
            }
        }
        if (!r.ok || !ended) {
            error = "truncated track";
            return false;
        }
        lastTick = std::max(lastTick, tick);
        at += 8 + length;
    }
    if (summary.trackCount != declaredTracks || summary.trackCount == 0) {
        error = "track count does not match the header";
        return false;
    }
    auto secondsAt = [&](int64_t t) {
        double seconds = 0;
        int64_t from = 0;
        uint32_t us = 500000;
        for (const auto& [tempoTick, tempo] : tempos) {
            if (tempoTick >= t) break;
            seconds += (tempoTick - from) * (us / 1e6) / division;
            from = tempoTick;
            us = tempo;
        }
        return seconds + (t - from) * (us / 1e6) / division;
    };
    summary.seconds = secondsAt(lastTick);
    summary.lastNoteOffSeconds = secondsAt(lastNoteOffTick);
    summary.distinctPitches = static_cast<int>(pitches.size());
    return true;
}
