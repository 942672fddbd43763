#include "files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "files/folder_of.h"
#include "files/write_all.h"

namespace {

constexpr std::size_t buffer_size = 1 << 18;

// "DIR/.NAME.XXXXXX" beside "DIR/NAME" (or "./" when target has no folder).
std::string temporary_pattern(const std::string& target)
{
    std::filesystem::path name = std::filesystem::path(target).filename();
    return (std::filesystem::path(folder_of(target)) / ("." + name.string() + ".XXXXXX")).string();
}

// Makes a rename in folder last through a crash. The file is already in
// place, so a folder that cannot be synced does not undo the commit.
void sync_folder(const std::string& folder)
{
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid())
        ::fsync(fd.get());
}

// The mode the finished file gets: an old file's own, else what a new file
// gets under the umask.
mode_t final_mode(const std::string& target)
{
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0)
        return old.st_mode & 07777;
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// An existing target must be a plain file: a rename would replace a device
// or a folder itself.
int target_error(const std::string& target)
{
    if (target.empty() || target.back() == '/')
        return EISDIR;
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0)
        return 0;
    if (S_ISDIR(old.st_mode))
        return EISDIR;
    return S_ISREG(old.st_mode) ? 0 : EINVAL;
}

}  // namespace

ReplaceFile::~ReplaceFile() { discard(); }

void ReplaceFile::discard()
{
    fd_.reset();
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
}

bool ReplaceFile::open(const std::string& target)
{
    discard();
    error_ = target_error(target);
    if (error_ != 0)
        return false;
    std::string name = temporary_pattern(target);
    UniqueFd fd(::mkostemp(name.data(), O_CLOEXEC));
    if (!fd.valid()) {
        error_ = errno;
        return false;
    }
    target_ = target;
    temporary_ = name;
    fd_ = std::move(fd);
    buffer_.clear();
    buffer_.reserve(buffer_size);
    return true;
}

bool ReplaceFile::write(std::string_view bytes)
{
    if (error_ != 0 || !fd_.valid())
        return false;
    if (buffer_.size() + bytes.size() > buffer_size && !flush())
        return false;
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    return buffer_.size() < buffer_size || flush();
}

bool ReplaceFile::flush()
{
    error_ = write_all(fd_.get(), buffer_.data(), buffer_.size());
    if (error_ != 0)
        return false;
    buffer_.clear();
    return true;
}

bool ReplaceFile::commit()
{
    if (error_ == 0 && !fd_.valid())
        error_ = EBADF;
    if (error_ == 0 && flush()) {
        if (::fchmod(fd_.get(), final_mode(target_)) != 0 || ::fsync(fd_.get()) != 0 ||
            ::close(fd_.release()) != 0 || ::rename(temporary_.c_str(), target_.c_str()) != 0)
            error_ = errno;
        else {
            temporary_.clear();
            sync_folder(folder_of(target_));
        }
    }
    discard();
    return error_ == 0;
}

int replace_file_check(const std::string& target)
{
    ReplaceFile probe;
    if (probe.open(target))
        return 0;  // the probe's temporary file goes with it
    return probe.error();
}
