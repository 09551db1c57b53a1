/*
 * Loads, presets, checks and saves the subcategory rows of one kind, and edits the shop's two
 * default lists. The show type picks the server query, the flags a new row starts with and whether
 * tabs filter at all, so it has to be set before the rows are loaded. LoadRows also copies both id
 * lists out of the shop parameters, and TabFilter and ChangeDefault work from those copies until
 * the next load. ChangeDefault writes to the server at once, while row edits go out through
 * SaveRows.
 */
#include "GoodsType1Logic.h"

#include "AppInfo.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "datamodules/GetParameterUnt.h"
#include "proxies/GoodsType1RuleClient.h"
#include "proxies/WorkerQueueParameterRuleClient.h"

using namespace Qt::StringLiterals;
using GoodsBrowse::TTab;

namespace {

TRecordEditorLogic::TSetup type1Setup()
{
    TRecordEditorLogic::TSetup s;
    s.dataSetName = u"cdsGoodsType1"_s;
    s.keyField = u"F_ID"_s;
    s.orderField = u"F_ORDERINDEX"_s;
    s.saved = TSavedNotice::Tip;
    s.nothing = TNothingToSave::Raise;
    s.errorText = u"有错误产生，请检查！"_s;
    s.errorIcon = MB::ICONERROR;
    s.reloadAfterSave = false;
    s.required = {{u"F_ID"_s, u"编号"_s}, {u"F_NAME"_s, u"名称"_s}};
    return s;
}

} // namespace

TGoodsType1Logic::TGoodsType1Logic() : TRecordEditorLogic(type1Setup())
{
    cdsState.AddFieldDef(u"F_ID"_s, ftString, 10);
    cdsState.AddFieldDef(u"F_NAME"_s, ftString, 10);
    cdsState.CreateDataSet();
    for (const QString& state : {u"正常"_s, u"完成"_s})
        cdsState.AppendRecord({OleVariant(state), OleVariant(state)});
}

void TGoodsType1Logic::SetShowType(const QString& aShowType)
{
    // A text other than the stock or all-products constant falls back to kSale, so m_showType
    // holds one of the three constants whatever the caller passes.
    m_showType = aShowType == kStock || aShowType == kAll ? aShowType : kSale;
}

OleVariant TGoodsType1Logic::LoadRows()
{
    // ChangeDefault leaves these two lists as they are, so a changed default reaches the tab
    // filters only after another load.
    m_teaIds = GoodsBrowse::ParseIds(gShopWorkerQueueParameter.DefaultTeaType);
    m_spiceIds = GoodsBrowse::ParseIds(gShopWorkerQueueParameter.DefaultConsumeSpiceType);
    TGoodsType1RuleClient types;
    if (m_showType == kStock)
        return types.GetAllStock(true);
    if (m_showType == kSale)
        return types.GetAllSale(true);
    return types.GetAll(true, true);
}

void TGoodsType1Logic::RowsLoaded()
{
    for (const QString& flag : {u"F_ISSTORAGE"_s, u"F_ISSALE"_s, u"F_ISPACKAGE"_s})
        RecordFrame::ShowAsFlag(Rows().FindField(flag), QString());
}

TSaveAnswer TGoodsType1Logic::SaveRows(const OleVariant& aDelta)
{
    return SaveThrough(TGoodsType1RuleClient(), &TGoodsType1RuleClient::Save, aDelta);
}

void TGoodsType1Logic::FillDefaults(TClientDataSet& aRows)
{
    aRows.FieldByName(u"F_STATE"_s)->SetAsString(u"正常"_s);
    aRows.FieldByName(u"F_INTEGRAL"_s)->SetAsFloat(0);
    aRows.FieldByName(u"F_ISPACKAGE"_s)->SetAsInteger(0);
    // The kind sets the storage and sale flags so that a new row belongs to the kind listed:
    // "库存产品" gives 1 and 0, "消费项目" 0 and 1, "产品" 1 and 1.
    if (m_showType == kStock) {
        aRows.FieldByName(u"F_ISSTORAGE"_s)->SetAsInteger(1);
        aRows.FieldByName(u"F_ISSALE"_s)->SetAsInteger(0);
    } else if (m_showType == kSale) {
        aRows.FieldByName(u"F_ISSTORAGE"_s)->SetAsInteger(0);
        aRows.FieldByName(u"F_ISSALE"_s)->SetAsInteger(1);
    } else {
        aRows.FieldByName(u"F_ISSTORAGE"_s)->SetAsInteger(1);
        aRows.FieldByName(u"F_ISSALE"_s)->SetAsInteger(1);
    }
    aRows.FieldByName(u"F_AVAILABLE"_s)->SetAsInteger(1);
}

QString TGoodsType1Logic::TabFilter(TTab aTab) const
{
    return m_showType == kStock ? QString() : GoodsBrowse::TabFilter(aTab, m_teaIds, m_spiceIds);
}

bool TGoodsType1Logic::ChangeDefault(TTab aTab, bool aTea)
{
    const GoodsBrowse::TPopup p = GoodsBrowse::Type1Popup(aTab);
    const GoodsBrowse::TPopupItem& item = aTea ? p.first : p.second;
    const QString shop = gShopID.trimmed();
    TClientDataSet& rows = Rows();
    if (!item.shown || shop.isEmpty() || !rows.Active() || rows.IsEmpty())
        return false;
    const QString id = rows.FieldByName(u"F_ID"_s)->AsString().trimmed();
    if (id.isEmpty())
        return false;
    // The parameter is replaced as a whole, so the complete new list is built here, with the row's
    // id added or taken out as item.add says.
    const QString value = GoodsBrowse::ChangedList(aTea ? m_teaIds : m_spiceIds, id, item.add);
    TWorkerQueueParameterRuleClient parameters;
    const bool written = parameters.UpdateValueByID(
        aTea ? u"DefaultTeaType"_s : u"DefaultConsumeSpiceType"_s, value, shop);
    parameters.InitWorkerQueueByShopID(shop);
    LoadShopParameters(shop);
    return written;
}

bool TGoodsType1Logic::CheckName()
{
    TClientDataSet& rows = Rows();
    // A first row still being typed may not count as a row yet, so an empty set is passed over
    // only when no insert is open.
    if (!rows.Active() || (rows.IsEmpty() && rows.State() != dsInsert))
        return true;
    const QString name = rows.FieldByName(u"F_NAME"_s)->AsString().trimmed();
    if (name != u"服务"_s && name != u"产品"_s)
        return true;
    MsgBox(u"["_s + name + u"] 是系统关键字！请您换个名称。"_s, 0);
    // The way back depends on how far the row has got. An open insert or edit is cancelled, a
    // posted but unsaved new row is deleted, and a posted change to a stored row is reverted. A
    // new row posted as "服务" therefore disappears, while a stored row renamed to it gets its old
    // name back.
    if (rows.State() == dsInsert) {
        rows.Cancel();
    } else if (rows.State() == dsEdit) {
        rows.Cancel();
    } else if (rows.UpdateStatus() == usInserted) {
        rows.Delete();
    } else {
        rows.RevertRecord();
    }
    return false;
}
