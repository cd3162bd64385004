/*
 * Opens help targets through ShellExecute::open; web addresses come from OnlineSettings, and the
 * handbook path is resolved against the current directory at call time.
 */
#include "online/HelpLinks.h"

#include "platform/ShellExecute.h"

#include <QDir>

namespace {

void Open(const QString& target)
{
    ShellExecute::open({target, {}});
}

} // namespace

void OpenHomepage(const OnlineSettings& settings)
{
    Open(settings.homepageAddress());
}

void OpenHandbook()
{
    Open(QDir::current().absoluteFilePath(QLatin1String(kHandbookFile)));
}

void OpenTechnicalSupport(const OnlineSettings& settings)
{
    Open(settings.supportAddress());
}

void OpenFaq(const OnlineSettings& settings)
{
    Open(settings.faqAddress());
}
