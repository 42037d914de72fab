// Reading standard MIDI files: their events and their summary; see midi.h.
#include "platform/midi.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// Decodes MIDI bytes into events in a single pass and derives a summary from them. ReadMidiEvents
// checks the header, then gives each track chunk its own Reader, whose end is the chunk's end, and
// passes every complete event to a callback. ReadMidiSummary is one such callback plus the
// arithmetic that turns ticks into seconds. A Reader never throws: a read past the end clears ok
// and yields 0, so callers must test ok before they use what they read.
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
    // Seven bits per byte, highest first, with the top bit set on all but the last: 0x81 0x48
    // gives 1 * 128 + 72 = 200. A fourth byte that still has the top bit set is an error.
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

// Big-endian number of up to four bytes. It checks no bounds, so the caller must know that at +
// bytes lies within d.
uint32_t Big(const std::vector<uint8_t>& d, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | d[at + i];
    return v;
}

} // namespace

bool ReadMidiEvents(const std::vector<uint8_t>& data, MidiFileLayout& layout,
                    const std::function<void(const MidiFileEvent&)>& onEvent, std::string& error) {
    layout = MidiFileLayout{};
    if (data.size() < 14 || Big(data, 0, 4) != 0x4D546864 || Big(data, 4, 4) != 6) {
        error = "no MThd header";
        return false;
    }
    layout.format = static_cast<int>(Big(data, 8, 2));
    int declaredTracks = static_cast<int>(Big(data, 10, 2));
    layout.division = static_cast<int>(Big(data, 12, 2));
    // A set top bit means SMPTE time rather than ticks per quarter note. Refusing zero also keeps
    // the divisions in ReadMidiSummary defined.
    if (layout.division <= 0 || (layout.division & 0x8000)) {
        error = "unsupported time division";
        return false;
    }
    size_t at = 14;
    while (at < data.size()) {
        if (at + 8 > data.size()) {
            error = "truncated chunk header";
            return false;
        }
        uint32_t id = Big(data, at, 4), length = Big(data, at + 4, 4);
        // Compared by subtraction, which cannot wrap because the check above guarantees at + 8 <=
        // data.size().
        if (length > data.size() - at - 8) {
            error = "chunk longer than the file";
            return false;
        }
        if (id != 0x4D54726B) { // unknown chunks are skipped
            at += 8 + length;
            continue;
        }
        const int track = layout.trackCount++;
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
                // The byte was already the first data byte of a message under running status, so
                // it is put back to be read again as data1.
                --r.pos;
            }
            MidiFileEvent event;
            event.track = track;
            event.tick = tick;
            event.status = status;
            if (status == 0xFF) {
                event.metaType = r.Byte();
                uint32_t len = r.VarLen();
                // Leaving the loop here keeps ended false, so the check after it reports a
                // truncated track.
                if (!r.ok || len > r.end - r.pos) break;
                event.body = std::span<const uint8_t>(data.data() + r.pos, len);
                if (event.metaType == 0x2F) ended = true;
                r.pos += len;
                status = 0; // meta and sysex events cancel running status
            } else if (status == 0xF0 || status == 0xF7) {
                uint32_t len = r.VarLen();
                if (!r.ok || len > r.end - r.pos) break;
                event.body = std::span<const uint8_t>(data.data() + r.pos, len);
                r.pos += len;
                status = 0;
            } else {
                int kind = status & 0xF0;
                event.data1 = r.Byte();
                if (kind != 0xC0 && kind != 0xD0) event.data2 = r.Byte();
                if (!r.ok) break;
            }
            onEvent(event);
        }
        if (!r.ok || !ended) {
            error = "truncated track";
            return false;
        }
        // Moves by the declared length, not by r.pos, so bytes after the end-of-track event are
        // skipped.
        at += 8 + length;
    }
    if (layout.trackCount != declaredTracks || layout.trackCount == 0) {
        error = "track count does not match the header";
        return false;
    }
    return true;
}

// The counts go straight into summary during the walk, so after a failure it may hold part of
// them.
bool ReadMidiSummary(const std::vector<uint8_t>& data, MidiSummary& summary, std::string& error) {
    summary = MidiSummary{};
    // Tempo map (tick -> microseconds per quarter) gathered from all tracks, then applied.
    std::map<int64_t, uint32_t> tempos;
    int64_t lastTick = 0, lastNoteOffTick = 0;
    std::set<int> pitches;
    auto count = [&](const MidiFileEvent& event) {
        if (event.status == 0xFF) {
            // The three bytes are microseconds per quarter note, high byte first: 07 A1 20 is
            // 500000. Of two tempos at one tick, the later in the file wins.
            if (event.metaType == 0x51 && event.body.size() == 3)
                tempos[event.tick] = (uint32_t(event.body[0]) << 16) |
                                     (uint32_t(event.body[1]) << 8) | event.body[2];
            if (event.metaType == 0x2F) lastTick = std::max(lastTick, event.tick);
            return;
        }
        if (event.status == 0xF0 || event.status == 0xF7) return;
        int kind = event.status & 0xF0, channel = event.status & 0x0F;
        if (kind == 0x90 && event.data2 > 0) {
            ++summary.notesPerChannel[channel];
            // Channel index 9 is percussion, where the note number picks a drum rather than a
            // pitch.
            if (channel != 9) pitches.insert(event.data1);
        }
        // A note-on with velocity 0 counts as a note-off.
        if (kind == 0x80 || (kind == 0x90 && event.data2 == 0))
            lastNoteOffTick = std::max(lastNoteOffTick, event.tick);
    };
    MidiFileLayout layout;
    if (!ReadMidiEvents(data, layout, count, error)) return false;
    summary.format = layout.format;
    summary.trackCount = layout.trackCount;
    const int division = layout.division;
    // Adds up the stretches between tempo changes before t, starting from the standard default of
    // 500000 (120 beats a minute). With division 480 and a change to 250000 at tick 480, tick 960
    // is 0.5 + 0.25 = 0.75 s.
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
