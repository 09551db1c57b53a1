#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

// The customer display's settings ("MonitorSetup.ini" [Monitor]), read once when a display
// is created.
struct TClientCashSettings
{
    int MonitorIndex = 1;
    bool IsOnlyShowAD = false;
    int SlideIntervalMs = 30000;
    bool IsShowTitle = true;
    QString Title;
    bool IsShowEffect = true;
    int EffectTimerMs = 10000;
    int BtnEffectWidth = 100;
    int BtnEffectHeight = 100;

    static TClientCashSettings Read(const QString& aAppPath);
    // A rating button's side: below 1 counts as 100.
    static int ButtonSide(int aValue) { return aValue < 1 ? 100 : aValue; }
};

// What the customer display decides, without a window.
class TClientCashLogic
{
public:
    // At most this many slides are loaded, each file at most this large: a folder full of
    // photos must not exhaust the station.
    static constexpr int MaxSlides = 50;
    static constexpr qint64 MaxSlideBytes = 8 * 1024 * 1024;

    // The slide files of aFolder ("*.jpg", in the order the folder lists them, case of the
    // extension ignored): the first MaxSlides not larger than MaxSlideBytes. Skipped names
    // go into oSkipped.
    static QStringList SlideFiles(const QString& aFolder, QStringList* oSkipped = nullptr);
    // The slide after aIndex among aCount (0 after the last).
    static int NextSlide(int aIndex, int aCount) { return aCount <= 0 || aIndex + 1 >= aCount ? 0 : aIndex + 1; }

    // aPanel centred in aWindow, fractions cut off.
    static QPoint Centred(QSize aPanel, QSize aWindow);

    // The whole-bill rating panel: its size and the place of each of aCount buttons.
    struct Panel
    {
        QSize size;
        QList<QRect> buttons;
        int buttonWidth = 0;
    };
    static Panel WholeBillPanel(int aCount, int aButtonWidth, int aButtonHeight,
                                int aCaptionHeight);
    // The per-item panel of aRows lines and aCount ratings: one row per line with the
    // photo, the item name and the buttons (row r's buttons at index r * aCount + q).
    struct ItemPanel
    {
        QSize size;
        QList<QRect> photos;
        QList<QRect> names;
        QList<QRect> buttons;
    };
    static ItemPanel PerItemPanel(int aRows, int aCount, int aButtonWidth, int aButtonHeight,
                                  int aCaptionHeight);

    // The stored layout: "BackgroundGridini/ClientCashForm.ini" under the program folder.
    static QString LayoutFile(const QString& aAppPath);
};
