#pragma once

// A main dialog on a small library for the manual rewrite: Search phrase,
// the word navigation and the synonym picker.
#include "AutoRewriteFixture.h"

#include "engine/spintext/WordList.h"
#include "platform/FileIo.h"

#include <QTest>

namespace manual_test {

class ManualRewriteFixture : public autorewrite_test::AutoRewriteFixture
{
protected:
    QList<LibraryEntry> libraryEntries() const override
    {
        return {
            {QStringLiteral("be able to"), QStringLiteral("verb"), QStringLiteral("can,manage to")},
            {QStringLiteral("be"), QStringLiteral("verb"), QStringLiteral("exist")},
            {QStringLiteral("able"), QStringLiteral("adjective"), QStringLiteral("capable")},
            {QStringLiteral("quick"), QStringLiteral("adjective"), QStringLiteral("fast,rapid,speedy")},
            {QStringLiteral("quick"), QStringLiteral("noun"), QStringLiteral("core")},
            {QStringLiteral("home"), QStringLiteral("noun"), QStringLiteral("house,dwelling")},
            {QStringLiteral("go"), QStringLiteral("verb"), QStringLiteral("move,travel")},
            {QStringLiteral("fox"), QStringLiteral("noun"), QStringLiteral("vixen")},
            {QStringLiteral("big"), QStringLiteral("adjective"), QStringLiteral("large,huge")},
        };
    }
    QList<IrregularEntry> irregularEntries() const override
    {
        return {{QStringLiteral("be"), QStringLiteral("sp=was|were;pp=been")}};
    }

    void SetUp() override
    {
        AutoRewriteFixture::SetUp();
        if (HasFatalFailure())
            return;
        store = std::make_unique<autorewrite_test::ObservedStore>(*dialog->synonymStore());
        dialog->setSynonymStore(store.get());
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    void TearDown() override
    {
        if (dialog)
            dialog->setSynonymStore(nullptr);
        dialog.reset();
        store.reset();
        AutoRewriteFixture::TearDown();
    }

    // Presses Search phrase on the article; returns when the run is over.
    // A run that hangs is cancelled after a while.
    void search(const QString& article, const QString& reserved = QString())
    {
        UiThread::call([&] { ui().editReserved().setPlainText(reserved); });
        ui().editArticle().SetWindowText(article);
        QTimer safety;
        safety.setSingleShot(true);
        QObject::connect(&safety, &QTimer::timeout, [this] {
            ADD_FAILURE() << "the run did not end";
            // Continue when the box shows the run paused, then Cancel.
            CProgressNewDlg& progress = ui().dlgProgress();
            if (progress.pauseButton()->text() != QStringLiteral("Pause"))
                progress.pauseButton()->click();
            progress.cancelButton()->click();
        });
        safety.start(20000);
        ui().btnSearchPhrase().click();
        dialog->JoinSearchPhraseThread();
    }

    QString tempDat() const
    {
        QString text;
        ReadUtf16File(QStringLiteral("temp.dat"), &text);
        return WordListFromTempDat(text, dialog->ScrambleData());
    }
    void writeTempDat(const QString& list) const
    {
        WriteUtf16File(QStringLiteral("temp.dat"), TempDatFileText(list, dialog->ScrambleData()));
    }
    QString replacedTempDat() const
    {
        QString text;
        ReadUtf16File(QStringLiteral("replacedtemp.dat"), &text);
        return text;
    }

    // The caret into the article (as a click does) at the first occurrence
    // of text, offset characters in.
    void caretInto(const QString& text, int offset = 1)
    {
        const int at = int(ui().editArticle().GetRangeText(0, -1).indexOf(text));
        ASSERT_GE(at, 0) << text.toStdString();
        ui().editArticle().SetSel(at + offset, at + offset);
        QCoreApplication::processEvents(); // the focus settles as after a click
    }

    CHARFORMATW formatOf(int start, int end)
    {
        const CHARRANGE keep = ui().editArticle().GetSel();
        const std::uint32_t mask = ui().editArticle().SetEventMask(0);
        ui().editArticle().SetSel(start, end);
        CHARFORMATW format;
        ui().editArticle().GetSelectionCharFormat(format);
        ui().editArticle().SetSel(keep);
        ui().editArticle().SetEventMask(mask);
        return format;
    }

    CDlgReplace& picker() { return ui().dlgReplace(); }
    // The picker's controls.
    template <typename T> T& inPicker(const char* name) { return gui::Find<T>(picker(), QLatin1String(name)); }
    CListCtrlEx& synonymList() { return inPicker<CListCtrlEx>("listSynonyms"); }
    QLineEdit& pickerWord() { return inPicker<QLineEdit>("editWord"); }
    QTabBar& pickerTypes() { return inPicker<QTabBar>("tabTypes"); }
    CNCheckEx& autoJumpBox() { return inPicker<CNCheckEx>("chkAutoJump"); }
    CNButtonEx& nextButton() { return inPicker<CNButtonEx>("btnNext"); }
    CNButtonEx& prevButton() { return inPicker<CNButtonEx>("btnPrev"); }
    CNButtonEx& optButton() { return inPicker<CNButtonEx>("btnOpt"); }
    // The library editor: a window of its own, the picker's once it is made.
    CWordsOptimization& libraryEditor() { return gui::FindWindow<CWordsOptimization>(QStringLiteral("dlgWordsOpt")); }

    // Picks the listed item with that text, as a click on it does.
    void pick(const QString& item)
    {
        const int row = int(picker().ListedItems().indexOf(item));
        ASSERT_GE(row, 0) << item.toStdString();
        gui::ClickRow(synonymList(), row, Qt::LeftButton, {}, 60);
    }

    std::unique_ptr<autorewrite_test::ObservedStore> store;
};

} // namespace manual_test
