// A private network and mount namespace for a program of a test (the
// DNS-SD responder behind the driverless printer, support/private_dnssd.h),
// made with unshare(1), with a fresh tmpfs on /run inside it.
//
// Making them needs root (CAP_SYS_ADMIN); a container or a user without it
// cannot. Whether they can be made here is probed once a test process, by
// making them: a test that needs them starts with
// SKIP_WITHOUT_PRIVATE_NAMESPACES(), and is skipped with the reason where
// they cannot.
//
// The mounts of this machine are left as they are. unshare is told to
// leave the propagation of / alone (by default it makes / private, which
// fails in a chroot whose / is not a mount point: "cannot change root
// filesystem propagation"). Inside the namespace, only the mount that will
// hold the tmpfs is made private, there alone, so that the tmpfs never
// shows outside it: / where / is a mount point, else /run (a chroot with a
// /run of its own, as scripts/test-in-debian.sh makes). Where neither is,
// a mount on /run could show outside, and the namespaces count as not
// available.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

// The command that runs the shell command in_namespace in a network and
// mount namespace of its own, with a tmpfs of its own on /run.
std::vector<std::string> private_namespace_command(const std::string& in_namespace);

// Why the namespaces cannot be made here, in unshare's words; nothing
// where they can. Probed once. The environment variable
// BIFOLA_TEST_UNSHARE names another program to probe with in place of
// unshare (for the test of the skip alone).
const std::optional<std::string>& private_namespaces_unavailable();

#define SKIP_WITHOUT_PRIVATE_NAMESPACES()                             \
    do {                                                              \
        if (const auto& reason = private_namespaces_unavailable())    \
            GTEST_SKIP() << *reason;                                  \
    } while (false)
