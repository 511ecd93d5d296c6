#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "FakeMainWindow.h"
#include "SchemaDatabase.h"
#include "algorithms/contAlgoritmi.h"
#include "platform/Log.h"
#include "ui/mFunz.h"

#include <gtest/gtest.h>

// Sends the widget the event of losing the keyboard focus.
void loseFocus(QWidget* widget);

// An opened algorithms page on a user database built from the schema (made userDB::uDB while the test runs), with
// the fake main window as its ParentWindow, the debug log captured and every dialog answered by `answer` and
// recorded in `dialogs`.
class AlgorithmsPageTest : public ::testing::Test {
protected:
    AlgorithmsPageTest();
    ~AlgorithmsPageTest() override;

    // Stores an algorithm straight in the database; its identifier.
    qint64 addAlgorithm(const QString& name, const QString& date = QStringLiteral("2024-06-01"),
                        const QString& description = QString());
    // Stores a rule straight in the database; its identifier.
    qint64 addRule(qint64 algorithm, double position, qint64 command = 0, qint64 typology = 0, qint64 from = 1,
                   qint64 to = 30);
    // Runs fixture SQL on the user database; a failure fails the test.
    void run(const QString& sql) const;
    // One value of the first row of a query, as text; "<no row>" without one.
    QString value(const QString& sql) const;
    // The stored rules of an algorithm in position order, each as "id@position".
    QStringList storedRules(qint64 algorithm) const;
    // The visible cells of a rule-list row: command, typology, from, to.
    QStringList ruleRow(int row) const;
    // The rule-list row of a rule; -1 when it is not listed.
    int rowOfRule(qint64 rule) const;
    // Selects the algorithm's row in the list (which lists its rules); fails the test when it is not listed.
    void selectAlgorithm(qint64 algorithm);
    // The titles of the dialogs shown since the last call, which empties the record.
    QStringList takeDialogTitles();

    SchemaDatabase user{SchemaDatabase::Kind::User};
    Log::Capture log;
    QList<mFunz::DialogRequest> dialogs;
    bool answer = true;
    contAlgoritmi page;
    FakeMainWindow host{&page};
    QComboBox& menu;

private:
    mFunz::PresetDialogAnswers m_answers{[this](const mFunz::DialogRequest& request) {
        dialogs.append(request);
        return answer;
    }};
};
