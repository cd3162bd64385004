/*
 * Maps a window command id to the object name of its named action. The table pairs each id with a
 * fixed Latin-1 name, and CommandObjectName scans it from the start.
 */
#include "app/mainwindow/CommandNames.h"

#include "app/ResourceIds.h"

#include <iterator>

namespace {

// One table row: a command id and its action's object name, a static string literal.
struct CommandName
{
    int id;
    const char* name;
};

// In the order of the message map.
constexpr CommandName kCommandNames[] = {
    {ID_FILE_OPEN, "actionFileOpen"},
    {IDC_SAVE_ALL, "actionSaveAll"},
    {IDC_SEARCH_PHRASE, "actionSearchPhrase"},
    {IDC_DEFAULT_COLOR, "actionDefaultColor"},
    {IDC_REPLACED_COLOR, "actionReplacedColor"},
    {IDC_RESERVED_COLOR, "actionReservedColor"},
    {ID_EDIT_COPY, "actionEditCopy"},
    {ID_EDIT_CUT, "actionEditCut"},
    {ID_EDIT_PASTE, "actionEditPaste"},
    {ID_EDIT_UNDO, "actionEditUndo"},
    {ID_EDIT_CLEAR, "actionEditClear"},
    {ID_EDIT_SELECT_ALL, "actionEditSelectAll"},
    {ID_EDIT_FIND_REPLACE, "actionEditFindReplace"},
    {ID_SETTINGS, "actionSettings"},
    {ID_FILE_NEW, "actionFileNew"},
    {IDC_SHOW_SOURCE, "actionShowSource"},
    {IDC_AUTO_REWRITE, "actionAutoRewrite"},
    {IDC_SAVE, "actionSave"},
    {ID_ARTICLE_DELETE, "actionArticleDelete"},
    {IDC_MINIMIZE, "actionMinimize"},
    {IDC_CLOSE, "actionClose"},
    {IDC_MAGIC_REWRITE, "actionMagicRewrite"},
    {IDC_MENU_FILE, "actionMenuFile"},
    {IDC_MENU_EDIT, "actionMenuEdit"},
    {IDC_MENU_SETTINGS, "actionMenuSettings"},
    {IDC_MENU_HELP, "actionMenuHelp"},
    {IDC_MENU_LANGUAGE, "actionMenuLanguage"},
    {ID_SAVEAS_TXT, "actionSaveasTxt"},
    {ID_SAVEAS_ZIP, "actionSaveasZip"},
    {IDC_FONT, "actionFont"},
    {IDC_BOLD, "actionBold"},
    {IDC_ITALIC, "actionItalic"},
    {ID_HOMEPAGE, "actionHomepage"},
    {ID_HANDBOOK, "actionHandbook"},
    {ID_TECHNICAL_SUPPORT, "actionTechnicalSupport"},
    {ID_FAQ, "actionFaq"},
    {ID_UPDATE, "actionUpdate"},
    {IDC_SELECT_ALL, "actionSelectAll"},
};

} // namespace

// A linear search over a few dozen rows. On a duplicate id the first row wins; an id not in the
// table gives an empty QString.
QString CommandObjectName(int id)
{
    for (const CommandName& command : kCommandNames) {
        if (command.id == id)
            return QLatin1String(command.name);
    }
    return {};
}
