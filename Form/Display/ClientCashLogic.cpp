/*
 * Reads the display's settings and works out its slides, panel geometry and layout path without
 * touching a window. The panel functions compute plain rectangles from counts and sizes, relative
 * to the panel's own corner, and Centred then gives the panel's place in the window. No state is
 * kept between calls.
 */
#include "ClientCashLogic.h"

#include "AppInfo.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

TClientCashSettings TClientCashSettings::Read(const QString& aAppPath)
{
    const TAppInfo info(aAppPath);
    TClientCashSettings s;
    s.MonitorIndex = info.MonitorByCheckOut();
    s.IsOnlyShowAD = info.IsOnlyShowADByCheckOut();
    // The setting is in seconds and the result in milliseconds: 30 gives 30000. A negative value
    // becomes 0.
    s.SlideIntervalMs = qMax(0, info.ImgTimerByCheckOut()) * 1000;
    s.IsShowTitle = info.IsShowTitleByCheckOut();
    s.Title = info.TitleByCheckOut();
    s.IsShowEffect = info.IsShowEffectByCheckOut();
    s.EffectTimerMs = info.EffectTimerByCheckOut() * 1000;
    s.BtnEffectWidth = ButtonSide(info.BtnEffectWidthByCheckOut());
    s.BtnEffectHeight = ButtonSide(info.BtnEffectHeightByCheckOut());
    return s;
}

QStringList TClientCashLogic::SlideFiles(const QString& aFolder, QStringList* oSkipped)
{
    QStringList files;
    const QDir dir(aFolder);
    if (!dir.exists())
        return files;
    const QFileInfoList entries =
        dir.entryInfoList({u"*.jpg"_s}, QDir::Files | QDir::Readable, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        // An oversized file takes no slide place, so a later one can still fill it. Once 50 are
        // taken, the remaining names are all skipped. oSkipped is appended to, not cleared first.
        if (entry.size() > MaxSlideBytes || files.size() >= MaxSlides) {
            if (oSkipped)
                *oSkipped << entry.fileName();
            continue;
        }
        files << entry.fileName();
    }
    return files;
}

QPoint TClientCashLogic::Centred(QSize aPanel, QSize aWindow)
{
    // A panel larger than the window gets a negative offset and hangs over both edges evenly.
    return {(aWindow.width() - aPanel.width()) / 2, (aWindow.height() - aPanel.height()) / 2};
}

TClientCashLogic::Panel TClientCashLogic::WholeBillPanel(int aCount, int aButtonWidth,
                                                         int aButtonHeight, int aCaptionHeight)
{
    Panel p;
    if (aCount <= 0)
        return p;
    int w = aButtonWidth;
    int width = aCount * (w + 30) + 30;
    // A panel narrower than 400 is widened and its buttons share the room. Two buttons of 100 need
    // 2 * 130 + 30 = 290, so each becomes (400 - 60 - 30) / 2 = 155, at x 30 and 215.
    if (width < 400) {
        width = 400;
        w = (400 - aCount * 30 - 30) / aCount;
    }
    p.size = QSize(width, aButtonHeight + aCaptionHeight + 60);
    p.buttonWidth = w;
    for (int f = 0; f < aCount; ++f)
        p.buttons << QRect(f * (w + 30) + 30, aCaptionHeight + 30, w, aButtonHeight);
    return p;
}

TClientCashLogic::ItemPanel TClientCashLogic::PerItemPanel(int aRows, int aCount,
                                                           int aButtonWidth, int aButtonHeight,
                                                           int aCaptionHeight)
{
    ItemPanel p;
    const int w = aButtonWidth;
    const int h = aButtonHeight;
    // With w = 100 and three ratings the width is 100 + 345 + 415 = 860; the last button starts at
    // 745 and ends at 845, leaving the 15 margin.
    p.size = QSize(w + aCount * (w + 15) + 415, aRows * (h + 15) + aCaptionHeight + 30);
    for (int f = 0; f < aRows; ++f) {
        const int top = (h + 15) * f + aCaptionHeight + 15;
        p.photos << QRect(15, top, w, h);
        p.names << QRect(w + 15, top, 400, h);
        for (int q = 0; q < aCount; ++q)
            p.buttons << QRect(w + (w + 15) * q + 415, top, w, h);
    }
    return p;
}

QString TClientCashLogic::LayoutFile(const QString& aAppPath)
{
    QString base = aAppPath;
    if (!base.isEmpty() && !base.endsWith(u'/'))
        base += u'/';
    return base + u"BackgroundGridini/ClientCashForm.ini"_s;
}
