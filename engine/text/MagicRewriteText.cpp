#include "engine/text/MagicRewriteText.h"

#include <QRegularExpression>
#include <QStringView>

namespace {

constexpr qsizetype kTailLength = 100;
const QString kEllipsis = QStringLiteral("...");

// The marker forms a translation may leave, longest first: the first one
// found in the tail is the one removed.
const QString kMarkerForms[] = {
    QString::fromUtf16(kMagicEndMarker), QStringLiteral("(..<<<<>>>>..)"), QStringLiteral("..<<<<>>>>.."),
    QStringLiteral(".<<<<>>>>."),        QStringLiteral("<<<<>>>>"),       QStringLiteral("<<<>>>"),
};

QStringView Tail(const QString& text)
{
    return QStringView(text).right(kTailLength);
}

} // namespace

bool IsTranslationComplete(const QString& result)
{
    return Tail(result).contains(u"<<>>");
}

QString StripTrailingEllipsis(const QString& text)
{
    return text.endsWith(kEllipsis) ? text.chopped(kEllipsis.size()) : text;
}

QString PrepareMagicSource(const QString& article)
{
    QString text = article;
    while (text.size() > kEllipsis.size() && text.endsWith(kEllipsis))
        text.chop(kEllipsis.size());
    return text + QString::fromUtf16(kMagicEndMarker);
}

QString RemoveEndMarker(const QString& finalText)
{
    const qsizetype frontLength = qMax<qsizetype>(0, finalText.size() - kTailLength);
    const QString front = finalText.left(frontLength);
    QString tail = finalText.mid(frontLength);
    for (const QString& form : kMarkerForms) {
        if (tail.contains(form)) {
            tail.remove(form);
            break;
        }
    }
    return StripTrailingEllipsis(front + tail);
}

MagicChain ChooseMagicChain(qsizetype articleLength)
{
    if (articleLength < 1500)
        return {QStringLiteral("es"), QStringLiteral("de"), QStringLiteral("en")};
    return {QStringLiteral("es"), QStringLiteral("fr"), QStringLiteral("de")};
}

bool IsBrowserVersionTooOld(const QString& version)
{
    return version.startsWith(QLatin1Char('6'));
}

std::optional<MissingLanguagePair> MissingPairOfPageFailure(const QString& failure)
{
    static const QRegularExpression kNoRoute(QStringLiteral("\\bno route from ([A-Za-z-]+) to ([A-Za-z-]+)"));
    const QRegularExpressionMatch match = kNoRoute.match(failure);
    if (!match.hasMatch())
        return std::nullopt;
    return MissingLanguagePair{match.captured(1), match.captured(2)};
}
