// The PC's BIOS printer status byte, bit by bit.
#pragma once

inline constexpr int printer_not_busy = 0x80;
inline constexpr int printer_acknowledge = 0x40;
inline constexpr int printer_out_of_paper = 0x20;
inline constexpr int printer_selected = 0x10;
inline constexpr int printer_io_error = 0x08;
inline constexpr int printer_time_out = 0x01;
