/*
 * Builds SQL text for algorithms and their ordered rules, one clause per list entry, and hands it
 * to DbStatement on the shared connection uDB. A rule is tied to its algorithm by AL02_ID_AL01 and
 * keeps its place in AL02_POS, which the reader sorts by and moveRule exchanges. The
 * single-statement functions each stand alone. insertRule, deleteAlgorithm and moveRule reuse them
 * through insertWithId and inOneTransaction, so that a new identifier is picked up after its
 * insert and paired writes succeed or fail together.
 */
#include "data/userDB.h"

#include "data/DbStatement.h"
#include "data/mDB.h"
#include "data/userDBTransaction.h"

#include <utility>

namespace userDB {

// A limit of 0 leaves the limit clause out and lists every algorithm. Any other value is applied
// after the sort, so a limit of 10 gives the first ten by name, not the ten oldest.
std::unique_ptr<RecordSet> GetRs_AL01(qint64 limit) {
    QStringList lines = {QStringLiteral("select *"), QStringLiteral("from AL01_ALGORITMI"),
                         QStringLiteral("order by AL01_NOME asc")};
    if (limit != 0) {
        lines.append(DbStatement::LimitLine(limit));
    }
    return DbStatement::Select(uDB.get(), DbStatement::Lines(lines));
}

// Sorts by identifier downwards and takes one row: with 3, 7 and 9 stored it gives 9. It is the
// highest identifier in the table, whichever code inserted that row.
qint64 GetRs_LastAL01() {
    const QString sql = DbStatement::Lines({QStringLiteral("select AL01_ID"), QStringLiteral("from AL01_ALGORITMI"),
                                            QStringLiteral("order by AL01_ID desc"), QStringLiteral("limit 1;")});
    return DbStatement::SelectNumber(uDB.get(), sql, QStringLiteral("AL01_ID"));
}

// AL01_ID is not in the column list, so the database assigns it, and the caller's const record
// does not learn it. The values become part of the statement's text, which is why each goes
// through the mDB helper for its kind.
bool Insert_AL01(const AL01_ALGORITMI& algoritmo) {
    const QString sql = DbStatement::Lines({QStringLiteral("insert into AL01_ALGORITMI"),
                                            QStringLiteral("(AL01_DATA, AL01_NOME, AL01_DESCR)"),
                                            QStringLiteral("values"),
                                            QStringLiteral("( ") + mDB::SqlDateFormat(algoritmo.AL01_DATA),
                                            QStringLiteral(", ") + mDB::SqlString(algoritmo.AL01_NOME),
                                            QStringLiteral(", ") + mDB::SqlString(algoritmo.AL01_DESCR),
                                            QStringLiteral(");")});
    return DbStatement::Execute(uDB.get(), sql, QStringLiteral("INSERT INTO AL01_ALGORITMI"));
}

// The statement names the algorithm's own row only. To remove an algorithm together with its
// rules, use deleteAlgorithm.
bool Delete_AL01(const AL01_ALGORITMI& algoritmo) {
    const QString sql = DbStatement::Lines({QStringLiteral("delete from AL01_ALGORITMI"),
                                            QStringLiteral("where AL01_ID = ") + QString::number(algoritmo.AL01_ID),
                                            QStringLiteral(";")});
    return DbStatement::Execute(uDB.get(), sql, QStringLiteral("DELETE AL01_ALGORITMI"));
}

// Rewrites date, name and description together, so the record must carry the values to keep as
// well as the changed one: a field left at its default replaces what was stored.
bool Update_AL01(const AL01_ALGORITMI& algoritmo) {
    const QString sql = DbStatement::Lines({QStringLiteral("update AL01_ALGORITMI"),
                                            QStringLiteral("set AL01_DATA = ") + mDB::SqlDateFormat(algoritmo.AL01_DATA),
                                            QStringLiteral(", AL01_NOME = ") + mDB::SqlString(algoritmo.AL01_NOME),
                                            QStringLiteral(", AL01_DESCR = ") + mDB::SqlString(algoritmo.AL01_DESCR),
                                            QStringLiteral("where AL01_ID = ") + mDB::SqlInteger(algoritmo.AL01_ID),
                                            QStringLiteral(";")});
    return DbStatement::Execute(uDB.get(), sql, QStringLiteral("update AL01_ALGORITMI"));
}

// Only AL01_ID is used of the algorithm passed in. The ascending order is what gives AL02_POS its
// meaning, since rows without an order by come in no guaranteed sequence.
std::unique_ptr<RecordSet> GetRs_AL02(const AL01_ALGORITMI& algoritmo) {
    const QString sql = DbStatement::Lines({QStringLiteral("select *"), QStringLiteral("from AL02_REGOLE"),
                                            QStringLiteral("where AL02_ID_AL01 = ") + mDB::SqlInteger(algoritmo.AL01_ID),
                                            QStringLiteral("order by AL02_POS asc"), QStringLiteral(";")});
    return DbStatement::Select(uDB.get(), sql);
}

qint64 GetRs_LastAL02() {
    const QString sql = DbStatement::Lines({QStringLiteral("select AL02_ID"), QStringLiteral("from AL02_REGOLE"),
                                            QStringLiteral("order by AL02_ID desc"), QStringLiteral("limit 1;")});
    return DbStatement::SelectNumber(uDB.get(), sql, QStringLiteral("AL02_ID"));
}

// The highest position comes first in the descending sort: rules at 1, 2 and 3 give 3. Since an
// algorithm without rules gives 0, adding 1 yields the next place in both cases. A failed read
// gives 0 as well, so 0 alone does not prove that the algorithm is empty.
double GetRs_LastPosAL02(qint64 idAlgoritmo) {
    const QString sql = DbStatement::Lines({QStringLiteral("select AL02_POS"), QStringLiteral("from AL02_REGOLE"),
                                            QStringLiteral("where AL02_ID_AL01 = ") + mDB::SqlInteger(idAlgoritmo),
                                            QStringLiteral("order by AL02_POS desc"), QStringLiteral("limit 1;")});
    return DbStatement::SelectPosition(uDB.get(), sql, QStringLiteral("AL02_POS"));
}

// The position is a double in memory but is written with no decimals, so rules are kept at whole
// places, unlike matrix rows, which keep five decimals. AL02_ID is left for the database to
// assign; insertRule is the variant that reports it back.
bool Insert_AL02(const AL02_REGOLE& regola) {
    using mDB::SqlInteger;
    const QString sql = DbStatement::Lines({QStringLiteral("insert into AL02_REGOLE"),
                                            QStringLiteral("(AL02_ID_AL01, AL02_POS, AL02_COMANDO, AL02_TIPO, AL02_DAL, AL02_AL)"),
                                            QStringLiteral("values"),
                                            QStringLiteral("( ") + SqlInteger(regola.AL02_ID_AL01),
                                            QStringLiteral(", ") + mDB::SqlDecimal(regola.AL02_POS, 0),
                                            QStringLiteral(", ") + SqlInteger(regola.AL02_COMANDO),
                                            QStringLiteral(", ") + SqlInteger(regola.AL02_TIPO),
                                            QStringLiteral(", ") + SqlInteger(regola.AL02_DAL),
                                            QStringLiteral(", ") + SqlInteger(regola.AL02_AL),
                                            QStringLiteral(");")});
    return DbStatement::Execute(uDB.get(), sql, QStringLiteral("INSERT INTO AL02_REGOLE"));
}

// The row is found by AL02_ID alone, and AL02_ID_AL01 is not in the set list: changing it in the
// record does not move the rule to another algorithm.
bool Update_AL02(const AL02_REGOLE& regola) {
    using mDB::SqlInteger;
    const QString sql = DbStatement::Lines({QStringLiteral("update AL02_REGOLE"),
                                            QStringLiteral("set AL02_POS = ") + mDB::SqlDecimal(regola.AL02_POS, 0),
                                            QStringLiteral(", AL02_COMANDO = ") + SqlInteger(regola.AL02_COMANDO),
                                            QStringLiteral(", AL02_TIPO = ") + SqlInteger(regola.AL02_TIPO),
                                            QStringLiteral(", AL02_DAL = ") + SqlInteger(regola.AL02_DAL),
                                            QStringLiteral(", AL02_AL = ") + SqlInteger(regola.AL02_AL),
                                            QStringLiteral("where AL02_ID = ") + SqlInteger(regola.AL02_ID),
                                            QStringLiteral(";")});
    return DbStatement::Execute(uDB.get(), sql, QStringLiteral("update AL02_REGOLE"));
}

// The argument's type picks the overload: an algorithm matches on the owner column and removes all
// its rules, a rule removes one row. Finding no rules is no SQL error, so deleteAlgorithm can go
// on to an algorithm that has none.
bool Delete_AL02(const AL01_ALGORITMI& algoritmo) {
    const QString sql = DbStatement::Lines({QStringLiteral("delete from AL02_REGOLE"),
                                            QStringLiteral("where AL02_ID_AL01 = ") + QString::number(algoritmo.AL01_ID),
                                            QStringLiteral(";")});
    return DbStatement::Execute(uDB.get(), sql, QStringLiteral("DELETE AL02_REGOLE con AL01_ID"));
}

bool Delete_AL02(const AL02_REGOLE& regola) {
    const QString sql = DbStatement::Lines({QStringLiteral("delete from AL02_REGOLE"),
                                            QStringLiteral("where AL02_ID = ") + QString::number(regola.AL02_ID),
                                            QStringLiteral(";")});
    return DbStatement::Execute(uDB.get(), sql, QStringLiteral("DELETE AL02_REGOLE con AL02_ID"));
}

// regola is captured by reference and its AL02_ID is handed over as the place for the new
// identifier. Insert_AL02 does not read AL02_ID, so a value left there from another row has no
// effect on the insert.
bool insertRule(AL02_REGOLE& regola) {
    return insertWithId([&regola] { return Insert_AL02(regola); }, regola.AL02_ID);
}

// Rules go before their algorithm, and && skips the second delete when the first fails. The false
// then makes inOneTransaction undo what was done, so no algorithm is left stripped of its rules.
bool deleteAlgorithm(const AL01_ALGORITMI& algoritmo) {
    return inOneTransaction(QStringLiteral("userDB.deleteAlgorithm"),
                            [&algoritmo] { return Delete_AL02(algoritmo) && Delete_AL01(algoritmo); });
}

// The swap is made on copies, so the caller's records keep their old positions and a displayed
// list must be read again. With the selected rule at 2 and its neighbour at 3, the selected one is
// written at 3 and the neighbour at 2.
bool moveRule(const AL02_REGOLE& selezionata, const AL02_REGOLE& vicina) {
    AL02_REGOLE spostata = selezionata;
    AL02_REGOLE scambiata = vicina;
    std::swap(spostata.AL02_POS, scambiata.AL02_POS);
    // After the first update both rows hold the same position. The transaction keeps that halfway
    // state from being stored if the second update fails.
    return inOneTransaction(QStringLiteral("userDB.moveRule"),
                            [&] { return Update_AL02(spostata) && Update_AL02(scambiata); });
}

} // namespace userDB
