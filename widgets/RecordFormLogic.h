#pragma once

#include "OleVariant.h"
#include "dataset/ClientDataSet.h"

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <utility>

// What the record windows decide, apart from the windows (RecordForms.h): the browse window
// over a table's rows, the edit window of one record, the single-window editor and the pick
// list of two sets. Each window of that kind derives its logic from one of these classes and
// gives it its server calls and its departures through the virtual hooks; everything here
// runs and is tested without a screen. docs/station/record-windows.md describes the frame.

// What a save call answers: 0 errors is success; any other count (-1 among them) is a
// failure whose message is shown after the window's own error text.
struct TSaveAnswer
{
    int errorCount = 0;
    QString message;
    bool failed() const { return errorCount != 0; }
};

// The answer of a proxy's save method of the usual form (delta, out error count, out
// message): a logic's save hook is SaveThrough(TDepotRuleClient(), &TDepotRuleClient::Save,
// aDelta).
template <class Proxy>
TSaveAnswer SaveThrough(Proxy aProxy, void (Proxy::*aSave)(const OleVariant&, int&, QString&),
                        const OleVariant& aDelta)
{
    TSaveAnswer a;
    (aProxy.*aSave)(aDelta, a.errorCount, a.message);
    return a;
}

// How a window confirms a successful save.
enum class TSavedNotice
{
    Silent,      // nothing is shown
    Tip,         // the hidden "恭喜,保存成功" panel in red for a second
    SavedBox,    // "保存成功！"
    CongratsBox, // "恭喜,数据保存成功!"
};

// What a window does when "保存(&S)" finds nothing changed.
enum class TNothingToSave
{
    Silent, // nothing
    Raise,  // "您未进行任何数据修改!" raised, for the exception window
    Box,    // "内容没有改变无需保存"
};

// What a save came to.
enum class TSaveResult
{
    NothingToSave,
    Refused, // the window's own checks, or the server, refused; every change is kept
    Saved,
};

// The pieces every record window shares.
namespace RecordFrame {

// The key that stands for a new record in an edit window: -1, or the text "-1".
bool IsNewRecordKey(const OleVariant& aKey);
// A key the server has not issued yet: null, empty, a number below 0 or a text reading as one
// ("-1", "-99999", "-10000").
bool IsTemporaryKey(const OleVariant& aKey);

// The message box text of a saved notice (empty for Silent and Tip).
QString SavedText(TSavedNotice aNotice);
// Tells that nothing was changed, the window's way: Raise throws.
void TellNothingToSave(TNothingToSave aKind);

// Flags: 1 is shown "√", anything else aOff ("×" or empty); a text typed or picked is
// stored as 1 when it is "√", else as 0. Installs both on the field.
inline constexpr QStringView kFlagOn = u"√";
inline constexpr QStringView kFlagOff = u"×";
QString FlagText(const TField& aField, const QString& aOff);
void ShowAsFlag(TField* aField, const QString& aOff = kFlagOff.toString());

// The station's shop (empty on a station of no shop); a record's shop lookup is open with
// aRight only on a station that has one.
QString StationShop();
bool RecordShopEnabled(int aRight);

// The grid layout file of a window: "GridIni/" + the class name without its leading T +
// ".ini", under the station's folder.
QString LayoutFile(const QString& aClassName);
// The file an export writes: the workbook is written in the newer format, so ".xls" (or no
// extension) becomes ".xlsx".
QString ExportFileName(const QString& aChosen);

// The question before a window with unsaved changes closes: Yes saves and closes only when the
// save went through, No drops the changes and closes, Cancel stays. True when the window may
// close. Asks nothing (true) without changes.
inline constexpr QStringView kCloseQuestion = u"您有数据未保存, 是否先保存数据后再关闭?";
bool MayCloseWithChanges(bool aHasChanges, const std::function<bool()>& aSave,
                         const std::function<void()>& aDrop);

// Fields a record must not leave empty, each with its label: the refusal names the first
// one, "<label>不能为空！".
using TRequiredFields = QList<std::pair<QString, QString>>;
QString EmptyRequired(TClientDataSet& aRows, const TRequiredFields& aFields);

} // namespace RecordFrame

// Keys of new rows. Rows made before a save carry temporary negative keys (NextTemporary,
// counting up from the window's start, -10000 or -1000); the save gives each of them a key
// issued by the server. A temporary key is issued once: a refused save keeps the keys its
// rows were given and a retry sends them again without asking for another block; detail rows
// are re-pointed to their master's key through the same memory.
class TNewRowKeys
{
public:
    // Issues n consecutive server keys, in order.
    using Issuer = std::function<QList<OleVariant>(int n)>;
    // The integer keys of a table (TTableName) from the server's counter.
    static Issuer AutoIDs(int aTable);
    // The text keys of a table issued for a shop ("shop-number" in the table's format).
    static Issuer ShopStringIDs(int aTable, const QString& aShopID);

    explicit TNewRowKeys(int aFirst = -10000) : m_first(aFirst), m_next(aFirst) {}
    int NextTemporary() { return m_next++; }
    // Counts from the start again (after a save, or when the window loads afresh); keys given
    // so far are forgotten.
    void Reset();

    // Gives every row of aRows whose aKeyField is temporary its server key, in row order, with
    // one request for all of them; a temporary key given a server key before gets that same
    // key again. The rows' order and cursor are kept. Answers how many rows were keyed.
    int Issue(TClientDataSet& aRows, const QString& aKeyField, const Issuer& aIssuer);
    // The same for one key (a master record): its server key, issued once.
    OleVariant IssueOne(const OleVariant& aTemporary, const Issuer& aIssuer);
    // The server key a temporary key was given; the key itself otherwise.
    OleVariant KeyOf(const OleVariant& aKey) const;
    // Every row whose aField holds a temporary key that has been issued takes that key.
    void Repoint(TClientDataSet& aRows, const QString& aField) const;

private:
    static QString memo(const OleVariant& aKey);
    int m_first;
    int m_next;
    QHash<QString, OleVariant> m_issued;
};

// The browse window's logic: the rows of a table (of the checked shops, for shop-bound
// rows), the rights of its buttons, the delete on the server and in-grid changes.
class TRecordBrowseLogic
{
public:
    struct TSetup
    {
        QString dataSetName; // "cdsVSupplier"
        QString keyField = QStringLiteral("F_AUTOID");
        int addRight = 0; // 0: the button needs no right of its own
        int editRight = 0;
        int deleteRight = 0;
        bool shopBound = false;
        // The in-grid change's error text.
        QString changeErrorText = QStringLiteral("有错误产生，请检查！");
        // A shared dataset (TCdsDSSM's) the window loads and shows instead of its own; not
        // owned, it outlives the window.
        TClientDataSet* shared = nullptr;
    };
    explicit TRecordBrowseLogic(TSetup aSetup);
    virtual ~TRecordBrowseLogic();
    TRecordBrowseLogic(const TRecordBrowseLogic&) = delete;
    TRecordBrowseLogic& operator=(const TRecordBrowseLogic&) = delete;

    const TSetup& Setup() const { return m_setup; }
    TClientDataSet& Rows() { return m_rows; }

    bool MayAdd() const;
    bool MayEdit() const;
    bool MayDelete() const;

    // Opening and "刷新(&F)": the rows of the quoted shop list (shop-bound rows; the user's
    // shop list when none is checked), with the controls off meanwhile.
    void Load(const QString& aShops = QString());
    // The same shops again.
    void Reload() { Load(m_shops); }
    bool HasRows() const;
    // The current row's key; null without rows.
    OleVariant CurrentKey() const;
    // Back on the row of aKey (after an edit); false when it is not there.
    bool Locate(const OleVariant& aKey);

    // "删除(&D)": asks "您真的要删除该记录吗？"; on Yes the server deletes the current row,
    // and it leaves the list without a reload. "删除失败！" and the server's message when it
    // refuses (the row stays). True when deleted.
    bool DeleteCurrent();
    // An in-grid change: one field of the current row set and saved at once; the rows are
    // read again and the row found by its key. A refusal shows the change error text and the
    // server's message and puts the row back. True when saved.
    bool ChangeCurrent(const QString& aField, const OleVariant& aValue);

protected:
    // The rows of the shops (empty for rows common to all shops).
    virtual OleVariant LoadRows(const QString& aShops) = 0;
    // Deletes one row on the server; false with the reason. The default refuses.
    virtual bool DeleteRow(const OleVariant& aKey, QString& oMessage);
    // Saves the rows' delta (in-grid changes). The default refuses.
    virtual TSaveAnswer SaveRows(const OleVariant& aDelta);
    // After every load: field texts, flags, indexes.
    virtual void RowsLoaded() {}
    // The question before "删除(&D)" of the current row: "您真的要删除该记录吗？".
    virtual QString DeleteQuestion();

public:
    // Whether "修改(&E)" opens the row of aKey; false opens nothing, without a word (a row
    // the user may not change). The default: every row.
    virtual bool MayEditRow(const OleVariant& aKey)
    {
        Q_UNUSED(aKey);
        return true;
    }

protected:
    // The rights of the buttons, for a window whose kind is set after it is made.
    void SetRights(int aAdd, int aEdit, int aDelete)
    {
        m_setup.addRight = aAdd;
        m_setup.editRight = aEdit;
        m_setup.deleteRight = aDelete;
    }

private:
    TSetup m_setup;
    TClientDataSet m_own;
    TClientDataSet& m_rows; // m_own or the shared dataset
    QString m_shops;
};

// The edit window's logic: one record, new (key -1 or "-1") or stored, saved through the
// server; the new record's key is taken at save.
class TRecordEditLogic
{
public:
    struct TSetup
    {
        QString dataSetName;
        QString keyField = QStringLiteral("F_AUTOID");
        bool shopBound = false;
        TSavedNotice saved = TSavedNotice::Silent;
        TNothingToSave nothing = TNothingToSave::Silent;
        QString errorText = QStringLiteral("保存信息时有错误产生，请检查！");
        std::uint64_t errorIcon = 0x10; // MB::ICONERROR
        // The new record's key: the server's issuer of the table's keys.
        TNewRowKeys::Issuer newKey;
        RecordFrame::TRequiredFields required;
    };
    explicit TRecordEditLogic(TSetup aSetup);
    virtual ~TRecordEditLogic();
    TRecordEditLogic(const TRecordEditLogic&) = delete;
    TRecordEditLogic& operator=(const TRecordEditLogic&) = delete;

    const TSetup& Setup() const { return m_setup; }
    TClientDataSet& Record() { return m_record; }

    // The record to edit: the new-record key loads the empty packet and appends a record with
    // the station's shop (shop-bound tables) and the window's defaults; any other key loads
    // that record.
    void SetKey(const OleVariant& aKey);
    OleVariant Key() const { return m_key; }
    bool IsNew() const { return RecordFrame::IsNewRecordKey(m_key); }

    // "保存(&S)": posts; a new record takes its server key (once: a refused save keeps it);
    // nothing changed ends here the window's way; the changes are sent; a refusal shows the
    // error text and the server's message and keeps every change. Saved: the record is read
    // again, or with aThenNew (save and add) the next new record starts. A record of several
    // tables whose save runs steps of its own (the item editor's) overrides it and answers
    // the same way; the window around it stays as it is.
    virtual TSaveResult Save(bool aThenNew = false);
    // Changes not saved yet (a new record counts once something was typed into it).
    bool HasChanges() const;
    // Drops them (the window closes without saving).
    void DropChanges();

protected:
    // One record, or with the new-record key the empty packet of the table's fields.
    virtual OleVariant LoadRecord(const OleVariant& aKey) = 0;
    // Sends the changes; the default sends the record's delta through SaveRecord.
    virtual TSaveAnswer SendChanges();
    virtual TSaveAnswer SaveRecord(const OleVariant& aDelta);
    // Whether anything is to be sent; the default: the record's change log.
    virtual bool HasChangesToSend() const;
    // The new record's defaults, after the frame's (the station's shop).
    virtual void FillDefaults(TClientDataSet& aRecord) { Q_UNUSED(aRecord); }
    // After a record is loaded or a new one started (its defaults filled), before what it
    // shows is taken as unchanged: the window's own steps of a loaded record (a question, a
    // companion's rows).
    virtual void Loaded() {}
    // Server keys for what is new, once per key, before the record is posted: the default
    // gives the record's key field its key from the setup's issuer when it is temporary.
    // Details re-point through Keys().
    virtual void GiveKeys();
    // The window's own checks before anything is sent: the refusal's text, empty to go on.
    virtual QString Refusal() { return {}; }
    // After a successful save (cache refreshes).
    virtual void Saved() {}

    TNewRowKeys& Keys() { return m_keys; }

private:
    void snapshot();
    bool typedSinceShown() const;

    TSetup m_setup;
    TClientDataSet m_record;
    OleVariant m_key;
    TNewRowKeys m_keys;
    QList<OleVariant> m_shown;
};

// The single-window editor's logic: every row of a table on one window; new rows, local
// deletes and edits pile up and "保存(&S)" sends them in one call.
class TRecordEditorLogic
{
public:
    struct TSetup
    {
        QString dataSetName;
        QString keyField = QStringLiteral("F_ID"); // the code, typed by the user
        // The order column ("F_ORDERINDEX"), empty when the table has none; a new row takes
        // the next order number, or newOrder when it is not 0.
        QString orderField;
        int newOrder = 0;
        bool shopBound = false;
        TSavedNotice saved = TSavedNotice::Tip;
        TNothingToSave nothing = TNothingToSave::Silent;
        QString errorText = QStringLiteral("有错误产生，请检查！");
        std::uint64_t errorIcon = 0;
        // After a save: read the rows again, or keep those on screen as the saved state.
        bool reloadAfterSave = false;
        // Checked on every new and changed row.
        RecordFrame::TRequiredFields required;
        // A shared dataset the window edits instead of its own; not owned.
        TClientDataSet* shared = nullptr;
        // Keys the server issues instead of a typed code: a new row carries the next
        // temporary key (Keys().NextTemporary()), GiveKeys() replaces it at save, and the code
        // is never typed.
        bool serverKeys = false;
        // Where the temporary keys of new rows start.
        int firstTemporaryKey = -10000;
    };
    explicit TRecordEditorLogic(TSetup aSetup);
    virtual ~TRecordEditorLogic();
    TRecordEditorLogic(const TRecordEditorLogic&) = delete;
    TRecordEditorLogic& operator=(const TRecordEditorLogic&) = delete;

    const TSetup& Setup() const { return m_setup; }
    TClientDataSet& Rows() { return m_rows; }

    // Opening and "刷新(&F)"; unsaved changes are dropped.
    void Load();
    // "新增(&A)": a row with the next numeric code (and order), the station's shop and the
    // window's defaults. Answers the code.
    QString Append();
    // Whether the code of the current row may be typed: only while the row is new.
    bool CodeEditable() const;
    // "取消(&C)": every unsaved change dropped.
    void CancelAll();
    // "删除(&D)": the current row deleted locally (saved with the next save); false without one.
    bool DeleteCurrent();
    // "↑" / "↓": the order numbers of the current row and its neighbour swapped; nothing on
    // the first row up or the last row down.
    void Move(bool aUp);
    // "保存(&S)": posts, sends every change in one call; a refusal shows the error text and
    // the server's message and keeps the changes.
    TSaveResult Save();
    bool HasChanges() const;

protected:
    virtual OleVariant LoadRows() = 0;
    virtual TSaveAnswer SaveRows(const OleVariant& aDelta) = 0;
    // A new row's defaults, after the code, order and shop.
    virtual void FillDefaults(TClientDataSet& aRows) { Q_UNUSED(aRows); }
    // Server keys of new rows, for editors whose keys the server issues.
    virtual void GiveKeys() {}
    virtual QString Refusal() { return {}; }
    virtual void Saved() {}
    // After every load: field texts, flags.
    virtual void RowsLoaded() {}

    TNewRowKeys& Keys() { return m_keys; }

private:
    QString emptyRequired();

    TSetup m_setup;
    TClientDataSet m_own;
    TClientDataSet& m_rows; // m_own or the shared dataset
    TNewRowKeys m_keys;
};

// The pick list's logic: a source set and a chosen set of the same rows; a row moves with
// all its values, never twice into one set (by aKeyField), and the chosen keys go to the
// server as one quoted comma list.
class TPickListLogic
{
public:
    explicit TPickListLogic(QString aKeyField = QStringLiteral("F_ID"));

    TClientDataSet& Source() { return m_source; }
    TClientDataSet& Chosen() { return m_chosen; }
    // Fills both sets (packets of the same fields); the chosen set may be empty.
    void SetRows(const OleVariant& aSource, const OleVariant& aChosen = OleVariant());

    void ChooseAll();     // ">>"
    void ChooseCurrent(); // "->"
    void ReturnCurrent(); // "<-"
    void ReturnAll();     // "<<"
    // The chosen rows' keys: 'a','b',...
    QString ChosenKeys();

private:
    void move(TClientDataSet& aFrom, TClientDataSet& aTo, bool aAll);
    void moveCurrent(TClientDataSet& aFrom, TClientDataSet& aTo);

    QString m_keyField;
    TClientDataSet m_source;
    TClientDataSet m_chosen;
};
