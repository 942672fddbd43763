// The folder a path names its last entry in.
#pragma once

#include <filesystem>
#include <string>

// "DIR" for "DIR/NAME"; "." when the path names no folder.
inline std::string folder_of(const std::filesystem::path& path)
{
    std::filesystem::path folder = path.parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}
