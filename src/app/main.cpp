#include <QMessageBox>

#include "app/App.h"
#include "app/InstanceLock.h"

int main(int argc, char** argv) {
    App app(argc, argv);
    auto start = std::make_unique<STARTUP>();
    // Held until the process ends; a second copy says so and ends before touching the data folder.
    InstanceLock lock(start->pathAppData());
    if (!lock.acquire()) {
        QMessageBox::information(nullptr, QStringLiteral("Dorvane"), lock.error());
        return 1;
    }
    app.Open(std::move(start));
    return app.exec();
}
