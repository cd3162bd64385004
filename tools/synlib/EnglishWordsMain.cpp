// Writes the engine's table of English word forms, every word of an American
// and a British word list that may stand in an article as it is:
//   quillora-english-words --american FILE --british FILE --output FILE.cpp
// Debian's lists hold the inflected forms (plurals, third persons, pasts,
// -ing forms). Possessives ("man's") go, since no rule makes them; the rest
// is taken in lower case, each word once, sorted by its UTF-8 bytes. The
// output defines what engine/wordforms/EnglishWordsTable.h declares.
#include "tools/synlib/SpellingVariantPairs.h"
#include "tools/synlib/WordListTool.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

std::vector<QByteArray> sortedWords(const QSet<QString>& american, const QSet<QString>& british)
{
    QSet<QByteArray> words;
    for (const QSet<QString>* list : {&american, &british}) {
        for (const QString& word : *list) {
            if (!word.contains(u'\''))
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
    return RunWordListTool(
        argc, argv, "quillora-english-words", QStringLiteral("Writes the table of English word forms."),
        "engine/wordforms/EnglishWordsTable.h", [](const WordListToolFiles& files, QString& summary) {
            const std::vector<QByteArray> words =
                sortedWords(ReadWordListFile(files.american), ReadWordListFile(files.british));
            // One text of all words, each ended by a NUL, and where each
            // starts: plain data that needs no work when the program starts.
            QByteArray text = "const char kEnglishWords[] =\n";
            QByteArray starts = "const std::uint32_t kEnglishWordStarts[] = {\n";
            std::uint32_t at = 0;
            for (const QByteArray& word : words) {
                text += "    " + OctalStringLiteral(word + '\0') + "\n";
                starts += "    " + QByteArray::number(at) + ",\n";
                at += std::uint32_t(word.size() + 1);
            }
            summary = QStringLiteral("%1 words").arg(words.size());
            return text + "    \"\";\n\n" + starts +
                "};\n\nconst std::size_t kEnglishWordCount = std::size(kEnglishWordStarts);\n";
        });
}
