/*
 * Keeps one bill's free items and tea bills in two local datasets, changes them there and sends
 * the changes to the server in one Save. LoadDataSource comes first: it sets ReceiveID and opens
 * the item dataset, and until then the editing methods do nothing. Deleting, returning and
 * completing act on the current row, so the caller has to place the cursor. New items carry
 * temporary ids until Save has them replaced; after a successful Save, new and swapped goods are
 * announced and the rows are loaded afresh.
 */
#include "GratistConsumeEdiTLogic.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "Kiv.Exception.Define.h"
#include "MessageBox.h"
#include "NewRowIds.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "relay/KivServiceDefineUnt.h"
#include "report/Report.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Null and missing fields both read as empty, which lets openTeaBill test for a missing end time
// with isEmpty.
QString gceText(const TClientDataSet& aDataSet, const QString& aField)
{
    const TField* f = aDataSet.FindField(aField);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Builds a literal for a filter expression. Quotes inside are doubled so that they can't end it
// early: o'k becomes 'o''k'.
QString gceQuoted(const QString& aText)
{
    QString t = aText;
    t.replace(u'\'', u"''"_s);
    return u'\'' + t + u'\'';
}

// A pending edit is posted before anything reads the rows.
void gcePost(TClientDataSet& aDataSet)
{
    if (aDataSet.Active() && (aDataSet.State() == dsEdit || aDataSet.State() == dsInsert))
        aDataSet.Post();
}

// The old rows are replaced together with any changes not yet saved.
void gceLoad(TClientDataSet& aDataSet, const OleVariant& aData)
{
    aDataSet.Close();
    aDataSet.SetData(aData);
    aDataSet.Open();
}

} // namespace

TGratistConsumeLogic::TGratistConsumeLogic() = default;

// A dataset set by the caller goes before the shared one. A missing shared dataset becomes an
// exception, so callers can use the reference without a null check; goods() works the same way.
TClientDataSet& TGratistConsumeLogic::receive() const
{
    if (Receive)
        return *Receive;
    TClientDataSet* shared = CdsDataSet(&TCdsDSSM::cdsReceive);
    if (!shared)
        throw EKivException(u"没有共享数据模块"_s);
    return *shared;
}

TClientDataSet& TGratistConsumeLogic::goods() const
{
    if (Goods)
        return *Goods;
    TClientDataSet* shared = CdsDataSet(&TCdsDSSM::cdsVGoodsTeaFree);
    if (!shared)
        throw EKivException(u"没有共享数据模块"_s);
    return *shared;
}

QString TGratistConsumeLogic::receiveText(const QString& aField) const
{
    const TClientDataSet& r = receive();
    return r.Active() ? gceText(r, aField) : QString();
}

// ReceiveID is kept because openTeaBill, AddGoods and Save need it later.
void TGratistConsumeLogic::LoadDataSource(const QString& aReceiveId, bool aIsLoadReceive)
{
    ReceiveID = aReceiveId;
    TConsumeRuleClient consume;
    gceLoad(cdsGratistConsume, consume.GetGratisConsumeByReceiveID(aReceiveId));
    if (gShopWorkerQueueParameter.IsUseTeaBill)
        gceLoad(cdsTeaBill, consume.GetTeaBillByReceiveID(aReceiveId));
    // Unless Receive is set, this refills the shared bill, which other users of that dataset see
    // too. Save passes false and leaves it alone.
    if (aIsLoadReceive) {
        TReceiveRuleClient bills;
        gceLoad(receive(), bills.GetByID(aReceiveId));
    }
}

// Finds the text anywhere in the id, name or display number: for 12 the first condition is F_ID
// like '%12%', and the other two use the same pattern.
QString TGratistConsumeLogic::GoodsFilter(const QString& aText)
{
    if (aText.isEmpty())
        return u"1=1"_s;
    const QString q = gceQuoted(u'%' + aText + u'%');
    return u"F_ID like "_s + q + u" or F_Name like "_s + q + u" or F_SHOWID like "_s + q;
}

// Compares text, not numbers: "-10000" is below "0" because the minus sign sorts before the
// digits. An empty id counts as unsaved as well.
bool TGratistConsumeLogic::IsUnsaved(const QString& aId)
{
    return aId < u"0"_s;
}

QString TGratistConsumeLogic::GoodsText(const QString& aGoodsId)
{
    QString show = aGoodsId;
    if (CdsDSSM) {
        const QString s = CdsDSSM->GoodsShowID(aGoodsId);
        if (!s.isEmpty())
            show = s;
    }
    return show + u'-' + GetGoodsNameByID(aGoodsId);
}

// Gives the id of the tea bill that new items join: the first one without an end time, else a new
// one. The appended bill has no end time, so the next call finds it instead of making another. The
// result is empty when tea bills are off.
QString TGratistConsumeLogic::openTeaBill()
{
    if (!gShopWorkerQueueParameter.IsUseTeaBill)
        return {};
    if (!cdsTeaBill.Active())
        gceLoad(cdsTeaBill, TConsumeRuleClient().GetTeaBillByReceiveID(ReceiveID));
    gcePost(cdsTeaBill);
    for (cdsTeaBill.First(); !cdsTeaBill.Eof(); cdsTeaBill.Next())
        if (gceText(cdsTeaBill, u"F_ENDDATETIME"_s).isEmpty())
            return gceText(cdsTeaBill, u"F_ID"_s);
    // This id is requested at once, unlike the temporary item ids, so that F_TEABILLID can refer
    // to it before anything is saved.
    const QString id = TAutoIDRuleClient().GetNewStringIDByShop(T_TEABILL, gShopID);
    cdsTeaBill.Append();
    cdsTeaBill.FieldByName(u"F_ID"_s)->SetAsString(id);
    cdsTeaBill.FieldByName(u"F_RECEIVEID"_s)->SetAsString(ReceiveID);
    cdsTeaBill.FieldByName(u"F_STARTDATETIME"_s)->SetAsDateTime(Clock::now());
    cdsTeaBill.Post();
    return id;
}

bool TGratistConsumeLogic::AddGoods(const QString& aDraggedShowId, int aReplaceRecNo)
{
    TClientDataSet& g = goods();
    if (!g.Active() || g.IsEmpty() || !cdsGratistConsume.Active())
        return false;
    if (!aDraggedShowId.isEmpty() && !g.Locate(u"F_ShowID"_s, OleVariant(aDraggedShowId))) {
        MsgBox(u"您添加的的项目不存在,请检查!"_s, MB::ICONINFORMATION);
        return false;
    }
    const QString goodsId = gceText(g, u"F_ID"_s);
    const OleVariant price = g.FieldByName(u"F_PRICE"_s)->Value();
    const QString state = gceText(g, u"F_STATE"_s);
    const QString name = gceText(g, u"F_NAME"_s);
    const QString teaBill = openTeaBill();
    gcePost(cdsGratistConsume);
    // A replaced row gets new goods, price and state but keeps its id, amount, start time and tea
    // bill. A number outside the rows appends: with 3 rows, 3 replaces the last and 4 adds one.
    if (aReplaceRecNo > 0 && aReplaceRecNo <= cdsGratistConsume.RecordCount()) {
        cdsGratistConsume.SetRecNo(aReplaceRecNo);
        cdsGratistConsume.Edit();
    } else {
        cdsGratistConsume.Append();
        cdsGratistConsume.FieldByName(u"F_RECEIVEID"_s)->SetAsString(ReceiveID);
        // Gives -10000, then -9999 and so on. LoadDataSource doesn't reset the counter, so it goes
        // on counting after a reload.
        cdsGratistConsume.FieldByName(u"F_ID"_s)->SetAsString(QString::number(GratistConsumeAutoID++));
        cdsGratistConsume.FieldByName(u"F_AMOUNT"_s)->SetAsInteger(1);
        if (!teaBill.isEmpty())
            cdsGratistConsume.FieldByName(u"F_TEABILLID"_s)->SetAsString(teaBill);
        cdsGratistConsume.FieldByName(u"F_STARTDATETIME"_s)
            ->SetAsDateTime(Clock::now());
    }
    cdsGratistConsume.FieldByName(u"F_GOODSID"_s)->SetAsString(goodsId);
    cdsGratistConsume.FieldByName(u"F_PRICE"_s)->SetValue(price);
    cdsGratistConsume.FieldByName(u"F_STATE"_s)->SetAsString(state);
    // The name column may be absent and is then skipped; the fields above are required.
    if (TField* f = cdsGratistConsume.FindField(u"F_GOODSNAME"_s))
        f->SetAsString(name);
    if (gShopWorkerQueueParameter.IsUseVODMode) {
        const QString room = receiveText(u"F_ROOMID"_s);
        TClientDataSet* rooms = CdsDataSet(&TCdsDSSM::cdsRoom);
        QString area;
        if (rooms && rooms->Active()) {
            // The lookup runs on a clone, because Locate on the shared rooms would move a cursor
            // that others use. A room that isn't found leaves the area empty.
            TClientDataSet look;
            look.CloneCursor(rooms, true);
            if (look.Locate(u"F_ID"_s, OleVariant(room)))
                area = gceText(look, u"F_ROOMAREANAME"_s);
        }
        cdsGratistConsume.FieldByName(u"F_ROOMAREA"_s)->SetAsString(area);
    }
    cdsGratistConsume.Post();
    return true;
}

bool TGratistConsumeLogic::CanDeleteCurrent() const
{
    if (!cdsGratistConsume.Active() || cdsGratistConsume.IsEmpty())
        return false;
    return HasRight(35) || IsUnsaved(gceText(cdsGratistConsume, u"F_ID"_s));
}

// The row goes only from the local dataset; the server learns of it through the delta in Save.
// Where deleting isn't allowed, a pending edit is still cancelled but the row stays.
void TGratistConsumeLogic::DeleteCurrent()
{
    if (CanDeleteCurrent()) {
        if (cdsGratistConsume.State() == dsEdit || cdsGratistConsume.State() == dsInsert)
            cdsGratistConsume.Cancel();
        if (!cdsGratistConsume.IsEmpty())
            cdsGratistConsume.Delete();
    } else if (cdsGratistConsume.Active() && (cdsGratistConsume.State() == dsEdit ||
                                              cdsGratistConsume.State() == dsInsert)) {
        cdsGratistConsume.Cancel();
    }
}

// The saved row itself isn't changed; the copy offsets it, so an amount of 2 is joined by one of
// -2.
void TGratistConsumeLogic::ReturnCurrent()
{
    if (!cdsGratistConsume.Active() || cdsGratistConsume.IsEmpty())
        return;
    gcePost(cdsGratistConsume);
    if (IsUnsaved(gceText(cdsGratistConsume, u"F_ID"_s)))
        return;
    // The values are collected before Append, which moves the cursor to a blank row. Calculated
    // and lookup fields are left out because they hold no stored data.
    QList<std::pair<QString, OleVariant>> values;
    for (int i = 0; i < cdsGratistConsume.FieldCount(); ++i) {
        const TField* f = cdsGratistConsume.Field(i);
        if (f->FieldKind() == fkData)
            values.append({f->FieldName(), f->Value()});
    }
    cdsGratistConsume.Append();
    for (const auto& [name, value] : values)
        cdsGratistConsume.FieldByName(name)->SetValue(value);
    // Overwrites the copied id, which would otherwise duplicate that of the saved row.
    cdsGratistConsume.FieldByName(u"F_ID"_s)->SetAsString(QString::number(GratistConsumeAutoID++));
    const TField* amount = cdsGratistConsume.FieldByName(u"F_AMOUNT"_s);
    cdsGratistConsume.FieldByName(u"F_AMOUNT"_s)->SetAsCurrency(-amount->AsCurrency());
    cdsGratistConsume.Post();
}

// An end time is set only once: a row that has one is left alone, so a repeated call can't shift
// it.
void TGratistConsumeLogic::OverCurrent()
{
    if (!cdsGratistConsume.Active() || cdsGratistConsume.IsEmpty())
        return;
    if (!cdsGratistConsume.FieldByName(u"F_ENDDATETIME"_s)->IsNull())
        return;
    if (cdsGratistConsume.State() != dsEdit && cdsGratistConsume.State() != dsInsert)
        cdsGratistConsume.Edit();
    cdsGratistConsume.FieldByName(u"F_ENDDATETIME"_s)->SetAsDateTime(Clock::now());
    cdsGratistConsume.Post();
}

TGratistConsumeLogic::SaveResult TGratistConsumeLogic::Save()
{
    gcePost(cdsGratistConsume);
    // Has to come before Delta is taken, since the delta is what carries the ids to the server.
    if (cdsGratistConsume.Active())
        FillNewAutoIDsByShop(cdsGratistConsume, T_GRATISTCONSUME, 2, gShopID);
    // A delta stays null when its dataset has no changes, and only when both are null is there
    // nothing to send.
    OleVariant teaDelta;
    if (gShopWorkerQueueParameter.IsUseTeaBill && cdsTeaBill.Active()) {
        gcePost(cdsTeaBill);
        if (cdsTeaBill.ChangeCount() > 0)
            teaDelta = cdsTeaBill.Delta();
    }
    OleVariant itemDelta;
    if (cdsGratistConsume.Active() && cdsGratistConsume.ChangeCount() > 0)
        itemDelta = cdsGratistConsume.Delta();
    if (teaDelta.isNull() && itemDelta.isNull()) {
        MsgBox(u"没有需要保存的信息！"_s, MB::ICONINFORMATION);
        return SaveResult::NothingToSave;
    }
    // What is announced is decided before the save merges the change log.
    struct Announced
    {
        QString goodsId, goodsName;
        int amount;
    };
    QList<Announced> announced;
    {
        // Walking a clone leaves the cursor of the item dataset where it is.
        TClientDataSet rows;
        rows.CloneCursor(&cdsGratistConsume, true);
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const TUpdateStatus s = rows.UpdateStatus();
            const TField* goodsField = rows.FieldByName(u"F_GOODSID"_s);
            // A modified row counts only if its goods were swapped, so a new end time or remark
            // alone isn't announced. Inserted rows count, returning copies included.
            const bool changed = s == usModified &&
                                 goodsField->OldValue().toString() != goodsField->AsString();
            if (s != usInserted && !changed)
                continue;
            const QString goodsId = goodsField->AsString();
            QString name = gceText(rows, u"F_GOODSNAME"_s);
            if (name.isEmpty())
                name = GetGoodsNameByID(goodsId);
            announced.append({goodsId, name,
                              int(rows.FieldByName(u"F_AMOUNT"_s)->AsCurrency().truncated())});
        }
    }
    TConsumeRuleClient consume;
    int errors = 0;
    QString message;
    // Both deltas go in one call. If it reports errors, the method returns before the reload, so
    // the rows and their pending changes remain for another try.
    consume.SaveConsumeAndTeaBillData(itemDelta, teaDelta, OleVariant(), 1, errors, message);
    if (errors != 0) {
        MsgBox(u"保存信息失败！"_s, MB::ICONERROR);
        return SaveResult::Refused;
    }
    consume.AsyncNotifyGenerateRoom(gShopID);
    consume.UpdateReceiveUpdateTime(ReceiveID);
    for (const Announced& a : announced)
        announce(a.goodsId, a.goodsName, a.amount);
    // The fresh rows have no pending changes, so a second Save finds nothing to send.
    LoadDataSource(ReceiveID, false);
    return SaveResult::Saved;
}

// Runs once per announced item, so each gets its own voice call and ticket. The voice call comes
// before the template check and doesn't depend on it.
void TGratistConsumeLogic::announce(const QString& aGoodsId, const QString& aGoodsName,
                                    int aAmount)
{
    TKivService::PlayVoice(gShopWorkerQueueParameter.TeaRizivToSpeak, QString(),
                           receiveText(u"F_ROOMSHOWID"_s), QString(), aGoodsId, true, aAmount);
    // The tea ticket "茶水" prints through the report engine from our own template.
    QString folder = AppPath.isEmpty() ? QCoreApplication::applicationDirPath() : AppPath;
    // AppPath may end in a slash or not: app and app/ both lead to app/Report/TeaTicket.frf.
    if (!folder.endsWith(u'/'))
        folder += u'/';
    const QString file = folder + u"Report/TeaTicket.frf"_s;
    // Without the template no ticket is printed, and the save still counts as successful.
    if (!QFileInfo::exists(file))
        return;
    TReport report(u"茶水"_s);
    report.LoadFromFile(file);
    // The template finds these values by name, so a variable renamed here has to be renamed there
    // too.
    report.SetVariable(u"房间"_s, receiveText(u"F_ROOMSHOWID"_s));
    report.SetVariable(u"手牌"_s, receiveText(u"F_HANDBRANDSHOWID"_s));
    report.SetVariable(u"项目"_s, aGoodsName);
    report.SetVariable(u"数量"_s, QString::number(aAmount));
    report.SetVariable(u"操作员"_s, gUserName);
    report.SetVariable(u"时间"_s, Clock::currentDateTime().toString(u"yyyy-MM-dd HH:mm"_s));
    PrintReport(report, TicketPrint);
}
