#pragma once

#include "SchemaDatabase.h"
#include "platform/Log.h"
#include "platform/RecordSet.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <array>
#include <vector>

// A fresh archive as the module connection, with helpers that write literal rows straight into it.
class StatisticsTest : public ::testing::Test {
protected:
    // Runs fixture SQL on the archive file; the test fails when it does not run.
    void run(const QString& sql) { ASSERT_TRUE(archive.database().run(sql)); }

    // Stores draws in this order, with counters 1, 2, ...; each a day after the one before from 2024-01-01 at
    // 20:00:00. The last-sync row is left as it is.
    void addDraws(const std::vector<std::array<qint64, 5>>& draws);

    ArchiveInUse archive;
    Log::Capture log;
};

// The insert of one draw row with no extra numbers.
QString DrawInsert(qint64 anno, const QString& data, const QString& ora, const std::array<qint64, 5>& numbers,
                   qint64 counter);

// Every row of a record set as lists of values, from its current row to its end; empty for null.
std::vector<QVariantList> Rows(RecordSet* rs);
// The same rows sorted, for results whose order among equal sort keys is not fixed.
std::vector<QVariantList> SortedRows(RecordSet* rs);
