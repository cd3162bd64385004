/*
 * Builds the site and update-folder addresses. load reads the two keys from the profile file in
 * the program folder and passes them to from, which fills in defaults and normalises slashes. Each
 * address getter then appends a fixed page name.
 */
#include "online/OnlineSettings.h"

#include "platform/ProfileFile.h"
#include "platform/ProgramFolder.h"

namespace {

QString WithoutTrailingSlashes(QString address)
{
    while (address.endsWith(u'/'))
        address.chop(1);
    return address;
}

QString& DefaultWebsiteForTests()
{
    static QString website;
    return website;
}

} // namespace

void OnlineSettings::SetDefaultWebsiteForTests(const QString& website)
{
    DefaultWebsiteForTests() = website;
}

OnlineSettings OnlineSettings::load()
{
    const ProfileFile file = ProfileFile::load(JoinPath(GetProgramFolder(), QLatin1String(kFileName)));
    const QString section = QStringLiteral("Online");
    return from(file.value(section, QStringLiteral("Website")), file.value(section, QStringLiteral("UpdateFolder")));
}

OnlineSettings OnlineSettings::from(const QString& website, const QString& updateFolder)
{
    OnlineSettings settings;
    QString chosen = website;
    if (chosen.isEmpty())
        chosen = DefaultWebsiteForTests().isEmpty() ? QLatin1String(kDefaultWebsite) : DefaultWebsiteForTests();
    settings.website = WithoutTrailingSlashes(chosen);
    // An empty update folder becomes the site plus kUpdateFolderPath; a given one ends in exactly
    // one slash, so "x///" becomes "x/".
    settings.updateFolder = updateFolder.isEmpty() ? settings.website + QLatin1String(kUpdateFolderPath)
                                                   : WithoutTrailingSlashes(updateFolder) + u'/';
    return settings;
}

QString OnlineSettings::updateFileAddress() const
{
    return updateFolder + QStringLiteral("update.ini");
}

QString OnlineSettings::updatePageAddress() const
{
    return updateFolder + QStringLiteral("update.html");
}

QString OnlineSettings::homepageAddress() const
{
    return website;
}

QString OnlineSettings::supportAddress() const
{
    return website + QStringLiteral("/support.html");
}

QString OnlineSettings::faqAddress() const
{
    return website + QStringLiteral("/faq.html");
}
