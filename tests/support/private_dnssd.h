// A DNS-SD responder of a test's own, for programs that refuse to start
// without one (the print server's IPP Everywhere printer): a D-Bus system
// bus listening on a socket in a folder the caller gives, and an
// avahi-daemon on that bus.
//
// avahi-daemon keeps its pid file at a fixed place (/run/avahi-daemon/pid)
// and a second one refuses to start while the first runs, so each runs in a
// mount namespace of its own with a fresh tmpfs on /run. It also runs in a
// network namespace of its own, where only a loopback interface exists and
// is down: it announces nothing on any network and hears nobody else's
// announcements, yet a client on the bus registers services with it as
// usual. Both namespaces come from support/private_namespaces.h, which
// needs root, as the tests run here and on CI. (A user namespace, unshare
// -r, is not enough: avahi then cannot give its run-time folder to its own
// user.) Clients reach the bus through DBUS_SYSTEM_BUS_ADDRESS, set to
// bus_address() in their own environment.
//
// The constructor returns once the bus answers and avahi has taken its name
// on it (each with a deadline); it throws std::runtime_error, with what the
// programs wrote, if either fails, or at once where the namespaces cannot
// be made (a test that needs them is skipped there). Both are stopped by
// process id, avahi first, in the destructor.
#pragma once

#include <optional>
#include <string>

#include "support/started_process.h"

class PrivateDnssd {
public:
    // folder: an existing folder that outlives this object.
    explicit PrivateDnssd(const std::string& folder);
    PrivateDnssd(const PrivateDnssd&) = delete;
    PrivateDnssd& operator=(const PrivateDnssd&) = delete;

    // "unix:path=FOLDER/bus"
    const std::string& bus_address() const { return bus_address_; }

private:
    std::string bus_address_;
    std::optional<StartedProcess> bus_;
    std::optional<StartedProcess> avahi_;  // stopped first
};
