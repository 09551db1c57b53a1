#pragma once

#include "StockMovement.h"
#include "StockVoucherSave.h"

#include "DateTime.h"
#include "OleVariant.h"

#include <QString>

#include <functional>

class TClientDataSet;

// What the transfer editor's "保存(&S)" composes and sends (docs/station/stock-rules.md): the
// header into every line, the stock rows of the source shop and depot moved down and those of
// the target moved up by the movement rule (a row missing is made), keys for the lines and new
// rows, the voucher number, and one TAttemperRule.Save. Keys and the voucher number issued for
// a first attempt stay on the lines: they are the save's operation id, and the server answers
// a repeat "该单据已保存" without moving stock again. Runs without a screen.
struct TTransferHeader
{
    QString id;          // "单据号码", empty: none
    TDateTime date;      // "单据日期"
    bool hasDate = true; // the date box holds a date
    QString shopFrom;    // "调拨店号", empty on a station of no shop
    QString depotFrom;   // "调拨仓库"
    QString depotFromText;
    QString shopTo; // "目标店号"
    QString depotTo;
    QString depotToText;
    QString workerID; // empty: none
    QString sn;       // "S  N 号"
};

class TTransferSave
{
public:
    TTransferSave() = delete;

    // "日期不能为空！", "调拨仓库不能为空！", "目标仓库不能为空！",
    // "不能对同一商店的同一仓库进行调拨！"; empty to go on.
    static QString Refusal(const TTransferHeader& aHeader);

    // Compose and send; aSend is the server call (TAttemperRule.Save by default). The lines
    // without an item are dropped first. Saved also answers a repeat of a stored transfer.
    static TStockSaveAnswer
    Save(TClientDataSet& aLines, TStockMovement& aMovement, const TTransferHeader& aHeader,
         const TStockUnits& aUnits, const TStockKeys& aKeys,
         const std::function<void(const OleVariant&, const OleVariant&, const OleVariant&, int&,
                                  QString&)>& aSend = {});
};
