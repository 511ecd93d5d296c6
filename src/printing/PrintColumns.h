#pragma once

#include <QtGlobal>

#include <memory>
#include <vector>

#include "data/userDBSavedColumns.h"
#include "engine/ClsColonna.h"

// The columns a print draws, handed over a page at a time, so that a print of millions of columns holds only one
// page of them however long the system is. Read on the main thread, by one print at a time.
class PrintColumns {
public:
    virtual ~PrintColumns() = default;
    PrintColumns() = default;
    PrintColumns(const PrintColumns&) = delete;
    PrintColumns& operator=(const PrintColumns&) = delete;

    // How many columns there are; -1 when they cannot be counted (logged).
    virtual qint64 count() = 0;
    // Replaces out by the columns at positions from to from + max - 1 (from 0) that exist, in order: fewer at the
    // end, none past it. False when they cannot be read (logged); out is then empty.
    [[nodiscard]] virtual bool read(qint64 from, qint64 max, std::vector<ClsColonna>& out) = 0;
};

// The columns of a saved system already in memory, as the saved-systems page holds them; shared, not copied.
class PrintColumnsInMemory final : public PrintColumns {
public:
    explicit PrintColumnsInMemory(std::shared_ptr<const userDB::SavedColumns> columns);

    qint64 count() override;
    bool read(qint64 from, qint64 max, std::vector<ClsColonna>& out) override;

private:
    std::shared_ptr<const userDB::SavedColumns> m_columns;
};
