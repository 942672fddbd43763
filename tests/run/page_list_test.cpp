// The packed page list against a plain list of the same pages: every page
// read back as it was put, in order, last to first and at random, across
// the 64-page blocks it is kept in; pages that go back, jump far or change
// their lines; a copy keeps its pages when the other grows.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "run/page_list.h"

namespace {

PageList packed(const std::vector<IndexedPage>& pages)
{
    PageList list;
    for (const IndexedPage& page : pages)
        list.push_back(page);
    return list;
}

void expect_same(const PageList& list, const std::vector<IndexedPage>& pages)
{
    ASSERT_EQ(list.size(), pages.size());
    for (std::size_t at = 0; at < pages.size(); ++at)
        ASSERT_EQ(list[at], pages[at]) << "page " << at << " in order";
    for (std::size_t at = pages.size(); at-- > 0;)
        ASSERT_EQ(list[at], pages[at]) << "page " << at << " last to first";
    std::mt19937 random(7);
    for (int probe = 0; probe < 500 && !pages.empty(); ++probe) {
        const std::size_t at = random() % pages.size();
        ASSERT_EQ(list[at], pages[at]) << "page " << at << " at random";
    }
    std::size_t at = 0;
    for (const IndexedPage page : list)
        ASSERT_EQ(page, pages[at++]) << "page " << at - 1 << " by its iterator";
    EXPECT_EQ(at, pages.size());
}

struct ListCase {
    const char* what;
    std::vector<IndexedPage> pages;
};
void PrintTo(const ListCase& c, std::ostream* out) { *out << c.what; }

// Pages of a page file: each where the last ended, 72 lines, some shorter.
std::vector<IndexedPage> page_file_pages(int count)
{
    std::vector<IndexedPage> pages;
    std::int64_t offset = 0;
    std::mt19937 random(3);
    for (int page = 0; page < count; ++page) {
        const int lines = page % 97 == 96 ? 40 : 72;
        pages.push_back({offset, lines});
        offset += 72 * 2 + static_cast<std::int64_t>(random() % 9000);
    }
    return pages;
}

// What no page file holds but the list must keep: offsets that go back
// and jump past 4 GB, lines of every size, a page the same as the last.
std::vector<IndexedPage> odd_pages()
{
    std::vector<IndexedPage> pages;
    std::mt19937_64 random(11);
    for (int page = 0; page < 300; ++page) {
        const std::int64_t offset = page % 5 == 0 ? static_cast<std::int64_t>(random() >> 2)
                                                  : static_cast<std::int64_t>(random() % 1000) - 500;
        pages.push_back({offset, static_cast<int>(random() % 70000) - 3});
        if (page % 7 == 0)
            pages.push_back(pages.back());
    }
    return pages;
}

class PageListReadBack : public testing::TestWithParam<ListCase> {};

TEST_P(PageListReadBack, GivesEachPageAsItWasPut) { expect_same(packed(GetParam().pages), GetParam().pages); }

INSTANTIATE_TEST_SUITE_P(Lists, PageListReadBack,
                         testing::Values(ListCase{"Empty", {}}, ListCase{"OnePage", {{0, 72}}},
                                         ListCase{"OneBlock", page_file_pages(64)},
                                         ListCase{"OneMoreThanABlock", page_file_pages(65)},
                                         ListCase{"ManyBlocks", page_file_pages(5000)},
                                         ListCase{"PdfDocumentPages", {{0, 1}, {2, 1}, {4, 1}, {6, 1}}},
                                         ListCase{"OddPages", odd_pages()}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(PageList, ACopyKeepsItsPagesWhenTheOtherGrows)
{
    std::vector<IndexedPage> pages = page_file_pages(130);
    PageList list = packed(pages);
    const PageList copy = list;
    ASSERT_EQ(copy[129], pages[129]);  // read into the copy's own cache
    list.push_back({1, 1});
    std::vector<IndexedPage> grown = pages;
    grown.push_back({1, 1});
    expect_same(list, grown);
    expect_same(copy, pages);
    EXPECT_FALSE(list == copy);
    EXPECT_TRUE(copy == packed(pages));
}

TEST(PageList, APageAddedAfterAReadIsReadToo)
{
    PageList list;
    list.push_back({0, 72});
    ASSERT_EQ(list.back(), (IndexedPage{0, 72}));
    list.push_back({500, 71});
    EXPECT_EQ(list.back(), (IndexedPage{500, 71}));
    EXPECT_EQ(list.size(), 2u);
}

}  // namespace
