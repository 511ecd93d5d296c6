#include <gtest/gtest.h>

#include "app/Pictures.h"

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
        EXPECT_EQ(c.accessor(), picture);
        EXPECT_LE(picture->width(), c.fits.width());
        EXPECT_LE(picture->height(), c.fits.height());
        EXPECT_GT(picture->height(), c.fits.height() / 2);
    }
    EXPECT_EQ(ImgSchedina()->size(), QSize(300, 616));
    EXPECT_EQ(imgLogo128()->size(), QSize(128, 128));
}

TEST(Pictures, AMissingPictureGivesNothingAndIsTriedAgain) {
    CachedPicture missing(QStringLiteral("NoSuchPicture"));
    EXPECT_EQ(missing.get(), nullptr);
    EXPECT_EQ(missing.get(), nullptr);
    EXPECT_TRUE(CachedPicture::load(QStringLiteral("NoSuchPicture")).isNull());
}
