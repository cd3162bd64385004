/*
 * Looks up values in INI text that is decoded once, when the object is built. load reads a file's
 * bytes, find scans the text line by line on every call, and value wraps find with a fallback.
 * Nothing is indexed, so each look-up walks the text up to the first section of that name.
 */
#include "platform/ProfileFile.h"

#include "platform/FileIo.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

QString Unquoted(const QString& value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

ProfileFile::ProfileFile(const QByteArray& bytes)
    : m_text(DecodeSettingsText(bytes))
{}

ProfileFile ProfileFile::load(const QString& path)
{
    QByteArray bytes;
    if (!ReadFileBytes(path, &bytes))
        return ProfileFile();
    return ProfileFile(bytes);
}

std::optional<QString> ProfileFile::find(const QString& section, const QString& key) const
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    bool inSection = false;
    bool sectionSeen = false;
    for (const QString& rawLine : m_text.split(lineBreak)) {
        const QString line = rawLine.trimmed();
        // Any header after the wanted section ends the search. For "[A] x=1 [A] k=2" on separate
        // lines, find("a", "k") is missing.
        if (line.startsWith(u'[')) {
            if (sectionSeen)
                break;
            const qsizetype close = line.indexOf(u']');
            // A header without ']' takes the rest of its line as its name.
            const QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            sectionSeen = inSection;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0 || line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) != 0)
            continue;
        return Unquoted(line.mid(equals + 1).trimmed()).left(kMaxValueLength);
    }
    return std::nullopt;
}

QString ProfileFile::value(const QString& section, const QString& key, const QString& fallback) const
{
    return find(section, key).value_or(fallback);
}
