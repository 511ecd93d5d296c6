/*
 * Gives the print tests their papers, columns, stored systems and a way to wait for a print. The
 * fixture connects its own database as the global userDB::uDB, which saveSystem() and the code
 * under test then use, so saveSystem() needs a living fixture.
 */
#include "PrintingTestSupport.h"

#include <QTest>

#include "data/SS01_SISTEMI.h"
#include "platform/DateTime.h"

std::shared_ptr<PrintColumns> columnsInMemory(const std::vector<Column>& columns) {
    auto saved = std::make_shared<userDB::SavedColumns>();
    // Raised before use, so the columns are numbered from 1 as in a stored system.
    qint64 number = 0;
    for (const Column& column : columns)
        saved->append(++number, {column[0], column[1], column[2], column[3], column[4]});
    return std::make_shared<PrintColumnsInMemory>(std::move(saved));
}

QPageLayout slipPaper() {
    return QPageLayout(QPageSize(QSizeF(283, 638), QPageSize::Point, QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF(), QPageLayout::Point);
}

QPageLayout reportPaper() {
    // Printable width is 595 - 18 - 18 = 559 and height 842 - 18 - 41 = 783. ExactMatch keeps the
    // size from being replaced by a standard one.
    return QPageLayout(QPageSize(QSizeF(595, 842), QPageSize::Point, QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF(18, 18, 18, 41), QPageLayout::Point);
}

qint64 saveSystem(const std::vector<Column>& columns, const QString& name) {
    SS01_SISTEMI header;
    header.SS01_DATA = DateTime(2024, 3, 5);
    header.SS01_NOME = name;
    // Fixed text, independent of the columns given.
    header.SS01_NUMERI = QStringLiteral("1,2,3,4,5,6,7,8,9,10");
    header.SS01_TOT_NUMERI = 10;
    header.SS01_TOT_COLONNE = static_cast<qint64>(columns.size());
    EXPECT_TRUE(userDB::saveSystem(header, static_cast<qint64>(columns.size()), userDB::numberedColumns(columns)));
    // The identifier is read back from the header after saving; a failed save has already failed
    // the test above.
    return header.SS01_ID;
}

std::optional<PrintOutcome> printToEnd(const std::function<void(PrintFinished)>& print) {
    std::optional<PrintOutcome> outcome;
    print([&outcome](PrintOutcome ended) { outcome = ended; });
    // The pages are drawn from the event loop, and a finished print goes away on it too.
    const bool ended = QTest::qWaitFor([&] { return outcome.has_value() && !PrintRun::isRunning(); }, 60000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // An outcome alone is not enough: if the run is still going after 60 seconds, the answer is no
    // value.
    return ended ? outcome : std::nullopt;
}

QList<QRectF> ovalsOf(const QList<GraphicsCall>& page) {
    QList<QRectF> ovals;
    for (const GraphicsCall& call : page) {
        // Other drawing calls are skipped, and the ovals keep their order of drawing.
        if (call.op == QLatin1String("fillOval"))
            ovals.append(QRectF(call.args[0], call.args[1], call.args[2], call.args[3]));
    }
    return ovals;
}

PrintingTest::PrintingTest() {
    userDB::uDB = user.connect();
}

QStringList PrintingTest::messages() const {
    QStringList shown;
    for (const mFunz::DialogRequest& request : dialogs.requests)
        shown.append(request.message + QStringLiteral(": ") + request.explanation);
    return shown;
}

PrintingTest::~PrintingTest() {
    // Releases the global connection before the database member, destroyed after this body, goes
    // away.
    userDB::uDB.reset();
}
