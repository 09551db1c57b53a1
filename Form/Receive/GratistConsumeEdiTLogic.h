#pragma once

#include "dataset/ClientDataSet.h"
#include "report/ReportPrint.h"

#include <QString>

// A bill's free items (tea and drinks brought to the room) and, when the shop works with
// tea bills, the tea bills they are grouped into. Everything stays in the two datasets until
// Save; new rows carry temporary ids counting up from -10000.
class TGratistConsumeLogic
{
public:
    TGratistConsumeLogic();

    TClientDataSet cdsGratistConsume;
    TClientDataSet cdsTeaBill;
    // The shared bill (head) and the goods offered; not owned. Null takes the shared ones.
    TClientDataSet* Receive = nullptr;
    TClientDataSet* Goods = nullptr;
    int GratistConsumeAutoID = -10000;
    QString ReceiveID;
    // The program folder whose "Report" holds the tea ticket, and where the ticket goes.
    QString AppPath;
    TReportPrintOptions TicketPrint;

    // Loads the bill's free items, its tea bills (with IsUseTeaBill) and, when asked, the bill
    // itself into the shared bill dataset.
    void LoadDataSource(const QString& aReceiveId, bool aIsLoadReceive);

    // The goods filter of the search box: "1=1" when empty.
    static QString GoodsFilter(const QString& aText);
    // Unsaved rows have negative ids, which sort before "0".
    static bool IsUnsaved(const QString& aId);
    // The item as the grid shows it: its display number + "-" + name.
    static QString GoodsText(const QString& aGoodsId);

    // Adds the current goods row (or the one with the dragged display number) as a new row,
    // or into row aReplaceRecNo (1-based) of the free items. False with the message shown
    // when the dragged goods are unknown; nothing happens without goods.
    bool AddGoods(const QString& aDraggedShowId = QString(), int aReplaceRecNo = 0);
    // "删除项目" is allowed on the current row.
    bool CanDeleteCurrent() const;
    void DeleteCurrent();
    // "退项目&R": a saved row gets a returning copy with the negative amount.
    void ReturnCurrent();
    // "送单完成".
    void OverCurrent();

    enum class SaveResult
    {
        NothingToSave,
        Refused,
        Saved
    };
    // Saves both datasets; announces and prints each new or changed item on success.
    SaveResult Save();

private:
    TClientDataSet& receive() const;
    TClientDataSet& goods() const;
    QString receiveText(const QString& aField) const;
    void announce(const QString& aGoodsId, const QString& aGoodsName, int aAmount);
    QString openTeaBill();
};
