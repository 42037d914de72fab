// Replays: the file's bytes and readings, damaged files of every kind, the game's start and
// outcome texts, and the folder of kept replays.
#include "menus/game_record.h"
#include "platform/replay.h"
#include "platform/replay_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace {

// The value is the absolute clock; AppendReading stores it relative to the clock before, which it
// remembers in the cursor.
Reading Clock(std::int64_t value) {
    Reading r;
    r.kind = ReadingKind::kClock;
    r.value = value;
    return r;
}

// For kinds that need at most one value. The other fields keep their defaults, which is how Sample
// makes a failed joystick read.
Reading Of(ReadingKind kind, std::int64_t value = 0) {
    Reading r;
    r.kind = kind;
    r.value = value;
    return r;
}

// A replay with one of every kind of reading, clock values going back and forth included.
ReplayContents Sample() {
    ReplayContents c;
    c.version = ProgramVersion();
    c.platformStart = "joystickAbsent -1\nkeysHeld 200\nkeyboardReadSinceFlip 0\n";
    c.gameStart = "the game's own lines\n";
    ReadingCursor cursor;
    // From 1000 to 1017 is a step of 17 and from 1017 to 5 one of -1012, so steps of both signs
    // get stored. The kClockAgain reading must follow a clock, as there is nothing to repeat
    // before the first.
    std::vector<Reading> readings = {Clock(1000), Of(ReadingKind::kClockAgain, 3000), Clock(1017),
                                     Clock(5), Of(ReadingKind::kFrame)};
    Reading keys;
    // The keys must stand in rising order, or the decoder refuses the reading; 255 is the highest
    // code.
    keys.kind = ReadingKind::kKeys;
    keys.keyCount = 3;
    keys.keys[0] = 1;
    keys.keys[1] = 200;
    keys.keys[2] = 255;
    readings.push_back(keys);
    Reading mouse;
    mouse.kind = ReadingKind::kMouse;
    mouse.x = -40;
    mouse.y = 123456;
    mouse.buttons = 3;
    readings.push_back(mouse);
    // The same object is used again, so x and y stay at -40 and 123456. The new button value is
    // what lets ReadsBackWhatItWrote tell the two mouse readings apart.
    mouse.buttons = 4; // the free pointer moved
    mouse.pointerX = -7;
    mouse.pointerY = 599;
    readings.push_back(mouse);
    Reading stick;
    stick.kind = ReadingKind::kJoystick;
    // Buttons that aren't 0 mark this as a successful read when it comes back; the axes are the
    // two ends of the signed 16-bit range.
    stick.buttons = 1 | 4;
    stick.x = -32768;
    stick.y = 32767;
    readings.push_back(stick);
    readings.push_back(Of(ReadingKind::kJoystick)); // a failed read
    readings.push_back(Of(ReadingKind::kJoystickCount, 2));
    readings.push_back(Of(ReadingKind::kJoystickOpen, 1));
    readings.push_back(Of(ReadingKind::kFocusLost, 1));
    readings.push_back(Of(ReadingKind::kJoystickAdded, 0));
    readings.push_back(Of(ReadingKind::kEnd));
    // One cursor has to serve the whole list in order, because each clock is stored as its
    // distance from the last.
    for (const Reading& r : readings) AppendReading(c.readings, cursor, r);
    c.outcome = "score 1\nlines 2\nlevel 3\nfield 0123456789abcdef\n";
    return c;
}

std::string Encoded(const ReplayContents& c) {
    std::string bytes, error;
    // EXPECT and not ASSERT, since ASSERT can only be used in a function that returns void; after
    // a failure the test goes on with whatever bytes there are.
    EXPECT_TRUE(EncodeReplay(c, bytes, error)) << error;
    return bytes;
}

// Turns both results into one string, so a test can compare acceptance and refusal alike and a
// failure shows the decoder's own words.
std::string Why(const std::string& bytes) {
    ReplayContents decoded;
    std::string error;
    if (DecodeReplay(bytes, decoded, error)) return "(accepted)";
    return error;
}

// A file around any bytes between the two empty starts and the outcome: the encoder checks
// nothing, so the readings may be anything. declared replaces the size the prefix declares.
std::string Packed(const std::string& readings, const std::string& outcome = "",
                   long long declared = -1) {
    ReplayContents c;
    c.version = ProgramVersion();
    c.readings = readings;
    c.outcome = outcome;
    std::string bytes = Encoded(c);
    // The declared size follows 8 bytes of magic, one of format revision, one for the length of
    // the version, and the version itself. A version of 5 bytes puts it at 15.
    const std::size_t at = 8 + 2 + c.version.size();
    // The size is four bytes, lowest first: 4096 is 0x1000 and becomes 00 10 00 00. With the
    // default of -1 the loop never runs and the encoder's true size stays.
    for (int i = 0; declared >= 0 && i < 4; ++i)
        bytes[at + i] = static_cast<char>((declared >> (8 * i)) & 0xFF);
    return bytes;
}

// The given readings and the end mark.
std::string Ended(const std::string& readings) {
    // The end mark is a zero byte. It is built by count because a plain "\0" literal would turn
    // into an empty string.
    return readings + std::string(1, '\0');
}

} // namespace

TEST(ReplayFileTest, ReadsBackWhatItWrote) {
    const ReplayContents c = Sample();
    ReplayContents decoded;
    std::string error;
    ASSERT_TRUE(DecodeReplay(Encoded(c), decoded, error)) << error;
    EXPECT_EQ(decoded.version, c.version);
    EXPECT_EQ(decoded.platformStart, c.platformStart);
    EXPECT_EQ(decoded.gameStart, c.gameStart);
    // Compares the packed bytes first; the loop below then checks what they mean, so an encoder
    // and decoder that agree on wrong bytes would still be caught.
    EXPECT_EQ(decoded.readings, c.readings);
    EXPECT_EQ(decoded.outcome, c.outcome);

    // The readings come back as they went in, the clock absolute.
    ReadingCursor cursor;
    Reading r;
    std::vector<std::int64_t> clocks;
    int count = 0;
    do {
        // ASSERT leaves the test at a reading that fails; going on could loop forever, as the end
        // mark might never come.
        ASSERT_TRUE(NextReading(decoded.readings, cursor, r, error)) << error;
        // Only kClock readings are gathered. The kClockAgain between 1000 and 1017 adds nothing to
        // the list, and its count must not shift the clock that follows.
        if (r.kind == ReadingKind::kClock) clocks.push_back(r.value);
        if (r.kind == ReadingKind::kClockAgain) EXPECT_EQ(r.value, 3000);
        if (r.kind == ReadingKind::kKeys) {
            ASSERT_EQ(r.keyCount, 3);
            EXPECT_EQ(r.keys[1], 200);
        }
        if (r.kind == ReadingKind::kMouse && r.buttons == 3) {
            EXPECT_EQ(r.x, -40);
            EXPECT_EQ(r.y, 123456);
        }
        if (r.kind == ReadingKind::kMouse && r.buttons == 4) {
            EXPECT_EQ(r.pointerX, -7);
            EXPECT_EQ(r.pointerY, 599);
        }
        if (r.kind == ReadingKind::kFocusLost) EXPECT_EQ(r.value, 1);
        // Skips the failed read, whose buttons and axes are all 0.
        if (r.kind == ReadingKind::kJoystick && r.buttons != 0) {
            EXPECT_EQ(r.x, -32768);
            EXPECT_EQ(r.y, 32767);
        }
        ++count;
    } while (r.kind != ReadingKind::kEnd);
    // Five readings from the first list, one of keys, two of the mouse, two of the joystick, four
    // of single values and the end mark, which is counted before the loop stops.
    EXPECT_EQ(count, 15);
    EXPECT_EQ(clocks, (std::vector<std::int64_t>{1000, 1017, 5}));
}

TEST(ReplayFileTest, EveryFileCutShortIsRefused) {
    const std::string bytes = Encoded(Sample());
    // Runs from the empty file to one byte short of the whole, so a cut in the header, in the
    // packed stream and in its closing bytes is each tried.
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_NE(Why(bytes.substr(0, size)), "(accepted)") << "cut at " << size;
    // The whole file must pass, or the refusals above would prove nothing about the cuts.
    EXPECT_EQ(Why(bytes), "(accepted)");
}

TEST(ReplayFileTest, DamagedFilesAreRefusedWithTheirReason) {
    const std::string good = Encoded(Sample());
    // The offset of the declared size, found as in Packed, for the cases that change that size.
    const std::size_t prefix = 8 + 2 + std::string(ProgramVersion()).size();
    // Works on a copy, so each case has exactly one damaged byte and good stays whole.
    auto with = [&](std::size_t at, char byte) {
        std::string bytes = good;
        bytes[at] = byte;
        return bytes;
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    ReadingCursor cursor;
    std::string overflow;
    // The stream opens with a valid clock reading, so it is the difference written by hand after
    // it that must be refused.
    AppendReading(overflow, cursor, Clock(std::int64_t{1} << 52));
    overflow += '\x02'; // a clock difference beyond any clock
    overflow += std::string("\xfe\xff\xff\xff\xff\xff\xff\xff\x7f", 9);
    // The cases run from the header through the packed stream to the readings and the outcome.
    // Damage to the header or stream is made in a good file; faulty readings go through Packed, so
    // that they reach the decoder in a sound stream. For example, 04 02 09 03 is a key reading
    // (tag 4) of two keys, 9 and then 3, which is refused because keys must rise. Setting the top
    // size byte to 0x7f declares over two billion bytes.
    const std::vector<Case> cases = {
        {"empty", "", "not a Brixella replay"},
        {"another magic", with(0, 'X'), "not a Brixella replay"},
        {"a picture", std::string("\x89PNG\r\n\x1a\n", 8) + good.substr(8),
         "not a Brixella replay"},
        {"another revision", with(8, 2), "format revision 2"},
        {"no version", with(9, 0), "the program version it names is 0 bytes long"},
        {"a corrupted stream",
         with(good.size() - 2, static_cast<char>(good[good.size() - 2] ^ 0x55)), "corrupted"},
        {"a stream of other data",
         with(good.size() - 30, static_cast<char>(good[good.size() - 30] ^ 0x55)),
         "the packed readings"},
        {"bytes after the stream", good + "junk", "bytes follow the end of the packed readings"},
        {"declares less than it holds", with(prefix, static_cast<char>(good[prefix] - 1)),
         "unpack to more than"},
        {"declares more than it holds", with(prefix, static_cast<char>(good[prefix] + 1)),
         "not the"},
        {"declares more than a game makes", with(prefix + 3, 0x7f), "more than the"},
        // Frames to the end: the outcome's length and byte read as two frames more.
        {"no end mark", Packed("\x01\x01", "\x01"), "the readings end without their end mark"},
        {"no outcome", Packed("\x01\x01\x00\x05"), "the outcome of the game is malformed"},
        {"readings that run out", Packed("\x01\x04\x05"), "a key reading cut short"},
        {"an unknown reading", Packed(Ended("\x0b")), "an unknown reading (tag 11)"},
        {"a focus neither lost nor kept", Packed(Ended("\x09\x02")), "a yes-or-no reading"},
        {"a repeat before any clock", Packed(Ended("\x03\x05")), "before any clock reading"},
        {"a clock beyond any", Packed(Ended(overflow)), "clock reading out of range"},
        {"keys out of order", Packed(Ended("\x04\x02\x09\x03")), "out of order"},
        {"a stick beyond its range", Packed(Ended("\x06\x01\x80\x80\x04\x00")),
         "joystick reading out of range"},
        {"a control byte in a text", Packed(Ended(""), "score\x07"),
         "the outcome of the game is malformed"},
        {"bytes after the outcome", Packed(Ended("") + std::string(1, '\0') + "x"),
         "bytes follow the outcome"},
    };
    for (const Case& c : cases) {
        const std::string why = Why(c.bytes);
        // Looks for a part of the message only, so numbers and wording around it may change; the
        // case's name tells which one failed.
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
    }
}

TEST(ReplayFileTest, AZlibBombIsStoppedAtWhatTheFileDeclares) {
    // 80 MB of zeros pack into about 80 KB; the file claims what a short game would hold.
    const std::string zeros(std::size_t{80} << 20, '\0');
    // With its true size the file would be turned away before unpacking. Declaring 4096 gets it
    // past that check, so the limit during unpacking is what must stop it.
    const std::string bomb = Packed(zeros, "", 4096);
    // Makes sure that the file really is small beside its 80 MB, and so that its own size gives no
    // warning.
    EXPECT_LT(bomb.size(), std::size_t{1} << 20);
    EXPECT_NE(Why(bomb).find("unpack to more than the 4096 bytes the file declares"),
              std::string::npos);
    // Claiming the whole stream is refused before anything is unpacked.
    EXPECT_NE(
        Why(Packed(Ended(""), "", static_cast<long long>(zeros.size()))).find("more than the"),
        std::string::npos);
}

TEST(ReplayFileTest, AReplayOfAnotherVersionIsRefusedByName) {
    ReplayContents c = Sample();
    // Only the version differs from a good replay, and the encoder writes any version it is given,
    // so the refusal can have no other cause.
    c.version = "0.9.1";
    const auto path = std::filesystem::temp_directory_path() /
                      ("brixella-replay-version-" + std::to_string(getpid()) + ".replay");
    // The stream is a temporary: it closes at the end of this statement, so the bytes are on disk
    // before LoadReplay opens the file.
    std::ofstream(path, std::ios::binary) << Encoded(c);
    std::string error;
    EXPECT_FALSE(LoadReplay(path.string(), false, error));
    EXPECT_EQ(error, path.string() + ": recorded by Brixella 0.9.1; this is Brixella " +
                         ProgramVersion() + ", which plays only its own replays");
    // A refused file must not leave a replay loaded behind it.
    EXPECT_FALSE(ReplayLoaded());
    EXPECT_FALSE(LoadReplay((path.string() + ".missing"), false, error));
    // The text is compared whole, so the message of the earlier refusal must have been replaced
    // and not added to.
    EXPECT_EQ(error, path.string() + ".missing: cannot open: No such file or directory");
    std::filesystem::remove(path);
}

TEST(GameRecordTest, TheStartTextReadsBackToTheSameText) {
    const std::string text = GameStartText();
    std::string error;
    // Restoring is a second step that takes what this call has read, so the order matters. The
    // text is then written anew, and a number that changed on the way would show as a difference.
    ASSERT_TRUE(ReadGameStartText(text, error)) << error;
    RestoreGameStart();
    EXPECT_EQ(GameStartText(), text);
}

TEST(GameRecordTest, AStartTextWithAnyFaultIsRefusedWithItsLine) {
    // The cases look for default values such as "keys left 203" and "options 0 -1", so bindings
    // and options must be at their defaults when this test runs.
    const std::string good = GameStartText();
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        // Names the text that wasn't found before replace throws std::out_of_range for the missing
        // position.
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    // Removes one whole line with its newline. The newline put before start keeps the match to the
    // beginning of a line, so start must open a line that exists and isn't the first.
    auto without = [&](const std::string& start) {
        std::string text = good;
        const std::size_t at = text.find("\n" + start) + 1;
        // The + 1 takes the line's own newline along: a line that starts at 10 with its newline at
        // 24 loses 15 characters. Without it an empty line would stay, which is a fault of its
        // own.
        return text.erase(at, text.find('\n', at) - at + 1);
    };
    struct Case {
        std::string text;
        const char* reason;
    };
    // Changed lines test ranges, number forms and how many numbers a line has; added lines test
    // repeats, unknown words and values no game can have; removed lines test that each is
    // required. Turning "wobble 1" into "wobble 0" makes a repeat without adding a line. A key
    // code must be 1 to 255, since 0 means no key.
    const std::vector<Case> cases = {
        {replaced("settings 1", "settings 3"), "line 1: \"3\" is out of range 0..2"},
        {replaced("settings 1 0", "settings 1 0x"), "line 1: not a whole number: \"0x\""},
        {replaced("switches 1 1 1 0", "switches 1 1 1"), "line 2: switches has too few numbers"},
        {replaced("switches 1 1 1 0", "switches 1 1 1 0 0"), "line 2: switches has too many"},
        {replaced("generator ", "generator x"), "line 4: not a state of the random generator"},
        {replaced("wobble 0 0p+0", "wobble 0 nan"), "not a number: \"nan\""},
        {replaced("wobble 0 0p+0", "wobble 0 inf"), "not a number: \"inf\""},
        {replaced("wobble 1", "wobble 0"), "wobble appears twice"},
        {good + "settings 1 0 0 0p+0 5 0\n", "settings appears twice"},
        {good + "spark 3 1p+0 1p+0 0p+0 0p+0 0p+0\n", "a spark burnt out"},
        {good + "spark 501 1p+0 1p+0 0p+0 0p+0 1p+0\n", "\"501\" is out of range 0..500"},
        {good + "highScore 2 1 0 5 5 5 \"X\"\n", "no game enters the table 2 1"},
        {replaced("\"", "'"), "a name must stand between double quotes"},
        {without("highScore 0 2 3"), "no highScore 0 2 3 line"},
        {without("fuse"), "no fuse line"},
        {good + "\n", "an empty line"},
        {good + "colour 5\n", "unknown: \"colour\""},
        {replaced("keys left 203", "keys left 300"), "\"300\" is out of range 1..255"},
        {good + "keys sideways 5\n", "no control is called \"sideways\""},
        {without("keys quit"), "no keys quit line"},
        {replaced("options 0 -1", "options 0 -2"), "\"-2\" is out of range -1..2000"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a refusal without a message can't pass on the words of
        // the case before.
        std::string error;
        EXPECT_FALSE(ReadGameStartText(c.text, error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.reason << ": " << error;
    }
}

TEST(GameRecordTest, TheFiguresReadBackAndAnythingElseIsRefused) {
    // The score doesn't fit in 32 bits and the hash has its top bit set, so a narrower or signed
    // type on the way would change the text.
    GameFigures f{1234567890123, 30, 20, 0xfedcba9876543210ull};
    const std::string text = FiguresText(f);
    EXPECT_EQ(text, "score 1234567890123\nlines 30\nlevel 20\nfield fedcba9876543210\n");
    GameFigures read;
    std::string error;
    ASSERT_TRUE(ReadFiguresText(text, read, error)) << error;
    EXPECT_EQ(read.score, f.score);
    EXPECT_EQ(read.fieldHash, f.fieldHash);
    // In turn: no field line, a negative score, a hash of 8 digits instead of 16, lines out of
    // order, a number too many, and a line too many.
    for (const char* bad :
         {"score 1\nlines 2\nlevel 3\n", "score -1\nlines 2\nlevel 3\nfield 0000000000000000\n",
          "score 1\nlines 2\nlevel 3\nfield 00000000\n",
          "lines 1\nscore 2\nlevel 3\nfield 0000000000000000\n",
          "score 1 2\nlines 2\nlevel 3\nfield 0000000000000000\n",
          "score 1\nlines 2\nlevel 3\nfield 0000000000000000\nmore\n"})
        EXPECT_FALSE(ReadFiguresText(bad, read, error)) << bad;
}

// The folder of kept replays: the newest 50, and every one of a high-score game besides.
class ReplayFolderTest : public ::testing::Test {
  protected:
    // Clears what an earlier run with the same process id may have left. The folder isn't made
    // here, so a test that puts files in it must make it first.
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("brixella-replays-test-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override {
        // The recording folder is a setting of the whole program, so it is reset before the folder
        // goes, and later tests don't record into it.
        RecordReplaysIn("");
        std::filesystem::remove_all(folder);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // A directory is listed in no certain order; sorting makes the result the same on each
        // run.
        std::sort(names.begin(), names.end());
        return names;
    }
    std::filesystem::path folder;
};

TEST_F(ReplayFolderTest, KeepsTheNewestFiftyAndEveryHighScoreGame) {
    RecordReplaysIn(folder.string());
    // Needed before the next line, because opening a file for writing doesn't make its folder.
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "notes.txt") << "the player's own file";
    for (int game = 1; game <= 60; ++game) {
        BeginRecording("classic-a", "game " + std::to_string(game) + "\n");
        // Game 3 is too old for the newest 50 and can stay only by its mark; game 40 is among them
        // anyway and must not be counted twice. The mark goes on the game being recorded, so it is
        // set before EndRecording.
        if (game == 3 || game == 40) KeepRecording();
        EndRecording("");
    }
    const std::vector<std::string> names = Names();
    // Of 60 games the newest 50 are 11 to 60; game 3 and notes.txt make 52. Any leftover temporary
    // file would raise the number too.
    ASSERT_EQ(names.size(), 50u + 1u + 1u) << "50 newest, game 3 kept, the player's own file";
    EXPECT_EQ(std::count_if(names.begin(), names.end(),
                            [](const std::string& n) {
                                // The suffix has 12 characters. The length is checked first
                                // because size() - 12 is unsigned and would wrap round for a
                                // shorter name.
                                return n.size() > 12 && n.substr(n.size() - 12) == "_high.replay";
                            }),
              2);
    EXPECT_NE(std::find(names.begin(), names.end(), "notes.txt"), names.end());

    // The games that stayed are games 3 and 11..60.
    std::vector<std::string> kept;
    // Games are told apart by the start text inside each file, so the test doesn't depend on how
    // files are named, and each replay kept is shown to decode.
    for (const std::string& name : names) {
        if (name == "notes.txt") continue;
        ReplayContents c;
        std::string error;
        std::ifstream in(folder / name, std::ios::binary);
        ASSERT_TRUE(DecodeReplay({std::istreambuf_iterator<char>(in), {}}, c, error)) << error;
        kept.push_back(c.gameStart);
    }
    EXPECT_NE(std::find(kept.begin(), kept.end(), "game 3\n"), kept.end());
    // Games 10 and 11 are the two sides of the limit: the last one dropped and the oldest one kept
    // without a mark.
    EXPECT_EQ(std::find(kept.begin(), kept.end(), "game 10\n"), kept.end());
    EXPECT_NE(std::find(kept.begin(), kept.end(), "game 11\n"), kept.end());
    EXPECT_NE(std::find(kept.begin(), kept.end(), "game 60\n"), kept.end());
}

TEST_F(ReplayFolderTest, AFolderThatCannotBeMadeWarnsOnceAndTheGameGoesOn) {
    std::filesystem::create_directories(folder);
    // A plain file where a parent folder is needed makes creation fail for any user, even root,
    // whom missing permissions wouldn't stop.
    std::ofstream(folder / "a-file") << "in the way";
    RecordReplaysIn((folder / "a-file" / "replays").string());
    testing::internal::CaptureStderr();
    // Three games fail in the same way, and each must still begin and end normally.
    for (int game = 0; game < 3; ++game) {
        BeginRecording("bonus-b", "start\n");
        EndRecording("");
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("brixella: this game's replay is not kept: cannot make the folder"),
              std::string::npos)
        << said;
    // One newline means one message for all three games.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}
