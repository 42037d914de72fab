// Checks of the composed MIDI files next to the program: one per titled track, well formed,
// with all four parts, of the right length, and each different from the others; each with a
// form of its own, a melody from the first bar on, varied melody and drums, moving dynamics, a
// seamless loop, and, rendered through the game's music layer, a spectral balance with air on
// top of the lows.
#include "platform/midi.h"
#include "platform/screen.h"
#include "platform/startup.h"
#include "shell/tables.h"
#include "tune_measure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <unistd.h>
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

bool Repeats(int track) {
    return track != kIntroTrack && track != kTypeBWinTrack;
}

TuneFile ReadTune(int track) {
    return ReadTuneFile(ReadAll(TrackPath(track)));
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

TEST(GeneratedMusic, ComposingAgainGivesTheSameFiles) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("brixella-music-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    ASSERT_EQ(
        std::system(("'" + std::string(BRIXELLA_MUSICGEN) + "' '" + dir.string() + "'").c_str()),
        0);
    for (int t : TitledTracks()) {
        std::string name = std::string(musicTitleTexts[t]) + ".mid";
        EXPECT_EQ(ReadAll((dir / name).string()), ReadAll(TrackPath(t))) << name;
    }
    std::filesystem::remove_all(dir);
}

// Each tune has sections of its own: an intro, verses, choruses, a bridge or a break, and an
// ending that turns back to the start; no two tunes share a form. The fanfare is one flourish.
TEST(GeneratedMusic, EveryTuneHasAFormOfItsOwn) {
    std::map<std::string, int> forms;
    for (int t : TitledTracks()) {
        if (t == kTypeBWinTrack) continue;
        SCOPED_TRACE("track " + std::to_string(t) + " " + musicTitleTexts[t]);
        TuneFile tune = ReadTune(t);
        FormFigures f = MeasureForm(tune);
        ASSERT_FALSE(f.form.empty()) << "sections are marked";
        auto has = [&](const char* name) { return f.form.find(name) != std::string::npos; };
        if (Repeats(t)) {
            EXPECT_GE(f.sections, 6) << f.form;
            EXPECT_TRUE(has("Intro") && has("Verse") && has("Chorus")) << f.form;
            EXPECT_TRUE(has("Bridge") || has("Break")) << f.form;
            EXPECT_EQ(tune.markers.back().second, "Ending") << f.form;
        }
        auto [it, fresh] = forms.insert({f.form, t});
        EXPECT_TRUE(fresh) << "same form as track " << it->second << ": " << f.form;
    }
}

// The melody (the lead) starts in the first bar or right after it and carries the tune through
// nearly every bar; a returning section comes back varied, and the drums change with the
// sections and fill at the phrase ends. The figures before this was measured: two silent bars
// at the start, 7-8 different melody bars, 3 different drum bars, the game-over tune's melody in
// 8 of its 42 bars.
TEST(GeneratedMusic, MelodyFromTheStartVariedMelodyAndDrums) {
    for (int t : TitledTracks()) {
        if (t == kTypeBWinTrack) continue;
        SCOPED_TRACE("track " + std::to_string(t) + " " + musicTitleTexts[t]);
        FormFigures f = MeasureForm(ReadTune(t));
        EXPECT_LE(f.silentLeadIn, 1);
        EXPECT_GE(f.melodyBars * 5, f.bars * 4) << f.melodyBars << " of " << f.bars << " bars";
        if (!Repeats(t)) continue; // the introduction is six bars long
        EXPECT_GE(f.distinctMelody * 2, f.melodyBars)
            << f.distinctMelody << " different of " << f.melodyBars;
        EXPECT_GE(f.distinctDrums, 10);
        EXPECT_GT(f.volumeChanges, 10) << "the expression follows the sections";
        // Synthesis costs by the voice: the game renders with 48.
        EXPECT_LE(f.maxNotes, 20);
    }
}

// The game repeats a tune 101 times with no reset in between: nothing may sound past the end,
// and every controller must end where it starts, or the repeat jumps in level.
TEST(GeneratedMusic, RepeatingTunesJoinTheirStartSeamlessly) {
    for (int t : TitledTracks()) {
        if (!Repeats(t)) continue;
        EXPECT_EQ(LoopSeamFault(ReadTune(t)), "") << "track " << t << " " << musicTitleTexts[t];
    }
}

TEST(TuneMeasure, ASeamWithANoteOrAControllerLeftOverIsFound) {
    TuneFile tune;
    tune.endTick = 1920;
    tune.notes = {{0, 480, 0, 60, 90}};
    tune.controllers = {{0, 0, 11, 90}, {960, 0, 11, 120}, {1900, 0, 11, 90}};
    EXPECT_EQ(LoopSeamFault(tune), "");
    tune.controllers.push_back({1910, 0, 11, 100});
    EXPECT_NE(LoopSeamFault(tune).find("controller 11"), std::string::npos);
    tune.controllers.pop_back();
    tune.notes.push_back({1800, 2000, 1, 64, 90});
    EXPECT_NE(LoopSeamFault(tune).find("past the end"), std::string::npos);
}

TEST(TuneMeasure, BandSharesAndLoudnessSpreadOfKnownSignals) {
    // Half the power in a 100 Hz tone, half in a 6 kHz tone; then a bar at -6 dB after a bar at
    // full level.
    std::vector<int16_t> stereo;
    for (int i = 0; i < kRenderRate; ++i) {
        double v = 8000 * (std::sin(2 * M_PI * 100 * i / kRenderRate) +
                           std::sin(2 * M_PI * 6000 * i / kRenderRate));
        stereo.push_back(static_cast<int16_t>(v)), stereo.push_back(static_cast<int16_t>(v));
    }
    BandShares bands = MeasureBands(stereo, kRenderRate, 150, 4000);
    EXPECT_NEAR(bands.low, 0.5, 0.02);
    EXPECT_NEAR(bands.high, 0.5, 0.02);
    std::vector<int16_t> twoBars(2 * kRenderRate);
    for (int i = 0; i < kRenderRate; ++i) twoBars[i] = i % 2 ? 16000 : -16000;
    for (int i = kRenderRate; i < 2 * kRenderRate; ++i) twoBars[i] = i % 2 ? 8000 : -8000;
    std::vector<double> levels = BarLevels(twoBars, kRenderRate, {0.0, 0.5});
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_NEAR(levels[0] - levels[1], 6.02, 0.05);
    EXPECT_NEAR(LoudnessSpread(levels), 6.02, 0.05);
}

// Each tune rendered through the game's music layer (FluidSynth, the game's soundfont, its voice
// limit): the level moves between quiet and loud bars, and the lows leave room for air on top.
// Before: bar levels within 0.8-5 dB; up to 69 % of the power under 150 Hz with 1.6 % above
// 4 kHz.
class RenderedTune : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override { InitScreen(); }
    void TearDown() override { ShutdownScreen(); }
};

TEST_P(RenderedTune, HasDynamicsAndAirAboveItsLows) {
    const int t = GetParam();
    TuneFile tune = ReadTune(t);
    std::vector<int16_t> render = RenderTune(TrackPath(t), Repeats(t), tune.seconds);
    BandShares bands = MeasureBands(render, kRenderRate, 150, 4000);
    EXPECT_LE(bands.low, 0.55);
    if (bands.low > 0.40) {
        EXPECT_GE(bands.high, 0.02) << "a tune heavy in the lows needs air";
    }
    if (Repeats(t)) {
        EXPECT_GE(LoudnessSpread(BarLevels(render, kRenderRate, tune.barSeconds)), 3.0);
    }
}

INSTANTIATE_TEST_SUITE_P(GeneratedMusic, RenderedTune, ::testing::ValuesIn(TitledTracks()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Track" + std::to_string(info.param);
                         });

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

TEST(TuneFile, RefusesAMalformedFileWithTheReadersReason) {
    // Header, then one track whose note is never followed by an end of track.
    const std::vector<uint8_t> noEnd = {'M',  'T', 'h', 'd', 0,   0, 0, 6, 0, 0, 0,    1,    1,
                                        0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, 4, 0, 0x90, 0x3C, 0x40};
    try {
        ReadTuneFile(noEnd);
        ADD_FAILURE() << "a track without an end was read";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "truncated track");
    }
}
