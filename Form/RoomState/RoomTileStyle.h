#pragma once

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>

#include <array>

// The station's tile style: the colour, fonts and state caption of each tile state, the tile
// size, the two call colours, the additional-state colour and the display switches. The setup
// window edits a copy and painting reads one; nothing reads the setup window's labels.
struct TRoomTileStyle
{
    // The six samples of the setup, in its order.
    enum Sample
    {
        Free,
        CheckIn,
        Do,
        Select,
        Checkout,
        Finish,
        SampleCount
    };
    // The five texts of a tile, by the font kinds painting asks for.
    enum FontKind
    {
        RoomID,
        Amount,
        State,
        Join,
        Awoke,
        FontKindCount
    };

    struct TextStyle
    {
        QFont font;
        QColor color;
        friend bool operator==(const TextStyle&, const TextStyle&) = default;
    };
    struct SampleStyle
    {
        QColor back;
        std::array<TextStyle, FontKindCount> texts;
        QString stateCaption;
        friend bool operator==(const SampleStyle&, const SampleStyle&) = default;
    };

    std::array<SampleStyle, SampleCount> samples;
    TextStyle namedWorker;
    QColor roomCallColor1;
    QColor roomCallColor2;
    QColor roomStatePlusColor;
    QSize tileSize{104, 87};
    int topHeight = 89;

    bool autoRefresh = true;
    QString refreshSeconds = QStringLiteral("30");
    bool roomCall = false;
    bool showRoomType = false;
    bool showWaitNamedID = false;
    bool vancacy = false;
    bool showPrepayState = false;
    bool stateHintForm = false;
    bool openBroadCast = false;
    // The classic board's own marks (not stored): its state rules for finished and extra
    // states, the reservation colour only on free unmarked tiles, rounder corners, and the
    // prepayment pictures for states 1 to 3.
    bool classicBoard = false;

    friend bool operator==(const TRoomTileStyle&, const TRoomTileStyle&) = default;

    static TRoomTileStyle defaults();
    // The stored style of the station ("GridIni/RoomStateFrom.Ini" under aFolder, which ends
    // in "/"); what the file lacks keeps its default. A font name the machine lacks is kept
    // as stored: painting falls back to a font it has.
    static TRoomTileStyle load(const QString& aFolder);
    // Raises EIniFileException when the file cannot be written.
    void save(const QString& aFolder) const;

    // The refresh interval in seconds: 30 unless the text is a whole number from 5 to 1800.
    int refreshInterval() const;
    const TextStyle& text(Sample aSample, FontKind aKind) const
    {
        return samples[size_t(aSample)].texts[size_t(aKind)];
    }

    static QString fileName();
};

// A TColor value ($BBGGRR) as a colour.
QColor colorFromTColor(quint32 aBgr);
quint32 tColorFromColor(const QColor& aColor);
// A font of that family, pixel height and weight.
QFont tileFont(const QString& aFamily, int aPixelHeight, bool aBold);
