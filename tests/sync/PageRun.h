#pragma once

#include <QString>
#include <QStringList>

#include "platform/DateTime.h"
#include "sync/DrawPage.h"

// A draw as storing it gives: its date and time, its numbers and its extra numbers, "yyyy-MM-dd HH:mm|n1|...|e5".
QString stored(const DrawPage::ParsedDraw& draw);

// What a sync run stores from a page, in the order stored, and every line it logs: the page is read as the download
// step reads it (by default as a reply that the connection ended), then walked one draw a tick as the storing step
// walks it, each stored draw becoming the last sync.
struct PageRun {
    QStringList stored;
    QStringList logged;
};
PageRun runOver(const QString& page, const DateTime& lastSync,
                DrawPage::Transfer transfer = DrawPage::Transfer::EndedByConnection);
