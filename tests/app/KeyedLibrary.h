#pragma once

// The small keyed library the dialog tests start on: SysFuns.dll, keyed and
// its synonyms scrambled as shipped, with the password file beside it.
#include "TempProgramFolder.h"
#include "tools/synlib/LibraryBuilder.h"

#include <QList>
#include <QString>

inline const QString kTestLibraryKey = QStringLiteral("Fog Owl Mug Tern");

inline void WriteKeyedLibrary(const TempProgramFolder& folder, const QList<LibraryEntry>& entries,
                              const QList<IrregularEntry>& irregular = {})
{
    WriteLibrary(folder.filePath(QStringLiteral("SysFuns.dll")), kTestLibraryKey, true, entries, irregular);
    folder.writeBytes(QStringLiteral("SysFuns.key"), kTestLibraryKey.toUtf8());
}
