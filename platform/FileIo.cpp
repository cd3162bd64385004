/*
 * Reads and writes whole files. Readers go through ReadFileBytes and then decode the bytes;
 * writers encode first and end in WriteFileBytes. WriteFileBytes writes through a QSaveFile with
 * WriteAllBytes and commits only after that succeeds. Failures come back as false, and setError
 * adds a message that names the file with native separators.
 */
#include "platform/FileIo.h"

#include "platform/AnsiCodePage.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <QtEndian>

namespace {

constexpr char16_t kBom = 0xFEFF;

void setError(QString* error, const QString& path, const QString& reason)
{
    // error is optional; with a null pointer the message is skipped.
    if (error)
        *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason);
}

} // namespace

QString Utf16LeToString(const QByteArray& bytes)
{
    // Integer division drops an odd last byte: five bytes give two units.
    const qsizetype units = bytes.size() / 2;
    QString text(units, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < units; ++i)
        out[i] = qFromLittleEndian<quint16>(bytes.constData() + 2 * i);
    return text;
}

QByteArray StringToUtf16Le(const QString& text)
{
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text.at(i).unicode(), bytes.data() + 2 * i);
    return bytes;
}

QString WithoutBom(const QString& text)
{
    return text.startsWith(QChar(kBom)) ? text.mid(1) : text;
}

QString DecodeSettingsText(const QByteArray& bytes)
{
    // Marks are checked before the zero-byte test, so a marked file is decoded by its mark, and
    // the mark is dropped.
    if (bytes.startsWith("\xFF\xFE"))
        return Utf16LeToString(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE)(bytes.mid(2));
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    const qsizetype zero = bytes.indexOf('\0');
    // The first zero byte decides. "A" in UTF-16LE is 41 00, with the zero at offset 1 (odd), so
    // little-endian; in UTF-16BE it is 00 41, with the zero at offset 0 (even), so big-endian.
    if (zero >= 0)
        return zero % 2 == 1 ? Utf16LeToString(bytes) : QStringDecoder(QStringDecoder::Utf16BE)(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    // Any invalid UTF-8 sequence sends the whole text to Windows-1252, which accepts every byte.
    return utf8.hasError() ? AnsiBytesToWide(bytes) : text;
}

bool ReadSettingsFile(const QString& path, QString* text, QString* error)
{
    QByteArray bytes;
    if (!ReadFileBytes(path, &bytes, error))
        return false;
    if (text)
        *text = DecodeSettingsText(bytes);
    return true;
}

bool ReadFileBytes(const QString& path, QByteArray* bytes, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, path, file.errorString());
        return false;
    }
    QByteArray data = file.readAll();
    // readAll can stop part way; only the device's error tells a partial read from a complete one.
    if (file.error() != QFileDevice::NoError) {
        setError(error, path, file.errorString());
        return false;
    }
    if (bytes)
        *bytes = std::move(data);
    return true;
}

bool WriteAllBytes(QFileDevice& file, const QByteArray& bytes)
{
    // A write that stops short sets no error of its own; only the next call,
    // which fails at once, carries the reason.
    for (qsizetype written = 0; written < bytes.size();) {
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        // Writing zero bytes also counts as failure, so the loop cannot spin without progress.
        if (count <= 0)
            return false;
        written += count;
    }
    return file.flush();
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, path, file.errorString());
        return false;
    }
    // The flush inside commit() does not fail the commit: a full disk would
    // replace the old file with a cut one. Nothing is committed unflushed.
    if (!WriteAllBytes(file, bytes) || !file.commit()) {
        setError(error, path, file.errorString());
        return false;
    }
    return true;
}

bool ReadUtf16File(const QString& path, QString* text, QString* error)
{
    QByteArray bytes;
    if (!ReadFileBytes(path, &bytes, error))
        return false;
    if (text)
        *text = Utf16LeToString(bytes);
    return true;
}

bool WriteUtf16File(const QString& path, const QString& text, Utf16Bom bom, QString* error)
{
    QByteArray bytes;
    // Ensure adds FF FE only when the text lacks a leading U+FEFF; AsInText writes the text
    // unchanged.
    if (bom == Utf16Bom::Ensure && !text.startsWith(QChar(kBom)))
        bytes = StringToUtf16Le(QString(QChar(kBom)));
    bytes += StringToUtf16Le(text);
    return WriteFileBytes(path, bytes, error);
}
