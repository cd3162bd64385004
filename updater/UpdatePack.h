#pragma once

#include <QList>
#include <QString>

// One pack of update.ini as a run downloads, checks and applies it.
struct UpdatePack
{
    QString address;  // Update/PackN
    QString digest;   // Update/PackNSha256: the expected SHA-256 in hex; empty when missing
    QString fileName; // PackFileName of the address
    QString program;  // PackProgramName of the address

    // Whether it is unpacked: its file name ends in "zip", in any letter case.
    bool isZip() const;
    // Whether it is a bare program file: its file name is its program name.
    bool isBareProgram() const { return fileName == program; }
};

// Packs 1 to count of the update.ini at iniPath.
QList<UpdatePack> ReadUpdatePacks(const QString& iniPath, int count);
