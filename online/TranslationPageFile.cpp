/*
 * Checks before a run that the translation page file exists, can be read and names the elements a
 * run uses. LocalTranslationPageFile picks the file, if any. CheckTranslationPageFile reports the
 * first fault met: missing, unreadable, or the ids that PageHasElementId cannot find.
 */
#include "online/TranslationPageFile.h"

#include "platform/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace {

const QString kPageIds[] = {QStringLiteral("source"), QStringLiteral("result_box"), QStringLiteral("gt-submit")};

} // namespace

QString LocalTranslationPageFile(const QString& pageSetting, const QString& programFolder)
{
    if (pageSetting.isEmpty())
        return JoinPath(programFolder, QStringLiteral("translate.html"));
    const QUrl url(pageSetting);
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

bool PageHasElementId(const QString& markup, const QString& id)
{
    // The attribute's name is case-blind in HTML, its value is not.
    const QString quotedId = QRegularExpression::escape(id);
    // The id attribute must start the text or follow whitespace, a quote or a slash, so
    // data-id=source does not match. An unquoted value must end at whitespace, / or >, so
    // id=sources does not count as source.
    const QRegularExpression attribute(
        QStringLiteral("(?:^|[\\s\"'/])(?i:id)\\s*=\\s*(?:\"%1\"|'%1'|%1(?=[\\s/>]))").arg(quotedId));
    return attribute.match(markup).hasMatch();
}

TranslationPageFileFault CheckTranslationPageFile(const QString& file)
{
    TranslationPageFileFault fault;
    if (!QFileInfo::exists(file)) {
        fault.kind = TranslationPageFileFault::Missing;
        return fault;
    }
    QFile page(file);
    QByteArray bytes;
    if (page.open(QIODevice::ReadOnly))
        bytes = page.readAll();
    if (!page.isOpen() || page.error() != QFileDevice::NoError) {
        fault.kind = TranslationPageFileFault::Unreadable;
        fault.reason = page.errorString();
        return fault;
    }
    // The ids are ASCII: any encoding of the page that keeps ASCII finds them.
    const QString markup = QString::fromUtf8(bytes);
    for (const QString& id : kPageIds) {
        if (!PageHasElementId(markup, id))
            fault.missingIds.append(id);
    }
    if (!fault.missingIds.isEmpty())
        fault.kind = TranslationPageFileFault::NotThePage;
    return fault;
}
