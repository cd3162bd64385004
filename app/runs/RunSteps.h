#pragma once

#include "engine/spintext/PhraseMerge.h"

#include <QString>

#include <optional>

class QWidget;
class SynonymStore;

// Helpers shared by the runs' steps (RewriteSteps, SearchPhraseRun).

// The working files, named relative to the working directory.
inline const QString kTempDatFile = QStringLiteral("temp.dat");
inline const QString kReplacedTempDatFile = QStringLiteral("replacedtemp.dat");

// Reads a working file whole as UTF-16LE units (a leading U+FEFF is text:
// scrambled content may begin with it). A failure is shown in a message box
// naming the file, owned by owner, and gives nullopt.
std::optional<QString> ReadWorkingFile(const QString& name, QWidget* owner);

// Writes text whole without a byte-order mark. The file is replaced only
// when the new contents are complete, so a failure (read-only folder, full
// disk) leaves the old contents; it is shown like a read failure.
bool WriteWorkingFile(const QString& name, const QString& text, QWidget* owner);

// Ends a scan of the article for phrases: an empty list needs nothing
// written, a stopped scan gives false, a finished one writes its list to
// temp.dat (scrambled when asked) and gives whether that worked.
bool EndPhraseScan(PhraseScanResult result, const QString& list, bool scramble, QWidget* owner);

// The store a run step queries; DbError when no library is open, so that
// the run ends at its top as on any other library failure.
SynonymStore& RunLibrary(SynonymStore* store);
