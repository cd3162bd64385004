// Writes the engine's table of spelling variants, the pairs that an American
// and a British word list spell differently (SpellingVariantPairs):
//   quillora-spelling-variants --american FILE --british FILE --output FILE.cpp
// The output defines what engine/wordforms/SpellingVariantsTable.h declares.
#include "tools/synlib/SpellingVariantPairs.h"
#include "tools/synlib/WordListTool.h"

int main(int argc, char** argv)
{
    return RunWordListTool(
        argc, argv, "quillora-spelling-variants", QStringLiteral("Writes the table of English spelling variants."),
        "engine/wordforms/SpellingVariantsTable.h", [](const WordListToolFiles& files, QString& summary) {
            const QList<std::pair<QString, QString>> pairs =
                SpellingVariantPairs(ReadWordListFile(files.american), ReadWordListFile(files.british));
            QByteArray source = "const char* const kSpellingVariantPairs[][2] = {\n";
            for (const auto& [britishWord, americanWord] : pairs)
                source += "    {" + OctalStringLiteral(britishWord.toUtf8()) + ", " +
                    OctalStringLiteral(americanWord.toUtf8()) + "},\n";
            source += "};\n\nconst std::size_t kSpellingVariantPairCount = std::size(kSpellingVariantPairs);\n";
            summary = QStringLiteral("%1 pairs").arg(pairs.size());
            return source;
        });
}
