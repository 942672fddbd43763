#include "printing/side_ticket.h"

namespace {

// Every copy of a side whole, in page order, before the next: the stack
// goes back into the printer as it came out.
const JobOption collated_copies[] = {
    {"multiple-document-handling", "separate-documents-collated-copies"},
    {"collate", "true"},  // pdftopdf's own name for it
};

const JobOption one_sided{"sides", "one-sided"};

// What pdftopdf honours that would move our pages off their sheets (it
// reads print-scaling first: "none" wins over fit-to-page, fitplot,
// scaling and natural-scaling), and the printer's own words for it. The
// first ones keep any page one a sheet, as it stands; the last ones keep
// drawn pages at the size and the way up they were drawn for the paper.
const JobOption pages_as_they_stand[] = {
    {"number-up", "1"},
    {"page-set", "all"},
    {"mirror", "false"},
    {"page-border", "none"},  // drawn only round several pages a sheet
    {"booklet", "off"},
};
const JobOption pages_as_drawn[] = {
    {"orientation-requested", "3"},  // portrait
    {"print-scaling", "none"},
    {"fit-to-page", "false"},
};

// Every page of the job: no range of them. And no turn to landscape, which
// pdftopdf reads before orientation-requested.
const char* const never_sent[] = {"page-ranges", "landscape"};

}  // namespace

JobTicket side_ticket(JobFormat format, const std::string& media, int copies, bool document_pages)
{
    JobTicket ticket;
    ticket.copies = copies;
    ticket.pinned.push_back(one_sided);
    ticket.pinned.insert(ticket.pinned.end(), std::begin(collated_copies), std::end(collated_copies));
    ticket.dropped.assign(std::begin(never_sent), std::end(never_sent));
    if (format == JobFormat::pdf) {
        ticket.media = media;
        ticket.pinned.insert(ticket.pinned.end(), std::begin(pages_as_they_stand), std::end(pages_as_they_stand));
        if (!document_pages)
            ticket.pinned.insert(ticket.pinned.end(), std::begin(pages_as_drawn), std::end(pages_as_drawn));
    }
    return ticket;
}
