// Checks of the composed MIDI files next to the program: one per titled track, well formed,
// with all four parts, of the right length, and each different from the others.
#include "platform/midi.h"
#include "shell/tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

std::string TrackPath(int track) {
    return std::string(BRIXELLA_PROGRAM_DIR) + "/music/" + musicTitleTexts[track] + ".mid";
}

std::vector<int> TitledTracks() {
    std::vector<int> tracks;
    for (int t = 1; t < static_cast<int>(musicTitleTexts.size()); ++t)
        if (musicTitleTexts[t][0] != '\0') tracks.push_back(t);
    return tracks;
}

} // namespace

TEST(GeneratedMusic, EveryTitledTrackIsAWellFormedTuneWithMelodyBassChordsAndDrums) {
    std::vector<int> tracks = TitledTracks();
    ASSERT_EQ(tracks.size(), 37u);
    for (int t : tracks) {
        SCOPED_TRACE("track " + std::to_string(t) + " " + musicTitleTexts[t]);
        std::vector<uint8_t> data = ReadAll(TrackPath(t));
        ASSERT_FALSE(data.empty());
        MidiSummary s;
        std::string error;
        ASSERT_TRUE(ReadMidiSummary(data, s, error)) << error;
        EXPECT_EQ(s.format, 1);
        EXPECT_GT(s.notesPerChannel[9], 0) << "drums on channel 10";
        if (t == kTypeBWinTrack) continue; // the fanfare is brass and timpani only
        EXPECT_GT(s.notesPerChannel[0] + s.notesPerChannel[1], 10) << "melody";
        EXPECT_GT(s.notesPerChannel[2], 10) << "chords";
        EXPECT_GT(s.notesPerChannel[3], 4) << "bass";
        EXPECT_GE(s.distinctPitches, 15);
    }
}

TEST(GeneratedMusic, LengthsFitTheirRoles) {
    for (int t : TitledTracks()) {
        SCOPED_TRACE("track " + std::to_string(t));
        MidiSummary s;
        std::string error;
        ASSERT_TRUE(ReadMidiSummary(ReadAll(TrackPath(t)), s, error)) << error;
        if (t == kTypeBWinTrack) {
            EXPECT_GE(s.seconds, 3.0);
            EXPECT_LE(s.seconds, 7.0);
        } else if (t == kIntroTrack) {
            EXPECT_GE(s.seconds, 9.5);
            EXPECT_LE(s.seconds, 13.5);
        } else {
            EXPECT_GE(s.seconds, 60.0);
            EXPECT_LE(s.seconds, 180.0);
            // A repeating tune plays up to its end and no note rings past it, so the repeat
            // joins on the beat without a gap or a hanging note.
            EXPECT_LE(s.lastNoteOffSeconds, s.seconds + 1e-9);
            EXPECT_GT(s.lastNoteOffSeconds, s.seconds - 0.5);
        }
    }
}

TEST(GeneratedMusic, EveryTrackIsDifferent) {
    std::set<std::vector<uint8_t>> seen;
    for (int t : TitledTracks()) EXPECT_TRUE(seen.insert(ReadAll(TrackPath(t))).second) << t;
}

TEST(MidiSummary, RejectsMalformedFiles) {
    std::vector<uint8_t> good = ReadAll(TrackPath(kMenuTrack));
    ASSERT_GT(good.size(), 100u);
    struct Case {
        const char* what;
        std::vector<uint8_t> data;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"not a MIDI file", {'R', 'I', 'F', 'F', 0, 0, 0, 6, 0, 1, 0, 1, 1, 0xE0}});
    cases.push_back(
        {"cut in the middle", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)});
    std::vector<uint8_t> longChunk = good;
    longChunk[14 + 4] = 0x7F; // first track claims a huge length
    cases.push_back({"chunk past the end", longChunk});
    // Header, then one track whose first event is running status with no status before it.
    cases.push_back({"running status without status",
                     {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0,    0,    0, 1,    1,    0xE0, 'M',
                      'T', 'r', 'k', 0,   0, 0, 7, 0, 0x3C, 0x40, 0, 0xFF, 0x2F, 0}});
    cases.push_back(
        {"track without an end", {'M',  'T', 'h', 'd', 0,   0, 0, 6, 0, 0, 0,    1,    1,
                                  0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, 4, 0, 0x90, 0x3C, 0x40}});
    for (const Case& c : cases) {
        MidiSummary s;
        std::string error;
        EXPECT_FALSE(ReadMidiSummary(c.data, s, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    MidiSummary s;
    std::string error;
    EXPECT_TRUE(ReadMidiSummary(good, s, error)) << error;
}
