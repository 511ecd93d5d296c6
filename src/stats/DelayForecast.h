#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

class DbSQLite;

// The delay forecast table: every number with its times drawn, its maximum, average and current delay, its break
// point (the whole-number mean of its delays that reach its average delay) and a rating of 0 to 5 stars of how
// close the current delay stands to the break point. Computed with two queries, whatever the number of rows.
namespace DelayForecast {

// The options of the window, in the order of their clauses below.
enum class Order { Numero, NumUscite, RitMassimo, RitMedio, RitAttuale };
enum class Filter { Nessuno, Rottura, Medio, Massimo };

// The query's clauses ("order by NUM_USCITE desc", "where RIT_ATTUALE >= RIT_MEDIO", "" for no filter).
QString orderClause(Order order);
QString filterClause(Filter filter);

// The rating by the distance between the current delay and the break point, in either direction: 0 to 5 gives 5
// stars, 6 to 10 four, 11 to 15 three, 16 to 20 two, 21 to 30 one, more none.
int ratingForGap(qint64 gap);

// One row of the grid: "Numero", "Numero Uscite", "Ritardo Massimo", "Ritardo Medio", "Punto di Rottura",
// "Ritardo Attuale", "Valutazione". A value the archive does not have (the delays of a number never drawn) is an
// empty text, and such a number has no rating (0).
using Row = QStringList;

// The rows under the filter, in the order; with Filter::Rottura only the numbers whose current delay reaches
// their break point. Empty when no number passes. Nothing when a query fails (logged by the query). Runs on the
// calling thread, on the given connection.
std::optional<std::vector<Row>> compute(DbSQLite& db, Filter filter, Order order);

} // namespace DelayForecast
