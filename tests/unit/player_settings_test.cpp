// The player's own settings of every program folder: the key names of [Keys], the bindings made
// of them, and the options of [Game].
#include "platform/input.h"
#include "platform/settings_store.h"
#include "scratch_config.h"
#include "shell/controls.h"
#include "shell/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The bindings and options are the program's globals: every test leaves the defaults behind.
class PlayerSettings : public ::testing::Test {
  protected:
    // GoogleTest runs this after a failed assertion too, so one test's keys or options can't reach
    // the next test in the same process.
    void TearDown() override {
        keyBindings = {};
        gameOptions = {};
    }
};

// Names match in any case ("right", "UP", "q"), and the keypad's keys have codes apart from those
// of the main block.
TEST(KeyNames, SdlNamesGiveThePcScanCodesOfTheirPlaces) {
    struct Case {
        const char* name;
        int code;
    };
    const Case cases[] = {{"Left", kKeyLeft},
                          {"right", kKeyRight},
                          {"UP", kKeyUp},
                          {"Down", kKeyDown},
                          {"Escape", kKeyEscape},
                          {"F10", kKeyF10},
                          {"Space", kKeySpace},
                          {"Return", kKeyReturn},
                          {"A", kKeyA},
                          {"q", kKeyQ},
                          {"0", kKey0},
                          {"Keypad 4", 75},
                          {"Left Shift", kKeyLeftShift},
                          {"Keypad Enter", kKeyPadEnter},
                          {";", kKeySemicolon},
                          {"Delete", 211}};
    for (const Case& c : cases) EXPECT_EQ(ScanCodeFromKeyName(c.name), c.code) << c.name;
    // 0 stands for no key. F13 and Menu are names that SDL itself knows, yet they get 0 as well: a
    // name counts only if it has a code here.
    for (const char* unknown : {"", "Bogus", "Left Arrow", "F13", "Menu"})
        EXPECT_EQ(ScanCodeFromKeyName(unknown), 0) << unknown;
}

TEST_F(PlayerSettings, DefaultsAreTheKeysOfTheReadme) {
    // Must stand before ReadKeyBindings: it points XDG_CONFIG_HOME at a folder without a settings
    // file, so the defaults are tested and not the tester's own keys.
    ScratchConfig scratch;
    ReadKeyBindings();
    EXPECT_EQ(keyBindings.left, std::vector<int>{kKeyLeft});
    EXPECT_EQ(keyBindings.right, std::vector<int>{kKeyRight});
    EXPECT_EQ(keyBindings.down, std::vector<int>{kKeyDown});
    EXPECT_EQ(keyBindings.rotate, std::vector<int>{kKeyUp});
    EXPECT_EQ(keyBindings.pause, std::vector<int>{kKeyEscape});
    EXPECT_EQ(keyBindings.quit, std::vector<int>{kKeyF10});
    EXPECT_EQ(keyBindings.hardDrop, std::vector<int>{kKeySpace});
    EXPECT_TRUE(keyBindings.rotateBack.empty());
}

TEST_F(PlayerSettings, ListsBindSeveralKeysAndAChosenKeyLeavesTheDefaultsOfOthers) {
    ScratchConfig scratch;
    // The lines vary the spaces around "=" and "," and the case of the names, which must make no
    // difference. Right is left out, so it must keep its default.
    scratch.Write("[Keys]\nLeft=Left, A\nRotate = Space,w\nRotateBack=Q\nPause=\n");
    ReadKeyBindings();
    EXPECT_EQ(keyBindings.left, (std::vector<int>{kKeyLeft, kKeyA}));
    EXPECT_EQ(keyBindings.rotate, (std::vector<int>{kKeySpace, kKeyW}));
    EXPECT_EQ(keyBindings.rotateBack, std::vector<int>{kKeyQ});
    EXPECT_TRUE(keyBindings.hardDrop.empty()) << "Space now rotates, and only rotates";
    EXPECT_TRUE(keyBindings.pause.empty()) << "an empty list binds no key";
    EXPECT_EQ(keyBindings.right, std::vector<int>{kKeyRight});
}

TEST_F(PlayerSettings, AnUnknownNameIsReportedWithItsLineAndTheBindingKeepsItsDefault) {
    ScratchConfig scratch;
    scratch.Write("[Keys]\n; mine\nLeft=A\nRight=D, Bogus\nRotateBack=Nope\n");
    // Capturing has to begin before the read, since the complaints go to stderr while the file is
    // being read.
    testing::internal::CaptureStderr();
    ReadKeyBindings();
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string store = SettingsStorePath();
    EXPECT_NE(err.find(store + ":4: Right \"D, Bogus\": \"Bogus\" is no key name; keeping the "
                               "default (Right)"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find(store + ":5: RotateBack \"Nope\": \"Nope\" is no key name; keeping the "
                               "default (none)"),
              std::string::npos)
        << err;
    // One bad line doesn't spoil the others: Left is taken. A bad list is dropped whole, though,
    // so the valid D in "D, Bogus" isn't bound and Right keeps its default.
    EXPECT_EQ(keyBindings.left, std::vector<int>{kKeyA});
    EXPECT_EQ(keyBindings.right, std::vector<int>{kKeyRight});
    EXPECT_TRUE(keyBindings.rotateBack.empty());
    EXPECT_EQ(scratch.Read(), "[Keys]\n; mine\nLeft=A\nRight=D, Bogus\nRotateBack=Nope\n")
        << "reading never rewrites the file";
}

TEST_F(PlayerSettings, OffOrTheLevelsTimingUnlessSet) {
    {
        // The block ends this object before the next one is made. Both use the same folder, named
        // by the process id, so two alive at once would delete each other's files.
        ScratchConfig scratch;
        ReadGameOptions();
        EXPECT_FALSE(gameOptions.ghostPiece);
        EXPECT_TRUE(gameOptions.pauseOnFocusLoss);
        EXPECT_EQ(gameOptions.repeatDelay, GameOptions::kLevelTiming);
        EXPECT_EQ(gameOptions.repeatInterval, GameOptions::kLevelTiming);
    }
    ScratchConfig scratch;
    scratch.Write(
        "[Game]\nGhostPiece=1\nPauseOnFocusLoss=0\nRepeatDelay=250\nRepeatInterval=fast\n");
    testing::internal::CaptureStderr();
    ReadGameOptions();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(gameOptions.ghostPiece);
    EXPECT_FALSE(gameOptions.pauseOnFocusLoss);
    EXPECT_EQ(gameOptions.repeatDelay, 250);
    EXPECT_EQ(gameOptions.repeatInterval, GameOptions::kLevelTiming);
    EXPECT_NE(err.find(SettingsStorePath() + ":5: RepeatInterval \"fast\": is not a time of "
                                             "0..2000 ms; using the level's own timing"),
              std::string::npos)
        << err;
}

} // namespace
