// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineServiceU.h"

using namespace searchcore;
using Names = std::vector<std::string>;

TEST(RememberService, NewestFirstAndNoMoreThanTheLimit)
{
    Names names;
    for (const char* name : {"uno", "due", "tre", "quattro", "cinque", "sei", "sette"})
        RememberService(names, name, 6);
    EXPECT_EQ(names, (Names{"sette", "sei", "cinque", "quattro", "tre", "due"}));

    RememberService(names, "quattro", 6);
    EXPECT_EQ(names, (Names{"quattro", "sette", "sei", "cinque", "tre", "due"}));
    RememberService(names, "quattro", 6);
    EXPECT_EQ(names, (Names{"quattro", "sette", "sei", "cinque", "tre", "due"}));
    // Names are programs: a different letter case is a different one.
    RememberService(names, "Quattro", 6);
    EXPECT_EQ(names, (Names{"Quattro", "quattro", "sette", "sei", "cinque", "tre"}));
}

TEST(ServiceNameFromProgramFile, FolderOnlyWhenItIsNotTheProgramsOwn)
{
    const struct {
        const char* file;
        const char* name;
    } cases[] = {
        {"/opt/brivana/Taveloq.exe", "Taveloq"},
        {"/opt/brivana/motore", "motore"},
        {"/opt/brivana/motore.v2.sh", "motore.v2"},
        {"/opt/motori/Taveloq.exe", "/opt/motori/Taveloq"},
        {"/opt/Brivana/Taveloq", "/opt/Brivana/Taveloq"},
        {"/opt/brivana/sub/Taveloq", "/opt/brivana/sub/Taveloq"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ServiceNameFromProgramFile(c.file, "/opt/brivana/"), c.name) << c.file;
}
