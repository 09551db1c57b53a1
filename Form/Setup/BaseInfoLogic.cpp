/*
 * Loads, edits and saves the rows of one base table, or the server's list of such tables;
 * Current() picks the dataset that Append, Delete, Cancel and Save work on. SetBaseInfoType finds
 * the table's shared dataset and Load fills it from the server, the editing methods change it
 * locally, and Save sends the collected changes. For the checkout kinds a handler on the shared
 * F_NAME field refuses reserved names, so it has to come off before the rows are switched or this
 * object goes.
 */
#include "BaseInfoLogic.h"

#include "AppInfo.h"
#include "DataSetRoutines.h"
#include "DefineUnt.h"
#include "Exception.h"
#include "MessageBox.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "proxies/BaseInfoRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

// In both states the row holds values that are not posted yet; callers post them before they
// number, delete, save or move rows.
bool baseRowEditing(const TClientDataSet& aRows)
{
    return aRows.State() == dsEdit || aRows.State() == dsInsert;
}

void copyBaseRows(TClientDataSet& aTo, TClientDataSet& aFrom)
{
    aTo.Close();
    aTo.SetData(aFrom.Data());
    if (!aTo.Active())
        aTo.Open();
}

} // namespace

TBaseInfoLogic::TBaseInfoLogic() = default;

// The name handler captures this object but sits on a field of a dataset it does not own. Left
// attached, the next change of a name would call into a destroyed object.
TBaseInfoLogic::~TBaseInfoLogic()
{
    detachGuard();
}

// The whole trimmed text has to match: 现金 with spaces around it is reserved, 现金券 is not.
bool TBaseInfoLogic::ReservedCheckoutName(const QString& aName)
{
    const QString name = aName.trimmed();
    return name == u"现金"_s || name == u"储值卡"_s || name == u"储值卡赠送"_s;
}

void TBaseInfoLogic::LoadTableList()
{
    cdsBaseTableList.Close();
    cdsBaseTableList.SetData(TBaseInfoRuleClient().GetBaseTableList());
    if (!cdsBaseTableList.Active())
        cdsBaseTableList.Open();
    // The tree and TypeOfNode keep reading cdsBaseTableList, so unsaved edits in cdsData do not
    // change what the nodes lead to.
    copyBaseRows(cdsData, cdsBaseTableList);
    const std::pair<const char16_t*, const char16_t*> labels[] = {{u"F_INDEX", u"顺序号"},
                                                                  {u"F_TABLENAME", u"表名"},
                                                                  {u"F_DESCRIPTION", u"表说明"},
                                                                  {u"F_DIRECTORY", u"表类别"},
                                                                  {u"F_ISVISIBLE", u"是否展示"}};
    for (const auto& [field, label] : labels)
        if (TField* f = cdsData.FindField(field))
            f->SetDisplayLabel(QString::fromUtf16(label));
}

QStringList TBaseInfoLogic::TreeTexts()
{
    QStringList texts;
    if (!cdsBaseTableList.Active())
        return texts;
    for (cdsBaseTableList.First(); !cdsBaseTableList.Eof(); cdsBaseTableList.Next()) {
        if (cdsBaseTableList.FieldByName(u"F_DIRECTORY")->AsString() != kTreeRoot)
            continue;
        if (cdsBaseTableList.FieldByName(u"F_ISVISIBLE")->AsInteger() != 1)
            continue;
        texts << cdsBaseTableList.FieldByName(u"F_DESCRIPTION")->AsString();
    }
    return texts;
}

// The first row with this description decides: it either gives a type or throws, so a duplicate
// further down is not reached. The table name is matched without regard to case, so t_unit finds
// T_UNIT.
int TBaseInfoLogic::TypeOfNode(const QString& aText)
{
    if (!cdsBaseTableList.Active())
        return -1;
    for (cdsBaseTableList.First(); !cdsBaseTableList.Eof(); cdsBaseTableList.Next()) {
        if (cdsBaseTableList.FieldByName(u"F_DESCRIPTION")->AsString() != aText)
            continue;
        const QString name = cdsBaseTableList.FieldByName(u"F_TABLENAME")->AsString().trimmed();
        for (int type = 0; type < TBaseInfoTypeCount; ++type)
            if (baseInfoTypeNameOf(type).compare(name, Qt::CaseInsensitive) == 0)
                return type;
        throw Exception(u"基础表[%1]的表名%2不是基础资料表，请检查基础表索引！"_s.arg(aText, name));
    }
    return -1;
}

QString TBaseInfoLogic::TableName() const
{
    return baseInfoTypeNameOf(m_type);
}

// Read from the dataset's fields, not from the type. In list mode it still answers for the last
// table, because m_rows is kept, so Move tests the mode as well.
bool TBaseInfoLogic::HasOrder() const
{
    return m_rows && m_rows->FindField(u"F_ORDERINDEX");
}

bool TBaseInfoLogic::HasAvailable() const
{
    return m_rows && m_rows->FindField(u"F_AVAILABLE");
}

void TBaseInfoLogic::SetBaseInfoType(const QVariant& aType)
{
    // A number is tried first, also when it comes as text: "4" goes to type 4, while "T_UNIT"
    // fails the conversion and is looked up by name.
    bool number = false;
    const int n = aType.toString().trimmed().toInt(&number);
    if (number) {
        SetBaseInfoType(n);
        return;
    }
    const QString name = aType.toString().trimmed();
    for (int type = 0; type < TBaseInfoTypeCount; ++type)
        if (baseInfoTypeNameOf(type).compare(name, Qt::CaseInsensitive) == 0) {
            SetBaseInfoType(type);
            return;
        }
    throw Exception(u"%1不是基础资料表，请检查！"_s.arg(name));
}

void TBaseInfoLogic::SetBaseInfoType(int aType)
{
    const QString name = baseInfoTypeNameOf(aType);
    if (name.isEmpty())
        throw Exception(u"没有第%1类基础资料"_s.arg(aType));
    // T_UNIT, for example, is edited in the dataset named cdsT_UNIT.
    const QString component = u"cds"_s + name;
    TClientDataSet* rows = BaseDSSM ? BaseDSSM->FindDataSet(component) : nullptr;
    if (!rows)
        throw Exception(u"找不到控件%1，请检查！"_s.arg(component));
    // The window edits a code and a name; a table of other keys has its own window.
    if (!rows->FindField(u"F_ID") || !rows->FindField(u"F_NAME"))
        throw Exception(u"基础表%1没有编号或名称，不能在此编辑！"_s.arg(name));
    // The checks above change nothing, so a throw there leaves the former table and its guard in
    // place. The guard must come off while m_rows still points at the former dataset, and goes on
    // again after Load, which may renew the fields.
    detachGuard();
    m_type = aType;
    m_rows = rows;
    m_listMode = false;
    Load();
    attachGuard();
}

void TBaseInfoLogic::SetListMode(bool aOn)
{
    m_listMode = aOn;
}

void TBaseInfoLogic::attachGuard()
{
    if (m_type != T_CHECKOUTTYPE || !m_rows)
        return;
    if (TField* name = m_rows->FindField(u"F_NAME")) {
        // This replaces a handler the field may have had. m_guarding records that this object set
        // one, so detachGuard leaves the field alone otherwise.
        name->OnChange = [this](TField& aField) { nameChanged(aField); };
        m_guarding = true;
    }
}

void TBaseInfoLogic::detachGuard()
{
    // The field is looked up afresh: a reload of the shared data may have made it anew.
    if (m_guarding && m_rows)
        if (TField* name = m_rows->FindField(u"F_NAME"))
            name->OnChange = nullptr;
    m_guarding = false;
}

// Runs from inside the change of F_NAME. Cancel drops the row's whole pending edit, so other
// values not yet posted are lost with the name.
void TBaseInfoLogic::nameChanged(TField& aField)
{
    const QString name = aField.AsString();
    if (!ReservedCheckoutName(name))
        return;
    MsgBox(u"["_s + name + u"] 是系统关键字 请您换个名称！"_s);
    // A new row goes, an edited one gets its stored name back.
    m_rows->Cancel();
}

void TBaseInfoLogic::Load()
{
    if (m_listMode) {
        LoadTableList();
        return;
    }
    if (!m_rows)
        return;
    // detachGuard clears m_guarding, so the state is remembered for the end. When SetBaseInfoType
    // calls, it is false here and that method attaches the guard itself.
    const bool guarded = m_guarding;
    detachGuard();
    m_rows->Close();
    // Every row, the unavailable ones too, read again on the server. Room types are the
    // station's shop's unless every shop's are asked for (an empty shop names none).
    m_rows->SetData(
        RoomTypes() && !ShowAllShops
            ? TBaseInfoRuleClient().GetAllByShopID(m_type, true, true, gShopID.trimmed())
            : TBaseInfoRuleClient().GetAll(m_type, true, true));
    if (!m_rows->Active())
        m_rows->Open();
    if (HasOrder())
        m_rows->SetIndexFieldNames(u"F_ORDERINDEX"_s);
    m_rows->First();
    if (guarded)
        attachGuard();
}

void TBaseInfoLogic::Append()
{
    TClientDataSet* rows = Current();
    if (!rows || !rows->Active())
        return;
    // A pending row is posted first, so that its own code and order number are among the rows when
    // the next ones are looked for.
    if (baseRowEditing(*rows))
        rows->Post();
    if (m_listMode) {
        rows->Append();
        return;
    }
    // Both numbers are taken before the new row counts among the rows.
    const QString code = GetNextNumericCode(rows, u"F_ID"_s);
    const int order = HasOrder() ? GetNextNumericCode(rows, u"F_ORDERINDEX"_s).toInt() : 0;
    rows->Append();
    rows->FieldByName(u"F_ID")->SetAsString(code);
    if (HasOrder())
        rows->FieldByName(u"F_ORDERINDEX")->SetAsInteger(order);
    if (HasAvailable())
        rows->FieldByName(u"F_AVAILABLE")->SetAsInteger(1);
    // The new room type gets the station's shop even while every shop's rows are shown.
    if (RoomTypes())
        if (TField* shop = rows->FindField(u"F_SHOPID"))
            shop->SetAsString(gShopID.trimmed());
}

void TBaseInfoLogic::Delete()
{
    TClientDataSet* rows = Current();
    if (!rows || !rows->Active())
        return;
    // A row not yet posted is simply dropped. For a posted one the deletion below is local and
    // reaches the server with the next Save.
    if (rows->State() == dsInsert) {
        rows->Cancel();
        return;
    }
    if (baseRowEditing(*rows))
        rows->Post();
    if (rows->IsEmpty())
        return;
    if (!m_listMode && m_type == T_CHECKOUTTYPE) {
        const QString name = rows->FieldByName(u"F_NAME")->AsString();
        if (ReservedCheckoutName(name)) {
            MsgBox(u"["_s + name + u"] 是系统关键字　不允许删除！"_s);
            return;
        }
    }
    rows->Delete();
}

void TBaseInfoLogic::Cancel()
{
    // Takes back every change since the last load or successful save, not just those of the
    // current row.
    if (TClientDataSet* rows = Current(); rows && rows->Active())
        rows->CancelUpdates();
}

TSaveResult TBaseInfoLogic::Save()
{
    TClientDataSet* rows = Current();
    if (!rows || !rows->Active())
        return TSaveResult::NothingToSave;
    // An unposted row would be missing from ChangeCount and Delta.
    if (baseRowEditing(*rows))
        rows->Post();
    if (rows->ChangeCount() == 0)
        throw Exception(u"您未进行任何数据修改!"_s);
    int errors = 0;
    QString message;
    if (m_listMode)
        TBaseInfoRuleClient().SaveBaseTableList(rows->Delta(), errors, message);
    else
        TBaseInfoRuleClient().Save(m_type, rows->Delta(), errors, message);
    if (errors != 0) {
        MsgBox(u"有错误产生，请检查！"_s + message);
        return TSaveResult::Refused;
    }
    // Empties the change log, so the same changes are not sent twice and Cancel cannot go back
    // behind this save. A refused save returns above with the log intact, so the next Save sends
    // its changes again.
    rows->MergeChangeLog();
    return TSaveResult::Saved;
}

void TBaseInfoLogic::Move(bool aUp)
{
    // HasOrder is false while no table is set, so it has to be tested before m_rows is
    // dereferenced.
    if (m_listMode || !HasOrder() || !m_rows->Active())
        return;
    if (baseRowEditing(*m_rows))
        m_rows->Post();
    MoveRecordOrder(m_rows, aUp, u"F_ID"_s, u"F_ORDERINDEX"_s);
}

void TBaseInfoLogic::Closed()
{
    TSharedMemoryDataRule::PushBaseToMemoryData();
}
