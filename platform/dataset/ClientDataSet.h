#pragma once

#include "Currency.h"
#include "DataPacket.h"
#include "DateTime.h"
#include "FieldDef.h"
#include "FieldNameTable.h"
#include "OleVariant.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class TClientDataSet;

namespace dataset {
struct Storage;
class CursorFilterSource;
} // namespace dataset

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields };
enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };

enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = int;

enum TFilterOption { foCaseInsensitive = 1, foNoPartialCompare = 2 };
using TFilterOptions = int;

enum TIndexOption { ixPrimary = 1, ixUnique = 2, ixDescending = 4, ixCaseInsensitive = 8 };
using TIndexOptions = int;

struct TIndexDef
{
    QString Name;
    QString Fields;         // "F_A;F_B"
    QString DescFields;     // fields of Fields sorted descending
    QString CaseInsFields;  // fields of Fields compared without case
    TIndexOptions Options = 0;
};

// A position in a dataset that survives edits and re-sorting of other rows.
struct TBookmark
{
    int slot = -1;
    const void* storage = nullptr;
    bool isValid() const { return slot >= 0; }
    friend bool operator==(const TBookmark&, const TBookmark&) = default;
};

// One field of a client dataset. Fields belong to their dataset; reading one reads
// the dataset's current record (or the record being edited).
class TField
{
public:
    const QString& FieldName() const { return m_def.Name; }
    TFieldType DataType() const { return m_def.DataType; }
    TFieldKind FieldKind() const { return m_def.FieldKind; }
    int Size() const { return m_def.Size; }
    int Index() const { return m_index; }
    bool Required() const { return m_def.Required; }
    void SetRequired(bool v) { m_def.Required = v; }
    const QString& DisplayLabel() const { return m_def.DisplayLabel.isEmpty() ? m_def.Name : m_def.DisplayLabel; }
    void SetDisplayLabel(const QString& v) { m_def.DisplayLabel = v; }
    const QString& DisplayFormat() const { return m_def.DisplayFormat; }
    void SetDisplayFormat(const QString& v) { m_def.DisplayFormat = v; }
    const QString& ConstraintErrorMessage() const { return m_def.ConstraintErrorMessage; }
    void SetConstraintErrorMessage(const QString& v) { m_def.ConstraintErrorMessage = v; }
    const QString& DefaultExpression() const { return m_def.DefaultExpression; }
    void SetDefaultExpression(const QString& v) { m_def.DefaultExpression = v; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool v) { m_visible = v; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool v) { m_readOnly = v; }
    // The key under which the field travels as JSON: its JSON name, else the name
    // without "F_" in lower case.
    QString JsonName() const;
    const TFieldDef& Def() const { return m_def; }
    TClientDataSet* DataSet() const { return m_dataSet; }

    // Look-up fields: where the value comes from.
    void SetLookupDataSet(TClientDataSet* dataSet);
    TClientDataSet* LookupDataSet() const { return m_lookupDataSet; }

    bool IsNull() const;
    QString AsString() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    Currency AsCurrency() const;
    TDateTime AsDateTime() const;
    bool AsBoolean() const;
    QByteArray AsBytes() const;
    OleVariant Value() const;
    // The value the record had when it was loaded (before any pending change).
    OleVariant OldValue() const;
    OleVariant NewValue() const { return Value(); }
    // The text to show: OnGetText with displayText true, else the display format.
    QString DisplayText() const;
    QString Text() const;

    void SetAsString(const QString& v);
    void SetAsInteger(int v);
    void SetAsLargeInt(qint64 v);
    void SetAsFloat(double v);
    void SetAsCurrency(Currency v);
    void SetAsDateTime(TDateTime v);
    void SetAsBoolean(bool v);
    void SetAsBytes(const QByteArray& v);
    void SetValue(const OleVariant& v);
    void SetText(const QString& v);
    void Clear();

    // Hooks; assign an empty function to detach.
    std::function<void(TField& sender)> OnChange;
    std::function<void(TField& sender, QString& text, bool displayText)> OnGetText;
    std::function<void(TField& sender, const QString& text)> OnSetText;
    std::function<void(TField& sender)> OnValidate;

private:
    friend class TClientDataSet;
    friend class dataset::CursorFilterSource;
    TField(TClientDataSet* dataSet, TFieldDef def) : m_dataSet(dataSet), m_def(std::move(def)) {}

    dataset::Cell cell() const;
    void setCell(dataset::Cell cell);

    TClientDataSet* m_dataSet;
    TFieldDef m_def;
    int m_index = -1;
    int m_column = -1; // stored column, -1 for calculated, look-up and aggregate fields
    int m_calcIndex = -1;
    bool m_visible = true;
    bool m_readOnly = false;
    TClientDataSet* m_lookupDataSet = nullptr; // not owned
};

// The in-memory table every window and rule works on: fields, records, a cursor,
// a change log, indexes, filters and packets. Names follow the data-access API the
// business code is written against.
class TClientDataSet
{
public:
    TClientDataSet();
    explicit TClientDataSet(const QString& name);
    ~TClientDataSet();
    TClientDataSet(const TClientDataSet&) = delete;
    TClientDataSet& operator=(const TClientDataSet&) = delete;

    const QString& Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }

    // ---- structure
    // Definitions used by CreateDataSet when no persistent fields exist.
    TFieldDefList& FieldDefs() { return m_fieldDefs; }
    const TFieldDefList& FieldDefs() const { return m_fieldDefs; }
    void AddFieldDef(const QString& name, TFieldType type, int size = 0, bool required = false);
    // A persistent field (created while the dataset is closed); packets bind to them.
    TField* AddField(const TFieldDef& def);
    void AddFields(const TFieldDefList& defs);
    void ClearFields();
    bool HasPersistentFields() const { return m_persistent; }

    int FieldCount() const { return int(m_fields.size()); }
    TField* Field(int index) const { return m_fields[size_t(index)]; }
    TField* FindField(QStringView name) const;
    // Raises EDatabaseError when there is no such field.
    TField* FieldByName(QStringView name) const;
    OleVariant FieldValue(QStringView name) const;
    void SetFieldValue(QStringView name, const OleVariant& value);
    QStringList FieldNames() const;

    // ---- state
    bool Active() const { return m_state != dsInactive; }
    void SetActive(bool active);
    void Open();
    void Close();
    TDataSetState State() const { return m_state; }
    void CreateDataSet();
    void EmptyDataSet();

    // ---- packets
    OleVariant Data() const;
    void SetData(const OleVariant& data);
    std::shared_ptr<const DataPacket> DataPacketPtr() const;
    OleVariant Delta() const;
    void AppendData(const OleVariant& data, bool hitEof = true);
    QByteArray XMLData() const;
    void SetXMLData(const QByteArray& xml);
    void SaveToFile(const QString& fileName) const;
    void LoadFromFile(const QString& fileName);
    // Shares the source's records (edits show in both) with an own cursor, filter
    // and index. reset drops the source's filter, index and range; keepSettings keeps
    // this dataset's.
    void CloneCursor(TClientDataSet* source, bool reset, bool keepSettings = false);

    // ---- change log
    int ChangeCount() const;
    // A number that changes whenever the records change (values, rows, their order in the
    // records); no two record sets share one, 0 without records. Lets a caller keep what it
    // worked out from the records until they change.
    quint64 DataVersion() const;
    void MergeChangeLog();
    void CancelUpdates();
    bool UndoLastChange(bool followChange);
    void RevertRecord();
    TUpdateStatus UpdateStatus() const;
    bool LogChanges() const { return m_logChanges; }
    void SetLogChanges(bool v) { m_logChanges = v; }

    // ---- navigation
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    bool IsEmpty() const { return RecordCount() == 0; }
    int RecordCount() const;
    int RecNo() const;
    void SetRecNo(int recNo);
    TBookmark GetBookmark() const;
    TBookmark Bookmark() const { return GetBookmark(); }
    void GotoBookmark(const TBookmark& bookmark);
    void SetBookmark(const TBookmark& bookmark) { GotoBookmark(bookmark); }
    bool BookmarkValid(const TBookmark& bookmark) const;
    void FreeBookmark(TBookmark&) {}

    // ---- editing
    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    void CheckBrowseMode();
    void AppendRecord(const std::vector<OleVariant>& values);
    bool Modified() const { return m_modified; }

    // ---- search
    // keyFields "F_A;F_B"; values one per key field.
    bool Locate(const QString& keyFields, const std::vector<OleVariant>& keyValues,
                TLocateOptions options = 0);
    bool Locate(const QString& keyFields, const OleVariant& keyValue, TLocateOptions options = 0);
    OleVariant Lookup(const QString& keyFields, const std::vector<OleVariant>& keyValues,
                      const QString& resultField);

    // ---- order
    const QString& IndexFieldNames() const { return m_indexFieldNames; }
    void SetIndexFieldNames(const QString& fields);
    const QString& IndexName() const { return m_indexName; }
    void SetIndexName(const QString& name);
    std::vector<TIndexDef>& IndexDefs() { return m_indexDefs; }
    void AddIndex(const QString& name, const QString& fields, TIndexOptions options = 0,
                  const QString& descFields = {}, const QString& caseInsFields = {});
    void DeleteIndex(const QString& name);

    // ---- filters
    const QString& Filter() const { return m_filterText; }
    void SetFilter(const QString& text);
    bool Filtered() const { return m_filtered; }
    void SetFiltered(bool on);
    TFilterOptions FilterOptions() const { return m_filterOptions; }
    void SetFilterOptions(TFilterOptions options);

    // ---- master-detail: this dataset shows the rows whose detailFields equal the
    // master's current masterFields.
    void SetMasterSource(TClientDataSet* master, const QString& masterFields,
                         const QString& detailFields);
    TClientDataSet* MasterSource() const { return m_master; }

    // ---- aggregates
    bool AggregatesActive() const { return m_aggregatesActive; }
    void SetAggregatesActive(bool on);

    // ---- controls
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }
    // Data-aware views register here; called after every change while controls are
    // enabled (once, on the last EnableControls, for changes made while disabled).
    int AddDataListener(std::function<void(TClientDataSet&)> listener);
    void RemoveDataListener(int id);
    // Expires when the dataset is destroyed. A view that holds a plain pointer checks it
    // before unregistering: a window's datasets are members, destroyed before the window's
    // child grids whose models listen to them.
    std::weak_ptr<const void> LifeToken() const { return m_life; }

    // ---- events; assign an empty function to detach.
    std::function<void(TClientDataSet&)> OnNewRecord;
    std::function<void(TClientDataSet&)> BeforeInsert;
    std::function<void(TClientDataSet&)> AfterInsert;
    std::function<void(TClientDataSet&)> BeforeEdit;
    std::function<void(TClientDataSet&)> AfterEdit;
    std::function<void(TClientDataSet&)> BeforePost;
    std::function<void(TClientDataSet&)> AfterPost;
    std::function<void(TClientDataSet&)> BeforeCancel;
    std::function<void(TClientDataSet&)> AfterCancel;
    std::function<void(TClientDataSet&)> BeforeDelete;
    std::function<void(TClientDataSet&)> AfterDelete;
    std::function<void(TClientDataSet&)> BeforeScroll;
    std::function<void(TClientDataSet&)> AfterScroll;
    std::function<void(TClientDataSet&)> AfterOpen;
    std::function<void(TClientDataSet&)> AfterClose;
    std::function<void(TClientDataSet&)> OnCalcFields;
    std::function<void(TClientDataSet&, bool& accept)> OnFilterRecord;

    // The slot the cursor is on (engine row id, as filters see it); -1 when none.
    int CurrentSlot() const;

private:
    friend class TField;
    friend struct dataset::Storage;
    friend class dataset::CursorFilterSource;
    struct Index;
    struct Aggregate;

    void bindFields(const TFieldDefList& storedDefs);
    void openStorage(std::shared_ptr<dataset::Storage> storage);
    void detachStorage();
    void checkActive() const;
    void checkBrowse();
    const std::vector<int>& view() const;
    int posOfSlot(int slot) const;
    bool viewIsOwn() const { return m_ownView; }
    void rebuildView();
    bool rowVisible(int slot);
    bool filterEventAccepts(int slot);
    bool passesMaster(int slot) const;
    void afterStorageChange(int slot, int kind);
    void resync(int preferSlot);
    void setPos(int pos, bool scrollEvent = true);
    void notifyData();
    dataset::Cell readCell(const TField& field) const;
    bool storedIsNull(const TField& field) const;
    void writeCell(TField& field, dataset::Cell cell);
    void runCalcFields(int slot) const;
    void applyDefaults();
    void checkRequired();
    void postRow();
    void maintainAggregates(int slot, int sign);
    void rebuildAggregates();
    bool locateValues(const QString& keyFields, const OleVariant* keyValues, size_t count,
                      TLocateOptions options);
    int locateSlot(std::span<const int> columns, std::span<const dataset::Cell> keys,
                   TLocateOptions options);
    std::shared_ptr<const Index> indexFor(std::span<const int> columns, bool caseInsensitive);
    std::vector<int> parseFieldList(const QString& names, bool storedOnly) const;
    void applyFilterText(const QString& text, bool on, TFilterOptions options);
    void masterScrolled();
    void invalidateLookupCaches();
    OleVariant derivedValueAt(const TField& field, int slot);

    QString m_name;
    TFieldDefList m_fieldDefs;
    // The fields in order: the persistent ones each on its own, the ones made for the
    // stored columns side by side in one block (reused by the next opening).
    std::vector<TField*> m_fields;
    std::vector<std::unique_ptr<TField>> m_persistentFields;
    std::vector<TField> m_dynamicFields;
    dataset::FieldNameTable m_fieldNames;
    // Rules ask for the same field by the same literal name again and again: the field last
    // found for a name at one address is tried first, and taken only when its name is that
    // text exactly (an address reused by another text finds its own field).
    struct NameHit
    {
        const char16_t* text = nullptr;
        int index = -1;
    };
    static constexpr size_t kNameHits = 64;
    mutable std::array<NameHit, kNameHits> m_nameHits{};
    bool m_persistent = false;
    std::shared_ptr<dataset::Storage> m_storage;
    TDataSetState m_state = dsInactive;
    bool m_logChanges = true;

    // Cursor
    bool m_ownView = false;
    std::vector<int> m_view;
    mutable std::vector<int> m_posOfSlot; // lazily built when m_ownView
    mutable bool m_posOfSlotValid = false;
    int m_pos = -1;
    bool m_eof = true;
    bool m_bof = true;

    // Record being edited (dsEdit / dsInsert)
    std::vector<dataset::Cell> m_buffer;
    int m_editSlot = -1;
    int m_insertPos = -1;
    bool m_modified = false;
    // Calculated and look-up values of the current record.
    mutable std::vector<dataset::Cell> m_calcValues;
    mutable int m_calcSlot = -1;
    mutable quint64 m_calcVersion = 0;
    mutable bool m_inCalc = false;
    mutable std::vector<dataset::Cell> m_calcBuffer;
    mutable int m_peekSlot = -1; // record read by OnFilterRecord and calculations
    quint64 m_editGeneration = 0;
    bool m_posting = false;
    TDataSetState m_savedState = dsInactive;

    // Order and filter
    QString m_indexFieldNames;
    QString m_indexName;
    std::vector<TIndexDef> m_indexDefs;
    std::shared_ptr<const Index> m_activeIndex;
    QString m_filterText;
    bool m_filtered = false;
    TFilterOptions m_filterOptions = 0;
    std::shared_ptr<const void> m_boundFilter;
    std::unique_ptr<dataset::CursorFilterSource> m_filterSource;

    // Master-detail
    TClientDataSet* m_master = nullptr; // not owned
    std::vector<int> m_masterColumns;
    std::vector<int> m_detailColumns;
    std::vector<dataset::Cell> m_masterKeys;
    std::vector<TClientDataSet*> m_details; // not owned; they unregister themselves

    // Aggregates
    bool m_aggregatesActive = false;
    std::vector<std::unique_ptr<Aggregate>> m_aggregates;

    int m_disableCount = 0;
    bool m_pendingNotify = false;
    std::vector<std::pair<int, std::function<void(TClientDataSet&)>>> m_listeners;
    int m_nextListener = 1;
    std::shared_ptr<const void> m_life = std::make_shared<char>(0);
};
