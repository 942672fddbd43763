// The rows of the held jobs' list: each field at its column, a name cut
// where it would run into the date, the sizes as the list gives them, and
// what the server does not know left blank.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "program/held_job_rows.h"
#include "program/held_jobs_screen.h"

namespace {

// The row's cells from screen column column, width of them.
std::string at(const std::string& row, int column, int width)
{
    return row.substr(static_cast<std::size_t>(column - held_row_column), static_cast<std::size_t>(width));
}

// 2026-12-31 09:30 in the run's own time zone.
std::time_t local_time()
{
    std::tm when{};
    when.tm_year = 2026 - 1900;
    when.tm_mon = 11;
    when.tm_mday = 31;
    when.tm_hour = 9;
    when.tm_min = 30;
    when.tm_isdst = -1;
    return std::mktime(&when);
}

// A document of a job of one, as the server lists it.
HeldDocument held(const std::string& title, std::int64_t bytes)
{
    HeldDocument document;
    document.queue = "BIFOLA";
    document.job_id = 7;
    document.title = title;
    document.bytes = bytes;
    return document;
}

// The document'th of a job of count documents, its size not kept apart.
HeldDocument of_several(const std::string& title, int document, int count)
{
    HeldDocument listed = held(title, -1);
    listed.document_number = document;
    listed.document_count = count;
    return listed;
}

TEST(HeldJobRows, EachFieldAtItsColumn)
{
    HeldDocument document = held("Informe anual", 12 * 1024);
    document.when = local_time();
    document.pages = 5;
    const std::string row = held_document_row(document);
    ASSERT_EQ(row.size(), 77u);
    EXPECT_EQ(row, " Informe anual                        2026-12-31 09:30     12 KB        5    ");
    EXPECT_EQ(at(row, held_title_column, 13), "Informe anual");
    EXPECT_EQ(at(row, held_when_column, 16), "2026-12-31 09:30");
    EXPECT_EQ(at(row, held_size_end - 4, 5), "12 KB");
    EXPECT_EQ(at(row, held_pages_end, 1), "5");
}

TEST(HeldJobRows, ADocumentsOwnNameBeforeTheJobsTitleAndItsPlaceInAJobOfSeveral)
{
    HeldDocument document = of_several("anexos", 2, 3);
    document.document_name = "tabla.txt";
    const std::string row = held_document_row(document);
    EXPECT_EQ(at(row, held_title_column, 36), "tabla.txt [2/3]" + std::string(21, ' '));
    EXPECT_EQ(row.substr(36), std::string(41, ' ')) << "no date, size or pages known";
}

TEST(HeldJobRows, ALongNameIsCutWhereItCanBeSeenItsMarkKept)
{
    const std::string long_name = "Presupuesto del ano proximo para la oficina.pdf";
    EXPECT_EQ(at(held_document_row(held(long_name, 1)), held_title_column, 37), "Presupuesto del ano proximo para la~ ");
    EXPECT_EQ(at(held_document_row(of_several(long_name, 2, 2)), held_title_column, 37), "Presupuesto del ano proximo p~ [2/2] ");
    // Characters, not bytes: each of "ñ" and "é" is one cell of code page 437.
    EXPECT_EQ(at(held_document_row(held("año é", 1)), held_title_column, 6), "a\xA4o \x82 ");
}

TEST(HeldJobRows, SizesInBytesKilobytesAndMegabytes)
{
    for (auto [bytes, text] : {std::pair<std::int64_t, const char*>{0, "0 B"},
                               {812, "812 B"},
                               {1023, "1023 B"},
                               {1024, "1 KB"},
                               {1025, "2 KB"},
                               {10 * 1024 * 1024 - 1, "10240 KB"},
                               {10 * 1024 * 1024, "10.0 MB"},
                               {34 * 1024 * 1024 + 400 * 1024, "34.4 MB"},
                               {5LL * 1024 * 1024 * 1024, "5120.0 MB"}})
        EXPECT_EQ(held_size_text(bytes), text) << bytes;
}

}  // namespace
