#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include "PageRun.h"
#include "PageShapes.h"
#include "SyncHarness.h"

namespace {

// The draws of a page, oldest first: the newer half stands in a declarative shadow root, the older half below it.
const std::vector<PageDraw> kDraws = madeUpDraws(4, DateTime(2021, 3, 1));

QString rowsOf(size_t from, size_t to) {
    QString rows;
    for (size_t i = to; i-- > from;) {
        rows += ArchivePageWriter::Row(kDraws[i]);
    }
    return rows;
}

// The page: the host's opening, the shadow root's template holding the newer rows, then what follows it in the host
// (more templates, the host's own children), and the older rows in a table of the page.
QString pageWith(const QString& host, const QString& templateTag, const QString& inRoot = {},
                 const QString& afterRoot = {}) {
    const QString name = host.mid(1, host.indexOf(QRegularExpression("[ >]")) - 1);
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>\n" + host + templateTag + "<table>" +
           rowsOf(2, 4) + "</table>" + inRoot + "</template>" + afterRoot + "</" + name + ">\n<table>" + rowsOf(0, 2) +
           "</table>\n</body></html>";
}

// A table holding the row of a draw later than all the others: read from a place a browser does not show, it would
// be stored first.
QString laterTable() {
    return "<table>" + ArchivePageWriter::Row(PageDraw{DateTime(2022, 1, 1, 20, 30), {1, 2, 3, 4, 5}, {}, false}) +
           "</table>";
}

QStringList storedOf(size_t from, size_t to) {
    QStringList stored;
    for (size_t i = from; i < to; ++i) {
        stored << kDraws[i].when.toQDateTime().toString("yyyy-MM-dd HH:mm|") + PageShapes::StoredNumbers(kDraws[i]);
    }
    return stored;
}

// A browser shows the rows of a declarative shadow root in its host's place, and the host's own children only where
// a slot of the root places them; any other template stays unshown.
TEST(DrawPageShadowRootTest, RowsInADeclarativeShadowRootAreReadInTheHostsPlace) {
    const QString open = "<template shadowrootmode=\"open\">";
    const QStringList all = storedOf(0, 4);
    const QStringList older = storedOf(0, 2);
    const QStringList newer = storedOf(2, 4);
    const struct {
        const char* name;
        QString page;
        QStringList stored;
    } cases[] = {
        {"an open root in a custom element", pageWith("<x-archivio>", open), all},
        {"a closed root", pageWith("<x-archivio>", "<template shadowrootmode=\"closed\">"), all},
        {"the mode and its name in capitals", pageWith("<x-archivio>", "<template SHADOWROOTMODE=\"Open\">"), all},
        {"a root in a division", pageWith("<div class=\"archivio\">", open), all},
        {"a root in a section", pageWith("<section>", open), all},
        {"a root in a custom element inside a root",
         pageWith("<div>", "<template shadowrootmode=\"open\"><x-a>" + open, "</template></x-a>"), all},
        {"a root after an ordinary template", pageWith("<x-archivio>", "<template>9</template>" + open), all},
        {"the host's own children, shown nowhere", pageWith("<x-archivio>", open, {}, laterTable()), all},
        {"a second root of the same host, unshown",
         pageWith("<x-archivio>", open, {}, open + laterTable() + "</template>"), all},
        {"the body as host, its own children shown nowhere",
         "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>" + open + "<table>" + rowsOf(2, 4) +
             "</table></template><table>" + rowsOf(0, 2) + "</table></body></html>",
         newer},
        {"a mode that is none of the two", pageWith("<x-archivio>", "<template shadowrootmode=\"nessuno\">"), older},
        {"a host that cannot have one", pageWith("<b>", open), older},
        {"a name without a hyphen", pageWith("<archivio>", open), older},
        {"a name kept for svg", pageWith("<font-face>", open), older},
        {"a root inside an ordinary template", pageWith("<div>", "<template><x-a>" + open, "</template></x-a>"), older},
        {"a root that places its host's children", pageWith("<x-archivio>", open, "<slot></slot>"), {}},
        {"a named slot deep in the root",
         pageWith("<x-archivio>", open, "<p><b><slot name=\"piede\"></slot></b></p>"),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PageRun run = runOver(c.page, DateTime(2021, 1, 1), DrawPage::Transfer::Delimited);
        EXPECT_EQ(run.stored, c.stored);
        EXPECT_TRUE(run.logged.isEmpty()) << run.logged.join('\n').toStdString();
        EXPECT_EQ(DrawPage::ReadPage(c.page, DrawPage::Transfer::Delimited).state,
                  c.stored.isEmpty() ? DrawPage::PageState::Unreadable : DrawPage::PageState::Ready);
    }
}

// A page rendered on the server with web components: the newest draws in a shadow root, the older ones outside it.
// An update stores them all, oldest first, and the next one finds nothing more to store.
TEST(DrawPageShadowRootTest, AnUpdateStoresTheDrawsOfAShadowRootAndTheOthersOnce) {
    SyncHarness h;
    h.setPage(pageWith("<x-archivio>", "<template shadowrootmode=\"open\">").toUtf8());
    h.open();
    const qint64 before = h.drawCount();
    ASSERT_TRUE(h.runToEnd());
    EXPECT_EQ(h.drawCount(), before + 4);
    const QStringList stored = h.archive.dump("ES01_ESTRAZIONI", "rowid").mid(int(before));
    ASSERT_EQ(stored.size(), 4);
    for (size_t i = 0; i < kDraws.size(); ++i) {
        EXPECT_TRUE(stored[qsizetype(i)].contains(kDraws[i].when.toQDateTime().toString("yyyy-MM-dd")))
            << stored[qsizetype(i)].toStdString();
    }
    ASSERT_TRUE(h.runToEnd());
    EXPECT_EQ(h.drawCount(), before + 4);
}

} // namespace
