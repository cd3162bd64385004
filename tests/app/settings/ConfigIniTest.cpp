/*
 * Tests the Config.ini helpers against files placed in temporary folders. It covers the default
 * text and its creation, the raw first-occurrence lookup of ReadIniValue, and how WriteConfigValue
 * replaces or appends a value. It also covers encoding round trips, message boxes on failure, the
 * maintenance flag and the section-aware ReadIniString. Bare names such as Config.ini resolve
 * against the program folder of the newest TempProgramFolder, so each case builds its own folder
 * and starts clean. A BoxRecorder in scope captures message boxes instead of showing them, and
 * expected files are spelled out whole, so mark, section line and CR LF endings are all checked.
 */
#include "app/settings/ConfigIni.h"

#include "platform/FileIo.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"

#include "TempProgramFolder.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// A lone U+FEFF character that stands for the byte-order mark. ReadText returns the mark as part
// of the text, so expected texts begin with it.
const QString kBom = QString(QChar(0xFEFF));

// Records the message boxes shown while it lives.
class BoxRecorder
{
public:
    BoxRecorder()
    {
        // Each request's text and caption are appended, and the handler answers Ok so no dialog
        // blocks the test. The lambda captures this, so the recorder must outlive every call that
        // could show a box.
        MessageBox::setHandlerForTests([this](const MessageBox::Request& request) {
            m_texts << request.text;
            m_captions << request.caption;
            return QMessageBox::Ok;
        });
    }
    // Clearing the handler keeps a later test from writing into a destroyed recorder.
    ~BoxRecorder() { MessageBox::setHandlerForTests({}); }
    const QStringList& texts() const { return m_texts; }
    const QStringList& captions() const { return m_captions; }

private:
    QStringList m_texts;
    QStringList m_captions;
};

// Decodes the whole file through ReadUtf16File. A failed read is recorded as a non-fatal failure
// instead of stopping the test.
QString ReadText(const TempProgramFolder& folder, const QString& name)
{
    QString text;
    EXPECT_TRUE(ReadUtf16File(folder.filePath(name), &text));
    return text;
}

} // namespace

// The default text is 338 UTF-16 units in 14 lines, each ended by CR LF. Splitting it therefore
// gives 15 parts, the last one empty. On disk it is the 2-byte mark plus 2 bytes per unit: 2 + 676
// = 678 bytes.
TEST(ConfigIni, DefaultFileHasTheMarkAndFourteenLines)
{
    const QString text = DefaultConfigText();
    EXPECT_EQ(text.size(), 338);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 15); // 14 lines, each ended by CR LF
    EXPECT_EQ(lines.first(), QStringLiteral("[General Settings]"));
    EXPECT_EQ(lines.at(1), QStringLiteral("Language="));
    EXPECT_EQ(lines.at(13), QStringLiteral("Replaced Words Color=255"));
    EXPECT_TRUE(lines.last().isEmpty());

    TempProgramFolder folder;
    ASSERT_TRUE(CreateDefaultConfigIni(QStringLiteral("Config.ini")));
    const QByteArray bytes = folder.readBytes("Config.ini");
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
    EXPECT_EQ(bytes.size(), 2 + 2 * 338);
    EXPECT_EQ(ReadText(folder, "Config.ini"), kBom + text);
    // The leading CR LF makes the key match only at a line start, and the default leaves Language
    // empty.
    EXPECT_TRUE(ReadIniValue(QStringLiteral("Config.ini"), QStringLiteral("\r\nLanguage=")).isEmpty());
    EXPECT_EQ(ReadIniValue(QStringLiteral("Config.ini"), QStringLiteral("Default Words Color=")),
              QStringLiteral("8388608"));

    // An existing file stays as it is.
    folder.writeUtf16("Config.ini", QStringLiteral("mine"));
    // When the file already exists, the call still reports success but leaves the user's content
    // as it was.
    ASSERT_TRUE(CreateDefaultConfigIni(QStringLiteral("Config.ini")));
    EXPECT_EQ(ReadText(folder, "Config.ini"), QStringLiteral("mine"));
}

TEST(ConfigIni, ReadFindsTheFirstOccurrenceOfTheKeyText)
{
    // Each case holds a file body, a key text that includes its '=', and the expected value. The
    // key text is matched as a plain, case-sensitive substring, so "Words Number=" is first found
    // inside A's value and yields 9. A value runs to the next CR LF or to the end of the file, so
    // a lone LF stays inside it.
    const struct
    {
        const char* name;
        QString file;
        QString key;
        QString value;
    } cases[] = {
        {"key inside an earlier value", QStringLiteral("A=Words Number=9\r\nWords Number=5\r\n"),
         QStringLiteral("Words Number="), QStringLiteral("9")},
        {"leading CR LF finds the line", QStringLiteral("A=xLanguage=y\r\nLanguage=English\r\n"),
         QStringLiteral("\r\nLanguage="), QStringLiteral("English")},
        {"shorter key inside a longer one", QStringLiteral("Default Words Color=1\r\nWords Color=2\r\n"),
         QStringLiteral("Words Color="), QStringLiteral("1")},
        {"last line without line break", QStringLiteral("A=1\r\nB=22"), QStringLiteral("B="), QStringLiteral("22")},
        {"empty value", QStringLiteral("Words Number=\r\nB=2\r\n"), QStringLiteral("Words Number="), QString()},
        {"only CR LF ends a value", QStringLiteral("A=1\nB=2"), QStringLiteral("A="), QStringLiteral("1\nB=2")},
        {"case-sensitive", QStringLiteral("language=x\r\n"), QStringLiteral("Language="), QString()},
        {"missing key", QStringLiteral("A=1\r\n"), QStringLiteral("B="), QString()},
        {"empty key", QStringLiteral("A=1\r\n"), QString(), QString()},
        {"mark at the start", kBom + QStringLiteral("[General Settings]\r\nA=1\r\n"), QStringLiteral("\r\nA="),
         QStringLiteral("1")},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh folder, so one case's file never reaches the next.
        TempProgramFolder folder;
        folder.writeUtf16("Config.ini", c.file);
        EXPECT_EQ(ReadIniValue(QStringLiteral("Config.ini"), c.key), c.value) << c.name;
    }
    // In an empty folder with no Config.ini, every lookup reads as empty.
    TempProgramFolder empty;
    EXPECT_TRUE(ReadIniValue(QStringLiteral("Config.ini"), QStringLiteral("A=")).isEmpty());
}

TEST(ConfigIni, WriteReplacesTheValueOrAppendsTheKey)
{
    // Every write leaves the mark and the section line; here they are put
    // in front of files that lacked them.
    const QString head = kBom + QStringLiteral("[General Settings]\r\n");
    // Each case holds the initial file, the key text, the new value and the whole file expected
    // afterwards. The mark and section line are put in front first, which is why "\r\nWords
    // Number=" then matches a key that was on the file's first line.
    const struct
    {
        const char* name;
        QString file;
        QString key;
        QString value;
        QString expected;
    } cases[] = {
        {"replaced in place", QStringLiteral("A=1\r\nB=2\r\nC=3\r\n"), QStringLiteral("B="), QStringLiteral("20"),
         head + QStringLiteral("A=1\r\nB=20\r\nC=3\r\n")},
        {"appended key", QStringLiteral("A=1\r\n"), QStringLiteral("Default Words Font="), QStringLiteral("Arial"),
         head + QStringLiteral("A=1\r\nDefault Words Font=Arial\r\n")},
        {"appended line-start key leaves a blank line", QStringLiteral("A=1\r\n"), QStringLiteral("\r\nLanguage="),
         QStringLiteral("English"), head + QStringLiteral("A=1\r\n\r\nLanguage=English\r\n")},
        {"last line without line break", QStringLiteral("A=1\r\nB=2"), QStringLiteral("B="), QStringLiteral("7"),
         head + QStringLiteral("A=1\r\nB=7\r\n")},
        {"appended after a last line without line break", QStringLiteral("A=1\r\nB=2"), QStringLiteral("C="),
         QStringLiteral("3"), head + QStringLiteral("A=1\r\nB=2\r\nC=3\r\n")},
        {"appended to a file of its mark alone", kBom, QStringLiteral("C="), QStringLiteral("3"),
         head + QStringLiteral("C=3\r\n")},
        {"line-start key on the first line is found below the section line",
         QStringLiteral("Words Number=123\r\nB=2\r\n"), QStringLiteral("\r\nWords Number="), QString(),
         head + QStringLiteral("Words Number=\r\nB=2\r\n")},
        {"empty value empties the line", QStringLiteral("A=1\r\nWords Number=123\r\nB=2\r\n"),
         QStringLiteral("\r\nWords Number="), QString(), head + QStringLiteral("A=1\r\nWords Number=\r\nB=2\r\n")},
        {"lone CR ends the old value", QStringLiteral("A=1\rB=2"), QStringLiteral("A="), QStringLiteral("9"),
         head + QStringLiteral("A=9\rB=2")},
        {"LF ends the old value", QStringLiteral("A=1\nB=2"), QStringLiteral("A="), QStringLiteral("9"),
         head + QStringLiteral("A=9\nB=2")},
        {"written where the key text first occurs", QStringLiteral("X=A=1\r\nA=2\r\n"), QStringLiteral("A="),
         QStringLiteral("5"), head + QStringLiteral("X=A=5\r\nA=2\r\n")},
        {"mark kept", kBom + QStringLiteral("[General Settings]\r\nLanguage=\r\n"), QStringLiteral("Language="),
         QStringLiteral("Deutsch -- German"),
         kBom + QStringLiteral("[General Settings]\r\nLanguage=Deutsch -- German\r\n")},
        {"mark added, section line kept where it stands", QStringLiteral("A=1\r\n[General Settings]\r\nB=2\r\n"),
         QStringLiteral("B="), QStringLiteral("3"), kBom + QStringLiteral("A=1\r\n[General Settings]\r\nB=3\r\n")},
    };
    // A replaced value ends at the first CR, LF or end of file, unlike a read, which stops only at
    // CR LF; "A=1\rB=2" becomes "A=9\rB=2". An appended key gets its own CR LF. A key text that
    // starts with CR LF leaves a blank line, because the file already ends in one.
    for (const auto& c : cases) {
        TempProgramFolder folder;
        folder.writeUtf16("Config.ini", c.file);
        // The case name is streamed into each failure message so a failing row can be identified.
        EXPECT_TRUE(WriteConfigValue(c.key, c.value)) << c.name;
        EXPECT_EQ(ReadText(folder, "Config.ini"), c.expected) << c.name;
    }
}

TEST(ConfigIni, WriteGoesToTheProgramFolderAndCreatesAWholeFile)
{
    TempProgramFolder workingDir;
    // The second folder becomes the program folder. The working directory is then moved back to
    // the first folder, so a write that followed the working directory would show up there.
    TempProgramFolder programFolder; // now also the working directory
    QDir::setCurrent(workingDir.path());
    ASSERT_TRUE(WriteConfigValue(QStringLiteral("Language="), QStringLiteral("English")));
    EXPECT_FALSE(QFileInfo::exists(workingDir.filePath("Config.ini")));
    // A missing file is created whole, with the mark, the section line and the one written key.
    EXPECT_EQ(programFolder.readBytes("Config.ini"),
              StringToUtf16Le(kBom + QStringLiteral("[General Settings]\r\nLanguage=English\r\n")));
}

// A user's editor may save Config.ini as UTF-8, with or without its mark, or
// leave it empty: the settings read alike, and the first write turns the file
// back into whole UTF-16LE with its mark and section line, keeping them all.
TEST(ConfigIni, OtherEncodingsAndEmptyFilesAreWrittenBackWhole)
{
    const QString head = kBom + QStringLiteral("[General Settings]\r\n");
    // The expectation further down shows these non-ASCII letters reading back as café and naïve.
    const QByteArray utf8Settings("[General Settings]\r\nLanguage=Deutsch -- German\r\n"
                                  "Default Ignore Words=caf\xC3\xA9,na\xC3\xAFve\r\nWords Number=42\r\n");
    const QString settings = QString::fromUtf8(utf8Settings);
    // language is the Language value read before the write; expected is the whole text after
    // writing Words Number=7.
    const struct
    {
        const char* name;
        QByteArray bytes;
        QString language; // "\r\nLanguage=" as read before the write
        QString expected; // the whole text after writing Words Number=7
    } cases[] = {
        {"empty", QByteArray(), QString(), head + QStringLiteral("Words Number=7\r\n")},
        {"UTF-8 without mark", utf8Settings, QStringLiteral("Deutsch -- German"),
         kBom + QString(settings).replace(QStringLiteral("=42"), QStringLiteral("=7"))},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + utf8Settings, QStringLiteral("Deutsch -- German"),
         kBom + QString(settings).replace(QStringLiteral("=42"), QStringLiteral("=7"))},
        {"UTF-16LE without mark", StringToUtf16Le(settings), QStringLiteral("Deutsch -- German"),
         kBom + QString(settings).replace(QStringLiteral("=42"), QStringLiteral("=7"))},
        {"UTF-8 without section line, key on the first line", QByteArray("Language=English\r\nWords Number=1\r\n"),
         QStringLiteral("English"), head + QStringLiteral("Language=English\r\nWords Number=7\r\n")},
    };
    // Every encoding is expected to read alike and to be rewritten as UTF-16LE with its mark.
    // Files that had a section line change only =42 to =7, while the others gain the mark and the
    // section line. In the last case "\r\nLanguage=" still finds the key on the file's first line.
    for (const auto& c : cases) {
        TempProgramFolder folder;
        folder.writeBytes("Config.ini", c.bytes);
        EXPECT_EQ(ReadIniValue(QStringLiteral("Config.ini"), QStringLiteral("\r\nLanguage=")), c.language) << c.name;
        ASSERT_TRUE(WriteConfigValue(QStringLiteral("Words Number="), QStringLiteral("7"))) << c.name;
        const QByteArray written = folder.readBytes("Config.ini");
        EXPECT_TRUE(written.startsWith("\xFF\xFE")) << c.name;
        EXPECT_EQ(written, StringToUtf16Le(c.expected)) << c.name;
    }
    // The non-ASCII value came through the round trip intact.
    TempProgramFolder folder;
    // Writing Language re-encodes the whole file, and the other key's non-ASCII text is expected
    // to survive that.
    folder.writeBytes("Config.ini", utf8Settings);
    ASSERT_TRUE(WriteConfigValue(QStringLiteral("\r\nLanguage="), QStringLiteral("English")));
    EXPECT_EQ(ReadIniValue(QStringLiteral("Config.ini"), QStringLiteral("Default Ignore Words=")),
              QString::fromUtf16(u"café,naïve"));
    // The profile reading of SourceDB takes UTF-8 without its mark as well.
    folder.writeBytes("Config.ini", QByteArray("[General Settings]\nSourceDB=/caf\xC3\xA9.db\n"));
    // The section-aware reader is expected to decode mark-less UTF-8 with LF endings as well.
    EXPECT_EQ(
        ReadIniString(QStringLiteral("Config.ini"), QStringLiteral("General Settings"), QStringLiteral("SourceDB")),
        QString::fromUtf16(u"/café.db"));
}

TEST(ConfigIni, UnreadableFileIsReportedAndLosesNothing)
{
    TempProgramFolder folder;
    BoxRecorder boxes;
    // A folder in the file's place exists but cannot be read as a file.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Config.ini")));
    EXPECT_TRUE(ReadIniValue(QStringLiteral("Config.ini"), QStringLiteral("Language=")).isEmpty());
    EXPECT_FALSE(WriteConfigValue(QStringLiteral("Language="), QStringLiteral("English")));
    EXPECT_FALSE(IsMaintenanceMode());
    ASSERT_EQ(boxes.texts().size(), 3);
    for (const QString& text : boxes.texts())
        EXPECT_TRUE(text.contains(QStringLiteral("Config.ini"))) << text.toStdString();
    EXPECT_EQ(boxes.captions().first(), QStringLiteral("Quillora"));
    EXPECT_TRUE(QFileInfo(folder.filePath("Config.ini")).isDir());
}

TEST(ConfigIni, FailedWriteIsReported)
{
    TempProgramFolder folder;
    BoxRecorder boxes;
    // The program folder points at a directory that does not exist, so the write cannot create the
    // file and exactly one box is expected.
    SetProgramFolderForTests(folder.filePath("missing-folder"));
    EXPECT_FALSE(WriteConfigValue(QStringLiteral("Language="), QStringLiteral("English")));
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().first().contains(QStringLiteral("Config.ini")));
}

// A missing file is not an error: every reader returns empty and no box appears, unlike the
// unreadable case above.
TEST(ConfigIni, MissingFileReadsEmptyWithoutAMessage)
{
    TempProgramFolder folder;
    BoxRecorder boxes;
    EXPECT_TRUE(ReadIniValue(QStringLiteral("Config.ini"), QStringLiteral("Language=")).isEmpty());
    EXPECT_FALSE(IsMaintenanceMode());
    EXPECT_TRUE(
        ReadIniString(QStringLiteral("Config.ini"), QStringLiteral("General Settings"), QStringLiteral("SourceDB"))
            .isEmpty());
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST(ConfigIni, MaintenanceModeIsTheTextAnywhere)
{
    // The flag is expected to come from a raw, case-sensitive search for "Enable Optimization=1"
    // anywhere in the text. So it fires inside another value or before more digits (=10), but not
    // with blanks around '=', with other letter case, or without the space.
    const struct
    {
        QString file;
        bool on;
    } cases[] = {
        {QStringLiteral("[General Settings]\r\nEnable Optimization=1\r\n"), true},
        {QStringLiteral("Default Ignore Words=a,Enable Optimization=1,b\r\n"), true},
        {QStringLiteral("Enable Optimization=10"), true},
        {QStringLiteral("Enable Optimization = 1\r\n"), false},
        {QStringLiteral("Enable Optimization=0\r\n"), false},
        {QStringLiteral("enable optimization=1\r\n"), false},
        {QStringLiteral("EnableOptimization=1\r\n"), false},
    };
    for (const auto& c : cases) {
        TempProgramFolder folder;
        folder.writeUtf16("Config.ini", kBom + c.file);
        EXPECT_EQ(IsMaintenanceMode(), c.on) << c.file.toStdString();
    }
}

TEST(ConfigIni, ProfileReadHonoursSections)
{
    TempProgramFolder folder;
    // Unlike ReadIniValue, ReadIniString is expected to match section and key names without regard
    // to case or surrounding blanks. It also trims the value, strips its double quotes, and
    // ignores keys that stand before any section or in other sections.
    folder.writeUtf16("Config.ini",
                      kBom +
                          QStringLiteral("SourceDB=/before/any/section\r\n"
                                         "[Other]\r\nSourceDB=/other\r\n"
                                         "[ general settings ]\r\n  sourcedb  =  /data/Syn.db  \r\nQuoted=\"a b\"\r\n"
                                         "Empty=\r\nRelative=lib\\Syn.db\r\n"
                                         "[Later]\r\nSourceDB=/later"));
    const QString section = QStringLiteral("General Settings");
    EXPECT_EQ(ReadIniString(QStringLiteral("Config.ini"), section, QStringLiteral("SourceDB")),
              QStringLiteral("/data/Syn.db"));
    EXPECT_EQ(ReadIniString(QStringLiteral("Config.ini"), section, QStringLiteral("Quoted")), QStringLiteral("a b"));
    EXPECT_TRUE(ReadIniString(QStringLiteral("Config.ini"), section, QStringLiteral("Empty")).isEmpty());
    EXPECT_TRUE(ReadIniString(QStringLiteral("Config.ini"), section, QStringLiteral("Missing")).isEmpty());
    EXPECT_TRUE(
        ReadIniString(QStringLiteral("Config.ini"), QStringLiteral("Nowhere"), QStringLiteral("SourceDB")).isEmpty());
    // The last line has no CR LF and must still be read whole.
    EXPECT_EQ(ReadIniString(QStringLiteral("Config.ini"), QStringLiteral("Later"), QStringLiteral("SourceDB")),
              QStringLiteral("/later"));
    // A relative value is returned as it stands.
    EXPECT_EQ(ReadIniString(QStringLiteral("Config.ini"), section, QStringLiteral("Relative")),
              QStringLiteral("lib\\Syn.db"));
}

TEST(ConfigIni, ProfileReadCutsLongValuesAndReadsSingleByteFiles)
{
    TempProgramFolder folder;
    // The value is 2001 units, a slash and 2000 x's, and only its first 1023 units are expected
    // back.
    const QString longPath = QStringLiteral("/") + QString(2000, u'x');
    folder.writeUtf16("Config.ini", kBom + QStringLiteral("[General Settings]\r\nSourceDB=") + longPath);
    const QString value =
        ReadIniString(QStringLiteral("Config.ini"), QStringLiteral("General Settings"), QStringLiteral("SourceDB"));
    EXPECT_EQ(value, longPath.left(1023));

    // This mark-less file is not valid UTF-8. Its single byte after "caf" is expected to read back
    // as one character, é.
    folder.writeBytes("Plain.ini", QByteArray("[General Settings]\nSourceDB=/caf\xE9.db\n"));
    EXPECT_EQ(
        ReadIniString(QStringLiteral("Plain.ini"), QStringLiteral("General Settings"), QStringLiteral("SourceDB")),
        QString::fromUtf16(u"/café.db"));
}

TEST(ConfigIni, ProfileReadTakesARelativeFileNameFromTheProgramFolder)
{
    TempProgramFolder workingDir;
    workingDir.writeUtf16("Config.ini", kBom + QStringLiteral("[General Settings]\r\nSourceDB=/from/working/dir\r\n"));
    TempProgramFolder programFolder;
    programFolder.writeUtf16("Config.ini", kBom + QStringLiteral("[General Settings]\r\nSourceDB=/from/program\r\n"));
    QDir::setCurrent(workingDir.path());
    const QString section = QStringLiteral("General Settings");
    // A bare name resolves against the program folder even when the working directory holds a file
    // of that name, while an absolute path is used as given.
    EXPECT_EQ(ReadIniString(QStringLiteral("Config.ini"), section, QStringLiteral("SourceDB")),
              QStringLiteral("/from/program"));
    EXPECT_EQ(ReadIniString(workingDir.filePath("Config.ini"), section, QStringLiteral("SourceDB")),
              QStringLiteral("/from/working/dir"));
}
