/*
 * Shows one bill's free items beside the goods on offer and turns search, double click, drag and
 * menu input into calls on m_logic, which changes the rows and saves them. LoadDataSource has to
 * run before goods can be added, because AddGoods refuses while the item dataset is closed. The
 * goods grid works on the shared tea goods, the item grid on m_logic's own dataset. Grid rows are
 * turned into ids or display numbers before they reach the logic, and changes stay local until
 * bbtnSaveClick gets them through Save.
 */
#include "GratistConsumeEdiTFrm.h"

#include "ControlRoutines.h"
#include "GuardedConnect.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"

#include <QAction>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QColor gcfUnsavedColor(0xC0, 0xDC, 0xC0); // $C0DCC0
// Carries a goods display number as UTF-8 text; the item grid takes a drag or drop only when this
// format is present.
constexpr char gcfMime[] = "application/x-kiv-goods-showid";

QString gcfText(TClientDataSet& aDataSet, const QString& aField)
{
    const TField* f = aDataSet.FindField(aField);
    return f && !f->IsNull() ? f->AsString() : QString();
}

} // namespace

TGratistConsumeEdiTForm::TGratistConsumeEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"GratistConsumeEdiTForm"_s);
    setWindowTitle(u"免费项目"_s);
    SetOriginCaption(windowTitle());
    buildWindow();
}

TGratistConsumeEdiTForm::~TGratistConsumeEdiTForm() = default;

void TGratistConsumeEdiTForm::buildWindow()
{
    auto* root = new QVBoxLayout(this);
    lblReceive = new QLabel(this);
    lblReceive->setObjectName(u"lblReceive"_s);
    root->addWidget(lblReceive);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    edtGoodsID = new QLineEdit(this);
    edtGoodsID->setObjectName(u"edtGoodsID"_s);
    edtGoodsID->installEventFilter(this);
    left->addWidget(edtGoodsID);
    dbgGoods = new TDataSetGrid(CdsDataSet(&TCdsDSSM::cdsVGoodsTeaFree), this);
    dbgGoods->setObjectName(u"dbgGoods"_s);
    // F_ShowID has to stay the first column: AddCurrentGoods and the drag code read the display
    // number from column 0.
    dbgGoods->model()->setColumns(
        {{u"F_ShowID"_s, QString()}, {u"F_NAME"_s, QString()}, {u"F_PRICE"_s, QString()}});
    dbgGoods->view()->horizontalHeader()->hide();
    dbgGoods->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgGoods->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgGoods->view()->setDragEnabled(true);
    dbgGoods->view()->installEventFilter(this);
    // Key presses reach the view, mouse moves reach its viewport, so eventFilter has to watch
    // both.
    dbgGoods->view()->viewport()->installEventFilter(this);
    left->addWidget(dbgGoods);
    body->addLayout(left, 1);

    cxgrdGratistConsume = new TDataSetGrid(&m_logic.cdsGratistConsume, this);
    cxgrdGratistConsume->setObjectName(u"cxgrdGratistConsume"_s);
    body->addWidget(cxgrdGratistConsume, 2);
    root->addLayout(body, 1);
    QTableView* items = cxgrdGratistConsume->view();
    items->setAcceptDrops(true);
    items->viewport()->setAcceptDrops(true);
    items->viewport()->installEventFilter(this);
    items->setContextMenuPolicy(Qt::CustomContextMenu);

    pnlSaved = new QFrame(this);
    pnlSaved->setObjectName(u"pnlSaved"_s);
    auto* tipLayout = new QHBoxLayout(pnlSaved);
    tipLayout->addWidget(new QLabel(u"恭喜,保存成功"_s, pnlSaved));
    pnlSaved->hide();
    root->addWidget(pnlSaved);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    bbtnSave = new QPushButton(u"保存F6"_s, this);
    bbtnSave->setObjectName(u"bbtnSave"_s);
    bbtnSave->setShortcut(Qt::Key_F6);
    // Either right is enough; with neither, the button is disabled and F6 with it.
    bbtnSave->setEnabled(HasRight(4) || HasRight(33));
    bbtnClose = new QPushButton(u"返回&R"_s, this);
    bbtnClose->setObjectName(u"bbtnClose"_s);
    buttons->addWidget(bbtnSave);
    buttons->addWidget(bbtnClose);
    root->addLayout(buttons);

    pmItems = new QMenu(this);
    pmiDelete = pmItems->addAction(u"删除项目"_s);
    pmiDelete->setObjectName(u"pmiDelete"_s);
    pmiReturnConsume = pmItems->addAction(u"退项目&R"_s);
    pmiReturnConsume->setObjectName(u"pmiReturnConsume"_s);
    pmmiOver = pmItems->addAction(u"送单完成"_s);
    pmmiOver->setObjectName(u"pmmiOver"_s);

    guardedConnect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
    // This path doesn't call Save, so changes still held in the datasets aren't sent.
    guardedConnect(bbtnClose, &QPushButton::clicked, this, [this] { reject(); });
    guardedConnect(edtGoodsID, &QLineEdit::textChanged, this, [this] { edtGoodsIDChange(); });
    guardedConnect(edtGoodsID, &QLineEdit::editingFinished, this, [this] { edtGoodsIDChange(); });
    guardedConnect(dbgGoods->view(), &QTableView::doubleClicked, this, [this] { AddCurrentGoods(); });
    guardedConnect(pmiDelete, &QAction::triggered, this, [this] { pmiDeleteClick(); });
    guardedConnect(pmiReturnConsume, &QAction::triggered, this, [this] { pmiReturnConsumeClick(); });
    guardedConnect(pmmiOver, &QAction::triggered, this, [this] { pmmiOverClick(); });
    // A scroll area reports this position in viewport coordinates; mapping it from the view would
    // shift the menu by the headers.
    guardedConnect(items, &QWidget::customContextMenuRequested, this, [this, items](const QPoint& at) {
        UpdateMenu();
        pmItems->popup(items->viewport()->mapToGlobal(at));
    });
    resize(820, 520);
}

// The logic loads first, so that the fields are there when the grid is set up over them. After a
// save the logic reloads through its own LoadDataSource, and this setup isn't repeated.
void TGratistConsumeEdiTForm::LoadDataSource(const QString& aReceiveId, bool IsLoadReceive)
{
    m_logic.LoadDataSource(aReceiveId, IsLoadReceive);
    TDataSetModel* m = cxgrdGratistConsume->model();
    m->setColumns({{u"F_GOODSID"_s, u"项目"_s},
                   {u"F_GOODSNAME"_s, u"名称"_s},
                   {u"F_PRICE"_s, u"单价"_s},
                   {u"F_AMOUNT"_s, u"数量"_s},
                   {u"F_STARTDATETIME"_s, u"点单时间"_s},
                   {u"F_ENDDATETIME"_s, u"送单时间"_s},
                   {u"F_STATE"_s, u"状态"_s},
                   {u"F_REMARK"_s, u"备注"_s},
                   {u"F_MINISTERID"_s, u"领班"_s}});
    m->setFooters({{u"F_GOODSID"_s, TGridFooter::Count, u"0"_s},
                   {u"F_AMOUNT"_s, TGridFooter::Sum, u"0"_s}});
    m->setCellColor([](TClientDataSet& aRow, int, int aRole) -> std::optional<QColor> {
        if (aRole == Qt::BackgroundRole &&
            TGratistConsumeLogic::IsUnsaved(gcfText(aRow, u"F_ID"_s)))
            return gcfUnsavedColor;
        return std::nullopt;
    });
    // Shows only the time of day, such as 14:05; nn means minutes in this Delphi-style format. A
    // field the dataset lacks is passed over.
    for (const char16_t* name : {u"F_STARTDATETIME", u"F_ENDDATETIME"})
        if (TField* f = m_logic.cdsGratistConsume.FindField(QString::fromUtf16(name)))
            f->SetDisplayFormat(u"hh:nn"_s);
    cxgrdGratistConsume->updateStrips();
    showHead();
    resetSearch();
}

// Without a bill dataset, or with a closed one, the label stays as it is; unlike the logic's
// receive(), this doesn't throw.
void TGratistConsumeEdiTForm::showHead()
{
    TClientDataSet* r = m_logic.Receive ? m_logic.Receive : CdsDataSet(&TCdsDSSM::cdsReceive);
    if (!r || !r->Active())
        return;
    lblReceive->setText(u"接待单号: "_s + gcfText(*r, u"F_ID"_s) + u"  预订单: "_s +
                        gcfText(*r, u"F_DESTINEID"_s) + u"  手牌: "_s +
                        gcfText(*r, u"F_HANDBRANDSHOWID"_s) + u"  房间: "_s +
                        gcfText(*r, u"F_ROOMSHOWID"_s) + u"  人数: "_s +
                        gcfText(*r, u"F_AMOUNT"_s));
}

// Runs after a load, a successful add and a refused save. The text is selected, not cleared, so
// the next key replaces it while the whole goods list is on offer again. The goods dataset is
// shared, so a filter left by an earlier search goes too.
void TGratistConsumeEdiTForm::resetSearch()
{
    edtGoodsID->setFocus();
    edtGoodsID->selectAll();
    if (TClientDataSet* g = dbgGoods->model()->DataSet(); g && g->Active()) {
        g->SetFiltered(false);
        g->SetFilter(u"1=1"_s);
    }
    dbgGoods->model()->setFilterText(QString());
}

// The same expression goes to the shared dataset and to the grid's model, except that the model
// gets 1=1 as an empty text.
void TGratistConsumeEdiTForm::edtGoodsIDChange()
{
    const QString f = TGratistConsumeLogic::GoodsFilter(edtGoodsID->text());
    if (TClientDataSet* g = dbgGoods->model()->DataSet(); g && g->Active()) {
        g->SetFilter(f);
        g->SetFiltered(true);
    }
    dbgGoods->model()->setFilterText(f == u"1=1"_s ? QString() : f);
}

// The number of goods left by the filter decides: a single one is added at once, several move the
// focus to the list, and with none nothing happens.
void TGratistConsumeEdiTForm::edtGoodsIDEnter()
{
    const int rows = dbgGoods->model()->rowCount();
    if (rows == 1) {
        dbgGoods->view()->setCurrentIndex(dbgGoods->model()->index(0, 0));
        AddCurrentGoods();
    } else if (rows > 1) {
        dbgGoods->view()->setFocus();
        if (!dbgGoods->view()->currentIndex().isValid())
            dbgGoods->view()->setCurrentIndex(dbgGoods->model()->index(0, 0));
    }
}

// Hands over the display number, not the row, because AddGoods looks the goods up in the dataset
// itself. Without a current row the first one is taken. The 0 asks for a new item instead of a
// replacement.
void TGratistConsumeEdiTForm::AddCurrentGoods()
{
    TDataSetModel* m = dbgGoods->model();
    if (m->rowCount() == 0)
        return;
    const QModelIndex current = dbgGoods->view()->currentIndex();
    const QString show = m->cellText(current.isValid() ? current.row() : 0, 0);
    if (m_logic.AddGoods(show, 0))
        resetSearch();
}

// A drop on an item replaces its goods, a drop elsewhere appends. aRow counts from 0 in the grid's
// cursor, while AddGoods wants a 1-based record number in the logic's dataset, so F_ID links the
// two: row 2 is record 3 of the grid's cursor, and its F_ID is then located in the dataset. If
// that fails, recNo stays 0 and the goods are appended.
void TGratistConsumeEdiTForm::DropGoods(const QString& aShowId, int aRow)
{
    int recNo = 0;
    if (aRow >= 0 && aRow < cxgrdGratistConsume->model()->rowCount()) {
        TClientDataSet& shown = cxgrdGratistConsume->model()->cursor();
        shown.SetRecNo(aRow + 1);
        const QString id = gcfText(shown, u"F_ID"_s);
        TClientDataSet& items = m_logic.cdsGratistConsume;
        if (items.Locate(u"F_ID"_s, OleVariant(id)))
            recNo = items.RecNo();
    }
    if (m_logic.AddGoods(aShowId, recNo))
        resetSearch();
}

// The logic's methods act on its dataset's current row, so that cursor is moved to the F_ID the
// grid has selected. With rows but no current index the result is true and the cursor stays where
// it was.
bool TGratistConsumeEdiTForm::locateCurrent()
{
    TClientDataSet& items = m_logic.cdsGratistConsume;
    if (!items.Active() || items.IsEmpty())
        return false;
    const QModelIndex current = cxgrdGratistConsume->view()->currentIndex();
    if (!current.isValid())
        return true;
    TClientDataSet& shown = cxgrdGratistConsume->model()->cursor();
    shown.SetRecNo(current.row() + 1);
    return items.Locate(u"F_ID"_s, OleVariant(gcfText(shown, u"F_ID"_s)));
}

// locateCurrent comes first because CanDeleteCurrent judges the row under the logic's cursor.
// Without a row, right 35 alone decides.
void TGratistConsumeEdiTForm::UpdateMenu()
{
    const bool any = locateCurrent();
    pmiDelete->setEnabled(any ? m_logic.CanDeleteCurrent() : HasRight(35));
    pmiReturnConsume->setEnabled(HasRight(166));
}

// The row is located again, as in the two handlers below, because the action can also be triggered
// without the popup and its UpdateMenu.
void TGratistConsumeEdiTForm::pmiDeleteClick()
{
    if (locateCurrent())
        m_logic.DeleteCurrent();
}

void TGratistConsumeEdiTForm::pmiReturnConsumeClick()
{
    if (locateCurrent())
        m_logic.ReturnCurrent();
}

void TGratistConsumeEdiTForm::pmmiOverClick()
{
    if (locateCurrent())
        m_logic.OverCurrent();
}

// Save has already shown its message for Refused and NothingToSave, so only success is reported
// here.
void TGratistConsumeEdiTForm::bbtnSaveClick()
{
    switch (m_logic.Save()) {
    case TGratistConsumeLogic::SaveResult::Refused:
        resetSearch();
        break;
    case TGratistConsumeLogic::SaveResult::Saved:
        FlashSavedTip(pnlSaved, QColor(Qt::red), 1000);
        break;
    case TGratistConsumeLogic::SaveResult::NothingToSave:
        break;
    }
}

bool TGratistConsumeEdiTForm::eventFilter(QObject* aObject, QEvent* aEvent)
{
    QTableView* goods = dbgGoods->view();
    QTableView* items = cxgrdGratistConsume->view();
    if (aObject == edtGoodsID && aEvent->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(aEvent);
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            edtGoodsIDEnter();
            return true;
        }
        // Arrows steer the lists only while the box is empty; with text in it, Left and Right
        // still move the caret.
        if (edtGoodsID->text().isEmpty()) {
            const int rows = items->model()->rowCount();
            const int row = items->currentIndex().isValid() ? items->currentIndex().row() : -1;
            if (e->key() == Qt::Key_Right && rows > 0) {
                // Without a current item row is -1, so Right starts at row 0. With 3 rows it stops
                // at the last: min(2 + 1, 2) = 2. Left stops at 0 in the same way.
                items->setCurrentIndex(items->model()->index(std::min(row + 1, rows - 1), 0));
                return true;
            }
            if (e->key() == Qt::Key_Left && rows > 0) {
                items->setCurrentIndex(items->model()->index(std::max(row - 1, 0), 0));
                return true;
            }
            if (e->key() == Qt::Key_Down) {
                goods->setFocus();
                return true;
            }
        }
    }
    if (aObject == goods && aEvent->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(aEvent);
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
            goods->model()->rowCount() > 0) {
            AddCurrentGoods();
            return true;
        }
    }
    if (aObject == goods->viewport() && aEvent->type() == QEvent::MouseMove) {
        auto* e = static_cast<QMouseEvent*>(aEvent);
        if (e->buttons() & Qt::LeftButton) {
            const QModelIndex at = goods->indexAt(e->position().toPoint());
            if (at.isValid()) {
                m_dragShowId = dbgGoods->model()->cellText(at.row(), 0);
                // exec returns only when the drag has ended, so the drop branch below runs while
                // this call is still active. The drag owns the mime data, and Qt deletes the drag.
                auto* drag = new QDrag(goods);
                auto* mime = new QMimeData;
                mime->setData(QString::fromLatin1(gcfMime), m_dragShowId.toUtf8());
                drag->setMimeData(mime);
                drag->exec(Qt::CopyAction);
                return true;
            }
        }
    }
    if (aObject == items->viewport()) {
        if (aEvent->type() == QEvent::DragEnter || aEvent->type() == QEvent::DragMove) {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both. Both are
            // accepted here, or the view's own handling would decide whether a drop is possible.
            auto* e = static_cast<QDragMoveEvent*>(aEvent);
            // Only drags that start in a grid.
            if (e->mimeData()->hasFormat(QString::fromLatin1(gcfMime))) {
                e->acceptProposedAction();
                return true;
            }
        } else if (aEvent->type() == QEvent::Drop) {
            auto* e = static_cast<QDropEvent*>(aEvent);
            if (e->mimeData()->hasFormat(QString::fromLatin1(gcfMime))) {
                // Below the last row the index is invalid and becomes -1, which DropGoods treats
                // as an append.
                const QModelIndex at = items->indexAt(e->position().toPoint());
                const QString show =
                    QString::fromUtf8(e->mimeData()->data(QString::fromLatin1(gcfMime)));
                e->acceptProposedAction();
                const int row = at.isValid() ? at.row() : -1;
                // Exceptions must not leave a Qt event handler, so this direct call is wrapped in
                // runGuarded.
                runGuarded(u"GratistConsumeEdiTForm.Drop"_s, [this, &show, row] { DropGoods(show, row); });
                return true;
            }
        }
    }
    return TBaseForm::eventFilter(aObject, aEvent);
}
