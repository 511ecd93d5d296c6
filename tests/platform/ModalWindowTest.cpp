#include "platform/ModalWindow.h"
#include "platform/SingleInstance.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

TEST(ModalWindow, CentresOnTheAreaTruncatingTowardZero) {
    struct Case {
        QRect area;
        QPoint expected;
    };
    const QSize dialog(410, 145);
    const Case cases[] = {
        {QRect(100, 40, 901, 600), QPoint(345, 267)},
        {QRect(-700, 0, 901, 145), QPoint(-454, 0)},
        {QRect(-1, 0, 411, 145), QPoint(0, 0)},
        {QRect(0, 0, 300, 145), QPoint(-55, 0)},
        {QRect(0, -10, 410, 124), QPoint(0, -20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area.x());
        EXPECT_EQ(ModalWindow::centredWithin(c.area, dialog), c.expected);
    }
}

// A window with a close button that hides it, pressed by the Escape key.
struct WindowWithCloseButton {
    ModalWindow window;
    QPushButton* cmdClose = new QPushButton(QStringLiteral("Annulla"), &window);
    QLineEdit* field = new QLineEdit(&window);
    int hidden = 0;

    WindowWithCloseButton() {
        window.setFixedSize(410, 145);
        QObject::connect(cmdClose, &QPushButton::clicked, &window, &QWidget::hide);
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
    EXPECT_EQ(w.window.geometry().topLeft(), QPoint(345, 267));

    w.field->setFocus();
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

class StatsWindow final : public ModalWindow {
public:
    explicit StatsWindow(int tag) : tag(tag) {}
    int tag;
};

TEST(SingleInstance, GivesTheOpenWindowAndAFreshOneAfterItCloses) {
    StatsWindow* first = SingleInstance<StatsWindow>::get(1);
    EXPECT_EQ(SingleInstance<StatsWindow>::get(2), first);
    EXPECT_EQ(first->tag, 1);
    first->show();
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(SingleInstance<StatsWindow>::existing(), nullptr);
    StatsWindow* second = SingleInstance<StatsWindow>::get(3);
    EXPECT_EQ(second->tag, 3);
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
