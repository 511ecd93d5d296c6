// How many draws contain each combination of a key list: pairs, triples, twins, pairs and triples of twins.
//
// A key matches a draw when it equals the text of some two or three of the draw's numbers, in position order,
// joined by "-". Meeting every key with every draw in SQL and building that text up to ten times per meeting is
// slow on a large archive, so the draws are read once and counted in memory: each drawn value becomes a small
// code (equal codes exactly when SQLite writes equal text) and adds one to every distinct tuple of codes that its
// choices of positions give. A key written the plain way ("7-23") is then read as its tuple; only for a key in any
// other form are the tuples turned into text and compared. The counts are those of the comparison of texts:
// - a draw counts once for a text even when several choices of positions give it (a number stored twice);
// - a key listed twice meets every tuple twice, so its row has twice the count;
// - a key in any other form than that text (leading zeros, blanks, the larger number first) meets no tuple;
// - a NULL number makes the text NULL, which meets no key; the extra numbers are never read.
#include "data/mDBStatistics.h"

#include <algorithm>
#include <array>
#include <optional>

#include <QByteArray>
#include <QHash>

#include "data/DbStatement.h"
#include "data/mDB.h"
#include "platform/Log.h"

namespace mDB {

namespace {

struct KeyList {
    QString table;
    QString column;
    int size;
    QString logPrefix;
};

const KeyList kPairs = {QStringLiteral("TB02_STATS_DOPPIE"), QStringLiteral("TB02_NUMS"), 2,
                        QStringLiteral("mDB.GetRs_StatsFreqAmbi - ")};
const KeyList kTriples = {QStringLiteral("TB03_STATS_TRIPLE"), QStringLiteral("TB03_NUMS"), 3,
                          QStringLiteral("mDB.GetRs_StatsFreqTerni - ")};
const KeyList kTwinPairs = {QStringLiteral("TB07_STATS_GEMELLI_2"), QStringLiteral("TB07_NUMS"), 2,
                            QStringLiteral("mDB.GetRs_StatsFreqGemelli2 - ")};
const KeyList kTwinTriples = {QStringLiteral("TB08_STATS_GEMELLI_3"), QStringLiteral("TB08_NUMS"), 3,
                              QStringLiteral("mDB.GetRs_StatsFreqGemelli3 - ")};

// Codes of drawn values: the integers 0 to 63 are their own codes, any other value gets the next free code on
// first sight. Two values have one code exactly when SQLite writes them as the same text.
class ValueCodes {
public:
    static constexpr int kSmall = 64;
    static constexpr int kNull = -1;

    ValueCodes() {
        for (int n = 0; n < kSmall; ++n) {
            codeOf(QByteArray::number(n));
        }
    }

    int integer(qint64 value) {
        return value >= 0 && value < kSmall ? static_cast<int>(value) : codeOf(QByteArray::number(value));
    }
    int codeOf(const QByteArray& text) {
        if (const auto it = m_codes.constFind(text); it != m_codes.cend()) {
            return it.value();
        }
        const int code = static_cast<int>(m_texts.size());
        m_codes.insert(text, code);
        m_texts.push_back(text);
        return code;
    }
    const QByteArray& text(int code) const { return m_texts[static_cast<size_t>(code)]; }

private:
    QHash<QByteArray, int> m_codes;
    std::vector<QByteArray> m_texts;
};

using Tuple = std::array<int, 3>;

// The choices of k positions (0-based) out of five, ascending, in the order 1-2, 1-3, ... or 1-2-3, 1-2-4, ...
std::vector<Tuple> positionChoices(int k) {
    std::vector<Tuple> choices;
    for (int a = 0; a < 5; ++a) {
        for (int b = a + 1; b < 5; ++b) {
            if (k == 2) {
                choices.push_back({a, b, 0});
                continue;
            }
            for (int c = b + 1; c < 5; ++c) {
                choices.push_back({a, b, c});
            }
        }
    }
    return choices;
}

// The numbers of a key in plain form: `size` numbers below 64, each without sign or leading zero, joined by "-"
// ("7-23"). Such a key is the text of exactly those small codes. None for a key in any other form.
std::optional<Tuple> plainNumbers(QStringView key, int size) {
    Tuple numbers{};
    int count = 0;
    int digits = 0;
    int value = 0;
    for (qsizetype i = 0; i <= key.size(); ++i) {
        const char16_t c = i < key.size() ? key[i].unicode() : u'-';
        if (c == u'-') {
            if (digits == 0 || count == size || value >= ValueCodes::kSmall) {
                return std::nullopt;
            }
            numbers[static_cast<size_t>(count++)] = value;
            digits = 0;
            value = 0;
        } else if (c >= u'0' && c <= u'9' && digits < 2 && !(digits == 1 && value == 0)) {
            value = value * 10 + (c - u'0');
            ++digits;
        } else {
            return std::nullopt;
        }
    }
    if (count != size) {
        return std::nullopt;
    }
    return numbers;
}

// How many draws give each text of k numbers. Tuples of small codes, nearly all of them, are counted in a flat
// table indexed by the codes (a count fits 32 bits: one per draw at most); any other tuple under its text.
class TupleCounts {
public:
    TupleCounts(int size, const ValueCodes& codes)
        : m_size(size), m_codes(codes), m_choices(positionChoices(size)),
          m_small(static_cast<size_t>(size == 2 ? 64 * 64 : 64 * 64 * 64), 0) {}

    void addDraw(const std::array<int, 5>& draw) {
        const bool repeats = hasRepeats(draw);
        std::array<Tuple, 10> seen{};
        size_t seenCount = 0;
        for (const Tuple& choice : m_choices) {
            const std::optional<Tuple> tuple = tupleAt(draw, choice);
            if (!tuple) {
                continue; // a NULL number makes the text NULL
            }
            if (repeats) {
                if (std::find(seen.begin(), seen.begin() + seenCount, *tuple) != seen.begin() + seenCount) {
                    continue;
                }
                seen[seenCount++] = *tuple;
            }
            count(*tuple);
        }
    }

    // The draws that gave the text of a key in plain form; none for a key in any other form.
    std::optional<qint64> drawsOfPlainKey(QStringView key) const {
        const std::optional<Tuple> numbers = plainNumbers(key, m_size);
        if (!numbers) {
            return std::nullopt;
        }
        size_t index = 0;
        for (int m = 0; m < m_size; ++m) {
            index = index * ValueCodes::kSmall + static_cast<size_t>((*numbers)[static_cast<size_t>(m)]);
        }
        return m_small[index];
    }

    // The draws of every text that some draw gave, for keys in any other form.
    QHash<QByteArray, qint64> drawsByText() const {
        QHash<QByteArray, qint64> draws = m_large;
        for (size_t index = 0; index < m_small.size(); ++index) {
            if (m_small[index] > 0) {
                draws.insert(text(smallTuple(index)), m_small[index]);
            }
        }
        return draws;
    }

private:
    static bool hasRepeats(const std::array<int, 5>& draw) {
        for (size_t i = 0; i < draw.size(); ++i) {
            if (std::find(draw.begin() + static_cast<long>(i) + 1, draw.end(), draw[i]) != draw.end()) {
                return true;
            }
        }
        return false;
    }

    std::optional<Tuple> tupleAt(const std::array<int, 5>& draw, const Tuple& choice) const {
        Tuple tuple{};
        for (int m = 0; m < m_size; ++m) {
            const int code = draw[static_cast<size_t>(choice[static_cast<size_t>(m)])];
            if (code == ValueCodes::kNull) {
                return std::nullopt;
            }
            tuple[static_cast<size_t>(m)] = code;
        }
        return tuple;
    }

    void count(const Tuple& tuple) {
        size_t index = 0;
        for (int m = 0; m < m_size; ++m) {
            const int code = tuple[static_cast<size_t>(m)];
            if (code >= ValueCodes::kSmall) {
                ++m_large[text(tuple)];
                return;
            }
            index = index * ValueCodes::kSmall + static_cast<size_t>(code);
        }
        ++m_small[index];
    }

    Tuple smallTuple(size_t index) const {
        Tuple tuple{};
        for (int m = m_size - 1; m >= 0; --m) {
            tuple[static_cast<size_t>(m)] = static_cast<int>(index % ValueCodes::kSmall);
            index /= ValueCodes::kSmall;
        }
        return tuple;
    }

    QByteArray text(const Tuple& tuple) const {
        QByteArray joined = m_codes.text(tuple[0]);
        for (int m = 1; m < m_size; ++m) {
            joined += '-';
            joined += m_codes.text(tuple[static_cast<size_t>(m)]);
        }
        return joined;
    }

    int m_size;
    const ValueCodes& m_codes;
    std::vector<Tuple> m_choices;
    std::vector<quint32> m_small;
    QHash<QByteArray, qint64> m_large;
};

// The keys of a list in the order of their first rows, each once, with how many times it is listed.
struct Keys {
    std::vector<QString> texts;
    std::vector<qint64> listed;
};

// Runs one streamed read under the connection's statement lock; false with one log line when it fails.
bool streamRows(DbSQLite& db, const QString& sql, const Database::RowHandler& handler, const QString& logPrefix) {
    const auto lock = db.lockStatement();
    if (!db.stream(sql, handler)) {
        Log::write(DbStatement::ErrorLine(logPrefix, db.errorCode(), db.errorMessage()));
        return false;
    }
    return true;
}

// A key that is NULL meets no text and is left out.
bool readKeys(DbSQLite& db, const KeyList& list, Keys& keys) {
    return streamRows(
        db,
        DbStatement::Lines({
            QStringLiteral("select %1, count(*)").arg(list.column),
            QStringLiteral("from %1").arg(list.table),
            QStringLiteral("where %1 is not null").arg(list.column),
            QStringLiteral("group by %1").arg(list.column),
            QStringLiteral("order by min(rowid)"),
        }),
        [&keys](const StreamRow& row) {
            keys.texts.push_back(row.text(0));
            keys.listed.push_back(row.integer(1));
            return true;
        },
        list.logPrefix);
}

// The code of one drawn value; the text read is the one SQLite would concatenate.
int valueCode(const StreamRow& row, int column, ValueCodes& codes) {
    if (row.isNull(column)) {
        return ValueCodes::kNull;
    }
    return codes.codeOf(row.text(column).toUtf8());
}

// Reads the five numbers of every draw; rows whose five numbers are all integers, nearly all of them, are coded
// without any text.
bool countDraws(DbSQLite& db, const KeyList& list, ValueCodes& codes, TupleCounts& counts) {
    return streamRows(
        db,
        DbStatement::Lines({
            QStringLiteral("select ES01_NUM1, ES01_NUM2, ES01_NUM3, ES01_NUM4, ES01_NUM5,"),
            QStringLiteral("typeof(ES01_NUM1) = 'integer' and typeof(ES01_NUM2) = 'integer' and "
                           "typeof(ES01_NUM3) = 'integer' and typeof(ES01_NUM4) = 'integer' and "
                           "typeof(ES01_NUM5) = 'integer' as ALL_INTEGERS"),
            QStringLiteral("from ES01_ESTRAZIONI"),
        }),
        [&codes, &counts](const StreamRow& row) {
            const bool integers = row.integer(5) != 0;
            std::array<int, 5> draw{};
            for (int column = 0; column < 5; ++column) {
                draw[static_cast<size_t>(column)] =
                    integers ? codes.integer(row.integer(column)) : valueCode(row, column, codes);
            }
            counts.addDraw(draw);
            return true;
        },
        list.logPrefix);
}

std::unique_ptr<RecordSet> keyFrequencies(const KeyList& list, DbSQLite* db) {
    if (db == nullptr) {
        DbStatement::LogMissingConnection(list.logPrefix);
        return nullptr;
    }
    Keys keys;
    if (!readKeys(*db, list, keys) || keys.texts.empty()) {
        return nullptr;
    }
    ValueCodes codes;
    TupleCounts counts(list.size, codes);
    if (!countDraws(*db, list, codes, counts)) {
        return nullptr;
    }
    std::vector<qint64> totals(keys.texts.size(), 0);
    std::optional<QHash<QByteArray, qint64>> byText;
    for (size_t k = 0; k < keys.texts.size(); ++k) {
        std::optional<qint64> draws = counts.drawsOfPlainKey(keys.texts[k]);
        if (!draws) {
            if (!byText) {
                byText = counts.drawsByText();
            }
            draws = byText->value(keys.texts[k].toUtf8(), 0);
        }
        totals[k] = *draws * keys.listed[k];
    }
    std::vector<size_t> order;
    for (size_t k = 0; k < totals.size(); ++k) {
        if (totals[k] > 0) {
            order.push_back(k);
        }
    }
    if (order.empty()) {
        return nullptr;
    }
    std::stable_sort(order.begin(), order.end(), [&totals](size_t a, size_t b) { return totals[a] > totals[b]; });
    std::vector<QVariant> cells;
    cells.reserve(order.size() * 2);
    for (size_t k : order) {
        cells.emplace_back(keys.texts[k]);
        cells.emplace_back(totals[k]);
    }
    std::vector<RecordSet::Column> columns = {{QStringLiteral("Assieme"), {}, {}},
                                              {QStringLiteral("TotVolte"), {}, {}}};
    return std::make_unique<RecordSet>(std::weak_ptr<SqliteConnection>(), std::move(columns), std::move(cells),
                                       std::vector<std::optional<qint64>>(order.size()));
}

// Five keys against the draws' numbers by value: meeting every key with every draw is cheap here.
std::unique_ptr<RecordSet> singleTwins(DbSQLite* db) {
    return DbStatement::Select(db,
                               DbStatement::Lines({
                                   QStringLiteral("select TB06_NUMS as Assieme, count(TB06_NUMS) as TotVolte"),
                                   QStringLiteral("from ES01_ESTRAZIONI"),
                                   QStringLiteral("inner join TB06_STATS_GEMELLI_1"),
                                   QStringLiteral("where ES01_NUM1 = TB06_NUMS"),
                                   QStringLiteral("or ES01_NUM2 = TB06_NUMS"),
                                   QStringLiteral("or ES01_NUM3 = TB06_NUMS"),
                                   QStringLiteral("or ES01_NUM4 = TB06_NUMS"),
                                   QStringLiteral("or ES01_NUM5 = TB06_NUMS"),
                                   QStringLiteral("group by TB06_NUMS"),
                                   QStringLiteral("order by 2 desc"),
                               }),
                               QStringLiteral("mDB.GetRs_StatsFreqGemelli1 - "));
}

} // namespace

std::unique_ptr<RecordSet> GetRs_StatsFreqAmbi() {
    return keyFrequencies(kPairs, DB.get());
}

std::unique_ptr<RecordSet> GetRs_StatsFreqAmbi(DbSQLite& db) {
    return keyFrequencies(kPairs, &db);
}

std::unique_ptr<RecordSet> GetRs_StatsFreqTerni() {
    return keyFrequencies(kTriples, DB.get());
}

std::unique_ptr<RecordSet> GetRs_StatsFreqTerni(DbSQLite& db) {
    return keyFrequencies(kTriples, &db);
}

std::unique_ptr<RecordSet> GetRs_StatsFreqGemelli1() {
    return singleTwins(DB.get());
}

std::unique_ptr<RecordSet> GetRs_StatsFreqGemelli1(DbSQLite& db) {
    return singleTwins(&db);
}

std::unique_ptr<RecordSet> GetRs_StatsFreqGemelli2() {
    return keyFrequencies(kTwinPairs, DB.get());
}

std::unique_ptr<RecordSet> GetRs_StatsFreqGemelli2(DbSQLite& db) {
    return keyFrequencies(kTwinPairs, &db);
}

std::unique_ptr<RecordSet> GetRs_StatsFreqGemelli3() {
    return keyFrequencies(kTwinTriples, DB.get());
}

std::unique_ptr<RecordSet> GetRs_StatsFreqGemelli3(DbSQLite& db) {
    return keyFrequencies(kTwinTriples, &db);
}

} // namespace mDB
