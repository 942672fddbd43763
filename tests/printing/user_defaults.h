// A user's own defaults for a queue, as lpoptions keeps them: a home
// folder whose .cups/lpoptions gives the queue these options, for the
// program and for the print server's clients run with HOME there.
#pragma once

#include <filesystem>
#include <string>

#include "support/e2e_run.h"
#include "support/run_fixture.h"

class UserDefaults {
public:
    UserDefaults(const std::string& queue, const std::string& options)
    {
        std::filesystem::create_directory(home_.path() / ".cups");
        write_file((home_.path() / ".cups" / "lpoptions").string(), "Default " + queue + " " + options + "\n");
    }
    std::string home() const { return home_.str(); }

private:
    TempDir home_;
};
