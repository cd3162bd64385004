/*
 * Moves RTF text between strings and article files. toFileBytes cuts the text at its first NUL and
 * converts it with WideToAnsi, while fromFileBytes spots the older UTF-16LE form by its opening
 * and otherwise uses AnsiBytesToWide. write goes through QSaveFile, so the old file stays intact
 * when a write fails; writeScratch writes in place.
 */
#include "controls/richedit/RtfFile.h"

#include "platform/AnsiCodePage.h"
#include "platform/FileIo.h"

#include <QFile>
#include <QSaveFile>

namespace RtfFile {
namespace {

bool looksLikeUtf16Rtf(const QByteArray& bytes)
{
    // The five characters {\rtf as UTF-16LE units, ten bytes in all; the second test also accepts
    // them after an FF FE byte-order mark.
    static const QByteArray signature("{\0\\\0r\0t\0f\0", 10);
    return bytes.startsWith(signature) || bytes.startsWith("\xFF\xFE" + signature);
}

} // namespace

QByteArray toFileBytes(const QString& rtf)
{
    const qsizetype nul = rtf.indexOf(QChar(0));
    return WideToAnsi(nul < 0 ? rtf : rtf.left(nul));
}

QString fromFileBytes(const QByteArray& bytes)
{
    QString text;
    if (looksLikeUtf16Rtf(bytes)) {
        // A byte-order mark takes two bytes; halving the remaining size drops an odd trailing
        // byte.
        const int skip = bytes.startsWith("\xFF\xFE") ? 2 : 0;
        text =
            QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + skip), (bytes.size() - skip) / 2);
    } else {
        text = AnsiBytesToWide(bytes);
    }
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    return text;
}

bool write(const QString& path, const QString& rtf, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !WriteAllBytes(file, toFileBytes(rtf)) || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool writeScratch(const QString& path, const QByteArray& bytes, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || !WriteAllBytes(file, bytes)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    file.close();
    // close() flushes buffered bytes, so a failure that shows up only when closing is caught here.
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

QString read(const QString& path, bool* ok)
{
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    return opened ? fromFileBytes(file.readAll()) : QString();
}

} // namespace RtfFile
