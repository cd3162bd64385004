#pragma once

#include "platform/db/DatabasePassword.h"

#include <QString>

class DbError;

// The words of a failed opening of the synonym library where its key file is
// to blame, in the current language: the fill of the connection failure
// message ("Database Connection Failure! Error Message: %s").

// Why the key file gave no key: missing, or unreadable with the system's
// reason. Empty when it was read.
QString KeyFileFault(const DatabasePasswordRead& read, const QString& keyFile);

// The text of an opening's failure: a key that does not open the library
// says so, naming both files; any other failure is the provider's text.
QString LibraryOpenFailure(const DbError& error, const QString& keyFile, const QString& library);
