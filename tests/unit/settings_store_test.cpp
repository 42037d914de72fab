// The per-user settings store's shared sections (typed reads that report what they cannot use,
// and StoreSetting that keeps every other line), and the atomic file replacement under it.
#include "platform/fatal.h"
#include "platform/file_replace.h"
#include "platform/settings_store.h"
#include "scratch_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Reads in binary so that line ends compare exactly. A file that cannot be opened gives an empty
// string, the same as an empty file.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(FileReplace, ReplacesWholeAndLeavesNoTemporaryFile) {
    ScratchConfig scratch;
    const std::filesystem::path path = scratch.dir / "file.txt";
    std::string error;
    ASSERT_TRUE(ReplaceFile(path, "first\n", error)) << error;
    ASSERT_TRUE(ReplaceFile(path, "second", error)) << error;
    EXPECT_EQ(ReadAll(path), "second");
    // The new text is first written beside the target under this name; after success it must have
    // taken the target's place.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".new"));
}

TEST(FileReplace, AFailureKeepsTheOldFileAndGivesTheCause) {
    ScratchConfig scratch;
    const std::filesystem::path path = scratch.dir / "file.txt";
    std::string error;
    ASSERT_TRUE(ReplaceFile(path, "old", error));
    std::filesystem::create_directory(path.string() + ".new"); // the temporary file cannot be made
    EXPECT_FALSE(ReplaceFile(path, "new", error));
    EXPECT_EQ(error, "cannot create " + path.string() + ".new: Is a directory");
    EXPECT_EQ(ReadAll(path), "old");

    // A missing parent folder is not created here, and the system's own reason is passed on in the
    // error.
    EXPECT_FALSE(ReplaceFile((scratch.dir / "no-folder" / "file").string(), "x", error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

TEST(SettingsStore, SharedSectionsReadTypedValuesAndReportWhatTheyCannotUse) {
    ScratchConfig scratch;
    scratch.Write("; the player's own comment\n"
                  "[/some/folder\\Settings]\nMusicVolume=250\n"
                  "[Game]\nGhostPiece=1\nrepeatdelay = +170 \nRepeatInterval=fast\n"
                  "SkipIntro=2\nPauseOnFocusLoss=\n"
                  "[Keys]\nLeft=Left, A,,Keypad 4\n");
    EXPECT_TRUE(SwitchSetting("Game", "GhostPiece", false));
    // The stored key is in lower case, has spaces around its value and a plus sign; none of these
    // stops it from being found and read.
    EXPECT_EQ(IntSetting("Game", "RepeatDelay", 100, 0, 1000), 170);
    EXPECT_EQ(IntSetting("Game", "Missing", 7, 0, 10), 7);
    EXPECT_EQ(IntSetting("Settings", "MusicVolume", 5, 0, 1000), 5) << "not a shared section";
    // Spaces around an item are trimmed and the empty item between the commas is dropped, but the
    // space inside "Keypad 4" stays.
    EXPECT_EQ(ListSetting("Keys", "Left", {"x"}),
              (std::vector<std::string>{"Left", "A", "Keypad 4"}));
    EXPECT_EQ(ListSetting("Keys", "Right", {"Right"}), std::vector<std::string>{"Right"});

    const std::string store = SettingsStorePath();
    struct Case {
        const char* key;
        int line;
        const char* reason;
    } cases[] = {
        {"RepeatInterval", 7, "RepeatInterval \"fast\": is not a whole number; using 50"},
        {"SkipIntro", 8, "SkipIntro \"2\": is outside 0..1; using 0"},
        {"PauseOnFocusLoss", 9, "PauseOnFocusLoss \"\": is not a whole number; using 0"},
    };
    for (const Case& c : cases) {
        // Captured anew for each case, so a read must report exactly one line. A value out of
        // range falls back to the default and is not clamped: 2 gives 0, not 1.
        testing::internal::CaptureStderr();
        if (std::string(c.key) == "RepeatInterval")
            EXPECT_EQ(IntSetting("Game", c.key, 50, 0, 1000), 50);
        else
            EXPECT_FALSE(SwitchSetting("Game", c.key, false));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  store + ":" + std::to_string(c.line) + ": " + c.reason + "\n");
    }
}

TEST(SettingsStore, StoreSettingKeepsEveryOtherLineAndAddsWhatIsMissing) {
    ScratchConfig scratch;
    const std::string before = "; mine\n[Display]\n# window size\nWindowWidth=800\nOdd line\n"
                               "\n[Keys]\nLeft=A\n";
    scratch.Write(before);
    std::string error;
    // The key matches whatever its case, and the rewritten line takes the caller's spelling.
    ASSERT_TRUE(StoreSetting("Display", "windowwidth", "1024", error)) << error;
    // A new key goes after the last line of its section, before the blank line that separates it
    // from the next. A new section, as below, goes to the end of the file.
    ASSERT_TRUE(StoreSetting("Display", "Fullscreen", "0", error)) << error;
    ASSERT_TRUE(StoreSetting("Game", "SkipIntro", "1", error)) << error;
    EXPECT_EQ(scratch.Read(), "; mine\n[Display]\n# window size\nwindowwidth=1024\nOdd line\n"
                              "Fullscreen=0\n\n[Keys]\nLeft=A\n\n[Game]\nSkipIntro=1\n");
    EXPECT_EQ(IntSetting("Display", "WindowWidth", 0, 0, 10000), 1024);

    // No store yet: the folder and the file are made.
    std::filesystem::remove_all(scratch.dir / "brixella");
    ASSERT_TRUE(StoreSetting("Display", "Fullscreen", "1", error)) << error;
    EXPECT_EQ(scratch.Read(), "[Display]\nFullscreen=1\n");
}

TEST(Quoted, KeepsFileTextLegibleInMessages) {
    EXPECT_EQ(Quoted("abc"), "\"abc\"");
    // The explicit length of 5 keeps the zero byte, which would otherwise end the text after the
    // "a".
    EXPECT_EQ(Quoted(std::string("a\0b\rc", 5)), "\"a\\x00b\\x0Dc\"");
    // The literal is split because "\xBF1" would be read as a single hexadecimal escape.
    EXPECT_EQ(Quoted("\xEF\xBB\xBF"
                     "1"),
              "\"<BOM>1\"");
    EXPECT_EQ(Quoted("say \"hi\""), "\"say \\\"hi\\\"\"");
    // Long text is cut to 60 characters and its full length added, so a huge damaged line cannot
    // flood a message.
    const std::string quoted = Quoted(std::string(10 * 1000 * 1000, 'x'));
    EXPECT_EQ(quoted, "\"" + std::string(60, 'x') + "\"... (10000000 bytes)");
}

} // namespace
