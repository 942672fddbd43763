// Two paths that name one file, whether the file exists yet or not.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/same_file.h"
#include "support/run_fixture.h"

namespace {

namespace fs = std::filesystem;

class SameFileTest : public RunFixture {};

TEST_F(SameFileTest, OneFileThroughAnyNameAndANewNameInOneFolder)
{
    write_file(path("doc.txt"), "x");
    write_file(path("other.txt"), "y");
    fs::create_directory(path("sub"));
    // Shares doc.txt's inode under another name, which comparing the text of the paths would miss.
    fs::create_hard_link(path("doc.txt"), path("link.txt"));
    fs::create_symlink(path("doc.txt"), path("symlink.txt"));
    const std::string here = fs::current_path().string();
    // Bare names such as "doc.txt" now mean files in the test's folder, so relative and absolute
    // forms can be paired.
    ASSERT_EQ(::chdir(directory().c_str()), 0);
    struct Case {
        std::string a, b;
        bool same;
    };
    // missing/bifola.up does not even match itself, because its folder does not exist; sub/ does
    // exist and matches itself.
    const std::vector<Case> cases{
        {path("doc.txt"), "doc.txt", true},
        {path("doc.txt"), path("sub/../doc.txt"), true},
        {path("link.txt"), "doc.txt", true},
        {"symlink.txt", "doc.txt", true},
        {path("doc.txt"), path("other.txt"), false},
        // Not there yet: the same name in the same folder.
        {"bifola.up", path("bifola.up"), true},
        {path("sub/bifola.up"), path("sub/./bifola.up"), true},
        {"sub/bifola.up", path("sub/bifola.up"), true},
        {path("sub/bifola.up"), path("bifola.up"), false},
        {path("bifola.dwn"), path("bifola.up"), false},
        {path("missing/bifola.up"), path("missing/bifola.up"), false},
        {path("sub/"), path("sub/"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ(same_file(c.a, c.b), c.same);
        // The answer must not depend on the order of the two paths.
        EXPECT_EQ(same_file(c.b, c.a), c.same);
    }
    // The working folder belongs to the whole process, so later tests would inherit this one; a
    // failed EXPECT above does not return, so the loop still leads here.
    ASSERT_EQ(::chdir(here.c_str()), 0);
}

}  // namespace
