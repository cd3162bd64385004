#pragma once

#include <QByteArray>

class QTextCursor;

// Reads RTF into a document at a cursor: what our writer produces and the
// ordinary RTF of word processors (groups, ignorable destinations, \'hh in
// the file's or the font's code page, \uN with \ucN, \par, \line, \tab,
// bold, italic, underline, size, colour, font). Malformed or hostile input
// (unbalanced braces, huge numbers, deep nesting, truncated escapes) never
// fails: the reader keeps what it can read. Work is linear in the input.
class RtfReader
{
public:
    // Inserts the text of rtf at the cursor. The final paragraph mark of
    // the RTF stands for the document's own last one and adds nothing.
    static void read(const QByteArray& rtf, QTextCursor& cursor);

    // Whether text begins as RTF ("{\rtf"), as the editor's window text and
    // replace-selection test it.
    static bool looksLikeRtf(const QByteArray& text);
};
