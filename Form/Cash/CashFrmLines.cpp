/*
 * Wires the bill lines of the cashier window to TCashLineOps and handles bills that must be
 * settled before a checkout. Menu items, cell edits and double clicks first make the grid's line
 * current in the shared consume set, then call the line operations and refresh the bill. A pending
 * bill shows a notice, locks the window and may filter the shared sets until it is converted or
 * cancelled; a stopped checkout is remembered in a check box and resumed by clicking its button.
 * Printing on request, prepayments, page changes and the overnight audit follow the same pattern.
 */
#include "CashFrm.h"
#include "SharedLookups.h"

#include "CashLineOps.h"
#include "PrePayFrm.h"

#include "DateTime.h"
#include "GuardedConnect.h"
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.Print.h"
#include "Kiv.CashBehavior.h"
#include "Log4Kiv.h"
#include "MemberGateway.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QMetaProperty>
#include <QHelpEvent>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Guards each field access below: null, closed and empty sets are all refused.
bool flRows(const TClientDataSet* d)
{
    return d && d->Active() && !d->IsEmpty();
}

// A missing field reads as an empty text, just like a null one, so callers can compare values
// without knowing which fields the set has.
QString flText(const TClientDataSet& d, QStringView aField)
{
    const TField* f = d.FindField(aField);
    return f ? f->AsString() : QString();
}

// Reads the number of copies: "3" gives 3, while an empty or non-numeric text gives the fallback.
// Zero and negative numbers are passed on as typed.
int flCopies(const QLineEdit* aPages, int aFallback)
{
    bool ok = false;
    const int n = aPages->text().trimmed().toInt(&ok);
    return ok ? n : aFallback;
}

// The line menu's items, in their order: object name, caption, checkable.
struct TFlItem
{
    // The object name is the key by which RunCommand and pmConsumePopup find the item, so it must
    // match their texts exactly.
    const char16_t* name;
    const char16_t* caption;
    bool checkable;
};

// The order is fixed: buildLineOps pairs these entries by position with its list of functions and
// sets the separators by count. An entry added here needs its function at the same place there.
const TFlItem kFlItems[] = {
    {u"pmiJiaZhong", u"开始&E", false},          {u"pmiCancelStart", u"取消开始&Q", false},
    {u"pmiAddClockConsume", u"加钟&A", false},   {u"pmiEndConsume", u"完成项目&F", false},
    {u"pmiEndAllConsume", u"完成所有项目&D", false}, {u"pmiCancelEnd", u"取消完成项目&C", false},
    {u"pmiPrintWorker", u"打印提成单", false},   {u"pmiIsPresent", u"赠送&G", true},
    {u"pmiIsStorage", u"算库存&H", true},        {u"pmiChangeWorker", u"改员工(/)", false},
    {u"pmiEditPrice", u"改单价(*)", false},      {u"pmiEditAmount", u"改数量(+)", false},
    {u"pmiDelConsume", u"删除消费(-)", false},   {u"pmiBackConsume", u"退消费&R", false},
};

// The item, price and amount cells: what is typed goes through the line operations'
// checks, never straight into the line.
class TFlCellDelegate : public QStyledItemDelegate
{
public:
    using Commit = std::function<void(int aRow, const QString& aText)>;
    TFlCellDelegate(Commit aCommit, QObject* parent)
        : QStyledItemDelegate(parent), m_commit(std::move(aCommit))
    {
    }
    // Takes the typed value from the editor's user property, which for a line edit is its text,
    // and passes it on with the row. The model is never written, so a refused value leaves the
    // cell unchanged after the next refresh.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        const QByteArray property = editor->metaObject()->userProperty().name();
        m_commit(index.row(), editor->property(property.constData()).toString());
    }

private:
    Commit m_commit;
};

// Hands the tool-tip events of a widget to a function; true takes the event.
class TFlHintFilter : public QObject
{
public:
    TFlHintFilter(std::function<bool(QHelpEvent&)> aHint, QObject* parent)
        : QObject(parent), m_hint(std::move(aHint))
    {
    }
    // Only tool-tip events are looked at. When the function declines, the event goes on to the
    // widget as usual.
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override
    {
        if (aEvent->type() == QEvent::ToolTip) {
            // Stays false unless the function finishes and says otherwise, so a failed hint
            // doesn't use up the event.
            bool taken = false;
            runGuarded(u"TCashForm.cxgrdbndclmnDetailInputTicketGetCellHint"_s,
                       [&] { taken = m_hint(*static_cast<QHelpEvent*>(aEvent)); });
            if (taken)
                return true;
        }
        return QObject::eventFilter(aWatched, aEvent);
    }

private:
    std::function<bool(QHelpEvent&)> m_hint;
};

// Makes a text literal for a filter. Quotes inside are doubled, so O'Neil becomes 'O''Neil' and
// can't end the literal early.
QString flQuoted(const QString& aText)
{
    QString t = aText;
    t.replace(u'\'', u"''"_s);
    return u'\'' + t + u'\'';
}

} // namespace

// Builds the notice for pending bills and leaves it hidden. CheckExpenseCardBill and
// CheckPriorCheckoutBill show it; its two buttons convert the bill or cancel.
void TCashForm::buildPriorPanel()
{
    pnlPriorShowMsg = new QWidget(this);
    pnlPriorShowMsg->setObjectName(u"pnlPriorShowMsg"_s);
    auto* row = new QHBoxLayout(pnlPriorShowMsg);
    row->setContentsMargins(0, 0, 0, 0);
    Label1 = new QLabel(u"预结账单需要先处理!"_s, pnlPriorShowMsg);
    Label1->setObjectName(u"Label1"_s);
    Label1->setStyleSheet(u"color: red; font-weight: bold;"_s);
    bbtnPriorToCheckout = new QPushButton(u"转成结账"_s, pnlPriorShowMsg);
    bbtnPriorToCheckout->setObjectName(u"bbtnPriorToCheckout"_s);
    bbtnCancel = new QPushButton(u"取消&C"_s, pnlPriorShowMsg);
    bbtnCancel->setObjectName(u"bbtnCancel"_s);
    cbCheckOutGoOn = new QCheckBox(u"继续结账"_s, pnlPriorShowMsg);
    cbCheckOutGoOn->setObjectName(u"cbCheckOutGoOn"_s);
    // The box is never ticked by hand. Its tick and caption are where PendingChecksPass notes the
    // stopped checkout and its pay kind.
    cbCheckOutGoOn->setEnabled(false);
    // In a QDialog an auto-default button can answer Enter, which here belongs to the entry
    // fields.
    for (QPushButton* b : {bbtnPriorToCheckout, bbtnCancel})
        b->setAutoDefault(false);
    row->addWidget(Label1);
    row->addWidget(bbtnPriorToCheckout);
    row->addWidget(bbtnCancel);
    row->addWidget(cbCheckOutGoOn);
    row->addStretch(1);
    pnlPriorShowMsg->hide();
    guardedConnect(bbtnPriorToCheckout, &QPushButton::clicked, this,
                   [this] { bbtnPriorToCheckoutClick(); });
    guardedConnect(bbtnCancel, &QPushButton::clicked, this, [this] { bbtnPriorCancelClick(); });
}

// Creates the line operations and connects them to the window. The menu, the grids with their
// columns and the main layout must exist already, because columns and selection models are looked
// up right here. The hooks capture this window, which owns m_lineOps.
void TCashForm::buildLineOps()
{
    m_lineOps = std::make_unique<TCashLineOps>(m_logic);
    TCashLineOps::THooks& h = m_lineOps->Hooks;
    h.ShowInputWorker = [this] { ShowInputWorker(); };
    h.RunModal = [this](QDialog& aDialog) { return ShowModal(aDialog); };
    h.FocusEntry = [this] { FocusGoodsInput(true); };
    // Coupon entry belongs to the member gateway and is skipped when that has no such function.
    // The request carries a pointer into m_logic for the ticket ID, and callbacks to save and
    // reload the bill.
    h.FastInputTicket = [this] {
        if (!memberGateway().FastInputTicket)
            return;
        TFastInputTicketRequest request;
        request.TicketAutoId = &m_logic.FTicketAutoId;
        request.ReceiveID = m_logic.CurReceiveID;
        request.SaveBill = [this] {
            bool added = false;
            return SaveReceiveAndConsume(false, added, false, QString());
        };
        request.ReloadBill = [this](const QString& aReceiveID) { OpenReceive(aReceiveID); };
        memberGateway().FastInputTicket(this, request);
        cxgrdDetail->view()->setFocus();
    };
    // Asks for a start time in a small dialog built on the spot. The panel is on the stack and
    // owns its controls, so they are read before it ends; only OK applies the time, Cancel changes
    // nothing.
    h.ShowStartTime = [this](const QString& aDateLabel, const QString& aTime) {
        QDialog panel(this);
        panel.setObjectName(u"pnlStartTime"_s);
        panel.setWindowTitle(u"开始"_s);
        auto* yesterday = new QCheckBox(u"昨天"_s, &panel);
        yesterday->setObjectName(u"cbYesterday"_s);
        auto* label = new QLabel(aDateLabel, &panel);
        label->setObjectName(u"lblStartDate"_s);
        auto* time = new QLineEdit(aTime, &panel);
        time->setObjectName(u"edtStartTime"_s);
        auto* buttons =
            new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &panel);
        connect(buttons, &QDialogButtonBox::accepted, &panel, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, &panel, &QDialog::reject);
        auto* box = new QVBoxLayout(&panel);
        box->addWidget(label);
        box->addWidget(yesterday);
        box->addWidget(time);
        box->addWidget(buttons);
        if (ShowModal(panel) == QDialog::Accepted)
            m_lineOps->ApplyStartTime(yesterday->isChecked(), time->text());
    };

    // The line menu.
    const QList<std::function<void()>> runs = {
        [this] { m_lineOps->StartConsume(); },      [this] { m_lineOps->CancelStart(); },
        [this] { m_lineOps->AddClock(); },          [this] { m_lineOps->FinishConsume(); },
        [this] { m_lineOps->FinishAllConsume(); },  [this] { m_lineOps->CancelFinish(); },
        [this] { m_lineOps->PrintConsumeSheet(); }, [this] { m_lineOps->Present(); },
        [this] { m_lineOps->Storage(); },           [this] { m_lineOps->ChangeWorker(); },
        [this] { m_lineOps->EditConsumeValue(1); }, [this] { m_lineOps->EditConsumeValue(0); },
        [this] { m_lineOps->DeleteLine(); },        [this] { m_lineOps->BackLine(); },
    };
    // Runs along with the table and picks the function at the same position. It is raised before
    // the separator test, so it then counts the items added so far.
    int i = 0;
    for (const TFlItem& item : kFlItems) {
        QAction* a = pmConsume->addAction(QString::fromUtf16(item.caption));
        a->setObjectName(QString::fromUtf16(item.name));
        a->setCheckable(item.checkable);
        // A copy, captured by value, because the list of functions ends with this method while the
        // menu lives on.
        const std::function<void()> run = runs[i++];
        guardedConnect(a, &QAction::triggered, this, [this, run] {
            run();
            refreshBill();
        });
        // Separators follow 取消完成项目 (6), 打印提成单 (7), 算库存 (9) and 改数量 (12).
        if (i == 6 || i == 7 || i == 9 || i == 12)
            pmConsume->addSeparator();
    }
    guardedConnect(pmConsume, &QMenu::aboutToShow, this, [this] { pmConsumePopup(); });

    // The focused line follows the grid's current row.
    QTableView* view = cxgrdDetail->view();
    // Line operations work on the set's current record, so each row change in the grid moves the
    // set along. The connection is to the present selection model; giving the view another model
    // would replace that and lose the link.
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& aCurrent) {
                TClientDataSet* lines = CdsDataSet(&TCdsDSSM::cdsConsume);
                if (!aCurrent.isValid() || !flRows(lines))
                    return;
                const QString id = cxgrdDetail->model()->cellText(
                    aCurrent.row(), cxgrdDetail->model()->columnOf(u"F_ID"_s));
                // The set is moved only when it stands on another line, which spares needless
                // moves when a refresh selects the same row again.
                if (!id.isEmpty() && flText(*lines, u"F_ID") != id)
                    lines->Locate(u"F_ID"_s, OleVariant(id));
            });
    // The editable cells.
    view->setEditTriggers(QAbstractItemView::SelectedClicked);
    // Each column gets a delegate that knows its field name. The view is the parent of the
    // delegates, since a view doesn't take ownership of them itself.
    for (const char16_t* field : {u"F_GOODSID", u"F_PRICE", u"F_AMOUNT"}) {
        const QString name = QString::fromUtf16(field);
        view->setItemDelegateForColumn(
            cxgrdDetail->model()->columnOf(name),
            new TFlCellDelegate(
                [this, name](int aRow, const QString& aText) {
                    runGuarded(u"TCashForm.cxgrdbndtblvwDetailEditValueChanged"_s, [&] {
                        TClientDataSet* lines = CdsDataSet(&TCdsDSSM::cdsConsume);
                        // The row is turned into a line ID and the set is moved there first,
                        // because the cell setters change the current line. If the line is gone,
                        // the typed value is dropped.
                        const QString id = cxgrdDetail->model()->cellText(
                            aRow, cxgrdDetail->model()->columnOf(u"F_ID"_s));
                        if (!flRows(lines) || !lines->Locate(u"F_ID"_s, OleVariant(id)))
                            return;
                        if (name == u"F_PRICE"_s)
                            m_lineOps->SetPriceCell(aText);
                        else if (name == u"F_AMOUNT"_s)
                            m_lineOps->SetAmountCell(aText);
                        else
                            m_lineOps->SetGoodsCell(aText, activePage() != TCashPage::Goods);
                    });
                    // The refresh is queued, so it runs after the view has finished with the
                    // editor; refreshing at once would change the model in the middle of the
                    // commit.
                    QMetaObject::invokeMethod(this, [this] { refreshBill(); },
                                              Qt::QueuedConnection);
                },
                view));
    }
    // Double click: the line's technicians.
    guardedConnect(view, &QAbstractItemView::doubleClicked, this, [this] {
        // Right 268 works the other way round from most here: holding it forbids the change of
        // workers.
        if (HasRight(268)) {
            MsgBox(u"对不起!您[不允许录单改员工]，请检查!"_s);
            return;
        }
        if (m_lineOps->CheckIsStopByConusmeId(m_lineOps->LineID())) {
            MsgBox(u"该技师当前正处于停钟状态,不允许换技师,请先结束停钟！"_s);
            return;
        }
        ShowInputWorker();
        FocusGoodsInput(true);
    });
    // The line colours, in the order of their rules, decided once per row: only the coupon
    // column may differ from the rest of its row.
    cxgrdDetail->model()->setRowColors(
        [this](TClientDataSet& aRow) {
            // Gathers all that the colour rules ask for from the row, the member, the settings and
            // the open bills, so LineColors can decide without any access to the sets.
            TCashLineLook look;
            look.ID = flText(aRow, u"F_ID").trimmed();
            look.GoodsType1ID = flText(aRow, u"F_GOODSTYPE1ID").trimmed();
            look.GoodsTypeName = flText(aRow, u"F_GoodsTypeName").trimmed();
            look.HasStart = !flText(aRow, u"F_STARTDATETIME").isEmpty();
            look.HasEnd = !flText(aRow, u"F_ENDDATETIME").isEmpty();
            look.IsPrior = flText(aRow, u"F_ISPRIOR") == u"1"_s;
            if (const TField* t = aRow.FindField(u"F_ISTIME"))
                look.IsTimeText = t->DisplayText();
            look.BackConsumeID = flText(aRow, u"F_BACKCONSUMEID");
            // A null coupon amount leaves the default in place.
            if (const TField* m = aRow.FindField(u"F_TICKETMONEY"); m && !m->IsNull())
                look.TicketMoney = m->AsCurrency();
            look.TicketRebate = flText(aRow, u"F_TICKETREBATE");
            look.NotStartIsFreedGoodType = gShopWorkerQueueParameter.NotStartIsFreedGoodType;
            if (TClientDataSet* client = CdsDataSet(&TCdsDSSM::cdsClient); flRows(client))
                look.CardGoodsTypes = flText(*client, u"F_CardTypeCANGOODSTYPE");
            // Marks lines of the current bill only when several bills are open; with a single one
            // there is nothing to tell apart.
            look.IsCurrentReceiveOfMany =
                IsShowInputReceive() && flRows(CdsDataSet(&TCdsDSSM::cdsReceive)) &&
                CdsDataSet(&TCdsDSSM::cdsReceive)->RecordCount() > 1 &&
                flText(aRow, u"F_RECEIVEID") == m_logic.CurReceiveID;
            const TCashLineColors row = TCashLineOps::LineColors(look);
            TDataSetModel::TRowColors colors{row.Brush, row.Font, {}};
            const int ticketColumn = cxgrdDetail->model()->columnOf(u"F_TICKETMONEY"_s);
            // The same look is judged a second time for the coupon column. A cell colour is added
            // only when it differs, so a row of one colour carries no extra entry.
            look.IsTicketColumn = true;
            const TCashLineColors ticket = TCashLineOps::LineColors(look);
            if (ticketColumn >= 0 && (ticket.Brush != row.Brush || ticket.Font != row.Font))
                colors.Cells.append({ticketColumn, ticket.Brush, ticket.Font});
            return colors;
        });

    // The overnight audit box.
    grpAuditingOverNight = new QGroupBox(u"审核过夜费"_s, this);
    grpAuditingOverNight->setObjectName(u"grpAuditingOverNight"_s);
    lblAuditTime = new QLabel(grpAuditingOverNight);
    lblAuditTime->setObjectName(u"lblAuditTime"_s);
    edtAuditRemark = new QLineEdit(grpAuditingOverNight);
    edtAuditRemark->setObjectName(u"edtAuditRemark"_s);
    rbYes = new QRadioButton(u"收取"_s, grpAuditingOverNight);
    rbYes->setObjectName(u"rbYes"_s);
    rbNo = new QRadioButton(u"不收取"_s, grpAuditingOverNight);
    rbNo->setObjectName(u"rbNo"_s);
    auto* enterYes = new QPushButton(u"确 定"_s, grpAuditingOverNight);
    enterYes->setObjectName(u"btnEnterYes"_s);
    auto* enterNo = new QPushButton(u"取 消"_s, grpAuditingOverNight);
    enterNo->setObjectName(u"btnEnterNo"_s);
    auto* audit = new QVBoxLayout(grpAuditingOverNight);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(new QLabel(u"日期："_s, grpAuditingOverNight));
    dateRow->addWidget(lblAuditTime, 1);
    auto* remarkRow = new QHBoxLayout;
    remarkRow->addWidget(new QLabel(u"备注："_s, grpAuditingOverNight));
    remarkRow->addWidget(edtAuditRemark, 1);
    auto* choice = new QHBoxLayout;
    choice->addWidget(rbYes);
    choice->addWidget(rbNo);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(enterYes);
    buttons->addWidget(enterNo);
    audit->addLayout(dateRow);
    audit->addLayout(remarkRow);
    audit->addLayout(choice);
    audit->addLayout(buttons);
    // Stays hidden until AuditOverNight has filled it for a fee.
    grpAuditingOverNight->hide();
    // Inserted ahead of the last two entries of the main layout: with five entries it goes to
    // index 3. A change to the bottom of that layout moves the box.
    if (auto* top = qobject_cast<QVBoxLayout*>(layout()))
        top->insertWidget(top->count() - 2, grpAuditingOverNight);
    guardedConnect(enterYes, &QPushButton::clicked, this, [this] { btnEnterYesClick(); });
    guardedConnect(enterNo, &QPushButton::clicked, this, [this] { btnEnterNoClick(); });
    guardedConnect(cxgrdOverNight->view(), &QAbstractItemView::doubleClicked, this,
                   [this] { AuditOverNight(); });

    // The package-ticket list and the coupon cell.
    guardedConnect(cxgrdClientTicket->view(), &QAbstractItemView::doubleClicked, this,
                   [this](const QModelIndex& aAt) {
                       if (!flRows(&m_logic.cdsClientTicket))
                           return;
                       // The list shows the tickets in their order.
                       m_logic.cdsClientTicket.SetRecNo(aAt.row() + 1);
                       m_lineOps->UsePackageTicket(m_logic.cdsClientTicket,
                                                   m_logic.cdsClientTicketDetail);
                       refreshBill();
                   });
    // A single click opens the coupon entry, but only in the coupon column and only when the
    // member gateway offers it. Clicks elsewhere just select.
    guardedConnect(view, &QAbstractItemView::clicked, this, [this](const QModelIndex& aAt) {
        if (aAt.column() == cxgrdDetail->model()->columnOf(u"F_TICKETMONEY"_s) &&
            memberGateway().FastInputTicket) {
            m_lineOps->InputTicketForConsume();
            refreshBill();
        }
    });
    // The coupon cell's hint: the coupons of the line under the mouse.
    view->viewport()->installEventFilter(new TFlHintFilter(
        [this](QHelpEvent& aHelp) {
            // The filter sits on the viewport, so the event's position is already in the
            // coordinates indexAt expects.
            const QModelIndex at = cxgrdDetail->view()->indexAt(aHelp.pos());
            TClientDataSet* tickets = CdsDataSet(&TCdsDSSM::cdsTicketEdit);
            // Any other column, an empty spot or a closed coupon set is declined, and the event
            // takes its normal way.
            if (!isVisible() || !at.isValid() || !tickets || !tickets->Active() ||
                at.column() != cxgrdDetail->model()->columnOf(u"F_TICKETMONEY"_s))
                return false;
            TDataSetModel* m = cxgrdDetail->model();
            const QString line = m->cellText(at.row(), m->columnOf(u"F_ID"_s));
            const QString receive = m->cellText(at.row(), m->columnOf(u"F_RECEIVEID"_s));
            // The coupons are filtered on a clone, so moving the mouse never changes the filter or
            // the row of the shared coupon set. Line and bill ID are both needed for the match.
            TClientDataSet rows;
            rows.CloneCursor(tickets, true);
            rows.SetFilter(u"F_CONSUMEID = "_s + flQuoted(line) + u" AND F_RECEIVEID = "_s +
                           flQuoted(receive));
            rows.SetFiltered(true);
            const QString hint = TCashLineOps::TicketHint(
                rows, m->cellText(at.row(), m->columnOf(u"F_GoodsName"_s)));
            if (hint.isEmpty())
                return false;
            QToolTip::showText(aHelp.globalPos(), hint, cxgrdDetail->view());
            return true;
        },
        view->viewport()));

    guardedConnect(btnReceivePrepay, &QPushButton::clicked, this,
                   [this] { btnReceivePrepayClick(); });
}

// Brings the line menu up to date with the current line and the rights of the user. It runs before
// the menu shows, and RunCommand calls it too before triggering an item by key. Items missing from
// the table below keep their state.
void TCashForm::pmConsumePopup()
{
    const TCashPopupState s = TCashLineOps::PopupState(m_lineOps->CurrentFacts(),
                                                       [](int n) { return HasRight(n); });
    const QList<std::pair<QString, bool>> enabled = {
        {u"pmiAddClockConsume"_s, s.AddClock}, {u"pmiCancelStart"_s, s.CancelStart},
        {u"pmiIsPresent"_s, s.Present},        {u"pmiIsStorage"_s, s.Storage},
        {u"pmiEditPrice"_s, s.EditPrice},      {u"pmiEditAmount"_s, s.EditAmount},
        {u"pmiDelConsume"_s, s.Delete},        {u"pmiBackConsume"_s, s.Back}};
    for (QAction* a : pmConsume->actions()) {
        for (const auto& [name, on] : enabled)
            if (a->objectName() == name)
                a->setEnabled(on);
        // For the two checkable items the tick is set from the line each time, since a click has
        // toggled it whether or not the operation went through.
        if (a->objectName() == u"pmiIsPresent"_s)
            a->setChecked(s.PresentChecked);
        if (a->objectName() == u"pmiIsStorage"_s)
            a->setChecked(s.StorageChecked);
    }
}

// ---- The pending-bill notice ----

void TCashForm::setLockedSet(bool aEnabled)
{
    // Locks or unlocks all that could change or pay the bill while the notice shows. The casts
    // give the list one element type. A widget added here must be added to
    // restoreLockedSetByRights as well, or it stays locked.
    for (QWidget* w : {static_cast<QWidget*>(bbtnCheckoutByBank), static_cast<QWidget*>(pgItem),
                       static_cast<QWidget*>(cxgrdDetail), pnlClientMsg,
                       static_cast<QWidget*>(bbtnCheckOut),
                       static_cast<QWidget*>(bbtnCheckOutByVIPCard),
                       static_cast<QWidget*>(bbtnCredit), static_cast<QWidget*>(bbtnCheckOutOther),
                       static_cast<QWidget*>(bbtnJoinCheckOut), static_cast<QWidget*>(lblDestine)})
        w->setEnabled(aEnabled);
}

// Ends the lock. Simply enabling the whole set would also open what the user has no right to, so
// the pages, the line grid and most payment buttons are set by their rights.
void TCashForm::restoreLockedSetByRights()
{
    pnlClientMsg->setEnabled(true);
    lblDestine->setEnabled(true);
    bbtnJoinCheckOut->setEnabled(true);
    bbtnCredit->setEnabled(HasRight(156));
    pgItem->setEnabled(HasRight(33));
    cxgrdDetail->setEnabled(HasRight(33));
    for (QPushButton* b : {bbtnCheckOut, bbtnCheckOutByVIPCard, bbtnCheckoutByBank})
        b->setEnabled(HasRight(34));
    bbtnCheckOutOther->setEnabled(HasRight(80));
}

// True means the checkout may go on. Only in VOD mode, and only when the current bill carries an
// expense card, does it show the notice, lock the window and return false.
bool TCashForm::CheckExpenseCardBill()
{
    // Reset at the start, so a mark from an earlier bill can't send the convert button down the
    // expense-card road.
    FIsDisposeExpenseCard = false;
    TClientDataSet* receive = CdsDataSet(&TCdsDSSM::cdsReceive);
    if (!gShopWorkerQueueParameter.IsUseVODMode || !flRows(receive))
        return true;
    const QString card = flText(*receive, u"F_ExpenseCardID");
    if (card.isEmpty() || !TCashLogic::IsExpenseCard(card))
        return true;
    Label1->setText(u"消费卡账单需要先处理!"_s);
    pnlPriorShowMsg->show();
    setLockedSet(false);
    FIsDisposeExpenseCard = true;
    return false;
}

// Looks for bills with a prior checkout by filtering the shared receive set. If there are none the
// filter is removed and the result is true. Otherwise the filters stay on, so the window shows
// only the pending bills and lines until the notice is answered.
bool TCashForm::CheckPriorCheckoutBill()
{
    TClientDataSet* receive = CdsDataSet(&TCdsDSSM::cdsReceive);
    TClientDataSet* lines = CdsDataSet(&TCdsDSSM::cdsConsume);
    if (!receive || !receive->Active())
        return true;
    receive->SetFilter(u"F_PRIORCHECKOUTID IS NOT NULL"_s);
    receive->SetFiltered(true);
    // Both the switch and the text are cleared, so a later SetFiltered(true) can't bring this
    // filter back.
    if (receive->IsEmpty()) {
        receive->SetFiltered(false);
        receive->SetFilter(QString());
        return true;
    }
    // The lines follow the bills: only prior ones stay visible.
    if (lines && lines->Active()) {
        lines->SetFilter(u"F_ISPRIOR = 1"_s);
        lines->SetFiltered(true);
    }
    pnlPriorShowMsg->show();
    setLockedSet(false);
    cxgrdDetail->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    refreshBill();
    return false;
}

// The gate before a payment. The expense-card check comes first and, if it fails, the second is
// not run, so only one kind of notice is raised at a time.
bool TCashForm::PendingChecksPass(const QString& aPayKind)
{
    if (CheckExpenseCardBill() && CheckPriorCheckoutBill())
        return true;
    // The stopped checkout goes on once the pending bill is converted.
    cbCheckOutGoOn->setChecked(true);
    // The caption carries the pay kind; after the conversion it is turned back into the button to
    // click.
    cbCheckOutGoOn->setText(aPayKind);
    return false;
}

// Converts the pending bill that the notice is about, by the expense-card road or the
// prior-checkout road. If the conversion is refused the notice and the lock stay. After a prior
// checkout either a new bill is opened or, when the bill was split, the remaining part, and a
// stopped checkout goes on with it.
void TCashForm::bbtnPriorToCheckoutClick()
{
    LogInfo(u"TCashForm.bbtnPriorToCheckoutClick"_s);
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    cbPrintExpenceCard->setVisible(shop.IsUseVODMode);
    const bool modifyReceive = !m_logic.ReceiveID().isEmpty();
    const bool keepRoomState = !chkIsRoomCheckout->isChecked();
    // The common ending when nothing is left of the bill: close the window if so chosen, else
    // start an empty bill on the goods page.
    const auto newBillOrClose = [this] {
        if (cbCloseAfterSave->isChecked()) {
            close();
            return;
        }
        OpenReceive(QString());
        pgItem->setCurrentIndex(0);
        FocusGoodsInput(true);
    };
    // The flag tells the two notices apart, as both use the same panel and button.
    if (shop.IsUseVODMode && FIsDisposeExpenseCard) {
        if (!TCashBehavior::HandleExpenseCardToCheckout(
                modifyReceive, m_logic.IsCheckOut, m_logic.IsSave, keepRoomState,
                cbPrintExpenceCard->isChecked(), flCopies(edtPrintPages, 2)))
            return;
        Label1->setText(u"预结账单需要先处理!"_s);
        pnlPriorShowMsg->hide();
        FIsDisposeExpenseCard = false;
        // The bill browser is reloaded only after a successful conversion, and only if that hook
        // is set.
        if (m_logic.Hooks.ReloadBrowser)
            m_logic.Hooks.ReloadBrowser();
        newBillOrClose();
        return;
    }
    if (!TCashBehavior::HandlePriorToCheckout(modifyReceive, m_logic.IsCheckOut, m_logic.IsSave,
                                              keepRoomState))
        return;
    if (m_logic.Hooks.ReloadBrowser)
        m_logic.Hooks.ReloadBrowser();
    pnlPriorShowMsg->hide();
    // Without a split the whole bill is done, so a checkout noted earlier has nothing to go on
    // with.
    if (m_logic.FSplitReceiveID.isEmpty()) {
        newBillOrClose();
        return;
    }
    restoreLockedSetByRights();
    // Lifts the filters set by CheckPriorCheckoutBill before the rest is opened, otherwise its
    // bill and lines, which are not prior ones, would stay hidden.
    for (TClientDataSet* TCdsDSSM::*ds : {&TCdsDSSM::cdsReceive, &TCdsDSSM::cdsConsume})
        if (TClientDataSet* d = CdsDataSet(ds)) {
            d->SetFiltered(false);
            d->SetFilter(QString());
        }
    // The ID is copied and cleared before the opening, so the split is used once and OpenReceive
    // already finds the field empty.
    const QString split = m_logic.FSplitReceiveID;
    m_logic.FSplitReceiveID.clear();
    OpenReceive(split);
    if (!cbCheckOutGoOn->isChecked())
        return;
    // The pay kind is read before the caption is reset, as the caption is its only store. The box
    // is back to its idle state before the click, because the resumed checkout may be stopped and
    // noted again.
    const QString kind = cbCheckOutGoOn->text();
    cbCheckOutGoOn->setChecked(false);
    cbCheckOutGoOn->setText(u"继续结账"_s);
    const QString button = TCashLineOps::ContinueButton(kind);
    // Resumes through the button itself, so a button disabled by missing rights stops it here.
    if (QPushButton* b = Button(button); b && b->isEnabled())
        b->click();
}

// Puts the window back as it was before the notice: lock lifted by rights, both filters removed,
// the noted checkout forgotten and the caption reset. It serves both kinds of notice, so it clears
// the state of both.
void TCashForm::bbtnPriorCancelClick()
{
    pnlPriorShowMsg->hide();
    restoreLockedSetByRights();
    for (TClientDataSet* TCdsDSSM::*ds : {&TCdsDSSM::cdsReceive, &TCdsDSSM::cdsConsume})
        if (TClientDataSet* d = CdsDataSet(ds)) {
            d->SetFiltered(false);
            d->SetFilter(QString());
        }
    cbCheckOutGoOn->setChecked(false);
    cbCheckOutGoOn->setText(u"继续结账"_s);
    Label1->setText(u"预结账单需要先处理!"_s);
    FIsDisposeExpenseCard = false;
    refreshBill();
}

void TCashForm::PrintCheckOutOnRequest(const QString& aReceiveID)
{
    LogInfo(u"开单收银收到结账单打印请求: "_s + aReceiveID);
    // A request for another bill, or with no ID, is ignored; the window prints only the bill it
    // holds.
    if (aReceiveID.isEmpty() || aReceiveID != m_logic.ReceiveID())
        return;
    // The bill is marked as a checkout with changeable workers for the print. If the window stays
    // open, both marks are lowered again before the new bill is opened.
    m_logic.IsCheckOut = true;
    m_logic.IsModifyWorker = true;
    m_logic.SetReceiveID(aReceiveID);
    TCashPrintBehavior::PrintCheckOut(false, QString(), QString(), u"其他"_s,
                                      flCopies(edtPrintPages, 1), m_logic.FSplitReceiveID);
    if (cbCloseAfterSave->isChecked()) {
        close();
        return;
    }
    m_logic.IsCheckOut = false;
    m_logic.IsModifyWorker = false;
    OpenReceive(QString());
    pgItem->setCurrentIndex(0);
    FocusGoodsInput(true);
}

// Prints the checkout sheet once when m_logic asks for it, then moves on: to the remaining part of
// a split bill, to closing, or to a new bill.
void TCashForm::EffectPrint()
{
    if (!m_logic.IsNeedEffectPrint)
        return;
    // Lowered before the print, so a second call in the meantime can't print the sheet twice.
    m_logic.IsNeedEffectPrint = false;
    TCashPrintBehavior::PrintCheckOut(false, QString(), QString(), u"其他"_s,
                                      flCopies(edtPrintPages, 1), m_logic.FSplitReceiveID);
    if (!m_logic.FSplitReceiveID.isEmpty()) {
        // The split part takes precedence over closing after the save, since it still has to be
        // paid. Its rebates are calculated again before the refresh shows them.
        const QString split = m_logic.FSplitReceiveID;
        m_logic.FSplitReceiveID.clear();
        OpenReceive(split);
        TCashCalcBehavior::CalcConsumeRebate(u"-1"_s);
        refreshBill();
        return;
    }
    if (cbCloseAfterSave->isChecked()) {
        close();
        return;
    }
    OpenReceive(QString());
    if (pgItem->isEnabled()) {
        pgItem->setCurrentIndex(0);
        FocusGoodsInput(true);
    }
}

// ---- Prepayments, item pages, the overnight audit ----

void TCashForm::btnReceivePrepayClick()
{
    // A prepayment needs exactly one open bill that is already saved: with joined bills the target
    // would be unclear, and 新增 stands for a bill without a stored ID.
    TClientDataSet* receive = CdsDataSet(&TCdsDSSM::cdsReceive);
    if (!receive || !receive->Active() || receive->RecordCount() != 1 ||
        flText(*receive, u"F_ID") == u"新增"_s)
        return;
    TPrePayForm form(this);
    form.SetReceiveID(flText(*receive, u"F_ID"));
    ShowModal(form);
    refreshBill();
}

// Prepares the page just chosen. The count-card and ticket pages belong to a member, so they are
// refused while a prior bill is pending, and ask for a card when no member is loaded.
void TCashForm::pgItemChange()
{
    TClientDataSet* client = CdsDataSet(&TCdsDSSM::cdsClient);
    const bool hasMember = flRows(client);
    if (activePage() == TCashPage::TimeGoods) {
        if (!CheckPriorCheckoutBill()) {
            // Going back to page 0 would send another change signal and run this method again; the
            // blocker keeps it to one pass.
            const QSignalBlocker block(pgItem);
            pgItem->setCurrentIndex(0);
            return;
        }
        if (!hasMember && bbtnReadCard->isEnabled())
            bbtnReadCard->click();
        // Fetched after the card was read, so the message is about the items of the member just
        // loaded.
        TClientDataSet* times = CdsDataSet(&TCdsDSSM::cdsVMemberByTime);
        if (times && times->Active() && times->IsEmpty())
            MsgBox(u"当前会员没有购买按次项目,您可以到[充值管理]中按[新增]给该会员充值按次消费项目!"_s);
        edtTimeGoodsID->setFocus();
        return;
    }
    if (activePage() == TCashPage::Ticket) {
        if (!CheckPriorCheckoutBill()) {
            const QSignalBlocker block(pgItem);
            pgItem->setCurrentIndex(0);
            return;
        }
        if (!hasMember && bbtnReadCard->isEnabled())
            bbtnReadCard->click();
        // The member is looked up again instead of using hasMember, which was taken before the
        // card dialog and would miss a member read there.
        if (flRows(CdsDataSet(&TCdsDSSM::cdsClient))) {
            // The details are loaded first, because the list shown is grouped from them.
            m_logic.cdsClientTicketDetail.SetData(
                TCashLogic::PackageTickets(flText(*CdsDataSet(&TCdsDSSM::cdsClient), u"F_ID")));
            TCashLineOps::GroupPackageTickets(m_logic.cdsClientTicketDetail,
                                              m_logic.cdsClientTicket);
            cxgrdClientTicket->model()->refresh();
        }
        return;
    }
    FocusGoodsInput(true);
}

// Opens the audit box for the fee row that was double-clicked. The line operations may refuse with
// a text, which is shown and leaves the window unlocked.
void TCashForm::AuditOverNight()
{
    TClientDataSet* fees = CdsDataSet(&TCdsDSSM::cdsOverNightAmount);
    const QModelIndex at = cxgrdOverNight->view()->currentIndex();
    if (!flRows(fees) || !at.isValid())
        return;
    const int idColumn = cxgrdOverNight->model()->columnOf(u"F_ID"_s);
    // The ID comes from the clicked row; a grid without an ID column falls back on the set's
    // current fee.
    const QString id = idColumn >= 0 ? cxgrdOverNight->model()->cellText(at.row(), idColumn)
                                     : flText(*fees, u"F_ID");
    const QString refusal = m_lineOps->BeginAuditOverNight(id);
    if (!refusal.isEmpty()) {
        MsgBox(refusal);
        return;
    }
    // The choice starts from the stored state: a fee with F_CANCEL of 1 opens on 不收取, any other on
    // 收取.
    const bool cancelled = flText(*fees, u"F_CANCEL") == u"1"_s;
    rbNo->setChecked(cancelled);
    rbYes->setChecked(!cancelled);
    lblAuditTime->setText(flText(*fees, u"F_TIMEQUANTUM"));
    m_auditOldRemark = flText(*fees, u"F_REMARK");
    edtAuditRemark->setText(m_auditOldRemark);
    grpAuditingOverNight->show();
    // The pages, the lines and the level tabs are locked while the box is open; both of its
    // buttons end in btnEnterNoClick, which unlocks the same three.
    for (QWidget* w : {static_cast<QWidget*>(pgItem), static_cast<QWidget*>(cxgrdDetail),
                       static_cast<QWidget*>(tabDetailLevels)})
        w->setEnabled(false);
}

void TCashForm::btnEnterYesClick()
{
    // The choice is stored before the box is closed; the rest is the same as for a cancel.
    m_lineOps->ConfirmAuditOverNight(rbYes->isChecked(), edtAuditRemark->text());
    btnEnterNoClick();
}

void TCashForm::btnEnterNoClick()
{
    grpAuditingOverNight->hide();
    for (QWidget* w : {static_cast<QWidget*>(pgItem), static_cast<QWidget*>(cxgrdDetail),
                       static_cast<QWidget*>(tabDetailLevels)})
        w->setEnabled(true);
    // Enabling the three widgets ignores the rights and the state of the bill, so the button
    // states are worked out afresh afterwards.
    RefreshButtonState();
    refreshBill();
}
