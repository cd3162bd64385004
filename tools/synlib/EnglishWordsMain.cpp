// Writes the engine's table of English word forms, every word of an American
// and a British word list that may stand in an article as it is:
//   quillora-english-words --american FILE --british FILE --output FILE.cpp
// Debian's lists (wamerican, wbritish) hold the inflected forms (plurals,
// third persons, pasts, -ing forms). Possessives ("man's") go, since no rule
// makes them; the rest is taken in lower case, each word once, sorted by
// its UTF-8 bytes. The output defines what engine/wordforms/EnglishWordsTable.h
// declares.
#include "tools/synlib/SpellingVariantPairs.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

// A C string literal of text, every byte but a-z and '-' escaped in octal
// (which never runs on into the next character the way a hex escape would).
QByteArray literal(const QByteArray& text)
{
    QByteArray out = "\"";
    for (const char byte : text) {
        if ((byte >= 'a' && byte <= 'z') || byte == '-')
            out += byte;
        else
            out += '\\' + QByteArray::number(static_cast<unsigned char>(byte), 8).rightJustified(3, '0');
    }
    return out + '"';
}

std::vector<QByteArray> sortedWords(const QSet<QString>& american, const QSet<QString>& british)
{
    QSet<QByteArray> words;
    for (const QSet<QString>* list : {&american, &british}) {
        for (const QString& word : *list) {
            if (!word.contains(u'\'') && !word.contains(u'\n'))
                words.insert(word.toLower().toUtf8());
        }
    }
    std::vector<QByteArray> sorted(words.cbegin(), words.cend());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes the table of English word forms."));
    parser.addHelpOption();
    const QCommandLineOption american(QStringLiteral("american"), QStringLiteral("American word list"),
                                      QStringLiteral("file"));
    const QCommandLineOption british(QStringLiteral("british"), QStringLiteral("British word list"),
                                     QStringLiteral("file"));
    const QCommandLineOption output(QStringLiteral("output"), QStringLiteral("C++ source to write"),
                                    QStringLiteral("file"));
    parser.addOptions({american, british, output});
    parser.process(app);
    for (const QCommandLineOption& option : {american, british, output}) {
        if (!parser.isSet(option)) {
            std::fprintf(stderr, "quillora-english-words: --%s is required\n", qPrintable(option.names().first()));
            return 2;
        }
    }
    try {
        const std::vector<QByteArray> words =
            sortedWords(ReadWordListFile(parser.value(american)), ReadWordListFile(parser.value(british)));
        // One text of all words, each ended by a NUL, and where each starts:
        // plain data that needs no work when the program starts.
        QByteArray text = "// Written by quillora-english-words from " +
            QFileInfo(parser.value(american)).fileName().toUtf8() + " and " +
            QFileInfo(parser.value(british)).fileName().toUtf8() + "; do not edit.\n" +
            "#include \"engine/wordforms/EnglishWordsTable.h\"\n\n" + "const char kEnglishWords[] =\n";
        QByteArray starts = "const std::uint32_t kEnglishWordStarts[] = {\n";
        std::uint32_t at = 0;
        for (const QByteArray& word : words) {
            text += "    " + literal(word + '\0') + "\n";
            starts += "    " + QByteArray::number(at) + ",\n";
            at += std::uint32_t(word.size() + 1);
        }
        text +=
            "    \"\";\n\n" + starts + "};\n\nconst std::size_t kEnglishWordCount = std::size(kEnglishWordStarts);\n";
        QSaveFile file(parser.value(output));
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
            throw std::runtime_error(
                QStringLiteral("%1: cannot write (%2)").arg(parser.value(output), file.errorString()).toStdString());
        std::printf("quillora-english-words: %lld words\n", static_cast<long long>(words.size()));
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "quillora-english-words: %s\n", error.what());
        return 1;
    }
    return 0;
}
