/*
 * Loads the interface language's text from the Language folder and answers look-ups in it by plain
 * text search. LoadLanguageText picks the file from the display name and falls back to English
 * when that file is missing. It then merges in every English key the language lacks, so
 * GetLanguageValue, SectionText and the message functions find English text for untranslated keys.
 * In this file g_strLanguage is read and written only through UiThread::call, so background
 * threads may load texts and show messages.
 */
#include "app/settings/LanguageText.h"

#include "app/settings/ProgramMessages.h"
#include "platform/FileIo.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/UiThread.h"

#include <QDir>
#include <QFileInfo>

#include <QSet>

#include <algorithm>
#include <map>
#include <vector>

QString g_strLanguage = QStringLiteral("English");

namespace {

// Stands between a display name's native and English parts, as in "Deutsch -- German".
const QString kSeparator = QStringLiteral(" -- ");
const QString kEnglish = QStringLiteral("English");

// The end of a value that starts at from: CR LF, else a lone CR, else LF,
// else the end of the text.
qsizetype ValueEnd(const QString& text, qsizetype from)
{
    // Each break kind is searched from "from" on its own, so a CR LF anywhere wins over a nearer
    // lone CR or LF. For example, "a\nb\r\n" from 0 ends at 3, not 1.
    for (const QString& lineEnd : {QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral("\n")}) {
        const qsizetype end = text.indexOf(lineEnd, from);
        if (end >= 0)
            return end;
    }
    return text.size();
}

// The key=text lines of one section of a language text.
struct LanguageSection
{
    QString header;
    // Key names (the text before the first "="), used to tell which English lines the language
    // already has.
    QSet<QString> keys;
    QStringList lines;
    qsizetype start = 0;        // where its header line starts
    qsizetype afterLast = 0;    // right after its last line with a key (or its header)
    bool lastLineEnded = false; // whether that line has its line break
};

// Splits at LF, dropping trailing CR/LF and a leading byte-order mark, and opens a section at each
// line that starts with "[". A line with "=" after its first character joins the latest section.
// Lines before the first header, blank lines and lines without "=" join none and leave afterLast
// where it is. For example, "[A]\r\nx=1\r\n\r\n[B]" gives A with afterLast 10 (after "x=1\r\n",
// before the blank line) and B with start 12.
std::vector<LanguageSection> ParseSections(const QString& text)
{
    std::vector<LanguageSection> sections;
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype lf = text.indexOf(u'\n', start);
        const qsizetype next = lf < 0 ? text.size() : lf + 1;
        QString line = text.mid(start, next - start);
        while (line.endsWith(u'\n') || line.endsWith(u'\r'))
            line.chop(1);
        if (start == 0 && line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        if (line.startsWith(u'[')) {
            LanguageSection section;
            const qsizetype close = line.indexOf(u']');
            section.header = close < 0 ? line : line.left(close + 1);
            section.start = start;
            sections.push_back(section);
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!sections.empty() && (line.startsWith(u'[') || equals > 0)) {
            LanguageSection& section = sections.back();
            if (equals > 0 && !line.startsWith(u'[')) {
                section.keys.insert(line.left(equals));
                section.lines.append(line);
            }
            section.afterLast = next;
            section.lastLineEnded = lf >= 0;
        }
        start = next;
    }
    return sections;
}

const LanguageSection* FindSection(const std::vector<LanguageSection>& sections, const QString& header)
{
    for (const LanguageSection& section : sections) {
        if (section.header == header)
            return &section;
    }
    return nullptr;
}

} // namespace

// Collects, for each English section, the key lines the text lacks and records each batch at a
// position in the unchanged text. Batches at one position are joined in English order. They are
// applied from the highest position down, so lower positions stay valid. A key is matched by name
// only, so a key with an empty value counts as present.
QString WithEnglishFallback(const QString& text, const QString& english)
{
    const QString lineEnd = QStringLiteral("\r\n");
    const std::vector<LanguageSection> own = ParseSections(text);
    const std::vector<LanguageSection> fallback = ParseSections(english);
    std::map<qsizetype, QString> insertions; // position in text -> lines to put there, in order
    for (auto englishSection = fallback.begin(); englishSection != fallback.end(); ++englishSection) {
        // The file's own language name is no caption to borrow.
        if (englishSection->header == QLatin1String("[General Settings]"))
            continue;
        const LanguageSection* section = FindSection(own, englishSection->header);
        QStringList missing;
        for (const QString& line : englishSection->lines) {
            // Every English line has "=" after its first character, since ParseSections keeps no
            // other lines.
            if (!section || !section->keys.contains(line.left(line.indexOf(u'='))))
                missing.append(line);
        }
        if (missing.isEmpty())
            continue;
        // Goes right after the section's last key line, with a line break first when that line
        // ended the text without one.
        if (section) {
            insertions[section->afterLast] +=
                (section->lastLineEnded ? QString() : lineEnd) + missing.join(lineEnd) + lineEnd;
            continue;
        }
        // A section the file lacks goes before the next one it has, in the English order.
        qsizetype at = text.size();
        for (auto later = englishSection + 1; later != fallback.end(); ++later) {
            if (const LanguageSection* found = FindSection(own, later->header)) {
                at = found->start;
                break;
            }
        }
        // A missing section placed at the end of an open last line gets a line break and a blank
        // line first. Each inserted section ends with a blank line.
        const bool lineOpen = at == text.size() && !text.isEmpty() && !text.endsWith(u'\n');
        insertions[at] += (lineOpen ? lineEnd + lineEnd : QString()) + englishSection->header + lineEnd +
            missing.join(lineEnd) + lineEnd + lineEnd;
    }
    QString merged = text;
    for (auto insertion = insertions.rbegin(); insertion != insertions.rend(); ++insertion)
        merged.insert(insertion->first, insertion->second);
    return merged;
}

// The separator must stand at index 1 or later, so " -- X" gives " -- X.ini". Only the first
// separator counts, so "a -- b -- c" gives "b -- c.ini".
QString LanguageFileName(const QString& displayName)
{
    const qsizetype separator = displayName.indexOf(kSeparator);
    const QString name = separator >= 1 ? displayName.mid(separator + kSeparator.size()) : displayName;
    return name + QStringLiteral(".ini");
}

QString LoadLanguageText(const QString& displayName)
{
    QString path = JoinPath(GetProgramFolder(), QStringLiteral("Language\\") + LanguageFileName(displayName));
    if (!QFileInfo::exists(path)) {
        const QString english = NativePath(QStringLiteral("Language\\English.ini"));
        if (!QFileInfo::exists(english))
            return QString();
        path = english;
        // Written on the UI thread, which is where the current language is read
        // and changed; a background run's message box must not race with it.
        UiThread::call([] { g_strLanguage = kEnglish; });
    }
    QString text;
    ReadUtf16File(path, &text);
    const QString englishPath = JoinPath(LanguageFolder(), QStringLiteral("English.ini"));
    QString english;
    // The merge is skipped when the loaded file is the program folder's English file itself, or
    // when that English file cannot be read.
    if (QFileInfo(path) != QFileInfo(englishPath) && ReadUtf16File(englishPath, &english))
        text = WithEnglishFallback(text, english);
    return text;
}

QString GetLanguageValue(const QString& text, const QString& key)
{
    // Only the first occurrence counts, so the caller's "\r\n" prefix is what keeps "Size=" from
    // matching inside "Words Size=" or inside a value.
    const qsizetype found = text.indexOf(key);
    if (key.isEmpty() || found < 0)
        return QString();
    const qsizetype start = found + key.size();
    return text.mid(start, ValueEnd(text, start) - start);
}

QString CutAtSection(const QString& text, const QString& header)
{
    const qsizetype found = text.indexOf(header);
    return found > 0 ? text.mid(found) : text;
}

QString SectionText(const QString& text, const QString& header)
{
    const qsizetype found = text.indexOf(header);
    if (header.isEmpty() || found < 0)
        return QString();
    const qsizetype end = text.indexOf(QLatin1Char('['), found + header.size());
    return text.mid(found, end < 0 ? -1 : end - found);
}

QString LanguageMessageText(const QString& languageText, int number, const QString& fill)
{
    // The "\r\n" prefix matches only at a line start. Unlike MessageValue, a key missing here is
    // not looked up again in the English file, so the text comes out empty. Every "%s" gets the
    // same fill.
    const QString key = QStringLiteral("\r\n") + MessageKey(number) + QLatin1Char('=');
    // Pieces, not a format: the fill may be any text (an error message, a name).
    QString message = GetLanguageValue(languageText, key);
    message.replace(QStringLiteral("%s"), fill);
    return message;
}

QString CurrentLanguageText()
{
    // Only the name is fetched on the UI thread; the file is read on the calling thread.
    const QString language = UiThread::call([] { return g_strLanguage; });
    return LoadLanguageText(language);
}

QString MessageValue(const QString& languageText, const QString& key)
{
    const QString lineKey = QStringLiteral("\r\n") + key + QLatin1Char('=');
    const QString value = GetLanguageValue(languageText, lineKey);
    // A key that is present but empty also falls back to English.
    if (!value.isEmpty())
        return value;
    // Read directly: the loader's fallback would also change the current language.
    QString english;
    ReadUtf16File(JoinPath(LanguageFolder(), QStringLiteral("English.ini")), &english);
    return GetLanguageValue(english, lineKey);
}

QMessageBox::StandardButton LanguageMessageBox(const QString& languageText, int number, QMessageBox::Icon icon,
                                               QMessageBox::StandardButtons buttons, const QString& fill,
                                               QWidget* owner)
{
    MessageBox::Request request;
    QString text = MessageValue(languageText, MessageKey(number));
    // Every "%s" takes the same fill, unlike FillMessage's one fill per gap.
    text.replace(QStringLiteral("%s"), fill);
    request.text = text;
    request.caption = QStringLiteral("Quillora");
    request.icon = icon;
    request.buttons = buttons;
    request.owner = owner;
    return MessageBox::show(request);
}

QMessageBox::StandardButton LanguageMessageBox(int number, QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                               const QString& fill, QWidget* owner)
{
    return LanguageMessageBox(CurrentLanguageText(), number, icon, buttons, fill, owner);
}

namespace {

struct ShippedLanguage
{
    // The UI language IDs that choose this file; no ID appears in two entries.
    std::vector<quint16> ids;
    const char* file;
    const char16_t* displayName;
};

const ShippedLanguage kShippedLanguages[] = {
    {{0x0804}, "Language/Chinese(Simplified).ini", u"简体中文 -- Chinese(Simplified)"},
    {{0x0404, 0x0C04, 0x1004, 0x1404}, "Language/Chinese(Traditional).ini", u"繁體中文 -- Chinese(Traditional)"},
    {{0x0407, 0x0807, 0x0C07, 0x1007, 0x1407}, "Language/German.ini", u"Deutsch -- German"},
    {{0x0411}, "Language/Japanese.ini", u"日本語 -- Japanese"},
};

} // namespace

QString LanguageForUiLanguageId(quint16 languageId, const std::function<bool(const QString&)>& fileExists)
{
    // The first entry listing the ID decides: when its file is missing the loop stops and English
    // is returned.
    for (const ShippedLanguage& language : kShippedLanguages) {
        if (std::find(language.ids.begin(), language.ids.end(), languageId) == language.ids.end())
            continue;
        if (fileExists(QString::fromLatin1(language.file)))
            return QString::fromUtf16(language.displayName);
        break;
    }
    return kEnglish;
}

QString LanguageForUiLanguageId(quint16 languageId)
{
    return LanguageForUiLanguageId(languageId, [](const QString& path) { return QFileInfo::exists(path); });
}

QString LanguageFolder()
{
    return JoinPath(GetProgramFolder(), QStringLiteral("Language"));
}

QString LanguageNameOfFile(const QString& path)
{
    QString text;
    if (!ReadUtf16File(path, &text))
        return {};
    // The "\r\n" prefix needs a line before "Language=", such as the section header.
    return GetLanguageValue(text, QStringLiteral("\r\nLanguage="));
}

QStringList OtherLanguageFileNames(const QString& folder)
{
    QStringList names = QDir(folder).entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name);
    // removeAll compares with case, so only a file named exactly "English.ini" is left out.
    names.removeAll(QStringLiteral("English.ini"));
    return names;
}
