#pragma once

#include "platform/RecordSet.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class DbSQLite;

// The read-only statistics of the archive: rankings, numbers of the last draws, the archive view's aggregates,
// combination frequencies, outings per month, delays and companion numbers. Every function builds its SQL anew,
// runs it on the archive connection, keeps nothing between calls and never throws. Record sets belong to the
// caller and stand on their first row; "null" means the query failed (one line in the debug log) or found no row
// (nothing logged). Arrays are fresh on every call and empty on failure.
//
// Without a connection argument a function runs on the module connection mDB::DB. The functions that the
// statistics windows run on worker threads (pairs, triples, twins, the delay forecast and the companion numbers)
// also take a connection of the caller's, such as a worker's own read-only connection; any thread may call them,
// one connection being used by one statement at a time. The rankings take one as well, for tools that fill an
// archive of their own.
namespace mDB {

// --- Rankings of ST03_NUMBERS ---

// The delay ranking (ST03_NUMBER, ST03_LAST, ST03_LAST_ORA): latest outing oldest first, then time of day.
// At most n rows when n > 0, every row otherwise.
std::unique_ptr<RecordSet> GetRs_ST03_Ritardatari(qint64 n);
std::unique_ptr<RecordSet> GetRs_ST03_Ritardatari(qint64 n, DbSQLite& db);
// The frequency ranking (ST03_NUMBER, ST03_COUNT): most outings first. At most n rows when n > 0.
std::unique_ptr<RecordSet> GetRs_ST03_Frequenti(qint64 n);
std::unique_ptr<RecordSet> GetRs_ST03_Frequenti(qint64 n, DbSQLite& db);
// The numbers at ranks a to b (inclusive) of the delay ranking ordered by the date alone. SQLite's two-value limit
// decides the edges: b < a - 1 reads to the end of the ranking, a <= 0 starts at rank 1.
std::vector<qint64> GetRs_ST03_RitardatariDaA(qint64 a, qint64 b);
// The numbers at ranks a to b of the frequency ranking, with the same edges.
std::vector<qint64> GetRs_ST03_FrequentiDaA(qint64 a, qint64 b);

// --- Numbers of the last draws, for the algorithm rules ---

// The five numbers of each draw a to b counted back from the newest (year, then date, descending), draw by
// draw, repeats kept.
std::vector<qint64> GetRs_UltimeEstrazioniDaA(qint64 a, qint64 b);
// The numbers standing now at the delay ranks that the numbers of the draws a to b held when they were stored,
// in rank order, each once.
std::vector<qint64> GetRs_UltimeEstrazioniPosRitardoDaA(qint64 a, qint64 b);
// The same with the frequency ranks.
std::vector<qint64> GetRs_UltimeEstrazioniPosFrequenzaDaA(qint64 a, qint64 b);

// --- Aggregates of the archive view ---

// Block patterns of eleven (ES04_01_11 .. ES04_45_55, VOLTE), most frequent first.
std::unique_ptr<RecordSet> GetRs_Gruppi11();
// One row GRP1 .. GRP5: the numbers drawn in each block of eleven over all draws (NULL without draws).
std::unique_ptr<RecordSet> GetRs_Gruppi11Tot();
// Rows (TIPO, VALORE) "Max", "Media", "Min." of the draw sums, in this order.
std::unique_ptr<RecordSet> GetRs_MediaSomme();
// Rows (tipo, VALORE real) "Dispari", "Pari": the average odd and even count of a draw, in this order.
std::unique_ptr<RecordSet> GetRs_PariDispari();
// Rows (TIPO, VALORE real) "Max", "Media", "Min." of the average distances, in this order.
std::unique_ptr<RecordSet> GetRs_Distanze();

// --- Combination frequencies (key lists shipped with the archive) ---

// Rows (Assieme, TotVolte): every key of the list that some draw contains, with the number of such draws, most
// frequent first (ties in no set order). A key listed twice counts twice; a key in any other form than the
// drawn numbers ascending, in plain decimal, joined by "-" never counts; the extra numbers never count.
std::unique_ptr<RecordSet> GetRs_StatsFreqAmbi();
std::unique_ptr<RecordSet> GetRs_StatsFreqAmbi(DbSQLite& db);
std::unique_ptr<RecordSet> GetRs_StatsFreqTerni();
std::unique_ptr<RecordSet> GetRs_StatsFreqTerni(DbSQLite& db);
// Single twins: a draw counts once for a twin when any of its five numbers equals it.
std::unique_ptr<RecordSet> GetRs_StatsFreqGemelli1();
std::unique_ptr<RecordSet> GetRs_StatsFreqGemelli1(DbSQLite& db);
std::unique_ptr<RecordSet> GetRs_StatsFreqGemelli2();
std::unique_ptr<RecordSet> GetRs_StatsFreqGemelli2(DbSQLite& db);
std::unique_ptr<RecordSet> GetRs_StatsFreqGemelli3();
std::unique_ptr<RecordSet> GetRs_StatsFreqGemelli3(DbSQLite& db);

// --- Outings per month ---

// Rows (ANNO, MESE "01".."12", TOTALI) for the months of the year in which some draw holds n, months ascending.
std::unique_ptr<RecordSet> GetRs_ESXX_SumAnnoMesi(qint64 anno, qint64 n);

// --- Delays ---

// Every column of the outing delays that the clause selects. The clause is added unchanged: callers pass fixed
// text of the program only (plus numbers they write themselves), never text from outside.
std::unique_ptr<RecordSet> GetRs_ST05(const QString& clause);
// How many outing delays n has; 0 when none or on failure.
qint64 GetRs_ST05_TotUscite(qint64 n);
// The largest outing delay of n; 0 when none or on failure.
qint64 GetRs_ST05_MaxValore(qint64 n);
// The mean of the outing delays of n that are at least minimo, fraction dropped; 0 when none or on failure.
// With minimo 0 it is the average delay, with the average delay the break point.
qint64 GetRs_ST05_ValoreMedio(qint64 n, qint64 minimo);
// The draws stored since the newest draw that holds n (0 when it is in the last one); -1 when no draw holds n
// or the query fails (nothing logged).
qint64 GetRs_ST05_RitardoAttuale(qint64 n);
// For each number given with its minimum, in one query, the value GetRs_ST05_ValoreMedio gives (NUMERO, ROTTURA):
// with the number's average delay as the minimum, its break point. ROTTURA is NULL for a number without a delay
// at or above its minimum. Null for an empty list.
std::unique_ptr<RecordSet> GetRs_ST05_PuntiDiRottura(const std::vector<std::pair<qint64, qint64>>& minimi,
                                                     DbSQLite& db);
// The delay forecast (NUMERO, NUM_USCITE, RIT_MASSIMO, RIT_MEDIO, ROTTURA always 0, RIT_ATTUALE), one row per
// number of ST03_NUMBERS, filtered and ordered by the two clauses, each added as a line when not empty. The
// clauses are fixed text of the forecast window, never text from outside.
std::unique_ptr<RecordSet> GetRsPronosticoRitardi(const QString& filtro, const QString& ordine);
std::unique_ptr<RecordSet> GetRsPronosticoRitardi(const QString& filtro, const QString& ordine, DbSQLite& db);

// --- Companion numbers ---

// For the draws that hold n, the five numbers that came out most often in the draw stored just before each:
// element 0 is 0, elements 1 to 5 the companions (highest count first, the lower number among equals; 0 where no
// number is left), element 6 the sum of their counts. Seven zeros when no draw holds n or the query fails.
std::array<qint64, 7> GetNumeriSimpatici(qint64 n);
std::array<qint64, 7> GetNumeriSimpatici(qint64 n, DbSQLite& db);
// The same, but nothing when the query fails (one line in the debug log), so that a caller can tell a failure from
// a number without companions.
std::optional<std::array<qint64, 7>> TryGetNumeriSimpatici(qint64 n, DbSQLite& db);

} // namespace mDB
