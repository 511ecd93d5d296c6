/*
 * Puts a creation page into the state in which the tests expect it and supplies boards and an
 * archive with known contents. CreatorHost owns the window and builds, opens and resets the page,
 * and CreatorPageTest works on that one page through a reference. RankedArchive fills its own
 * database and shares the connection through mDB::DB, which is global, so it is set only while the
 * object lives.
 */
#include "CreatorTestSupport.h"

#include <QLabel>

#include "data/mDB.h"
#include "ui/CustButton.h"
#include "ui/Numbers55.h"

CreatorHost::CreatorHost() : m_page(new contCreaSistema(&m_window)) {
    m_page->open();
    m_page->ParentWindow = this;
    // The reset comes after ParentWindow is set, because without it the distance sliders would
    // keep their values.
    m_page->cmdAzzeraCondizioni->Push();
}

CreatorHost::~CreatorHost() = default;

CreatorPageTest::CreatorPageTest() : page(*host.cntCreaSist()) {}

void CreatorPageTest::setBoard(const std::set<int>& selected, const std::set<int>& disabled) {
    // Every number is freed first, so a board doesn't depend on the one before it.
    for (int n = 1; n <= 55; ++n)
        page.oNumeri->AbilitaNumero(n);
    for (int n : selected)
        page.oNumeri->SelezionaNumero(n);
    for (int n : disabled)
        page.oNumeri->DisabilitaNumero(n);
}

std::set<int> CreatorPageTest::numbersIn(int state) const {
    std::set<int> numbers;
    for (int n = 1; n <= 55; ++n) {
        if (page.oNumeri->Numeri[static_cast<std::size_t>(n)] == state)
            numbers.insert(n);
    }
    return numbers;
}

std::vector<int> CreatorPageTest::shownCounts() const {
    std::vector<int> counts;
    // Takes what follows the first colon and space: "Numeri liberi: 55" gives 55.
    for (const QLabel* label : {page.lblNumSel, page.lblNumDesel, page.lblNumDis})
        counts.push_back(label->text().section(QStringLiteral(": "), 1).toInt());
    return counts;
}

std::set<int> unite(std::set<int> a, const std::set<int>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

std::set<int> range(int first, int last) {
    std::set<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers.insert(n);
    return numbers;
}

namespace {

// Draw 1 is dated 2024-03-30 and holds 1, 12, 23, 34 and 44 with counter 12; draw 12 is the
// oldest, with counter 1.
const char* const kRankedArchive = R"sql(
WITH RECURSIVE k(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM k WHERE x < 12)
INSERT INTO ES01_ESTRAZIONI (ES01_ANNO, ES01_DATA, ES01_ORA, ES01_NUM1, ES01_NUM2, ES01_NUM3, ES01_NUM4, ES01_NUM5,
    ES01_COUNTER)
    SELECT 2024, date('2024-03-31', '-' || x || ' days'), '20:00:00', x, x + 11, x + 22, x + 33, x + 43, 13 - x
    FROM k;
WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 55)
INSERT INTO ST03_NUMBERS (ST03_NUMBER, ST03_COUNT, ST03_LAST, ST03_LAST_ORA)
    SELECT x, 56 - x, date('2024-03-30', '-' || x || ' days'), '20:00:00' FROM n;
)sql";

} // namespace

RankedArchive::RankedArchive() {
    // If the database or the SQL fails, mDB::DB is not set.
    if (m_database.isValid() && run(QString::fromUtf8(kRankedArchive)))
        mDB::DB = m_database.connect();
}

RankedArchive::~RankedArchive() {
    mDB::DB.reset();
}

std::set<int> RankedArchive::draw(int k) {
    return {k, k + 11, k + 22, k + 33, k + 43};
}

bool RankedArchive::run(const QString& sql) const {
    return m_database.run(sql);
}
