#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <span>

class QWidget;

// The program's messages: the language files' "[MessageBox]" section holds
// each text under its key, numbered ("MessageBox_16") or named
// ("MessageBox_Save_Failed"). Every message the program shows is named here.

// The numbered messages, shown by LanguageMessageBox (LanguageText.h): the
// number is that of the key "MessageBox_<number>". A language file without
// the key takes the English file's text. 13 and 27 are not boxes: the article
// editor shows 13 while a magic rewrite runs, the wait box shows 27.
enum MessageNumber : int {
    kMsgDatabaseMissing = 1,          // "Can not find Database,Please Reinstall!"
    kMsgDatabaseConnectionFailed = 2, // "Database Connection Failure! Error Message: %s"
    kMsgOverwriteFile = 3,            // "File Exists, Overwrite It?"
    kMsgFileSaved = 4,                // "Save File Succeed!"
    kMsgArticleMissing = 5,           // "The Article Not Exists!"
    kMsgGenerationFinished = 6,       // "Article Generation Finished!"
    kMsgNoArticleAmount = 7,          // "Please Select or Enter Article Amount!"
    kMsgFindTextEmpty = 9,            // "Text Can Not Be Empty!"
    kMsgReplaceFinished = 10,         // "Replace Finished!"
    kMsgNotFound = 11,                // "Not Found!"
    kMsgNoArticle = 12,               // "No Article!"
    kMsgMagicRewriting = 13,          // "Magic Rewriting..."
    kMsgMagicRewriteBusy = 14,        // "Magic Rewrite Not Finished, Please Try Again Later!"
    kMsgMagicRewriteTimedOut = 15,    // "Time Out, Please Try Again Later, And Restore Original Article ..."
    kMsgAutoRewriteBusy = 16,         // "Previous Auto-Rewriting Not Finished, Please Try Again Later!"
    kMsgNoArticleChecked = 17,        // "Please Select Articles to Save"
    kMsgUpdateConnectionFailed = 18,  // "Internet Connection Error"
    kMsgNewVersion = 19,              // "A New Version is Available, Please Update the Program!"
    kMsgNoNewVersion = 20,            // "No New Version Available!"
    kMsgDatabaseEngineOutdated = 21,  // "Please Upgrade Your PC Microsoft MDAC to Latest Version!"
    kMsgBrowserTooOld = 24,           // "Your InternetExplorer is a low version, ..."
    kMsgNetworkError = 26,            // "Network connection error, please check your network!"
    kMsgAutoRewriting = 27,           // "Auto-rewriting,Please wait..."
};

// The key of a numbered message: MessageKey(kMsgAutoRewriteBusy) is "MessageBox_16".
QString MessageKey(int number);

// A message of the program's own, with a named key of the language files'
// "[MessageBox]" section. Each "%s" of its text takes the next fill; one
// fill takes every "%s". english is the text when no language file has the
// key (a file of one's own older than the program, or no English file).
struct ProgramMessage
{
    const char* key;
    const char16_t* english;
};

namespace Message {

// Opening an article.
inline constexpr ProgramMessage FileNotOpened{"MessageBox_File_Not_Opened", u"The file could not be opened. %s"};
inline constexpr ProgramMessage NotRtf{"MessageBox_Not_Rtf", u"%s is not an RTF file. Nothing was opened."};
inline constexpr ProgramMessage RtfTruncated{
    "MessageBox_Rtf_Truncated",
    u"%s ends before its RTF is complete: the file is damaged or cut short. What could be read was opened."};
inline constexpr ProgramMessage NotText{"MessageBox_Not_Text",
                                        u"%s is not a text file (it holds zero bytes within). Nothing was opened."};
inline constexpr ProgramMessage UndefinedBytes{
    "MessageBox_Undefined_Bytes",
    u"%s holds %s byte(s) that the Windows-1252 code page does not define; they are kept as control "
    u"characters. The file may be in another encoding."};
inline constexpr ProgramMessage OpenTooLarge{
    "MessageBox_Open_Too_Large",
    u"%s is too large to open: the article editor takes up to %s\u00A0MB of plain text. Nothing was opened; the "
    u"current article stays as it is."};

// Saving articles.
inline constexpr ProgramMessage SaveFailed{"MessageBox_Save_Failed", u"The article could not be saved to %s: %s"};
inline constexpr ProgramMessage EditNotSaved{"MessageBox_Edit_Not_Saved", u"The edit could not be saved to %s: %s"};
inline constexpr ProgramMessage CopiesNotSaved{
    "MessageBox_Copies_Not_Saved",
    u"These articles could not be saved (their files in \"temp\" could not be read or written): %s"};
inline constexpr ProgramMessage FolderNotCreated{"MessageBox_Folder_Not_Created",
                                                 u"The folder %s could not be created."};
inline constexpr ProgramMessage FilesNotMoved{
    "MessageBox_Files_Not_Moved",
    u"These files were not moved, because the folder already holds a file of the same name (both were kept): %s"};
inline constexpr ProgramMessage NotInArchive{"MessageBox_Not_In_Archive", u"These articles are not in the archive: %s"};
inline constexpr ProgramMessage ZipFailed{"MessageBox_Zip_Failed", u"The archive %s could not be written: %s"};
inline constexpr ProgramMessage ZipNoFolder{"MessageBox_Zip_No_Folder", u"its folder cannot be created."};
inline constexpr ProgramMessage ZipNotCreated{"MessageBox_Zip_Not_Created", u"it cannot be created."};
inline constexpr ProgramMessage ZipEntryFailed{"MessageBox_Zip_Entry_Failed",
                                               u"writing %s failed (is the disk full?)."};
inline constexpr ProgramMessage ZipNotFinished{"MessageBox_Zip_Not_Finished",
                                               u"finishing it failed (is the disk full?)."};

// Settings and working files.
inline constexpr ProgramMessage SettingNotRead{"MessageBox_Setting_Not_Read", u"The setting could not be read."};
inline constexpr ProgramMessage SettingNotSaved{"MessageBox_Setting_Not_Saved", u"The setting was not saved."};
inline constexpr ProgramMessage WorkingFileNotRead{"MessageBox_Working_File_Not_Read",
                                                   u"The working file %s could not be read."};
inline constexpr ProgramMessage WorkingFileNotWritten{
    "MessageBox_Working_File_Not_Written",
    u"The working file %s could not be written; it keeps its previous contents."};

// Runs.
inline constexpr ProgramMessage AutoRewriteStopped{"MessageBox_Auto_Rewrite_Stopped", u"Auto-rewrite stopped: %s"};
// The finished run's message when the groups allow fewer articles than
// were asked for: the articles made, then the amount asked for.
inline constexpr ProgramMessage FewerArticles{
    "MessageBox_Fewer_Articles",
    u"Article Generation Finished! %s articles were made, not %s: the synonyms allow no more different articles."};
inline constexpr ProgramMessage LibraryNotOpen{"MessageBox_Library_Not_Open", u"The synonym library is not open."};
inline constexpr ProgramMessage ServiceNotStarted{"MessageBox_Service_Not_Started",
                                                  u"The translation service %s could not be started: %s"};
inline constexpr ProgramMessage ServiceStopped{
    "MessageBox_Service_Stopped",
    u"The translation service %s stopped during Magic Rewrite. The original article is restored."};
inline constexpr ProgramMessage MissingPair{
    "MessageBox_Missing_Pair",
    u"The translation service has no language pair for %s. The original article is restored."};

// The synonym library's key file (the fill of the connection failure).
inline constexpr ProgramMessage KeyFileMissing{"MessageBox_Key_File_Missing", u"The library's key file %s is missing."};
inline constexpr ProgramMessage KeyFileNotRead{"MessageBox_Key_File_Not_Read",
                                               u"The library's key file %s cannot be read: %s"};
inline constexpr ProgramMessage KeyFileWrong{"MessageBox_Key_File_Wrong",
                                             u"The key in %s does not open the library %s (%s)."};

} // namespace Message

// Every message above, in the order of the language files.
std::span<const ProgramMessage> ProgramMessages();

// The template's "%s" replaced in order by the fills (one fill replaces
// every "%s"; a "%s" without a fill of its own becomes empty). Pieces, not
// a format: a fill may hold "%s" or "%1" and stays as it is.
QString FillMessage(const QString& text, const QStringList& fills);

// The message's text in a language text: its key at a line start there,
// else in the English file, else the built-in English; then filled.
QString MessageText(const QString& languageText, const ProgramMessage& message, const QStringList& fills = {});
// The same in the current language (its file loaded afresh); any thread.
QString MessageText(const ProgramMessage& message, const QStringList& fills = {});

// The message box of a message under the caption "Quillora"; any thread.
QMessageBox::StandardButton ShowMessage(const ProgramMessage& message, QMessageBox::Icon icon, QWidget* owner,
                                        const QStringList& fills = {},
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok);
