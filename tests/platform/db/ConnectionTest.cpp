/*
 * Tests for Connection and Recordset against an encrypted file that each fixture builds: parsing
 * the connection string, opening with a wrong, empty or right key, creating files, reading rows by
 * column name, carrying provider error text, and the StrComp SQL function. The fixture writes the
 * file through openFile with creation allowed, and each test then reopens it through a connection
 * string as the program would.
 */
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kKey = QStringLiteral("Fog Owl Mug Tern");

class ConnectionFile : public ::testing::Test
{
protected:
    // openFile with true creates the keyed file. The table sorts Words without regard to case. It
    // gets two rows: ss 1 holds quotes in its word and a synonym that starts with NUL, and ss 2
    // holds a null synonym. execute returns the number of rows it changed, which is 2 here.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Connection db;
        db.openFile(keyed, kKey, true);
        db.execute(QStringLiteral("PRAGMA encoding = 'UTF-16le'"));
        db.execute(QStringLiteral("CREATE TABLE A (ss INTEGER PRIMARY KEY, Words TEXT COLLATE NOCASE, Synonyms TEXT)"));
        EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO A (Words, Synonyms) VALUES (?1, ?2), (?3, ?4)"),
                             {QStringLiteral("a \"quoted\" 'word'"), QString(QChar(0)) + QStringLiteral("x"),
                              QStringLiteral("alone"), QVariant()}),
                  2);
    }
    // Only Data Source and the password are read from this string; the other keys are there to
    // match the full format that parseConnectionString must skip.
    QString connectionString(const QString& password) const
    {
        return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=") + keyed +
            QStringLiteral(";Jet OLEDB:DataBase Password=") + password + QStringLiteral(";Mode=Share Deny None");
    }

    QTemporaryDir dir;
    // keyed is built from dir, so dir must stay declared above it; members are initialised in the
    // order they are declared.
    const QString keyed = dir.filePath(QStringLiteral("keyed.db"));
};

} // namespace

TEST(ConnectionString, ReadsDataSourceAndPasswordAndIgnoresTheRest)
{
    const Connection::Settings plain = Connection::parseConnectionString(
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=/opt/q/SysFuns.dll;"
                       "Jet OLEDB:DataBase Password=Fog Owl Mug Tern;Mode=Share Deny None"));
    EXPECT_EQ(plain.dataSource, QStringLiteral("/opt/q/SysFuns.dll"));
    EXPECT_EQ(plain.password, QStringLiteral("Fog Owl Mug Tern"));

    const Connection::Settings quoted = Connection::parseConnectionString(
        QStringLiteral("Data Source=\"/tmp/a;b.db\";Jet OLEDB:DataBase Password=;Mode=Share Deny None"));
    EXPECT_EQ(quoted.dataSource, QStringLiteral("/tmp/a;b.db"));
    EXPECT_TRUE(quoted.password.isEmpty());
}

TEST_F(ConnectionFile, WrongOrMissingKeyFailsAtOpenWithTheProviderText)
{
    // The first key differs from kKey in one letter. Both this key and the empty one must make
    // open throw with the provider's text and leave the connection closed.
    for (const QString& password : {QStringLiteral("Fog Owl Mug Tent"), QString()}) {
        Connection db;
        try {
            db.open(connectionString(password));
            FAIL() << "opened with " << password.toStdString();
        } catch (const DbError& error) {
            EXPECT_EQ(error.text(), QStringLiteral("file is encrypted or is not a database"));
        }
        EXPECT_FALSE(db.isOpen());
    }
    Connection db;
    db.open(connectionString(kKey));
    EXPECT_TRUE(db.isOpen());
}

TEST_F(ConnectionFile, MissingFileIsNotCreated)
{
    Connection db;
    // Without the create flag, openFile throws on a missing path and leaves no file behind.
    EXPECT_THROW(db.openFile(dir.filePath(QStringLiteral("missing.db")), kKey), DbError);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing.db"))));
}

TEST_F(ConnectionFile, RecordsetWalksRowsWithBoundValuesTextNumbersAndNull)
{
    Connection db;
    db.open(connectionString(kKey));
    // ?1 is bound to "none", which neither row holds, so both rows come back in ss order (1, then
    // 2).
    Recordset rs(db, QStringLiteral("SELECT ss, Words, Synonyms FROM A WHERE Words <> ?1 ORDER BY ss"),
                 {QStringLiteral("none")});
    ASSERT_FALSE(rs.atEnd());
    // Column lookup ignores case: "SS" finds ss and "words" finds Words.
    EXPECT_EQ(rs.number(QStringLiteral("SS")), 1);
    EXPECT_EQ(rs.text(QStringLiteral("words")), QStringLiteral("a \"quoted\" 'word'"));
    EXPECT_EQ(rs.text(QStringLiteral("Synonyms")), QString(QChar(0)) + QStringLiteral("x")); // NUL kept
    rs.moveNext();
    ASSERT_FALSE(rs.atEnd());
    // A null column gives an empty optional. An unknown column name throws, and so does moving
    // past the last row.
    EXPECT_FALSE(rs.text(QStringLiteral("Synonyms")).has_value());
    EXPECT_THROW(rs.text(QStringLiteral("Nope")), DbError);
    rs.moveNext();
    EXPECT_TRUE(rs.atEnd());
    EXPECT_THROW(rs.moveNext(), DbError);
}

TEST_F(ConnectionFile, StatementErrorsCarryTheProviderText)
{
    Connection db;
    db.open(connectionString(kKey));
    try {
        Recordset rs(db, QStringLiteral("SELECT * FROM Missing"));
        FAIL();
    } catch (const DbError& error) {
        EXPECT_EQ(error.text(), QStringLiteral("no such table: Missing"));
    }
    // ss 1 was already given to the first row that SetUp inserted, so this insert breaks the
    // primary key and throws.
    EXPECT_THROW(db.execute(QStringLiteral("INSERT INTO A (ss) VALUES (1)")), DbError); // key taken
}

TEST_F(ConnectionFile, StrCompComparesExactlyInModeZero)
{
    Connection db;
    db.open(connectionString(kKey));
    // Mode 0 compares exactly, so "Run" and "run" differ. Mode 1 folds case, so they are equal.
    // "Run" against "Rz" gives -1 because 'u' sorts before 'z'.
    Recordset rs(db,
                 QStringLiteral("SELECT StrComp(?1, ?2, 0) AS exact, StrComp(?1, ?2, 1) AS folded, "
                                "StrComp(?1, ?3, 0) AS less"),
                 {QStringLiteral("Run"), QStringLiteral("run"), QStringLiteral("Rz")});
    EXPECT_NE(rs.number(QStringLiteral("exact")), 0);
    EXPECT_EQ(rs.number(QStringLiteral("folded")), 0);
    EXPECT_EQ(rs.number(QStringLiteral("less")), -1);
}
