// The menu bar's buttons and menus, the Edit commands, the settings command
// and the window's own title bar (minimise, close, dragging, system menu).
#include "app/mainwindow/SynpadDlg.h"

#include "app/ResourceIds.h"
#include "app/dialogs/ConfigDlg.h"
#include "app/mainwindow/MenuIcons.h"
#include "app/settings/ConfigIni.h"
#include "app/settings/LanguageText.h"
#include "controls/menu/MenuXPSeparator.h"
#include "controls/menu/MenuXPText.h"
#include "platform/FileIo.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"

#include <QCursor>
#include <QFileInfo>
#include <QMenu>
#include <QTextDocument>

#include <span>

namespace {

// Commands 32800 to 32829 make up the language menu. OnMenuCommand sends any choice in that range
// to OnLanguageCommand. 32800 is always English.ini, and 32801 onward are the other language
// files.
constexpr int kFirstLanguageCommand = 32800; // English
constexpr int kLastLanguageCommand = 32829;
// Passed to LoadIconResource for a menu line that has no icon. LanguageIcon also falls back to it
// when no flag matches.
constexpr int kNoIcon = 0;
// A table line whose command is 0 becomes a separator. OnMenuCommand also treats a command of 0 as
// no choice, so a separator can never be dispatched.
constexpr int kSeparator = 0;

// Flag icons used by the language menu: English for the English.ini line, the others picked by
// LanguageIcon from the file's path.
constexpr int IDI_ENGLISH = 194;
constexpr int IDI_CHINESE = 195;
constexpr int IDI_GERMAN = 280;
constexpr int IDI_JAPANESE = 281;

// One line of a menu table: command, language key and icon; a command of
// 0 is a separator.
struct MenuLine
{
    int id;
    // Looked up in the language text through MenuText. It is nullptr only on separator lines,
    // which never read it.
    const char* key;
    int icon;
};

// Save and Save All are enabled or disabled only after filling, in OnBnClickedMenuFile.
constexpr MenuLine kFileMenu[] = {
    {ID_FILE_NEW, "ID_FILE_NEW", 231},    {ID_FILE_OPEN, "ID_FILE_OPEN", 230},    {kSeparator, nullptr, kNoIcon},
    {IDC_SAVE, "ID_FILE_SAVE", 233},      {IDC_SAVE_ALL, "ID_FILE_SAVEALL", 232}, {kSeparator, nullptr, kNoIcon},
    {IDC_CLOSE, "ID_FILE_EXIT", kNoIcon},
};

// Used both by the Edit button's menu and by the right-click menu in ShowEditMenu.
// ApplyEditMenuRules sets five of these commands, so Select All and Find and Replace are never
// disabled by it.
constexpr MenuLine kEditMenu[] = {
    {ID_EDIT_UNDO, "ID_EDIT_UNDO", kNoIcon}, {kSeparator, nullptr, kNoIcon},
    {ID_EDIT_CUT, "ID_EDIT_CUT", 236},       {ID_EDIT_COPY, "ID_EDIT_COPY", 235},
    {ID_EDIT_PASTE, "ID_EDIT_PASTE", 237},   {ID_EDIT_CLEAR, "ID_EDIT_DELETE", kNoIcon},
    {kSeparator, nullptr, kNoIcon},          {ID_EDIT_SELECT_ALL, "ID_EDIT_SELECTALL", kNoIcon},
    {kSeparator, nullptr, kNoIcon},          {ID_EDIT_FIND_REPLACE, "ID_EDIT_FINDANDREPLACE", 234},
};

// None of these commands fall in the language range, so each one goes through OnCommand.
constexpr MenuLine kHelpMenu[] = {
    {ID_UPDATE, "ID_REGISTER_UPDATE", 229},
    {kSeparator, nullptr, kNoIcon},
    {ID_HANDBOOK, "ID_REGISTER_HANDBOOK", 226},
    {ID_FAQ, "ID_REGISTER_FAQ", 225},
    {ID_TECHNICAL_SUPPORT, "ID_REGISTER_TECHNICALSUPPORT", 228},
    {kSeparator, nullptr, kNoIcon},
    {ID_HOMEPAGE, "ID_REGISTER_HOMEPAGE", 227},
};

// The language argument is the loaded language text, not a language name. For example, key
// "ID_EDIT_CUT" is looked up as "\r\nID_EDIT_CUT=".
QString MenuText(const QString& language, const char* key)
{
    return GetLanguageValue(language, QStringLiteral("\r\n") + QLatin1String(key) + u'=');
}

void AppendSeparator(CMenuXP& menu)
{
    menu.AppendODMenu(std::make_unique<CMenuXPSeparator>());
}

// Called on every click of a menu-bar button, so the menu texts follow whatever language is
// current at that moment.
void FillMenu(CMenuXP& menu, std::span<const MenuLine> lines, const QString& language)
{
    menu.CreatePopupMenu();
    for (const MenuLine& line : lines) {
        if (line.id == kSeparator)
            AppendSeparator(menu);
        else
            menu.AppendODMenu(std::make_unique<CMenuXPText>(unsigned(line.id), MenuText(language, line.key),
                                                            LoadIconResource(line.icon)));
    }
}

// Which Edit commands the editor's state allows.
void ApplyEditMenuRules(const CMyRichEditCtrl& editor, const std::function<void(int, bool)>& enable)
{
    // Any non-empty selection counts. Cut, Copy and Delete all share this one test.
    const bool selection = editor.GetSelectionType() != SEL_EMPTY;
    enable(ID_EDIT_UNDO, editor.CanUndo());
    enable(ID_EDIT_CUT, selection);
    enable(ID_EDIT_COPY, selection);
    enable(ID_EDIT_PASTE, editor.CanPaste());
    enable(ID_EDIT_CLEAR, selection);
}

// The language files other than English.ini in the order the folder lists
// them (by name), with their commands from 32801. Only the commands up to
// 32829 are language commands, so at most 29 files are listed.
struct LanguageFile
{
    int id;
    QString path;
};

// OnLanguageCommand rebuilds this same list to turn a chosen command back into a path. The menu
// and the command handler therefore depend on the same numbering.
QList<LanguageFile> OtherLanguageFiles(const QString& folder)
{
    QList<LanguageFile> files;
    // Starts at 32801 because 32800 belongs to English.ini.
    int id = kFirstLanguageCommand + 1;
    for (const QString& name : OtherLanguageFileNames(folder)) {
        if (id > kLastLanguageCommand)
            break;
        files.append({id++, JoinPath(folder, name)});
    }
    return files;
}

// The icon file beside a language file, else the program's flag for the
// language its path names.
QIcon LanguageIcon(const QString& path)
{
    // For example, "Lang/French.ini" gives "Lang/French.ico". With no dot, lastIndexOf returns -1,
    // and left(-1) returns the whole path, so ".ico" is simply appended.
    const QString iconPath = path.left(path.lastIndexOf(u'.')) + QStringLiteral(".ico");
    if (QFileInfo::exists(iconPath))
        return QIcon(iconPath);
    // The checks run in order and a later match overrides an earlier one. A path naming both
    // Chinese and German gets the German flag; a path naming none gets no icon.
    int icon = kNoIcon;
    if (path.contains(QLatin1String("Chinese")))
        icon = IDI_CHINESE;
    if (path.contains(QLatin1String("Japanese")))
        icon = IDI_JAPANESE;
    if (path.contains(QLatin1String("German")))
        icon = IDI_GERMAN;
    return LoadIconResource(icon);
}

} // namespace

void CSynpadDlg::OnEditCopy()
{
    m_pActiveEdit->Copy();
}

void CSynpadDlg::OnEditCut()
{
    m_pActiveEdit->Cut();
}

void CSynpadDlg::OnEditPaste()
{
    m_pActiveEdit->Paste();
}

void CSynpadDlg::OnEditUndo()
{
    // Rich Edit selects what an undo brought back; the caret goes to the
    // start of that, without a selection notification. Qt's undo selects
    // nothing, so the start is where the undo changed the text first.
    long start = -1;
    // Records the lowest position reported by any contentsChange during Undo. If the undo changes
    // nothing, start stays -1.
    const QMetaObject::Connection watch =
        connect(m_pActiveEdit->document(), &QTextDocument::contentsChange, this, [&start](int position, int, int) {
            if (start < 0 || position < start)
                start = position;
        });
    m_pActiveEdit->Undo();
    // Disconnected before the caret is moved, so later edits cannot shift start.
    disconnect(watch);
    const std::uint32_t mask = m_pActiveEdit->GetEventMask();
    // Clearing ENM_SELCHANGE keeps this caret move from running OnEnSelchangeArticle and opening
    // the picker. The saved mask is restored afterwards.
    m_pActiveEdit->SetEventMask(mask & ~ENM_SELCHANGE);
    if (start < 0)
        start = m_pActiveEdit->GetSel().cpMin;
    m_pActiveEdit->SetSel(start, start);
    m_pActiveEdit->SetEventMask(mask);
}

void CSynpadDlg::OnEditDelete()
{
    m_pActiveEdit->Clear();
}

void CSynpadDlg::OnEditSelectAll()
{
    // An end of -1 selects the whole text.
    m_pActiveEdit->SetSel(0, -1);
}

void CSynpadDlg::OnEditFindReplace()
{
    // The dialog is created on first use only. Its lambda reads m_pActiveEdit on each call, so
    // searches follow whichever editor currently has focus.
    if (!m_dlgFindReplace.HasWindow()) {
        m_dlgFindReplace.Create(
            this, [this] { return m_pActiveEdit; }, &m_editArticle);
        m_dlgFindReplace.move(400, 300);
        // Texts are applied here at creation because ApplyFindReplaceTexts does nothing while the
        // window does not exist.
        ApplyFindReplaceTexts();
    }
    m_dlgFindReplace.show();
    m_dlgFindReplace.raise();
    m_dlgFindReplace.activateWindow();
}

void CSynpadDlg::ApplyFindReplaceTexts()
{
    if (m_dlgFindReplace.HasWindow())
        m_dlgFindReplace.ApplyLanguageTexts(LoadLanguageText(g_strLanguage));
}

void CSynpadDlg::OnSettings()
{
    // The dialog lives on the stack and DoModal blocks until it closes.
    CConfigDlg settings(this);
    settings.setObjectName(QStringLiteral("dlgConfig"));
    settings.DoModal();
}

void CSynpadDlg::OnBnClickedMinimize()
{
    showMinimized();
}

void CSynpadDlg::OnBnClickedClose()
{
    // UpdateData(true) runs before accept().
    UpdateData(true);
    accept();
}

// TrackPopupMenu returns 0 when nothing was chosen, and that case is dropped here.
void CSynpadDlg::OnMenuCommand(int id)
{
    if (id >= kFirstLanguageCommand && id <= kLastLanguageCommand)
        OnLanguageCommand(id);
    else if (id != 0)
        OnCommand(id);
}

namespace {

// Opens the menu under a menu-bar button and hands the choice on.
unsigned TrackUnder(CMenuXP& menu, const CNButtonEx& button)
{
    const QRect rect = button.GetWindowRect();
    // The popup's top-left is placed 18 pixels left of the button, at its bottom edge. A button at
    // (100, 10) with height 20 opens the menu at (82, 30).
    return menu.TrackPopupMenu(QPoint(rect.left() - 18, rect.top() + rect.height()));
}

} // namespace

void CSynpadDlg::OnBnClickedMenuFile()
{
    FillMenu(*m_pMenuXP, kFileMenu, LoadLanguageText(g_strLanguage));
    // Save is enabled only when the article editor holds text. Save All mirrors the enabled state
    // of the Save All button.
    m_pMenuXP->EnableMenuItem(IDC_SAVE, !m_editArticle.GetWindowText().isEmpty());
    m_pMenuXP->EnableMenuItem(IDC_SAVE_ALL, m_btnSaveAll.m_bEnabled);
    // The menu-bar buttons used here are index 0 for File, 1 for Edit, 3 for Help and 4 for
    // Language.
    OnMenuCommand(int(TrackUnder(*m_pMenuXP, m_btnMenuBar[0])));
}

void CSynpadDlg::OnBnClickedMenuEdit()
{
    FillMenu(*m_pMenuXP, kEditMenu, LoadLanguageText(g_strLanguage));
    ApplyEditMenuRules(*m_pActiveEdit, [this](int id, bool enabled) { m_pMenuXP->EnableMenuItem(id, enabled); });
    OnMenuCommand(int(TrackUnder(*m_pMenuXP, m_btnMenuBar[1])));
}

void CSynpadDlg::OnBnClickedMenuSettings()
{
    OnSettings();
}

void CSynpadDlg::OnBnClickedMenuHelp()
{
    FillMenu(*m_pMenuXP, kHelpMenu, LoadLanguageText(g_strLanguage));
    OnMenuCommand(int(TrackUnder(*m_pMenuXP, m_btnMenuBar[3])));
}

void CSynpadDlg::OnBnClickedMenuLanguage()
{
    const QString folder = LanguageFolder();
    // Without the language folder, only a message box is shown and no menu opens.
    if (!QFileInfo(folder).isDir()) {
        MessageBox::show({QStringLiteral("No language file!"), QStringLiteral("Quillora"), QMessageBox::NoIcon,
                          QMessageBox::Ok, this});
        return;
    }
    m_pMenuXP->CreatePopupMenu();
    const QString english = JoinPath(folder, QStringLiteral("English.ini"));
    // English gets a line only when English.ini exists, and its command is always 32800.
    if (QFileInfo::exists(english)) {
        m_pMenuXP->AppendODMenu(std::make_unique<CMenuXPText>(kFirstLanguageCommand, LanguageNameOfFile(english),
                                                              LoadIconResource(IDI_ENGLISH)));
    }
    for (const LanguageFile& file : OtherLanguageFiles(folder)) {
        m_pMenuXP->AppendODMenu(
            std::make_unique<CMenuXPText>(unsigned(file.id), LanguageNameOfFile(file.path), LanguageIcon(file.path)));
    }
    OnMenuCommand(int(TrackUnder(*m_pMenuXP, m_btnMenuBar[4])));
}

void CSynpadDlg::OnLanguageCommand(int id)
{
    // The current language name, read from the configuration file.
    const QString current = ReadIniValue(kConfigIni, QStringLiteral("\r\nLanguage="));
    QString name;
    // English is matched by command. Any other language takes its name from the Language= line of
    // the file whose id matches.
    if (id == kFirstLanguageCommand) {
        name = QStringLiteral("English");
    } else {
        for (const LanguageFile& file : OtherLanguageFiles(LanguageFolder())) {
            if (file.id == id)
                name = ReadIniValue(file.path, QStringLiteral("\r\nLanguage="));
        }
    }
    // Choosing the language that is already set does nothing.
    if (name == current)
        return;
    // The config is written and g_strLanguage is set before ApplyLanguage runs. Menus built later
    // read g_strLanguage.
    WriteConfigValue(QStringLiteral("\r\nLanguage="), name);
    g_strLanguage = name;
    ApplyLanguage(name);
}

// Returns false only when no editor is active. Otherwise it returns true, whether or not a line
// was chosen.
bool CSynpadDlg::ShowEditMenu()
{
    if (m_pActiveEdit == nullptr)
        return false;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("menuEdit"));
    const QString language = LoadLanguageText(g_strLanguage);
    // The right-click menu holds the Edit menu's lines, without icons.
    for (const MenuLine& line : kEditMenu) {
        if (line.id == kSeparator)
            menu.addSeparator();
        else
            menu.addAction(MenuText(language, line.key))->setData(line.id);
    }
    ApplyEditMenuRules(*m_pActiveEdit, [&menu](int id, bool enabled) {
        for (QAction* action : menu.actions()) {
            if (!action->isSeparator() && action->data().toInt() == id)
                action->setEnabled(enabled);
        }
    });
    // exec blocks until the menu closes and returns null when it is dismissed.
    const QAction* chosen = menu.exec(QCursor::pos());
    if (chosen)
        OnMenuCommand(chosen->data().toInt());
    return true;
}

void CSynpadDlg::OnSysCommand(int id)
{
    // Only the low 16 bits are compared. For example, 0x10000 | IDC_SAVE is handled as IDC_SAVE.
    switch (id & 0xFFFF) {
    case IDC_SAVE:
        OnSaveArticle();
        break;
    case ID_FILE_OPEN:
        OnFileOpen();
        break;
    case ID_EDIT_FIND_REPLACE:
        // Find and Replace from the system menu makes the article editor active first, so the
        // dialog works on it.
        m_pActiveEdit = &m_editArticle;
        OnEditFindReplace();
        break;
    default:
        break;
    }
}
