#pragma once

#include <QImage>
#include <QString>

#include <optional>

// The program's own pictures, read by name from the application's resources at their first use and shared by
// every window, paint event and printout that shows them. Main thread only.

// One named picture, loaded on first use and kept; a failed load keeps nothing, so the next use tries again. It is
// drawn for the sharpest screen of the system: its pixels are its size times that screen's scale factor, its device
// pixel ratio says so, and it is placed by its device-independent size.
class CachedPicture {
public:
    explicit CachedPicture(QString name) : m_name(std::move(name)) {}

    // The picture, or null when it cannot be read. The picture stays owned here.
    const QImage* get();

    // Reads a picture of the resources by name, drawn at its own size times scale (the device pixel ratio it is
    // for); a null image when there is none.
    static QImage load(const QString& name, qreal scale = 1.0);

private:
    QString m_name;
    std::optional<QImage> m_image;
};

// The product logo: the main window's top bar and the A4 report's header.
const QImage* ImgDorvane();
// The about window's 128 x 128 logo.
const QImage* imgLogo128();
// The badge of the about window's review button (120 x 60).
const QImage* img_trustpilot();
// The five-column bet slip of the print-settings page's 300 x 616 diagram.
const QImage* ImgSchedina();
