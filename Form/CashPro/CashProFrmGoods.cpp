#include "CashProFrm.h"
#include "CashProLineOps.h"

#include "GuardedConnect.h"
#include "Kiv.Cash.Behavior.h"
#include "Rights.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

using namespace Qt::StringLiterals;

// The item side of order entry: the item list and its filter, adding an item by number,
// from the list or by dragging it onto the lines, and the checks around adding a line.

void TCashProForm::FilterGoods(const QString& aText)
{
    TClientDataSet* onSale = CdsDataSet(&TCdsDSSM::cdsVGoodsIsSale);
    if (!onSale || !onSale->Active())
        return;
    // A cursor of its own: the shared list keeps no filter the item look-ups would trip on.
    m_goodsView.CloneCursor(onSale, true);
    m_goodsView.SetFilterOptions(foCaseInsensitive);
    const QString t = aText.trimmed();
    const auto quoted = [](const QString& aValue) {
        QString text = aValue;
        text.replace(u'\'', u"''"_s);
        return QString(u"'%1'"_s).arg(text);
    };
    const QString p = quoted(QString(u"%%1%"_s).arg(t));
    m_goodsView.SetFilter(t.isEmpty() ? u"1=1"_s
                                      : u"F_ShowID like "_s + p + u" or F_Name like "_s + p +
                                            u" or F_NameABC like "_s +
                                            quoted(QString(u"%%1%"_s).arg(t.toUpper())));
    m_goodsView.SetFiltered(true);
    if (grdGoods) {
        grdGoods->model()->refresh();
        // The item list is as wide as its number, name and price read whole.
        QTableView* view = grdGoods->view();
        view->resizeColumnsToContents();
        grdGoods->setMinimumWidth(std::max(240, view->horizontalHeader()->length() +
                                                    view->verticalHeader()->width() +
                                                    view->verticalScrollBar()->sizeHint().width() +
                                                    2 * view->frameWidth()));
    }
}

bool TCashProForm::EnterGoodsNo()
{
    const QString text = edtGoodsNo->text().trimmed();
    if (text.isEmpty())
        return false;
    FilterGoods(text);
    bool added = false;
    if (m_goodsView.Active() && m_goodsView.RecordCount() > 1) {
        // Several items answer the text: the cashier picks one in the list.
        grdGoods->view()->setFocus();
        grdGoods->view()->setCurrentIndex(grdGoods->model()->index(0, 0));
        return false;
    }
    if (m_goodsView.Active() && m_goodsView.RecordCount() == 1) {
        m_goodsView.First();
        added = AddGoodsByNumber(m_goodsView.FieldByName(u"F_ID"_s)->AsString());
    } else {
        // An item's own id, or the refusal of an unknown number.
        added = AddGoodsByNumber(text);
    }
    if (added)
        edtGoodsNo->clear();
    focusItemBox();
    return added;
}

bool TCashProForm::AddListedGoods(int aRow)
{
    const QString id = grdGoods->model()->cellText(aRow, grdGoods->model()->columnOf(u"F_ID"_s));
    if (id.isEmpty())
        return false;
    const bool added = AddGoodsByNumber(id);
    if (added)
        edtGoodsNo->clear();
    focusItemBox();
    return added;
}

bool TCashProForm::AddGoodsByNumber(const QString& aNumber)
{
    if (aNumber.isEmpty())
        return false;
    TClientDataSet* onSale = CdsDataSet(&TCdsDSSM::cdsVGoodsIsSale);
    OleVariant price;
    QString goodsID;
    if (onSale && onSale->Active()) {
        for (const char16_t* key : {u"F_ShowID", u"F_ID"}) {
            const OleVariant id =
                onSale->Lookup(QString::fromUtf16(key), {OleVariant(aNumber)}, u"F_ID"_s);
            if (!id.isNull()) {
                goodsID = id.toString();
                price = onSale->Lookup(u"F_ID"_s, {id}, u"F_PRICE"_s);
                break;
            }
        }
    }
    if (goodsID.isEmpty()) {
        MsgBox(u"您添加的的项目不存在,请检查!"_s, MB::ICONINFORMATION);
        return false;
    }
    if (!CheckAppendConsume(true))
        return false;
    m_logic.AppendConsume(goodsID, price.isNull() ? Currency() : price.toCurrency(), Currency(1));
    RefreshBill();
    if (chkInputWorker->isChecked()) {
        // A shop whose employees are its users puts the cashier on the line first; an item
        // without commission has no place for anyone.
        const QString self = TCashProLogic::UserWorkerArchivesID();
        TClientDataSet* rules = CdsDataSet(&TCdsDSSM::cdsVGoodsDeductDetailIsSale);
        const bool commissioned =
            rules && rules->Active() &&
            !rules->Lookup(u"F_GOODSID"_s, {OleVariant(goodsID)}, u"F_GOODSID"_s).isNull();
        if (!self.isEmpty() && commissioned &&
            goodsID != gShopWorkerQueueParameter.RoomExpensesGoodsID)
            InputWorkers(self, QString(), false, true);
        else
            InputWorkers();
    }
    return true;
}

bool TCashProForm::CheckAppendConsume(bool aIsAdd)
{
    TClientDataSet& r = m_logic.cdsReceive;
    if (!r.Active() || r.IsEmpty())
        return true;
    const auto text = [](TClientDataSet& ds, const QString& field) {
        const TField* f = ds.FindField(field);
        return f ? f->AsString() : QString();
    };
    const QString bill = text(r, u"F_ID"_s);
    if (!aIsAdd && !text(r, u"F_PRIORCHECKOUTID"_s).isEmpty()) {
        MsgBox(u"订单已预结账, 不能修改项目"_s);
        return false;
    }
    TClientDataSet& lines = m_logic.cdsConsume;
    if (lines.Active() && !lines.IsEmpty() && !text(lines, u"F_SOURCERECEIVEID"_s).isEmpty()) {
        MsgBox(u"该接待单为预拆账单,不能进行修改, 请直接进行结账"_s);
        return false;
    }
    const auto authorised = [&](bool aRightEnough) {
        if (aRightEnough && HasRight(270))
            return true;
        const auto& ask = TempAuthorization();
        return ask && ask(270, u"开单收银"_s, u"接待单号:"_s + bill);
    };
    if (m_logic.IsHandBrandLocked()) {
        if (MsgBox(u"本接待单锁定,确定需要添加项目吗?"_s,
                   MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
            return false;
        if (!authorised(true))
            return false;
    }
    int locked = 0;
    if (m_logic.IsOverAmountLocked(locked)) {
        if (MsgBox(u"本接待单已锁定,确定需要添加项目吗?"_s,
                   MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
            return false;
        if (!authorised(locked == 0))
            return false;
    }
    return true;
}

QString TCashProForm::GoodsDragMime()
{
    return u"application/x-kiv-cashpro-goods"_s;
}

bool TCashProForm::goodsDragEvent(QEvent* aEvent)
{
    QTableView* view = grdGoods->view();
    if (aEvent->type() == QEvent::MouseButtonPress) {
        const auto* e = static_cast<QMouseEvent*>(aEvent);
        const QModelIndex at = view->indexAt(e->position().toPoint());
        m_dragPressAt = at.isValid() ? e->position().toPoint() : QPoint(-1, -1);
        m_dragGoodsID =
            at.isValid() ? grdGoods->model()->cellText(at.row(), grdGoods->model()->columnOf(u"F_ID"_s))
                         : QString();
        // Another button than the left one drags an added clock of the line it is dropped
        // on; there is none to add to on a bill without lines.
        const TClientDataSet& lines = m_logic.cdsConsume;
        m_dragIsSeries = e->button() != Qt::LeftButton && lines.Active() && !lines.IsEmpty();
        return false;
    }
    if (aEvent->type() == QEvent::MouseButtonRelease) {
        m_dragPressAt = QPoint(-1, -1);
        return false;
    }
    if (aEvent->type() != QEvent::MouseMove || m_dragPressAt.x() < 0 || m_dragGoodsID.isEmpty())
        return false;
    const auto* e = static_cast<QMouseEvent*>(aEvent);
    if (e->buttons() == Qt::NoButton ||
        (e->position().toPoint() - m_dragPressAt).manhattanLength() <
            QApplication::startDragDistance())
        return false;
    m_dragPressAt = QPoint(-1, -1);
    auto* drag = new QDrag(view);
    auto* mime = new QMimeData;
    mime->setData(GoodsDragMime(), m_dragGoodsID.toUtf8());
    drag->setMimeData(mime);
    drag->exec(Qt::CopyAction);
    return true;
}

bool TCashProForm::lineDropEvent(QEvent* aEvent)
{
    const QEvent::Type type = aEvent->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto* e = static_cast<QDropEvent*>(aEvent);
    // Only items of the item list are taken, and only while items may be entered.
    if (!e->mimeData()->hasFormat(GoodsDragMime()) || !edtGoodsNo->isEnabled() ||
        m_logic.IsCheckOut()) {
        e->ignore();
        return true;
    }
    e->acceptProposedAction();
    if (type != QEvent::Drop)
        return true;
    const QString goods = QString::fromUtf8(e->mimeData()->data(GoodsDragMime()));
    const QModelIndex at = m_lineGrid->view()->indexAt(e->position().toPoint());
    const bool series = m_dragIsSeries;
    m_dragIsSeries = false;
    runGuarded(u"TCashProForm.DropGoods"_s,
               [&] { DropGoods(goods, at.isValid() ? at.row() : -1, series); });
    return true;
}

bool TCashProForm::DropGoods(const QString& aGoodsID, int aRow, bool aIsSeries)
{
    if (aGoodsID.isEmpty())
        return false;
    // A drop starts afresh: no added clock of an earlier one waits for its technician.
    m_lineOps->FAddClockWorker.clear();
    m_lineOps->FAddClockConsumeAutoID.clear();
    const auto done = qScopeGuard([this] {
        m_lineOps->FIsSeries = false;
        RefreshBill();
        focusItemBox();
    });
    TClientDataSet& lines = m_logic.cdsConsume;
    const int idColumn = m_lineGrid ? m_lineGrid->model()->columnOf(u"F_ID"_s) : -1;
    const QString lineID =
        aRow >= 0 && idColumn >= 0 ? m_lineGrid->model()->cellText(aRow, idColumn) : QString();
    // Beside the lines, or none yet: a line of the item, as from the list. A right drag
    // there has no line to continue and adds a plain line too.
    if (!lines.Active() || lines.IsEmpty() || lineID.isEmpty() ||
        !lines.Locate(u"F_ID"_s, OleVariant(lineID)))
        return AddGoodsByNumber(aGoodsID);
    if (aIsSeries) {
        if (!CheckAppendConsume(true))
            return false;
        const int before = lines.RecordCount();
        m_lineOps->FIsSeries = true;
        m_lineOps->AddClockSteps(aGoodsID);
        return lines.RecordCount() != before;
    }
    // The engine says first whether the line may change at all, then the bill's checks.
    if (!TCashAssistBehavior::CheckIsCanModifyConsume(
            lines.FieldByName(u"F_GOODSID"_s)->AsString()) ||
        !CheckAppendConsume(false))
        return false;
    return m_lineOps->ChangeGoods(aGoodsID);
}
