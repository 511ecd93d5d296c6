#pragma once

#include <QWidget>

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "QtPrinters.h"
#include "SchemaDatabase.h"
#include "ShownDialogs.h"
#include "AbsentPagesHost.h"
#include "creator/contCreaSistema.h"
#include "platform/Log.h"
#include "ui/mFunz.h"

// The main window as the creation page reaches it: only the page itself; the other pages are absent.
class CreatorHost final : public AbsentPagesHost {
public:
    CreatorHost();
    ~CreatorHost();

    contCreaSistema* cntCreaSist() const override { return m_page; }
    QWidget* hostWindow() override { return &m_window; }

private:
    QWidget m_window;
    contCreaSistema* m_page;
};

// A creation page opened as the main window opens it (its own opening, then ParentWindow, then "Azzera
// condizioni"), with every dialog answered and recorded and the debug log captured.
class CreatorPageTest : public ::testing::Test {
protected:
    CreatorPageTest();

    // Every number free, then the given numbers selected and disabled, without touching the re-run mark.
    void setBoard(const std::set<int>& selected, const std::set<int>& disabled = {});
    // The numbers 1 to 55 in the state (1 selected, 0 free, -1 disabled).
    std::set<int> numbersIn(int state) const;
    // The three counts under the board as the labels show them.
    std::vector<int> shownCounts() const;
    QStringList dialogMessages() const { return shown.messages(); }

    CreatorHost host;
    contCreaSistema& page;
    ShownDialogs shown;
    QList<mFunz::DialogRequest>& dialogs = shown.requests;
    Log::Capture log;
};

// Numbers from first to last.
std::set<int> range(int first, int last);
// The numbers of both sets.
std::set<int> unite(std::set<int> a, const std::set<int>& b);

// An archive made the connection mDB::DB while it lives: twelve draws, draw k counted back from the newest holding
// k, k + 11, k + 22, k + 33 and k + 43; number n was drawn 56 - n times, last n days before the newest draw, so the
// overdue ranking runs 55, 54, ..., 1 and the frequency ranking 1, 2, ..., 55.
class RankedArchive {
public:
    RankedArchive();
    ~RankedArchive();
    RankedArchive(const RankedArchive&) = delete;
    RankedArchive& operator=(const RankedArchive&) = delete;

    // The five numbers of draw k (1 the newest).
    static std::set<int> draw(int k);
    // Runs fixture SQL on the archive.
    bool run(const QString& sql) const;

private:
    SchemaDatabase m_database{SchemaDatabase::Kind::Archive};
};
