// Renders every drawn control of the ui library and both number boards to PNG files, for a person to look at.
//
//   render-controls OUTPUT_FOLDER         one picture per control and gallery.png with all of them
//   render-controls --show                the gallery in a window until it is closed
//   render-controls --screenshot FILE     the gallery in a window, then a grab of the whole screen into FILE

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QScreen>
#include <QTimer>

#include <cstdio>

#include "ControlGallery.h"
#include "platform/Graphics.h"
#include "ui/mColor.h"

namespace {

// The control alone on the theme's window background, as it shows on a page.
QImage renderAlone(QWidget* control) {
    QImage image(control->size(), QImage::Format_ARGB32);
    image.fill(Graphics::colorFromInt(mColor::WindowBackground()));
    control->render(&image);
    return image;
}

int writePictures(const QString& folder) {
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return 1;
    }
    ControlGallery gallery;
    gallery.show();
    const QDir dir(folder);
    for (QWidget* control : gallery.controls()) {
        const QString path = dir.filePath(control->objectName() + QStringLiteral(".png"));
        if (!renderAlone(control).save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    if (!gallery.grab().save(dir.filePath(QStringLiteral("gallery.png")))) {
        std::fprintf(stderr, "cannot write gallery.png\n");
        return 1;
    }
    std::printf("%lld pictures written to %s\n", static_cast<long long>(gallery.controls().size() + 1),
                qPrintable(folder));
    return 0;
}

int showGallery(const QString& screenshotPath) {
    ControlGallery gallery;
    gallery.move(20, 20);
    gallery.show();
    if (screenshotPath.isEmpty()) {
        return QApplication::exec();
    }
    int result = 0;
    // Wait for the window system to map and paint the window before grabbing the screen.
    QTimer::singleShot(1000, &gallery, [&] {
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen || !screen->grabWindow(0).save(screenshotPath)) {
            std::fprintf(stderr, "cannot grab the screen into %s\n", qPrintable(screenshotPath));
            result = 1;
        }
        QApplication::quit();
    });
    QApplication::exec();
    return result;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() == 1 && args[0] == QStringLiteral("--show")) {
        return showGallery(QString());
    }
    if (args.size() == 2 && args[0] == QStringLiteral("--screenshot")) {
        return showGallery(args[1]);
    }
    if (args.size() == 1 && !args[0].startsWith(u'-')) {
        return writePictures(args[0]);
    }
    std::fprintf(stderr, "usage: render-controls OUTPUT_FOLDER | --show | --screenshot FILE\n");
    return 2;
}
