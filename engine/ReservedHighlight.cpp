#include "engine/ReservedHighlight.h"

#include "engine/SynonymLibraryEdit.h"

QStringList ReservedHighlightItems(const QString& list)
{
    // The same walk as the library editor's listed rows.
    return ListedSynonyms(list);
}
