/*
 * Renders SVG resources into images at screen resolution and keeps each result for later calls.
 * Each accessor at the end holds its picture in a function-local static, so loading waits for the
 * first request.
 */
#include "ui/Pictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

const QImage* CachedPicture::get() {
    if (!m_image) {
        // The highest scale factor of the screens: a picture drawn for it stays sharp on every screen.
        const qreal scale = qGuiApp != nullptr ? std::max<qreal>(1.0, qGuiApp->devicePixelRatio()) : 1.0;
        QImage image = load(m_name, scale);
        if (!image.isNull())
            m_image = std::move(image);
    }
    // The pointer refers to the image inside this object, so it is valid only as long as the
    // object lives.
    return m_image ? &*m_image : nullptr;
}

QImage CachedPicture::load(const QString& name, qreal scale) {
    QSvgRenderer renderer(QStringLiteral(":/pictures/") + name);
    if (!renderer.isValid() || renderer.defaultSize().isEmpty())
        return {};
    // The pixel size grows with the scale: a 128 x 128 picture at scale 2 gets 256 x 256 pixels.
    QImage image((QSizeF(renderer.defaultSize()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    // A new QImage has uninitialised pixels, which would show through wherever the drawing is
    // transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The target is in device-independent units, since the painter already applies the image's
    // pixel ratio; scaling here too would enlarge the drawing twice.
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(renderer.defaultSize())));
    return image;
}

const QImage* ImgDorvane() {
    static CachedPicture picture(QStringLiteral("ImgDorvane"));
    return picture.get();
}

const QImage* imgLogo128() {
    static CachedPicture picture(QStringLiteral("imgLogo128"));
    return picture.get();
}

const QImage* img_trustpilot() {
    static CachedPicture picture(QStringLiteral("img_trustpilot"));
    return picture.get();
}

const QImage* ImgSchedina() {
    static CachedPicture picture(QStringLiteral("ImgSchedina"));
    return picture.get();
}
