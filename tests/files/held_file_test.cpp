// A held file: a second holder is told the file is busy and changes
// nothing in it; the first holder's file, once let go, is taken over as
// it stands; a file the hold made and never wrote goes with the hold.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "files/held_file.h"
#include "support/run_fixture.h"

namespace {

class HeldFileTest : public RunFixture {};

// What a holder writes: the held file's whole text from its start.
void write_through(HeldFile& file, const std::string& text)
{
    UniqueFd writer = file.write_from_start();
    ASSERT_TRUE(writer.valid());
    ASSERT_EQ(::write(writer.get(), text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

TEST_F(HeldFileTest, SecondHolderIsToldItIsBusyAndChangesNothing)
{
    HeldFile first;
    ASSERT_EQ(first.hold(path("bifola.up")), HoldResult::held);
    write_through(first, "pages of the first\r\n");

    HeldFile second;
    EXPECT_EQ(second.hold(path("bifola.up")), HoldResult::busy);
    EXPECT_FALSE(second.held());
    EXPECT_FALSE(second.write_from_start().valid());
    second.release();
    EXPECT_EQ(read_file(path("bifola.up")), "pages of the first\r\n");
}

// Another process holds it: busy here until that process ends, however it
// ends; what it wrote is then taken over as it stands.
TEST_F(HeldFileTest, FileOfAProcessThatEndedIsTakenOverAsItStands)
{
    int ready[2];
    int finish[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(finish), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        ::close(finish[1]);
        HeldFile file;
        if (file.hold(path("bifola.dwn")) != HoldResult::held)
            ::_exit(2);
        UniqueFd writer = file.write_from_start();
        if (::write(writer.get(), "old pages", 9) != 9)
            ::_exit(3);
        char go = 0;
        (void)::write(ready[1], "r", 1);
        (void)::read(finish[0], &go, 1);
        ::_exit(0);  // no release: the system drops the lock
    }
    UniqueFd ready_end(ready[0]), finish_end(finish[1]);
    ::close(ready[1]);
    ::close(finish[0]);
    char signal = 0;
    ASSERT_EQ(::read(ready_end.get(), &signal, 1), 1);

    HeldFile file;
    EXPECT_EQ(file.hold(path("bifola.dwn")), HoldResult::busy);
    finish_end.reset();
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    ASSERT_EQ(file.hold(path("bifola.dwn")), HoldResult::held);
    EXPECT_EQ(read_file(path("bifola.dwn")), "old pages");
    write_through(file, "new");
    EXPECT_EQ(read_file(path("bifola.dwn")), "new");
}

TEST_F(HeldFileTest, FileTheHoldMadeGoesWithItUnlessWritten)
{
    {
        HeldFile made;
        ASSERT_EQ(made.hold(path("made")), HoldResult::held);
        EXPECT_TRUE(file_exists(path("made")));
    }
    EXPECT_FALSE(file_exists(path("made"))) << "an empty file the hold made is left behind";

    {
        HeldFile written;
        ASSERT_EQ(written.hold(path("written")), HoldResult::held);
        write_through(written, "x");
    }
    EXPECT_EQ(read_file(path("written")), "x");

    write_file(path("old"), "an old run's");
    {
        HeldFile taken;
        ASSERT_EQ(taken.hold(path("old")), HoldResult::held);
    }
    EXPECT_EQ(read_file(path("old")), "an old run's");
}

}  // namespace
