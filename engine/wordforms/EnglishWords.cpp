/*
 * Looks a form up in the compiled word table. The form is trimmed and lowered, and empty forms or
 * forms holding a blank are rejected. A binary search then runs over the sorted, NUL-ended words,
 * falling back to the part after the last hyphen.
 */
#include "engine/wordforms/EnglishWords.h"

#include "engine/wordforms/EnglishWordsTable.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

bool listed(const QByteArray& word)
{
    const std::string_view wanted(word.constData(), std::size_t(word.size()));
    const std::uint32_t* const begin = kEnglishWordStarts;
    const std::uint32_t* const end = kEnglishWordStarts + kEnglishWordCount;
    // Each entry is read up to its NUL and ordered against the wanted bytes, as the table's sort
    // needs.
    const std::uint32_t* const at = std::lower_bound(begin, end, wanted, [](std::uint32_t start, std::string_view w) {
        return std::string_view(kEnglishWords + start) < w;
    });
    return at != end && std::string_view(kEnglishWords + *at) == wanted;
}

} // namespace

bool IsEnglishWord(QStringView form)
{
    const QString word = form.trimmed().toString().toLower();
    if (word.isEmpty() || word.contains(u' '))
        return false;
    if (listed(word.toUtf8()))
        return true;
    const qsizetype hyphen = word.lastIndexOf(u'-');
    // The two bounds rule out a leading or a trailing hyphen, so "-ins" and "check-" find nothing.
    return hyphen > 0 && hyphen + 1 < word.size() && listed(word.mid(hyphen + 1).toUtf8());
}
