/*
 * Replays a sync over one page: the page is read once, then draws are taken from the last row
 * towards the first, each found draw's time becoming the limit for the next search. A page that is
 * not ready gives an empty run.
 */
#include "PageRun.h"

QString stored(const DrawPage::ParsedDraw& draw) {
    QStringList texts{draw.when.toQDateTime().toString("yyyy-MM-dd HH:mm")};
    for (const qint64 n : draw.numbers.numeri)
        texts << QString::number(n);
    for (const qint64 n : draw.numbers.numeriExt)
        texts << QString::number(n);
    return texts.join('|');
}

PageRun runOver(const QString& page, const DateTime& lastSync, DrawPage::Transfer transfer) {
    PageRun run;
    const DrawPage::Page read = DrawPage::ReadPage(page, transfer);
    if (read.state != DrawPage::PageState::Ready)
        return run;
    std::optional<DateTime> last = lastSync;
    for (qint64 from = read.rows.size() - 1; from > 0;) {
        const DrawPage::NextDraw next = DrawPage::FindNextDraw(read.rows, from, last);
        // Logged before the check for a draw, so that the lines of a last search that finds none
        // are kept.
        run.logged << next.skipped;
        if (!next.draw)
            break;
        run.stored << stored(*next.draw);
        last = next.draw->when;
        // Going on before the found row keeps the same draw from being read twice.
        from = next.index - 1;
    }
    return run;
}
