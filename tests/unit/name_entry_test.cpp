// The high-score name entry: the qualification and insertion rules, the key table, the pointer
// on the on-screen keyboard, and whole entries typed on the keyboard.
#include "field/game_state.h"
#include "menus/high_scores.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "platform/startup.h"
#include "shell/controls.h"
#include "shell/graphics.h"
#include "shell/tables.h"
#include "temp_program_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Rows are named R0 to R4 in the order given, without sorting, so callers pass at least five
// scores, highest first. Lines and level stay 0, so other values in a row can only come from an
// inserted entry.
HighScoreTable Table(std::vector<std::int64_t> scores) {
    HighScoreTable table;
    for (std::size_t k = 0; k < 5; ++k) table[k] = {"R" + std::to_string(k), scores[k], 0, 0};
    return table;
}

// ScoreQualifies takes its score and table from the global game state, while InsertHighScore takes
// the score in the entry, so each case gives the same score to both.
TEST(HighScoreRules, QualifyingNeedsMoreThanRankFourAndTiesGoAbove) {
    game.gameMode = 0;
    game.gameType = 1;
    struct Case {
        std::int64_t score;
        bool qualifies;
        int rank;
        std::vector<std::string> names; // the table afterwards
    };
    // The rows hold 500 down to 100. A score of 100 only equals the last row and fails, while 500
    // equals R0 and goes in above it at rank 0. The -1 ranks are never compared, because those
    // cases stop before the insertion.
    const Case cases[] = {
        {100, false, -1, {}},
        {99, false, -1, {}},
        {101, true, 4, {"R0", "R1", "R2", "R3", "NEW"}},
        {500, true, 0, {"NEW", "R0", "R1", "R2", "R3"}},
        {501, true, 0, {"NEW", "R0", "R1", "R2", "R3"}},
        {450, true, 1, {"R0", "NEW", "R1", "R2", "R3"}},
        {300, true, 2, {"R0", "R1", "NEW", "R2", "R3"}},
        {200, true, 3, {"R0", "R1", "R2", "NEW", "R3"}},
    };
    for (const Case& c : cases) {
        // The table is built anew for each case, since an insertion moves the lower rows down and
        // drops R4.
        highScores[0][1] = Table({500, 400, 300, 200, 100});
        game.displayedScore = c.score;
        EXPECT_EQ(ScoreQualifies(), c.qualifies) << c.score;
        if (!c.qualifies) continue;
        EXPECT_EQ(InsertHighScore({"NEW", c.score, 7, 3}), c.rank) << c.score;
        for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(highScores[0][1][k].name, c.names[k]);
        EXPECT_EQ(highScores[0][1][static_cast<std::size_t>(c.rank)].lines, 7);
        EXPECT_EQ(highScores[0][1][static_cast<std::size_t>(c.rank)].level, 3);
    }
    // Wickburn uses its one table whatever type was left over from the menu.
    game.gameMode = 2;
    // Were the left-over type used as the index, 45 would beat the zeros of table 2 and take rank
    // 0, pushing R0 into row 1. The expected rank 1 (50, then 45, then 40) and the R1 still in row
    // 1 of table 2 rule that out.
    game.gameType = 2;
    highScores[2][0] = Table({50, 40, 30, 20, 10});
    highScores[2][2] = Table({0, 0, 0, 0, 0});
    game.displayedScore = 45;
    EXPECT_TRUE(ScoreQualifies());
    EXPECT_EQ(InsertHighScore({"W", 45, 0, 0}), 1);
    EXPECT_EQ(highScores[2][0][1].name, "W");
    EXPECT_EQ(highScores[2][2][1].name, "R1");
}

// Key, button and control state is global and outlives a test, so this fixture brings it to rest
// before each test and lets go of the keys afterwards.
class KeyboardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InitScreen();
        ReleaseAll();
        headless::SetMouseButton(1, false);
        headless::SetMouseButton(2, false);
        joystickAbsent = -1;
        // The controls are polled with all keys up, because a pressed flag or latch left by an
        // earlier test is cleared by a check and not by the key release itself.
        ControlCheckHigh();
        ControlCheckHigh();
    }
    void TearDown() override {
        ReleaseAll();
        // The hook set by Run refers to that call's local variables, so it must not stay installed
        // beyond the test.
        headless::SetFrameHook(nullptr);
    }
    static void ReleaseAll() {
        for (int k = 1; k < 256; ++k) headless::SetKey(k, false);
    }
};

TEST_F(KeyboardTest, KeyTableWithBothShiftKeys) {
    // A glyph of -1 means that no key in the table gives one. Backspace is reported apart from the
    // glyph, so both can come from one call.
    struct Case {
        std::vector<int> keys;
        int glyph;
        bool back;
    };
    const int L = kKeyLeftShift, R = kKeyRightShift;
    // Glyphs 0 to 25 are A to Z, and a digit d is 26 + d, so 7 gives 33. With several keys down
    // the last match in the table wins: Q (16) over P (15), and Return (47) over Z and Space.
    const std::vector<Case> cases = {
        {{}, -1, false},
        {{kKeyA}, 0, false},
        {{kKeyM}, 12, false},
        {{kKeyZ}, 25, false},
        {{kKeyQ, kKeyP}, 16, false}, // two letters: the later in the alphabet wins
        {{L, kKeyA}, 0, false},      // letters ignore Shift
        {{kKey0}, 26, false},
        {{kKey1}, 27, false},
        {{kKey2}, 28, false},
        {{kKey6}, 32, false},
        {{kKey7}, 33, false},
        {{kKey8}, 34, false},
        {{kKey9}, 35, false},
        {{L, kKey2}, 28, false}, // digits without a shifted glyph stay digits
        {{L, kKey7}, 36, false},
        {{R, kKey7}, 36, false},
        {{L, kKey1}, 37, false},
        {{R, kKey1}, 37, false},
        {{L, kKeySlash}, 38, false},
        {{R, kKeySlash}, 38, false},
        {{kKeySlash}, 39, false},
        {{kKeyEquals}, -1, false},
        {{L, kKeyEquals}, 40, false},
        {{R, kKeyEquals}, 40, false},
        {{kKeyMinus}, 41, false},
        {{L, kKeyMinus}, 41, false},
        {{kKeySemicolon}, -1, false},
        {{L, kKeySemicolon}, 42, false},
        {{R, kKeySemicolon}, 42, false},
        {{L, kKeyApostrophe}, 43, false},
        {{R, kKeyApostrophe}, 43, false},
        {{kKeyApostrophe}, 44, false},
        {{kKeyPeriod}, 45, false},
        {{L, kKeyPeriod}, -1, false},
        {{R, kKeyPeriod}, -1, false},
        {{kKeySpace}, 46, false},
        {{kKeyBackspace}, -1, true},
        {{kKeyBackspace, kKeyA}, 0, true},
        {{kKeyReturn}, 47, false},
        {{kKeyReturn, kKeyZ, kKeySpace}, 47, false}, // Return comes last in the table
        {{kKeyComma}, -1, false},
    };
    for (const Case& c : cases) {
        // The key array is filled directly, with -1 for a key that is down, and no control check
        // runs in between. Clearing it first keeps one case's keys out of the next.
        keyState = {};
        for (int key : c.keys) keyState[static_cast<std::size_t>(key)] = -1;
        bool back = false;
        EXPECT_EQ(KeyTableGlyph(back), c.glyph)
            << "case with first key " << (c.keys.empty() ? 0 : c.keys[0]);
        EXPECT_EQ(back, c.back);
    }
}

TEST_F(KeyboardTest, AKeyChoosesItsGlyphAndPutsThePointerOnItsCell) {
    headless::SetKey(kKeyP, true); // glyph 15: column 3, row 1
    ControlCheckHigh();
    EXPECT_EQ(selectedGlyph, 15);
    EXPECT_TRUE(firePressed);
    // The keyboard has 12 glyphs to a row, so glyph 15 is at column 15 % 12 = 3 and row 15 / 12 =
    // 1. The pointer goes to the middle of that cell, at 275, 440.
    EXPECT_EQ(cursorX, 125 + 50 * 3);
    EXPECT_EQ(cursorY, 385 + 55 * 1);
    // The latch is set by hand here. A check must leave it alone while the key is down and clear
    // it on release, together with firePressed; otherwise a held key could count as a new press.
    clickLatch = true;
    ControlCheckHigh();
    EXPECT_TRUE(firePressed) << "held, it stays pressed";
    EXPECT_TRUE(clickLatch);
    headless::SetKey(kKeyP, false);
    ControlCheckHigh();
    EXPECT_FALSE(firePressed);
    EXPECT_FALSE(clickLatch);

    // Backspace has a flag and latch of its own and must not raise firePressed, which would also
    // enter a glyph.
    headless::SetKey(kKeyBackspace, true);
    ControlCheckHigh();
    EXPECT_TRUE(backPressed);
    EXPECT_FALSE(firePressed);
    backLatch = true;
    headless::SetKey(kKeyBackspace, false);
    ControlCheckHigh();
    EXPECT_FALSE(backPressed);
    EXPECT_FALSE(backLatch);
}

TEST_F(KeyboardTest, ThePointerSelectsTheGlyphWhoseCellItIsIn) {
    struct Case {
        int x, y, glyph;
    };
    // Cells are 50 by 50 and touch sideways, but rows are 55 apart. The first cell covers x 100 to
    // 149 and y 361 to 410; y 411 to 415 is a gap that selects nothing, and glyph 12 starts at
    // 416.
    const Case cases[] = {{100, 361, 0},  {99, 361, -1},  {149, 361, 0},  {150, 361, 1},
                          {100, 360, -1}, {100, 410, 0},  {100, 411, -1}, {100, 416, 12},
                          {650, 526, 47}, {649, 526, 46}, {699, 526, 47}, {700, 526, -1},
                          {650, 525, -1}, {650, 575, 47}, {650, 576, -1}, {400, 300, -1}};
    for (const Case& c : cases) {
        cursorX = c.x;
        cursorY = c.y;
        // The hit test is part of drawing, so selectedGlyph follows a moved pointer only after
        // this call.
        DrawHigh();
        EXPECT_EQ(selectedGlyph, c.glyph) << c.x << ", " << c.y;
    }
}

// A whole name entry after a game, typed on the keyboard with a script of key changes, run on
// small pictures of its own.
class NameEntryTest : public KeyboardTest {
  protected:
    void SetUp() override {
        // GoogleTest calls only the overriding SetUp, so the base version has to be called by
        // hand.
        KeyboardTest::SetUp();
        characterSet = characterSetText;
        CreateBlankSurface(backgroundSurface, 800, 600, 0);
        folder.WritePicture("newhighscreen.bmp", 8, 6, 0, 80, 0);
        std::vector<std::string> lines;
        // Each entry is four lines: quoted name, score, lines and level. The 35 entries fill seven
        // tables of five rows, all at 1000, so the scores used below go in at the top.
        for (int i = 0; i < 35; ++i) lines.insert(lines.end(), {"\"OLD\"", "1000", "5", "2"});
        folder.Write("TSys/hs.inf", CrLfLines(lines));
        ReadHighScores();
        game.gameMode = 2;
        game.gameType = 2;
        game.displayedScore = 999999;
        game.displayedLines = 77;
        game.level = 12;
    }
    // Runs NewHighScore; from the first frame of the entry loop, the script's key changes
    // happen at their frame numbers (key, down).
    void Run(const std::multimap<int, std::pair<int, bool>>& script) {
        // Only frames of the entry screen itself are counted, so script times do not depend on how
        // long the opening takes.
        int entryFrame = 0;
        headless::SetFrameHook([&] {
            screens.push_back(CurrentScreen());
            if (screens.back() != "highscore") return;
            // The counter moves on every entry frame, with or without changes due. Several changes
            // may share a frame and are applied in the order they were inserted.
            auto [first, last] = script.equal_range(entryFrame++);
            for (auto it = first; it != last; ++it)
                headless::SetKey(it->second.first, it->second.second);
        });
        // This returns only once the entry is over, so keys can change only from within the hook,
        // and a script has to end the entry with Return or the quit key.
        NewHighScore();
        headless::SetFrameHook(nullptr);
    }
    // Each inner list is one press, with its keys down together for three frames and up for three:
    // the first goes down at frame 5 and up at 8, the second down at 11. The pause matters for a
    // repeated letter, which would otherwise look like one held key.
    static std::multimap<int, std::pair<int, bool>>
    Typing(const std::vector<std::vector<int>>& presses) {
        std::multimap<int, std::pair<int, bool>> script;
        int frame = 5;
        for (const std::vector<int>& keys : presses) {
            for (int key : keys) script.insert({frame, {key, true}});
            for (int key : keys) script.insert({frame + 3, {key, false}});
            frame += 6;
        }
        return script;
    }
    TempProgramFolder folder{"name-entry"};
    // Screen names add up over all frames and are not cleared by Run, so a test that runs twice
    // clears them itself.
    std::vector<std::string> screens;
};

TEST_F(NameEntryTest, TypedNameIsLimitedEditedUpperCasedInsertedAndSaved) {
    const int L = kKeyLeftShift;
    highScores[2][2][0].name = "UNUSED";
    Run(Typing({{kKeyA},
                {kKeyA},
                {L, kKeyApostrophe},
                {kKeyB},
                {kKeyC},
                {kKeyD},
                {kKeyE},
                {kKeyF},
                {kKeyG},
                {kKeyBackspace},
                {kKeyZ},
                {kKeyReturn}}));
    EXPECT_EQ(entryName, "AA\"BCDEZ") << "the ninth letter was ignored, Backspace took the eighth";
    const HighScoreEntry& best = highScores[2][0][0];
    EXPECT_EQ(best.name, "AA\"BCDEZ");
    EXPECT_EQ(best.score, 999999);
    EXPECT_EQ(best.lines, 77);
    EXPECT_EQ(best.level, 12);
    EXPECT_EQ(highScores[2][0][1].name, "OLD");
    EXPECT_EQ(highScores[2][2][0].name, "UNUSED") << "Wickburn writes its table of type 0 only";

    const std::string file = folder.Read("TSys/hs.inf");
    // A quote inside a name is written doubled in the file, and reading the file back below must
    // make it single again.
    const std::size_t wickburn = file.find("\"AA\"\"BCDEZ\"\r\n999999\r\n77\r\n12\r\n");
    EXPECT_NE(wickburn, std::string::npos);
    int lineNumber = 1;
    for (std::size_t i = 0; i < wickburn; ++i) lineNumber += file[i] == '\n';
    // Six tables of five four-line entries come before it: 6 * 5 * 4 = 120 lines.
    EXPECT_EQ(lineNumber, 121) << "the first line of the Wickburn table";
    ReadHighScores();
    EXPECT_EQ(highScores[2][0][0].name, "AA\"BCDEZ");

    // The entry screen flew in first, then the entry ran under its own name.
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.front(), "highscore-open");
    EXPECT_EQ(screens.back(), "highscore");
    // The green is that of the small picture written in SetUp, which shows that it replaced the
    // blank background.
    EXPECT_EQ(backgroundSurface.pixels[0], RawFromRGB(RGB(0, 80, 0)));
}

TEST_F(NameEntryTest, AnEmptyNameBecomesWinnerAndBackspaceOnNothingDoesNothing) {
    Run(Typing({{kKeyBackspace}, {kKeyReturn}}));
    EXPECT_EQ(entryName, "WINNER");
    EXPECT_EQ(highScores[2][0][0].name, "WINNER");
}

TEST_F(NameEntryTest, AHeldKeyTypesOnceAndTheRotateKeyFromTheGameIsLetGoFirst) {
    headless::SetKey(kKeyUp, true); // held from the game
    // K stays down from frame 6 to 30 and must give one letter; only the new press at 34 gives the
    // second.
    std::multimap<int, std::pair<int, bool>> script = {
        {2, {kKeyUp, false}},     {6, {kKeyK, true}},   {30, {kKeyK, false}},
        {34, {kKeyK, true}},      {36, {kKeyK, false}}, {40, {kKeyReturn, true}},
        {44, {kKeyReturn, false}}};
    Run(script);
    EXPECT_EQ(entryName, "KK");
}

TEST_F(NameEntryTest, TheQuitKeyEndsTheEntryAndTheProgramButKeepsTheScore) {
    // Set first, so that the false checked below can only come from the quit key. The E scripted
    // after F10 must not reach the name.
    programRunning = true;
    Run(Typing({{kKeyJ}, {kKeyO}, {kKeyF10}, {kKeyE}}));
    EXPECT_FALSE(programRunning);
    EXPECT_EQ(highScores[2][0][0].name, "JO") << "the name as typed so far";
    EXPECT_NE(folder.Read("TSys/hs.inf").find("\"JO\"\r\n999999\r\n"), std::string::npos);

    // Quit before the entry (during the fireworks): no screen, the score kept as an empty entry.
    screens.clear();
    game.displayedScore = 1000000;
    // programRunning is still false from the run above, which is what makes this a quit before the
    // entry.
    Run({});
    EXPECT_TRUE(screens.empty());
    EXPECT_EQ(highScores[2][0][0].name, "WINNER");
    EXPECT_EQ(highScores[2][0][1].name, "JO");
    EXPECT_NE(folder.Read("TSys/hs.inf").find("\"WINNER\"\r\n1000000\r\n"),
              std::string::npos);
    // The flag is global, so it is put back for the tests that follow.
    programRunning = true;
}

} // namespace
