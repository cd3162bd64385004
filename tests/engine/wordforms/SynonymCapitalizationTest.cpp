/*
 * Drives CapitalizeSynonymText over a table of inputs, where each row says whether the text is a
 * plain comma list or a record of <tag> groups and gives the text expected after the call edits it
 * in place.
 */
#include "engine/wordforms/SynonymCapitalization.h"

#include <gtest/gtest.h>

TEST(CapitalizeSynonymText, PlainListsAndRecords)
{
    const struct
    {
        const char16_t* in;
        bool plainList;
        const char16_t* out;
    } cases[] = {
        {u"big,large,huge", true, u"Big,Large,Huge"},
        {u"big,,large,2nd,\u00e9lan,Vast", true, u"Big,,Large,2nd,\u00e9lan,Vast"},
        {u",big,large", true, u",big,large"},
        {u"big,", true, u"Big,"},
        {u"", true, u""},
        {u"<adj>big,large<noun>size", false, u"<adj>Big,Large<noun>Size"},
        {u"<adj>big,2nd,large", false, u"<adj>Big,2nd,large"},
        {u"<All>(blank),big,large<adj>big", false, u"<All>(blank),Big,Large<adj>big"},
        {u"<adj>big<noun>size", false, u"<adj>Big<noun>Size"},
        {u"<adj>\u00e9lan<noun>size,it", false, u"<adj>\u00e9lan<noun>size,It"},
    };
    for (const auto& c : cases) {
        QString text = QString::fromUtf16(c.in);
        CapitalizeSynonymText(text, c.plainList);
        // The input is streamed from the row because text has already been overwritten when the
        // expectation fails.
        EXPECT_EQ(text, QString::fromUtf16(c.out)) << QString::fromUtf16(c.in).toStdString();
    }
}
