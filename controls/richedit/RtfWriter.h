#pragma once

#include <QByteArray>
#include <QTextCharFormat>

class QTextDocument;

// Writes a document as standard 8-bit RTF (Windows-1252 header, font and
// colour tables, bold, italic, underline, size, colour, one \par for every
// paragraph end, \uN with an ANSI fallback for every character outside
// ASCII). Properties a run does not set come from the defaults, the
// editor's default character format.
class RtfWriter
{
public:
    explicit RtfWriter(QTextCharFormat defaults = {});

    QByteArray write(const QTextDocument& document) const;

private:
    QTextCharFormat m_defaults;
};
