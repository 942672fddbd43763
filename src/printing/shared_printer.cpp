/*
 * Counts the jobs of other users that reached the printer around or after this run's last one and,
 * if there are any, shows the number and waits for a key.
 */
#include "printing/shared_printer.h"

#include "console/console.h"
#include "print_server/printer.h"
#include "printing/shared_printer_screen.h"
#include "printing/wait_for_printer.h"

int jobs_of_others_since_last(const DestinationJobs& jobs)
{
    // Without a job list the count is 0, and the run goes on without the screen.
    if (jobs.answer != JobListAnswer::listed)
        return 0;
    int count = 0;
    for (const ListedJob& job : jobs.others) {
        const bool others = job.user != jobs.last.user;
        const bool reached_printer = job.printing_since != 0;
        // A completion time of 0 means not yet completed, so that job counts. If the last job
        // completed at 100, one completed at 90 is left out and one at 100 counts.
        const bool done_before = job.completed_at != 0 && job.completed_at < jobs.last.completed_at;
        if (others && reached_printer && !done_before)
            ++count;
    }
    return count;
}

SharedPrinter check_shared_printer()
{
    const int others = jobs_of_others_since_last(printer_jobs());
    if (others == 0)
        return SharedPrinter::none;
    forget_typed_keys();
    console_put_image(shared_printer_screen());
    console_set_color(shared_count_colour);
    console_goto(shared_count_column, shared_count_row);
    console_print("%d", others);
    return take_whole_key() == escape_key ? SharedPrinter::escape : SharedPrinter::seen;
}
