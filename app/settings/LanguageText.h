#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The display name of the current interface language ("English" until the
// start-up reads Config.ini). Set on the UI thread.
extern QString g_strLanguage;

// The whole text of a language's file (byte-order mark included): the part of
// the display name after its first " -- " (the whole name when " -- " stands
// at its start or is missing), ".ini", in the program folder's "Language".
// A missing file falls back to Language\English.ini of the working directory
// and makes "English" the current language; with neither, the text is empty.
// A key the file lacks takes the text of the program folder's English file
// (WithEnglishFallback). The file is read again at every call.
QString LoadLanguageText(const QString& displayName);

// The language text with every key=text line of english that it lacks added
// at the end of its own section (a section it lacks whole comes before the
// next one it has, in the English order), so that every look-up, whole text
// or section, finds the English text where the language has none. Keys the
// text has, empty or not, and "[General Settings]" stay as they are.
QString WithEnglishFallback(const QString& text, const QString& english);

// The program folder's "Language" folder.
QString LanguageFolder();

// The display name a language file gives itself (its "Language=" value);
// empty when the file cannot be read.
QString LanguageNameOfFile(const QString& path);

// The language files in folder other than English.ini, by name.
QStringList OtherLanguageFileNames(const QString& folder);

// The file name a display name stands for ("Deutsch -- German" -> "German.ini").
QString LanguageFileName(const QString& displayName);

// The value after the first occurrence of key (passed complete, as a rule
// "\r\n", the key and "=") up to the next CR LF, else the next CR, else the next
// LF, else the end of the text. Empty when the key is missing.
QString GetLanguageValue(const QString& text, const QString& key);

// The text from the first occurrence of a section header on ("[Tooltips]"), so
// that a lookup finds that section's key first. The whole text when the header
// is missing or starts the text.
QString CutAtSection(const QString& text, const QString& header);

// One section: from its header to the next "[" after the header (a "[" inside a
// value ends it there) or to the end of the text. Empty when the header is missing.
QString SectionText(const QString& text, const QString& header);

// The current language's whole text, loaded afresh; any thread.
QString CurrentLanguageText();

// The value of a message key of "[MessageBox]" ("MessageBox_3") at a line
// start of a language text; when the text has no value for it, the value in
// the program folder's English file (English is the fallback for a key that
// a language file lacks). Empty when neither has one.
QString MessageValue(const QString& languageText, const QString& key);

// The message table: a numbered message (its name from ProgramMessages.h,
// such as kMsgAutoRewriteBusy), "MessageBox_<number>" looked up at a line start in the
// current language's text (loaded afresh), "%s" replaced by fill, shown under
// the caption "Quillora". Callable from any thread.
QMessageBox::StandardButton LanguageMessageBox(int number, QMessageBox::Icon icon,
                                               QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                               const QString& fill = QString(), QWidget* owner = nullptr);

// The same with a language text the caller has loaded already. A number
// whose key the text lacks takes the English file's text.
QMessageBox::StandardButton LanguageMessageBox(const QString& languageText, int number, QMessageBox::Icon icon,
                                               QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                               const QString& fill = QString(), QWidget* owner = nullptr);

// The text of message number in a language text, "%s" replaced by fill.
QString LanguageMessageText(const QString& languageText, int number, const QString& fill = QString());

// The interface language the system's UI language picks when Config.ini names
// none: the matching shipped language when its file exists (the predicate gets
// the path relative to the working directory, e.g. "Language/German.ini"),
// else "English".
QString LanguageForUiLanguageId(quint16 languageId, const std::function<bool(const QString&)>& fileExists);
QString LanguageForUiLanguageId(quint16 languageId);
