// The commission step of the newer checkout's engine: every technician row's performance
// (F_MONEY) and commission (F_DEDUCT) from the goods' commission template, the worker's own
// factors, the shop's base rules, the present rebate and the seniority add-on; and the check
// that every line has as many technician rows as its commission text names.

#include "Kiv.CashPro.Loge.h"

#include "Kiv.CashBehavior.Calc.Rows.h"
#include "Kiv.CashBehavior.Deduct.h"
#include "Kiv.CashPro.Loge.State.h"

#include "DataSetRoutines.h"
#include "Kiv.Exception.Define.h"
#include "LadderCommission.h"
#include "Log4Kiv.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "journal/KivLog.h"

using namespace Qt::StringLiterals;
using namespace calcrows;

using namespace cashpro;

void TCashProLoge::CalcProWorkerDeducts()
{
    TLogeState& s = loge();
    if (!s.consume || !s.consumeWorker)
        return;
    QHash<QString, calcdeduct::TDeductGoods> goods;
    for (auto it = s.goods.cbegin(); it != s.goods.cend(); ++it)
        goods.insert(it.key(), {it->isInputDeduct, it->isSmall, it->goodsType1ID});
    calcdeduct::TDeductRun run;
    run.techHeadShipIDs = s.techHeadShipIDs;
    run.cutoffType = CutoffTypeOfSycCalMode(gShopWorkerQueueParameter.SycCalMode);
    run.goods = &goods;
    calcdeduct::CalcWorkerDeducts(*s.consume, *s.consumeWorker, run);
}

void TCashProLoge::CalcWorkerDeduct(TClientDataSet& pvCdsReceive, TClientDataSet& pvCdsConsume,
                                    TClientDataSet& pvCdsConsumeWorker)
{
    if (!loge().entries)
        Init();
    TLogeState& s = loge();
    s.receive = &pvCdsReceive;
    s.consume = &pvCdsConsume;
    s.consumeWorker = &pvCdsConsumeWorker;
    try {
        CalcProWorkerDeducts();
    } catch (...) {
        s.receive = s.consume = s.consumeWorker = nullptr;
        throw;
    }
    s.receive = s.consume = s.consumeWorker = nullptr;
}

int TCashProLoge::CountWorkerDeductEntries(const QString& aWorkerDeduct)
{
    int n = 0;
    for (const QStringView entry : QStringView(aWorkerDeduct).split(u'|'))
        if (!entry.trimmed().isEmpty())
            ++n;
    return n;
}

bool TCashProLoge::CheckConsumeWorkerCount(TClientDataSet& pvCdsConsume,
                                           TClientDataSet& pvCdsConsumeWorker)
{
    if (!gShopWorkerQueueParameter.IsCheckConsumewokerCount)
        return true;
    if (!crOpen(&pvCdsConsume))
        return true;
    TClientDataSet lines;
    lines.CloneCursor(&pvCdsConsume, true);
    QHash<QString, int> counts;
    if (crOpen(&pvCdsConsumeWorker)) {
        TClientDataSet rows;
        rows.CloneCursor(&pvCdsConsumeWorker, true);
        for (rows.First(); !rows.Eof(); rows.Next())
            ++counts[crStr(rows, u"F_CONSUMEID")];
    }
    for (lines.First(); !lines.Eof(); lines.Next()) {
        const QString id = crStr(lines, u"F_ID");
        if (CountWorkerDeductEntries(crStr(lines, u"F_WORKERDEDUCT")) == counts.value(id))
            continue;
        if (gSystemParameter.IsDataUpLoad) {
            TKivLog::Start();
            TKivLog::CreateDataUploadLog(u"T_CONSUME"_s, id, u"检查提成明细"_s,
                                         u"提成明细数量不匹配 消费号:"_s + id);
            try {
                TKivLog::Commit();
            } catch (const EKivException& e) {
                // The journal keeps the row for its next delivery; the answer stands.
                LogError(u"CheckConsumeWorkerCount: "_s + e.message());
            }
        }
        return false;
    }
    return true;
}
