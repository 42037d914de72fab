// The procedural composer; see composer.h. A tune is built bar by bar on the style's grid from
// its form: an intro that plays the hook, verses, choruses, a bridge, breaks and an ending that
// turns back to the start. Every section kind gets its own theme, and a returning section
// brings it back varied; chords are voiced with smooth voice leading; the bass and the drums
// follow the style's one-bar patterns, changed per section, with fills at the phrase ends and
// crashes at the section changes; the expression rises and falls with the sections.
#include "composer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

enum Channel { kLead = 0, kLeadB = 1, kComp = 2, kBass = 3, kPad = 4, kTop = 5, kDrums = 9 };

struct Rng {
    uint32_t state;
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    double Uniform() { return Next() / 4294967296.0; }
    int Below(int n) { return static_cast<int>(Uniform() * n); }
};

struct Chord {
    int root;               // semitones above the tonic
    std::vector<int> tones; // semitones above the chord root
};

// One chord in the tune: where it starts and ends (grid steps from the start of the tune).
struct ChordSpan {
    int64_t start, end;
    Chord chord;
};

// Section kinds: I intro, A verse, B chorus, C bridge, K break, E ending (the turn back to the
// start); written in lower case in a form, a section is played quietly.
struct Bar {
    char kind;
    bool quiet;
    int occurrence; // sections of this kind (loud or quiet) before this one
    int indexInSection;
    int sectionLength;
    bool lastOfTune;
    std::vector<ChordSpan> chords;
};

std::vector<int> ScaleOf(const std::string& name) {
    if (name == "major") return {0, 2, 4, 5, 7, 9, 11};
    if (name == "minor") return {0, 2, 3, 5, 7, 8, 10};
    if (name == "dorian") return {0, 2, 3, 5, 7, 9, 10};
    if (name == "mixolydian") return {0, 2, 4, 5, 7, 9, 10};
    if (name == "harmonic") return {0, 2, 3, 5, 7, 8, 11};
    if (name == "lydian") return {0, 2, 4, 6, 7, 9, 11};
    if (name == "phrygian") return {0, 1, 3, 5, 7, 8, 10};
    if (name == "pentatonic") return {0, 2, 4, 7, 9};
    if (name == "minorpenta") return {0, 3, 5, 7, 10};
    if (name == "blues") return {0, 3, 5, 7, 10};
    throw std::runtime_error("unknown scale " + name);
}

// Parses a roman-numeral chord: optional b/#, numeral (upper case major, lower case minor),
// then o (diminished), + (augmented), 7, maj7, 6, 9, sus.
Chord ParseChord(const std::string& token) {
    static const std::pair<const char*, int> numerals[] = {
        {"VII", 11}, {"VI", 9}, {"IV", 5}, {"V", 7}, {"III", 4}, {"II", 2}, {"I", 0}};
    size_t at = 0;
    int shift = 0;
    if (at < token.size() && token[at] == 'b')
        shift = -1, ++at;
    else if (at < token.size() && token[at] == '#')
        shift = 1, ++at;
    std::string rest = token.substr(at);
    std::string upper = rest;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const auto& [name, semis] : numerals) {
        size_t n = std::string(name).size();
        if (upper.compare(0, n, name) != 0) continue;
        bool minor = std::islower(static_cast<unsigned char>(rest[0]));
        std::string suffix = rest.substr(n);
        Chord chord{(semis + shift + 12) % 12,
                    minor ? std::vector<int>{0, 3, 7} : std::vector<int>{0, 4, 7}};
        if (suffix.rfind("o", 0) == 0) chord.tones = {0, 3, 6}, suffix = suffix.substr(1);
        if (suffix.rfind("+", 0) == 0) chord.tones = {0, 4, 8}, suffix = suffix.substr(1);
        if (suffix == "7")
            chord.tones.push_back(chord.tones[2] == 6 ? 9 : 10);
        else if (suffix == "maj7")
            chord.tones.push_back(11);
        else if (suffix == "6")
            chord.tones.push_back(9);
        else if (suffix == "9")
            chord.tones.push_back(10), chord.tones.push_back(14);
        else if (suffix == "sus")
            chord.tones[1] = 5;
        else if (!suffix.empty())
            throw std::runtime_error("bad chord " + token);
        return chord;
    }
    throw std::runtime_error("bad chord " + token);
}

std::vector<std::string> Split(const std::string& text, char by = ' ') {
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string word;
    while (std::getline(in, word, by))
        if (!word.empty()) out.push_back(word);
    return out;
}

struct Tune {
    const Style& style;
    Rng rng;
    int stepsPerBar;
    int64_t stepTicks;
    std::vector<Bar> bars;
    std::vector<MidiTrack> tracks; // 0 conductor, then one per part
    MidiTrack& Part(int channel) {
        switch (channel) {
        case kLead:
            return tracks[1];
        case kLeadB:
            return tracks[2];
        case kComp:
            return tracks[3];
        case kBass:
            return tracks[4];
        case kPad:
            return tracks[5];
        case kTop:
            return tracks[6];
        default:
            return tracks[7];
        }
    }
    int64_t Tick(int64_t step) const { return step * stepTicks; }
    int64_t BarStart(size_t bar) const { return static_cast<int64_t>(bar) * stepsPerBar; }
};

// The chords of a section: its progression, repeated or cut to the section's length. A bridge
// without a progression of its own takes the chorus from its middle; a break rides on the
// verse; an ending takes the last bars of the chorus, which turn back towards the tonic.
std::vector<std::string> SectionChords(const Style& s, char kind, int length) {
    std::vector<std::string> tokens;
    int from = 0;
    switch (kind) {
    case 'I':
        tokens = Split(s.intro);
        break;
    case 'A':
    case 'K':
        tokens = Split(s.progA);
        break;
    case 'B':
        tokens = Split(s.progB);
        break;
    case 'C':
        tokens = Split(s.progC);
        if (tokens.empty()) tokens = Split(s.progB), from = static_cast<int>(tokens.size()) / 2;
        break;
    case 'E':
        tokens = Split(s.progB[0] ? s.progB : s.progA);
        from = std::max(0, static_cast<int>(tokens.size()) - length);
        break;
    default:
        throw std::runtime_error(std::string("bad section ") + kind);
    }
    if (tokens.empty()) throw std::runtime_error(std::string("no chords for section ") + kind);
    std::vector<std::string> out;
    for (int b = 0; b < length; ++b) out.push_back(tokens[(from + b) % tokens.size()]);
    return out;
}

const char* SectionName(char kind) {
    switch (kind) {
    case 'I':
        return "Intro";
    case 'A':
        return "Verse";
    case 'B':
        return "Chorus";
    case 'C':
        return "Bridge";
    case 'K':
        return "Break";
    default:
        return "Ending";
    }
}

// Lays out the bars of the form ("I2 A8 b8 ...": kind, then bars) with their chords, and marks
// the sections in the file.
void LayOutBars(Tune& tune) {
    const Style& s = tune.style;
    std::map<char, int> seen;
    for (const std::string& token : Split(s.form)) {
        char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(token[0])));
        bool quiet = kind != token[0];
        if (token.size() < 2 || !std::isdigit(static_cast<unsigned char>(token[1])))
            throw std::runtime_error("section without a length: " + token);
        int length = std::stoi(token.substr(1));
        if (length < 1 || length > 64) throw std::runtime_error("bad section " + token);
        std::vector<std::string> tokens = SectionChords(s, kind, length);
        tune.tracks[0].Marker(tune.Tick(tune.BarStart(tune.bars.size())),
                              std::string(SectionName(kind)) + (quiet ? " (soft)" : ""));
        int occurrence = seen[kind]++;
        for (size_t b = 0; b < tokens.size(); ++b) {
            Bar bar{kind,  quiet, occurrence, static_cast<int>(b), static_cast<int>(tokens.size()),
                    false, {}};
            std::vector<std::string> parts = Split(tokens[b], '_');
            int64_t start = tune.BarStart(tune.bars.size());
            // Two chords split the bar at the middle beat (the second chord gets the shorter
            // half in odd metres).
            int64_t split = tune.stepsPerBar;
            if (parts.size() == 2) split = (s.beatsPerBar + 1) / 2 * s.stepsPerBeat;
            for (size_t p = 0; p < parts.size(); ++p) {
                int64_t from = start + (p == 0 ? 0 : split);
                int64_t to = (p + 1 == parts.size()) ? start + tune.stepsPerBar : start + split;
                bar.chords.push_back({from, to, ParseChord(parts[p])});
            }
            tune.bars.push_back(bar);
        }
    }
    if (tune.bars.empty()) throw std::runtime_error("empty form");
    tune.bars.back().lastOfTune = true;
}

const ChordSpan& ChordAt(const Tune& tune, int64_t step) {
    size_t bar = std::min<size_t>(step / tune.stepsPerBar, tune.bars.size() - 1);
    for (const ChordSpan& c : tune.bars[bar].chords)
        if (step < c.end) return c;
    return tune.bars[bar].chords.back();
}

bool IsChordTone(const Chord& chord, int pitch, int key) {
    int pc = ((pitch - key - chord.root) % 12 + 12) % 12;
    for (int t : chord.tones)
        if (t % 12 == pc) return true;
    return false;
}

// The melody's scale under a chord: the key's scale with any note a semitone away from a
// chord tone replaced by that chord tone (so a raised leading note or a borrowed chord is
// followed by the tune).
std::vector<int> ChordScale(const Style& s, const Chord& chord) {
    std::vector<int> scale = ScaleOf(s.scale);
    for (int t : chord.tones) {
        int pc = (chord.root + t) % 12;
        if (std::find(scale.begin(), scale.end(), pc) != scale.end()) continue;
        scale.erase(std::remove_if(scale.begin(), scale.end(),
                                   [&](int n) {
                                       int d = std::abs(n - pc);
                                       return std::min(d, 12 - d) == 1 &&
                                              !IsChordTone(chord, n + s.key, s.key);
                                   }),
                    scale.end());
        scale.push_back(pc);
    }
    std::sort(scale.begin(), scale.end());
    return scale;
}

bool InScale(const std::vector<int>& scale, int pitch, int key) {
    int pc = ((pitch - key) % 12 + 12) % 12;
    return std::find(scale.begin(), scale.end(), pc) != scale.end();
}

int StepAlong(const std::vector<int>& scale, int pitch, int steps, int key) {
    int dir = steps > 0 ? 1 : -1;
    for (int n = 0; n < std::abs(steps); ++n) {
        do pitch += dir;
        while (!InScale(scale, pitch, key));
    }
    return pitch;
}

int NearestChordTone(const Chord& chord, int pitch, int key, int preferDir) {
    for (int d = 0; d < 12; ++d) {
        int first = pitch + (preferDir >= 0 ? d : -d), second = pitch - (preferDir >= 0 ? d : -d);
        if (IsChordTone(chord, first, key)) return first;
        if (IsChordTone(chord, second, key)) return second;
    }
    return pitch;
}

struct Note {
    int64_t start, length; // grid steps
    int pitch;
    int velocity;
};

// A melody rhythm: note onsets and lengths over some bars, from the style's beat cells.
struct Rhythm {
    std::vector<std::pair<int64_t, int64_t>> notes; // start, length in steps from the phrase start
};

Rhythm MakeRhythm(Tune& tune, int bars, bool breatheAtEnd) {
    const Style& s = tune.style;
    std::vector<std::string> cells = Split(s.cells);
    std::string grid;
    int beats = bars * s.beatsPerBar;
    for (int b = 0; b < beats; ++b) {
        // Earlier cells in the list are the style's usual ones; pick them more often.
        int pick = std::min(tune.rng.Below(static_cast<int>(cells.size())),
                            tune.rng.Below(static_cast<int>(cells.size())));
        std::string cell = cells[pick];
        if (b == 0 && cell[0] != 'x') cell[0] = 'x';
        grid += cell;
    }
    if (breatheAtEnd) {
        // The phrase ends with a held note and a breath before the next one.
        int last = (beats - 1) * s.stepsPerBeat;
        grid.replace(last, s.stepsPerBeat, std::string(s.stepsPerBeat, '.'));
        int before = (beats - 2) * s.stepsPerBeat;
        if (grid.find('x', before) == std::string::npos) grid[before] = 'x';
    }
    Rhythm r;
    for (size_t i = 0; i < grid.size(); ++i) {
        if (grid[i] != 'x') continue;
        size_t j = i + 1;
        while (j < grid.size() && grid[j] == '-') ++j;
        r.notes.push_back({static_cast<int64_t>(i), static_cast<int64_t>(j - i)});
    }
    return r;
}

// A motif: a rhythm and the moves (in scale steps) from each note to the next.
struct Motif {
    Rhythm rhythm;
    std::vector<int> moves;
};

Motif MakeMotif(Tune& tune, int bars, bool breatheAtEnd) {
    Motif m{MakeRhythm(tune, bars, breatheAtEnd), {}};
    // Mostly steps, some skips, the odd leap: a singable line.
    static const int moves[] = {1, -1, 1, -1, 1, -1, 1, -1, 2, -2,
                                2, -2, 0, 0,  3, -3, 4, -2, 1, -1};
    int n = static_cast<int>(m.rhythm.notes.size());
    for (int i = 1; i < n; ++i) {
        int move = moves[tune.rng.Below(20)];
        // An arch: mostly up in the first half, mostly down in the second.
        if (i < n / 2 && move < 0 && tune.rng.Uniform() < 0.4) move = -move;
        if (i >= n / 2 && move > 0 && tune.rng.Uniform() < 0.4) move = -move;
        m.moves.push_back(move);
    }
    return m;
}

// Plays a motif from a phrase start over the chords found there; strong beats land on chord
// tones. Returns the notes and leaves `pitch` at the last one.
void RealiseMotif(Tune& tune, const Motif& motif, int64_t phraseStart, int& pitch,
                  std::vector<Note>& out, int cadenceTarget) {
    const Style& s = tune.style;
    const int low = s.leadCentre - 9, high = s.leadCentre + 10;
    int lastMove = 1;
    for (size_t i = 0; i < motif.rhythm.notes.size(); ++i) {
        int64_t start = phraseStart + motif.rhythm.notes[i].first;
        const Chord& chord = ChordAt(tune, start).chord;
        std::vector<int> scale = ChordScale(s, chord);
        if (i > 0) {
            int move = motif.moves[i - 1];
            int next = move == 0 ? pitch : StepAlong(scale, pitch, move, s.key);
            if (next < low || next > high)
                next = move == 0 ? pitch : StepAlong(scale, pitch, -move, s.key);
            pitch = next;
            lastMove = move;
        } else if (!InScale(scale, pitch, s.key)) {
            pitch = StepAlong(scale, pitch, 1, s.key);
        }
        int64_t inBar = start % tune.stepsPerBar;
        bool strong =
            inBar % (s.beatsPerBar == 4 ? 2 * s.stepsPerBeat : s.beatsPerBar * s.stepsPerBeat) == 0;
        bool lastNote = i + 1 == motif.rhythm.notes.size();
        if (strong || motif.rhythm.notes[i].second >= 2 * s.stepsPerBeat)
            pitch = NearestChordTone(chord, pitch, s.key, lastMove);
        if (lastNote && cadenceTarget >= 0) {
            // The cadence note: the nearest pitch of the target pitch class.
            int best = pitch + 12;
            for (int p = pitch - 6; p <= pitch + 6; ++p)
                if (((p - s.key) % 12 + 12) % 12 == cadenceTarget &&
                    std::abs(p - pitch) < std::abs(best - pitch))
                    best = p;
            pitch = best;
        }
        pitch = std::clamp(pitch, low - 2, high + 2);
        int velocity = (inBar == 0 ? 100 : strong ? 92 : 84) + tune.rng.Below(9) - 4;
        out.push_back({start, motif.rhythm.notes[i].second, pitch, velocity});
    }
}

// The material of one section kind: two-bar motifs played in the order a a' b a (a' keeps the
// rhythm of a and turns its ending around), with a second b for the returns.
struct Theme {
    Motif a, a2, b, bAgain;
};

Theme MakeTheme(Tune& tune) {
    Theme t;
    t.a = MakeMotif(tune, 2, true);
    t.a2 = t.a;
    for (size_t i = t.a2.moves.size() / 2; i < t.a2.moves.size(); ++i)
        if (tune.rng.Uniform() < 0.6) t.a2.moves[i] = -t.a2.moves[i];
    t.b = MakeMotif(tune, 2, true);
    t.bAgain = MakeMotif(tune, 2, true);
    return t;
}

// A returning motif, varied: some long notes split into a note and a passing note towards the
// next one, some steps bent by one, so the theme is recognised but the bar is new.
Motif Ornament(Tune& tune, const Motif& m, double chance) {
    Motif out;
    const size_t n = m.rhythm.notes.size();
    int carry = 0; // what the passing note took from the move into the next note
    for (size_t i = 0; i < n; ++i) {
        auto [start, length] = m.rhythm.notes[i];
        int incoming = (i == 0 ? 0 : m.moves[i - 1]) + carry;
        carry = 0;
        if (i > 0 && tune.rng.Uniform() < chance / 3) incoming += tune.rng.Below(2) ? 1 : -1;
        if (i > 0) out.moves.push_back(incoming);
        out.rhythm.notes.push_back({start, length});
        if (i + 1 < n && length >= 2 && tune.rng.Uniform() < chance) {
            int next = m.moves[i];
            int dir = next > 0 ? 1 : next < 0 ? -1 : (tune.rng.Below(2) ? 1 : -1);
            int64_t first = length / 2;
            out.rhythm.notes.back().second = first;
            out.rhythm.notes.push_back({start + first, length - first});
            out.moves.push_back(dir);
            carry = -dir;
        }
    }
    return out;
}

// The melody of one section: two-bar phrases from the theme, the last one a cadence (the
// phrase's opening, then a long note on the root of the section's last chord, which is the
// dominant where the tune turns around). A section of odd length closes with a one-bar
// cadence. `variation` 0 plays the theme as it is; later returns vary more.
std::vector<Note> SectionMelody(Tune& tune, const Theme& theme, int64_t sectionStart, int bars,
                                int variation) {
    const Style& s = tune.style;
    std::vector<Note> notes;
    int pitch = s.leadCentre;
    const int phrases = (bars + 1) / 2;
    for (int p = 0; p < phrases; ++p) {
        int64_t start = sectionStart + static_cast<int64_t>(p) * 2 * tune.stepsPerBar;
        bool last = p == phrases - 1;
        int phraseBars = (last && bars % 2) ? 1 : 2;
        const Motif* chosen = (p % 4 == 0)   ? &theme.a
                              : (p % 4 == 1) ? &theme.a2
                              : (p % 4 == 2) ? (variation % 2 ? &theme.bAgain : &theme.b)
                                             : &theme.a;
        Motif m = variation > 0 ? Ornament(tune, *chosen, std::min(0.6, 0.2 + 0.15 * variation))
                                : *chosen;
        int target = -1;
        if (last) {
            // Keep the notes of the first half, then hold.
            const int64_t half =
                phraseBars == 2 ? tune.stepsPerBar : (s.beatsPerBar + 1) / 2 * s.stepsPerBeat;
            m.rhythm.notes.erase(std::remove_if(m.rhythm.notes.begin(), m.rhythm.notes.end(),
                                                [&](const auto& n) { return n.first >= half; }),
                                 m.rhythm.notes.end());
            m.moves.resize(m.rhythm.notes.empty() ? 0 : m.rhythm.notes.size() - 1);
            int64_t hold =
                phraseBars * tune.stepsPerBar - half - (phraseBars == 2 ? s.stepsPerBeat : 0);
            m.rhythm.notes.push_back({half, std::max<int64_t>(hold, s.stepsPerBeat)});
            if (m.rhythm.notes.size() > 1) m.moves.push_back(-1);
            target = ChordAt(tune, start + half).chord.root;
        }
        std::vector<Note> phrase;
        RealiseMotif(tune, m, start, pitch, phrase, target);
        // A phrase swells towards its middle and falls back at its end.
        const double span = phraseBars * tune.stepsPerBar;
        for (Note& n : phrase) {
            double x = (n.start - start) / span;
            n.velocity += static_cast<int>(std::lround(8 * std::sin(M_PI * x))) - 3;
        }
        notes.insert(notes.end(), phrase.begin(), phrase.end());
    }
    return notes;
}

// The sections of the tune as (first bar, number of bars).
std::vector<std::pair<size_t, int>> Sections(const Tune& tune) {
    std::vector<std::pair<size_t, int>> out;
    for (size_t b = 0; b < tune.bars.size(); b += tune.bars[b].sectionLength)
        out.push_back({b, tune.bars[b].sectionLength});
    return out;
}

// The top voice's pitch for a melody note: an octave up, kept where the bright instruments
// still sound clean.
int TopPitch(int pitch) {
    int p = pitch + 12;
    while (p > 96) p -= 12;
    return p;
}

void EmitMelody(Tune& tune) {
    const Style& s = tune.style;
    std::map<char, Theme> themes;
    auto themeOf = [&](char kind) -> const Theme& {
        if (!themes.count(kind)) themes[kind] = MakeTheme(tune);
        return themes[kind];
    };
    // The hook: the chorus's theme, or the verse's in a tune without a chorus.
    bool hasChorus =
        std::any_of(tune.bars.begin(), tune.bars.end(), [](const Bar& b) { return b.kind == 'B'; });
    const char hookKind = hasChorus ? 'B' : 'A';
    themeOf('A');
    if (hasChorus) themeOf('B');
    for (auto [first, length] : Sections(tune)) {
        const Bar& bar = tune.bars[first];
        const int64_t start = tune.BarStart(first);
        std::vector<Note> melody;
        int softer = 0;
        switch (bar.kind) {
        case 'I': // the hook, a little held back
            melody = SectionMelody(tune, themeOf(hookKind), start, length, 0);
            softer = 8;
            break;
        case 'K': // the hook's first phrase, then the drums and the bass alone
            melody = SectionMelody(tune, themeOf(hookKind), start, std::min(length, 2),
                                   bar.occurrence + 2);
            if (length <= 2) // a short break keeps only the call of its first bar
                std::erase_if(melody, [&](const Note& n) {
                    return n.start >= start + tune.stepsPerBar - s.stepsPerBeat;
                });
            break;
        case 'E': // the hook, varied, closing on the chord that leads back to the start
            melody = SectionMelody(tune, themeOf(hookKind), start, length, bar.occurrence + 1);
            break;
        default:
            melody = SectionMelody(tune, themeOf(bar.kind), start, length,
                                   bar.occurrence + (bar.quiet ? 1 : 0));
        }
        if (bar.quiet) {
            // A quiet section thins its line: some short off-beat notes drop out.
            softer = 14;
            std::erase_if(melody, [&](const Note& n) {
                return n.length < s.stepsPerBeat && n.start % s.stepsPerBeat != 0 &&
                       tune.rng.Uniform() < 0.35;
            });
        }
        const bool bright =
            s.top >= 0 && !bar.quiet && (bar.kind == 'B' || bar.kind == 'I' || bar.kind == 'E');
        for (const Note& n : melody) {
            int64_t len = std::max<int64_t>(1, std::lround(n.length * tune.stepTicks * s.leadGate));
            int velocity = n.velocity - softer;
            tune.Part(kLead).Note(tune.Tick(n.start), len, kLead, n.pitch, velocity);
            if (s.harmony && bar.kind == 'A' && !bar.quiet) {
                const Chord& chord = ChordAt(tune, n.start).chord;
                int below = StepAlong(ChordScale(s, chord), n.pitch, -2, s.key);
                tune.Part(kLeadB).Note(tune.Tick(n.start), len, kLeadB, below, velocity - 14);
            }
            // The bright top voice doubles the notes on the beat an octave up.
            if (bright && n.start % s.stepsPerBeat == 0)
                tune.Part(kTop).Note(tune.Tick(n.start), len, kTop, TopPitch(n.pitch),
                                     velocity - 14);
        }
        // Under a chorus or a bridge the second voice holds a counter-line: at each chord, the
        // chord tone a third to a sixth under the melody note sounding there.
        if ((bar.kind == 'B' || bar.kind == 'C') && !bar.quiet && !melody.empty()) {
            for (int b = 0; b < length; ++b) {
                for (const ChordSpan& span : tune.bars[first + b].chords) {
                    int above = melody.front().pitch;
                    for (const Note& n : melody)
                        if (n.start <= span.start) above = n.pitch;
                    int p = NearestChordTone(span.chord, above - 5, s.key, -1);
                    if (p >= above - 2) p = NearestChordTone(span.chord, above - 8, s.key, -1);
                    tune.Part(kLeadB).Note(tune.Tick(span.start),
                                           tune.Tick(span.end - span.start) - 20, kLeadB, p,
                                           bar.kind == 'B' ? 72 : 64);
                }
            }
        }
    }
}

// Chord voicings: the chord's notes stacked from `low` upwards in some inversion, the one
// closest to the previous voicing (wide stacks cost extra).
std::vector<int> Voice(const Style& s, const Chord& chord, const std::vector<int>& previous,
                       int low) {
    std::vector<int> best;
    int bestCost = 1 << 30;
    int count = static_cast<int>(chord.tones.size());
    for (int inversion = 0; inversion < count; ++inversion) {
        for (int shift = 0; shift <= 12; shift += 12) {
            std::vector<int> v;
            for (int k = 0; k < count; ++k) {
                int p = s.key + chord.root + chord.tones[(inversion + k) % count] % 12;
                while (p < low + shift || (!v.empty() && p <= v.back())) p += 12;
                while (p - 12 >= low + shift && (v.empty() || p - 12 > v.back())) p -= 12;
                v.push_back(p);
            }
            int cost = std::max(0, v.back() - low - 17) * 4;
            if (previous.empty())
                cost += std::abs(v[0] - low - 3);
            else
                for (size_t k = 0; k < v.size(); ++k)
                    cost += std::abs(v[k] - previous[std::min(k, previous.size() - 1)]);
            if (cost < bestCost) bestCost = cost, best = v;
        }
    }
    return best;
}

// The grid steps that a hit at step i of a one-bar pattern lasts: its own and the holds ('-')
// after it, up to the end of the bar.
int64_t HitLength(const std::string& hits, int i, int stepsPerBar) {
    int j = i + 1;
    while (j < stepsPerBar && hits[j % hits.size()] == '-') ++j;
    return j - i;
}

void EmitChords(Tune& tune) {
    const Style& s = tune.style;
    std::vector<int> voicing, padVoicing;
    const Chord* lastChord = nullptr;
    int arp = 0;
    for (size_t b = 0; b < tune.bars.size(); ++b) {
        const Bar& bar = tune.bars[b];
        bool lifted = (bar.kind == 'B' || bar.kind == 'E') && s.compHitsB;
        std::string hits = lifted ? s.compHitsB : s.compHits;
        if (bar.kind == 'K') {
            // A break: one short stab at the top of the bar, the groove does the rest.
            hits = std::string(tune.stepsPerBar, '.');
            hits[0] = 'C';
            hits[1] = '-';
        }
        const bool bridge = bar.kind == 'C';
        int64_t barStart = tune.BarStart(b);
        for (int i = 0; i < tune.stepsPerBar; ++i) {
            char h = hits[i % hits.size()];
            if (h == '-' || h == '.') continue;
            int64_t step = barStart + i;
            const ChordSpan& span = ChordAt(tune, step);
            const Chord& chord = span.chord;
            bool newChord = &chord != lastChord;
            if (newChord) voicing = Voice(s, chord, voicing, 52), lastChord = &chord, arp = 0;
            // A bridge changes the texture: chords held for their whole length, arpeggios at
            // half speed.
            if (bridge && (h == 'C' || h == 'c') && !newChord) continue;
            if (bridge && (h == 'A' || h == 'a') && i % (2 * s.stepsPerBeat) >= s.stepsPerBeat)
                continue;
            int64_t steps = bridge && (h == 'C' || h == 'c') ? span.end - step
                            : bridge                         ? 2 * s.stepsPerBeat
                                                             : HitLength(hits, i, tune.stepsPerBar);
            int64_t len = std::max<int64_t>(1, steps * tune.stepTicks * 9 / 10);
            int velocity =
                (std::isupper(static_cast<unsigned char>(h)) ? 84 : 66) - (bar.quiet ? 10 : 0);
            velocity += tune.rng.Below(7) - 3;
            if (h == 'C' || h == 'c') {
                // Strummed a touch: each note a few ticks after the one below.
                for (size_t k = 0; k < voicing.size(); ++k)
                    tune.Part(kComp).Note(tune.Tick(step) + 6 * k, len, kComp, voicing[k],
                                          velocity - 2 * k);
            } else if (h == 'A' || h == 'a') {
                // Arpeggio up through the voicing and its octave, then back down.
                std::vector<int> run = voicing;
                run.push_back(voicing[0] + 12);
                int m = static_cast<int>(run.size()), period = 2 * m - 2;
                int k = arp % period;
                int note = k < m ? run[k] : run[period - k];
                tune.Part(kComp).Note(tune.Tick(step), len, kComp, note, velocity);
                ++arp;
            }
        }
        if (s.pad >= 0) {
            for (const ChordSpan& span : bar.chords) {
                padVoicing = Voice(s, span.chord, padVoicing, 60);
                int velocity = bar.quiet ? 62 : 54;
                for (int p : padVoicing)
                    tune.Part(kPad).Note(tune.Tick(span.start),
                                         tune.Tick(span.end - span.start) - 10, kPad, p, velocity);
            }
        }
    }
}

// A chord root (semitones above the tonic) as a bass note between 33 and 47.
int BassNote(const Style& s, int chordRoot) {
    int note = s.key - 24 + chordRoot;
    while (note > 47) note -= 12;
    while (note < 33) note += 12;
    return note;
}

void EmitBass(Tune& tune) {
    const Style& s = tune.style;
    for (size_t b = 0; b < tune.bars.size(); ++b) {
        const Bar& bar = tune.bars[b];
        std::string hits = s.bassHits;
        // The first bar of a longer intro has no bass yet; a bridge walks in half notes.
        if (bar.kind == 'I' && bar.indexInSection == 0 && bar.sectionLength > 1) continue;
        if (bar.kind == 'C') {
            hits = std::string(tune.stepsPerBar, '-');
            hits[0] = 'R';
            int half = (s.beatsPerBar + 1) / 2 * s.stepsPerBeat;
            if (half < tune.stepsPerBar) hits[half] = bar.chords.size() > 1 ? 'R' : '5';
        }
        int64_t barStart = tune.BarStart(b);
        for (int i = 0; i < tune.stepsPerBar; ++i) {
            char h = hits[i % hits.size()];
            if (h == '-' || h == '.') continue;
            int64_t step = barStart + i;
            const Chord& chord = ChordAt(tune, step).chord;
            int root = BassNote(s, chord.root);
            auto tone = [&](int index) {
                return root + chord.tones[std::min<size_t>(index, chord.tones.size() - 1)];
            };
            int64_t nextBeat =
                std::min<int64_t>(step + s.stepsPerBeat, tune.bars.size() * tune.stepsPerBar - 1);
            int nextRoot = BassNote(s, ChordAt(tune, nextBeat).chord.root);
            int pitch = root;
            switch (h) {
            case 'R':
                pitch = root;
                break;
            case '5':
                pitch = tone(2);
                break;
            case '8':
                pitch = root + 12;
                break;
            case '3':
                pitch = tone(1);
                break;
            case 'A':
                pitch = nextRoot + (tune.rng.Uniform() < 0.5 ? -1 : 1);
                break;
            case 'W': {
                // A walking line: root, a chord tone, a scale step, then an approach to the
                // next chord.
                int beat = i / s.stepsPerBeat;
                std::vector<int> scale = ChordScale(s, chord);
                if (beat == 0)
                    pitch = root;
                else if (beat == s.beatsPerBar - 1)
                    pitch = nextRoot + (nextRoot > root ? -1 : 1);
                else if (beat == 1)
                    pitch = tune.rng.Uniform() < 0.5 ? tone(1) : StepAlong(scale, root, 1, s.key);
                else
                    pitch =
                        tune.rng.Uniform() < 0.6 ? tone(2) : StepAlong(scale, tone(2), 1, s.key);
                break;
            }
            default:
                continue;
            }
            int64_t len = std::max<int64_t>(
                1, std::lround(HitLength(hits, i, tune.stepsPerBar) * tune.stepTicks * s.bassGate));
            int velocity = (i == 0 ? 100 : 88) - (bar.quiet ? 12 : 0) + tune.rng.Below(7) - 3;
            tune.Part(kBass).Note(tune.Tick(step), len, kBass, pitch, velocity);
        }
    }
}

int HitVelocity(char c) {
    switch (c) {
    case 'X':
        return 112;
    case 'x':
        return 92;
    case 'o':
        return 70;
    case 'g':
        return 42;
    default:
        return 0;
    }
}

bool IsCymbal(int note) {
    return note == 42 || note == 44 || note == 46 || note == 51 || note == 53;
}
bool IsKick(int note) {
    return note == 35 || note == 36;
}

// A fill over the last `steps` grid steps of a bar, in one of a few shapes chosen at random:
// a snare run, snare into falling toms, toms alone over the kick, snare and kick together,
// or off-beat snare accents over the kick.
void EmitFill(Tune& tune, int64_t barStart, int steps, int loudness) {
    const Style& s = tune.style;
    MidiTrack& drums = tune.Part(kDrums);
    static const int toms[] = {50, 48, 47, 45, 43, 41};
    const int stride = s.stepsPerBeat == 6 ? 2 : (s.stepsPerBeat == 4 && steps > 4) ? 2 : 1;
    const int from = tune.stepsPerBar - steps;
    const int total = std::max(1, steps / stride);
    const int shape = tune.rng.Below(5);
    for (int i = from, count = 0; i < tune.stepsPerBar; i += stride, ++count) {
        int velocity = loudness - 30 + 40 * count / total;
        int64_t tick = tune.Tick(barStart + i);
        int tom = toms[std::min(5, count * 6 / total)];
        bool onBeat = i % s.stepsPerBeat == 0;
        switch (shape) {
        case 0:
            drums.Note(tick, tune.stepTicks, kDrums, 38, velocity);
            break;
        case 1:
            drums.Note(tick, tune.stepTicks, kDrums, count < total / 2 ? 38 : tom, velocity);
            break;
        case 2:
            drums.Note(tick, tune.stepTicks, kDrums, tom, velocity);
            if (onBeat) drums.Note(tick, tune.stepTicks, kDrums, 36, velocity);
            break;
        case 3:
            drums.Note(tick, tune.stepTicks, kDrums, 38, velocity);
            if (count % 2 == 0) drums.Note(tick, tune.stepTicks, kDrums, 36, velocity - 10);
            break;
        default:
            if (onBeat)
                drums.Note(tick, tune.stepTicks, kDrums, 36, velocity);
            else
                drums.Note(tick, tune.stepTicks, kDrums, 38, velocity + 8);
        }
    }
}

void EmitDrums(Tune& tune) {
    const Style& s = tune.style;
    MidiTrack& drums = tune.Part(kDrums);
    const int beat = s.stepsPerBeat;
    bool hasRide = false, hasTambourine = false;
    for (const DrumPart& part : s.drums)
        hasRide |= part.note == 51, hasTambourine |= part.note == 54;
    for (size_t b = 0; b < tune.bars.size(); ++b) {
        const Bar& bar = tune.bars[b];
        const bool quiet = bar.quiet;
        const bool lastOfSection = bar.indexInSection == bar.sectionLength - 1;
        const bool nextQuiet = b + 1 < tune.bars.size() && tune.bars[b + 1].quiet;
        // The intro comes in with the light parts and the kick, the full groove in its last bar.
        const bool introBuild = bar.kind == 'I' && !lastOfSection;
        int64_t barStart = tune.BarStart(b);
        // Fills: at the end of each section (the end of the tune leads back to its start), a
        // short one halfway through a long section, and in a break every other bar.
        int fillSteps = 0;
        if (lastOfSection && !quiet && !(bar.lastOfTune && !s.loops))
            fillSteps = (bar.lastOfTune || !nextQuiet) ? std::min(2, s.beatsPerBar) * beat : beat;
        else if (lastOfSection && quiet && !nextQuiet)
            fillSteps = beat;
        else if (!quiet && bar.sectionLength >= 8 && bar.indexInSection % 4 == 3)
            fillSteps = beat;
        else if (bar.kind == 'K' && bar.indexInSection % 2 == 1)
            fillSteps = beat;
        const int fillStart = tune.stepsPerBar - fillSteps;
        for (const DrumPart& part : s.drums) {
            if (quiet && !part.softToo) continue;
            if (introBuild && !part.softToo && !IsKick(part.note)) continue;
            if (bar.kind == 'K' && IsCymbal(part.note)) continue; // the break drops the hats
            int note = part.note;
            // The bridge changes the cymbal colour: the ride for the closed hat.
            if (bar.kind == 'C' && note == 42 && !hasRide) note = 51;
            std::string hits = part.hits;
            for (int i = 0; i < tune.stepsPerBar; ++i) {
                int velocity = HitVelocity(hits[i % hits.size()]);
                if (!velocity) continue;
                if (introBuild && IsKick(note) && i > 0) continue;
                if (fillSteps && i >= fillStart && !IsKick(note) && !IsCymbal(note)) continue;
                if (quiet) velocity = velocity * 3 / 4;
                if (bar.kind == 'C' && !IsKick(note) && !IsCymbal(note)) velocity -= 12;
                velocity += tune.rng.Below(9) - 4;
                drums.Note(tune.Tick(barStart + i), tune.stepTicks, kDrums, note, velocity);
            }
        }
        // A chorus lifts: an open hat on the last off-beat and, where the groove has none, a
        // tambourine on the backbeats.
        if (bar.kind == 'B' && !quiet) {
            int offbeat = tune.stepsPerBar - (beat + 1) / 2;
            if (offbeat < fillStart || !fillSteps)
                drums.Note(tune.Tick(barStart + offbeat), tune.stepTicks * 2, kDrums, 46,
                           78 + tune.rng.Below(9));
            if (!hasTambourine)
                for (int k = 1; k < s.beatsPerBar; k += 2)
                    drums.Note(tune.Tick(barStart + k * beat), tune.stepTicks, kDrums, 54,
                               64 + tune.rng.Below(9));
        }
        if (fillSteps) EmitFill(tune, barStart, fillSteps, quiet ? 80 : 110);
        // A crash marks the start of each loud section and the middle of a chorus.
        bool crash = !quiet && bar.kind != 'I' &&
                     (bar.indexInSection == 0 || (bar.kind == 'B' && bar.indexInSection == 4));
        if (crash) drums.Note(tune.Tick(barStart), tune.stepTicks * beat * 2, kDrums, 49, 100);
    }
}

// The expression (controller 11) of every part follows the sections: an intro that grows,
// quieter verses, fuller choruses, a bridge that drops back, and an ending that falls to where
// the tune begins, so that the repeat joins without a jump. Changes move beat by beat across
// the last bar of a section.
int SectionLevel(const Bar& bar) {
    int level = 0;
    switch (bar.kind) {
    case 'I':
        level = 88;
        break;
    case 'A':
        level = 102;
        break;
    case 'B':
        level = 120;
        break;
    case 'C':
        level = 96;
        break;
    case 'K':
        level = 108;
        break;
    default:
        level = 112;
    }
    return bar.quiet ? level - 16 : level;
}

void EmitDynamics(Tune& tune) {
    const Style& s = tune.style;
    static const int channels[] = {kLead, kLeadB, kComp, kBass, kPad, kTop, kDrums};
    const int startLevel = SectionLevel(tune.bars.front());
    int current = -1;
    auto set = [&](int64_t step, int value) {
        if (value == current) return;
        current = value;
        for (int c : channels) tune.Part(c).Controller(tune.Tick(step), c, 11, value);
    };
    for (size_t b = 0; b < tune.bars.size(); ++b) {
        const Bar& bar = tune.bars[b];
        int level = SectionLevel(bar);
        bool last = bar.indexInSection == bar.sectionLength - 1;
        // Where this bar is heading: the next section's level, or the start of the tune.
        int next = level;
        if (last && b + 1 < tune.bars.size()) next = SectionLevel(tune.bars[b + 1]);
        if (last && b + 1 == tune.bars.size() && s.loops) next = startLevel;
        // The intro grows over all its bars.
        int from = level;
        if (bar.kind == 'I' && bar.sectionLength > 1) {
            int to = b + bar.sectionLength - bar.indexInSection < tune.bars.size()
                         ? SectionLevel(tune.bars[b + bar.sectionLength - bar.indexInSection])
                         : level;
            from = level + (to - level) * bar.indexInSection / bar.sectionLength;
            next = level + (to - level) * (bar.indexInSection + 1) / bar.sectionLength;
        }
        for (int k = 0; k < s.beatsPerBar; ++k) {
            // The last beat reaches the target, so a repeat starts where the tune began.
            int value = from + (next - from) * k / std::max(1, s.beatsPerBar - 1);
            if (next == from) value = from;
            set(tune.BarStart(b) + k * s.stepsPerBeat, value);
        }
    }
}

void SetUpChannels(Tune& tune) {
    const Style& s = tune.style;
    struct Setup {
        int channel, program, volume, pan, reverb, chorus;
    };
    const Setup setups[] = {
        {kLead, s.lead, 100, 64, 50, 20},
        {kLeadB, s.leadB, 84, 84, 55, 30},
        {kComp, s.comp, 78, 44, 45, 30},
        {kBass, s.bass, s.bassVolume, 64, 20, 0},
        {kPad, std::max(0, s.pad), 64, 72, 70, 50},
        {kTop, std::max(0, s.top), 96, 92, 70, 30},
        {kDrums, 0, 100, 64, 40, 0},
    };
    for (const Setup& x : setups) {
        MidiTrack& t = tune.Part(x.channel);
        t.Controller(0, x.channel, 121, 0); // reset controllers
        if (x.channel != kDrums) t.Program(0, x.channel, x.program);
        t.Controller(0, x.channel, 7, x.volume);
        t.Controller(0, x.channel, 10, x.pan);
        t.Controller(0, x.channel, 91, x.reverb);
        t.Controller(0, x.channel, 93, x.chorus);
    }
}

// A tune that plays once ends on a held tonic chord with a cymbal and a final bass note.
void EmitEnding(Tune& tune) {
    const Style& s = tune.style;
    int64_t start = tune.Tick(tune.BarStart(tune.bars.size()));
    int64_t len = tune.Tick(tune.stepsPerBar) * 3 / 2;
    Chord tonic = ParseChord(std::string(s.scale) == "major" || std::string(s.scale) == "lydian" ||
                                     std::string(s.scale) == "mixolydian"
                                 ? "I"
                                 : "i");
    std::vector<int> v = Voice(s, tonic, {}, 55);
    for (int p : v) tune.Part(kComp).Note(start, len, kComp, p, 90);
    for (int p : Voice(s, tonic, {}, 64)) tune.Part(kPad).Note(start, len, kPad, p, 70);
    int top = s.key + 12 * ((s.leadCentre - s.key) / 12);
    tune.Part(kLead).Note(start, len, kLead, top, 96);
    if (s.top >= 0) tune.Part(kTop).Note(start, len, kTop, TopPitch(top), 76);
    tune.Part(kBass).Note(start, len, kBass, s.key - 24, 104);
    tune.Part(kDrums).Note(start, tune.stepTicks * 8, kDrums, 49, 118);
    tune.Part(kDrums).Note(start, tune.stepTicks * 2, kDrums, 36, 110);
    tune.Part(kDrums).Note(start, tune.stepTicks * 8, kDrums, 57, 100);
    for (MidiTrack& t : tune.tracks)
        t.endTick = std::max(t.endTick, start + len + kTicksPerQuarter);
}

} // namespace

std::vector<MidiTrack> Compose(const Style& s) {
    Tune tune{s,  Rng{s.seed ? s.seed : 1u}, s.beatsPerBar * s.stepsPerBeat, 0,
              {}, std::vector<MidiTrack>(8)};
    const bool compound = s.stepsPerBeat == 6;
    // The beat is a quarter (straight or in triplets) or a dotted quarter (compound).
    const int64_t beatTicks = compound ? kTicksPerQuarter * 3 / 2 : kTicksPerQuarter;
    tune.stepTicks = beatTicks / s.stepsPerBeat;
    LayOutBars(tune);

    MidiTrack& conductor = tune.tracks[0];
    conductor.TrackName("Brixella");
    conductor.Tempo(0, compound ? s.bpm * 1.5 : s.bpm);
    if (compound)
        conductor.TimeSignature(0, 3 * s.beatsPerBar, 3);
    else
        conductor.TimeSignature(0, s.beatsPerBar, 2);
    static const char* names[] = {"Melody", "Second voice", "Chords", "Bass",
                                  "Pad",    "Top",          "Drums"};
    for (int k = 0; k < 7; ++k) tune.tracks[k + 1].TrackName(names[k]);

    SetUpChannels(tune);
    EmitDynamics(tune);
    EmitMelody(tune);
    EmitChords(tune);
    EmitBass(tune);
    EmitDrums(tune);
    int64_t end = tune.Tick(tune.BarStart(tune.bars.size()));
    if (!s.loops) EmitEnding(tune);
    if (s.loops) {
        // Nothing may ring past the loop point: clip notes at the end of the last bar.
        for (MidiTrack& t : tune.tracks) {
            for (MidiEvent& e : t.events)
                if (e.tick > end) e.tick = end;
            t.endTick = end;
        }
    }
    return tune.tracks;
}

std::vector<MidiTrack> ComposeFanfare() {
    std::vector<MidiTrack> tracks(4);
    const int q = kTicksPerQuarter, trip = q / 3;
    tracks[0].TrackName("Victory Fanfare");
    tracks[0].Tempo(0, 116);
    tracks[0].TimeSignature(0, 4, 2);
    MidiTrack& brass = tracks[1];
    MidiTrack& low = tracks[2];
    MidiTrack& drums = tracks[3];
    brass.Program(0, 0, 61); // brass section
    brass.Program(0, 1, 56); // trumpet on top
    low.Program(0, 2, 57);   // trombones
    low.Program(0, 3, 47);   // timpani
    for (int c = 0; c < 4; ++c) {
        MidiTrack& t = c < 2 ? brass : low;
        t.Controller(0, c, 121, 0);
        t.Controller(0, c, 7, c == 3 ? 110 : 100);
        t.Controller(0, c, 10, c == 0 ? 52 : c == 2 ? 76 : 64);
        t.Controller(0, c, 91, 60);
    }
    drums.Controller(0, 9, 7, 100);
    drums.Controller(0, 9, 91, 50);
    // Pickup: three quick triplet calls on the fifth, then the rising tonic arpeggio.
    const int C = 60;
    int64_t t = 0;
    for (int k = 0; k < 3; ++k) brass.Note(t + k * trip, trip - 20, 1, C + 7, 96 + 6 * k);
    t += q;
    struct Step {
        int64_t length;
        std::vector<int> top, chord, bass;
    };
    const Step steps[] = {
        {q * 3 / 2, {C + 12}, {C + 4, C + 7}, {C - 12, C - 24}},
        {q / 2, {C + 7}, {C + 4}, {C - 12}},
        {q, {C + 12}, {C + 5, C + 9}, {C - 7, C - 19}},
        {q, {C + 14}, {C + 7, C + 11}, {C - 5, C - 17}},
        {q * 4, {C + 19, C + 24}, {C + 7, C + 12, C + 16}, {C - 12, C - 24}},
    };
    for (const Step& s : steps) {
        for (int p : s.top) brass.Note(t, s.length - 30, 1, p, 110);
        for (int p : s.chord) brass.Note(t, s.length - 30, 0, p, 96);
        for (int p : s.bass) low.Note(t, s.length - 30, 2, p, 100);
        low.Note(t, q / 2, 3, s.bass.back() + 12, 110);
        drums.Note(t, q / 4, 9, 38, 90);
        t += s.length;
    }
    // The held chord: a timpani roll under a crash.
    int64_t hold = t - q * 4;
    for (int64_t r = hold; r < t - q; r += q / 8)
        low.Note(r, q / 8, 3, C - 24, 70 + static_cast<int>((r - hold) * 40 / (3 * q)));
    drums.Note(hold, q * 2, 9, 49, 120);
    drums.Note(hold, q * 2, 9, 57, 105);
    drums.Note(hold, q / 2, 9, 36, 115);
    for (MidiTrack& track : tracks) track.endTick = t + q / 2;
    return tracks;
}
