// Standard MIDI files read back for checking: the music layer checks every file on the game
// thread before the synthesiser sees it, and the tools and tests read the same events.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// The header of a file and what its chunks held.
struct MidiFileLayout {
    int format = 0;
    int division = 0;   // ticks per quarter note
    int trackCount = 0; // MTrk chunks, as many as the header declares
};

// One event of a track, running status resolved. Every track's last event is its end of track
// (meta type 0x2F).
struct MidiFileEvent {
    int track = 0;      // the MTrk chunk it stands in, counted from zero
    int64_t tick = 0;   // from the start of its track
    uint8_t status = 0; // 0xFF meta, 0xF0 or 0xF7 sysex, else the status of a channel message
    uint8_t data1 = 0;  // channel messages: the data bytes; data2 stays 0 for program change
    uint8_t data2 = 0;  // and channel pressure, which have one
    uint8_t metaType = 0;
    std::span<const uint8_t> body; // meta and sysex: the bytes after the length, inside the file
};

// Walks a standard MIDI file held in memory and hands each event of all its tracks to onEvent
// in file order, keeping none (so a check of a large file costs no memory of its own); unknown
// chunks are skipped. Returns false (with a reason) when it is not a well-formed file: bad chunk
// headers, lengths past the end, running status without a status, truncated events, a track
// without an end, a track count other than the header's. Every read is bounded by its chunk.
// On failure onEvent has seen the events read before the fault.
bool ReadMidiEvents(const std::vector<uint8_t>& data, MidiFileLayout& layout,
                    const std::function<void(const MidiFileEvent&)>& onEvent, std::string& error);

// What a check needs to know about a file.
struct MidiSummary {
    int format = 0;
    int trackCount = 0;
    double seconds = 0;            // up to the last end-of-track, tempo changes applied
    int notesPerChannel[16] = {};  // note-ons with velocity > 0
    int distinctPitches = 0;       // over the melodic channels
    double lastNoteOffSeconds = 0; // when the last sounding note ends
};

// Parses a standard MIDI file held in memory. Returns false (with ReadMidiEvents' reason) when
// it is not a well-formed file.
bool ReadMidiSummary(const std::vector<uint8_t>& data, MidiSummary& summary, std::string& error);
