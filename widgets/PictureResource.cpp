#include "PictureResource.h"

#include "Exception.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QSaveFile>

using namespace Qt::StringLiterals;

static void initPicturesQrc()
{
    Q_INIT_RESOURCE(Pictures);
}

void initWidgetResources()
{
    static const bool once = (initPicturesQrc(), true);
    Q_UNUSED(once);
}

TPictureResource::TPictureResource()
{
    initWidgetResources();
}

void TPictureResource::FillJpgRes(QPixmap& aPic, const QString& aResName) const
{
    const QString path = u":/pictures/"_s + aResName;
    if (aResName.isEmpty() || !QFile::exists(path))
        throw EConvertError(u"找不到图片资源:"_s + aResName);
    QImageReader reader(path, "JPG");
    const QImage image = reader.read();
    if (image.isNull())
        throw EConvertError(u"图片资源无效:"_s + aResName);
    aPic = QPixmap::fromImage(image);
}

void TPictureResource::FillJpgRes(QLabel* aPic, const QString& aResName) const
{
    if (!aPic)
        return;
    QPixmap pixmap;
    FillJpgRes(pixmap, aResName);
    aPic->setPixmap(pixmap);
}

bool TPictureResource::Bmp2JPG(const QString& aBmpFileName, const QString& aJPGFileName,
                               int CompressRate)
{
    QImageReader reader(aBmpFileName, "BMP");
    reader.setDecideFormatFromContent(false);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    // Written beside the target and renamed over it, so a failed write never leaves half a
    // file where the bitmap was.
    QSaveFile out(aJPGFileName);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (!image.save(&out, "JPG", qBound(1, CompressRate, 100)))
        return false;
    return out.commit();
}
