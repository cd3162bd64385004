#include "app/settings/ConfigIni.h"

#include "app/settings/ProgramMessages.h"

#include "platform/FileIo.h"
#include "platform/MessageBox.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

void ReportFileError(const QString& error, const ProgramMessage& consequence)
{
    MessageBox::Request request;
    request.text = error + QLatin1Char('\n') + MessageText(consequence);
    request.caption = QStringLiteral("Quillora");
    request.icon = QMessageBox::Warning;
    MessageBox::show(request);
}

const QString kSectionLine = QStringLiteral("[General Settings]");

// The text of the file as the program keeps it: whatever the encoding it was
// saved in, with its section line (put first when it has none), so that a
// key on the file's first line also starts a line.
QString WithSectionLine(const QString& text)
{
    for (qsizetype at = text.indexOf(kSectionLine); at >= 0; at = text.indexOf(kSectionLine, at + 1)) {
        if (at == 0 || text.at(at - 1) == u'\n' || text.at(at - 1) == u'\r')
            return text;
    }
    return kSectionLine + QStringLiteral("\r\n") + text;
}

bool LoadConfigText(const QString& path, QString* text, QString* error = nullptr)
{
    if (!ReadSettingsFile(path, text, error))
        return false;
    *text = WithSectionLine(*text);
    return true;
}

// The whole text of an existing file; false (reported) when it cannot be read.
bool ReadExisting(const QString& path, QString* text, const ProgramMessage& consequence)
{
    QString error;
    if (LoadConfigText(path, text, &error))
        return true;
    ReportFileError(error, consequence);
    return false;
}

// The end of the value starting at from: CR LF, else CR, else LF.
// lineEnded tells whether a line break was found.
qsizetype ValueEnd(const QString& text, qsizetype from, bool* lineEnded)
{
    for (const QString& lineEnd : {QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral("\n")}) {
        const qsizetype end = text.indexOf(lineEnd, from);
        if (end >= 0) {
            *lineEnded = true;
            return end;
        }
    }
    *lineEnded = false;
    return text.size();
}

} // namespace

QString ReadIniValue(const QString& path, const QString& key)
{
    if (key.isEmpty() || !QFileInfo::exists(path))
        return QString();
    QString text;
    if (!ReadExisting(path, &text, Message::SettingNotRead))
        return QString();
    const qsizetype found = text.indexOf(key);
    if (found < 0)
        return QString();
    const qsizetype start = found + key.size();
    const qsizetype end = text.indexOf(QStringLiteral("\r\n"), start);
    return text.mid(start, end < 0 ? -1 : end - start);
}

bool WriteConfigValue(const QString& key, const QString& value)
{
    const QString path = JoinPath(GetProgramFolder(), kConfigIni);
    const ProgramMessage& notStored = Message::SettingNotSaved;
    QString text = WithSectionLine(QString());
    if (QFileInfo::exists(path) && !ReadExisting(path, &text, notStored))
        return false;

    const qsizetype found = key.isEmpty() ? -1 : text.indexOf(key);
    if (found >= 0) {
        const qsizetype start = found + key.size();
        bool lineEnded = false;
        const qsizetype end = ValueEnd(text, start, &lineEnded);
        text.replace(start, end - start, lineEnded ? value : value + QStringLiteral("\r\n"));
    } else {
        // A last line without a line break would take the new key into its
        // value: the new line starts a line of its own.
        const bool lineOpen = !text.endsWith(u'\n') && !text.endsWith(u'\r');
        text += (lineOpen ? QStringLiteral("\r\n") : QString()) + key + value + QStringLiteral("\r\n");
    }

    QString error;
    // Always UTF-16LE with its mark, whatever the file was read as.
    if (WriteUtf16File(path, text, Utf16Bom::Ensure, &error))
        return true;
    ReportFileError(error, notStored);
    return false;
}

QString ReadIniString(const QString& fileName, const QString& section, const QString& key)
{
    const QString path =
        QDir::isAbsolutePath(NativePath(fileName)) ? NativePath(fileName) : JoinPath(GetProgramFolder(), fileName);
    return ProfileFile::load(path).value(section, key);
}

QString DefaultConfigText()
{
    static const char* const kLines[] = {
        "[General Settings]",
        "Language=",
        "Default Articles Number=10",
        "Always Display Source Article=0",
        "Default Replace Degree=5",
        "Default Ignore Words=",
        "Words Number=",
        "Default Words Size=16",
        "Default Words Color=8388608",
        "Reserved Words Color=12632256",
        "Default Reserved Words=",
        "Default Words Bold=1",
        "Default Saveall Format=0",
        "Replaced Words Color=255",
    };
    QString text;
    for (const char* line : kLines)
        text += QLatin1String(line) + QStringLiteral("\r\n");
    return text;
}

bool CreateDefaultConfigIni(const QString& path, QString* error)
{
    if (QFileInfo::exists(path))
        return true;
    return WriteUtf16File(path, DefaultConfigText(), Utf16Bom::Ensure, error);
}

bool IsMaintenanceMode()
{
    QString text;
    if (!QFileInfo::exists(kConfigIni) || !ReadExisting(kConfigIni, &text, Message::SettingNotRead))
        return false;
    return text.contains(QStringLiteral("Enable Optimization=1"));
}

std::optional<QString> ReadConfigText()
{
    QString text;
    if (!QFileInfo::exists(kConfigIni) || !LoadConfigText(kConfigIni, &text))
        return std::nullopt;
    return text;
}

std::optional<QString> ValueEndedByLineBreak(const QString& text, const QString& key)
{
    const qsizetype at = text.indexOf(key);
    if (at < 0)
        return std::nullopt;
    const qsizetype equals = text.indexOf(QLatin1Char('='), at);
    if (equals < 0)
        return std::nullopt;
    const qsizetype end = text.indexOf(QLatin1String("\r\n"), equals);
    if (end < 0)
        return std::nullopt;
    return text.mid(equals + 1, end - equals - 1);
}
