/*
 * Loads, checks and saves a shop's commission row and the shared list of script parameters. Rights
 * are enforced in the datasets' Before hooks: a refusal throws EAbort, which stops the insert,
 * edit or delete before it happens. For the function row, Load opens an edit or an insert,
 * BeginChange reopens it after a post, and Save compiles the scripts before sending the change
 * log. The parameter list plugs its server calls, defaults and key issue into the generic record
 * editor.
 */
#include "CalSycOptionLogic.h"

#include "AppInfo.h"
#include "CalCycMoneyRuleUnt.h"
#include "Exception.h"
#include "GetSaveAllRule.h"
#include "MessageBox.h"
#include "NewRowIds.h"
#include "Rights.h"
#include "proxies/CalMoneyRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kFunctionTable = 70;
constexpr int kParameterTable = 72;

} // namespace

// CheckRightShowMessage has already dealt with the user, so the exception carries no text. Thrown
// from a Before hook, it leaves the dataset in the state it had.
void RequireRowRight(int aRight)
{
    if (!CheckRightShowMessage(aRight))
        throw EAbort(QString());
}

// --- the function row ---

TCalSycOptionLogic::TCalSycOptionLogic()
{
    cdsCalMoneyFunction.BeforeInsert = [](TClientDataSet&) { RequireRowRight(187); };
    cdsCalMoneyFunction.BeforeEdit = [](TClientDataSet&) { RequireRowRight(188); };
    cdsCalMoneyFunction.BeforeDelete = [](TClientDataSet&) { RequireRowRight(190); };
}

void TCalSycOptionLogic::Load(const QString& aShopID)
{
    m_shopID = aShopID;
    // The old row is closed before the new shop's data goes in, which also ends an edit still open
    // on it.
    cdsCalMoneyFunction.Close();
    cdsCalMoneyFunction.SetData(TCalMoneyRuleClient().GetFunctionDataByShopID(aShopID, QString()));
    cdsCalMoneyFunction.Open();
    try {
        if (cdsCalMoneyFunction.IsEmpty()) {
            // Append fires BeforeInsert, so a user without right 187 leaves the block here and the
            // dataset stays empty.
            cdsCalMoneyFunction.Append();
            TClientDataSet& r = cdsCalMoneyFunction;
            // -1 is a temporary key; SaveFunctionRow calls FillNewAutoIDs before it reads the
            // delta.
            r.FieldByName(u"F_AUTOID"_s)->SetAsInteger(-1);
            r.FieldByName(u"F_TYPE"_s)->SetAsString(u"自定义"_s);
            // The chosen shop's row: a manager setting up another shop writes that shop's.
            if (!aShopID.isEmpty())
                r.FieldByName(u"F_SHOPID"_s)->SetAsString(aShopID);
            r.FieldByName(u"F_ISLADDERDEDUCT"_s)->SetAsInteger(0);
            r.FieldByName(u"F_LADDERMAXDEDUCT"_s)->SetAsInteger(0);
            r.FieldByName(u"F_DEFAULTSERVERTYPE"_s)->SetAsInteger(0);
        } else {
            cdsCalMoneyFunction.First();
            cdsCalMoneyFunction.Edit();
        }
    } catch (const EAbort&) {
        // Refused: the row (or none) is shown as stored.
    }
}

// A row already in edit or insert state passes without a second rights check, so typing asks at
// most once per edit. After a save has posted the row, the next change calls Edit and checks right
// 188 again.
bool TCalSycOptionLogic::BeginChange()
{
    if (!cdsCalMoneyFunction.Active())
        return false;
    const TDataSetState s = cdsCalMoneyFunction.State();
    if (s == dsEdit || s == dsInsert)
        return true;
    try {
        // The dataset is empty at rest when Load's append was refused; there is nothing to edit,
        // and the user is not told again.
        if (cdsCalMoneyFunction.IsEmpty())
            return false;
        cdsCalMoneyFunction.Edit();
    } catch (const EAbort&) {
        return false;
    }
    return true;
}

// Posting moves the typed values into the change log, which ChangeCount and Delta work from.
void TCalSycOptionLogic::postIfEditing()
{
    const TDataSetState s = cdsCalMoneyFunction.State();
    if (s == dsEdit || s == dsInsert)
        cdsCalMoneyFunction.Post();
}

// With aKind 3 and a ladder script that does not compile, the SMS script is not looked at. With an
// empty ladder script, the SMS script alone decides the answer.
bool TCalSycOptionLogic::TestScripts(int aKind)
{
    if (!cdsCalMoneyFunction.Active())
        return false;
    bool result = false;
    const auto script = [this](const char16_t* aField) {
        return cdsCalMoneyFunction.FieldByName(QString::fromUtf16(aField))->AsString();
    };
    if ((aKind == 1 || aKind == 3) && !script(u"F_FUNCTION").isEmpty()) {
        postIfEditing();
        QString messages;
        CheckCalCycMoneyScript(script(u"F_FUNCTION"), messages);
        if (!messages.isEmpty()) {
            MsgBox(u"发生错误:"_s + messages, MB::ICONINFORMATION);
            return false;
        }
        result = true;
    }
    if ((aKind == 2 || aKind == 3) && !script(u"F_MSGFUNCTION").isEmpty()) {
        postIfEditing();
        QString messages;
        CheckCalCycMoneyScript(script(u"F_MSGFUNCTION"), messages);
        if (messages.isEmpty())
            return true;
        MsgBox(u"发生错误:"_s + messages, MB::ICONINFORMATION);
    }
    return result;
}

bool TCalSycOptionLogic::Save()
{
    // The && keeps the order: nothing is sent before the tests answer true. Two empty scripts test
    // nothing and answer false, so the row is not sent either.
    return TestScripts(3) && SaveFunctionRow();
}

bool TCalSycOptionLogic::SaveFunctionRow()
{
    if (!cdsCalMoneyFunction.Active())
        return false;
    postIfEditing();
    if (cdsCalMoneyFunction.ChangeCount() == 0)
        return false;
    // Keys have to be filled in before Delta is taken below, otherwise the server would receive
    // the temporary one.
    FillNewAutoIDs(cdsCalMoneyFunction, kFunctionTable, 1);
    TClientDataSet all;
    all.SetData(TGetSaveAllRule::GetSaveStructure());
    all.Open();
    // The server's save takes a list of table name and delta pairs; here it holds a single pair.
    all.AppendRecord({OleVariant(u"T_CALMONEYFUNCTION"_s), cdsCalMoneyFunction.Delta()});
    int errors = -1;
    QString message;
    TCalMoneyRuleClient rule;
    rule.Save(OleVariant(all.DataPacketPtr()), errors, message);
    // errors starts at -1, so a call that leaves it untouched counts as failed. A count of 2 is
    // refused as well, while 0 passes.
    if (errors == -1 || errors > 0) {
        MsgBox(u"保存错误:"_s + message, MB::ICONINFORMATION);
        return false;
    }
    // The accepted changes become the new baseline, so a second save finds ChangeCount 0. After a
    // refusal the log is kept and a retry sends it again.
    cdsCalMoneyFunction.MergeChangeLog();
    if (SavedTip)
        SavedTip();
    // The server is told the station's shop has a new function to run; the answer is not read.
    rule.GetFunctionDataForRun(gShopID);
    return true;
}

// --- the parameter list ---

namespace {

TRecordEditorLogic::TSetup parameterSetup()
{
    TRecordEditorLogic::TSetup s;
    s.dataSetName = u"cdsCalMoneyParameterList"_s;
    s.keyField = u"F_AUTOID"_s;
    s.saved = TSavedNotice::Tip;
    s.nothing = TNothingToSave::Silent;
    s.errorText = u"保存错误:"_s;
    s.errorIcon = MB::ICONINFORMATION;
    s.reloadAfterSave = true;
    s.required = {{u"F_FIELDDISPLAYNAME"_s, u"字段名"_s},
                  {u"F_FIELDVARNAME"_s, u"变量名"_s},
                  {u"F_VARTYPE"_s, u"变量类型"_s}};
    s.serverKeys = true;
    // New rows carry temporary keys starting from -1000 until GiveKeys replaces them at the save.
    s.firstTemporaryKey = -1000;
    return s;
}

} // namespace

TCalMoneyParameterListLogic::TCalMoneyParameterListLogic() : TRecordEditorLogic(parameterSetup())
{
    Rows().BeforeInsert = [](TClientDataSet&) { RequireRowRight(187); };
    // The keys written at the save are no user's edit.
    Rows().BeforeEdit = [this](TClientDataSet&) {
        if (!m_keying)
            RequireRowRight(188);
    };
    Rows().BeforeDelete = [](TClientDataSet&) { RequireRowRight(190); };
}

OleVariant TCalMoneyParameterListLogic::LoadRows()
{
    return TCalMoneyRuleClient().GetParameterListData();
}

TSaveAnswer TCalMoneyParameterListLogic::SaveRows(const OleVariant& aDelta)
{
    TSaveAnswer a;
    TCalMoneyRuleClient().SaveParameterList(aDelta, a.errorCount, a.message);
    // Counts below -1 are read as no errors, matching SaveFunctionRow, where -1 and positive
    // counts are the failures.
    if (a.errorCount < -1)
        a.errorCount = 0;
    return a;
}

void TCalMoneyParameterListLogic::FillDefaults(TClientDataSet& aRows)
{
    aRows.FieldByName(u"F_ISRESULT"_s)->SetAsInteger(0);
}

void TCalMoneyParameterListLogic::GiveKeys()
{
    // Writing a key puts the row into edit state and fires BeforeEdit. Without the flag, a user
    // who may add rows but not edit them would be refused while saving a new one.
    m_keying = true;
    try {
        Keys().Issue(Rows(), u"F_AUTOID"_s, TNewRowKeys::AutoIDs(kParameterTable));
    } catch (...) {
        // The flag is lowered on failure too; left up, it would let later user edits skip right
        // 188.
        m_keying = false;
        throw;
    }
    m_keying = false;
}

void TCalMoneyParameterListLogic::RowsLoaded()
{
    const std::pair<const char16_t*, const char16_t*> labels[] = {
        {u"F_AUTOID", u"编号"},
        {u"F_FIELDDISPLAYNAME", u"字段名"},
        {u"F_FIELDVARNAME", u"变量名"},
        {u"F_VARTYPE", u"变量类型"},
        {u"F_LINKFIELDNAME", u"对应字段"},
        {u"F_ISRESULT", u"是否返回值"},
        {u"F_ISVIEW", u"显示菜单"},
        {u"F_REMARK", u"备注"}};
    for (const auto& [field, label] : labels)
        if (TField* f = Rows().FindField(field))
            f->SetDisplayLabel(QString::fromUtf16(label));
}
