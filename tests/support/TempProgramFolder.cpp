/*
 * Gives a test a fresh temporary folder that serves as both program folder and current directory,
 * and offers helpers to write, copy and read files below it. The destructor undoes both settings.
 */
#include "TempProgramFolder.h"

#include "platform/FileIo.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

// The current directory is saved before it is changed so that the destructor can restore it. A
// folder that cannot be created throws instead of leaving a half-set-up state.
TempProgramFolder::TempProgramFolder()
    : m_previousCurrent(QDir::currentPath())
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    SetProgramFolderForTests(path());
    QDir::setCurrent(m_dir.path());
}

TempProgramFolder::~TempProgramFolder()
{
    QDir::setCurrent(m_previousCurrent);
    // An empty path clears the override that the constructor set.
    SetProgramFolderForTests(QString());
}

QString TempProgramFolder::path() const
{
    return m_dir.path() + QLatin1Char('/');
}

QString TempProgramFolder::filePath(const QString& relative) const
{
    return path() + relative;
}

void TempProgramFolder::writeBytes(const QString& relative, const QByteArray& bytes) const
{
    const QString file = filePath(relative);
    // Creates the parent folders first, so "a/b/c.txt" works in a fresh folder.
    QDir().mkpath(QFileInfo(file).path());
    QString error;
    if (!WriteFileBytes(file, bytes, &error))
        throw std::runtime_error(error.toStdString());
}

void TempProgramFolder::writeUtf16(const QString& relative, const QString& text) const
{
    writeBytes(relative, StringToUtf16Le(text));
}

// Returns false only when source cannot be read; a failed write throws from writeBytes.
bool TempProgramFolder::copyFile(const QString& source, const QString& relative) const
{
    QByteArray bytes;
    if (!ReadFileBytes(source, &bytes))
        return false;
    writeBytes(relative, bytes);
    return true;
}

QByteArray TempProgramFolder::readBytes(const QString& relative) const
{
    QFile file(filePath(relative));
    // A missing file gives an empty array, which cannot be told apart from an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}
