// A file replaced only by a complete one: committed it takes the old one's
// place (and mode); abandoned it leaves no trace and the old file as it was.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "files/replace_file.h"
#include "support/run_fixture.h"

// Every fsync of this test program, recorded as the device and inode of what
// was synced, then done by the C library's own.
namespace {
// Filled by the fsync below and read by was_synced; it grows across tests unless one clears it. It
// holds inodes rather than paths because a rename changes a file's name but not its inode.
std::vector<std::pair<dev_t, ino_t>> synced;
}

// C linkage gives this the C library's symbol name, and a definition in the program comes first in
// symbol lookup, so calls from the code under test land here.
extern "C" int fsync(int fd)
{
    struct stat info {};
    // A descriptor that cannot be examined is not recorded, but the real call still runs and its
    // result goes back to the caller.
    if (::fstat(fd, &info) == 0)
        synced.emplace_back(info.st_dev, info.st_ino);
    using Fsync = int (*)(int);
    // RTLD_NEXT looks past this definition; an ordinary lookup would find this function again and
    // recurse without end.
    static auto real_fsync = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    return real_fsync(fd);
}

namespace {

namespace fs = std::filesystem;

bool was_synced(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 &&
           std::find(synced.begin(), synced.end(), std::pair(info.st_dev, info.st_ino)) !=
               synced.end();
}

class ReplaceFileTest : public RunFixture {
protected:
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(directory()))
            found.push_back(entry.path().filename().string());
        // directory_iterator gives no fixed order, and the tests compare whole lists.
        std::sort(found.begin(), found.end());
        return found;
    }
};

TEST_F(ReplaceFileTest, CommitPutsTheNewFileInTheOldOnesPlaceWithItsMode)
{
    const std::string target = path("hojas.pdf");
    write_file(target, "old");
    ::chmod(target.c_str(), 0640);
    ReplaceFile file;
    ASSERT_TRUE(file.open(target));
    // A rename works only within one file system, so the temporary file has to sit beside the
    // target.
    EXPECT_EQ(fs::path(file.temporary_path()).parent_path(), fs::path(target).parent_path());
    // Bigger than the buffer, so part of it is on disk before the commit.
    const std::string bytes(600000, 'x');
    ASSERT_TRUE(file.write(bytes));
    ASSERT_TRUE(file.write("end"));
    // Until the commit, readers of the target still see the old bytes, though new ones are already
    // written.
    EXPECT_EQ(read_file(target), "old");
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(read_file(target), bytes + "end");
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(names(), std::vector<std::string>{"hojas.pdf"});
}

TEST_F(ReplaceFileTest, CommitSyncsTheFileThenItsFolderSoTheNewNameLasts)
{
    // Drops what earlier tests recorded, so that a reused inode number cannot pass for one synced
    // here.
    synced.clear();
    const std::string target = path("hojas.pdf");
    ReplaceFile file;
    ASSERT_TRUE(file.open(target));
    ASSERT_TRUE(file.write("new"));
    ASSERT_TRUE(file.commit());
    EXPECT_TRUE(was_synced(target)) << "the file's data";
    EXPECT_TRUE(was_synced(directory())) << "the folder's entry for the new name";
}

TEST_F(ReplaceFileTest, AbandonedFileLeavesTheOldOneAndNoTemporaryFile)
{
    const std::string target = path("hojas.pdf");
    write_file(target, "old");
    {
        // The inner scope destroys file without a commit, which is what abandoning means here.
        ReplaceFile file;
        ASSERT_TRUE(file.open(target));
        ASSERT_TRUE(file.write(std::string(600000, 'x')));
        EXPECT_EQ(names().size(), 2u);
    }
    EXPECT_EQ(read_file(target), "old");
    EXPECT_EQ(names(), std::vector<std::string>{"hojas.pdf"});
}

TEST_F(ReplaceFileTest, TargetsThatCannotBeReplacedAreRefusedWithTheReason)
{
    write_file(path("plain"), "x");
    fs::create_directory(path("folder"));
    // Each target with the errno value expected, 0 for one that can be replaced; new.pdf itself
    // need not exist, only its folder.
    const std::vector<std::pair<std::string, int>> cases{
        {path("missing/x.pdf"), ENOENT},
        {path("plain/x.pdf"), ENOTDIR},
        {path("folder"), EISDIR},
        {path("folder/"), EISDIR},
        {"/dev/null", EINVAL},
        {path("new.pdf"), 0},
    };
    for (const auto& [target, error] : cases) {
        SCOPED_TRACE(target);
        EXPECT_EQ(replace_file_check(target), error);
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"folder", "plain"})) << "the probe left a file";
}

}  // namespace
