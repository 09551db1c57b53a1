#include "CardLogRoutines.h"

#include "AppInfo.h"
#include "DataSetRoutines.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "Exception.h"
#include "Gbk.h"
#include "NewRowIds.h"
#include "dataset/ClientDataSet.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/ExpenseCardRuleClient.h"
#include "proxies/MasterSlaveRelationRuleClient.h"
#include "proxies/WeiXinPushRuleClient.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace {

QString localDataFile(const QString& aAppPath, const QString& name)
{
    QString folder = aAppPath.isEmpty() ? TAppInfo::ExecutableFolder() : aAppPath;
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder + u"LocalData/"_s + name;
}

// The refusal as the only line of the file, replacing what it held.
void writeErrorLine(const QString& path, const QString& line)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(Gbk::encode(QString(line + u"\r\n"_s)));
    file.commit();
}

QString nowText()
{
    return Clock::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

} // namespace

bool SaveExpenseCardLog(const QString& aExpenseCardID, const QString& aUniqueCode,
                        const QString& aContent, const QString& aAppPath)
{
    if (!CdsDSSM)
        throw EKivException(u"共享数据模块尚未创建"_s);
    TClientDataSet& ds = *CdsDSSM->cdsExpenseCardLog;
    ds.Close();
    ds.CreateDataSet();
    const QString id = GetNewShopStringID(T_EXPENSECARDLOG);
    ds.Append();
    ds.FieldByName(u"F_ID")->SetAsString(id);
    ds.FieldByName(u"F_UserID")->SetAsString(gUserName);
    ds.FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
    ds.FieldByName(u"F_UniqueCode")->SetAsString(aUniqueCode);
    ds.FieldByName(u"F_ExpenseCardID")->SetAsString(aExpenseCardID);
    ds.FieldByName(u"F_Content")->SetAsString(aContent);
    ds.FieldByName(u"F_SHOPID")->SetAsString(gShopID);
    ds.Post();
    if (ds.ChangeCount() == 0)
        return true;
    int errorCount = 0;
    QString message;
    TExpenseCardRuleClient().SaveLog(ds.Delta(), errorCount, message);
    if (errorCount != 0) {
        writeErrorLine(localDataFile(aAppPath, u"ExpenseCardLogError.Log"_s),
                       nowText() + u" 有错误产生，请检查！"_s + message + u"=> ["_s + aUniqueCode
                           + u']' + aContent);
        return false;
    }
    return true;
}

bool SaveWeChatPushLog(const QString& aMessage, const QString& aAppPath)
{
    // A message cut to the queue's 2500 bytes would go out as broken JSON: it stays in the
    // error log instead.
    if (Gbk::encode(aMessage).size() > 2500) {
        writeErrorLine(localDataFile(aAppPath, u"WeChatPushLogError.Log"_s),
                       nowText() + u" 有错误产生，请检查！"_s + u"消息超过2500字节"_s + u"=> ["_s +
                           gShopID + u"]【"_s + aMessage + u"】"_s);
        return false;
    }
    TClientDataSet ds(u"cdsWeChatPushLog"_s);
    ds.AddFieldDef(u"GUID"_s, ftString, 100);
    ds.AddFieldDef(u"ShopId"_s, ftString, 20);
    ds.AddFieldDef(u"DateTime"_s, ftDateTime);
    ds.AddFieldDef(u"Msg"_s, ftString, 2500);
    ds.AddFieldDef(u"State"_s, ftInteger);
    ds.AddFieldDef(u"RepeatCount"_s, ftInteger);
    ds.CreateDataSet();
    ds.AppendRecord({OleVariant(NewGuidString()), OleVariant(gShopID),
                     OleVariant(Clock::now()), OleVariant(aMessage), OleVariant(0),
                     OleVariant(0)});
    int errorCount = 0;
    QString message;
    TWeiXinPushRuleClient().SaveWeChatPushMsg(ds.Delta(), errorCount, message);
    if (errorCount != 0) {
        writeErrorLine(localDataFile(aAppPath, u"WeChatPushLogError.Log"_s),
                       nowText() + u" 有错误产生，请检查！"_s + message + u"=> ["_s + gShopID
                           + u"]【"_s + aMessage + u"】"_s);
        return false;
    }
    return true;
}

QString GetMasterIDBySlaveID(const QString& aSlaveID)
{
    return TMasterSlaveRelationRuleClient().GetMasterIDBySlaveID(aSlaveID);
}

QString GetUniqueCodeByCardID(const QString& aCardID)
{
    return TExpenseCardRuleClient().GetUniqueCodeByCardID(aCardID);
}

QString GetCardIDByInternalCardID(const QString& aInternalCardID)
{
    if (aInternalCardID.isEmpty())
        return QString();
    return TExpenseCardRuleClient().GetCardIDByInternalCardID(aInternalCardID);
}

bool GetClientCanCostMoney(const QString& aClientID, QString& aName, QString& aMoveTel,
                           QString& aCanCostMoney)
{
    aName.clear();
    aMoveTel.clear();
    aCanCostMoney.clear();
    if (aClientID.isEmpty())
        return false;
    TClientDataSet ds(u"cdsClientCanCostMoney"_s);
    ds.SetData(TClientRuleClient().GetCancostmoneyByID(aClientID));
    ds.Open();
    if (ds.IsEmpty())
        return false;
    ds.First();
    aName = ds.FieldByName(u"F_NAME")->AsString();
    aMoveTel = ds.FieldByName(u"F_MOVETEL")->AsString();
    aCanCostMoney = ds.FieldByName(u"F_CANCOSTMONEY")->AsString();
    return true;
}
