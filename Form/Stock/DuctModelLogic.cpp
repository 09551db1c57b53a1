/*
 * Holds the data and rules behind the template list and the template editor. The list logic loads
 * templates and details together and filters the details by the current template's key. The edit
 * logic loads one template, gives new rows temporary keys, and keeps changes in the datasets'
 * change logs until Save. Save replaces the temporary keys, sends both change sets in one server
 * call and clears the logs only on success. Filters and row edits depend on the datasets' current
 * records, so callers position them first.
 */
#include "DuctModelLogic.h"

#include "Currency.h"

#include "GetSaveAllRule.h"
#include "MessageBox.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/DuctModelRuleClient.h"
#include "proxies/HeadShipRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

// The table numbers of the keys: the templates and their rows.
constexpr int kTemplateTable = 42;
constexpr int kRowTable = 89;

// A missing key column gives 0, the same value the callers use for "no template".
int autoIDOf(const TClientDataSet& aRows)
{
    const TField* f = aRows.FindField(u"f_autoid"_s);
    return f ? f->AsInteger() : 0;
}

// CheckBrowseMode posts a pending edit first, so that it is counted and included. A null result
// means there is nothing to send.
OleVariant changesOf(TClientDataSet& aRows)
{
    if (!aRows.Active())
        return {};
    aRows.CheckBrowseMode();
    return aRows.ChangeCount() > 0 ? aRows.Delta() : OleVariant();
}

} // namespace

TDuctModelListLogic::TDuctModelListLogic()
{
    cdsHeadShip.SetData(TBaseInfoRuleClient().GetAll(2, false, false));
}

void TDuctModelListLogic::Load()
{
    TDuctModelRuleClient templates;
    cdsDuctModelDetail.SetData(templates.GetAllDetail());
    cdsDuctModel.SetData(templates.GetAll());
    // The display functions are attached after SetData, when the fields can be found. They change
    // the shown text alone: a stored 1 appears as the default mark, anything else as blank.
    if (TField* define = cdsDuctModel.FindField(u"F_DEFINE"_s))
        define->OnGetText = [](TField& f, QString& text, bool) {
            text = !f.IsNull() && f.AsInteger() == 1 ? u"默认"_s : QString();
        };
    if (TField* headship = cdsDuctModelDetail.FindField(u"F_HEADSHIPID"_s))
        headship->OnGetText = [this](TField& f, QString& text, bool) {
            text = f.AsString();
            // An id that the headship list does not contain is shown as the id itself.
            if (cdsHeadShip.Active() && cdsHeadShip.Locate(u"F_ID"_s, OleVariant(f.AsString())))
                text = cdsHeadShip.FieldByName(u"F_NAME"_s)->AsString();
        };
    cdsDuctModel.First();
    FilterRows();
}

bool TDuctModelListLogic::HasTemplates() const
{
    return cdsDuctModel.Active() && !cdsDuctModel.IsEmpty();
}

int TDuctModelListLogic::CurrentAutoID() const
{
    return HasTemplates() ? autoIDOf(cdsDuctModel) : 0;
}

void TDuctModelListLogic::FilterRows()
{
    if (!cdsDuctModelDetail.Active())
        return;
    // With template 12 current the filter reads "F_DUCTMODELAUTOID = 12". Without templates it
    // compares with 0. It is not tied to the cursor, so it must be set again after every move in
    // the template list.
    cdsDuctModelDetail.SetFilter(u"F_DUCTMODELAUTOID = "_s + QString::number(CurrentAutoID()));
    cdsDuctModelDetail.SetFiltered(true);
}

QString TDuctModelListLogic::DefineCaption() const
{
    const TField* define = HasTemplates() ? cdsDuctModel.FindField(u"F_DEFINE"_s) : nullptr;
    return define && define->AsInteger() != 0 ? u"取消默认"_s : u"设成默认"_s;
}

// Sends the current flag value with the key, then reads everything again. The cursor goes to a
// template marked 1, or to the first one when none is marked, so it need not stay on the template
// that was switched.
void TDuctModelListLogic::ToggleDefine()
{
    if (!HasTemplates())
        return;
    const int define = cdsDuctModel.FieldByName(u"F_DEFINE"_s)->AsInteger();
    TDuctModelRuleClient().UpdateDefine(CurrentAutoID(), define);
    Load();
    if (!cdsDuctModel.Locate(u"F_DEFINE"_s, OleVariant(1)))
        cdsDuctModel.First();
    FilterRows();
}

// False covers an empty list, a declined question and a server refusal. The question defaults to
// No. After a deletion the reload makes the first template current.
bool TDuctModelListLogic::DeleteCurrent()
{
    if (!HasTemplates())
        return false;
    const QString name = cdsDuctModel.FieldByName(u"f_name"_s)->AsString();
    if (MsgBox(u"真的要删除["_s + name + u"]模板吗"_s,
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    QString message;
    if (!TDuctModelRuleClient().DeleteByID(CurrentAutoID(), message)) {
        MsgBox(u"删除失败！"_s + message, MB::ICONERROR);
        return false;
    }
    Load();
    return true;
}

TDuctModelEditLogic::TDuctModelEditLogic()
{
    cdsHeadShip.SetData(THeadShipRuleClient().GetByQueue(true, false));
}

void TDuctModelEditLogic::load(int aAutoID)
{
    TDuctModelRuleClient templates;
    cdsDuctModel.SetData(templates.GetByAutoID(aAutoID));
    cdsDuctModelDetail.SetData(templates.GetDetialByAutoID(aAutoID));
    if (TField* headship = cdsDuctModelDetail.FindField(u"F_HEADSHIPID"_s))
        headship->OnGetText = [this](TField& f, QString& text, bool) {
            text = f.AsString();
            if (cdsHeadShip.Active() && cdsHeadShip.Locate(u"F_ID"_s, OleVariant(f.AsString())))
                text = cdsHeadShip.FieldByName(u"F_NAME"_s)->AsString();
        };
    m_keys.Reset();
}

// The key is fixed before AppendRow because each row copies m_autoID as its link to the template.
// For a new template the header is left in insert state, without its key, until Save; it starts
// with one detail row.
void TDuctModelEditLogic::SetFID(int aFID)
{
    if (aFID >= 1) {
        m_autoID = aFID;
        m_new = false;
        load(aFID);
        return;
    }
    m_autoID = TAutoIDRuleClient().GetNewAutoID(kTemplateTable, 1);
    m_new = true;
    load(aFID);
    cdsDuctModel.Append();
    AppendRow();
}

int TDuctModelEditLogic::AppendRow()
{
    TClientDataSet& d = cdsDuctModelDetail;
    d.CheckBrowseMode();
    // The row gets a temporary key so that the panel can address it before it is saved. It starts
    // with a share of 100, three zero commissions and "%" as each kind; the headship stays empty
    // and must be chosen before Save accepts the row.
    const int key = m_keys.NextTemporary();
    d.Append();
    d.FieldByName(u"F_AUTOID"_s)->SetAsInteger(key);
    d.FieldByName(u"F_MONEYFACTOR"_s)->SetAsCurrency(Currency(100));
    for (const QString& f : {u"F_DEDUCT"_s, u"F_NAMEDEDUCT"_s, u"F_ADDDEDUCT"_s})
        d.FieldByName(f)->SetAsCurrency(Currency());
    d.FieldByName(u"F_DUCTMODELAUTOID"_s)->SetAsInteger(m_autoID);
    for (const QString& f : {u"F_DEDUCTTYPE"_s, u"F_NAMEDEDUCTTYPE"_s, u"F_ADDDEDUCTTYPE"_s})
        d.FieldByName(f)->SetAsString(u"%"_s);
    d.Post();
    return key;
}

// Text is trimmed, so " 12.5 " is stored as "12.5", and blank text clears the field to null, which
// rowComplete later rejects. An unknown key changes nothing. If setting or posting the value
// throws, the edit is cancelled, so the row is not left half edited, and the error goes on to the
// caller.
void TDuctModelEditLogic::SetCell(int aKey, const QString& aField, const QString& aText)
{
    TClientDataSet& d = cdsDuctModelDetail;
    d.CheckBrowseMode();
    if (!d.Locate(u"F_AUTOID"_s, OleVariant(aKey)))
        return;
    d.Edit();
    try {
        if (aText.trimmed().isEmpty())
            d.FieldByName(aField)->Clear();
        else
            d.FieldByName(aField)->SetAsString(aText.trimmed());
        d.Post();
    } catch (...) {
        d.Cancel();
        throw;
    }
}

void TDuctModelEditLogic::DeleteRow(int aKey)
{
    cdsDuctModelDetail.CheckBrowseMode();
    if (cdsDuctModelDetail.Locate(u"F_AUTOID"_s, OleVariant(aKey)))
        cdsDuctModelDetail.Delete();
}

void TDuctModelEditLogic::SetName(const QString& aName)
{
    TClientDataSet& t = cdsDuctModel;
    // A new template still in insert state may count as empty, so that state is let through.
    if (!t.Active() || (t.IsEmpty() && t.State() != dsInsert))
        return;
    // An unchanged name does not start an edit, which keeps an untouched template out of the
    // change log.
    if (t.FieldByName(u"f_name"_s)->AsString() == aName)
        return;
    if (t.State() == dsBrowse)
        t.Edit();
    t.FieldByName(u"f_name"_s)->SetAsString(aName);
}

QString TDuctModelEditLogic::Name() const
{
    const TField* f = cdsDuctModel.Active() ? cdsDuctModel.FindField(u"f_name"_s) : nullptr;
    return f ? f->AsString() : QString();
}

// Returns true when the name may stay. A new template whose name is already stored can become an
// edit of the stored one: Yes calls SetFID, which replaces the data entered so far. An existing
// template may not take the name of another.
bool TDuctModelEditLogic::NameLeft(const QString& aName)
{
    const QString name = aName.trimmed();
    if (name.isEmpty()) {
        MsgBox(u"输入提成模板名称"_s, MB::ICONERROR);
        return false;
    }
    const auto stored = [&name] {
        TClientDataSet found;
        found.SetData(TDuctModelRuleClient().GetByName(name));
        return found.Active() && !found.IsEmpty() ? autoIDOf(found) : 0;
    };
    if (m_new) {
        const int other = stored();
        if (other == 0)
            return true;
        if (MsgBox(u"["_s + name + u"] 已经存在 是否修改"_s,
                   MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
            return false;
        SetFID(other);
        return true;
    }
    const TField* f = cdsDuctModel.FindField(u"f_name"_s);
    // The value before the pending edit is compared, because the form has already written the new
    // text into the field. An unchanged name needs no server lookup.
    QString before = f ? f->OldValue().toString() : QString();
    if (before.isEmpty() && f)
        before = f->AsString();
    if (before.trimmed() == name)
        return true;
    const int other = stored();
    // Finding the template's own key is no conflict: for template 12 a result of 0 or 12 passes,
    // and 15 is refused.
    if (other != 0 && other != m_autoID) {
        MsgBox(u"["_s + name + u"]已经存在，请换个名称"_s, MB::ICONINFORMATION);
        return false;
    }
    return true;
}

// Tests the current detail row. Zero is a valid amount, null is not; the headship and the three
// kinds must not be blank.
bool TDuctModelEditLogic::rowComplete() const
{
    const TClientDataSet& d = cdsDuctModelDetail;
    if (d.FieldByName(u"F_HEADSHIPID"_s)->AsString().trimmed().isEmpty())
        return false;
    for (const QString& f :
         {u"F_MONEYFACTOR"_s, u"F_DEDUCT"_s, u"F_NAMEDEDUCT"_s, u"F_ADDDEDUCT"_s})
        if (d.FieldByName(f)->IsNull())
            return false;
    for (const QString& f : {u"F_DEDUCTTYPE"_s, u"F_NAMEDEDUCTTYPE"_s, u"F_ADDDEDUCTTYPE"_s})
        if (d.FieldByName(f)->AsString().trimmed().isEmpty())
            return false;
    return true;
}

bool TDuctModelEditLogic::Save(int aCurrentKey)
{
    TClientDataSet& t = cdsDuctModel;
    if (t.State() == dsInsert) {
        t.FieldByName(u"f_autoid"_s)->SetAsInteger(m_autoID);
        t.FieldByName(u"F_DEFINE"_s)->SetAsInteger(0);
    }
    t.CheckBrowseMode();
    TClientDataSet& d = cdsDuctModelDetail;
    // Moves to the panel's row only from browse state, so that a row still being entered stays the
    // one that is checked.
    if (aCurrentKey != 0 && d.Active() && d.State() == dsBrowse)
        d.Locate(u"F_AUTOID"_s, OleVariant(aCurrentKey));
    if (d.Active() && (!d.IsEmpty() || d.State() == dsInsert)) {
        if (!rowComplete()) {
            // An incomplete current row is dropped rather than reported: an unposted one is
            // cancelled, a posted one deleted. If it was the last row, the check for missing
            // details below stops the save.
            if (d.State() == dsInsert)
                d.Cancel();
            else
                d.Delete();
        } else {
            d.CheckBrowseMode();
        }
    }
    // Must come before the changes are collected, so that the data sent carries the issued keys
    // instead of the temporary ones.
    if (d.Active())
        m_keys.Issue(d, u"F_AUTOID"_s, TNewRowKeys::AutoIDs(kRowTable));
    const OleVariant rows = changesOf(d);
    const OleVariant head = changesOf(t);
    if (!d.Active() || d.IsEmpty()) {
        MsgBox(u"没有提成明细的模板不能被保存！"_s, MB::ICONINFORMATION);
        return false;
    }
    // With no change in either table the save counts as done without a server call.
    if (rows.isNull() && head.isNull())
        return true;
    const OleVariant changes = TGetSaveAllRule::AppendTables(
        OleVariant(), {{u"T_DUCTMODELDETIAL"_s, rows}, {u"T_DUCTMODEL"_s, head}});
    int errors = 0;
    QString message;
    TDuctModelRuleClient().Save(changes, errors, message);
    if (errors != 0) {
        MsgBox(u"保存信息时有错误产生，请检查！"_s + message, MB::ICONERROR);
        return false;
    }
    // The logs are merged only after the server has accepted the changes; after an error they
    // remain, so another Save can send them again.
    t.MergeChangeLog();
    d.MergeChangeLog();
    m_new = false;
    return true;
}
