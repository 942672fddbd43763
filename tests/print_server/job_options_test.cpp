// A job's options from below, as lp makes them: the destination's options
// (the queue's defaults and the user's lpoptions) with the ticket on top,
// its pinned options over them, its dropped ones gone, its copies and its
// paper.
#include <gtest/gtest.h>

#include <cups/cups.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "print_server/job_options.h"

namespace {

struct OptionsCase {
    const char* what;
    std::vector<JobOption> destination;
    JobTicket ticket;
    std::vector<std::string> expected;  // "name=value", sorted
};
void PrintTo(const OptionsCase& c, std::ostream* out) { *out << c.what; }

// The job's options in the table's terms.
std::vector<std::string> listed(const JobOptions& options)
{
    std::vector<std::string> names;
    for (int i = 0; i < options.count(); ++i)
        names.push_back(std::string(options.options()[i].name) + "=" + options.options()[i].value);
    std::sort(names.begin(), names.end());
    return names;
}

const JobTicket pinning_ticket{2,
                               "iso_a4_210x297mm",
                               {{"sides", "one-sided"}, {"number-up", "1"}, {"print-scaling", "none"}},
                               {"page-ranges", "landscape"}};

const std::vector<OptionsCase> cases{
    {"PinnedOverTheDefaultsTheRestKept",
     {{"sides", "two-sided-long-edge"},
      {"number-up", "2"},
      {"fit-to-page", "true"},
      {"cupsPrintQuality", "Draft"},
      {"output-bin", "face-up"},
      {"copies", "1"},
      {"media", "na_letter_8.5x11in"},
      {"page-ranges", "2-3"},
      {"landscape", "true"},
      {"printer-state", "3"}},
     pinning_ticket,
     {"copies=2", "cupsPrintQuality=Draft", "fit-to-page=true", "media=iso_a4_210x297mm", "number-up=1",
      "output-bin=face-up", "print-scaling=none", "printer-state=3", "sides=one-sided"}},
    {"NoDefaults", {}, pinning_ticket,
     {"copies=2", "media=iso_a4_210x297mm", "number-up=1", "print-scaling=none", "sides=one-sided"}},
    // A text job names no paper: the destination's default paper goes, as lp sends it.
    {"NoPaperNamed",
     {{"media", "na_letter_8.5x11in"}, {"sides", "two-sided-short-edge"}},
     JobTicket{1, "", {{"sides", "one-sided"}}, {}},
     {"copies=1", "media=na_letter_8.5x11in", "sides=one-sided"}},
};

class JobOptionsFromDefaults : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(JobOptionsFromDefaults, AreTheDestinationsWithTheTicketOnTop)
{
    const OptionsCase& c = GetParam();
    cups_dest_t dest{};
    for (const JobOption& option : c.destination)
        dest.num_options = cupsAddOption(option.name.c_str(), option.value.c_str(), dest.num_options, &dest.options);
    {
        JobOptions options(dest, c.ticket);
        EXPECT_EQ(listed(options), c.expected);
    }
    cupsFreeOptions(dest.num_options, dest.options);
}

INSTANTIATE_TEST_SUITE_P(Cases, JobOptionsFromDefaults, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
