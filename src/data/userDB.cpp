#include "data/userDB.h"

#include "data/DbSQLite.h"

namespace userDB {

std::unique_ptr<DbSQLite> uDB;

} // namespace userDB
