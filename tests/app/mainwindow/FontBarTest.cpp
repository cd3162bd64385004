// The font bar and the colour buttons on a started main dialog, with the
// fonts the set-up installs: every choice is in Config.ini at once, the
// editors keep this start's look, and a new start uses the choice.
#include "../SynpadDlgTestAccess.h"
#include "TestFonts.h"

#include "../AutoRewriteFixture.h"
#include "../MainWindowControls.h"
#include "TempProgramFolder.h"
#include "app/mainwindow/SynpadDlg.h"
#include "app/settings/ConfigIni.h"
#include "app/settings/LanguageText.h"
#include "platform/ColorDialog.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Returns the value stored under key in Config.ini; callers pass the key with its trailing = sign,
// as in "Default Words Size=".
QString Setting(const char* key)
{
    return ReadIniValue(QStringLiteral("Config.ini"), QLatin1String(key));
}

// One past the last row of the widget (y plus height, one more than QRect::bottom()), so an editor
// that ends 2 pixels above a control has Bottom equal to that control's top minus 2.
int Bottom(const QWidget& widget)
{
    return widget.geometry().y() + widget.geometry().height();
}

// Each test starts on a folder prepared with one library entry. Every message box is recorded in
// boxes and answered Ok, so a test can check afterwards that none came up.
class FontBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(autorewrite_test::PrepareStartFolder(
            folder, {{QStringLiteral("quick"), QStringLiteral("adjective"), QStringLiteral("fast")}}, {}));
        // Answering Ok at once keeps any box from blocking the test; the text is kept for the
        // final checks.
        MessageBox::setHandlerForTests([this](const MessageBox::Request& request) {
            boxes.append(request.text);
            return QMessageBox::Ok;
        });
        // Set before Start, so the dialog built there finds the language already chosen.
        g_strLanguage = QStringLiteral("English");
        Start();
    }

    void TearDown() override
    {
        // The dialog goes first, while the test handlers are still installed, so a box or colour
        // request during its destruction still meets them.
        dialog.reset();
        ColorDialog::setHandlerForTests(nullptr);
        MessageBox::setHandlerForTests(nullptr);
    }

    void Start()
    {
        // The old dialog is destroyed before the new one is built; a second call within a test
        // acts as a new program start that reads what the first wrote to Config.ini.
        dialog.reset();
        dialog = std::make_unique<CSynpadDlg>();
        ASSERT_TRUE(dialog->OnInitDialog());
    }

    void OpenPanel()
    {
        // The font button toggles the panel; a second click closes it again.
        ui().btnFont().click();
        ASSERT_TRUE(ui().cmbFontName().isVisibleTo(dialog.get())) << "the panel is open";
    }

    void ChooseFace(const char* face)
    {
        // Searching from -1 covers the whole list; a negative index means the face is not
        // installed, and the message names the set-up script.
        const int item = ui().cmbFontName().FindStringExact(-1, QLatin1String(face));
        ASSERT_GE(item, 0) << face << " is not installed (scripts/setup.sh)";
        // Choosing through gui::Choose runs the combo's change handling, which is what stores the
        // choice while the panel is open.
        gui::Choose(ui().cmbFontName(), item);
    }

    void ChooseSize(const char* size)
    {
        const int item = ui().cmbFontSize().FindStringExact(-1, QLatin1String(size));
        ASSERT_GE(item, 0) << size;
        gui::Choose(ui().cmbFontSize(), item);
    }

    // The colour dialog answers with colour (nullopt: cancelled) and
    // records the colour it was opened on.
    void AnswerColour(std::optional<QColor> colour)
    {
        // The colour is captured by value; each click appends the colour the dialog opened on, so
        // dialogOpenedOn grows by one per click. A later call replaces this handler.
        ColorDialog::setHandlerForTests([this, colour](const QColor& initial) {
            dialogOpenedOn.append(initial);
            return colour;
        });
    }

    TempProgramFolder folder;
    QStringList boxes;
    QList<QColor> dialogOpenedOn;
    // Null until Start runs; ui() dereferences it.
    std::unique_ptr<CSynpadDlg> dialog;

    // A fresh view over whichever dialog is current, so it follows the new dialog after Start
    // replaces the old one.
    MainWindowControls ui() const { return MainWindowControls(*dialog); }
};

} // namespace

TEST_F(FontBarTest, ChoicesAreStoredAtOnceAndTakeEffectAtTheNextStart)
{
    // Kept to show that the running editors do not take up the new face.
    const CHARFORMATW before = dialog->DefaultWordFormat();
    OpenPanel();
    ChooseFace("DejaVu Serif");
    ChooseSize("20");
    ui().btnBold().click(); // the default file has the article text bold
    ui().btnItalic().click();
    AnswerColour(QColor(0, 128, 0));
    // The dialog opens on navy (0, 0, 128), the colour in use, and answers green.
    ui().btnDefaultColor().click();

    EXPECT_EQ(Setting("Default Words Font="), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(Setting("Default Words Size="), QStringLiteral("20"));
    EXPECT_EQ(Setting("Default Words Bold="), QStringLiteral("0"));
    EXPECT_EQ(Setting("Default Words Italic="), QStringLiteral("1"));
    // The colour is stored as the decimal number of its RGB value.
    EXPECT_EQ(Setting("Default Words Color="), QString::number(RGB(0, 128, 0)));
    EXPECT_EQ(ui().btnDefaultColor().m_crColor.load(), RGB(0, 128, 0));
    EXPECT_EQ(dialogOpenedOn, QList<QColor>{QColor(0, 0, 128)}) << "opened on the colour in use";
    // This start keeps its formats.
    EXPECT_EQ(dialog->DefaultWordFormat().faceName(), before.faceName());
    EXPECT_EQ(dialog->DefaultWordFormat().crTextColor, RGB(0, 0, 128));
    // yHeight counts twentieths of a point: the start's 16-point size gives 16 × 20 = 320,
    // unchanged by choosing 20.
    EXPECT_EQ(dialog->DefaultWordFormat().yHeight, 320);

    // The new start reads the stored choices: 20 points become 20 × 20 = 400.
    Start();
    CHARFORMATW format;
    ui().editArticle().GetDefaultCharFormat(format);
    EXPECT_EQ(format.faceName(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(format.yHeight, 400);
    EXPECT_EQ(format.crTextColor, RGB(0, 128, 0));
    EXPECT_EQ(format.dwEffects & CFE_BOLD, 0u);
    EXPECT_NE(format.dwEffects & CFE_ITALIC, 0u);
    EXPECT_EQ(ui().cmbFontName().GetWindowText(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(ui().cmbFontSize().GetWindowText(), QStringLiteral("20"));
    EXPECT_FALSE(ui().btnBold().isChecked());
    EXPECT_TRUE(ui().btnItalic().isChecked());
    EXPECT_EQ(ui().btnDefaultColor().m_crColor.load(), RGB(0, 128, 0));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

TEST_F(FontBarTest, TheColourInUseOrACancelStoresNothing)
{
    // A hex snapshot of the whole file, so the comparison is byte for byte.
    const QString before = QString::fromUtf8(folder.readBytes(QStringLiteral("Config.ini")).toHex());
    AnswerColour(QColor(255, 0, 0)); // the replaced words' colour of the default file
    // Answering with the colour already in use counts as no change.
    ui().btnReplacedColor().click();
    AnswerColour(std::nullopt);
    // Cancelling leaves the reserved button on its silver, 192, 192, 192.
    ui().btnReservedColor().click();
    EXPECT_EQ(QString::fromUtf8(folder.readBytes(QStringLiteral("Config.ini")).toHex()), before);
    EXPECT_EQ(ui().btnReplacedColor().m_crColor.load(), RGB(255, 0, 0));
    EXPECT_EQ(ui().btnReservedColor().m_crColor.load(), RGB(192, 192, 192));

    // After a second colour, the one in use again stores nothing: the button
    // keeps showing the second.
    AnswerColour(QColor(0, 0, 255));
    ui().btnReplacedColor().click();
    AnswerColour(QColor(255, 0, 0));
    ui().btnReplacedColor().click();
    EXPECT_EQ(Setting("Replaced Words Color="), QString::number(RGB(0, 0, 255)));
    EXPECT_EQ(ui().btnReplacedColor().m_crColor.load(), RGB(0, 0, 255));
}

TEST_F(FontBarTest, PanelShortensTheEditorsAndClosingLengthensThem)
{
    // The default file hides the original pane: the article editor covers it.
    ASSERT_EQ(Bottom(ui().editArticle()), Bottom(ui().editSource()));
    // Closed panel: the editors end 2 pixels above the statistics box.
    EXPECT_EQ(Bottom(ui().editArticle()), ui().cmbStatistics().geometry().top() - 2);
    EXPECT_FALSE(ui().cmbFontName().isVisibleTo(dialog.get()));
    OpenPanel();
    // Open panel: both editors end 2 pixels above the font name box.
    EXPECT_EQ(Bottom(ui().editArticle()), ui().cmbFontName().geometry().top() - 2);
    EXPECT_EQ(Bottom(ui().editSource()), ui().cmbFontName().geometry().top() - 2);
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             &ui().cmbFontName(), &ui().cmbFontSize(), &ui().btnBold(), &ui().btnItalic(), &ui().btnDefaultColor(),
             &ui().btnReplacedColor(), &ui().btnReservedColor()})
        EXPECT_TRUE(control->isVisibleTo(dialog.get()));
    ui().btnFont().click();
    EXPECT_FALSE(ui().cmbFontName().isVisibleTo(dialog.get())) << "the panel is closed";
    EXPECT_FALSE(ui().cmbFontSize().isVisibleTo(dialog.get()));
    EXPECT_EQ(Bottom(ui().editArticle()), ui().cmbStatistics().geometry().top() - 2);

    // With the pane shown only the pane follows the panel.
    dialog->ShowSourceArticle(true);
    const int articleBottom = Bottom(ui().editArticle());
    OpenPanel();
    EXPECT_EQ(Bottom(ui().editSource()), ui().cmbFontName().geometry().top() - 2);
    EXPECT_EQ(Bottom(ui().editArticle()), articleBottom);
}

TEST_F(FontBarTest, FaceWithoutABoldFaceDisablesBoldAndAFaceRefillsTheSizesWithoutStoring)
{
    OpenPanel();
    const QString storedSize = Setting("Default Words Size=");
    ChooseFace("Z003"); // a medium italic face only
    EXPECT_FALSE(ui().btnBold().m_bEnabled);
    EXPECT_FALSE(ui().btnItalic().m_bEnabled) << "an italic-only face";
    const bool bold = ui().btnBold().isChecked();
    // A click on the disabled Bold button neither toggles it nor stores anything.
    ui().btnBold().click();
    EXPECT_EQ(ui().btnBold().isChecked(), bold);
    // The default file's 1 stays, since the disabled button stored nothing.
    EXPECT_EQ(Setting("Default Words Bold="), QStringLiteral("1")) << "unchanged";
    // The size list is refilled for the face and its first entry, 8, selected, yet the stored size
    // is untouched.
    EXPECT_EQ(ui().cmbFontSize().GetCurSel(), 0);
    EXPECT_EQ(ui().cmbFontSize().GetWindowText(), QStringLiteral("8"));
    EXPECT_EQ(Setting("Default Words Size="), storedSize);

    ChooseFace("Terminus"); // a bitmap face: its own sizes
    EXPECT_TRUE(ui().btnBold().m_bEnabled);
    EXPECT_TRUE(ui().btnItalic().m_bEnabled);
    QStringList sizes;
    for (int item = 0; item < ui().cmbFontSize().GetCount(); ++item)
        sizes.append(ui().cmbFontSize().GetLBText(item));
    QStringList expected;
    // A separate enumerator reads the installed fonts, so the expected sizes come from the system
    // rather than from the dialog.
    CWizFontsEnumerator installed;
    installed.Enumerate();
    for (const int size : installed.GetSizes(installed.FindFont(QStringLiteral("Terminus"))))
        expected.append(QString::number(size));
    EXPECT_EQ(sizes, expected);
    EXPECT_NE(sizes.size(), 16);

    // A family known to have only a bold face disables Bold too.
    CWizFontsEnumerator& fonts = SynpadDlgTestAccess::Fonts(*dialog);
    CWizFontsEnumerator::Font& font = fonts.m_arrFonts[fonts.FindFont(QStringLiteral("Terminus"))];
    font.m_bRegular = font.m_bItalic = false;
    font.m_bBold = true;
    // Choosing the face again makes the dialog read the changed flags.
    ChooseFace("Terminus");
    EXPECT_FALSE(ui().btnBold().m_bEnabled);
}

TEST_F(FontBarTest, ClosedPanelStoresNoFaceOrSize)
{
    const QString before = QString::fromUtf8(folder.readBytes(QStringLiteral("Config.ini")).toHex());
    // The panel is never opened here, so these choices change only the boxes and nothing is
    // stored.
    ChooseFace("DejaVu Sans");
    ChooseSize("9");
    EXPECT_EQ(QString::fromUtf8(folder.readBytes(QStringLiteral("Config.ini")).toHex()), before);
}

TEST_F(FontBarTest, UnknownStoredFaceSelectsTheFirstFaceAndKeepsTheSetting)
{
    // The default file names no face: "Times New Roman" is not installed here.
    EXPECT_EQ(ui().cmbFontName().GetCurSel(), 0);
    EXPECT_EQ(Setting("Default Words Font="), QString());
    // The face falls back to the first entry, but the size still shows the stored 16.
    EXPECT_EQ(ui().cmbFontSize().GetWindowText(), QStringLiteral("16")) << "the stored size";
}

TEST_F(FontBarTest, StatisticsBoxKeepsNoSelection)
{
    // An entry shaped like the statistics the dialog lists: a word with its share.
    ui().cmbStatistics().AddString(QStringLiteral("fox(50.0%)"));
    gui::Choose(ui().cmbStatistics(), 0);
    // Choosing an item leaves no selection behind: the box drops it again.
    EXPECT_EQ(ui().cmbStatistics().GetCurSel(), -1);
}
