// Every caption of every window, in each of the five interface languages:
// the text fits its control in the font the control draws it with (its
// wrapped lines where the control wraps) and every character has a glyph.
#include "../AutoRewriteFixture.h"

#include "app/dialogs/ConfigDlg.h"
#include "controls/fonts/ComboBoxCtrl.h"
#include "controls/skin/NButtonExTran.h"
#include "controls/skin/NCheckEx.h"
#include "controls/skin/NStaticEx.h"
#include "controls/skin/SkinTab.h"
#include "updater/DownloadStatus.h"
#include "updater/UpdateApp.h"
#include "updater/UpdateDlg.h"
#include "updater/UpdateTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGlyphRun>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTest>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

using autorewrite_test::PrepareStartFolder;

// Each name is both the .ini file copied into Language/ and the test parameter. The suite's
// generated names are derived from it with the parentheses stripped.
const char* const kLanguages[] = {"English", "German", "Chinese(Simplified)", "Chinese(Traditional)", "Japanese"};

// One caption as its control shows it.
struct Caption
{
    QString where; // the control's kind and its text, for the report
    QString text;
    QFont font;
    // The rectangle the control gives its text; only its width and height are compared.
    QRect room;
    // When true, Needed wraps at the room's width and the height has to hold every line.
    bool wraps = false;
};

// Example: "Save && &Quit" becomes "Save \x01 &Quit", then "Save \x01 Quit", then "Save & Quit".
// The placeholder keeps the doubled ampersand from being removed with the mnemonic mark.
QString Plain(QString text)
{
    // "&&" shows one "&"; a single "&" marks the mnemonic and takes no room.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// The room the text takes in its font: one line, or the lines wrapped at the
// room's width.
QSize Needed(const Caption& caption)
{
    // Without wrapping the width limit is 100000, so the text stays on one line. With wrapping the
    // limit is the room's width and the height grows with the line count.
    const QFontMetrics metrics(caption.font);
    const int flags = Qt::AlignLeft | Qt::AlignTop | (caption.wraps ? int(Qt::TextWordWrap) : 0);
    return metrics.boundingRect(QRect(0, 0, caption.wraps ? caption.room.width() : 100000, 100000), flags, caption.text)
        .size();
}

// The characters the font (with its fallbacks) has no glyph for.
QString MissingGlyphs(const Caption& caption)
{
    // glyphRuns gives results only after the text has been laid out into lines. The empty loop
    // creates lines until the layout reports no more text.
    QTextLayout layout(caption.text, caption.font);
    layout.beginLayout();
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    int missing = 0;
    // Glyph index 0 is a font's missing-glyph mark, so every 0 counts as a character that cannot
    // be drawn.
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (const quint32 glyph : run.glyphIndexes())
            missing += glyph == 0 ? 1 : 0;
    }
    return missing == 0 ? QString() : QStringLiteral("%1 of \"%2\"").arg(missing).arg(caption.text);
}

// Collects the captions of a window and of the windows inside it that are
// shown with it.
class CaptionWalk
{
public:
    // Only descendants shown together with the root are walked. Child widgets that are windows of
    // their own are left out and get their own Check.
    explicit CaptionWalk(QWidget& root)
        : m_root(root)
    {
        for (QWidget* widget : root.findChildren<QWidget*>()) {
            if (widget->isVisibleTo(&root) && !widget->isWindow())
                Add(*widget);
        }
    }

    const QList<Caption>& captions() const { return m_captions; }

private:
    // Mnemonic marks are stripped and spaces trimmed before the empty test, so icon-only controls
    // add no caption.
    void Push(const QString& kind, const QString& text, const QFont& font, const QRect& room, bool wraps = false)
    {
        const QString shown = Plain(text).trimmed();
        if (!shown.isEmpty())
            m_captions.append({kind + QStringLiteral(" \"") + shown + u'"', shown, font, room, wraps});
    }

    // The kinds are tried in order and the first match wins. A CNButtonEx that is not owner-drawn,
    // or an editable CComboBoxCtrl, fails its test here and is tried against the later kinds.
    void Add(QWidget& widget)
    {
        if (auto* menuBar = qobject_cast<CNButtonExTran*>(&widget)) {
            Push(QStringLiteral("menu bar"), menuBar->text(), menuBar->font(), menuBar->rect());
        } else if (auto* button = qobject_cast<CNButtonEx*>(&widget); button && button->IsOwnerDraw()) {
            // Only draw modes 5 and 6 are checked; other owner-drawn modes add nothing. The own
            // caption is preferred over text() when it is set.
            if (button->m_nDrawMode == 5 || button->m_nDrawMode == 6)
                Push(QStringLiteral("button"), button->m_strCaption.isEmpty() ? button->text() : button->m_strCaption,
                     button->CaptionFont(), button->CaptionRoom(), button->CaptionWrapped());
        } else if (auto* check = qobject_cast<CNCheckEx*>(&widget)) {
            Push(QStringLiteral("check box"), check->text(), check->CaptionFont(), check->CaptionRoom(),
                 check->CaptionWrapped());
        } else if (auto* label = qobject_cast<CNStaticEx*>(&widget)) {
            Push(QStringLiteral("static"), label->text(), label->DrawnFont(), label->contentsRect(),
                 label->DrawnWrapped());
        } else if (auto* tabs = qobject_cast<CSkinTab*>(&widget)) {
            // Every tab up to m_nTabs is measured in the font CaptionFont gives for it with true.
            for (int tab = 0; tab < tabs->m_nTabs; ++tab)
                Push(QStringLiteral("tab"), tabs->m_strTabText[tab], tabs->CaptionFont(tab, true),
                     tabs->CaptionRoom(tab));
        } else if (auto* push = qobject_cast<QPushButton*>(&widget)) {
            QStyleOptionButton option;
            option.initFrom(push);
            option.text = push->text();
            Push(QStringLiteral("push button"), push->text(), push->font(),
                 push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push));
        } else if (auto* box = qobject_cast<QCheckBox*>(&widget)) {
            QStyleOptionButton option;
            option.initFrom(box);
            Push(QStringLiteral("check box"), box->text(), box->font(),
                 box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box));
        } else if (auto* plain = qobject_cast<QLabel*>(&widget)) {
            Push(QStringLiteral("label"), plain->text(), plain->font(), plain->contentsRect(), plain->wordWrap());
        } else if (auto* list = qobject_cast<CComboBoxCtrl*>(&widget); list && !list->isEditable()) {
            // Each item as the closed box shows it once picked.
            const QSignalBlocker quiet(list);
            // Picking each item makes the closed box draw that item. The signal blocker keeps
            // these picks from reaching handlers, and the index is set back afterwards.
            const int current = list->currentIndex();
            for (int i = 0; i < list->count(); ++i) {
                list->setCurrentIndex(i);
                Push(QStringLiteral("combo item"), list->DrawnText(), list->DrawnFont(), list->TextRoom());
            }
            list->setCurrentIndex(current);
        } else if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            // The edit field's rectangle is the room for every item, less 2 pixels at the right.
            const QRect field =
                combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
            for (int i = 0; i < combo->count(); ++i)
                Push(QStringLiteral("combo item"), combo->itemText(i), combo->font(), field.adjusted(0, 0, -2, 0));
        } else if (auto* header = qobject_cast<QHeaderView*>(&widget)) {
            for (int section = 0; section < header->count(); ++section) {
                // Hidden sections are skipped, and so is every section when the header has no
                // model to give its text.
                if (header->isSectionHidden(section) || !header->model())
                    continue;
                // 4 pixels of margin at each side, and 4 more before the first.
                const int inset = header->visualIndex(section) == 0 ? 12 : 8;
                Push(QStringLiteral("list header"),
                     header->model()->headerData(section, header->orientation()).toString(), header->font(),
                     QRect(0, 0, header->sectionSize(section) - inset,
                           header->height() > 0 ? header->height() : header->sizeHint().height()));
            }
        } else if (auto* tabBar = qobject_cast<QTabBar*>(&widget)) {
            // Each tab's rectangle loses the style's horizontal tab spacing at the right.
            const int margin = tabBar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabBar);
            for (int tab = 0; tab < tabBar->count(); ++tab)
                Push(QStringLiteral("tab"), tabBar->tabText(tab), tabBar->font(),
                     tabBar->tabRect(tab).adjusted(0, 0, -margin, 0));
        }
    }

    QWidget& m_root;
    QList<Caption> m_captions;
};

// Runs once per entry of kLanguages; the parameter picks the language file.
class CaptionFit : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        language = QLatin1String(GetParam());
        // A start folder with a one-word library, so the dialog has a library to open.
        ASSERT_NO_FATAL_FAILURE(PrepareStartFolder(
            folder, {{QStringLiteral("quick"), QStringLiteral("adjective"), QStringLiteral("fast,rapid")}}, {}));
        for (const char* name : kLanguages) {
            const QString file = QLatin1String(name) + QStringLiteral(".ini");
            // All five language files are copied whatever the parameter is, so every language is
            // available while the parameter's file is the one chosen.
            ASSERT_TRUE(folder.copyFile(QStringLiteral(QUILLORA_LANGUAGE_SOURCE_DIR "/") + file,
                                        QStringLiteral("Language/") + file));
        }
        // The language as the Language menu records it: the file's own name.
        language = LanguageNameOfFile(QStringLiteral("Language/") + QLatin1String(GetParam()) + QStringLiteral(".ini"));
        ASSERT_FALSE(language.isEmpty());
        // The chosen language goes into the settings. The global is set to English first, so the
        // assert after OnInitDialog proves the dialog took the language from the settings.
        WriteConfigValue(QStringLiteral("Language="), language);
        MessageBox::setHandlerForTests([](const MessageBox::Request&) { return QMessageBox::Ok; });
        g_strLanguage = QStringLiteral("English");
        g_bAutoRewriteBusy = false;
        dialog = std::make_unique<CSynpadDlg>();
        ASSERT_TRUE(dialog->OnInitDialog());
        ASSERT_EQ(g_strLanguage, language);
    }

    void TearDown() override
    {
        // The dialog is destroyed while the box handler is still set. The global language is reset
        // so later suites start in English.
        dialog.reset();
        MessageBox::setHandlerForTests(nullptr);
        g_strLanguage = QStringLiteral("English");
    }

    // Checks every caption of the window; what names the window in a report.
    void Check(QWidget& window, const QString& what)
    {
        const CaptionWalk walk(window);
        // A walk that finds no caption fails too, so an empty or hidden window is not silently
        // passed.
        EXPECT_FALSE(walk.captions().isEmpty()) << what.toStdString();
        for (const Caption& caption : walk.captions()) {
            const QSize needed = Needed(caption);
            // Fails when either dimension overflows. The message gives language, window, control,
            // the size needed, the font in points and pixels, and the room.
            EXPECT_TRUE(needed.width() <= caption.room.width() && needed.height() <= caption.room.height())
                << language.toStdString() << ", " << what.toStdString() << ": " << caption.where.toStdString()
                << " needs " << needed.width() << "x" << needed.height() << " in "
                << caption.font.family().toStdString() << " " << caption.font.pointSizeF() << " pt ("
                << caption.font.pixelSize() << " px), has " << caption.room.width() << "x" << caption.room.height()
                << (caption.wraps ? " (wrapping)" : "");
            const QString missing = MissingGlyphs(caption);
            EXPECT_TRUE(missing.isEmpty())
                << language.toStdString() << ", " << what.toStdString() << ": no glyph for " << missing.toStdString();
        }
    }

    void ClickTab(int tab) { ui().clickReplaceWayTab(tab); }

    MainWindowControls ui() const { return MainWindowControls(*dialog); }

    QString language;
    TempProgramFolder folder;
    std::unique_ptr<CSynpadDlg> dialog;
};

} // namespace

TEST_P(CaptionFit, MainWindowBothPanels)
{
    for (int row = 0; row < 6; ++row) // enough rows for the select-all box
        ui().listArticles().InsertItem(row, QString::number(row));
    Check(*dialog, QStringLiteral("main window, manual panel"));
    // The counters as a Search phrase of a long article leaves them, and the
    // original article shown beside.
    const QString words = ui().stcWordAmount().GetWindowText();
    const QString replaced = ui().stcReplaced().GetWindowText();
    // Appended digits stand for the widest counters a long article's Search phrase leaves.
    ui().stcWordAmount().SetText(words + QStringLiteral("123456"));
    ui().stcReplaced().SetText(replaced + QStringLiteral("12345/123456=10.0%"));
    ui().chkShowSource().click();
    ASSERT_TRUE(ui().chkShowSource().GetCheck());
    ASSERT_TRUE(ui().editSource().isVisibleTo(dialog.get()));
    Check(*dialog, QStringLiteral("main window, counters and original article"));
    ClickTab(1);
    ASSERT_EQ(dialog->CurrentPanel(), 1);
    Check(*dialog, QStringLiteral("main window, auto panel"));
}

TEST_P(CaptionFit, PickerAndLibraryEditor)
{
    CDlgReplace& picker = ui().dlgReplace();
    // Written before OnInitDialog, since the assert after it relies on init having shown the
    // editor's button.
    WriteConfigValue(QStringLiteral("Enable Optimization="), QStringLiteral("1")); // shows the editor's button
    picker.OnInitDialog();
    ASSERT_TRUE(gui::Find<CNButtonEx>(picker, QStringLiteral("btnOpt")).isVisibleTo(&picker));
    Check(picker, QStringLiteral("picker"));
    // The library editor: a window of its own until it is made, the picker's then.
    CWordsOptimization& editor = gui::FindWindow<CWordsOptimization>(QStringLiteral("dlgWordsOpt"));
    // Made with the picker as parent, then checked as a window of its own, since the picker's walk
    // does not reach it.
    editor.Create(&picker);
    Check(editor, QStringLiteral("library editor"));
}

TEST_P(CaptionFit, SettingsAndFindAndReplace)
{
    // The settings dialog lives on the stack for this test only, with the main window as parent.
    CConfigDlg settings(dialog.get());
    settings.OnInitDialog();
    Check(settings, QStringLiteral("settings"));
    dialog->OnEditFindReplace();
    Check(ui().dlgFindReplace(), QStringLiteral("find and replace"));
    // Hidden again so the find-and-replace window is not left showing for the rest of the test.
    ui().dlgFindReplace().hide();
}

TEST_P(CaptionFit, ProgressBoxBothModesAndWaitBox)
{
    CProgressNewDlg& progress = ui().dlgProgress();
    // The check is queued before DoModal so it runs inside the box's loop. When Pause is shown it
    // is clicked and the paused texts are checked as well; CloseFromJob then ends the box.
    const auto checkProgress = [&](const QString& what) {
        QTimer::singleShot(0, &progress, [&] {
            Check(progress, what);
            if (progress.pauseButton()->isVisible()) {
                progress.pauseButton()->click(); // "Continue"
                Check(progress, what + QStringLiteral(", paused"));
            }
            progress.CloseFromJob();
        });
        progress.DoModal();
    };
    // The box is checked in both modes, with Pause available and cancel-only.
    progress.SetCancelOnly(false);
    checkProgress(QStringLiteral("progress box"));
    progress.SetCancelOnly(true);
    checkProgress(QStringLiteral("progress box, cancel only"));

    CAutoRewriteMsgDlg& wait = ui().dlgAutoRewriteMsg();
    std::atomic<bool> abort{false};
    wait.SetAbortTarget(&abort);
    // Checked while modal, then ended with Abort; the flag is local because only the captions
    // matter here.
    QTimer::singleShot(0, &wait, [&] {
        Check(wait, QStringLiteral("wait box"));
        wait.abortButton()->click();
    });
    wait.DoModal();
}

TEST_P(CaptionFit, UpdateProgramWithEachStatus)
{
    // The updater's texts are its own, the same in every language.
    folder.writeBytes(QStringLiteral("update.ini"),
                      "[Program]\r\nAppName=Quillora\r\nVersion=9.0.0.0\r\nWebsite=https://www.quillora.example/\r\n"
                      "[Update]\r\nPackNumber=1\r\nPack1=https://www.quillora.example/Quillora.zip\r\n");
    CUpdateApp app;
    // The updater works from its own Update subfolder and reads the update.ini written just above.
    app.InitAppDir(folder.filePath(QStringLiteral("Update")));
    app.LoadUpdateInfo();
    CUpdateDlg update(app, QStringLiteral("Update IsNew"));
    update.OnInitDialog();
    // The update dialog must still be running, so its window shows its in-progress controls.
    ASSERT_FALSE(update.IsEnded());
    Check(update, QStringLiteral("Update program"));
    const QString pack = QStringLiteral("Quillora.zip");
    // Every status text the label can show, each checked in turn with the percent label at its
    // full 20480000 of 20480000 value.
    const QString statuses[] = {
        QLatin1String(UpdateTexts::kRequesting),
        DownloadStatusText(19876543, 20480000, 38),
        QLatin1String(UpdateTexts::kInterrupted),
        QLatin1String(UpdateTexts::kFinished),
        QLatin1String(UpdateTexts::kThreadFailed),
        QString::fromLatin1(UpdateTexts::kNoDigest).arg(pack),
        QString::fromLatin1(UpdateTexts::kWrongDigest).arg(pack),
        QString::fromLatin1(UpdateTexts::kUnusableName).arg(pack),
        QString::fromLatin1(UpdateTexts::kNotArchive).arg(pack),
    };
    for (const QString& status : statuses) {
        update.findChild<QLabel*>(QStringLiteral("stcStatus"))->setText(status);
        update.findChild<QLabel*>(QStringLiteral("stcPercent"))->setText(DownloadPercentText(20480000, 20480000));
        Check(update, QStringLiteral("Update program"));
    }
    // Both buttons take each caption in turn, so either caption must fit in either button.
    for (const char* caption : {UpdateTexts::kFinish, UpdateTexts::kCancel}) {
        update.findChild<QPushButton*>(QStringLiteral("btnUpdate"))->setText(QLatin1String(caption));
        update.findChild<QPushButton*>(QStringLiteral("btnCancel"))->setText(QLatin1String(caption));
        Check(update, QStringLiteral("Update program"));
    }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, CaptionFit, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "Chinese(Simplified)" becomes "ChineseSimplified".
                             QString name = QLatin1String(info.param);
                             name.remove(u'(').remove(u')');
                             return name.toStdString();
                         });
