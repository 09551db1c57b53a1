/*
 * Presents a TClientDataSet as a Qt table through a cloned cursor, so that the grid has its own
 * position, sort and filter while sharing the dataset's records. Every read first puts that cursor
 * on the wanted row with moveTo and then asks a field, falling back to the dataset's own field for
 * columns the cursor lacks. A data listener on the dataset calls reload, which clones again only
 * when the records were replaced. Edits go through the cursor too, with that listener muted.
 * Footers take their sums from a second clone with aggregates, or from a scan of the shown rows
 * when a filter is on.
 */
#include "DataSetModel.h"

#include "GuardedConnect.h"

#include <QBrush>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

const QColor kReadOnlyBack(160, 160, 164);
const QColor kEditableCaption(128, 0, 0);

// Whether a cursor still reads the records the dataset holds: loading new data gives the
// dataset new records, while its clones keep the old ones.
bool readsSameRecords(const TClientDataSet& aCursor, const TClientDataSet& aDataSet)
{
    const auto mine = aCursor.DataPacketPtr();
    const auto theirs = aDataSet.DataPacketPtr();
    return mine->table() == theirs->table() && mine->sharedFields() == theirs->sharedFields();
}

} // namespace

// Replaces the first run of digit signs in aFormat by the value and keeps the text around it. For
// "#,##0.0# kg" and 1234.5 the run is "#,##0.0#", with at least 1 and at most 2 decimals:
// "1234.50" loses its last zero, gains a comma, and the result is "1,234.5 kg".
QString formatFloatPattern(const QString& aFormat, const Currency& aValue)
{
    static const QRegularExpression number(u"[#0][#0,]*(\\.[0#]+)?"_s);
    const QRegularExpressionMatch m = number.match(aFormat);
    // Without a digit sign there is no place for the value: an empty format shows it plainly, any
    // other format is shown as fixed text.
    if (!m.hasMatch())
        return aFormat.isEmpty() ? aValue.toString() : aFormat;
    const QString pattern = m.captured(0);
    const qsizetype dot = pattern.indexOf(u'.');
    const QString decimalsPart = dot < 0 ? QString() : pattern.mid(dot + 1);
    const int minDecimals = int(decimalsPart.count(u'0'));
    // No more than four decimals are asked for, even if the pattern has more places.
    const int maxDecimals = qMin(4, int(decimalsPart.size()));
    QString text = aValue.toString(maxDecimals);
    // Optional decimals ("#") drop their trailing zeros.
    if (maxDecimals > minDecimals && text.contains(u'.')) {
        qsizetype keep = text.size();
        const qsizetype point = text.indexOf(u'.');
        while (keep > point + 1 + minDecimals && text.at(keep - 1) == u'0')
            --keep;
        // When every decimal was dropped, the point goes too: "0.##" shows "5.00" as "5".
        if (keep == point + 1)
            --keep;
        text.truncate(keep);
    }
    // A comma anywhere in the pattern switches on grouping by three; its position does not matter.
    if (pattern.contains(u',')) {
        // The sign is set aside while the commas go in. Left in place, "-123456" would get one
        // right behind the sign: "-,123,456".
        const bool negative = text.startsWith(u'-');
        QString digits = negative ? text.mid(1) : text;
        const qsizetype point = digits.indexOf(u'.');
        QString whole = point < 0 ? digits : digits.left(point);
        const QString rest = point < 0 ? QString() : digits.mid(point);
        // Works from the right, so an inserted comma does not shift the places still to come:
        // "1234567" gets commas at 4 and then at 1, giving "1,234,567".
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, u',');
        text = (negative ? u"-"_s : QString()) + whole + rest;
    }
    return aFormat.left(m.capturedStart(0)) + text + aFormat.mid(m.capturedEnd(0));
}

TDataSetModel::TDataSetModel(TClientDataSet* aDataSet, QObject* parent)
    : QAbstractTableModel(parent), m_source(aDataSet), m_cursor(std::make_unique<TClientDataSet>())
{
    // m_source is a plain pointer to a dataset the model does not own. The token expires with the
    // dataset, which the pointer itself cannot show.
    if (m_source)
        m_sourceLife = m_source->LifeToken();
    if (m_source && m_source->Active()) {
        // The clone shares the records but has its own position, so painting never moves the
        // dataset's current record.
        m_cursor->CloneCursor(m_source, true);
        applyFilters();
    }
    QList<TGridColumn> columns;
    if (m_source) {
        for (int i = 0; i < m_source->FieldCount(); ++i) {
            const TField* f = m_source->Field(i);
            // The default columns are the dataset's visible fields, editable unless the field is
            // read-only. They come from the dataset and not from the cursor, so they exist even
            // while it is closed.
            if (f->Visible())
                columns.append({f->FieldName(), f->DisplayLabel(), {}, false, !f->ReadOnly()});
        }
    }
    m_columns = columns;
    if (m_source) {
        m_listener = m_source->AddDataListener([this](TClientDataSet&) {
            // setData posts through the cursor with m_resetting on; a reload in the middle of that
            // would reset the view during its own commit.
            if (!m_resetting)
                reload(false);
        });
    }
}

TDataSetModel::~TDataSetModel()
{
    // A dataset destroyed before the model has no listener list left to call, so the token is
    // checked before the pointer is used.
    if (m_source && m_listener >= 0 && !m_sourceLife.expired())
        m_source->RemoveDataListener(m_listener);
}

void TDataSetModel::setColumns(const QList<TGridColumn>& aColumns)
{
    beginResetModel();
    // The order names columns by position: it follows its fields to their new places.
    QList<QString> groupFields;
    // The names are gathered before m_columns is replaced, because the positions only mean
    // something in the old list. A sort on column 3 whose field moves to place 1 becomes a sort on
    // column 1; a field no longer among the columns drops out.
    for (int c : std::as_const(m_groupColumns))
        groupFields.append(m_columns.at(c).fieldName);
    QList<std::pair<QString, Qt::SortOrder>> sortFields;
    for (const SortKey& k : std::as_const(m_sortKeys))
        sortFields.append({m_columns.at(k.column).fieldName, k.order});
    m_columns = aColumns;
    // fieldOf notices only a changed number of columns, so a new list of the same length would
    // keep using the old fields without this.
    m_fields.clear();
    m_groupColumns.clear();
    for (const QString& name : groupFields) {
        if (const int c = columnOf(name); c >= 0)
            m_groupColumns.append(c);
    }
    m_sortKeys.clear();
    for (const auto& [name, order] : sortFields) {
        if (const int c = columnOf(name); c >= 0)
            m_sortKeys.append({c, order});
    }
    endResetModel();
}

// The first match wins, without regard to case; -1 when no column has the field.
int TDataSetModel::columnOf(const QString& aFieldName) const
{
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].fieldName.compare(aFieldName, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

// Returns the cursor's field for a column, or null when the cursor is closed, the column is out of
// range or the cursor lacks the field, as may happen for lookup and calculated ones. The fields
// are looked up by name once and kept by column position, so m_fields must be cleared whenever the
// cursor is cloned again or the columns change.
TField* TDataSetModel::fieldOf(int aColumn) const
{
    if (aColumn < 0 || aColumn >= m_columns.size() || !m_cursor->Active())
        return nullptr;
    if (m_fields.size() != m_columns.size()) {
        m_fields.clear();
        for (const TGridColumn& c : m_columns)
            m_fields.append(m_cursor->FindField(c.fieldName));
    }
    return m_fields.at(aColumn);
}

// Rows count from 0 and RecNo from 1, so row 0 is record 1. Fields read the record the cursor
// stands on, so this has to succeed before any field is read. It is const although it moves the
// cursor.
bool TDataSetModel::moveTo(int aRow) const
{
    if (!m_cursor->Active() || aRow < 0 || aRow >= m_cursor->RecordCount())
        return false;
    // The cells of one row are usually asked for one after another; only the first of them has to
    // move the cursor.
    if (m_cursor->RecNo() != aRow + 1)
        m_cursor->SetRecNo(aRow + 1);
    return true;
}

void TDataSetModel::refresh()
{
    reload(true);
}

// Brings the cursor, filters and totals in line with the dataset inside one model reset. With the
// dataset closed, the cursor is left alone and rowCount reports 0. aRefilter forces the filters to
// be set again even if sourceFilterState sees no change.
void TDataSetModel::reload(bool aRefilter)
{
    beginResetModel();
    if (m_source && m_source->Active()) {
        const bool reloaded = !m_cursor->Active() || !readsSameRecords(*m_cursor, *m_source);
        if (reloaded) {
            // The grid's own filter and sort stay on the new records.
            const bool first = !m_cursor->Active();
            m_cursor->CloneCursor(m_source, true, true);
            // The kept field pointers belong to the cursor as it was before the cloning.
            m_fields.clear();
            // An order chosen while the dataset was closed could not be applied then, so it is
            // applied when the cursor first opens.
            if (first)
                applyOrder();
        }
        // Changes to the records reach the cursor by themselves; a new filter of the dataset
        // does not.
        if (reloaded || aRefilter || sourceFilterState() != m_appliedSourceFilter)
            applyFilters();
        // Totals over the same records remain usable; they are rebuilt only for new records, or
        // when there are none or they are closed.
        if (!m_footers.isEmpty() && (reloaded || !m_totals || !m_totals->Active()))
            rebuildTotals();
    }
    // A changed record can alter a sum even when neither records nor filter were replaced.
    m_scannedSums.reset();
    endResetModel();
}

// Sums up the dataset's filter as one text to compare: options 0, no event and the filter "Qty>0"
// give "0-Qty>0", and an unfiltered dataset gives a null string. Swapping one filter event for
// another leaves the text the same, so such a change needs refresh().
QString TDataSetModel::sourceFilterState() const
{
    if (!m_source || !m_source->Filtered())
        return QString();
    return QString::number(m_source->FilterOptions()) + (m_source->OnFilterRecord ? u'+' : u'-') +
           m_source->Filter();
}

void TDataSetModel::applyFilters()
{
    if (!m_cursor->Active())
        return;
    const bool sourceFiltered = m_source && m_source->Filtered();
    const QString source = sourceFiltered ? m_source->Filter().trimmed() : QString();
    const QString own = m_gridFilter.trimmed();
    QString text = source.isEmpty() ? own : source;
    // The brackets keep each filter whole: "A=1 or B=2" with "C=3" becomes "(A=1 or B=2) and
    // (C=3)". Without them the "and" would bind only to "B=2".
    if (!source.isEmpty() && !own.isEmpty())
        text = u"("_s + source + u") and ("_s + own + u')';
    // The dataset's filter event, asked about the cursor's row; it reads the row it is given.
    const bool event = sourceFiltered && m_source->OnFilterRecord;
    if (event) {
        // Reads the dataset's event at each call instead of copying it, so a later replacement or
        // removal is respected. The life token keeps the handler from touching a dataset that is
        // gone.
        m_cursor->OnFilterRecord = [source = m_source, life = m_sourceLife](TClientDataSet& aRow,
                                                                            bool& aAccept) {
            if (!life.expired() && source->OnFilterRecord)
                source->OnFilterRecord(aRow, aAccept);
        };
    } else {
        m_cursor->OnFilterRecord = nullptr;
    }
    if (sourceFiltered)
        m_cursor->SetFilterOptions(m_cursor->FilterOptions() | m_source->FilterOptions());
    // The filter is off while its text changes and is switched on again last, so no row is judged
    // by a half-set filter. It stays off when there is neither a text nor an event.
    m_cursor->SetFiltered(false);
    m_cursor->SetFilter(text);
    m_cursor->SetFiltered(!text.isEmpty() || event);
    // Recorded last: if setting the filter throws, the old state stays, and a changed dataset
    // filter still counts as new at the next reload.
    m_appliedSourceFilter = sourceFilterState();
}

int TDataSetModel::rowCount(const QModelIndex& parent) const
{
    // The clone can stay open with the old records after the dataset closes, so the dataset's
    // state is checked too. Cells have no children, hence 0 for a valid parent.
    if (parent.isValid() || !m_cursor->Active() || (m_source && !m_source->Active()))
        return 0;
    return m_cursor->RecordCount();
}

int TDataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString TDataSetModel::cellText(int aRow, int aColumn) const
{
    TField* f = fieldOf(aColumn);
    if (!f) {
        // sourceLookupText reads the cursor's current record, so the move has to come first here
        // as well.
        if (!moveTo(aRow))
            return QString();
        return sourceLookupText(aColumn).value_or(QString());
    }
    if (!moveTo(aRow))
        return QString();
    return shownText(*f);
}

// Works out a column the cursor has no field for. The cursor must already stand on the row. No
// value means that the column is neither a lookup nor a calculated column with a display hook; an
// empty string means that it is one of these but has nothing to show, for example because a key is
// null.
std::optional<QString> TDataSetModel::sourceLookupText(int aColumn) const
{
    if (!m_source || m_sourceLife.expired() || aColumn < 0 || aColumn >= m_columns.size() ||
        !m_cursor->Active())
        return std::nullopt;
    const TField* f = m_source->FindField(m_columns.at(aColumn).fieldName);
    // A computed column the cursor does not carry: the window's display hook works it out
    // from the row painted, handed a field of the cursor standing on that row.
    if (f && f->FieldKind() == fkCalculated && f->OnGetText && m_cursor->FieldCount() > 0) {
        QString text;
        f->OnGetText(*m_cursor->Field(0), text, true);
        return text;
    }
    if (!f || f->FieldKind() != fkLookup)
        return std::nullopt;
    TClientDataSet* from = f->LookupDataSet();
    if (!from || !from->Active())
        return QString();
    std::vector<OleVariant> keys;
    // Key fields "A;B" give two values in that order, to match the order of LookupKeyFields. One
    // missing or null key is enough to leave the cell empty.
    for (const QString& name : f->Def().KeyFields.split(u';', Qt::SkipEmptyParts)) {
        const TField* key = m_cursor->FindField(name.trimmed());
        if (!key || key->IsNull())
            return QString();
        keys.push_back(key->Value());
    }
    const OleVariant v = from->Lookup(f->Def().LookupKeyFields, keys, f->Def().LookupResultField);
    return v.isNull() ? QString() : v.toString();
}

QString TDataSetModel::shownText(TField& aField) const
{
    // The window's display hooks sit on the fields of its dataset, not on the cursor's: the
    // hook is given the cursor's field, which stands on the row painted.
    const TField* own =
        m_source && !m_sourceLife.expired() ? m_source->FindField(aField.FieldName()) : nullptr;
    // So does a display format the window set after the cursor was made (after a load).
    if (own && own != &aField && own->Def().DisplayFormat != aField.Def().DisplayFormat)
        aField.SetDisplayFormat(own->Def().DisplayFormat);
    // A hook on the cursor's own field comes first; without any hook the field formats itself.
    if (aField.OnGetText || !own || !own->OnGetText)
        return aField.DisplayText();
    // The hook starts from the plain value, not from the formatted text, so that is what shows if
    // it leaves the text unchanged.
    QString text = aField.AsString();
    own->OnGetText(aField, text, true);
    return text;
}

QVariant TDataSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int column = index.column();
    TField* f = fieldOf(column);
    if (!f) {
        // A column looked up in the window's own dataset: its text, and the row's colours like
        // every other cell of the row.
        const bool coloured = role == Qt::BackgroundRole || role == Qt::ForegroundRole;
        // A column without a cursor field offers only its text and the row's colours, so it has no
        // edit text, check box or alignment.
        if ((role != Qt::DisplayRole && !coloured) || !moveTo(index.row()))
            return {};
        if (coloured)
            return colourOf(column, role);
        const std::optional<QString> looked = sourceLookupText(column);
        return looked ? QVariant(*looked) : QVariant();
    }
    if (!moveTo(index.row()))
        return {};
    const TGridColumn& c = m_columns.at(column);
    switch (role) {
    case Qt::DisplayRole:
        // A check box column gives no text, so the cell shows the box alone and not its number as
        // well.
        return c.checkBox ? QVariant() : QVariant(shownText(*f));
    case Qt::EditRole:
        return f->Text();
    case Qt::CheckStateRole:
        if (!c.checkBox)
            return {};
        // Null counts as unchecked, and any number other than 0 as checked.
        return (!f->IsNull() && f->AsInteger() != 0) ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
        return colourOf(column, role);
    case Qt::TextAlignmentRole:
        switch (f->DataType()) {
        case ftInteger:
        case ftSmallint:
        case ftLargeint:
        case ftFloat:
        case ftCurrency:
        case ftFMTBcd:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
        }
    default:
        return {};
    }
}

// Expects the cursor on the row in question. A row colour hook comes first, and while one is set
// m_cellColor is not asked. Whatever gives no colour falls through to the standard grey for
// columns that are not editable.
QVariant TDataSetModel::colourOf(int aColumn, int aRole) const
{
    if (m_rowColors) {
        const TRowColors& row = rowColors();
        QColor colour = aRole == Qt::BackgroundRole ? row.Background : row.Text;
        for (const TCellColors& cell : row.Cells) {
            if (cell.Column == aColumn) {
                // The entry for the cell replaces the row's colour even when its own is invalid;
                // the cell then gets the standard style and not the row's colour.
                colour = aRole == Qt::BackgroundRole ? cell.Background : cell.Text;
                break;
            }
        }
        if (colour.isValid())
            return QBrush(colour);
    } else if (m_cellColor) {
        if (const std::optional<QColor> colour = m_cellColor(*m_cursor, aColumn, aRole))
            return QBrush(*colour);
    }
    if (aRole == Qt::BackgroundRole && m_standardStyle && !m_columns.at(aColumn).editable)
        return QBrush(kReadOnlyBack);
    return {};
}

// Remembers the colours of one row, so that a row of 20 columns asking for background and text
// calls the hook once instead of 40 times. The memory holds for the same slot, data version and
// paint pass. The reference points into that memory, and the next call may overwrite what it
// shows.
const TDataSetModel::TRowColors& TDataSetModel::rowColors() const
{
    const int slot = m_cursor->CurrentSlot();
    const quint64 version = m_cursor->DataVersion();
    RowMemo& m = m_rowMemo;
    // Outside a grid's painting nothing tells when what the colours read besides the row
    // (settings, the window's state) changes: the row is asked again.
    if (m_paintPass == 0 || slot < 0 || m.slot != slot || m.version != version ||
        m.pass != m_paintPass) {
        m.colors = m_rowColors(*m_cursor);
        m.slot = m_paintPass == 0 ? -1 : slot;
        m.version = version;
        m.pass = m_paintPass;
    }
    return m.colors;
}

bool TDataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int column = index.column();
    if (column < 0 || column >= m_columns.size() || !m_columns.at(column).editable)
        return false;
    // A check state is accepted only for a check box column; apart from that, only the edit role
    // can write.
    const bool check = role == Qt::CheckStateRole && m_columns.at(column).checkBox;
    if (!check && role != Qt::EditRole)
        return false;
    bool changed = false;
    // Mutes the data listener until the record is posted. It has to be switched off again on the
    // failing path too, which is why the exceptions are caught here and not passed on.
    m_resetting = true;
    try {
        TField* f = fieldOf(column);
        if (f && moveTo(index.row())) {
            m_cursor->Edit();
            if (check)
                f->SetAsInteger(value.toInt() == Qt::Checked ? 1 : 0);
            else
                f->SetText(value.toString());
            m_cursor->Post();
            // The muted listener would have cleared these sums through reload, so it is done by
            // hand.
            m_scannedSums.reset();
            changed = true;
        }
    } catch (...) {
        // The view is inside its commit here: the window comes up once the loop is back.
        try {
            // A refused value leaves the cursor in edit state; cancelling gives the record its old
            // value back before another row is read.
            if (m_cursor->State() == dsEdit || m_cursor->State() == dsInsert)
                m_cursor->Cancel();
        } catch (...) {
            // The first failure is the one reported below; a failing cancel adds nothing to it.
        }
        reportWindowExceptionLater(this, std::current_exception(), u"TDataSetModel::setData"_s);
    }
    m_resetting = false;
    if (changed)
        emit dataChanged(index, index);
    return changed;
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns.at(section).caption;
    if (role == Qt::ForegroundRole && m_standardStyle && m_columns.at(section).editable)
        return QBrush(kEditableCaption);
    return {};
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const TGridColumn& c = m_columns.at(index.column());
    // A check box is toggled in place, so its column gets no text editor; every other editable
    // column does.
    if (c.checkBox && c.editable)
        f |= Qt::ItemIsUserCheckable;
    else if (c.editable)
        f |= Qt::ItemIsEditable;
    return f;
}

// Replaces the sort keys and keeps the grouping. A negative aColumn removes the sort.
void TDataSetModel::sortBy(int aColumn, Qt::SortOrder aOrder)
{
    setOrder(m_groupColumns, aColumn >= 0 ? QList<SortKey>{{aColumn, aOrder}} : QList<SortKey>());
}

void TDataSetModel::setOrder(const QList<int>& aGroupColumns, const QList<SortKey>& aSortKeys)
{
    beginResetModel();
    // Kept while the dataset is closed too: the order applies once rows are there.
    auto isColumn = [this](int c) { return c >= 0 && c < m_columns.size(); };
    // Unknown columns and repetitions are dropped and the first mention wins: column 2 ascending
    // followed by column 2 descending stays ascending.
    m_groupColumns.clear();
    for (int c : aGroupColumns) {
        if (isColumn(c) && !m_groupColumns.contains(c))
            m_groupColumns.append(c);
    }
    m_sortKeys.clear();
    for (const SortKey& k : aSortKeys) {
        const bool known = std::any_of(m_sortKeys.cbegin(), m_sortKeys.cend(),
                                       [&](const SortKey& s) { return s.column == k.column; });
        if (isColumn(k.column) && !known)
            m_sortKeys.append(k);
    }
    applyOrder();
    endResetModel();
}

// Builds one index with the group columns first, so that the rows of a group stay together, and
// the other sort keys after them. With group column 1 and keys 3 descending, 1 descending, the
// fields are those of 1 and then 3, both descending.
void TDataSetModel::applyOrder()
{
    if (!m_cursor->Active())
        return;
    QStringList fields;
    QStringList descending;
    auto add = [&](int column, Qt::SortOrder order) {
        const TField* f = fieldOf(column);
        // The index lives on the cursor, so a column it has no field for cannot take part in the
        // order.
        if (!f)
            return;
        const QString name = f->FieldName();
        fields.append(name);
        if (order == Qt::DescendingOrder)
            descending.append(name);
    };
    for (int c : m_groupColumns) {
        const auto key = std::find_if(m_sortKeys.cbegin(), m_sortKeys.cend(),
                                      [&](const SortKey& s) { return s.column == c; });
        // A sort key on a group column only sets the direction of that group; without one the
        // group ascends.
        add(c, key == m_sortKeys.cend() ? Qt::AscendingOrder : key->order);
    }
    for (const SortKey& k : m_sortKeys) {
        if (!m_groupColumns.contains(k.column))
            add(k.column, k.order);
    }
    // With nothing to sort by, clearing the index brings back the records' own order.
    if (fields.isEmpty()) {
        m_cursor->SetIndexFieldNames(QString());
        return;
    }
    m_cursor->AddIndex(u"GridSort"_s, fields.join(u';'), 0, descending.join(u';'));
    m_cursor->SetIndexName(u"GridSort"_s);
}

void TDataSetModel::setFilterText(const QString& aFilter)
{
    beginResetModel();
    m_scannedSums.reset();
    m_gridFilter = aFilter;
    try {
        applyFilters();
    } catch (...) {
        // A filter the dataset rejects is forgotten and the dataset's own filter is set again, so
        // the grid goes on showing rows without a filter of its own.
        m_gridFilter.clear();
        try {
            applyFilters();
        } catch (...) {
            // The dataset's own filter was read before; the error raised is the grid's.
        }
        // The reset has to be closed before the error leaves, or the views would wait for its end.
        endResetModel();
        throw;
    }
    endResetModel();
}

void TDataSetModel::setRowColor(std::function<std::optional<QColor>(TClientDataSet&)> aBackground,
                                const QColor& aText)
{
    // Fits a colour per row into the hook per cell by ignoring the column. aText applies to every
    // row, including those for which aBackground gives no colour.
    setCellColor([background = std::move(aBackground), aText](TClientDataSet& aRow, int,
                                                              int aRole) -> std::optional<QColor> {
        if (aRole == Qt::BackgroundRole)
            return background(aRow);
        if (aRole == Qt::ForegroundRole)
            return aText;
        return std::nullopt;
    });
}

void TDataSetModel::setFooters(const QList<TGridFooter>& aFooters)
{
    m_footers = aFooters;
    rebuildTotals();
}

// Prepares one aggregate field per sum footer on a separate clone of the dataset, so that
// unfiltered sums need no scan. names and m_totalFields have one entry per footer, at the same
// position as in m_footers, with an empty name or a null for a footer that has no aggregate.
void TDataSetModel::rebuildTotals()
{
    m_totals.reset();
    // These pointers lead into the clone just destroyed, so both are always dropped together.
    m_totalFields.clear();
    m_scannedSums.reset();
    auto totals = std::make_unique<TClientDataSet>(u"GridTotals"_s);
    QStringList names;
    for (qsizetype i = 0; i < m_footers.size(); ++i) {
        const TGridFooter& footer = m_footers.at(i);
        const TField* f = m_source && footer.kind == TGridFooter::Sum
                              ? m_source->FindField(footer.fieldName)
                              : nullptr;
        // Only a stored field can be summed by an aggregate. Sums over other fields are left to
        // the scan in footerSum.
        if (!f || !f->Def().isStored()) {
            names.append(QString());
            continue;
        }
        // Two footers may sum the same field, which can be added only once.
        if (!totals->FindField(f->FieldName()))
            totals->AddField(f->Def());
        TFieldDef sum;
        // The footer's position makes the name unique: sums at places 0 and 2 become GridFooter0
        // and GridFooter2, even when both are over one field.
        sum.Name = u"GridFooter%1"_s.arg(i);
        sum.FieldKind = fkAggregate;
        sum.DataType = ftCurrency;
        sum.Expression = u"Sum(%1)"_s.arg(f->FieldName());
        totals->AddField(sum);
        names.append(sum.Name);
    }
    const bool any = std::any_of(names.cbegin(), names.cend(),
                                 [](const QString& n) { return !n.isEmpty(); });
    // Without a dataset every name is empty, so the first test ends the method before m_source is
    // used.
    if (!any || !m_source->Active())
        return;
    totals->SetAggregatesActive(true);
    totals->CloneCursor(m_source, true);
    for (const QString& name : names)
        m_totalFields.append(name.isEmpty() ? nullptr : totals->FindField(name));
    // Handing over the pointer does not move the clone itself, so the field pointers collected
    // above stay valid.
    m_totals = std::move(totals);
}

// aFooter is a position in m_footers. The aggregates cover all records of their clone, so they fit
// only while the cursor is unfiltered; with a filter on, the shown rows are added up instead. A
// null aggregate, as over no rows, counts as 0.
Currency TDataSetModel::footerSum(int aFooter) const
{
    if (!m_cursor->Filtered()) {
        if (const TField* sum = m_totalFields.value(aFooter))
            return sum->IsNull() ? Currency() : sum->AsCurrency();
    }
    // The scan is kept until an edit, reload, new grid filter or new footers clear it, so drawing
    // several footers costs one pass. It leaves the cursor on the last row, which does no harm
    // because readers call moveTo first.
    if (!m_scannedSums) {
        // One pass over the shown rows for every footer at once.
        QList<TField*> fields;
        for (const TGridFooter& footer : m_footers)
            fields.append(footer.kind == TGridFooter::Sum && m_cursor->Active()
                              ? m_cursor->FindField(footer.fieldName)
                              : nullptr);
        QList<Currency> sums(m_footers.size());
        const int rows = rowCount();
        for (int r = 0; r < rows; ++r) {
            moveTo(r);
            for (qsizetype i = 0; i < fields.size(); ++i) {
                // Null cells are skipped: 2.50, null and 4 add up to 6.50.
                if (fields[i] && !fields[i]->IsNull())
                    sums[i] += fields[i]->AsCurrency();
            }
        }
        m_scannedSums = sums;
    }
    return m_scannedSums->value(aFooter);
}

bool TDataSetModel::hasFooter(int aColumn) const
{
    if (aColumn < 0 || aColumn >= m_columns.size())
        return false;
    const QString& name = m_columns.at(aColumn).fieldName;
    return std::any_of(m_footers.cbegin(), m_footers.cend(), [&](const TGridFooter& footer) {
        return footer.fieldName.compare(name, Qt::CaseInsensitive) == 0;
    });
}

// The first footer naming the column's field decides. A text footer shows its format as it stands;
// a count takes the rows left by the filters, so 1234 rows with "#,##0" give "1,234"; a sum comes
// from footerSum.
QString TDataSetModel::footerText(int aColumn) const
{
    if (aColumn < 0 || aColumn >= m_columns.size())
        return QString();
    const QString& name = m_columns.at(aColumn).fieldName;
    for (qsizetype i = 0; i < m_footers.size(); ++i) {
        const TGridFooter& footer = m_footers.at(i);
        if (footer.fieldName.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (footer.kind == TGridFooter::Text)
            return footer.format;
        if (footer.kind == TGridFooter::Count)
            return formatFloatPattern(footer.format.isEmpty() ? u"0"_s : footer.format,
                                      Currency(rowCount()));
        return formatFloatPattern(footer.format, footerSum(int(i)));
    }
    return QString();
}

// Makes tab-separated text with a line of captions first and a line end after every line, the last
// included. The rows are positions in the grid's current order. A column out of range yields an
// empty caption and empty cells, so the columns stay aligned.
QString TDataSetModel::rowsText(const QList<int>& aRows, const QList<int>& aColumns) const
{
    QStringList captions;
    for (int c : aColumns)
        captions.append(m_columns.value(c).caption);
    QString text = captions.join(u'\t') + u"\r\n"_s;
    for (int r : aRows) {
        QStringList cells;
        for (int c : aColumns) {
            // A check box column has no display text in the grid, so its stored value is written,
            // without display hooks or formats.
            if (m_columns.value(c).checkBox) {
                TField* f = fieldOf(c);
                cells.append(f && moveTo(r) ? f->AsString() : QString());
            } else {
                cells.append(cellText(r, c));
            }
        }
        text += cells.join(u'\t') + u"\r\n"_s;
    }
    return text;
}
