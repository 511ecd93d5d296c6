#pragma once

#include "printing/PrintColumns.h"

// The columns of a saved system read from the user database (userDB::uDB) in ascending column number, one page at
// a time: a page that follows the one read before continues after its last column through the index, so reading a
// whole system costs one pass however many pages it fills.
class PrintColumnsFromDatabase final : public PrintColumns {
public:
    explicit PrintColumnsFromDatabase(qint64 idSistema);

    qint64 count() override;
    bool read(qint64 from, qint64 max, std::vector<ClsColonna>& out) override;

private:
    QString pageSql(qint64 from, qint64 max) const;

    qint64 m_idSistema;
    // Where the last page ended: the position after it and the column number and row identifier of its last column.
    qint64 m_nextPosition = -1;
    qint64 m_lastColumnNumber = 0;
    qint64 m_lastRowId = 0;
};
