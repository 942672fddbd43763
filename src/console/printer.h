// The printer: its status as the PC's BIOS reports it, and the device that
// takes the bytes of one side as one print job.
#pragma once

#include <memory>
#include <string>
#include <string_view>

// Bits of the BIOS printer status byte.
inline constexpr int printer_not_busy = 0x80;
inline constexpr int printer_acknowledge = 0x40;
inline constexpr int printer_out_of_paper = 0x20;
inline constexpr int printer_selected = 0x10;
inline constexpr int printer_io_error = 0x08;
inline constexpr int printer_time_out = 0x01;

// What stands behind the printer: the print server in the program, an
// in-memory printer in the tests.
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

// Replaces the printer (the print server unless a test says otherwise).
void printer_use(std::unique_ptr<PrinterBackend> backend);
// Drops the printer, cancelling any job left open.
void printer_release();

int printer_status();

// The printer device, untranslated: bytes go out unchanged. The first write
// after a flush opens a new job named by printer_stream_title().
void printer_stream_title(const std::string& title);
bool printer_stream_write(std::string_view bytes);
// Sends what is buffered and completes the job.
bool printer_stream_flush();
std::string printer_stream_error();
