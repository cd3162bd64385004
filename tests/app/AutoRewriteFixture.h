#pragma once

// A main dialog started on a small keyed library in a fresh working folder,
// with the shipped English texts and the default Config.ini; message boxes
// are recorded and answered with OK. run() presses Auto-rewrite and waits
// until the run's thread has ended.
#include "app/mainwindow/SynpadDlg.h"
#include "app/runs/AutoRewriteState.h"
#include "app/settings/ConfigIni.h"
#include "app/settings/LanguageText.h"

#include "KeyedLibrary.h"
#include "MainWindowControls.h"
#include "TempProgramFolder.h"
#include "controls/richedit/RtfFile.h"
#include "engine/library/SynonymStore.h"
#include "platform/MessageBox.h"
#include "tools/synlib/LibraryBuilder.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace autorewrite_test {

// Replace rates by their combo index.
enum Rate {
    Topmost = 0,
    VeryHigh = 1,
    High = 2,
    General = 3,
    Low = 4,
    VeryLow = 5
};

// The finished message of a run that made fewer articles than were asked for.
inline QStringList FewerArticlesBox(int made, int asked)
{
    return {QStringLiteral("Article Generation Finished! %1 articles were made, not %2: the synonyms allow no more "
                           "different articles.")
                .arg(made)
                .arg(asked)};
}

struct Box
{
    QString text;
    QMessageBox::Icon icon;
};

// Forwards to the dialog's library; counts the look-ups and lets a test act
// on the caller's thread (the run's) as they are made.
class ObservedStore : public SynonymStore
{
public:
    explicit ObservedStore(SynonymStore& inner)
        : m_inner(inner)
    {}

    // Called with the word of every rowsEqual, the look-up of a word's synonyms.
    std::function<void(const QString& word)> onRowsEqual;
    // Called with the word or pattern of every look-up.
    std::function<void(const QString& what)> onLookUp;
    int calls = 0;

    QList<WordRow> rowsEqual(const QString& table, const QString& word) override
    {
        note(word);
        if (onRowsEqual)
            onRowsEqual(word);
        return m_inner.rowsEqual(table, word);
    }
    QStringList wordsLike(const QString& table, const QString& pattern) override
    {
        note(pattern);
        return m_inner.wordsLike(table, pattern);
    }
    bool containsExact(const QString& table, const QString& word) override
    {
        note(word);
        return m_inner.containsExact(table, word);
    }
    QList<IrregularRow> irregularRowsContaining(const QString& word) override
    {
        note(word);
        return m_inner.irregularRowsContaining(word);
    }
    QList<IrregularRow> irregularRowsWithForm(const QString& word) override
    {
        note(word);
        return m_inner.irregularRowsWithForm(word);
    }
    std::optional<IrregularRow> irregularRowOf(const QString& base) override
    {
        note(base);
        return m_inner.irregularRowOf(base);
    }

private:
    void note(const QString& what)
    {
        ++calls;
        if (onLookUp)
            onLookUp(what);
    }

    SynonymStore& m_inner;
};

// Fills folder as a start finds it: the shipped English texts, the default
// Config.ini, empty word lists and the keyed library of entries. A fatal
// failure here is one of the caller's (ASSERT_NO_FATAL_FAILURE).
inline void PrepareStartFolder(const TempProgramFolder& folder, const QList<LibraryEntry>& entries,
                               const QList<IrregularEntry>& irregular)
{
    ASSERT_TRUE(folder.copyFile(QStringLiteral(QUILLORA_LANGUAGE_SOURCE_DIR "/English.ini"),
                                QStringLiteral("Language/English.ini")));
    ASSERT_TRUE(CreateDefaultConfigIni(QStringLiteral("Config.ini")));
    folder.writeBytes(QStringLiteral("temp.dat"), {});
    folder.writeBytes(QStringLiteral("replacedtemp.dat"), {});
    WriteKeyedLibrary(folder, entries, irregular);
}

class AutoRewriteFixture : public ::testing::Test
{
protected:
    // The library of a test; the default has two replaceable words.
    virtual QList<LibraryEntry> libraryEntries() const
    {
        return {
            {QStringLiteral("quick"), QStringLiteral("adjective"), QStringLiteral("fast,rapid")},
            {QStringLiteral("big"), QStringLiteral("adjective"), QStringLiteral("large,huge")},
            {QStringLiteral("dog"), QStringLiteral("noun"), std::nullopt},
            {QStringLiteral("fox"), QStringLiteral("noun"), std::nullopt},
        };
    }

    // The irregular forms of a test's library; none by default.
    virtual QList<IrregularEntry> irregularEntries() const { return {}; }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PrepareStartFolder(folder, libraryEntries(), irregularEntries()));
        QDir().mkpath(QStringLiteral("temp"));
        MessageBox::setHandlerForTests([this](const MessageBox::Request& request) {
            boxes.append({request.text, request.icon});
            return QMessageBox::Ok;
        });
        g_strLanguage = QStringLiteral("English");
        g_bAutoRewriteBusy = false;
        dialog = std::make_unique<CSynpadDlg>();
        ASSERT_TRUE(dialog->OnInitDialog());
    }

    void TearDown() override
    {
        dialog.reset();
        MessageBox::setHandlerForTests(nullptr);
        g_bAutoRewriteBusy = false;
    }

    // Presses Auto-rewrite with the article, amount and rate, and waits for
    // the run's end. A run that hangs is aborted after a while.
    void run(const QString& article, const QString& amount, int rate = VeryHigh)
    {
        ui().editArticle().SetWindowText(article);
        press(amount, rate);
    }

    // The same on the article the editor holds. onBoxClosed, when given,
    // runs once the wait box has closed (the button's click returned) and
    // before the wait for the run's thread.
    void press(const QString& amount, int rate = VeryHigh, const std::function<void()>& onBoxClosed = {})
    {
        ui().cmbArticleAmount().SetWindowText(amount);
        gui::Choose(ui().cmbReplaceRate(), rate);
        QTimer safety;
        safety.setSingleShot(true);
        QObject::connect(&safety, &QTimer::timeout, [this] {
            ADD_FAILURE() << "the run did not end";
            ui().dlgAutoRewriteMsg().abortButton()->click();
        });
        safety.start(20000);
        ui().btnAutoRewrite().click();
        if (onBoxClosed)
            onBoxClosed();
        dialog->JoinAutoRewriteThread();
    }

    // Presses Abort on the wait box from the run's thread (as the user would
    // while the run works).
    void abortFromRun()
    {
        UiThread::call([this] { ui().dlgAutoRewriteMsg().abortButton()->click(); });
    }

    QStringList boxTexts() const
    {
        QStringList texts;
        for (const Box& box : boxes)
            texts << box.text;
        return texts;
    }

    QStringList column(int c) const
    {
        QStringList texts;
        for (int row = 0; row < ui().listArticles().GetItemCount(); ++row)
            texts << ui().listArticles().GetItemText(row, c);
        return texts;
    }

    // The plain text of an article file as the editor shows it.
    QString articleText(const QString& name) const
    {
        CMyRichEditCtrl editor;
        editor.SetRTF(RtfFile::read(QStringLiteral("temp/") + name + QStringLiteral(".rtf")));
        return editor.GetWindowText();
    }

    qint64 fileSize(const QString& name) const { return QFileInfo(name).size(); }

    // The dialog's controls by their names.
    MainWindowControls ui() const { return MainWindowControls(*dialog); }

    TempProgramFolder folder;
    QList<Box> boxes;
    std::unique_ptr<CSynpadDlg> dialog;
};

} // namespace autorewrite_test
