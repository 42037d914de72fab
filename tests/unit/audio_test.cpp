// The sound slots and the music layer on the headless driver: switches, restart, stop, the
// random track, repeat, tempo, volume and the per-user settings store, and the fatal and
// start-up failures. The headless driver pulls 735 stereo samples per frame from the mixer, so a
// frame here is exactly 1/60 s of sound.
#include "platform/fatal.h"
#include "platform/headless.h"
#include "platform/music.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "platform/settings_store.h"
#include "platform/sound.h"
#include "platform/startup.h"
#include "scratch_config.h"
#include "shell/constants.h"
#include "shell/graphics.h"
#include "shell/sounds.h"
#include "shell/tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Counts stereo pairs, while the capture buffer holds left and right values interleaved. Indexes
// into that buffer therefore double it: one frame spans 1470 entries.
constexpr int kFrameSamples = 735;

// Sound moves on only as frames are flipped, so a test steps the mixer by an exact amount and
// never waits on real time.
void RunFrames(int n) {
    for (int i = 0; i < n; ++i) FlipAndClear(1);
}

// RMS in dBFS of the captured samples from stereo frame `from` for `count` frames.
double CapturedRmsDb(std::size_t from, std::size_t count) {
    const std::vector<std::int16_t>& a = headless::CapturedAudio();
    double sum = 0;
    std::size_t n = 0;
    // The end is clamped to what was captured, so a short capture is averaged over the values
    // present. Here n counts single channel values, not stereo frames.
    for (std::size_t i = 2 * from; i < std::min(a.size(), 2 * (from + count)); ++i, ++n)
        sum += (a[i] / 32768.0) * (a[i] / 32768.0);
    // Ten times the log of the mean square equals twenty times the log of the RMS: a constant
    // 16384 gives a mean of 0.25 and so about -6 dBFS. An empty or silent range returns -200,
    // which avoids dividing by zero or taking the log of zero.
    return n && sum > 0 ? 10.0 * std::log10(sum / n) : -200.0;
}

// Thrown from the terminate hook, so that a start-up which would end the process unwinds back into
// the test with its exit status.
struct TerminatedForTest {
    int status;
};

// Switches, tempo, playing sounds and the program folder are all global to the process, so the
// fixture brings them to a known state before a test and puts the lasting ones back afterwards.
class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedFolder = ProgramFolder();
        // Must come before CreateSound, which looks for the wave files under the program folder.
        SetProgramFolder(BRIXELLA_PROGRAM_DIR);
        config = std::make_unique<ScratchConfig>();
        InitScreen();
        CreateSound();
        for (std::size_t i = 0; i < musicTitles.size(); ++i) musicTitles[i] = musicTitleTexts[i];
        // The value has to be exactly 1; a 2 counts as off.
        sfxOn = voiceOn = musicOn = 1;
        // Tempo holds across tracks, so a value left by an earlier test would change the length of
        // the next tune.
        SetMusicTempo(100);
        StopMusic();
        // StopSfx works whatever the switches say, so this silences each slot an earlier test may
        // have left playing.
        for (int n = 0; n < kSoundSlotCount; ++n) StopSfx(n);
        headless::CaptureAudio(false);
    }
    void TearDown() override {
        headless::CaptureAudio(false);
        StopMusic();
        SetMusicTempo(100);
        config.reset();
        SetProgramFolder(savedFolder);
    }
    std::string savedFolder;
    std::unique_ptr<ScratchConfig> config;
};

} // namespace

TEST_F(AudioTest, CreateSoundLoadsTheNinetyFilesOneLoadingItemEach) {
    int files = 0;
    // An empty slot has an empty stem, so testing its first character counts only the slots that
    // own a file.
    for (int n = 0; n < kSoundSlotCount; ++n) files += SoundStem(n)[0] != '\0';
    EXPECT_EQ(files, 90);
    EXPECT_STREQ(SoundStem(0), "menuexplode");
    EXPECT_STREQ(SoundStem(24), "finalscreen2");
    EXPECT_STREQ(SoundStem(146), "");
    EXPECT_STREQ(SoundStem(159), "whattodo3");
    EXPECT_STREQ(SoundStem(167), "gameover5");
    // SetUp has already loaded the sounds once, so only the difference made by a second load is
    // meaningful.
    int before = loadCount;
    CreateSound();
    EXPECT_EQ(loadCount - before, 90);
}

// The named slots of the game and the stems table are written apart; each name must hold its
// sound, and each voice group end on its last variant.
TEST_F(AudioTest, EveryNamedSlotHoldsItsSound) {
    // The number in a stem does not always follow the offset in its group: kVoiceWhatToDo + 2
    // holds whattodo4, while whattodo3 sits at the end of the kVoiceYuck group. Offsets must be
    // taken from this table, not worked out from file names.
    const struct {
        int slot;
        const char* stem;
    } cases[] = {
        {kSoundExplosion, "menuexplode"},
        {kSoundLand, "land"},
        {kSoundMove, "move"},
        {kSoundFlip, "flip"},
        {kSoundLineOut, "lineout"},
        {kSoundChoose, "lhchoose"},
        {kSoundCheckBox, "checkbox"},
        {kSoundLost, "closed1"},
        {kSoundThud, "closed2"},
        {kSoundSweep, "riteland"},
        {kSoundQuake, "quakeland"},
        {kSoundGlass, "glass"},
        {kSoundLevel, "levelsound"},
        {kSoundPause, "pause"},
        {kSoundResume, "pause2"},
        {kSoundSlide, "slide"},
        {kSoundBlip, "blip"},
        {kSoundBubble, "bubble"},
        {kSoundPop, "pop"},
        {kSoundHiss, "hiss"},
        {kSoundZap, "zap"},
        {kSoundClick, "click"},
        {kSoundMelt, "finalscreen2"},
        {kVoiceClassic, "classic"},
        {kVoiceClassic + kWickburnMode, "wickburn"},
        {kVoiceTypeA, "typea"},
        {kVoiceTypeA + kTypeC, "typec"},
        {kVoiceSingle, "single1"},
        {kVoiceSingle + 4, "single5"},
        {kVoiceDouble, "double1"},
        {kVoiceDouble + 4, "double5"},
        {kVoiceTriple, "triple1"},
        {kVoiceTriple + 4, "triple5"},
        {kVoiceQuadrel, "quadrel1"},
        {kVoiceQuadrel + 4, "quadrel5"},
        {kVoiceMegaQuadrel, "megaquadrel1"},
        {kVoiceMegaQuadrel + 2, "megaquadrel3"},
        {kVoiceLineSweeper, "linesweeper"},
        {kVoiceColumnClear, "columnclear"},
        {kVoiceQuake, "quake1"},
        {kVoiceQuake + 2, "quake3"},
        {kVoiceBomb, "bomb1"},
        {kVoiceBomb + 2, "bomb3"},
        {kVoiceLevelUp, "levelup1"},
        {kVoiceLevelUp + 2, "levelup3"},
        {kVoiceDetonator, "detonator"},
        {kVoiceLetsPlay, "letsplay"},
        {kVoiceWhatToDo, "whattodo1"},
        {kVoiceWhatToDo + 2, "whattodo4"},
        {kVoiceFinally, "finally1"},
        {kVoiceFinally + 3, "finally4"},
        {kVoiceRecovery, "recovery1"},
        {kVoiceRecovery + 3, "recovery4"},
        {kVoiceYuck, "yuck1"},
        {kVoiceYuck + 4, "whattodo3"},
        {kVoiceYouWin, "youwin1"},
        {kVoiceYouWin + 2, "youwin3"},
        {kVoiceGameOver, "gameover1"},
        {kVoiceGameOver + 4, "gameover5"},
    };
    // The slot number is added to the failure text because the loop gives every mismatch the same
    // source position.
    for (const auto& c : cases) EXPECT_STREQ(SoundStem(c.slot), c.stem) << "slot " << c.slot;
}

TEST_F(AudioTest, SwitchesDecideWhetherASlotStarts) {
    struct Case {
        int sfx, voice, slot;
        bool starts;
    };
    // Slots 2, 24 and 99 answer to the effects switch, 107, 160 and 167 to the voice switch. Each
    // switch is turned off while the other stays on, which shows that neither one governs the
    // other's slots.
    const Case cases[] = {
        {0, 1, 2, false},   {0, 1, 107, true},  {1, 0, 2, true},
        {1, 0, 107, false}, {1, 1, 99, false},  // an empty effect slot plays nothing
        {2, 1, 2, false},   {1, 2, 160, false}, // a switch is on only when exactly 1
        {1, 1, 24, true},   {1, 1, 167, true},
    };
    for (const Case& c : cases) {
        sfxOn = c.sfx;
        voiceOn = c.voice;
        // SoundsStarted is a running total, so each case compares it with its own starting value.
        long long before = SoundsStarted();
        PlaySfx(c.slot);
        EXPECT_EQ(SoundsStarted() - before, c.starts ? 1 : 0)
            << "sfxOn " << c.sfx << " voiceOn " << c.voice << " slot " << c.slot;
        if (c.starts) {
            EXPECT_EQ(LastSoundStarted(), c.slot);
        }
        // Ends the sound before the next case, so that no case begins with one still playing.
        StopSfx(c.slot);
    }
}

TEST_F(AudioTest, PlayingASlotAgainRestartsItInsteadOfLayering) {
    headless::CaptureAudio(true);
    // Halved to give a position in stereo frames; it is doubled again where the buffer is indexed.
    std::size_t start = headless::CapturedAudio().size() / 2;
    PlaySfx(1);
    RunFrames(3);
    EXPECT_EQ(SoundPosition(1), 3 * kFrameSamples);
    PlaySfx(1);
    // Read before another frame is mixed, so it shows the restart itself: the position returns to
    // 0 at the call and not at the next flip.
    EXPECT_EQ(SoundPosition(1), 0);
    RunFrames(1);
    EXPECT_EQ(SoundPosition(1), kFrameSamples);
    // The frame after the restart is the sound's first frame again, not a sum of two copies,
    // once the old one has faded out.
    const std::vector<std::int16_t>& a = headless::CapturedAudio();
    // Compares the first frame of sound with the fourth, which lies 3 * 735 = 2205 stereo frames
    // later. The first kSoundFadeSamples pairs are left out because the old copy is still fading
    // under the new one there.
    for (int i = 2 * kSoundFadeSamples; i < 2 * kFrameSamples; ++i)
        ASSERT_EQ(a[2 * start + i], a[2 * (start + 3 * kFrameSamples) + i]) << i;
}

// A clip of one second that rises from silence over 10 ms, holds a level of 12000 and falls back
// over the last 10 ms, as every sound of the game is faded at its ends.
std::string PlateauWave() {
    // At 44100 samples a second, 441 samples are the 10 ms ramp.
    constexpr int kSamples = 44100, kRamp = 441;
    std::string data;
    for (int i = 0; i < kSamples; ++i) {
        // Distance to the nearer end of the clip, which makes the rise and the fall mirror images.
        // The first and last samples give 0, sample 220 gives 12000 * 220 / 441 = 5986, and from
        // 441 on the level is 12000. Neighbouring samples thus differ by 28 at most, well below
        // the step the test allows.
        const int edge = std::min(i, kSamples - 1 - i);
        const auto v = static_cast<std::int16_t>(edge < kRamp ? 12000 * edge / kRamp : 12000);
        for (int channel = 0; channel < 2; ++channel) {
            // WAV samples are little-endian, so the low byte goes first.
            data += static_cast<char>(v & 0xFF);
            data += static_cast<char>((v >> 8) & 0xFF);
        }
    }
    // Writes the lowest bytes of v in little-endian order, whatever the host's own order:
    // le(44100, 4) gives 44 AC 00 00 in hex.
    auto le = [](std::uint32_t v, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; ++i) s += static_cast<char>(v >> (8 * i));
        return s;
    };
    // The 36 is what follows the RIFF size field apart from the samples: 4 for WAVE, 8 + 16 for
    // the fmt chunk and 8 for the data chunk's header. The format fields say PCM, 2 channels,
    // 44100 Hz, 176400 bytes a second, 4 bytes a stereo frame and 16 bits a sample.
    return "RIFF" + le(36 + static_cast<std::uint32_t>(data.size()), 4) + "WAVEfmt " + le(16, 4) +
           le(1, 2) + le(2, 2) + le(44100, 4) + le(44100 * 4, 4) + le(4, 2) + le(16, 2) + "data" +
           le(static_cast<std::uint32_t>(data.size()), 4) + data;
}

// Stopping a sound in the middle, or starting it again while it plays (the fuse hiss and the rock
// slide are stopped so, and every effect restarts so), leaves no step in the mix: the old sound
// fades out over 5 ms, and on a restart the new one begins at once beside it.
TEST_F(AudioTest, StoppingOrRestartingASoundFadesItInsteadOfCuttingIt) {
    constexpr int kSlot = 30; // an empty effect slot
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before LoadSound reads it.
    std::ofstream(config->dir / "plateau.wav", std::ios::binary) << PlateauWave();
    LoadSound(kSlot, (config->dir / "plateau.wav").string());
    // Compares each value with the one two entries back, which is the same channel's previous
    // sample; neighbouring entries would compare left with right. Starting at from + 2 keeps the
    // first comparison inside the range.
    auto largestStep = [](std::size_t from) {
        const std::vector<std::int16_t>& a = headless::CapturedAudio();
        int step = 0;
        for (std::size_t i = from + 2; i < a.size(); ++i)
            step = std::max(step, std::abs(a[i] - a[i - 2]));
        return step;
    };
    headless::CaptureAudio(true);

    std::size_t from = headless::CapturedAudio().size();
    PlaySfx(kSlot);
    // Three frames are 2205 samples, well past the 441 of the ramp, so the stop falls on the full
    // 12000 level, where a hard cut would show most.
    RunFrames(3);
    StopSfx(kSlot);
    EXPECT_EQ(SoundPosition(kSlot), -1) << "stopped at once for the game";
    RunFrames(2);
    // A fall from 12000 spread over 5 ms, about 220 samples, moves some 55 a sample, so 100 leaves
    // room for the fade but not for a jump.
    EXPECT_LE(largestStep(from), 100) << "a 12000 plateau stopped dead would step by 12000";
    // Refers to the vector and not to its elements, so it also sees the samples appended by the
    // later frames, even if the storage moves as it grows.
    const std::vector<std::int16_t>& a = headless::CapturedAudio();
    const std::size_t stop = from + 2 * 3 * kFrameSamples;
    // Halfway through, an even fade from 12000 stands near 6000. This rules out a cut to silence,
    // while the loop below rules out a tail that runs too long.
    EXPECT_GT(std::abs(a[stop + 2 * (kSoundFadeSamples / 2)]), 5000) << "still fading";
    for (std::size_t i = stop + 2 * kSoundFadeSamples; i < a.size(); ++i)
        ASSERT_EQ(a[i], 0) << "silent after the fade, sample " << (i - stop) / 2;

    from = headless::CapturedAudio().size();
    PlaySfx(kSlot);
    RunFrames(3);
    PlaySfx(kSlot);
    EXPECT_EQ(SoundPosition(kSlot), 0);
    RunFrames(2);
    EXPECT_EQ(SoundPosition(kSlot), 2 * kFrameSamples) << "the new start begins at once";
    EXPECT_LE(largestStep(from), 100);
    const std::size_t restart = from + 2 * 3 * kFrameSamples;
    // Both starts are compared at the same distance from their beginning, over two frames.
    // Equality is exact, so nothing of the old copy may remain once its fade is over.
    for (int i = 2 * kSoundFadeSamples; i < 4 * kFrameSamples; ++i)
        ASSERT_EQ(a[restart + i], a[from + i]) << "the sound from its beginning, sample " << i / 2;
    StopSfx(kSlot);
    // One frame is longer than the fade, so the stopped sound has died away completely before the
    // test ends.
    RunFrames(1);
}

TEST_F(AudioTest, DifferentSlotsMixAndStoppingIgnoresTheSwitches) {
    PlaySfx(21); // the long fuse hiss
    PlaySfx(17); // the rock slide
    PlaySfx(108);
    RunFrames(2);
    EXPECT_EQ(SoundPosition(21), 2 * kFrameSamples);
    EXPECT_EQ(SoundPosition(17), 2 * kFrameSamples);
    EXPECT_EQ(SoundPosition(108), 2 * kFrameSamples);
    // The switches are consulted when a sound starts. Turning them off here must neither cut the
    // three sounds nor keep StopSfx from ending two of them.
    sfxOn = 0;
    voiceOn = 0;
    RunFrames(1);
    EXPECT_EQ(SoundPosition(21), 3 * kFrameSamples)
        << "a playing sound is not cut when its switch goes off";
    StopSfx(21);
    StopSfx(108);
    // A position of -1 means the slot is not playing, which sets it apart from 0, a sound started
    // but not yet mixed.
    EXPECT_EQ(SoundPosition(21), -1);
    EXPECT_EQ(SoundPosition(108), -1);
    EXPECT_EQ(SoundPosition(17), 3 * kFrameSamples);
}

// The biggest moments of a game, several loud effects and a voice at once, would pass full scale
// summed; the limiter keeps every sample under it, and once the moment has passed the gain comes
// all the way back: a sound then plays sample for sample as it does alone.
TEST_F(AudioTest, TheLimiterKeepsALoudMomentUnderFullScaleAndLetsGoAfterwards) {
    const int loud[] = {kSoundExplosion, kSoundQuake,       kSoundGlass, kSoundLineOut,
                        kSoundLost,      kVoiceMegaQuadrel, kVoiceBomb};
    constexpr int kFrames = 30;
    headless::CaptureAudio(true);
    // Plays the slots together and returns a copy of just the samples mixed meanwhile. The slots
    // are stopped at the end so that a long sound does not run on through the next capture.
    auto capture = [](const std::vector<int>& slots, int frames) {
        const std::size_t from = headless::CapturedAudio().size();
        for (int s : slots) PlaySfx(s);
        RunFrames(frames);
        for (int s : slots) StopSfx(s);
        const std::vector<std::int16_t>& a = headless::CapturedAudio();
        return std::vector<std::int16_t>(a.begin() + static_cast<std::ptrdiff_t>(from), a.end());
    };
    // Taken before anything loud has played, so it is the reference for a gain the limiter has not
    // yet lowered.
    const std::vector<std::int16_t> landAlone = capture({kSoundLand}, 2);

    // Held as int because seven 16-bit sounds can add up to about 229000. Each solo capture has
    // the same 2 * 30 * 735 = 44100 entries, which keeps the indexing below in range.
    std::vector<int> sum(2 * kFrames * kFrameSamples, 0);
    for (int s : loud) {
        const std::vector<std::int16_t> alone = capture({s}, kFrames);
        for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += alone[i];
    }
    int sumPeak = 0;
    for (int v : sum) sumPeak = std::max(sumPeak, std::abs(v));
    // If the plain sum stayed within 16 bits, the peak checks below would pass without any
    // limiting, so the test stops here.
    ASSERT_GT(sumPeak, 32767) << "the moment is loud enough to clip unlimited";

    const std::vector<int> all(std::begin(loud), std::end(loud));
    const std::vector<std::int16_t> together = capture(all, kFrames);
    int peak = 0;
    for (std::int16_t v : together) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_LT(peak, 32767) << "no sample reaches full scale";
    EXPECT_GT(peak, 29000) << "the loud moment stays loud";

    // Three seconds give the limiter time to release and the stopped sounds time to fade; the
    // exact comparison that follows allows no trace of either.
    RunFrames(180);
    EXPECT_EQ(capture({kSoundLand}, 2), landAlone);
}

TEST_F(AudioTest, SlotNumbersOutsideTheTableAreFatal) {
    // StopSfx is held to the same range as PlaySfx, so a bad number fails even where there would
    // be nothing to stop.
    for (int n : {-1, 201, 1000}) {
        EXPECT_THROW(PlaySfx(n), FatalError) << n;
        EXPECT_THROW(StopSfx(n), FatalError) << n;
    }
}

TEST_F(AudioTest, AMissingOrMalformedWaveFileIsFatal) {
    std::filesystem::path dir = config->dir / "program";
    std::filesystem::create_directories(dir / "sounds");
    for (int n = 0; n < kSoundSlotCount; ++n)
        if (SoundStem(n)[0] != '\0')
            std::filesystem::create_symlink(std::filesystem::path(BRIXELLA_PROGRAM_DIR) / "sounds" /
                                                (std::string(SoundStem(n)) + ".wav"),
                                            dir / "sounds" / (std::string(SoundStem(n)) + ".wav"));
    SetProgramFolder(dir.string());
    // Removes the link and not the file it points to. It must also go before the junk is written,
    // since opening the link for writing would overwrite the real yuck3.wav.
    std::filesystem::remove(dir / "sounds" / "yuck3.wav");
    EXPECT_THROW(CreateSound(), FatalError);
    std::ofstream(dir / "sounds" / "yuck3.wav") << "RIFF....WAVEjunk";
    EXPECT_THROW(CreateSound(), FatalError);
    // The folder has to be restored first, or CreateSound would read the spoilt copy again.
    SetProgramFolder(BRIXELLA_PROGRAM_DIR);
    CreateSound(); // the slots hold good sounds again for the other tests
}

TEST_F(AudioTest, PlayMusicFollowsTheSwitchAndWritesBackTheRandomTrack) {
    musicOn = 0;
    // A track of 0 asks for a random one, and PlayMusic writes its choice back through the
    // reference.
    int track = 0;
    PlayMusic(track, true);
    EXPECT_EQ(track, 0) << "no random choice while the music is off";
    EXPECT_EQ(MusicTrackPlaying(), -1);

    musicOn = 1;
    for (int round = 0; round < 5; ++round) {
        // Set back to 0 each round because the previous call replaced it; otherwise the later
        // rounds would just ask for the same track again.
        track = 0;
        PlayMusic(track, true);
        EXPECT_GE(track, 1);
        EXPECT_LE(track, 30);
        EXPECT_EQ(MusicTrackPlaying(), track);
    }
    StopMusic();
    EXPECT_EQ(MusicTrackPlaying(), -1);
    RunFrames(150);
    EXPECT_LT(headless::AudioLevelDb(true), -60.0) << "StopMusic silences at once";
}

TEST_F(AudioTest, StartingTheSameTrackAgainRestartsItFromTheBeginning) {
    int track = kMenuTrack;
    PlayMusic(track, true);
    // 300 frames are 5 s, which should reach tick 4800. A frame is 16 ticks, so the tolerance of
    // 40 is two and a half frames.
    RunFrames(300);
    // 5 s at 120 beats a minute and 480 ticks a beat.
    EXPECT_NEAR(MusicTick(), 5 * 2 * 480, 40);
    PlayMusic(track, true);
    RunFrames(1);
    // One frame after a restart stands near tick 16; a track that had simply played on would be
    // past 4800.
    EXPECT_LT(MusicTick(), 40);
    EXPECT_EQ(MusicTrackPlaying(), kMenuTrack);
}

TEST_F(AudioTest, ATuneWithoutRepeatEndsAndTempoHoldsForLaterTracks) {
    // Frames until the fanfare (about 4.9 s at its own tempo) has played through.
    auto framesToEnd = [](int limit) {
        int frames = 0;
        while (MusicTrackPlaying() != -1 && frames < limit) RunFrames(1), ++frames;
        return frames;
    };
    int track = kTypeBWinTrack;
    PlayMusic(track, false);
    EXPECT_EQ(MusicTrackPlaying(), kTypeBWinTrack);
    int normal = framesToEnd(1000);
    EXPECT_NEAR(normal, 4.91 * 60, 3);

    SetMusicTempo(125);
    EXPECT_EQ(MusicTempoPercent(), 125);
    PlayMusic(track, false);
    int fast = framesToEnd(1000);
    // At 125 percent the tune of about 295 frames takes about 236, and multiplying by 1.25 brings
    // it back to the normal length.
    EXPECT_NEAR(fast * 1.25, normal, 3) << "the tempo set before a track holds for it";

    PlayMusic(track, true);
    // Reaching the limit is the pass here: three times the normal length is far beyond one run of
    // the tune at the quicker tempo.
    EXPECT_EQ(framesToEnd(3 * normal), 3 * normal) << "a repeating track plays on";

    // A tempo set while a track plays changes that track at once.
    SetMusicTempo(100);
    PlayMusic(track, false);
    RunFrames(60);
    SetMusicTempo(125);
    int rest = framesToEnd(1000);
    // The first 60 frames pass at normal speed and the rest at 1.25 times, so about 235 frames of
    // remaining music take about 188.
    EXPECT_NEAR(60 + rest * 1.25, normal, 3);
}

TEST_F(AudioTest, MissingOrMalformedMidiFilesAreFatal) {
    EXPECT_THROW(PlayMusicFile((config->dir / "none.mid").string(), true), FatalError);
    std::ofstream(config->dir / "bad.mid", std::ios::binary) << "MThd\0\0\0\6garbage";
    EXPECT_THROW(PlayMusicFile((config->dir / "bad.mid").string(), true), FatalError);
    // The track goes in a variable because PlayMusic takes it by reference to write a choice back,
    // so a literal would not bind.
    int untitled = 31;
    EXPECT_THROW(PlayMusic(untitled, true), FatalError);
    int outside = 51;
    EXPECT_THROW(PlayMusic(outside, true), FatalError);
}

TEST_F(AudioTest, TheSettingsStoreGivesTheMusicVolumeAsALeadingNumber) {
    struct Case {
        const char* stored; // nullptr: no value stored
        int volume;
    };
    // A half rounds to the even neighbour, so 12.5 gives 12 and 13.5 gives 14. Text without a
    // leading number, even an empty value, counts as 0; only a missing entry gives the default of
    // 500.
    const Case cases[] = {
        {nullptr, 500}, {"500", 500}, {"250abc", 250}, {"abc", 0}, {"  -1200", -1200},
        {"12.5", 12},   {"13.5", 14}, {"1e3", 1000},   {"+7x", 7}, {"", 0},
    };
    for (const Case& c : cases) {
        // Another folder's section stands first with its own volume. A lookup that ignored the
        // folder would give -3000 instead of the expected value, most plainly in the case that
        // stores nothing.
        std::string text = "[/some/other/folder\\Settings]\nMusicVolume=-3000\n";
        if (c.stored)
            text += "[" + std::string(BRIXELLA_PROGRAM_DIR) +
                    "\\Settings]\nMusicVolume=" + c.stored + "\n";
        config->Write(text);
        std::string error;
        ASSERT_TRUE(InitMusic(error)) << error;
        EXPECT_EQ(musicVolume, c.volume) << (c.stored ? c.stored : "(none)");
    }
    // A number too large for a double becomes infinity instead of failing, which leaves it to the
    // caller to bring it into range.
    EXPECT_EQ(LeadingNumber("1e999"), HUGE_VAL);
    EXPECT_EQ(LeadingNumber("-4.25e1z"), -42.5);
    // An exponent needs digits before it, so no number is found here.
    EXPECT_EQ(LeadingNumber("e5"), 0.0);
}

TEST_F(AudioTest, TheVolumeSetsTheSynthesiserGainInHundredthsOfADecibel) {
    // Measures four seconds of the menu track at one stored volume. InitMusic has to follow the
    // write, because it is what reads the setting and takes the volume over.
    auto levelAt = [&](const char* volume) {
        config->Write("[" + std::string(BRIXELLA_PROGRAM_DIR) +
                      "\\Settings]\nMusicVolume=" + volume + "\n");
        std::string error;
        EXPECT_TRUE(InitMusic(error)) << error;
        headless::CaptureAudio(true);
        // Read once capturing is on, so it marks where this run's samples begin even if earlier
        // ones are still in the buffer.
        std::size_t from = headless::CapturedAudio().size() / 2;
        int track = kMenuTrack;
        PlayMusic(track, true);
        RunFrames(240);
        StopMusic();
        headless::CaptureAudio(false);
        return CapturedRmsDb(from, 240 * kFrameSamples);
    };
    double loud = levelAt("500"), quiet = levelAt("-1500");
    // The two volumes are 2000 apart, and 2000 hundredths of a decibel are 20 dB.
    EXPECT_NEAR(loud - quiet, 20.0, 0.5);
    EXPECT_GT(loud, -30.0) << "the default volume is clearly audible";
    EXPECT_LT(loud, -12.0);
}

// A volume beyond what the synthesiser can play no longer stops the start: it plays at the
// nearest end of the range, and a warning names the store, the line and the section.
TEST_F(AudioTest, AVolumeBeyondTheSynthesiserPlaysAtItsNearestEndWithAWarning) {
    const std::string section = std::string(BRIXELLA_PROGRAM_DIR) + "\\Settings";
    // 3106 and -20001 lie one step past each end. The 1e999 pair overflows to infinity when read
    // and must still land on the nearest end.
    const struct {
        const char* stored;
        int volume;
    } cases[] = {{"99999", 3105},    {"3106", 3105},     {"1e999", 3105},
                 {"-20001", -20000}, {"-1e300", -20000}, {"-1e999", -20000}};
    for (const auto& c : cases) {
        // The comment line and the section header push the setting to the third line, which is the
        // number the warning must name.
        config->Write("; the music\n[" + section + "]\nMusicVolume=" + c.stored + "\n");
        std::string error;
        testing::internal::CaptureStderr();
        // The result is kept and checked only after the captured output has been collected,
        // because a failing ASSERT returns at once and would leave stderr captured.
        const bool started = InitMusic(error);
        const std::string warning = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(started) << error;
        EXPECT_EQ(musicVolume, c.volume) << c.stored;
        EXPECT_EQ(warning, SettingsStorePath() + ":3: [" + section + "] MusicVolume \"" + c.stored +
                               "\": is beyond the synthesiser's range -20000..3105; using " +
                               std::to_string(c.volume) + "\n");
    }
    // Both ends belong to the range: they are accepted as they are, with no warning.
    for (const char* inside : {"3105", "-20000", "500"}) {
        config->Write("[" + section + "]\nMusicVolume=" + inside + "\n");
        std::string error;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(InitMusic(error)) << error;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << inside;
        EXPECT_EQ(musicVolume, std::atoi(inside));
    }
    config->Write("");
}

TEST_F(AudioTest, ASoundDeviceThatCannotOpenFailsTheStartUpWithTheDirectSoundMessage) {
    headless::SetAudioDeviceWorks(false);
    // The hook throws so that control leaves InitScreen at the point where the program would have
    // ended.
    headless::SetTerminateHook([](int status) { throw TerminatedForTest{status}; });
    std::size_t before = headless::Messages().size();
    try {
        InitScreen();
        // Reached only if InitScreen returns, which would mean the failed device went unnoticed.
        ADD_FAILURE() << "the start-up went on";
    } catch (const TerminatedForTest& t) {
        EXPECT_EQ(t.status, 1);
    }
    // Hook and device state are global, so both are restored before the ASSERT below, which could
    // leave the test early and pass them on to the next one.
    headless::SetTerminateHook(nullptr);
    headless::SetAudioDeviceWorks(true);
    ASSERT_EQ(headless::Messages().size(), before + 1);
    const headless::Message& m = headless::Messages().back();
    EXPECT_EQ(m.title, "DirectX Error: Error Initializing DirectSound");
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the text begins with this passage.
    EXPECT_EQ(m.text.rfind("Error Creating a DirectX DirectSound Object, The problem may be that "
                           "you have an outdated version of DirectX, Brixella requires DirectX 8 "
                           "or later to run. If you have an earlier version of DirectX, download "
                           "the latest version from ",
                           0),
              0u);
    EXPECT_NE(
        m.text.find("... This program will now terminate!\n\nthe test took the audio device away"),
        std::string::npos)
        << "the real cause stands below the message";
}

// The message boxes do not wrap by themselves: the text is broken at spaces into lines of at
// most 70 characters, its own line breaks kept, so the box fits any screen; a word longer than a
// line stands alone.
TEST(MessageBoxText, IsWrappedAtSpacesIntoLinesOfSeventyCharacters) {
    const std::string message =
        "Error Creating a DirectX DirectMusic Object, The problem may be that you have an "
        "outdated version of DirectX, Brixella requires DirectX 8 or later to run. If you have an "
        "earlier version of DirectX, download the latest version from "
        "https://www.fluidsynth.org... This program will now terminate!";
    const std::string cause = "no General MIDI soundfont could be loaded (tried "
                              "/usr/share/sounds/sf2/FluidR3_GM.sf2, "
                              "/usr/share/sounds/sf2/TimGM6mb.sf2)";
    const std::string wrapped = WrapText(message + "\n\n" + cause, 70);
    std::vector<std::string> lines;
    // Splits at line breaks and keeps empty lines. At the last line find returns npos, which the
    // min turns into the text's length; start then passes the end and the loop stops.
    for (std::size_t start = 0; start <= wrapped.size();) {
        const std::size_t end = std::min(wrapped.find('\n', start), wrapped.size());
        lines.push_back(wrapped.substr(start, end - start));
        start = end + 1;
    }
    ASSERT_GE(lines.size(), 7u);
    std::string words;
    bool blankSeen = false;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        EXPECT_LE(line.size(), 70u) << line;
        if (line.empty()) blankSeen = true;
        // Joins the lines with single spaces. Each wrap replaced one space, so this gives the
        // original words back, with the blank line before the cause shrinking to one space as
        // well.
        if (!line.empty()) words += (words.empty() ? "" : " ") + line;
        // Filled: the next line's first word would not have fitted on this one.
        if (!line.empty() && k + 1 < lines.size() && !lines[k + 1].empty()) {
            // Length of the next line's first word, or of the whole line if it holds no space.
            const std::size_t nextWord = std::min(lines[k + 1].find(' '), lines[k + 1].size());
            EXPECT_GT(line.size() + 1 + nextWord, 70u) << line;
        }
    }
    EXPECT_TRUE(blankSeen) << "the cause stands apart";
    EXPECT_EQ(words, message + " " + cause) << "every word in its order, one space between";
    EXPECT_EQ(WrapText("short", 70), "short");
    // The 80-letter word is over the limit but is not split; it gets a line to itself and pushes
    // its neighbours onto their own.
    EXPECT_EQ(WrapText("a " + std::string(80, 'w') + " b", 70),
              "a\n" + std::string(80, 'w') + "\nb");
    // Seven characters would fit easily on one line, so this shows that a break already in the
    // text is not joined up.
    EXPECT_EQ(WrapText("one\ntwo", 70), "one\ntwo");
}

TEST(SettingsStore, FollowsXdgConfigHomeAndFallsBackToHome) {
    ScratchConfig config;
    EXPECT_EQ(SettingsStorePath(), config.dir.string() + "/brixella/settings.ini");
    setenv("XDG_CONFIG_HOME", "relative/dir", 1); // not absolute: ignored
    const char* home = std::getenv("HOME");
    // HOME may be unset, and building a std::string from a null pointer is undefined, so the
    // fallback is checked only when there is a value.
    if (home) {
        EXPECT_EQ(SettingsStorePath(), std::string(home) + "/.config/brixella/settings.ini");
    }
    // The key differs in case from the one asked for and has spaces around it and its value, none
    // of which may matter to the lookup.
    config.Write("[app\\Settings]\n  musicvolume = 42 \n; comment\n[app\\Other]\nMusicVolume=9\n");
    // Points the lookup back at the scratch folder. The path is worked out afresh on each call, so
    // the change takes effect at once.
    setenv("XDG_CONFIG_HOME", config.dir.c_str(), 1);
    EXPECT_EQ(GetSetting("app", "Settings", "MusicVolume", "500"), "42");
    EXPECT_EQ(GetSetting("app", "Other", "MusicVolume", "500"), "9");
    // The name app2 merely begins like app, so a section has to match in full before its value is
    // used.
    EXPECT_EQ(GetSetting("app2", "Settings", "MusicVolume", "500"), "500");
    EXPECT_EQ(GetSetting("app", "Settings", "Missing", "x"), "x");
}
