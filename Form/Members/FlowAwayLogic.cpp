#include "FlowAwayLogic.h"

#include "AppInfo.h"
#include "DefineUnt.h"
#include "NewRowIds.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/FlowAwayRuleClient.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

void FillShopIDChoices(QComboBox& aBox)
{
    if (CdsDSSM && CdsDSSM->cdsShop && CdsDSSM->cdsShop->Active()) {
        TClientDataSet walk;
        walk.CloneCursor(CdsDSSM->cdsShop, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            aBox.addItem(walk.FieldByName(u"F_ID")->AsString());
    }
    if (gShopID.isEmpty()) {
        aBox.setEnabled(false);
        return;
    }
    if (aBox.findText(gShopID) < 0)
        aBox.addItem(gShopID);
    aBox.setCurrentText(gShopID);
}

OleVariant TFlowAwayLogic::Records(const QString& aShops, const QString& aStart,
                                   const QString& aEnd)
{
    return TFlowAwayRuleClient().GetAllDataByDate(aShops, aStart, aEnd);
}

OleVariant TFlowAwayLogic::Record(const QString& aID)
{
    return TFlowAwayRuleClient().GetByID(aID);
}

bool TFlowAwayLogic::Save(TClientDataSet& aRecords, QString& oMessage)
{
    if (aRecords.ChangeCount() == 0)
        return true;
    FillNewAutoIDsByShop(aRecords, T_FLOWAWAY, 2, gShopID);
    int errors = -1;
    TFlowAwayRuleClient().Save(aRecords.Delta(), errors, oMessage);
    if (errors != 0)
        return false;
    aRecords.MergeChangeLog();
    return true;
}

void TFlowAwayLogic::ReloadReasons()
{
    const OleVariant reasons = TBaseInfoRuleClient().GetAll(T_FLOWAWAYTYPE, true, false);
    if (BaseDSSM && BaseDSSM->cdsT_FLOWAWAYTYPE)
        BaseDSSM->cdsT_FLOWAWAYTYPE->SetData(reasons);
}

QString TFlowAwayLogic::ReasonName(const QString& aID)
{
    if (aID.isEmpty() || !BaseDSSM || !BaseDSSM->cdsT_FLOWAWAYTYPE ||
        !BaseDSSM->cdsT_FLOWAWAYTYPE->Active())
        return aID;
    TClientDataSet reasons;
    reasons.CloneCursor(BaseDSSM->cdsT_FLOWAWAYTYPE, true);
    return reasons.Locate(u"F_ID"_s, OleVariant(aID)) ? reasons.FieldByName(u"F_NAME")->AsString()
                                                      : aID;
}

OleVariant TClientStateChangeLogLogic::Rows(const QString& aStart, const QString& aEnd,
                                            const QString& aShops, const QString& aClientID)
{
    return TClientRuleClient().GetcClientStateChangeLog(aStart, aEnd, aShops, aClientID);
}
