#include "app/settings/LanguageText.h"

#include "app/settings/ProgramMessages.h"
#include "platform/FileIo.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/UiThread.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <vector>

QString g_strLanguage = QStringLiteral("English");

namespace {

const QString kSeparator = QStringLiteral(" -- ");
const QString kEnglish = QStringLiteral("English");

// The end of a value that starts at from: CR LF, else a lone CR, else LF,
// else the end of the text.
qsizetype ValueEnd(const QString& text, qsizetype from)
{
    for (const QString& lineEnd : {QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral("\n")}) {
        const qsizetype end = text.indexOf(lineEnd, from);
        if (end >= 0)
            return end;
    }
    return text.size();
}

} // namespace

QString LanguageFileName(const QString& displayName)
{
    const qsizetype separator = displayName.indexOf(kSeparator);
    const QString name = separator >= 1 ? displayName.mid(separator + kSeparator.size()) : displayName;
    return name + QStringLiteral(".ini");
}

QString LoadLanguageText(const QString& displayName)
{
    QString path = JoinPath(GetProgramFolder(), QStringLiteral("Language\\") + LanguageFileName(displayName));
    if (!QFileInfo::exists(path)) {
        const QString english = NativePath(QStringLiteral("Language\\English.ini"));
        if (!QFileInfo::exists(english))
            return QString();
        path = english;
        // Written on the UI thread, which is where the current language is read
        // and changed; a background run's message box must not race with it.
        UiThread::call([] { g_strLanguage = kEnglish; });
    }
    QString text;
    ReadUtf16File(path, &text);
    return text;
}

QString GetLanguageValue(const QString& text, const QString& key)
{
    const qsizetype found = text.indexOf(key);
    if (key.isEmpty() || found < 0)
        return QString();
    const qsizetype start = found + key.size();
    return text.mid(start, ValueEnd(text, start) - start);
}

QString CutAtSection(const QString& text, const QString& header)
{
    const qsizetype found = text.indexOf(header);
    return found > 0 ? text.mid(found) : text;
}

QString SectionText(const QString& text, const QString& header)
{
    const qsizetype found = text.indexOf(header);
    if (header.isEmpty() || found < 0)
        return QString();
    const qsizetype end = text.indexOf(QLatin1Char('['), found + header.size());
    return text.mid(found, end < 0 ? -1 : end - found);
}

QString LanguageMessageText(const QString& languageText, int number, const QString& fill)
{
    const QString key = QStringLiteral("\r\n") + MessageKey(number) + QLatin1Char('=');
    // Pieces, not a format: the fill may be any text (an error message, a name).
    QString message = GetLanguageValue(languageText, key);
    message.replace(QStringLiteral("%s"), fill);
    return message;
}

QString CurrentLanguageText()
{
    const QString language = UiThread::call([] { return g_strLanguage; });
    return LoadLanguageText(language);
}

QString MessageValue(const QString& languageText, const QString& key)
{
    const QString lineKey = QStringLiteral("\r\n") + key + QLatin1Char('=');
    const QString value = GetLanguageValue(languageText, lineKey);
    if (!value.isEmpty())
        return value;
    // Read directly: the loader's fallback would also change the current language.
    QString english;
    ReadUtf16File(JoinPath(LanguageFolder(), QStringLiteral("English.ini")), &english);
    return GetLanguageValue(english, lineKey);
}

QMessageBox::StandardButton LanguageMessageBox(const QString& languageText, int number, QMessageBox::Icon icon,
                                               QMessageBox::StandardButtons buttons, const QString& fill,
                                               QWidget* owner)
{
    MessageBox::Request request;
    QString text = MessageValue(languageText, MessageKey(number));
    text.replace(QStringLiteral("%s"), fill);
    request.text = text;
    request.caption = QStringLiteral("Quillora");
    request.icon = icon;
    request.buttons = buttons;
    request.owner = owner;
    return MessageBox::show(request);
}

QMessageBox::StandardButton LanguageMessageBox(int number, QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                               const QString& fill, QWidget* owner)
{
    return LanguageMessageBox(CurrentLanguageText(), number, icon, buttons, fill, owner);
}

namespace {

struct ShippedLanguage
{
    std::vector<quint16> ids;
    const char* file;
    const char16_t* displayName;
};

const ShippedLanguage kShippedLanguages[] = {
    {{0x0804}, "Language/Chinese(Simplified).ini", u"简体中文 -- Chinese(Simplified)"},
    {{0x0404, 0x0C04, 0x1004, 0x1404}, "Language/Chinese(Traditional).ini", u"繁體中文 -- Chinese(Traditional)"},
    {{0x0407, 0x0807, 0x0C07, 0x1007, 0x1407}, "Language/German.ini", u"Deutsch -- German"},
    {{0x0411}, "Language/Japanese.ini", u"日本語 -- Japanese"},
};

} // namespace

QString LanguageForUiLanguageId(quint16 languageId, const std::function<bool(const QString&)>& fileExists)
{
    for (const ShippedLanguage& language : kShippedLanguages) {
        if (std::find(language.ids.begin(), language.ids.end(), languageId) == language.ids.end())
            continue;
        if (fileExists(QString::fromLatin1(language.file)))
            return QString::fromUtf16(language.displayName);
        break;
    }
    return kEnglish;
}

QString LanguageForUiLanguageId(quint16 languageId)
{
    return LanguageForUiLanguageId(languageId, [](const QString& path) { return QFileInfo::exists(path); });
}

QString LanguageFolder()
{
    return JoinPath(GetProgramFolder(), QStringLiteral("Language"));
}

QString LanguageNameOfFile(const QString& path)
{
    QString text;
    if (!ReadUtf16File(path, &text))
        return {};
    return GetLanguageValue(text, QStringLiteral("\r\nLanguage="));
}

QStringList OtherLanguageFileNames(const QString& folder)
{
    QStringList names = QDir(folder).entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name);
    names.removeAll(QStringLiteral("English.ini"));
    return names;
}
