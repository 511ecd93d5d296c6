#include <QLocale>
#include <QTranslator>

#include <optional>

#include "app/App.h"
#include "app/InstanceLock.h"
#include "platform/Localisation.h"
#include "platform/MessageBox.h"
#include "platform/ReadOnlyRun.h"

int main(int argc, char** argv) {
    App app(argc, argv);
    // Qt's own dialogs and buttons (printing, files, message boxes) speak the player's language; in place before
    // any of them is built, and for as long as the program runs.
    const std::unique_ptr<QTranslator> qtTexts = Localisation::installQtTranslations(QLocale::system().uiLanguages());
    auto start = std::make_unique<STARTUP>();
    // Held until the process ends; a second copy says so and ends before touching the data folder. Where nothing can
    // be written, the copy starts without the lock, and the player is told the data can only be looked at. Such a copy
    // stays read-only until it ends: once the folder takes files again, another copy may take the lock and write them.
    InstanceLock lock(start->pathAppData(), start->pathAppIni());
    std::optional<ReadOnlyRun> readOnly;
    if (!lock.acquire()) {
        if (!lock.nothingCanBeWritten()) {
            MessageBox box;
            box.setIcon(QMessageBox::Information);
            box.setWindowTitle(QStringLiteral("Dorvane"));
            box.setText(lock.error());
            box.exec();
            return 1;
        }
        readOnly.emplace();
    }
    app.Open(std::move(start));
    return app.exec();
}
