#pragma once

#include "controls/skin/SkinIds.h"

// Control ids of the main window's template (dialog 102).
enum : int {
    IDC_ARTICLE = 1002,        // working article editor
    IDC_SOURCE = 1003,         // original-article pane
    IDC_SAVE_ALL = 1004,       // "Save all"
    IDC_AUTO_REWRITE = 1005,   // "Auto-rewrite"
    IDC_SEARCH_PHRASE = 1006,  // "Search phrase"
    IDC_ARTICLE_AMOUNT = 1012, // number of articles (editable drop-down)
    IDC_STATISTICS = 1015,     // word statistics (sorted drop-down list)
    IDC_DEFAULT_COLOR = 1025,  // colour of the article text
    IDC_REPLACED_COLOR = 1026, // colour of replaced words
    IDC_RESERVED_COLOR = 1028, // colour of reserved words
    IDC_WORD_AMOUNT = 1034,    // "Words Amount:" label
    IDC_RESERVED_WORDS = 1040, // reserved words (multiline edit)
    IDC_REPLACED = 1043,       // "Replaced:" label
    IDC_ARTICLE_AMOUNT_LABEL = 1044,
    IDC_SAVE = 1057,         // save the current article
    IDC_SELECT_ALL = 1065,   // check all articles
    IDC_ARTICLE_LIST = 1068, // article list (report view)
    IDC_SOURCE_LABEL = 1069,
    IDC_OPERATING_ARTICLE = 1073, // name of the shown article
    IDC_SHOW_SOURCE = 1074,       // "Display Source Article" check box
    IDC_REPLACE_RATE = 1075,      // replace rate (drop-down list)
    IDC_RESERVED_LABEL = 1078,
    IDC_ARTICLE_LIST_LABEL = 1079,
    IDC_REPLACE_RATE_LABEL = 1082,
    IDC_STATISTICS_LABEL = 1083,
    IDC_MAGIC_REWRITE = 1100, // "Magic rewriting"
    IDC_MINIMIZE = 1101,      // title bar: minimise
    IDC_CLOSE = 1102,         // title bar: close (also File > Exit)
    IDC_MENU_FILE = 1108,     // the five menu-bar buttons
    IDC_MENU_EDIT = 1109,
    IDC_MENU_SETTINGS = 1110,
    IDC_MENU_HELP = 1111,
    IDC_MENU_LANGUAGE = 1112,
    IDC_REPLACE_WAY = 1113, // Manual and Auto tabs of the left panel
    IDC_FONT_SIZE = 1126,   // point sizes (drop-down list)
    IDC_FONT_NAME = 1130,   // face names (sorted drop-down list)
    IDC_BOLD = 1131,
    IDC_ITALIC = 1132,
    IDC_FONT = 1133,       // font bar toggle
    IDC_WORDS_INFO = 1142, // library word count
    IDC_SAVE_ARTICLE_LABEL = 1167,
};

// Menu and accelerator commands of the main window.
enum : int {
    ID_SETTINGS = 32777,
    ID_FILE_OPEN = 32779,
    ID_EDIT_COPY = 32785,
    ID_EDIT_CUT = 32786,
    ID_EDIT_PASTE = 32787,
    ID_EDIT_UNDO = 32791,
    ID_EDIT_CLEAR = 32792, // the Edit menu's Delete
    ID_EDIT_SELECT_ALL = 32793,
    ID_EDIT_FIND_REPLACE = 32794,
    ID_ARTICLE_DELETE = 32799, // the article list menu's Delete
    ID_SAVEAS_TXT = 32830,
    ID_SAVEAS_ZIP = 32831,
    ID_FAQ = 32833,
    ID_TECHNICAL_SUPPORT = 32834,
    ID_HOMEPAGE = 32835,
    ID_HANDBOOK = 32836,
    ID_UPDATE = 32837,
    ID_FILE_NEW = 57600,
};

constexpr int IDD_SYNPAD_DIALOG = 102;
constexpr int IDR_ACCELERATOR = 276;
constexpr int IDI_MAINFRAME = SkinIds::kProgramIcon; // the window icon
