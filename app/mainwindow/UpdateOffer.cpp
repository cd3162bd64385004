#include "app/mainwindow/UpdateOffer.h"

#include "app/settings/ConfigIni.h"
#include "app/settings/LanguageText.h"
#include "app/settings/ProgramMessages.h"
#include "online/OnlineSettings.h"
#include "online/Renewicker.h"
#include "platform/ProgramFolder.h"
#include "platform/ShellExecute.h"
#include "platform/UiThread.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

constexpr int kExitForUpdate = -1;

// Hands over to the updater, or to the update page when it is missing.
void StartUpdater(const OnlineSettings& settings)
{
    const QString updater = JoinPath(GetProgramFolder(), QStringLiteral("Update"));
    if (QFileInfo(updater).isFile())
        ShellExecute::open({updater, {QStringLiteral("IsNew")}});
    else
        ShellExecute::open({settings.updatePageAddress(), {}});
}

} // namespace

int OfferUpdate(int checkResult, const OnlineSettings& settings, QWidget* owner)
{
    switch (checkResult) {
    case kUpdateAvailable:
        break;
    case kNoInternetSession:
    case kUpdateRequestFailed:
        return kUpdateCheckFailed;
    default:
        return kNothingOffered;
    }

    // The library may change with the new version: count its words again at
    // the next start, whatever the answer.
    WriteConfigValue(QStringLiteral("\r\nWords Number="), QString());
    if (LanguageMessageBox(kMsgNewVersion, QMessageBox::NoIcon, QMessageBox::Yes | QMessageBox::No, QString(), owner) !=
        QMessageBox::Yes)
        return kUpdateDeclined;
    StartUpdater(settings);
    // Queued, so that the program ends once the current command has returned.
    UiThread::post([] { QCoreApplication::exit(kExitForUpdate); });
    return kUpdaterStarted;
}

void ReportUpdateCommand(int offerResult, QWidget* owner)
{
    if (offerResult == kUpdateCheckFailed)
        LanguageMessageBox(kMsgUpdateConnectionFailed, QMessageBox::Warning, QMessageBox::Ok, QString(), owner);
    else if (offerResult == kNothingOffered)
        LanguageMessageBox(kMsgNoNewVersion, QMessageBox::Warning, QMessageBox::Ok, QString(), owner);
}
