#include "ClientBrowseCardActions.h"

#include "MemberRecord.h"
#include "VerifyCodeFrm.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "InputBox.h"
#include "KivDataSetJson.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "TorvixPlatformClient.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "journal/KivLog.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/ClientRuleClient.h"

#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace client_browse_card_actions {
namespace {

constexpr int kCbaStateLogTable = 66; // T_CLIENTSTATECHANGELOG
const QString kCbaNormal = u"正常"_s;
const QString kCbaStopped = u"停用"_s;

QString cbaText(const TClientDataSet& aRow, const QString& aField)
{
    const TField* f = aRow.FindField(aField);
    return f ? f->AsString() : QString();
}

void cbaSet(TClientDataSet& aRow, const QString& aField, const QString& aValue)
{
    if (TField* f = aRow.FindField(aField))
        f->SetAsString(aValue);
}

bool cbaHasMember(const TClientDataSet& aList)
{
    return aList.Active() && !aList.IsEmpty();
}

// The member as the questions name him: card number immediately followed by the name.
QString cbaMemberText(const TClientDataSet& aList)
{
    return cbaText(aList, u"F_ID"_s) + cbaText(aList, u"F_NAME"_s);
}

// The input boxes of these actions read "确认" and "取消".
InputBoxOptions cbaBoxOptions()
{
    InputBoxOptions o;
    o.okText = u"确认"_s;
    o.cancelText = u"取消"_s;
    return o;
}

bool cbaYes(const QString& aQuestion)
{
    return MsgBox(aQuestion, msgBoxCaption(), MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) ==
           IDYES;
}

struct CbaActionTexts
{
    QString required;
    QString sent;
    QString shown;
    QString success;
};

CbaActionTexts cbaTexts(TClientBrowseCardActions::TCardStateAction aAction)
{
    using A = TClientBrowseCardActions::TCardStateAction;
    switch (aAction) {
    case A::Stop:
        return {kCbaNormal, kCbaStopped, kCbaStopped, u"停卡操作成功！"_s};
    case A::Resume:
        return {kCbaStopped, kCbaNormal, kCbaNormal, u"取消停卡操作成功！"_s};
    case A::Cancel:
        return {kCbaNormal, u"注销"_s, kCbaStopped, u"卡注销操作成功！"_s};
    }
    return {};
}

QString cbaLogContent(TClientBrowseCardActions::TCardStateAction aAction,
                      const QString& aInternalID)
{
    using A = TClientBrowseCardActions::TCardStateAction;
    switch (aAction) {
    case A::Stop:
        return u"停卡 [卡内码: "_s + aInternalID + u"]被清空!"_s;
    case A::Resume:
        return u"取消停卡"_s;
    case A::Cancel:
        return u"卡注销 [卡内码: "_s + aInternalID + u"]被清空!"_s;
    }
    return {};
}

// The state change log, emptied, with its one row of this action.
std::unique_ptr<TClientDataSet> cbaStateLog(int aAutoID, const QString& aClientID,
                                            const QString& aContent)
{
    auto log = TMemberRecord::NewStateLog();
    log->Append();
    log->FieldByName(u"F_AUTOID"_s)->SetAsInteger(aAutoID);
    cbaSet(*log, u"F_CLIENTID"_s, aClientID);
    cbaSet(*log, u"F_USERID"_s, gUserName);
    cbaSet(*log, u"F_CONTENT"_s, aContent);
    log->FieldByName(u"F_DATETIME"_s)->SetAsDateTime(Clock::now());
    if (!gShopID.isEmpty())
        cbaSet(*log, u"F_SHOPID"_s, gShopID);
    log->Post();
    return log;
}

// The list row takes what the change left, and counts as read.
void cbaMarkRow(TClientDataSet& aList, const QString& aState, const QString& aRemarkTail)
{
    aList.Edit();
    cbaSet(aList, u"F_STATE"_s, aState);
    if (!aRemarkTail.isEmpty())
        cbaSet(aList, u"F_REMARK"_s, cbaText(aList, u"F_REMARK"_s) + aRemarkTail);
    aList.Post();
    aList.MergeChangeLog();
}

} // namespace
} // namespace client_browse_card_actions

using namespace client_browse_card_actions;

TClientBrowseCardActions::TClientBrowseCardActions(QWidget* aOwner)
    : VerifyMember([](QWidget* aOwnerForm, const QString& aID, const QString& aName,
                      const QString& aMobile) {
          return ShowVerifyCodeDialog(aOwnerForm, aID, aName, u"停卡"_s, aMobile) ==
                 QDialog::Accepted;
      }),
      m_owner(aOwner)
{
}

QString TClientBrowseCardActions::StateQuestion(TCardStateAction aAction, const QString& aMember)
{
    QStringList parts;
    switch (aAction) {
    case TCardStateAction::Stop:
        parts = {u"您确定要停用会员[%1]吗？"_s.arg(aMember),
                 u"停用后该会员状态将会设置成停用，并不能继续消费！"_s};
        break;
    case TCardStateAction::Resume:
        parts = {u"您确定要恢复会员[%1]吗？"_s.arg(aMember),
                 u"恢复后该会员将设置为正常，并能继续消费！"_s};
        break;
    case TCardStateAction::Cancel:
        parts = {u"您确定要注销会员[%1]吗？"_s.arg(aMember),
                 u"注销后该会员将停用，不能继续消费，并将清空卡内码！"_s};
        break;
    }
    parts << u"继续吗？"_s;
    return parts.join(u"\r\r"_s);
}

bool TClientBrowseCardActions::ChangeState(TClientDataSet& aList, TCardStateAction aAction)
{
    if (!cbaHasMember(aList))
        return false;
    const CbaActionTexts texts = cbaTexts(aAction);
    if (cbaText(aList, u"F_STATE"_s) != texts.required)
        return false;
    if (!cbaYes(StateQuestion(aAction, cbaMemberText(aList))))
        return false;
    const bool online = gShopWorkerQueueParameter.EnableOnlineMemberService;
    // Only an online stop asks the member for his SMS code.
    if (online && aAction == TCardStateAction::Stop && gShopWorkerQueueParameter.UseClientVCode &&
        (!VerifyMember ||
         !VerifyMember(m_owner, cbaText(aList, u"F_ID"_s), cbaText(aList, u"F_NAME"_s),
                       cbaText(aList, u"F_MOVETEL"_s))))
        return false;
    QString prefix;
    if (aAction == TCardStateAction::Cancel) {
        // Cancel in the box still cancels, without a new number. An empty entry is no
        // prefix either: the card number alone would be the member's own number.
        QString entered = u"L"_s;
        if (InputQuery(u"请输入前缀(可不输前缀)"_s, u"注销卡前缀"_s, entered, cbaBoxOptions()) &&
            !entered.trimmed().isEmpty())
            prefix = entered.trimmed() + cbaText(aList, u"F_ID"_s);
    }
    return online ? changeStateOnline(aList, aAction, prefix)
                  : changeStateLocal(aList, aAction, prefix);
}

bool TClientBrowseCardActions::changeStateLocal(TClientDataSet& aList, TCardStateAction aAction,
                                                const QString& aPrefix)
{
    const CbaActionTexts texts = cbaTexts(aAction);
    const QString id = cbaText(aList, u"F_ID"_s);
    const auto log = cbaStateLog(TAutoIDRuleClient().GetNewAutoID(kCbaStateLogTable, 1),
                                 aPrefix.isEmpty() ? id : aPrefix,
                                 cbaLogContent(aAction, cbaText(aList, u"F_INTERNALCARDID"_s)));
    QString message;
    TClientRuleClient clients;
    const bool ok = gShopWorkerQueueParameter.IsUseVODMode
                        ? clients.UpdateClientStateWithExpenseCard(id, texts.sent, log->Delta(),
                                                                   message, aPrefix)
                        : clients.UpdateClientState(id, texts.sent, log->Delta(), message, aPrefix);
    if (!ok) {
        MsgBox(message, MB::ICONINFORMATION);
        return false;
    }
    cbaMarkRow(aList, texts.shown, QString());
    if (!aPrefix.isEmpty()) {
        aList.Edit();
        cbaSet(aList, u"F_ID"_s, aPrefix);
        aList.Post();
        aList.MergeChangeLog();
    }
    MsgBox(texts.success, MB::ICONINFORMATION);
    return true;
}

bool TClientBrowseCardActions::changeStateOnline(TClientDataSet& aList, TCardStateAction aAction,
                                                 const QString& aPrefix)
{
    const CbaActionTexts texts = cbaTexts(aAction);
    TTorvixPlatformClient platform;
    const auto log = cbaStateLog(platform.GetNewAutoId(u"T_CLIENTSTATECHANGELOG"_s, gShopID),
                                 cbaText(aList, u"F_ID"_s),
                                 cbaLogContent(aAction, cbaText(aList, u"F_INTERNALCARDID"_s)));
    // The row is marked before the platform answers; a failed call leaves it so until the
    // next load.
    cbaMarkRow(aList, texts.shown,
               aAction == TCardStateAction::Cancel ? u" 卡已注销"_s : QString());
    const QJsonObject reply =
        platform.ChangeCardState(DataSetToJsonObject(aList), DataSetToJsonObject(*log), aPrefix);
    if (reply.isEmpty())
        return false;
    MsgBox(texts.success, MB::ICONINFORMATION);
    return true;
}

bool TClientBrowseCardActions::ChangeInternalCardID(TClientDataSet& aList,
                                                    const std::function<void()>& aRefresh)
{
    if (!cbaHasMember(aList) || !gSystemParameter.IsUseInternalCard)
        return false;
    const QString prompt =
        u"原卡内码【"_s + cbaText(aList, u"F_INTERNALCARDID"_s) + u"】，卡内码"_s;
    QString entered;
    if (!InputQuery(u"请刷卡"_s, prompt, entered, cbaBoxOptions()))
        return false;
    return gShopWorkerQueueParameter.EnableOnlineMemberService
               ? internalIdOnline(aList, entered)
               : internalIdLocal(aList, entered, aRefresh);
}

bool TClientBrowseCardActions::internalIdLocal(TClientDataSet& aList, const QString& aNewID,
                                               const std::function<void()>& aRefresh)
{
    const QString id = cbaText(aList, u"F_ID"_s);
    const QString prompt =
        u"原卡内码【"_s + cbaText(aList, u"F_INTERNALCARDID"_s) + u"】，卡内码"_s;
    TClientRuleClient clients;
    QString entered = aNewID;
    // Until the id is free, the member's own, or the user gives up.
    for (;;) {
        QString holder;
        if (clients.CheckInternalCardID(entered, holder) || holder == id)
            break;
        entered.clear();
        if (!InputQuery(u"卡内码和卡号【"_s + holder + u"】重复，请重新刷卡"_s, prompt, entered,
                        cbaBoxOptions()))
            return false;
    }
    QString message;
    const bool ok = gShopWorkerQueueParameter.IsUseVODMode
                        ? clients.UpdateAllInternalID(id, entered, message)
                        : clients.UpdateInternalCardID(id, entered, message);
    if (ok) {
        MsgBox(u"更新卡内码成功！"_s, MB::ICONINFORMATION);
        if (gSystemParameter.IsUseLocalData)
            clients.GetByID(id);
    } else {
        MsgBox(u"错误提示："_s + message, MB::ICONINFORMATION);
    }
    if (aRefresh)
        aRefresh();
    return ok;
}

bool TClientBrowseCardActions::internalIdOnline(TClientDataSet& aList, const QString& aNewID)
{
    const QString id = cbaText(aList, u"F_ID"_s);
    const QString oldID = cbaText(aList, u"F_INTERNALCARDID"_s);
    TTorvixPlatformClient platform;
    // A scratch copy of the list's layout holds the platform's member.
    const auto scratchOf = [&aList] {
        auto scratch = std::make_unique<TClientDataSet>();
        scratch->SetData(aList.Data());
        scratch->EmptyDataSet();
        scratch->MergeChangeLog();
        return scratch;
    };
    auto scratch = scratchOf();
    JsonArrayToDataSet(*scratch, platform.GetClientByID(id));
    if (scratch->RecordCount() != 1)
        return false;
    scratch->First();
    scratch->Edit();
    cbaSet(*scratch, u"F_INTERNALCARDID"_s, aNewID);
    scratch->Post();
    scratch->MergeChangeLog();
    const QJsonObject reply = platform.ChangeInternalCardId(DataSetToJsonObject(*scratch));
    if (reply.isEmpty())
        return false;
    scratch = scratchOf();
    JsonObjectToDataSet(*scratch, reply);
    if (scratch->RecordCount() == 1) {
        scratch->First();
        MsgBox(u"更新卡内码成功！\r\n会员卡号:"_s + id + u"\r\n"_s + u"卡内码:"_s + oldID +
                   u"->"_s + cbaText(*scratch, u"F_INTERNALCARDID"_s),
               MB::ICONINFORMATION);
        return true;
    }
    MsgBox(u"更新卡内码失败："_s +
               QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)),
           MB::ICONINFORMATION);
    return false;
}

bool TClientBrowseCardActions::DeleteMember(TClientDataSet& aList)
{
    if (!cbaHasMember(aList))
        return false;
    const QString id = cbaText(aList, u"F_ID"_s);
    if (!cbaYes(u"您真的要删除会员[%1]吗？"_s.arg(cbaMemberText(aList)) + u"\r\r"_s +
                u"删除会员要先删除[营业流水报表]和[充值管理]中跟该会员有关的记录"_s + u"\r\r"_s +
                u"或到[清空历史数据]中,清空该会员的记录"_s))
        return false;
    QString message;
    TClientRuleClient clients;
    bool ok = false;
    if (gSystemParameter.IsDataUpLoad) {
        // The journal row is stored in the deletion's own transaction: it exists exactly
        // when the member is gone.
        TKivLog::Start();
        TKivLog::CreateDataUploadLog(u"T_CLIENT"_s, id, u"删除会员"_s, QString());
        ok = clients.DeleteByIDWithLog(id, TKivLog::TakePending(), message);
    } else {
        ok = clients.DeleteByID(id, message);
    }
    if (!ok) {
        MsgBox(u"删除失败！"_s + message, MB::ICONERROR);
        return false;
    }
    if (TClientDataSet* cache = CdsDataSet(&TCdsDSSM::cdsVClient);
        cache && cache != &aList && cache->Active() && cache->Locate(u"F_ID"_s, OleVariant(id)))
        cache->Delete();
    aList.Delete();
    aList.MergeChangeLog();
    return true;
}
