/*
 * A multi-line edit whose length limit is counted in ANSI code-page bytes rather than characters.
 * Typed keys, Ctrl shortcuts, pastes and drops all check Room() before any text enters. Room()
 * counts only the text outside the selection, because the selection is what new text replaces.
 * Clipboard and dropped text go through PasteAnsi, which keeps only the leading bytes that fit.
 */
#include "controls/skin/NEditEx.h"

#include "platform/AnsiCodePage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

CNEditEx::CNEditEx(QWidget* parent)
    : ThreadSafeWindow<QPlainTextEdit>(parent)
{
    // The parent repaints the area under the box at every change of its text.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (QWidget* owner = parentWidget())
            owner->update(geometry());
    });
}

QString CNEditEx::GetWindowText() const
{
    return UiThread::call([this] { return toPlainText(); });
}

void CNEditEx::SetWindowText(const QString& text)
{
    UiThread::call([this, &text] { setPlainText(text); });
}

int CNEditEx::Room() const
{
    const QString text = toPlainText();
    const QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    // Line ends count as CR LF, as the edit control holds them.
    const auto bytes = [](const QString& part) {
        return int(WideToAnsi(part).size()) + int(part.count(QLatin1Char('\n')));
    };
    // Each '\n' adds one byte on top of its converted length, so it counts as two. Example: limit
    // 10 and text "ab\ncd" with "cd" selected, where each character converts to one byte. The part
    // before the selection takes 3 + 1 = 4 bytes, the part after takes 0, and the room is 6.
    return m_nLimit - bytes(text.left(start)) - bytes(text.mid(end));
}

void CNEditEx::keyPressEvent(QKeyEvent* event)
{
    // Taken before the key acts, so it is measured against the selection as it stands now.
    const int room = Room();
    if (event->modifiers() & Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_A:
            selectAll();
            ensureCursorVisible();
            break;
        case Qt::Key_C:
            copy();
            break;
        case Qt::Key_X:
            cut();
            break;
        case Qt::Key_Z:
            if (document()->isUndoAvailable())
                undo();
            break;
        case Qt::Key_V:
            // Only whether any room is left is checked here; PasteAnsi trims the text to the exact
            // room.
            if (room > 0)
                PasteAnsi(QGuiApplication::clipboard()->text());
            break;
        default:
            // Moving with Ctrl (word steps, Home, End) is no character.
            if (event->text().isEmpty() || !event->text().at(0).isPrint())
                ThreadSafeWindow<QPlainTextEdit>::keyPressEvent(event);
            break;
        }
        return;
    }
    const QString typed = event->text();
    // Enter arrives as '\r' and counts as a character needing room. Arrows, Delete and other keys
    // with no printable text pass through unchecked.
    const bool isChar = !typed.isEmpty() && (typed.at(0).isPrint() || typed.at(0) == QLatin1Char('\r'));
    if (event->key() == Qt::Key_Backspace || !isChar) {
        ThreadSafeWindow<QPlainTextEdit>::keyPressEvent(event);
        return;
    }
    // A code below 128 asks one byte, any other code two. A key whose character does not fit is
    // dropped without notice.
    const int needed = typed.at(0).unicode() < 128 ? 1 : 2;
    if (room >= needed)
        ThreadSafeWindow<QPlainTextEdit>::keyPressEvent(event);
}

void CNEditEx::insertFromMimeData(const QMimeData* source)
{
    // Context-menu pastes and drops come here, so they are trimmed exactly like Ctrl+V.
    if (source->hasText() && Room() > 0)
        PasteAnsi(source->text());
}

void CNEditEx::PasteAnsi(const QString& text)
{
    // CR LF pairs collapse to '\n' first, so each line end is counted once, at two bytes.
    QByteArray bytes = WideToAnsi(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    const int room = Room();
    // A line end takes two bytes of room.
    int taken = 0;
    int used = 0;
    // Bytes are taken in order until the next would overflow. Example: room 5 and bytes "ab\ncd"
    // give running totals 1, 2, 4, 5; the 'd' would make 6, so four bytes are kept.
    while (taken < bytes.size() && used + (bytes.at(taken) == '\n' ? 2 : 1) <= room) {
        used += bytes.at(taken) == '\n' ? 2 : 1;
        ++taken;
    }
    bytes.truncate(taken);
    // When nothing fits, the text is left untouched.
    if (bytes.isEmpty())
        return;
    // The insert replaces the current selection, which is what Room() assumed.
    textCursor().insertText(AnsiBytesToWide(bytes));
    ensureCursorVisible();
}
