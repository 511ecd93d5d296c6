#include "app/MainMenuBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

namespace {

struct ItemSpec {
    const char* name;
    const char* caption; // "-" makes a separator
    const char* shortcut;
};

QPointer<MainMenuBar> g_bar;

// The standard editing items act on the focused field as its own keys do.
void sendToFocus(QKeySequence::StandardKey key) {
    QWidget* focus = QApplication::focusWidget();
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(key);
    if (!focus || bindings.isEmpty())
        return;
    const QKeyCombination combination = bindings.first()[0];
    QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
    QApplication::sendEvent(focus, &press);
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
    const std::pair<const char*, QKeySequence::StandardKey> editing[] = {
        {"EditUndo", QKeySequence::Undo},    {"EditCut", QKeySequence::Cut},
        {"EditCopy", QKeySequence::Copy},    {"EditPaste", QKeySequence::Paste},
        {"EditClear", QKeySequence::Delete}, {"EditSelectAll", QKeySequence::SelectAll}};
    for (const auto& [name, key] : editing)
        connect(item(QString::fromUtf8(name)), &QAction::triggered, this, [key] { sendToFocus(key); });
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
