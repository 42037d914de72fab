// The procedural composer: a style sheet per tune (tempo, metre, key, instruments, grooves,
// chord progressions, form) turned into melody, harmony, bass and drum tracks.
#pragma once

#include "midi_file.h"

#include <cstdint>
#include <vector>

// A drum part of a groove: a GM percussion key and one bar of hits on the style's grid.
// 'X' accent, 'x' normal, 'o' soft, 'g' ghost; anything else is silence.
struct DrumPart {
    int note;
    const char* hits;
    bool softToo; // still played in the quiet sections
};

struct Style {
    int track;         // the title number this style is for
    uint32_t seed;     // the composer's random choices
    double bpm;        // beats per minute (the beat is a dotted quarter when compound)
    int beatsPerBar;   // 2, 3 or 4
    int stepsPerBeat;  // grid: 4 straight sixteenths, 3 triplets, 6 compound sixteenths
    int key;           // MIDI note of the tonic
    const char* scale; // major, minor, dorian, mixolydian, harmonic, lydian, pentatonic, blues
    int lead, leadB, comp, bass, pad; // GM programs; pad -1 for none
    int leadCentre;                   // MIDI note around which the melody moves
    double leadGate;      // fraction of each melody note that sounds (legato 0.95, staccato 0.5)
    const char* cells;    // melody rhythm cells, one beat each, space separated
    const char* compHits; // one bar: 'C'/'c' chord, 'A'/'a' arpeggio note, '-' hold, '.' rest
    const char* compHitsB;
    const char* bassHits; // one bar: R root, 5 fifth, 8 octave, 3 third, A approach, W walk
    double bassGate;
    std::vector<DrumPart> drums;
    const char* intro; // chord progressions, one token per bar ("I", "vi7", "bVII", "IV_V")
    const char* progA;
    const char* progB;
    const char* progC;
    // Sections in order, each a kind and its bars ("I2 A8 B8 a8 ..."): I intro, A verse,
    // B chorus, C bridge, K break, E ending; lower case plays the section quietly.
    const char* form;
    bool loops;          // ends leading back to its start; otherwise ends on a held chord
    bool harmony;        // leadB doubles the melody a third below in the verses
    int top = -1;        // GM program of the bright voice over the hook and the choruses
    int bassVolume = 96; // channel volume of the bass: lower for the boomy patches
};

// Composes the tune of a style into MIDI tracks (conductor, melody, second voice, chords,
// bass, pad, drums).
std::vector<MidiTrack> Compose(const Style& style);

// The short type-B fanfare: a brass flourish that ends on a held chord.
std::vector<MidiTrack> ComposeFanfare();
