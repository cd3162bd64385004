#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The file version an executable carries: two 32-bit halves, the high one
// holding the first two 16-bit fields, the low one the last two. The build
// puts it into the section kFileVersionSection of each executable (see
// cmake/FileVersion.cmake).
struct FileVersion
{
    std::uint32_t high = 0;
    std::uint32_t low = 0;
};

inline constexpr const char* kFileVersionSection = ".quillora_version";

// The version stored in the executable at path; nullopt when the file cannot
// be read, is no 64-bit little-endian ELF file or has no version section.
std::optional<FileVersion> ReadFileVersion(const QString& path);

// "a.b.c.d" when the low half is not 0, else "a.b" when the high half is not
// 0, else the empty text.
QString FormatFileVersion(const FileVersion& version);

// The version text of the executable at path; empty on any failure.
QString GetFileVersionString(const QString& path);

// The full path of the running executable.
QString GetProgramPath();
