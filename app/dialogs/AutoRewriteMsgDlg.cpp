#include "app/dialogs/AutoRewriteMsgDlg.h"

#include "app/settings/LanguageText.h"
#include "app/settings/ProgramMessages.h"
#include "platform/DialogUnits.h"
#include "platform/UiThread.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

#include <utility>

CAutoRewriteMsgDlg::CAutoRewriteMsgDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_stcMessage(new CNStaticEx(this))
    , m_btnAbort(new QPushButton(QStringLiteral("Abort"), this))
{
    setWindowTitle(QStringLiteral("Quillora"));
    setModal(true);
    // The box's template uses the 8-point dialog font.
    using DialogUnits::kShellDlg8;
    setFont(DialogUnits::TemplateFont(kShellDlg8));
    setFixedSize(DialogUnits::toPixels(QSize(165, 63), kShellDlg8));
    m_stcMessage->setGeometry(DialogUnits::toPixels(0, 10, 165, 24, kShellDlg8));
    // Centred and wrapped inside its rectangle, as a centred static is.
    m_stcMessage->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_stcMessage->setText(QStringLiteral("Auto-rewriting,Please wait..."));
    m_stcMessage->setWordWrap(true);
    m_btnAbort->setGeometry(DialogUnits::toPixels(54, 39, 59, 17, kShellDlg8));
    m_stcMessage->setObjectName(QStringLiteral("stcMessage"));
    m_btnAbort->setObjectName(QStringLiteral("btnAbort"));
    // Enter must not press Abort.
    m_btnAbort->setAutoDefault(false);
    m_btnAbort->setDefault(false);

    connect(m_btnAbort, &QPushButton::clicked, this, &CAutoRewriteMsgDlg::OnBnClickedCancel);
}

CAutoRewriteMsgDlg::~CAutoRewriteMsgDlg() = default;

void CAutoRewriteMsgDlg::SetAbortTarget(std::atomic<bool>* abortFlag, std::function<void()> onAbort)
{
    m_pAbortFlag = abortFlag;
    m_onAbort = std::move(onAbort);
}

int CAutoRewriteMsgDlg::DoModal()
{
    OnInitDialog();
    adjustPosition(parentWidget()); // made where it stands, as the main window
    return exec();
}

void CAutoRewriteMsgDlg::CloseFromRun()
{
    UiThread::call([this] {
        if (isVisible())
            done(IDCANCEL);
    });
}

bool CAutoRewriteMsgDlg::OnInitDialog()
{
    // Texts missing from the language file leave the template's.
    const QString language = LoadLanguageText(g_strLanguage);
    const QString message = GetLanguageValue(language, QStringLiteral("\r\n") + MessageKey(kMsgAutoRewriting) + u'=');
    if (!message.isEmpty())
        m_stcMessage->SetText(message);
    // The first "Cancel" of the file, the progress dialog's "Abort".
    const QString abort = GetLanguageValue(language, QStringLiteral("\r\nCancel="));
    if (!abort.isEmpty())
        m_btnAbort->setText(abort);

    m_stcMessage->m_crText = 0;
    m_stcMessage->SetTextFont(QStringLiteral("Arial"), 700, 14);
    return true;
}

void CAutoRewriteMsgDlg::OnBnClickedCancel()
{
    if (m_pAbortFlag)
        m_pAbortFlag->store(true);
    if (m_onAbort)
        m_onAbort();
    done(IDCANCEL);
}

void CAutoRewriteMsgDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void CAutoRewriteMsgDlg::closeEvent(QCloseEvent* event)
{
    // The box offers no close box: only Abort or the run's ending close it.
    event->ignore();
}
