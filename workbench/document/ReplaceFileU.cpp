// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReplaceFileU.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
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

// The file a save of the name writes: the name itself, or the file its
// chain of symbolic links leads to (which need not exist yet).
std::filesystem::path FileBehindLinks(const std::filesystem::path& name)
{
    std::filesystem::path path = name;
    // As many links as the system itself follows before it gives up.
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error)))
            return path;
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error)
            ThrowFileError(name.string(), error.value());
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    ThrowFileError(name.string(), ELOOP);
}

constexpr std::string_view TemporaryEnd = "~";
constexpr size_t UniquePartLength = 6;

// The process id in a temporary of the name from an earlier save, or none
// when the entry is not such a temporary.
std::optional<long> WriterOfTemporary(const std::string& entry, const std::string& name)
{
    const std::string start = "." + name + ".";
    if (entry.size() <= start.size() + UniquePartLength + 2 || entry.compare(0, start.size(), start) != 0 ||
        !entry.ends_with(TemporaryEnd))
        return std::nullopt;
    const std::string middle = entry.substr(start.size(), entry.size() - start.size() - TemporaryEnd.size());
    const size_t dot = middle.size() - UniquePartLength - 1;
    if (middle[dot] != '.' || dot == 0 || dot > 10)
        return std::nullopt;
    long pid = 0;
    for (size_t i = 0; i < dot; ++i) {
        if (middle[i] < '0' || middle[i] > '9')
            return std::nullopt;
        pid = pid * 10 + (middle[i] - '0');
    }
    return pid;
}

bool ProcessAlive(long pid)
{
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// Removes what saves of the file by processes that have ended left in its
// folder; a temporary of a live writer is its save going on.
void RemoveLeftTemporaries(const std::filesystem::path& folder, const std::string& name)
{
    std::error_code error;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::optional<long> writer = WriterOfTemporary(entry.path().filename().string(), name);
        if (!writer || ProcessAlive(*writer) || !entry.is_regular_file(error) || entry.is_symlink(error))
            continue;
        std::filesystem::remove(entry.path(), error);
    }
}

}  // namespace

std::string TemporaryNameFor(const std::string& name, long pid)
{
    return "." + name + "." + std::to_string(pid) + "." + std::string(UniquePartLength, 'X') +
           std::string(TemporaryEnd);
}

void WriteFileReplacing(const std::string& fileName, std::string_view contents)
{
    const std::filesystem::path target = FileBehindLinks(fileName);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const std::string name = target.filename().string();
    RemoveLeftTemporaries(folder, name);
    std::string pattern = (folder / TemporaryNameFor(name, ::getpid())).string();
    std::vector<char> temporaryName(pattern.begin(), pattern.end());
    temporaryName.push_back('\0');

    const int fd = ::mkstemps(temporaryName.data(), static_cast<int>(TemporaryEnd.size()));
    if (fd < 0)
        ThrowFileError(fileName, errno);

    int error = 0;
    if (::fchmod(fd, ModeForReplacement(target.string())) != 0 || !WriteAll(fd, contents) || ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporaryName.data(), target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporaryName.data());
        ThrowFileError(fileName, error);
    }
}

}  // namespace workbench
