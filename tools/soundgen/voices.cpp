// The announcer: the voice table and the espeak-ng run with its finishing chain.
#include "voices.h"

#include "measure.h"

#include <cstdio>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>

extern char** environ;

namespace {

// The cast, all espeak-ng voices with its own variants. The host names modes, types and pieces;
// the others share the cheers and the comments, so that a group's variants differ in voice as
// well as in wording, pitch and speed.
constexpr const char* kHost = "en-us+klatt3";      // the game's announcer, bright and even
constexpr const char* kCheer = "en-us+f5";         // a high, breathy cheerleader
constexpr const char* kDeep = "en-us+klatt5";      // a heavy, slow voice for weight and doom
constexpr const char* kLow = "en-us+m6";           // a low male
constexpr const char* kWarm = "en-us+f2";          // a warm female with a little rasp
constexpr const char* kGruff = "en-us+m1";         // a rough male for the grumbles
constexpr const char* kPosh = "en-gb-x-rp+klatt3"; // a dry British aside
constexpr const char* kCity = "en-us-nyc+klatt3";  // a New York wisecrack

} // namespace

const std::vector<VoiceLine>& VoiceLines() {
    static const std::vector<VoiceLine> lines = {
        {"classic", "Classic!", kHost, 160, 48, "high"},
        {"bonus", "Bonus!", kHost, 160, 54, "high"},
        {"wickburn", "Wickburn!", kHost, 150, 44, "high"},
        {"typea", "Type A!", kHost, 165, 52, "high"},
        {"typeb", "Type B!", kHost, 165, 54, "high"},
        {"typec", "Type C!", kHost, 165, 56, "high"},
        {"single1", "Single!", kHost, 170, 50, "high"},
        {"single2", "One line!", kCheer, 175, 52, "high"},
        {"single3", "Single!", kDeep, 150, 38, "high"},
        {"single4", "A single!", kWarm, 180, 56, "high"},
        {"single5", "Single line!", kLow, 165, 50, "high"},
        {"double1", "Double!", kCheer, 170, 56, "high"},
        {"double2", "Two lines!", kHost, 175, 54, "high"},
        {"double3", "Double!", kLow, 150, 46, "x-high"},
        {"double4", "Nice double!", kWarm, 180, 58, "high"},
        {"double5", "Double up!", kDeep, 160, 44, "x-high"},
        {"triple1", "Triple!", kHost, 170, 58, "x-high"},
        {"triple2", "Three lines!", kWarm, 175, 60, "high"},
        {"triple3", "Triple!", kCheer, 160, 62, "x-high"},
        {"triple4", "Great triple!", kLow, 175, 56, "x-high"},
        {"triple5", "Triple threat!", kDeep, 160, 46, "x-high"},
        {"quadrel1", "Quadrel!", kHost, 160, 60, "x-high"},
        {"quadrel2", "Quadrel! Fantastic!", kCheer, 175, 64, "x-high"},
        {"quadrel3", "Quadrel!", kDeep, 140, 42, "x-high"},
        {"quadrel4", "Awesome! Quadrel!", kWarm, 175, 64, "x-high"},
        {"quadrel5", "Four lines! Quadrel!", kLow, 180, 58, "x-high"},
        {"megaquadrel1", "Mega Quadrel!", kHost, 155, 64, "x-high"},
        {"megaquadrel2", "Incredible! Mega Quadrel!", kCheer, 175, 68, "x-high"},
        {"megaquadrel3", "Mega Quadrel! Unbelievable!", kDeep, 160, 50, "x-high"},
        {"linesweeper", "Line sweeper!", kHost, 170, 54, "high"},
        {"columnclear", "Column clear!", kHost, 170, 52, "high"},
        {"quake1", "Earthquake!", kDeep, 150, 40, "x-high"},
        {"quake2", "Quake!", kLow, 140, 36, "x-high"},
        {"quake3", "Here comes the quake!", kHost, 175, 50, "high"},
        {"bomb1", "Bomb!", kLow, 155, 44, "x-high"},
        {"bomb2", "Bomb coming!", kHost, 175, 54, "high"},
        {"bomb3", "Watch out! Bomb!", kCheer, 180, 60, "x-high"},
        {"levelup1", "Level up!", kCheer, 165, 60, "x-high"},
        {"levelup2", "Next level!", kHost, 170, 58, "x-high"},
        {"levelup3", "Level up! Well done!", kWarm, 175, 56, "high"},
        {"detonator", "Detonator!", kDeep, 155, 44, "x-high"},
        {"letsplay", "Let's play!", kHost, 165, 60, "x-high"},
        {"whattodo1", "What do I do with this?", kPosh, 165, 54, "x-high"},
        {"whattodo2", "Now what?", kGruff, 145, 46, "x-high"},
        {"whattodo4", "Hmm. Where does this go?", kWarm, 160, 52, "high"},
        {"finally1", "Finally!", kWarm, 150, 56, "x-high"},
        {"finally2", "At last!", kPosh, 150, 52, "x-high"},
        {"finally3", "About time!", kGruff, 160, 48, "x-high"},
        {"finally4", "Finally! A long one!", kCheer, 175, 62, "x-high"},
        {"recovery1", "Nice recovery!", kHost, 170, 56, "high"},
        {"recovery2", "Good tuck!", kCheer, 165, 58, "x-high"},
        {"recovery3", "Smooth move!", kLow, 155, 50, "high"},
        {"recovery4", "Nicely done!", kWarm, 175, 60, "high"},
        {"yuck1", "Yuck!", kGruff, 140, 44, "x-high"},
        {"yuck2", "Ouch!", kWarm, 150, 54, "x-high"},
        {"yuck3", "Eww, a hole!", kCity, 160, 54, "x-high"},
        {"yuck4", "Oh no!", kCheer, 150, 50, "x-high"},
        {"whattodo3", "What am I supposed to do with that?", kCity, 180, 56, "x-high"},
        {"youwin1", "You win!", kCheer, 160, 64, "x-high"},
        {"youwin2", "Congratulations!", kHost, 165, 60, "x-high"},
        {"youwin3", "You're a winner!", kWarm, 165, 64, "x-high"},
        {"gameover1", "Game over!", kDeep, 135, 38, "high"},
        {"gameover2", "Game over. Try again!", kLow, 150, 44, "high"},
        {"gameover3", "Oh no! Game over!", kWarm, 155, 50, "x-high"},
        {"gameover4", "That's the game!", kPosh, 150, 44, "high"},
        {"gameover5", "Game over. Better luck next time!", kHost, 165, 46, "high"},
    };
    return lines;
}

static void RunEspeak(const std::string& espeak, const VoiceLine& line, const std::string& out) {
    std::string ssml = std::string("<speak><prosody range=\"") + line.range + "\">" + line.text +
                       "</prosody></speak>";
    std::string speed = std::to_string(line.speed), pitch = std::to_string(line.pitch);
    std::vector<std::string> args = {espeak, "-m", "-v",  line.voice, "-s", speed, "-p",
                                     pitch,  "-a", "120", "-w",       out,  ssml};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, espeak.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + espeak);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(espeak + " failed for \"" + line.text + "\"");
}

Clip SpeakLine(const std::string& espeak, const VoiceLine& line, const std::string& workFile) {
    std::remove(workFile.c_str());
    RunEspeak(espeak, line, workFile);
    PcmWave wave = ReadPcmWave(workFile);
    std::remove(workFile.c_str());
    const int rate = wave.rate;
    std::vector<float> speech;
    for (size_t i = 0; i + wave.channels <= wave.samples.size(); i += wave.channels) {
        double sum = 0;
        for (int c = 0; c < wave.channels; ++c) sum += wave.samples[i + c];
        speech.push_back(static_cast<float>(sum / wave.channels / 32768.0));
    }
    if (rate != kSampleRate && rate * 2 != kSampleRate)
        throw std::runtime_error("espeak-ng wrote an unexpected sample rate " +
                                 std::to_string(rate));
    // espeak-ng exits 0 even when it produced nothing; a spoken word lasts at least 0.2 s.
    TrimSilence(speech, -50.0, 0.01);
    if (speech.size() < static_cast<size_t>(0.2 * rate))
        throw std::runtime_error("espeak-ng wrote an empty clip for \"" + std::string(line.text) +
                                 "\"");
    if (rate * 2 == kSampleRate) speech = Upsample2x(speech);
    double seconds = static_cast<double>(speech.size()) / kSampleRate;
    if (seconds > 4.0)
        throw std::runtime_error("espeak-ng clip too long for \"" + std::string(line.text) + "\"");
    // Voice EQ: cut rumble and boom, lift the presence that carries the consonants, tame the
    // synthetic fizz at the top.
    Biquad lowCut, boom, presence, fizz;
    lowCut.Highpass(150.0, 0.7);
    boom.Peak(300.0, 1.0, -2.0);
    presence.Peak(3000.0, 0.9, 4.0);
    fizz.Peak(8000.0, 0.8, -3.0);
    for (float& v : speech) v = fizz.Process(presence.Process(boom.Process(lowCut.Process(v))));
    // The synthetic glottal pulses are sharp spikes; turning their phase spreads them out, so
    // the same voice fits under a lower peak.
    Biquad rotate[4];
    const double rotateAt[] = {200.0, 350.0, 600.0, 1000.0};
    for (int k = 0; k < 4; ++k) rotate[k].Allpass(rotateAt[k], 0.7);
    for (float& v : speech)
        for (Biquad& r : rotate) v = r.Process(v);
    // Even syllables carry over the music; a light touch keeps the voice alive.
    Compress(speech, -18.0, 3.0, 0.0005, 0.08);
    Fade(speech, 0.004, 0.02);
    // A touch of room: early reflections and a short tail give the announcer a place to stand.
    Clip clip = Pan(speech, 0.0);
    AddEarlyReflections(clip, 0.35);
    AddReverb(clip, 0.07, 0.5, 0.5, 0.25);
    NormalizeLoudness(clip, kVoiceLoudnessDba, kVoicePeakDb);
    return clip;
}
