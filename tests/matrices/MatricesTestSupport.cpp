/*
 * Builds the surroundings of the matrices page tests: a connection published as userDB::uDB, a
 * hook that answers dialogs, and a window holding two opened pages. The fixture sets them up in
 * that order, because the pages open while the host is being constructed, and takes them down in
 * reverse. Matrices are seeded through userDB's own functions, while stored rows are read back on
 * fresh connections, apart from the one the page uses.
 */
#include "MatricesTestSupport.h"

#include "data/DbSQLite.h"
#include "data/userDB.h"
#include "matrices/contMatrici.h"
#include "platform/RecordSet.h"
#include "saved/contSistemiSalvati.h"
#include "ui/CustButton.h"

MatricesHost::MatricesHost() {
    m_sistemiSalvati = new contSistemiSalvati(&m_window);
    m_matrici = new contMatrici(&m_window);
    m_window.resize(1260, 800);
    m_matrici->setGeometry(0, 81, 1260, 719);
    m_sistemiSalvati->hide();
    // Connected before open() below, so that an Open signal raised there already finds its slot.
    QObject::connect(m_matrici, &contMatrici::Open, m_matrici, [this] { m_matrici->ParentWindow = this; });
    m_sistemiSalvati->open();
    m_matrici->open();
    m_window.show();
}

MatricesPageTest::MatricesPageTest() {
    userDB::uDB = user.connect();
    // answerYes is read at each dialog, so a test can change the answer between two of them.
    preset = std::make_unique<mFunz::PresetDialogAnswers>([this](const mFunz::DialogRequest& request) {
        dialogs.push_back(request);
        return answerYes;
    });
    host = std::make_unique<MatricesHost>();
}

MatricesPageTest::~MatricesPageTest() {
    // The pages go first, while the database and the dialog hook they were opened with still
    // exist. uDB is not a member of the fixture and would outlive it without the reset.
    host.reset();
    preset.reset();
    userDB::uDB.reset();
}

qint64 MatricesPageTest::addMatrix(const QString& name, qint64 totalNumbers, qint64 guarantee,
                                   const std::vector<MatrixRules::Positions>& columns) {
    SS03_SISTEMI_MATRICE matrice;
    matrice.SS03_NOME = name;
    matrice.SS03_TOT_NUMERI = totalNumbers;
    matrice.SS03_GARANZIA_DEL = guarantee;
    // The second guarantee is stored one above the first: 3 gives 3 and 4.
    matrice.SS03_GARANZIA_CON = guarantee + 1;
    matrice.SS03_TOT_COLONNE = static_cast<qint64>(columns.size());
    EXPECT_TRUE(userDB::Insert_SS03(matrice));
    // The identifier is read back as the latest header's, so no other header may be inserted
    // between these two calls.
    const qint64 id = userDB::GetRs_LastSS03();
    EXPECT_TRUE(userDB::appendMatrixRows(*userDB::uDB, id, columns));
    return id;
}

std::vector<MatrixRules::Positions> MatricesPageTest::storedColumns(qint64 idMatrice) const {
    std::vector<MatrixRules::Positions> columns;
    auto db = user.connect();
    auto rs =
        db->select(QStringLiteral("select SS04_NUM1, SS04_NUM2, SS04_NUM3, SS04_NUM4, SS04_NUM5 from SS04_MATRICE "
                                  "where SS04_ID_SS03 = %1 order by SS04_POS, SS04_ID")
                       .arg(idMatrice));
    for (; rs && !rs->eof(); rs->moveNext()) {
        MatrixRules::Positions p{};
        // Fields count from 1 and positions from 0, so field i + 1 fills entry i.
        for (int i = 0; i < 5; ++i)
            p[static_cast<std::size_t>(i)] = rs->idxField(i + 1)->integerValue();
        columns.push_back(p);
    }
    return columns;
}

// Sorts as storedColumns does, with SS04_ID settling equal keys, so the same index in both lists
// means the same row.
std::vector<double> MatricesPageTest::storedKeys(qint64 idMatrice) const {
    std::vector<double> keys;
    auto db = user.connect();
    auto rs = db->select(
        QStringLiteral("select SS04_POS from SS04_MATRICE where SS04_ID_SS03 = %1 order by SS04_POS, SS04_ID")
            .arg(idMatrice));
    for (; rs && !rs->eof(); rs->moveNext())
        keys.push_back(rs->idxField(1)->doubleValue());
    return keys;
}

qint64 MatricesPageTest::number(const QString& sql) const {
    auto db = user.connect();
    auto rs = db->select(sql);
    // A null record set gives -1 too, which cannot be mistaken for a count of 0.
    return rs && rs->rowCount() > 0 ? rs->idxField(1)->integerValue() : -1;
}

void MatricesPageTest::failOn(const QString& statement, const QString& table) const {
    // SQLite fires the trigger per row, so an update or delete that matches no row still succeeds.
    // A failed assertion leaves only this helper, not the calling test.
    ASSERT_TRUE(user.run(QStringLiteral("create trigger fail_%1_%2 before %1 on %2 begin select raise(abort, 'injected "
                                        "fault'); end;")
                             .arg(statement, table)));
}

QStringList MatricesPageTest::messages() const {
    QStringList found;
    for (const mFunz::DialogRequest& request : dialogs)
        found.append(request.message);
    return found;
}

std::vector<std::pair<const char*, CustButton*>> MatricesPageTest::changeButtons() {
    return {
        {"cmdNuovoSistema", page().cmdNuovoSistema()},
        {"cmdSalvaSistema", page().cmdSalvaSistema()},
        {"cmdEliminaSistema", page().cmdEliminaSistema()},
        {"cmdNuovaColonna", page().cmdNuovaColonna()},
        {"cmdSalvaColonna", page().cmdSalvaColonna()},
        {"cmdEliminaColonna", page().cmdEliminaColonna()},
        {"cmdSu", page().cmdSu()},
        {"cmdGiu", page().cmdGiu()},
        {"cmdImpColDaFile", page().cmdImpColDaFile()},
        {"cmdSalvaSviluppo", page().cmdSalvaSviluppo()},
    };
}
