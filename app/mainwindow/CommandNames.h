#pragma once

#include <QString>

// The object name of the main window's named action for a command id of
// its message map ("actionFileOpen" for ID_FILE_OPEN, "actionSaveAll" for
// the Save all button's IDC_SAVE_ALL): the id's name in camel case after
// "action". Empty for an id that is no command of the window.
QString CommandObjectName(int id);
