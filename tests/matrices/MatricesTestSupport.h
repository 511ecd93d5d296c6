#pragma once

#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

#include "ListGridTexts.h"
#include "SchemaDatabase.h"
#include "StandInMainWindow.h"
#include "matrices/MatrixRules.h"
#include "platform/Log.h"
#include "ui/mFunz.h"

#include <gtest/gtest.h>

class CustButton;
class contMatrici;

// The main window as the matrices page reaches it: the page itself and the saved-systems page, inside one shown
// window. The other pages are absent.
class MatricesHost final : public StandInMainWindow {
public:
    MatricesHost();
};

// A user database built from the schema as userDB::uDB, the opened matrices page on its host, the log captured and
// every message dialog recorded and answered with answerYes.
class MatricesPageTest : public ::testing::Test {
protected:
    MatricesPageTest();
    ~MatricesPageTest() override;

    contMatrici& page() { return *host->cntMatrici(); }

    // Stores a matrix header and its columns, each at the next position; returns the header's identifier.
    qint64 addMatrix(const QString& name, qint64 totalNumbers, qint64 guarantee,
                     const std::vector<MatrixRules::Positions>& columns = {});
    // The stored positions of a matrix's columns, by ascending position, and their order keys.
    std::vector<MatrixRules::Positions> storedColumns(qint64 idMatrice) const;
    std::vector<double> storedKeys(qint64 idMatrice) const;
    // One number read by fixture SQL on a connection of its own; -1 when there is no row.
    qint64 number(const QString& sql) const;
    // Makes every statement of that kind on that table fail ("insert", "update" or "delete").
    void failOn(const QString& statement, const QString& table) const;

    // The recorded dialogs' messages, in order.
    QStringList messages() const;
    // Every button of the page that changes the matrices or saves a development, by name.
    std::vector<std::pair<const char*, CustButton*>> changeButtons();

    SchemaDatabase user{SchemaDatabase::Kind::User};
    Log::Capture log;
    std::vector<mFunz::DialogRequest> dialogs;
    bool answerYes = true;
    std::unique_ptr<mFunz::PresetDialogAnswers> preset;
    std::unique_ptr<MatricesHost> host;
};
