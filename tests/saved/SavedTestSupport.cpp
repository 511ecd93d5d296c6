/*
 * Fills the databases that the saved-systems tests read and drives the page over them. The
 * fixture's constructor makes the test's database userDB::uDB, helpers then insert systems and
 * draws with plain SQL, and openPage builds the page and loads its list, so the data should be
 * added first. typeDraw and fieldTexts need openPage to have run. Message dialogs are collected in
 * dialogs, where dialogTitles reads them in the order shown.
 */
#include "SavedTestSupport.h"

#include <QDate>
#include <QLineEdit>
#include <QWidget>

#include "creator/contCreaSistema.h"
#include "data/mDB.h"
#include "data/userDB.h"
#include "ui/CustButton.h"
#include "ui/CustTabButton.h"

SavedHost::SavedHost() {
    m_creaSistema = new contCreaSistema(&m_window);
    m_creaSistemaTab = new CustTabButton(&m_window);
    m_creaSistema->open();
    m_creaSistema->ParentWindow = this;
    m_creaSistema->cmdAzzeraCondizioni->Push();
    QObject::connect(m_creaSistemaTab, &CustTabButton::Action, [this] { ++creationPageShown; });
}

SavedPageTest::SavedPageTest() {
    userDB::uDB = user.connect();
}

SavedPageTest::~SavedPageTest() {
    // The page goes first: a worker of its may still hold its own connection to the user database.
    page.reset();
    // uDB is static, so it is let go here, before the members and with them the test's database
    // are destroyed.
    userDB::uDB.reset();
}

int SavedPageTest::drawYear() {
    return QDate::currentDate().year() - 1;
}

qint64 SavedPageTest::addSystem(const QString& nome, const QString& data, const QString& numeri,
                                const std::vector<StoredColumn>& colonne, qint64 totColonne) {
    // Any count from 0 up is stored as given, so a header can disagree with its rows; the default
    // -1 asks for the real number.
    const qint64 total = totColonne >= 0 ? totColonne : static_cast<qint64>(colonne.size());
    // Each arg with one value fills the lowest place left, so the chain must keep the order of the
    // columns. The numbers are counted by their commas: "1,2,3,4,5,6" gives 6.
    EXPECT_TRUE(user.run(QStringLiteral("insert into SS01_SISTEMI (SS01_DATA, SS01_NOME, SS01_TOT_NUMERI, SS01_NUMERI, "
                                        "SS01_IDX_GARANZIA, SS01_GARANZIA_DEL, SS01_GARANZIA_CON, SS01_TOT_COLONNE) "
                                        "values (%1, %2, %3, %4, 0, 5, 5, %5);")
                             .arg(mDB::SqlString(data), mDB::SqlString(nome))
                             .arg(numeri.split(u',').size())
                             .arg(mDB::SqlString(numeri))
                             .arg(total)));
    auto db = user.connect();
    // The new row is taken to be the one with the highest identifier; a failed query gives -1.
    auto rs = db->select(QStringLiteral("select max(SS01_ID) from SS01_SISTEMI"));
    const qint64 id = rs ? rs->idxField(1)->integerValue() : -1;
    QStringList rows;
    for (const StoredColumn& c : colonne) {
        rows.append(QStringLiteral("(%1, %2, %3, %4, %5, %6, %7)")
                        .arg(id)
                        .arg(c.ncol)
                        .arg(c.numbers[0])
                        .arg(c.numbers[1])
                        .arg(c.numbers[2])
                        .arg(c.numbers[3])
                        .arg(c.numbers[4]));
    }
    // An insert with no values is not valid SQL, so a system without columns gets its header
    // alone.
    if (!rows.isEmpty()) {
        EXPECT_TRUE(user.run(QStringLiteral("insert into SS02_COLONNE (SS02_ID_SS01, SS02_NCOL, SS02_NUM1, SS02_NUM2, "
                                            "SS02_NUM3, SS02_NUM4, SS02_NUM5) values ") +
                             rows.join(u',') + u';'));
    }
    return id;
}

qint64 SavedPageTest::addLargeSystem(const QString& nome, const QString& data, const QString& numeri, qint64 colonne) {
    const qint64 id = addSystem(nome, data, numeri, {}, colonne);
    // The recursive query makes the rows inside SQLite, without a text for each. n % 51 runs from
    // 0 to 50, so the numbers stay within 1 to 55: column 50 holds 51 to 55 and column 51 starts
    // again at 1. colonne must be at least 1, since the query gives row 1 in any case.
    EXPECT_TRUE(user.run(QStringLiteral("with recursive k(n) as (select 1 union all select n + 1 from k where n < %1) "
                                        "insert into SS02_COLONNE (SS02_ID_SS01, SS02_NCOL, SS02_NUM1, SS02_NUM2, "
                                        "SS02_NUM3, SS02_NUM4, SS02_NUM5) "
                                        "select %2, n, 1 + n % 51, 2 + n % 51, 3 + n % 51, 4 + n % 51, 5 + n % 51 "
                                        "from k;")
                             .arg(colonne)
                             .arg(id)));
    return id;
}

std::vector<StoredColumn> SavedPageTest::numbered(const std::vector<std::array<int, 5>>& columns) {
    std::vector<StoredColumn> stored;
    for (const auto& numbers : columns)
        stored.push_back({static_cast<qint64>(stored.size()) + 1, numbers});
    return stored;
}

void SavedPageTest::addDraw(const QString& data, const QString& ora, const std::array<int, 5>& numeri,
                            const std::array<int, 5>& extra) {
    // The year is the first four characters of data, so the date must start with it: "2024-03-01"
    // gives 2024.
    EXPECT_TRUE(archive.database().run(
        QStringLiteral(
            "insert into ES01_ESTRAZIONI (ES01_ANNO, ES01_DATA, ES01_ORA, ES01_NUM1, ES01_NUM2, ES01_NUM3, "
            "ES01_NUM4, ES01_NUM5, ES01_NUM1_EXT, ES01_NUM2_EXT, ES01_NUM3_EXT, ES01_NUM4_EXT, "
            "ES01_NUM5_EXT, ES01_COUNTER) values (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, 0);")
            .arg(data.left(4), mDB::SqlString(data), mDB::SqlString(ora))
            .arg(numeri[0])
            .arg(numeri[1])
            .arg(numeri[2])
            .arg(numeri[3])
            .arg(numeri[4])
            .arg(extra[0])
            .arg(extra[1])
            .arg(extra[2])
            .arg(extra[3])
            .arg(extra[4])));
}

contSistemiSalvati& SavedPageTest::openPage() {
    page = std::make_unique<contSistemiSalvati>();
    page->open();
    page->RefreshData(0);
    return *page;
}

void SavedPageTest::typeDraw(const QStringList& numeri, const QStringList& extra) {
    for (int k = 1; k <= 5; ++k) {
        // value gives an empty text past the end of a list, so a short list clears the remaining
        // fields.
        page->txtNum(k)->setText(numeri.value(k - 1));
        page->txtExt(k)->setText(extra.value(k - 1));
    }
}

QStringList SavedPageTest::fieldTexts() const {
    QStringList texts;
    for (int k = 1; k <= 5; ++k)
        texts.append(page->txtNum(k)->text());
    for (int k = 1; k <= 5; ++k)
        texts.append(page->txtExt(k)->text());
    return texts;
}

QStringList SavedPageTest::dialogTitles() const {
    QStringList titles;
    for (const mFunz::DialogRequest& request : dialogs)
        titles.append(request.title);
    return titles;
}
