#pragma once

#include <QString>

#include <optional>

// The database password is a setting of the installation: a file of its own
// in the program folder, readable by its owner only, made by the build with
// the same value that keys the library. Never shown, logged or put in
// Config.ini.

// The password file of the installation in programFolder.
QString DatabasePasswordFile(const QString& programFolder);

// What reading the password file gave: the password, or why there is none.
struct DatabasePasswordRead
{
    enum class Outcome {
        Read,
        Missing,    // no file of that name
        Unreadable, // the file is there but cannot be read (reason says why)
    };
    Outcome outcome = Outcome::Missing;
    QString password; // without line end; empty unless Read
    QString reason;   // the system's reason when Unreadable
};
DatabasePasswordRead LoadDatabasePassword(const QString& passwordFile);

// The password the file holds (without line end), or nullopt when it cannot
// be read.
std::optional<QString> ReadDatabasePassword(const QString& passwordFile);
