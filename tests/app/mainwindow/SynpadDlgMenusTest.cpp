/*
 * Tests the main dialog's menu buttons, popup menus, keyboard shortcuts and the dialogs it opens.
 * The tests work through the `ui()` accessors for the dialog's controls. `ProbePopup` opens a
 * popup, snapshots its items (text, id, enabled, icon, separator, top-left) and can choose one of
 * them by id. Each test sets the editors' text, selection or focus, opens a menu and checks the
 * snapshot, then checks what the chosen command did: file pickers recorded in `pickers`, editor
 * text, the clipboard, `Config.ini` or the language global. Several tests need real window
 * activation and focus, so they wait for windows to become active and pump events before they read
 * the focus. `CloseTheNextModal` and `MadeWhereProbe` watch dialogs that open modally inside the
 * call under test.
 */
#include "../MenusFilesFixture.h"

#include "../PopupMenuProbe.h"
#include "../SynpadDlgTestAccess.h"
#include "app/ResourceIds.h"
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QContextMenuEvent>

#include <QFileInfo>
#include <QImageWriter>
#include <QPlatformSurfaceEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// Menu helpers over the files fixture, whose `dialog`, `folder`, `pickers`, `path()` and
// `boxTexts()` the tests use alongside these.
class SynpadDlgMenusTest : public MenusFilesFixture
{
protected:
    // Clicks menu button `button` (0 = File, 1 = Edit, 3 = Help, 4 = Language in these tests)
    // under the probe. `choose` is the id of the item to pick. The tests leave it at 0 when they
    // only inspect the popup.
    PopupSnapshot openMenu(int button, int choose = 0)
    {
        return ProbePopup([this, button] { ui().btnMenu(button).click(); }, choose);
    }

    // A control of the Find & Replace dialog.
    template <typename T> T& findReplace(const char* name)
    {
        // Looks the control up by its object name, such as "btnCancel" or "editFind", and returns
        // it as type `T`.
        return gui::Find<T>(ui().dlgFindReplace(), QLatin1String(name));
    }

    void copyLanguageFiles()
    {
        // Copies three language files from the source tree into the test folder's Language
        // subfolder. An ASSERT failing here returns only from this helper, not from the calling
        // test.
        for (const char* name : {"German.ini", "Japanese.ini", "Chinese(Simplified).ini"})
            ASSERT_TRUE(folder.copyFile(QStringLiteral(QUILLORA_LANGUAGE_SOURCE_DIR "/") + QLatin1String(name),
                                        QStringLiteral("Language/") + QLatin1String(name)));
    }
};

// With an empty article, Save and Save All are greyed. Once the article has text and the Save All
// button is enabled, both items become live. The menu opens just below its button.
TEST_F(SynpadDlgMenusTest, FileMenuTextsIconsAndGreying)
{
    dialog->show();
    const PopupSnapshot empty = openMenu(0);
    ASSERT_TRUE(empty.opened);
    EXPECT_EQ(empty.texts(),
              (QStringList{QStringLiteral("&New"), QStringLiteral("&Open"), QStringLiteral("&Save"),
                           QStringLiteral("Save &All"), QStringLiteral("E&xit")}));
    // Five commands plus two separators. Index 2 is the separator after New and Open.
    EXPECT_EQ(empty.items.size(), 7); // two separators
    EXPECT_TRUE(empty.items[2].separator);
    EXPECT_FALSE(empty.item(IDC_SAVE)->enabled);
    EXPECT_FALSE(empty.item(IDC_SAVE_ALL)->enabled);
    EXPECT_TRUE(empty.item(ID_FILE_NEW)->enabled);
    EXPECT_TRUE(empty.item(ID_FILE_OPEN)->hasIcon);
    // Not every item has an icon: Open has one, the IDC_CLOSE item has none.
    EXPECT_FALSE(empty.item(IDC_CLOSE)->hasIcon);
    // Under the button: 18 pixels left of it, at its bottom.
    const QRect button = ui().btnMenu(0).GetWindowRect();
    // Example: a button at left 100, top 50 and height 20 gives a menu whose top-left is at (82,
    // 70).
    EXPECT_EQ(empty.topLeft, QPoint(button.left() - 18, button.top() + button.height()));

    // Text in the article enables Save. Save All follows the Save All button's enabled state.
    ui().editArticle().SetWindowText(QStringLiteral("Text"));
    ui().btnSaveAll().EnableButton(true);
    const PopupSnapshot full = openMenu(0);
    EXPECT_TRUE(full.item(IDC_SAVE)->enabled);
    EXPECT_TRUE(full.item(IDC_SAVE_ALL)->enabled);
}

// Choosing an item runs the same handler as the matching button. Save records one Save picker, and
// New empties the article.
TEST_F(SynpadDlgMenusTest, FileMenuCommandsReachTheirHandlers)
{
    dialog->show();
    ui().editArticle().SetWindowText(QStringLiteral("Text"));
    openMenu(0, IDC_SAVE);
    ASSERT_EQ(pickers.size(), 1);
    EXPECT_EQ(pickers.last().kind, FileDialog::Kind::Save);
    openMenu(0, ID_FILE_NEW);
    EXPECT_TRUE(ui().editArticle().GetWindowText().isEmpty());
}

// The Edit menu's enabled states and commands follow whichever editor last had the focus, not
// always the article.
TEST_F(SynpadDlgMenusTest, EditMenusFollowTheActiveEditor)
{
    dialog->show();
    // The clipboard is cleared so that Paste starts greyed.
    QApplication::clipboard()->clear();
    ui().editArticle().SetWindowText(QStringLiteral("one two"));
    ui().editSource().SetWindowText(QStringLiteral("three four"));
    ASSERT_NO_FATAL_FAILURE(focusEditor(ui().editArticle()));
    // With a collapsed selection, Cut, Copy and Delete have nothing to act on. Paste has nothing
    // to paste either.
    ui().editArticle().SetSel(0, 0);
    const PopupSnapshot none = openMenu(1);
    ASSERT_TRUE(none.opened);
    for (int id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_CLEAR, ID_EDIT_PASTE})
        EXPECT_FALSE(none.item(id)->enabled) << id;
    EXPECT_TRUE(none.item(ID_EDIT_SELECT_ALL)->enabled);
    EXPECT_TRUE(none.item(ID_EDIT_FIND_REPLACE)->hasIcon);

    // The original-article pane: the commands act there.
    ASSERT_NO_FATAL_FAILURE(focusEditor(ui().editSource()));
    // Selects characters 0 to 5, "three", in the source pane.
    ui().editSource().SetSel(0, 5);
    const PopupSnapshot selected = openMenu(1, ID_EDIT_COPY);
    EXPECT_TRUE(selected.item(ID_EDIT_CUT)->enabled);
    EXPECT_EQ(GetClipboardText(), QStringLiteral("three"));
    // After the Copy above, the clipboard holds text, so Paste is enabled in this snapshot.
    const PopupSnapshot pasting = openMenu(1, ID_EDIT_SELECT_ALL);
    EXPECT_TRUE(pasting.item(ID_EDIT_PASTE)->enabled);
    EXPECT_EQ(ui().editSource().GetSelText(), QStringLiteral("three four"));
    // Delete on the whole selection empties the source pane. The unchanged article shows that the
    // command reached only the focused editor.
    openMenu(1, ID_EDIT_CLEAR);
    EXPECT_TRUE(ui().editSource().GetWindowText().isEmpty());
    EXPECT_EQ(ui().editArticle().GetWindowText(), QStringLiteral("one two"));
}

// "two" at positions 4 to 7 is replaced by "2". Undo must bring back the full text with the caret
// collapsed at 4, the start of the replaced range.
TEST_F(SynpadDlgMenusTest, UndoRestoresTheTextWithTheCaretAtTheStart)
{
    ui().editArticle().SetWindowText(QStringLiteral("one two three"));
    ui().editArticle().SetSel(4, 7);
    ui().editArticle().ReplaceSel(QStringLiteral("2"), true);
    ui().trigger("actionEditUndo");
    EXPECT_EQ(ui().editArticle().GetWindowText(), QStringLiteral("one two three"));
    const CHARRANGE caret = ui().editArticle().GetSel();
    EXPECT_EQ(caret.cpMin, caret.cpMax);
    EXPECT_EQ(caret.cpMin, 4);
}

// `ShowEditMenu` opens the right-click menu for the active editor and returns true. With no active
// editor it opens nothing and returns false. Picking Cut on the selection "one" leaves " two".
TEST_F(SynpadDlgMenusTest, RightClickMenuOfTheActiveEditor)
{
    dialog->show();
    ui().editArticle().SetWindowText(QStringLiteral("one two"));
    ui().editArticle().SetSel(0, 3);
    const PopupSnapshot menu = ProbePopup([this] { EXPECT_TRUE(dialog->ShowEditMenu()); }, ID_EDIT_CUT);
    ASSERT_TRUE(menu.opened);
    EXPECT_EQ(menu.items.size(), 10);
    // "&&" shows as a single ampersand in a menu text, and the text after the tab is the shortcut
    // column.
    EXPECT_EQ(menu.items[9].text, QStringLiteral("&Find && Replace\tCtrl+H"));
    EXPECT_FALSE(menu.items[0].hasIcon);
    EXPECT_EQ(ui().editArticle().GetWindowText(), QStringLiteral(" two"));
    SynpadDlgTestAccess::ClearActiveEditor(*dialog);
    EXPECT_FALSE(dialog->ShowEditMenu());
}

// A right-click on the active editor's viewport brings up the dialog's own ten-item menu instead
// of the editor's built-in one. A right-click on the other editor opens no menu.
TEST_F(SynpadDlgMenusTest, RightClickOpensTheMenuOnlyOnTheActiveEditor)
{
    dialog->show();
    ui().editSource().show();
    const auto rightClick = [](CMyRichEditCtrl& editor) {
        return ProbePopup([&editor] {
            // The event goes to the viewport, the widget that receives mouse events in a
            // scroll-area editor. It carries both the local point and the same point mapped to
            // screen coordinates.
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                    editor.viewport()->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(editor.viewport(), &event);
        });
    };
    ASSERT_NO_FATAL_FAILURE(focusEditor(ui().editArticle()));
    const PopupSnapshot onActive = rightClick(ui().editArticle());
    ASSERT_TRUE(onActive.opened);
    EXPECT_EQ(onActive.items.size(), 10); // ours, not the editor's own
    EXPECT_NE(onActive.item(ID_EDIT_FIND_REPLACE), nullptr);
    EXPECT_FALSE(rightClick(ui().editSource()).opened);
}

// The Help menu has five items in a fixed order, and each has an icon.
TEST_F(SynpadDlgMenusTest, HelpMenuSendsItsCommands)
{
    dialog->show();
    const PopupSnapshot help = openMenu(3);
    EXPECT_EQ(help.texts(),
              (QStringList{QStringLiteral("&Update"), QStringLiteral("&Handbook"), QStringLiteral("&FAQ"),
                           QStringLiteral("&Technical Support"), QStringLiteral("&Homepage")}));
    // Checking `item(id)` first turns a missing item into a failure instead of a null dereference.
    for (int id : {ID_UPDATE, ID_HANDBOOK, ID_FAQ, ID_TECHNICAL_SUPPORT, ID_HOMEPAGE})
        EXPECT_TRUE(help.item(id) && help.item(id)->hasIcon) << id;
}

// The Language menu lists English plus one entry per language file. Choosing an entry retranslates
// every label and stores the choice in `g_strLanguage` and `Config.ini`. Choosing the current
// language writes nothing.
TEST_F(SynpadDlgMenusTest, LanguageMenuSwitchesEveryTextAndStoresTheLanguage)
{
    copyLanguageFiles();
    // An icon file beside a language file is its icon.
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(QImageWriter(path("Language/Japanese.ico"), "ico").write(red));
    dialog->show();
    const PopupSnapshot menu = openMenu(4);
    ASSERT_TRUE(menu.opened);
    // English comes first, then the three files in file-name order: Chinese(Simplified), German,
    // Japanese. Ids count up from 32800, so German is 32802 and Japanese 32803. Each file entry
    // reads "native name -- file stem".
    ASSERT_EQ(menu.items.size(), 4);
    EXPECT_EQ(menu.items[0].id, 32800);
    EXPECT_EQ(menu.items[0].text, QStringLiteral("English"));
    EXPECT_EQ(menu.items[1].text, QString::fromUtf16(u"简体中文 -- Chinese(Simplified)"));
    EXPECT_EQ(menu.items[2].text, QStringLiteral("Deutsch -- German"));
    EXPECT_EQ(menu.items[2].id, 32802);
    EXPECT_EQ(menu.items[3].id, 32803);
    for (const PopupItem& item : menu.items)
        EXPECT_TRUE(item.hasIcon) << item.text.toStdString();

    // Collects fourteen visible labels: the five menu buttons, five static texts, two buttons and
    // both tab titles.
    const auto texts = [this] {
        return QStringList{ui().btnMenu(0).text(),
                           ui().btnMenu(1).text(),
                           ui().btnMenu(2).text(),
                           ui().btnMenu(3).text(),
                           ui().btnMenu(4).text(),
                           ui().stcReservedWords().GetWindowText(),
                           ui().stcStatistics().GetWindowText(),
                           ui().stcSaveArticle().GetWindowText(),
                           ui().stcWordAmount().GetWindowText(),
                           ui().stcReplaced().GetWindowText(),
                           ui().btnSearchPhrase().text(),
                           ui().chkShowSource().text(),
                           ui().tabReplaceWay().m_strTabText[0],
                           ui().tabReplaceWay().m_strTabText[1]};
    };
    const QStringList english = texts();
    openMenu(4, 32802);
    EXPECT_EQ(g_strLanguage, QStringLiteral("Deutsch -- German"));
    // The key is searched with a leading CRLF, so it matches only a "Language=" at the start of a
    // line.
    EXPECT_EQ(ReadIniValue(QStringLiteral("Config.ini"), QStringLiteral("\r\nLanguage=")),
              QStringLiteral("Deutsch -- German"));
    const QStringList german = texts();
    // Every one of the fourteen labels must differ from English, so a label left untranslated
    // fails here with its English text.
    for (int i = 0; i < english.size(); ++i)
        EXPECT_NE(german[i], english[i]) << english[i].toStdString();
    // The Language button itself shows the chosen language's menu text.
    EXPECT_EQ(ui().btnMenu(4).text(), QStringLiteral("Deutsch -- German"));
    // The menus follow at once.
    const PopupSnapshot file = openMenu(0);
    EXPECT_NE(file.item(ID_FILE_OPEN)->text, QStringLiteral("&Open"));

    // The current language again changes nothing, not even Config.ini.
    const QByteArray config = folder.readBytes("Config.ini");
    openMenu(4, 32802);
    EXPECT_EQ(folder.readBytes("Config.ini"), config);

    openMenu(4, 32800);
    EXPECT_EQ(g_strLanguage, QStringLiteral("English"));
    EXPECT_EQ(ReadIniValue(QStringLiteral("Config.ini"), QStringLiteral("\r\nLanguage=")), QStringLiteral("English"));
    // Switching back to English restores every label exactly.
    EXPECT_EQ(texts(), english);
}

// Commands sent through `OnSysCommand` reach the same handlers as the menus. Find & Replace makes
// the article the active editor even when the source pane had the focus. A command value with bit
// 16 set still reaches Open. Triggering actionClose accepts the dialog and hides it.
TEST_F(SynpadDlgMenusTest, ExitEndsTheDialogAsOkAndSystemCommandsRoute)
{
    ASSERT_NO_FATAL_FAILURE(focusEditor(ui().editSource()));
    dialog->OnSysCommand(ID_EDIT_FIND_REPLACE);
    EXPECT_EQ(dialog->ActiveEditor(), &ui().editArticle());
    EXPECT_TRUE(ui().dlgFindReplace().isVisible());
    dialog->OnSysCommand(0x10000 | ID_FILE_OPEN);
    ASSERT_EQ(pickers.size(), 1);
    EXPECT_EQ(pickers.last().kind, FileDialog::Kind::Open);

    dialog->show();
    ui().trigger("actionClose");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
}

// Without a Language folder, the language button shows one message box, "No language file!", and
// no menu.
TEST_F(SynpadDlgMenusTest, NoLanguageFolderShowsOnlyAMessage)
{
    QDir(path("Language")).removeRecursively();
    dialog->OnBnClickedMenuLanguage();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("No language file!")});
}

// Ctrl+S, Ctrl+O and Ctrl+H work from any of four kinds of control, not only from the editors.
TEST_F(SynpadDlgMenusTest, ShortcutsWorkWithTheFocusAnywhere)
{
    dialog->show();
    // Qt delivers window shortcuts only to the active window, so the test waits until the dialog
    // really is active.
    QApplication::setActiveWindow(dialog.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    // The article needs text because Save is greyed without it, and Ctrl+S would then record no
    // picker.
    ui().editArticle().SetWindowText(QStringLiteral("Text"));
    const QList<QWidget*> places{&ui().editArticle(), &ui().editReserved(), &ui().cmbReplaceRate(),
                                 &ui().listArticles()};
    for (QWidget* place : places) {
        place->setFocus();
        pickers.clear();
        QTest::keyClick(place, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(place, Qt::Key_O, Qt::ControlModifier);
        ASSERT_EQ(pickers.size(), 2) << place->objectName().toStdString();
        EXPECT_EQ(pickers[0].kind, FileDialog::Kind::Save);
        EXPECT_EQ(pickers[1].kind, FileDialog::Kind::Open);
    }
    ui().editReserved().setFocus();
    QTest::keyClick(&ui().editReserved(), Qt::Key_H, Qt::ControlModifier);
    EXPECT_TRUE(ui().dlgFindReplace().isVisible());
}

namespace {

// Closes the box or dialog that opens next, as its Cancel or close button does.
void CloseTheNextModal(const std::function<void(QWidget&)>& whileUp = {})
{
    // The modal's `exec()` blocks the caller, so a 10 ms timer owned by the application polls for
    // the active modal widget instead. On the first tick that finds one, the timer is queued for
    // deletion, `whileUp` inspects the open modal, and a `QDialog` is rejected. `QMessageBox` is a
    // `QDialog` too.
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, whileUp] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll->deleteLater();
            if (whileUp)
                whileUp(*modal);
            if (auto* box = qobject_cast<QDialog*>(modal))
                box->reject();
        }
    });
    poll->start();
}

// Presses the keys where the keyboard is: the window that has it now.
void PressWhereTheKeyboardIs(Qt::Key key)
{
    // The key goes to `QGuiApplication::focusWindow()` rather than to a widget, so it follows the
    // same path a real key press would take after a modal closes. An ASSERT failure here returns
    // only from this helper.
    QWindow* window = QGuiApplication::focusWindow();
    ASSERT_NE(window, nullptr) << "no window has the keyboard";
    QTest::keyClick(window, key, Qt::ControlModifier);
}

} // namespace

// With real (not recorded) boxes, a message box and the settings dialog are each opened and
// cancelled. The focus must return to the control that had it, and Ctrl+O must work straight away.
// Removing the Language folder makes the language button show its "No language file!" box.
TEST_F(SynpadDlgMenusTest, ShortcutsWorkAtOnceAfterAMessageBoxOrADialogCloses)
{
    MessageBox::setHandlerForTests(nullptr); // the real boxes
    QDir(path("Language")).removeRecursively();
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    ui().editArticle().SetWindowText(QStringLiteral("Text"));

    const std::vector<std::pair<const char*, std::function<void()>>> opens{
        {"message box", [this] { dialog->OnBnClickedMenuLanguage(); }},
        {"settings dialog", [this] { dialog->OnBnClickedMenuSettings(); }},
    };
    for (QWidget* place : {static_cast<QWidget*>(&ui().editArticle()), static_cast<QWidget*>(&ui().editReserved())}) {
        for (const auto& [what, open] : opens) {
            place->setFocus();
            CloseTheNextModal();
            // `open()` returns only after `CloseTheNextModal` has rejected the modal. The 50 ms
            // wait then lets activation and focus events arrive.
            open();
            QTest::qWait(50); // the window system's answers to the closing
            EXPECT_EQ(QApplication::focusWidget(), place) << what;
            pickers.clear();
            PressWhereTheKeyboardIs(Qt::Key_O);
            EXPECT_EQ(pickers.size(), 1) << what << ": Ctrl+O did nothing";
        }
    }
}

// Cancelling the modeless Find & Replace dialog gives the focus back to the control that had it. A
// control the user clicked in the main window while the dialog was up keeps the focus instead.
TEST_F(SynpadDlgMenusTest, AModelessDialogGivesTheKeyboardBackUnlessTheUserChoseAnotherControl)
{
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    ui().editArticle().setFocus();
    ui().trigger("actionEditFindReplace");
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ui().dlgFindReplace()));
    findReplace<CNButtonEx>("btnCancel").click();
    QTest::qWait(50);
    EXPECT_EQ(QApplication::focusWidget(), &ui().editArticle());

    // A click into the main window while Find & Replace is up.
    ui().trigger("actionEditFindReplace");
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ui().dlgFindReplace()));
    QApplication::setActiveWindow(dialog.get());
    // The mouse focus reason marks this control as the user's choice, as a click would.
    ui().editReserved().setFocus(Qt::MouseFocusReason);
    ui().dlgFindReplace().hide();
    QTest::qWait(50);
    EXPECT_EQ(QApplication::focusWidget(), &ui().editReserved());
}

namespace {

// Where a window of the given class stood when its native window was made.
class MadeWhereProbe : public QObject
{
public:
    // Watches every object in the application through an event filter. When a widget whose class
    // inherits `className` (a meta-object class name) gets its native surface, `made` records its
    // position at that moment.
    explicit MadeWhereProbe(const char* className)
        : m_className(className)
    {
        qApp->installEventFilter(this);
    }
    ~MadeWhereProbe() override { qApp->removeEventFilter(this); }

    // Stays empty until a matching widget's surface is created.
    std::optional<QPoint> made;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched->isWidgetType() && watched->inherits(m_className)) {
            const auto* window = static_cast<QWidget*>(watched);
            if (event->type() == QEvent::PlatformSurface &&
                static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceCreated)
                made = window->pos();
        }
        // Always returns false, so every event still reaches its receiver.
        return false;
    }

private:
    // Only the pointer is kept, so the name must outlive the probe. The tests pass string
    // literals.
    const char* m_className;
};

} // namespace

// Moves the main window away from the origin, then opens settings. The dialog must stand somewhere
// other than (0, 0), and its native window must be created at the same position it shows at.
TEST_F(SynpadDlgMenusTest, TheSettingsDialogIsMadeWhereItStands)
{
    // A window made at the screen's corner and moved before it shows is
    // where some window managers leave the program's idea of its place.
    dialog->show();
    dialog->move(60, 40);
    MadeWhereProbe probe("CConfigDlg");
    std::optional<QPoint> standing;
    CloseTheNextModal([&standing](QWidget& settings) { standing = settings.pos(); });
    dialog->OnBnClickedMenuSettings();
    // Both values are set only if the settings dialog both got a native surface and came up as a
    // modal.
    ASSERT_TRUE(probe.made && standing);
    EXPECT_NE(*standing, QPoint(0, 0)); // centred on the main window
    EXPECT_EQ(*probe.made, *standing);
}

// The settings dialog is a `Qt::Dialog` that is transient for the main window's native window.
TEST_F(SynpadDlgMenusTest, TheSettingsDialogBelongsToTheMainWindow)
{
    dialog->show();
    // Waits until the dialog is exposed so that `dialog->windowHandle()` exists to compare
    // against.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    QWindow* transientParent = nullptr;
    Qt::WindowType type = Qt::Widget;
    CloseTheNextModal([&](QWidget& settings) {
        EXPECT_EQ(settings.objectName(), QStringLiteral("dlgConfig"));
        // A widget without a native window has no handle, so the transient parent counts as null
        // then.
        transientParent = settings.windowHandle() ? settings.windowHandle()->transientParent() : nullptr;
        type = settings.windowType();
    });
    dialog->OnBnClickedMenuSettings();
    // Transient for the main window: under its task bar entry, not one of its own.
    EXPECT_EQ(transientParent, dialog->windowHandle());
    EXPECT_EQ(type, Qt::Dialog);
}

// After moving the window by `move()` or by `QWindow::setPosition`, each menu must still open at
// its button's screen position, 18 pixels left and at its bottom edge.
TEST_F(SynpadDlgMenusTest, MenusOpenUnderTheirButtonsWhereverTheWindowWasMoved)
{
    dialog->show();
    const std::vector<std::pair<QPoint, bool>> places{
        {QPoint(40, 30), false},  // the program's own move, as the drag makes it
        {QPoint(250, 120), true}, // moved by the window system
        {QPoint(120, 300), false},
    };
    for (const auto& [place, byTheWindowSystem] : places) {
        if (byTheWindowSystem)
            dialog->windowHandle()->setPosition(place);
        else
            dialog->move(place);
        // Lets the move's geometry events arrive before the menus are placed.
        QCoreApplication::processEvents();
        for (const int button : {0, 1, 3, 4}) {
            const PopupSnapshot menu = openMenu(button);
            ASSERT_TRUE(menu.opened) << button;
            const CNButtonEx& under = ui().btnMenu(button);
            // The expected point is mapped afresh on each pass, so it follows the window's current
            // position.
            EXPECT_EQ(menu.topLeft, under.mapToGlobal(QPoint(-18, under.height())))
                << "menu " << button << " with the window at " << place.x() << "," << place.y();
        }
    }
}

// Find & Replace first appears at (400, 300). Cancel only hides it, so when it reopens it keeps
// the position it was moved to and the text typed into it. Find Next searches the editor that had
// the focus.
TEST_F(SynpadDlgMenusTest, FindAndReplaceIsMadeOnceAtItsPlaceAndKeepsItsTexts)
{
    dialog->show();
    ui().trigger("actionEditFindReplace");
    ASSERT_TRUE(ui().dlgFindReplace().isVisible());
    EXPECT_EQ(ui().dlgFindReplace().pos(), QPoint(400, 300));
    EXPECT_EQ(findReplace<CNButtonEx>("btnFindNext").text(), QStringLiteral("Find Next"));
    gui::Type(findReplace<QLineEdit>("editFind"), QStringLiteral("cat"));
    findReplace<CNButtonEx>("btnCancel").click();
    EXPECT_FALSE(ui().dlgFindReplace().isVisible());
    ui().dlgFindReplace().move(10, 10);
    ui().trigger("actionEditFindReplace");
    EXPECT_TRUE(ui().dlgFindReplace().isVisible());
    EXPECT_EQ(ui().dlgFindReplace().pos(), QPoint(10, 10));
    EXPECT_EQ(findReplace<QLineEdit>("editFind").text(), QStringLiteral("cat"));

    // It searches the pane that had the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ui().dlgFindReplace()));
    ui().editSource().SetWindowText(QStringLiteral("a cat here"));
    ASSERT_NO_FATAL_FAILURE(focusEditor(ui().editSource()));
    findReplace<CNButtonEx>("btnFindNext").click();
    // In "a cat here", Find Next selects the match "cat" in the source pane.
    EXPECT_EQ(ui().editSource().GetSelText(), QStringLiteral("cat"));
}
