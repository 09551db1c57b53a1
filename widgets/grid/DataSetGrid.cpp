/*
 * Stacks a band strip, a table view and a footer strip over one TDataSetModel and keeps them in
 * step. The strips store no texts or positions: at each paint they read the view's header and the
 * model, so header changes and model signals only have to trigger a repaint. A click on a caption
 * goes to the model's sortBy, and the reset that follows comes back through updateStrips. The
 * model counts columns by logical index while strips and visibleColumns walk them in visual order,
 * so each walk translates with logicalIndex. Rows shown here belong to the model's own cursor, and
 * gotoCurrentRow carries a position over to the dataset.
 */
#include "DataSetGrid.h"

#include "GuardedConnect.h"

#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TGridStrip::TGridStrip(Kind aKind, QTableView* aView, QWidget* parent)
    : QWidget(parent), m_kind(aKind), m_view(aView)
{
    setObjectName(aKind == Bands ? u"bands"_s : u"footers"_s);
    setFixedHeight(fontMetrics().height() + 8);
    QHeaderView* header = aView->horizontalHeader();
    // Cell positions are taken from the header at paint time, so a section resized or moved, or a
    // sideways scroll, leaves the strip out of line until it is repainted.
    auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(aView->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

QStringList TGridStrip::texts() const
{
    auto* model = qobject_cast<TDataSetModel*>(m_view->model());
    QStringList result;
    if (!model)
        return result;
    const QHeaderView* header = m_view->horizontalHeader();
    QString lastBand;
    for (int v = 0; v < header->count(); ++v) {
        const int logical = header->logicalIndex(v);
        if (header->isSectionHidden(logical))
            continue;
        if (m_kind == Footers) {
            result.append(model->footerText(logical));
        } else {
            const QString band = model->columns().at(logical).band;
            // The isEmpty test lets a first column without a band add its empty text, which would
            // otherwise equal the initial lastBand and be lost. Visible bands A, A, none, B give
            // A, an empty text and B. Hidden columns are skipped earlier, so they never split a
            // band.
            if (result.isEmpty() || band != lastBand)
                result.append(band);
            lastBand = band;
        }
    }
    return result;
}

void TGridStrip::paintEvent(QPaintEvent*)
{
    auto* model = qobject_cast<TDataSetModel*>(m_view->model());
    if (!model)
        return;
    QPainter p(this);
    p.fillRect(rect(), palette().button());
    const QHeaderView* header = m_view->horizontalHeader();
    // Section positions count from the header's viewport, which starts inside the view's frame and
    // to the right of the vertical header; the strip starts at the outer edge and must add both.
    const int offset = m_view->verticalHeader()->isVisible() ? m_view->verticalHeader()->width() : 0;
    const int x0 = m_view->frameWidth() + offset;
    p.setPen(palette().color(QPalette::Mid));
    int v = 0;
    while (v < header->count()) {
        const int logical = header->logicalIndex(v);
        if (header->isSectionHidden(logical)) {
            ++v;
            continue;
        }
        // This position already includes the horizontal scrolling, so it is negative for a column
        // scrolled out to the left.
        int left = header->sectionViewportPosition(logical);
        int width = header->sectionSize(logical);
        QString text;
        if (m_kind == Footers) {
            text = model->footerText(logical);
            ++v;
        } else {
            const QString band = model->columns().at(logical).band;
            text = band;
            ++v;
            // Joins the following visible columns of the same band into one cell. Widths 80 and 60
            // with a hidden column between them give one cell of 140. The loop stops with v on the
            // first column of another band, where the outer loop goes on.
            while (v < header->count()) {
                const int next = header->logicalIndex(v);
                if (header->isSectionHidden(next)) {
                    ++v;
                    continue;
                }
                if (model->columns().at(next).band != band)
                    break;
                width += header->sectionSize(next);
                ++v;
            }
        }
        // drawRect with a thin pen draws one pixel beyond the given height, so the bottom line
        // needs height() - 1 to stay inside the strip. Neighbouring cells share their vertical
        // line for the same reason.
        const QRect cell(x0 + left, 0, width, height() - 1);
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(cell);
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(cell.adjusted(4, 0, -4, 0),
                   (m_kind == Footers ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter, text);
    }
}

namespace {

// Tells the model when its table paints, so that a row's colours are decided once per painting.
class TPaintPassFilter : public QObject
{
public:
    TPaintPassFilter(TDataSetModel* aModel, QObject* parent) : QObject(parent), m_model(aModel) {}
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override
    {
        // An event filter runs before the watched widget handles the event, so the model knows of
        // the new pass before the first cell asks for a colour. The base call returns false and
        // the painting goes ahead.
        if (aEvent->type() == QEvent::Paint)
            m_model->beginPaint();
        return QObject::eventFilter(aWatched, aEvent);
    }

private:
    TDataSetModel* m_model;
};

} // namespace

namespace data_set_grid {
namespace {

// The grid's cells measured once per text: a view widening its columns to their contents
// measures up to a thousand rows of every column, and a report's columns repeat their texts
// (shops, items, workers, flags) from row to row, each measure a text layout. A size is a
// function of the option the view gives and of the cell's text, check box and alignment; a
// cell with a size, font or icon of its own is measured every time.
class TMeasuredTextsDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QVariant display = index.data(Qt::DisplayRole);
        // A value that is not a string is formatted by the base delegate with the option's locale,
        // which the key does not hold, so it is not kept.
        if ((display.isValid() && display.typeId() != QMetaType::QString) ||
            index.data(Qt::SizeHintRole).isValid() || index.data(Qt::FontRole).isValid() ||
            index.data(Qt::DecorationRole).isValid())
            return QStyledItemDelegate::sizeHint(option, index);
        const QWidget* widget = option.widget;
        // A text is shown as the base delegate decides it (a valid, non-null value).
        const bool hasDisplay = display.isValid() && !display.isNull();
        // Whatever can change the measured size has to be part of the key; a property left out
        // would give one cell the size of another. hasDisplay keeps a null value apart from an
        // empty text, since only the latter is laid out as a text.
        Key key{hasDisplay ? display.toString() : QString(),
                option.font.key(),
                widget ? widget->style() : nullptr,
                option.rect.size(),
                option.decorationSize,
                int(option.features),
                int(option.decorationPosition),
                int(option.displayAlignment),
                index.data(Qt::TextAlignmentRole).toInt(),
                hasDisplay,
                index.data(Qt::CheckStateRole).isValid()};
        const auto found = m_sizes.constFind(key);
        if (found != m_sizes.cend())
            return *found;
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        // At the limit the whole table is dropped instead of single entries; the cost is only that
        // later texts are measured again.
        if (m_sizes.size() >= kMostSizes)
            m_sizes.clear();
        m_sizes.insert(std::move(key), size);
        return size;
    }

private:
    static constexpr qsizetype kMostSizes = 20000;
    struct Key
    {
        QString text, font;
        const QStyle* style;
        QSize rect, decoration;
        int features, decorationPosition, displayAlignment, alignment;
        bool hasDisplay, hasCheck;
        bool operator==(const Key&) const = default;
    };
    // Only some members are hashed, while operator== compares all of them. Keys that differ in an
    // unhashed member, such as the style, share a hash value but are still told apart.
    friend size_t qHash(const Key& k, size_t seed = 0)
    {
        return qHashMulti(seed, k.text, k.font, k.features, k.alignment, k.hasCheck, k.rect.width(),
                          k.rect.height());
    }
    mutable QHash<Key, QSize> m_sizes;
};

} // namespace
} // namespace data_set_grid

TDataSetGrid::TDataSetGrid(TClientDataSet* aDataSet, QWidget* parent)
    : QWidget(parent), m_model(new TDataSetModel(aDataSet, this)), m_view(new QTableView(this))
{
    m_view->setObjectName(u"DBView"_s);
    m_view->setModel(m_model);
    // setItemDelegate does not take ownership, so the view is given as the parent and deletes the
    // delegate.
    m_view->setItemDelegate(new data_set_grid::TMeasuredTextsDelegate(m_view));
    // The cells are painted on the viewport, so the filter has to sit there and not on the view.
    m_view->viewport()->installEventFilter(new TPaintPassFilter(m_model, m_view));
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The view's own sorting would call the model's sort(); here the click handler below calls
    // sortBy instead.
    m_view->setSortingEnabled(false);
    m_view->horizontalHeader()->setSectionsMovable(true);
    m_view->horizontalHeader()->setSectionsClickable(true);
    m_view->horizontalHeader()->setSortIndicatorShown(true);
    m_view->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_view->verticalHeader()->hide();
    guardedConnect(m_view->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int logical) {
        // A click on the ascending sort column turns it descending; any other click sorts
        // ascending. Three clicks on one caption give ascending, descending, ascending.
        const Qt::SortOrder order =
            m_model->sortColumn() == logical && m_model->sortOrder() == Qt::AscendingOrder
                ? Qt::DescendingOrder
                : Qt::AscendingOrder;
        m_model->sortBy(logical, order);
        m_view->horizontalHeader()->setSortIndicator(logical, order);
    });
    m_bands = new TGridStrip(TGridStrip::Bands, m_view, this);
    m_footers = new TGridStrip(TGridStrip::Footers, m_view, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bands);
    layout->addWidget(m_view);
    layout->addWidget(m_footers);
    connect(m_model, &QAbstractItemModel::modelReset, this, &TDataSetGrid::updateStrips);
    // A cell edited through the model raises dataChanged without a reset, and the edit may alter a
    // sum.
    connect(m_model, &QAbstractItemModel::dataChanged, m_footers, qOverload<>(&QWidget::update));
    updateStrips();
}

// Runs after each model reset. TDataSetModel::setFooters emits no signal, so whoever sets footers
// afterwards has to call this for the footer strip to appear.
void TDataSetGrid::updateStrips()
{
    bool hasBands = false;
    for (const TGridColumn& c : m_model->columns())
        hasBands = hasBands || !c.band.isEmpty();
    bool hasFooters = false;
    for (int c = 0; c < m_model->columnCount(); ++c)
        hasFooters = hasFooters || m_model->hasFooter(c);
    m_bands->setVisible(hasBands);
    m_footers->setVisible(hasFooters);
    m_bands->update();
    m_footers->update();
}

void TDataSetGrid::setPopupMenu(QMenu* aMenu)
{
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu belongs to someone else and may be deleted before the grid; the QPointer then turns
    // null and the click does nothing.
    QPointer<QMenu> menu(aMenu);
    guardedConnect(m_view, &QWidget::customContextMenuRequested, this,
                   [this, menu](const QPoint& at) {
                       if (menu)
                           menu->popup(m_view->viewport()->mapToGlobal(at));
                   });
}

bool TDataSetGrid::gotoCurrentRow()
{
    const QModelIndex current = m_view->currentIndex();
    TClientDataSet& shown = m_model->cursor();
    TClientDataSet* data = m_model->DataSet();
    // Also refuses a closed dataset or cursor, and a current index that lies beyond the rows now
    // shown.
    if (!current.isValid() || !data || !shown.Active() || current.row() >= shown.RecordCount())
        return false;
    // Grid row 4 is record 5 of the cursor. That number means nothing in the dataset, whose sort
    // and filter may differ, so a bookmark carries the position across.
    shown.SetRecNo(current.row() + 1);
    const TBookmark at = shown.GetBookmark();
    if (!data->BookmarkValid(at))
        return false;
    data->GotoBookmark(at);
    return true;
}

QList<int> TDataSetGrid::selectedRows() const
{
    QList<int> rows;
    const QModelIndexList selected = m_view->selectionModel()->selectedRows();
    for (const QModelIndex& i : selected)
        rows.append(i.row());
    // The selection model lists rows in no promised order, so they are sorted for callers that
    // copy or process them from top to bottom.
    std::sort(rows.begin(), rows.end());
    if (rows.isEmpty() && m_view->currentIndex().isValid())
        rows.append(m_view->currentIndex().row());
    return rows;
}

// Gives logical indexes: of columns 0, 1, 2, with 2 dragged to the front and 1 hidden, the result
// is 2, 0.
QList<int> TDataSetGrid::visibleColumns() const
{
    QList<int> columns;
    const QHeaderView* header = m_view->horizontalHeader();
    for (int v = 0; v < header->count(); ++v) {
        const int logical = header->logicalIndex(v);
        if (!header->isSectionHidden(logical))
            columns.append(logical);
    }
    return columns;
}
