#include "tools/synlib/ClosedClassWords.h"

#include <QSet>

namespace {

// How the list was made: written by hand for this builder from the closed
// classes of an English grammar (articles and determiners, pronouns,
// prepositions, conjunctions, the auxiliaries be, have and do and the
// modals, each with all its written forms and contractions, archaic forms
// of 19th-century prose included), and the few open-class words whose
// WordNet rows only mislead in running text: the cardinal numbers (their
// synonyms are digits, Roman numerals and "deuce") and adverbs and
// interjections such as "not" (non), "very" (rattling), "there" (thither).
// Then the first synonyms WordNet gives each listed word were read: they are
// other words' senses ("in": indium, inch; "a": angstrom; "will": testament;
// "he": helium), so every word stays, except "art" and "wilt" (archaic verb
// forms that are far more often the nouns), which were taken out. Words
// that are as often plain content words ("mine", "past", "round", "little",
// "only") were never put in.
const char* const kClosedClassWords[] = {
    // articles and determiners
    "a", "an", "the", "this", "that", "these", "those", "each", "every", "either", "neither", "some", "any",
    "no", "all", "both", "few", "many", "much", "more", "most", "several", "such", "what", "which", "whose",
    "whatever", "whichever", "another", "other", "others", "own", "enough", "less", "least", "fewer",
    // pronouns
    "i", "me", "my", "myself", "you", "your", "yours", "yourself", "yourselves", "he", "him", "his",
    "himself", "she", "her", "hers", "herself", "it", "its", "itself", "we", "us", "our", "ours",
    "ourselves", "they", "them", "their", "theirs", "themselves", "oneself", "who", "whom", "whoever",
    "whomever", "someone", "somebody", "something", "anyone", "anybody", "anything", "everyone",
    "everybody", "everything", "nobody", "nothing", "none", "thee", "thou", "thy", "thine", "ye",
    // prepositions
    "about", "above", "across", "after", "against", "along", "amid", "amidst", "among", "amongst",
    "around", "as", "at", "before", "behind", "below", "beneath", "beside", "besides", "between",
    "beyond", "by", "despite", "down", "during", "except", "for", "from", "in", "inside", "into", "like",
    "near", "of", "off", "on", "onto", "out", "outside", "over", "per", "since", "than", "through",
    "throughout", "till", "to", "toward", "towards", "under", "underneath", "unlike", "until", "unto",
    "up", "upon", "via", "with", "within", "without", "whilst",
    // conjunctions
    "and", "but", "or", "nor", "so", "yet", "because", "although", "though", "while", "whereas", "if",
    "unless", "whether", "lest", "once", "when", "whenever", "where", "wherever", "how", "why",
    "whereby",
    // auxiliaries and modals with their forms
    "be", "am", "is", "are", "was", "were", "been", "being", "have", "has", "had", "having", "do",
    "does", "did", "doing", "done", "will", "would", "shall", "should", "can", "could", "may", "might",
    "must", "ought", "cannot", "shalt", "canst", "hath", "doth", "wast", "wert",
    "isn't", "aren't", "wasn't", "weren't", "don't", "doesn't", "didn't", "can't", "couldn't", "won't",
    "wouldn't", "shouldn't", "mustn't", "haven't", "hasn't", "hadn't", "i'm", "you're", "he's", "she's",
    "it's", "we're", "they're", "i've", "you've", "we've", "they've", "i'd", "you'd", "he'd", "she'd",
    "we'd", "they'd", "i'll", "you'll", "he'll", "she'll", "we'll", "they'll", "let's", "that's",
    "there's", "'tis", "'twas",
    // numbers
    "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven", "twelve",
    "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety", "hundred", "thousand",
    // adverbs and interjections that only mislead
    "not", "yes", "very", "too", "there", "here", "then", "ever", "never", "even", "just", "well", "else",
    "oh", "o", "ah",
};

const char* const kAuxiliariesWithRows[] = {"be", "have", "do", "being", "having", "doing"};

template <size_t N>
QSet<QString> setOf(const char* const (&words)[N])
{
    QSet<QString> set;
    for (const char* word : words)
        set.insert(QString::fromLatin1(word));
    return set;
}

} // namespace

bool IsClosedClassWord(const QString& lowerCaseWord)
{
    static const QSet<QString> words = setOf(kClosedClassWords);
    return words.contains(lowerCaseWord);
}

bool IsAuxiliaryWithRows(const QString& lowerCaseWord)
{
    static const QSet<QString> words = setOf(kAuxiliariesWithRows);
    return words.contains(lowerCaseWord);
}
