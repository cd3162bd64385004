#pragma once

#include <QLatin1String>
#include <QString>

#include <optional>

// Config.ini: UTF-16LE text with its mark, the section line "[General
// Settings]" and "key=value" lines, read and rewritten whole at every access
// (nothing is cached). A file a text editor saved in another encoding
// (DecodeSettingsText, FileIo.h) reads alike; a file without the section line
// reads as if it stood first. Keys are found by plain text search, so a
// caller that wants a match at a line start passes "\r\n" before the key.
// A file that exists but cannot be read or written is reported in a message
// box; the value is then neither read nor stored. Every access to the file
// goes through this header.

// The settings file's name. Relative, it names the working directory's file,
// which the program expects to be the program folder's; WriteConfigValue and
// ReadIniString name the program folder's file by its full path.
inline constexpr QLatin1String kConfigIni("Config.ini");

// The value after the first occurrence of key (passed with its "=") up to the
// next CR LF or the end of the text. Empty when the file or key is missing.
// A relative path is taken from the working directory.
QString ReadIniValue(const QString& path, const QString& key);

// Stores value under key (passed with its "=") in the program folder's
// Config.ini: replaces the old value up to its line break (CR LF, else CR,
// else LF; CR LF is added when the value ended the text), or appends key,
// value and CR LF. The file is written whole as UTF-16LE with its mark and
// its section line (a missing file is created so), keeping every line it had.
// False when the file could not be read or written (already reported).
bool WriteConfigValue(const QString& key, const QString& value);

// The value of key in section of an INI file (UTF-16 with its mark, UTF-8 with
// its mark, else Windows-1252): section and key names compared without case,
// blanks around the value and one pair of enclosing quotes removed, at most
// 1,023 characters. A relative file name is taken from the program folder.
// Empty when anything is missing.
QString ReadIniString(const QString& fileName, const QString& section, const QString& key);

// The text of the default Config.ini after its byte-order mark: 14 lines.
QString DefaultConfigText();

// Creates the default Config.ini (mark FF FE and DefaultConfigText) at path
// unless a file is there. False when it was missing and could not be created.
bool CreateDefaultConfigIni(const QString& path, QString* error = nullptr);

// Maintenance mode: "Enable Optimization=1" anywhere in the working
// directory's Config.ini. A file that cannot be read is reported and counts
// as off.
bool IsMaintenanceMode();

// The settings dialog's reading, which keeps its own substitutes for what it
// does not find and reports nothing: the whole text of the working
// directory's Config.ini, nullopt when it is missing or cannot be read.
std::optional<QString> ReadConfigText();
// The value of key in such a text: from the first "=" after the key's first
// occurrence to the next CR LF; nullopt when the key, that "=" or that CR LF
// is missing.
std::optional<QString> ValueEndedByLineBreak(const QString& text, const QString& key);
