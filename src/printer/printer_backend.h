// What stands behind the printer: the print server in the program, an
// in-memory printer in the tests.
#pragma once

#include <string>
#include <string_view>

class PrinterBackend {
public:
    virtual ~PrinterBackend() = default;
    virtual int status() = 0;
    // Opens a job with this title; false (with error_text()) if refused.
    virtual bool open_job(const std::string& title) = 0;
    virtual bool write(std::string_view bytes) = 0;
    // Completes the open job so the printer starts on it.
    virtual bool finish_job() = 0;
    // Cancels the open job, if any; used on every way out that did not finish it.
    virtual void cancel_job() = 0;
    virtual std::string error_text() = 0;
};
