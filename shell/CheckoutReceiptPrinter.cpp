#include "CheckoutReceiptPrinter.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Exception.h"
#include "SharedLookups.h"
#include "SmsOutbox.h"
#include "SmsTemplate.h"
#include "dataset/ClientDataSet.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMReports.h"
#include "proxies/CheckOutRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/TicketRuleClient.h"
#include "relay/KivServiceDefineUnt.h"
#include "report/Report.h"
#include "report/ReportTemplate.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

QString crpText(const TClientDataSet& aDs, const QString& aField)
{
    const TField* f = aDs.FindField(aField);
    return f && !aDs.IsEmpty() ? f->AsString() : QString();
}

void crpLoad(TClientDataSet& aDs, const OleVariant& aPacket)
{
    aDs.Close();
    aDs.ClearFields();
    if (!aPacket.isNull())
        aDs.SetData(aPacket);
}

QList<std::pair<QString, QString>> crpPayments(TClientDataSet& aPayments)
{
    QList<std::pair<QString, QString>> rows;
    if (!aPayments.Active())
        return rows;
    for (aPayments.First(); !aPayments.Eof(); aPayments.Next())
        rows.append({crpText(aPayments, u"F_TYPE"_s), crpText(aPayments, u"F_GATHERING"_s)});
    return rows;
}

} // namespace

TCheckoutReceiptPrinter::TCheckoutReceiptPrinter(const QString& aAppPath)
    : FAppPath(aAppPath.isEmpty() ? TAppInfo().AppPath() : aAppPath)
{
    if (!FAppPath.endsWith(u'/'))
        FAppPath += u'/';
    for (auto* ds : {&cdsCheckOut, &cdsPayment, &cdsConsume, &cdsConsumeWorker, &cdsReceive,
                     &cdsTicket, &cdsClient, &cdsMemberByTime, &cdsVClientTicket})
        *ds = std::make_unique<TClientDataSet>();
}

TCheckoutReceiptPrinter::~TCheckoutReceiptPrinter() = default;

QString TCheckoutReceiptPrinter::TemplateFile(const QString& aAppPath,
                                              const QString& aCheckoutType)
{
    QString base = aAppPath;
    if (!base.endsWith(u'/'))
        base += u'/';
    const QString card = base + u"Report/CheckOut1.frf"_s;
    if (aCheckoutType == u"储值卡"_s && QFileInfo::exists(card))
        return card;
    const QString named = base + u"Report/CheckOut"_s + aCheckoutType + u".frf"_s;
    if (!aCheckoutType.isEmpty() && QFileInfo::exists(named))
        return named;
    return base + u"Report/CheckOut.frf"_s;
}

QList<std::pair<QString, QString>>
TCheckoutReceiptPrinter::PaymentVariables(const QList<std::pair<QString, QString>>& aPayments,
                                          const QStringList& aCheckoutTypeNames)
{
    QList<std::pair<QString, QString>> variables = aPayments;
    QStringList paid;
    for (const auto& payment : aPayments)
        paid << payment.first;
    QStringList others = aCheckoutTypeNames;
    others << u"现金"_s << u"储值卡"_s << u"银行卡"_s;
    for (const QString& type : std::as_const(others))
        if (!type.isEmpty() && !paid.contains(type)) {
            variables.append({type, u"0"_s});
            paid << type;
        }
    return variables;
}

QString TCheckoutReceiptPrinter::AddWholeId(const QString& aText, const QString& aId)
{
    if (aText.split(u' ', Qt::SkipEmptyParts).contains(aId))
        return aText;
    return aText + u' ' + aId;
}

QString TCheckoutReceiptPrinter::QuotedReceiveIds(const QString& aReceiveIds)
{
    QStringList ids;
    for (const QString& id : aReceiveIds.split(u' ', Qt::SkipEmptyParts))
        ids << u"'"_s + id + u"'"_s;
    return ids.join(u',');
}

QString TCheckoutReceiptPrinter::MemberSmsText(const QString& aAppPath, const TMemberSms& aMember,
                                               const QDateTime& aNow)
{
    const TAppInfo info(aAppPath);
    const QString text = info.ChekcOutMsg();
    if (text.isEmpty())
        return QString();
    QString card;
    QString others;
    for (const auto& payment : aMember.payments) {
        if (payment.first == u"储值卡"_s)
            card = payment.second;
        else if (aMember.payments.size() > 1)
            others += u","_s + payment.first + u":"_s + payment.second + u"元"_s;
    }
    return TSmsTemplate::Fill(
        text, {{u"[卡号]"_s, TSmsTemplate::FormatCardID(aMember.cardId,
                                                          info.FormatClientCardByMsg())},
               {u"[姓名]"_s, aMember.name},
               {u"[时间]"_s, TSmsTemplate::FormatDateTime(aNow, info.FormatDateTimeByMsg())},
               {u"[金额]"_s, aMember.gatheringSum},
               {u"[本次积分]"_s, aMember.checkoutIntegral},
               {u"[余额]"_s, aMember.balance},
               {u"[总积分]"_s, aMember.integral},
               {u"[消费明细]"_s, QString()},
               {u"[称呼]"_s,
                TSmsTemplate::Salutation(aMember.sex, info.CallMan(), info.CallWoman())},
               {u"[卡消费]"_s, card + u"元"_s + others},
               {u"[结束日期]"_s,
                aMember.endDate.isEmpty() ? u"3000-12-30"_s : aMember.endDate}});
}

bool TCheckoutReceiptPrinter::load(const QString& aCheckOutID, const QString& aReceiveIds,
                                   bool aReprint)
{
    TCheckOutRuleClient checkout;
    crpLoad(*cdsCheckOut, checkout.GetLocalById(aCheckOutID));
    crpLoad(*cdsPayment, checkout.GetLocalCheckoutPaymentByCheckoutId(aCheckOutID));
    if (cdsCheckOut->IsEmpty())
        return false;
    (void)aReprint;
    const QString member = crpText(*cdsCheckOut, u"F_ClientID"_s);
    const QString ids = aReceiveIds.isEmpty()
                            ? QuotedReceiveIds(crpText(*cdsCheckOut, u"F_RECEIVEID"_s))
                            : aReceiveIds;
    TConsumeRuleClient consume;
    crpLoad(*cdsConsume, consume.GetLocalCheckOutConsumeByReceiveIds(ids));
    crpLoad(*cdsConsumeWorker, consume.GetLocalCheckOutConsumeWorkerByReceiveIds(ids));
    // Technicians sort by the order of their headship, padded so that text order is number
    // order, and show their numbers.
    TField* headship = cdsConsumeWorker->FindField(u"F_HEADSHIPID");
    TField* worker = cdsConsumeWorker->FindField(u"F_WORKERID");
    TClientDataSet* headships = BaseDSSM ? BaseDSSM->cdsT_HEADSHIP : nullptr;
    if (headship && worker && headships && headships->Active())
        for (cdsConsumeWorker->First(); !cdsConsumeWorker->Eof(); cdsConsumeWorker->Next()) {
            if (!headships->Locate(u"F_ID"_s, OleVariant(headship->AsString())))
                continue;
            cdsConsumeWorker->Edit();
            headship->SetAsString(u"%1"_s.arg(
                headships->FieldByName(u"F_ORDERINDEX")->AsInteger(), 10, 10, QChar(u'0')));
            worker->SetAsString(FindWorkerIDByArchivesID(worker->AsString()));
            cdsConsumeWorker->Post();
        }
    crpLoad(*cdsReceive, TReceiveRuleClient().GetByIDs(ids));
    TTicketRuleClient tickets;
    crpLoad(*cdsTicket, tickets.GetByCheckOutIdLocal(aCheckOutID));
    TClientRuleClient clients;
    crpLoad(*cdsClient, clients.GetByID(member));
    crpLoad(*cdsMemberByTime, clients.GetMemberByTimeByID(member));
    crpLoad(*cdsVClientTicket, tickets.GetClientTicketByClientId(member));

    m_rooms.clear();
    m_handBrands.clear();
    for (cdsConsume->First(); !cdsConsume->Eof(); cdsConsume->Next()) {
        const QString room = crpText(*cdsConsume, u"F_ROOMID"_s);
        const QString tag = crpText(*cdsConsume, u"F_HANDBRANDID"_s);
        if (!room.isEmpty())
            m_rooms = AddWholeId(m_rooms, room);
        if (!tag.isEmpty())
            m_handBrands = AddWholeId(m_handBrands, tag);
    }
    return true;
}

void TCheckoutReceiptPrinter::print()
{
    TReport report(u"frReportCheckOut"_s);
    report.LoadFromFile(TemplateFile(FAppPath, crpText(*cdsCheckOut, u"F_Type"_s)));
    report.BindDataSet(u"frDBDataSet1"_s, cdsCheckOut.get());
    report.BindDataSet(u"frCheckoutPayMent"_s, cdsPayment.get());
    report.BindDataSet(u"frDBDataSetConsume"_s, cdsConsume.get());
    report.BindDataSet(u"frDBDataSetConsumeWorker"_s, cdsConsumeWorker.get());
    report.BindDataSet(u"frTicket"_s, cdsTicket.get());
    report.BindDataSet(u"frDBDataSetMemberByTime"_s, cdsMemberByTime.get());
    report.BindDataSet(u"frDBDataSetClientTicket"_s, cdsVClientTicket.get());

    QStringList types;
    TClientDataSet* checkoutTypes = BaseDSSM ? BaseDSSM->cdsT_CHECKOUTTYPE : nullptr;
    if (checkoutTypes && checkoutTypes->Active()) {
        TClientDataSet copy;
        copy.CloneCursor(checkoutTypes, true);
        for (copy.First(); !copy.Eof(); copy.Next())
            types << copy.FieldByName(u"F_NAME")->AsString();
    }
    for (const auto& [name, value] : PaymentVariables(crpPayments(*cdsPayment), types))
        report.SetVariable(name, value);

    report.SetMemoFirstLine(u"MemoGathering", crpText(*cdsCheckOut, u"F_GATHERING"_s));
    report.SetMemoFirstLine(u"MemoDetail", QString());
    report.SetMemoFirstLine(u"MemoChange", u"0"_s);
    report.SetMemoFirstLine(u"MemoRoomID", m_rooms);
    report.SetMemoFirstLine(u"MemoHandBrandID", m_handBrands);
    if (TReportObject* title = report.FindMemo(u"MemoTitle"))
        report.SetMemoFirstLine(u"MemoTitle",
                                (title->lines.isEmpty() ? QString() : title->lines.first()) +
                                    u"*"_s);
    FillReportShopInfo(report);
    report.PrepareReport();
    if (!PrintPreparedReport(report.Prepared(), PrintOptions))
        throw Exception(u"打印失败"_s);
}

bool TCheckoutReceiptPrinter::PrintCheckOutByID(const QString& aCheckOutID, QString& oMessage)
{
    oMessage.clear();
    try {
        if (!load(aCheckOutID, QString(), true)) {
            oMessage = u"超过打印账单时限,无法打印！"_s;
            return false;
        }
        cdsConsumeWorker->SetMasterSource(cdsConsume.get(), u"F_ID"_s, u"F_CONSUMEID"_s);
        print();
        cdsConsumeWorker->SetMasterSource(nullptr, QString(), QString());
        return true;
    } catch (...) {
        oMessage = u"补打结账单出错!"_s;
        return false;
    }
}

void TCheckoutReceiptPrinter::PrintOnlineCheckout(
    const TMainPromData& aData, const std::function<void(const QString&, const QString&)>& aLog)
{
    try {
        // A checkout not found prints nothing: an empty receipt helps nobody.
        if (!load(aData.CheckoutId, aData.ReceiveIds, false))
            throw Exception(u"没有结账单"_s);
        print();
        if (cdsClient->IsEmpty() || cdsClient->FieldByName(u"F_ISSMSAWOKE")->AsInteger() != 1 ||
            crpText(*cdsClient, u"F_MOVETEL"_s).isEmpty())
            return;
        TMemberSms sms;
        sms.cardId = crpText(*cdsClient, u"F_ID"_s);
        sms.name = crpText(*cdsClient, u"F_NAME"_s);
        sms.sex = crpText(*cdsClient, u"F_SEX"_s);
        sms.endDate = crpText(*cdsClient, u"F_ENDDATE"_s);
        sms.balance = crpText(*cdsClient, u"F_CANCOSTMONEY"_s);
        sms.integral = crpText(*cdsClient, u"F_INTEGRAL"_s);
        sms.gatheringSum = crpText(*cdsCheckOut, u"F_GATHERINGSUM"_s);
        sms.checkoutIntegral = crpText(*cdsCheckOut, u"F_INTEGRAL"_s);
        sms.payments = crpPayments(*cdsPayment);
        const QString text = MemberSmsText(FAppPath, sms, Clock::currentDateTime());
        if (!text.isEmpty())
            TSmsOutbox::Instance().Send(crpText(*cdsClient, u"F_MOVETEL"_s), text);
    } catch (...) {
        if (aLog)
            aLog(u"自动打印线上结账单"_s, u"处理失败"_s);
    }
}
