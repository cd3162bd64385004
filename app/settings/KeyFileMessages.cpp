/*
 * Turns a failed read of the key file, or a failed opening of the library, into message text in
 * the current language, with paths in native separators.
 */
#include "app/settings/KeyFileMessages.h"

#include "app/settings/ProgramMessages.h"
#include "platform/db/Connection.h"

#include <QDir>

QString KeyFileFault(const DatabasePasswordRead& read, const QString& keyFile)
{
    const QString shown = QDir::toNativeSeparators(keyFile);
    switch (read.outcome) {
    case DatabasePasswordRead::Outcome::Read:
        return {};
    case DatabasePasswordRead::Outcome::Missing:
        return MessageText(Message::KeyFileMissing, {shown});
    case DatabasePasswordRead::Outcome::Unreadable:
        return MessageText(Message::KeyFileNotRead, {shown, read.reason});
    }
    return {};
}

QString LibraryOpenFailure(const DbError& error, const QString& keyFile, const QString& library)
{
    // Only a DbKeyError is blamed on the key file. Every other DbError gives its own text
    // unchanged.
    if (!dynamic_cast<const DbKeyError*>(&error))
        return error.text();
    return MessageText(Message::KeyFileWrong,
                       {QDir::toNativeSeparators(keyFile), QDir::toNativeSeparators(library), error.text()});
}
