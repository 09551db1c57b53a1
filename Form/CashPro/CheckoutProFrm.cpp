// The newer checkout window: its widgets, the display rules, the commit seam, the
// activation and the closing. Loading and totals are in CheckoutProLoad.cpp, the payments in
// CheckoutProPayments.cpp.

#include "CheckoutProFrm.h"
#include "CheckoutProCommit.h"

#include "CheckoutProLogic.h"
#include "LoadReceiveFrm.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Exception.h"
#include "GuardedConnect.h"
#include "IniFile.h"
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashPro.Loge.h"
#include "Kiv.CashPro.PaymentList.h"
#include "Log4Kiv.h"
#include "MessageBox.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/cxGridMenuUnt.h"

#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The open window, or null when there is none. The constructor sets it without looking at the old
// value, so with two windows it points to the one built last.
TCheckoutProForm* gCheckoutProForm = nullptr;
// The handler sits in a function-local static, so it exists from the first call on, whatever order
// the program's other statics are built in. It belongs to the program, not to a window: a handler
// set before a window opens is already there when buildWindow asks HasCommitHandler.
TCheckoutProForm::TCommitHandler& commitHandler()
{
    static TCheckoutProForm::TCommitHandler handler;
    return handler;
}

// A missing field and a null one both come back as an empty string, so callers may ask for columns
// that the loaded data does not carry. The text is trimmed, which lets callers compare it directly
// with "1" or a row name.
QString cwfText(const TClientDataSet& ds, QStringView f)
{
    const TField* field = ds.FindField(f);
    return field && !field->IsNull() ? field->AsString().trimmed() : QString();
}

// The number is read by way of the field's text. Missing, null and non-numeric values all give 0,
// so the flag tests (== 1) simply fail on them.
int cwfInt(const TClientDataSet& ds, QStringView f)
{
    const TField* field = ds.FindField(f);
    if (!field || field->IsNull())
        return 0;
    return field->AsString().trimmed().toInt();
}

// Missing and null both give zero here. A caller for whom "no value" differs from 0 has to test
// IsNull itself, as the ticket colour rule in buildGrids does.
Currency cwfMoney(const TClientDataSet& ds, QStringView f)
{
    const TField* field = ds.FindField(f);
    return field && !field->IsNull() ? field->AsCurrency() : Currency();
}

QString cwfSystemIni()
{
    return stationFolder() + u"/System.ini"_s;
}

// Read at the end of buildGrids and written in destroyWindow; both use the key pattern
// W<grid>_<column> in the section below.
QString cwfGridIni()
{
    return stationFolder() + u"/GridIni/CheckoutProForm.ini"_s;
}

const QString kCwfIniSection = u"CheckoutProForm"_s;

// Line colours of the window.
const QColor kCwfUnticked(0xc0, 0xc0, 0xc0);      // silver
const QColor kCwfNotStarted(0xff, 0xa5, 0x00);    // orange
const QColor kCwfReturnedBack(255, 228, 225);     // light pink
const QColor kCwfPrior(0x80, 0x80, 0x80);         // grey
const QColor kCwfMovedIn(0x90, 0xee, 0x90);       // green
const QColor kCwfMaroon(0x80, 0x00, 0x00);

} // namespace

// The order matters. The lookup copies are filled before buildWindow, and buildWindow creates the
// widgets that the later steps write to, such as the copies box. The payment list works on this
// window's own m_receive and m_paymentList.
TCheckoutProForm::TCheckoutProForm(QWidget* parent) : TQuorBaseForm(parent)
{
    setObjectName(u"CheckoutProForm"_s);
    setWindowTitle(u"结账"_s);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    gCheckoutProForm = this;
    PrepareSortedStrings(u',', FReceiveIds, true);
    PrepareSortedStrings(u',', FRemovePayIdReceiveIds, true);
    PrepareSortedStrings(u',', FCheckedList, true);
    PrepareSortedStrings(u',', FRoomShowIds, true);
    PrepareSortedStrings(u',', FHandBrandShowIds, true);
    m_payments = std::make_unique<TCashProPaymentList>(m_receive, m_paymentList);
    // The engine's technician headships (who recommends) and the not-started view's.
    TCashProLoge::SetTechHeadShipIDs(
        TCashBaseBehavior::TechHeadShipIDsOf(CdsDataSet(&TCdsDSSM::cdsHeadShip)));
    LoadLookups();
    buildWindow();
    LoadCheckoutTypes();
    ShowCheckoutTypePage(1);
    // Receipt copies: [CheckoutPro] PrinteCount of "System.ini", 2 when not set.
    if (QFile::exists(cwfSystemIni())) {
        const TIniFile ini(cwfSystemIni());
        if (ini.SectionExists(u"CheckoutPro"_s)) {
            // A section without the key also gives 2. The value then passes through the box's
            // range of 0 to 9, so a stored 12 shows as 9.
            sePrintCount->setValue(ini.ReadInteger(u"CheckoutPro"_s, u"PrinteCount"_s, 2));
        } else {
            // The default is written back so that the section exists from now on. This happens
            // only when "System.ini" itself exists; the window does not create that file.
            ini.WriteInteger(u"CheckoutPro"_s, u"PrinteCount"_s, 2);
            sePrintCount->setValue(2);
        }
    }
    RefreshSum();
}

TCheckoutProForm::~TCheckoutProForm()
{
    // Runs the closing steps if they have not run yet; m_destroyed makes a repeated call do
    // nothing. The global pointer is cleared afterwards, and only if it still names this window,
    // so a newer window stays reachable through Instance().
    destroyWindow();
    if (gCheckoutProForm == this)
        gCheckoutProForm = nullptr;
}

TCheckoutProForm* TCheckoutProForm::Instance()
{
    // Null while no checkout window exists, so callers have to test the result.
    return gCheckoutProForm;
}

void TCheckoutProForm::LoadLookups()
{
    // Copies one of the shared lists, chosen by a pointer to its member, into a dataset of this
    // window. When the shared list is absent or closed the copy stays closed, and that closed
    // state is what the fallbacks below test.
    const auto copy = [](TClientDataSet& aCopy, TClientDataSet* TCdsDSSM::*aShared) {
        TClientDataSet* shared = CdsDataSet(aShared);
        if (shared && shared->Active())
            aCopy.SetData(shared->Data());
    };
    // The shop's own lists come first. Each of the three falls back separately, so the goods may
    // come from the shop's list while the rooms come from the classic one.
    copy(m_goodsLookup, &TCdsDSSM::cdsVGoodsIsSale);
    copy(m_roomLookup, &TCdsDSSM::cdsRoomByShop);
    copy(m_handBrandLookup, &TCdsDSSM::cdsHandBrandByShop);
    // The classic lists serve when the shop's own are not loaded.
    if (!m_goodsLookup.Active())
        copy(m_goodsLookup, &TCdsDSSM::cdsVGoods);
    if (!m_roomLookup.Active())
        copy(m_roomLookup, &TCdsDSSM::cdsRoom);
    if (!m_handBrandLookup.Active())
        copy(m_handBrandLookup, &TCdsDSSM::cdsHandBrand);
}

// ---- widgets -----------------------------------------------------------------------------

void TCheckoutProForm::buildWindow()
{
    // Creates the widgets first and puts them into the layouts at the end. The grids have to be
    // built by buildGrids before the left and right columns are filled, because those add
    // gridReceive, gridConsume, gbGratis and gridPayment by pointer.
    QFont big = font();
    big.setPixelSize(18);
    big.setBold(true);
    const auto sumLabel = [&](const QString& aName) {
        auto* l = new QLabel(u"0.00"_s, this);
        l->setObjectName(aName);
        l->setFont(big);
        l->setMinimumWidth(110);
        return l;
    };
    lblPayID = new QLabel(this);
    lblPayID->setObjectName(u"lblPayID"_s);
    lblReceivable = sumLabel(u"lblReceivable"_s);
    lblGathering = sumLabel(u"lblGathering"_s);
    lblPaid = sumLabel(u"lblPaid"_s);
    lblRest = sumLabel(u"lblRest"_s);
    lblGathering->setStyleSheet(u"color: #0000c0"_s);
    lblPaid->setStyleSheet(u"color: #008000"_s);
    lblRest->setStyleSheet(u"color: #c00000"_s);

    deCheckoutDatetime = new QDateTimeEdit(Clock::currentDateTime(), this);
    deCheckoutDatetime->setObjectName(u"deCheckoutDatetime"_s);
    deCheckoutDatetime->setDisplayFormat(u"yyyy-MM-dd HH:mm:ss"_s);
    deCheckoutDatetime->setCalendarPopup(true);
    // Without right 276 the cashier cannot edit the time. SetCheckoutTime still works then, since
    // a disabled editor accepts values from code.
    deCheckoutDatetime->setEnabled(HasRightChar(gPopedomValue, 276));
    guardedConnect(deCheckoutDatetime, &QDateTimeEdit::dateTimeChanged, this,
                   &TCheckoutProForm::checkoutTimeChanged);
    sePrintCount = new QSpinBox(this);
    sePrintCount->setObjectName(u"sePrintCount"_s);
    // The range also limits what the constructor reads from "System.ini". 0 copies is a permitted
    // choice.
    sePrintCount->setRange(0, 9);
    sePrintCount->setValue(2);

    auto* sums = new QGridLayout;
    int col = 0;
    // Captions take the even columns and values the odd ones: "总消费:" is in column 0 with its sum
    // in 1, and "待收:" is in 6 with its sum in 7. The second row shares this grid, so the pay id
    // spans columns 1 to 3 and the time editor columns 5 and 6.
    for (const auto& [caption, label] :
         {std::pair{u"总消费:"_s, lblReceivable}, {u"应收:"_s, lblGathering},
          {u"已收:"_s, lblPaid}, {u"待收:"_s, lblRest}}) {
        auto* c = new QLabel(caption, this);
        c->setFont(big);
        sums->addWidget(c, 0, col++);
        sums->addWidget(label, 0, col++);
    }
    sums->addWidget(new QLabel(u"支付编号:"_s, this), 1, 0);
    sums->addWidget(lblPayID, 1, 1, 1, 3);
    sums->addWidget(new QLabel(u"结账时间:"_s, this), 1, 4);
    sums->addWidget(deCheckoutDatetime, 1, 5, 1, 2);

    buildGrids();

    // The payment types, eight a page.
    gbCheckoutTypes = new QGroupBox(u"结账方式"_s, this);
    gbCheckoutTypes->setObjectName(u"gbCheckoutTypes"_s);
    auto* types = new QGridLayout(gbCheckoutTypes);
    // Eight types fill a grid of three columns row by row: index 7 lands in row 2, column 1. That
    // leaves row 2, column 2 for "更多", so a ninth type button would collide with it.
    for (int i = 0; i < 8; ++i) {
        btnC[i] = new QPushButton(gbCheckoutTypes);
        btnC[i]->setObjectName(u"btnC%1"_s.arg(i + 1));
        btnC[i]->setMinimumSize(88, 40);
        // Push buttons in a dialog are auto-default in Qt, so Enter pressed in an input field
        // could set one off. Here that could start a payment or the commit, hence it is switched
        // off on the buttons of this window.
        btnC[i]->setAutoDefault(false);
        // The index is captured by value, so each button reports its own slot. Slots count from 0
        // although the object names count from 1: "btnC1" passes 0.
        guardedConnect(btnC[i], &QPushButton::clicked, this, [this, i] { btnC1Click(i); });
        types->addWidget(btnC[i], i / 3, i % 3);
    }
    btnMore = new QPushButton(u"更多"_s, gbCheckoutTypes);
    btnMore->setObjectName(u"btnMore"_s);
    btnMore->setMinimumSize(88, 40);
    btnMore->setAutoDefault(false);
    guardedConnect(btnMore, &QPushButton::clicked, this, &TCheckoutProForm::btnMoreClick);
    types->addWidget(btnMore, 2, 2);

    const auto actionButton = [this](const QString& aCaption, const QString& aName) {
        auto* b = new QPushButton(aCaption, this);
        b->setObjectName(aName);
        b->setMinimumSize(88, 40);
        b->setAutoDefault(false);
        return b;
    };
    btnRebate = actionButton(u"折扣"_s, u"btnRebate"_s);
    btnTicket = actionButton(u"消费券"_s, u"btnTicket"_s);
    btnKivPay = actionButton(u"微支付"_s, u"btnKivPay"_s);
    guardedConnect(btnRebate, &QPushButton::clicked, this, &TCheckoutProForm::btnRebateClick);
    guardedConnect(btnTicket, &QPushButton::clicked, this, &TCheckoutProForm::btnTicketClick);
    guardedConnect(btnKivPay, &QPushButton::clicked, this, &TCheckoutProForm::btnKivPayClick);
    edtOdd = new QLineEdit(u"0"_s, this);
    edtOdd->setObjectName(u"edtOdd"_s);
    edtOdd->setMaximumWidth(90);
    btnAddOdd = actionButton(u"抹零"_s, u"btnAddOdd"_s);
    guardedConnect(btnAddOdd, &QPushButton::clicked, this, &TCheckoutProForm::btnAddOddClick);
    auto* actions = new QHBoxLayout;
    actions->addWidget(btnRebate);
    actions->addWidget(btnTicket);
    actions->addWidget(btnKivPay);
    actions->addStretch();
    actions->addWidget(edtOdd);
    actions->addWidget(btnAddOdd);

    btnCommitCheckout = actionButton(u"结账完毕"_s, u"btnCommitCheckout"_s);
    btnPriorCheckout = actionButton(u"预结账"_s, u"btnPriorCheckout"_s);
    btnPriorSplit = actionButton(u"预拆"_s, u"btnPriorSplit"_s);
    btnClose = actionButton(u"关闭"_s, u"btnClose"_s);
    QFont commitFont = font();
    commitFont.setPixelSize(16);
    commitFont.setBold(true);
    btnCommitCheckout->setFont(commitFont);
    btnCommitCheckout->setMinimumHeight(48);
    btnPriorSplit->hide();
    guardedConnect(btnCommitCheckout, &QPushButton::clicked, this,
                   &TCheckoutProForm::btnCommitCheckoutClick);
    guardedConnect(btnPriorCheckout, &QPushButton::clicked, this,
                   &TCheckoutProForm::btnPriorCheckoutClick);
    guardedConnect(btnPriorSplit, &QPushButton::clicked, this,
                   &TCheckoutProForm::btnPriorSplitClick);
    guardedConnect(btnClose, &QPushButton::clicked, this, &TCheckoutProForm::reject);
    // Without a handler the three commit buttons are disabled from the start. SetCommitHandler
    // switches them on later if a handler arrives while the window is open.
    const bool commit = HasCommitHandler();
    for (QPushButton* b : {btnCommitCheckout, btnPriorCheckout, btnPriorSplit})
        b->setEnabled(commit);
    auto* commits = new QHBoxLayout;
    commits->addWidget(new QLabel(u"打印份数:"_s, this));
    commits->addWidget(sePrintCount);
    commits->addStretch();
    commits->addWidget(btnPriorSplit);
    commits->addWidget(btnPriorCheckout);
    commits->addWidget(btnCommitCheckout, 1);
    commits->addWidget(btnClose);

    // Group "其他": the bill operations, the details print and the member windows.
    gbOther = new QGroupBox(u"其他"_s, this);
    gbOther->setObjectName(u"gbOther"_s);
    auto* other = new QGridLayout(gbOther);
    // aAt is the slot in a grid of three columns: 5 gives row 1, column 2. Two buttons with the
    // same slot would lie on top of each other.
    const auto otherButton = [&](const QString& aCaption, const QString& aName, int aAt) {
        auto* b = new QPushButton(aCaption, gbOther);
        b->setObjectName(aName);
        b->setMinimumSize(88, 34);
        b->setAutoDefault(false);
        other->addWidget(b, aAt / 3, aAt % 3);
        return b;
    };
    btnJoin = otherButton(u"并单买"_s, u"btnJoin"_s, 0);
    btnSplit = otherButton(u"拆单买"_s, u"btnSplit"_s, 1);
    btnPrint = otherButton(u"打印明细"_s, u"btnPrint"_s, 2);
    btnClientAdd = otherButton(u"会员新增"_s, u"btnClientAdd"_s, 3);
    btnSupplement = otherButton(u"充值"_s, u"btnSupplement"_s, 4);
    btnChangeCard = otherButton(u"转卡"_s, u"btnChangeCard"_s, 5);
    guardedConnect(btnJoin, &QPushButton::clicked, this, &TCheckoutProForm::btnJoinClick);
    guardedConnect(btnSplit, &QPushButton::clicked, this, &TCheckoutProForm::btnSplitClick);
    guardedConnect(btnPrint, &QPushButton::clicked, this, &TCheckoutProForm::btnPrintClick);
    guardedConnect(btnClientAdd, &QPushButton::clicked, this,
                   &TCheckoutProForm::btnClientAddClick);
    guardedConnect(btnSupplement, &QPushButton::clicked, this,
                   &TCheckoutProForm::btnSupplementClick);
    guardedConnect(btnChangeCard, &QPushButton::clicked, this,
                   &TCheckoutProForm::btnChangeCardClick);
    // A member window that is not part of this program shows no button.
    btnClientAdd->setVisible(
        TCheckoutProExtras::IsMemberWindowAvailable(TCheckoutProMemberWindow::ClientAdd));
    btnSupplement->setVisible(
        TCheckoutProExtras::IsMemberWindowAvailable(TCheckoutProMemberWindow::Supplement));
    btnChangeCard->setVisible(
        TCheckoutProExtras::IsMemberWindowAvailable(TCheckoutProMemberWindow::ChangeCard));

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(u"付款记录"_s, this));
    right->addWidget(gridPayment, 1);
    right->addWidget(gbCheckoutTypes);
    right->addLayout(actions);
    right->addWidget(gbOther);
    auto* left = new QVBoxLayout;
    left->addWidget(gridReceive, 2);
    left->addWidget(gridConsume, 5);
    left->addWidget(gbGratis, 1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(left, 3);
    middle->addLayout(right, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sums);
    layout->addLayout(middle, 1);
    layout->addLayout(commits);
    resize(1280, 720);
}

// The column order set here is relied on by number elsewhere: the click handlers, the colour
// rules, the width lists and the hidden sections all use indexes. In the lines, 8, 9 and 11 act as
// buttons and 13 holds the id; in the payments, 5 removes and 6 holds the id. Inserting or moving
// a column means changing all of these together, and widths already stored on the station would
// then belong to other columns.
void TCheckoutProForm::buildGrids()
{
    // The bills: " 接待单号:" + id and the like, "[无]" for nothing.
    gridReceive = new TDataSetGrid(&m_receive, this);
    gridReceive->setObjectName(u"gridReceive"_s);
    // The first two are the split purchase's buttons: tick all lines of the bill, take the
    // bill out of the checkout.
    gridReceive->model()->setColumns({{u"F_CHECKED"_s, u"全选"_s},
                                      {u"F_REMOVE"_s, u"移出"_s},
                                      {u"F_ID"_s, u"接待单号"_s},
                                      {u"F_ROOMSHOWID"_s, u"房间"_s},
                                      {u"F_HANDBRANDSHOWID"_s, u"手牌"_s},
                                      {u"F_MEMORANDUM"_s, u"备忘"_s},
                                      {u"F_PAYID"_s, u"支付编号"_s},
                                      {u"F_JOINID"_s, u"团体号"_s},
                                      {u"F_PRIORCHECKOUTID"_s, u"预结账单号"_s}});
    gridReceive->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"0张接待单"_s}});
    // Colours a filled memo (column 5) red and the two button columns blue. Returning nullopt
    // leaves the cell with the grid's normal colour.
    gridReceive->model()->setCellColor(
        [](TClientDataSet& aRow, int aColumn, int aRole) -> std::optional<QColor> {
            if (aColumn == 5 && aRole == Qt::ForegroundRole &&
                !cwfText(aRow, u"F_MEMORANDUM").isEmpty())
                return QColor(Qt::red);
            if (aColumn <= 1 && aRole == Qt::ForegroundRole)
                return QColor(Qt::blue);
            return std::nullopt;
        });
    guardedConnect(gridReceive->view(), &QTableView::clicked, this,
                   &TCheckoutProForm::receiveButtonClicked);

    gridConsume = new TDataSetGrid(&m_consume, this);
    gridConsume->setObjectName(u"gridConsume"_s);
    gridConsume->model()->setColumns({{u"F_CHECKED"_s, u"选择"_s, {}, true, true},
                                      {u"F_RECEIVEID"_s, u"接待单号"_s},
                                      {u"F_GOODSNAME"_s, u"项目"_s},
                                      {u"F_AMOUNT"_s, u"数量"_s},
                                      {u"F_PRICE"_s, u"单价"_s},
                                      {u"F_RECEIVABLESUM"_s, u"金额"_s},
                                      {u"F_GATHERINGSUM"_s, u"应收"_s},
                                      {u"F_WORKERDEDUCT"_s, u"技师"_s},
                                      {u"F_TICKETREBATE"_s, u"券"_s},
                                      {u"F_ISPRESENT"_s, u"赠"_s},
                                      {u"F_ISPROMOTION"_s, u"促"_s},
                                      {u"F_ISTIME"_s, u"次"_s},
                                      {u"F_ISTOGO"_s, u"会员价"_s},
                                      {u"F_ID"_s, u"消费编号"_s}});
    gridConsume->model()->setFooters({{u"F_GOODSNAME"_s, TGridFooter::Count, u"0条记录"_s},
                                      {u"F_AMOUNT"_s, TGridFooter::Sum, u"0.0"_s},
                                      {u"F_RECEIVABLESUM"_s, TGridFooter::Sum, u"0.00"_s},
                                      {u"F_GATHERINGSUM"_s, TGridFooter::Sum, u"0.00"_s}});
    // The first matching rule wins. The button cells come first, so they keep their own colour
    // whatever the line's state. After that the order is unticked, not started, returned, prior
    // checkout, moved in: a returned line that is not ticked shows silver, not pink.
    gridConsume->model()->setCellColor(
        [this](TClientDataSet& aRow, int aColumn, int aRole) -> std::optional<QColor> {
            const bool back = aRole == Qt::BackgroundRole;
            // The button cells.
            if (back && aColumn == 8) {
                // cwfMoney turns null into 0, which is below 100, so the null test is what keeps
                // lines without a rebate from turning maroon. A rebate of 80 gives maroon; 100 or
                // null goes on to the ticket money, where any amount other than zero gives green.
                if (cwfMoney(aRow, u"F_TICKETREBATE") < Currency(100) &&
                    !aRow.FieldByName(u"F_TICKETREBATE"_s)->IsNull())
                    return kCwfMaroon;
                if (cwfMoney(aRow, u"F_TICKETMONEY") != Currency())
                    return QColor(Qt::green);
            }
            if (back && aColumn == 9 && cwfInt(aRow, u"F_ISPRESENT") == 1)
                return QColor(Qt::blue);
            if (back && aColumn == 10 && cwfInt(aRow, u"F_ISPROMOTION") == 1)
                return QColor(Qt::blue);
            if (back && aColumn == 11 && cwfInt(aRow, u"F_ISTIME") == 1)
                return QColor(Qt::green);
            // While a load runs, the rules that depend on the whole row are skipped. The button
            // colours above still apply.
            if (FIsLoading)
                return std::nullopt;
            // An empty tick on a line counts as not ticked. The bills' own F_CHECKED works the
            // other way round: there, empty counts as ticked.
            const TField* tick = aRow.FindField(u"F_CHECKED");
            const bool ticked = tick && !tick->IsNull() && tick->AsBoolean();
            if (!ticked)
                return back ? std::optional<QColor>(kCwfUnticked) : std::nullopt;
            // Read from the shop parameters on each call, so a changed setting shows at the next
            // repaint. A line counts as not started only when its goods type is in the list and
            // both its start and its end are null; an empty list turns the rule off.
            const QString freeTypes = gShopWorkerQueueParameter.NotStartIsFreedGoodType;
            if (!freeTypes.trimmed().isEmpty() &&
                IsInCommaListPro(freeTypes, cwfText(aRow, u"F_GOODSTYPE1ID")) &&
                aRow.FieldByName(u"F_STARTDATETIME"_s)->IsNull() &&
                aRow.FieldByName(u"F_ENDDATETIME"_s)->IsNull())
                return back ? std::optional<QColor>(kCwfNotStarted) : std::nullopt;
            // The one line state that changes the text as well: pink behind, blue in front. The
            // other states return nullopt for anything but the background.
            if (!cwfText(aRow, u"F_BACKCONSUMEID").isEmpty())
                return back ? kCwfReturnedBack : QColor(Qt::blue);
            if (cwfInt(aRow, u"F_ISPRIOR") == 1)
                return back ? std::optional<QColor>(kCwfPrior) : std::nullopt;
            // A source bill on the line is marked only while the window is under a prior checkout.
            // FPriorCheckoutID is read through the window at paint time, so the colour follows
            // when it changes.
            if (!FPriorCheckoutID.isEmpty() && !cwfText(aRow, u"F_SOURCERECEIVEID").isEmpty())
                return back ? std::optional<QColor>(kCwfMovedIn) : std::nullopt;
            return std::nullopt;
        });
    guardedConnect(gridConsume->view(), &QTableView::clicked, this,
                   &TCheckoutProForm::lineButtonClicked);
    // A change in the lines, such as a tick, brings the totals up to date at once. During a load
    // this is held back, or the sums would be worked out over a half-filled dataset for each
    // change.
    connect(gridConsume->model(), &QAbstractItemModel::dataChanged, this, [this] {
        if (!FIsLoading)
            RefreshSum();
    });

    gbGratis = new QGroupBox(u"免费项目"_s, this);
    gbGratis->setObjectName(u"gbGratis"_s);
    gridGratis = new TDataSetGrid(&m_gratis, gbGratis);
    gridGratis->setObjectName(u"gridGratis"_s);
    gridGratis->model()->setColumns({{u"F_RECEIVEID"_s, u"接待单号"_s},
                                     {u"F_GOODSNAME"_s, u"项目"_s},
                                     {u"F_AMOUNT"_s, u"数量"_s},
                                     {u"F_MINISTERNAME"_s, u"经理"_s}});
    gridGratis->model()->setFooters({{u"F_RECEIVEID"_s, TGridFooter::Count, u"0条"_s}});
    (new QVBoxLayout(gbGratis))->addWidget(gridGratis);
    gbGratis->hide();

    gridPayment = new TDataSetGrid(&m_paymentList, this);
    gridPayment->setObjectName(u"gridPayment"_s);
    gridPayment->model()->setColumns({{u"F_NAME"_s, u"名称"_s},
                                      {u"F_DATETIME"_s, u"时间"_s},
                                      {u"F_REMARK"_s, u"明细"_s},
                                      {u"F_MONEY"_s, u"金额"_s},
                                      {u"F_REBATE"_s, u"折扣"_s},
                                      {u"F_TYPE"_s, u"移除"_s},
                                      {u"F_ID"_s, u"编号"_s}});
    gridPayment->model()->setFooters({{u"F_MONEY"_s, TGridFooter::Sum, u"0.00"_s}});
    // The rows are recognised by their exact name, so renaming either payment row also means
    // changing the text here. Green marks a card read beforehand, red a card row whose money has
    // not been taken yet.
    gridPayment->model()->setCellColor(
        [](TClientDataSet& aRow, int, int aRole) -> std::optional<QColor> {
            if (aRole != Qt::BackgroundRole)
                return std::nullopt;
            const QString name = cwfText(aRow, u"F_NAME");
            if (name == u"预刷储值卡")
                return QColor(Qt::green);
            if (name == u"储值卡-未扣款")
                return QColor(Qt::red);
            return std::nullopt;
        });
    guardedConnect(gridPayment->view(), &QTableView::clicked, this,
                   &TCheckoutProForm::paymentButtonClicked);
    // The id columns are hidden, not left out, because the click handlers and the popup read the
    // ids through cellText from these very columns.
    gridPayment->view()->horizontalHeader()->setSectionHidden(6, true);
    gridConsume->view()->horizontalHeader()->setSectionHidden(13, true);
    // Sets widths from column 0 on and stops at the end of the list, so a list may be shorter than
    // its grid. The lines have 14 columns and 13 widths, the last one being the hidden id.
    const auto widths = [](TDataSetGrid* aGrid, std::initializer_list<int> aWidths) {
        QHeaderView* header = aGrid->view()->horizontalHeader();
        int c = 0;
        for (const int w : aWidths)
            header->resizeSection(c++, w);
    };
    widths(gridReceive, {64, 48, 130, 80, 80, 150, 110, 70, 100});
    widths(gridConsume, {40, 100, 130, 50, 64, 64, 64, 90, 30, 30, 30, 30, 50});
    widths(gridPayment, {80, 90, 170, 70, 50, 44});

    // The column widths and the tick state come back from "GridIni\CheckoutProForm.ini".
    if (QFile::exists(cwfGridIni())) {
        const TIniFile ini(cwfGridIni());
        int i = 0;
        // The grids' order gives the first number of the key and has to match the order in
        // destroyWindow. W1_3 is the amount column of the lines. The free items' grid is not
        // stored.
        for (TDataSetGrid* grid : {gridReceive, gridConsume, gridPayment}) {
            QHeaderView* header = grid->view()->horizontalHeader();
            for (int c = 0; c < header->count(); ++c) {
                const int w = ini.ReadInteger(kCwfIniSection, u"W%1_%2"_s.arg(i).arg(c), 0);
                // 0 stands for a missing key, and also for a column that was hidden when the
                // window closed, as Qt reports size 0 for hidden sections. In both cases the
                // default width set above stays, so the tick columns do not come back with no
                // width.
                if (w > 0)
                    header->resizeSection(c, w);
            }
            ++i;
        }
    }
    showSplitColumns();
    // The line popup: "修改" opens the line's bill in order entry.
    pmConsume = new QMenu(this);
    pmConsume->setObjectName(u"pmConsume"_s);
    QAction* modify = pmConsume->addAction(u"修改"_s);
    modify->setObjectName(u"N13"_s);
    guardedConnect(modify, &QAction::triggered, this, [this] {
        // The line is looked up when the action fires, from the current row, and its id is taken
        // from hidden column 13. With no current row nothing opens.
        const QModelIndex at = gridConsume->view()->currentIndex();
        if (at.isValid())
            N13Click(gridConsume->model()->cellText(at.row(), 13));
    });
    gridConsume->setPopupMenu(pmConsume);
}

// FIsSplit is read at the moment of the call, so after a change of the flag this has to be called
// again before the columns follow.
void TCheckoutProForm::showSplitColumns()
{
    // The tick columns belong to split purchase alone.
    gridReceive->view()->horizontalHeader()->setSectionHidden(0, !FIsSplit);
    gridReceive->view()->horizontalHeader()->setSectionHidden(1, !FIsSplit);
    gridConsume->view()->horizontalHeader()->setSectionHidden(0, !FIsSplit);
}

// The display texts of the bills' and lines' fields.
void TCheckoutProForm::shapeReceive(const OleVariant& aData)
{
    // The fields are rebuilt on every load. Extra fields have to be defined while the dataset is
    // closed, so the order is: close, drop the old fields, take the definitions from the incoming
    // data, add the extras, and only then load the rows. The text handlers belong to the field
    // objects, so they are attached again at the end.
    m_receive.Close();
    m_receive.ClearFields();
    // A throwaway dataset opened on the same data, used just to learn which fields it has.
    TClientDataSet shape;
    shape.SetData(aData);
    TFieldDefList defs;
    for (int i = 0; i < shape.FieldCount(); ++i)
        defs.push_back(shape.Field(i)->Def());
    m_receive.AddFields(defs);
    // Adds a field whose value is found rather than stored: the bill's key, for instance F_ROOMID,
    // is searched in F_ID of the source list and the matching F_SHOWID is shown. An id that is not
    // in the list gives null, which the display text below turns into "[无]".
    const auto lookup = [this](const QString& aName, const QString& aKey, TClientDataSet& aSource) {
        TFieldDef def;
        def.Name = aName;
        def.DataType = ftString;
        def.Size = 20;
        def.FieldKind = fkLookup;
        def.KeyFields = aKey;
        def.LookupKeyFields = u"F_ID"_s;
        def.LookupResultField = u"F_SHOWID"_s;
        TField* f = m_receive.AddField(def);
        f->SetLookupDataSet(&aSource);
    };
    // The bill's own tick (empty counts as ticked) and its remove button, on the station only.
    if (!m_receive.FindField(u"F_CHECKED")) {
        // Added only when the data does not bring the column itself, as is checked for the other
        // extras below too. As an internally calculated field it holds a value per row in this
        // dataset without being a column of the server's data.
        TFieldDef tick;
        tick.Name = u"F_CHECKED"_s;
        tick.DataType = ftBoolean;
        tick.FieldKind = fkInternalCalc;
        m_receive.AddField(tick);
    }
    if (!m_receive.FindField(u"F_REMOVE")) {
        TFieldDef remove;
        remove.Name = u"F_REMOVE"_s;
        remove.DataType = ftString;
        remove.Size = 4;
        remove.FieldKind = fkInternalCalc;
        m_receive.AddField(remove);
    }
    if (!m_receive.FindField(u"F_ROOMSHOWID"))
        lookup(u"F_ROOMSHOWID"_s, u"F_ROOMID"_s, m_roomLookup);
    if (!m_receive.FindField(u"F_HANDBRANDSHOWID"))
        lookup(u"F_HANDBRANDSHOWID"_s, u"F_HANDBRANDID"_s, m_handBrandLookup);
    // The definitions above have to be complete by now, since this opens the dataset with them.
    m_receive.SetData(aData);
    // Puts the caption in front of the shown value: an F_ID of 123 reads " 接待单号:123", an empty one
    // " 接待单号:[无]". Only the display text changes; code that reads AsString still gets the bare
    // value. A field the data lacks is passed over.
    const auto labelled = [](TField* aField, const QString& aCaption) {
        if (!aField)
            return;
        // The caption is captured by value because the handler lives on with the field after this
        // function has returned.
        aField->OnGetText = [aCaption](TField& f, QString& text, bool display) {
            if (!display)
                return;
            const QString v = f.IsNull() ? QString() : f.AsString().trimmed();
            text = u' ' + aCaption + u':' + (v.isEmpty() ? u"[无]"_s : v);
        };
    };
    labelled(m_receive.FindField(u"F_ID"), u"接待单号"_s);
    labelled(m_receive.FindField(u"F_ROOMSHOWID"), u"房间"_s);
    labelled(m_receive.FindField(u"F_HANDBRANDSHOWID"), u"手牌"_s);
    labelled(m_receive.FindField(u"F_MEMORANDUM"), u"备忘"_s);
    if (TField* pay = m_receive.FindField(u"F_PAYID"))
        pay->OnGetText = [](TField& f, QString& text, bool display) {
            if (display)
                text = u' ' + (f.IsNull() ? QString() : f.AsString());
        };
    // The buttons say what a press does.
    if (TField* tick = m_receive.FindField(u"F_CHECKED"))
        tick->OnGetText = [](TField& f, QString& text, bool display) {
            // An unset tick counts as ticked, so a freshly loaded bill offers "全不选" first; after
            // an explicit false the button reads "全选".
            if (display)
                text = f.IsNull() || f.AsBoolean() ? u"全不选"_s : u"全选"_s;
        };
    if (TField* remove = m_receive.FindField(u"F_REMOVE"))
        remove->OnGetText = [](TField&, QString& text, bool display) {
            if (display)
                text = u"移出"_s;
        };
}

void TCheckoutProForm::shapeConsume(const OleVariant& aData)
{
    // Follows the same order as shapeReceive: the fields are built while closed, the rows loaded
    // next, the display texts attached last.
    m_consume.Close();
    m_consume.ClearFields();
    TClientDataSet shape;
    shape.SetData(aData);
    TFieldDefList defs;
    for (int i = 0; i < shape.FieldCount(); ++i)
        defs.push_back(shape.Field(i)->Def());
    m_consume.AddFields(defs);
    // The new tick is null on rows whose data does not set it, and the colour rule shows such
    // lines as unticked.
    TFieldDef tick;
    tick.Name = u"F_CHECKED"_s;
    tick.DataType = ftBoolean;
    tick.FieldKind = fkInternalCalc;
    m_consume.AddField(tick);
    // Goods columns are found through F_GOODSID in this window's copy of the goods list. A column
    // the data already carries wins over the lookup, so no name is defined twice. Only string
    // fields get a size.
    const auto lookup = [this](const QString& aName, const QString& aResult, TFieldType aType) {
        if (m_consume.FindField(aName))
            return;
        TFieldDef def;
        def.Name = aName;
        def.DataType = aType;
        def.Size = aType == ftString ? 50 : 0;
        def.FieldKind = fkLookup;
        def.KeyFields = u"F_GOODSID"_s;
        def.LookupKeyFields = u"F_ID"_s;
        def.LookupResultField = aResult;
        m_consume.AddField(def)->SetLookupDataSet(&m_goodsLookup);
    };
    // Without an open goods list no lookup fields are added. Readers such as cwfText cope with
    // that, as they treat a missing field as empty.
    if (m_goodsLookup.Active()) {
        lookup(u"F_GOODSNAME"_s, u"F_NAME"_s, ftString);
        if (m_goodsLookup.FindField(u"F_GOODSTYPE1ID"))
            lookup(u"F_GOODSTYPE1ID"_s, u"F_GOODSTYPE1ID"_s, ftString);
    }
    m_consume.SetData(aData);
    // The cell always shows the button's caption, never the stored value. Whether a present,
    // promotion or ticket applies to the line can be seen only from the cell's colour, set in
    // buildGrids.
    const auto button = [this](QStringView aField, const QString& aText) {
        if (TField* f = m_consume.FindField(aField))
            f->OnGetText = [aText](TField&, QString& text, bool display) {
                if (display)
                    text = aText;
            };
    };
    button(u"F_TICKETREBATE", u"券"_s);
    button(u"F_ISPRESENT", u"赠"_s);
    button(u"F_ISPROMOTION", u"促"_s);
    button(u"F_ISTIME", u"次"_s);
    if (TField* f = m_consume.FindField(u"F_ISTOGO"))
        f->OnGetText = [](TField& f, QString& text, bool display) {
            // Only "1" gives the tick mark; null, "0" and any other text show an empty cell.
            if (display)
                text = !f.IsNull() && f.AsString().trimmed() == u"1" ? u"√"_s : QString();
        };
}

void TCheckoutProForm::reloadGrids()
{
    // Refreshes the models' view of the datasets. It loads nothing from the server.
    for (TDataSetGrid* grid : {gridReceive, gridConsume, gridGratis, gridPayment})
        grid->model()->refresh();
}

void TCheckoutProForm::SetIsLoading(bool aValue)
{
    LogInfo(u"TCheckoutProForm.IsLoading "_s + (FIsLoading ? u"True"_s : u"False"_s));
    // The flag does more than stop repainting: the line colours, the recalculation of the totals
    // and the clicks on lines and payments all check it. A load that sets it has to clear it again
    // on failure too, or the window stays frozen.
    FIsLoading = aValue;
    // Updates are off during the load so the grids do not paint half-filled datasets.
    for (TDataSetGrid* grid : {gridReceive, gridConsume, gridPayment})
        grid->setUpdatesEnabled(!aValue);
    if (!aValue) {
        reloadGrids();
        QHeaderView* header = gridReceive->view()->horizontalHeader();
        // Columns 2 to 4 (bill number, room, hand tag) are widened to fit their new texts but
        // never narrowed: at width 130 a text needing 160 gives 160, one needing 90 leaves 130.
        // The cast is needed because sizeHintForColumn is public in QAbstractItemView but
        // protected in QTableView.
        for (int c = 2; c < 5; ++c)
            header->resizeSection(c, std::max(header->sectionSize(c),
                                              static_cast<QAbstractItemView*>(gridReceive->view())->sizeHintForColumn(c)));
    }
}

// ---- checkout time -----------------------------------------------------------------------

void TCheckoutProForm::checkoutTimeChanged(const QDateTime& aTime)
{
    // Setting the corrected time fires this handler again. The comparison ends that second round,
    // since a time already within the limits comes back unchanged.
    const QDateTime clamped = TCheckoutProLogic::ClampCheckoutTime(aTime, Clock::currentDateTime());
    if (clamped != aTime)
        deCheckoutDatetime->setDateTime(clamped);
}

QDateTime TCheckoutProForm::CheckoutTime() const
{
    return deCheckoutDatetime->dateTime();
}

void TCheckoutProForm::SetCheckoutTime(const QDateTime& aTime)
{
    // The editor signals only a real change, so setting the time it already shows would skip the
    // limits. They move with the clock, hence the explicit check on the next line.
    deCheckoutDatetime->setDateTime(aTime);
    checkoutTimeChanged(deCheckoutDatetime->dateTime());
}

// An empty answer lets the time pass. With IsUseDayReport off the locked days are not looked at.
QString TCheckoutProForm::CheckoutTimeRefusal() const
{
    // Six months back reach business days that are locked: those are refused.
    if (gShopWorkerQueueParameter.IsUseDayReport &&
        !IsInDayLockFreeTime(TDateTime::fromDateTime(CheckoutTime())))
        return u"结账时间不能在已日结时间范围,请确认结账时间是否正确!"_s;
    return {};
}

int TCheckoutProForm::PrinteCount() const
{
    return sePrintCount->value();
}

// ---- the commit seam ---------------------------------------------------------------------

void TCheckoutProForm::SetCommitHandler(TCommitHandler aHandler)
{
    // May be called before or after a window is opened. An open window's buttons follow at once,
    // and an empty handler disables them.
    commitHandler() = std::move(aHandler);
    if (gCheckoutProForm)
        for (QPushButton* b : {gCheckoutProForm->btnCommitCheckout,
                               gCheckoutProForm->btnPriorCheckout, gCheckoutProForm->btnPriorSplit})
            b->setEnabled(bool(commitHandler()));
}

bool TCheckoutProForm::HasCommitHandler()
{
    return bool(commitHandler());
}

void TCheckoutProForm::btnCommitCheckoutClick()
{
    // Calling an empty std::function throws, so the handler is tested first, here and in the two
    // methods below.
    if (commitHandler())
        commitHandler()(*this, TCheckoutProCommand::Commit);
}

void TCheckoutProForm::btnPriorCheckoutClick()
{
    // The same command is sent after activateOnce has renamed the button "转结账". The handler has to
    // tell the two cases apart by whether the bill is under a prior checkout.
    if (commitHandler())
        commitHandler()(*this, TCheckoutProCommand::Prior);
}

void TCheckoutProForm::btnPriorSplitClick()
{
    if (commitHandler())
        commitHandler()(*this, TCheckoutProCommand::PriorSplit);
}

// Disabling remembers how each button stood and enabling puts that back: with "预拆" disabled
// before, it is still disabled afterwards. Calls have to come in pairs, as each disabling records
// the states afresh.
void TCheckoutProForm::SetCommitButtonsEnabled(bool aEnabled)
{
    const QList<QPushButton*> buttons{btnCommitCheckout, btnPriorCheckout, btnPriorSplit};
    if (!aEnabled) {
        m_heldButtons.clear();
        for (QPushButton* b : buttons) {
            m_heldButtons << b->isEnabled();
            b->setEnabled(false);
        }
        return;
    }
    // With nothing remembered, the buttons go by whether a handler is installed, as they do when
    // the window is built.
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setEnabled(i < m_heldButtons.size() ? m_heldButtons[i] : HasCommitHandler());
    // Cleared so that a later enabling without a preceding hold uses that fallback and not stale
    // states.
    m_heldButtons.clear();
}

void TCheckoutProForm::CloseAfterCommit()
{
    // done(1) ends the dialog with result 1, which a modal caller can test. With
    // FIsContinueHandBrand the window takes the ordinary close path instead.
    if (FIsContinueHandBrand)
        close();
    else
        done(1);
}

// ---- activation and closing --------------------------------------------------------------

void TCheckoutProForm::showEvent(QShowEvent* aEvent)
{
    // The activation is queued, so it runs after the show has been handled. It can open dialogs
    // and messages, which would otherwise hold up the show event itself.
    TQuorBaseForm::showEvent(aEvent);
    if (!isdo)
        QMetaObject::invokeMethod(this, [this] { activateOnce(); }, Qt::QueuedConnection);
}

void TCheckoutProForm::activateOnce()
{
    // Checked again here because several show events may each have queued a call before the first
    // one ran, and closing may have come in between.
    if (isdo || m_destroyed)
        return;
    // The cashier works the checkout full screen.
    setWindowState(windowState() | Qt::WindowMaximized);
    if (FIsContinueHandBrand) {
        // More bills of the same pay id may join first.
        QStringList more;
        // Picking nothing goes on with the present bills. A failed join returns before isdo is
        // set, so the next show event starts the activation over; a successful one goes on to the
        // not-started rule below.
        if (pickMoreReceives(more) && !JoinReceives(more))
            return; // the next activation offers the merge again
        ProcessNotStartIsFree();
    }
    LoadPromotion();
    // A bill under a prior checkout can only be converted, so "结账完毕" is hidden and "预结账" becomes
    // the converting button. The else branch sets the text and the visibility back explicitly.
    if (!FPriorCheckoutID.isEmpty()) {
        setWindowTitle(u"结账 - 账单已经预结账"_s + HangInfo());
        ShowAlert(qakInfo, u"账单已经预结账, 只能转结账操作"_s);
        btnPriorCheckout->setText(u"转结账"_s);
        btnCommitCheckout->hide();
    } else {
        setWindowTitle(HangInfo().isEmpty() ? u"结账"_s : u"结账 "_s + HangInfo());
        btnPriorCheckout->setText(u"预结账"_s);
        btnCommitCheckout->show();
    }
    if (!m_memo.isEmpty())
        ShowAlert(qakWarning, m_memo);
    if (!HangInfo().isEmpty())
        ShowAlert(qakWarning, u"挂单信息:"_s + HangInfo());
    // Set only once the steps above have got through; from here on further show events leave the
    // window alone.
    isdo = true;
    // The cashier takes a payment first; the commit once it is there.
    if (btnCommitCheckout->isVisible() && btnCommitCheckout->isEnabled() && TotalRest() == Currency())
        btnCommitCheckout->setFocus();
    else
        btnC[0]->setFocus();
}

void TCheckoutProForm::FormClose()
{
    TQuorBaseForm::FormClose();
}

// The closing work, done once. The flag is set before the first step, so a call arriving while
// these steps run returns at once.
void TCheckoutProForm::destroyWindow()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    // The pay id goes back from bills that have no payment left (the promotion row goes
    // first); the server keeps it on a bill when another station recorded a row meanwhile.
    try {
        // Asked of the payments while they are still at hand. The ids are collected quoted in
        // FRemovePayIdReceiveIds.
        for (const QString& id : Payments().CheckRemovePayID())
            FRemovePayIdReceiveIds->Add(QuotedStr(id));
    } catch (const std::exception& e) {
        // Logged and not passed on: this runs from the destructor, where an escaping exception
        // would end the program, and the remaining steps should run even when the server cannot be
        // reached.
        LogError(u"TCheckoutProForm CheckRemovePayID: "_s + exceptionMessage(e));
    }
    // The engine was given its technician headships through a static call in the constructor, so
    // it is shared state that has to be reset when the window goes.
    TCashProLoge::Reset();
    // A local copy of the bill ids. The callback gets a pointer to it, valid only during the call,
    // so a receiver that needs the ids later has to copy them.
    const QStringList ids = FReceiveIds->Items();
    DoCallBack(&ids);
    // Column widths and the receipt copies.
    try {
        // WriteInteger needs the folder to exist; mkpath also succeeds when it is already there.
        QDir().mkpath(stationFolder() + u"/GridIni"_s);
        const TIniFile grid(cwfGridIni());
        int i = 0;
        // Same order as in buildGrids, where the widths are read back. Hidden columns are written
        // as 0, which the reading side ignores.
        for (TDataSetGrid* g : {gridReceive, gridConsume, gridPayment}) {
            const QHeaderView* header = g->view()->horizontalHeader();
            for (int c = 0; c < header->count(); ++c)
                grid.WriteInteger(kCwfIniSection, u"W%1_%2"_s.arg(i).arg(c), header->sectionSize(c));
            ++i;
        }
        if (QFile::exists(cwfSystemIni()))
            TIniFile(cwfSystemIni())
                .WriteInteger(u"CheckoutPro"_s, u"PrinteCount"_s, sePrintCount->value());
    } catch (const std::exception& e) {
        LogError(u"TCheckoutProForm settings: "_s + exceptionMessage(e));
    }
}

// ---- the grids' buttons ------------------------------------------------------------------

void TCheckoutProForm::lineButtonClicked(const QModelIndex& aIndex)
{
    // Clicks during a load are dropped, as the row under the mouse may not be the one the cashier
    // saw.
    if (FIsLoading || !aIndex.isValid())
        return;
    // The line is handed on by its id and not its row number, since the methods called may reload
    // or reorder the lines.
    const QString line = gridConsume->model()->cellText(aIndex.row(), 13);
    switch (aIndex.column()) {
    case 8:
        LineTicket(line);
        break;
    case 9:
        PresentConsume(line);
        break;
    case 11:
        LineTimes(line);
        break;
    default:
        break;
    }
}

void TCheckoutProForm::paymentButtonClicked(const QModelIndex& aIndex)
{
    // Only column 5, the "移除" cell, acts; clicks elsewhere in the list just select.
    if (FIsLoading || !aIndex.isValid() || aIndex.column() != 5)
        return;
    // A payment may have moved money: it goes only when the cashier says so.
    if (MsgBox(u"是否移除该付款记录?"_s, u"警告"_s, MB::YESNO | MB::ICONWARNING | MB::DEFBUTTON2) !=
        IDYES)
        return;
    // Reached only on a clear yes. The second button is preselected in the question, so a hasty
    // Enter keeps the payment. The id comes from hidden column 6.
    RemovePaymentRow(gridPayment->model()->cellText(aIndex.row(), 6));
}

// ---- the dialogs it opens ---------------------------------------------------------------

TCheckoutProForm::TAmountDialog& TCheckoutProForm::amountDialog()
{
    // One dialog function for the whole program, empty until SetAmountDialog is called, so code
    // that uses it has to allow for the empty case. The rebate and merge dialogs below work the
    // same way.
    static TAmountDialog dialog;
    return dialog;
}

TCheckoutProForm::TRebateDialog& TCheckoutProForm::rebateDialog()
{
    static TRebateDialog dialog;
    return dialog;
}

TCheckoutProForm::TMergeDialog& TCheckoutProForm::mergeDialog()
{
    static TMergeDialog dialog;
    return dialog;
}

void TCheckoutProForm::SetAmountDialog(TAmountDialog aDialog)
{
    amountDialog() = std::move(aDialog);
}

void TCheckoutProForm::SetRebateDialog(TRebateDialog aDialog)
{
    rebateDialog() = std::move(aDialog);
}

void TCheckoutProForm::SetMergeDialog(TMergeDialog aDialog)
{
    mergeDialog() = std::move(aDialog);
}

// ---- the gateway -------------------------------------------------------------------------

void TCheckoutProForm::Install()
{
    // Puts the commit handler in place along with the gateway, so windows opened through it find
    // their commit buttons enabled.
    TCheckoutProCommit::InstallOnWindow();
    TCheckoutGateway::SetShow(
        [](const QString& aValue, int aKind, const std::function<void(const QStringList&)>& aDone) {
            // The gateway's callback takes a list by reference while the window reports a pointer,
            // so null is turned into an empty list here. aDone is captured by value, which keeps
            // it alive for as long as the window holds the callback, and it may itself be empty.
            return ShowCheckoutPro(aValue, aKind, [aDone](const QStringList* aList) {
                if (aDone)
                    aDone(aList ? *aList : QStringList());
            });
        });
    // The same adapter for opening by pay id; the extra flag is passed through unchanged.
    TCheckoutGateway::SetShowByPay([](const QString& aValue, int aKind,
                                      const std::function<void(const QStringList&)>& aDone,
                                      bool aSingle) {
        return ShowCheckoutProByPay(aValue, aKind,
                                    [aDone](const QStringList* aList) {
                                        if (aDone)
                                            aDone(aList ? *aList : QStringList());
                                    },
                                    aSingle);
    });
}
