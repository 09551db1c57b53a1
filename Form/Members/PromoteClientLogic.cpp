/*
 * Loads plans, candidates and card types into client datasets and turns a candidate into one
 * server save that carries both the changed member row and its log row. LoadCardTypes and
 * LoadCandidates have to run before UpgradeAll, because a member whose old or new card type is not
 * in cdsCardType is refused. The member dataset and cdsPromoteLog are work areas for one member at
 * a time; their change logs are what gets sent. ShopID, UserID and IsAutoPromote must be set
 * before the run, since they are written into the log rows.
 */
#include "PromoteClientLogic.h"

#include "DateTime.h"
#include "DefineUnt.h"
#include "catalogue/CatalogueDataSets.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/CardTypeRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/PromotePlanRuleClient.h"

using namespace Qt::StringLiterals;

namespace promote_client_logic {
namespace {

// The rebates a member takes from his card type.
const char16_t* const kPromoteRebates[] = {u"F_REBATE",       u"F_SERVEREBATE",  u"F_GOODSREBATE",
                                           u"F_GOODSREBATE1", u"F_SERVEREBATE1", u"F_SERVEREBATE2",
                                           u"F_SERVEREBATE3"};

// The first packet replaces whatever an earlier load left, later ones are added behind it: for
// shops A, B and C the flag is true for A alone.
void pclAppendRows(TClientDataSet& aTo, const OleVariant& aPacket, bool aFirst)
{
    if (aFirst)
        aTo.SetData(aPacket);
    else
        aTo.AppendData(aPacket);
}

} // namespace
} // namespace promote_client_logic

using namespace promote_client_logic;

TPromoteClientLogic::TPromoteClientLogic() : m_client(createDataSet(u"TCdsDSSM"_s, u"cdsClient"_s))
{
    // Declares the layout; the dataset itself is created by the first upgradeOne that gets as far
    // as the log row.
    cdsPromoteLog.AddFieldDef(u"F_ID"_s, ftString, 20, true);
    cdsPromoteLog.AddFieldDef(u"F_CLIENTID"_s, ftString, 20);
    cdsPromoteLog.AddFieldDef(u"F_DATETIME"_s, ftDateTime);
    cdsPromoteLog.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    cdsPromoteLog.AddFieldDef(u"F_OLDCARDID"_s, ftString, 10);
    cdsPromoteLog.AddFieldDef(u"F_NEWCARDID"_s, ftString, 10);
    cdsPromoteLog.AddFieldDef(u"F_USERID"_s, ftString, 20);
    cdsPromoteLog.AddFieldDef(u"F_ISAUTO"_s, ftSmallint);
    cdsPromoteLog.AddFieldDef(u"F_REMARK"_s, ftString, 250);
}

TPromoteClientLogic::~TPromoteClientLogic() = default;

void TPromoteClientLogic::LoadCardTypes()
{
    TClientDataSet* shared = CdsDSSM ? CdsDSSM->cdsCardType : nullptr;
    // An open list without rows (never read at this station) is read as a closed one.
    if (shared && shared->Active() && !shared->IsEmpty()) {
        // A dataset of its own lets the lookups here move the cursor without disturbing the shared
        // list's current row.
        cdsCardType.SetData(shared->Data());
        return;
    }
    // Read for this window only: the shared list keeps the layout of its own readers.
    cdsCardType.SetData(TCardTypeRuleClient().GetVAll(true));
}

void TPromoteClientLogic::LoadPlans(const QStringList& aShops)
{
    for (int i = 0; i < aShops.size(); ++i)
        pclAppendRows(cdsPromotePlan, TPromotePlanRuleClient().GetDataByShopID(aShops[i]), i == 0);
    // Without shops the loop does nothing and the rows of the previous choice would stay, so the
    // dataset is closed.
    if (aShops.isEmpty())
        cdsPromotePlan.Close();
}

void TPromoteClientLogic::LoadCandidates(const QStringList& aShops)
{
    for (int i = 0; i < aShops.size(); ++i)
        pclAppendRows(cdsPromoteClient, TPromotePlanRuleClient().GetPromoteClientData(aShops[i]),
                      i == 0);
    // A closed candidate list also makes UpgradeAll return zero counts at once.
    if (aShops.isEmpty())
        cdsPromoteClient.Close();
}

// Moves the cursor of cdsCardType. upgradeOne reads the rebates from that cursor, so this must not
// be called between its lookup and its copying.
QString TPromoteClientLogic::CardTypeName(const QString& aID)
{
    if (cdsCardType.Active() && cdsCardType.Locate(u"F_ID"_s, OleVariant(aID)))
        if (TField* name = cdsCardType.FindField(u"F_NAME"))
            return name->AsString();
    return aID;
}

// Returns false with the reason in oMessage for a refusal; an exception from a server call passes
// through to the caller of UpgradeAll.
bool TPromoteClientLogic::upgradeOne(const QString& aClientID, const QString& aFromType,
                                     const QString& aToType, QString& oMessage)
{
    TClientDataSet& client = *m_client;
    // The member is read again here, so the changes are built on the row as the server has it now,
    // not on the candidate list loaded earlier.
    client.SetData(TClientRuleClient().GetByID(aClientID));
    if (client.RecordCount() != 1) {
        oMessage = aClientID + u" 未找到此卡号!"_s;
        return false;
    }
    // The order matters: Locate leaves the cursor on the row it finds, so the new type has to come
    // last. With the two swapped, the member would get the new type's id and the old type's
    // rebates.
    for (const QString& type : {aFromType, aToType})
        if (!cdsCardType.Active() || !cdsCardType.Locate(u"F_ID"_s, OleVariant(type))) {
            oMessage = u"未找到编号为 "_s + type + u" 的卡类型."_s;
            return false;
        }
    // The target card type is the current card-type row now.
    client.Edit();
    client.FieldByName(u"F_CARDTYPEID")->SetAsString(aToType);
    // A rebate is copied where both layouts have the field; otherwise the member keeps the value
    // he had.
    for (const char16_t* f : kPromoteRebates)
        if (TField* from = cdsCardType.FindField(QString::fromUtf16(f)))
            if (TField* to = client.FindField(QString::fromUtf16(f)))
                to->SetValue(from->Value());
    client.Post();

    if (!cdsPromoteLog.Active())
        cdsPromoteLog.CreateDataSet();
    // Clears the previous member's log row. Merging afterwards folds that removal into the base
    // data, so the delta sent below holds the new row alone.
    cdsPromoteLog.EmptyDataSet();
    cdsPromoteLog.MergeChangeLog();
    cdsPromoteLog.Append();
    cdsPromoteLog.FieldByName(u"F_ID")->SetAsString(
        TAutoIDRuleClient().GetNewStringIDByShop(T_PROMOTELOG, ShopID));
    cdsPromoteLog.FieldByName(u"F_CLIENTID")->SetAsString(aClientID);
    cdsPromoteLog.FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
    cdsPromoteLog.FieldByName(u"F_SHOPID")->SetAsString(ShopID);
    cdsPromoteLog.FieldByName(u"F_OLDCARDID")->SetAsString(aFromType);
    cdsPromoteLog.FieldByName(u"F_NEWCARDID")->SetAsString(aToType);
    cdsPromoteLog.FieldByName(u"F_USERID")->SetAsString(UserID);
    cdsPromoteLog.FieldByName(u"F_ISAUTO")->SetAsInteger(IsAutoPromote ? 1 : 0);
    cdsPromoteLog.Post();

    // Both halves go out in one call, so a missing half refuses the member before anything is
    // sent.
    if (client.ChangeCount() == 0 || cdsPromoteLog.ChangeCount() == 0) {
        oMessage = u"会员数据或日志未生成成功!"_s;
        return false;
    }
    int errors = 0;
    QString message;
    TPromotePlanRuleClient().SavePromoteLogAndClient(cdsPromoteLog.Delta(), client.Delta(), errors,
                                                     message);
    // After a refused save the pending changes stay in both datasets; the next member's SetData
    // and EmptyDataSet replace them.
    if (errors != 0) {
        oMessage = aClientID + u" 卡号保存失败:"_s + message;
        return false;
    }
    // The changes are on the server now and must no longer count as pending.
    client.MergeChangeLog();
    cdsPromoteLog.MergeChangeLog();
    return true;
}

TPromoteClientLogic::TRunResult
TPromoteClientLogic::UpgradeAll(const std::function<void(const QString&)>& aReport)
{
    TRunResult result;
    if (!cdsPromoteClient.Active())
        return result;
    struct Candidate
    {
        QString id, from, to;
    };
    // The ids are collected before the first upgrade, so the run does not depend on the cursor of
    // cdsPromoteClient, which an aReport handler might move.
    QList<Candidate> candidates;
    for (cdsPromoteClient.First(); !cdsPromoteClient.Eof(); cdsPromoteClient.Next())
        candidates << Candidate{cdsPromoteClient.FieldByName(u"F_ID")->AsString(),
                                cdsPromoteClient.FieldByName(u"F_CARDTYPEID")->AsString(),
                                cdsPromoteClient.FieldByName(u"F_TOCARDTYPEID")->AsString()};
    // With five candidates, one of them with an unknown card type, the result is upgraded 4,
    // refused 1 and one report. The rows of cdsPromoteClient are left as they are; LoadCandidates
    // has to be called again to see who remains.
    for (const Candidate& c : candidates) {
        QString message;
        if (upgradeOne(c.id, c.from, c.to, message)) {
            ++result.upgraded;
        } else {
            ++result.refused;
            if (aReport)
                aReport(message);
        }
    }
    return result;
}
