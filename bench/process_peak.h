// A process's peak resident memory, read from /proc: while it runs, or at
// its exit, where its memory is still its own (its children's never count).
#pragma once

#include <sys/types.h>

// VmHWM of the process so far, in KiB; -1 when it cannot be read.
long vm_hwm_kib(pid_t pid);

// Follows a traced process (PTRACE_O_TRACEEXIT, seized or traced from its
// exec by the calling thread) to its exit and reads its peak there; it is
// then let go, to be reaped by whoever started it. Signals it gets
// meanwhile are passed on. -1 when it ended untraced.
long peak_at_exit(pid_t pid);
