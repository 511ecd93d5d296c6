#pragma once

#include <memory>

#include "data/userDBSavedColumns.h"
#include "platform/ListGridModel.h"
#include "saved/Verification.h"

// The rows of the column grid computed when they are shown: row k is the column at index k of the selected
// system, its column number followed by "°" and its five numbers as the database gives them (a text as written, a
// NULL empty), and its hits and extra hits once a verification has written them (empty before). Holds no object per
// row, so a system of millions of columns shows at once. Main thread only.
class SavedColumnsSource final : public ListGridRowSource {
public:
    // The outcome is read when a row is shown: the page verifies into it and repaints the grid.
    SavedColumnsSource(std::shared_ptr<const userDB::SavedColumns> columns,
                       std::shared_ptr<const Verification::Outcome> outcome);

    int rowCount() const override;
    QString cell(int row, int column) const override;

private:
    std::shared_ptr<const userDB::SavedColumns> m_columns;
    std::shared_ptr<const Verification::Outcome> m_outcome;
};
