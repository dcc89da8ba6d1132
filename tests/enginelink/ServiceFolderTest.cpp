// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ServiceFolderU.h"

using namespace enginelink;
namespace fs = std::filesystem;

namespace {

// A fresh folder of the test's own, removed at the end.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "servicefolder-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer it is given, hence the writable string, and
        // creates the folder for its owner only.
        Path = mkdtemp(pattern.data());
    }
    ~ScratchFolder() { fs::remove_all(Path); }
    std::string Path;
};

mode_t ModeOf(const std::string& path)
{
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

}  // namespace

TEST(ServiceFolder, IsTheRuntimeFolderOrAFolderOfTheUserInTemp)
{
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    // Copied at once, because the pointer from getenv may no longer be valid after the setenv
    // calls below.
    const std::string restore = saved != nullptr ? saved : "";
    setenv("XDG_RUNTIME_DIR", "/run/user/77", 1);
    EXPECT_EQ(ServiceFolder(), "/run/user/77/dde");
    unsetenv("XDG_RUNTIME_DIR");
    // The user's number in the name keeps the folders of different users apart in the shared
    // temporary folder.
    EXPECT_EQ(ServiceFolder(), (fs::temp_directory_path() / ("dde-" + std::to_string(getuid()))).string());
    // An empty variable counts as an unset one; otherwise the folder would become "/dde" at the
    // root.
    setenv("XDG_RUNTIME_DIR", "", 1);
    EXPECT_EQ(ServiceFolder(), (fs::temp_directory_path() / ("dde-" + std::to_string(getuid()))).string());
    if (saved != nullptr)
        setenv("XDG_RUNTIME_DIR", restore.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
}

TEST(ServiceFolder, IsCreatedClosedToOthers)
{
    ScratchFolder scratch;
    const std::string folder = scratch.Path + "/dde";
    // An empty string means the folder is ready; any other result is the reason for the refusal.
    EXPECT_EQ(PrepareServiceFolder(folder), "");
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(ModeOf(folder), 0700u);
    // Once there, it is used as it is.
    EXPECT_EQ(PrepareServiceFolder(folder), "");
}

TEST(ServiceFolder, IsRefusedWhenOthersCouldUseIt)
{
    ScratchFolder scratch;
    const std::string folder = scratch.Path + "/dde";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    // Each mode leaves the owner's rights whole and opens the folder to the group, to others or to
    // both. The trace prints the mode in decimal, so 0750 shows as 488.
    for (mode_t open : {0750, 0705, 0770, 0777}) {
        SCOPED_TRACE(open);
        chmod(folder.c_str(), open);
        const std::string reason = PrepareServiceFolder(folder);
        EXPECT_NE(reason.find(folder), std::string::npos) << reason;
        EXPECT_NE(reason.find("open to other users"), std::string::npos) << reason;
    }
}

TEST(ServiceFolder, IsRefusedWhenItIsNoFolderOfItsOwn)
{
    ScratchFolder scratch;
    const std::string file = scratch.Path + "/file";
    { std::FILE* f = std::fopen(file.c_str(), "w"); std::fclose(f); }
    EXPECT_NE(PrepareServiceFolder(file).find("is not a folder"), std::string::npos);
    // A link in the folder's place is not followed to a folder elsewhere.
    const std::string elsewhere = scratch.Path + "/elsewhere";
    ASSERT_EQ(mkdir(elsewhere.c_str(), 0700), 0);
    const std::string link = scratch.Path + "/link";
    // The target is a folder that would be accepted by itself, so only the link can be the cause
    // of the refusal.
    ASSERT_EQ(symlink(elsewhere.c_str(), link.c_str()), 0);
    EXPECT_NE(PrepareServiceFolder(link).find("is not a folder"), std::string::npos);
}

TEST(ServiceFolder, IsRefusedWhenAnotherUserOwnsIt)
{
    // Only the superuser can give a folder away; anyone else finds one.
    std::string folder = "/";
    ScratchFolder scratch;
    if (getuid() == 0) {
        folder = scratch.Path + "/dde";
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
        ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
    }
    // The root folder is usually readable by everyone as well, yet the reason expected is its
    // owner: ownership is judged before the mode.
    EXPECT_NE(PrepareServiceFolder(folder).find("belongs to another user"), std::string::npos);
}

TEST(ServiceNames, NameTheirSocketWithoutCaseAndWithoutFolderOrExtension)
{
    EXPECT_EQ(ServiceSocketPath("/run/x/dde", "Taveloq"), "/run/x/dde/taveloq.dde");
    // The folder part goes first, then the last extension only, so "my.engine.pl" keeps
    // "my.engine". A leading dot starts no extension, and a path ending in a slash leaves an empty
    // name.
    const struct {
        const char* configured;
        const char* service;
    } cases[] = {
        {"Taveloq", "Taveloq"},
        {"/opt/engines/Taveloq", "Taveloq"},
        {"engines/morrenquil.sh", "morrenquil"},
        {"my.engine.pl", "my.engine"},
        {".hidden", ".hidden"},
        {"/opt/engines/", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ServiceOfName(c.configured), c.service) << c.configured;
    // A service name becomes a file name in the service folder, so an empty name, the dot names
    // and anything with a slash are refused.
    EXPECT_TRUE(IsServiceName("brivana"));
    for (const char* bad : {"", ".", "..", "a/b"})
        EXPECT_FALSE(IsServiceName(bad)) << bad;
}
