#pragma once

#include "StockMovement.h"

#include "DateTime.h"
#include "OleVariant.h"

#include <QString>

#include <functional>

class TClientDataSet;

// What the voucher editor's "保存(&S)" composes and sends (docs/station/stock-rules.md): the
// header into the lines, the stock rows moved by the movement rule, the exact base quantity
// of every line, the keys, the voucher number and the one change set. The window only shows
// what it answers. Runs without a screen.

// The voucher's header as the editor's boxes hold it.
struct TStockVoucherHeader
{
    QString id;            // "单据号码", empty: the lines keep theirs
    TDateTime date;        // "单据日期"
    bool hasDate = true;   // the date box holds a date
    QString depotID;       // "仓库"
    QString depotText;     // the depot box's text ("仓库不能为空" when empty)
    QString workerID;      // "员    工", empty: the lines keep theirs
    QString type;          // "开单类型", empty: none
    OleVariant supplierID; // "供 应 商" (stock-in), null: none
    QString sn;            // "S  N 号": the voucher number
};

// Where keys come from: the server, or a test's counter. Reserves aCount integer keys of the
// table and answers the last (GetNewAutoID).
using TStockKeys = std::function<int(int aTable, int aCount)>;
TStockKeys ServerStockKeys();

enum class TStockSaveOutcome
{
    Refused, // a check stopped it: the message says why, nothing was sent
    NotSent, // the server could not be reached or raised: the message is its error
    Failed, // the server reported errors: the message is "保存数据产生出错，请检查:" + its text
    Saved, // stored (also a repeat of a save whose answer was lost)
};

struct TStockSaveAnswer
{
    TStockSaveOutcome outcome = TStockSaveOutcome::Refused;
    QString message;
};

class TStockVoucherSave
{
public:
    TStockVoucherSave() = delete;

    // The checks before anything is touched: "日期不能为空", "仓库不能为空"; empty to go on.
    static QString Refusal(const TStockVoucherHeader& aHeader);

    // The header into the current line (edited and posted): F_ID, the date (a new line only:
    // a saved line keeps its own), depot, worker, type, supplier, F_PRICE and F_AMOUNT from
    // the unit's rate.
    static void CopyVoucherHeaderToLine(TClientDataSet& aLines, const TStockVoucherHeader& aHeader,
                                        const TStockUnits& aUnits);

    // The whole save up to the change set: the movement rule from the save point, the exact
    // check of every line ("产品%s 计算库存出现异常！\r请检查，或重新保存。"), keys for lines and
    // stock rows that have none yet (keys issued by an earlier attempt stay: with the voucher
    // number they are the save's operation id), the voucher number on every line, and the set
    // "T_" + kind, "T_STORAGE", "T_DATAUPLOADLOG". Null set and a message when it stops.
    static OleVariant ChangeSet(TClientDataSet& aLines, const TClientDataSet& aLoaded,
                                TStockMovement& aMovement, const TStockSheetKind& aKind,
                                const TStockVoucherHeader& aHeader, const TStockUnits& aUnits,
                                const TStockKeys& aKeys, QString& oMessage);

    // Compose and send. aSend is the server call (SaveByAllDelta by default).
    static TStockSaveAnswer
    Save(TClientDataSet& aLines, const TClientDataSet& aLoaded, TStockMovement& aMovement,
         const TStockSheetKind& aKind, const TStockVoucherHeader& aHeader,
         const TStockUnits& aUnits, const TStockKeys& aKeys,
         const std::function<void(const QString&, const OleVariant&, int&, QString&)>& aSend = {});
};
