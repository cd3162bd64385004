#pragma once

#include <QLocale>

// The user's interface language as a Windows language identifier
// (primary language | sublanguage << 10: 0x0804 Chinese (PRC), 0x0407 German).

// The identifier of a locale: its language and territory, or the language's
// default sublanguage for a territory without one of its own (Chinese by its
// script). 0x0409 for the "C" locale, 0 for a language without an identifier here.
quint16 WindowsLanguageId(const QLocale& locale);

// The identifier of the system's first interface language (LANGUAGE,
// LC_ALL, LC_MESSAGES or LANG).
quint16 GetSystemDefaultUILanguage();

// Test hook: while not 0, GetSystemDefaultUILanguage returns this identifier.
void SetSystemDefaultUILanguageForTests(quint16 languageId);
