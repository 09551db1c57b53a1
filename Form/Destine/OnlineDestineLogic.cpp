/*
 * Moves web reservations between waiting, done and voided, holding two pairs of client datasets,
 * the records and their items, which LoadData refills from the rule server. aState decides which
 * pair a load touches, so it has to be set before LoadData runs. Processing keeps a fixed order:
 * bill, prepayment, items, the server's state and last the guest's coupon. m_billOf keeps the
 * saved bills by trade number between the billing and the state change, so a retry does not bill
 * again. Voiding and restoring are state changes followed by a reload.
 */
#include "OnlineDestineLogic.h"

#include "DestineRows.h"

#include "DestineDayList.h"

#include "AppInfo.h"
#include "CheckoutGateway.h"
#include "DateTime.h"
#include "Exception.h"
#include "Kiv.Logger.h"
#include "KivDeskRoutines.h"
#include "KivPay.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "proxies/DestineRuleClient.h"

using namespace Qt::StringLiterals;

namespace online_destine {

const QString kNormal = u"正常"_s;

using destine_rows::intOf;
using destine_rows::loadInto;
using destine_rows::textOf;

// A closed or empty dataset, a missing field and a NULL all give the default Currency, so the
// caller needs no checks of its own.
Currency moneyOf(const TClientDataSet& aDataSet, const QString& aField)
{
    if (!aDataSet.Active() || aDataSet.IsEmpty())
        return {};
    const TField* f = aDataSet.FindField(aField);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

// Callers have already checked that the dataset is open and has a row; here only a missing field
// or a NULL gives an empty text.
QString orderTimeText(const TClientDataSet& aDataSet)
{
    const TField* f = aDataSet.FindField(u"datetime"_s);
    return f && !f->IsNull() ? f->AsDateTime().toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s)
                             : QString();
}

// A text as a string literal of the filter language.
QString quoted(const QString& aText)
{
    QString t = aText;
    // Doubling keeps an apostrophe inside the literal: A'1 becomes 'A''1' in the filter.
    t.replace(u'\'', u"''"_s);
    return u'\'' + t + u'\'';
}

} // namespace online_destine

namespace OD = online_destine;

TOnlineDestineLogic::TOnlineDestineLogic()
{
    // The default captures nothing and reads the station's settings at each redemption. As a
    // std::function member it can be replaced, for instance by a test without a pay service.
    VerifyCoupon = [](const QString& aCode, const QString& aTradeNo) {
        TCouponResult result;
        const auto pay = TKivPayRule::FromSettings(stationFolder() + u'/',
                                                   gShopWorkerQueueParameter.KivPayBaseURI);
        // Without a terminal no request goes out; isSuccess keeps its default false and the reason
        // travels back in the result.
        if (!pay) {
            result.ErrorDescribe = u"未设置收款终端"_s;
            return result;
        }
        // The trade number is the request id: a retry is answered with the first answer.
        const TTicketInfo t = pay->VerityECoupon(TVerityECouponType::KivTicket,
                                                 gShopWorkerQueueParameter.OnlineDestineTenantCode,
                                                 aCode, gUserName, u"OD"_s + aTradeNo);
        result.isSuccess = t.isSuccess;
        result.ErrorDescribe = t.ErrorDescribe;
        return result;
    };
}

// The same codes that ChangeOnlineDestineState sends: 0 waiting, 1 done, -1 voided. Any other code
// shows as an empty cell.
QString TOnlineDestineLogic::StateText(int aState)
{
    switch (aState) {
    case 0:
        return u"待处理"_s;
    case 1:
        return u"完成"_s;
    case -1:
        return u"作废"_s;
    default:
        return {};
    }
}

// Touches no member and uses a client of its own for the call, which a caller on another thread
// relies on.
OleVariant TOnlineDestineLogic::QueryWaiting(const QString& aShopID)
{
    return TDestineRuleClient().GetHttpDestineInfoByShop(aShopID, QString(), 0);
}

void TOnlineDestineLogic::decorate(TClientDataSet& aList)
{
    // Only the shown text changes; the field's value stays the number that the state checks read.
    if (TField* state = aList.FindField(u"state"_s))
        state->OnGetText = [](TField& aField, QString& aText, bool) {
            aText = aField.IsNull() ? QString() : StateText(aField.AsInteger());
        };
    for (const char16_t* name : {u"datetime", u"destinetime"})
        if (TField* f = aList.FindField(QString::fromUtf16(name)))
            f->SetDisplayFormat(u"MM-dd hh:nn"_s);
}

// Fills StartText and EndText, which the date queries send as they stand, so this comes before the
// first of them. The day text is an output of the call that is not used here.
void TOnlineDestineLogic::InitQueryDates()
{
    QString day;
    BusinessDayWindow(gSystemParameter.BusinessStartTime, gSystemParameter.BusinessEndTime,
                      Clock::currentDateTime(), StartText, EndText, day);
}

void TOnlineDestineLogic::LoadData()
{
    TDestineRuleClient server;
    // Any aState other than "正常" loads the handled page. The other page's datasets keep their rows
    // until their own load.
    if (aState == OD::kNormal) {
        OD::loadInto(cdsDestineGoodsTODO, server.GetHttpDestineGoods(gShopID, 0));
        OD::loadInto(cdshttpDestineInfoTODO, server.GetHttpDestineInfoByShop(gShopID, Code, 0));
        decorate(cdshttpDestineInfoTODO);
        return;
    }
    OD::loadInto(cdsDestineGoodsDONE, server.GetHttpDestineGoods(gShopID, 1));
    // A search by code does not send the date range, so it is not limited to the business day.
    if (!Code.isEmpty())
        OD::loadInto(cdshttpDestineInfoDONE, server.GetHttpDestineInfoByShop(gShopID, Code, 1));
    else
        OD::loadInto(cdshttpDestineInfoDONE,
                     server.GetHttpDestineInfoByDate(gShopID, StartText, EndText, 1));
    decorate(cdshttpDestineInfoDONE);
}

// Ignores Code and leaves the handled items as the last LoadData left them.
void TOnlineDestineLogic::LoadDoneByDate()
{
    OD::loadInto(cdshttpDestineInfoDONE,
                 TDestineRuleClient().GetHttpDestineInfoByDate(gShopID, StartText, EndText, 1));
    decorate(cdshttpDestineInfoDONE);
}

bool TOnlineDestineLogic::ProcessDestine(bool aFromMenu)
{
    TClientDataSet& row = cdshttpDestineInfoTODO;
    if (!row.Active() || row.IsEmpty())
        return false;
    const QString name = OD::textOf(row, u"clientName"_s);
    // The second button is the default, so a stray Enter does not process the record.
    if (MsgBox((aFromMenu ? u"顾客【"_s : u"客人【"_s) + name + u"】"_s + u"\r"_s +
                   OD::orderTimeText(row) + u"的预约记录确定要处理吗？"_s,
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    // The trade number is the key throughout: for m_billOf, for the server's state and for the
    // coupon request.
    const QString tradeNo = OD::textOf(row, u"tradeNo"_s);
    const QString code = OD::textOf(row, u"code"_s);
    // A bill saved by an earlier try whose state change failed is not made twice.
    if (!m_billOf.contains(tradeNo) && !CreateReceiveFromDestine())
        return false;
    // On failure the entry in m_billOf stays. First try: bill saved, state refused, false
    // returned. Second try: the entry is found, billing is skipped and only the state is sent
    // again.
    if (!ChangeOnlineDestineState(tradeNo, 1))
        return false;
    m_billOf.remove(tradeNo);
    // The result is not used: the call shows a failure itself, and the record is already done on
    // the server by then.
    VerifyOnlineECoupon(code, tradeNo);
    // With the searched code gone, the reload brings back the whole waiting list.
    Code.clear();
    LoadData();
    return true;
}

// Saves an empty bill first to get its number, books the prepayment on that number, then adds the
// items and saves again. From the first save on, each failure closes the gateway before returning
// false.
bool TOnlineDestineLogic::CreateReceiveFromDestine()
{
    TClientDataSet& row = cdshttpDestineInfoTODO;
    if (!row.Active() || row.IsEmpty() || OD::intOf(row, u"state"_s) != 0)
        return false;
    const QString tradeNo = OD::textOf(row, u"tradeNo"_s);
    QString bill;
    if (!TClassicCashierGateway::AppendAndSaveReceive(QString(), QString(), QString(), QString(),
                                                      bill) ||
        bill.isEmpty()) {
        TClassicCashierGateway::Close();
        return false;
    }
    if (!TDestineDayList::AppendReceivePrepay(bill, tradeNo, OD::textOf(row, u"paymentType"_s),
                                              OD::moneyOf(row, u"payMoney"_s),
                                              OD::moneyOf(row, u"reduceMoney"_s))) {
        // The guest's money must be on the bill before the record is done.
        MsgBox(u"线上预约的预付款未保存成功!请重新处理该预约."_s, MB::ICONINFORMATION);
        TClassicCashierGateway::Close();
        return false;
    }
    // AppendConsume takes no bill number, so the gateway must know the bill before the items are
    // added.
    TClassicCashierGateway::SetReceiveID(bill);
    TClientDataSet items;
    // The clone shares the rows but has its own filter and position, so the grid's view of the
    // items stays as it is.
    items.CloneCursor(&cdsDestineGoodsTODO, true);
    items.SetFilter(u"tradeNo = "_s + OD::quoted(tradeNo));
    items.SetFiltered(true);
    for (items.First(); !items.Eof(); items.Next())
        TClassicCashierGateway::AppendConsume(OD::textOf(items, u"goodsId"_s), true, QString(),
                                              QString(), true, false, false, QString());
    bool added = false;
    QString message;
    if (!TClassicCashierGateway::SaveReceiveAndConsume(false, added, false, QString(), message)) {
        if (!message.isEmpty())
            MsgBox(message, MB::ICONINFORMATION);
        TClassicCashierGateway::Close();
        return false;
    }
    // Noted only once the bill is completely saved; an earlier entry would let a retry mark the
    // record done without its items.
    m_billOf.insert(tradeNo, bill);
    TClassicCashierGateway::SetIsSave(true);
    TClassicCashierGateway::ShowForChange();
    return true;
}

// Shows the server's refusal itself, so callers only have to stop on false.
bool TOnlineDestineLogic::ChangeOnlineDestineState(const QString& aTradeNo, int aState)
{
    QString message;
    if (TDestineRuleClient().UpdateDestineState(aTradeNo, aState, message))
        return true;
    MsgBox(u"预约状态更新失败:"_s + message, MB::ICONINFORMATION);
    return false;
}

bool TOnlineDestineLogic::VerifyOnlineECoupon(const QString& aCode, const QString& aTradeNo)
{
    TCouponResult result;
    // An exception becomes a message here; passed on, it would skip the reload in ProcessDestine
    // although the record is already done. An empty VerifyCoupon counts as a failure too.
    try {
        if (VerifyCoupon)
            result = VerifyCoupon(aCode, aTradeNo);
    } catch (const std::exception& e) {
        result.ErrorDescribe = exceptionMessage(e);
    }
    if (result.isSuccess)
        return true;
    MsgBox(u"线下预约核销成功,核销线上预约失败："_s + u"\r\n"_s + result.ErrorDescribe,
           MB::ICONINFORMATION);
    return false;
}

bool TOnlineDestineLogic::CancelDestine()
{
    TClientDataSet& row = cdshttpDestineInfoTODO;
    if (!row.Active() || row.IsEmpty())
        return false;
    if (MsgBox(u"确定要作废,顾客【"_s + OD::textOf(row, u"clientName"_s) + u"】"_s + u"\r"_s +
                   OD::orderTimeText(row) + u"的预约记录吗？"_s,
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    if (!ChangeOnlineDestineState(OD::textOf(row, u"tradeNo"_s), -1))
        return false;
    LoadData();
    return true;
}

// Only a voided record (-1) can go back to waiting (0). A done one (1) already has its bill and is
// refused.
bool TOnlineDestineLogic::SetNormal()
{
    TClientDataSet& row = cdshttpDestineInfoDONE;
    if (!row.Active() || row.IsEmpty())
        return false;
    if (OD::intOf(row, u"state"_s) != -1) {
        MsgBox(u"只能取消作废的预约记录！"_s, MB::ICONINFORMATION);
        return false;
    }
    if (MsgBox(u"确定要取消作废,顾客【"_s + OD::textOf(row, u"clientName"_s) + u"】"_s + u"\r"_s +
                   OD::orderTimeText(row) + u"的预约记录吗？"_s,
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    if (!ChangeOnlineDestineState(OD::textOf(row, u"tradeNo"_s), 0))
        return false;
    LoadData();
    return true;
}
