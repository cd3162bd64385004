/*
 * Turns an InstallPlan into journal text and back: a header line, then one line per step (folders,
 * files, kept backups), then "end" and a final newline. Paths are UTF-8 percent-encoded with "/"
 * left bare, so a space in a path cannot split a line's fields. ParseJournal accepts only that
 * whole form, with relative paths that stay inside the program folder, and leaves *plan untouched
 * on any failure.
 */
#include "updater/install/InstallPlan.h"

#include <QByteArrayList>

namespace {

constexpr const char* kHeader = "Quillora install journal 1";

QByteArray Encoded(const QString& path)
{
    // For example, "My Docs/a b" becomes "My%20Docs/a%20b".
    return path.toUtf8().toPercentEncoding("/");
}

QString Decoded(const QByteArray& field)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(field));
}

// A path from a journal: relative, inside the program folder.
bool IsRelativeInside(const QString& path)
{
    if (path.isEmpty() || path.startsWith(u'/'))
        return false;
    const QStringList parts = path.split(u'/');
    // Empty parts reject "a//b" and a trailing "/"; "." and ".." reject any path that steps out of
    // or around the folder.
    return !parts.contains(QStringLiteral("..")) && !parts.contains(QStringLiteral(".")) && !parts.contains(QString());
}

} // namespace

QByteArray JournalText(const InstallPlan& plan)
{
    QByteArray text = QByteArray(kHeader) + '\n';
    for (const QString& folder : plan.newFolders)
        text += "folder " + Encoded(folder) + '\n';
    for (const InstallFile& file : plan.files)
        text += (file.replaces ? "replace " : "add ") + Encoded(file.path) + '\n';
    for (const KeptBackup& kept : plan.kept)
        text += "keep " + Encoded(kept.program) + ' ' + Encoded(kept.backupName) + '\n';
    return text + "end\n";
}

bool ParseJournal(const QByteArray& text, InstallPlan* plan)
{
    QByteArrayList lines = text.split('\n');
    // split leaves an empty last element after the final newline; a text cut short lacks it or the
    // "end" line, so a half-written journal is refused.
    if (lines.size() < 3 || lines.first() != kHeader || !lines.last().isEmpty() || lines[lines.size() - 2] != "end")
        return false;
    InstallPlan parsed;
    for (qsizetype i = 1; i < lines.size() - 2; ++i) {
        const QByteArrayList fields = lines[i].split(' ');
        QStringList paths;
        for (qsizetype f = 1; f < fields.size(); ++f)
            paths.append(Decoded(fields[f]));
        for (const QString& path : paths) {
            if (!IsRelativeInside(path))
                return false;
        }
        const QByteArray& step = fields.first();
        if (step == "folder" && paths.size() == 1)
            parsed.newFolders.append(paths[0]);
        else if ((step == "add" || step == "replace") && paths.size() == 1)
            parsed.files.append({paths[0], step == "replace"});
        else if (step == "keep" && paths.size() == 2)
            parsed.kept.append({paths[0], paths[1]});
        else
            return false;
    }
    *plan = std::move(parsed);
    return true;
}
