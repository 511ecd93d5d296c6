/*
 * Shows modal windows and checks where they are placed, how keys close them and what happens when
 * the screen area is too small for them. A window that fits keeps its size and its controls; one
 * that does not takes the whole area and puts its controls in a scroll area. The last test follows
 * a single shared window from its creation through its closing to its replacement.
 */
#include "platform/ModalWindow.h"
#include "platform/Anchors.h"
#include "platform/SingleInstance.h"

#include "QtPrinters.h"
#include "QtTestEnvironment.h"
#include "ScrollIntoView.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

namespace {

// A window with a close button that hides it, pressed by the Escape key.
struct WindowWithCloseButton {
    // Declared first because the controls below take its address as parent; as their parent it
    // also deletes them.
    ModalWindow window;
    QPushButton* cmdClose = new QPushButton(QStringLiteral("Annulla"), &window);
    QLineEdit* field = new QLineEdit(&window);
    int hidden = 0;

    WindowWithCloseButton() {
        window.setFixedSize(410, 145);
        QObject::connect(cmdClose, &QPushButton::clicked, &window, &QWidget::hide);
        // Escape goes through the button's click, so the window hides by the same path as a mouse
        // press.
        window.setCancelHandler([this] { cmdClose->click(); });
    }
};

TEST(ModalWindow, EscapePressesTheCloseButtonAndTheCallerGoesOnWhenHidden) {
    WindowWithCloseButton w;
    QWidget parent;
    parent.setGeometry(100, 40, 901, 600);
    parent.show();
    w.window.showModalWithin(&parent, [&] { ++w.hidden; });
    ASSERT_TRUE(w.window.isVisible());
    EXPECT_TRUE(w.window.isModal());
    // Centred on the parent, with halves rounded down: 100 + (901 - 410) / 2 = 345 and 40 + (600 -
    // 145) / 2 = 267.
    EXPECT_EQ(w.window.geometry().topLeft(), QPoint(345, 267));

    w.field->setFocus();
    // The key is sent to the focused field, not to the window, so it has to travel up from the
    // child to reach the cancel handler.
    QTest::keyClick(w.field, Qt::Key_Escape);
    EXPECT_FALSE(w.window.isVisible());
    EXPECT_EQ(w.hidden, 1);

    // The follow-up runs once per showing.
    w.window.showModal();
    w.window.hide();
    EXPECT_EQ(w.hidden, 1);
}

TEST(ModalWindow, WithoutACancelHandlerEscapeAndReturnDoNothing) {
    ModalWindow window;
    window.resize(200, 100);
    window.showModal();
    QTest::keyClick(&window, Qt::Key_Escape);
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_TRUE(window.isVisible());
    window.hide();
}

// A window of 800 x 600 with a field in its bottom-right corner, a hidden label and a button that anchors keep
// at the right edge.
struct LargeWindow {
    ModalWindow window;
    QLineEdit* field = new QLineEdit(&window);
    QLabel* hidden = new QLabel(&window);
    QPushButton* atRightEdge = new QPushButton(&window);

    // The fixed size is the one the anchors are given as their reference, in which the button's
    // right edge stays 10 pixels from the window's (690 + 100 = 790).
    LargeWindow() {
        window.setFixedSize(800, 600);
        field->setGeometry(700, 550, 80, 30);
        hidden->hide();
        (new Anchors(&window, QSize(800, 600)))
            ->place(atRightEdge, QRect(690, 10, 100, 30), Anchors::Top | Anchors::Right);
    }
};

TEST(ModalWindow, OnALargeEnoughAreaNothingChanges) {
    LargeWindow w;
    w.window.showModal();
    EXPECT_EQ(w.window.geometry(), QRect(560, 240, 800, 600));
    EXPECT_EQ(w.window.scrollArea(), nullptr);
    EXPECT_EQ(w.field->parentWidget(), &w.window);
    EXPECT_EQ(w.atRightEdge->geometry(), QRect(690, 10, 100, 30));
    w.window.hide();
}

TEST(ModalWindow, OnASmallerAreaItTakesTheAreaAndItsControlsScrollAtTheirPlaces) {
    const QRect available(0, 0, 640, 480);
    // The smaller area has to be in force before showModal, which fits the window to it.
    ScreenAreaForTests area(available);
    LargeWindow w;
    w.window.showModal();
    EXPECT_TRUE(available.contains(w.window.frameGeometry()));
    EXPECT_EQ(w.window.frameGeometry().size(), available.size());
    QScrollArea* scroll = w.window.scrollArea();
    ASSERT_NE(scroll, nullptr);
    // The scroll bars show once the ranges they were given are delivered.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(scroll->geometry(), w.window.rect());
    EXPECT_EQ(w.field->geometry(), QRect(700, 550, 80, 30));
    // Following the narrowed window would have moved the button to 640 - 10 - 100 = 530; it keeps
    // its place at 690 and is reached by scrolling.
    EXPECT_EQ(w.atRightEdge->geometry(), QRect(690, 10, 100, 30));
    // Moving controls into the scroll area must not reveal one that was hidden on purpose.
    EXPECT_TRUE(w.hidden->isHidden());
    for (QWidget* control : std::initializer_list<QWidget*>{w.field, w.atRightEdge}) {
        SCOPED_TRACE(control->metaObject()->className());
        EXPECT_TRUE(control->isVisible());
        EXPECT_EQ(scrollIntoView(*scroll, *control).size(), control->size());
    }
    w.window.hide();
}

// The tag records which request built the window, telling a reused instance from a new one.
class StatsWindow final : public ModalWindow {
public:
    explicit StatsWindow(int tag) : tag(tag) {}
    int tag;
};

TEST(SingleInstance, GivesTheOpenWindowAndAFreshOneAfterItCloses) {
    StatsWindow* first = SingleInstance<StatsWindow>::get(1);
    // While the first window exists the argument 2 goes unused: the same pointer comes back, still
    // tagged 1.
    EXPECT_EQ(SingleInstance<StatsWindow>::get(2), first);
    EXPECT_EQ(first->tag, 1);
    first->show();
    first->close();
    // Closing only schedules the deletion, and no event loop runs here, so it is delivered by hand
    // before asking whether an instance remains.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(SingleInstance<StatsWindow>::existing(), nullptr);
    StatsWindow* second = SingleInstance<StatsWindow>::get(3);
    EXPECT_EQ(second->tag, 3);
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
