/*
 * Checks that the built-in pictures load once, fit the places they are drawn in and stay sharp on
 * scaled screens. Accessors hand out a pointer to a cached image, while CachedPicture::load builds
 * a separate image for a given scale factor. The last test follows such an image through the
 * drawing surface down to single pixels.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPainter>

#include "platform/QPainterGraphics.h"
#include "platform/RecordingGraphics.h"
#include "ui/Pictures.h"

TEST(Pictures, EachIsReadOnceAtTheSizeItsPlaceNeeds) {
    const struct {
        const QImage* (*accessor)();
        QSize fits; // the largest size its place allows
    } cases[] = {
        {ImgDorvane, QSize(400, 38)},     // drawn at (3, 3) in the 44-pixel top bar
        {imgLogo128, QSize(128, 128)},    // the about window's 128 x 128 canvas
        {img_trustpilot, QSize(120, 60)}, // the review button
        {ImgSchedina, QSize(300, 616)},   // the calibration diagram
    };
    for (const auto& c : cases) {
        const QImage* picture = c.accessor();
        ASSERT_NE(picture, nullptr);
        // The same address means that the second call got the stored image and not a new one.
        EXPECT_EQ(c.accessor(), picture);
        EXPECT_LE(picture->width(), c.fits.width());
        EXPECT_LE(picture->height(), c.fits.height());
        // Guards against a picture that loads far too small: for the top bar the height must be
        // from 20 to 38. Heights are counted in device pixels, so the table presumes a scale
        // factor of 1.
        EXPECT_GT(picture->height(), c.fits.height() / 2);
    }
    EXPECT_EQ(ImgSchedina()->size(), QSize(300, 616));
    EXPECT_EQ(imgLogo128()->size(), QSize(128, 128));
}

// Failure has two forms: get() answers a null pointer, load() an image that is null. Callers of an
// accessor have to test the pointer.
TEST(Pictures, AMissingPictureGivesNothingAndIsTriedAgain) {
    CachedPicture missing(QStringLiteral("NoSuchPicture"));
    EXPECT_EQ(missing.get(), nullptr);
    EXPECT_EQ(missing.get(), nullptr);
    EXPECT_TRUE(CachedPicture::load(QStringLiteral("NoSuchPicture")).isNull());
}

TEST(Pictures, AreDrawnWithThePixelsOfTheScreensScaleFactorAndPlacedByTheirSize) {
    const QImage one = CachedPicture::load(QStringLiteral("ImgDorvane"), 1.0);
    const QImage two = CachedPicture::load(QStringLiteral("ImgDorvane"), 2.0);
    ASSERT_FALSE(two.isNull());
    EXPECT_EQ(two.size(), one.size() * 2);
    EXPECT_EQ(two.devicePixelRatio(), 2.0);
    EXPECT_EQ(two.deviceIndependentSize(), QSizeF(one.size()));
    EXPECT_EQ(ImgDorvane()->devicePixelRatio(), qGuiApp->devicePixelRatio());

    RecordingGraphics recorded(500, 50);
    recorded.drawPicture(two, 3, 3);
    // The recorded width and height are those of the scale 1 picture, so doubling the pixels does
    // not enlarge the drawing.
    EXPECT_EQ(recorded.callsOf(QStringLiteral("drawPicture")).first().args,
              (QList<double>{3, 3, double(one.width()), double(one.height())}));

    // On a screen of scale 2 the picture made for it lands pixel for pixel; the one of scale 1 is blown up.
    const auto drawnAtScaleTwo = [&](const QImage& picture) {
        QImage screen(two.size(), QImage::Format_ARGB32_Premultiplied);
        screen.setDevicePixelRatio(2.0);
        // A new QImage has undefined contents; without the fill, stray pixels would spoil the
        // comparison.
        screen.fill(Qt::transparent);
        QPainter painter(&screen);
        QPainterGraphics g(painter, one.width(), one.height());
        g.drawPicture(picture, 0, 0);
        // The painter has to let go of the image before it is returned.
        painter.end();
        return screen;
    };
    EXPECT_EQ(drawnAtScaleTwo(two), two);
    EXPECT_NE(drawnAtScaleTwo(one), two);
}
