#include "engine/generation/ArticleList.h"

#include "engine/text/TextNumbers.h"

#include <QByteArray>

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

// The number at the start of text as the C library's atof reads it (white
// space, an optional sign, then the number), independent of the locale.
double leadingDouble(const QString& text)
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
    double value = 0;
    std::from_chars(begin, end, value); // out of range leaves 0
    return negative ? -value : value;
}

int clampToInt(double value)
{
    if (value != value) // NaN
        return 0;
    return static_cast<int>(
        std::clamp(value, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

} // namespace

int CompareArticleTexts(const QString& a, const QString& b, int column, bool ascending)
{
    const QString& first = ascending ? a : b;
    const QString& second = ascending ? b : a;
    switch (column) {
    case 0:
        return clampToInt(double(StringToInt(first)) - double(StringToInt(second)));
    case 1:
        // Truncated toward zero, as the difference in hundredths.
        return clampToInt((leadingDouble(first.chopped(qMin<qsizetype>(1, first.size()))) -
                           leadingDouble(second.chopped(qMin<qsizetype>(1, second.size())))) *
                          100.0);
    default:
        return 0;
    }
}
