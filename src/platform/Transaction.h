#pragma once

#include <QString>

class Database;

// Makes the statements run on a database while it lives all-or-nothing: they last only when commit() succeeds,
// and are rolled back when the transaction ends without it. Transactions nest (inner ones are savepoints).
// Database::commit() calls made inside do nothing, so statement builders that commit after each statement can
// run inside one. Use it on one thread.
class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // False when the transaction could not begin (the database's error tells why); commit() then fails too.
    bool isActive() const { return m_active; }
    // Makes the work last. False (and rolled back) when it cannot be committed.
    [[nodiscard]] bool commit();
    // Undoes the work now.
    void rollback();

private:
    bool run(const QString& sql);
    bool sameOpen() const;

    Database& m_database;
    QString m_savepoint;
    quint64 m_openCount = 0;
    bool m_active = false;
};
