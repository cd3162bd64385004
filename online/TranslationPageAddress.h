#pragma once

#include <QString>

// Where Magic Rewrite finds its translation page, its service and its
// connectivity probe. The three are settings; empty ones take these
// defaults: our own page shipped in the program folder (translate.html),
// which reaches the service whose address it carries in its query, and a
// probe of that service (or of the home of a page of the user's own).
struct TranslationPageAddress
{
    QString page;  // the address in front of the "#auto|xx|" fragment
    QString probe; // asked before a run; empty: nothing to ask
};

// Whether the settings leave the program to start its own service: neither
// a page nor a service of the user's own.
bool NeedsOwnService(const QString& pageSetting, const QString& serviceSetting);

// The addresses of a run. serviceAddress is the service setting or the
// address of the program's own service.
TranslationPageAddress ResolveTranslationPage(const QString& pageSetting, const QString& serviceAddress,
                                              const QString& probeSetting, const QString& programFolder);

// The page address with the fragment for a target language: "#auto|xx|".
QString TranslationTarget(const QString& page, const QString& language);
