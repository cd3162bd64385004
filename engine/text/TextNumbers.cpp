/*
 * Reads a leading signed decimal number like atoi, but saturates instead of overflowing. Digits
 * accumulate as a negative value, and positive input is negated only at the end.
 */
#include "engine/text/TextNumbers.h"

#include <limits>

namespace {

bool isCSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

} // namespace

int StringToInt(const QString& text)
{
    qsizetype i = 0;
    const qsizetype size = text.size();
    while (i < size && isCSpace(text[i].unicode()))
        ++i;
    bool negative = false;
    if (i < size && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Accumulate as a negative number so that INT_MIN fits.
    constexpr long long lowest = std::numeric_limits<int>::min();
    long long value = 0;
    for (; i < size && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 - (text[i].unicode() - u'0');
        // A negative run longer than int stops at INT_MIN, and any further digits are ignored.
        if (value < lowest) {
            value = lowest;
            break;
        }
    }
    if (negative)
        return static_cast<int>(value);
    // A positive "2147483648" accumulates to INT_MIN, which is below -INT_MAX, so it returns
    // INT_MAX.
    return value < -std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(-value);
}
