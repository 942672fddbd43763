#include "run/run_state.h"

SideFormat side_format = SideFormat::automatic;
bool reverse_backs = false;
std::string output_path;
std::string media_name;
Paper sheet_paper;
int sheet_columns = 0;
int sheet_lines = 0;

std::string document_path;
std::string aux_dir;
std::string document_name;

DosTextReader document;
std::int16_t longest_line = 0;
bool document_utf8 = false;

std::int64_t lines_written = 0;
std::int64_t lines_printed = 0;
std::int32_t sheet_count = 0;
std::int32_t sheets_remaining = 0;
bool end_of_document = false;

bool run_failed = false;

std::string front_page_path() { return aux_dir + "bifola.up"; }
std::string back_page_path() { return aux_dir + "bifola.dwn"; }
