// What a run writes, byte for byte, against what it wrote when the outputs
// were recorded (printing/fixtures/same_bytes.txt): the page files, each
// job a printer in memory gets (raw text, drawn PDF pages, a booklet's
// sheets, a PDF document's sides, the test sheets) and the file of the
// sheets, for the sample letter, a long document, UTF-8, tabs, an empty
// one and 400 lines, with and without the backs last to first. A PDF's
// dates and identifier are left out; everything else must stay as it was.
//
// To record the outputs anew (only when a change of the bytes is meant):
//     BIFOLA_RECORD_BYTES=tests/printing/fixtures/same_bytes.txt
//     build/tests/test_printing --gtest_filter='*SameBytes*'
// (the file emptied first; both lines in one command)
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "pagination/split_document.h"
#include "pagination/split_pdf.h"
#include "print_checks.h"
#include "program/document_check.h"
#include "printing/test_sheets.h"
#include "program/run_program.h"
#include "run/program_exit.h"
#include "run/run_state.h"
#include "support/pdf_documents.h"
#include "support/run_fixture.h"

namespace {

const Paper letter{"na_letter_8.5x11in", 612, 792, 18, 36, 18, 36};
const std::string fixture_path = std::string(BIFOLA_TEST_DATA) + "/printing/fixtures/same_bytes.txt";

// The bytes without a PDF's dates and its identifier, which qpdf makes
// anew from the time of each run.
std::string without_dates(std::string bytes)
{
    for (std::pair<const char*, char> key : {std::pair{"/CreationDate (", ')'}, {"/ModDate (", ')'}, {"/ID [", ']'}}) {
        for (std::size_t at = bytes.find(key.first); at != std::string::npos; at = bytes.find(key.first, at)) {
            const std::size_t end = bytes.find(key.second, at);
            if (end == std::string::npos)
                break;
            bytes.erase(at, end + 1 - at);
        }
    }
    return bytes;
}

// 64-bit FNV-1a of the bytes, with their size: what the fixture keeps.
std::string fingerprint(const std::string& bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[40];
    std::snprintf(text, sizeof text, "%zu %016llx", bytes.size(), static_cast<unsigned long long>(hash));
    return text;
}

// A long document: lines of 0 to 119 characters ending in CR LF, now and
// then a form feed.
std::string long_document()
{
    std::string text;
    std::uint32_t seed = 12345;
    for (int line = 0; line < 3000; ++line) {
        seed = seed * 1103515245u + 12345u;
        const int length = static_cast<int>((seed >> 16) % 120);
        for (int c = 0; c < length; ++c)
            text += static_cast<char>('a' + (line + c) % 26);
        if (line % 211 == 210)
            text += '\f';
        text += "\r\n";
    }
    return text;
}

std::string utf8_document()
{
    std::string text;
    for (int line = 1; line <= 200; ++line)
        text += "línea " + std::to_string(line) + ": año, ñandú, café y pingüino a 3 € — «" +
                std::string(static_cast<std::size_t>(line % 50), 'x') + "»\n";
    return text;
}

std::string tabs_document()
{
    std::string text;
    for (int line = 1; line <= 150; ++line)
        text += std::to_string(line) + "\tuno\t\tdos" + std::string(static_cast<std::size_t>(line % 7), '\t') +
                "tres\n";
    return text;
}

std::string sample_letter() { return read_file(std::string(BIFOLA_TEST_DATA) + "/../samples/carta.txt"); }

struct Document {
    const char* name;
    std::function<std::string()> text;
};
const Document documents[] = {{"sample", sample_letter},
                              {"long", long_document},
                              {"utf8", utf8_document},
                              {"tabs", tabs_document},
                              {"empty", [] { return std::string(); }},
                              {"lines400", [] { return numbered_lines(400); }}};

// Where the sides go and how.
struct Way {
    const char* name;
    bool raw = false;       // a raw queue, else a printer of PDF (drawn pages)
    bool to_file = false;   // the file of the sheets
    bool booklet = false;
    bool reverse = false;   // the backs last to first
};
const Way ways[] = {{"raw", true, false, false, false},         {"raw-reverse", true, false, false, true},
                    {"drawn", false, false, false, false},      {"drawn-reverse", false, false, false, true},
                    {"file", false, true, false, false},        {"booklet", false, false, true, false},
                    {"booklet-reverse", false, false, true, true}, {"booklet-file", false, true, true, false}};

enum class DocumentIs { text, pdf, none };

class SameBytes : public PrinterRun {
protected:
    // Runs the print stage the way asks for on a document split (or read,
    // for a PDF) before, and records what came out under name.
    void print_way(const std::string& name, const Way& way, DocumentIs document)
    {
        set_options([&](RunOptions& o) {
            o.reverse_backs = way.reverse ? PathChoice::yes : PathChoice::no;
            o.booklet = way.booklet;
            o.test_sheets = document == DocumentIs::none;
            if (way.to_file)
                o.output_path = path("hojas.pdf");
        });
        printer->takes_text = way.raw;
        printer->has_paper = true;
        printer->paper = letter;
        if (document == DocumentIs::none) {
            // The test sheets, stopped once their backs have gone out.
            printer->on_finish = [](const PrintJob& job) {
                if (job.title.ends_with("(faz 2)"))
                    throw ProgramExit{0};
            };
            ASSERT_EQ(run_stage(+[] { print_test_sheets(); }), 0) << out;
            ASSERT_EQ(printer->jobs.size(), 2u);
        } else if (document == DocumentIs::pdf) {
            ASSERT_EQ(check_document(), "");
            split_pdf_document();
        } else {
            split_document();
            outputs[name + "/fronts"] = read_file(path("bifola.up"));
            outputs[name + "/backs"] = read_file(path("bifola.dwn"));
        }
        if (document != DocumentIs::none) {
            ASSERT_EQ(run_stage(print_and_finish), 0) << out;
        }
        if (way.to_file)
            outputs[name + "/file"] = read_file(path("hojas.pdf"));
        for (std::size_t at = 0; at < printer->jobs.size(); ++at)
            outputs[name + "/job" + std::to_string(at + 1)] =
                printer->jobs[at].title + "\n" + printer->jobs[at].media + "\n" + printer->jobs[at].bytes;
    }

    std::map<std::string, std::string> outputs;
};

struct SameBytesCase {
    std::string name;
    int document;  // in documents; -1: a PDF document, -2: none (the test sheets)
    Way way;
};
void PrintTo(const SameBytesCase& c, std::ostream* out) { *out << c.name; }

std::vector<SameBytesCase> all_cases()
{
    std::vector<SameBytesCase> cases;
    for (int d = 0; d < static_cast<int>(std::size(documents)); ++d)
        for (const Way& way : ways)
            cases.push_back({std::string(documents[d].name) + "-" + way.name, d, way});
    for (const Way& way : ways)
        if (!way.raw)
            cases.push_back({std::string("pdf-") + way.name, -1, way});
    cases.push_back({"test-sheets-raw", -2, ways[0]});
    cases.push_back({"test-sheets-drawn", -2, ways[2]});
    return cases;
}

std::map<std::string, std::string> recorded()
{
    std::map<std::string, std::string> lines;
    std::ifstream in(fixture_path);
    for (std::string line; std::getline(in, line);)
        if (std::size_t space = line.find(' '); space != std::string::npos)
            lines[line.substr(0, space)] = line.substr(space + 1);
    return lines;
}

class SameBytesOf : public SameBytes, public testing::WithParamInterface<SameBytesCase> {};

TEST_P(SameBytesOf, AsRecorded)
{
    const SameBytesCase& c = GetParam();
    if (c.document >= 0)
        open_document(documents[c.document].text(), "DOC.TXT");
    else if (c.document == -1)
        open_document(drawn_pdf(5), "informe.pdf");
    const DocumentIs is = c.document >= 0 ? DocumentIs::text : c.document == -1 ? DocumentIs::pdf : DocumentIs::none;
    ASSERT_NO_FATAL_FAILURE(print_way(c.name, c.way, is));

    if (const char* record = std::getenv("BIFOLA_RECORD_BYTES")) {
        std::ofstream file(record, std::ios::app);
        for (const auto& [part, bytes] : outputs)
            file << part << ' ' << fingerprint(without_dates(bytes)) << '\n';
        return;
    }
    const std::map<std::string, std::string> expected = recorded();
    ASSERT_FALSE(expected.empty()) << "no outputs recorded in " << fixture_path;
    std::size_t parts = 0;
    for (const auto& [part, line] : expected)
        parts += part.rfind(c.name + "/", 0) == 0 ? 1 : 0;
    EXPECT_EQ(outputs.size(), parts) << "the outputs of " << c.name;
    for (const auto& [part, bytes] : outputs) {
        auto found = expected.find(part);
        ASSERT_NE(found, expected.end()) << part << " was not recorded";
        EXPECT_EQ(fingerprint(without_dates(bytes)), found->second) << part << " changed";
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, SameBytesOf, testing::ValuesIn(all_cases()),
                         [](const testing::TestParamInfo<SameBytesCase>& info) { return case_name(info.param.name); });

}  // namespace
