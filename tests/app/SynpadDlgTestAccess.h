#pragma once

#include "app/mainwindow/SynpadDlg.h"

// The few states of the main window that neither a control nor a setting
// makes, for the tests that need them: word formats the settings cannot
// give (an underlined or automatic colour), a font family with only some
// faces, no active editor, the scramble setting switched for a test's own
// library. Everything else the tests reach through the controls, the settings
// and the window's read-only accessors.
struct SynpadDlgTestAccess
{
    static CHARFORMATW& DefaultWordFormat(CSynpadDlg& window) { return window.m_cfDefault; }
    static CHARFORMATW& ReplacedWordFormat(CSynpadDlg& window) { return window.m_cfReplaced; }
    static CHARFORMATW& ReservedWordFormat(CSynpadDlg& window) { return window.m_cfReserved; }
    static CWizFontsEnumerator& Fonts(CSynpadDlg& window) { return window.m_fontEnumerator; }
    static void ClearActiveEditor(CSynpadDlg& window) { window.m_pActiveEdit = nullptr; }
    static void SetScrambleData(CSynpadDlg& window, bool scramble) { window.m_bScrambleData = scramble; }
};
