/*
 * Relays requests to the server class TDuctModelRule. Each method gives call() the entry of its
 * own name from DuctModelRuleMethods.h, followed by its arguments in declared order, and passes
 * back the answer. Nothing is checked or cached here: an id of 0 goes out like any other, and no
 * method stores anything for a later one.
 */
#include "DuctModelRuleClient.h"

#include "methods/DuctModelRuleMethods.h"

QString TDuctModelRuleClient::ServerClassName() const
{
    // Read from the same TDuctModelRule that supplies the entries for call(), so the class name
    // and the methods stay together.
    return TDuctModelRule::Class.toString();
}

OleVariant TDuctModelRuleClient::GetAll()
{
    return call(TDuctModelRule::GetAll);
}

OleVariant TDuctModelRuleClient::GetByAutoID(int aAutoID)
{
    return call(TDuctModelRule::GetByAutoID, aAutoID);
}

OleVariant TDuctModelRuleClient::GetByName(const QString& afname)
{
    return call(TDuctModelRule::GetByName, afname);
}

OleVariant TDuctModelRuleClient::GetDetialByAutoID(int aAutoID)
{
    return call(TDuctModelRule::GetDetialByAutoID, aAutoID);
}

void TDuctModelRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    // The method returns nothing, so the outcome has to be read from oErrorCount and oMessage,
    // which are not reset here before the call.
    call(TDuctModelRule::Save, aDelta, oErrorCount, oMessage);
}

bool TDuctModelRuleClient::DeleteByID(int aID, QString& oMessage)
{
    return call(TDuctModelRule::DeleteByID, aID, oMessage);
}

void TDuctModelRuleClient::UpdateDefine(int aAutoID, int aValue)
{
    // Both values are int, so a swap still compiles: UpdateDefine(7, 1) sends aAutoID 7 and aValue
    // 1.
    call(TDuctModelRule::UpdateDefine, aAutoID, aValue);
}

OleVariant TDuctModelRuleClient::GetByDefine(int aValue)
{
    return call(TDuctModelRule::GetByDefine, aValue);
}

OleVariant TDuctModelRuleClient::GetAllGoodsTimeModelData()
{
    return call(TDuctModelRule::GetAllGoodsTimeModelData);
}

OleVariant TDuctModelRuleClient::GetAllGoodsTimeModelDetailData()
{
    return call(TDuctModelRule::GetAllGoodsTimeModelDetailData);
}

OleVariant TDuctModelRuleClient::GetGoodsTimeModelByAutoid(int aAutoid)
{
    return call(TDuctModelRule::GetGoodsTimeModelByAutoid, aAutoid);
}

OleVariant TDuctModelRuleClient::GetGoodsTimeModelDetailByModelId(int aModelId)
{
    return call(TDuctModelRule::GetGoodsTimeModelDetailByModelId, aModelId);
}

OleVariant TDuctModelRuleClient::GetAllDetail()
{
    return call(TDuctModelRule::GetAllDetail);
}

bool TDuctModelRuleClient::DeleteGoodsTimeModelByAutoID(int aAutoID, QString& oMessage)
{
    return call(TDuctModelRule::DeleteGoodsTimeModelByAutoID, aAutoID, oMessage);
}

void TDuctModelRuleClient::SaveGoodsTimeModel(const OleVariant& aDelta, int& oErrorCount,
                                              QString& oMessage)
{
    call(TDuctModelRule::SaveGoodsTimeModel, aDelta, oErrorCount, oMessage);
}
