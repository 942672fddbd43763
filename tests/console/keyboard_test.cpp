// The keyboard without a terminal: keys come from the queue the checks fill,
// as the PC delivers them.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>

#include "console/console.h"

using namespace std::string_literals;
using namespace std::string_view_literals;

namespace {

class KeyboardTest : public ::testing::Test {
protected:
    // The key queue outlives a single test, so keys left by an earlier one are drained here;
    // otherwise the checks for an empty queue could fail. Asking first matters, since reading an
    // empty queue throws.
    void SetUp() override
    {
        while (console_key_waiting())
            console_read_key();
    }
};

TEST_F(KeyboardTest, ExtendedKeyComesAsZeroThenItsScanCode)
{
    // The sv suffix keeps the length: taken as a C string, this would end at the zero and push
    // nothing. Q is 0x51, the scan code expected below.
    console_push_keys("\0Q"sv);  // Page Down
    ASSERT_TRUE(console_key_waiting());
    EXPECT_EQ(console_read_key(), 0);
    ASSERT_TRUE(console_key_waiting());
    EXPECT_EQ(console_read_key(), 0x51);
    EXPECT_FALSE(console_key_waiting());
}

TEST_F(KeyboardTest, KeysComeInTheOrderTypedWithTheirCodes)
{
    console_push_keys("a\x1b\r\b\xe9"sv);
    EXPECT_EQ(console_read_key(), 'a');
    EXPECT_EQ(console_read_key(), 27);
    EXPECT_EQ(console_read_key(), 13);
    EXPECT_EQ(console_read_key(), 8);
    EXPECT_EQ(console_read_key(), 0xE9);  // codes above 127 are not negative
    EXPECT_FALSE(console_key_waiting());
}

TEST_F(KeyboardTest, KeyWaitingDoesNotTakeTheKey)
{
    console_push_keys("E");
    EXPECT_TRUE(console_key_waiting());
    // Asked twice, since a first call that took the key would leave nothing for the second.
    EXPECT_TRUE(console_key_waiting());
    EXPECT_EQ(console_read_key(), 'E');
    EXPECT_FALSE(console_key_waiting());
}

TEST_F(KeyboardTest, ReadingWithNoKeyLeftIsAnError)
{
    EXPECT_FALSE(console_key_waiting());
    EXPECT_THROW(console_read_key(), std::logic_error);
    // The failed read must leave the queue usable: a key pushed afterwards still arrives.
    console_push_keys("x");
    EXPECT_EQ(console_read_key(), 'x');
    EXPECT_THROW(console_read_key(), std::logic_error);
}

}  // namespace
