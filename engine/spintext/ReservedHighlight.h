#pragma once

#include <QString>
#include <QStringList>

// The reserved list as the highlighting walks it: items separated by ",",
// each verbatim (blanks included). A list that begins with "," gives no
// item; the walk stops at the first empty item, so "cat,,dog" gives "cat"
// only. A final "," changes nothing.
QStringList ReservedHighlightItems(const QString& list);
