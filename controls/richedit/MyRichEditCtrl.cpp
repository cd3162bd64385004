/*
 * Gives a QTextEdit the interface of a Windows Rich Edit control: character positions, CHARRANGE
 * selections, CHARFORMATW formats, an event mask that gates the change, selection, scroll and
 * drop-files signals, RTF through RtfReader and RtfWriter, and text as it would look after an ANSI
 * round trip. Public methods do their work through UiThread::call. Methods that edit hold a Quiet
 * guard, which counts nesting and, when the outermost one ends, raises change once and checks the
 * selection once. m_defaultFormat, completed by resolved(), is the base of every reported format
 * and of written RTF. Find searches a cached copy of the text, which any change of content
 * invalidates except a format merge.
 */
#include "controls/richedit/MyRichEditCtrl.h"

#include "controls/richedit/RtfFormat.h"
#include "controls/richedit/RtfReader.h"
#include "controls/richedit/RtfWriter.h"
#include "platform/AnsiCodePage.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QUrl>

#include <algorithm>
#include <stdexcept>

namespace {

// The clipboard and drag format for RTF, used by copy, paste and CanPaste.
const QString kRtfMime = QStringLiteral("text/rtf");

// text as the ANSI editor handed it back: characters outside the code page
// become '?'.
QString AnsiRoundTrip(const QString& text)
{
    return AnsiBytesToWide(WideToAnsi(text));
}

// Positions keep their meaning; only the separators change.
QString withRichEditBreaks(QString text)
{
    text.replace(QChar::ParagraphSeparator, u'\r');
    text.replace(QChar::LineSeparator, u'\v');
    return text;
}

bool isFindWordChar(QChar ch)
{
    // Word characters for FR_WHOLEWORD: "cat" inside "cat_1" is not a whole word, inside "cat-1"
    // it is.
    return ch.isLetterOrNumber() || ch == u'_';
}

QString familyOf(const QTextCharFormat& format)
{
    const QStringList families = format.fontFamilies().toStringList();
    // Only the first family counts; a format without families gives an empty name.
    return families.isEmpty() ? QString() : families.first();
}

// The masked attributes of a CHARFORMATW as a format to merge.
QTextCharFormat toTextFormat(const CHARFORMATW& cf, const QColor& autoColour)
{
    // Only masked attributes are set, so merging the result leaves every other attribute of the
    // text as it was.
    QTextCharFormat format;
    if (cf.dwMask & CFM_BOLD)
        format.setFontWeight(cf.dwEffects & CFE_BOLD ? QFont::Bold : QFont::Normal);
    if (cf.dwMask & CFM_ITALIC)
        format.setFontItalic(cf.dwEffects & CFE_ITALIC);
    if (cf.dwMask & CFM_UNDERLINE)
        format.setFontUnderline(cf.dwEffects & CFE_UNDERLINE);
    // CFE_AUTOCOLOR takes the given automatic colour instead of crTextColor.
    if (cf.dwMask & CFM_COLOR)
        format.setForeground(cf.dwEffects & CFE_AUTOCOLOR ? autoColour : ToQColor(cf.crTextColor));
    // yHeight is in twips, 20 to the point: 240 gives 12 pt; a height of zero or less leaves the
    // size alone.
    if ((cf.dwMask & CFM_SIZE) && cf.yHeight > 0)
        format.setFontPointSize(cf.yHeight / 20.0);
    if (cf.dwMask & CFM_FACE) {
        format.setFontFamilies(QStringList{cf.faceName()});
        // Pitch and charset have no QTextCharFormat field, so they travel as custom properties
        // that toCharFormat reads back.
        format.setProperty(Rtf::PitchFamilyProperty, int(cf.bPitchAndFamily));
    }
    if (cf.dwMask & CFM_CHARSET)
        format.setProperty(Rtf::CharSetProperty, int(cf.bCharSet));
    return format;
}

// Every attribute this translation handles; toCharFormat reports all of them and sameAttributes
// clears the ones that differ.
constexpr std::uint32_t kAllAttributes =
    CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_COLOR | CFM_SIZE | CFM_FACE | CFM_CHARSET;

CHARFORMATW toCharFormat(const QTextCharFormat& format)
{
    CHARFORMATW cf;
    cf.dwMask = kAllAttributes;
    // DemiBold and heavier count as bold.
    if (format.fontWeight() >= QFont::DemiBold)
        cf.dwEffects |= CFE_BOLD;
    if (format.fontItalic())
        cf.dwEffects |= CFE_ITALIC;
    if (format.fontUnderline())
        cf.dwEffects |= CFE_UNDERLINE;
    // A format with no brush, or no foreground at all, reports the automatic colour.
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        cf.crTextColor = ToColorRef(format.foreground().color());
    else
        cf.dwEffects |= CFE_AUTOCOLOR;
    // Points back to twips, rounded: 10.5 pt gives 210.
    cf.yHeight = std::int32_t(std::lround(format.fontPointSize() * 20));
    cf.setFaceName(familyOf(format));
    // intProperty gives 0 when the property was never set.
    cf.bCharSet = std::uint8_t(format.intProperty(Rtf::CharSetProperty));
    cf.bPitchAndFamily = std::uint8_t(format.intProperty(Rtf::PitchFamilyProperty));
    return cf;
}

// Clears the mask bits of the attributes in which b differs from a.
std::uint32_t sameAttributes(const CHARFORMATW& a, const CHARFORMATW& b)
{
    std::uint32_t mask = kAllAttributes;
    // The bits set here are the effects in which the two formats disagree.
    const std::uint32_t effects = a.dwEffects ^ b.dwEffects;
    if (effects & CFE_BOLD)
        mask &= ~CFM_BOLD;
    if (effects & CFE_ITALIC)
        mask &= ~CFM_ITALIC;
    if (effects & CFE_UNDERLINE)
        mask &= ~CFM_UNDERLINE;
    // Colour differs when only one is automatic or when the stored colours differ.
    if ((effects & CFE_AUTOCOLOR) || a.crTextColor != b.crTextColor)
        mask &= ~CFM_COLOR;
    if (a.yHeight != b.yHeight)
        mask &= ~CFM_SIZE;
    if (a.faceName() != b.faceName() || a.bPitchAndFamily != b.bPitchAndFamily)
        mask &= ~CFM_FACE;
    if (a.bCharSet != b.bCharSet)
        mask &= ~CFM_CHARSET;
    return mask;
}

} // namespace

// Holds the editor's notifications back while one of its methods or one of
// the user's edits works, then raises each at most once, as one message of
// the old control did. The selection change that follows a user's edit of
// the text says so (SelChangeFromEdit).
class CMyRichEditCtrl::Quiet
{
public:
    explicit Quiet(CMyRichEditCtrl& edit, EditOrigin origin = EditOrigin::Program)
        : m_edit(edit)
    {
        // Nested guards only raise the count; the outermost one's destructor does the reporting.
        ++m_edit.m_nQuiet;
        if (origin == EditOrigin::User)
            m_edit.m_bUserEditWhileQuiet = true;
    }
    ~Quiet()
    {
        // Inner guards end here, so their edits are reported once, with the outermost.
        if (--m_edit.m_nQuiet > 0)
            return;
        // Both flags are reset for the next quiet run whatever is emitted.
        const bool changed = std::exchange(m_edit.m_bChangedWhileQuiet, false);
        const bool byUser = std::exchange(m_edit.m_bUserEditWhileQuiet, false);
        if (changed && (m_edit.m_eventMask & ENM_CHANGE))
            emit m_edit.change();
        // Set only during the selection check, so a selChange handler can tell that the text was
        // edited by the user; cleared again right after.
        m_edit.m_bSelChangeFromEdit = changed && byUser;
        // Selection signals were dropped while quiet, so the current selection is compared with
        // the last one reported.
        m_edit.onSelectionMaybeChanged();
        m_edit.m_bSelChangeFromEdit = false;
    }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

private:
    CMyRichEditCtrl& m_edit;
};

CMyRichEditCtrl::CMyRichEditCtrl(QWidget* parent)
    : ThreadSafeWindow<QTextEdit>(parent)
{
    setAcceptRichText(true);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // Rich Edit has no menu of its own: a right click is the owner's
    // (customContextMenuRequested).
    setContextMenuPolicy(Qt::CustomContextMenu);
    // Both signals go to one handler, which reports only a real change of the range.
    connect(this, &QTextEdit::cursorPositionChanged, this, &CMyRichEditCtrl::onSelectionMaybeChanged);
    connect(this, &QTextEdit::selectionChanged, this, &CMyRichEditCtrl::onSelectionMaybeChanged);
    // contentsChanged drives the change notification; contentsChange only invalidates the find
    // cache.
    connect(document(), &QTextDocument::contentsChanged, this, &CMyRichEditCtrl::onContentsChanged);
    connect(document(), &QTextDocument::contentsChange, this, &CMyRichEditCtrl::onContentsChange);
    // Scroll notifications come from scroll bar actions, and only with ENM_SCROLL in the mask.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] {
        if (m_eventMask & ENM_SCROLL)
            emit vScroll();
    });
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, [this] {
        if (m_eventMask & ENM_SCROLL)
            emit hScroll();
    });
}

CMyRichEditCtrl::~CMyRichEditCtrl() = default;

// ---- RTF and text ---------------------------------------------------------

QString CMyRichEditCtrl::GetRTF() const
{
    // The resolved default format is the RTF's base, so text with no explicit format is written
    // with the editor's font and size; the writer's bytes map one to one onto characters.
    return UiThread::call([this] { return QString::fromLatin1(RtfWriter(resolved({})).write(*document())); });
}

void CMyRichEditCtrl::SetRTF(QString rtf)
{
    // Everything from the first NUL on is dropped before the text becomes ANSI bytes for the
    // reader.
    const qsizetype nul = rtf.indexOf(QChar(0));
    if (nul >= 0)
        rtf.truncate(nul);
    const QByteArray bytes = WideToAnsi(rtf);
    UiThread::call([this, &bytes] {
        Quiet quiet(*this);
        // Undo is off while the document is rebuilt, so loading is no undoable step; the caret
        // then goes to the start.
        document()->setUndoRedoEnabled(false);
        document()->clear();
        QTextCursor cursor(document());
        RtfReader::read(bytes, cursor);
        document()->setUndoRedoEnabled(true);
        setTextCursor(QTextCursor(document()));
    });
}

int CMyRichEditCtrl::textLength() const
{
    // characterCount counts the final paragraph separator, which is no text position: an empty
    // document gives 1 - 1 = 0.
    return document()->characterCount() - 1;
}

QString CMyRichEditCtrl::GetRangeText(int start, int end) const
{
    // -1 for the end means the end of the text; any other end before the start throws before the
    // UI thread is asked.
    if (end != -1 && end < start)
        throw std::invalid_argument("GetRangeText: the range ends before it starts");
    return UiThread::call([this, start, end] {
        const int length = textLength();
        // Out-of-range ends are clamped: with 10 characters, (-5, 100) reads 0 to 10.
        const int s = std::clamp(start, 0, length);
        const int e = end == -1 ? length : std::clamp(end, s, length);
        if (s == e)
            return QString();
        QTextCursor cursor(document());
        cursor.setPosition(s);
        cursor.setPosition(e, QTextCursor::KeepAnchor);
        // Paragraph breaks become \r, so the result has one character per position; the ANSI round
        // trip turns characters outside the code page into '?'.
        QString text = AnsiRoundTrip(withRichEditBreaks(cursor.selectedText()));
        const qsizetype nul = text.indexOf(QChar(0));
        if (nul >= 0)
            text.truncate(nul);
        return text;
    });
}

wchar_t CMyRichEditCtrl::GetCharAt(int pos) const
{
    return UiThread::call([this, pos] {
        // Positions below 0 or at and past the length give 0; the final separator is not a
        // character.
        if (pos < 0 || pos >= textLength())
            return wchar_t(0);
        // Mapped like GetRangeText, so a paragraph break reads as '\r' and a character outside the
        // code page as '?'.
        const QString one = AnsiRoundTrip(withRichEditBreaks(QString(document()->characterAt(pos))));
        return wchar_t(one.at(0).unicode());
    });
}

QString CMyRichEditCtrl::GetWindowText() const
{
    return UiThread::call([this] {
        QString text;
        text.reserve(document()->characterCount() + document()->blockCount());
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            // Breaks here are \r\n, two characters where positions count one, so the text is
            // longer than textLength by one per paragraph break.
            if (block != document()->begin())
                text += QStringLiteral("\r\n");
            text += block.text();
        }
        text.replace(QChar::LineSeparator, u'\v');
        return text;
    });
}

void CMyRichEditCtrl::SetWindowText(const QString& text)
{
    UiThread::call([this, &text] { replaceAll(text); });
}

void CMyRichEditCtrl::replaceAll(const QString& text)
{
    // Text that starts like RTF is loaded as RTF; anything else as plain text.
    if (RtfReader::looksLikeRtf(text.left(5).toLatin1())) {
        SetRTF(text);
        return;
    }
    Quiet quiet(*this);
    // Same rebuild as SetRTF: no undo step, one change notification, caret at the start.
    document()->setUndoRedoEnabled(false);
    document()->clear();
    QTextCursor cursor(document());
    insertPlain(cursor, text);
    document()->setUndoRedoEnabled(true);
    setTextCursor(QTextCursor(document()));
}

void CMyRichEditCtrl::insertPlain(QTextCursor& cursor, const QString& text)
{
    QString normalised = text;
    // The order matters: \r\n first so it makes one break, then lone \r, then \v becomes a line
    // break and \n a paragraph: "a\r\nb\rc" gives three paragraphs.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(u'\r', u'\n');
    normalised.replace(u'\v', QChar::LineSeparator);
    normalised.replace(u'\n', QChar::ParagraphSeparator);
    cursor.insertText(normalised);
}

// ---- Selection ------------------------------------------------------------

void CMyRichEditCtrl::GetSel(long& start, long& end) const
{
    const CHARRANGE range = GetSel();
    start = range.cpMin;
    end = range.cpMax;
}

CHARRANGE CMyRichEditCtrl::GetSel() const
{
    return UiThread::call([this] {
        const QTextCursor cursor = textCursor();
        // selectionStart is never after selectionEnd, whichever way the user dragged.
        return CHARRANGE{cursor.selectionStart(), cursor.selectionEnd()};
    });
}

void CMyRichEditCtrl::SetSel(long start, long end)
{
    UiThread::call([this, start, end] {
        const long length = textLength();
        // An end below 0 or past the text means the end; a start below 0 collapses to the end:
        // SetSel(0, -1) selects all, SetSel(-1, 0) puts the caret at the end.
        const long e = (end < 0 || end > length) ? length : end;
        const long s = start < 0 ? e : std::min(start, length);
        QTextCursor cursor(document());
        cursor.setPosition(int(s));
        cursor.setPosition(int(e), QTextCursor::KeepAnchor);
        setTextCursor(cursor);
    });
}

void CMyRichEditCtrl::ReplaceSel(const QString& text, bool canUndo)
{
    UiThread::call([this, &text, canUndo] {
        Quiet quiet(*this);
        // Without canUndo the stack is off for this insertion and on again afterwards.
        if (!canUndo)
            document()->setUndoRedoEnabled(false);
        QTextCursor cursor = textCursor();
        // One edit block makes removal and insertion a single undo step.
        cursor.beginEditBlock();
        cursor.removeSelectedText();
        if (RtfReader::looksLikeRtf(text.left(5).toLatin1())) {
            const qsizetype nul = text.indexOf(QChar(0));
            // RTF is read only up to the first NUL, as in SetRTF.
            RtfReader::read(WideToAnsi(nul < 0 ? text : text.left(nul)), cursor);
        } else {
            insertPlain(cursor, text);
        }
        cursor.endEditBlock();
        if (!canUndo)
            document()->setUndoRedoEnabled(true);
        // The caret ends after the inserted text.
        setTextCursor(cursor);
    });
}

QString CMyRichEditCtrl::GetSelText() const
{
    // Unlike GetRangeText there is no ANSI round trip and no cut at NUL.
    return UiThread::call([this] { return withRichEditBreaks(textCursor().selectedText()); });
}

int CMyRichEditCtrl::GetSelectionType() const
{
    return UiThread::call([this] { return textCursor().hasSelection() ? SEL_TEXT : SEL_EMPTY; });
}

void CMyRichEditCtrl::HideSelection(bool hide, bool /*permanent*/)
{
    UiThread::call([this, hide] {
        // Hiding makes the highlight transparent and highlighted text the plain text colour;
        // showing takes both back from the application palette.
        m_bHideSelection = hide;
        updateSelectionHighlight();
    });
}

void CMyRichEditCtrl::updateSelectionHighlight()
{
    QPalette pal = palette();
    const QPalette standard = QApplication::palette(this);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        if (m_bHideSelection) {
            pal.setColor(group, QPalette::Highlight, Qt::transparent);
            pal.setColor(group, QPalette::HighlightedText, pal.color(group, QPalette::Text));
        } else {
            pal.setColor(group, QPalette::Highlight, standard.color(group, QPalette::Highlight));
            pal.setColor(group, QPalette::HighlightedText, standard.color(group, QPalette::HighlightedText));
        }
    }
    setPalette(pal);
}

// ---- Character formats ----------------------------------------------------

QTextCharFormat CMyRichEditCtrl::resolved(const QTextCharFormat& format) const
{
    // Unset family and size come from the document's default font, and 12 pt when that font's
    // pointSizeF is not positive; the given format then overrides.
    QTextCharFormat result = m_defaultFormat;
    if (!result.hasProperty(QTextFormat::FontFamilies))
        result.setFontFamilies(QStringList{document()->defaultFont().family()});
    if (!result.hasProperty(QTextFormat::FontPointSize)) {
        const double points = document()->defaultFont().pointSizeF();
        result.setFontPointSize(points > 0 ? points : 12.0);
    }
    result.merge(format);
    return result;
}

std::uint32_t CMyRichEditCtrl::GetSelectionCharFormat(CHARFORMATW& format) const
{
    format = UiThread::call([this] {
        const QTextCursor cursor = textCursor();
        const int s = cursor.selectionStart();
        const int e = cursor.selectionEnd();
        bool any = false;
        CHARFORMATW result;
        // Walks the fragments of every block that overlaps [s, e).
        for (QTextBlock block = document()->findBlock(s); block.isValid() && block.position() < e;
             block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                // Fragments ending at or before s are skipped; the first one starting at or after
                // e ends the block.
                if (fragment.position() + fragment.length() <= s)
                    continue;
                if (fragment.position() >= e)
                    break;
                const CHARFORMATW cf = toCharFormat(resolved(fragment.charFormat()));
                if (!any) {
                    result = cf;
                    any = true;
                } else {
                    // The mask keeps only attributes equal across all fragments: bold and normal
                    // text together clear CFM_BOLD.
                    result.dwMask &= sameAttributes(result, cf);
                }
            }
        }
        // An empty selection reports the format at the caret, with the full mask.
        if (!any)
            result = toCharFormat(resolved(cursor.charFormat()));
        return result;
    });
    return format.dwMask;
}

bool CMyRichEditCtrl::SetSelectionCharFormat(const CHARFORMATW& format)
{
    return UiThread::call([this, &format] {
        Quiet quiet(*this);
        // Only the masked attributes are merged; automatic colour becomes the current default
        // colour.
        const QTextCharFormat merge = toTextFormat(format, automaticColour());
        QTextCursor cursor = textCursor();
        if (cursor.hasSelection()) {
            // m_bMergingFormat tells onContentsChange that only formats change, so the find cache
            // stays valid.
            const QScopedValueRollback merging(m_bMergingFormat, true);
            cursor.mergeCharFormat(merge);
        } else
            mergeCurrentCharFormat(merge);
        return true;
    });
}

QColor CMyRichEditCtrl::automaticColour() const
{
    // The default format's colour when it has one, else the palette's text colour.
    const QTextCharFormat defaults = resolved({});
    return defaults.foreground().style() != Qt::NoBrush ? defaults.foreground().color()
                                                        : palette().color(QPalette::Text);
}

QTextCharFormat CMyRichEditCtrl::WrittenFormatOf(const QList<CHARFORMATW>& applied) const
{
    return UiThread::call([this, &applied] {
        // Plain text set into the editor has no format of its own; each
        // selection format merges into what the text has.
        const QColor autoColour = automaticColour();
        QTextCharFormat format;
        for (const CHARFORMATW& cf : applied)
            format.merge(toTextFormat(cf, autoColour));
        return resolved(format);
    });
}

std::uint32_t CMyRichEditCtrl::GetDefaultCharFormat(CHARFORMATW& format) const
{
    // Always all attributes, so the mask is kAllAttributes.
    format = UiThread::call([this] { return toCharFormat(resolved({})); });
    return format.dwMask;
}

bool CMyRichEditCtrl::SetDefaultCharFormat(const CHARFORMATW& format)
{
    return UiThread::call([this, &format] {
        // An automatic colour is stored as the palette's text colour of this moment.
        m_defaultFormat.merge(toTextFormat(format, palette().color(QPalette::Text)));
        applyDefaultFormat();
        return true;
    });
}

void CMyRichEditCtrl::applyDefaultFormat()
{
    // Both the widget and the document get the font, so new text and the default format agree.
    QFont font = document()->defaultFont();
    const QString family = familyOf(m_defaultFormat);
    if (!family.isEmpty())
        font.setFamilies(QStringList{family});
    if (m_defaultFormat.hasProperty(QTextFormat::FontPointSize))
        font.setPointSizeF(m_defaultFormat.fontPointSize());
    if (m_defaultFormat.hasProperty(QTextFormat::FontWeight))
        font.setWeight(QFont::Weight(m_defaultFormat.fontWeight()));
    if (m_defaultFormat.hasProperty(QTextFormat::FontItalic))
        font.setItalic(m_defaultFormat.fontItalic());
    if (m_defaultFormat.hasProperty(QTextFormat::FontUnderline))
        font.setUnderline(m_defaultFormat.fontUnderline());
    setFont(font);
    document()->setDefaultFont(font);
    // A changed text colour also updates a hidden selection's text colour.
    if (m_defaultFormat.hasProperty(QTextFormat::ForegroundBrush)) {
        QPalette pal = palette();
        pal.setColor(QPalette::Text, m_defaultFormat.foreground().color());
        setPalette(pal);
        updateSelectionHighlight();
    }
}

// ---- Event mask and notifications -----------------------------------------

std::uint32_t CMyRichEditCtrl::GetEventMask() const
{
    return UiThread::call([this] { return m_eventMask; });
}

std::uint32_t CMyRichEditCtrl::SetEventMask(std::uint32_t mask)
{
    // Gives back the previous mask.
    return UiThread::call([this, mask] { return std::exchange(m_eventMask, mask); });
}

void CMyRichEditCtrl::onSelectionMaybeChanged()
{
    // Quiet's destructor checks again once the outermost guard ends.
    if (m_nQuiet > 0)
        return;
    const QTextCursor cursor = textCursor();
    const CHARRANGE now{cursor.selectionStart(), cursor.selectionEnd()};
    // Only a different range is reported; moving nowhere raises nothing.
    if (now.cpMin == m_lastSel.cpMin && now.cpMax == m_lastSel.cpMax)
        return;
    m_lastSel = now;
    // The new selection is recorded even while the notification is off, so
    // that switching it on again reports no stale change.
    if (m_eventMask & ENM_SELCHANGE)
        emit selChange();
}

void CMyRichEditCtrl::onContentsChanged()
{
    if (m_nQuiet > 0) {
        // Noted for the outermost Quiet, which raises change once.
        m_bChangedWhileQuiet = true;
        return;
    }
    if (m_eventMask & ENM_CHANGE)
        emit change();
}

void CMyRichEditCtrl::SetRedraw(bool redraw)
{
    UiThread::call([this, redraw] {
        // Asking for the current state does nothing, so the saved page size is never overwritten.
        if (redraw == !m_bRedrawOff)
            return;
        m_bRedrawOff = !redraw;
        // A document without a page size is not laid out (the editor sets
        // the page size again when it is resized).
        constexpr QSizeF kNoLayout(0, 0);
        if (m_bRedrawOff) {
            setUpdatesEnabled(false);
            // The page size is kept to restore it when drawing resumes.
            m_redrawPageSize = document()->pageSize();
            document()->setPageSize(kNoLayout);
            return;
        }
        // A page size set while off, as by a resize, is kept.
        if (document()->pageSize() == kNoLayout)
            document()->setPageSize(m_redrawPageSize);
        setUpdatesEnabled(true);
        ensureCursorVisible();
    });
}

void CMyRichEditCtrl::onContentsChange()
{
    // Any change of content except a format merge makes the find cache stale.
    if (!m_bMergingFormat)
        m_bSearchedTextValid = false;
}

void CMyRichEditCtrl::SetReadOnly(bool readOnly)
{
    UiThread::call([this, readOnly] {
        setReadOnly(readOnly);
        // Read-only keeps selection and caret movement by mouse and keyboard; setReadOnly(false)
        // gives editing back.
        if (readOnly) // the caret still moves, as in a read-only rich edit
            setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    });
}

// ---- Find -----------------------------------------------------------------

long CMyRichEditCtrl::FindText(std::uint32_t flags, FINDTEXTEXW& ft) const
{
    // The needle gets the same ANSI round trip as the text it is compared with.
    const QString needle = AnsiRoundTrip(ft.lpstrText);
    const CHARRANGE found = UiThread::call([this, flags, &ft, &needle] {
        const QString& text = searchedText();
        const long length = textLength();
        // A bound below 0 or past the text means the end.
        const auto clampPos = [length](long p) { return (p < 0 || p > length) ? length : p; };
        const Qt::CaseSensitivity cs = flags & FR_MATCHCASE ? Qt::CaseSensitive : Qt::CaseInsensitive;
        const auto wholeWord = [&](long at) {
            const long after = at + long(needle.size());
            // Neither neighbour may be a word character: "cat" at 2 in "a cat." matches, in "a
            // cats" it does not.
            return (at == 0 || !isFindWordChar(text.at(at - 1))) &&
                (after >= length || !isFindWordChar(text.at(after)));
        };
        const long n = long(needle.size());
        // An empty needle finds nothing.
        if (n == 0)
            return CHARRANGE{-1, -1};
        if (flags & FR_DOWN) {
            // Downward: from cpMin to cpMax, and a match must end at or before the upper bound.
            const long from = std::max(0L, ft.chrg.cpMin);
            const long to = clampPos(ft.chrg.cpMax);
            for (long at = from; at + n <= to;) {
                at = long(text.indexOf(needle, at, cs));
                if (at < 0 || at + n > to)
                    break;
                if (!(flags & FR_WHOLEWORD) || wholeWord(at))
                    return CHARRANGE{at, at + n};
                // After a failed whole-word test the search resumes one character on.
                ++at;
            }
        } else {
            // Upward: from cpMin back to cpMax (-1 means 0); starting at from - n keeps a match
            // within from: from 10 and a 3-character needle start at 7.
            const long from = clampPos(ft.chrg.cpMin);
            const long to = std::max(0L, ft.chrg.cpMax == -1 ? 0L : ft.chrg.cpMax);
            for (long at = from - n; at >= to;) {
                at = long(text.lastIndexOf(needle, at, cs));
                if (at < to)
                    break;
                if (!(flags & FR_WHOLEWORD) || wholeWord(at))
                    return CHARRANGE{at, at + n};
                --at;
            }
        }
        return CHARRANGE{-1, -1};
    });
    // chrgText gets the match, or -1 to -1; the return value is its start.
    ft.chrgText = found;
    return found.cpMin;
}

const QString& CMyRichEditCtrl::searchedText() const
{
    if (!m_bSearchedTextValid) {
        // Rebuilt only when stale; separators are mapped so indices equal positions.
        m_searchedText = withRichEditBreaks(document()->toRawText());
        m_bSearchedTextValid = true;
    }
    return m_searchedText;
}

// ---- Clipboard and undo ---------------------------------------------------

QMimeData* CMyRichEditCtrl::createMimeDataFromSelection() const
{
    // The base data plus RTF of the selection, written from a copy of it in a temporary document.
    QMimeData* data = QTextEdit::createMimeDataFromSelection();
    const QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        QTextDocument selection;
        QTextCursor(&selection).insertFragment(cursor.selection());
        data->setData(kRtfMime, RtfWriter(resolved({})).write(selection));
    }
    return data;
}

bool CMyRichEditCtrl::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasFormat(kRtfMime) || QTextEdit::canInsertFromMimeData(source);
}

void CMyRichEditCtrl::insertFromMimeData(const QMimeData* source)
{
    // Pastes and drops both come here; a read-only editor takes neither.
    if (isReadOnly())
        return; // the user's paste into a read-only editor
    // Marked as the user's edit, so the following selection change is reported as one from an
    // edit.
    Quiet userEdit(*this, EditOrigin::User);
    QTextCursor cursor = textCursor();
    insertMime(cursor, source);
    setTextCursor(cursor);
}

void CMyRichEditCtrl::insertMime(QTextCursor& cursor, const QMimeData* source)
{
    if (source == nullptr)
        return;
    // Nested in the caller's Quiet, so edit block and notifications end together.
    Quiet quiet(*this);
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // RTF before HTML before plain text.
    if (source->hasFormat(kRtfMime))
        RtfReader::read(source->data(kRtfMime), cursor);
    else if (source->hasHtml())
        cursor.insertFragment(QTextDocumentFragment::fromHtml(source->html(), document()));
    else if (source->hasText())
        insertPlain(cursor, source->text());
    cursor.endEditBlock();
}

void CMyRichEditCtrl::Copy()
{
    UiThread::call([this] { copy(); });
}

void CMyRichEditCtrl::Cut()
{
    UiThread::call([this] {
        if (!textCursor().hasSelection())
            return;
        // One guard spans copy and removal, so the cut raises one change.
        Quiet userEdit(*this, EditOrigin::User);
        copy();
        Clear();
    });
}

void CMyRichEditCtrl::Paste()
{
    UiThread::call([this] {
        Quiet userEdit(*this, EditOrigin::User);
        QTextCursor cursor = textCursor();
        insertMime(cursor, QApplication::clipboard()->mimeData());
        setTextCursor(cursor);
    });
}

void CMyRichEditCtrl::Clear()
{
    UiThread::call([this] {
        Quiet userEdit(*this, EditOrigin::User);
        QTextCursor cursor = textCursor();
        cursor.removeSelectedText();
        setTextCursor(cursor);
    });
}

bool CMyRichEditCtrl::Undo()
{
    return UiThread::call([this] {
        // False when nothing can be undone, without notifications.
        if (!document()->isUndoAvailable())
            return false;
        Quiet userEdit(*this, EditOrigin::User);
        undo();
        return true;
    });
}

bool CMyRichEditCtrl::CanUndo() const
{
    return UiThread::call([this] { return document()->isUndoAvailable(); });
}

bool CMyRichEditCtrl::CanPaste() const
{
    return UiThread::call([this] {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        // The same formats insertMime can insert.
        return data != nullptr && (data->hasFormat(kRtfMime) || data->hasHtml() || data->hasText());
    });
}

void CMyRichEditCtrl::EmptyUndoBuffer()
{
    UiThread::call([this] { document()->clearUndoRedoStacks(); });
}

QPoint CMyRichEditCtrl::PosFromChar(int pos) const
{
    return UiThread::call([this, pos] {
        QTextCursor cursor(document());
        // The position is clamped to the text; the caret rectangle is in viewport coordinates,
        // mapped to the editor's.
        cursor.setPosition(std::clamp(pos, 0, textLength()));
        return viewport()->mapTo(this, cursorRect(cursor).topLeft());
    });
}

// ---- Keys, focus and dropped files ----------------------------------------

void CMyRichEditCtrl::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept(); // Esc neither edits nor closes the dialog
        return;
    }
    // Typing is the user's edit.
    Quiet userEdit(*this, EditOrigin::User);
    QTextEdit::keyPressEvent(event);
}

void CMyRichEditCtrl::inputMethodEvent(QInputMethodEvent* event)
{
    Quiet userEdit(*this, EditOrigin::User);
    QTextEdit::inputMethodEvent(event);
}

void CMyRichEditCtrl::focusInEvent(QFocusEvent* event)
{
    QTextEdit::focusInEvent(event);
    emit focusGained();
}

bool CMyRichEditCtrl::acceptsDroppedFiles(const QMimeData* data) const
{
    if (!data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    // Only when every URL is a local file; any other drag goes to the text editor.
    return std::all_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

bool CMyRichEditCtrl::answerFileDrag(QDragMoveEvent* event) const
{
    if (!acceptsDroppedFiles(event->mimeData()))
        return false;
    // True means the file drag is settled here, accepted or not, so the base never inserts paths
    // as text.
    if (m_eventMask & ENM_DROPFILES)
        event->acceptProposedAction();
    else
        event->ignore();
    return true;
}

void CMyRichEditCtrl::dragEnterEvent(QDragEnterEvent* event)
{
    if (!answerFileDrag(event))
        QTextEdit::dragEnterEvent(event);
}

void CMyRichEditCtrl::dragMoveEvent(QDragMoveEvent* event)
{
    if (!answerFileDrag(event))
        QTextEdit::dragMoveEvent(event);
}

void CMyRichEditCtrl::dropEvent(QDropEvent* event)
{
    if (!acceptsDroppedFiles(event->mimeData())) {
        QTextEdit::dropEvent(event);
        return;
    }
    // The owner decides what a dropped file means; the editor never takes it.
    event->acceptProposedAction();
    // Accepted in any case, but reported only with ENM_DROPFILES.
    if (m_eventMask & ENM_DROPFILES) {
        QStringList paths;
        for (const QUrl& url : event->mimeData()->urls())
            paths << url.toLocalFile();
        emit dropFiles(paths);
    }
}
