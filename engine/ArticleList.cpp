#include "engine/ArticleList.h"

#include <QByteArray>

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

// The number at the start of text as the C library reads it (white space,
// an optional sign, then digits), independent of the locale.
template <typename Number>
Number leadingNumber(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    const char* begin = bytes.constData();
    const char* const end = begin + bytes.size();
    while (begin != end && (*begin == ' ' || (*begin >= '\t' && *begin <= '\r')))
        ++begin;
    bool negative = false;
    if (begin != end && (*begin == '+' || *begin == '-')) {
        negative = *begin == '-';
        ++begin;
    }
    Number value{};
    const std::from_chars_result parsed = std::from_chars(begin, end, value);
    if (parsed.ec == std::errc::result_out_of_range)
        value = std::numeric_limits<Number>::max();
    return negative ? -value : value;
}

int clampToInt(double value)
{
    if (value != value) // NaN
        return 0;
    return static_cast<int>(std::clamp(value, double(std::numeric_limits<int>::min()),
                                       double(std::numeric_limits<int>::max())));
}

} // namespace

int CompareArticleTexts(const QString& a, const QString& b, int column, bool ascending)
{
    const QString& first = ascending ? a : b;
    const QString& second = ascending ? b : a;
    switch (column) {
    case 0:
        return clampToInt(double(leadingNumber<qint64>(first)) - double(leadingNumber<qint64>(second)));
    case 1:
        // Truncated toward zero, as the difference in hundredths.
        return clampToInt((leadingNumber<double>(first.chopped(qMin<qsizetype>(1, first.size())))
                           - leadingNumber<double>(second.chopped(qMin<qsizetype>(1, second.size()))))
                          * 100.0);
    default:
        return 0;
    }
}
