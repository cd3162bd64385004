// The replacement record's reader: the word a piece of the article replaced.
#include "app/mainwindow/SynpadDlg.h"

#include "app/runs/RunSteps.h"
#include "engine/spintext/SpinText.h"
#include "platform/FileIo.h"

#include <QDir>
#include <QFileInfo>

QString CSynpadDlg::GetOriginalWord(const QString& token)
{
    if (token.isEmpty())
        return {};
    const QString path = QDir::current().absoluteFilePath(kReplacedTempDatFile);
    QString record;
    // Called on every caret move: a file that cannot be made or read is
    // taken as an empty record rather than a box at each click.
    if (!QFileInfo::exists(path))
        WriteUtf16File(path, QString());
    else
        ReadUtf16File(path, &record);
    return OriginalWordFrom(token, record, spinMarkers());
}
