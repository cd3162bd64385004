#pragma once

#include <QByteArray>
#include <QString>

// The program's ANSI code page, Windows-1252, as the article editors and
// single-byte files use it.

// The bytes up to the first NUL byte, as text. The five bytes the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become U+0081... as on Windows.
QString AnsiToWide(const QByteArray& bytes);

// Every byte as text, NUL bytes included.
QString AnsiBytesToWide(const QByteArray& bytes);

// Every UTF-16 unit as one byte; a unit the code page cannot hold becomes '?'
// (a surrogate pair gives two). No terminating zero is added.
QByteArray WideToAnsi(const QString& text);

// The text as it comes through the ANSI code page and back: what an ANSI
// editor's find compares with. Characters the code page cannot hold become
// '?'; the text ends at its first NUL.
void ConvertToAnsiBytes(QString& text);
