#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A Windows profile (INI) file read the way the profile functions read it, in
// any encoding DecodeSettingsText (FileIo.h) knows; section and key
// names compared without case; blanks around a value and one pair of enclosing
// quotes removed; at most 1,023 characters per value. Only the first section
// of a name is searched.
class ProfileFile
{
public:
    // An empty profile (every look-up is missing).
    ProfileFile() = default;
    explicit ProfileFile(const QByteArray& bytes);

    // The file at path; a file that cannot be read gives an empty profile.
    static ProfileFile load(const QString& path);

    // The value, or nullopt when the section or the key is missing.
    std::optional<QString> find(const QString& section, const QString& key) const;
    // The value, or fallback when it is missing.
    QString value(const QString& section, const QString& key, const QString& fallback = QString()) const;

    static constexpr qsizetype kMaxValueLength = 1023;

private:
    QString m_text;
};
