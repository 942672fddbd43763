// The printer: its status as the PC's BIOS reports it, and the device that
// takes the bytes of one side as one print job.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "printer/printer_backend.h"
#include "printer/printer_status.h"

// Chooses what printer_status() and the stream make when no printer is in
// use: the program names the print server, tests name their own.
void printer_set_maker(std::unique_ptr<PrinterBackend> (*make)());

// Replaces the printer.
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
