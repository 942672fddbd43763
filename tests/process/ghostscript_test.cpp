// What a conversion says of its end, with a stand-in for Ghostscript that
// writes given lines to its standard error and exits with a given status:
// the line of error it quotes (Ghostscript's "Error:" line before anything
// it said earlier, else the first line), and whether the PDF is whole.
#include "process/ghostscript.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "support/run_fixture.h"

namespace {

using namespace std::chrono_literals;

struct EndCase {
    const char* name;
    std::string errors;  // written by the stand-in, printf's format
    int status;
    ConversionState state;
    std::string first_error;
};
void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class GhostscriptEnd : public RunFixture, public testing::WithParamInterface<EndCase> {};

TEST_P(GhostscriptEnd, QuotesItsErrorLine)
{
    const EndCase& c = GetParam();
    const std::string program = path("gs");
    write_file(program, "#!/bin/sh\nprintf '" + c.errors + "' >&2\nexit " + std::to_string(c.status) + "\n");
    ::chmod(program.c_str(), 0755);
    write_file(path("documento.ps"), "%!PS\n");
    UniqueFd input(::open(path("documento.ps").c_str(), O_RDONLY | O_CLOEXEC));
    PdfConversion conversion;
    ASSERT_TRUE(conversion.start(program, input.get(), path("documento.pdf"), directory()).started);
    ConversionState state = ConversionState::running;
    for (int slice = 0; slice < 200 && state == ConversionState::running; ++slice)
        state = conversion.wait(50ms);
    EXPECT_EQ(state, c.state);
    EXPECT_EQ(conversion.first_error(), c.first_error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GhostscriptEnd,
    testing::Values(
        EndCase{"ErrorAfterWarnings",
                "   **** Warning: aviso previo\\nError: /undefined in nodefinida\\nOperand stack:\\n", 1,
                ConversionState::failed, "Error: /undefined in nodefinida"},
        EndCase{"NoErrorLineFirstLine", "\\nGPL Ghostscript 10.00.0: Unrecoverable error, exit code 1  \\n", 1,
                ConversionState::failed, "GPL Ghostscript 10.00.0: Unrecoverable error, exit code 1"},
        EndCase{"SilentFailure", "", 255, ConversionState::failed, ""},
        EndCase{"WarningsOfAWholePdf", "   **** Warning: aviso\\n", 0, ConversionState::done,
                "**** Warning: aviso"}),
    [](const testing::TestParamInfo<EndCase>& info) { return info.param.name; });

}  // namespace
