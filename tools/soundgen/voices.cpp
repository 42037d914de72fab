// The announcer: the voice table and the espeak-ng run with its finishing chain.
#include "voices.h"

#include "measure.h"

#include <cstdio>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>

extern char** environ;

namespace {

// One announcer throughout (espeak-ng voice and variant); variants of a group change wording,
// speed and pitch.
constexpr const char* kAnnouncer = "en-us+m3";

} // namespace

const std::vector<VoiceLine>& VoiceLines() {
    static const std::vector<VoiceLine> lines = {
        {"classic", "Classic!", 165, 52, "high"},
        {"bonus", "Bonus!", 165, 56, "high"},
        {"wickburn", "Wickburn!", 160, 50, "high"},
        {"typea", "Type A!", 165, 54, "high"},
        {"typeb", "Type B!", 165, 54, "high"},
        {"typec", "Type C!", 165, 54, "high"},
        {"single1", "Single!", 170, 52, "high"},
        {"single2", "One line!", 175, 56, "high"},
        {"single3", "Single!", 150, 44, "x-high"},
        {"single4", "A single!", 180, 60, "high"},
        {"single5", "Single line!", 165, 48, "high"},
        {"double1", "Double!", 170, 54, "high"},
        {"double2", "Two lines!", 175, 58, "high"},
        {"double3", "Double!", 150, 46, "x-high"},
        {"double4", "Nice double!", 180, 60, "high"},
        {"double5", "Double up!", 165, 50, "x-high"},
        {"triple1", "Triple!", 170, 56, "x-high"},
        {"triple2", "Three lines!", 175, 60, "high"},
        {"triple3", "Triple!", 150, 48, "x-high"},
        {"triple4", "Great triple!", 180, 62, "x-high"},
        {"triple5", "Triple threat!", 165, 52, "x-high"},
        {"quadrel1", "Quadrel!", 165, 58, "x-high"},
        {"quadrel2", "Quadrel! Fantastic!", 175, 62, "x-high"},
        {"quadrel3", "Quadrel!", 145, 50, "x-high"},
        {"quadrel4", "Awesome! Quadrel!", 175, 64, "x-high"},
        {"quadrel5", "Four lines! Quadrel!", 180, 56, "x-high"},
        {"megaquadrel1", "Mega Quadrel!", 160, 62, "x-high"},
        {"megaquadrel2", "Incredible! Mega Quadrel!", 175, 66, "x-high"},
        {"megaquadrel3", "Mega Quadrel! Unbelievable!", 170, 58, "x-high"},
        {"linesweeper", "Line sweeper!", 170, 54, "high"},
        {"columnclear", "Column clear!", 170, 54, "high"},
        {"quake1", "Earthquake!", 160, 46, "x-high"},
        {"quake2", "Quake!", 150, 40, "x-high"},
        {"quake3", "Here comes the quake!", 175, 52, "high"},
        {"bomb1", "Bomb!", 160, 48, "x-high"},
        {"bomb2", "Bomb coming!", 175, 54, "high"},
        {"bomb3", "Watch out! Bomb!", 180, 58, "x-high"},
        {"levelup1", "Level up!", 165, 58, "x-high"},
        {"levelup2", "Next level!", 170, 60, "x-high"},
        {"levelup3", "Level up! Well done!", 175, 56, "high"},
        {"detonator", "Detonator!", 165, 52, "x-high"},
        {"letsplay", "Let's play!", 165, 60, "x-high"},
        {"whattodo1", "What do I do with this?", 170, 56, "x-high"},
        {"whattodo2", "Now what?", 150, 50, "x-high"},
        {"whattodo4", "Hmm. Where does this go?", 165, 52, "high"},
        {"finally1", "Finally!", 150, 54, "x-high"},
        {"finally2", "At last!", 155, 58, "x-high"},
        {"finally3", "About time!", 165, 50, "x-high"},
        {"finally4", "Finally! A long one!", 175, 60, "x-high"},
        {"recovery1", "Nice recovery!", 170, 56, "high"},
        {"recovery2", "Good tuck!", 165, 58, "x-high"},
        {"recovery3", "Smooth move!", 160, 52, "high"},
        {"recovery4", "Nicely done!", 175, 60, "high"},
        {"yuck1", "Yuck!", 145, 44, "x-high"},
        {"yuck2", "Ouch!", 150, 50, "x-high"},
        {"yuck3", "Eww, a hole!", 160, 54, "x-high"},
        {"yuck4", "Oh no!", 150, 48, "x-high"},
        {"whattodo3", "What am I supposed to do with that?", 180, 58, "x-high"},
        {"youwin1", "You win!", 160, 62, "x-high"},
        {"youwin2", "Congratulations!", 170, 60, "x-high"},
        {"youwin3", "You're a winner!", 165, 64, "x-high"},
        {"gameover1", "Game over!", 140, 42, "high"},
        {"gameover2", "Game over. Try again!", 155, 46, "high"},
        {"gameover3", "Oh no! Game over!", 160, 50, "x-high"},
        {"gameover4", "That's the game!", 150, 44, "high"},
        {"gameover5", "Game over. Better luck next time!", 165, 48, "high"},
    };
    return lines;
}

static void RunEspeak(const std::string& espeak, const VoiceLine& line, const std::string& out) {
    std::string ssml = std::string("<speak><prosody range=\"") + line.range + "\">" + line.text +
                       "</prosody></speak>";
    std::string speed = std::to_string(line.speed), pitch = std::to_string(line.pitch);
    std::vector<std::string> args = {espeak, "-m", "-v",  kAnnouncer, "-s", speed, "-p",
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
    // Voice EQ: cut rumble, lift presence a little, tame the synthetic top.
    Biquad lowCut, presence, air;
    lowCut.Highpass(110.0, 0.7);
    presence.Peak(2800.0, 1.0, 3.0);
    air.Peak(7000.0, 0.8, -3.0);
    for (float& v : speech) v = air.Process(presence.Process(lowCut.Process(v)));
    if (rate * 2 == kSampleRate) speech = Upsample2x(speech);
    Fade(speech, 0.004, 0.02);
    double seconds = static_cast<double>(speech.size()) / kSampleRate;
    if (seconds > 4.0)
        throw std::runtime_error("espeak-ng clip too long for \"" + std::string(line.text) + "\"");
    // A short arena echo gives the announcer a place to stand.
    Clip clip = Pan(speech, 0.0);
    AddReverb(clip, 0.10, 0.55, 0.4, 0.25);
    NormalizeLoudness(clip, kVoiceLoudnessDba, kVoicePeakDb);
    return clip;
}
