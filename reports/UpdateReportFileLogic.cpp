#include "UpdateReportFileLogic.h"

#include "KivAppInfo.h"
#include "KivSystem.h"
#include "NewRowIds.h"
#include "dataset/ClientDataSet.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/SystemRuleClient.h"
#include "proxies/UpdateReportFileRuleClient.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace UpdateReportFile {

OleVariant List()
{
    return TUpdateReportFileRuleClient().GetUpdateReportFileList();
}

OleVariant ComputeList()
{
    return TUpdateReportFileRuleClient().GetUpdateReportFileComputeList();
}

OleVariant ById(const QString& aId)
{
    return TUpdateReportFileRuleClient().GetUpdateReportFileById(aId);
}

OleVariant ComputeByPId(const QString& aId)
{
    return TUpdateReportFileRuleClient().GetUpdateReportFileComputeByPId(aId);
}

bool Delete(const QString& aId)
{
    return TUpdateReportFileRuleClient().DeleteUpdateReportFileById(aId);
}

void Save(const OleVariant& aDelta, const OleVariant& aDetailDelta, int& oErrorCount,
          QString& oMessage)
{
    TUpdateReportFileRuleClient().Save(aDelta, aDetailDelta, oErrorCount, oMessage);
}

OleVariant Terminals(const QString& aTenantId)
{
    return TSystemRuleClient().GetClientTerminalByTenantId(aTenantId);
}

QString NewFileId(const QString& aShopId)
{
    return TAutoIDRuleClient().GetNewStringIDByShop(kFileTable, aShopId);
}

void FillComputeIds(TClientDataSet& aRows, const QString& aShopId)
{
    FillNewAutoIDsByShop(aRows, kComputeTable, 2, aShopId);
}

QString TerminalId(const QString& aDeviceId, const QString& aProgramFolder)
{
    return TKivSystem::PowerEncry(aDeviceId, TKivAppInfo(aProgramFolder).SettingsCipherKey());
}

bool FitsSize(qint64 aBytes, int aLimitKb)
{
    return aBytes / 1024 <= aLimitKb;
}

QString RelativeFolder(const QString& aProgramFolder, const QString& aFile)
{
    const QString base = QDir::cleanPath(QFileInfo(aProgramFolder).absoluteFilePath());
    const QString folder = QDir::cleanPath(QFileInfo(aFile).absolutePath());
    if (!folder.startsWith(base + u'/'))
        return {};
    QString rest = folder.mid(base.size() + 1);
    if (rest.isEmpty())
        return {};
    rest.replace(u'/', u'\\');
    return rest + u'\\';
}

namespace {

void urfListFields(TClientDataSet& aList)
{
    aList.Close();
    aList.ClearFields();
    aList.FieldDefs().clear();
    aList.AddFieldDef(u"F_ID"_s, ftWideString, 100);
    aList.AddFieldDef(u"F_SHOPID"_s, ftWideString, 20);
    aList.AddFieldDef(u"F_NAME"_s, ftWideString, 50);
    aList.AddFieldDef(u"F_LASTDATETIME"_s, ftDateTime);
    aList.AddFieldDef(u"F_SHOPNAME"_s, ftWideString, 50);
    aList.CreateDataSet();
}

void urfCopyRow(TClientDataSet& aFrom, TClientDataSet& aTo)
{
    aTo.Append();
    for (const QString& f :
         {u"F_ID"_s, u"F_SHOPID"_s, u"F_NAME"_s, u"F_LASTDATETIME"_s, u"F_SHOPNAME"_s})
        aTo.FieldByName(f)->SetValue(aFrom.FieldByName(f)->Value());
    aTo.Post();
}

} // namespace

void BuildTerminalLists(TClientDataSet& aTerminals, TClientDataSet& aClone,
                        TClientDataSet& aAvailable, TClientDataSet& aRows,
                        const QString& aProgramFolder)
{
    urfListFields(aClone);
    urfListFields(aAvailable);
    if (aTerminals.Active()) {
        TClientDataSet walk;
        walk.CloneCursor(&aTerminals, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            aClone.Append();
            aClone.FieldByName(u"F_ID"_s)->SetAsString(
                TerminalId(walk.FieldByName(u"DeviceID"_s)->AsString(), aProgramFolder));
            aClone.FieldByName(u"F_NAME"_s)->SetAsString(walk.FieldByName(u"Name"_s)->AsString());
            aClone.FieldByName(u"F_SHOPID"_s)
                ->SetAsString(walk.FieldByName(u"ShopId"_s)->AsString());
            aClone.FieldByName(u"F_SHOPNAME"_s)
                ->SetAsString(walk.FieldByName(u"ShopName"_s)->AsString());
            const QDateTime last =
                QDateTime::fromString(walk.FieldByName(u"LastDatetime"_s)->AsString(), Qt::ISODate);
            if (last.isValid())
                aClone.FieldByName(u"F_LASTDATETIME"_s)
                    ->SetAsDateTime(TDateTime::fromDateTime(last));
            aClone.Post();
        }
    }
    QSet<QString> taken;
    if (aRows.Active()) {
        TClientDataSet walk;
        walk.CloneCursor(&aRows, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            taken.insert(walk.FieldByName(u"F_COMPUTEID"_s)->AsString());
    }
    for (aClone.First(); !aClone.Eof(); aClone.Next())
        if (!taken.contains(aClone.FieldByName(u"F_ID"_s)->AsString()))
            urfCopyRow(aClone, aAvailable);
    aAvailable.MergeChangeLog();
    aAvailable.First();
}

void MoveIn(TClientDataSet& aAvailable, TClientDataSet& aRows, const QString& aFileId,
            int& ioNextId, bool aAll)
{
    if (aAvailable.IsEmpty())
        return;
    // A filter on the rows would hide what is appended: lifted meanwhile, then set again.
    const bool filtered = aRows.Filtered();
    aRows.SetFiltered(false);
    const auto one = [&] {
        aRows.Append();
        aRows.FieldByName(u"F_ID"_s)->SetAsString(QString::number(ioNextId));
        aRows.FieldByName(u"F_PID"_s)->SetAsString(aFileId);
        aRows.FieldByName(u"F_COMPUTEID"_s)
            ->SetAsString(aAvailable.FieldByName(u"F_ID"_s)->AsString());
        aRows.FieldByName(u"F_COMPUTENAME"_s)
            ->SetAsString(aAvailable.FieldByName(u"F_NAME"_s)->AsString());
        aRows.FieldByName(u"F_SHOPID"_s)
            ->SetAsString(aAvailable.FieldByName(u"F_SHOPID"_s)->AsString());
        aRows.FieldByName(u"F_ISUPGRADED"_s)->SetAsInteger(0);
        aRows.Post();
        ++ioNextId;
        aAvailable.Delete();
    };
    if (aAll) {
        aAvailable.First();
        while (!aAvailable.IsEmpty() && !aAvailable.Eof())
            one();
    } else {
        one();
    }
    aRows.SetFiltered(filtered);
}

void MoveOut(TClientDataSet& aRows, TClientDataSet& aClone, TClientDataSet& aAvailable, bool aAll)
{
    if (aRows.IsEmpty())
        return;
    const auto one = [&] {
        // An upgraded terminal has the file already: it cannot be withdrawn.
        if (aRows.FieldByName(u"F_ISUPGRADED"_s)->AsInteger() != 0) {
            aRows.Next();
            return;
        }
        if (aClone.Locate(u"F_ID"_s, OleVariant(aRows.FieldByName(u"F_COMPUTEID"_s)->AsString())))
            urfCopyRow(aClone, aAvailable);
        aRows.Delete();
    };
    if (aAll) {
        aRows.First();
        while (!aRows.Eof())
            one();
    } else {
        one();
    }
    aAvailable.MergeChangeLog();
}

} // namespace UpdateReportFile
