// The Edit menu's items, chosen from the menu and pressed as shortcuts, on every kind of widget that can hold the
// focus: a text field gets the usual editing, any other widget is left as it was, and the program goes on.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

#include "MainWindowTest.h"
#include "app/MainMenuBar.h"
#include "app/wMain.h"
#include "archive/contStorico.h"
#include "creator/contCreaSistema.h"
#include "data/mDB.h"
#include "platform/ListGrid.h"
#include "platform/SingleInstance.h"
#include "saved/contSistemiSalvati.h"
#include "stats/wStatsFreqAmbi.h"
#include "sync/wSync.h"
#include "ui/CustButton.h"
#include "ui/CustTabButton.h"
#include "ui/Numbers55.h"
#include "ui/wNomeSistema.h"

namespace {

const QString kClipboard = QStringLiteral("appunti");

// A text field's state. Every case starts it as "Dorvane", its last letter typed after "Dorvan" (so that there is an
// edit to undo), with "Dor" selected and "appunti" on the clipboard. A null selected text is not looked at.
struct FieldState {
    const char* text;
    const char* selected;
    const char* clipboard;
};

const FieldState kUntouched = {"Dorvane", "Dor", "appunti"};

// An Edit item and what it leaves in a text field that can be written and in a read-only one.
struct EditItem {
    const char* name;
    Qt::Key key; // with Ctrl; Qt::Key_unknown for the item without a shortcut
    FieldState writable;
    FieldState readOnly;
};

const EditItem kEditItems[] = {
    {"EditUndo", Qt::Key_Z, {"Dorvan", nullptr, "appunti"}, kUntouched},
    {"EditCut", Qt::Key_X, {"vane", "", "Dor"}, kUntouched},
    {"EditCopy", Qt::Key_C, {"Dorvane", "Dor", "Dor"}, {"Dorvane", "Dor", "Dor"}},
    {"EditPaste", Qt::Key_V, {"appuntivane", "", "appunti"}, kUntouched},
    {"EditClear", Qt::Key_unknown, {"vane", "", "appunti"}, kUntouched},
    {"EditSelectAll", Qt::Key_A, {"Dorvane", "Dorvane", "appunti"}, {"Dorvane", "Dorvane", "appunti"}},
};

void startAsTyped(QLineEdit& field) {
    field.setReadOnly(false);
    field.setText(QStringLiteral("Dorvan"));
    field.end(false);
    field.insert(QStringLiteral("e"));
    field.setSelection(0, 3);
}

void startAsTyped(QPlainTextEdit& area) {
    area.setPlainText(QStringLiteral("Dorvan"));
    area.moveCursor(QTextCursor::End);
    area.insertPlainText(QStringLiteral("e"));
    QTextCursor cursor = area.textCursor();
    cursor.setPosition(0);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    area.setTextCursor(cursor);
}

void expectState(const QString& text, const QString& selected, const FieldState& expected) {
    EXPECT_EQ(text, QString::fromUtf8(expected.text));
    if (expected.selected) {
        EXPECT_EQ(selected, QString::fromUtf8(expected.selected));
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(expected.clipboard));
}

// Counts the key presses that reach a widget, but for those of the modifier keys themselves (Ctrl goes down before
// the letter, as on a keyboard).
class KeyPresses : public QObject {
public:
    explicit KeyPresses(QWidget* widget) {
        if (widget)
            widget->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() != Qt::Key_Control)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

QAction* editItem(const char* name) {
    return MainMenuBar::instance()->item(QString::fromLatin1(name));
}

// Presses the item's shortcut as the keyboard does, through Qt's shortcut handling, on the focused widget (on the
// active window when nothing has the focus).
void pressShortcut(const EditItem& item) {
    QWidget* receiver = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    ASSERT_NE(receiver, nullptr);
    QTest::keyClick(receiver, item.key, Qt::ControlModifier);
}

// Makes a shown window the active one, as a click on it does, so that the keys go to it; false when it does not
// become active.
bool bringToFront(QWidget* shown) {
    shown->activateWindow();
    QApplication::setActiveWindow(shown);
    return QTest::qWaitFor([shown] { return QApplication::activeWindow() == shown; });
}

enum class Route { Menu, Shortcut };

enum class Kind { Field, ReadOnlyField, TextArea, Other };

// The program's one main window, with two draws in its archive and one saved system, each list with its first row
// selected, and three text fields of the test's own over its pages.
class EditingInTheMainWindow : public MainWindowTest {
protected:
    static void SetUpTestSuite() {
        MainWindowTest::SetUpTestSuite();
        // Opened again, as the window's opening does, since another suite may have closed the window and them.
        reopenDatabases();
        EXPECT_TRUE(mDB::DB->execute(QStringLiteral(
            "INSERT INTO ES01_ESTRAZIONI (ES01_ANNO, ES01_DATA, ES01_ORA, ES01_NUM1, ES01_NUM2, ES01_NUM3, "
            "ES01_NUM4, ES01_NUM5, ES01_NUM1_EXT, ES01_NUM2_EXT, ES01_NUM3_EXT, ES01_NUM4_EXT, ES01_NUM5_EXT, "
            "ES01_COUNTER) VALUES (2024, '2024-01-05', '20:00:00', 23, 25, 27, 29, 31, 12, 7, 3, 9, 55, 1), "
            "(2024, '2024-03-01', '13:00:00', 1, 11, 20, 40, 55, 5, 6, 7, 8, 9, 2)")));
        const qint64 system = addSystem(QStringLiteral("Prova"));
        wMain::instance()->cntStorico()->RefreshData();
        wMain::instance()->cntSistSalvati()->RefreshData(system);
    }

    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(bringToFront(window));
        for (QWidget* field : {static_cast<QWidget*>(m_field.get()), static_cast<QWidget*>(m_readOnly.get()),
                               static_cast<QWidget*>(m_area.get())}) {
            field->setParent(window);
            field->show();
            field->raise();
        }
        m_field->setGeometry(10, 40, 200, 24);
        m_readOnly->setGeometry(220, 40, 200, 24);
        m_area->setGeometry(430, 40, 200, 50);
    }
    void TearDown() override {
        window->cmdStorico()->Push();
        MainWindowTest::TearDown();
    }

    // The fields and the lists as every case starts.
    void startCase() {
        startAsTyped(*m_field);
        startAsTyped(*m_readOnly);
        m_readOnly->setReadOnly(true);
        startAsTyped(*m_area);
        window->cntStorico()->grdEstrazioni()->setListIndex(0);
        window->cntSistSalvati()->grdSistemi()->setListIndex(0);
        QGuiApplication::clipboard()->setText(kClipboard);
    }

    // Shows the page that holds the widget and gives it the focus; with no widget, takes the focus away.
    void focus(QWidget* widget) {
        if (!widget) {
            if (QWidget* focused = QApplication::focusWidget())
                focused->clearFocus();
            ASSERT_EQ(QApplication::focusWidget(), nullptr);
            return;
        }
        for (auto [page, tab] : {std::pair<QWidget*, CustTabButton*>{window->cntStorico(), window->cmdStorico()},
                                 {window->cntCreaSist(), window->cmdCreaSistema()},
                                 {window->cntSistSalvati(), window->cmdSistemiSalvati()}}) {
            if (page == widget || page->isAncestorOf(widget))
                tab->Push();
        }
        widget->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), widget);
    }

    struct Target {
        const char* name;
        Kind kind;
        std::function<QWidget*(EditingInTheMainWindow&)> widget;
    };

    // Every kind of widget that can hold the focus in the main window, and no focus at all.
    static std::vector<Target> targets() {
        return {
            {"text field", Kind::Field, [](auto& t) { return t.m_field.get(); }},
            {"read-only field", Kind::ReadOnlyField, [](auto& t) { return t.m_readOnly.get(); }},
            {"text area", Kind::TextArea, [](auto& t) { return t.m_area.get(); }},
            {"draw grid", Kind::Other, [](auto& t) { return t.window->cntStorico()->grdEstrazioni(); }},
            {"saved-systems list", Kind::Other, [](auto& t) { return t.window->cntSistSalvati()->grdSistemi(); }},
            {"button", Kind::Other, [](auto& t) { return t.window->cntStorico()->cmdAggiornaEstrazioni(); }},
            {"number board", Kind::Other, [](auto& t) { return t.window->cntCreaSist()->oNumeri; }},
            {"archive page", Kind::Other, [](auto& t) { return t.window->cntStorico(); }},
            {"nothing", Kind::Other, [](auto&) { return nullptr; }},
        };
    }

    void expectEffect(Kind kind, const EditItem& item) {
        switch (kind) {
        case Kind::Field:
            expectState(m_field->text(), m_field->selectedText(), item.writable);
            break;
        case Kind::ReadOnlyField:
            expectState(m_readOnly->text(), m_readOnly->selectedText(), item.readOnly);
            break;
        case Kind::TextArea:
            expectState(m_area->toPlainText(), m_area->textCursor().selectedText(), item.writable);
            break;
        case Kind::Other:
            // Nothing at all: the fields' texts, the lists' selection and the clipboard are as they were. (A field
            // that lost the focus has let its selection go.)
            expectState(m_field->text(), QString(), {"Dorvane", nullptr, "appunti"});
            expectState(m_area->toPlainText(), QString(), {"Dorvane", nullptr, "appunti"});
            EXPECT_EQ(window->cntStorico()->grdEstrazioni()->listIndex(), 0);
            EXPECT_EQ(window->cntSistSalvati()->grdSistemi()->listIndex(), 0);
            break;
        }
    }

    std::unique_ptr<QLineEdit> m_field = std::make_unique<QLineEdit>();
    std::unique_ptr<QLineEdit> m_readOnly = std::make_unique<QLineEdit>();
    std::unique_ptr<QPlainTextEdit> m_area = std::make_unique<QPlainTextEdit>();
};

} // namespace

TEST_F(EditingInTheMainWindow, EveryEditItemByMenuAndShortcutEditsTextFieldsAndLeavesEveryOtherWidgetAlone) {
    ASSERT_EQ(window->cntStorico()->grdEstrazioni()->rowCount(), 2);
    ASSERT_EQ(window->cntSistSalvati()->grdSistemi()->rowCount(), 1);
    for (const Target& target : targets()) {
        for (const EditItem& item : kEditItems) {
            for (const Route route : {Route::Menu, Route::Shortcut}) {
                if (route == Route::Shortcut && item.key == Qt::Key_unknown)
                    continue;
                SCOPED_TRACE(std::string(target.name) + ", " + item.name +
                             (route == Route::Menu ? " from the menu" : " by its shortcut"));
                startCase();
                QWidget* widget = target.widget(*this);
                focus(widget);
                // With nothing focused, the shortcut's key goes to the window itself.
                KeyPresses presses(widget ? widget : window);
                QSignalSpy chosen(editItem(item.name), &QAction::triggered);

                if (route == Route::Menu)
                    editItem(item.name)->trigger();
                else
                    pressShortcut(item);

                EXPECT_TRUE(window->isVisible());
                EXPECT_EQ(QApplication::activeWindow(), window);
                expectEffect(target.kind, item);
                if (target.kind == Kind::Other) {
                    // The item ran once and, pressed as a shortcut, its key never went on to the widget.
                    EXPECT_EQ(chosen.count(), 1);
                    if (route == Route::Shortcut) {
                        EXPECT_EQ(presses.count, 0);
                    }
                }
            }
        }
    }
}

// The other windows are modal and show no menu bar: while one is in front the main window's items stay out of it, and
// the shortcuts reach the focused widget of the window in front, where a text field edits as usual and any other
// widget takes them harmlessly.
TEST_F(EditingInTheMainWindow, ShortcutsInTheModalWindowsEditTheirTextFieldsAndLeaveTheirOtherWidgetsAlone) {
    std::vector<std::unique_ptr<QSignalSpy>> chosen;
    for (const EditItem& item : kEditItems)
        chosen.push_back(std::make_unique<QSignalSpy>(editItem(item.name), &QAction::triggered));

    QPointer<wNomeSistema> nameDialog = new wNomeSistema(window);
    nameDialog->ShowModalWithin(window);
    ASSERT_TRUE(bringToFront(nameDialog));
    for (const EditItem& item : kEditItems) {
        if (item.key == Qt::Key_unknown)
            continue;
        SCOPED_TRACE(std::string("name dialog, ") + item.name);
        startAsTyped(*nameDialog->txtNome);
        QGuiApplication::clipboard()->setText(kClipboard);
        nameDialog->txtNome->setFocus();
        pressShortcut(item);
        EXPECT_TRUE(nameDialog->isVisible());
        expectState(nameDialog->txtNome->text(), nameDialog->txtNome->selectedText(), item.writable);
    }
    nameDialog->AnnullaSalvataggio();
    delete nameDialog;

    wSync* sync = wSync::Instance();
    wStatsFreqAmbi* stats = SingleInstance<wStatsFreqAmbi>::get();
    struct ModalCase {
        ModalWindow* modal;
        std::function<void()> show;
        std::vector<QWidget*> widgets;
    };
    const ModalCase cases[] = {
        {sync, [&] { sync->ShowModal(*window->cntStorico(), *window); }, {sync->lstInfo(), sync->cmdSync(), nullptr}},
        {stats, [&] { stats->showModal(); }, {stats->grdRis(), stats->cboMaxRis(), nullptr}},
    };
    for (const ModalCase& shown : cases) {
        shown.show();
        ASSERT_TRUE(bringToFront(shown.modal));
        for (QWidget* widget : shown.widgets) {
            for (const EditItem& item : kEditItems) {
                if (item.key == Qt::Key_unknown)
                    continue;
                SCOPED_TRACE((shown.modal->objectName() + u' ' +
                              (widget ? widget->objectName() : QStringLiteral("nothing")) + u' ' +
                              QString::fromLatin1(item.name))
                                 .toStdString());
                if (widget)
                    widget->setFocus();
                else if (QWidget* focused = QApplication::focusWidget())
                    focused->clearFocus();
                pressShortcut(item);
                EXPECT_TRUE(shown.modal->isVisible());
                EXPECT_EQ(QApplication::activeWindow(), shown.modal);
            }
        }
        shown.modal->close();
    }
    EXPECT_TRUE(window->isVisible());
    for (const auto& spy : chosen)
        EXPECT_EQ(spy->count(), 0);
}
