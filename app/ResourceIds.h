#pragma once

// Control ids of the main window's template (dialog 102).
enum : int {
    IDC_ARTICLE = 1002,         // working article editor
    IDC_SOURCE = 1003,          // original-article pane
    IDC_SAVE_ALL = 1004,        // "Save all"
    IDC_AUTO_REWRITE = 1005,    // "Auto-rewrite"
    IDC_SEARCH_PHRASE = 1006,   // "Search phrase"
    IDC_ARTICLE_AMOUNT = 1012,  // number of articles (editable drop-down)
    IDC_STATISTICS = 1015,      // word statistics (sorted drop-down list)
    IDC_WORD_AMOUNT = 1034,     // "Words Amount:" label
    IDC_RESERVED_WORDS = 1040,  // reserved words (multiline edit)
    IDC_REPLACED = 1043,        // "Replaced:" label
    IDC_ARTICLE_AMOUNT_LABEL = 1044,
    IDC_SELECT_ALL = 1065,      // check all articles
    IDC_ARTICLE_LIST = 1068,    // article list (report view)
    IDC_SOURCE_LABEL = 1069,
    IDC_OPERATING_ARTICLE = 1073, // name of the shown article
    IDC_REPLACE_RATE = 1075,    // replace rate (drop-down list)
    IDC_RESERVED_LABEL = 1078,
    IDC_ARTICLE_LIST_LABEL = 1079,
    IDC_REPLACE_RATE_LABEL = 1082,
    IDC_STATISTICS_LABEL = 1083,
    IDC_SAVE_ARTICLE_LABEL = 1167,
};

constexpr int IDD_SYNPAD_DIALOG = 102;
