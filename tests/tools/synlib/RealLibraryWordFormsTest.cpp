// Word forms read from the library the build put into the program folder.
#include "ProgramFolderStore.h"
#include "engine/wordforms/WordFormAnalysis.h"

#include <gtest/gtest.h>

namespace {

const QString kProgramDir = QStringLiteral(QUILLORA_PROGRAM_DIR);

// Whether a FormInfo "tags:bases" holds the reading tag:base.
bool HasReading(const QString& formInfo, const QString& tag, const QString& base)
{
    const qsizetype colon = formInfo.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    const QStringList tags = formInfo.left(colon).split(QLatin1Char('|'));
    const QStringList bases = formInfo.mid(colon + 1).split(QLatin1Char('|'));
    for (qsizetype i = 0; i < std::min(tags.size(), bases.size()); ++i) {
        if (tags[i] == tag && bases[i] == base)
            return true;
    }
    return false;
}

} // namespace

TEST(RealLibraryWordForms, ProgramFolderLibraryReadsTheWorkedForms)
{
    ProgramFolderStore library(kProgramDir);
    SynonymStore& store = library.store();

    EXPECT_EQ(AnalyzeWordFormFrom(store, QStringLiteral("was")).toStdString(), "sp:be");
    const QString went = AnalyzeWordFormFrom(store, QStringLiteral("went"));
    EXPECT_TRUE(HasReading(went, QStringLiteral("sp"), QStringLiteral("go"))) << went.toStdString();
    EXPECT_EQ(AnalyzeWordFormFrom(store, QStringLiteral("cities")).toStdString(), "pl:city");
    // building is an entry of its own (a noun used more than its share of
    // the verb), and an entry stops before the suffix rules; the noun making
    // is used less than the verb's -ing form, so the library leaves it out
    // and making reads as make + -ing, as raking does.
    EXPECT_EQ(AnalyzeWordFormFrom(store, QStringLiteral("building")).toStdString(), "");
    EXPECT_EQ(AnalyzeWordFormFrom(store, QStringLiteral("making")).toStdString(), "ip:make");
    EXPECT_EQ(AnalyzeWordFormFrom(store, QStringLiteral("raking")).toStdString(), "ip:rake");
}
