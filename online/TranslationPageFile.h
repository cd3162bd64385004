#pragma once

#include <QString>
#include <QStringList>

// The translation page as a file of the program folder (or a file: address
// of the user's own): looked at before a run, so that a page that cannot
// work is reported at once instead of a run that waits for its time-out.

// The local file of the page setting: translate.html in the program folder
// when the setting is empty, the file of a "file:" address; empty for a page
// on the web.
QString LocalTranslationPageFile(const QString& pageSetting, const QString& programFolder);

// What is wrong with a page file, if anything.
struct TranslationPageFileFault
{
    enum Kind {
        None,
        Missing,    // no such file
        Unreadable, // reason: the system's
        NotThePage, // missingIds: the ids the page lacks of the three it needs
    };
    Kind kind = None;
    QString reason;
    QStringList missingIds;
};

// Reads the page file and looks for the elements that a run works:
// "source", "result_box" and "gt-submit".
TranslationPageFileFault CheckTranslationPageFile(const QString& file);

// Whether the markup holds an element with the id (id="x", id='x' or id=x).
bool PageHasElementId(const QString& markup, const QString& id);
