// The library the build put into the program folder.
#include "platform/db/Connection.h"
#include "platform/db/DatabasePassword.h"
#include "platform/db/Recordset.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {
const QString kProgramDir = QStringLiteral(QUILLORA_PROGRAM_DIR);
}

TEST(ProgramFolderLibrary, KeyedWithItsPasswordFileAndPlainCopyOpensWithoutKey)
{
    const auto password = ReadDatabasePassword(DatabasePasswordFile(kProgramDir));
    // The password comes from the program folder's password file; an empty optional stops the test
    // here, before it is dereferenced below.
    ASSERT_TRUE(password.has_value());
    EXPECT_EQ(password->size(), 16);
    // The password file must not be readable by other users, so the ReadOther permission bit has
    // to be clear.
    EXPECT_FALSE(QFileInfo(DatabasePasswordFile(kProgramDir)).permissions() & QFileDevice::ReadOther);

    const QString library = kProgramDir + QStringLiteral("/SysFuns.dll");
    Connection keyed;
    keyed.openFile(library, *password);
    const Recordset count(keyed, QStringLiteral("SELECT count(*) AS n FROM R"));
    // value_or(0) turns a missing count into a failed over-1000 check rather than a crash.
    EXPECT_GT(count.number(QStringLiteral("n")).value_or(0), 1000);

    Connection wrong;
    try {
        // Opening with any other key must throw DbError, and reaching FAIL means the key was
        // accepted.
        wrong.openFile(library, QStringLiteral("Fog Owl Mug Tern"));
        FAIL() << "wrong key accepted";
    } catch (const DbError& error) {
        EXPECT_EQ(error.text(), QStringLiteral("file is encrypted or is not a database"));
    }

    Connection plain;
    // The unkeyed copy opens with an empty password.
    plain.openFile(kProgramDir + QStringLiteral("/SysFunsSource.db"), QString());
    const Recordset row(plain, QStringLiteral("SELECT Synonyms FROM T WHERE Words = ?1 AND Type = 'verb'"),
                        {QStringLiteral("take on")});
    ASSERT_FALSE(row.atEnd());
    // Its first sense's lemmas, the one the corpus used most ("take") first.
    const QStringList synonyms = row.text(QStringLiteral("Synonyms")).value_or(QString()).split(QLatin1Char(','));
    EXPECT_TRUE(synonyms.mid(0, 3).contains(QStringLiteral("assume"))) << synonyms.join(QLatin1Char(',')).toStdString();
}
