// Standard MIDI files read back for checking: the music layer checks every file on the game
// thread before the synthesiser sees it, and the tools and tests read the same summary.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a check needs to know about a file.
struct MidiSummary {
    int format = 0;
    int trackCount = 0;
    double seconds = 0;            // up to the last end-of-track, tempo changes applied
    int notesPerChannel[16] = {};  // note-ons with velocity > 0
    int distinctPitches = 0;       // over the melodic channels
    double lastNoteOffSeconds = 0; // when the last sounding note ends
};

// Parses a standard MIDI file held in memory. Returns false (with a reason) when it is not a
// well-formed file: bad chunk headers, lengths past the end, running status without a status,
// truncated events.
bool ReadMidiSummary(const std::vector<uint8_t>& data, MidiSummary& summary, std::string& error);
