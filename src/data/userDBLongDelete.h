#pragma once

#include <QtGlobal>

#include "platform/BackgroundStep.h"

// The deletes that take seconds, of a saved system with its millions of columns or of a matrix with its rows, as the
// work of a page's background step.
namespace userDB {

// The work of deleting the saved system, or the matrix, with every row it holds: on a connection of its own to the
// user database, holding the file's writes as longWrite does, it counts the rows stored before deleting them, so that
// the progress runs over those rows whatever the page has read of them. The work fails at once, telling why, when
// the user database is not open. Make it on the main thread; it runs on the step's worker.
BackgroundStep::Work systemDeletion(qint64 idSistema);
BackgroundStep::Work matrixDeletion(qint64 idMatrice);

} // namespace userDB
