#include "engine/generation/ReplacedWordColours.h"

ReplacedWordColours ColourReplacedWords(const QString& markedText, const SpinMarkers& markers)
{
    ReplacedWordColours result;
    result.text.reserve(markedText.size());
    int editorPos = 0;  // position in the editor's convention
    qsizetype from = 0; // next unread unit of markedText

    // Copies markedText[from, to) and advances the editor position.
    const auto copyUpTo = [&](qsizetype to) {
        for (qsizetype i = from; i < to; ++i) {
            const QChar ch = markedText[i];
            const bool secondOfCrLf = ch == u'\n' && i > 0 && markedText[i - 1] == u'\r';
            if (!secondOfCrLf)
                ++editorPos;
            result.text += ch;
        }
        from = to;
    };

    for (;;) {
        const qsizetype begin = markedText.indexOf(markers.begin, from);
        if (begin < 0)
            break;
        copyUpTo(begin);
        from = begin + 1; // the begin marker goes
        qsizetype end = markedText.indexOf(markers.end, from);
        if (end < 0)
            end = markedText.size();
        const int start = editorPos;
        const QStringView word = QStringView(markedText).sliced(from, end - from);
        copyUpTo(end);
        if (end < markedText.size())
            from = end + 1; // the end marker goes
        if (editorPos > start)
            result.ranges.append({start, editorPos, word.indexOf(u' ', 1) >= 0});
    }
    copyUpTo(markedText.size());
    return result;
}
