#include "tools/synlib/WordListTool.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>
#include <stdexcept>

int RunWordListTool(int argc, char** argv, const char* tool, const QString& description, const char* header,
                    const std::function<QByteArray(const WordListToolFiles& files, QString& summary)>& write)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(description);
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
            std::fprintf(stderr, "%s: --%s is required\n", tool, qPrintable(option.names().first()));
            return 2;
        }
    }
    const WordListToolFiles files{parser.value(american), parser.value(british), parser.value(output)};
    try {
        QString summary;
        const QByteArray source = "// Written by " + QByteArray(tool) + " from " +
            QFileInfo(files.american).fileName().toUtf8() + " and " + QFileInfo(files.british).fileName().toUtf8() +
            "; do not edit.\n#include \"" + header + "\"\n\n" + write(files, summary);
        QSaveFile file(files.output);
        if (!file.open(QIODevice::WriteOnly) || file.write(source) != source.size() || !file.commit())
            throw std::runtime_error(
                QStringLiteral("%1: cannot write (%2)").arg(files.output, file.errorString()).toStdString());
        std::printf("%s: %s\n", tool, qPrintable(summary));
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "%s: %s\n", tool, error.what());
        return 1;
    }
    return 0;
}

QByteArray OctalStringLiteral(const QByteArray& bytes)
{
    QByteArray text = "\"";
    for (const char byte : bytes) {
        if (byte >= 'a' && byte <= 'z')
            text += byte;
        else
            text += '\\' + QByteArray::number(static_cast<unsigned char>(byte), 8).rightJustified(3, '0');
    }
    return text + '"';
}
