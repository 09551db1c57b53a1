#include "CardMangerLogic.h"

#include "KivAppInfo.h"
#include "KivSystem.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/CardMangerRuleClient.h"

using namespace Qt::StringLiterals;

TClientDataSet* TCardMangerLogic::Stock()
{
    return CdsDSSM ? CdsDSSM->cdsCardManger : nullptr;
}

void TCardMangerLogic::Load(const QString& aShopID)
{
    TClientDataSet* stock = Stock();
    if (!stock)
        return;
    const OleVariant rows = TCardMangerRuleClient().GetByShop(aShopID);
    stock->DisableControls();
    stock->Close();
    stock->SetData(rows);
    stock->EnableControls();
}

bool TCardMangerLogic::CheckInternalCardID(const QString& aText)
{
    return TCardMangerRuleClient().CheckInternalCardID(aText);
}

bool TCardMangerLogic::NumberStored(const QString& aID)
{
    TClientDataSet found;
    found.SetData(TCardMangerRuleClient().GetCardDataByID(aID));
    return found.Active() && found.RecordCount() > 0;
}

bool TCardMangerLogic::Save(QString& oMessage)
{
    TClientDataSet* stock = Stock();
    if (!stock)
        return false;
    if (stock->State() == dsEdit || stock->State() == dsInsert)
        stock->Post();
    if (stock->ChangeCount() == 0)
        return true;
    int errors = 0;
    oMessage.clear();
    TCardMangerRuleClient().Save(stock->Delta(), errors, oMessage);
    if (errors != 0)
        return false;
    stock->MergeChangeLog();
    return true;
}

QSet<QString> TCardMangerLogic::Numbers()
{
    QSet<QString> out;
    TClientDataSet* stock = Stock();
    if (!stock || !stock->Active())
        return out;
    TClientDataSet walk;
    walk.CloneCursor(stock, true);
    walk.SetFiltered(false);
    for (walk.First(); !walk.Eof(); walk.Next())
        out.insert(walk.FieldByName(u"F_ID"_s)->AsString().trimmed());
    return out;
}

bool TCardMangerLogic::HasSerial(const QString& aSerial)
{
    TClientDataSet* stock = Stock();
    if (!stock || !stock->Active() || aSerial.trimmed().isEmpty())
        return false;
    TClientDataSet walk;
    walk.CloneCursor(stock, true);
    walk.SetFiltered(false);
    for (walk.First(); !walk.Eof(); walk.Next())
        if (walk.FieldByName(u"F_INTERNALCARDID"_s)->AsString().trimmed() == aSerial.trimmed())
            return true;
    return false;
}

QString TCardMangerLogic::CardKey()
{
    return TKivSystem::PowerDecry(gSystemParameter.CardPassword,
                                  TKivAppInfo(stationFolder() + u'/').SettingsCipherKey());
}
