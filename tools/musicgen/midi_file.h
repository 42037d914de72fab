// Standard MIDI files: building tracks of timed events and writing format 1 files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kTicksPerQuarter = 480;

struct MidiEvent {
    int64_t tick;
    int order; // ties at one tick: note-offs and meta events before note-ons
    std::vector<uint8_t> bytes;
};

struct MidiTrack {
    std::vector<MidiEvent> events;
    int64_t endTick = 0;

    void Note(int64_t tick, int64_t length, int channel, int note, int velocity);
    void Program(int64_t tick, int channel, int program);
    void Controller(int64_t tick, int channel, int controller, int value);
    void Tempo(int64_t tick, double quarterBpm);
    void TimeSignature(int64_t tick, int numerator, int denominatorPower);
    void TrackName(const std::string& name);
    void Marker(int64_t tick, const std::string& name); // a section name, for readers of the file
};

// Writes a format 1 file; every track ends at the same tick (the latest endTick), so that a
// player looping the file restarts on the beat. Throws std::runtime_error on failure.
void WriteMidiFile(const std::string& path, const std::vector<MidiTrack>& tracks);
