#pragma once

#include "Currency.h"
#include "dataset/ClientDataSet.h"
#include "report/ReportPrint.h"

#include <QString>
#include <QStringList>

// What the worker self-service entry decides: the open bill of a hand tag or bill number,
// the items on sale and their filter, the technician slots of the item being entered, the
// promotion price, and the save of one line with its technicians. The line and its rows
// are the bill records of order entry (temporary ids, server ids in blocks on save) and
// travel through order entry's save road. Every message goes through MsgBox; the window
// only moves the focus.
class TWorkerInputConsumeLogic
{
public:
    TWorkerInputConsumeLogic();

    // What "手牌"/"接待单号" says the bill box holds.
    enum class BillKind
    {
        HandBrand = 0,
        ReceiveID = 1,
    };

    // The open bill (first row), its lines and their technician rows.
    TClientDataSet cdsReceive{QStringLiteral("cdsReceive")};
    TClientDataSet cdsConsume{QStringLiteral("cdsConsume")};
    TClientDataSet cdsBillWorker{QStringLiteral("cdsBillWorker")};
    // The technician slots of the item being entered: one per commission row of the item,
    // in the technician-row record; they join the bill's rows only when the line is saved.
    TClientDataSet cdsConsumeWorker{QStringLiteral("cdsConsumeWorker")};
    // Items on sale (filtered for the list), and the unfiltered copy the look-ups use.
    TClientDataSet cdsVGoods{QStringLiteral("cdsVGoods")};
    TClientDataSet cdsVGoods1{QStringLiteral("cdsVGoods1")};
    TClientDataSet cdsWorker{QStringLiteral("cdsWorker")};
    TClientDataSet cdsHeadShip{QStringLiteral("cdsHeadShip")};
    TClientDataSet cdsGoodsType1{QStringLiteral("cdsGoodsType1")};
    TClientDataSet cdsPromotion{QStringLiteral("cdsPromotion")};

    // The running temporary ids of new lines and technician rows (order entry's counters).
    int ConsumeAutoID = -10000;
    int ConsumeWorkerAutoID = -10000;

    // The program folder whose "Report" holds the slip; empty: the executable's.
    QString AppPath;
    // Where the slip goes; tests print into a PDF file.
    TReportPrintOptions Print;

    // The headships, sub-categories, items on sale, the shop's technicians and the
    // promotions of now.
    void LoadData();
    // The promotions in force now.
    void LoadPromotions();

    // Loads the open bill of the hand tag (its number, or its id) or bill number aText, with
    // its lines, after reloading the promotions. Without one: empty lines and
    // "您输入的手牌/接待单号未开单或不存在,请检查!"; false.
    bool LoadBill(BillKind aKind, const QString& aText);
    bool HasBill() const;
    QString ReceiveID() const;

    // The filter of the item list: the typed text as the start of the item id, its name or
    // its pinyin initials (upper case), within the checked sub-categories; "1=1" for none.
    static QString GoodsFilter(const QString& aText, const QStringList& aGoodsTypes1);
    // Applies it to cdsVGoods and answers it (the window's list takes the same text).
    QString FilterGoods(const QString& aText, const QStringList& aGoodsTypes1);
    // Whether aID is an item on sale.
    bool IsGoodsID(const QString& aID) const;

    // One empty slot per commission row of the item (none for an empty id).
    void PrepareConsumeWorkers(const QString& aGoodsID);
    // The item the slots were made for.
    QString SlotsGoodsID() const { return m_slotsGoodsID; }

    // A typed technician number: a trailing "+" asks for a named clock.
    struct TWorkerNumber
    {
        QString Number;
        bool Named = false;
    };
    static TWorkerNumber ParseWorkerNumber(const QString& aText);
    // Puts the technician numbered aText on slot aRecNo (1-based): the slot keeps his archive
    // id, and "+" marks it named. An unknown number clears the slot with
    // "您输入的[n]员工编号不存在，请检查！"; false. An empty text clears it silently.
    bool SetSlotWorker(int aRecNo, const QString& aText);
    // The named mark of a slot; false (nothing changes) while it has no technician.
    bool SetSlotNamed(int aRecNo, bool aNamed);
    // The worker number a technician row's archive id stands for (the id when unknown).
    QString WorkerNumber(const QString& aArchivesID) const;
    QString HeadShipName(const QString& aHeadShipID) const;

    // The rebate field of the promotion for an item type, empty when the type has none.
    static QString PromotionRebateField(const QString& aGoodsTypeName);
    // The line price: the item's price times the first promotion's rebate for its type,
    // when there is a promotion and the item may be rebated; else the item's price.
    static Currency PromotionPrice(Currency aPrice, bool aCanRebate, const QString& aGoodsTypeName,
                                   TClientDataSet& aPromotion);

    // How a save ended; the message of every step but Saved has been shown.
    enum class SaveStep
    {
        NoBillText,   // "请输入手牌或接待单号!"
        NoOpenBill,   // "您输入的手牌/接待单号未开单或不存在,请检查!"
        NoWorkerStop, // "您没有输入工号,确定要继续吗？" answered No
        NoGoods,      // "请输入项目编号!"
        UnknownGoods, // "您输入的项目编号不存在,请检查!"
        Refused,      // "保存消费信息时有错误产生，请检查！"
        Saved,
    };
    struct TSaveResult
    {
        SaveStep Step = SaveStep::NoBillText;
        QString LineID; // the saved line's server id
    };
    // Adds the item aGoodsText as a line of the bill in aBillText, with the slots that have a
    // technician, and saves both in one change set. The bill and the slots follow the boxes
    // as they are now, also when they were not left before. A refused or failed save leaves
    // no line behind (the next save sends one line, not two) and the slots as typed.
    TSaveResult SaveConsumeLine(BillKind aKind, const QString& aBillText, const QString& aGoodsText,
                                bool aAwokeNoWorker);

    // Prints the slip "Report\WorkerInputConsume.frf" of line aLineID, aCopies times.
    bool PrintConsumeLine(const QString& aLineID, int aCopies);
    // The station's printer of the slips when it is installed, else empty (the default).
    QString SlipPrinter() const;

private:
    QString folder() const;
    void appendLine(const QString& aLineID, const QString& aGoodsID);
    QString appendSlots(const QString& aLineID);
    void dropPendingLine();
    void afterSave(BillKind aKind, const QString& aBillText);

    QString m_slotsGoodsID;
    BillKind m_billKind = BillKind::HandBrand;
    QString m_billText;
};

// The window's choices kept per station in "GridIni\WorkerInputConsume.ini".
struct TWorkerInputConsumeSettings
{
    bool AwokeNoWorker = false;
    bool Print = false;
    QStringList GoodsTypes1; // checked sub-category names
    QList<int> ColumnWidths; // the line grid's six columns
    QString PrintPages = QStringLiteral("1");
    int Type = 0; // rgType

    // aFolder: the program folder with its trailing "/".
    static TWorkerInputConsumeSettings Read(const QString& aFolder);
    void Write(const QString& aFolder) const;
};
