/*
 * Checks the room tile cache against the painter it stands in for, pixel by pixel. Two helpers,
 * direct() and cached(), draw one tile at one fixed place on equal blank images, so their results
 * can be compared as whole images with ==. The tests then vary what can make a stored picture
 * wrong: the tile's data, the paint state, the style, the brush under the tile and the painter's
 * transform. Paints are repeated on one cache because a face takes a different path on its first,
 * second and third showing.
 */
#include "RoomState/RoomTilePainter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

// The tile cache must give the very pixels the painter gives: every picture it copies is
// compared with the tile painted directly on the same background at the same place.
namespace {

const QColor kUnder(0xF0, 0xF0, 0xF0);
// The tile ends at x 140 and y 137, well inside the 260 by 220 image, so pixels drawn past its
// edges also take part in the comparison.
const QRect kTile(37, 51, 104, 87);

QImage blank()
{
    QImage image(260, 220, QImage::Format_ARGB32_Premultiplied);
    image.fill(kUnder);
    return image;
}

QImage direct(const TRoomDrawData& d, const TRoomTileStyle& style, const TTilePaintState& ps)
{
    QImage image = blank();
    QPainter p(&image);
    TRoomTilePainter::Paint(p, kTile, d, style, ps);
    return image;
}

// The brush only tells the cache what lies beneath the tile; the image itself is filled with
// kUnder by blank(). A caller passing another brush must bear in mind that the two then differ.
QImage cached(TRoomTileCache& cache, const TRoomDrawData& d, const TRoomTileStyle& style,
              const TTilePaintState& ps, const QBrush& under = QBrush(kUnder))
{
    QImage image = blank();
    QPainter p(&image);
    cache.Paint(p, kTile, d, style, ps, under);
    return image;
}

TRoomDrawData room(const QString& caption, const QString& state)
{
    TRoomDrawData d;
    d.Caption = caption;
    d.RoomState = state;
    d.StateCaption = state;
    d.RoomTypeName = u"豪华"_s;
    return d;
}

struct FaceCase
{
    const char* name;
    std::function<void(TRoomDrawData&, TTilePaintState&)> set;
};

} // namespace

TEST(RoomTileCacheTest, EveryKindOfTileCopiesTheSamePixelsAsPaintedDirectly)
{
    TRoomTileStyle style = TRoomTileStyle::defaults();
    style.classicBoard = true;
    const FaceCase cases[] = {
        {"free", [](TRoomDrawData&, TTilePaintState&) {}},
        {"in use, guests, group",
         [](TRoomDrawData& d, TTilePaintState&) {
             d.RoomState = u"使用中"_s;
             d.Amount = u"3"_s;
             d.JoinID = u"12"_s;
         }},
        {"two lines, paused, muted",
         [](TRoomDrawData& d, TTilePaintState&) {
             d.RoomState = u"已结账"_s;
             d.SecondLine = u"保洁中"_s;
             d.IsRemindStop = true;
             d.IsAudioMuting = true;
         }},
        {"reservation, missing technicians",
         [](TRoomDrawData& d, TTilePaintState&) {
             d.DEstineInfo = u"14:30"_s;
             d.Vancacy = u"缺2"_s;
         }},
        {"calling and selected",
         [](TRoomDrawData& d, TTilePaintState& ps) {
             d.RoomState = u"使用中"_s;
             ps.selected = true;
             ps.calling = true;
             ps.callColor = QColor(0xFF, 0x00, 0xFF);
             ps.callText = u"呼叫服务"_s;
         }},
        {"prepay stamp", [](TRoomDrawData& d, TTilePaintState&) { d.RoomPrepayState = 1; }},
        {"locked hand tag",
         [](TRoomDrawData& d, TTilePaintState&) {
             d.IsHandBrand = true;
             d.RoomTypeName.clear();
             d.Lock = u"锁"_s;
             d.Activated = false;
         }},
        // Texts reaching out of the tile are drawn where they reach, as without the cache.
        {"named technicians wider than the tile",
         [](TRoomDrawData& d, TTilePaintState&) {
             d.WaitNamedID = u"001,002,003,004,005,006,007,008,009"_s;
         }},
    };
    for (const FaceCase& c : cases) {
        TRoomDrawData d = room(u"A08"_s, u"空闲"_s);
        TTilePaintState ps;
        c.set(d, ps);
        // A new cache for each case, so that the first paint cannot meet a picture left by an
        // earlier face.
        TRoomTileCache cache;
        const QImage want = direct(d, style, ps);
        // Painted, then its picture made, then the picture copied.
        for (const char* paint : {"first", "second", "third"})
            EXPECT_EQ(cached(cache, d, style, ps), want) << c.name << ", " << paint << " paint";
    }
}

TEST(RoomTileCacheTest, AChangedFaceStyleOrBackgroundIsPaintedAfreshNeverCopiedStale)
{
    TRoomTileStyle style = TRoomTileStyle::defaults();
    TRoomTileCache cache;
    TRoomDrawData d = room(u"101"_s, u"空闲"_s);
    TTilePaintState ps;
    cached(cache, d, style, ps);
    cached(cache, d, style, ps);
    EXPECT_EQ(cache.PictureCount(), 1) << "a face seen twice has its picture";

    // The state of the same room changes.
    d.RoomState = u"使用中"_s;
    d.StateCaption = u"使用中"_s;
    EXPECT_EQ(cached(cache, d, style, ps), direct(d, style, ps));

    // The call flash alternates its two colours: both are kept, neither is mixed up.
    ps.calling = true;
    ps.callText = u"呼叫"_s;
    // Over five paints the first colour comes three times and the second twice, so each returns
    // after the other has been painted in between.
    for (const QColor& flash : {style.roomCallColor1, style.roomCallColor2, style.roomCallColor1,
                                style.roomCallColor2, style.roomCallColor1}) {
        ps.callColor = flash;
        EXPECT_EQ(cached(cache, d, style, ps), direct(d, style, ps)) << flash.name().toStdString();
    }
    // Two flash colours give two pictures; the one counted earlier for the free face is not
    // expected on top of them.
    EXPECT_EQ(cache.PictureCount(), 2);

    // The style is changed in place, as the set-up window saves it.
    style.samples[size_t(TRoomTileStyle::Free)].texts[size_t(TRoomTileStyle::State)].color =
        QColor(Qt::red);
    // The same style object is passed on with new contents, so telling styles apart by address
    // would not be enough here.
    style.classicBoard = !style.classicBoard;
    for (int paint = 0; paint < 3; ++paint)
        EXPECT_EQ(cached(cache, d, style, ps), direct(d, style, ps)) << paint;

    // A background of another colour, and one that is not one colour, which is never copied.
    const QColor other(Qt::yellow);
    // Built by hand because blank() and direct() know only the kUnder background.
    QImage want(260, 220, QImage::Format_ARGB32_Premultiplied);
    want.fill(other);
    {
        QPainter p(&want);
        TRoomTilePainter::Paint(p, kTile, d, style, ps);
    }
    for (int paint = 0; paint < 3; ++paint) {
        QImage got(260, 220, QImage::Format_ARGB32_Premultiplied);
        got.fill(other);
        {
            QPainter p(&got);
            cache.Paint(p, kTile, d, style, ps, QBrush(other));
        }
        EXPECT_EQ(got, want) << paint;
    }
    // The image is still plain kUnder and only the brush claims a pattern, so the right result is
    // the directly painted tile.
    EXPECT_EQ(cached(cache, d, style, ps, QBrush(kUnder, Qt::Dense4Pattern)), direct(d, style, ps));
}

TEST(RoomTileCacheTest, ATileScrolledPartlyOutOrAScalingPainterStillGivesThePaintersPixels)
{
    const TRoomTileStyle style = TRoomTileStyle::defaults();
    TRoomDrawData d = room(u"205"_s, u"使用中"_s);
    d.RoomPrepayState = 2;
    TTilePaintState ps;
    TRoomTileCache cache;
    // Moved up by 80, the tile's top goes from 51 to -29, so its first 29 rows are cut off. Scaled
    // by 1.5, it starts at 55.5 and 76.5, between whole pixels. Both share one cache, so pictures
    // made under the first transform may be there when the second begins.
    for (const QTransform& t :
         {QTransform::fromTranslate(0, -80), QTransform::fromScale(1.5, 1.5)}) {
        QImage want = blank();
        {
            QPainter p(&want);
            p.setTransform(t);
            TRoomTilePainter::Paint(p, kTile, d, style, ps);
        }
        for (int paint = 1; paint <= 3; ++paint) {
            QImage got = blank();
            {
                QPainter p(&got);
                p.setTransform(t);
                cache.Paint(p, kTile, d, style, ps, QBrush(kUnder));
            }
            // m11 is 1 for the shifted painter and 1.5 for the scaled one, which tells the two
            // apart in a failure.
            EXPECT_EQ(got, want) << "scale " << t.m11() << ", paint " << paint;
        }
    }
}
