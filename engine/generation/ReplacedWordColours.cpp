#include "engine/generation/ReplacedWordColours.h"

ReplacedWordColours ColourReplacedWords(const QString& markedText, const SpinMarkers& markers)
{
    ReplacedWordColours result;
    result.text.reserve(markedText.size());
    int editorPos = 0;  // position in the editor's convention
    qsizetype from = 0; // next unread unit of markedText

    // Copies markedText[from, to) and advances the editor position: one
    // per unit but for the LF of a CR LF.
    const auto copyUpTo = [&](qsizetype to) {
        const QStringView piece = QStringView(markedText).sliced(from, to - from);
        result.text += piece;
        qsizetype positions = piece.size();
        for (qsizetype i = piece.indexOf(u'\n'); i >= 0; i = piece.indexOf(u'\n', i + 1)) {
            if (from + i > 0 && markedText[from + i - 1] == u'\r')
                --positions;
        }
        editorPos += int(positions);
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
