#pragma once

class Connection;

// One transaction on a connection: begun by the constructor, made durable
// by commit(); a transaction still open when it goes (an exception, an
// early return) is rolled back, so the file keeps its state from before.
class Transaction
{
public:
    explicit Transaction(Connection& connection); // throws DbError
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit(); // throws DbError; the transaction is then rolled back

private:
    Connection& m_connection;
    bool m_open = true;
};
