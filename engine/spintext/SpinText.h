#pragma once

#include <QString>

#include <atomic>
#include <functional>

// The marker characters of a spin group: begin, separator, end.
struct SpinMarkers
{
    QChar begin = QLatin1Char('{');
    QChar separator = QLatin1Char('|');
    QChar end = QLatin1Char('}');
};

// What a spin-text build did.
struct SpinTextOutcome
{
    QString record;     // the replacedtemp.dat text written so far
    int replaced = 0;   // entries replaced
    int unreported = 0; // of those, not yet passed to the count callback
    bool aborted = false;
};

// Rewrites article into spin text from the filled word list, from the last
// entry to the first so that the positions of the entries not yet visited
// stay valid. An entry with synonyms becomes a group of the word and its
// synonyms (the synonyms alone when topmost), each text once, or at
// "Topmost" with a single synonym that synonym; numbers stay, and so does a
// word whose synonyms all read as the word itself. Each change adds a
// record line (group "=" word, or "[" replacement "]=" word, CR LF). Every ninth
// replacement calls replacedCount with the count since its last call.
// abort is polled before each entry.
SpinTextOutcome BuildSpinTextFrom(QString& article, const QString& list, bool topmost, const SpinMarkers& markers,
                                  const std::atomic<bool>& abort, const std::function<void(int n)>& replacedCount);

// A comma list of alternatives with every text once, the first of equal
// ones kept: two alternatives that read alike would make two articles
// that read alike. Phrases that differ only in the "a" or "an" that ends
// them ("quite a", "quite an") read alike: that article follows the word
// behind it.
QString DistinctAlternatives(const QString& alternatives);

// What an alternative reads as once it stands in the article: an "a" or
// "an" that ends a phrase ("quite a", "many an") follows the word behind
// it, so both spellings of that article read alike.
QString AlternativeAsItReads(const QString& alternative);

// The word that a piece of the article replaced, looked up in the
// replacedtemp.dat text: for a group the word of its line, or else its first
// alternative; for a single replacement the word of its "[...]" line, or
// else the piece itself.
QString OriginalWordFrom(const QString& token, const QString& record, const SpinMarkers& markers);

// 0 for an empty text, otherwise 1 plus the number of separators (also
// when the text begins with one).
int CountItems(QChar separator, const QString& text);

// Whether every character lies between '/' and '9' (digits and the slash);
// true for an empty text.
bool IsNumberText(const QString& text);
