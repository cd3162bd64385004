// Open, new and save of the article, dropped files and Save all.
#include "app/mainwindow/SynpadDlg.h"

#include "app/ResourceIds.h"
#include "app/files/ArticleFileFormat.h"
#include "app/files/ZipExport.h"
#include "app/settings/ConfigIni.h"
#include "app/settings/LanguageText.h"
#include "app/settings/ProgramMessages.h"
#include "controls/richedit/RtfFile.h"
#include "controls/richedit/RtfReader.h"
#include "engine/generation/ArticleFiles.h"
#include "platform/AnsiCodePage.h"
#include "platform/FileDialog.h"
#include "platform/FileIo.h"
#include "platform/MessageBox.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTextCursor>
#include <QTextDocument>

namespace {

const QString kOpenFilter = QStringLiteral("Text Files(*.txt);;Formated Files(*.rtf);;All Files (*)");
const QString kSaveFilter = QStringLiteral("Text Files(*.txt);;Formated Files(*.rtf)");
const QString kZipFilter = QStringLiteral("Compressed File(*.zip)");

// The largest text Open puts into the article editor: the editor takes the
// text in one insertion on the UI thread, which for 8-bit prose costs about
// 0.2 s per MB up to 10 MB with the window shown, and grows far faster above
// (20 MB: still loading after 80 s). The limit keeps the wait near a second.
constexpr qsizetype kMaxOpenMegabytes = 8;
constexpr qsizetype kMaxOpenCharacters = kMaxOpenMegabytes * 1024 * 1024;

void Report(QWidget* owner, QMessageBox::Icon icon, const QString& text)
{
    MessageBox::show({text, QStringLiteral("Quillora"), icon, QMessageBox::Ok, owner});
}

void Report(QWidget* owner, QMessageBox::Icon icon, const ProgramMessage& message, const QStringList& fills)
{
    ShowMessage(message, icon, owner, fills);
}

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The window's text: the file name, " - " and "Quillora".
void SetTitleFromPath(const QString& path, QWidget* window)
{
    window->setWindowTitle(ArticleFile::FileNameOf(path) + QStringLiteral(" - Quillora"));
}

void ReportTooLarge(QWidget* owner, const QString& path)
{
    Report(owner, QMessageBox::Warning, Message::OpenTooLarge, {Shown(path), QString::number(kMaxOpenMegabytes)});
}

// The article of an RTF file into the editor. A file that cannot be read or
// is no RTF leaves the editor as it was; an RTF that ends early is opened
// as far as it goes, and the user hears of it. The text limit holds as for
// a text file: an RTF holds fewer characters than bytes, so only a file
// above the limit is read into a scratch document first to count them, and
// one above four times the limit is not read at all.
bool LoadRtfArticle(CMyRichEditCtrl& editor, const QString& path, QWidget* owner)
{
    const qint64 fileSize = QFileInfo(path).size();
    if (fileSize > 4 * kMaxOpenCharacters) {
        ReportTooLarge(owner, path);
        return false;
    }
    QByteArray bytes;
    QString error;
    if (!ReadFileBytes(path, &bytes, &error)) {
        Report(owner, QMessageBox::Critical, Message::FileNotOpened, {error});
        return false;
    }
    const QString rtf = RtfFile::fromFileBytes(bytes);
    const ArticleFile::RtfState state = ArticleFile::CheckRtf(rtf);
    if (state == ArticleFile::RtfState::NotRtf) {
        Report(owner, QMessageBox::Critical, Message::NotRtf, {Shown(path)});
        return false;
    }
    if (fileSize > kMaxOpenCharacters) {
        QTextDocument scratch; // no view: no layout work
        QTextCursor cursor(&scratch);
        RtfReader::read(WideToAnsi(rtf), cursor);
        if (scratch.characterCount() - 1 > kMaxOpenCharacters) {
            ReportTooLarge(owner, path);
            return false;
        }
    }
    editor.SetRTF(rtf);
    if (state == ArticleFile::RtfState::Truncated) {
        Report(owner, QMessageBox::Warning, Message::RtfTruncated, {Shown(path)});
    }
    return true;
}

// Loading, for Open and a drop: the file into the article editor. False,
// with the reason shown, when nothing was loaded; the editor then keeps its
// article. A text of more than kMaxOpenCharacters is refused; a file too
// large to hold that few in any encoding (UTF-8 takes up to four bytes for
// one) is not even read. A text file's text goes into article as well.
bool LoadArticleFile(CMyRichEditCtrl& editor, QWidget* owner, const QString& path, QString& article)
{
    if (ArticleFile::FormatOfPath(path) == ArticleFile::Format::Rtf)
        return LoadRtfArticle(editor, path, owner);
    if (QFileInfo(path).size() > 4 * kMaxOpenCharacters + 3) {
        ReportTooLarge(owner, path);
        return false;
    }
    ArticleFile::DecodedText decoded;
    QString error;
    if (!ArticleFile::LoadText(path, &decoded, &error)) {
        Report(owner, QMessageBox::Critical, Message::FileNotOpened, {error});
        return false;
    }
    if (decoded.binary) {
        Report(owner, QMessageBox::Critical, Message::NotText, {Shown(path)});
        return false;
    }
    if (decoded.text.size() > kMaxOpenCharacters) {
        ReportTooLarge(owner, path);
        return false;
    }
    article = decoded.text;
    editor.SetWindowText(article);
    if (decoded.undefinedBytes > 0) {
        Report(owner, QMessageBox::Warning, Message::UndefinedBytes,
               {Shown(path), QString::number(decoded.undefinedBytes)});
    }
    return true;
}

} // namespace

// After Open, a drop or New the workspace holds only that article.
void CSynpadDlg::ResetWorkspace()
{
    m_editSource.SetSel(0, -1);
    m_editSource.Clear();
    m_editSource.SetSel(0, 0);
    m_listArticles.DeleteAllItems();
    m_chkSelectAll.SetCheck(0);
    m_chkSelectAll.Invalidate();
    m_chkSelectAll.ShowWindow(SW_HIDE);
    m_btnSaveAll.EnableButton(false);
}

// Open and a drop alike: the file replaces the article and the workspace.
// Edits no longer go back to a generated article's file, and that is
// settled before loading, whose change notification would otherwise write
// the opened text into the article file that was shown.
void CSynpadDlg::OpenArticleFile(const QString& path)
{
    AutoRewriteRun& run = AutoRewrite();
    const bool generated = run.HasGenerated();
    run.SetGenerated(false);
    if (!LoadArticleFile(m_editArticle, this, path, m_strArticle)) {
        run.SetGenerated(generated);
        return;
    }
    ResetWorkspace();
    SetTitleFromPath(path, this);
    m_stcOperatingArticle.SetText(ArticleFile::FileNameOf(path));
    m_strOpenBuffer = path;
    m_stcWordAmount.ShowWindow(SW_SHOW);
    m_stcReplaced.ShowWindow(SW_SHOW);
    m_editArticle.SetSel(0, 0);
}

void CSynpadDlg::OnFileOpen()
{
    if (RunIsUnderWay())
        return;
    m_nTotalWords = 0;
    m_dlgReplace.hide();
    const QString path = FileDialog::getOpenFileName(this, kOpenFilter);
    if (!path.isEmpty())
        OpenArticleFile(path);
}

void CSynpadDlg::OnEnDropfilesArticle(const QStringList& paths)
{
    if (paths.size() != 1 || !QFileInfo::exists(paths.front()) || RunIsUnderWay())
        return;
    m_nTotalWords = 0;
    m_dlgReplace.hide();
    OpenArticleFile(paths.front());
}

void CSynpadDlg::OnFileNew()
{
    if (RunIsUnderWay())
        return;
    m_autoRewrite.SetGenerated(false); // the emptied editor is no edit of a generated article
    m_editArticle.SetSel(0, -1);
    m_editArticle.Clear();
    ResetWorkspace();
    m_stcOperatingArticle.SetText(QStringLiteral("NewArticle"));
    m_dlgReplace.hide();
}

void CSynpadDlg::OnSaveArticle()
{
    const QString chosen = FileDialog::getSaveFileName(this, kSaveFilter);
    if (chosen.isEmpty())
        return;
    const QString language = LoadLanguageText(g_strLanguage);
    const ArticleFile::SaveTarget target = ArticleFile::SaveTargetFor(chosen);
    if (QFileInfo::exists(target.path) &&
        LanguageMessageBox(language, kMsgOverwriteFile, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                           QString(), this) != QMessageBox::Yes)
        return;
    QString error;
    const bool saved = target.format == ArticleFile::Format::Rtf
        ? RtfFile::write(target.path, m_editArticle.GetRTF(), &error)
        : ArticleFile::WriteText(target.path, m_editArticle.GetWindowText(), &error);
    if (!saved) {
        Report(this, QMessageBox::Critical, Message::SaveFailed, {Shown(target.path), error});
        return;
    }
    LanguageMessageBox(language, kMsgFileSaved, QMessageBox::Information, QMessageBox::Ok, QString(), this);
}

namespace {

// The names (first column) of the checked rows, from the first to the last.
QStringList CheckedArticles(const CReportListCtrl& list)
{
    QStringList names;
    const int count = list.GetItemCount();
    for (int row = 0; row < count; ++row) {
        if (list.GetCheck(row))
            names.append(list.GetItemText(row, 0));
    }
    return names;
}

// What Save all could not do, one paragraph per kind of failure; empty when
// everything was saved.
class NotSaved
{
public:
    void add(const ProgramMessage& what, const QStringList& names)
    {
        if (!names.isEmpty())
            m_paragraphs.append(MessageText(what, {names.join(QStringLiteral(", "))}));
    }
    bool isEmpty() const { return m_paragraphs.isEmpty(); }
    // The one warning in place of the success message.
    void report(QWidget* owner) const
    {
        Report(owner, QMessageBox::Warning, m_paragraphs.join(QStringLiteral("\n\n")));
    }

private:
    QStringList m_paragraphs;
};

} // namespace

QStringList CSynpadDlg::WriteTextCopies()
{
    QStringList failed;
    for (const QString& name : CheckedArticles(m_listArticles)) {
        bool read = false;
        const QString rtf = RtfFile::read(ArticleFilePath(name), &read);
        if (!read) {
            failed.append(name);
            continue;
        }
        // The original-article pane converts; it shows the last article after.
        m_editSource.SetRTF(rtf);
        m_strArticle = m_editSource.GetWindowText();
        if (!ArticleFile::WriteText(ArticleFilePath(name, QStringLiteral(".txt")), m_strArticle, nullptr))
            failed.append(name);
    }
    return failed;
}

bool CSynpadDlg::ExportArticlesToZip(const QString& path, const QStringList& notCopied)
{
    if (path.isEmpty())
        return false;
    NotSaved notSaved;
    notSaved.add(Message::CopiesNotSaved, notCopied);
    QList<ZipEntrySource> entries;
    for (const QString& name : CheckedArticles(m_listArticles)) {
        const QString copy = ArticleFilePath(name, QStringLiteral(".txt"));
        if (!notCopied.contains(name) && QFileInfo::exists(copy))
            entries.append({name + QStringLiteral(".txt"), QFileInfo(copy).absoluteFilePath()});
    }
    if (entries.isEmpty()) {
        // Not even an empty archive: nothing could be put into one.
        if (notSaved.isEmpty())
            notSaved.add(Message::CopiesNotSaved, CheckedArticles(m_listArticles));
        notSaved.report(this);
        return false;
    }
    QStringList skipped;
    QString error;
    if (!WriteZipArchive(path, entries, &skipped, &error)) {
        Report(this, QMessageBox::Critical, error);
        return false;
    }
    notSaved.add(Message::NotInArchive, skipped);
    if (!notSaved.isEmpty()) {
        notSaved.report(this);
        return false;
    }
    return true;
}

namespace {

// The format menu of the Save all button (menu 147), right-aligned at the
// button's bottom-right corner; the choice goes to the dialog's commands.
int ShowSaveAllFormatMenu(QWidget* owner, const QRect& button, const QString& language, int format)
{
    QMenu menu(owner);
    menu.setObjectName(QStringLiteral("menuSaveAllFormat"));
    const struct
    {
        int id;
        const char* key;
        const char* text; // the menu template's
    } items[] = {{ID_SAVEAS_TXT, "\r\nID_SAVEAS_TXT=", "Save as .txt"},
                 {ID_SAVEAS_ZIP, "\r\nID_SAVEAS_ZIP=", "Save as .zip"}};
    for (const auto& item : items) {
        const QString value = GetLanguageValue(language, QLatin1String(item.key));
        QAction* action = menu.addAction(value.isEmpty() ? QLatin1String(item.text) : value);
        action->setData(item.id);
        action->setCheckable(true);
        action->setChecked((item.id == ID_SAVEAS_ZIP) == (format == 1));
    }
    const QPoint corner(button.left() + button.width(), button.top() + button.height());
    const QAction* chosen = menu.exec(corner - QPoint(menu.sizeHint().width(), 0));
    return chosen ? chosen->data().toInt() : 0;
}

} // namespace

namespace {

// Save all as one archive: the checked articles' text copies, under a name
// the user picks.
void SaveCheckedAsArchive(CSynpadDlg& dialog, const QString& language)
{
    QString path = FileDialog::getSaveFileName(&dialog, kZipFilter);
    if (path.isEmpty())
        return;
    const QStringList notCopied = dialog.WriteTextCopies();
    // The name is completed before the question, so that an archive the
    // completed name stands for is never replaced unasked.
    if (!path.contains(u'.'))
        path += QStringLiteral(".zip");
    if (QFileInfo::exists(path) &&
        LanguageMessageBox(language, kMsgOverwriteFile, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                           QString(), &dialog) != QMessageBox::Yes)
        return;
    if (dialog.ExportArticlesToZip(path, notCopied))
        LanguageMessageBox(language, kMsgFileSaved, QMessageBox::Information, QMessageBox::Ok, QString(), &dialog);
}

// Save all into a folder: the checked articles' text copies move there; a
// file of the same name already in the folder stays, and so does the copy.
// Success is said only when every article is in the folder; otherwise one
// warning names those that are not, and why.
void MoveCheckedIntoFolder(CSynpadDlg& dialog, const QString& language, const QStringList& checked)
{
    QStringList failed = dialog.WriteTextCopies();
    const QString folder = FileDialog::getExistingDirectory(&dialog);
    if (folder.isEmpty())
        return;
    if (!QDir().mkpath(folder)) {
        Report(&dialog, QMessageBox::Critical, Message::FolderNotCreated, {Shown(folder)});
        return;
    }
    QStringList kept;
    for (const QString& name : checked) {
        if (failed.contains(name))
            continue;
        const QString source = QDir::current().filePath(ArticleFilePath(name, QStringLiteral(".txt")));
        const QString target = QDir(folder).filePath(name + QStringLiteral(".txt"));
        if (QFileInfo::exists(target))
            kept.append(name + QStringLiteral(".txt"));
        else if (!QFileInfo::exists(source) || !QFile::rename(source, target))
            failed.append(name);
    }
    NotSaved notSaved;
    notSaved.add(Message::CopiesNotSaved, failed);
    notSaved.add(Message::FilesNotMoved, kept);
    if (notSaved.isEmpty())
        LanguageMessageBox(language, kMsgFileSaved, QMessageBox::Information, QMessageBox::Ok, QString(), &dialog);
    else
        notSaved.report(&dialog);
}

} // namespace

void CSynpadDlg::OnBnClickedSaveAll()
{
    const QPoint cursor = QCursor::pos();
    const QRect button = m_btnSaveAll.GetWindowRect();
    const QString language = LoadLanguageText(g_strLanguage);
    // The right fifth of the button chooses the format. Only a click on the
    // button itself: the menus' Save all command always saves.
    if (button.contains(cursor) && cursor.x() >= button.left() + button.width() - button.width() / 5) {
        OnMenuCommand(ShowSaveAllFormatMenu(this, button, language, m_nSaveAllFormat));
        return;
    }
    if (m_listArticles.GetItemCount() == 0) {
        OnSaveArticle();
        return;
    }
    const QStringList checked = CheckedArticles(m_listArticles);
    if (checked.isEmpty()) {
        LanguageMessageBox(language, kMsgNoArticleChecked, QMessageBox::Critical, QMessageBox::Ok, QString(), this);
        return;
    }
    if (QFileInfo(QLatin1String(kArticleFolder)).isDir())
        DeleteFilesByPattern(QLatin1String(kArticleFolder), QStringLiteral(".txt"));
    if (m_nSaveAllFormat == 1)
        SaveCheckedAsArchive(*this, language);
    else
        MoveCheckedIntoFolder(*this, language, checked);
}

void CSynpadDlg::OnSaveAllAsTxt()
{
    if (m_nSaveAllFormat != 0) {
        m_nSaveAllFormat = 0;
        WriteConfigValue(QStringLiteral("Default Saveall Format="), QStringLiteral("0"));
    }
}

void CSynpadDlg::OnSaveAllAsZip()
{
    if (m_nSaveAllFormat == 0) {
        m_nSaveAllFormat = 1;
        WriteConfigValue(QStringLiteral("Default Saveall Format="), QStringLiteral("1"));
    }
}
