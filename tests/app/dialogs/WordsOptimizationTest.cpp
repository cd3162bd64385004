// The synonym library editor on a copy of the maintenance library that the
// build makes (plain SysFunsSource.db of the program folder).
#include "TempProgramFolder.h"
#include "WindowDriver.h"

#include "app/dialogs/WordsOptimization.h"
#include "app/mainwindow/SynpadDlg.h"
#include "app/picker/DlgReplace.h"
#include "platform/FileIo.h"
#include "platform/MessageBox.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs the synonym editor dialog against a fresh copy of the built maintenance library, placed in
// a temporary program folder, and checks both what the dialog lists and what lands in the
// database. The fixture copies the library, opens it through a replace picker, routes message
// boxes into a list and only then creates the editor on that picker; TearDown removes the message
// hook. Helpers drive the controls by object name and read rows straight from the per-letter word
// tables (A to Z plus Other). Tests compare stored rows, reverse links, row totals and collected
// messages before and after each edit.
const QString kMaintenanceLibrary = QStringLiteral(QUILLORA_PROGRAM_DIR "/SysFunsSource.db");

// One stored row reduced to its part of speech and its comma-joined synonyms; the defaulted
// equality lets whole lists of rows be compared with EXPECT_EQ.
struct StoredRow
{
    QString type;
    QString synonyms;
    bool operator==(const StoredRow&) const = default;
};

class WordsOptimizationTest : public ::testing::Test
{
protected:
    // The copy must succeed before anything opens the file. The handler is installed before
    // Create, so a message raised while the editor is being built is already collected. The editor
    // comes last because it is given the picker, whose library is open by then.
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(kMaintenanceLibrary, folder.filePath(QStringLiteral("SysFunsSource.db"))))
            << "the build makes " << kMaintenanceLibrary.toStdString();
        picker.OpenLibrary(
            CSynpadDlg::BuildConnectionString(folder.filePath(QStringLiteral("SysFunsSource.db")), QString()));
        // Every box is answered with Ok so no test blocks on a modal dialog, and its text is kept
        // for assertions.
        MessageBox::setHandlerForTests([this](const MessageBox::Request& request) {
            messages.append(request.text);
            return QMessageBox::Ok;
        });
        editor.Create(&picker);
    }
    // Without this reset the handler would outlive the fixture and append to the destroyed
    // messages list in later tests.
    void TearDown() override { MessageBox::setHandlerForTests(nullptr); }

    // Test reads and setup statements go through the picker's library connection, the one SetUp
    // opened.
    Connection& db() { return *picker.LibraryConnection(); }

    // The rows of word in table, in key order.
    QList<StoredRow> rows(const QString& table, const QString& word)
    {
        // A table name cannot be bound as a parameter, so it is formatted into the quoted
        // identifier while the word is bound as ?1; for example rows("H", "happy") reads table H.
        // Ordering by ss makes two reads of unchanged rows compare equal.
        Recordset rs(db(), QStringLiteral("SELECT Type, Synonyms FROM \"%1\" WHERE Words = ?1 ORDER BY ss").arg(table),
                     {word});
        QList<StoredRow> found;
        // A NULL Type or Synonyms column still yields a row, with an empty string in its place.
        for (; !rs.atEnd(); rs.moveNext())
            found.append({rs.text(QStringLiteral("Type")).value_or(QString()),
                          rs.text(QStringLiteral("Synonyms")).value_or(QString())});
        return found;
    }

    // Sums the row counts of all 27 word tables, Other and A to Z, so a test can show that a
    // refused or aborted change wrote to no table at all, not just to the word's own table.
    qint64 totalRows()
    {
        qint64 total = 0;
        QStringList tables{QStringLiteral("Other")};
        for (char c = 'A'; c <= 'Z'; ++c)
            tables.append(QString(QLatin1Char(c)));
        for (const QString& table : tables) {
            Recordset rs(db(), QStringLiteral("SELECT count(*) AS n FROM \"%1\"").arg(table));
            total += rs.number(QStringLiteral("n")).value_or(0);
        }
        return total;
    }

    // The editor's controls.
    template <typename T> T& in(const char* name) const { return gui::Find<T>(editor, QLatin1String(name)); }
    // The two-column list: column 0 holds the synonym and column 1 its part of speech.
    CReportListCtrl& synonymList() const { return in<CReportListCtrl>("listWordSynonyms"); }
    // The word, set whole as a paste sets it (every change looks the word up).
    QLineEdit& wordEdit() const { return in<QLineEdit>("editWord"); }
    CComboBoxCtrl& typeList() const { return in<CComboBoxCtrl>("cmbTypes"); }
    // QAbstractButton::click emits clicked synchronously, so the button's handler has finished
    // when press returns.
    void press(const char* button) const { in<QPushButton>(button).click(); }

    // Gathers column 0 of each row, the order the tests compare against.
    QStringList listed() const
    {
        QStringList texts;
        for (int row = 0; row < synonymList().GetItemCount(); ++row)
            texts.append(synonymList().GetItemText(row, 0));
        return texts;
    }

    // Loads word and selects its part of speech type.
    void Load(const QString& word, const QString& type)
    {
        // The type list is searched only after this setText, because it holds the parts of speech
        // found for the word just entered.
        wordEdit().setText(word);
        const int index = typeList().FindStringExact(-1, type);
        // An ASSERT ends only this helper; the failure is still recorded against the test.
        ASSERT_GE(index, 0) << word.toStdString() << " has no " << type.toStdString() << " row";
        gui::Choose(typeList(), index);
    }

    void AddType(const QString& type)
    {
        // The combo index is the type's position in PartsOfSpeech(); a type missing from that list
        // gives -1 from indexOf.
        gui::Choose(in<CComboBoxCtrl>("cmbNewType"), int(CWordsOptimization::PartsOfSpeech().indexOf(type)));
        press("btnAddType");
    }

    void Add(const QString& typed)
    {
        // The whole field is replaced, so one Add can carry several synonyms with the separators
        // the first test uses, a comma and a bar.
        gui::ReplaceText(in<QLineEdit>("editSynonym"), typed);
        press("btnAddSynonym");
    }

    // Selects a row of the list with a click on it.
    void selectRow(int row) const { gui::ClickRow(synonymList(), row); }

    // The folder is declared first, so it is built before the picker and editor and destroyed
    // after them, once they are done with the library file.
    TempProgramFolder folder;
    CDlgReplace picker;
    CWordsOptimization editor;
    // Message box texts in the order they were raised.
    QStringList messages;
};

} // namespace

TEST_F(WordsOptimizationTest, ThreeSynonymsOfWhichOneIsListedAddTwoWithReverseLinks)
{
    Load(QStringLiteral("happy"), QStringLiteral("adjective"));
    const QStringList before = listed();
    ASSERT_GE(before.size(), 2);
    // The second listed synonym is mixed into the input, so one Add carries two new words and one
    // already listed.
    const QString present = before[1];

    Add(QStringLiteral("quillglad, ") + present + QStringLiteral("|zestbright"));

    // The already-listed word is dropped quietly: no message is expected for it.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    // The new words are appended after the existing ones, in the order they were typed.
    EXPECT_EQ(listed(), before + QStringList({QStringLiteral("quillglad"), QStringLiteral("zestbright")}));
    // Its rows are plain: grid lines and full-row select, no check boxes.
    EXPECT_EQ(synonymList().GetExtendedStyle(), LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    EXPECT_FALSE(synonymList().topLevelItem(0)->data(0, Qt::CheckStateRole).isValid());
    EXPECT_EQ(synonymList().GetItemText(before.size(), 1), QStringLiteral("adjective"));
    // The selection moves to index before.size(), the first appended row.
    EXPECT_EQ(synonymList().GetNextItem(-1, LVNI_SELECTED), before.size()) << "the first new row";
    const QList<StoredRow> stored = rows(QStringLiteral("H"), QStringLiteral("happy"));
    ASSERT_FALSE(stored.isEmpty());
    bool found = false;
    // The word can have several rows in H; at least one adjective row must end with both new words
    // appended in typed order.
    for (const StoredRow& row : stored)
        found = found ||
            (row.type == QLatin1String("adjective") && row.synonyms.endsWith(QLatin1String(",quillglad,zestbright")));
    EXPECT_TRUE(found);
    // Each new word gets its own row, in the table of its first letter, linking back to happy with
    // the same part of speech.
    const QList<StoredRow> link{{QStringLiteral("adjective"), QStringLiteral("happy")}};
    EXPECT_EQ(rows(QStringLiteral("Q"), QStringLiteral("quillglad")), link);
    EXPECT_EQ(rows(QStringLiteral("Z"), QStringLiteral("zestbright")), link);
}

TEST_F(WordsOptimizationTest, ReverseLinkAppendsToAnExistingRowOnceOnly)
{
    Load(QStringLiteral("happy"), QStringLiteral("adjective"));
    // "glad" is an adjective of the library that does not list "happy" twice.
    Add(QStringLiteral("glad"));
    const QList<StoredRow> glad = rows(QStringLiteral("G"), QStringLiteral("glad"));
    int adjectiveRows = 0;
    for (const StoredRow& row : glad) {
        if (row.type != QLatin1String("adjective"))
            continue;
        ++adjectiveRows;
        // Splitting on commas counts only whole items, so a synonym that merely contains "happy"
        // is not counted, and a second copy would make the count 2.
        EXPECT_EQ(row.synonyms.split(u',').count(QStringLiteral("happy")), 1) << row.synonyms.toStdString();
    }
    EXPECT_GE(adjectiveRows, 1);
    // Linking again writes nothing new.
    const QList<StoredRow> linked = rows(QStringLiteral("G"), QStringLiteral("glad"));
    // A direct call for a link that already exists still reports success, and the stored rows are
    // unchanged.
    EXPECT_TRUE(
        editor.AddReverseSynonyms(QStringLiteral("happy"), QStringLiteral("adjective"), QStringLiteral("glad")));
    EXPECT_EQ(rows(QStringLiteral("G"), QStringLiteral("glad")), linked);
}

TEST_F(WordsOptimizationTest, OnlyListedSynonymsAreRefusedAndNothingIsWritten)
{
    Load(QStringLiteral("happy"), QStringLiteral("adjective"));
    const QStringList before = listed();
    const QList<StoredRow> stored = rows(QStringLiteral("H"), QStringLiteral("happy"));
    const qint64 total = totalRows();

    // Both entries are already listed, so the whole input is refused with one message and no table
    // changes, which totalRows confirms.
    Add(before[0] + QStringLiteral(", ") + before[1]);

    EXPECT_EQ(messages, QStringList{QStringLiteral("同义词已存在!")});
    EXPECT_EQ(listed(), before);
    EXPECT_EQ(rows(QStringLiteral("H"), QStringLiteral("happy")), stored);
    EXPECT_EQ(totalRows(), total);

    messages.clear();
    // Input of blanks only counts as empty and gets its own message, not the one for listed
    // synonyms.
    Add(QStringLiteral("   "));
    EXPECT_EQ(messages, QStringList{QStringLiteral("同义词不能添加空")});
}

TEST_F(WordsOptimizationTest, DeletingTheLastSynonymDeletesTheRow)
{
    // A new part of speech for a word gets its row with the first synonym...
    Load(QStringLiteral("happy"), QStringLiteral("adjective"));
    // The new part of speech appears with an empty list; no row is stored for it until a synonym
    // is added.
    AddType(QStringLiteral("interjection"));
    EXPECT_TRUE(listed().isEmpty());
    Add(QStringLiteral("hooray"));
    ASSERT_EQ(listed(), QStringList{QStringLiteral("hooray")});
    const auto hasInterjection = [this] {
        for (const StoredRow& row : rows(QStringLiteral("H"), QStringLiteral("happy")))
            if (row.type == QLatin1String("interjection"))
                return true;
        return false;
    };
    ASSERT_TRUE(hasInterjection());

    // ...and loses it with the last one.
    selectRow(0);
    // Deleting the only synonym through the list's menu, its first action, must also remove the
    // stored row.
    gui::Find<QMenu>(editor, QStringLiteral("menu")).actions().at(0)->trigger(); // the list menu's Delete
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_FALSE(hasInterjection());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

TEST_F(WordsOptimizationTest, WordThatBeginsWithADigitLivesInOther)
{
    // The word has no rows yet, so its type list stays empty.
    wordEdit().setText(QStringLiteral("4x4"));
    EXPECT_EQ(typeList().GetCount(), 0);
    AddType(QStringLiteral("noun"));
    Add(QStringLiteral("jeep"));

    const QList<StoredRow> expected{{QStringLiteral("noun"), QStringLiteral("jeep")}};
    // A word whose first character is a digit is stored in the Other table, while the reverse link
    // for "jeep" goes to J, its first letter.
    EXPECT_EQ(rows(QStringLiteral("Other"), QStringLiteral("4x4")), expected);
    EXPECT_TRUE(rows(QStringLiteral("Other"), QStringLiteral("jeep")).isEmpty());
    bool linked = false;
    for (const StoredRow& row : rows(QStringLiteral("J"), QStringLiteral("jeep")))
        linked =
            linked || (row.type == QLatin1String("noun") && row.synonyms.split(u',').contains(QStringLiteral("4x4")));
    EXPECT_TRUE(linked);

    // Loading it again finds it there.
    wordEdit().setText(QStringLiteral("4x"));
    wordEdit().setText(QStringLiteral("4x4"));
    EXPECT_EQ(typeList().GetLBText(0), QStringLiteral("noun"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("jeep")});
}

TEST_F(WordsOptimizationTest, ChangeKilledHalfWayLeavesTheLibraryAsItWas)
{
    // The fault: the library refuses the reverse link of one of the new
    // synonyms, after the word's own row and another link were written.
    db().execute(QStringLiteral("CREATE TEMP TRIGGER injected_fault BEFORE INSERT ON main.Z WHEN NEW.Words = "
                                "'zzfault' BEGIN SELECT RAISE(ABORT, 'injected fault'); END"));
    Load(QStringLiteral("happy"), QStringLiteral("adjective"));
    const QStringList before = listed();
    const QList<StoredRow> stored = rows(QStringLiteral("H"), QStringLiteral("happy"));
    const qint64 total = totalRows();

    Add(QStringLiteral("quillglad, zzfault"));

    // Only one message is expected; the checks that follow require the happy row, the quillglad
    // link and the total row count all to be as they were before the change.
    EXPECT_EQ(messages, QStringList{QStringLiteral("数据库操作出现异常")});
    EXPECT_EQ(rows(QStringLiteral("H"), QStringLiteral("happy")), stored);
    EXPECT_TRUE(rows(QStringLiteral("Q"), QStringLiteral("quillglad")).isEmpty());
    EXPECT_EQ(totalRows(), total);
    EXPECT_EQ(listed(), before) << "the list shows the library's state";

    // The editor goes on working.
    messages.clear();
    // The same word alone then succeeds, so the aborted change left the editor and the connection
    // usable.
    Add(QStringLiteral("quillglad"));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(rows(QStringLiteral("Q"), QStringLiteral("quillglad")).size(), 1);
}

TEST_F(WordsOptimizationTest, MovingASynonymSavesTheNewOrder)
{
    Load(QStringLiteral("happy"), QStringLiteral("adjective"));
    const QStringList before = listed();
    ASSERT_GE(before.size(), 2);
    selectRow(1);
    // Up swaps rows 0 and 1, and the selection follows the moved synonym to row 0.
    press("btnUp");
    QStringList expected = before;
    expected.swapItemsAt(0, 1);
    EXPECT_EQ(listed(), expected);
    EXPECT_EQ(synonymList().GetNextItem(-1, LVNI_SELECTED), 0);
    press("btnUp"); // already first: nothing
    EXPECT_EQ(listed(), expected);
    // The stored order, seen by loading again.
    wordEdit().setText(QStringLiteral("happ"));
    Load(QStringLiteral("happy"), QStringLiteral("adjective"));
    EXPECT_EQ(listed(), expected);
    selectRow(0);
    // Down on row 0 swaps it back, restoring the original order.
    press("btnDown");
    EXPECT_EQ(listed(), before);
}

TEST_F(WordsOptimizationTest, DeletingAPartOfSpeechDeletesItsRowsAndClearsTheCache)
{
    // Each cache line holds a span in brackets, the word, a parenthesised part, then the type in
    // angle brackets and its synonyms.
    folder.writeUtf16(
        QStringLiteral("temp.dat"),
        QStringLiteral("[0,5]happy(happy)<adjective>glad,felicitous\r\n[6,9]was(sp:be)<verb>existed\r\n"));
    Load(QStringLiteral("happy"), QStringLiteral("adjective"));
    press("btnDeleteType");
    for (const StoredRow& row : rows(QStringLiteral("H"), QStringLiteral("happy")))
        EXPECT_NE(row.type, QLatin1String("adjective"));
    EXPECT_EQ(typeList().FindStringExact(-1, QStringLiteral("adjective")), -1);
    // After the deletion no part of speech is selected and the list is empty.
    EXPECT_EQ(typeList().GetCurSel(), -1);
    EXPECT_EQ(synonymList().GetItemCount(), 0);
    QString tempDat;
    ASSERT_TRUE(ReadUtf16File(folder.filePath(QStringLiteral("temp.dat")), &tempDat));
    // Both lines lose their type and synonyms, including the verb line of another word; only the
    // span, word and parenthesised part remain.
    EXPECT_EQ(tempDat, QStringLiteral("[0,5]happy(happy)\r\n[6,9]was(sp:be)\r\n"));
}

TEST_F(WordsOptimizationTest, AnInflectedWordOpensItsBaseAndBadWordsAreRefused)
{
    // The cache line's "sp:go" part leads the editor from "went" to the word "go".
    folder.writeUtf16(QStringLiteral("temp.dat"), QStringLiteral("[0,3]went(sp:go)<verb>left\r\n"));
    editor.OpenFor(QStringLiteral("went"), false);
    EXPECT_EQ(wordEdit().text(), QStringLiteral("go"));
    EXPECT_GT(typeList().GetCount(), 0);
    // Opening a word selects its first part of speech and fills the list.
    EXPECT_EQ(typeList().GetCurSel(), 0);
    EXPECT_GT(synonymList().GetItemCount(), 0);

    wordEdit().setText(QStringLiteral("a|b"));
    wordEdit().clear();
    // A bar in the word and an empty word each raise their own message, in that order.
    EXPECT_EQ(messages, (QStringList{QStringLiteral("词中含非法字符"), QStringLiteral("词不能为空")}));
    messages.clear();
    AddType(QStringLiteral("interjection"));
    // The second AddType of the same type is refused with one message.
    AddType(QStringLiteral("interjection"));
    EXPECT_EQ(messages, QStringList{QStringLiteral("词性已存在!")});
}

TEST(WordsOptimization, WithoutThePickerNothingReachesALibrary)
{
    // A plain TEST without the fixture, so it installs and removes its own handler.
    QStringList messages;
    MessageBox::setHandlerForTests([&messages](const MessageBox::Request& request) {
        messages.append(request.text);
        return QMessageBox::Ok;
    });
    // OpenLibrary is never called, so the picker has no library.
    CDlgReplace picker; // no connection
    CWordsOptimization editor;
    editor.Create(&picker);
    gui::Find<QLineEdit>(editor, QStringLiteral("editWord")).setText(QStringLiteral("happy"));
    // Entering a word raises one message instead of a lookup, and saving then reports failure.
    EXPECT_EQ(messages, QStringList{QStringLiteral("获取父窗口失败")});
    EXPECT_FALSE(editor.SaveSynonyms());
    MessageBox::setHandlerForTests(nullptr);
}

TEST_F(WordsOptimizationTest, AddedPartOfSpeechLivesOnlyWithASynonymAndAnEmptyItemEndsTheList)
{
    Load(QStringLiteral("happy"), QStringLiteral("adjective"));
    const int types = typeList().GetCount();
    AddType(QStringLiteral("numeral"));
    EXPECT_EQ(typeList().GetCount(), types + 1);
    // Switching to another word and back reloads from the database; the added type had no synonym,
    // so nothing was stored and it disappears.
    wordEdit().setText(QStringLiteral("glad"));
    wordEdit().setText(QStringLiteral("happy"));
    EXPECT_EQ(typeList().GetCount(), types) << "nothing was stored for it";

    // The stored list has an empty item in the middle; only the items before it are listed, so
    // "hidden" after it is not.
    db().execute(
        QStringLiteral("UPDATE H SET Synonyms = 'merry,,hidden' WHERE Words = 'happy' AND Type = 'adjective'"));
    Load(QStringLiteral("happy"), QStringLiteral("adjective"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("merry")});
}

namespace {

// The pixel rows of area in image that hold ink (darker than light grey).
int InkRowCount(const QImage& image, const QRect& area, int* lastRow = nullptr)
{
    // Counts the rows of area that contain at least one pixel with qGray below 160; the inner
    // break stops at the first such pixel so each row counts once. For an area whose text covers
    // rows 3 to 8, it returns 6 and sets lastRow to 8. With no ink it returns 0 and leaves lastRow
    // unchanged.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 160) {
                ++count;
                if (lastRow)
                    *lastRow = y;
                break;
            }
        }
    }
    return count;
}

} // namespace

// "bargain-priced" and "adjective" keep the bottoms of g, p and j: the rows
// are as tall as the editor's font needs.
TEST_F(WordsOptimizationTest, RowsShowTheLettersOfTheirFontWhole)
{
    // The adjective list of "cheap" is expected to hold "bargain-priced", checked at 388.
    Load(QStringLiteral("cheap"), QStringLiteral("adjective"));
    CReportListCtrl& list = synonymList();
    const int row = int(listed().indexOf(QStringLiteral("bargain-priced")));
    ASSERT_GE(row, 0) << listed().join(u',').toStdString();
    // A white background leaves only the text and the grid lines darker than the threshold.
    list.setStyleSheet(QStringLiteral("QTreeView { background: white; }"));
    editor.show();
    // Waiting for the window to be exposed ensures grab paints the list as it is really shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));

    const QFont font = list.font();
    const QFontMetrics metrics(font);
    const QRect rowRect = list.visualItemRect(list.topLevelItem(row));
    // Measured on both texts together, the tight rectangle spans from the tallest letter to the
    // lowest descent in the row.
    const QRect ink = metrics.tightBoundingRect(QStringLiteral("bargain-priced adjective"));
    // The letters from their top to the bottom of their descent, and the
    // grid line under them.
    EXPECT_GE(rowRect.height(), ink.height() + 1) << "font " << metrics.height() << " px";
    EXPECT_GE(rowRect.height(), metrics.height() + 1);

    const QImage image = list.viewport()->grab().toImage();
    for (int column = 0; column < 2; ++column) {
        const QString text = list.GetItemText(row, column);
        // The reference image is four font heights tall with the baseline at two, so no glyph is
        // clipped and its ink row count is the full count.
        QImage alone(metrics.horizontalAdvance(text) + 8, 4 * metrics.height(), QImage::Format_RGB32);
        alone.fill(Qt::white);
        {
            QPainter painter(&alone);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QPoint(4, 2 * metrics.height()), text);
        }
        const int left = list.header()->sectionViewportPosition(column);
        // The cell covers the column's viewport position and its width less two pixels, over the
        // row's full height; equal counts mean no ink row of the text was cut off.
        const QRect cell(left, rowRect.top(), list.header()->sectionSize(column) - 2, rowRect.height());
        int last = -1;
        EXPECT_EQ(InkRowCount(image, cell, &last), InkRowCount(alone, alone.rect()))
            << text.toStdString() << " loses pixel rows in a row of " << rowRect.height() << " px";
        // The last ink row must lie above the row's bottom pixel.
        EXPECT_LT(last, rowRect.bottom()) << text.toStdString() << " reaches the grid line";
    }
}
