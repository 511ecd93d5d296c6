#pragma once

#include "SchemaDatabase.h"

#include "data/userDB.h"
#include "platform/Log.h"
#include "platform/RecordSet.h"

#include <gtest/gtest.h>

// A user database built from the schema, made the connection userDB::uDB for the test and emptied afterwards; the
// debug log is captured from the start.
class UserDBTest : public ::testing::Test {
protected:
    UserDBTest() { userDB::uDB = user.connect(); }
    ~UserDBTest() override { userDB::uDB.reset(); }

    // The integer of one column of the first row of a fixture query read on a connection of its own.
    qint64 number(const QString& sql) const {
        auto db = user.connect();
        auto rs = db->select(sql);
        return rs && rs->rowCount() > 0 ? rs->idxField(1)->integerValue() : -1;
    }
    // The text form of one column of the first row, as SQLite itself writes it.
    QString text(const QString& sql) const {
        auto db = user.connect();
        auto rs = db->select(sql);
        return rs && rs->rowCount() > 0 ? rs->idxField(1)->stringValue() : QStringLiteral("<no row>");
    }

    SchemaDatabase user{SchemaDatabase::Kind::User};
    Log::Capture log;
};
