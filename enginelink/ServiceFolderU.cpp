// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServiceFolderU.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace enginelink {

// Settles where the service sockets live and what they are called. ServiceFolder picks the folder,
// PrepareServiceFolder creates and checks it, and ServiceSocketPath adds the file for one service.
// ServiceOfName cuts a configured name down to its service, and IsServiceName tells whether a name
// can serve as a file name.
std::string ServiceFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // A variable that is set but empty counts as unset, or the folder would be "/dde" at the root.
    if (runtime != nullptr && *runtime != '\0')
        return std::string(runtime) + "/dde";
    std::error_code ignored;
    // With an error code the call returns an empty path on failure instead of throwing, which
    // leads to the fallback below.
    std::string temp = std::filesystem::temp_directory_path(ignored).string();
    if (temp.empty())
        temp = "/tmp";
    return temp + "/dde-" + std::to_string(getuid());
}

std::string PrepareServiceFolder(const std::string& folder)
{
    // An existing folder is no failure here, but mkdir leaves its owner and mode as they were, so
    // the checks below must still pass.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return "cannot create the service folder " + folder + ": " + std::strerror(errno);
    struct stat info {};
    // lstat, so that a link planted in the folder's place is refused rather
    // than followed.
    if (lstat(folder.c_str(), &info) != 0)
        return "cannot read the service folder " + folder + ": " + std::strerror(errno);
    if (!S_ISDIR(info.st_mode))
        return "the service folder " + folder + " is not a folder";
    if (info.st_uid != getuid())
        return "the service folder " + folder + " belongs to another user";
    // Mode 0755 leaves 055 under this mask and is refused; 0700 leaves 0.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return "the service folder " + folder + " is open to other users (its mode must be 0700)";
    return {};
}

std::string ServiceSocketPath(const std::string& folder, const std::string& service)
{
    std::string name = service;
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folder + "/" + name + ".dde";
}

std::string ServiceOfName(const std::string& name)
{
    const size_t slash = name.find_last_of('/');
    std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    const size_t dot = file.rfind('.');
    // "/opt/Calc.v2.exe" gives "Calc.v2", while ".calc" stays whole because its dot is at position
    // 0.
    if (dot != std::string::npos && dot > 0)
        file.erase(dot);
    return file;
}

bool IsServiceName(const std::string& service)
{
    return !service.empty() && service != "." && service != ".." && service.find('/') == std::string::npos &&
           service.find('\0') == std::string::npos;
}

}  // namespace enginelink
