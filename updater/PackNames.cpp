/*
 * Derives names from a pack address: the text after its last "/", that text without its last
 * extension, and a ".bak" name from it. It also tests whether a name stays a single entry in one
 * folder.
 */
#include "updater/PackNames.h"

QString PackFileName(const QString& address)
{
    // With no "/", lastIndexOf gives -1, so the whole address is the file name.
    return address.mid(address.lastIndexOf(u'/') + 1);
}

QString PackProgramName(const QString& address)
{
    const QString fileName = PackFileName(address);
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // "x.tar.gz" gives "x.tar"; ".zip" gives an empty program name and so no backup name.
    return dot < 0 ? fileName : fileName.left(dot);
}

QString PackBackupName(const QString& address)
{
    const QString program = PackProgramName(address);
    return program.isEmpty() ? QString() : program + QStringLiteral(".bak");
}

bool IsUsablePackFileName(const QString& fileName)
{
    return !fileName.isEmpty() && fileName != u"." && fileName != u".." && !fileName.contains(u'/') &&
        !fileName.contains(u'\\') && !fileName.contains(QChar(0));
}
