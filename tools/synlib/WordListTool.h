#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The shape the tools share that write an engine table (a C++ source) from
// an American and a British word list:
//   TOOL --american FILE --british FILE --output FILE.cpp
struct WordListToolFiles
{
    QString american;
    QString british;
    QString output;
};

// Runs such a tool: reads the arguments (a missing one is named, exit code
// 2), calls write with them, writes the source it returns whole (exit code
// 1 with the error when anything fails) and prints what summary returns.
// description is the tool's help text, header the table's header.
int RunWordListTool(int argc, char** argv, const char* tool, const QString& description, const char* header,
                    const std::function<QByteArray(const WordListToolFiles& files, QString& summary)>& write);

// A C string literal of bytes, every byte but a-z escaped in octal (which
// never runs on into the next character the way a hex escape would).
QByteArray OctalStringLiteral(const QByteArray& bytes);
