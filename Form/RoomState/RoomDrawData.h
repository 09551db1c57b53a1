#pragma once

#include "RoomTileStyle.h"

#include <QColor>
#include <QDateTime>
#include <QString>

#include <functional>

class TClientDataSet;

// What one tile shows, computed from its row when the tiles are built (prepared mode) or at
// each paint (direct mode). The tile owns its record.
struct TRoomDrawData
{
    QString RoomState;
    bool IsAudioMuting = false;
    QString CheckIn;
    QString NoDoAmount;
    QString OverAmount;
    bool IsPrior = false;
    QString TeaBillStr;
    QString DepurateStr;
    QString JoinID;
    QString StatePlus;
    QString DEstineInfo;
    QString RoomTypeName;
    QString Remark;
    QString Amount;
    QString RoomCallType;
    bool IsRemindStop = false;
    QString WaitNamedID;
    QString WorkerStr;
    QString WorkerVancacyStr;
    QString RoomAwokeTime;
    QString Awoke;
    QString NodoTime;
    QString EndTime;
    QString CheckOutMins;
    QString Vancacy;
    QString Lock;
    bool Activated = true;
    int RoomPrepayState = 0;
    bool IsWorkerStart = false;
    QString StateCaption;
    QString RoomID;
    QString HandBrandID;
    QString CheckoutDateTime;

    // The show number (the tile's caption) and the kind of tile.
    QString Caption;
    bool IsHandBrand = false;
    // The second text line under the state line (tea bill or cleaning text).
    QString SecondLine;
    // A hand tag whose figure is its bill's open time, counted again at each paint.
    bool IsUsedTimeFigure = false;

    friend bool operator==(const TRoomDrawData&, const TRoomDrawData&) = default;

    // The figure of the tile's state (step "figures"): what painting writes as the figure.
    QString Figure() const;
};

// What preparing a tile needs besides its row.
struct TTileContext
{
    const TRoomTileStyle* style = nullptr;
    // Prepared mode (the shop's EnableOptimizationDraw) or direct mode.
    bool prepared = true;
    QDateTime now;
    // The server's preparation time of the room data the board shows.
    QDateTime refreshTime;
    bool IsUseRoomStateViewReceiveTime = false;
    bool EnableHandBrandActivate = false;
    // Whether the hand tag (its id) is locked by a bill.
    std::function<bool(const QString& aHandBrandID)> isLocked;
    // How long the hand tag's (its show number) bill has been open, "" when unknown.
    std::function<QString(const QString& aShowID)> handBrandUsedTime;
};

// The state a tile stands for and its state line, from the row's counts.
struct TTileStateInput
{
    QString state;
    int checkIn = 0;
    int noDoAmount = 0;
    int overAmount = 0;
    int isPriorCheckout = 0;
    int isDirty = 0;
    bool isHandBrand = false;
    bool prepared = true;
    QString statePlus;
    QString teaBill;
    QString depurate;
};
struct TTileState
{
    QString state;
    QString caption;
    QString secondLine;
};
TTileState DeriveTileState(const TTileStateInput& aInput, const TRoomTileStyle& aStyle);

// The record of the current row of the board's rooms or hand tags.
TRoomDrawData PrepareRoomDrawData(const TClientDataSet& aRooms, const TTileContext& aContext);
TRoomDrawData PrepareHandBrandDrawData(const TClientDataSet& aHandBrands,
                                       const TTileContext& aContext);

// Makes the row of tile aIndex (captioned aCaption in aKeyField) current: the tile's own
// place first, as the tiles are filled in row order, else a search. False when it is gone.
bool LocateTileRow(TClientDataSet& aRows, const QString& aKeyField, int aIndex,
                   const QString& aCaption);

// The sample of the style a state's colour and fonts come from.
TRoomTileStyle::Sample StateSample(const QString& aState);
QColor GetStateColor(const QString& aState, const TRoomTileStyle& aStyle);

// How a tile is painted at this moment.
struct TTilePaintState
{
    bool selected = false;
    bool calling = false;
    QColor callColor;
    QString selectJoinID;
    bool prepared = true;
    // The text of a pending room call that replaces the state line, empty for none.
    QString callText;
};
// The tile's background, first rule that applies.
QColor TileBackColor(const TRoomDrawData& aData, const TRoomTileStyle& aStyle,
                     const TTilePaintState& aPaint);

// n as text with a leading "0" below 10.
QString ZeroPad2(int n);
// A bill's open time: days ("1天") when a day or more, then hours and minutes.
QString FormatHandBrandUsedTime(int aMinutes);
// The planned-checkout text at aNow ("MM-DD HH:mm" ahead, "超时: n" past it).
QString PlannedCheckoutText(const QString& aCheckoutDateTime, const QDateTime& aNow);
// Whole minutes from aFrom to aTo, cut towards zero.
int WholeMinutes(const QDateTime& aFrom, const QDateTime& aTo);
