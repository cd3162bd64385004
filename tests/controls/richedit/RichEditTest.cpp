// The article editor's surface: positions, find, event mask, formats,
// undo and the clipboard, and calls from a background thread.
#include "controls/fonts/ComboBoxCtrl.h"
#include "controls/list/ReportListCtrl.h"
#include "controls/richedit/MyRichEditCtrl.h"
#include "controls/skin/NButtonEx.h"
#include "controls/skin/NStaticEx.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>

// Positions count each paragraph end as the single character '\r': in "ab\r\ncd\nef" a=0, b=1,
// end=2, c=3, d=4, end=5, e=6, f=7, and the text ends at 8.
TEST(RichEdit, ParagraphEndIsOnePositionAndCrLfInTheWindowText)
{
    CMyRichEditCtrl edit;
    // Both CRLF and a lone LF become paragraph ends, and the window text writes each one back as
    // CRLF.
    edit.SetWindowText(QStringLiteral("ab\r\ncd\nef"));
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("ab\r\ncd\r\nef"));
    EXPECT_EQ(edit.GetCharAt(2), L'\r');
    EXPECT_EQ(edit.GetCharAt(3), L'c');
    EXPECT_EQ(edit.GetCharAt(7), L'f');
    // At or past the end of the text, GetCharAt yields 0 rather than failing.
    EXPECT_EQ(edit.GetCharAt(8), 0);
    EXPECT_EQ(edit.GetCharAt(500), 0);
    // Range text uses the same positions, so 0..5 is "ab", the first paragraph end as '\r', then
    // "cd". An end beyond the text is cut at 8, and a start above the end throws.
    EXPECT_EQ(edit.GetRangeText(0, 5), QStringLiteral("ab\rcd"));
    EXPECT_EQ(edit.GetRangeText(4, 4), QString());
    EXPECT_EQ(edit.GetRangeText(6, 100), QStringLiteral("ef"));
    EXPECT_THROW(edit.GetRangeText(3, 2), std::invalid_argument);

    long s = 0;
    long e = 0;
    // A start of -1 puts the caret at the end of the text (8), and an end of -1 stretches the
    // selection to the end, so 0..-1 selects everything.
    edit.SetSel(-1, -1);
    edit.GetSel(s, e);
    EXPECT_EQ(s, 8);
    EXPECT_EQ(e, 8);
    edit.SetSel(0, -1);
    edit.GetSel(s, e);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(e, 8);
    EXPECT_EQ(edit.GetSelText(), QStringLiteral("ab\rcd\ref"));
}

TEST(RichEdit, RangeTextLosesCharactersOutsideTheAnsiCodePage)
{
    CMyRichEditCtrl edit;
    // Range text and GetCharAt go through the ANSI code page. Characters it holds, here é and €,
    // come back unchanged and the others become '?'. The window text keeps every character.
    edit.SetWindowText(QStringLiteral("\u03A9 caf\u00E9 \u20AC \u4E2D"));
    EXPECT_EQ(edit.GetRangeText(0, 10), QStringLiteral("? caf\u00E9 \u20AC ?"));
    EXPECT_EQ(edit.GetCharAt(0), L'?');
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("\u03A9 caf\u00E9 \u20AC \u4E2D"));
}

TEST(RichEdit, WindowTextAndReplacedSelectionThatBeginAsRtfAreReadAsRtf)
{
    CMyRichEditCtrl edit;
    // Text given to SetWindowText or ReplaceSel that starts with "{\rtf" is parsed, so only its
    // visible characters end up in the editor, not the markup.
    edit.SetWindowText(QStringLiteral("{\\rtf1 {\\b bold} plain}"));
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("bold plain"));
    edit.SetSel(0, -1);
    edit.ReplaceSel(QStringLiteral("{\\rtf1 new}"));
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("new"));
}

TEST(RichEdit, FindWithWholeWordAndMatchCase)
{
    CMyRichEditCtrl edit;
    // Word starts: "cat" 0, "concat" 4 (its inner "cat" at 7), "cat's" 11, "cat" 17, "Cat" 21,
    // "caf?" 25, and the last word at 30.
    edit.SetWindowText(QStringLiteral("cat concat cat's cat Cat caf? caf\u0101"));
    struct Case
    {
        std::uint32_t flags;
        long from;
        QString needle;
        long expected;
    };
    const std::uint32_t exact = FR_DOWN | FR_WHOLEWORD | FR_MATCHCASE;
    const Case cases[] = {
        {exact, 0, QStringLiteral("cat"), 0},
        {exact, 1, QStringLiteral("cat"), 11}, // "concat" is no whole word; "'" ends one
        {exact, 12, QStringLiteral("cat"), 17},
        {exact, 18, QStringLiteral("cat"), -1}, // "Cat" differs in case
        {FR_DOWN | FR_WHOLEWORD, 18, QStringLiteral("cat"), 21},
        {FR_DOWN | FR_MATCHCASE, 1, QStringLiteral("cat"), 7},
        {exact, 0, QStringLiteral("Cat"), 21},
        {exact, 0, QStringLiteral(""), -1},
        // The needle goes through the ANSI code page: its letter becomes '?'.
        {exact, 0, QStringLiteral("caf\u0101"), 25},
        {FR_WHOLEWORD | FR_MATCHCASE, 20, QStringLiteral("cat"), 17}, // backward
    };
    // Each case searches from its start to the end, or backward when FR_DOWN is missing, and
    // expects the match start or -1. An empty needle finds nothing.
    for (const Case& c : cases) {
        FINDTEXTEXW ft;
        // A cpMax of -1 means the end of the text. Without FR_DOWN, the range {from, 0} runs
        // backward, so from 20 the match ending at 20 is found at 17.
        ft.chrg = {c.from, -1};
        if (!(c.flags & FR_DOWN))
            ft.chrg = {c.from, 0};
        ft.lpstrText = c.needle;
        EXPECT_EQ(edit.FindText(c.flags, ft), c.expected) << c.needle.toStdString() << " from " << c.from;
        // On success chrgText holds the match, so its end is the start plus the needle length.
        if (c.expected >= 0) {
            EXPECT_EQ(ft.chrgText.cpMin, c.expected);
            EXPECT_EQ(ft.chrgText.cpMax, c.expected + c.needle.size());
        }
    }
    FINDTEXTEXW limited;
    // A match must end within cpMax. The "cat" at 11 ends at 14, so {1, 13} finds nothing and {1,
    // 14} finds it.
    limited.chrg = {1, 13}; // ends inside the second whole "cat"
    limited.lpstrText = QStringLiteral("cat");
    EXPECT_EQ(edit.FindText(exact, limited), -1);
    limited.chrg = {1, 14};
    EXPECT_EQ(edit.FindText(exact, limited), 11);
}

TEST(RichEdit, SelectionChangeSaysWhetherTheUsersEditMadeIt)
{
    CMyRichEditCtrl edit;
    edit.SetWindowText(QStringLiteral("one two"));
    // Only events whose bits are set in the mask are emitted. SelChangeFromEdit is read inside the
    // handler, while the notification is being delivered.
    edit.SetEventMask(ENM_SELCHANGE | ENM_CHANGE);
    QList<bool> fromEdit;
    QObject::connect(&edit, &CMyRichEditCtrl::selChange, [&] { fromEdit << edit.SelChangeFromEdit(); });
    // Sends a key press straight to the editor, as the keyboard would, without needing focus.
    const auto key = [&edit](Qt::Key k, const QString& text = {}, Qt::KeyboardModifiers modifiers = {}) {
        QKeyEvent press(QEvent::KeyPress, k, modifiers, text);
        QApplication::sendEvent(&edit, &press);
    };

    // The cases run in order on one editor, so each starts from the caret and text the previous
    // case left. The expected list holds the flag seen at each selChange, and is empty when none
    // came.
    const struct
    {
        const char* name;
        std::function<void()> act;
        QList<bool> expected;
    } cases[] = {
        {"caret set by a caller", [&] { edit.SetSel(5, 5); }, {false}},
        {"typed letter", [&] { key(Qt::Key_X, QStringLiteral("x")); }, {true}},
        {"Backspace", [&] { key(Qt::Key_Backspace); }, {true}},
        {"Delete keeps the caret", [&] { key(Qt::Key_Delete); }, {}},
        {"Home moves without editing", [&] { key(Qt::Key_Home); }, {false}},
        {"paste",
         [&] {
             // This is the application's shared clipboard, so setting it replaces whatever it held
             // before.
             QApplication::clipboard()->setText(QStringLiteral("ab"));
             key(Qt::Key_V, {}, Qt::ControlModifier);
         },
         {true}},
        {"Edit menu's Undo", [&] { edit.Undo(); }, {true}},
        {"replacement by a caller", [&] { edit.ReplaceSel(QStringLiteral("zz")); }, {false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fromEdit.clear();
        c.act();
        EXPECT_EQ(fromEdit, c.expected);
        // After each action the flag is back to false.
        EXPECT_FALSE(edit.SelChangeFromEdit()); // only while it is reported
    }
}

// Find keeps the text it searches from one search to the next; every edit
// between two searches, however it is made, shows in the next one.
TEST(RichEdit, FindSeesEveryEditMadeBetweenSearches)
{
    CMyRichEditCtrl edit;
    // In "one cat two", "cat" spans 4..7 and "two" spans 8..11.
    edit.SetWindowText(QStringLiteral("one cat two"));
    const auto find = [&edit](const QString& needle) {
        FINDTEXTEXW ft;
        ft.chrg = {0, -1};
        ft.lpstrText = needle;
        return edit.FindText(FR_DOWN | FR_WHOLEWORD | FR_MATCHCASE, ft);
    };
    ASSERT_EQ(find(QStringLiteral("cat")), 4);

    CHARFORMATW colour;
    colour.dwMask = CFM_COLOR;
    colour.crTextColor = RGB(255, 0, 0);
    edit.SetSel(4, 7);
    // A format change keeps the characters, so the text Find holds is still the same.
    edit.SetSelectionCharFormat(colour); // no character changes
    EXPECT_EQ(find(QStringLiteral("cat")), 4);

    edit.SetSel(4, 7);
    // The replacement keeps the length, so Find can notice it only by its content, not by a change
    // of size.
    edit.ReplaceSel(QStringLiteral("dog"), true); // as long as what it replaces
    EXPECT_EQ(find(QStringLiteral("cat")), -1);
    EXPECT_EQ(find(QStringLiteral("dog")), 4);
    // Undo restores "cat", and the next search must see that too.
    ASSERT_TRUE(edit.Undo());
    EXPECT_EQ(find(QStringLiteral("cat")), 4);

    // An edit of the document itself, one block of the same length.
    QTextCursor cursor(edit.document());
    // This edit goes through QTextCursor and not through the editor's own methods. The edit block
    // makes the removal and the insertion one change of equal length: "two" at 8..11 becomes
    // "cat".
    cursor.setPosition(8);
    cursor.setPosition(11, QTextCursor::KeepAnchor);
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    cursor.insertText(QStringLiteral("cat"));
    cursor.endEditBlock();
    EXPECT_EQ(find(QStringLiteral("two")), -1);
    FINDTEXTEXW second;
    second.chrg = {5, -1};
    second.lpstrText = QStringLiteral("cat");
    // Starting at 5 skips the "cat" at 4, so the next whole word is the new one at 8.
    EXPECT_EQ(edit.FindText(FR_DOWN | FR_WHOLEWORD | FR_MATCHCASE, second), 8);

    edit.SetWindowText(QStringLiteral("a new text"));
    EXPECT_EQ(find(QStringLiteral("cat")), -1);
    EXPECT_EQ(find(QStringLiteral("new")), 2);
}

// With redraw off the editor does not lay its text out; switched on, it is
// laid out as before, with the formats given meanwhile, and shows the caret.
TEST(RichEdit, RedrawOffThenOnLaysTheTextOutAgain)
{
    CMyRichEditCtrl edit;
    // A small, shown window makes the 200 lines overflow, so the vertical scroll bar has a range.
    edit.resize(300, 120);
    edit.show();
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("line %1 of the text").arg(i);
    edit.SetWindowText(lines.join(QStringLiteral("\r\n")));
    // Range text has one character per position, so the last 'l' is the first letter of the last
    // line.
    const int last = int(edit.GetRangeText(0, -1).lastIndexOf(u'l'));
    // PosFromChar is relative to the viewport. Adding the scroll offset gives a place in the whole
    // document that does not change with scrolling.
    const QPoint shownBefore = edit.PosFromChar(last) + QPoint(0, edit.verticalScrollBar()->value());
    ASSERT_GT(shownBefore.y(), edit.PosFromChar(0).y());

    // With redraw off, updates are disabled and the format changes below arrive without a layout
    // after each one.
    edit.SetRedraw(false);
    EXPECT_FALSE(edit.updatesEnabled());
    CHARFORMATW underline;
    underline.dwMask = CFM_UNDERLINE;
    underline.dwEffects = CFE_UNDERLINE;
    // Underlines four characters at 0, 50, 100 and so on. Position 50 is checked at the end.
    for (int at = 0; at < last; at += 50) {
        edit.SetSel(at, at + 4);
        edit.SetSelectionCharFormat(underline);
    }
    edit.SetSel(last, last);
    // Turning redraw on lays the text out and scrolls to the caret on the last line. Hence the
    // scroll value is above 0 and the document position matches the one before.
    edit.SetRedraw(true);

    EXPECT_TRUE(edit.updatesEnabled());
    EXPECT_GT(edit.verticalScrollBar()->value(), 0); // the caret at the end is shown
    EXPECT_EQ(edit.PosFromChar(last) + QPoint(0, edit.verticalScrollBar()->value()), shownBefore);
    CHARFORMATW format;
    edit.SetSel(50, 54);
    edit.GetSelectionCharFormat(format);
    EXPECT_TRUE(format.dwEffects & CFE_UNDERLINE);
}

TEST(RichEdit, EventMaskSilencesSelectionAndChangeNotifications)
{
    CMyRichEditCtrl edit;
    int selChanges = 0;
    int changes = 0;
    QObject::connect(&edit, &CMyRichEditCtrl::selChange, [&] { ++selChanges; });
    QObject::connect(&edit, &CMyRichEditCtrl::change, [&] { ++changes; });
    edit.SetWindowText(QStringLiteral("one two three"));
    // Nothing is emitted for the first text.
    EXPECT_EQ(selChanges, 0); // the mask starts empty
    EXPECT_EQ(changes, 0);

    // SetEventMask returns the mask it replaces, here the empty one.
    EXPECT_EQ(edit.SetEventMask(ENM_SELCHANGE | ENM_CHANGE), ENM_NONE);
    edit.SetSel(4, 7);
    EXPECT_EQ(selChanges, 1);
    // Setting the same selection again emits nothing; only a real change does.
    edit.SetSel(4, 7); // no change, no notification
    EXPECT_EQ(selChanges, 1);

    const std::uint32_t saved = edit.GetEventMask();
    // With the selection bit cleared, the three selection changes below are dropped, not queued,
    // while ReplaceSel still reports one change.
    edit.SetEventMask(saved & ~ENM_SELCHANGE);
    edit.SetSel(0, 3);
    edit.SetSel(8, 8);
    edit.ReplaceSel(QStringLiteral("x"));
    EXPECT_EQ(selChanges, 1);
    EXPECT_EQ(changes, 1);
    edit.SetEventMask(saved);
    // Restoring the mask emits nothing for the changes made while the bit was off.
    EXPECT_EQ(selChanges, 1); // nothing stale once it is on again
    edit.SetSel(0, 0);
    EXPECT_EQ(selChanges, 2);

    // Without ENM_CHANGE the replacement emits no change.
    edit.SetEventMask(ENM_SELCHANGE);
    edit.ReplaceSel(QStringLiteral("y"));
    EXPECT_EQ(changes, 1);
}

TEST(RichEdit, SelectionFormatReportsOnlyUniformAttributes)
{
    CMyRichEditCtrl edit;
    edit.SetWindowText(QStringLiteral("red blue"));
    CHARFORMATW red;
    red.dwMask = CFM_COLOR | CFM_UNDERLINE;
    red.dwEffects = CFE_UNDERLINE;
    red.crTextColor = RGB(255, 0, 0);
    // "red" at 0..3 becomes red and underlined. The range 2..6 covers "d" and " bl", so colour and
    // underline differ inside it.
    edit.SetSel(0, 3);
    edit.SetSelectionCharFormat(red);

    CHARFORMATW cf;
    edit.SetSel(0, 3);
    EXPECT_TRUE(edit.GetSelectionCharFormat(cf) & CFM_COLOR);
    EXPECT_EQ(cf.crTextColor, RGB(255, 0, 0));
    EXPECT_TRUE(cf.dwEffects & CFE_UNDERLINE);
    edit.SetSel(2, 6);
    // The returned mask holds only attributes that are the same across the whole selection. The
    // size is never changed here, so it stays common.
    const std::uint32_t mask = edit.GetSelectionCharFormat(cf);
    EXPECT_FALSE(mask & CFM_COLOR);
    EXPECT_FALSE(mask & CFM_UNDERLINE);
    EXPECT_TRUE(mask & CFM_SIZE);

    CHARFORMATW face;
    face.dwMask = CFM_FACE;
    // A face name longer than 31 characters is cut to 31.
    face.setFaceName(QString(40, u'F'));
    EXPECT_EQ(face.faceName().size(), 31);
}

TEST(RichEdit, UndoOnlyForUndoableReplacements)
{
    CMyRichEditCtrl edit;
    edit.SetWindowText(QStringLiteral("cat"));
    // Setting the window text leaves nothing to undo.
    EXPECT_FALSE(edit.CanUndo());
    edit.SetSel(0, -1);
    edit.ReplaceSel(QStringLiteral("dog"), true);
    EXPECT_TRUE(edit.CanUndo());
    EXPECT_TRUE(edit.Undo());
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("cat"));
    edit.SetSel(0, -1);
    // A replacement passed false cannot be undone. Afterwards the selection is empty, with the
    // caret after the new text.
    edit.ReplaceSel(QStringLiteral("bird"), false);
    EXPECT_FALSE(edit.CanUndo());
    EXPECT_EQ(edit.GetSelectionType(), SEL_EMPTY);
}

TEST(RichEdit, CopyAndPasteKeepFormattingAlsoIntoAReadOnlyEditor)
{
    CMyRichEditCtrl from;
    CMyRichEditCtrl to;
    from.SetWindowText(QStringLiteral("plain red"));
    CHARFORMATW red;
    red.dwMask = CFM_COLOR;
    red.crTextColor = RGB(255, 0, 0);
    from.SetSel(6, 9);
    from.SetSelectionCharFormat(red);
    from.SetSel(0, -1);
    from.Copy();
    // A read-only editor still accepts Paste called from code.
    to.SetReadOnly(true);
    EXPECT_TRUE(to.CanPaste());
    to.SetSel(0, -1);
    to.Paste();
    EXPECT_EQ(to.GetWindowText(), QStringLiteral("plain red"));
    CHARFORMATW cf;
    // Position 7 is the 'e' of "red" at 6..9, which keeps the colour it had in the source editor.
    to.SetSel(7, 8);
    to.GetSelectionCharFormat(cf);
    EXPECT_EQ(cf.crTextColor, RGB(255, 0, 0));
    // Clears the shared clipboard so later tests do not see this content.
    QApplication::clipboard()->clear();
}

// A background run works the controls while a modal dialog keeps the UI
// thread dispatching, as the rewrite runs do with their wait box.
TEST(RichEdit, BackgroundThreadWorksTheControlsWhileAModalDialogRuns)
{
    CMyRichEditCtrl edit;
    CMyRichEditCtrl scratch;
    CNStaticEx label;
    CNButtonEx button;
    CComboBoxCtrl combo(nullptr, CComboBoxCtrl::DropDownList, true);
    CReportListCtrl list;
    list.InsertColumn(0, QStringLiteral("Number#"));
    list.InsertColumn(1, QStringLiteral("Replaced"));
    // Only selection changes are enabled, so the worker's one SetSel should yield exactly one
    // notification.
    edit.SetEventMask(ENM_SELCHANGE);
    int selChanges = 0;
    // Starts true and is ANDed with each notification's thread check, so a single notification off
    // the UI thread makes it false.
    bool notifiedOnUiThread = true;
    QObject::connect(&edit, &CMyRichEditCtrl::selChange, [&] {
        ++selChanges;
        notifiedOnUiThread &= QThread::currentThread() == qApp->thread();
    });

    QDialog dialog;
    std::thread worker;
    QString rtf;
    QString copied;
    wchar_t ch = 0;
    QString rangeText;
    // The worker starts from the dialog's own event loop, so exec is already dispatching when the
    // worker calls the controls.
    QTimer::singleShot(0, &dialog, [&] {
        worker = std::thread([&] {
            edit.SetWindowText(QStringLiteral("Hello world"));
            edit.SetSel(6, 11);
            CHARFORMATW red;
            red.dwMask = CFM_COLOR;
            red.crTextColor = RGB(255, 0, 0);
            edit.SetSelectionCharFormat(red);
            ch = edit.GetCharAt(4);
            rangeText = edit.GetRangeText(0, 5);
            rtf = edit.GetRTF();
            scratch.SetRTF(rtf);
            copied = scratch.GetWindowText();
            label.SetText(QStringLiteral("Replaced:0/2=0.0%"));
            button.EnableButton(false);
            combo.AddString(QStringLiteral("world(50.0%)"));
            combo.AddString(QStringLiteral("Hello(50.0%)"));
            list.InsertItem(0, QStringLiteral("original article"));
            list.SetItemText(0, 1, QStringLiteral("0.00%"));
            list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
            list.EnsureVisible(0);
            // Closes the dialog on the UI thread. exec then returns and the worker is joined.
            UiThread::call([&] { dialog.accept(); });
        });
    });
    // exec keeps the UI thread's event loop running, so the calls the worker hands to that thread
    // can complete.
    dialog.exec();
    // The join comes after exec returns, so every value the worker wrote is complete before the
    // checks read it.
    worker.join();
    EXPECT_EQ(ch, L'o');
    EXPECT_EQ(rangeText, QStringLiteral("Hello"));
    // The red given to "world" shows up in the RTF colour table.
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\red255\\green0\\blue0")));
    EXPECT_EQ(copied, QStringLiteral("Hello world"));
    EXPECT_EQ(selChanges, 1);
    EXPECT_TRUE(notifiedOnUiThread);
    EXPECT_EQ(label.GetWindowText(), QStringLiteral("Replaced:0/2=0.0%"));
    EXPECT_FALSE(button.m_bEnabled);
    EXPECT_FALSE(button.IsWindowEnabled());
    // The string added second ends up at index 0.
    EXPECT_EQ(combo.GetLBText(0), QStringLiteral("Hello(50.0%)"));
    EXPECT_EQ(list.GetItemText(0, 1), QStringLiteral("0.00%"));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);
}

#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QUrl>

namespace {

// Hands a drop straight to the editor's handler: synthetic drops do not
// pass the application's drag-and-drop routing.
struct DropTarget : CMyRichEditCtrl
{
    using CMyRichEditCtrl::dropEvent;
};

} // namespace

TEST(RichEdit, DroppedFilesAndScrollingNotifyOnlyWithTheirMaskBits)
{
    // DropTarget makes the handler public, so a drop made in the test can be passed to it
    // directly.
    DropTarget edit;
    edit.resize(200, 80);
    edit.show();
    QStringList dropped;
    int scrolls = 0;
    QObject::connect(&edit, &CMyRichEditCtrl::dropFiles, [&](const QStringList& paths) { dropped = paths; });
    QObject::connect(&edit, &CMyRichEditCtrl::vScroll, [&] { ++scrolls; });
    const auto drop = [&] {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/story.rtf"))});
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        edit.dropEvent(&event);
    };
    drop();
    // One single-step scroll. With the mask empty, neither the scroll nor the drop emits anything.
    edit.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_TRUE(dropped.isEmpty());
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(edit.GetWindowText(), QString()); // the editor never takes a dropped file

    // With both bits set, the same drop reports its local path and the scroll counts once. The
    // text stays empty either way.
    edit.SetEventMask(ENM_DROPFILES | ENM_SCROLL);
    drop();
    edit.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(dropped, QStringList{QStringLiteral("/tmp/story.rtf")});
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(edit.GetWindowText(), QString());
}

#include <QKeyEvent>

TEST(RichEdit, EscapeNeitherEditsNorClosesTheDialog)
{
    QDialog dialog;
    // The dialog is the parent and deletes the editor along with itself.
    auto* edit = new CMyRichEditCtrl(&dialog); // owned by the dialog
    dialog.show();
    edit->SetWindowText(QStringLiteral("text"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The editor takes the Escape key, so the key does not reach the dialog and the text is
    // unchanged.
    QCoreApplication::sendEvent(edit, &press);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(edit->GetWindowText(), QStringLiteral("text"));

    // Without the editor in the way the same key would close the dialog.
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent to the dialog itself, Escape rejects it and hides it.
    QCoreApplication::sendEvent(&dialog, &again);
    EXPECT_FALSE(dialog.isVisible());
}
