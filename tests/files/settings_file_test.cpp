// The user's settings file on disk: where it is from the environment, read
// whole or said to be missing or unreadable, and written whole under a
// temporary name, its folders made for the user alone, an older file's
// mode kept, nothing left behind when it cannot be written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "files/settings_file.h"
#include "support/environment_variable.h"
#include "support/run_fixture.h"

namespace {

namespace fs = std::filesystem;

// nullopt means the variable is unset, "" that it is set but empty; an empty path means that no
// place for the file can be named.
struct PathCase {
    const char* name;
    std::optional<std::string> config_home;
    std::optional<std::string> home;
    std::string path;
};
void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

class SettingsPath : public testing::TestWithParam<PathCase> {};

TEST_P(SettingsPath, IsInTheUsersConfigurationFolder)
{
    const PathCase& c = GetParam();
    // Named objects rather than temporaries, so both still exist when settings_file_path() runs.
    EnvironmentVariable config_home("XDG_CONFIG_HOME", c.config_home);
    EnvironmentVariable home("HOME", c.home);
    EXPECT_EQ(settings_file_path(), c.path);
}

// An absolute XDG_CONFIG_HOME wins, and HOME is then not needed. An empty or relative one is
// passed over for .config under HOME; when HOME has to serve but is relative or unset, the path is
// empty.
INSTANTIATE_TEST_SUITE_P(
    Environment, SettingsPath,
    testing::Values(PathCase{"ConfigHome", "/x/conf", "/home/ana", "/x/conf/bifola/settings"},
                    PathCase{"ConfigHomeWithoutHome", "/x/conf", std::nullopt, "/x/conf/bifola/settings"},
                    PathCase{"Home", std::nullopt, "/home/ana", "/home/ana/.config/bifola/settings"},
                    PathCase{"EmptyConfigHome", "", "/home/ana", "/home/ana/.config/bifola/settings"},
                    PathCase{"RelativeConfigHome", "conf", "/home/ana", "/home/ana/.config/bifola/settings"},
                    PathCase{"RelativeHome", std::nullopt, "ana", ""},
                    PathCase{"Neither", std::nullopt, std::nullopt, ""}),
    [](const auto& info) { return std::string(info.param.name); });

class SettingsFile : public RunFixture {
protected:
    // Left unsorted: the callers each expect a single name, so the iterator's order cannot matter.
    std::vector<std::string> names(const std::string& folder) const
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder))
            found.push_back(entry.path().filename().string());
        return found;
    }
};

TEST_F(SettingsFile, ReadsTheWholeTextOrSaysItIsMissingOrUnreadable)
{
    // More than 10000 bytes, so a read that stops after one small buffer would lose the end.
    const std::string text = "[a]\nreverse-backs = yes\n" + std::string(10000, '#') + "\n";
    write_file(path("settings"), text);
    SettingsText read = read_settings_file(path("settings"));
    EXPECT_TRUE(read.found);
    EXPECT_EQ(read.error, 0);
    EXPECT_EQ(read.text, text);

    // A missing file, here with its folder missing too, is a normal state: found is false and
    // error stays 0.
    read = read_settings_file(path("none/settings"));
    EXPECT_FALSE(read.found);
    EXPECT_EQ(read.error, 0);

    fs::create_directory(path("folder"));
    // Something exists under this name but has no text to read, so it counts as an error and not
    // as a missing file.
    read = read_settings_file(path("folder"));
    EXPECT_EQ(read.error, EISDIR);
    EXPECT_EQ(read.text, "");

    write_file(path("file"), "");
    // A plain file in the folder's place gives ENOTDIR, which is reported, unlike the missing
    // folder above.
    EXPECT_EQ(read_settings_file(path("file/settings")).error, ENOTDIR);
}

TEST_F(SettingsFile, WritingMakesTheFoldersForTheUserAlone)
{
    const std::string file = path("config/bifola/settings");
    ASSERT_EQ(write_settings_file(file, "[a]\n"), 0);
    EXPECT_EQ(read_file(file), "[a]\n");
    // Neither folder existed before, so each level made on the way must be 0700, not only the
    // last.
    for (const char* folder : {"config", "config/bifola"}) {
        struct stat info {};
        ASSERT_EQ(::stat(path(folder).c_str(), &info), 0) << folder;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }
    EXPECT_EQ(names(path("config/bifola")), std::vector<std::string>{"settings"});
}

TEST_F(SettingsFile, ReplacesAnOlderFileWholeAndKeepsItsMode)
{
    const std::string file = path("settings");
    write_file(file, "# old\n[a]\n");
    // Set explicitly, so that the 0640 expected below does not depend on the umask.
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    ASSERT_EQ(write_settings_file(file, "# new\n"), 0);
    EXPECT_EQ(read_file(file), "# new\n");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(names(directory()), std::vector<std::string>{"settings"});
}

TEST_F(SettingsFile, AFolderThatCannotBeMadeIsTheErrorAndNothingIsWritten)
{
    write_file(path("config"), "a file, not a folder");
    // config is a file, so no folder can be made under it; the call returns the reason and leaves
    // that file as it is.
    EXPECT_EQ(write_settings_file(path("config/bifola/settings"), "[a]\n"), ENOTDIR);
    EXPECT_EQ(read_file(path("config")), "a file, not a folder");
    EXPECT_EQ(names(directory()), std::vector<std::string>{"config"});

    fs::create_directory(path("settings"));
    // This time the parent folder is there and the target itself is a directory, which a file
    // cannot replace.
    EXPECT_EQ(write_settings_file(path("settings"), "[a]\n"), EISDIR);
}

}  // namespace
