#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <utility>

// The spelling variants of English that two spelling lists show: words that
// read alike once the usual British and American differences are evened out
// (SpellingVariantKey) and that the lists spell differently, one list
// lacking one of the two ("gray" is no British spelling, "colour" no
// American one). A pair both lists hold counts where some form of it is
// such a pair ("practise", "practice" by "practised", "practiced"). Rules
// alone would also join words that merely look alike ("tour" and "tor",
// "price" and "prise"); the lists keep those apart.

// The word in lower case with those differences evened out: "our" as "or",
// "-re" as "-er", "-ise" as "-ize", "ll" as "l", "ae" and "oe" as "e", "grey"
// as "gray", "plough" as "plow" and the like. Only a candidate for a pair:
// the lists decide.
QString SpellingVariantKey(const QString& word);

// The pairs (British spelling, American spelling) of the two lists, sorted.
// Only lower-case words without apostrophes take part.
QList<std::pair<QString, QString>> SpellingVariantPairs(const QSet<QString>& american, const QSet<QString>& british);

// The words of a word list file (Debian's /usr/share/dict lists, one word a
// line, UTF-8). Throws std::runtime_error naming the file when it cannot be
// read.
QSet<QString> ReadWordListFile(const QString& path);
