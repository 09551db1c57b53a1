/*
 * Loads system and shop parameters from the server into the shared datasets and from there into
 * the global parameter records. Each load fetches the rows first, then fills the record through a
 * reader that locates rows by id, and finally hands the list of fields that failed to the error
 * file. The shared module must exist before either load is called.
 */
#include "GetParameterUnt.h"

#include "AppInfo.h"
#include "CdsDSSMUnt.h"
#include "Exception.h"
#include "proxies/SystemParametersRuleClient.h"
#include "proxies/WorkerQueueParameterRuleClient.h"

using namespace Qt::StringLiterals;

// The returned function keeps the plain dataset pointer, so the dataset must outlive the reader. A
// missing row gives nullopt, while a row with an empty value gives an empty string, so the reader
// can tell the two apart.
TParameterReader::Lookup parameterRowLookup(TClientDataSet* aDataSet)
{
    return [aDataSet](const QString& aID) -> std::optional<QString> {
        if (!aDataSet->Locate(u"F_ID"_s, OleVariant(aID)))
            return std::nullopt;
        return aDataSet->FieldByName(u"F_VALUE")->AsString();
    };
}

TGetSystemParameter::TGetSystemParameter(TCdsDSSM* aCdsDSSM)
    : TParameterReader(parameterRowLookup(aCdsDSSM->cdsSystem)), FCdsDSSM(aCdsDSSM)
{
}

TGetShopParameter::TGetShopParameter(TCdsDSSM* aCdsDSSM)
    : TParameterReader(parameterRowLookup(aCdsDSSM->cdsWorkerQueueParameter)), FCdsDSSM(aCdsDSSM)
{
}

namespace {

// Called first in both loads, so a missing module raises before the server is asked.
TCdsDSSM& module()
{
    if (!CdsDSSM)
        throw EKivException(u"共享数据模块尚未创建"_s);
    return *CdsDSSM;
}

// Assign and open; a packet that does not fit the persistent fields is
// refused before anything changes, so the rows stay as they were.
void reload(TClientDataSet& ds, const OleVariant& packet)
{
    ds.SetData(packet);
    ds.Open();
}

// Adds the slash only when needed: "D:/station" and "D:/station/" both lead to
// "D:/station/LocalData/" plus the name.
QString errorFile(const QString& aAppPath, const QString& name)
{
    QString folder = aAppPath.isEmpty() ? TAppInfo::ExecutableFolder() : aAppPath;
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder + u"LocalData/"_s + name;
}

} // namespace

void LoadSystemParameters(RpcClient* aConnection, const QString& aAppPath)
{
    TCdsDSSM& cds = module();
    const QString heading = parameterErrorHeading(ParameterLoadStyle::System);
    TSystemParametersRuleClient rule(aConnection);
    reload(*cds.cdsSystem, rule.GetAll(true));
    const TGetSystemParameter reader(&cds);
    const QStringList errors =
        fillParameterRecord(gSystemParameter, reader, ParameterLoadStyle::System);
    writeParameterErrorFile(errorFile(aAppPath, u"SystemParameterError.Log"_s), heading, errors);
    // These globals are separate from the record, so they are set again after each fill; otherwise
    // they would keep the texts of the previous load.
    gClockNamedName = gSystemParameter.ClockNamed;
    gClockRankName = gSystemParameter.ClockRank;
}

void LoadShopParameters(const QString& aShopID, RpcClient* aConnection, const QString& aAppPath)
{
    TCdsDSSM& cds = module();
    const QString heading = parameterErrorHeading(ParameterLoadStyle::Shop);
    {
        // The block ends the rule client's life before the record is filled.
        TWorkerQueueParameterRuleClient rule(aConnection);
        reload(*cds.cdsWorkerQueueParameter, rule.GetByShopID(aShopID));
    }
    const TGetShopParameter reader(&cds);
    const QStringList errors =
        fillParameterRecord(gShopWorkerQueueParameter, reader, ParameterLoadStyle::Shop);
    writeParameterErrorFile(errorFile(aAppPath, u"ShopParameterError.Log"_s), heading, errors);
}
