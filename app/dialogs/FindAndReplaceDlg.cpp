/*
 * Builds and drives a frameless find-and-replace tool window over a rich-edit editor that the
 * activeEditor callback picks again at each command. Create stores the callbacks, lays out the
 * controls in dialog units, wires the buttons, and then skins and translates them; the commands
 * rely on all of that having run. Each command first copies the two line edits into m_strFind and
 * m_strReplace and then works on the chosen editor. Find Next and Replace All go through
 * FindWholeWord, which searches forward from a position and skips matches that touch extra word
 * characters; Replace acts on the current selection. Key presses in the child controls reach
 * PreTranslateMessage through the event filter.
 */
#include "app/dialogs/FindAndReplaceDlg.h"

#include "app/settings/LanguageText.h"
#include "app/settings/ProgramMessages.h"
#include "controls/richedit/MyRichEditCtrl.h"
#include "controls/skin/SkinIds.h"
#include "engine/text/WordNavigation.h"
#include "platform/AnsiCodePage.h"
#include "platform/DialogUnits.h"

#include <QKeyEvent>

namespace {

// Forward search, whole words only, matching case; every search in this dialog uses these flags.
constexpr std::uint32_t kFindFlags = FR_DOWN | FR_WHOLEWORD | FR_MATCHCASE;

// Parents a control, names it and sizes it from dialog units of the 8-point shell font; text is
// set only when non-empty, so a control placed without text keeps the text it already had.
template <typename Control>
void Place(Control& control, QWidget* parent, const char* name, int x, int y, int width, int height,
           const QString& text = QString())
{
    control.setParent(parent);
    control.setObjectName(QLatin1String(name));
    control.setGeometry(DialogUnits::toPixels(x, y, width, height, DialogUnits::kShellDlg8));
    if (!text.isEmpty())
        control.setText(text);
}

// A static control shows "&&" as "&" and hides a single "&".
QString StaticText(QString text)
{
    // Doubled ampersands are parked as \x01 first so the removal of single ones cannot touch them;
    // for example "Find && Replace(&F)" becomes "Find & Replace(F)".
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

} // namespace

CFindAndReplaceDlg::CFindAndReplaceDlg()
    : CSkinnedDialog(nullptr)
{}

CFindAndReplaceDlg::~CFindAndReplaceDlg() = default;

void CFindAndReplaceDlg::Create(QWidget* owner, std::function<CMyRichEditCtrl*()> activeEditor,
                                CMyRichEditCtrl* articleEditor)
{
    m_activeEditor = std::move(activeEditor);
    m_articleEditor = articleEditor;
    // A pop-up tool window without caption that stays with its owner; not
    // topmost.
    setParent(owner, Qt::Tool | Qt::FramelessWindowHint);
    // The controls must exist before the connections and the skinning done in OnInitDialog can
    // refer to them.
    CreateControls();
    ConnectMessageMap();
    // HasWindow reports this flag, so it turns true only after initialisation has finished.
    m_bCreated = OnInitDialog();
}

void CFindAndReplaceDlg::CreateControls()
{
    // The font is set first because the dialog-unit conversions below assume this same 8-point
    // shell font.
    setFont(DialogUnits::TemplateFont(DialogUnits::kShellDlg8));
    setFixedSize(DialogUnits::toPixels(QSize(369, 161), DialogUnits::kShellDlg8));
    Place(m_editFind, this, "editFind", 155, 45, 173, 12);
    Place(m_editReplace, this, "editReplace", 156, 86, 172, 12);
    Place(m_btnReplace, this, "btnReplace", 32, 121, 64, 17, QStringLiteral("Replace(&R)"));
    Place(m_btnReplaceAll, this, "btnReplaceAll", 100, 121, 64, 17, QStringLiteral("Replace all(&A)"));
    Place(m_btnFindNext, this, "btnFindNext", 190, 121, 64, 17, QStringLiteral("Find Next(&F)"));
    Place(m_btnCancel, this, "btnCancel", 280, 121, 64, 17, QStringLiteral("Cancel"));
    Place(m_stcFindLabel, this, "stcFindLabel", 91, 47, 60, 8, QStringLiteral("Find Content:"));
    Place(m_stcReplaceLabel, this, "stcReplaceLabel", 91, 88, 60, 8, QStringLiteral("Replaced by:"));
    Place(m_btnClose, this, "btnClose", 349, 2, 14, 13, QString(QChar(0x00D7)));
    Place(m_stcTitle, this, "stcTitle", 6, 3, 104, 10);
    // The filter sends key presses inside these children to PreTranslateMessage; the labels and
    // the title take no keys and are left out.
    for (QWidget* child : std::initializer_list<QWidget*>{&m_editFind, &m_editReplace, &m_btnReplace, &m_btnReplaceAll,
                                                          &m_btnFindNext, &m_btnCancel, &m_btnClose})
        child->installEventFilter(this);
    // Enter belongs to the dialog (Find Next), never to a focused button.
    for (CNButtonEx* button : {&m_btnReplace, &m_btnReplaceAll, &m_btnFindNext, &m_btnCancel, &m_btnClose})
        button->setAutoDefault(false);
}

// The message map.
void CFindAndReplaceDlg::ConnectMessageMap()
{
    connect(&m_btnFindNext, &QPushButton::clicked, this, &CFindAndReplaceDlg::OnBnClickedFindNext);
    connect(&m_btnReplace, &QPushButton::clicked, this, &CFindAndReplaceDlg::OnBnClickedReplace);
    connect(&m_btnReplaceAll, &QPushButton::clicked, this, &CFindAndReplaceDlg::OnBnClickedReplaceAll);
    // Cancel and the close button both reject, which hides the dialog; the line edits keep their
    // texts for the next time it is shown.
    connect(&m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(&m_btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

bool CFindAndReplaceDlg::OnInitDialog()
{
    SkinControls();
    // When the language text lacks the dialog's section, the English captions set in
    // CreateControls stay.
    ApplyLanguageTexts(LoadLanguageText(g_strLanguage));
    // Runs after the language texts, so the tooltips show the translated captions.
    ShowCaptionsAsTooltips();
    return true;
}

void CFindAndReplaceDlg::ShowCaptionsAsTooltips()
{
    // Each tooltip is the caption with its mnemonic ampersand stripped, e.g. "Replace(&R)" shows
    // as "Replace(R)"; the close button is not in this list.
    for (CNButtonEx* button : {&m_btnReplace, &m_btnReplaceAll, &m_btnFindNext, &m_btnCancel})
        button->setToolTip(StaticText(button->text()));
}

void CFindAndReplaceDlg::SkinControls()
{
    // The background needs its owner before it loads the bitmap it paints for this dialog.
    m_pBackGround->m_pOwner = this;
    m_pBackGround->SetSkinBitmap(SkinIds::kFindReplaceBackground, CBackGround::KindTop);
    if (!m_btnClose.IsOwnerDraw())
        m_btnClose.move(m_btnClose.pos() + QPoint(0, 1));
    SkinButton(m_btnClose, 2,
               {SkinIds::kFindReplaceClose, SkinIds::kFindReplaceCloseHover, SkinIds::kFindReplaceCloseHover,
                SkinIds::kFindReplaceClose},
               RGB(0, 0, 0));
    const struct
    {
        CNButtonEx* button;
        int normal;
        int hover;
        int icon;
    } actions[] = {
        {&m_btnReplace, SkinIds::kDialogButtonPlain, SkinIds::kDialogButtonPlainHover, SkinIds::kTickIcon},
        {&m_btnReplaceAll, SkinIds::kDialogButton, SkinIds::kDialogButtonHover, SkinIds::kReplaceAllIcon},
        {&m_btnFindNext, SkinIds::kDialogButton, SkinIds::kDialogButtonHover, SkinIds::kFindIcon},
        {&m_btnCancel, SkinIds::kDialogButtonPlain, SkinIds::kDialogButtonPlainHover, SkinIds::kCrossIcon},
    };
    for (const auto& action : actions) {
        // Each action button gets its normal bitmap for the first and last state and its hover
        // bitmap for the two middle ones, plus one icon for all four states.
        SkinButton(*action.button, 5, {action.normal, action.hover, action.hover, action.normal}, RGB(0, 0, 0));
        action.button->SetIconBitmaps(action.icon, action.icon, action.icon, action.icon);
    }
    SetButtonFonts({&m_btnReplace, &m_btnReplaceAll, &m_btnFindNext, &m_btnCancel}, 14, 700);
    // The title is drawn as white, bold Arial text.
    m_stcTitle.m_crText = RGB(255, 255, 255);
    m_stcTitle.SetTextFont(QStringLiteral("Arial"), 700, 14);
}

bool CFindAndReplaceDlg::ApplyLanguageTexts(const QString& languageText)
{
    const QString header = QStringLiteral("[Find & Replace Dialog]");
    if (languageText.indexOf(header, 1) < 0)
        return false;
    const QString section = CutAtSection(languageText, header);
    const auto value = [&section](const char* key) {
        // The leading line break and the trailing '=' make a key match only its own line, so
        // "Find" does not pick up the "Find Content=" entry.
        return GetLanguageValue(section, QStringLiteral("\r\n") + QLatin1String(key) + u'=');
    };
    // The labels go through StaticText; the button captions are passed on as they are.
    m_stcTitle.SetText(StaticText(value("Find and Replace")));
    m_stcFindLabel.SetText(StaticText(value("Find Content")));
    m_stcReplaceLabel.SetText(StaticText(value("Replaced By")));
    m_btnReplace.SetCaption(value("Replace"));
    m_btnReplaceAll.SetCaption(value("Replace all"));
    m_btnFindNext.SetCaption(value("Find"));
    m_btnCancel.SetCaption(value("Cancel"));
    return true;
}

bool CFindAndReplaceDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses are inspected; a key that is taken is eaten and never reaches the child
    // that had focus.
    if (event->type() == QEvent::KeyPress && PreTranslateMessage(*static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool CFindAndReplaceDlg::PreTranslateMessage(const QKeyEvent& key)
{
    switch (key.key()) {
    // Escape is swallowed here, so it cannot reach QDialog's default handling, which would reject
    // and hide the dialog.
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in either line edit or on any of the filtered buttons runs Find Next, which is why
        // the buttons have auto-default switched off.
        OnBnClickedFindNext();
        return true;
    default:
        return false;
    }
}

void CFindAndReplaceDlg::DoDataExchange()
{
    // Every command calls this first, so each one works with the texts as they stand at the moment
    // of the click.
    m_strFind = m_editFind.text();
    m_strReplace = m_editReplace.text();
}

CFindAndReplaceDlg::Match CFindAndReplaceDlg::FindWholeWord(CMyRichEditCtrl& editor, long from) const
{
    // A copy is converted, so m_strFind keeps the text as typed while the needle gets the form the
    // editor's search expects.
    QString needle = m_strFind;
    ConvertToAnsiBytes(needle);
    for (;;) {
        FINDTEXTEXW find;
        // A range ending at -1 runs from `from` to the end of the text.
        find.chrg = {from, -1};
        find.lpstrText = needle;
        // A negative result means there is no further match from `from` on.
        if (editor.FindText(kFindFlags, find) < 0)
            return {};
        const long min = find.chrgText.cpMin;
        const long max = find.chrgText.cpMax;
        // The editor's whole-word test knows letters and digits only; "'",
        // "-", ":", "%" and "$" join words here too.
        if ((min > 0 && IsWordChar(QChar(editor.GetCharAt(min - 1)))) || IsWordChar(QChar(editor.GetCharAt(max))))
            from = max + 1;
        else
            return {min, max};
    }
}

void CFindAndReplaceDlg::PutCaretAtStart(CMyRichEditCtrl& editor)
{
    // The article editor's event mask is saved and ENM_SELCHANGE is cleared, so moving the caret
    // raises no selection-change notification there; the saved mask is put back afterwards.
    const std::uint32_t mask = m_articleEditor ? m_articleEditor->GetEventMask() : 0;
    if (m_articleEditor)
        m_articleEditor->SetEventMask(mask & ~ENM_SELCHANGE);
    editor.SetSel(0, 0);
    if (m_articleEditor)
        m_articleEditor->SetEventMask(mask);
}

CMyRichEditCtrl* CFindAndReplaceDlg::EditorToSearch()
{
    DoDataExchange();
    // An empty search text is refused with a warning before any editor is asked for.
    if (m_strFind.isEmpty()) {
        LanguageMessageBox(kMsgFindTextEmpty, QMessageBox::Warning, QMessageBox::Ok, QString(), this);
        return nullptr;
    }
    // With no callback, or when the callback yields null, the command stops here.
    return m_activeEditor ? m_activeEditor() : nullptr;
}

void CFindAndReplaceDlg::OnBnClickedFindNext()
{
    CMyRichEditCtrl* editor = EditorToSearch();
    if (!editor)
        return;
    // Searching from the end of the selection makes repeated clicks walk forward past the match
    // just selected.
    const Match match = FindWholeWord(*editor, editor->GetSel().cpMax);
    if (match.min >= 0) {
        // The selected match is where the next Find Next starts and what Replace overwrites.
        editor->SetSel(match.min, match.max);
        return;
    }
    // The next search starts at the beginning again.
    PutCaretAtStart(*editor);
    LanguageMessageBox(kMsgNotFound, QMessageBox::Information, QMessageBox::Ok, QString(), this);
}

void CFindAndReplaceDlg::OnBnClickedReplace()
{
    DoDataExchange();
    // Replace does not use EditorToSearch, so an empty find text is not checked here.
    CMyRichEditCtrl* editor = m_activeEditor ? m_activeEditor() : nullptr;
    if (!editor)
        return;
    const CHARRANGE selection = editor->GetSel();
    // Only a non-empty selection is replaced; a bare caret, where cpMin equals cpMax, leaves the
    // text alone.
    if (selection.cpMin >= 0 && selection.cpMin < selection.cpMax)
        editor->ReplaceSel(m_strReplace, true);
}

void CFindAndReplaceDlg::OnBnClickedReplaceAll()
{
    CMyRichEditCtrl* editor = EditorToSearch();
    if (!editor)
        return;
    // Each search starts behind the inserted text, so a replacement that
    // holds the search text is never replaced again.
    for (Match match = FindWholeWord(*editor, 0); match.min >= 0;
         match = FindWholeWord(*editor, editor->GetSel().cpMax)) {
        // The match is selected so that ReplaceSel overwrites exactly that match.
        editor->SetSel(match.min, match.max);
        editor->ReplaceSel(m_strReplace, true);
    }
    // This message is shown once at the end, whether or not anything was replaced.
    LanguageMessageBox(kMsgReplaceFinished, QMessageBox::NoIcon, QMessageBox::Ok, QString(), this);
}
