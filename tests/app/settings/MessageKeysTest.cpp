// Every message the program looks up has its text in every shipped language,
// translated; the keys are collected from the program's sources, so a new
// message without its lines in the language files fails here.
#include "SourceNames.h"
#include "TempProgramFolder.h"
#include "app/settings/LanguageText.h"
#include "app/settings/ProgramMessages.h"
#include "platform/FileIo.h"
#include "platform/MessageBox.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

const char* const kLanguageFiles[] = {"English.ini", "German.ini", "Chinese(Simplified).ini",
                                      "Chinese(Traditional).ini", "Japanese.ini"};

// Texts that may stand as they are in English: none so far. A key listed
// here with its file name ("German.ini:MessageBox_X") may equal English.
const QSet<QString> kSameAsEnglish = {};

std::string str(const QString& text)
{
    return text.toStdString();
}

QString shippedText(const char* fileName)
{
    QString text;
    ReadUtf16File(QStringLiteral(QUILLORA_LANGUAGE_SOURCE_DIR "/") + QLatin1String(fileName), &text);
    return text;
}

QString valueOf(const QString& text, const QString& key)
{
    return GetLanguageValue(text, QStringLiteral("\r\n") + key + QLatin1Char('='));
}

// The numbered messages ProgramMessages.h names: kMsg<Name> to its number.
std::map<QString, int> numberedMessageNames()
{
    return NamedNumbersInFile(QStringLiteral(QUILLORA_SOURCE_DIR "/app/settings/ProgramMessages.h"),
                              QRegularExpression(QStringLiteral(R"re(\b(kMsg\w+)\s*=\s*(\d+)\s*,)re")));
}

// The message keys the program's sources look up: every string literal that
// starts with (or follows a line break with) "MessageBox_<name>", and every
// numbered message named in ProgramMessages.h that a source uses by its name.
// The numbered messages are used by name only: the message argument of every
// LanguageMessageBox / LanguageMessageText call must be such a name, and
// every kMsg name must be one of the header's; what is not is reported in
// unresolved. used collects the names the sources use.
QSet<QString> keysInSources(QStringList* unresolved, QSet<QString>* used)
{
    static const QRegularExpression literal(QStringLiteral(R"re((?:"|\\n)(MessageBox_\w+))re"));
    static const QRegularExpression call(
        QStringLiteral(R"re(\bLanguageMessage(?:Box|Text)\(\s*(?:[A-Za-z_]\w*\s*,\s*)?([A-Za-z_0-9]\w*)\s*[,)])re"));
    static const QRegularExpression name(QStringLiteral(R"re(\bkMsg\w+)re"));
    const std::map<QString, int> names = numberedMessageNames();
    QSet<QString> keys;
    for (const char* folder : {"app", "online", "controls", "engine", "platform", "updater"}) {
        QDirIterator files(QStringLiteral(QUILLORA_SOURCE_DIR "/") + QLatin1String(folder),
                           {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QString source;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            source = QString::fromUtf8(file.readAll());
            for (const QRegularExpressionMatch& m : literal.globalMatch(source))
                keys.insert(m.captured(1));
            if (path.endsWith(QStringLiteral("settings/LanguageText.h")) ||
                path.endsWith(QStringLiteral("settings/LanguageText.cpp")) ||
                path.endsWith(QStringLiteral("settings/ProgramMessages.h")))
                continue; // the declarations and definitions themselves
            for (const QRegularExpressionMatch& m : call.globalMatch(source)) {
                if (!names.count(m.captured(1)))
                    unresolved->append(path + QStringLiteral(": ") + m.captured(0));
            }
            for (const QRegularExpressionMatch& m : name.globalMatch(source)) {
                const auto found = names.find(m.captured(0));
                if (found == names.end()) {
                    unresolved->append(path + QStringLiteral(": ") + m.captured(0));
                    continue;
                }
                used->insert(found->first);
                keys.insert(MessageKey(found->second));
            }
        }
    }
    return keys;
}

} // namespace

TEST(MessageKeys, EveryKeyTheProgramLooksUpIsTranslatedInEveryLanguage)
{
    QStringList unresolved;
    QSet<QString> used;
    const QSet<QString> keys = keysInSources(&unresolved, &used);
    EXPECT_TRUE(unresolved.isEmpty()) << str(unresolved.join(u'\n'));
    // The header names the numbered messages the program uses, no others.
    const std::map<QString, int> names = numberedMessageNames();
    ASSERT_FALSE(names.empty());
    for (const auto& [name, number] : names)
        EXPECT_TRUE(used.contains(name)) << str(name) << " (" << number << ") is named but never used";
    // The collection itself works: the message table's numbers and every
    // named message are among what it found.
    for (const int number : {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 24, 26, 27})
        EXPECT_TRUE(keys.contains(QStringLiteral("MessageBox_%1").arg(number))) << number;
    for (const ProgramMessage& message : ProgramMessages())
        EXPECT_TRUE(keys.contains(QLatin1String(message.key))) << message.key;

    const QString english = shippedText("English.ini");
    ASSERT_FALSE(english.isEmpty());
    for (const char* fileName : kLanguageFiles) {
        SCOPED_TRACE(fileName);
        const QString text = shippedText(fileName);
        ASSERT_FALSE(text.isEmpty());
        const bool isEnglish = text == english;
        for (const QString& key : keys) {
            const QString value = valueOf(text, key);
            const QString englishValue = valueOf(english, key);
            EXPECT_FALSE(value.isEmpty()) << str(key) << " is missing";
            EXPECT_EQ(value.count(QStringLiteral("%s")), englishValue.count(QStringLiteral("%s"))) << str(key);
            if (!isEnglish && !kSameAsEnglish.contains(QLatin1String(fileName) + u':' + key)) {
                EXPECT_NE(value, englishValue) << str(key) << " is English, not translated";
            }
        }
    }
}

TEST(MessageKeys, TheEnglishFileHoldsTheBuiltInEnglishOfEveryNamedMessage)
{
    const QString english = shippedText("English.ini");
    QSet<QString> seen;
    for (const ProgramMessage& message : ProgramMessages()) {
        EXPECT_EQ(valueOf(english, QLatin1String(message.key)), QString::fromUtf16(message.english)) << message.key;
        EXPECT_FALSE(seen.contains(QLatin1String(message.key))) << message.key << " twice";
        seen.insert(QLatin1String(message.key));
    }
    // Within "[MessageBox]", after the numbered keys.
    const QString section = SectionText(english, QStringLiteral("[MessageBox]"));
    const qsizetype lastNumbered = section.lastIndexOf(QStringLiteral("\r\nMessageBox_27="));
    ASSERT_GE(lastNumbered, 0);
    for (const ProgramMessage& message : ProgramMessages())
        EXPECT_GT(section.indexOf(QStringLiteral("\r\n") + QLatin1String(message.key) + u'='), lastNumbered)
            << message.key;
}

TEST(MessageKeys, FillsTakeThePlaceholdersInOrderAndVerbatim)
{
    const struct
    {
        const char16_t* text;
        QStringList fills;
        const char16_t* filled;
    } cases[] = {
        {u"The article could not be saved to %s: %s",
         {u"a.txt"_qs, u"disk full"_qs},
         u"The article could not be saved to a.txt: disk full"},
        // One fill takes every placeholder, as the numbered messages have it.
        {u"%s and %s", {u"x"_qs}, u"x and x"},
        {u"%s, %s and %s", {u"1"_qs, u"2"_qs}, u"1, 2 and "},
        {u"no placeholder", {u"unused"_qs}, u"no placeholder"},
        // A fill is text, never a format.
        {u"%s holds %s", {u"%s%1"_qs, u"100%"_qs}, u"%s%1 holds 100%"},
        {u"%s", {}, u""},
    };
    for (const auto& test : cases)
        EXPECT_EQ(FillMessage(QString::fromUtf16(test.text), test.fills), QString::fromUtf16(test.filled))
            << str(QString::fromUtf16(test.text));
}

TEST(MessageKeys, AKeyALanguageFileLacksFallsBackToEnglish)
{
    TempProgramFolder folder;
    const QString bom = QStringLiteral("\ufeff");
    folder.writeUtf16("Language/English.ini",
                      bom +
                          QStringLiteral("[MessageBox]\r\nMessageBox_12=No Article!\r\n"
                                         "MessageBox_Not_Rtf=%s: no RTF (from the file)\r\n"));
    const QString older = bom + QStringLiteral("[MessageBox]\r\nMessageBox_4=Gespeichert!\r\n");

    // A named message: the language's text, else the English file's, else the built-in English.
    const QString german = bom + QStringLiteral("[MessageBox]\r\nMessageBox_Not_Rtf=%s ist keine RTF-Datei.\r\n");
    EXPECT_EQ(MessageText(german, Message::NotRtf, {u"a.rtf"_qs}), u"a.rtf ist keine RTF-Datei."_qs);
    EXPECT_EQ(MessageText(older, Message::NotRtf, {u"a.rtf"_qs}), u"a.rtf: no RTF (from the file)"_qs);
    EXPECT_EQ(MessageText(older, Message::FolderNotCreated, {u"/x"_qs}), u"The folder /x could not be created."_qs);

    // A numbered one: the English file's text instead of an empty box.
    QStringList shown;
    MessageBox::setHandlerForTests([&](const MessageBox::Request& request) {
        shown << request.text;
        return QMessageBox::Ok;
    });
    LanguageMessageBox(older, 4, QMessageBox::Information);
    LanguageMessageBox(older, 12, QMessageBox::Information);
    ShowMessage(Message::NotRtf, QMessageBox::Critical, nullptr, {u"b.rtf"_qs});
    MessageBox::setHandlerForTests({});
    EXPECT_EQ(shown, QStringList({u"Gespeichert!"_qs, u"No Article!"_qs, u"b.rtf: no RTF (from the file)"_qs}));
}
