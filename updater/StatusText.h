#pragma once

#include <QFont>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

// A status line's text: a fixed English pattern with the parts that come
// from outside (pack names, error texts, entry names). The parts are what
// gets shortened when the whole does not fit the status line.
struct StatusPart
{
    QString text;
    QStringList names; // when not empty, the part is this list of names (text unused)
};

struct StatusText
{
    QString pattern; // "%1", "%2", ... stand for the parts in order
    QList<StatusPart> parts;

    StatusText() = default;
    // A fixed text, to which arg and argNames add the parts.
    explicit StatusText(QString fixed)
        : pattern(std::move(fixed))
    {}
    // The same from one of the fixed English texts (UpdateTexts.h).
    explicit StatusText(const char* fixed)
        : pattern(QString::fromLatin1(fixed))
    {}

    StatusText& arg(const QString& text);
    StatusText& argNames(const QStringList& names);

    bool isEmpty() const { return pattern.isEmpty(); }
    // The whole text, nothing shortened.
    QString full() const;
};

// "a, b, c" with the first shown names, then " and N more" for the rest.
QString NameList(const QStringList& names, qsizetype shown);

// The longest form of status that fits: every name and part whole; else
// fewer names of each list (at least one) with "and N more"; else the
// longest part cut in its middle with "…", again and again, down to a few
// characters a part. The last form when nothing fits.
QString FittedStatus(const StatusText& status, const std::function<bool(const QString&)>& fits);

// Whether text fits a status line of room in font, as a fitted caption of
// that room draws it (smaller or wrapped as needed), on at most two lines.
bool StatusLineFits(const QFont& font, const QSize& room, const QString& text);
inline constexpr int kMaxStatusLines = 2;
