#pragma once

#include <QString>

#include <optional>

// The text rules of Magic Rewrite: the end marker that travels through every
// translation (it shows that a result is complete), the trailing "..." that
// the translations add or keep, and the language chain chosen by length.

// Appended to the article before the first translation.
inline constexpr char16_t kMagicEndMarker[] = u". (..<<<<>>>>..)";

// Whether a result has been translated to its end: its last 100 characters
// (all of it when shorter) hold "<<>>".
bool IsTranslationComplete(const QString& result);

// The text without one trailing "..." (unchanged when it does not end so).
QString StripTrailingEllipsis(const QString& text);

// The text sent to the first translation: every trailing "..." removed while
// more than three characters remain, then the end marker appended.
QString PrepareMagicSource(const QString& article);

// The final text without its end marker: the first marker form that occurs
// in the last 100 characters is removed there (every occurrence of it in
// that tail), then one trailing "..." is stripped. A marker further from the
// end stays.
QString RemoveEndMarker(const QString& finalText);

// Target languages of the first three translations; translations 4 and 5
// go to English.
struct MagicChain
{
    QString lang1;
    QString lang2;
    QString lang3;
};

// "es", "fr", "de" for an article of 1500 characters or more; "es", "de",
// "en" for a shorter one (length in UTF-16 units).
MagicChain ChooseMagicChain(qsizetype articleLength);

// Whether a browser version is too old for Magic Rewrite: it begins with '6'.
bool IsBrowserVersionTooOld(const QString& version);

// A language pair the translation page has no route for.
struct MissingLanguagePair
{
    QString from;
    QString to;
};

// The pair a translation page's failure names ("... no route from es to fr"),
// nothing when the failure is of another kind or there is none.
std::optional<MissingLanguagePair> MissingPairOfPageFailure(const QString& failure);

// The finished text of a magic rewrite, as it replaces the article: the end
// marker removed (RemoveEndMarker), then the service's marks, its gaps and
// its capitals put right against the article (the three functions below,
// in that order).
QString FinishMagicText(const QString& finalText, const QString& article);

// The marks the translation service puts before a word it could not handle
// ("*73e", "#venir", "@casa": "*", "#" or "@", at the start of a word of
// letters or digits) removed. A marked word led by digits takes the
// article's word of the same number ("*73e" where the article has "73rd").
// Left as they are: a mark inside a word ("a@b.com"), a marked form the
// article has itself ("#1", "@home"), and a mark before a bare number the
// article does not have ("#5"), which is no mark of the service.
QString RemoveServiceMarks(const QString& text, const QString& article);

// The blanks of a text: a single blank between words, none after an
// opening quote or bracket, none at a line's end. A line starts with the
// blanks of the article's line at the same place when the two texts have as
// many lines (an indented paragraph stays indented), else with none. Line
// breaks stay as they are. A blank is a space, a tab or a no-break space.
QString NormalizeBlanks(const QString& text, const QString& article);

// The capitals of a text: the first word of every sentence starts with a
// capital; a capitalised word inside a sentence ("We Will propose") is
// lowered where the article has that word in lower case and never
// capitalised inside a sentence. Words with capitals inside them
// ("iPhone", "VERY") and one-letter words stay as they are.
QString MendCapitals(const QString& text, const QString& article);

// Where the sentences of a text start: the position of the first letter of
// each line's first word (after blanks, opening quotes and brackets), and
// of the first word after a sentence's end. A sentence ends at ".", "!" or
// "?" followed by a blank; "." also when closing quotes or brackets come
// between. Not at an ellipsis, nor after an initial ("I. N."), nor after an
// abbreviation such as "Mr." or "e.g.". A start whose first character is no
// letter (a number) is not listed.
QList<qsizetype> SentenceStarts(const QString& text);
