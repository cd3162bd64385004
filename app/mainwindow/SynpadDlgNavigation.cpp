// The article editors: the word rule on the article editor, the selection
// handler that places the synonym picker, focus, scrolling, the
// original-article pane and the keyboard.
#include "app/mainwindow/SynpadDlg.h"

#include "app/ResourceIds.h"
#include "app/picker/PickerPlacement.h"
#include "engine/text/WordNavigation.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTextCursor>

#include <algorithm>

namespace {

// The picker keeps this many pixels left of the editor's right edge.
constexpr int kPickerWidthRoom = 190;
constexpr int kPickerGap = 5;
constexpr int kPickerDrop = 9;
constexpr int kScreenBottomRoom = 20;

// The whole text of the article editor at its character positions.
QString EditorText(const CMyRichEditCtrl& editor)
{
    return editor.GetRangeText(0, -1);
}

bool IsUnderlined(CMyRichEditCtrl& editor, int from, int to)
{
    editor.SetSel(from, to);
    CHARFORMATW format;
    editor.GetSelectionCharFormat(format);
    return (format.dwEffects & CFE_UNDERLINE) != 0;
}

// The text line of the editor's character at pos, in screen pixels.
QRect LineOnScreen(CMyRichEditCtrl& editor, int pos)
{
    QTextCursor cursor(editor.document());
    cursor.setPosition(std::clamp(pos, 0, editor.document()->characterCount() - 1));
    const QRect caret = editor.cursorRect(cursor);
    return {editor.viewport()->mapToGlobal(caret.topLeft()), caret.size()};
}

int CaretInto(const WordToken& word)
{
    return word.strWord.size() == 1 ? word.nStart : word.nStart + 1;
}

} // namespace

// ---- The word rule on the editor ---------------------------------------------

WordToken CSynpadDlg::GetWordAtCaret()
{
    const CHARRANGE selection = m_editArticle.GetSel();
    return WordAtCaret(EditorText(m_editArticle), selection.cpMin, selection.cpMax);
}

WordToken CSynpadDlg::GetPhraseAtCaret()
{
    m_editArticle.HideSelection(true);
    WordToken word = GetWordAtCaret();
    if (word.strWord.isEmpty()) {
        m_editArticle.HideSelection(false);
        return word;
    }
    if (IsUnderlined(m_editArticle, word.nStart, word.nEnd)) {
        const QString text = EditorText(m_editArticle);
        while (word.nStart > 0 && IsUnderlined(m_editArticle, word.nStart - 1, word.nStart))
            --word.nStart;
        while (word.nEnd < text.size() && IsUnderlined(m_editArticle, word.nEnd, word.nEnd + 1))
            ++word.nEnd;
        word.strWord = text.mid(word.nStart, word.nEnd - word.nStart);
    }
    m_editArticle.HideSelection(false);
    return word;
}

WordToken CSynpadDlg::GetPrevWord()
{
    const CHARRANGE selection = m_editArticle.GetSel();
    return PreviousWord(EditorText(m_editArticle), selection.cpMin, selection.cpMax);
}

WordToken CSynpadDlg::GetNextWord()
{
    const CHARRANGE selection = m_editArticle.GetSel();
    return NextWord(EditorText(m_editArticle), selection.cpMin, selection.cpMax);
}

void CSynpadDlg::JumpToNextWord()
{
    m_dlgReplace.SetSkipDirection(1);
    const WordToken word = GetNextWord();
    if (!word.strWord.isEmpty())
        m_editArticle.SetSel(CaretInto(word), CaretInto(word));
}

// ---- The selection handler -------------------------------------------------------

void CSynpadDlg::OnEnSelchangeArticle()
{
    const CHARRANGE selection = m_editArticle.GetSel();
    const std::uint32_t mask = m_editArticle.GetEventMask();
    m_editArticle.SetEventMask(mask & ~ENM_SELCHANGE);
    m_dlgReplace.SetNotify(false);
    const auto hidePicker = [&] {
        m_dlgReplace.hide();
        m_dlgReplace.SetNotify(true);
        m_editArticle.SetEventMask(mask | ENM_SELCHANGE);
    };

    // The caret that typing, Backspace, Delete or a paste leaves behind: the
    // user is writing, and selecting the word there would make the next key
    // replace it.
    if (m_editArticle.SelChangeFromEdit()) {
        hidePicker();
        return;
    }

    WordToken word;
    if (selection.cpMin != selection.cpMax) {
        if (!m_bMouseSelection) {
            hidePicker(); // a keyboard selection or a drag under way
            return;
        }
        m_bMouseSelection = false;
        word = {m_editArticle.GetRangeText(selection.cpMin, selection.cpMax), int(selection.cpMin),
                int(selection.cpMax)};
    } else {
        word = GetPhraseAtCaret();
    }
    word = TrimSelectedWord(word);
    if (word.strWord.isEmpty()) {
        hidePicker();
        return;
    }
    m_editArticle.HideSelection(false);
    m_editArticle.SetSel(word.nStart, word.nEnd);
    m_editArticle.SetEventMask(mask);

    CHARFORMATW format;
    m_editArticle.GetSelectionCharFormat(format);
    const bool replacedBefore = !(format.dwEffects & CFE_AUTOCOLOR) && format.crTextColor == m_cfReplaced.crTextColor;
    m_dlgReplace.SetWord(replacedBefore ? GetOriginalWord(word.strWord) : word.strWord);

    PlacePicker(word.nStart);
    m_dlgReplace.UpdateData(false);
    m_dlgReplace.show();
    m_dlgReplace.OnEnChangeWord();
    // A word passed over by the skip has had its own handler run, which
    // ended by arming the picks: the selection below must not count as one.
    m_dlgReplace.SetNotify(false);
    m_dlgReplace.SelectMatchingItems(m_editArticle.GetSelText());

    m_dlgReplace.SetNotify(true);
    FocusArticle();
    m_editArticle.SetEventMask(m_editArticle.GetEventMask() | ENM_SELCHANGE);
}

// The keyboard focus to the article editor, its window made the active one
// again (showing the picker may have activated the picker).
void CSynpadDlg::FocusArticle()
{
    UiThread::call([this] {
        activateWindow();
        m_editArticle.setFocus(Qt::OtherFocusReason);
    });
}

// Beside the word in screen pixels: below its line, at most 190 pixels from
// the editor's right edge, above the line when it would reach the screen's
// bottom; either way its edge keeps clear of the word's line.
void CSynpadDlg::PlacePicker(int start)
{
    const QPoint pt = m_editArticle.PosFromChar(start);
    const QRect editor = m_editArticle.GetWindowRect();
    const int lineHeight = m_cfDefault.yHeight / 20;
    int x = editor.left() + pt.x();
    int y = editor.top() + pt.y() + lineHeight;
    if (x + kPickerWidthRoom > editor.right() + 1)
        x = editor.right() + 1 - kPickerWidthRoom;
    const QRect picker = m_dlgReplace.frameGeometry();
    const QScreen* screen = QGuiApplication::screenAt(editor.center());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    const int screenHeight = screen ? screen->geometry().height() : 768;
    if (y + picker.height() + kPickerGap > screenHeight - kScreenBottomRoom)
        y = y - lineHeight - picker.height() - kPickerGap;
    y = PickerTopClearOfLine(y + kPickerDrop, picker.height(), LineOnScreen(m_editArticle, start));
    m_dlgReplace.move(x, y);
    if (m_bMoveCursorToPopup) {
        m_bMoveCursorToPopup = false;
        QCursor::setPos(QCursor::pos() + QPoint(x - picker.left(), y - picker.top()));
    }
}

// ---- Focus, scrolling and the original-article pane --------------------------------

void CSynpadDlg::OnEnSetfocusSource()
{
    m_pActiveEdit = &m_editSource;
    m_dlgReplace.hide();
}

void CSynpadDlg::OnEnSetfocusArticle()
{
    m_pActiveEdit = &m_editArticle;
}

void CSynpadDlg::OnEnScrollArticle()
{
    if (m_dlgReplace.isVisible())
        m_dlgReplace.hide();
}

void CSynpadDlg::OnBnClickedShowSource()
{
    ShowSourceArticle(m_chkShowSource.GetCheck() != 0);
}

// ---- Keys and clicks -------------------------------------------------------------

bool CSynpadDlg::PreTranslateMessage(QObject* target, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::Wheel)
        return false;
    auto* widget = qobject_cast<QWidget*>(target);
    if (widget == nullptr || (widget->window() != this && widget->window() != &m_dlgReplace))
        return false;
    if (m_dlgReplace.PreTranslateMessage(target, event))
        return true;
    const bool articleFocused = m_editArticle.hasFocus();
    const bool toArticle = target == &m_editArticle || target == m_editArticle.viewport();

    if (type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape)
            return true; // Esc never closes the main window
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            QWidget* focus = QApplication::focusWidget();
            const bool newLine = focus == &m_editArticle || focus == &m_editSource || focus == &m_editReserved;
            return !newLine;
        }
        if (!articleFocused || target != &m_editArticle)
            return false;
        if (key == Qt::Key_Left) {
            m_dlgReplace.SetSkipDirection(-1);
            const WordToken word = GetPrevWord();
            if (!word.strWord.isEmpty()) {
                m_bMoveCursorToPopup = true;
                m_editArticle.SetSel(word.nEnd - 1, word.nEnd - 1);
            }
            return true;
        }
        if (key == Qt::Key_Right) {
            m_dlgReplace.SetSkipDirection(1);
            const WordToken word = GetNextWord();
            if (!word.strWord.isEmpty()) {
                m_bMoveCursorToPopup = true;
                m_editArticle.SetSel(CaretInto(word), CaretInto(word));
            }
            return true;
        }
        return false;
    }
    if (!articleFocused || !toArticle)
        return false;
    if (type == QEvent::Wheel) {
        if (m_dlgReplace.isVisible())
            m_dlgReplace.hide();
        return false;
    }
    if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return false;
    if (type == QEvent::MouseButtonPress) {
        m_bMouseSelection = false;
        m_dlgReplace.DisarmSkip();
        return false;
    }
    const CHARRANGE selection = m_editArticle.GetSel();
    if (selection.cpMin == selection.cpMax) {
        m_bMouseSelection = false;
    } else if (m_editArticle.GetRangeText(selection.cpMin, selection.cpMax) != m_dlgReplace.Word()) {
        m_bMouseSelection = true;
        OnEnSelchangeArticle();
    }
    return false;
}

void CSynpadDlg::SetSourceAlwaysShown(bool alwaysShown)
{
    m_chkShowSource.EnableWindow(!alwaysShown);
    ShowSourceArticle(alwaysShown);
}

void CSynpadDlg::ShowSourceArticle(bool show)
{
    UiThread::call([this, show] {
        m_chkShowSource.setChecked(show);
        m_chkShowSource.update();
        QRect article = m_editArticle.geometry();
        const QRect source = m_editSource.geometry();
        m_stcSourceArticle.setVisible(show);
        m_editSource.setVisible(show);
        // Shown, the article ends 15 pixels above the pane; hidden, it takes
        // the pane's place.
        article.setHeight(show ? source.top() - 15 - article.top() : source.y() + source.height() - article.top());
        m_editArticle.setGeometry(article);
        if (show)
            m_editArticle.repaint();
    });
}
