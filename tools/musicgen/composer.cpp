// The procedural composer; see composer.h. A tune is built bar by bar on the style's grid:
// every section letter gets its own melody (so a returning section brings its theme back),
// chords are voiced with smooth voice leading, the bass and the drums follow one-bar
// patterns, and fills and crashes mark the section changes.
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

enum Channel { kLead = 0, kLeadB = 1, kComp = 2, kBass = 3, kPad = 4, kDrums = 9 };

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

struct Bar {
    char section; // section letter as written in the form (lower case = quiet)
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
        default:
            return tracks[6];
        }
    }
    int64_t Tick(int64_t step) const { return step * stepTicks; }
    int64_t BarStart(size_t bar) const { return static_cast<int64_t>(bar) * stepsPerBar; }
};

std::string ProgressionOf(const Style& s, char section) {
    switch (std::toupper(static_cast<unsigned char>(section))) {
    case 'I':
        return s.intro;
    case 'A':
        return s.progA;
    case 'B':
        return s.progB;
    case 'C':
        return s.progC;
    default:
        throw std::runtime_error(std::string("bad section ") + section);
    }
}

// Lays out the bars of the form with their chords.
void LayOutBars(Tune& tune) {
    const Style& s = tune.style;
    std::vector<char> sections;
    for (char c : std::string(s.form))
        if (c != ' ') sections.push_back(c);
    for (size_t k = 0; k < sections.size(); ++k) {
        std::vector<std::string> tokens = Split(ProgressionOf(s, sections[k]));
        for (size_t b = 0; b < tokens.size(); ++b) {
            Bar bar{sections[k], static_cast<int>(b), static_cast<int>(tokens.size()), false, {}};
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

// The melody of one section letter: two-bar phrases in the order a a' b cadence (repeated for
// longer sections); a' keeps the rhythm of a and varies its ending.
std::vector<Note> SectionMelody(Tune& tune, int64_t sectionStart, int bars) {
    std::vector<Note> notes;
    int pitch = tune.style.leadCentre;
    Motif a = MakeMotif(tune, 2, true);
    Motif a2 = a;
    for (size_t i = a2.moves.size() / 2; i < a2.moves.size(); ++i)
        if (tune.rng.Uniform() < 0.6) a2.moves[i] = -a2.moves[i];
    Motif b = MakeMotif(tune, 2, true);
    int phrases = std::max(1, bars / 2);
    for (int p = 0; p < phrases; ++p) {
        int64_t start = sectionStart + static_cast<int64_t>(p) * 2 * tune.stepsPerBar;
        bool last = p == phrases - 1;
        const Motif* m = (p % 4 == 0) ? &a : (p % 4 == 1) ? &a2 : (p % 4 == 2) ? &b : &a;
        Motif cadence;
        int target = -1;
        if (last) {
            // The closing phrase: the opening bar of the theme, then a long note on the root
            // of the last bar's chord (the dominant where the section turns around).
            cadence = *m;
            const Style& s = tune.style;
            int64_t half = tune.stepsPerBar;
            cadence.rhythm.notes.erase(
                std::remove_if(cadence.rhythm.notes.begin(), cadence.rhythm.notes.end(),
                               [&](const auto& n) { return n.first >= half; }),
                cadence.rhythm.notes.end());
            cadence.moves.resize(cadence.rhythm.notes.empty() ? 0
                                                              : cadence.rhythm.notes.size() - 1);
            int64_t hold = std::max<int64_t>(s.stepsPerBeat * 2, tune.stepsPerBar - s.stepsPerBeat);
            cadence.rhythm.notes.push_back({half, hold});
            cadence.moves.push_back(-1);
            const Chord& endChord = ChordAt(tune, start + half).chord;
            target = endChord.root;
            m = &cadence;
        }
        RealiseMotif(tune, *m, start, pitch, notes, target);
    }
    return notes;
}

void EmitMelody(Tune& tune) {
    const Style& s = tune.style;
    std::map<char, std::vector<Note>> themes; // section letter -> melody relative to its start
    size_t bar = 0;
    while (bar < tune.bars.size()) {
        const Bar& first = tune.bars[bar];
        char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(first.section)));
        int64_t start = tune.BarStart(bar);
        bool quiet = first.section != letter;
        if (letter != 'I') {
            if (!themes.count(letter)) {
                std::vector<Note> melody = SectionMelody(tune, start, first.sectionLength);
                for (Note& n : melody) n.start -= start;
                themes[letter] = melody;
            }
            // B sections and the quiet sections hand the tune to the second voice.
            int channel = (letter == 'B' || quiet) ? kLeadB : kLead;
            for (const Note& n : themes[letter]) {
                int64_t len =
                    std::max<int64_t>(1, std::lround(n.length * tune.stepTicks * s.leadGate));
                int velocity = quiet ? n.velocity - 12 : n.velocity;
                tune.Part(channel).Note(tune.Tick(start + n.start), len, channel, n.pitch,
                                        velocity);
                if (s.harmony && letter == 'A' && !quiet) {
                    const Chord& chord = ChordAt(tune, start + n.start).chord;
                    std::vector<int> scale = ChordScale(s, chord);
                    int below = StepAlong(scale, n.pitch, -2, s.key);
                    tune.Part(kLeadB).Note(tune.Tick(start + n.start), len, kLeadB, below,
                                           velocity - 14);
                }
            }
        }
        bar += first.sectionLength;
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
        bool quiet = std::islower(static_cast<unsigned char>(bar.section));
        bool sectionB = std::toupper(static_cast<unsigned char>(bar.section)) == 'B';
        std::string hits = sectionB && s.compHitsB ? s.compHitsB : s.compHits;
        int64_t barStart = tune.BarStart(b);
        for (int i = 0; i < tune.stepsPerBar; ++i) {
            char h = hits[i % hits.size()];
            if (h == '-' || h == '.') continue;
            int64_t step = barStart + i;
            const Chord& chord = ChordAt(tune, step).chord;
            if (&chord != lastChord)
                voicing = Voice(s, chord, voicing, 52), lastChord = &chord, arp = 0;
            int64_t len = std::max<int64_t>(1, HitLength(hits, i, tune.stepsPerBar) *
                                                   tune.stepTicks * 9 / 10);
            int velocity =
                (std::isupper(static_cast<unsigned char>(h)) ? 84 : 66) - (quiet ? 10 : 0);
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
                int velocity = quiet ? 62 : 54;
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
    std::string hits = s.bassHits;
    for (size_t b = 0; b < tune.bars.size(); ++b) {
        const Bar& bar = tune.bars[b];
        bool quiet = std::islower(static_cast<unsigned char>(bar.section));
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
            int velocity = (i == 0 ? 104 : 92) - (quiet ? 12 : 0) + tune.rng.Below(7) - 3;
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

void EmitDrums(Tune& tune) {
    const Style& s = tune.style;
    MidiTrack& drums = tune.Part(kDrums);
    const int beat = s.stepsPerBeat;
    for (size_t b = 0; b < tune.bars.size(); ++b) {
        const Bar& bar = tune.bars[b];
        bool quiet = std::islower(static_cast<unsigned char>(bar.section));
        bool firstOfSection = bar.indexInSection == 0;
        bool lastOfSection = bar.indexInSection == bar.sectionLength - 1;
        bool nextQuiet = b + 1 < tune.bars.size() &&
                         std::islower(static_cast<unsigned char>(tune.bars[b + 1].section));
        int64_t barStart = tune.BarStart(b);
        // A fill on the last beat of a section (two beats before a loud section, and at the
        // end of the tune, which leads back to its start).
        int fillBeats = 0;
        if (lastOfSection && !quiet && s.loops)
            fillBeats = (bar.lastOfTune || !nextQuiet) ? std::min(2, s.beatsPerBar) : 1;
        if (lastOfSection && !quiet && !s.loops && !bar.lastOfTune) fillBeats = 1;
        int fillStart = tune.stepsPerBar - fillBeats * beat;
        for (const DrumPart& part : s.drums) {
            if (quiet && !part.softToo) continue;
            std::string hits = part.hits;
            bool isKickOrCymbal = part.note == 36 || part.note == 35 || part.note == 42 ||
                                  part.note == 44 || part.note == 51;
            for (int i = 0; i < tune.stepsPerBar; ++i) {
                int velocity = HitVelocity(hits[i % hits.size()]);
                if (!velocity) continue;
                if (fillBeats && i >= fillStart && !isKickOrCymbal) continue;
                if (quiet) velocity = velocity * 3 / 4;
                velocity += tune.rng.Below(9) - 4;
                drums.Note(tune.Tick(barStart + i), tune.stepTicks, kDrums, part.note, velocity);
            }
        }
        if (fillBeats) {
            static const int toms[] = {50, 48, 47, 45, 43, 41};
            int stride = beat == 6 ? 2 : 1;
            int count = 0, total = (tune.stepsPerBar - fillStart) / stride;
            for (int i = fillStart; i < tune.stepsPerBar; i += stride, ++count) {
                int note = count < total / 2
                               ? 38
                               : toms[std::min(5, (count - total / 2) * 6 /
                                                      std::max(1, total - total / 2))];
                int velocity = 70 + 40 * count / std::max(1, total);
                drums.Note(tune.Tick(barStart + i), tune.stepTicks, kDrums, note, velocity);
            }
        }
        if (firstOfSection && !quiet)
            drums.Note(tune.Tick(barStart), tune.stepTicks * beat * 2, kDrums, 49, 100);
    }
}

void SetUpChannels(Tune& tune) {
    const Style& s = tune.style;
    struct Setup {
        int channel, program, volume, pan, reverb, chorus;
    };
    const Setup setups[] = {
        {kLead, s.lead, 100, 64, 50, 20},
        {kLeadB, s.leadB, 92, 84, 55, 30},
        {kComp, s.comp, 78, 44, 45, 30},
        {kBass, s.bass, 104, 64, 20, 0},
        {kPad, std::max(0, s.pad), 64, 72, 70, 50},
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
    tune.Part(kLead).Note(start, len, kLead, s.key + 12 * ((s.leadCentre - s.key) / 12), 96);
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
              {}, std::vector<MidiTrack>(7)};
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
    static const char* names[] = {"Melody", "Second voice", "Chords", "Bass", "Pad", "Drums"};
    for (int k = 0; k < 6; ++k) tune.tracks[k + 1].TrackName(names[k]);

    SetUpChannels(tune);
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
