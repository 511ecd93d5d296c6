#pragma once

#include "data/userDBSavedColumns.h"
#include "saved/ColumnsLoad.h"

// Reads the columns of one saved system for the page, a large one on a worker (see ColumnsLoad). Create, watch and
// destroy on the main thread.
class SystemColumnsLoad : public ColumnsLoad<userDB::SavedColumns> {
public:
    // Starts reading the columns of the system; expectedColumns (the header's column count) decides where. The
    // columns are read as stored, however many there are.
    SystemColumnsLoad(qint64 idSistema, qint64 expectedColumns);

    qint64 idSistema() const { return m_idSistema; }

private:
    qint64 m_idSistema;
};
