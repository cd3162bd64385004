#include "updater/ProgramFile.h"

#include "TempProgramFolder.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(ProgramFile, WhatTheSystemStarts)
{
    const struct
    {
        const char* name;
        QByteArray bytes;
        bool executable;
        bool runnable;
    } cases[] = {
        {"elf",
         QByteArray("\x7f"
                    "ELF\x02\x01\x01",
                    7),
         true, true},
        {"script", "#!/bin/sh\nexit 0\n", true, true},
        {"elf without mode",
         QByteArray("\x7f"
                    "ELF\x02\x01\x01",
                    7),
         false, false},
        {"text", "readme\n", true, false},
        {"html", "<html>not found</html>", true, false},
        {"empty", "", true, false},
        {"half a mark",
         "\x7f"
         "EL",
         true, false},
    };
    TempProgramFolder folder;
    for (const auto& c : cases) {
        const QString path = folder.filePath(QLatin1String(c.name));
        folder.writeBytes(QLatin1String(c.name), c.bytes);
        if (c.executable) {
            ASSERT_TRUE(MakeExecutable(path)) << c.name;
        }
        EXPECT_EQ(IsRunnableProgram(path), c.runnable) << c.name;
    }
    EXPECT_FALSE(IsRunnableProgram(folder.filePath(QStringLiteral("missing"))));
    EXPECT_FALSE(IsRunnableProgram(folder.path())) << "a folder";
}

TEST(ProgramFile, ExecuteWhereReadIsGiven)
{
    using P = QFileDevice;
    const struct
    {
        QFileDevice::Permissions given;
        QFileDevice::Permissions made;
    } cases[] = {
        {P::ReadOwner | P::WriteOwner, P::ReadOwner | P::WriteOwner | P::ExeOwner},
        {P::ReadOwner | P::ReadGroup | P::ReadOther,
         P::ReadOwner | P::ReadGroup | P::ReadOther | P::ExeOwner | P::ExeGroup | P::ExeOther},
        {{}, P::ReadOwner | P::ExeOwner},
    };
    for (const auto& c : cases) {
        // The "user" bits are the owner's as Qt reports them for this process.
        const QFileDevice::Permissions user = P::ReadUser | P::ExeUser;
        EXPECT_EQ(WithExecute(c.given) & ~user, c.made) << int(c.given);
    }
}
