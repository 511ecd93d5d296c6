#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include "AbsentPagesHost.h"
#include "creator/contCreaSistema.h"
#include "sync/SyncMainWindow.h"

class ListGrid;

// A copy of the shipped archive holding a small literal archive, made the archive connection mDB::DB while it
// lives. Five draws over two years, newest first:
//   2024-03-01 13:00:00   1 11 20 40 55   extra  5  6  7  8  9   blocks 2 1 0 1 1
//   2024-02-10 20:00:00   8  9 21 40 50   extra 11 22 33 44 55   no statistics row
//   2024-01-05 20:00:00  23 25 27 29 31   extra 12  7  3  9 55   blocks 0 0 5 0 0
//   2024-01-05 13:00:00   5 12 23 34 45   extra  7 18 29 40 51   blocks 1 1 1 1 1
//   2023-12-30 20:00:00   3  7 14 36 47   extra  1  2  3  4  5   blocks 2 1 0 1 1
// The totals row holds the sums 15, 265 and 139 (smallest, largest, average) and the average distances 4, 30 and
// 12 (smallest, largest, mean). The per-number table holds all 55 numbers: number n has n outings and was last
// drawn n days before 2024-03-01 at 13:00:00, except 7, which has no date, 20 and 40, both drawn on 2024-03-01 at
// 09:30:00, and 2, whose time is ":00".
class LiteralArchive {
public:
    LiteralArchive();
    ~LiteralArchive();
    LiteralArchive(const LiteralArchive&) = delete;
    LiteralArchive& operator=(const LiteralArchive&) = delete;

    bool isValid() const { return m_valid; }
    // Runs fixture SQL on the archive connection; a failure fails the test.
    bool run(const QString& sql) const;

private:
    QTemporaryDir m_folder;
    bool m_valid = false;
};

// The main window as the archive page reaches it: a creation page whose sum bounds the page writes, and the sync
// window's main window. The other pages are absent.
class FakeMainWindow final : public AbsentPagesHost, public SyncMainWindow {
public:
    contCreaSistema* cntCreaSist() const override { return m_creaSistema; }
    QWidget* hostWindow() override { return &m_window; }

    void RefreshDicGiocaOnline() override {}
    void VisualizzaPopupNuovaVersione(const QString&) override {}

private:
    QWidget m_window;
    contCreaSistema* m_creaSistema = new contCreaSistema(&m_window);
};

// The texts of one row of a list, column by column.
QStringList rowCells(const ListGrid& list, int row);
