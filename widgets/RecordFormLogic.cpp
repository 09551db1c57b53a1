/*
 * Holds the behaviour of record windows apart from their layout: browsing a list, editing one
 * record, editing a whole list in place, and picking rows from one list into another. Data is
 * loaded into client datasets, changed there, and sent as a delta, and the local state is settled
 * only after the answer. New rows live under temporary negative keys until TNewRowKeys swaps them
 * for issued ones, remembering each swap so that a retry sends the same key. Browse and list
 * editor work on a shared dataset when the setup names one, otherwise on their own. Forms plug in
 * through hooks such as RowsLoaded, FillDefaults, Refusal and Saved.
 */
#include "RecordFormLogic.h"

#include "AppInfo.h"
#include "DataSetRoutines.h"
#include "Exception.h"
#include "MessageBox.h"
#include "NewRowIds.h"
#include "Rights.h"
#include "WindowServices.h"
#include "proxies/AutoIDRuleClient.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace RecordFrame {

bool IsNewRecordKey(const OleVariant& aKey)
{
    // Comparing as trimmed text accepts the number -1 and the text "-1" alike. A null key is not
    // new here, although IsTemporaryKey counts it as temporary.
    return !aKey.isNull() && aKey.toString().trimmed() == u"-1"_s;
}

bool IsTemporaryKey(const OleVariant& aKey)
{
    if (aKey.isNull())
        return true;
    const QString text = aKey.toString().trimmed();
    if (text.isEmpty())
        return true;
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    // So "-7" is temporary, while "12" and "A-7" are real keys: the first is not negative and the
    // second does not parse.
    return ok && n < 0;
}

QString SavedText(TSavedNotice aNotice)
{
    switch (aNotice) {
    case TSavedNotice::SavedBox:
        return u"保存成功！"_s;
    case TSavedNotice::CongratsBox:
        return u"恭喜,数据保存成功!"_s;
    case TSavedNotice::Silent:
    case TSavedNotice::Tip:
        break;
    }
    // An empty text tells the Save methods to open no box.
    return {};
}

void TellNothingToSave(TNothingToSave aKind)
{
    switch (aKind) {
    case TNothingToSave::Raise:
        // This leaves the calling Save by exception, so its NothingToSave result is returned only
        // for the other two kinds.
        throw Exception(u"您未进行任何数据修改!"_s);
    case TNothingToSave::Box:
        MsgBox(u"内容没有改变无需保存"_s, MB::ICONINFORMATION);
        break;
    case TNothingToSave::Silent:
        break;
    }
}

QString FlagText(const TField& aField, const QString& aOff)
{
    // Only 1 shows as on; null, 0 and other numbers show aOff.
    return !aField.IsNull() && aField.AsInteger() == 1 ? kFlagOn.toString() : aOff;
}

void ShowAsFlag(TField* aField, const QString& aOff)
{
    if (!aField)
        return;
    // aOff is captured by value because the handler outlives this call. In the other direction, a
    // text other than the on flag is stored as 0.
    aField->OnGetText = [aOff](TField& f, QString& text, bool) { text = FlagText(f, aOff); };
    aField->OnSetText = [](TField& f, const QString& text) {
        f.SetAsInteger(text.trimmed() == kFlagOn ? 1 : 0);
    };
}

QString StationShop()
{
    return gShopID.trimmed();
}

bool RecordShopEnabled(int aRight)
{
    return !StationShop().isEmpty() && HasRight(aRight);
}

QString LayoutFile(const QString& aClassName)
{
    // One leading capital T is dropped, so TShopList gives GridIni/ShopList.ini.
    const QString name = aClassName.startsWith(u'T') ? aClassName.mid(1) : aClassName;
    return u"GridIni/"_s + name + u".ini"_s;
}

QString ExportFileName(const QString& aChosen)
{
    // An empty choice stays empty, so the caller can still tell that no file was named. Otherwise
    // a.xls becomes a.xlsx, and a.csv becomes a.csv.xlsx.
    if (aChosen.isEmpty() || aChosen.endsWith(u".xlsx"_s, Qt::CaseInsensitive))
        return aChosen;
    if (aChosen.endsWith(u".xls"_s, Qt::CaseInsensitive))
        return aChosen + u'x';
    return aChosen + u".xlsx"_s;
}

bool MayCloseWithChanges(bool aHasChanges, const std::function<bool()>& aSave,
                         const std::function<void()>& aDrop)
{
    if (!aHasChanges)
        return true;
    // The second button, No, is preselected. Yes closes only if aSave returns true, No drops the
    // changes first, and any other answer keeps the window open.
    switch (MsgBox(kCloseQuestion.toString(), msgBoxCaption(),
                   MB::YESNOCANCEL | MB::ICONWARNING | MB::DEFBUTTON2)) {
    case IDYES:
        return aSave();
    case IDNO:
        aDrop();
        return true;
    default:
        return false;
    }
}

// The first of the listed fields that a row leaves empty, as "<label>不能为空！".
QString EmptyRequired(TClientDataSet& aRows, const QList<std::pair<QString, QString>>& aFields)
{
    for (const auto& [field, label] : aFields) {
        const TField* f = aRows.FindField(field);
        // A field the dataset lacks is passed over, and blanks count as empty. The order of
        // aFields decides which label is reported first.
        if (f && (f->IsNull() || f->AsString().trimmed().isEmpty()))
            return label + u"不能为空！"_s;
    }
    return {};
}

} // namespace RecordFrame

namespace {

// Runs with the dataset's controls off, and puts them back however it ends.
class ControlsOff
{
public:
    explicit ControlsOff(TClientDataSet& aRows) : m_rows(aRows) { m_rows.DisableControls(); }
    ~ControlsOff() { m_rows.EnableControls(); }
    // A copy would enable the controls a second time for a single disable.
    ControlsOff(const ControlsOff&) = delete;
    ControlsOff& operator=(const ControlsOff&) = delete;

private:
    TClientDataSet& m_rows;
};

void showRefusal(const QString& aText, const QString& aMessage, std::uint64_t aIcon)
{
    MsgBox(aText + aMessage, msgBoxCaption(), aIcon);
}

bool editing(const TClientDataSet& aRows)
{
    return aRows.State() == dsEdit || aRows.State() == dsInsert;
}

} // namespace

// --- new row keys ---

TNewRowKeys::Issuer TNewRowKeys::AutoIDs(int aTable)
{
    return [aTable](int n) {
        // The answer is taken as the last number of a block of n: for n = 3 and last = 105 the
        // keys are 103, 104 and 105, in row order.
        const int last = TAutoIDRuleClient().GetNewAutoID(aTable, n);
        QList<OleVariant> keys;
        for (int k = n - 1; k >= 0; --k)
            keys << OleVariant(last - k);
        return keys;
    };
}

TNewRowKeys::Issuer TNewRowKeys::ShopStringIDs(int aTable, const QString& aShopID)
{
    return [aTable, aShopID](int n) {
        QList<OleVariant> keys;
        for (const QString& key : NewShopStringIDs(aTable, n, aShopID))
            keys << OleVariant(key);
        return keys;
    };
}

void TNewRowKeys::Reset()
{
    // Temporary numbers start again here, so the memory must go with them; otherwise a later row
    // numbered -1 would receive the key issued to an earlier one.
    m_next = m_first;
    m_issued.clear();
}

QString TNewRowKeys::memo(const OleVariant& aKey)
{
    // Text is the common form of the memory, so the number -3 and the text "-3" are one entry. A
    // null or blank key gives an empty memo, which is never remembered.
    return aKey.isNull() ? QString() : aKey.toString().trimmed();
}

// Gives each row with a temporary key a real one and returns how many rows were changed. One walk
// collects bookmarks and counts the keys needed, one issuer call fetches them, and a second pass
// writes them.
int TNewRowKeys::Issue(TClientDataSet& aRows, const QString& aKeyField, const Issuer& aIssuer)
{
    if (!aRows.Active() || !aRows.FindField(aKeyField))
        return 0;
    // Posting first puts a half-typed row into the walk with its final values and frees the cursor
    // to move.
    if (editing(aRows))
        aRows.Post();
    const ControlsOff off(aRows);
    const TBookmark at = aRows.GetBookmark();
    // The rows first, their keys afterwards: a new key may move its row in the order.
    QList<std::pair<TBookmark, QString>> rows;
    int unissued = 0;
    for (aRows.First(); !aRows.Eof(); aRows.Next()) {
        const OleVariant key = aRows.FieldByName(aKeyField)->Value();
        if (!RecordFrame::IsTemporaryKey(key))
            continue;
        const QString m = memo(key);
        rows.append({aRows.GetBookmark(), m});
        // Temporaries remembered from an earlier attempt need no new key. Blank ones each count,
        // having no name to be remembered by.
        if (m.isEmpty() || !m_issued.contains(m))
            ++unissued;
    }
    QList<OleVariant> fresh;
    if (unissued > 0) {
        fresh = aIssuer(unissued);
        // Checked before a row is touched, so a short answer leaves the dataset with its temporary
        // keys.
        if (fresh.size() != unissued)
            throw EDatabaseError(u"计算自动编号时出错"_s);
    }
    qsizetype next = 0;
    for (const auto& [row, m] : std::as_const(rows)) {
        OleVariant key;
        // Also true for a second row with the same temporary key in this pass, which then shares
        // the key. The count is thus an upper bound, and next cannot run past fresh.
        if (!m.isEmpty() && m_issued.contains(m)) {
            key = m_issued.value(m);
        } else {
            key = fresh.at(next++);
            if (!m.isEmpty())
                m_issued.insert(m, key);
        }
        aRows.GotoBookmark(row);
        aRows.Edit();
        aRows.FieldByName(aKeyField)->SetValue(key);
        aRows.Post();
    }
    if (at.isValid() && aRows.BookmarkValid(at))
        aRows.GotoBookmark(at);
    return int(rows.size());
}

OleVariant TNewRowKeys::IssueOne(const OleVariant& aTemporary, const Issuer& aIssuer)
{
    // A real key passes through unchanged, so callers need not test it first.
    if (!RecordFrame::IsTemporaryKey(aTemporary))
        return aTemporary;
    const QString m = memo(aTemporary);
    if (!m.isEmpty() && m_issued.contains(m))
        return m_issued.value(m);
    const QList<OleVariant> keys = aIssuer(1);
    if (keys.size() != 1)
        throw EDatabaseError(u"计算自动编号时出错"_s);
    // A blank temporary is not remembered, so asking again for one takes another key. GiveKeys
    // avoids this by passing "-1" for null.
    if (!m.isEmpty())
        m_issued.insert(m, keys.first());
    return keys.first();
}

OleVariant TNewRowKeys::KeyOf(const OleVariant& aKey) const
{
    const QString m = memo(aKey);
    // Keys that were never swapped come back as they are, real ones included.
    return m_issued.contains(m) ? m_issued.value(m) : aKey;
}

void TNewRowKeys::Repoint(TClientDataSet& aRows, const QString& aField) const
{
    // Meant to follow the issuing of keys: rows whose aField still holds a temporary key receive
    // the one issued for it. With nothing issued there is nothing to follow.
    if (m_issued.isEmpty() || !aRows.Active() || !aRows.FindField(aField))
        return;
    if (editing(aRows))
        aRows.Post();
    const ControlsOff off(aRows);
    const TBookmark at = aRows.GetBookmark();
    QList<TBookmark> rows;
    // Bookmarks are collected before writing, because a changed value can move its row in the
    // index order and upset a running walk.
    for (aRows.First(); !aRows.Eof(); aRows.Next())
        if (m_issued.contains(memo(aRows.FieldByName(aField)->Value())))
            rows << aRows.GetBookmark();
    for (const TBookmark& row : std::as_const(rows)) {
        aRows.GotoBookmark(row);
        aRows.Edit();
        TField* f = aRows.FieldByName(aField);
        f->SetValue(m_issued.value(memo(f->Value())));
        aRows.Post();
    }
    if (at.isValid() && aRows.BookmarkValid(at))
        aRows.GotoBookmark(at);
}

// --- browse window ---

TRecordBrowseLogic::TRecordBrowseLogic(TSetup aSetup)
    : m_setup(std::move(aSetup)), m_own(m_setup.dataSetName),
      m_rows(m_setup.shared ? *m_setup.shared : m_own)
{
}

TRecordBrowseLogic::~TRecordBrowseLogic() = default;

bool TRecordBrowseLogic::MayAdd() const
{
    // A right of 0 means that none is required; the edit and delete checks follow the same rule.
    return m_setup.addRight == 0 || HasRight(m_setup.addRight);
}

bool TRecordBrowseLogic::MayEdit() const
{
    return m_setup.editRight == 0 || HasRight(m_setup.editRight);
}

bool TRecordBrowseLogic::MayDelete() const
{
    return m_setup.deleteRight == 0 || HasRight(m_setup.deleteRight);
}

void TRecordBrowseLogic::Load(const QString& aShops)
{
    m_shops = aShops;
    const ControlsOff off(m_rows);
    m_rows.Close();
    // Only a shop-bound list is narrowed by aShops; others are asked for with an empty string. The
    // controls stay off until RowsLoaded has run as well.
    m_rows.SetData(LoadRows(m_setup.shopBound ? aShops : QString()));
    if (!m_rows.Active())
        m_rows.Open();
    RowsLoaded();
}

bool TRecordBrowseLogic::HasRows() const
{
    return m_rows.Active() && !m_rows.IsEmpty();
}

OleVariant TRecordBrowseLogic::CurrentKey() const
{
    // A null key stands for no current record, and Locate refuses null in turn.
    if (!HasRows())
        return OleVariant();
    const TField* f = m_rows.FindField(m_setup.keyField);
    return f ? f->Value() : OleVariant();
}

bool TRecordBrowseLogic::Locate(const OleVariant& aKey)
{
    return HasRows() && !aKey.isNull() && m_rows.Locate(m_setup.keyField, aKey);
}

QString TRecordBrowseLogic::DeleteQuestion()
{
    return u"您真的要删除该记录吗？"_s;
}

bool TRecordBrowseLogic::DeleteCurrent()
{
    if (!HasRows())
        return false;
    if (MsgBox(DeleteQuestion(), msgBoxCaption(), MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) !=
        IDYES)
        return false;
    QString message;
    // The stored row goes first, and the list loses its copy only on success. After a refusal the
    // list still shows what is stored.
    if (!DeleteRow(CurrentKey(), message)) {
        MsgBox(u"删除失败！"_s + message, MB::ICONERROR);
        return false;
    }
    // Gone on the server already: the list drops it without a change to send.
    m_rows.SetLogChanges(false);
    m_rows.Delete();
    m_rows.SetLogChanges(true);
    return true;
}

bool TRecordBrowseLogic::ChangeCurrent(const QString& aField, const OleVariant& aValue)
{
    if (!HasRows())
        return false;
    // Kept because the reload after a successful save loses the position; Locate uses it to return
    // to the row.
    const OleVariant key = CurrentKey();
    m_rows.Edit();
    m_rows.FieldByName(aField)->SetValue(aValue);
    m_rows.Post();
    TSaveAnswer answer;
    try {
        // The delta carries all pending changes of the list, not just this field, and
        // CancelUpdates on failure drops them all likewise.
        answer = SaveRows(m_rows.Delta());
    } catch (...) {
        m_rows.CancelUpdates();
        throw;
    }
    if (answer.failed()) {
        m_rows.CancelUpdates();
        showRefusal(m_setup.changeErrorText, answer.message, MB::ICONERROR);
        return false;
    }
    Reload();
    Locate(key);
    return true;
}

bool TRecordBrowseLogic::DeleteRow(const OleVariant&, QString& oMessage)
{
    // The default refuses: DeleteCurrent shows this text after its own failure message and keeps
    // the row.
    oMessage = u"不支持删除"_s;
    return false;
}

TSaveAnswer TRecordBrowseLogic::SaveRows(const OleVariant&)
{
    return {-1, u"不支持修改"_s};
}

// --- edit window ---

TRecordEditLogic::TRecordEditLogic(TSetup aSetup)
    : m_setup(std::move(aSetup)), m_record(m_setup.dataSetName)
{
}

TRecordEditLogic::~TRecordEditLogic() = default;

// Loads the record of aKey, or starts a new one, and takes the snapshot last. Shop, defaults and
// whatever Loaded fills in therefore do not count as typing.
void TRecordEditLogic::SetKey(const OleVariant& aKey)
{
    m_key = aKey;
    {
        // The inner block turns the controls on again before a new row is appended and filled.
        const ControlsOff off(m_record);
        m_record.Close();
        m_record.SetData(LoadRecord(aKey));
        if (!m_record.Active())
            m_record.Open();
    }
    if (IsNew()) {
        // Each new record uses the same placeholder -1. Without the reset, a second one would be
        // given the key issued to the first.
        m_keys.Reset();
        m_record.Append();
        if (m_setup.shopBound && !RecordFrame::StationShop().isEmpty())
            if (TField* shop = m_record.FindField(u"F_SHOPID"))
                shop->SetAsString(RecordFrame::StationShop());
        // Runs after the shop is set, so a form's defaults can still replace it.
        FillDefaults(m_record);
    }
    Loaded();
    snapshot();
}

void TRecordEditLogic::snapshot()
{
    m_shown.clear();
    for (int i = 0; i < m_record.FieldCount(); ++i)
        m_shown << m_record.Field(i)->Value();
}

bool TRecordEditLogic::typedSinceShown() const
{
    // A posted record has nothing typed. If the field count no longer fits the snapshot, being in
    // edit mode alone counts as a change.
    if (!editing(m_record) || m_shown.size() != m_record.FieldCount())
        return editing(m_record);
    for (int i = 0; i < m_record.FieldCount(); ++i)
        if (!(m_record.Field(i)->Value() == m_shown.at(i)))
            return true;
    return false;
}

bool TRecordEditLogic::HasChangesToSend() const
{
    // Counts what is already in the change log; HasChanges adds the values typed but not yet
    // posted.
    return m_record.Active() && m_record.ChangeCount() > 0;
}

bool TRecordEditLogic::HasChanges() const
{
    return m_record.Active() && (HasChangesToSend() || typedSinceShown());
}

void TRecordEditLogic::DropChanges()
{
    if (m_record.Active())
        m_record.CancelUpdates();
}

void TRecordEditLogic::GiveKeys()
{
    // Without an issuer the key stays as it is, temporary or not.
    if (!m_setup.newKey)
        return;
    TField* key = m_record.FindField(m_setup.keyField);
    if (!key || !RecordFrame::IsTemporaryKey(key->Value()))
        return;
    // The record's own placeholder (-1, "-1" or none) names it in the keys' memory, so a
    // retry after a refusal sends the same key.
    const OleVariant issued =
        m_keys.IssueOne(key->IsNull() ? OleVariant(u"-1"_s) : key->Value(), m_setup.newKey);
    // A record being inserted takes its key before it is posted (the key may be required).
    if (m_record.State() == dsInsert) {
        // The row stays in insert mode here, and Save posts it together with the key.
        key->SetValue(issued);
        return;
    }
    m_record.Edit();
    key->SetValue(issued);
    m_record.Post();
}

TSaveAnswer TRecordEditLogic::SaveRecord(const OleVariant&)
{
    return {-1, u"不支持保存"_s};
}

TSaveAnswer TRecordEditLogic::SendChanges()
{
    return SaveRecord(m_record.Delta());
}

// Checks, gives the key, posts, sends, then reloads. A refusal on the way leaves the entered
// values in place for another try.
TSaveResult TRecordEditLogic::Save(bool aThenNew)
{
    if (!m_record.Active())
        return TSaveResult::NothingToSave;
    // After a refusal by the server the row is already posted, so an untouched retry skips these
    // checks and sends the same delta again.
    if (editing(m_record)) {
        QString refusal = RecordFrame::EmptyRequired(m_record, m_setup.required);
        if (refusal.isEmpty())
            refusal = Refusal();
        if (!refusal.isEmpty()) {
            MsgBox(refusal, MB::ICONINFORMATION);
            return TSaveResult::Refused;
        }
    }
    // An unchanged stored record asks for no key: its own is no temporary one.
    GiveKeys();
    if (editing(m_record))
        m_record.Post();
    if (!HasChangesToSend()) {
        RecordFrame::TellNothingToSave(m_setup.nothing);
        return TSaveResult::NothingToSave;
    }
    const TSaveAnswer answer = SendChanges();
    if (answer.failed()) {
        showRefusal(m_setup.errorText, answer.message, m_setup.errorIcon);
        return TSaveResult::Refused;
    }
    // Read before SetKey closes the dataset, since a new record learnt its key only in GiveKeys
    // and m_key still holds the placeholder.
    const OleVariant saved = m_record.FindField(m_setup.keyField)
                                 ? m_record.FieldByName(m_setup.keyField)->Value()
                                 : m_key;
    Saved();
    if (const QString text = RecordFrame::SavedText(m_setup.saved); !text.isEmpty())
        MsgBox(text, MB::ICONINFORMATION);
    // The window's key kind: a text key goes on as a text.
    const bool textKey = m_key.type() == OleVariant::Type::String;
    // Going on to a new record uses -1 in the type of the current key; otherwise the saved record
    // is loaded again, which also empties the change log.
    SetKey(aThenNew ? (textKey ? OleVariant(u"-1"_s) : OleVariant(-1)) : saved);
    return TSaveResult::Saved;
}

// --- single-window editor ---

TRecordEditorLogic::TRecordEditorLogic(TSetup aSetup)
    : m_setup(std::move(aSetup)), m_own(m_setup.dataSetName),
      m_rows(m_setup.shared ? *m_setup.shared : m_own), m_keys(m_setup.firstTemporaryKey)
{
}

TRecordEditorLogic::~TRecordEditorLogic() = default;

void TRecordEditorLogic::Load()
{
    {
        const ControlsOff off(m_rows);
        m_rows.Close();
        m_rows.SetData(LoadRows());
        if (!m_rows.Active())
            m_rows.Open();
        // The order field is optional, and a name the rows lack leaves them in the order they
        // arrived.
        if (!m_setup.orderField.isEmpty() && m_rows.FindField(m_setup.orderField))
            m_rows.SetIndexFieldNames(m_setup.orderField);
        m_rows.First();
    }
    m_keys.Reset();
    RowsLoaded();
}

QString TRecordEditorLogic::Append()
{
    if (!m_rows.Active())
        return {};
    if (editing(m_rows))
        m_rows.Post();
    // Keys issued at saving start as temporary numbers; otherwise the next code is worked out from
    // the rows. Both happen before the insert, so the blank new row is not among them.
    const QString code = m_setup.serverKeys ? QString::number(m_keys.NextTemporary())
                                            : GetNextNumericCode(&m_rows, m_setup.keyField);
    const bool ordered = !m_setup.orderField.isEmpty() && m_rows.FindField(m_setup.orderField);
    // A non-zero newOrder is given to every new row as it stands; 0 asks for the next free number
    // after the present rows.
    const int order = !ordered ? 0
                      : m_setup.newOrder != 0
                          ? m_setup.newOrder
                          : GetNextNumericCode(&m_rows, m_setup.orderField).toInt();
    m_rows.Append();
    if (ordered)
        m_rows.FieldByName(m_setup.orderField)->SetAsInteger(order);
    if (m_setup.shopBound && !RecordFrame::StationShop().isEmpty())
        if (TField* shop = m_rows.FindField(u"F_SHOPID"))
            shop->SetAsString(RecordFrame::StationShop());
    FillDefaults(m_rows);
    // Written last, so FillDefaults cannot leave the row with a key other than the returned code.
    m_rows.FieldByName(m_setup.keyField)->SetAsString(code);
    return code;
}

bool TRecordEditorLogic::CodeEditable() const
{
    if (!m_rows.Active() || m_setup.serverKeys)
        return false;
    if (m_rows.State() == dsInsert)
        return true;
    // A posted row keeps an editable code while it is still an insert in the change log. Once
    // saved, other data may refer to it.
    return !m_rows.IsEmpty() && m_rows.UpdateStatus() == usInserted;
}

void TRecordEditorLogic::CancelAll()
{
    if (m_rows.Active())
        m_rows.CancelUpdates();
}

bool TRecordEditorLogic::DeleteCurrent()
{
    if (!m_rows.Active())
        return false;
    // A row never posted is simply abandoned. Any other is deleted locally, and the deletion waits
    // in the change log for Save.
    if (m_rows.State() == dsInsert) {
        m_rows.Cancel();
        return true;
    }
    if (m_rows.IsEmpty())
        return false;
    m_rows.Delete();
    return true;
}

void TRecordEditorLogic::Move(bool aUp)
{
    if (m_setup.orderField.isEmpty() || !m_rows.Active())
        return;
    // Posted first so that the reordering works on stored values and not on a row in mid-edit.
    if (editing(m_rows))
        m_rows.Post();
    MoveRecordOrder(&m_rows, aUp, m_setup.keyField, m_setup.orderField);
}

QString TRecordEditorLogic::emptyRequired()
{
    if (m_setup.required.isEmpty())
        return {};
    QString refusal;
    {
        const ControlsOff off(m_rows);
        const TBookmark at = m_rows.GetBookmark();
        for (m_rows.First(); !m_rows.Eof(); m_rows.Next()) {
            const TUpdateStatus s = m_rows.UpdateStatus();
            // Only rows to be sent are checked, so an old row with an empty required field does
            // not block saving the others.
            if (s != usInserted && s != usModified)
                continue;
            refusal = RecordFrame::EmptyRequired(m_rows, m_setup.required);
            if (!refusal.isEmpty())
                break;
        }
        // The row to mend stays current.
        if (refusal.isEmpty() && at.isValid() && m_rows.BookmarkValid(at))
            m_rows.GotoBookmark(at);
    }
    return refusal;
}

bool TRecordEditorLogic::HasChanges() const
{
    return m_rows.Active() && (editing(m_rows) || m_rows.ChangeCount() > 0);
}

// Sends all changes of the list in one delta. Each check comes before GiveKeys, so a refused list
// takes no numbers, and GiveKeys comes before the delta so that the real keys are in it.
TSaveResult TRecordEditorLogic::Save()
{
    if (!m_rows.Active())
        return TSaveResult::NothingToSave;
    if (editing(m_rows)) {
        // The row being typed is checked before it is posted: the dataset's own refusal of a
        // required field would not name it as the window does.
        if (const QString refusal = RecordFrame::EmptyRequired(m_rows, m_setup.required);
            !refusal.isEmpty()) {
            MsgBox(refusal, MB::ICONINFORMATION);
            return TSaveResult::Refused;
        }
        m_rows.Post();
    }
    if (m_rows.ChangeCount() == 0) {
        RecordFrame::TellNothingToSave(m_setup.nothing);
        return TSaveResult::NothingToSave;
    }
    // The check above covers just the row being typed; rows posted earlier are checked here, and
    // the form's own Refusal is asked only if they pass.
    QString refusal = emptyRequired();
    if (refusal.isEmpty())
        refusal = Refusal();
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MB::ICONINFORMATION);
        return TSaveResult::Refused;
    }
    GiveKeys();
    const TSaveAnswer answer = SaveRows(m_rows.Delta());
    if (answer.failed()) {
        showRefusal(m_setup.errorText, answer.message, m_setup.errorIcon);
        return TSaveResult::Refused;
    }
    Saved();
    if (const QString text = RecordFrame::SavedText(m_setup.saved); !text.isEmpty())
        MsgBox(text, MB::ICONINFORMATION);
    if (m_setup.reloadAfterSave) {
        // Loading again fetches the stored rows and resets the keys by itself.
        Load();
    } else {
        // Merging makes the present values the unchanged state, so ChangeCount is 0 again and the
        // next Save does not resend them.
        m_rows.MergeChangeLog();
        m_keys.Reset();
    }
    return TSaveResult::Saved;
}

// --- pick list ---

TPickListLogic::TPickListLogic(QString aKeyField) : m_keyField(std::move(aKeyField)) {}

// Prepares both lists. With a null aChosen the chosen list starts empty but with the source's
// structure, so that rows can move either way.
void TPickListLogic::SetRows(const OleVariant& aSource, const OleVariant& aChosen)
{
    m_source.Close();
    m_source.SetData(aSource);
    if (!m_source.Active())
        m_source.Open();
    m_chosen.Close();
    // Fields left from an earlier call would otherwise be kept and might not fit the new rows.
    m_chosen.ClearFields();
    if (!aChosen.isNull()) {
        m_chosen.SetData(aChosen);
    } else {
        // The same fields, none required: a row moves with whatever it holds.
        m_chosen.FieldDefs().clear();
        for (int i = 0; i < m_source.FieldCount(); ++i) {
            const TField* f = m_source.Field(i);
            // Calculated and lookup fields hold no data of their own, so only data fields are
            // copied into the structure.
            if (f->FieldKind() == fkData)
                m_chosen.AddFieldDef(f->FieldName(), f->DataType(), f->Size(), false);
        }
        m_chosen.CreateDataSet();
    }
    if (!m_chosen.Active())
        m_chosen.Open();
    // Data supplied from outside can bring its own required flags, which would make posting a
    // moved row fail.
    for (TClientDataSet* set : {&m_source, &m_chosen})
        for (int i = 0; i < set->FieldCount(); ++i)
            set->Field(i)->SetRequired(false);
}

void TPickListLogic::moveCurrent(TClientDataSet& aFrom, TClientDataSet& aTo)
{
    const TField* key = aFrom.FindField(m_keyField);
    if (!key)
        return;
    const OleVariant id = key->Value();
    // A key already in the target is not added twice; the row is then just removed from the list
    // it came from.
    if (!aTo.Locate(m_keyField, id)) {
        aTo.Append();
        for (int i = 0; i < aFrom.FieldCount(); ++i) {
            const TField* f = aFrom.Field(i);
            if (f->FieldKind() != fkData)
                continue;
            // Fields are matched by name, so the lists may differ in structure; what the target
            // lacks is left behind.
            if (TField* to = aTo.FindField(f->FieldName()); to && to->FieldKind() == fkData)
                to->SetValue(f->Value());
        }
        aTo.Post();
    }
    aFrom.Delete();
}

void TPickListLogic::move(TClientDataSet& aFrom, TClientDataSet& aTo, bool aAll)
{
    if (!aFrom.Active() || !aTo.Active() || aFrom.IsEmpty())
        return;
    const ControlsOff offFrom(aFrom);
    const ControlsOff offTo(aTo);
    // A single move takes whichever row is current, so the caller's selection decides.
    if (!aAll) {
        moveCurrent(aFrom, aTo);
        return;
    }
    aFrom.First();
    while (!aFrom.IsEmpty())
        moveCurrent(aFrom, aTo);
}

void TPickListLogic::ChooseAll()
{
    move(m_source, m_chosen, true);
}

void TPickListLogic::ChooseCurrent()
{
    move(m_source, m_chosen, false);
}

void TPickListLogic::ReturnCurrent()
{
    move(m_chosen, m_source, false);
}

void TPickListLogic::ReturnAll()
{
    move(m_chosen, m_source, true);
}

QString TPickListLogic::ChosenKeys()
{
    if (!m_chosen.Active() || !m_chosen.FindField(m_keyField))
        return {};
    QStringList keys;
    TClientDataSet walk;
    // Walking a clone leaves the current row of the chosen list where the user put it.
    walk.CloneCursor(&m_chosen, true);
    for (walk.First(); !walk.Eof(); walk.Next())
        keys << walk.FieldByName(m_keyField)->AsString().trimmed();
    // Keys 3, 7 and 12 are joined as 3,7,12 before the quoting. Without an active list or a key
    // field the result is empty.
    return QuoteCommaList(keys.join(u','));
}
