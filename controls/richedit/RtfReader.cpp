#include "controls/richedit/RtfReader.h"

#include "controls/richedit/RtfFormat.h"
#include "platform/AnsiCodePage.h"

#include <QColor>
#include <QHash>
#include <QStringDecoder>
#include <QTextCursor>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

// Nesting beyond this depth is counted but shares the state of the deepest
// group kept, so hostile nesting costs no memory.
constexpr int kMaxDepth = 512;
// A control word longer than this is read to its end, parameter included, and then ignored.
constexpr int kMaxWordLength = 32;
// Digits past this many are consumed but not added, so the value fits a long long before it is
// clamped to int.
constexpr int kMaxDigits = 10;

// Where text goes: into the document, nowhere, into the current font name, or into the colour
// table, where only semicolons count.
enum class Destination {
    Text,
    Skip,
    FontTable,
    ColourTable
};

// Compared as a whole to decide when a run ends and to key the format cache; a font of -1 means no
// font has been chosen.
struct CharState
{
    int font = -1;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int colour = 0;

    bool operator==(const CharState&) const = default;
};

// Copied into each new group, so an inner group inherits the outer one's style and destination
// until it changes them.
struct GroupState
{
    CharState chars;
    Destination destination = Destination::Text;
    int unicodeSkip = 1;    // \ucN: fallback characters after each \uN
    bool firstToken = true; // a destination word counts only at group start
};

struct FontEntry
{
    QString name;
    int charSet = 0;
    int pitchAndFamily = 0;
};

// Maps an \fcharset value to the Windows code page used to decode that font's bytes; any other
// value, 0 included, uses the file's code page. Example: \fcharset204 gives 1251.
int codePageOfCharSet(int charSet, int ansiCodePage)
{
    switch (charSet) {
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    default:
        return ansiCodePage;
    }
}

// The QStringDecoder name for a code page; null sends the bytes to AnsiBytesToWide instead.
const char* decoderName(int codePage)
{
    switch (codePage) {
    case 874:
        return "windows-874";
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "EUC-KR";
    case 950:
        return "Big5";
    case 1250:
        return "windows-1250";
    case 1251:
        return "windows-1251";
    case 1253:
        return "windows-1253";
    case 1254:
        return "windows-1254";
    case 1255:
        return "windows-1255";
    case 1256:
        return "windows-1256";
    case 1257:
        return "windows-1257";
    case 1258:
        return "windows-1258";
    default:
        return nullptr; // 1252 and anything we do not know
    }
}

// Destinations whose whole group is skipped when their word opens it; a linear search, made only
// for a group's first word.
bool isIgnoredDestination(const QByteArray& word)
{
    static const QList<QByteArray> words = {
        "stylesheet",
        "info",
        "pict",
        "object",
        "header",
        "headerl",
        "headerr",
        "headerf",
        "footer",
        "footerl",
        "footerr",
        "footerf",
        "footnote",
        "annotation",
        "fldinst",
        "themedata",
        "colorschememapping",
        "latentstyles",
        "datastore",
        "xmlnstbl",
        "listtable",
        "listoverridetable",
        "rsidtbl",
        "generator",
        "pntext",
        "pntxta",
        "pntxtb",
        "listtext",
        "filetbl",
        "revtbl",
        "userprops",
        "xe",
        "tc",
        "txe",
        "bkmkstart",
        "bkmkend",
        "nonshppict",
        "shp",
        "template",
        "falt",
        "panose",
        "atnid",
        "atnauthor",
        "comment",
        "private",
    };
    return words.contains(word);
}

// Walks the input once through m_data; every step consumes at least one byte, and \bin jumps no
// further than m_end, which keeps the work linear.
class Parser
{
public:
    // The parser holds pointers into rtf and a reference to the cursor, so both must outlive it.
    // The outermost group is pushed here and never popped.
    Parser(const QByteArray& rtf, QTextCursor& cursor)
        : m_data(rtf.constData())
        , m_end(rtf.constData() + rtf.size())
        , m_cursor(cursor)
    {
        m_groups.reserve(64);
        m_groups.push_back(GroupState{});
    }

    void run()
    {
        // Paragraph marks can ride in the text runs when the new blocks get
        // the format that inserting a block would give them: one insertion
        // per run instead of two per line.
        m_paragraphsInRuns = m_cursor.blockFormat() == QTextBlockFormat();
        // The edit block makes the whole insertion a single undo step.
        m_cursor.beginEditBlock();
        while (m_data < m_end) {
            const char c = *m_data++;
            switch (c) {
            case '{':
                openGroup();
                break;
            case '}':
                closeGroup();
                break;
            case '\\':
                controlSequence();
                break;
            // Bare line breaks in the file are not text; only control words make paragraphs.
            case '\r':
            case '\n':
                break;
            default:
                textBytes(c);
                break;
            }
        }
        // Order matters at the end: buffered bytes join the run, then the pending marks less one
        // are placed, then the run is inserted. Example: "a\par b\par" leaves one pending mark
        // after b, which becomes zero, so the document gets a, one paragraph break, and b.
        flushBytes();
        // The last \par is the document's own final paragraph mark.
        m_pendingParagraphs = std::max(0, m_pendingParagraphs - 1);
        flushParagraphs();
        flushRun();
        m_cursor.endEditBlock();
    }

private:
    GroupState& state() { return m_groups.back(); }

    void openGroup()
    {
        // Bytes read under the outer group's state are decoded before that state is copied and
        // possibly changed.
        flushBytes();
        if (m_skipCount > 0)
            m_skipCount = 0; // fallback text never spans a group
        // Beyond kMaxDepth nothing is pushed; the count lets the matching closing braces be
        // absorbed before a real group is popped.
        if (int(m_groups.size()) >= kMaxDepth) {
            ++m_overflow;
            return;
        }
        GroupState inner = state();
        inner.firstToken = true;
        m_groups.push_back(inner);
    }

    void closeGroup()
    {
        flushBytes();
        m_skipCount = 0;
        if (m_overflow > 0) {
            --m_overflow;
            return;
        }
        if (m_groups.size() <= 1)
            return; // unbalanced closing brace
        // A font entry whose semicolon never came is committed when its group closes; if the
        // semicolon already committed it, m_fontId is -1 and nothing happens.
        if (state().destination == Destination::FontTable)
            commitFont();
        m_groups.pop_back();
    }

    void controlSequence()
    {
        if (m_data >= m_end)
            return;
        const char c = *m_data;
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            controlWord();
            return;
        }
        ++m_data;
        // Any control symbol ends the group's first token, so \* counts only when it comes first.
        const bool first = std::exchange(state().firstToken, false);
        switch (c) {
        case '\'':
            hexByte();
            return;
        case '*':
            // \* marks an ignorable destination: the whole group is skipped, whether or not the
            // reader knows its word.
            if (first)
                state().destination = Destination::Skip;
            return;
        case '\\':
        case '{':
        case '}':
            textByte(c);
            return;
        case '~':
            textCharacter(0x00A0);
            return;
        case '_':
            textCharacter(0x2011);
            return;
        case '-':
            return; // optional hyphen
        // A backslash before a line break is read as \par.
        case '\r':
        case '\n':
            symbolWord("par", false, 0);
            return;
        default:
            return;
        }
    }

    void controlWord()
    {
        const char* start = m_data;
        while (m_data < m_end && ((*m_data >= 'a' && *m_data <= 'z') || (*m_data >= 'A' && *m_data <= 'Z')))
            ++m_data;
        // Keeps at most kMaxWordLength+1 letters, which is enough to tell that a word is too long
        // without holding all of it.
        const QByteArray word(start, int(std::min<std::ptrdiff_t>(m_data - start, kMaxWordLength + 1)));
        bool hasParam = false;
        long long value = 0;
        bool negative = false;
        // A minus counts only when a digit follows it; otherwise it is left to be read as text.
        if (m_data < m_end && *m_data == '-' && m_data + 1 < m_end && m_data[1] >= '0' && m_data[1] <= '9') {
            negative = true;
            ++m_data;
        }
        int digits = 0;
        while (m_data < m_end && *m_data >= '0' && *m_data <= '9') {
            if (digits++ < kMaxDigits)
                value = value * 10 + (*m_data - '0');
            ++m_data;
            hasParam = true;
        }
        // One space after a control word is its delimiter, not text.
        if (m_data < m_end && *m_data == ' ')
            ++m_data;
        // Example: \fs99999999999 keeps ten digits, 9999999999, which clamps to 2147483647; \fs
        // then clamps that to 3276.
        value = std::clamp(negative ? -value : value, -2147483647LL, 2147483647LL);
        if (word.size() > kMaxWordLength)
            return;
        symbolWord(word, hasParam, int(value));
    }

    void symbolWord(const QByteArray& word, bool hasParam, int value)
    {
        GroupState& group = state();
        const bool first = std::exchange(group.firstToken, false);
        if (m_skipCount > 0 && word != "u") {
            // A control word in the fallback of \uN counts as one character.
            --m_skipCount;
            return;
        }
        // \bin is handled before the Skip test, so binary data inside a skipped group is still
        // jumped over rather than parsed as RTF.
        if (word == "bin") {
            flushBytes();
            const std::ptrdiff_t n = std::clamp<std::ptrdiff_t>(value, 0, m_end - m_data);
            m_data += n; // binary data is never text
            return;
        }
        if (group.destination == Destination::Skip)
            return;
        // Only the group's first word can open an ignored destination; pending bytes are decoded
        // under the old destination before it changes.
        if (first && (isIgnoredDestination(word))) {
            flushBytes();
            group.destination = Destination::Skip;
            return;
        }
        if (word == "fonttbl") {
            group.destination = Destination::FontTable;
            return;
        }
        if (word == "colortbl") {
            group.destination = Destination::ColourTable;
            // An entry with no components, like the one before the first semicolon, is stored as
            // an invalid QColor and so means the automatic colour.
            m_colourPending = false;
            return;
        }
        if (group.destination == Destination::FontTable) {
            fontTableWord(word, value);
            return;
        }
        if (group.destination == Destination::ColourTable) {
            colourTableWord(word, value);
            return;
        }
        textWord(word, hasParam, value);
    }

    void fontTableWord(const QByteArray& word, int value)
    {
        // \fN starts a new entry and commits the previous one if its semicolon never came.
        if (word == "f") {
            commitFont();
            m_fontId = value;
        } else if (word == "fcharset") {
            m_font.charSet = value;
        } else if (word == "fprq") {
            // The pitch sits in the low two bits and the family in the high nibble: \froman\fprq2
            // gives 0x12.
            m_font.pitchAndFamily = (m_font.pitchAndFamily & 0xF0) | (value & 0x3);
        } else {
            static const QHash<QByteArray, int> families = {
                {"fnil", 0x00},    {"froman", 0x10},  {"fswiss", 0x20},
                {"fmodern", 0x30}, {"fscript", 0x40}, {"fdecor", 0x50},
            };
            const auto it = families.find(word);
            if (it != families.end())
                m_font.pitchAndFamily = (m_font.pitchAndFamily & 0x0F) | it.value();
        }
    }

    void commitFont()
    {
        flushBytes();
        if (m_fontId < 0)
            return;
        // The name is trimmed and a trailing semicolon dropped, then the entry is stored under its
        // \f number, replacing any earlier entry with that number.
        QString name = m_font.name.trimmed();
        if (name.endsWith(u';'))
            name.chop(1);
        m_font.name = name;
        m_fonts.insert(m_fontId, m_font);
        // Bumping the version invalidates the cached code page and the cached formats built from
        // the old table.
        ++m_fontsVersion;
        m_fontId = -1;
        m_font = FontEntry{};
    }

    void colourTableWord(const QByteArray& word, int value)
    {
        // Components outside 0 to 255 are clamped; other words in the table are ignored and do not
        // mark the entry as set.
        const int v = std::clamp(value, 0, 255);
        if (word == "red")
            m_colour.setRed(v);
        else if (word == "green")
            m_colour.setGreen(v);
        else if (word == "blue")
            m_colour.setBlue(v);
        else
            return;
        m_colourPending = true;
    }

    void textWord(const QByteArray& word, bool hasParam, int value)
    {
        flushBytes(); // text read so far comes before whatever the word adds
        CharState& chars = state().chars;
        // A toggle without a parameter turns on, and only a parameter of 0 turns off: \b is on,
        // \b0 is off.
        const bool on = !hasParam || value != 0;
        // Section, page and row ends all become paragraph breaks, and cells become tabs.
        if (word == "par" || word == "sect" || word == "page" || word == "row") {
            paragraph();
        } else if (word == "line") {
            character(0x2028);
        } else if (word == "tab" || word == "cell") {
            character('\t');
        } else if (word == "u") {
            flushBytes();
            if (m_skipCount > 0)
                --m_skipCount;
            character(char16_t(value < 0 ? value + 65536 : value));
            m_skipCount = state().unicodeSkip;
        } else if (word == "uc") {
            state().unicodeSkip = std::clamp(value, 0, 16);
        } else if (word == "plain") {
            flushBytes();
            chars = CharState{};
            // \plain resets to the font named by \deff, not to no font.
            chars.font = m_defaultFont;
        } else if (word == "b") {
            setChar(&CharState::bold, on);
        } else if (word == "i") {
            setChar(&CharState::italic, on);
        } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "ulth" ||
                   word == "uldash" || word == "uldashd" || word == "uldashdd" || word == "ulwave") {
            setChar(&CharState::underline, on);
        } else if (word == "ulnone") {
            setChar(&CharState::underline, false);
        } else if (word == "fs") {
            flushBytes();
            // \fs without a parameter means 24 half-points, 12 points; the range keeps sizes
            // between 1 and 1638 points.
            chars.halfPoints = std::clamp(hasParam ? value : 24, 2, 3276);
        } else if (word == "cf") {
            flushBytes();
            // Negative indexes become 0, the automatic colour; an index past the table is kept and
            // simply sets no colour when the format is built.
            chars.colour = std::max(0, value);
        } else if (word == "f") {
            flushBytes();
            chars.font = value;
        } else if (word == "deff") {
            m_defaultFont = value;
            // A group that has named no font yet takes the default font.
            if (chars.font < 0)
                chars.font = value;
        } else if (word == "ansicpg") {
            // textWord has already flushed the buffer, so bytes read before this word keep the old
            // code page. Pages without a decoder name here, such as 437 and 850, go through
            // AnsiBytesToWide.
            m_ansiCodePage = value;
        } else if (word == "pc") {
            m_ansiCodePage = 437;
        } else if (word == "pca") {
            m_ansiCodePage = 850;
        } else {
            static const QHash<QByteArray, char16_t> symbols = {
                {"emdash", 0x2014},  {"endash", 0x2013},    {"bullet", 0x2022},    {"lquote", 0x2018},
                {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003},
                {"enspace", 0x2002}, {"qmspace", 0x2005},   {"zwj", 0x200D},       {"zwnj", 0x200C},
            };
            const auto it = symbols.find(word);
            if (it != symbols.end())
                character(it.value());
        }
    }

    void setChar(bool CharState::*member, bool value)
    {
        flushBytes();
        state().chars.*member = value;
    }

    void hexByte()
    {
        int value = 0;
        int digits = 0;
        // At most two hex digits are read: \'e followed by a non-hex character gives the byte
        // 0x0E, and \' with no digit adds nothing.
        while (digits < 2 && m_data < m_end) {
            const int d = QChar::fromLatin1(*m_data).isDigit() ? *m_data - '0'
                : (*m_data >= 'a' && *m_data <= 'f')           ? *m_data - 'a' + 10
                : (*m_data >= 'A' && *m_data <= 'F')           ? *m_data - 'A' + 10
                                                               : -1;
            if (d < 0)
                break;
            value = value * 16 + d;
            ++digits;
            ++m_data;
        }
        if (digits == 0)
            return;
        textByte(char(value));
    }

    // Plain text from c on: the bytes up to the next special character go
    // to the buffer at once while nothing can change how they are read.
    void textBytes(char c)
    {
        if (m_skipCount > 0 || state().destination != Destination::Text) {
            textByte(c);
            return;
        }
        // start points at c, which run() has already consumed. The bulk copy stops at the next
        // byte that run() must treat specially. textByte takes c first, so a change of code page
        // flushes the buffer before the rest is appended.
        const char* const start = m_data - 1;
        const char* end = m_data;
        while (end < m_end && *end != '{' && *end != '}' && *end != '\\' && *end != '\r' && *end != '\n')
            ++end;
        textByte(c);
        m_bytes.append(start + 1, end - start - 1);
        m_data = end;
    }

    // A byte of text in the current font's code page.
    void textByte(char c)
    {
        if (m_skipCount > 0) {
            --m_skipCount;
            return;
        }
        const Destination destination = state().destination;
        if (destination == Destination::Skip)
            return;
        if (destination == Destination::ColourTable) {
            if (c == ';') {
                m_colours.push_back(m_colourPending ? m_colour : QColor());
                m_colour = QColor(0, 0, 0);
                m_colourPending = false;
            }
            return;
        }
        if (destination == Destination::FontTable) {
            if (c == ';') {
                commitFont();
            } else {
                // Font-name bytes are read as 1252 and flagged, so flushBytes adds them to the
                // name rather than to the text.
                m_bytesCodePage = 1252;
                m_bytes += c;
                m_bytesForFontName = true;
            }
            return;
        }
        const int codePage = currentCodePage();
        // The buffer is decoded as one piece, so a change of code page, or leftover font-name
        // bytes, ends it.
        if (!m_bytes.isEmpty() && (codePage != m_bytesCodePage || m_bytesForFontName))
            flushBytes();
        m_bytesCodePage = codePage;
        m_bytesForFontName = false;
        m_bytes += c;
    }

    int currentCodePage()
    {
        // Looked up again only when the font, the font table or the file's
        // code page changed: text bytes ask for it one by one.
        const int font = m_groups.back().chars.font;
        if (font != m_codePageFont || m_fontsVersion != m_codePageFontsVersion || m_ansiCodePage != m_codePageAnsi) {
            const auto it = m_fonts.find(font);
            m_codePage = it == m_fonts.end() ? m_ansiCodePage : codePageOfCharSet(it->charSet, m_ansiCodePage);
            m_codePageFont = font;
            m_codePageFontsVersion = m_fontsVersion;
            m_codePageAnsi = m_ansiCodePage;
        }
        return m_codePage;
    }

    void flushBytes()
    {
        if (m_bytes.isEmpty())
            return;
        const QString text = decode(m_bytes, m_bytesCodePage);
        m_bytes.clear();
        // Bytes gathered in the font table belong to the font name, not to the document.
        if (m_bytesForFontName) {
            m_font.name += text;
            m_bytesForFontName = false;
            return;
        }
        characters(text);
    }

    QString decode(const QByteArray& bytes, int codePage)
    {
        const char* name = decoderName(codePage);
        if (name == nullptr)
            return AnsiBytesToWide(bytes);
        // One decoder per code page, made on first use and kept for the rest of the parse.
        auto& decoder = m_decoders[codePage];
        if (!decoder)
            decoder = std::make_unique<QStringDecoder>(name);
        // A name the decoder cannot handle falls back the same way as an unknown code page.
        if (!decoder->isValid())
            return AnsiBytesToWide(bytes);
        return decoder->decode(bytes);
    }

    // A character that does not come from the byte buffer.
    void textCharacter(char16_t ch)
    {
        if (m_skipCount > 0) {
            --m_skipCount;
            return;
        }
        flushBytes();
        character(ch);
    }

    void character(char16_t ch) { characters(QStringView(&ch, 1)); }

    // Text of one format: to the font name in the font table, to the current
    // run in the text, dropped anywhere else.
    void characters(QStringView text)
    {
        if (text.isEmpty())
            return;
        const Destination destination = state().destination;
        if (destination == Destination::FontTable) {
            m_font.name += text;
            return;
        }
        if (destination != Destination::Text)
            return;
        // Pending paragraph marks go before this text, so marks at the very end stay pending and
        // the last one can be dropped.
        flushParagraphs();
        const CharState& chars = state().chars;
        // A change of style closes the current run; the new run takes the style now in force.
        if (!m_run.isEmpty() && !(chars == m_runState))
            flushRun();
        m_runState = chars;
        m_run += text;
    }

    void paragraph()
    {
        flushBytes();
        // When marks go in as blocks, the text before them has to be inserted first.
        if (!m_paragraphsInRuns)
            flushRun();
        m_paragraphState = state().chars;
        ++m_pendingParagraphs;
    }

    // The pending paragraph marks, all with the format of the last one.
    void flushParagraphs()
    {
        if (m_pendingParagraphs == 0)
            return;
        if (m_paragraphsInRuns) {
            // In run mode the marks are U+2029 characters inside the run, which insertText turns
            // into new blocks; they start a run of their own when their style differs.
            if (!m_run.isEmpty() && !(m_runState == m_paragraphState))
                flushRun();
            if (m_run.isEmpty())
                m_runState = m_paragraphState;
            m_run += QString(m_pendingParagraphs, QChar::ParagraphSeparator);
            m_pendingParagraphs = 0;
            return;
        }
        for (; m_pendingParagraphs > 0; --m_pendingParagraphs)
            m_cursor.insertBlock(QTextBlockFormat(), formatOf(m_paragraphState));
    }

    void flushRun()
    {
        if (m_run.isEmpty())
            return;
        m_cursor.insertText(m_run, formatOf(m_runState));
        m_run.clear();
    }

    // The format of chars, from a few kept formats: a document switches
    // between a handful of them, and building one is costly.
    QTextCharFormat formatOf(const CharState& chars)
    {
        // A cached format is reused only while the font table version and the colour count match
        // those it was built with.
        for (const CachedFormat& cached : m_formats) {
            if (cached.valid && cached.chars == chars && cached.fontsVersion == m_fontsVersion &&
                cached.colours == m_colours.size())
                return cached.format;
        }
        CachedFormat& slot = m_formats[m_nextFormat];
        // Round robin over four slots: the oldest entry made is replaced, however often it was
        // used.
        m_nextFormat = (m_nextFormat + 1) % m_formats.size();
        slot = {true, chars, m_fontsVersion, m_colours.size(), buildFormat(chars)};
        return slot.format;
    }

    QTextCharFormat buildFormat(const CharState& chars) const
    {
        QTextCharFormat format;
        const auto font = m_fonts.find(chars.font);
        if (font != m_fonts.end()) {
            // The character set and pitch byte are kept as the properties of RtfFormat.h, which
            // QTextCharFormat has no field for.
            format.setFontFamilies(QStringList{font->name});
            format.setProperty(Rtf::CharSetProperty, font->charSet);
            format.setProperty(Rtf::PitchFamilyProperty, font->pitchAndFamily);
        }
        // 24 half-points give 12 points.
        format.setFontPointSize(chars.halfPoints / 2.0);
        format.setFontWeight(chars.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(chars.italic);
        format.setFontUnderline(chars.underline);
        // Index 0 and invalid entries leave the foreground unset, so the text keeps the automatic
        // colour.
        if (chars.colour > 0 && chars.colour < int(m_colours.size()) && m_colours[chars.colour].isValid())
            format.setForeground(m_colours[chars.colour]);
        return format;
    }

    const char* m_data;
    const char* m_end;
    QTextCursor& m_cursor;
    std::vector<GroupState> m_groups;
    // Braces opened beyond kMaxDepth and not yet closed.
    int m_overflow = 0;
    int m_skipCount = 0;

    QHash<int, FontEntry> m_fonts;
    int m_fontsVersion = 0; // counts the changes of m_fonts
    int m_codePage = 1252;  // currentCodePage() for the three values below
    // -2 differs from every font, -1 included, so the first call always looks the code page up.
    int m_codePageFont = -2;
    int m_codePageFontsVersion = -1;
    int m_codePageAnsi = -1;
    // The font-table entry being read; m_fontId is its \f number, or -1 when no entry is open.
    FontEntry m_font;
    int m_fontId = -1;
    int m_defaultFont = -1;
    std::vector<QColor> m_colours;
    // Components that an entry does not name stay 0.
    QColor m_colour{0, 0, 0};
    bool m_colourPending = false;

    int m_ansiCodePage = 1252;
    // Undecoded text bytes, all in m_bytesCodePage.
    QByteArray m_bytes;
    int m_bytesCodePage = 1252;
    bool m_bytesForFontName = false;
    QHash<int, std::shared_ptr<QStringDecoder>> m_decoders;

    struct CachedFormat
    {
        bool valid = false;
        CharState chars;
        int fontsVersion = 0;
        size_t colours = 0;
        QTextCharFormat format;
    };
    std::array<CachedFormat, 4> m_formats;
    size_t m_nextFormat = 0;

    // Characters not yet inserted, all in the style m_runState.
    QString m_run;
    CharState m_runState;
    CharState m_paragraphState;
    int m_pendingParagraphs = 0;
    // Chosen once in run() from the cursor's block format.
    bool m_paragraphsInRuns = false;
};

} // namespace

void RtfReader::read(const QByteArray& rtf, QTextCursor& cursor)
{
    // A fresh parser for each call, so no state carries over from one text to the next.
    Parser(rtf, cursor).run();
}

bool RtfReader::looksLikeRtf(const QByteArray& text)
{
    // Tests only the first five bytes; nothing more of the content is checked.
    return text.startsWith("{\\rtf");
}
