// The shipped UI language files, read byte for byte as the program reads them:
// every text is found by the first occurrence of its key, so encoding, line
// ends, section order and key order are part of the format.
#include "platform/FileIo.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One shipped file: its name and the Language value it must carry.
struct ShippedLanguage
{
    const char* fileName;
    const char* displayName;
};

// Lets GoogleTest show a parameter by its file name in failure messages and test listings.
void PrintTo(const ShippedLanguage& language, std::ostream* out)
{
    *out << language.fileName;
}

// These are the exact contents expected in the language folder. Adding or removing a language file
// means changing this list too.
const ShippedLanguage kLanguages[] = {
    {"English.ini", "English"},
    {"Chinese(Simplified).ini", "简体中文 -- Chinese(Simplified)"},
    {"Chinese(Traditional).ini", "繁體中文 -- Chinese(Traditional)"},
    {"German.ini", "Deutsch -- German"},
    {"Japanese.ini", "日本語 -- Japanese"},
};

// The header lines, in the order every file must present them.
const QStringList kSectionOrder = {
    QStringLiteral("[General Settings]"),
    QStringLiteral("[Menu]"),
    QStringLiteral("[Main Dialog]"),
    QStringLiteral("[Progress Dialog]"),
    QStringLiteral("[Find & Replace Dialog]"),
    QStringLiteral("[Config Dialog]"),
    QStringLiteral("[MessageBox]"),
    QStringLiteral("[Tooltips]"),
};

struct Entry
{
    QString key;
    QString value;
};

struct Section
{
    QString header;
    std::vector<Entry> entries;
};

std::string str(const QString& text)
{
    return text.toStdString();
}

QByteArray readShipped(const QString& fileName)
{
    QByteArray bytes;
    // A failed read leaves bytes empty, and SetUp then reports that the file cannot be read.
    ReadFileBytes(QStringLiteral(QUILLORA_LANGUAGE_SOURCE_DIR "/") + fileName, &bytes);
    return bytes;
}

// The text after the byte-order mark, decoded as UTF-16LE.
QString decode(const QByteArray& bytes)
{
    // load calls this only for an even size of at least 2. The first unit, the mark, is skipped
    // unchecked, so 10 bytes give 4 characters.
    const auto* units = reinterpret_cast<const char16_t*>(bytes.constData());
    return QString::fromUtf16(units + 1, bytes.size() / 2 - 1);
}

// Sections with their key=text lines; nullopt with a reason when the layout
// (header, lines, one blank line between sections) is broken.
std::optional<std::vector<Section>> parseSections(const QString& text, std::string* why)
{
    // A text whose last line ends in CR LF splits into parts whose final one is empty, and that
    // empty part is dropped before parsing.
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (lines.isEmpty() || !lines.last().isEmpty()) {
        *why = "the last line has no CR LF";
        return std::nullopt;
    }
    lines.removeLast();
    std::vector<Section> sections;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const std::string where = "line " + std::to_string(i + 1) + ": ";
        if (line.startsWith(u'[')) {
            // Every header after the first needs an empty line directly above it. The i == 0 check
            // only guards the index.
            if (!sections.empty() && (i == 0 || !lines[i - 1].isEmpty())) {
                *why = where + "no blank line before the section";
                return std::nullopt;
            }
            sections.push_back({line, {}});
        } else if (line.isEmpty()) {
            // A blank line is allowed only directly before a header, so a doubled blank line or a
            // blank line at the end fails.
            if (i + 1 >= lines.size() || !lines[i + 1].startsWith(u'[')) {
                *why = where + "blank line inside a section";
                return std::nullopt;
            }
        } else if (const qsizetype eq = line.indexOf(u'='); eq > 0 && !sections.empty()) {
            // eq > 0 rejects an empty key, and a key=text line before any header is a layout
            // error. Only the first '=' splits the line, so the text may contain more of them.
            sections.back().entries.push_back({line.left(eq), line.mid(eq + 1)});
        } else {
            *why = where + "neither a section header nor key=text";
            return std::nullopt;
        }
    }
    return sections;
}

QStringList headersOf(const std::vector<Section>& sections)
{
    QStringList headers;
    for (const Section& section : sections)
        headers << section.header;
    return headers;
}

QStringList keysOf(const Section& section)
{
    QStringList keys;
    for (const Entry& entry : section.entries)
        keys << entry.key;
    return keys;
}

// An "&" that marks an accelerator ("&&" is a literal ampersand).
bool hasAccelerator(const QString& text)
{
    // A '&' followed by anything but '&' is an accelerator, while "&&" skips both characters. So
    // "&&x" has none, a lone '&' at the very end is not counted, and "&Find && Replace" is true
    // from its first '&'.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return true;
        ++i;
    }
    return false;
}

QStringList shortcutsIn(const QString& text)
{
    // Matches Ctrl+ or Alt+ followed by word characters, starting at a word boundary, such as
    // "Ctrl+H". captured() without an index returns the whole match.
    static const QRegularExpression shortcut(QStringLiteral("\\b(?:Ctrl|Alt)\\+\\w+"));
    QStringList found;
    for (auto it = shortcut.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    return found;
}

// One file's raw bytes, decoded text and parsed sections. sections stays empty when the size or
// layout is wrong.
struct Parsed
{
    QByteArray bytes;
    QString text;
    std::vector<Section> sections;
};

// Reads and parses one file; a broken layout fails its own test and shows
// as missing sections in the others.
Parsed load(const QString& fileName)
{
    Parsed parsed;
    parsed.bytes = readShipped(fileName);
    // A file that is empty, one byte long or of odd size is not decoded; the encoding test reports
    // it.
    if (parsed.bytes.size() < 2 || parsed.bytes.size() % 2 != 0)
        return parsed;
    parsed.text = decode(parsed.bytes);
    std::string why;
    if (auto sections = parseSections(parsed.text, &why))
        parsed.sections = std::move(*sections);
    return parsed;
}

const Parsed& english()
{
    // English is parsed once per process and shared by every test as the reference.
    static const Parsed parsed = load(QStringLiteral("English.ini"));
    return parsed;
}

} // namespace

TEST(LanguageFolder, HoldsExactlyTheShippedLanguages)
{
    QStringList expected;
    for (const ShippedLanguage& language : kLanguages)
        expected << QString::fromUtf8(language.fileName);
    QStringList present =
        QDir(QStringLiteral(QUILLORA_LANGUAGE_SOURCE_DIR)).entryList({QStringLiteral("*.ini")}, QDir::Files);
    expected.sort();
    present.sort();
    // The lists are sorted and joined, so a missing or extra .ini shows as one readable string
    // difference.
    EXPECT_EQ(str(present.join(u',')), str(expected.join(u',')));
}

class LanguageFile : public ::testing::TestWithParam<ShippedLanguage>
{
protected:
    void SetUp() override
    {
        m_fileName = QString::fromUtf8(GetParam().fileName);
        m_file = load(m_fileName);
        // A fatal failure here ends SetUp, and GoogleTest then does not run the test body.
        ASSERT_FALSE(m_file.bytes.isEmpty()) << "cannot read " << str(m_fileName);
        ASSERT_FALSE(english().sections.empty()) << "English.ini does not parse";
    }

    QString m_fileName;
    Parsed m_file;
};

TEST_P(LanguageFile, IsUtf16LeWithByteOrderMark)
{
    ASSERT_GE(m_file.bytes.size(), 2);
    EXPECT_EQ(static_cast<unsigned char>(m_file.bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(m_file.bytes[1]), 0xFE);
    EXPECT_EQ(m_file.bytes.size() % 2, 0) << "odd byte count: trailing garbage";
    // decode drops only the first unit, so any U+FEFF left in the text is a second mark.
    EXPECT_FALSE(m_file.text.contains(QChar(0xFEFF))) << "a second byte-order mark";
    EXPECT_FALSE(m_file.text.contains(QChar(0))) << "NUL characters";
}

TEST_P(LanguageFile, EveryLineEndsWithCrLf)
{
    const QString& text = m_file.text;
    // Every LF needs a CR before it and every CR needs an LF after it, since lookups end a value
    // only at CR LF.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == u'\r') << "lone LF at unit " << i;
        }
        if (text[i] == u'\r') {
            ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == u'\n') << "lone CR at unit " << i;
        }
    }
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    EXPECT_FALSE(text.endsWith(QStringLiteral("\r\n\r\n"))) << "blank lines at the end";
}

TEST_P(LanguageFile, SectionsStandInOrderSeparatedByBlankLines)
{
    std::string why;
    const auto sections = parseSections(m_file.text, &why);
    ASSERT_TRUE(sections.has_value()) << why;
    EXPECT_EQ(str(headersOf(*sections).join(u' ')), str(kSectionOrder.join(u' ')));
}

TEST_P(LanguageFile, LanguageIsTheDisplayNameThatNamesThisFile)
{
    const QString displayName = QString::fromUtf8(GetParam().displayName);
    ASSERT_FALSE(m_file.sections.empty());
    const Section& general = m_file.sections.front();
    // [General Settings] must hold the Language line and nothing else.
    ASSERT_EQ(general.entries.size(), 1u);
    EXPECT_EQ(str(general.entries[0].key), "Language");
    EXPECT_EQ(str(general.entries[0].value), str(displayName));
    // The loader's rule: the part after the first " -- " (not at the start).
    const qsizetype dash = displayName.indexOf(QStringLiteral(" -- "));
    // For example, "日本語 -- Japanese" gives "Japanese", so the file must be Japanese.ini. "English"
    // has no separator and stays as it is.
    const QString stem = dash > 0 ? displayName.mid(dash + 4) : displayName;
    EXPECT_EQ(str(stem + QStringLiteral(".ini")), str(m_fileName));
}

TEST_P(LanguageFile, HasTheKeysOfEnglishInTheSameOrder)
{
    ASSERT_EQ(m_file.sections.size(), english().sections.size());
    for (size_t s = 0; s < m_file.sections.size(); ++s) {
        // Keys are joined with '|', so a missing, extra or reordered key prints as one string per
        // section.
        EXPECT_EQ(str(keysOf(m_file.sections[s]).join(u'|')), str(keysOf(english().sections[s]).join(u'|')))
            << str(m_file.sections[s].header);
    }
}

TEST_P(LanguageFile, TranslationsKeepWhatTheProgramReliesOn)
{
    ASSERT_EQ(m_file.sections.size(), english().sections.size());
    for (size_t s = 0; s < m_file.sections.size(); ++s) {
        const Section& section = m_file.sections[s];
        const Section& reference = english().sections[s];
        ASSERT_EQ(section.entries.size(), reference.entries.size()) << str(section.header);
        for (size_t e = 0; e < section.entries.size(); ++e) {
            const QString& value = section.entries[e].value;
            const QString& original = reference.entries[e].value;
            const std::string key = str(section.entries[e].key);
            // An empty English text may stay empty in a translation, but a non-empty one may not.
            if (!original.isEmpty()) {
                EXPECT_FALSE(value.isEmpty()) << key;
            }
            // The number of "%s" markers must match English exactly.
            EXPECT_EQ(value.count(QStringLiteral("%s")), original.count(QStringLiteral("%s"))) << key;
            if (hasAccelerator(original)) {
                EXPECT_TRUE(hasAccelerator(value)) << key << ": accelerator lost";
            }
            for (const QString& shortcut : shortcutsIn(original)) {
                EXPECT_TRUE(value.contains(shortcut)) << key << ": " << str(shortcut) << " lost";
            }
            // Word counts follow these labels after their first ASCII ':'.
            if (original.endsWith(u':')) {
                EXPECT_TRUE(value.endsWith(u':')) << key << ": needs an ASCII ':' at the end";
            }
            // The main window's section ends at the next "[".
            if (section.header == QStringLiteral("[Main Dialog]")) {
                EXPECT_FALSE(value.contains(u'[')) << key << ": '[' ends the section early";
            }
        }
    }
}

TEST_P(LanguageFile, MenuShortcutsStandAfterATab)
{
    // The owner-drawn menu right-aligns what follows the tab, so that the
    // shortcuts line up in a column of their own.
    for (const Section& section : m_file.sections) {
        if (section.header != QStringLiteral("[Menu]"))
            continue;
        for (const Entry& entry : section.entries) {
            const std::string key = str(entry.key);
            // Every shortcut must stand after a tab at position above 0. A tab must have no blank
            // before it and text after it, and no double blank may stand in for the column.
            const qsizetype tab = entry.value.indexOf(u'\t');
            for (const QString& shortcut : shortcutsIn(entry.value)) {
                EXPECT_TRUE(tab > 0 && entry.value.indexOf(shortcut) > tab) << key << ": " << str(shortcut);
            }
            if (tab >= 0) {
                EXPECT_FALSE(entry.value.left(tab).endsWith(u' ')) << key << ": blanks before the tab";
                EXPECT_FALSE(entry.value.mid(tab + 1).isEmpty()) << key << ": nothing after the tab";
            }
            EXPECT_FALSE(entry.value.contains(QStringLiteral("  "))) << key << ": blanks as a column";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LanguageFile, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<ShippedLanguage>& info) {
                             // Each instance is named after its file without ".ini" and the
                             // parentheses, so Chinese(Simplified).ini becomes ChineseSimplified.
                             // GoogleTest names take only letters, digits and underscores.
                             QString name = QString::fromUtf8(info.param.fileName);
                             name.chop(4);
                             return str(name.remove(u'(').remove(u')'));
                         });

namespace {

// The value as the program finds it: first occurrence of the key text, up to
// the next CR LF.
QString firstValue(const QString& text, const QString& keyText)
{
    // No match gives an empty string. A value with no CR LF after it runs to the end of the text,
    // because mid takes -1 as "the rest".
    const qsizetype at = text.indexOf(keyText);
    if (at < 0)
        return {};
    const qsizetype start = at + keyText.size();
    const qsizetype end = text.indexOf(QStringLiteral("\r\n"), start);
    return text.mid(start, end < 0 ? -1 : end - start);
}

} // namespace

TEST(EnglishFile, FirstOccurrencesGiveTheIntendedTexts)
{
    const QString& text = english().text;
    // Lookups in these slices start at the section header, so they skip keys with the same name
    // earlier in the file.
    const QString mainDialog = text.mid(text.indexOf(QStringLiteral("[Main Dialog]")));
    const QString findDialog = text.mid(text.indexOf(QStringLiteral("[Find & Replace Dialog]")));
    struct Case
    {
        // in refers to one of the strings above, so the cases must not outlive them. Expected
        // texts keep the file's literal backslash-n.
        const QString& in;
        const char* keyText;
        const char* expected;
    } const cases[] = {
        {text, "\r\nLanguage=", "English"},
        {text, "\r\nCancel=", "Abort"}, // the progress dialog's, before every other Cancel
        {findDialog, "\r\nCancel=", "Cancel"},
        {mainDialog, "Reserved Words=", "Reserved Words:"}, // looked up without CR LF
        {mainDialog, "\r\nReplace Way1=", "Auto "},         // trailing blank kept
        {text, "\r\nID_EDIT_FINDANDREPLACE=", "&Find && Replace\tCtrl+H"},
        {text,
         "\r\nMessageBox_24=", "Your InternetExplorer is a low version,\\nplease update it to ie7 or higher version"},
        {text, "\r\nID_REGISTER=", "Help"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(str(firstValue(c.in, QString::fromUtf8(c.keyText))), c.expected) << c.keyText;
}

TEST(EnglishFile, OnlyCancelIsSharedBetweenSections)
{
    // Whole-text lookups see only the first of equal keys; Cancel is the one
    // key meant to repeat (progress, find and settings dialogs).
    QStringList seen;
    // Any key except Cancel that is seen twice fails, and Cancel must appear exactly three times
    // across the sections.
    for (const Section& section : english().sections) {
        for (const Entry& entry : section.entries) {
            if (entry.key != QStringLiteral("Cancel")) {
                EXPECT_FALSE(seen.contains(entry.key)) << str(entry.key);
            }
            seen << entry.key;
        }
    }
    EXPECT_EQ(seen.count(QStringLiteral("Cancel")), 3);
}
