#pragma once

class QWidget;

// What CSynpadDlg::CheckAndOfferUpdate did.
enum UpdateOfferResult {
    kNothingOffered = 0,   // no newer version, or the own version is unknown
    kUpdaterStarted = 1,   // the user agreed; the updater (or update page) is started, the program ends
    kUpdateCheckFailed = 2, // no session, or update.ini could not be fetched
    kUpdateDeclined = 3,   // a newer version is published and the user said no
};

// The update check with its question: fetches update.ini from the update
// server of the installation's settings; when a newer version is published,
// empties the cached library word count and asks (MessageBox_19). On Yes it
// starts "Update" of the program folder with "IsNew" (or opens the update
// page when there is none) and posts the end of the program (exit code -1).
int CheckAndOfferUpdate(QWidget* owner);

// The menu command's answer to a check: MessageBox_18 on a failed check,
// MessageBox_20 when nothing was offered.
void ReportUpdateCommand(int offerResult, QWidget* owner);
