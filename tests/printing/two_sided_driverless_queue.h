// A test's print server whose default destination is a driverless queue in
// front of the print server's own IPP Everywhere printer, one that prints
// both sides, with the defaults its administrator set: both sides, two
// pages a sheet. A test that makes one starts with
// SKIP_WITHOUT_PRIVATE_NAMESPACES().
#pragma once

#include "support/driverless_stack.h"

struct TwoSidedDriverlessQueue : DriverlessStack {
    TwoSidedDriverlessQueue()
        : DriverlessStack({.two_sided = true}, {"sides=two-sided-long-edge", "number-up-default=2"})
    {
    }
};
