#pragma once

#include "data/userDBSavedColumns.h"
#include "saved/ColumnsLoad.h"

// Reads the columns of one saved system for the page, a large one on a worker (see ColumnsLoad). Create, watch and
// destroy on the main thread.
class SystemColumnsLoad : public ColumnsLoad<userDB::SavedColumns> {
public:
    // Starts reading the columns of the system as stored, however many there are. The rows stored decide where,
    // counted up to the worker's threshold on the calling thread; headerColumns, the header's column count, sizes
    // the read unless the rows stored belie it.
    SystemColumnsLoad(qint64 idSistema, qint64 headerColumns);

    qint64 idSistema() const { return m_idSistema; }

private:
    SystemColumnsLoad(qint64 idSistema, qint64 headerColumns, qint64 rowsStored);

    qint64 m_idSistema;
};
