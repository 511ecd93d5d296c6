/*
 * Counts how many paint events a change to a control causes, which shows who must ask for a
 * repaint. Each test places one control in a visible window, lets the first paints pass, then runs
 * a change and the event loop and reads the counter. Setters ask for a repaint themselves; writing
 * to a public field does not, so the new value shows at the next paint that something else causes.
 */
#include "ui/BoxNumber.h"
#include "ui/CustButton.h"
#include "ui/CustTabButton.h"
#include "ui/Numbers55.h"
#include "ui/contCheckBox.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <functional>

namespace {

// Counts the paint events that reach one control.
class PaintCounter final : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++count;
        }
        // Answering false lets the event go on to the control, which still paints itself.
        return false;
    }
};

// One control shown in a window, already painted once, so that only what a change asks for is counted.
class RepaintRequestsTest : public ::testing::Test {
protected:
    // The control becomes a child of the window before the window is shown, so it appears with it
    // and the window deletes it. The filter goes on last, after the flush, to leave the first
    // paints out of the count.
    template <typename Control> Control* place(QSize size) {
        auto* control = new Control(&window);
        control->resize(size);
        window.resize(420, 260);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        flush();
        control->installEventFilter(&counter);
        return control;
    }

    // Paints whatever the changes so far asked to repaint, and answers how many paints that took.
    int paintsAfter(const std::function<void()>& change) {
        counter.count = 0;
        change();
        flush();
        return counter.count;
    }

    // Repaint requests wait in the event queue, so nothing is painted until it runs. Posted events
    // are delivered first, then whatever the window system has pending.
    static void flush() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    QWidget window;
    PaintCounter counter;
};

// Disabling and enabling each cost one paint, since both change the look of the button.
TEST_F(RepaintRequestsTest, PushButtonRepaintsForItsCaptionAndEnabledFlagButNotForAColour) {
    auto* button = place<CustButton>({150, 30});
    EXPECT_EQ(paintsAfter([&] { button->ColorBack = 0x123456; }), 0);
    EXPECT_EQ(paintsAfter([&] { button->setCaption("Salva"); }), 1);
    EXPECT_EQ(paintsAfter([&] { button->setEnabled(false); }), 1);
    EXPECT_EQ(paintsAfter([&] { button->setEnabled(true); }), 1);
}

TEST_F(RepaintRequestsTest, TabRepaintsWhenSelectedIsSetToItsOwnValue) {
    auto* tab = place<CustTabButton>({150, 30});
    // The tab repaints even when the value is the one it already has; there is no early return for
    // an equal value.
    EXPECT_EQ(paintsAfter([&] { tab->setSelected(false); }), 1);
    EXPECT_EQ(paintsAfter([&] { tab->Caption = "Storico estrazioni"; }), 0);
}

TEST_F(RepaintRequestsTest, CheckBoxRepaintsForValueAndCaptionButNotForAnOffset) {
    auto* box = place<contCheckBox>({150, 20});
    EXPECT_EQ(paintsAfter([&] { box->OffsetCheck = 3; }), 0);
    EXPECT_EQ(paintsAfter([&] { box->setValue(true); }), 1);
    EXPECT_EQ(paintsAfter([&] { box->setCaption("Somma"); }), 1);
    EXPECT_EQ(paintsAfter([&] { box->setEnabled(false); }), 1);
}

TEST_F(RepaintRequestsTest, TileRepaintsOnlyWhenAsked) {
    auto* tile = place<BoxNumber>({170, 100});
    // After writing the fields of a tile, its owner has to call RefreshPaint() once, or the old
    // figure stays on screen.
    EXPECT_EQ(paintsAfter([&] { tile->Valore = "42"; }), 0);
    EXPECT_EQ(paintsAfter([&] { tile->RefreshPaint(); }), 1);
}

// Requests made before the event loop runs again merge into one, so 55 calls cost a single paint.
// Writing straight into the state array asks for none.
TEST_F(RepaintRequestsTest, BoardRepaintsOnceForAllTheStateChangesOfOneHandler) {
    auto* board = place<Numbers55>({384, 215});
    EXPECT_EQ(paintsAfter([&] { board->Numeri[7] = 1; }), 0);
    EXPECT_EQ(paintsAfter([&] {
                  for (int n = 1; n <= 55; ++n) {
                      board->SelezionaNumero(n);
                  }
              }),
              1);
}

} // namespace
