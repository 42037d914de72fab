// The style sheet of every tune: tempo, metre, key, band, grooves, chords and form.
#include "styles.h"

namespace {

// Drum grooves, one bar each. GM keys: 35/36 kick, 37 side stick, 38 snare, 39 clap,
// 41/45/47 toms, 42 closed hat, 44 pedal hat, 46 open hat, 51 ride, 54 tambourine,
// 56 cowbell, 62/63/64 congas, 67/68 agogo, 69 cabasa, 70 maracas, 75 claves, 76/77 wood
// blocks, 81 triangle. The flag marks parts that keep playing in quiet sections.

// Straight sixteenths, four beats (16 steps).
const std::vector<DrumPart> kRock = {{36, "x-------x-x-----", false},
                                     {38, "----X-------X---", false},
                                     {42, "x-x-x-x-x-x-x-x-", true}};
// Sixteen characters make one bar, 4 beats of 4 steps, so beats fall on steps 0, 4, 8 and 12. The
// kick on step 6 pushes into beat three on step 8. In quiet sections kick and snare drop out and
// the two light eighth-note parts carry the time.
const std::vector<DrumPart> kPop = {{36, "x-----x-x-------", false},
                                    {38, "----x-------x---", false},
                                    {42, "x-o-x-o-x-o-x-o-", true},
                                    {70, "--o---o---o---o-", true}};
// Kick on all four beats, with the clap and a soft tambourine on two and four. Only the tambourine
// is flagged, so a quiet section keeps its backbeat after the clap has gone. The open hat falls on
// steps 2, 6, 10 and 14, where the closed hat has its soft strokes.
const std::vector<DrumPart> kDisco = {{36, "x---x---x---x---", false},
                                      {39, "----x-------x---", false},
                                      {42, "x-o-x-o-x-o-x-o-", true},
                                      {46, "--o---o---o---o-", false},
                                      {54, "----o-------o---", true}};
// The single snare accent on step 8, beat three, makes the bar feel half as fast as its tempo. A
// second snare hit on beat two or four would undo that. The hat keeps plain eighths so the real
// beat stays countable.
const std::vector<DrumPart> kHalfTime = {{36, "x---------x-----", false},
                                         {38, "--------X-------", false},
                                         {42, "x-o-x-o-x-o-x-o-", true},
                                         {70, "o-g-o-g-o-g-o-g-", true}};
// Accents on steps 4 and 12 hold the backbeat, while ghost notes on 7, 9 and 15 fill the
// sixteenths around them. Written as 'x' or 'o', those fills would compete with the accents. The
// hat alone survives in quiet sections.
const std::vector<DrumPart> kFunk = {{36, "x-----x---x--x--", false},
                                     {38, "----X--g-g--X--g", false},
                                     {42, "xoxoxoxoxoxoxoxo", true}};
// The side stick falls on steps 0, 3, 6, 10 and 13, gaps of 3, 3, 4, 3 and 3 that add up to 16, so
// the figure repeats exactly from bar to bar. It is flagged, so quiet sections lose just the kick.
const std::vector<DrumPart> kBossa = {{36, "x-----x-x-----x-", false},
                                      {37, "x--x--x---x--x--", true},
                                      {42, "xoxoxoxoxoxoxoxo", true},
                                      {70, "o-g-o-g-o-g-o-g-", true}};
// The kick accents steps 3, 7, 11 and 15, the sixteenth before each beat, with soft strokes on the
// beats themselves. The two agogo parts interlock: key 67 leaves steps 4 and 12 free and key 68
// fills them, giving one line of steady eighths. Change one and the other needs the same care.
const std::vector<DrumPart> kSamba = {{36, "o--Xo--Xo--Xo--X", false},
                                      {41, "----X-------X---", false},
                                      {67, "x-x---x-x-x---x-", true},
                                      {68, "----x-------x---", true},
                                      {70, "xoooxoooxoooxooo", true}};
// Claves on steps 0, 3, 6, 10 and 12 are the timeline of the groove, with the muted conga in
// eighths beneath them; these two parts continue in quiet sections. The open low conga answers on
// steps 6 and 14, just ahead of beats three and one.
const std::vector<DrumPart> kRumba = {
    {75, "x--x--x---x-x---", true},  {56, "x---x---x---x---", false},
    {62, "x-o-x-o-x-o-x-o-", true},  {64, "------x-------x-", false},
    {73, "x-o-x-o-x-o-x-o-", false}, {36, "x-------x-------", false}};
// The kick marks all four beats, heavier on one and three. The snare's last two strokes, on steps
// 14 and 15, are a pickup into the next bar's downbeat and vanish with the snare when a section is
// quiet.
const std::vector<DrumPart> kTango = {{36, "X---x---X---x---", false},
                                      {38, "----o-------o-xo", false},
                                      {75, "x--x--x---x-----", true},
                                      {42, "x---x---x---x---", true}};
// The closed hat sounds only between the beats, so it needs the kick under it. In quiet sections,
// where the kick is silent, the maracas' sixteenths are what still marks the beats.
const std::vector<DrumPart> kElectro = {{36, "x---x---x---x---", false},
                                        {39, "----x-------x---", false},
                                        {42, "--x---x---x---x-", true},
                                        {70, "xoxoxoxoxoxoxoxo", true}};
// The kick pattern equals that of kRock, but a side stick replaces the snare and the hat
// alternates normal and soft. Four styles share this groove, at 76 to 108 bpm, so a change here
// reaches tracks 1, 12, 37 and 39.
const std::vector<DrumPart> kBallad = {{36, "x-------x-x-----", false},
                                       {37, "----x-------x---", false},
                                       {42, "x-o-x-o-x-o-x-o-", true}};
// High and low wood block take turns on the four beats, like a clock: 76 on steps 0 and 8, 77 on 4
// and 12. Both must keep the same flag, or a quiet section would lose every other beat.
const std::vector<DrumPart> kMusicBox = {{36, "o-------o-------", false},
                                         {76, "x-------x-------", true},
                                         {77, "----x-------x---", true},
                                         {70, "--o---o---o---o-", true},
                                         {81, "x---------------", false}};
// The claps use the same five steps as the claves in kRumba (0, 3, 6, 10, 12), with the first
// accented to show where the bar starts. In quiet sections they play alone, so that accent is then
// the only sign of the downbeat.
const std::vector<DrumPart> kFlamenco = {{39, "X--x--x---x-x---", true},
                                         {36, "x-------x-------", false},
                                         {54, "--o---o---o---o-", false}};
// The tom's stronger strokes fall on steps 0, 3 and 6, then 8, 11 and 14: each half bar splits 3 +
// 3 + 2. A soft stroke comes one step before the second and third of each group. The tom plays
// alone in quiet sections.
const std::vector<DrumPart> kCeltic = {{47, "x-ox-ox-x-ox-ox-", true},
                                       {36, "x-------x-------", false},
                                       {54, "----x-------x---", false}};
// The snare is accented and the kick is not, so the backbeat stands above the four even kicks.
// Sixteenths on the hat continue through the quiet sections, with the stronger strokes on the
// eighths.
const std::vector<DrumPart> kSynthPop = {{36, "x---x---x---x---", false},
                                         {38, "----X-------X---", false},
                                         {42, "xoxoxoxoxoxoxoxo", true}};
// The hat repeats "x-xo" on every beat, which leaves the second sixteenth empty and leans on the
// fourth. Only the kick is unflagged, so quiet sections keep the full pulse and backbeat and lose
// just the low end.
const std::vector<DrumPart> kLounge = {{36, "x-----x---x-----", false},
                                       {37, "----x-------x---", true},
                                       {42, "x-xox-xox-xox-xo", true},
                                       {69, "x-o-x-o-x-o-x-o-", true}};
// There is no kick here: the low tom, key 41, plays that role on steps 0, 8 and 11. It stops in
// quiet sections, and the triangle, flagged here though not in kMusicBox, is then left to mark the
// start of each bar.
const std::vector<DrumPart> kLantern = {{41, "x-------x--x----", false},
                                        {75, "----x-------x---", true},
                                        {70, "o-g-o-g-o-g-o-g-", true},
                                        {81, "x---------------", true}};
// The end of the bar drives into the next: kick and snare on step 12, kick and tom on 14, snare
// again on 15. All of these are unflagged, so a quiet section is reduced to the hat's eighths.
const std::vector<DrumPart> kRocket = {{36, "x---x---x---x-x-", false},
                                       {38, "----X-------X--x", false},
                                       {42, "x-x-x-x-x-x-x-x-", true},
                                       {47, "------x-------x-", false}};

// Triplets, four beats (12 steps).
const std::vector<DrumPart> kShuffle = {
    {36, "x-----x-----", false}, {38, "---X-----X--", false}, {42, "x-xx-xx-xx-x", true}};
// Three steps to a beat, so beats are steps 0, 3, 6 and 9. The ride plays 0, 3, 5, 6, 9 and 11,
// adding the late triplet after beats two and four; the pedal hat closes on those same two beats.
// Snare ghosts on 2, 8 and 11 also use the last triplet, which keeps everything swinging together.
const std::vector<DrumPart> kSwing = {{51, "x--x-xx--x-x", true},
                                      {44, "---x-----x--", true},
                                      {36, "o-----o-----", false},
                                      {38, "--g-----g--g", false}};
// The hat skips the middle triplet of every beat (0, 2, 3, 5, 6, 8, 9, 11), the long-short shuffle
// of 2 to 1. Filling the middle steps would turn it into plain triplets.
const std::vector<DrumPart> kBoogie = {{36, "x--x--x--x--", false},
                                       {38, "---X-----X--", false},
                                       {42, "x-xx-xx-xx-x", true},
                                       {54, "---x-----x--", false}};
// The ride has the steps of kSwing, but every hit is 'o', and a single kick on step 0 replaces the
// two there. The side stick doubles the pedal hat on beats two and four until a quiet section
// removes it.
const std::vector<DrumPart> kBrushes = {{51, "o--o-oo--o-o", true},
                                        {44, "---o-----o--", true},
                                        {37, "---o-----o--", false},
                                        {36, "o-----------", false}};

// Three straight beats (12 steps).
const std::vector<DrumPart> kWaltz = {
    {36, "x-----------", false}, {42, "----x---x---", true}, {38, "----o---o---", false}};
// Twelve steps again, but read as three beats of four, so beats are steps 0, 4 and 8. The string
// cannot show this: the same length also fits four triplet beats or two compound ones, and the
// style's beatsPerBar and stepsPerBeat decide. Used with 4 x 3 it would lose its waltz pulse.
const std::vector<DrumPart> kCradle = {{42, "o---g---g---", true},
                                       {81, "o-----------", true},
                                       {36, "o-----------", false},
                                       {70, "--g---g---g-", true}};

// Compound time, two dotted-quarter beats of six sixteenths (12 steps).
const std::vector<DrumPart> kJig = {{36, "x-----x-----", false},
                                    {38, "------x-----", false},
                                    {45, "X-o-o-x-o-o-", true},
                                    {42, "x-x-x-x-x-x-", false}};
// Beats fall on steps 0 and 6. The hat plays 0, 4, 6 and 10, long-short in each beat, while the
// tambourine fills in all six eighths until a quiet section drops it.
const std::vector<DrumPart> kShanty = {{36, "x-----x-----", false},
                                       {38, "------X-----", false},
                                       {42, "x---x-x---x-", true},
                                       {54, "x-x-x-x-x-x-", false}};

// Straight sixteenths, two beats (8 steps).
const std::vector<DrumPart> kMarch = {
    {36, "x---x---", false}, {38, "X-gxx-g-", false}, {42, "x-x-x-x-", true}};
// Eight steps, two beats: kick on the first, snare on the second, hat on the offbeats 2 and 6. The
// chords of the style that uses it strike on those same offbeats, against the bass on 0 and 4.
const std::vector<DrumPart> kPolka = {
    {36, "x-------", false}, {38, "----x---", false}, {42, "--x---x-", true}};

// Straight eighths, four beats (8 steps).
const std::vector<DrumPart> kReel = {{36, "x---x---", false},
                                     {38, "--x---x-", false},
                                     {48, "ogogogog", true},
                                     {42, "x-x-x-x-", false},
                                     {69, "-o-o-o-o", true}};

// Melody rhythm cells, one beat each ('x' note, '-' hold, '.' rest).
constexpr const char* kCellsSimple = "x--- x-x- x--- ---- x-x- x--x";
// Cells are as wide as the style's stepsPerBeat, four here; a cell of another width would not fill
// its beat. ".-x-" opens with a rest, so its note comes half a beat late.
constexpr const char* kCellsBusy = "x-x- x-x- xxxx x-xx x--x x--- .-x-";
// "--x-" starts with a hold, which ties the previous note across the beat and puts the new one on
// the half beat. That and ".-x-" are where the syncopation comes from; the other cells start on
// the beat.
constexpr const char* kCellsSync = "x--x --x- x-x- x--- .-x- x-.x";
// Four characters per cell even though the bar has twelve steps, because the waltz styles count 3
// beats of 4. "x--- ---- x-x-" makes one bar: a half note, then two eighths.
constexpr const char* kCellsWaltz = "x--- x-x- x--- ---- x--x";
// Three steps per beat. "x-x" is the swung pair, two thirds and one third of a beat, and "--x"
// holds over the beat to enter on the last triplet.
constexpr const char* kCellsTriplet = "x-- x-x x-- xxx --x x-x";
// Leaves out the full triplet "xxx" and adds "---", a beat with no new note, which gives longer
// phrases at the slower tempos of 72 and 100 bpm.
constexpr const char* kCellsTripletSlow = "x-- --- x-x x-- --x";
// Six sixteenths to a dotted-quarter beat. "x-x-x-" is three even eighths and "x---x-" a quarter
// and an eighth, the usual lilt of compound time.
constexpr const char* kCellsCompound = "x-x-x- x---x- x----- x-xxx- x-x-xx";
// Two steps per beat, each an eighth note. Every cell begins with a note, so the beat is always
// struck; at the 200 bpm of the style that uses it a step lasts 150 ms.
constexpr const char* kCellsEighths = "xx x- xx xx x-";

// GM programs used below, by name.
enum Program {
    // Values count from 0, as the program change message carries them; printed General MIDI lists
    // often count from 1. The enum is unscoped so that the names convert to the int fields of
    // Style without a cast.
    Piano = 0,
    HonkyTonk = 3,
    EPiano = 4,
    EPiano2 = 5,
    Harpsichord = 6,
    Clavinet = 7,
    Celesta = 8,
    Glockenspiel = 9,
    MusicBox = 10,
    Vibraphone = 11,
    Xylophone = 13,
    Dulcimer = 15,
    DrawbarOrgan = 16,
    PercOrgan = 17,
    RockOrgan = 18,
    Accordion = 21,
    Harmonica = 22,
    TangoAccordion = 23,
    NylonGuitar = 24,
    SteelGuitar = 25,
    JazzGuitar = 26,
    CleanGuitar = 27,
    Overdrive = 29,
    Distortion = 30,
    // Loudness belongs to the style and not to the program: with this bass, bassVolume runs from
    // 64 in track 24 to 96 in several others.
    AcousticBass = 32,
    FingerBass = 33,
    PickBass = 34,
    Fretless = 35,
    // Program numbers and percussion keys are separate ranges: 36 here is a bass, while 36 in a
    // DrumPart is the kick.
    SlapBass = 36,
    SynthBass = 38,
    SynthBass2 = 39,
    Violin = 40,
    // Serves in two roles, as the second voice of track 16 and as the bass line of track 27. The
    // field a program stands in decides its part.
    Cello = 42,
    // Plays the chord part of track 34 as running sixteenths, which last 100 ms each at 150 bpm.
    Pizzicato = 45,
    Harp = 46,
    Strings = 48,
    Strings2 = 49,
    SynthStrings = 50,
    Choir = 52,
    SynthVoice = 54,
    Trumpet = 56,
    Trombone = 57,
    Tuba = 58,
    MutedTrumpet = 59,
    FrenchHorn = 60,
    Brass = 61,
    SynthBrass = 62,
    SopranoSax = 64,
    AltoSax = 65,
    TenorSax = 66,
    Oboe = 68,
    Clarinet = 71,
    Piccolo = 72,
    Flute = 73,
    Recorder = 74,
    PanFlute = 75,
    Shakuhachi = 77,
    Whistle = 78,
    Ocarina = 79,
    SquareLead = 80,
    SawLead = 81,
    Charang = 84,
    NewAgePad = 88,
    WarmPad = 89,
    PolySynth = 90,
    ChoirPad = 91,
    HaloPad = 94,
    SweepPad = 95,
    Banjo = 105,
    Koto = 107,
    Kalimba = 108,
    Fiddle = 110,
    // Marks an absent voice, for the pad or the top voice. It is no valid program, so it must not
    // stand in a field whose part always plays.
    None = -1
};

// Builds the table on the first call and returns the same vector from then on, so pointers to its
// entries stay valid. Rows are positional: a value left out or swapped shifts into the next field,
// and many neighbours are ints that would still compile. Form bars add up to the length: track 1
// has 2 + 8 + 8 + 8 + 8 + 8 + 8 + 2 = 52 bars of 4 beats, which at 92 bpm is about 136 s.
const std::vector<Style>& Styles() {
    // Fields: track, seed, bpm, beats per bar, steps per beat, key, scale,
    // lead, second voice, chords, bass, pad, melody centre, melody gate, cells,
    // chord hits, chord hits in B, bass hits, bass gate, drums,
    // intro, A, B, C, form, loops, harmony, top voice, bass volume.
    // One style per block reads better than one field per line.
    // clang-format off
    static const std::vector<Style> styles = {
        {1, 11, 92, 4, 4, 64, "major", AltoSax, Flute, EPiano, FingerBass, WarmPad, 71, 0.95,
         kCellsSimple, "a-a-a-a-a-a-a-a-", "C-----C-C-------", "R-------R---5---", 0.9, kBallad,
         "I IV", "I V vi IV I V IV V", "vi IV I V vi IV ii V", "", "I2 A8 B8 a8 B8 C8 B8 E2", true, false, Celesta, 96},
        {2, 22, 150, 4, 3, 60, "blues", TenorSax, HonkyTonk, HonkyTonk, AcousticBass, None, 70, 0.85,
         kCellsTriplet, "--C--C--C--C", nullptr, "R-35-68-65-3", 0.8, kBoogie, "I7 V7",
         "I7 I7 I7 I7 IV7 IV7 I7 I7 V7 IV7 I7 V7", "IV7 IV7 I7 I7 IV7 IV7 I7 I7 V7 IV7 I7 V7", "",
         "I2 A12 A12 B12 K4 A12 B12 E2", true, false, None, 82},
        {3, 33, 112, 4, 4, 62, "dorian", Vibraphone, Flute, EPiano, FingerBass, NewAgePad, 74, 0.9,
         kCellsBusy, "a-a-a-a-a-a-a-a-", "aaaaaaaaaaaaaaaa", "R-----R-R---5---", 0.85, kPop,
         "i7 IV7", "i7 i7 IV7 IV7 i7 i7 bVIImaj7 IV7", "bIIImaj7 IV7 v7 i7 bVIImaj7 IV7 v7 IV7", "",
         "I4 A8 B8 A8 B8 K4 B8 E2", true, false, Celesta, 96},
        {4, 44, 100, 4, 3, 55, "blues", Harmonica, JazzGuitar, DrawbarOrgan, FingerBass, None, 67,
         0.9, kCellsTripletSlow, "C-----C-----", nullptr, "R--5--6--5--", 0.8, kShuffle, "I7 V7",
         "I7 IV7 I7 I7 IV7 IV7 I7 I7 V7 IV7 I7 V7", "I7 I7 I7 I7 IV7 IV7 I7 I7 V7 V7 I7 V7", "",
         "I1 A12 B12 K4 A12 B12 E1", true, false, None, 96},
        {5, 55, 150, 3, 4, 57, "harmonic", Violin, Accordion, Piano, AcousticBass, Strings, 72, 0.9,
         kCellsWaltz, "....C---C---", nullptr, "R-----------", 0.45, kWaltz, "i V7",
         "i iv V7 i bVI iv V7 V7", "bIII bVI iv i bVI iv V7 V7", "", "I4 A8 A8 B8 a8 B8 C8 A8 E4", true, false, Celesta, 96},
        {6, 66, 120, 4, 4, 65, "major", Xylophone, Glockenspiel, Harpsichord, AcousticBass, None, 77,
         0.5, kCellsBusy, "a-a-a-a-a-a-a-a-", nullptr, "R---5---R---5---", 0.5, kMusicBox, "I V",
         "I vi ii V I vi IV V", "IV V iii vi ii V I V", "", "I2 A8 A8 B8 C8 A8 B8 E2", true, false, MusicBox, 70},
        {7, 77, 140, 4, 4, 64, "minor", SawLead, Distortion, Distortion, SynthBass, SynthStrings, 76,
         0.9, kCellsBusy, "C--C--C-C--C--C-", nullptr, "R-R-R-R-R-R-R-R-", 0.7, kRock, "i bVII",
         "i i bVI bVII i i bVI bVII", "iv iv bVI bVII iv iv V V", "bVI bVII i i bVI bVII V V",
         "I4 A8 B8 A8 B8 c8 K4 B8 B8 E2", true, false, None, 86},
        {8, 88, 84, 4, 4, 65, "minor", EPiano, AltoSax, EPiano2, Fretless, WarmPad, 72, 0.9,
         kCellsSync, "C-----C---C-----", nullptr, "R-------R--5----", 0.9, kHalfTime, "i7 iv7",
         "i7 iv7 bVImaj7 V7 i7 iv7 bVImaj7 V7", "bVImaj7 bVII7 i7 iv7 bVImaj7 bVII7 V7 V7", "",
         "I2 A8 B8 K2 A8 B8 E2", true, false, Vibraphone, 96},
        {9, 99, 128, 4, 4, 57, "major", SquareLead, Celesta, PolySynth, SynthBass2, HaloPad, 76, 0.8,
         kCellsBusy, "a-a-a-a-a-a-a-a-", "a-aaa-a-a-aaa-a-", "R-8-R-8-R-8-R-8-", 0.5, kDisco, "I IV",
         "I iii IV V I iii IV V", "vi V IV V vi V IV V", "", "I4 A8 B8 A8 B8 K8 B8 E2", true, false, Glockenspiel, 96},
        {10, 110, 112, 2, 4, 58, "major", Trumpet, FrenchHorn, Brass, Tuba, None, 70, 0.75,
         kCellsBusy, "..C-..C-", nullptr, "R---5---", 0.6, kMarch, "I V7", "I I V7 V7 V7 V7 I I",
         "IV IV I I V7 V7 I V7", "vi vi ii ii V7 V7 I V7", "I4 A8 A8 B8 B8 C8 C8 A8 B8 E4", true, true, Piccolo, 96},
        {11, 121, 132, 4, 4, 64, "harmonic", NylonGuitar, Violin, NylonGuitar, AcousticBass, None, 71,
         0.85, kCellsBusy, "C-.C-.C-C-.C-.C.", nullptr, "R-----5-R---5---", 0.8, kFlamenco,
         "i V7", "i bVII bVI V i bVII bVI V", "iv iv i i bVI bVI V V", "", "I2 A8 B8 A8 B8 K4 C8 B8 E2", true, false, None, 96},
        {12, 132, 100, 4, 4, 55, "lydian", Ocarina, Vibraphone, Harp, FingerBass, NewAgePad, 74, 0.95,
         kCellsSimple, "a-a-a-a-a-a-a-a-", nullptr, "R-------5-------", 0.9, kBallad,
         "Imaj7 II", "Imaj7 II iii vi IV II Imaj7 V", "vi iii IV I vi iii II V", "", "I2 a8 A8 B8 C8 a8 B8 E2", true, false, Glockenspiel, 96},
        {13, 143, 118, 4, 4, 62, "major", EPiano2, SawLead, PolySynth, SynthBass, SweepPad, 74, 0.8,
         kCellsSync, "C-------C--C----", nullptr, "R-R-R-R-R-R-R-R-", 0.6, kSynthPop, "vi IV",
         "vi IV I V vi IV I V", "IV V iii vi ii iii IV V", "", "I2 A8 B8 A8 B8 C8 K4 B8 E2", true, false, Glockenspiel, 84},
        {14, 154, 104, 4, 4, 52, "dorian", Brass, TenorSax, Clavinet, SlapBass, None, 72, 0.6,
         kCellsSync, "..C...C...C.C...", nullptr, "R--R-8--R-R-5-A-", 0.6, kFunk, "i7 IV7",
         "i7 i7 IV7 IV7 i7 i7 IV7 IV7", "bVIImaj7 bVIImaj7 IV7 IV7 bIIImaj7 bIIImaj7 v7 v7",
         "i7 IV7 i7 IV7 bVII7 bVII7 IV7 IV7", "I4 A8 A8 B8 C8 K4 A8 B8 E4", true, false, None, 70},
        {15, 165, 96, 2, 6, 55, "major", Accordion, Banjo, SteelGuitar, AcousticBass, None, 72, 0.85,
         kCellsCompound, "C---c-C---c-", nullptr, "R-----5-----", 0.7, kShanty, "I V",
         "I IV I V I IV V I", "IV I V I IV I V V", "", "I2 A8 A8 B8 K4 A8 B8 B8 C8 E2", true, false, Whistle, 80},
        {16, 176, 84, 3, 4, 65, "minor", MusicBox, Cello, Harp, AcousticBass, Strings, 77, 0.95,
         kCellsWaltz, "a-a-a-a-a-a-", nullptr, "R-----------", 0.9, kCradle, "i V",
         "i iv i V i bVI iv V", "bVI bIII iv i bVI iv V7 V7", "", "I2 a8 A8 B8 C8 a8 A8 E2", true, false, Celesta, 96},
        {17, 187, 96, 4, 4, 62, "pentatonic", Shakuhachi, Koto, Kalimba, FingerBass, WarmPad, 74,
         0.95, kCellsSimple, "a---a-a-a---a-a-", nullptr, "R-------5---R---", 0.85, kLantern,
         "I vi", "I vi IV I I vi V V", "vi V IV V vi IV ii V", "", "I2 A8 B8 K4 A8 B8 E2", true, false, Glockenspiel, 96},
        {18, 198, 116, 2, 6, 62, "major", Fiddle, Whistle, SteelGuitar, AcousticBass, None, 74, 0.8,
         kCellsCompound, "C-c-c-C-c-c-", nullptr, "R-----5-----", 0.6, kJig, "I V",
         "I IV I V I IV V V", "vi IV I V vi IV V V", "", "I4 A8 A8 B8 B8 K4 A8 B8 B8 C8 E4", true, false, Piccolo, 78},
        {19, 209, 98, 4, 4, 57, "mixolydian", SynthVoice, RockOrgan, DrawbarOrgan, PickBass,
         HaloPad, 72, 0.9, kCellsSync, "C---..C-..C-C---", nullptr, "R--R--R-R--5--A-", 0.8,
         kLounge, "I bVII", "I bVII IV I I bVII IV V", "ii7 V7 Imaj7 vi7 ii7 V7 bVII V7", "",
         "I2 A8 B8 K2 A8 B8 C8 B8 E2", true, false, Vibraphone, 96},
        {20, 220, 132, 4, 3, 60, "minor", MutedTrumpet, TenorSax, Piano, AcousticBass, None, 72,
         0.9, kCellsTriplet, "--C--.--C-C.", nullptr, "W--W--W--W--", 0.85, kSwing, "i7 V7",
         "i7 iv7 bVII7 bIIImaj7 bVImaj7 iio V7 V7", "iv7 iv7 i7 i7 bVI7 V7 i7 V7", "",
         "I4 A8 A8 B8 K4 A8 B8 E2", true, false, Vibraphone, 80},
        {21, 231, 126, 4, 4, 54, "minor", Charang, SawLead, PolySynth, SynthBass, None, 78, 0.8,
         kCellsBusy, "..C-..C-..C-..C-", nullptr, "R-R-R-R-R-R-R-R-", 0.5, kElectro, "i bVI",
         "i bVI bIII bVII i bVI bIII bVII", "iv iv bVI bVI bVII bVII V V",
         "bVI bVI bVII bVII i i bVII bVII", "I4 A8 A8 c8 B8 A8 K8 B8 B8 E2", true, false, SquareLead, 86},
        {22, 242, 128, 4, 4, 65, "major", Flute, AltoSax, NylonGuitar, AcousticBass, None, 77, 0.9,
         kCellsSync, "C--C--C---C--C--", nullptr, "R-----5-R-----5-", 0.8, kBossa, "Imaj7 II7",
         "Imaj7 Imaj7 II7 II7 ii7 V7 Imaj7 V7", "IVmaj7 IVmaj7 iv7 bVII7 iii7 vi7 ii7 V7", "",
         "I2 A8 A8 B8 C8 A8 B8 E4", true, false, Celesta, 96},
        {23, 253, 126, 2, 4, 67, "major", Clarinet, Accordion, Accordion, Tuba, None, 74, 0.7,
         kCellsBusy, "..C-..C-", nullptr, "R---5---", 0.5, kPolka, "I V7", "I I V7 V7 V7 V7 I I",
         "IV IV I I V7 V7 I V7", "IV IV I I ii V7 I V7", "I4 A8 A8 B8 B8 C8 C8 K4 A8 A8 B8 B8 E4", true, false, Piccolo, 96},
        {24, 264, 200, 4, 2, 57, "dorian", Banjo, Fiddle, SteelGuitar, AcousticBass, None, 74, 0.85,
         kCellsEighths, "C.cC.cC.", nullptr, "R-5-R-5-", 0.6, kReel, "i bVII",
         "i i bVII bVII i i IV bVII", "bIII bIII bVII bVII i IV bVII bVII", "", "I2 A8 A8 B8 B8 K4 A8 A8 B8 B8 C8 E2", true, false, Whistle, 64},
        {25, 275, 112, 4, 4, 62, "minor", Trumpet, AltoSax, Piano, AcousticBass, None, 74, 0.8,
         kCellsSync, "CC.C.C.CC.C.C.C.", nullptr, "---R--R----5--R-", 0.8, kRumba, "i V7",
         "i iv V7 i i iv V7 V7", "bVI bVII i i iv bVII bIII V7", "", "I4 A8 B8 A8 K4 B8 C8 B8 E2", true, true, Xylophone, 96},
        {26, 286, 100, 4, 4, 57, "major", SopranoSax, Trumpet, CleanGuitar, FingerBass, None, 76,
         0.85, kCellsBusy, "C.C.C..C.C..C.C.", nullptr, "R--5R--5R--5R--5", 0.7, kSamba, "I V7",
         "I vi ii V I vi ii V", "IV iv iii VI7 ii V I V7", "", "I4 A8 B8 K4 A8 B8 C8 B8 E2", true, false, Piccolo, 86},
        {27, 297, 100, 4, 4, 62, "dorian", Recorder, PanFlute, Dulcimer, Cello, Choir, 74, 0.9,
         kCellsSimple, "a-a-a-a-a-a-a-a-", nullptr, "R---------------", 1.0, kCeltic, "i bVII",
         "i i bVII i i bIII bVII i", "bIII bVII i i bIII bVII IV v", "", "I2 a8 A8 B8 K4 A8 B8 E2", true, false, Whistle, 66},
        {28, 308, 120, 4, 4, 57, "harmonic", TangoAccordion, Violin, Piano, AcousticBass, Strings,
         72, 0.7, kCellsSync, "C---C---C---C-C-", "C--C--C-C---C---", "R--5R-5-R--5R-5-", 0.6,
         kTango, "i V7", "i i V7 V7 V7 V7 i i", "iv iv i i V7 V7 i V7", "bVI bVI V7 V7 iv iv V7 V7",
         "I2 A8 A8 B8 A8 C8 K4 A8 B8 E2", true, false, Celesta, 74},
        {29, 319, 72, 4, 3, 63, "major", AltoSax, JazzGuitar, EPiano, Fretless, Strings2, 75, 0.95,
         kCellsTripletSlow, "C-----C--C--", nullptr, "R-----5-----", 0.9, kBrushes,
         "Imaj7 vi7", "Imaj7 vi7 ii7 V7 iii7 vi7 ii7 V7", "IVmaj7 iv7 iii7 VI7 ii7 V7 Imaj7 V7",
         "", "I1 A8 B8 K2 A8 E1", true, false, Vibraphone, 96},
        {30, 330, 168, 4, 3, 58, "major", Trumpet, TenorSax, Piano, AcousticBass, None, 70, 0.85,
         kCellsTriplet, "C----C---C--", nullptr, "W--W--W--W--", 0.8, kSwing, "I6 V7",
         "I6 vi7 ii7 V7 I6 vi7 ii7 V7", "III7 III7 VI7 VI7 II7 II7 V7 V7", "", "I4 A8 A8 B8 A8 K4 A8 A8 B8 A8 E4", true, true, Vibraphone, 82},
        // The tracks played by role.
        {34, 340, 150, 4, 4, 62, "minor", SynthBrass, SawLead, Pizzicato, SynthBass, None, 74,
         0.85, kCellsBusy, "aaaaaaaaaaaaaaaa", nullptr, "R-R-R-R-R-R-R-R-", 0.6, kRocket,
         "i bVI", "i bVI bVII i i bVI bVII V", "iv bVI bVII V iv bVI V V", "", "I2 A8 B8 A8 B8 K4 B8 E2", true, false, SquareLead, 84},
        {36, 360, 132, 4, 4, 60, "major", Trumpet, Piccolo, Piano, FingerBass, None, 72, 0.8,
         kCellsBusy, "C-.C-.C-C-.C-.C.", nullptr, "R-R-5-R-R-R-5-A-", 0.6, kDisco, "I V",
         "I IV V I vi IV V V", "IV V iii vi ii V I V", "", "I1 A8 B8 A8 B8 C8 B8 E3", true, true, Glockenspiel, 96},
        {37, 370, 108, 4, 4, 63, "major", FrenchHorn, Strings, Piano, AcousticBass, Strings, 70, 0.95,
         kCellsSimple, "a-a-a-a-a-a-a-a-", nullptr, "R-------R---5---", 0.9, kBallad, "I V",
         "I V vi iii IV I IV V", "vi IV I V vi IV ii V", "", "I2 A8 B8 C8 A8 B8 E2", true, false, Celesta, 96},
        {38, 380, 108, 4, 4, 60, "major", SawLead, Strings, PolySynth, SynthBass, WarmPad, 72, 0.9,
         kCellsSimple, "a-a-a-a-a-a-a-a-", nullptr, "R-------R---5---", 0.8, kPop, "",
         "I vi IV V", "", "", "A4", false, false, Glockenspiel, 96},
        {39, 390, 76, 4, 4, 62, "minor", Oboe, Violin, Piano, AcousticBass, Strings, 74, 0.95,
         kCellsSimple, "a-a-a-a-a-a-a-a-", nullptr, "R-------R---5---", 0.9, kBallad, "i iv",
         "i bVI bIII bVII i iv V V", "iv i bVI V iv i bVI V", "", "I1 a8 A8 B8 K2 A8 B8 E1", true, false, Celesta, 96},
        {40, 400, 120, 4, 4, 60, "major", SawLead, Vibraphone, PolySynth, SynthBass, None, 74, 0.85,
         kCellsBusy, "a-a-a-a-a-a-a-a-", "C--C--C-C--C--C-", "R--R--R-R--R--R-", 0.7, kRock,
         "I V", "I V vi IV I V IV V", "vi IV I V vi IV ii V", "", "I2 A8 B8 A8 B8 K4 B8 E4", true, false, Glockenspiel, 86},
    };
    // clang-format on
    return styles;
}

} // namespace

// Returns a pointer into the static table, which the caller must not free, or null when no row has
// this number. The generator in main.cpp then either plays the fanfare or reports the track as
// failed.
const Style* StyleForTrack(int track) {
    // Compares the stored number because row positions do not follow it: track 34 sits at index 30
    // and track 36 at 31. If two rows had the same number, the first would win.
    for (const Style& s : Styles())
        if (s.track == track) return &s;
    // Reached for 31 to 33 and 35, which have no row, as well as for numbers outside the table.
    return nullptr;
}
