/*
 * Renders named SVG resources into images on first use and hands out pointers to the cached
 * results. Each accessor keeps its own static CachedPicture, so callers only borrow the pointer
 * and must not delete it.
 */
#include "app/Pictures.h"

#include <QPainter>
#include <QSvgRenderer>

const QImage* CachedPicture::get() {
    if (!m_image) {
        QImage image = load(m_name);
        // A failed load leaves m_image empty: the caller gets null, and the next call tries again.
        if (!image.isNull())
            m_image = std::move(image);
    }
    return m_image ? &*m_image : nullptr;
}

QImage CachedPicture::load(const QString& name) {
    QSvgRenderer renderer(QStringLiteral(":/pictures/") + name);
    if (!renderer.isValid() || renderer.defaultSize().isEmpty())
        return {};
    QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, which would show wherever the drawing leaves the
    // background uncovered.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    renderer.render(&painter);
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
