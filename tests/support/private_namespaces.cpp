#include "support/private_namespaces.h"

#include <chrono>
#include <cstdlib>
#include <string>

#include "support/started_process.h"
#include "support/e2e_run.h"

namespace {

// Run in the new namespaces before in_namespace: the mount that holds /run
// made private there, then the tmpfs on /run.
constexpr const char* private_run =
    "{ mount --make-rprivate / 2>/dev/null || mount --make-rprivate /run 2>/dev/null ||"
    " { echo 'neither / nor /run is a mount point here: a mount on /run could show outside the namespace' >&2;"
    " exit 1; }; } && mount -t tmpfs tmpfs /run";

std::vector<std::string> namespace_command(const std::string& unshare, const std::string& in_namespace)
{
    return {unshare, "--net", "--mount", "--propagation", "unchanged", "sh", "-c",
            std::string(private_run) + " && " + in_namespace};
}

// Nothing when the namespaces can be made; else what went wrong, in the
// words of what failed.
std::optional<std::string> probe()
{
    const char* knob = std::getenv("BIFOLA_TEST_UNSHARE");
    TempDir folder;
    StartedProcess made(namespace_command(knob && *knob ? knob : "unshare", "true"), folder.str() + "/probe.out");
    std::optional<int> status = made.wait_exit(std::chrono::seconds(10));
    if (status == 0)
        return std::nullopt;
    std::string said = made.output();
    while (!said.empty() && said.back() == '\n')
        said.pop_back();
    if (said.empty())
        said = status ? "status " + std::to_string(*status) : "no answer in 10 s";
    return "a private network and mount namespace cannot be made here (they need root, and / or /run a mount "
           "point): " + said;
}

}  // namespace

std::vector<std::string> private_namespace_command(const std::string& in_namespace)
{
    return namespace_command("unshare", in_namespace);
}

const std::optional<std::string>& private_namespaces_unavailable()
{
    static const std::optional<std::string> reason = probe();
    return reason;
}
