#pragma once

#include <QStringList>

// While alive, records the text of every SQL statement run on any SQLite connection opened after its creation, as
// SQLite received it (each statement of a multi-statement text on its own). Tests compare the exact text that a
// statement builder writes. One at a time; create and destroy on the test's thread.
class StatementTrace {
public:
    StatementTrace();
    ~StatementTrace();
    StatementTrace(const StatementTrace&) = delete;
    StatementTrace& operator=(const StatementTrace&) = delete;

    // The statements recorded since the last call, oldest first.
    QStringList take();
};
