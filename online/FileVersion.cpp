/*
 * Reads a version number out of an executable file and formats it as dotted text. ReadFileVersion
 * checks the ELF header, loads every section header and looks up each section's name in the
 * section-name string table. At the first section named kFileVersionSection that has at least
 * eight bytes in the file, it reads two 32-bit words as the high and low halves. Any failure along
 * the way yields nullopt.
 */
#include "online/FileVersion.h"

#include <QCoreApplication>
#include <QFile>

#include <elf.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

template <typename T> bool ReadAt(QFile& file, quint64 offset, T* value)
{
    // A read shorter than T fails, so a truncated file never leaves a partly filled value.
    return file.seek(static_cast<qint64>(offset)) &&
        file.read(reinterpret_cast<char*>(value), sizeof(T)) == static_cast<qint64>(sizeof(T));
}

bool IsElf64LittleEndian(const Elf64_Ehdr& header)
{
    // The entry size must equal Elf64_Shdr's, since each section header is read straight into that
    // struct.
    return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && header.e_ident[EI_CLASS] == ELFCLASS64 &&
        header.e_ident[EI_DATA] == ELFDATA2LSB && header.e_shentsize == sizeof(Elf64_Shdr);
}

std::optional<std::vector<Elf64_Shdr>> ReadSectionHeaders(QFile& file, const Elf64_Ehdr& header)
{
    // A file with extended section numbering (0 here) carries no version of ours.
    if (header.e_shnum == 0 || header.e_shstrndx >= header.e_shnum)
        return std::nullopt;
    // The section headers lie back to back from e_shoff, one Elf64_Shdr apart.
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (!ReadAt(file, header.e_shoff + i * sizeof(Elf64_Shdr), &sections[i]))
            return std::nullopt;
    }
    return sections;
}

// The section names are short; anything longer than the one we look for is
// read only as far as needed to tell it apart.
QByteArray SectionName(QFile& file, const Elf64_Shdr& names, Elf64_Word nameOffset)
{
    // One byte beyond the wanted name, so a longer name keeps a character there and no longer
    // compares equal.
    const qint64 wanted = static_cast<qint64>(std::strlen(kFileVersionSection)) + 1;
    if (nameOffset >= names.sh_size || !file.seek(static_cast<qint64>(names.sh_offset + nameOffset)))
        return QByteArray();
    // Reading also stops at the end of the string table.
    const qint64 available = static_cast<qint64>(names.sh_size - nameOffset);
    const QByteArray bytes = file.read(std::min(wanted, available));
    const qsizetype end = bytes.indexOf('\0');
    return end < 0 ? bytes : bytes.left(end);
}

} // namespace

std::optional<FileVersion> ReadFileVersion(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    Elf64_Ehdr header;
    if (!ReadAt(file, 0, &header) || !IsElf64LittleEndian(header))
        return std::nullopt;
    const std::optional<std::vector<Elf64_Shdr>> sections = ReadSectionHeaders(file, header);
    if (!sections)
        return std::nullopt;
    const Elf64_Shdr& names = (*sections)[header.e_shstrndx];
    for (const Elf64_Shdr& section : *sections) {
        // SHT_NOBITS sections occupy no bytes of the file, and two words need at least eight
        // bytes.
        if (section.sh_type == SHT_NOBITS || section.sh_size < 2 * sizeof(std::uint32_t) ||
            SectionName(file, names, section.sh_name) != kFileVersionSection)
            continue;
        std::uint32_t halves[2];
        if (!ReadAt(file, section.sh_offset, &halves))
            return std::nullopt;
        return FileVersion{halves[0], halves[1]};
    }
    return std::nullopt;
}

QString FormatFileVersion(const FileVersion& version)
{
    const auto highField = [](std::uint32_t half) { return QString::number(half >> 16); };
    const auto lowField = [](std::uint32_t half) { return QString::number(half & 0xFFFF); };
    if (version.low != 0)
        return highField(version.high) + u'.' + lowField(version.high) + u'.' + highField(version.low) + u'.' +
            lowField(version.low);
    if (version.high != 0)
        return highField(version.high) + u'.' + lowField(version.high);
    return QString();
}

QString GetFileVersionString(const QString& path)
{
    const std::optional<FileVersion> version = ReadFileVersion(path);
    return version ? FormatFileVersion(*version) : QString();
}

QString GetProgramPath()
{
    return QCoreApplication::applicationFilePath();
}
