#pragma once

#include "engine/generation/ArticleGeneration.h"

#include <QList>
#include <QString>

// Where a generated article shows its replaced words: the article without
// its group markers, and the ranges that get the replaced-words colour
// (phrases, holding a blank after their first character, also underlined).
// Positions follow the editor: every paragraph end (CR LF, CR or LF) counts
// as one position.
struct ReplacedWordRange
{
    int start = 0;
    int end = 0; // exclusive
    bool phrase = false;

    bool operator==(const ReplacedWordRange&) const = default;
};

struct ReplacedWordColours
{
    QString text; // markers removed, line ends as given
    QList<ReplacedWordRange> ranges;
};

// Every begin marker opens a replaced word that runs to the next end marker
// (or the end of the text); both markers go. Empty words get no range.
ReplacedWordColours ColourReplacedWords(const QString& markedText, const SpinMarkers& markers);
