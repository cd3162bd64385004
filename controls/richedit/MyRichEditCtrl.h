#pragma once

#include "controls/ThreadSafeWindow.h"
#include "controls/richedit/RichEditTypes.h"

#include <QPoint>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextEdit>

#include <cstdint>

// The article editor. Positions count as in Rich Edit 2.0: every paragraph
// end is one character (there is no LF), and the text ends before the
// document's final paragraph mark. The window text (GetWindowText,
// SetWindowText) separates paragraphs with CR LF; the range text, the
// selected text and the find text use one CR. Every method may be called
// from any thread (it runs on the UI thread, the caller waits).
//
// Notifications are signals, raised on the UI thread and gated by the event
// mask as Rich Edit gates them: change (ENM_CHANGE), selChange
// (ENM_SELCHANGE), hScroll/vScroll (ENM_SCROLL) and dropFiles
// (ENM_DROPFILES); focusGained is always raised. The mask starts empty.
class CMyRichEditCtrl : public ThreadSafeWindow<QTextEdit>
{
    Q_OBJECT

public:
    explicit CMyRichEditCtrl(QWidget* parent = nullptr);
    ~CMyRichEditCtrl() override;

    // The whole content as standard 8-bit RTF (ASCII; no NUL at the end).
    QString GetRTF() const;
    // Replaces the whole content. Reading stops at the first NUL character;
    // the text goes through the ANSI code page first, as it did in the
    // ANSI editor. Clears the undo history; caret at 0.
    void SetRTF(QString rtf);
    // The characters [start, end) (end -1: the end of the text) through the
    // ANSI code page: characters outside Windows-1252 come back as '?'.
    // Positions beyond the text are clipped. end < start (other than -1)
    // throws std::invalid_argument.
    QString GetRangeText(int start, int end) const;
    // The character at pos, through the ANSI code page; 0 at and behind the
    // end of the text.
    wchar_t GetCharAt(int pos) const;

    // Selection [cpMin, cpMax). SetSel: -1 as end means the end of the
    // text, -1 as start collapses the selection to the end position;
    // (0, -1) selects all and (-1, -1) puts the caret at the end.
    void GetSel(long& start, long& end) const;
    CHARRANGE GetSel() const;
    void SetSel(long start, long end);
    void SetSel(const CHARRANGE& range) { SetSel(range.cpMin, range.cpMax); }
    // Replaces the selection (CR LF, CR or LF each make one paragraph end).
    // Text that begins as RTF ("{\rtf") is read as RTF. Without canUndo the
    // edit is not undoable and the undo history is emptied.
    void ReplaceSel(const QString& text, bool canUndo = false);
    QString GetSelText() const;   // paragraph ends as CR
    int GetSelectionType() const; // SEL_EMPTY or SEL_TEXT
    // Hides or shows the selection highlight (the selection stays).
    void HideSelection(bool hide, bool permanent = false);

    // Paragraphs separated by CR LF. A text that begins as RTF is read as
    // RTF. Setting clears the undo history and puts the caret at 0.
    QString GetWindowText() const;
    void SetWindowText(const QString& text);

    // Character format of the selection (of the insertion point when the
    // selection is empty). Get returns the mask of the attributes that are
    // the same over the whole selection; Set applies the masked ones.
    std::uint32_t GetSelectionCharFormat(CHARFORMATW& format) const;
    bool SetSelectionCharFormat(const CHARFORMATW& format);
    // The format of text that has no format of its own.
    std::uint32_t GetDefaultCharFormat(CHARFORMATW& format) const;
    bool SetDefaultCharFormat(const CHARFORMATW& format);
    // The format that GetRTF writes for text set with SetWindowText and then
    // given each of `applied` in turn with SetSelectionCharFormat (none: the
    // format of text without a format of its own).
    QTextCharFormat WrittenFormatOf(const QList<CHARFORMATW>& applied) const;

    std::uint32_t GetEventMask() const;
    std::uint32_t SetEventMask(std::uint32_t mask); // returns the previous mask
    // True while selChange reports a caret move that the user's edit of the
    // text made (typing, Backspace, Delete, a paste or drop, the Edit
    // commands Cut, Paste, Delete and Undo), false for every other move.
    bool SelChangeFromEdit() const { return m_bSelChangeFromEdit; }
    // Read-only stops the user's edits; the methods here still edit.
    void SetReadOnly(bool readOnly = true);
    // Off: the editor neither paints nor lays its text out until it is
    // switched on again, which lays it out once and shows the caret. A run
    // that selects and formats word after word switches it off: laid out,
    // every format change moves all the lines after it, and a shown editor
    // paints after every change.
    void SetRedraw(bool redraw);

    // Finds ft.lpstrText in ft.chrg (cpMax -1: the end). The text goes
    // through the ANSI code page as in the ANSI editor. FR_DOWN searches
    // forward from cpMin, otherwise backward from cpMin down to cpMax;
    // FR_WHOLEWORD wants no letter, digit or '_' on either side;
    // FR_MATCHCASE compares case-sensitively. Returns the match's start
    // (also in ft.chrgText) or -1.
    long FindText(std::uint32_t flags, FINDTEXTEXW& ft) const;

    // Clipboard and undo; they work on a read-only editor too, as the
    // messages did. Copies carry RTF ("text/rtf") besides plain text.
    void Copy();
    void Cut();
    void Paste();
    void Clear(); // deletes the selection
    bool Undo();
    bool CanUndo() const;
    bool CanPaste() const;
    void EmptyUndoBuffer();

    // Top-left of the character at pos in the control's client coordinates.
    QPoint PosFromChar(int pos) const;

signals:
    void change();
    void selChange();
    void hScroll();
    void vScroll();
    void dropFiles(const QStringList& paths);
    void focusGained();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    class Quiet; // holds notifications back while a method edits
    enum class EditOrigin {
        Program,
        User
    };

    int textLength() const;
    QTextCharFormat resolved(const QTextCharFormat& format) const;
    // The colour that CFE_AUTOCOLOR stands for in SetSelectionCharFormat.
    QColor automaticColour() const;
    void replaceAll(const QString& text);
    void insertPlain(QTextCursor& cursor, const QString& text);
    void insertMime(QTextCursor& cursor, const QMimeData* source);
    void applyDefaultFormat();
    void updateSelectionHighlight();
    void onSelectionMaybeChanged();
    void onContentsChanged();
    // The text as FindText searches it (paragraph ends as CR), kept from one
    // search to the next while no character changes: the reserved-word
    // highlighting searches again after every match it colours.
    const QString& searchedText() const;
    void onContentsChange();
    bool acceptsDroppedFiles(const QMimeData* data) const;
    // A drag of files is the owner's: the event mask says whether it may
    // drop; false when the drag carries no files.
    bool answerFileDrag(QDragMoveEvent* event) const;

    std::uint32_t m_eventMask = ENM_NONE;
    QTextCharFormat m_defaultFormat;
    CHARRANGE m_lastSel;
    bool m_bHideSelection = false;
    int m_nQuiet = 0;
    bool m_bChangedWhileQuiet = false;
    bool m_bUserEditWhileQuiet = false;
    bool m_bSelChangeFromEdit = false;
    mutable QString m_searchedText;
    mutable bool m_bSearchedTextValid = false;
    bool m_bMergingFormat = false; // a format merge changes no character
    bool m_bRedrawOff = false;
    QSizeF m_redrawPageSize; // the page size to lay the text out in again
};
