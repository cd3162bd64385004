#include "app/runs/RunSteps.h"

#include "platform/FileIo.h"
#include "platform/MessageBox.h"
#include "platform/db/DbError.h"

#include <QDir>

namespace {

QString pathOf(const QString& name)
{
    return QDir::current().absoluteFilePath(name);
}

void reportFileFailure(const QString& what, const QString& error, QWidget* owner)
{
    MessageBox::Request request;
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
        reportFileFailure(QStringLiteral("The working file %1 could not be read.").arg(name), error, owner);
        return std::nullopt;
    }
    return text;
}

bool WriteWorkingFile(const QString& name, const QString& text, QWidget* owner)
{
    QString error;
    if (!WriteUtf16File(pathOf(name), text, Utf16Bom::AsInText, &error)) {
        reportFileFailure(QStringLiteral("The working file %1 could not be written; it keeps its previous "
                                         "contents.")
                              .arg(name),
                          error, owner);
        return false;
    }
    return true;
}

SynonymStore& RunLibrary(SynonymStore* store)
{
    if (!store)
        throw DbError(QStringLiteral("The synonym library is not open."));
    return *store;
}
