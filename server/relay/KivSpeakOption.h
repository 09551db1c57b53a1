#pragma once

#include <QList>
#include <QString>

// The speak options and the configuration lists that relay routing reads.
// The lists stand in for the shared client datasets until those exist: the
// start-up download and the main window fill them, and a list that is not
// loaded makes routing find no targets.

template <typename Row>
struct TRelayList
{
    bool Loaded = false;
    QList<Row> Rows;

    void load(QList<Row> rows)
    {
        Rows = std::move(rows);
        Loaded = true;
    }
    void clear()
    {
        Rows.clear();
        Loaded = false;
    }
    // The first row pred accepts; null when none does or the list is not loaded.
    template <typename Pred> const Row* find(Pred pred) const
    {
        if (!Loaded)
            return nullptr;
        for (const Row& row : Rows)
            if (pred(row))
                return &row;
        return nullptr;
    }
};

struct TPrinterRow
{
    QString F_AUTOID;
    QString F_PRINTERNAME;
};

struct TPrinterSetUpRow
{
    QString F_TYPE;
    QString F_GOODSTYPE1ID;
    QString F_ROOMTYPEID;
    QString F_ROOMAREA;
    QString F_PRINTERS; // comma list of printer ids
    int F_AMOUNT = 0;   // copies
};

struct TSoundDeviceRow
{
    QString F_AUTOID;
    QString F_COMPUTERNAME;
    QString F_SOUNDNAME;
};

struct TPlaySoundRow
{
    QString F_TYPE;
    QString F_SOUNDS; // comma list of sound device ids
    int F_TIME = 0;   // repeat count
    int F_PALYTYPE = 0;
};

// Technicians (cdsWorkerNameList).
struct TSpeakWorkerRow
{
    QString F_ARCHIVESID; // record id, as queue rows store it
    QString F_ID;         // show number
    QString F_PETNAME;
    QString F_WORKERROOMID;
    QString F_HEADSHIPID;
};

// Technician rooms (cdsWorkerRoom).
struct TSpeakWorkerRoomRow
{
    QString F_ID;
    QString F_Name;
};

// Goods (cdsVGoods).
struct TSpeakGoodsRow
{
    QString F_ID;
    QString F_NAME;
    QString F_POLYPHONE;
    QString F_GOODSTYPE1ID;
    QString F_GOODSTYPE1NAME;
    int F_STARTTIMES = 0;
    int F_ISCLEANWATER = 0;
};

// Rooms of the shop (cdsRoomByShop).
struct TSpeakRoomRow
{
    QString F_ID;
    QString F_SHOWID;
    QString F_HOMOPHONY;
    QString F_FloorAutoID;
    QString F_ROOMTYPEID;
    QString F_ROOMAREANAME;
};

// Floors (cdsFloor).
struct TSpeakFloorRow
{
    QString F_AutoID;
    QString F_Name;
    int F_IndependentVoice = 0;
};

struct TSpeakOption
{
    QString NormalGoods;
    QString DefineGoods;
    QString Depurate;
    QString NamedAddClock;
    QString EndDepurate;
    QString EndClockNoWorker;
    QString ChangeRoom;
    QString DelGoods;
    QString DownAndGoOtherRoom;
    QString Destine;
    QString DestineCancel;
    QString TeaRizivToSpeak;
    bool IsTeaRizivToSpeak = false;
    QString FastInvoiceCheckout;
    QString FastInvoiceReceiveOpen;
    QString FastInvoiceReceiveOpened;
    QString CheckOutTTS;
    QString CheckOutTTSNoRoom;
    QString CheckOutTTSNoHandBrand;
    QString OnlineRoomCallTemp;
    QString OnlineConsumeTemp;
    QString WorkerIDPostfix;
    QString DefaultQueueGoodsId;
    QString ValidateDefaultUserID = QStringLiteral("xxb4");
    bool rbRoomChinese = false;
    bool rbWorkerIDChinese = false;
    bool IsWorkerIDDiscardZero = false;
    int WorkerIdDefaultLength = 0;
    bool IsWorkerBroadCastSeries = false;
    bool IsBroadCastByAddClock = false;
    bool rbXunLing = false;
    bool IsSendToSmart = false;
    bool IsDestine = false;
    bool MonitorDefault = false;
    bool Monitor1 = false;
    bool Monitor2 = false;
    int Loop = 0;
    int DepurateSyc = 0;
    int NamedAddClockSyc = 0;
    int EndDepurateSyc = 0;
    int EndClockNoWorkerSyc = 0;
    int ChangeRoomSyc = 0;
    QString RoomCallInfo;
    QString RoomCallInfo2;
    QString CleanGoodsId;
    TRelayList<TSpeakWorkerRow> cdsWorkerNameList;
    TRelayList<TSpeakWorkerRoomRow> cdsWorkerRoom;
    TRelayList<TSpeakGoodsRow> cdsVGoods;
    TRelayList<TSpeakRoomRow> cdsRoom;
    TRelayList<TSpeakFloorRow> cdsFloor;
};

extern TSpeakOption gSpeakOption;
extern TRelayList<TPrinterRow> gPrinterList;
extern TRelayList<TPrinterSetUpRow> gPrinterSetUpList;
extern TRelayList<TSoundDeviceRow> gSoundDeviceList;
extern TRelayList<TPlaySoundRow> gPlaySoundList;
// Ids of the headships of type 1, each in single quotes, comma-separated.
extern QString gDefaultHeadShipIDs;
extern QString gLocalIP;
