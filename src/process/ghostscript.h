// Ghostscript, run as a program, turning a PostScript document (a DOS EPS
// file included: Ghostscript reads past its binary header itself) into a
// PDF with its pdfwrite device. It reads the document given as its
// standard input (a file that can be opened again by its descriptor's name)
// and writes the PDF to a file named on its command line.
#pragma once

#include <chrono>
#include <string>

#include "process/child_process.h"

// The program's name, and the Debian package that has it.
inline constexpr const char* ghostscript_program = "gs";
inline constexpr const char* ghostscript_package = "ghostscript";

enum class ConversionState {
    running,
    done,     // the PDF is whole
    failed,   // Ghostscript ended in error: first_error() says why
};

class PdfConversion {
public:
    // Starts Ghostscript (found beforehand with find_program) on the
    // document read from input, the PDF written to output_path (which
    // Ghostscript opens anew: a file made for it, or a new one). Its own
    // temporary files go into work_folder (ending with its separator):
    // killed, it leaves them there.
    ChildStart start(const std::string& program, int input, const std::string& output_path,
                     const std::string& work_folder);

    pid_t pid() const { return child_.pid(); }
    // Waits up to timeout for Ghostscript to end; where it stands.
    ConversionState wait(std::chrono::milliseconds timeout);
    // Stops Ghostscript if it is still converting.
    void stop() { child_.stop(); }

    // Ghostscript's first line of error ("Error: /undefined in foo"), else
    // the first line it wrote to its standard error; empty if none.
    std::string first_error() const;
    // How Ghostscript ended, once it has.
    const ChildEnd& end() const { return child_.end(); }

private:
    ChildProcess child_;
};
