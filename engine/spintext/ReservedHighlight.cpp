#include "engine/spintext/ReservedHighlight.h"

#include "engine/library/SynonymLibraryEdit.h"

QStringList ReservedHighlightItems(const QString& list)
{
    // The same walk as the library editor's listed rows.
    return ListedSynonyms(list);
}
