#include "WorkerSkillLogic.h"

#include "DefineUnt.h"
#include "NewRowIds.h"
#include "proxies/WorkerSkillRuleClient.h"

using namespace Qt::StringLiterals;

namespace worker_skill_logic {

const QStringList& itemFields()
{
    static const QStringList fields = {u"F_SHOWID"_s, u"F_GoodsID"_s,    u"F_GoodsNAME"_s,
                                       u"F_SHOPID"_s, u"F_HEADSHIPID"_s, u"F_HEADSHIPNAME"_s};
    return fields;
}

void createItemList(TClientDataSet& aList)
{
    aList.Close();
    aList.FieldDefs().clear();
    aList.AddFieldDef(u"F_SHOWID"_s, ftString, 30);
    aList.AddFieldDef(u"F_GoodsID"_s, ftString, 30);
    aList.AddFieldDef(u"F_GoodsNAME"_s, ftString, 30);
    aList.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    aList.AddFieldDef(u"F_HEADSHIPID"_s, ftString, 10);
    aList.AddFieldDef(u"F_HEADSHIPNAME"_s, ftString, 20);
    aList.CreateDataSet();
}

bool holdsItem(TClientDataSet& aList, const QString& aGoodsID)
{
    return aList.Active() && aList.Locate(u"F_GoodsID"_s, OleVariant(aGoodsID));
}

} // namespace worker_skill_logic

namespace L = worker_skill_logic;

TWorkerSkillLogic::TWorkerSkillLogic()
{
    L::createItemList(cdsQueueGoods);
    L::createItemList(cdsCanGoods);
    L::createItemList(cdsCannotGoods);
    createSkillRows();
}

void TWorkerSkillLogic::createSkillRows()
{
    cdsWorkerSkill.Close();
    cdsWorkerSkill.FieldDefs().clear();
    cdsWorkerSkill.AddFieldDef(u"F_ID"_s, ftString, 20, true);
    cdsWorkerSkill.AddFieldDef(u"F_WORKERID"_s, ftString, 20);
    cdsWorkerSkill.AddFieldDef(u"F_HEADSHIPID"_s, ftString, 20);
    cdsWorkerSkill.AddFieldDef(u"F_unGOODSID"_s, ftString, 20);
    cdsWorkerSkill.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    cdsWorkerSkill.AddFieldDef(u"F_REMARK"_s, ftString, 200);
    cdsWorkerSkill.CreateDataSet();
}

void TWorkerSkillLogic::LoadQueueWorkers(const QString& aShopID)
{
    m_shop = aShopID;
    cdsQueueWorker.SetData(TWorkerSkillRuleClient().GetVWorkerQueueByShopID(aShopID));
}

void TWorkerSkillLogic::LoadSkills(const QString& aArchivesID)
{
    m_archives = aArchivesID;
    TWorkerSkillRuleClient client;
    cdsQueueGoods.SetData(client.GetGoodsByWorkerIDAndShopId(aArchivesID, m_shop));
    cdsWorkerSkill.SetData(client.GetunGoodsByWorkerIDAndShopId(aArchivesID, m_shop));
    SplitGoods();
}

void TWorkerSkillLogic::Clear()
{
    m_archives.clear();
    cdsQueueGoods.EmptyDataSet();
    createSkillRows();
    cdsCanGoods.EmptyDataSet();
    cdsCannotGoods.EmptyDataSet();
}

void TWorkerSkillLogic::copyItem(TClientDataSet& aFrom, TClientDataSet& aTo)
{
    // The lists take rows from packets whose fields may be marked required; a copied row
    // carries only what the item has.
    for (int i = 0; i < aTo.FieldCount(); ++i)
        aTo.Field(i)->SetRequired(false);
    aTo.Append();
    for (const QString& name : L::itemFields())
        if (TField* from = aFrom.FindField(name))
            aTo.FieldByName(name)->SetValue(from->Value());
    aTo.Post();
}

void TWorkerSkillLogic::SplitGoods()
{
    cdsCanGoods.DisableControls();
    cdsCannotGoods.DisableControls();
    cdsCanGoods.EmptyDataSet();
    cdsCannotGoods.EmptyDataSet();
    if (cdsQueueWorker.Active() && !cdsQueueWorker.IsEmpty() && cdsQueueGoods.Active()) {
        for (cdsQueueGoods.First(); !cdsQueueGoods.Eof(); cdsQueueGoods.Next()) {
            const QString goods = cdsQueueGoods.FieldByName(u"F_GoodsID")->AsString();
            const bool cannot = cdsWorkerSkill.Active() &&
                                cdsWorkerSkill.Locate(u"F_unGOODSID"_s, OleVariant(goods));
            copyItem(cdsQueueGoods, cannot ? cdsCannotGoods : cdsCanGoods);
        }
    }
    cdsCanGoods.First();
    cdsCannotGoods.First();
    cdsCanGoods.EnableControls();
    cdsCannotGoods.EnableControls();
}

void TWorkerSkillLogic::moveOne(bool aToCannot)
{
    TClientDataSet& from = aToCannot ? cdsCanGoods : cdsCannotGoods;
    TClientDataSet& to = aToCannot ? cdsCannotGoods : cdsCanGoods;
    const QString goods = from.FieldByName(u"F_GoodsID")->AsString();
    const TBookmark at = from.GetBookmark();
    if (!L::holdsItem(to, goods))
        copyItem(from, to);
    const bool hasRow = cdsWorkerSkill.Locate(u"F_unGOODSID"_s, OleVariant(goods));
    if (aToCannot && !hasRow) {
        cdsWorkerSkill.Append();
        cdsWorkerSkill.FieldByName(u"F_ID")->SetAsString(QString::number(tmpCount));
        cdsWorkerSkill.FieldByName(u"F_WORKERID")->SetAsString(m_archives);
        cdsWorkerSkill.FieldByName(u"F_HEADSHIPID")
            ->SetAsString(from.FieldByName(u"F_HEADSHIPID")->AsString());
        cdsWorkerSkill.FieldByName(u"F_unGOODSID")->SetAsString(goods);
        cdsWorkerSkill.FieldByName(u"F_SHOPID")->SetAsString(m_shop);
        cdsWorkerSkill.Post();
    } else if (!aToCannot && hasRow) {
        cdsWorkerSkill.Delete();
    }
    if (aToCannot)
        ++tmpCount;
    from.GotoBookmark(at);
    from.Delete();
}

void TWorkerSkillLogic::MoveToCannot(bool aAll)
{
    if (aAll) {
        for (cdsCanGoods.First(); !cdsCanGoods.IsEmpty(); cdsCanGoods.First())
            moveOne(true);
    } else if (!cdsCanGoods.IsEmpty()) {
        moveOne(true);
    }
}

void TWorkerSkillLogic::MoveToCan(bool aAll)
{
    if (aAll) {
        for (cdsCannotGoods.First(); !cdsCannotGoods.IsEmpty(); cdsCannotGoods.First())
            moveOne(false);
    } else if (!cdsCannotGoods.IsEmpty()) {
        moveOne(false);
    }
}

bool TWorkerSkillLogic::Save(QString& oMessage)
{
    oMessage.clear();
    if (!HasChanges())
        return true;
    FillNewAutoIDsByShop(cdsWorkerSkill, T_WORKERSKILL, 2, m_shop);
    int errors = 0;
    TWorkerSkillRuleClient().Save(
        cdsWorkerSkill.ChangeCount() > 0 ? cdsWorkerSkill.Delta() : OleVariant(), errors, oMessage);
    if (errors != 0)
        return false;
    cdsWorkerSkill.MergeChangeLog();
    return true;
}
