/*
 * Works out the translation page address, the address to probe and the per-language target from
 * the settings. An empty page setting gives the program folder's translate.html as a file address
 * carrying the service in its query, probed at the service. A user's page is used as is and probed
 * at its home. A non-empty probe setting wins over both.
 */
#include "online/TranslationPageAddress.h"

#include "platform/ProgramFolder.h"

#include <QUrl>
#include <QUrlQuery>

namespace {

// The home of a web address ("https://host/"); empty for other schemes.
QString HomeOf(const QString& address)
{
    const QUrl url(address);
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return QString();
    // Only scheme, host and port are kept. port() gives -1 when the address has none, and setPort
    // leaves it out.
    QUrl home;
    home.setScheme(url.scheme());
    home.setHost(url.host());
    home.setPort(url.port());
    home.setPath(QStringLiteral("/"));
    return home.toString();
}

} // namespace

bool NeedsOwnService(const QString& pageSetting, const QString& serviceSetting)
{
    return pageSetting.isEmpty() && serviceSetting.isEmpty();
}

TranslationPageAddress ResolveTranslationPage(const QString& pageSetting, const QString& serviceAddress,
                                              const QString& probeSetting, const QString& programFolder)
{
    TranslationPageAddress address;
    if (pageSetting.isEmpty()) {
        QUrl page = QUrl::fromLocalFile(JoinPath(programFolder, QStringLiteral("translate.html")));
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("service"), QString::fromLatin1(QUrl::toPercentEncoding(serviceAddress)));
        page.setQuery(query);
        address.page = page.toString(QUrl::FullyEncoded);
        address.probe = serviceAddress;
    } else {
        address.page = pageSetting;
        address.probe = HomeOf(pageSetting);
    }
    if (!probeSetting.isEmpty())
        address.probe = probeSetting;
    return address;
}

QString TranslationTarget(const QString& page, const QString& language)
{
    // For page P and language de the result is P#auto|de|.
    return page + QStringLiteral("#auto|") + language + QLatin1Char('|');
}
