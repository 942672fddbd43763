/*
 * Creates files and folders under names that must be new, and empties and deletes such a folder.
 * The makers report a failure as an errno in their result, the remover only as false.
 */
#include "files/private_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

PrivateFile make_private_file(const std::string& folder, std::string_view name)
{
    PrivateFile file;
    file.path = folder + std::string(name);
    file.fd.reset(::open(file.path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.fd.valid())
        file.error = errno;
    return file;
}

PrivateFolder make_private_folder(const std::string& folder, std::string_view start)
{
    // mkdtemp writes its chosen characters over the X's, so name holds the real path afterwards.
    std::string name = folder + std::string(start) + "XXXXXX";
    if (::mkdtemp(name.data()) == nullptr)
        return {{}, errno};
    return {name + "/", 0};
}

bool remove_private_folder(const std::string& path)
{
    UniqueFd folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.valid())
        return false;
    // The listing owns a descriptor of its own.
    std::unique_ptr<DIR, int (*)(DIR*)> listing(::fdopendir(::dup(folder.get())), ::closedir);
    if (listing == nullptr)
        return false;
    while (const dirent* entry = ::readdir(listing.get())) {
        std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            ::unlinkat(folder.get(), entry->d_name, 0);
    }
    // Failed unlinks need no check above: rmdir refuses a folder that still holds anything, such
    // as a subfolder, which unlinkat with flags 0 leaves.
    return ::rmdir(path.c_str()) == 0;
}
