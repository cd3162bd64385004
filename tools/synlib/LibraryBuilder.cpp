#include "tools/synlib/LibraryBuilder.h"

#include "engine/ScrambleText.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabasePassword.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <cstdio>

namespace {

struct PartOfSpeech
{
    const char* suffix; // of data.* and index.*
    const char* type;
};

constexpr PartOfSpeech kParts[] = {
    {"noun", "noun"}, {"verb", "verb"}, {"adj", "adjective"}, {"adv", "adverb"}};

QByteArray readWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BuildError(QStringLiteral("%1: cannot read (%2)").arg(path, file.errorString()));
    return file.readAll();
}

[[noreturn]] void malformed(const QString& path, int line, const QString& what)
{
    throw BuildError(QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(what));
}

// Calls handle(fields, lineNumber) for every line that is not part of the
// licence header (those start with a blank).
template <typename Handler>
void forEachDataLine(const QString& path, Handler handle)
{
    const QByteArray text = readWhole(path);
    int lineNumber = 0;
    for (const QByteArray& line : text.split('\n')) {
        ++lineNumber;
        if (line.isEmpty() || line.startsWith(' '))
            continue;
        handle(line.split(' '), lineNumber);
    }
}

bool isHexNumber(const QByteArray& field, int& value)
{
    bool ok = false;
    value = field.toInt(&ok, 16);
    return ok;
}

// A data-file word: adjectives may carry a syntactic marker such as "(a)".
QString lemmaOf(const QByteArray& field)
{
    QByteArray word = field;
    const qsizetype paren = word.indexOf('(');
    if (paren > 0 && word.endsWith(')'))
        word.truncate(paren);
    return QString::fromUtf8(word);
}

using Synsets = QHash<QByteArray, QStringList>; // offset -> lemmas as written

Synsets readDataFile(const QString& path)
{
    Synsets synsets;
    forEachDataLine(path, [&](const QList<QByteArray>& fields, int line) {
        int count = 0;
        if (fields.size() < 4 || fields[0].size() != 8 || !isHexNumber(fields[3], count) || count < 1)
            malformed(path, line, QStringLiteral("expected 'offset lex_filenum ss_type w_cnt ...'"));
        if (fields.size() < 4 + 2 * count)
            malformed(path, line, QStringLiteral("fewer words than w_cnt says"));
        QStringList words;
        for (int i = 0; i < count; ++i)
            words.append(lemmaOf(fields[4 + 2 * i]));
        synsets.insert(fields[0], words);
    });
    return synsets;
}

QString spaced(QString lemma)
{
    return lemma.replace(QLatin1Char('_'), QLatin1Char(' '));
}

// Entries of one index file, each with its synonyms gathered from its synsets.
void readIndexFile(const QString& path, const Synsets& synsets, const QString& type, QList<LibraryEntry>& entries)
{
    forEachDataLine(path, [&](const QList<QByteArray>& fields, int line) {
        bool ok = false;
        const int synsetCount = fields.size() > 2 ? fields[2].toInt(&ok) : 0;
        const int pointerCount = ok && fields.size() > 3 ? fields[3].toInt(&ok) : 0;
        const int firstOffset = 4 + pointerCount + 2;
        if (!ok || synsetCount < 1 || fields.size() < firstOffset + synsetCount)
            malformed(path, line, QStringLiteral("expected 'lemma pos synset_cnt p_cnt ... synset_offsets'"));
        const QString lemma = QString::fromUtf8(fields[0]);

        // One entry per spelling the data files give the lemma ("mercury",
        // "Mercury"), in order of first appearance.
        QStringList spellings;
        QList<QStringList> synonyms;
        QList<QSet<QString>> seen;
        for (int i = 0; i < synsetCount; ++i) {
            const auto synset = synsets.constFind(fields[firstOffset + i]);
            if (synset == synsets.cend())
                malformed(path, line, QStringLiteral("synset %1 is not in the data file")
                                          .arg(QString::fromLatin1(fields[firstOffset + i])));
            for (const QString& word : *synset) {
                if (word.compare(lemma, Qt::CaseInsensitive) != 0)
                    continue;
                qsizetype at = spellings.indexOf(word);
                if (at < 0) {
                    spellings.append(word);
                    synonyms.append(QStringList());
                    seen.append(QSet<QString>());
                    at = spellings.size() - 1;
                }
                for (const QString& other : *synset) {
                    const QString key = other.toLower();
                    if (key == lemma.toLower() || seen[at].contains(key))
                        continue;
                    seen[at].insert(key);
                    synonyms[at].append(spaced(other));
                }
            }
        }
        if (spellings.isEmpty())
            malformed(path, line, QStringLiteral("'%1' occurs in none of its synsets").arg(lemma));
        for (qsizetype i = 0; i < spellings.size(); ++i) {
            LibraryEntry entry{spaced(spellings[i]), type, std::nullopt};
            if (!synonyms[i].isEmpty())
                entry.synonyms = synonyms[i].join(QLatin1Char(','));
            entries.append(entry);
        }
    });
}

int lineOfOffset(const QByteArray& text, int offset)
{
    return int(text.left(offset).count('\n')) + 1;
}

QJsonObject readJsonObject(const QString& path)
{
    const QByteArray text = readWhole(path);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        malformed(path, lineOfOffset(text, error.offset), error.errorString());
    if (!document.isObject())
        malformed(path, 1, QStringLiteral("expected an object of word -> forms"));
    return document.object();
}

// A form goes into "Regular", whose separators it must not hold.
QString checkedForm(const QJsonValue& value, const QString& path, const QString& base)
{
    const QString form = value.toString();
    if (!value.isString() || form.isEmpty() || form.contains(QLatin1Char(';')) || form.contains(QLatin1Char('='))
        || form.contains(QLatin1Char('|')))
        malformed(path, 1, QStringLiteral("entry '%1': each form must be a non-empty text without ';', '=' or '|'")
                               .arg(base));
    return form;
}

void appendUnique(QStringList& list, const QString& value)
{
    if (!list.contains(value))
        list.append(value);
}

} // namespace

QString TableOf(const QString& words)
{
    const char16_t first = words.isEmpty() ? u'\0' : words[0].unicode();
    if ((first >= u'A' && first <= u'Z') || (first >= u'a' && first <= u'z'))
        return QString(QChar(first)).toUpper();
    return QStringLiteral("Other");
}

QList<LibraryEntry> ReadWordNet(const QString& folder)
{
    QList<LibraryEntry> entries;
    for (const PartOfSpeech& part : kParts) {
        const QString suffix = QString::fromLatin1(part.suffix);
        const Synsets synsets = readDataFile(folder + QStringLiteral("/data.") + suffix);
        readIndexFile(folder + QStringLiteral("/index.") + suffix, synsets, QString::fromLatin1(part.type), entries);
    }
    // Alphabetical, so that row keys follow the entries; a word's parts of
    // speech keep the order noun, verb, adjective, adverb.
    std::stable_sort(entries.begin(), entries.end(), [](const LibraryEntry& a, const LibraryEntry& b) {
        return a.words.compare(b.words, Qt::CaseInsensitive) < 0;
    });
    return entries;
}

QList<IrregularEntry> ReadIrregularForms(const QString& verbsJson, const QString& gerundsJson,
                                         const QString& pluralsJson)
{
    QMap<QString, QStringList> past, participle, gerund, plural;
    const QJsonObject verbs = readJsonObject(verbsJson);
    for (auto it = verbs.begin(); it != verbs.end(); ++it) {
        if (!it.value().isArray() || it.value().toArray().isEmpty())
            malformed(verbsJson, 1, QStringLiteral("entry '%1': expected [[past, participle], ...]").arg(it.key()));
        for (const QJsonValue& pair : it.value().toArray()) {
            const QJsonArray forms = pair.toArray();
            if (forms.size() != 2)
                malformed(verbsJson, 1, QStringLiteral("entry '%1': expected [past, participle]").arg(it.key()));
            appendUnique(past[it.key()], checkedForm(forms[0], verbsJson, it.key()));
            appendUnique(participle[it.key()], checkedForm(forms[1], verbsJson, it.key()));
        }
    }
    const auto readSingle = [](const QString& path, QMap<QString, QStringList>& into) {
        const QJsonObject object = readJsonObject(path);
        for (auto it = object.begin(); it != object.end(); ++it)
            into[it.key()].append(checkedForm(it.value(), path, it.key()));
    };
    readSingle(gerundsJson, gerund);
    readSingle(pluralsJson, plural);

    QStringList bases = past.keys() + gerund.keys() + plural.keys();
    std::sort(bases.begin(), bases.end());
    bases.erase(std::unique(bases.begin(), bases.end()), bases.end());
    QList<IrregularEntry> rows;
    for (const QString& base : bases) {
        QStringList groups;
        const auto add = [&](const char* tag, const QMap<QString, QStringList>& forms) {
            if (forms.contains(base))
                groups.append(QLatin1String(tag) + QLatin1Char('=') + forms[base].join(QLatin1Char('|')));
        };
        add("sp", past);
        add("pp", participle);
        add("ip", gerund);
        add("pl", plural);
        rows.append(IrregularEntry{base, groups.join(QLatin1Char(';'))});
    }
    return rows;
}

int WriteLibrary(const QString& path, const QString& key, bool scramble, const QList<LibraryEntry>& entries,
                 const QList<IrregularEntry>& irregular)
{
    const QString partial = path + QStringLiteral(".part");
    QFile::remove(partial);
    int rows = 0;
    try {
        Connection db;
        db.openFile(partial, key, true);
        // UTF-16 storage keeps scrambled text exactly as it is, NUL units and
        // lone surrogates included.
        db.execute(QStringLiteral("PRAGMA encoding = 'UTF-16le'"));
        db.execute(QStringLiteral("PRAGMA journal_mode = OFF"));
        db.execute(QStringLiteral("PRAGMA synchronous = OFF"));
        db.execute(QStringLiteral("BEGIN"));
        QStringList tables;
        for (char16_t c = u'A'; c <= u'Z'; ++c)
            tables.append(QString(QChar(c)));
        tables.append(QStringLiteral("Other"));
        for (const QString& table : tables)
            db.execute(QStringLiteral("CREATE TABLE \"%1\" (ss INTEGER PRIMARY KEY, Words TEXT COLLATE NOCASE, "
                                      "Type TEXT, Synonyms TEXT)")
                           .arg(table));
        db.execute(QStringLiteral("CREATE TABLE IR (Words TEXT COLLATE NOCASE, Regular TEXT)"));

        for (const LibraryEntry& entry : entries) {
            const QVariant synonyms = entry.synonyms ? QVariant(scramble ? ScrambleText(*entry.synonyms) : *entry.synonyms)
                                                     : QVariant();
            db.execute(QStringLiteral("INSERT INTO \"%1\" (Words, Type, Synonyms) VALUES (?1, ?2, ?3)")
                           .arg(TableOf(entry.words)),
                       {entry.words, entry.type, synonyms});
            ++rows;
        }
        for (const IrregularEntry& entry : irregular)
            db.execute(QStringLiteral("INSERT INTO IR (Words, Regular) VALUES (?1, ?2)"), {entry.words, entry.regular});
        for (const QString& table : tables)
            db.execute(QStringLiteral("CREATE INDEX \"%1_Words\" ON \"%1\" (Words)").arg(table));
        db.execute(QStringLiteral("CREATE INDEX IR_Words ON IR (Words)"));
        db.execute(QStringLiteral("COMMIT"));
        db.close();
    } catch (const DbError& error) {
        QFile::remove(partial);
        throw BuildError(QStringLiteral("%1: %2").arg(path, error.text()));
    }
    // rename() replaces an existing library in one step.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(partial);
        throw BuildError(QStringLiteral("%1: cannot replace the library").arg(path));
    }
    return rows;
}

QString MakeDatabasePassword()
{
    static const char* const kWords[] = {
        "Ash",  "Bay",  "Bee",  "Cod",  "Cow",  "Dew",  "Elk",  "Elm",  "Fig",  "Fog",  "Fox",  "Gnu",
        "Hen",  "Ivy",  "Jay",  "Kit",  "Mug",  "Oak",  "Owl",  "Pea",  "Ram",  "Rye",  "Sky",  "Yew",
        "Bark", "Cove", "Dune", "Fern", "Gull", "Hare", "Iris", "Kelp", "Lark", "Mint", "Moss", "Newt",
        "Opal", "Pine", "Reed", "Sage", "Tern", "Vole", "Wren", "Yolk", "Lynx", "Moth", "Rook", "Teal",
        "Acorn", "Birch", "Cedar", "Finch", "Heron", "Maple", "Otter", "Robin", "Stork", "Tulip"};
    QRandomGenerator* random = QRandomGenerator::system();
    const auto pick = [&](qsizetype length) {
        QStringList fitting;
        for (const char* word : kWords) {
            if (qsizetype(qstrlen(word)) == length)
                fitting.append(QString::fromLatin1(word));
        }
        return fitting[random->bounded(int(fitting.size()))];
    };
    // 13 letters over four words of three to five letters.
    QStringList words;
    int left = 13;
    for (int i = 0; i < 3; ++i) {
        const int wordsAfter = 3 - i;
        const int shortest = std::max(3, left - 5 * wordsAfter);
        const int longest = std::min(5, left - 3 * wordsAfter);
        const int length = shortest + random->bounded(longest - shortest + 1);
        words.append(pick(length));
        left -= length;
    }
    words.append(pick(left));
    return words.join(QLatin1Char(' '));
}

QString EnsureDatabasePassword(const QString& keyFile)
{
    if (QFileInfo::exists(keyFile)) {
        const auto password = ReadDatabasePassword(keyFile);
        if (!password || password->isEmpty())
            throw BuildError(QStringLiteral("%1: cannot read the database password").arg(keyFile));
        return *password;
    }
    const QString password = MakeDatabasePassword();
    const QString partial = keyFile + QStringLiteral(".part");
    QFile file(partial);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(password.toUtf8()) < 0 || !file.flush()) {
        file.remove();
        throw BuildError(QStringLiteral("%1: cannot write the database password").arg(keyFile));
    }
    file.close();
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(keyFile).constData()) != 0) {
        QFile::remove(partial);
        throw BuildError(QStringLiteral("%1: cannot write the database password").arg(keyFile));
    }
    return password;
}
