// The MIDI walker the music layer and the tune figures share: what it hands on for each event
// of a small file written by hand, and the faults it refuses.
#include "platform/midi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Header(int format, int tracks, int division) {
    return {'M',
            'T',
            'h',
            'd',
            0,
            0,
            0,
            6,
            0,
            uint8_t(format),
            0,
            uint8_t(tracks),
            uint8_t(division >> 8),
            uint8_t(division)};
}

// A chunk with its length filled in, so that the cases below need not count bytes.
void AddChunk(Bytes& file, const char* id, const Bytes& body) {
    file.insert(file.end(), id, id + 4);
    const uint32_t n = static_cast<uint32_t>(body.size());
    file.insert(file.end(), {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)});
    file.insert(file.end(), body.begin(), body.end());
}

std::string Text(std::span<const uint8_t> body) {
    return std::string(body.begin(), body.end());
}

} // namespace

TEST(MidiEvents, ListsEveryEventWithItsTrackTickAndBytes) {
    Bytes file = Header(1, 2, 480);
    AddChunk(file, "MTrk", {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,           // tempo
                            0x00, 0xFF, 0x06, 0x05, 'I',  'n',  't',  'r', 'o', // marker
                            0x83, 0x60, 0xFF, 0x2F, 0x00});                     // end at tick 480
    // Not a track: skipped.
    AddChunk(file, "XFIH", {0xAA, 0xBB});
    AddChunk(file, "MTrk", {0x00, 0xC2, 0x05,                   // program change: one data byte
                            0x00, 0xF0, 0x03, 0x7E, 0x7F, 0xF7, // sysex
                            0x00, 0x92, 0x3C, 0x64,             // note on
                            0x60, 0x40, 0x50,                   // running status, tick 96
                            0x81, 0x70, 0x3C, 0x00,             // note on at velocity 0, tick 336
                            0x00, 0xFF, 0x2F, 0x00,             // end of track
                            0x90, 0x3C, 0x40});                 // past the end of track: not read
    MidiFileLayout layout;
    std::vector<MidiFileEvent> events;
    std::string error;
    ASSERT_TRUE(ReadMidiEvents(
        file, layout, [&](const MidiFileEvent& e) { events.push_back(e); }, error))
        << error;
    EXPECT_EQ(layout.format, 1);
    EXPECT_EQ(layout.division, 480);
    EXPECT_EQ(layout.trackCount, 2);
    ASSERT_EQ(events.size(), 9u);

    EXPECT_EQ(events[0].track, 0);
    EXPECT_EQ(events[0].status, 0xFF);
    EXPECT_EQ(events[0].metaType, 0x51);
    EXPECT_EQ(events[0].body.size(), 3u);
    EXPECT_EQ(events[0].body[0], 0x07);
    EXPECT_EQ(events[0].body[2], 0x20);
    EXPECT_EQ(events[1].metaType, 0x06);
    EXPECT_EQ(Text(events[1].body), "Intro");
    EXPECT_EQ(events[2].tick, 480);
    EXPECT_EQ(events[2].metaType, 0x2F);
    EXPECT_TRUE(events[2].body.empty());

    EXPECT_EQ(events[3].track, 1);
    EXPECT_EQ(events[3].tick, 0);
    EXPECT_EQ(events[3].status, 0xC2);
    EXPECT_EQ(events[3].data1, 5);
    EXPECT_EQ(events[3].data2, 0);
    EXPECT_EQ(events[4].status, 0xF0);
    EXPECT_EQ(events[4].body.size(), 3u);
    EXPECT_EQ(events[4].body[2], 0xF7);
    EXPECT_EQ(events[5].status, 0x92);
    EXPECT_EQ(events[5].data1, 0x3C);
    EXPECT_EQ(events[5].data2, 0x64);
    EXPECT_EQ(events[6].tick, 96);
    EXPECT_EQ(events[6].status, 0x92);
    EXPECT_EQ(events[6].data1, 0x40);
    EXPECT_EQ(events[6].data2, 0x50);
    EXPECT_EQ(events[7].tick, 336);
    EXPECT_EQ(events[7].status, 0x92);
    EXPECT_EQ(events[7].data2, 0);
    EXPECT_EQ(events[8].track, 1);
    EXPECT_EQ(events[8].tick, 336);
    EXPECT_EQ(events[8].metaType, 0x2F);
}

TEST(MidiEvents, RefusesFaultsWithTheirReasons) {
    struct Case {
        const char* what;
        Bytes file;
        const char* reason;
    };
    std::vector<Case> cases;
    cases.push_back({"short header", {'M', 'T', 'h', 'd', 0, 0, 0, 6}, "no MThd header"});
    {
        Bytes file = Header(1, 1, 0);
        AddChunk(file, "MTrk", {0x00, 0xFF, 0x2F, 0x00});
        cases.push_back({"no ticks per quarter", file, "unsupported time division"});
    }
    {
        Bytes file = Header(1, 1, 0xE728); // frames per second: not read
        AddChunk(file, "MTrk", {0x00, 0xFF, 0x2F, 0x00});
        cases.push_back({"SMPTE division", file, "unsupported time division"});
    }
    {
        Bytes file = Header(1, 1, 480);
        AddChunk(file, "MTrk", {0x00, 0xFF, 0x2F, 0x00});
        file.insert(file.end(), {'M', 'T', 'r'});
        cases.push_back({"cut chunk header", file, "truncated chunk header"});
    }
    {
        Bytes file = Header(1, 1, 480);
        AddChunk(file, "MTrk", {0x00, 0xFF, 0x2F, 0x00});
        file[14 + 7] = 9; // one byte more than there is
        cases.push_back({"chunk past the end", file, "chunk longer than the file"});
    }
    {
        // A meta event cancels running status: the data byte after it has no status.
        Bytes file = Header(1, 1, 480);
        AddChunk(file, "MTrk",
                 {0x00, 0x90, 0x3C, 0x40, 0x00, 0xFF, 0x06, 0x01, 'A', 0x10, 0x3C, 0x00, 0x00, 0xFF,
                  0x2F, 0x00});
        cases.push_back(
            {"running status after meta", file, "running status without a status byte"});
    }
    {
        // The sysex claims more than its track holds; the bytes after the track do not count.
        Bytes file = Header(1, 2, 480);
        AddChunk(file, "MTrk", {0x00, 0xF0, 0x05, 0x01, 0x02, 0x03});
        AddChunk(file, "MTrk", {0x00, 0xFF, 0x2F, 0x00});
        cases.push_back({"sysex past its track", file, "truncated track"});
    }
    {
        Bytes file = Header(1, 1, 480);
        AddChunk(file, "MTrk", {0x00, 0x90, 0x3C});
        cases.push_back({"note cut short", file, "truncated track"});
    }
    {
        Bytes file = Header(1, 1, 480);
        AddChunk(file, "MTrk", {0x00, 0x90, 0x3C, 0x40});
        cases.push_back({"no end of track", file, "truncated track"});
    }
    {
        Bytes file = Header(1, 1, 480);
        AddChunk(file, "MTrk",
                 {0x00, 0x90, 0x3C, 0x40, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0x2F, 0x00});
        cases.push_back({"delta of five bytes", file, "truncated track"});
    }
    {
        Bytes file = Header(1, 2, 480);
        AddChunk(file, "MTrk", {0x00, 0xFF, 0x2F, 0x00});
        cases.push_back(
            {"fewer tracks than declared", file, "track count does not match the header"});
    }
    {
        Bytes file = Header(0, 0, 480);
        AddChunk(file, "XFIH", {0x01});
        cases.push_back({"no track at all", file, "track count does not match the header"});
    }
    for (const Case& c : cases) {
        MidiFileLayout layout;
        std::vector<MidiFileEvent> events;
        std::string error;
        EXPECT_FALSE(ReadMidiEvents(
            c.file, layout, [&](const MidiFileEvent& e) { events.push_back(e); }, error))
            << c.what;
        EXPECT_EQ(error, c.reason) << c.what;
        // The summary refuses the same files for the same reasons.
        MidiSummary summary;
        std::string summaryError;
        EXPECT_FALSE(ReadMidiSummary(c.file, summary, summaryError)) << c.what;
        EXPECT_EQ(summaryError, c.reason) << c.what;
    }
}
