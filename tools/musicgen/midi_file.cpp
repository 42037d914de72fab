// Standard MIDI file writing and summary reading; see midi_file.h.
#include "midi_file.h"

#include "platform/file_replace.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

// Turns notes, controllers, tempo and names into raw MIDI messages stamped with absolute ticks,
// then serialises the tracks as one format 1 file. Calls may add events in any tick order, because
// sorting and the change to delta times wait until WriteMidiFile. An order value on each event
// settles ties at one tick.
void MidiTrack::Note(int64_t tick, int64_t length, int channel, int note, int velocity) {
    note = std::clamp(note, 0, 127);
    velocity = std::clamp(velocity, 1, 127);
    // With length 0 the note-off would share the note-on's tick, sort ahead of it and leave the
    // note sounding.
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
    // Microseconds per quarter note in three bytes: 120 bpm gives 500000, written 07 A1 20. Tempos
    // below about 3.6 bpm would not fit.
    uint32_t us = static_cast<uint32_t>(std::lround(60000000.0 / quarterBpm));
    events.push_back({tick, 0, {0xFF, 0x51, 3, uint8_t(us >> 16), uint8_t(us >> 8), uint8_t(us)}});
}

void MidiTrack::TimeSignature(int64_t tick, int numerator, int denominatorPower) {
    events.push_back(
        {tick, 0, {0xFF, 0x58, 4, uint8_t(numerator), uint8_t(denominatorPower), 24, 8}});
}

void MidiTrack::TrackName(const std::string& name) {
    // The cap at 127 keeps the length field to a single byte; 128 would need a two-byte
    // variable-length number.
    std::vector<uint8_t> bytes = {0xFF, 0x03, uint8_t(std::min<size_t>(name.size(), 127))};
    bytes.insert(bytes.end(), name.begin(), name.begin() + bytes[2]);
    events.push_back({0, 0, bytes});
}

void MidiTrack::Marker(int64_t tick, const std::string& name) {
    std::vector<uint8_t> bytes = {0xFF, 0x06, uint8_t(std::min<size_t>(name.size(), 127))};
    bytes.insert(bytes.end(), name.begin(), name.begin() + bytes[2]);
    events.push_back({tick, 0, bytes});
}

// Collects seven bits at a time from the low end, then emits them in reverse with the high bit set
// on all but the last byte. 480 becomes 83 60. Ten bytes are enough for 64 bits.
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
        // Stability keeps events with equal tick and order in the sequence they were added.
        std::stable_sort(events.begin(), events.end(), [](const MidiEvent& a, const MidiEvent& b) {
            return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
        });
        std::vector<uint8_t> body;
        int64_t now = 0;
        for (const MidiEvent& e : events) {
            // The delta is passed as unsigned, so ticks must not be negative; the sort rules out
            // steps backwards.
            PutVarLen(body, e.tick - now);
            now = e.tick;
            body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        }
        // Pads the end-of-track event out to the common end. The difference cannot be negative,
        // since end covers every event tick.
        PutVarLen(body, end - now);
        body.insert(body.end(), {0xFF, 0x2F, 0x00});
        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        PutBig(out, static_cast<uint32_t>(body.size()), 4);
        out.insert(out.end(), body.begin(), body.end());
    }
    std::string error;
    if (!ReplaceFile(path, std::string(out.begin(), out.end()), error))
        throw std::runtime_error(error);
}
