/*
 * Holds the run's shared state, most of it as globals that the stages use directly. The options
 * and the file list stay private here: fix_run_options() replaces the options whole, and
 * run_file() adds to the list or finds an entry in it. reset_run() puts all of it back between
 * runs.
 */
#include "run/run_state.h"

#include "files/private_file.h"
#include "run/page_files.h"
#include "run/page_layout.h"

namespace {

RunOptions options;
std::deque<RunFile> files;

}  // namespace

const RunOptions& run_options() { return options; }
void fix_run_options(const RunOptions& checked) { options = checked; }

RunSetup run_setup;

DosTextReader document;
std::string document_file;
std::string document_name;
std::int16_t longest_line = 0;
bool document_utf8 = false;
DocumentKind run_document_kind = DocumentKind::text;
PdfDocument pdf_document;
std::string postscript_converter;

std::string document_in_messages()
{
    if (options.standard_input)
        return _(standard_input_name);
    // A held job's document has no path of the user's: its title names it.
    if (options.held_jobs)
        return document_name;
    return options.document_path;
}

RunCounters counters;

bool run_failed = false;

RunFile& run_file(const std::string& path)
{
    for (RunFile& file : files)
        if (file.path == path)
            return file;
    // Adding at the end of a deque moves no entry, so references from earlier calls stay valid; a
    // vector could leave them dangling.
    files.push_back({path, false, {}});
    return files.back();
}
const std::deque<RunFile>& run_files() { return files; }
void drop_run_files() { files.clear(); }

bool delete_run_file(const RunFile& file)
{
    return file.folder ? remove_private_folder(file.path) : dos_delete(file.path);
}

// aux_dir is joined as it stands, with no separator added: "/tmp/" gives "/tmp/bifola.up".
std::string front_page_path() { return options.aux_dir + front_page_name; }
std::string back_page_path() { return options.aux_dir + back_page_name; }

void reset_run()
{
    options = RunOptions{};
    run_setup = RunSetup{};
    document.close();
    document_file.clear();
    document_name.clear();
    longest_line = 0;
    document_utf8 = false;
    run_document_kind = DocumentKind::text;
    pdf_document.close();
    postscript_converter.clear();
    counters = RunCounters{};
    front_page_file.close();
    back_page_file.close();
    page_index = PageIndex{};
    page_layout = PageLayout{};
    run_failed = false;
    files.clear();
}
