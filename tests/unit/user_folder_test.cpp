// Where the settings and high scores live: the program folder itself, or for an installed one
// (the marker file) each user's folder under XDG_DATA_HOME, seeded once and never written over.
#include "fatal_message.h"
#include "field/game_state.h"
#include "menus/high_scores.h"
#include "menus/main_menu.h"
#include "platform/fatal.h"
#include "platform/headless.h"
#include "platform/user_folder.h"
#include "temp_program_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Sets an environment variable (or removes it, for nullopt) while the object lives.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name(name) {
        // Copied before the variable is changed, because the pointer getenv returns may not
        // survive a later setenv or unsetenv.
        if (const char* old = std::getenv(name)) saved = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // Puts back the earlier state, including not being set at all. Objects for the same variable
    // may be nested, since they are destroyed in reverse order.
    ~ScopedVariable() {
        if (saved)
            setenv(name, saved->c_str(), 1);
        else
            unsetenv(name);
    }
    // A copy would restore the variable a second time, at the wrong moment.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name;
    // Empty means the variable was not set, which differs from being set to an empty string.
    std::optional<std::string> saved;
};

// An installed program folder with the built default data files, and an empty XDG_DATA_HOME.
class InstalledFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // TempProgramFolder creates TSys empty, so the defaults to be seeded have to be copied in.
        for (const char* name : {"maindata.inf", "hs.inf"})
            fs::copy_file(fs::path(BRIXELLA_PROGRAM_DIR) / "TSys" / name,
                          program.Path(std::string("TSys/") + name));
        // This marker is what makes InstalledProgramFolder true; without it the program folder
        // itself holds the data.
        program.Write(kInstalledMarker, "installed\n");
        // Clears what an interrupted run may have left, so that each test starts as a first run.
        fs::remove_all(home);
        fs::create_directories(home);
    }
    void TearDown() override { fs::remove_all(home); }

    std::string Shipped(const std::string& name) const { return program.Read("TSys/" + name); }
    // Reads the user's copy, where Shipped reads the program folder's. Either gives an empty
    // string for a missing file.
    std::string Users(const std::string& name) const {
        std::ifstream in(userTSys / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The order of these members matters: home must exist before dataHome and userTSys are built
    // from it. The variable is therefore already set when SetUp runs, and restored after TearDown.
    TempProgramFolder program{"installed"};
    fs::path home = fs::temp_directory_path() / ("brixella-data-" + std::to_string(::getpid()));
    ScopedVariable dataHome{"XDG_DATA_HOME", home.string()};
    fs::path userTSys = home / "brixella" / "TSys";
};

// Thrown by the terminate hook, so that ending the program unwinds into the test with its status.
struct TerminatedForTest {
    int status;
};

TEST(UserFolder, AProgramFolderWithoutTheMarkerKeepsTheFilesItself) {
    TempProgramFolder program("portable");
    // This folder is never created, so finding it after PrepareUserDataFolder would mean that a
    // portable program wrote outside its own folder.
    const fs::path home = fs::temp_directory_path() / ("brixella-none-" + std::to_string(getpid()));
    ScopedVariable dataHome("XDG_DATA_HOME", home.string());
    EXPECT_FALSE(InstalledProgramFolder());
    PrepareUserDataFolder();
    EXPECT_FALSE(fs::exists(home));
    EXPECT_EQ(UserDataFolder(), ProgramFolder());
    // Game paths use backslashes; the result must use the system's slashes.
    EXPECT_EQ(UserDataPath("\\TSys\\hs.inf"), ProgramFolder() + "/TSys/hs.inf");
}

TEST(UserFolder, TheBaseFolderFollowsXdgDataHomeThenHome) {
    struct Case {
        std::optional<std::string> xdg, home;
        std::string wanted;
    };
    // An XDG_DATA_HOME that is empty and one that is not set both fall back to HOME. With neither
    // variable the result is empty, not a relative path.
    const Case cases[] = {
        {"/data/me", "/home/me", "/data/me"},
        {"relative/data", "/home/me", "/home/me/.local/share"}, // a relative value is ignored
        {"", "/home/me", "/home/me/.local/share"},
        {std::nullopt, "/home/me", "/home/me/.local/share"},
        {std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        ScopedVariable xdg("XDG_DATA_HOME", c.xdg);
        ScopedVariable home("HOME", c.home);
        EXPECT_EQ(XdgBaseFolder("XDG_DATA_HOME", ".local/share"), c.wanted)
            << (c.xdg ? *c.xdg : "(unset)");
    }
}

TEST_F(InstalledFolder, TheFirstRunSeedsCopiesAndEveryWriteGoesToTheUsersFolder) {
    ASSERT_TRUE(InstalledProgramFolder());
    EXPECT_EQ(UserDataFolder(), (home / "brixella").string());
    PrepareUserDataFolder();
    EXPECT_EQ(Users("maindata.inf"), Shipped("maindata.inf"));
    EXPECT_EQ(Users("hs.inf"), Shipped("hs.inf"));
    struct stat status;
    ASSERT_EQ(::stat((home / "brixella").c_str(), &status), 0);
    // The mask drops the file type bits; what remains must give access to the owner alone.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    // Seeding copies into a staging folder first, so after success only TSys may be left here.
    for (const auto& entry : fs::directory_iterator(home / "brixella"))
        EXPECT_EQ(entry.path().filename(), "TSys") << "left behind: " << entry.path();

    const std::string shippedSettings = Shipped("maindata.inf");
    const std::string shippedScores = Shipped("hs.inf");
    // Both files are read before anything is written, because the write functions store the global
    // state. This way the level and one score are the changes on top of the defaults.
    ReadSettings();
    ReadHighScores();
    game.level = 7;
    WriteSettings();
    highScores[0][0][0].score = 999999;
    WriteHighScores();
    EXPECT_EQ(Shipped("maindata.inf"), shippedSettings);
    EXPECT_EQ(Shipped("hs.inf"), shippedScores);
    EXPECT_NE(Users("maindata.inf"), shippedSettings);
    EXPECT_NE(Users("hs.inf").find("999999"), std::string::npos);
    // The temporary file of a write must not appear in the program folder either, which an
    // installed user may be unable to write to.
    EXPECT_FALSE(fs::exists(program.Path("TSys/maindata.inf.new")));

    // A later start, after an install that ships other defaults, keeps the user's files.
    const std::string usersSettings = Users("maindata.inf");
    program.Write("TSys/maindata.inf", CrLfLines({"0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    PrepareUserDataFolder();
    EXPECT_EQ(Users("maindata.inf"), usersSettings);
    // Cleared so that the 7 checked below can only come from the user's file; the shipped file now
    // holds zeros.
    game.level = 0;
    ReadSettings();
    EXPECT_EQ(game.level, 7);
}

TEST_F(InstalledFolder, AFirstRunCutShortLeavesNoHalfFolderBehind) {
    // What a first run that died while copying leaves: a staging folder, never TSys/ itself.
    fs::create_directories(home / "brixella" / "TSys.new-1");
    // A file beyond the usual two shows that the shipped folder is copied whole, not by a list of
    // names.
    program.Write("TSys/extra.inf", "shipped too\n");
    PrepareUserDataFolder();
    EXPECT_EQ(Users("hs.inf"), Shipped("hs.inf"));
    EXPECT_EQ(Users("extra.inf"), "shipped too\n");
}

TEST_F(InstalledFolder, AMissingOrMalformedUserFileIsFatalNamingItsPath) {
    PrepareUserDataFolder();
    const std::string settings = (userTSys / "maindata.inf").string();
    std::ofstream(settings, std::ios::binary) << CrLfLines({"1", "0", "five"});
    EXPECT_EQ(FatalMessage(ReadSettings).rfind(settings + ":3: ", 0), 0u)
        << FatalMessage(ReadSettings);

    const std::string scores = (userTSys / "hs.inf").string();
    // A file lost after seeding is an error; the shipped one must not silently stand in for it.
    fs::remove(scores);
    EXPECT_EQ(FatalMessage(ReadHighScores).rfind(scores + ": cannot open", 0), 0u)
        << FatalMessage(ReadHighScores);
}

TEST_F(InstalledFolder, AFolderThatCannotBeMadeEndsTheProgramWithAMessageAndStatus1) {
    // A plain file where a folder belongs refuses every user, root included.
    std::ofstream(home / "file") << "not a folder\n";
    // Overrides the fixture's value for this test only, and is destroyed before the fixture
    // restores its own.
    ScopedVariable blocked("XDG_DATA_HOME", (home / "file" / "data").string());
    // The hook throws, so the termination call does not return to the start-up code and the test
    // process lives on.
    headless::SetTerminateHook([](int status) { throw TerminatedForTest{status}; });
    // Messages are kept across tests, so only the increase is checked.
    const std::size_t before = headless::Messages().size();
    try {
        PrepareUserDataFolder();
        ADD_FAILURE() << "the start-up went on";
    } catch (const TerminatedForTest& t) {
        EXPECT_EQ(t.status, 1);
    }
    // Removed before the assertion below, which leaves the test at once when it fails and would
    // keep the throwing hook in place for later tests.
    headless::SetTerminateHook(nullptr);
    ASSERT_EQ(headless::Messages().size(), before + 1);
    const std::string& text = headless::Messages().back().text;
    EXPECT_NE(text.find("cannot create the folder " + (home / "file" / "data").string() +
                        ": Not a directory"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("This program will now terminate!"), std::string::npos);
    // A global shared by the whole test program; cleared so that the status of this ending is not
    // carried further.
    exitStatus = 0;
}

} // namespace
