/*
 * Implements the fixture behind the algorithm tests. The constructor connects the shared
 * userDB::uDB to the test database before opening the page, then gives the page its main window;
 * the destructor releases the connection. The helpers write and read the tables directly with SQL,
 * bypassing the page, so tests can compare what is stored with what is shown.
 */
#include "AlgorithmsTestSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>

#include "data/userDB.h"
#include "platform/ListGrid.h"
#include "platform/RecordSet.h"

// Delivers the event directly and synchronously, so the widget needs neither real keyboard focus
// nor a visible window, and its handler has finished on return.
void loseFocus(QWidget* widget) {
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(widget, &event);
}

// The menu reference is bound to the combo box inside host, so host must be declared before menu
// in the class; members are initialised in declaration order.
AlgorithmsPageTest::AlgorithmsPageTest() : menu(*host.cntCreaSist()->cboAlgoritmi) {
    userDB::uDB = user.connect();
    page.open();
    page.ParentWindow = &host;
}

// This body runs before the members are destroyed, so the shared connection is released while the
// user database still exists.
AlgorithmsPageTest::~AlgorithmsPageTest() {
    userDB::uDB.reset();
}

qint64 AlgorithmsPageTest::addAlgorithm(const QString& name, const QString& date, const QString& description) {
    run(QStringLiteral("insert into AL01_ALGORITMI (AL01_DATA, AL01_NOME, AL01_DESCR) values ('%1', '%2', '%3');")
            .arg(date, name, description));
    return value(QStringLiteral("select max(AL01_ID) from AL01_ALGORITMI")).toLongLong();
}

qint64 AlgorithmsPageTest::addRule(qint64 algorithm, double position, qint64 command, qint64 typology, qint64 from,
                                   qint64 to) {
    run(QStringLiteral("insert into AL02_REGOLE (AL02_ID_AL01, AL02_POS, AL02_COMANDO, AL02_TIPO, AL02_DAL, AL02_AL) "
                       "values (%1, %2, %3, %4, %5, %6);")
            .arg(algorithm)
            .arg(position)
            .arg(command)
            .arg(typology)
            .arg(from)
            .arg(to));
    return value(QStringLiteral("select max(AL02_ID) from AL02_REGOLE")).toLongLong();
}

void AlgorithmsPageTest::run(const QString& sql) const {
    EXPECT_TRUE(user.run(sql)) << sql.toStdString();
}

QString AlgorithmsPageTest::value(const QString& sql) const {
    auto db = user.connect();
    auto rs = db->select(sql);
    // A failed query and an empty result both give the marker text. Field numbers start at 1.
    return rs && rs->rowCount() > 0 ? rs->idxField(1)->stringValue() : QStringLiteral("<no row>");
}

QStringList AlgorithmsPageTest::storedRules(qint64 algorithm) const {
    auto db = user.connect();
    QStringList rules;
    auto rs = db->select(QStringLiteral("select AL02_ID, AL02_POS from AL02_REGOLE where AL02_ID_AL01 = %1 "
                                        "order by AL02_POS, AL02_ID")
                             .arg(algorithm));
    for (; rs && !rs->eof(); rs->moveNext())
        rules.append(QStringLiteral("%1@%2").arg(rs->idxField(1)->integerValue()).arg(rs->idxField(2)->doubleValue()));
    // A whole position prints without decimals, so rule 7 at position 1.0 becomes "7@1".
    return rules;
}

QStringList AlgorithmsPageTest::ruleRow(int row) const {
    QStringList cells;
    for (int column = 2; column < 6; ++column)
        cells.append(page.grdRegole()->cell(row, column));
    return cells;
}

int AlgorithmsPageTest::rowOfRule(qint64 rule) const {
    for (int row = 0; row < page.grdRegole()->rowCount(); ++row) {
        // Matches the identifier in the row's record, which stays with the rule when a move
        // changes its row.
        if (page.grdRegole()->rowTag(row).value(QStringLiteral("AL02_ID")).toLongLong() == rule)
            return row;
    }
    return -1;
}

void AlgorithmsPageTest::selectAlgorithm(qint64 algorithm) {
    for (int row = 0; row < page.grdAlgoritmi()->rowCount(); ++row) {
        if (page.grdAlgoritmi()->rowTag(row).value(QStringLiteral("AL01_ID")).toLongLong() == algorithm) {
            page.grdAlgoritmi()->setListIndex(row);
            return;
        }
    }
    // The failure is not fatal: the test goes on with the previous selection.
    ADD_FAILURE() << "algorithm " << algorithm << " is not listed";
}

QStringList AlgorithmsPageTest::takeDialogTitles() {
    QStringList titles;
    for (const mFunz::DialogRequest& request : dialogs)
        titles.append(request.title);
    dialogs.clear();
    return titles;
}
