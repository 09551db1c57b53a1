/*
 * Supplies the headship-specific steps of the general record editor: its setup, loading, saving,
 * defaults and field texts. Rows come from the headship client but are saved through the base-info
 * client under T_HEADSHIP. After a save, Saved refills the headship list shared through BaseDSSM
 * and rebuilds the name list that CheckName counts in.
 */
#include "HeadShipLogic.h"

#include "DefineUnt.h"
#include "MessageBox.h"
#include "datamodules/BaseDSSMUnt.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/HeadShipRuleClient.h"
#include "queue/HeadShipLists.h"

using namespace Qt::StringLiterals;

namespace {

TRecordEditorLogic::TSetup headShipSetup()
{
    TRecordEditorLogic::TSetup s;
    s.dataSetName = u"cdsHeadShip"_s;
    s.keyField = u"F_ID"_s;
    s.orderField = u"F_ORDERINDEX"_s;
    s.saved = TSavedNotice::Tip;
    s.nothing = TNothingToSave::Raise;
    s.errorText = u"有错误产生，请检查！"_s;
    s.errorIcon = 0;
    s.reloadAfterSave = false;
    // CheckName reads this list too, to decide whether a row can be posted.
    s.required = {{u"F_ID"_s, u"编号"_s}, {u"F_NAME"_s, u"名称"_s}};
    return s;
}

// Gives null while BaseDSSM does not exist, so a caller must test the result before using it.
TClientDataSet* sharedHeadShips()
{
    return BaseDSSM ? BaseDSSM->cdsT_HEADSHIP : nullptr;
}

// The seven flags show only their tick; "可用" shows "×" when off.
const char16_t* const kFlags[] = {
    u"F_ISQUEUE",        u"F_ATTENDANCE",    u"F_ISNAMEDPRIOR",          u"F_ISNAMEDSTOP",
    u"F_ISOVERTIMESTOP", u"F_ISCHANGEMODEL", u"F_IsOverTimeForEarlyWork"};

} // namespace

THeadShipLogic::THeadShipLogic() : TRecordEditorLogic(headShipSetup())
{
    // CheckName counts in this list rather than in the edited rows, so it has to be rebuilt
    // whenever the shared list is refilled.
    m_nameList = HeadShipLists::NameList(sharedHeadShips());
}

OleVariant THeadShipLogic::LoadRows()
{
    return THeadShipRuleClient().GetAllHeadShipBytype(0, true);
}

TSaveAnswer THeadShipLogic::SaveRows(const OleVariant& aDelta)
{
    // The client fills both parts of the answer by reference; judging them is left to the caller.
    TSaveAnswer a;
    TBaseInfoRuleClient().Save(T_HEADSHIP, aDelta, a.errorCount, a.message);
    return a;
}

void THeadShipLogic::FillDefaults(TClientDataSet& aRows)
{
    const std::pair<const char16_t*, int> defaults[] = {
        {u"F_ISQUEUE", 1},        {u"F_ATTENDANCE", 0},
        {u"F_ISNAMEDPRIOR", 0},   {u"F_ISNAMEDSTOP", 0},
        {u"F_ISOVERTIMESTOP", 0}, {u"F_ISCHANGEMODEL", 0},
        {u"F_TYPE", 0},           {u"F_IsOverTimeForEarlyWork", 1},
        {u"F_AVAILABLE", 1}};
    // A default whose column is missing from the rows is skipped.
    for (const auto& [field, value] : defaults)
        if (TField* f = aRows.FindField(field))
            f->SetAsInteger(value);
}

// Returns true only when the duplicate message was shown; false also covers inactive rows, an
// incomplete row and no changes.
bool THeadShipLogic::CheckName(const QString& aName)
{
    TClientDataSet& rows = Rows();
    if (!rows.Active())
        return false;
    if (rows.State() == dsEdit || rows.State() == dsInsert) {
        // A row missing its code or name stays in edit: the save names the missing field.
        if (!RecordFrame::EmptyRequired(rows, Setup().required).isEmpty())
            return false;
        // Posting moves the current edit into the change log; otherwise ChangeCount below would
        // miss it.
        rows.Post();
    }
    if (rows.ChangeCount() == 0)
        return false;
    // One occurrence is accepted; from two on the message appears.
    if (HeadShipLists::NameCount(m_nameList, aName) <= 1)
        return false;
    MsgBox(u"错误！该职务名已经存在！"_s, MB::ICONINFORMATION);
    return true;
}

void THeadShipLogic::Saved()
{
    // The queue, the worker windows and the recommending headships read the shared list.
    const OleVariant all = TBaseInfoRuleClient().GetAll(T_HEADSHIP, true, false);
    // The new rows were fetched before this point, so a call that throws leaves the shared list as
    // it was. Close comes before SetData, and Open is needed only if SetData did not activate the
    // set.
    if (TClientDataSet* shared = sharedHeadShips()) {
        shared->Close();
        shared->SetData(all);
        if (!shared->Active())
            shared->Open();
    }
    // Must follow the refill, or the list would hold the names from before the save.
    m_nameList = HeadShipLists::NameList(sharedHeadShips());
}

void THeadShipLogic::RowsLoaded()
{
    const std::pair<const char16_t*, const char16_t*> labels[] = {
        {u"F_ID", u"编号"},
        {u"F_NAME", u"名称"},
        {u"F_TYPE", u"推荐职务"},
        {u"F_ISQUEUE", u"参与排钟"},
        {u"F_ATTENDANCE", u"参与考勤"},
        {u"F_ISNAMEDPRIOR", u"点钟下钟优先"},
        {u"F_ISNAMEDSTOP", u"点钟不动牌"},
        {u"F_ISOVERTIMESTOP", u"加班不动牌"},
        {u"F_ISCHANGEMODEL", u"是否轮转班次"},
        {u"F_IsOverTimeForEarlyWork", u"是否提前上班算加班"},
        {u"F_ORDERINDEX", u"顺序"},
        {u"F_AVAILABLE", u"可用"}};
    // Labels are matched by field name, so column order does not matter and absent columns are
    // skipped.
    for (const auto& [field, label] : labels)
        if (TField* f = Rows().FindField(field))
            f->SetDisplayLabel(QString::fromUtf16(label));
    for (const char16_t* flag : kFlags)
        RecordFrame::ShowAsFlag(Rows().FindField(flag), QString());
    RecordFrame::ShowAsFlag(Rows().FindField(u"F_AVAILABLE"));
}
