/*
 * Shows a dataset's rows in a grid that is edited cell by cell and passes each entry to callbacks
 * set by the owner. A delegate per editable column builds the editor, fills it from the shown text
 * and sends the result to commitCell, which turns the grid row into its F_AUTOID key and calls
 * commit. The buttons take the same route through append and remove, then redisplay the rows; a
 * callback left unset makes its action do nothing. Key 0 stands for no row throughout. Searched
 * lists paint their popup entries with the typed part marked.
 */
#include "GoodsRowsPanel.h"

#include "GuardedConnect.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The entries of a searched list: the text the user typed is marked in each entry.
class TMatchDelegate : public QStyledItemDelegate
{
public:
    TMatchDelegate(QCompleter* aCompleter, QObject* aParent)
        : QStyledItemDelegate(aParent), m_completer(aCompleter)
    {
    }
    void paint(QPainter* aPainter, const QStyleOptionViewItem& aOption,
               const QModelIndex& aIndex) const override
    {
        // The copy is needed because initStyleOption fills in the text and the code below clears
        // it; the base class gets the untouched aOption and does its own filling.
        QStyleOptionViewItem option = aOption;
        initStyleOption(&option, aIndex);
        const QString text = option.text;
        const auto [start, length] = TGoodsRowsPanel::MatchIn(
            text, m_completer ? m_completer->completionPrefix() : QString());
        if (start < 0) {
            QStyledItemDelegate::paint(aPainter, aOption, aIndex);
            return;
        }
        // The row's background as usual, then the text with the match on the highlight colour.
        option.text.clear();
        // With its text emptied, the style draws only the rest of the item, such as background and
        // selection, so the text is not painted twice.
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &option, aPainter, widget);
        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &option, widget)
                               .adjusted(2, 0, -2, 0);
        const QFontMetrics metrics(option.font);
        const bool selected = option.state & QStyle::State_Selected;
        const QColor ink =
            option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        aPainter->save();
        // The pieces are drawn at full width without eliding, so the clip keeps a long entry
        // inside its text area.
        aPainter->setClipRect(area);
        int x = area.left();
        // Each call moves x on by the width it drew, so the pieces must be drawn from left to
        // right.
        const auto piece = [&](const QString& aPiece, bool aMatch) {
            const int width = metrics.horizontalAdvance(aPiece);
            const QRect box(x, area.top(), width, area.height());
            if (aMatch) {
                aPainter->fillRect(box.adjusted(0, 2, 0, -2), QColor(0xFF, 0xE0, 0x66));
                aPainter->setPen(Qt::black);
            } else {
                aPainter->setPen(ink);
            }
            aPainter->drawText(box, Qt::AlignVCenter | Qt::AlignLeft, aPiece);
            x += width;
        };
        // For "Head chef" with "CH" typed, MatchIn gives start 5 and length 2, so the pieces are
        // "Head ", "ch" and "ef", in the entry's own case.
        piece(text.left(start), false);
        piece(text.mid(start, length), true);
        piece(text.mid(start + length), false);
        aPainter->restore();
    }

private:
    // Becomes null when the completer is destroyed; paint then takes the prefix as empty and draws
    // the entry plainly.
    QPointer<QCompleter> m_completer;
};

// A cell typed into, or chosen from its list: the text (or the chosen value) goes to the
// panel's commit, which hands it to the window's logic.
class TCellDelegate : public QStyledItemDelegate
{
public:
    using Commit = std::function<void(int aRow, const QString& aText)>;
    TCellDelegate(QList<std::pair<QString, QString>> aChoices, bool aSearch, Commit aCommit,
                  QObject* aParent)
        : QStyledItemDelegate(aParent), m_choices(std::move(aChoices)), m_search(aSearch),
          m_commit(std::move(aCommit))
    {
    }

    QWidget* createEditor(QWidget* aParent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override
    {
        // A column without choices is free text; the other functions tell the editors apart again
        // by casting to QComboBox and asking isEditable.
        if (m_choices.isEmpty()) {
            auto* edit = new QLineEdit(aParent);
            edit->setFrame(false);
            return edit;
        }
        auto* box = new QComboBox(aParent);
        for (const auto& [text, value] : m_choices)
            box->addItem(text, value);
        if (m_search) {
            // This has to precede setCompleter, since a combo box takes a completer only once it
            // has a line edit. NoInsert keeps typed text from becoming a new entry.
            box->setEditable(true);
            box->setInsertPolicy(QComboBox::NoInsert);
            // The completer belongs to the box and so goes with the editor when the cell is
            // closed.
            auto* completer = new QCompleter(box->model(), box);
            completer->setCaseSensitivity(Qt::CaseInsensitive);
            completer->setFilterMode(Qt::MatchContains);
            completer->setCompletionMode(QCompleter::PopupCompletion);
            completer->popup()->setItemDelegate(new TMatchDelegate(completer, completer->popup()));
            box->setCompleter(completer);
        }
        return box;
    }
    void setEditorData(QWidget* aEditor, const QModelIndex& aIndex) const override
    {
        // What the cell shows: a headship by its name, a time as hh:mm:ss.
        const QString shown = aIndex.data(Qt::DisplayRole).toString();
        if (auto* box = qobject_cast<QComboBox*>(aEditor); box && box->isEditable()) {
            // What is typed replaces what the cell shows; left as it is, nothing changes.
            box->setCurrentIndex(-1);
            box->setEditText(shown);
            box->lineEdit()->selectAll();
            return;
        }
        // A fixed list cannot show a text outside its entries, so it falls back to the first one.
        if (auto* box = qobject_cast<QComboBox*>(aEditor)) {
            const int at = box->findText(shown);
            box->setCurrentIndex(at >= 0 ? at : 0);
            return;
        }
        static_cast<QLineEdit*>(aEditor)->setText(shown);
    }
    void setModelData(QWidget* aEditor, QAbstractItemModel*,
                      const QModelIndex& aIndex) const override
    {
        // findText compares the whole text and its case by default, so a mere part of an entry is
        // not accepted. An emptied field passes this test and is committed as an empty value.
        const auto* box = qobject_cast<QComboBox*>(aEditor);
        if (box && box->isEditable() && !box->currentText().isEmpty() &&
            box->findText(box->currentText()) < 0)
            return; // typed text that names no entry: the cell keeps what it had
        // For a list the value behind the entry is committed, not its text; where two entries
        // share a text, the first one's value counts.
        QString value;
        if (!box)
            value = static_cast<QLineEdit*>(aEditor)->text();
        else if (!box->isEditable())
            value = box->currentData().toString();
        else if (!box->currentText().isEmpty())
            value = box->itemData(box->findText(box->currentText())).toString();
        // Only free text is compared with what the cell showed, so opening and leaving such a cell
        // commits nothing, while a list commits its entry even if it is unchanged.
        if (!box && value == aIndex.data(Qt::DisplayRole).toString())
            return;
        // An exception must not travel back through Qt's event handling, so it is captured here,
        // while it is still current, and reported later.
        try {
            m_commit(aIndex.row(), value);
        } catch (...) {
            // The view is inside its commit: the window comes up once the loop is back.
            reportWindowExceptionLater(const_cast<TCellDelegate*>(this), std::current_exception(),
                                       u"TGoodsEdiTForm.GridEditValueChanged"_s);
        }
    }

private:
    QList<std::pair<QString, QString>> m_choices;
    bool m_search = false;
    Commit m_commit;
};

} // namespace

TGoodsRowsPanel::TGoodsRowsPanel(QWidget* aParent, TClientDataSet* aRows,
                                 const QList<TColumn>& aColumns, const QString& aName)
    : QWidget(aParent), m_columns(aColumns)
{
    setObjectName(aName);
    grid = new TDataSetGrid(aRows, this);
    grid->setObjectName(aName + u"Grid"_s);
    QList<TGridColumn> columns;
    for (const TColumn& c : aColumns)
        columns.append({c.field, c.caption, {}, false, c.editable});
    grid->model()->setColumns(columns);
    grid->model()->setStandardStyle(true);
    QTableView* view = grid->view();
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The filter sees keys sent to the view itself; while a cell editor has the focus, its keys go
    // to the editor instead.
    view->installEventFilter(this);
    // The column number c serves the grid and m_columns alike, so both must keep the same order.
    for (int c = 0; c < aColumns.size(); ++c)
        if (aColumns.at(c).editable)
            view->setItemDelegateForColumn(
                c, new TCellDelegate(
                       aColumns.at(c).choices, aColumns.at(c).search,
                       [this, c](int aRow, const QString& aText) { commitCell(aRow, c, aText); },
                       view));

    btnAppend = new QPushButton(u"+"_s, this);
    btnAppend->setObjectName(aName + u"Append"_s);
    btnDelete = new QPushButton(u"-"_s, this);
    btnDelete->setObjectName(aName + u"Delete"_s);
    for (QPushButton* b : {btnAppend, btnDelete}) {
        // In a dialog an auto-default button would be pressed by Enter.
        b->setAutoDefault(false);
        b->setFixedWidth(36);
    }
    m_buttons = new QHBoxLayout;
    m_buttons->addWidget(btnAppend);
    m_buttons->addWidget(btnDelete);
    m_buttons->addStretch(1);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    root->addLayout(m_buttons);
    root->addWidget(grid, 1);

    // append answers the new row's key, which Refresh uses to make that row current; with 0 the
    // rows are just shown afresh.
    guardedConnect(btnAppend, &QPushButton::clicked, this, [this] {
        if (append)
            Refresh(append());
    });
    guardedConnect(btnDelete, &QPushButton::clicked, this, [this] {
        if (const int key = CurrentKey(); key != 0 && remove) {
            remove(key);
            Refresh();
        }
    });
}

TGoodsRowsPanel::~TGoodsRowsPanel() = default;

std::pair<int, int> TGoodsRowsPanel::MatchIn(const QString& aText, const QString& aTyped)
{
    // indexOf finds an empty string at position 0, so an empty prefix is answered beforehand as no
    // match.
    if (aTyped.isEmpty())
        return {-1, 0};
    const int at = aText.indexOf(aTyped, 0, Qt::CaseInsensitive);
    return {at, at < 0 ? 0 : int(aTyped.size())};
}

void TGoodsRowsPanel::AddButton(QPushButton* aButton)
{
    aButton->setParent(this);
    aButton->setAutoDefault(false);
    // The stretch stays last: with two buttons and the stretch the count is 3, so the new button
    // goes in at 2, and later ones follow in the order added.
    m_buttons->insertWidget(m_buttons->count() - 1, aButton);
}

int TGoodsRowsPanel::keyAt(int aRow) const
{
    // Moves the model's own cursor to the row as a side effect. The answer is 0 for a row out of
    // range, a closed dataset, or a missing or null F_AUTOID; negative keys count as rows.
    TClientDataSet& shown = grid->model()->cursor();
    if (!shown.Active() || aRow < 0 || aRow >= shown.RecordCount())
        return 0;
    // Grid rows start at 0 and record numbers at 1.
    shown.SetRecNo(aRow + 1);
    const TField* key = shown.FindField(u"F_AUTOID");
    return key && !key->IsNull() ? key->AsInteger() : 0;
}

int TGoodsRowsPanel::CurrentKey() const
{
    // Without a current cell the row is -1, which keyAt answers with 0.
    return keyAt(grid->view()->currentIndex().row());
}

void TGoodsRowsPanel::commitCell(int aRow, int aColumn, const QString& aText)
{
    const int key = keyAt(aRow);
    if (key != 0 && commit)
        commit(key, m_columns.at(aColumn).field, aText);
}

void TGoodsRowsPanel::TypeCell(int aRow, const QString& aField, const QString& aText)
{
    // This goes past the delegate, so for a list column aText has to be the value, not the shown
    // text. An unknown field does nothing.
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns.at(c).field == aField)
            commitCell(aRow, c, aText);
}

void TGoodsRowsPanel::Refresh(int aKey)
{
    grid->model()->refresh();
    if (aKey == 0)
        return;
    TClientDataSet& shown = grid->model()->cursor();
    for (int r = 0; r < shown.RecordCount(); ++r) {
        // Rows are found by key because their positions may have changed with the refresh.
        if (keyAt(r) != aKey)
            continue;
        // The current cell goes to the first editable column, so the user can type at once: if
        // column 0 is read-only and column 1 is not, it is 1.
        int first = 0;
        while (first < m_columns.size() && !m_columns.at(first).editable)
            ++first;
        grid->view()->setCurrentIndex(grid->model()->index(r, first));
        grid->view()->setFocus();
        return;
    }
}

bool TGoodsRowsPanel::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // Enter in the grid types into the current cell; it never moves on to the next control.
    if (aWatched == grid->view() && aEvent->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(aEvent);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const QModelIndex at = grid->view()->currentIndex();
            // The view would refuse to edit a read-only cell, so it is not asked to.
            if (at.isValid() && (grid->model()->flags(at) & Qt::ItemIsEditable))
                grid->view()->edit(at);
            // Enter is consumed even when no editor was opened, so it does not reach the window's
            // default handling.
            return true;
        }
    }
    return QWidget::eventFilter(aWatched, aEvent);
}
