// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReplaceFileU.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "Error.h"

namespace workbench {

namespace {

// Replaces a file by writing a complete temporary beside it, giving it the right permissions,
// flushing it to disk and renaming it over the target. The first failing step supplies the error
// reported, and the temporary is then removed.
[[noreturn]] void ThrowFileError(const std::string& fileName, int error)
{
    throw searchcore::Error(fileName + ": " + std::strerror(error));
}

// The permissions the saved file gets: those of the file it replaces, or the
// usual ones of a new file when there is none.
mode_t ModeForReplacement(const std::string& fileName)
{
    struct stat existing {};
    if (::stat(fileName.c_str(), &existing) == 0)
        return existing.st_mode & 07777;
    // The umask can be read only by setting it, so it is put back at once. A mask of 022 gives
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view contents)
{
    // write may take only part of the data, so the rest is offered again; a call interrupted by a
    // signal is retried.
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        contents.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace

void WriteFileReplacing(const std::string& fileName, std::string_view contents)
{
    const std::filesystem::path target(fileName);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    // The temporary shares the target's folder because rename can't cross file systems.
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    std::vector<char> temporaryName(pattern.begin(), pattern.end());
    temporaryName.push_back('\0');

    const int fd = ::mkstemp(temporaryName.data());
    if (fd < 0)
        ThrowFileError(fileName, errno);

    int error = 0;
    // mkstemp creates the file for its owner alone, hence the fchmod. The flush precedes the
    // rename, so the new name doesn't appear before its contents are on disk.
    if (::fchmod(fd, ModeForReplacement(fileName)) != 0 || !WriteAll(fd, contents) || ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporaryName.data(), fileName.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporaryName.data());
        ThrowFileError(fileName, error);
    }
}

}  // namespace workbench
