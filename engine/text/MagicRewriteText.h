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
