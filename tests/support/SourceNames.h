#pragma once

#include <QRegularExpression>
#include <QString>

#include <map>

// The numbers a source file of the program names, such as
// "kMsgAutoRewriteBusy = 16,": each match of pattern in the file, its first
// capture the name and its second the number. Empty when the file cannot be
// read. Tests that collect what the sources use read the names from there.
std::map<QString, int> NamedNumbersInFile(const QString& path, const QRegularExpression& pattern);
