/*
 * Starts a D-Bus daemon and then an avahi-daemon that uses it, and waits after each start for a
 * known text in the program's output. The order matters: avahi is given the bus address in its
 * environment and needs a bus that already listens there. When a step fails the constructor
 * throws, and the members already filled are destroyed, which ends what was started.
 */
#include "support/private_dnssd.h"

#include <chrono>
#include <map>
#include <stdexcept>
#include <thread>
#include <vector>

#include "support/private_namespaces.h"
#include "support/run_fixture.h"
#include "support/test_deadline.h"

namespace {

// Everyone on this bus may own any name and call anything: only the test's
// own programs reach its socket.
std::string bus_configuration(const std::string& socket)
{
    // dbus-daemon refuses what no rule allows, so owning names, sending and receiving each need an
    // allow of their own. Replies pass only when they answer a pending call.
    return "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig>\n"
           "  <type>system</type>\n"
           "  <listen>unix:path=" + socket + "</listen>\n"
           "  <auth>EXTERNAL</auth>\n"
           "  <policy context=\"default\">\n"
           "    <allow user=\"*\"/>\n"
           "    <allow own=\"*\"/>\n"
           "    <allow send_type=\"method_call\"/>\n"
           "    <allow send_type=\"signal\"/>\n"
           "    <allow send_requested_reply=\"true\" send_type=\"method_return\"/>\n"
           "    <allow send_requested_reply=\"true\" send_type=\"error\"/>\n"
           "    <allow receive_type=\"method_call\"/>\n"
           "    <allow receive_type=\"method_return\"/>\n"
           "    <allow receive_type=\"error\"/>\n"
           "    <allow receive_type=\"signal\"/>\n"
           "  </policy>\n"
           "</busconfig>\n";
}

// Loopback only, no wide-area lookups, nothing published of the machine.
constexpr const char* avahi_configuration =
    "[server]\n"
    "allow-interfaces=lo\n"
    "use-ipv4=yes\n"
    "use-ipv6=no\n"
    "enable-dbus=yes\n"
    "[wide-area]\n"
    "enable-wide-area=no\n"
    "[publish]\n"
    "publish-hinfo=no\n"
    "publish-workstation=no\n"
    "publish-addresses=no\n";

// Waits until the process's output holds text; false when it ended or the
// deadline passed first.
bool wait_for_output(StartedProcess& process, const std::string& text)
{
    // Set once before the loop, so all the looks share one limit of at most 20 seconds.
    auto deadline = std::chrono::steady_clock::now() + within_test(std::chrono::seconds(20));
    for (;;) {
        // The output is searched before the exit is checked, so text already written counts even
        // when the process has just ended.
        if (process.output().find(text) != std::string::npos)
            return true;
        if (process.wait_exit() || std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

PrivateDnssd::PrivateDnssd(const std::string& folder) : bus_address_("unix:path=" + folder + "/bus")
{
    // Asked before anything is started, so that a machine without namespaces gets the reason at
    // once and no bus is left to stop.
    if (const auto& reason = private_namespaces_unavailable())
        throw std::runtime_error(*reason + " (a test that needs them starts with SKIP_WITHOUT_PRIVATE_NAMESPACES())");
    write_file(folder + "/bus.conf", bus_configuration(folder + "/bus"));
    // --print-address: the address, written once the bus listens.
    bus_.emplace(std::vector<std::string>{"dbus-daemon", "--nofork", "--print-address",
                                          "--config-file=" + folder + "/bus.conf"},
                 folder + "/bus.out");
    // The printed address carries more after the path (a guid), so it is searched for as a part of
    // the output, not compared whole.
    if (!wait_for_output(*bus_, bus_address_))
        throw std::runtime_error("the test's D-Bus bus did not start: " + bus_->output());

    write_file(folder + "/avahi.conf", avahi_configuration);
    // exec puts avahi-daemon in the shell's place, so the process id held here is the daemon's own
    // and stopping it leaves no child behind. The bus address goes into this process's environment
    // alone.
    avahi_.emplace(private_namespace_command("exec avahi-daemon --no-drop-root --no-chroot --no-rlimits "
                                             "--no-proc-title -f " + folder + "/avahi.conf"),
                   folder + "/avahi.out", std::map<std::string, std::string>{{"DBUS_SYSTEM_BUS_ADDRESS", bus_address_}});
    // avahi writes this line once its server runs, later than the moment its process exists, so
    // clients can register services from here on.
    if (!wait_for_output(*avahi_, "Server startup complete"))
        throw std::runtime_error("avahi-daemon did not start on the test's bus: " + avahi_->output());
}
