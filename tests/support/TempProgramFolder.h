#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

// A fresh, empty folder that serves as program folder and working directory
// for one test; both are restored when it goes. Tests run side by side in
// separate processes, so none may write into the shared build folders.
class TempProgramFolder
{
public:
    TempProgramFolder();
    ~TempProgramFolder();
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    // The folder with a trailing "/".
    QString path() const;
    QString filePath(const QString& relative) const;

    // Writes bytes to a file below the folder, creating its folders.
    void writeBytes(const QString& relative, const QByteArray& bytes) const;
    // Writes text as UTF-16LE units (a leading U+FEFF gives the mark).
    void writeUtf16(const QString& relative, const QString& text) const;
    // Copies the file at source to relative below the folder; false when
    // source cannot be read.
    bool copyFile(const QString& source, const QString& relative) const;
    QByteArray readBytes(const QString& relative) const;

private:
    QTemporaryDir m_dir;
    QString m_previousCurrent;
};
