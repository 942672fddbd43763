#include "print_server/printer_cups.h"

#include <cups/cups.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "print_server/cups_connection.h"
#include "print_server/cups_destination.h"
#include "print_server/cups_job_list.h"
#include "print_server/destination_choice.h"
#include "print_server/job_options.h"
#include "print_server/printer_status_map.h"
#include "text/cp437.h"

namespace {

// Longest wait for one reply: short for the status, which is polled, longer
// for a job, whose document the server writes to its spool first.
constexpr double status_reply_timeout_s = 3.0;
constexpr double job_reply_timeout_s = 30.0;
// The lines of a side go out in blocks of this size, not one request each.
constexpr std::size_t block_size = 64 * 1024;
// Longest job-name the server takes.
constexpr std::size_t max_title_bytes = 255;

struct DestFree {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Dest = std::unique_ptr<cups_dest_t, DestFree>;

std::string_view dest_option(const cups_dest_t& dest, const char* name)
{
    const char* value = cupsGetOption(name, dest.num_options, dest.options);
    return value ? std::string_view(value) : std::string_view();
}

// A job-name the server accepts: UTF-8 without control characters, at most
// 255 bytes. Bytes that are not UTF-8 are read as code page 437.
std::string job_title(std::string_view title)
{
    std::string name;
    while (!title.empty()) {
        std::size_t length = 1;
        char32_t glyph = utf8_decode(title, length);
        if (glyph == U'\uFFFD' && title.substr(0, length) != "\xEF\xBF\xBD") {
            glyph = cp437_to_unicode(static_cast<std::uint8_t>(title.front()));
            length = 1;
        }
        if (glyph < 0x20 || glyph == 0x7F)
            glyph = U'?';
        std::string piece;
        utf8_append(piece, glyph);
        if (name.size() + piece.size() > max_title_bytes)
            break;
        name += piece;
        title.remove_prefix(length);
    }
    return name;
}

class CupsPrinter final : public PrinterBackend {
public:
    CupsPrinter()
    {
        // libcups keeps the server it found first for the rest of the run;
        // take it from the environment as it is now.
        cupsSetServer(nullptr);
    }
    ~CupsPrinter() override { cancel_job(); }
    CupsPrinter(const CupsPrinter&) = delete;
    CupsPrinter& operator=(const CupsPrinter&) = delete;

    std::string destination() override
    {
        if (dest_name_.empty()) {
            Http http = connect(status_reply_timeout_s);
            if (http)
                named_destination(http.get());
        }
        return dest_instance_.empty() ? dest_name_ : dest_name_ + "/" + dest_instance_;
    }

    DestinationAnswer find_destination() override
    {
        Http http = connect(status_reply_timeout_s);
        DestinationAnswer answer;
        if (http && named_destination(http.get()))
            return answer;
        // libcups says "not found" also when the server went silent
        // meanwhile: it is asked once more, for anything at all.
        if (!http || cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND || !server_answers(http.get())) {
            answer.found = DestinationFound::no_answer;
            return answer;
        }
        answer = destination_choice();
        answer.found = answer.chooser == DestinationChooser::server ? DestinationFound::no_default
                                                                    : DestinationFound::missing;
        return answer;
    }

    int status() override
    {
        if (!status_http_)
            status_http_ = connect(status_reply_timeout_s);
        if (!status_http_)
            return printer_status_byte(std::nullopt);
        Dest dest = named_destination(status_http_.get());
        if (!dest) {
            // A server that failed is reached afresh at the next call.
            if (cupsLastError() >= IPP_STATUS_ERROR_INTERNAL)
                status_http_.reset();
            return printer_status_byte(std::nullopt);
        }
        return printer_status_byte(DestinationState{dest_option(*dest, "printer-state"),
                                                    dest_option(*dest, "printer-state-reasons"),
                                                    dest_option(*dest, "printer-is-accepting-jobs")});
    }

    // A destination that cannot be asked is taken to take text: its side
    // then goes as it always did, and the job reports the fault.
    bool takes_text() override
    {
        Http http = connect(job_reply_timeout_s);
        Dest dest = http ? named_destination(http.get()) : nullptr;
        return !dest || destination_takes_text(*dest);
    }

    PaperAnswer paper(const std::string& media, Paper& paper) override
    {
        Http http = connect(job_reply_timeout_s);
        Dest dest = http ? named_destination(http.get()) : nullptr;
        return dest ? destination_paper(http.get(), dest.get(), media, paper) : PaperAnswer::not_said;
    }

    JobStatus last_job() override
    {
        if (finished_job_id_ == 0)
            return {};
        if (!status_http_)
            status_http_ = connect(status_reply_timeout_s);
        if (!status_http_)
            return {JobState::waiting, {}};
        JobStatus job = job_status(status_http_.get(), finished_job_id_);
        if (job.state == JobState::waiting && cupsLastError() >= IPP_STATUS_ERROR_INTERNAL)
            status_http_.reset();  // reached afresh at the next call
        return job;
    }

    void cancel_last_job() override
    {
        if (finished_job_id_ == 0)
            return;
        if (Http http = connect(status_reply_timeout_s))
            cancel_server_job(http.get(), finished_job_id_);
    }

    // A server slow to answer is not waited on for long: the side's job
    // is to be sent next.
    DestinationJobs destination_jobs() override
    {
        if (finished_job_id_ == 0 || dest_name_.empty())
            return {};
        Http http = connect(status_reply_timeout_s);
        return http ? queue_jobs(http.get(), dest_name_, finished_job_id_) : DestinationJobs{};
    }

    bool open_job(const std::string& title, JobFormat format, const JobTicket& ticket) override
    {
        cancel_job();
        error_ = {};
        job_http_ = connect(job_reply_timeout_s);
        if (!job_http_) {
            // The library closes what it opened before it returns, so the
            // reason of the failed connection is not left to report.
            error_ = {JobFault::no_server, cupsServer()};
            return false;
        }
        job_dest_ = named_destination(job_http_.get());
        if (!job_dest_)
            return failed(JobFault::no_default);
        job_info_.reset(cupsCopyDestInfo(job_http_.get(), job_dest_.get()));
        if (!job_info_)
            return failed(JobFault::no_answer);

        std::string name = job_title(title);
        JobOptions options(*job_dest_, ticket);
        int id = 0;
        if (ipp_failed(cupsCreateDestJob(job_http_.get(), job_dest_.get(), job_info_.get(), &id, name.c_str(),
                                         options.count(), options.options())))
            return failed(JobFault::jobs_refused);
        job_id_ = id;
        if (cupsStartDestDocument(job_http_.get(), job_dest_.get(), job_info_.get(), job_id_,
                                  name.c_str(), format == JobFormat::pdf ? CUPS_FORMAT_PDF : CUPS_FORMAT_RAW, 0,
                                  nullptr, 1) != HTTP_STATUS_CONTINUE)
            return failed(JobFault::document_refused);
        buffer_.reserve(block_size);
        return true;
    }

    bool write(std::string_view bytes) override
    {
        if (!job_http_)
            return failed(JobFault::no_open_job);
        buffer_.append(bytes);
        return buffer_.size() < block_size || send_buffer();
    }

    bool finish_job() override
    {
        if (!job_http_)
            return failed(JobFault::no_open_job);
        if (!buffer_.empty() && !send_buffer())
            return false;
        if (ipp_failed(cupsFinishDestDocument(job_http_.get(), job_dest_.get(), job_info_.get())))
            return failed(JobFault::not_received);
        finished_job_id_ = job_id_;
        job_id_ = 0;
        drop_job();
        return true;
    }

    void cancel_job() override
    {
        if (job_id_ != 0) {
            // Closing the connection abandons the document half-sent; the
            // job itself is then cancelled on a connection of its own.
            job_http_.reset();
            if (Http http = connect(status_reply_timeout_s))
                cupsCancelDestJob(http.get(), job_dest_.get(), job_id_);
            job_id_ = 0;
        }
        drop_job();
    }

    JobError error() override { return error_; }

private:
    // The destination, afresh (its options carry its state): the default
    // the first time one is found, the same one by name from then on.
    Dest named_destination(http_t* http)
    {
        if (!dest_name_.empty())
            return Dest(cupsGetNamedDest(http, dest_name_.c_str(),
                                         dest_instance_.empty() ? nullptr : dest_instance_.c_str()));
        Dest dest(cupsGetNamedDest(http, nullptr, nullptr));
        if (dest) {
            dest_name_ = dest->name;
            dest_instance_ = dest->instance ? dest->instance : "";
        }
        return dest;
    }

    Http connect(double reply_timeout_s) { return connect_to_server(reply_timeout_s); }

    bool send_buffer()
    {
        if (cupsWriteRequestData(job_http_.get(), buffer_.data(), buffer_.size()) != HTTP_STATUS_CONTINUE)
            return failed(JobFault::sending_cut);
        buffer_.clear();
        return true;
    }

    // Records why the job failed and drops it: a lost connection, else the
    // server's reason, else the fallback.
    bool failed(JobFault fallback)
    {
        const char* reason = cupsLastErrorString();
        if (job_http_ && httpError(job_http_.get()) != 0)
            error_ = {JobFault::connection_lost, {}};
        else if (ipp_failed(cupsLastError()) && reason && *reason)
            error_ = {JobFault::server_reason, reason};
        else
            error_ = {fallback, {}};
        cancel_job();
        return false;
    }

    void drop_job()
    {
        job_info_.reset();
        job_dest_.reset();
        job_http_.reset();
        buffer_.clear();
    }

    std::string dest_name_;  // empty until the default has been found
    std::string dest_instance_;
    Http status_http_;
    Http job_http_;
    Dest job_dest_;
    DestInfo job_info_;
    int job_id_ = 0;
    int finished_job_id_ = 0;  // the last job sent whole, asked after by last_job()
    std::string buffer_;
    JobError error_;
};

}  // namespace

std::unique_ptr<PrinterBackend> make_cups_printer()
{
    return std::make_unique<CupsPrinter>();
}
