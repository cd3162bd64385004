#include "updater/StatusText.h"

#include <gtest/gtest.h>

TEST(StatusText, NameLists)
{
    const QStringList names{"a", "b", "c", "d"};
    const struct
    {
        qsizetype shown;
        const char* list;
    } cases[] = {
        {4, "a, b, c, d"},   {9, "a, b, c, d"},   {3, "a, b, c and 1 more"},
        {1, "a and 3 more"}, {0, "a and 3 more"}, // something always comes before "and N more"
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameList(names, c.shown), QLatin1String(c.list)) << c.shown;
    EXPECT_EQ(NameList({}, 2), QString());
}

TEST(StatusText, FullTextFillsEveryPartOnce)
{
    StatusText status(QStringLiteral("%1 was refused for %2: %3."));
    status.arg(QStringLiteral("50%1 off.zip")).arg(QStringLiteral("%2")).argNames({"../a", "../b"});
    EXPECT_EQ(status.full(), QStringLiteral("50%1 off.zip was refused for %2: ../a, ../b."));
    EXPECT_EQ(StatusText(QStringLiteral("100% done")).full(), QStringLiteral("100% done"));
}

// The predicate stands for the status line: here a number of characters.
TEST(StatusText, ShortenedUntilItFits)
{
    const auto within = [](qsizetype size) { return [size](const QString& text) { return text.size() <= size; }; };
    StatusText refused(QStringLiteral("%1 was refused: %2. Put back."));
    refused.arg(QStringLiteral("Quillora.zip")).argNames({"../one", "../two", "../three", "../four"});

    // The most names that fit, then "and N more" for the others.
    const struct
    {
        qsizetype room;
        const char* shown;
    } cases[] = {
        {200, "Quillora.zip was refused: ../one, ../two, ../three, ../four. Put back."},
        {70, "Quillora.zip was refused: ../one, ../two, ../three, ../four. Put back."},
        {69, "Quillora.zip was refused: ../one, ../two and 2 more. Put back."},
        {61, "Quillora.zip was refused: ../one and 3 more. Put back."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FittedStatus(refused, within(c.room)), QLatin1String(c.shown)) << c.room;

    // Long parts are cut in their middle, the longest first, keeping both ends.
    const QString longName = QStringLiteral("Quillora-") + QString(300, u'x') + QStringLiteral(".zip");
    StatusText notArchive(QStringLiteral("%1 is no readable zip archive."));
    notArchive.arg(longName);
    const QString cut = FittedStatus(notArchive, within(60));
    EXPECT_LE(cut.size(), 60) << cut.toStdString();
    EXPECT_TRUE(cut.startsWith(QStringLiteral("Quillora-x"))) << cut.toStdString();
    EXPECT_TRUE(cut.endsWith(QStringLiteral("x.zip is no readable zip archive."))) << cut.toStdString();
    EXPECT_TRUE(cut.contains(QChar(0x2026))) << cut.toStdString();

    // Names are cut as well once a single one is left.
    StatusText oneLongName(QStringLiteral("Refused: %1."));
    oneLongName.argNames({QString(400, u'n'), QStringLiteral("b")});
    const QString names = FittedStatus(oneLongName, within(50));
    EXPECT_LE(names.size(), 50) << names.toStdString();
    EXPECT_TRUE(names.endsWith(QStringLiteral("n and 1 more."))) << names.toStdString();

    // What cannot fit ends at its shortest form rather than looping.
    const QString shortest = FittedStatus(refused, within(5));
    EXPECT_TRUE(shortest.startsWith(QStringLiteral("Quillora.zip was refused: ../one and 3 more")))
        << shortest.toStdString();
}
