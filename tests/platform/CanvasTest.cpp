/*
 * Checks how a canvas turns Qt's mouse, show and paint events into calls to the handlers set on
 * it. An EventLog attached to the canvas writes each call down as text, and the tests send events
 * and compare the order of the entries. The painting tests use a handler that draws, once on a
 * recording surface and once on the widget itself.
 */
#include "platform/Canvas.h"
#include "platform/RecordingGraphics.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>
#include <QTest>

namespace {

// Logs the canvas's events in the order they come.
struct EventLog {
    QStringList events;

    // The claim is what the press handler returns, and it decides whether the canvas follows the
    // press to its release. The handlers capture this log, so it must stay in place while the
    // canvas sends events.
    void attach(Canvas& canvas, bool claim) {
        canvas.setMouseDownHandler([this, claim](double x, double y) {
            events << QStringLiteral("down %1,%2").arg(x).arg(y);
            return claim;
        });
        canvas.setMouseUpHandler([this](double x, double y) { events << QStringLiteral("up %1,%2").arg(x).arg(y); });
        canvas.setMouseDragHandler([this](double, double) { events << QStringLiteral("drag"); });
        canvas.setMouseMoveHandler([this](double, double) { events << QStringLiteral("move"); });
        canvas.setMouseEnterHandler([this] { events << QStringLiteral("enter"); });
        canvas.setMouseExitHandler([this] { events << QStringLiteral("exit"); });
        canvas.setOpenHandler([this] { events << QStringLiteral("open"); });
    }
};

TEST(Canvas, ClaimedPressDeliversTheReleaseWhereverItHappens) {
    Canvas canvas;
    canvas.resize(100, 40);
    EventLog log;
    log.attach(canvas, true);
    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(10, 10));
    // The point lies well outside the 100 by 40 canvas, yet the release still arrives with its own
    // coordinates.
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_EQ(log.events, (QStringList{"down 10,10", "up 300,200"}));
}

TEST(Canvas, UnclaimedPressGetsNoRelease) {
    Canvas canvas;
    canvas.resize(100, 40);
    EventLog log;
    log.attach(canvas, false);
    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(log.events, (QStringList{"down 10,10"}));
}

TEST(Canvas, PointerLeavingAndReenteringDuringAPressIsReported) {
    Canvas canvas;
    canvas.resize(100, 40);
    EventLog log;
    log.attach(canvas, true);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&canvas, &enter);
    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(5, 5));
    // x = 150 is beyond the width of 100, so the canvas reports an exit though the button is held;
    // x = 50 is inside again and gives the enter.
    QTest::mouseMove(&canvas, QPoint(150, 5));
    QTest::mouseMove(&canvas, QPoint(50, 5));
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(50, 5));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&canvas, &leave);
    // Drops the drag and move entries, leaving only the crossings and the press.
    const QStringList moves = log.events.filter(QRegularExpression("^(enter|exit|down|up)"));
    EXPECT_EQ(moves, (QStringList{"enter", "down 5,5", "exit", "enter", "up 50,5", "exit"}));
}

TEST(Canvas, DisablingEndsAHeldPress) {
    Canvas canvas;
    canvas.resize(100, 40);
    EventLog log;
    log.attach(canvas, true);
    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(10, 10));
    // Ends the press without an "up" entry. After enabling again, the pointer's movement therefore
    // counts as "move" and not "drag", and a fresh press gets its own release.
    canvas.setEnabled(false);
    canvas.setEnabled(true);
    QTest::mouseMove(&canvas, QPoint(20, 10));
    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(30, 10));
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(30, 10));
    const QStringList presses = log.events.filter(QRegularExpression("^(down|up|move|drag)"));
    EXPECT_EQ(presses, (QStringList{"down 10,10", "move", "down 30,10", "up 30,10"}));
}

TEST(Canvas, OpensOnceWhenFirstShownUnlessOpenedBefore) {
    Canvas shownFirst;
    EventLog shownLog;
    shownLog.attach(shownFirst, false);
    shownFirst.show();
    // Hiding and showing again must not open a second time.
    shownFirst.hide();
    shownFirst.show();
    EXPECT_EQ(shownLog.events.count(QStringLiteral("open")), 1);

    Canvas openedFirst;
    EventLog openedLog;
    openedLog.attach(openedFirst, false);
    // Opening by hand uses up the single opening, so the later show adds nothing.
    openedFirst.open();
    EXPECT_TRUE(openedFirst.isOpened());
    openedFirst.show();
    EXPECT_EQ(openedLog.events.count(QStringLiteral("open")), 1);
}

TEST(Canvas, PaintHandlerDrawsOnTheSurfaceItIsGiven) {
    Canvas canvas;
    canvas.setPaintHandler([](Graphics& g) { g.fillRect(0, 0, g.width(), g.height()); });
    RecordingGraphics g(60, 30);
    // Draws without the widget being shown. The handler takes its size from the surface, 60 by 30,
    // and not from the canvas.
    canvas.paintOn(g);
    ASSERT_EQ(g.calls().size(), 1);
    EXPECT_EQ(g.calls()[0].args, (QList<double>{0, 0, 60, 30}));
}

TEST(Canvas, ScreenPaintingGoesThroughThePaintHandler) {
    Canvas canvas;
    canvas.resize(40, 20);
    QSizeF painted;
    canvas.setPaintHandler([&](Graphics& g) {
        painted = QSizeF(g.width(), g.height());
        // The colour reads as red, green, blue from the high byte down, so 0xFF0000 is pure red.
        g.setForeColor(0xFF0000u);
        g.fillRect(0, 0, g.width(), g.height());
    });
    // Grabbing makes the widget paint without being shown. The pixel read is the middle of the 40
    // by 20 canvas.
    const QImage image = canvas.grab().toImage();
    EXPECT_EQ(painted, QSizeF(40, 20));
    EXPECT_EQ(image.pixelColor(20, 10), QColor(255, 0, 0));
}

} // namespace
