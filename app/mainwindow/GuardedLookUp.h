#pragma once

#include "app/mainwindow/SynpadDlg.h"
#include "engine/library/SynonymStore.h"
#include "platform/db/DbError.h"

#include <utility>

// Runs one engine look-up on the dialog's library for a caller on the UI
// thread. A database failure is reported and gives the empty answer; without
// a library the answer is empty too, as opening the connection has already
// said why. Background runs call the engine directly instead, so that a
// failure ends the run.
template <typename LookUp>
auto GuardedLookUp(CSynpadDlg& dialog, LookUp lookUp) -> decltype(lookUp(std::declval<SynonymStore&>()))
{
    using Answer = decltype(lookUp(std::declval<SynonymStore&>()));
    SynonymStore* store = dialog.synonymStore();
    if (!store)
        return Answer();
    try {
        return lookUp(*store);
    } catch (const DbError& error) {
        dialog.ReportDatabaseError(error);
        return Answer();
    }
}
