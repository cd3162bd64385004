#pragma once

#include <QString>

#include <optional>

// The database password is a setting of the installation: a file of its own
// in the program folder, readable by its owner only, made by the build with
// the same value that keys the library. Never shown, logged or put in
// Config.ini.

// The password file of the installation in programFolder.
QString DatabasePasswordFile(const QString& programFolder);

// The password the file holds (without line end), or nullopt when it cannot
// be read.
std::optional<QString> ReadDatabasePassword(const QString& passwordFile);
