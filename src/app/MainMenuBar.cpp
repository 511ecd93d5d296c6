#include "app/MainMenuBar.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {

struct ItemSpec {
    const char* name;
    const char* caption; // "-" makes a separator
    const char* shortcut;
};

enum class Editing { Undo, Cut, Copy, Paste, Clear, SelectAll };

QPointer<MainMenuBar> g_bar;

// Delete removes the selection only: with nothing selected it leaves the text as it is.
void removeSelection(QLineEdit& field) {
    if (field.hasSelectedText())
        field.del();
}

template <typename TextArea> void removeSelection(TextArea& area) {
    area.textCursor().removeSelectedText();
}

// A field of any of Qt's editor kinds, which share their editing slots but no base class that has them. A read-only
// field still copies and selects; it never changes.
template <typename Field> void edit(Field& field, Editing editing) {
    const bool writable = !field.isReadOnly();
    switch (editing) {
    case Editing::Undo:
        if (writable)
            field.undo();
        break;
    case Editing::Cut:
        if (writable)
            field.cut();
        break;
    case Editing::Copy:
        field.copy();
        break;
    case Editing::Paste:
        if (writable)
            field.paste();
        break;
    case Editing::Clear:
        if (writable)
            removeSelection(field);
        break;
    case Editing::SelectAll:
        field.selectAll();
        break;
    }
}

// The line that a spin box or an editable combo box edits through; the widget itself keeps the focus.
QLineEdit* lineEditOf(QWidget& widget) {
    if (auto* field = qobject_cast<QLineEdit*>(&widget))
        return field;
    if (auto* combo = qobject_cast<QComboBox*>(&widget))
        return combo->lineEdit();
    if (qobject_cast<QAbstractSpinBox*>(&widget))
        return widget.findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    return nullptr;
}

// An Edit item calls the focused field's own editing slot and never sends it a key: a key that the focused widget
// does not take is first offered to the window's shortcuts, which are these very items, so a sent key could come
// back here. Any other widget (a list, a button, a board, a page), and no focus at all, is left alone.
void editFocused(Editing editing) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    if (QLineEdit* field = lineEditOf(*focus))
        edit(*field, editing);
    else if (auto* area = qobject_cast<QPlainTextEdit*>(focus))
        edit(*area, editing);
    else if (auto* area = qobject_cast<QTextEdit*>(focus))
        edit(*area, editing);
}

QMenu* appendMenu(QMenuBar* bar, const char* name, const char* caption) {
    auto* menu = new QMenu(QString::fromUtf8(caption), bar);
    menu->setObjectName(QString::fromUtf8(name));
    menu->menuAction()->setObjectName(QString::fromUtf8(name));
    bar->addMenu(menu);
    return menu;
}

void addItems(QMenu* menu, std::initializer_list<ItemSpec> items) {
    for (const ItemSpec& spec : items) {
        QAction* action = QString::fromUtf8(spec.caption) == QStringLiteral("-")
                              ? menu->addSeparator()
                              : menu->addAction(QString::fromUtf8(spec.caption));
        action->setObjectName(QString::fromUtf8(spec.name));
        action->setShortcut(QKeySequence(QString::fromUtf8(spec.shortcut)));
    }
}

} // namespace

MainMenuBar* MainMenuBar::instance() {
    if (!g_bar)
        g_bar = new MainMenuBar();
    return g_bar.data();
}

MainMenuBar::MainMenuBar() {
    setObjectName(QStringLiteral("MainMenuBar"));
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
}

QAction* MainMenuBar::item(const QString& name) const {
    return findChild<QAction*>(name);
}

QMenu* MainMenuBar::menu(const QString& name) const {
    return findChild<QMenu*>(name, Qt::FindDirectChildrenOnly);
}

void MainMenuBar::Untitled0() {
    QMenu* menu = appendMenu(this, "FileMenu", "&File");
    addItems(menu, {{"FileQuit", "&Quit", "Ctrl+Q"}});
    QAction* quit = item(QStringLiteral("FileQuit"));
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, qApp, &QApplication::closeAllWindows);
}

void MainMenuBar::Untitled1() {
    QMenu* menu = appendMenu(this, "EditMenu", "&Edit");
    addItems(menu, {{"EditUndo", "&Undo", "Ctrl+Z"},
                    {"EditSeparator1", "-", ""},
                    {"EditCut", "Cu&t", "Ctrl+X"},
                    {"EditCopy", "&Copy", "Ctrl+C"},
                    {"EditPaste", "&Paste", "Ctrl+V"},
                    {"EditClear", "&Delete", ""},
                    {"EditSeparator2", "-", ""},
                    {"EditSelectAll", "Select &All", "Ctrl+A"}});
    const std::pair<const char*, Editing> editing[] = {
        {"EditUndo", Editing::Undo},   {"EditCut", Editing::Cut},     {"EditCopy", Editing::Copy},
        {"EditPaste", Editing::Paste}, {"EditClear", Editing::Clear}, {"EditSelectAll", Editing::SelectAll}};
    for (const auto& [name, command] : editing)
        connect(item(QString::fromUtf8(name)), &QAction::triggered, this, [command] { editFocused(command); });
}

void MainMenuBar::Untitled2() {
    QMenu* menu = appendMenu(this, "mnuStatistiche", "&Statistiche");
    addItems(menu, {{"mnuStatsFreqAmbi", "Frequenza Ambi", ""},
                    {"mnuStatsFreqTerni", "Frequenza Terni", ""},
                    {"mnuStatsFreqGemelli", "Frequenza Gemelli", ""},
                    {"mnuStatsSep1", "-", ""},
                    {"mnuStatsCronomiaFreq", "Cronomia Frequenze", ""},
                    {"mnuStatsCronomiaRit", "Cronomia Ritardi", ""},
                    {"mnuStatsSep2", "-", ""},
                    {"mnuStatsAndamentoNumeri", "Andamento dei numeri nel tempo", ""},
                    {"mnuStatsNumeriInUscitaRit", "Andamento dei ritardi per numero", ""},
                    {"mnuStatsSep3", "-", ""},
                    {"mnuStatsPronNumRit", "Pronostico numeri in base ai ritardi", ""},
                    {"mnuStatsPronNumSpia", "Pronostico numeri Spia e Simpatici", ""}});
}

void MainMenuBar::Untitled3() {
    QMenu* menu = appendMenu(this, "mnuHelp", "&Help");
    addItems(menu, {{"mnuVideoTutorial", "Guida per iniziare", ""},
                    {"mnuGuidaAiSistemi", "Guida ai sistemi", ""},
                    {"mnuGuidaAgliAlgoritmi", "Guida agli algoritmi", ""},
                    {"mnuGuidaVerificaSistema", "Guida per verificare un sistema", ""},
                    {"mnuGuidaMatrici", "Guida alle matrici", ""},
                    {"mnuGuidaSettingStampante", "Guida per settare la stampante", ""},
                    {"mnuGuidaStatistiche", "Guida alle statistiche", ""},
                    {"UntitledSeparator", "-", ""},
                    {"mnuSitoWeb", "Visita il sito web...", ""},
                    {"mnuSep2", "-", ""},
                    {"mnuInfoSu", "Informazioni su...", ""}});
}
