// Writes the engine's table of spelling variants, the pairs that an American
// and a British word list spell differently (SpellingVariantPairs):
//   quillora-spelling-variants --american FILE --british FILE --output FILE.cpp
// The output defines what engine/wordforms/SpellingVariantsTable.h declares.
#include "tools/synlib/SpellingVariantPairs.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>
#include <stdexcept>

namespace {

// A C string literal of the word, every byte but a-z escaped in octal (which
// never runs on into the next character the way a hex escape would).
QByteArray literal(const QString& word)
{
    QByteArray text = "\"";
    for (const char byte : word.toUtf8()) {
        if (byte >= 'a' && byte <= 'z')
            text += byte;
        else
            text += '\\' + QByteArray::number(static_cast<unsigned char>(byte), 8).rightJustified(3, '0');
    }
    return text + '"';
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes the table of English spelling variants."));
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
            std::fprintf(stderr, "quillora-spelling-variants: --%s is required\n", qPrintable(option.names().first()));
            return 2;
        }
    }
    try {
        const QList<std::pair<QString, QString>> pairs =
            SpellingVariantPairs(ReadWordListFile(parser.value(american)), ReadWordListFile(parser.value(british)));
        QByteArray source = "// Written by quillora-spelling-variants from " +
            QFileInfo(parser.value(american)).fileName().toUtf8() + " and " +
            QFileInfo(parser.value(british)).fileName().toUtf8() + "; do not edit.\n" +
            "#include \"engine/wordforms/SpellingVariantsTable.h\"\n\n" +
            "const char* const kSpellingVariantPairs[][2] = {\n";
        for (const auto& [britishWord, americanWord] : pairs)
            source += "    {" + literal(britishWord) + ", " + literal(americanWord) + "},\n";
        source += "};\n\nconst std::size_t kSpellingVariantPairCount = std::size(kSpellingVariantPairs);\n";
        QSaveFile file(parser.value(output));
        if (!file.open(QIODevice::WriteOnly) || file.write(source) != source.size() || !file.commit())
            throw std::runtime_error(
                QStringLiteral("%1: cannot write (%2)").arg(parser.value(output), file.errorString()).toStdString());
        std::printf("quillora-spelling-variants: %lld pairs\n", static_cast<long long>(pairs.size()));
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "quillora-spelling-variants: %s\n", error.what());
        return 1;
    }
    return 0;
}
