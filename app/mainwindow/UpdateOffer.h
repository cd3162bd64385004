#pragma once

class QWidget;
struct OnlineSettings;

// What the main window's update check did.
enum UpdateOfferResult {
    kNothingOffered = 0,    // no newer version, or the own version is unknown
    kUpdaterStarted = 1,    // the user agreed; the updater (or update page) is started, the program ends
    kUpdateCheckFailed = 2, // no session, or update.ini could not be fetched
    kUpdateDeclined = 3,    // a newer version is published and the user said no
};

// The offer that follows a finished check (checkResult: its
// UpdateCheckResult), on the UI thread. When a newer version is published,
// empties the cached library word count and asks (MessageBox_19); on Yes
// starts "Update" of the program folder with "IsNew" (or opens settings'
// update page when there is none) and posts the end of the program (exit
// code -1).
int OfferUpdate(int checkResult, const OnlineSettings& settings, QWidget* owner);

// The menu command's answer to a check: MessageBox_18 on a failed check,
// MessageBox_20 when nothing was offered.
void ReportUpdateCommand(int offerResult, QWidget* owner);
