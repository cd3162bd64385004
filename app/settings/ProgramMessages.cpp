/*
 * Builds message keys, lists the program's messages and fills in their text. MessageText looks the
 * key up in a language text through MessageValue, which falls back to the English file. If both
 * are empty it uses the message's built-in English, then FillMessage puts the fills into its "%s"
 * gaps. ShowMessage shows the result under the program's caption.
 */
#include "app/settings/ProgramMessages.h"

#include "app/settings/LanguageText.h"
#include "platform/MessageBox.h"
#include "platform/UiThread.h"

namespace {

// The messages ProgramMessages hands out, in this order.
const ProgramMessage kMessages[] = {
    Message::FileNotOpened,      Message::NotRtf,          Message::RtfTruncated,       Message::NotText,
    Message::UndefinedBytes,     Message::SaveFailed,      Message::EditNotSaved,       Message::CopiesNotSaved,
    Message::FolderNotCreated,   Message::FilesNotMoved,   Message::NotInArchive,       Message::ZipFailed,
    Message::ZipNoFolder,        Message::ZipNotCreated,   Message::ZipEntryFailed,     Message::ZipNotFinished,
    Message::SettingNotRead,     Message::SettingNotSaved, Message::WorkingFileNotRead, Message::WorkingFileNotWritten,
    Message::AutoRewriteStopped, Message::LibraryNotOpen,  Message::ServiceNotStarted,  Message::ServiceStopped,
    Message::MissingPair,        Message::OpenTooLarge,    Message::KeyFileMissing,     Message::KeyFileNotRead,
    Message::KeyFileWrong,       Message::FewerArticles,
};

} // namespace

QString MessageKey(int number)
{
    return QStringLiteral("MessageBox_") + QString::number(number);
}

std::span<const ProgramMessage> ProgramMessages()
{
    return kMessages;
}

QString FillMessage(const QString& text, const QStringList& fills)
{
    const QString placeholder = QStringLiteral("%s");
    QString filled;
    qsizetype from = 0;
    // Each "%s" in turn takes fills[gap]. A single fill goes into every gap, and a gap past the
    // end of fills gets empty text. For example, "%s: %s" with {"a","b"} gives "a: b", and with
    // {"a"} gives "a: a".
    for (qsizetype gap = 0;; ++gap) {
        const qsizetype at = text.indexOf(placeholder, from);
        if (at < 0)
            break;
        filled += text.mid(from, at - from);
        filled += fills.size() == 1 ? fills.front() : fills.value(gap);
        from = at + placeholder.size();
    }
    return filled + text.mid(from);
}

QString MessageText(const QString& languageText, const ProgramMessage& message, const QStringList& fills)
{
    QString text = MessageValue(languageText, QLatin1String(message.key));
    // Nothing from either language file, including a key present with an empty value, falls back
    // to the message's built-in English text.
    if (text.isEmpty())
        text = QString::fromUtf16(message.english);
    return FillMessage(text, fills);
}

QString MessageText(const ProgramMessage& message, const QStringList& fills)
{
    return MessageText(CurrentLanguageText(), message, fills);
}

QMessageBox::StandardButton ShowMessage(const ProgramMessage& message, QMessageBox::Icon icon, QWidget* owner,
                                        const QStringList& fills, QMessageBox::StandardButtons buttons)
{
    MessageBox::Request request;
    request.text = MessageText(message, fills);
    request.caption = QStringLiteral("Quillora");
    request.icon = icon;
    request.buttons = buttons;
    request.owner = owner;
    return MessageBox::show(request);
}
