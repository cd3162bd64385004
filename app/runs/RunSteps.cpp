/*
 * Working-file I/O for the runs' steps: each read or write resolves the name against the current
 * directory and takes the file whole as UTF-16. A failure shows a critical box naming the file,
 * and the caller gets nullopt or false. EndPhraseScan writes temp.dat only for a finished scan,
 * and RunLibrary turns a missing library into DbError.
 */
#include "app/runs/RunSteps.h"

#include "app/settings/ProgramMessages.h"

#include "engine/spintext/WordList.h"

#include "platform/FileIo.h"
#include "platform/MessageBox.h"
#include "platform/db/DbError.h"

#include <QDir>

namespace {

QString pathOf(const QString& name)
{
    // Resolved at each call, so a change of the current directory moves the working files too.
    return QDir::current().absoluteFilePath(name);
}

void reportFileFailure(const QString& what, const QString& error, QWidget* owner)
{
    MessageBox::Request request;
    // The message naming the file comes first, then the error text on its own line.
    request.text = what + QLatin1Char('\n') + error;
    request.caption = QStringLiteral("Quillora");
    request.icon = QMessageBox::Critical;
    request.owner = owner;
    MessageBox::show(request);
}

} // namespace

std::optional<QString> ReadWorkingFile(const QString& name, QWidget* owner)
{
    QString text;
    QString error;
    if (!ReadUtf16File(pathOf(name), &text, &error)) {
        reportFileFailure(MessageText(Message::WorkingFileNotRead, {name}), error, owner);
        return std::nullopt;
    }
    return text;
}

bool WriteWorkingFile(const QString& name, const QString& text, QWidget* owner)
{
    QString error;
    if (!WriteUtf16File(pathOf(name), text, Utf16Bom::AsInText, &error)) {
        reportFileFailure(MessageText(Message::WorkingFileNotWritten, {name}), error, owner);
        return false;
    }
    return true;
}

bool EndPhraseScan(PhraseScanResult result, const QString& list, bool scramble, QWidget* owner)
{
    switch (result) {
    case PhraseScanResult::EmptyList:
        return true;
    case PhraseScanResult::Stopped:
        return false;
    case PhraseScanResult::Finished:
        // Only a finished scan falls through to the write below.
        break;
    }
    return WriteWorkingFile(kTempDatFile, TempDatFileText(list, scramble), owner);
}

SynonymStore& RunLibrary(SynonymStore* store)
{
    if (!store)
        throw DbError(MessageText(Message::LibraryNotOpen));
    return *store;
}
