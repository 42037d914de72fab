// The settings file and the high-score file: exact layout, round trips, and every way a file can
// be refused.
#include "fatal_message.h"
#include "field/game_state.h"
#include "menus/high_scores.h"
#include "menus/main_menu.h"
#include "platform/fatal.h"
#include "shell/sounds.h"
#include "temp_program_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

// Drives the settings and high-score readers and writers against files in a temporary program
// folder, and checks the globals they fill, the bytes they write and the exact text of a refusal.
// Good files come from this list or from NumberedHighScoreLines; most failure cases swap one line
// of them, so that line alone can be the cause. FatalMessage runs a reader or writer and gives its
// complaint, or an empty string when there is none. The settings and score tables are globals that
// outlive a test, so a test that relies on old values first reads a good file.
const std::vector<std::string> kGoodSettings = {"2", "1", "7", "4", "2", "3", "0", "1", "0", "17"};

TEST(SettingsFile, ReadsTheTenLinesInTheirOrder) {
    TempProgramFolder folder("settings-read");
    folder.Write("TSys/maindata.inf", CrLfLines(kGoodSettings));
    // Neighbouring lines of the good file all hold different values, so a reader that swapped two
    // adjacent fields would fail one of the checks below.
    ReadSettings();
    EXPECT_EQ(game.gameMode, 2);
    EXPECT_EQ(game.gameType, 1);
    EXPECT_EQ(game.level, 7);
    EXPECT_EQ(game.height, 4);
    EXPECT_EQ(game.typeCDifficulty, 2);
    EXPECT_EQ(game.transparency, 3);
    EXPECT_EQ(musicOn, 0);
    EXPECT_EQ(sfxOn, 1);
    EXPECT_EQ(voiceOn, 0);
    EXPECT_EQ(musicTrack, 17);
}

TEST(SettingsFile, WritesWhatItReadsByteForByteAndLeavesNoTemporaryFile) {
    TempProgramFolder folder("settings-round");
    const std::string text = CrLfLines(kGoodSettings);
    folder.Write("TSys/maindata.inf", text);
    ReadSettings();
    game.level = 0; // overwritten by the next read
    ReadSettings();
    WriteSettings();
    EXPECT_EQ(folder.Read("TSys/maindata.inf"), text);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("TSys/maindata.inf.new")));

    // LF-only lines and blanks around a number read the same.
    folder.Write("TSys/maindata.inf", "2\n1\n 7 \n4\n2\n3\n0\n1\n0\n17\n");
    ReadSettings();
    EXPECT_EQ(game.level, 7);
    // The writer has one form of its own: CR-LF ends and bare digits. The blanks around the 7 and
    // the LF-only ends are therefore gone after one read and write.
    WriteSettings();
    EXPECT_EQ(folder.Read("TSys/maindata.inf"), text);

    // So does a number with a plus sign before it.
    folder.Write("TSys/maindata.inf", "2\n1\n+7\n4\n2\n3\n0\n1\n0\n17\n");
    ReadSettings();
    EXPECT_EQ(game.level, 7);
}

TEST(SettingsFile, EveryBadValueIsFatalWithFileLineAndReason) {
    struct Case {
        std::size_t line; // 1-based; the rest of the file is good
        const char* text;
        const char* reason;
    };
    // Whole-number fields report the parsed number, while the height quotes its text as it stands
    // in the file. The height is judged after rounding: 9.5 goes to 10 and -0.6 to -1, both
    // outside 0..9. A number too big to be held at all, such as the one of twenty nines, gets "far
    // out of range" instead of the field's range. The "+-0" case makes sure that skipping a plus
    // sign does not let a minus sign in behind it.
    const Case cases[] = {
        {1, "3", "game mode: 3 is outside 0..2"},
        {1, "-1", "game mode: -1 is outside 0..2"},
        {2, "3", "game type: 3 is outside 0..2"},
        {3, "10", "level: 10 is outside 0..9"},
        {4, "10", "height: \"10\" is outside 0..9"},
        {4, "9.5", "height: \"9.5\" is outside 0..9"},
        {4, "-0.6", "height: \"-0.6\" is outside 0..9"},
        {4, "three", "height: \"three\" is not a number"},
        {4, "3,0", "height: \"3,0\" is not a number"},
        {4, "inf", "height: \"inf\" is not a number"},
        {4, "nan", "height: \"nan\" is not a number"},
        {4, "0x3", "height: \"0x3\" is not a number"},
        {4, ".", "height: \".\" is not a number"},
        {4, "1e999", "height: \"1e999\" is far out of range"},
        {5, "3", "type C difficulty: 3 is outside 0..2"},
        {6, "10", "transparency: 10 is outside 0..9"},
        {7, "on", "music switch: \"on\" is not a whole number"},
        {8, "1.0", "sound effects switch: \"1.0\" is not a whole number"},
        {10, "31", "music track: 31 is outside 0..30"},
        {3, "seven", "level: \"seven\" is not a whole number"},
        {3, "", "level: empty line where a number belongs"},
        {6, "5x", "transparency: \"5x\" is not a whole number"},
        {1, "+-0", "game mode: \"+-0\" is not a whole number"},
        {2, "+", "game type: \"+\" is not a whole number"},
        {10, "99999999999999999999", "music track: \"99999999999999999999\" is far out of range"},
    };
    TempProgramFolder folder("settings-bad");
    const std::string path = folder.Path("TSys/maindata.inf").string();
    for (const Case& c : cases) {
        // A fresh copy for every case, so the bad line of the previous case does not come first
        // and hide this one.
        std::vector<std::string> lines = kGoodSettings;
        lines[c.line - 1] = c.text;
        folder.Write("TSys/maindata.inf", CrLfLines(lines));
        EXPECT_EQ(FatalMessage(ReadSettings), path + ":" + std::to_string(c.line) + ": " + c.reason)
            << "line " << c.line << " = " << c.text;
    }

    // The number after the path is the line that was expected, 10, and the count at the end is
    // what the file really has, 9.
    std::vector<std::string> nine(kGoodSettings.begin(), kGoodSettings.end() - 1);
    folder.Write("TSys/maindata.inf", CrLfLines(nine));
    EXPECT_EQ(FatalMessage(ReadSettings),
              path + ":10: missing line (music track); the file has only 9 lines");

    std::filesystem::remove(folder.Path("TSys/maindata.inf"));
    // No line number here, since no line was reached; the system's own reason takes its place. A
    // missing file does not fall back to default settings.
    EXPECT_EQ(FatalMessage(ReadSettings), path + ": cannot open: No such file or directory");
}

// The height is a real in the file, rounded to the nearest whole height (halves to even); the
// menu writes it back whole.
TEST(SettingsFile, TheHeightIsARealRoundedToTheNearestWholeHeight) {
    // 2.5 and 3.5 show the halves going to the even neighbour, 2 and 4. 9.49 is the near miss of
    // the refused 9.5. A number too small to hold, 1e-999, is simply 0, whereas 1e999 is refused.
    const struct {
        const char* text;
        double height;
    } cases[] = {{"3.0", 3},   {"3", 3},     {"+3.", 3},  {"2.5", 2},    {"3.5", 4},
                 {"3.7", 4},   {".5", 0},    {"-0.4", 0}, {"1e-999", 0}, {"9.49", 9},
                 {"0.3e1", 3}, {" 4.0 ", 4}, {"8E0", 8}};
    TempProgramFolder folder("settings-height");
    for (const auto& c : cases) {
        std::vector<std::string> lines = kGoodSettings;
        lines[3] = c.text;
        folder.Write("TSys/maindata.inf", CrLfLines(lines));
        // ASSERT leaves the test here, because after a refusal the height would still be that of
        // the previous case and the checks below would mean nothing.
        ASSERT_EQ(FatalMessage(ReadSettings), "") << c.text;
        EXPECT_EQ(game.height, c.height) << c.text;
        WriteSettings();
        // The comparison of bytes is stricter than the one of numbers: -0.4 may round to a
        // negative zero, which equals 0, but the file must say "0" and not "-0".
        lines[3] = std::to_string(static_cast<int>(c.height));
        EXPECT_EQ(folder.Read("TSys/maindata.inf"), CrLfLines(lines)) << c.text;
    }
}

// A switch is on only when it is exactly 1: any other whole number, as other versions wrote
// them, is off, and the file keeps it until the player clicks the box.
TEST(SettingsFile, ASwitchOtherThanOneIsOffAndKeptAsItStands) {
    TempProgramFolder folder("settings-switches");
    for (const char* off : {"-1", "2", "0", "-32768", "255"}) {
        std::vector<std::string> lines = kGoodSettings;
        lines[6] = lines[7] = lines[8] = off;
        folder.Write("TSys/maindata.inf", CrLfLines(lines));
        ASSERT_EQ(FatalMessage(ReadSettings), "") << off;
        // Checked as "not 1" and not as 0, since a value like 255 has to survive the read for the
        // writer to give it back. Code that asks whether a switch is on must compare with 1; a
        // plain truth test would take 255 for on.
        EXPECT_NE(musicOn, 1) << off;
        EXPECT_NE(sfxOn, 1) << off;
        EXPECT_NE(voiceOn, 1) << off;
        WriteSettings();
        EXPECT_EQ(folder.Read("TSys/maindata.inf"), CrLfLines(lines)) << off;
    }
}

TEST(SettingsFile, ARefusedFileLeavesTheSettingsAsTheyWere) {
    TempProgramFolder folder("settings-keep");
    folder.Write("TSys/maindata.inf", CrLfLines(kGoodSettings));
    ReadSettings();
    // Nine good lines and a bad last one, 31 being outside 0..30. A reader that stored values as
    // it went would have set the game mode to 0 before it met the fault.
    const std::vector<std::string> lines = {"0", "0", "0", "0", "0", "0", "1", "1", "1", "31"};
    folder.Write("TSys/maindata.inf", CrLfLines(lines));
    EXPECT_NE(FatalMessage(ReadSettings), "");
    EXPECT_EQ(game.gameMode, 2) << "nothing is taken from a file that is refused";
    EXPECT_EQ(musicTrack, 17);
}

// 140 lines: six Classic/Bonus tables, then Wickburn; names quoted.
std::vector<std::string> NumberedHighScoreLines() {
    std::vector<std::string> lines;
    for (int table = 0; table < 7; ++table)
        for (int rank = 0; rank < 5; ++rank) {
            lines.push_back("\"T" + std::to_string(table) + "R" + std::to_string(rank) + "\"");
            lines.push_back(std::to_string(100000 * (table + 1) - 1000 * rank));
            lines.push_back(std::to_string(10 * table + rank));
            lines.push_back(std::to_string(rank + table));
        }
    return lines;
}

TEST(HighScoreFile, ReadsModeThenTypeThenRankAndWickburnLast) {
    TempProgramFolder folder("hs-read");
    folder.Write("TSys/hs.inf", CrLfLines(NumberedHighScoreLines()));
    ReadHighScores();
    struct Slot {
        int mode, type, table;
    };
    // The table number is 3 * mode + type, so mode 1, type 2 is table 5. Mode 2 has just its type
    // 0 in the file, as table 6.
    const Slot slots[] = {{0, 0, 0}, {0, 1, 1}, {0, 2, 2}, {1, 0, 3},
                          {1, 1, 4}, {1, 2, 5}, {2, 0, 6}};
    for (const Slot& s : slots)
        for (int rank = 0; rank < 5; ++rank) {
            const HighScoreEntry& e = highScores[s.mode][s.type][rank];
            EXPECT_EQ(e.name, "T" + std::to_string(s.table) + "R" + std::to_string(rank));
            EXPECT_EQ(e.score, 100000 * (s.table + 1) - 1000 * rank);
            EXPECT_EQ(e.lines, 10 * s.table + rank);
            EXPECT_EQ(e.level, rank + s.table);
        }

    // The table of the current game; Wickburn reads type 0 whatever gameType holds.
    game.gameMode = 1;
    game.gameType = 2;
    EXPECT_EQ(CurrentHighScoreTable()[0].name, "T5R0");
    // gameType is still 2 here, and the file has no table for mode 2, type 2, so a lookup that
    // used both values would not find T6R0.
    game.gameMode = 2;
    EXPECT_EQ(CurrentHighScoreTable()[0].name, "T6R0");
}

TEST(HighScoreFile, RoundTripIsByteForByteAndKeepsADoubleQuoteInAName) {
    TempProgramFolder folder("hs-round");
    const std::string text = CrLfLines(NumberedHighScoreLines());
    folder.Write("TSys/hs.inf", text);
    ReadHighScores();
    WriteHighScores();
    EXPECT_EQ(folder.Read("TSys/hs.inf"), text);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("TSys/hs.inf.new")));

    highScores[1][1][3].name = "SAY\"HI\"";
    highScores[2][0][4].name = "\"";
    highScores[0][0][0].name = "";
    highScores[0][0][1].name = "A B.'?";
    // More than 32 bits can hold, so a score cut down to an int anywhere on the way out or back
    // would show.
    highScores[0][0][1].score = 9876543210LL;
    WriteHighScores();
    std::vector<std::string> lines = NumberedHighScoreLines();
    // An entry takes 4 lines and a table 5 entries, so a name stands at 4 * (table * 5 + rank).
    // Mode 1, type 1 is table 4, and rank 3 there gives index 4 * 23 = 92.
    lines[4 * (4 * 5 + 3)] = "\"SAY\"\"HI\"\"\"";
    lines[4 * (6 * 5 + 4)] = "\"\"\"\"";
    lines[0] = "\"\"";
    lines[4] = "\"A B.'?\"";
    lines[5] = "9876543210";
    EXPECT_EQ(folder.Read("TSys/hs.inf"), CrLfLines(lines));

    // Emptied first, so the checks below can pass only on what the file gives back.
    highScores = {};
    ReadHighScores();
    // Between its outer quotes the file holds 9 characters for this name, SAY""HI"", yet it is
    // accepted: the limit of 8 applies to the name after the doubled quotes are joined, 7
    // characters here.
    EXPECT_EQ(highScores[1][1][3].name, "SAY\"HI\"");
    EXPECT_EQ(highScores[2][0][4].name, "\"");
    EXPECT_EQ(highScores[0][0][0].name, "");
    EXPECT_EQ(highScores[0][0][1].name, "A B.'?");
    EXPECT_EQ(highScores[0][0][1].score, 9876543210LL);
}

TEST(HighScoreFile, NamesAreQuotedWithInnerQuotesDoubled) {
    struct Case {
        const char* name;
        const char* line;
    };
    const Case cases[] = {{"", "\"\""},
                          {"BOB", "\"BOB\""},
                          {"\"", "\"\"\"\""},
                          {"A\"B", "\"A\"\"B\""},
                          {"\"\"", "\"\"\"\"\"\""}};
    for (const Case& c : cases) {
        EXPECT_EQ(QuoteName(c.name), c.line);
        std::string back;
        EXPECT_TRUE(UnquoteName(c.line, back)) << c.line;
        EXPECT_EQ(back, c.name);
    }
    // A single quote mark is both the first and the last character of its line, so checking the
    // two ends is not enough; the line needs at least two characters. Three marks leave one
    // undoubled quote inside and are refused for that.
    for (const char* bad : {"BOB", "\"BOB", "BOB\"", "\"", "\"A\"B\"", "\"\"\"", ""}) {
        std::string back;
        EXPECT_FALSE(UnquoteName(bad, back)) << bad;
    }
}

TEST(HighScoreFile, EveryBadLineIsFatalWithFileLineAndReason) {
    struct Case {
        std::size_t line;
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {1, "T0R0", "a name must stand between double quotes"},
        {5, "\"A\"B\"", "a name must stand between double quotes"},
        {9, "\"NINELONGX\"", "the name \"NINELONGX\" is longer than 8 characters"},
        {2, "-5", "score: -5 is outside 0..9223372036854775807"},
        {2, "lots", "score: \"lots\" is not a whole number"},
        {3, "-1", "lines: -1 is outside 0..2147483647"},
        {4, "21", "level: 21 is outside 0..20"},
        {140, "x", "level: \"x\" is not a whole number"},
        {138, "12345678901234567890", "score: \"12345678901234567890\" is far out of range"},
    };
    TempProgramFolder folder("hs-bad");
    const std::string path = folder.Path("TSys/hs.inf").string();
    for (const Case& c : cases) {
        std::vector<std::string> lines = NumberedHighScoreLines();
        lines[c.line - 1] = c.text;
        folder.Write("TSys/hs.inf", CrLfLines(lines));
        EXPECT_EQ(FatalMessage(ReadHighScores),
                  path + ":" + std::to_string(c.line) + ": " + c.reason)
            << "line " << c.line << " = " << c.text;
    }

    std::vector<std::string> lines = NumberedHighScoreLines();
    lines.pop_back();
    folder.Write("TSys/hs.inf", CrLfLines(lines));
    EXPECT_EQ(FatalMessage(ReadHighScores),
              path + ":140: missing line (level); the file has only 139 lines");
    // 136 lines are 34 whole entries, so the file ends cleanly between two entries and the first
    // line missed is the name of the 35th.
    lines.resize(136);
    folder.Write("TSys/hs.inf", CrLfLines(lines));
    EXPECT_EQ(FatalMessage(ReadHighScores),
              path + ":137: missing line (name); the file has only 136 lines");
    std::filesystem::remove(folder.Path("TSys/hs.inf"));
    EXPECT_EQ(FatalMessage(ReadHighScores), path + ": cannot open: No such file or directory");
}

TEST(HighScoreFile, AnUnwritableFolderIsFatalAndKeepsTheOldFile) {
    TempProgramFolder folder("hs-unwritable");
    std::filesystem::remove_all(folder.Path("TSys"));
    EXPECT_NE(FatalMessage(WriteHighScores), "") << "no TSys folder to write into";
    std::filesystem::create_directory(folder.Path("TSys"));
    const std::string text = CrLfLines(NumberedHighScoreLines());
    folder.Write("TSys/hs.inf", text);
    // A directory of that name cannot be opened for writing, not even by root, whom file
    // permissions would not stop. The writer fails before it touches hs.inf itself.
    std::filesystem::create_directory(folder.Path("TSys/hs.inf.new")); // blocks the temporary file
    EXPECT_NE(FatalMessage(WriteHighScores), "");
    EXPECT_EQ(folder.Read("TSys/hs.inf"), text);
}

// Whatever a data file holds, its complaint is one legible line: control bytes and a NUL
// written out, a byte-order mark named, a long line cut, a directory called one.
TEST(DataFileMessages, ComplaintsStayLegibleWhateverTheFileHolds) {
    TempProgramFolder folder("data-legible");
    const std::string settings = folder.Path("TSys/maindata.inf").string();
    const std::string scores = folder.Path("TSys/hs.inf").string();
    // 10 << 20 is 10485760 bytes, the count expected in the messages below; the case with an "x"
    // behind the digits has one more.
    const std::string tenMb(10 << 20, '7');
    struct Case {
        const char* why;
        std::string file; // "TSys/maindata.inf" or "TSys/hs.inf"
        std::string text;
        std::string message; // the whole message, or its start when `cut`
        bool cut = false;
    };
    std::vector<std::string> longName = NumberedHighScoreLines();
    longName[0] = "\"" + std::string(10 << 20, 'N') + "\"";
    // The NUL text is built with an explicit length, since a plain literal would end at the NUL.
    // With CR-only ends the whole file is one line: the inner CRs are written out as \x0D, and the
    // last one is dropped as part of a line end. Some of these files are also far too short, but
    // the bad value is reported, not the missing lines after it. Long text is cut to its first 60
    // bytes, followed by the full count.
    const Case cases[] = {
        {"a NUL byte", "TSys/maindata.inf", std::string("1\0", 2) + "\r\n1\r\n",
         settings + ":1: game mode: \"1\\x00\" is not a whole number"},
        {"CR-only line ends", "TSys/maindata.inf", "2\r1\r7\r4\r2\r3\r0\r1\r0\r17\r",
         settings +
             ":1: game mode: \"2\\x0D1\\x0D7\\x0D4\\x0D2\\x0D3\\x0D0\\x0D1\\x0D0\\x0D17\" "
             "is not a whole number"},
        {"a byte-order mark", "TSys/maindata.inf", "\xEF\xBB\xBF" + CrLfLines(kGoodSettings),
         settings + ":1: game mode: \"<BOM>2\" is not a whole number"},
        {"a 10 MB line", "TSys/maindata.inf", "2\r\n" + tenMb + "x\r\n",
         settings + ":2: game type: \"" + std::string(60, '7') +
             "\"... (10485761 bytes) is not a whole number"},
        {"a 10 MB number", "TSys/maindata.inf", "2\r\n" + tenMb + "\r\n",
         settings + ":2: game type: \"" + std::string(60, '7') +
             "\"... (10485760 bytes) is far out of range"},
        {"a 10 MB name", "TSys/hs.inf", CrLfLines(longName),
         scores + ":1: the name \"" + std::string(60, 'N') +
             "\"... (10485760 bytes) is longer than 8 characters"},
    };
    for (const Case& c : cases) {
        folder.Write(c.file, c.text);
        const std::string message =
            FatalMessage(c.file == "TSys/hs.inf" ? ReadHighScores : ReadSettings);
        EXPECT_EQ(message, c.message) << c.why;
        // Printable ASCII is 32 to 126. Where char is signed, a byte above 127 is negative and
        // fails the lower bound, so the test holds either way.
        for (char byte : message)
            EXPECT_TRUE(byte >= 32 && byte <= 126) << c.why << ": byte " << static_cast<int>(byte);
    }

    std::filesystem::remove(folder.Path("TSys/maindata.inf"));
    // Linux lets a directory be opened for reading and fails at the read, so this case does not
    // come out as "cannot open".
    std::filesystem::create_directory(folder.Path("TSys/maindata.inf"));
    EXPECT_EQ(FatalMessage(ReadSettings), settings + ": it is a directory, where a file belongs");
}

// A disk that takes no more (here a file-size limit, which fails the write the same way) gives
// its cause, and the old file stays.
TEST(DataFileMessages, AWriteThatFailsSaysWhy) {
    TempProgramFolder folder("data-full");
    const std::string text = CrLfLines(NumberedHighScoreLines());
    folder.Write("TSys/hs.inf", text);
    // Fills the tables with valid entries, so the write below has well over 64 bytes to put out
    // and must hit the limit.
    ReadHighScores();
    rlimit before;
    ::getrlimit(RLIMIT_FSIZE, &before);
    rlimit small = before;
    // Just the soft limit is lowered; a process may raise that again up to its hard limit without
    // special rights, which the restore below depends on.
    small.rlim_cur = 64;
    // Passing the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with EFBIG, the cause the message has to name.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
    // Nothing but the writer runs under the limit. It is lifted before any check, because the
    // limit covers the whole process and could also cut test output that goes to a file.
    const std::string message = FatalMessage(WriteHighScores);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(message, "cannot write " + folder.Path("TSys/hs.inf.new").string() + ": " +
                           std::strerror(EFBIG));
    EXPECT_EQ(folder.Read("TSys/hs.inf"), text);
    // The half-written temporary file must be removed on failure as well, not just renamed away on
    // success.
    EXPECT_FALSE(std::filesystem::exists(folder.Path("TSys/hs.inf.new")));
}

} // namespace
