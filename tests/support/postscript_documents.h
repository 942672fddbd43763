// PostScript documents for the tests, made by groff (as `man -t` makes
// them), and the processes a run starts, seen from outside in /proc.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Writes a PostScript document of that many Letter pages at path, page N
// holding "Pagina N del informe" and a line of words of its own. Throws
// std::runtime_error when groff fails.
void write_postscript(const std::string& path, int pages);

// The same document as a DOS EPS file: the binary header, a preview
// section of bytes that are not PostScript, then the PostScript.
void write_dos_eps(const std::string& path, int pages);

// The processes that pid started and that have not been reaped yet.
std::vector<pid_t> child_processes(pid_t pid);

// True once no process has that id (not even one that waits to be reaped).
bool process_gone(pid_t pid);
