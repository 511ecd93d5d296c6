/*
 * Checks that controls keep their distance to the edges they are locked to when their parent
 * changes size, and that a page opens once. Anchors computes each new rectangle from the one
 * placed at form size, so the tests compare against that size. The page tests then look at the
 * order of opening, anchoring and the resizing hook.
 */
#include "platform/Anchors.h"
#include "platform/PageContainer.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using E = Anchors::Edge;

TEST(Anchors, KeepsDistancesToTheLockedEdges) {
    const QSize form(400, 300);
    const QSize grown(500, 360); // 100 wider, 60 taller
    const QRect r(20, 30, 100, 40);
    struct Case {
        const char* name;
        Anchors::Edges edges;
        QRect expected;
    };
    // The form grows by 100 and 60. Right alone moves x from 20 to 120, left and right together
    // widen 100 to 200, and bottom alone moves y from 30 to 90. In the shrinking case the width
    // would be 100 - 200, so it stops at 0.
    const Case cases[] = {
        {"left top", E::Left | E::Top, QRect(20, 30, 100, 40)},
        {"none", Anchors::Edges(), QRect(20, 30, 100, 40)},
        {"right top", E::Right | E::Top, QRect(120, 30, 100, 40)},
        {"left right", E::Left | E::Right | E::Top, QRect(20, 30, 200, 40)},
        {"bottom", E::Left | E::Bottom, QRect(20, 90, 100, 40)},
        {"all four", E::Left | E::Top | E::Right | E::Bottom, QRect(20, 30, 200, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Anchors::geometryFor(r, c.edges, form, grown), c.expected);
    }
    // Shrinking below the form size never gives a negative size.
    EXPECT_EQ(Anchors::geometryFor(r, E::Left | E::Right, form, QSize(200, 300)), QRect(20, 30, 0, 40));
}

TEST(Anchors, PlacingAControlAgainReplacesItsFormRectangle) {
    QWidget parent;
    parent.resize(400, 300);
    Anchors anchors(&parent, QSize(400, 300));
    auto* field = new QWidget(&parent);
    anchors.place(field, QRect(20, 30, 60, 28), E::Left | E::Top);
    // The second placing must replace both rectangle and edges: 50 pixels more height move y from
    // 30 to 80, where the first placing would have left it.
    anchors.place(field, QRect(20, 30, 60, 30), E::Left | E::Bottom);
    parent.show();
    parent.resize(400, 350);
    EXPECT_EQ(field->geometry(), QRect(20, 80, 60, 30));
}

class LoggingPage final : public PageContainer {
public:
    explicit LoggingPage(QSize form) : PageContainer(form) {
        button = new QWidget(this);
        anchors().place(button, QRect(300, 250, 80, 30), E::Right | E::Bottom);
    }
    QWidget* button;
    QStringList events;

protected:
    void opened() override { events << QStringLiteral("open"); }
    // Logs the button's position at the time of the call, which tells whether the anchors had
    // already been applied.
    void resizing() override { events << QStringLiteral("resizing %1,%2").arg(button->x()).arg(button->y()); }
};

TEST(PageContainer, OpensOnceAndResizingRunsWithTheAnchoredControlsInPlace) {
    LoggingPage page(QSize(400, 300));
    page.open();
    page.show(); // already opened: showing opens nothing more
    page.resize(500, 400);
    EXPECT_EQ(page.button->geometry(), QRect(400, 350, 80, 30));
    EXPECT_EQ(page.events, (QStringList{"open", "resizing 400,350"}));
}

TEST(PageContainer, APageNotOpenedByItsWindowOpensWhenShownBeforeAnyResizing) {
    LoggingPage page(QSize(400, 300));
    // Resized while still unopened: the button follows by 50 and 20, but the resizing hook stays
    // silent.
    page.resize(450, 320);
    page.show();
    EXPECT_EQ(page.button->geometry(), QRect(350, 270, 80, 30));
    EXPECT_EQ(page.events, (QStringList{"open"}));
}

} // namespace
