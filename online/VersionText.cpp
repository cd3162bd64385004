/*
 * Compares dotted version texts by number. CompareVersions parses both sides with ParseVersion,
 * which splits on dots and rejects zero or more than four fields or a field with a non-digit. The
 * fields go into a four-slot array whose missing slots stay 0, and the slots are compared from the
 * left.
 */
#include "online/VersionText.h"

#include <array>
#include <optional>

namespace {

constexpr int kVersionFields = 4;
constexpr int kMalformedA = -21;
constexpr int kMalformedB = -22;

using VersionNumbers = std::array<quint64, kVersionFields>;

// A field's digits as a number; a field too long for 64 bits saturates, so
// such fields still compare by size without wrapping.
quint64 FieldNumber(const QString& digits)
{
    // Up to this bound, value * 10 + 9 still fits in 64 bits; past it the field is read as the
    // largest value.
    constexpr quint64 kLimit = ~quint64(0) / 10 - 9;
    quint64 value = 0;
    for (const QChar c : digits) {
        if (value > kLimit)
            return ~quint64(0);
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

std::optional<VersionNumbers> ParseVersion(const QString& version)
{
    const QStringList fields = SplitVersionFields(version);
    if (fields.isEmpty() || fields.size() > kVersionFields)
        return std::nullopt;
    VersionNumbers numbers{};
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (!IsAllDigits(fields[i]))
            return std::nullopt;
        numbers[i] = FieldNumber(fields[i]);
    }
    return numbers;
}

} // namespace

bool IsAllDigits(const QString& text)
{
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

QStringList SplitVersionFields(const QString& version)
{
    return version.split(u'.', Qt::SkipEmptyParts);
}

int CompareVersions(const QString& a, const QString& b)
{
    // a is parsed first, so when both are malformed the result is kMalformedA.
    const std::optional<VersionNumbers> first = ParseVersion(a);
    if (!first)
        return kMalformedA;
    const std::optional<VersionNumbers> second = ParseVersion(b);
    if (!second)
        return kMalformedB;
    for (int i = 0; i < kVersionFields; ++i) {
        // "1.10" against "1.9" gives 10 against 9 in the second slot, so 1.
        if ((*first)[i] != (*second)[i])
            return (*first)[i] > (*second)[i] ? 1 : -1;
    }
    return 0;
}
