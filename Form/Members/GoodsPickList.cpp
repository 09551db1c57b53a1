/*
 * Drives a grid from the typing, key and focus events of one line edit, so the focus can stay in
 * that edit while the list is used. The dataset's filter callback reads the edit's text when it
 * runs, so typing has only to switch the filter and refresh the model. Each way of choosing a row
 * asks CurrentId for the item and hands the id to a callback, which the owner may leave unset.
 */
#include "GoodsPickList.h"

#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

using namespace Qt::StringLiterals;

// The line edit is the QObject parent, so this object is deleted together with it.
TGoodsPickList::TGoodsPickList(QLineEdit* aField, TClientDataSet* aItems, QWidget* aListParent)
    : QObject(aField), m_field(aField), m_items(aItems)
{
    m_grid = new TDataSetGrid(aItems, aListParent);
    m_grid->setObjectName(u"grdGoods"_s);
    m_grid->model()->setColumns({{u"F_ShowID"_s, u"编号"_s},
                                 {u"F_NAME"_s, u"名称"_s},
                                 {u"F_NAMEABC"_s, u"拼音码"_s},
                                 {u"F_PRICE"_s, u"价格"_s}});
    m_grid->setVisible(false);
    // A row passes when its number or its initials contain the text: "12" finds number 3125, and
    // "kf" is raised to "KF" before it is compared with F_NAMEABC. F_NAME is not searched.
    m_items->OnFilterRecord = [this](TClientDataSet& aRow, bool& aAccept) {
        const QString text = m_field->text().trimmed();
        aAccept = text.isEmpty() || aRow.FieldByName(u"F_ShowID"_s)->AsString().contains(text) ||
                  aRow.FieldByName(u"F_NAMEABC"_s)->AsString().contains(text.toUpper());
    };
    // QLineEdit emits textEdited for the user's typing but not for setText, so code that writes
    // the chosen item into the field does not filter the list again.
    connect(m_field, &QLineEdit::textEdited, this, &TGoodsPickList::textEdited);
    connect(m_grid->view(), &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        m_grid->view()->setCurrentIndex(i);
        const QString id = CurrentId();
        if (!id.isEmpty() && OnChosen)
            OnChosen(id);
    });
    m_field->installEventFilter(this);
}

// Turns the row on screen into an F_ID. A hidden grid gives an empty id, and with no current row
// the first one counts. Column 0 must stay F_ShowID, because its cell text is the search key.
QString TGoodsPickList::CurrentId() const
{
    if (!m_items->Active() || !m_grid->isVisible())
        return {};
    const QModelIndex at = m_grid->view()->currentIndex();
    const int row = at.isValid() ? at.row() : 0;
    if (row >= m_grid->model()->rowCount())
        return {};
    // Item numbers are unique in the list of items for sale; the walk keeps the filter.
    TClientDataSet walk;
    // The clone has a cursor of its own, so the search does not move the shared dataset.
    walk.CloneCursor(m_items, true);
    return walk.Locate(u"F_ShowID"_s, OleVariant(m_grid->model()->cellText(row, 0)))
               ? walk.FieldByName(u"F_ID"_s)->AsString()
               : QString();
}

void TGoodsPickList::showList()
{
    m_grid->model()->refresh();
    m_grid->setVisible(true);
    // The first row is taken only when none is current, so coming back to the field keeps the
    // earlier position.
    if (m_grid->model()->rowCount() > 0 && !m_grid->view()->currentIndex().isValid())
        m_grid->view()->setCurrentIndex(m_grid->model()->index(0, 0));
}

void TGoodsPickList::textEdited(const QString& aText)
{
    m_items->SetFiltered(!aText.trimmed().isEmpty());
    m_grid->model()->refresh();
    m_grid->setVisible(true);
    if (m_grid->model()->rowCount() == 0) {
        // With the text selected, the next key typed replaces the search that found nothing.
        m_field->selectAll();
        if (OnNoMatch)
            OnNoMatch();
    } else {
        m_grid->view()->setCurrentIndex(m_grid->model()->index(0, 0));
    }
}

bool TGoodsPickList::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched != m_field)
        return QObject::eventFilter(aWatched, aEvent);
    if (aEvent->type() == QEvent::FocusIn || aEvent->type() == QEvent::MouseButtonPress) {
        showList();
        return false;
    }
    if (aEvent->type() == QEvent::FocusOut) {
        // Into the list the choice goes on; anywhere else the current row is chosen.
        QWidget* next = QApplication::focusWidget();
        // The focus lands on the table view inside the grid, not on the grid itself, hence the
        // ancestor test.
        const bool intoList = next && (next == m_grid || m_grid->isAncestorOf(next));
        if (!intoList && m_grid->isVisible()) {
            const QString id = CurrentId();
            if (!id.isEmpty() && OnChosen)
                OnChosen(id);
        }
        return false;
    }
    if (aEvent->type() != QEvent::KeyPress || !m_grid->isVisible())
        return QObject::eventFilter(aWatched, aEvent);
    const int key = static_cast<QKeyEvent*>(aEvent)->key();
    QTableView* view = m_grid->view();
    const int rows = m_grid->model()->rowCount();
    const int row = view->currentIndex().isValid() ? view->currentIndex().row() : 0;
    if (key == Qt::Key_Down || key == Qt::Key_Up) {
        // Stops at both ends: with 5 rows, Down on row 4 stays at 4 and Up on row 0 stays at 0.
        // The inner max keeps the upper bound from falling below 0 when the list is empty, which
        // std::clamp requires.
        const int next = std::clamp(row + (key == Qt::Key_Down ? 1 : -1), 0, std::max(rows - 1, 0));
        view->setCurrentIndex(m_grid->model()->index(next, 0));
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        // Read before Esc hides the grid, because CurrentId is empty from then on.
        const QString id = CurrentId();
        // With nothing to choose, Enter is swallowed, while Esc is passed on to the field.
        if (id.isEmpty())
            return key != Qt::Key_Escape;
        if (key == Qt::Key_Escape) {
            m_grid->setVisible(false);
            if (OnEscaped)
                OnEscaped(id);
        } else if (OnChosen) {
            OnChosen(id);
        }
        return true;
    }
    return QObject::eventFilter(aWatched, aEvent);
}
