/*
 * Runs the recharge window of the online version: it builds the widgets in code, passes what the
 * cashier enters to m_road, and redraws the fields from there. A member arrives by typed or swiped
 * number, card reader, scanned code or finger, and nearly all of these end in dbeIDExit; a card
 * that carries the member goes through TakeCardMember instead. Leaving a field hands its value to
 * the road, and showMember, showAmounts, showSellers and showTimeItems write the road's state
 * back, so text the road has not taken is replaced. Saving asks the road to store the recharge and
 * then follows its answer about message, focus and closing. The same window serves card refunds,
 * with fewer fields and nothing sent.
 */
#include "SupplementEdiTOnlineFrm.h"

#include "PaymentFrm.h"

#include <QInputDialog>

#include "AppInfo.h"
#include "DateTime.h"
#include "Exception.h"
#include "ICCard.h"
#include "IniFile.h"
#include "Kiv.CashBehavior.h"
#include "MemberGateway.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "ServicePhoto.h"
#include "SupplementBrowseLogic.h"
#include "TorvixBase.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDateTimeEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace L = TSupplementOnlineWindowLogic;

namespace KivSupplementOnlineForm {

// Joined to the station folder both when the options are read in KeepPrintOptions and when they
// are written in done. The GridIni folder may not exist yet, so done creates it before writing.
const QString kPrintOptionsFile = u"/GridIni/SupplementEdit.ini"_s;
const QString kPrintOptionsSection = u"SupplementEdit"_s;

// Column numbers of the timed-item grid. The order must match the five header labels set in build,
// and the values must stay contiguous, because btnTimeItemInsertClick walks from ColGoods to
// ColRemark to fill a new row.
enum TimeColumn
{
    ColGoods,
    ColName,
    ColPrice,
    ColAmount,
    ColRemark
};

// The goods cell of the timed-item grid: a drop-down of the goods a card's items may name
// (number, name, price). What is chosen goes into the cell as the goods number, and the
// window takes it from there; a number typed that names no goods is the window's to refuse.
class TSoTimeGoodsDelegate : public QStyledItemDelegate
{
public:
    using Goods = std::function<QList<TSupplementOnlineRecharge::TGoods>()>;
    // Takes a function rather than a list, so the goods are fetched anew each time an editor opens
    // and follow whatever the road holds by then.
    TSoTimeGoodsDelegate(Goods aGoods, QObject* parent)
        : QStyledItemDelegate(parent), m_goods(std::move(aGoods))
    {
    }
    // Each entry shows number, name and price but carries the bare goods number as its item data.
    // setEditorData finds the entry by that data and setModelData reads it back, so the display
    // text may change without touching what is stored.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override
    {
        auto* box = new QComboBox(parent);
        box->setObjectName(u"cbbTimeGoods"_s);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        for (const auto& g : m_goods())
            box->addItem(g.id + u"  "_s + g.name + u"  "_s + g.price.toString(), g.id);
        // Matching anywhere in the text lets the cashier type part of a name or price, not just
        // the beginning of the number.
        if (box->completer()) {
            box->completer()->setFilterMode(Qt::MatchContains);
            box->completer()->setCompletionMode(QCompleter::PopupCompletion);
        }
        // A pick from the list is the cashier's choice: it is taken at once.
        connect(box, &QComboBox::activated, box, [this, box] {
            // The signals are not const while createEditor is, hence the cast. The commit must
            // come before the close: committing makes the view call setModelData while the box
            // still exists, and closing then ends the edit and moves on to the next cell.
            auto* self = const_cast<TSoTimeGoodsDelegate*>(this);
            emit self->commitData(box);
            emit self->closeEditor(box, QAbstractItemDelegate::EditNextItem);
        });
        return box;
    }
    // Selects the entry whose data equals the cell's goods number. An empty cell gives index -1
    // and an empty box. A number that is not in the list is put in as plain text, so opening and
    // leaving the cell does not lose it.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* box = static_cast<QComboBox*>(editor);
        const QString id = index.data(Qt::EditRole).toString();
        const int at = id.isEmpty() ? -1 : box->findData(id);
        box->setCurrentIndex(at);
        if (at < 0)
            box->setEditText(id);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override
    {
        auto* box = static_cast<QComboBox*>(editor);
        // Typing over a chosen entry can leave its index current, so the index alone proves
        // nothing: the text must still equal that entry's text. Otherwise the first word typed is
        // taken as the number. Picking "1001  Wash  30" gives 1001 from the item data; typing
        // "1002 abc" gives 1002.
        const bool listed =
            box->currentIndex() >= 0 && box->currentText() == box->itemText(box->currentIndex());
        const QString id = listed ? box->currentData().toString()
                                  : box->currentText().trimmed().section(u' ', 0, 0);
        // An empty or unchanged number is not written, so the grid sends no cellChanged and the
        // road is not asked again for a value it already has.
        if (id.isEmpty() || id == index.data(Qt::EditRole).toString())
            return;
        model->setData(index, id, Qt::EditRole);
    }

private:
    Goods m_goods;
};

// Creates a named field. The object name lets the field be found from outside by name. A length of
// 0 leaves Qt's own limit in place.
QLineEdit* lineEdit(QWidget* aParent, const QString& aName, int aMaxLength = 0)
{
    auto* e = new QLineEdit(aParent);
    e->setObjectName(aName);
    if (aMaxLength > 0)
        e->setMaxLength(aMaxLength);
    return e;
}

// A label for a figure that is only shown. The minimum width keeps the grid from jumping when
// showMember fills or blanks the text.
QLabel* figure(QWidget* aParent, const QString& aName)
{
    auto* l = new QLabel(aParent);
    l->setObjectName(aName);
    l->setMinimumWidth(90);
    l->setStyleSheet(u"color: #003399;"_s);
    return l;
}

// Builds the road from the station's loaded tables: card types filtered by shop and right 151, the
// workers, and the timed-item lookups. The data module may be absent, so each use of it is
// guarded; without it the road gets null tables and no timed-item lookups.
std::unique_ptr<TSupplementOnlineRecharge> stationRoad()
{
    // A shop that keeps card types of its own (F_GENERALCARDTYPE 0) offers only those.
    bool generalTypes = true;
    // The default true stands when the shop table is not open, lacks the field or does not list
    // this shop, and also when the field is null. Just a stored 0 turns the general types off. The
    // search runs on a cloned cursor so that the shared shop table keeps its current row.
    if (CdsDSSM && CdsDSSM->cdsShop->Active()) {
        TClientDataSet shops;
        shops.CloneCursor(CdsDSSM->cdsShop, true);
        if (shops.FindField(u"F_GENERALCARDTYPE") && shops.Locate(u"F_ID"_s, OleVariant(gShopID)))
            generalTypes = shops.FieldByName(u"F_GENERALCARDTYPE")->AsInteger() != 0 ||
                           shops.FieldByName(u"F_GENERALCARDTYPE")->IsNull();
    }
    auto road = std::make_unique<TSupplementOnlineRecharge>(
        TSupplementOnlineRecharge::TReads::Platform(),
        TSupplementOnlineRecharge::TSettings::FromStation(),
        L::CardTypesOffered(
            TSupplementOnlineRecharge::CardTypesOf(CdsDSSM ? CdsDSSM->cdsVCardType : nullptr),
            gShopID, HasRight(151), generalTypes),
        TSupplementOnlineRecharge::WorkersOf(CdsDSSM ? CdsDSSM->cdsWorker : nullptr));
    if (CdsDSSM)
        road->LoadTimeItemLookups(CdsDSSM->cdsVCardTypeByTime, CdsDSSM->cdsVGoodsIsSale);
    return road;
}

} // namespace KivSupplementOnlineForm

using namespace KivSupplementOnlineForm;

// Builds the station's own road and delegates to the other constructor. The stored print options
// are read afterwards because they go into check boxes that build has to create first. A window
// made directly with a given road does not read the station's options here.
TSupplementEdiTOnlineForm::TSupplementEdiTOnlineForm(QWidget* parent)
    : TSupplementEdiTOnlineForm(stationRoad(), parent)
{
    KeepPrintOptions();
}

// Setting the flag makes done write the options back on closing. It is set before the file is
// read, so a failed read still leads to the options being written later.
void TSupplementEdiTOnlineForm::KeepPrintOptions()
{
    m_keepPrintOptions = true;
    try {
        const TIniFile ini(stationFolder() + kPrintOptionsFile);
        // The present state of each widget serves as the default, so a missing key changes
        // nothing.
        cbAutoPrint->setChecked(
            ini.ReadBool(kPrintOptionsSection, u"AutoPrint"_s, cbAutoPrint->isChecked()));
        if (cbViewCard->isEnabled())
            cbViewCard->setChecked(
                ini.ReadBool(kPrintOptionsSection, u"ViewCard"_s, cbViewCard->isChecked()));
        // The stored count passes the same check as a typed one. If PrintCopies gives no value,
        // the field keeps the "1" it got in build.
        if (const auto copies = L::PrintCopies(
                ini.ReadString(kPrintOptionsSection, u"PrintPages"_s, edtPrintPages->text())))
            edtPrintPages->setText(*copies);
    } catch (...) {
        // The options are a convenience: the window keeps its defaults.
    }
}

// The order matters: the road is set before build, which already asks it for card types; build
// creates the scan button that SetScanPay shows or hides; showAmounts comes last because it writes
// to nearly all of the fields.
TSupplementEdiTOnlineForm::TSupplementEdiTOnlineForm(
    std::unique_ptr<TSupplementOnlineRecharge> aRoad, QWidget* parent)
    : TBaseForm(parent), m_road(std::move(aRoad))
{
    setObjectName(u"SupplementEdiTOnlineForm"_s);
    setWindowTitle(u"充值(在线版)"_s);
    build();
    SetScanPay(std::make_unique<TSupplementScanPay>(TSupplementScanPay::StationRule()));
    showAmounts();
}

// m_road is a member and is destroyed before the base class deletes the child widgets. A field
// losing focus during that deletion would run a handler that uses the road, so the children's
// connections to this window are cut first.
TSupplementEdiTOnlineForm::~TSupplementEdiTOnlineForm()
{
    // The fields' last focus-out comes while the window goes: the road is gone by then.
    for (QWidget* w : findChildren<QWidget*>())
        QObject::disconnect(w, nullptr, this, nullptr);
    if (dbeID)
        dbeID->removeEventFilter(this);
    if (dbeMoney)
        dbeMoney->removeEventFilter(this);
}

// Milliseconds on a monotonic timer shared by all windows of this class. Only differences between
// two calls mean something, and a change of the system clock does not disturb them. The timer
// starts at the first call, which therefore gives about 1.
qint64 TSupplementEdiTOnlineForm::tick()
{
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    // Never 0: 0 stands for "no key seen".
    return t.elapsed() + 1;
}

// Creates all widgets and then connects them. Starting values are set before the connections are
// made, so filling the window does not call the road's setters. The road must already exist, since
// card types and the goods delegate refer to it.
void TSupplementEdiTOnlineForm::build()
{
    auto* top = new QVBoxLayout(this);

    // The member: his number and what the platform holds of him.
    auto* head = new QGroupBox(this);
    auto* hg = new QGridLayout(head);
    dbeID = lineEdit(head, u"dbeID"_s, 20);
    dbeID->installEventFilter(this);
    lblName = figure(head, u"lblName"_s);
    lblMoney = figure(head, u"lblMoney"_s);
    lblMoney->setStyleSheet(u"color: #c00000; font-weight: bold;"_s);
    lblCardType = figure(head, u"lblCardType"_s);
    lblRebate = figure(head, u"lblRebate"_s);
    lblVisit = figure(head, u"lblVisit"_s);
    lblConsume = figure(head, u"lblConsume"_s);
    lblSupplementCount = figure(head, u"lblSupplementCount"_s);
    lblSupplementTotal = figure(head, u"lblSupplementTotal"_s);
    dbdtehDate = new QDateTimeEdit(head);
    dbdtehDate->setObjectName(u"dbdtehDate"_s);
    dbdtehDate->setDisplayFormat(u"yyyy-MM-dd hh:mm"_s);
    // Set before dateTimeChanged is connected, so this first value is shown without being passed
    // to SetRechargeTime.
    dbdtehDate->setDateTime(Clock::currentDateTime());
    // The time with right 205, the shop with right 23 (and only at a station of a shop).
    dbdtehDate->setEnabled(HasRight(205));
    dblkcbbShopId = new QComboBox(head);
    dblkcbbShopId->setObjectName(u"dblkcbbShopId"_s);
    // The station's own shop goes in first and is therefore the current entry. The loop below adds
    // the others and skips numbers already present, so the own shop does not appear twice.
    dblkcbbShopId->addItem(gShopID);
    if (CdsDSSM && CdsDSSM->cdsShop->Active()) {
        TClientDataSet shops;
        shops.CloneCursor(CdsDSSM->cdsShop, true);
        for (shops.First(); !shops.Eof(); shops.Next())
            if (const QString id = shops.FieldByName(u"F_ID")->AsString();
                dblkcbbShopId->findText(id) < 0)
                dblkcbbShopId->addItem(id);
    }
    dblkcbbShopId->setEnabled(HasRight(23) && !gShopID.isEmpty());
    // Places a caption and its field side by side, so each pair takes two columns: a pair put at
    // column 2 has its field in column 3, and the next pair starts at 4.
    const auto put = [hg, head](int r, int c, const QString& aCaption, QWidget* w) {
        hg->addWidget(new QLabel(aCaption, head), r, c);
        hg->addWidget(w, r, c + 1);
    };
    put(0, 0, u"卡    号"_s, dbeID);
    put(0, 2, u"姓    名"_s, lblName);
    put(0, 4, u"余    额"_s, lblMoney);
    put(0, 6, u"卡 类 型"_s, lblCardType);
    put(1, 0, u"实际折扣"_s, lblRebate);
    put(1, 2, u"来访次数"_s, lblVisit);
    put(1, 4, u"消费总金额"_s, lblConsume);
    put(1, 6, u"充值次数"_s, lblSupplementCount);
    put(2, 0, u"充值时间"_s, dbdtehDate);
    // The helper does not return the caption it creates, so it is fetched from its grid cell. The
    // cell must stay the one used for the recharge time just above, because SetSupplementType
    // rewrites this label for refunds.
    lblDateCaption = qobject_cast<QLabel*>(hg->itemAtPosition(2, 0)->widget());
    put(2, 2, u"店    号"_s, dblkcbbShopId);
    put(2, 4, u"充值总金额"_s, lblSupplementTotal);
    top->addWidget(head);

    pgcMain = new QTabWidget(this);
    auto* normal = new QWidget(pgcMain);
    auto* g = new QGridLayout(normal);
    dbeMoney = lineEdit(normal, u"dbeMoney"_s, 7);
    dbeMoney->installEventFilter(this);
    dbeCanCostMoney = lineEdit(normal, u"dbeCanCostMoney"_s, 7);
    dbeCanCostMoney->installEventFilter(this);
    for (QLineEdit* e : {dbeMoney, dbeCanCostMoney})
        e->setToolTip(u"获取权限请按F4"_s);
    dbcbType = new QComboBox(normal);
    dbcbType->setObjectName(u"dbcbType"_s);
    // Cash, bank card and the payment types in use for recharges.
    dbcbType->addItems(TSupplementOnlineRecharge::PaymentTypesOf(
        CdsDSSM ? CdsDSSM->cdsCheckoutTypeSuplent : nullptr));
    // Wide enough for "支付宝支付" beside the split and scan buttons.
    dbcbType->setMinimumContentsLength(6);
    dbcbType->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    btnPayment = new QPushButton(u"+"_s, normal);
    btnPayment->setObjectName(u"btnPayment"_s);
    btnPayment->setFixedWidth(28);
    btnPayment->setAutoDefault(false);
    edtMorePay = lineEdit(normal, u"edtMorePay"_s);
    edtMorePay->setReadOnly(true);
    edtMorePay->hide();
    dblcCardType = new QComboBox(normal);
    dblcCardType->setObjectName(u"dblcCardType"_s);
    fillCardTypes();
    dbcbSupplementType = new QComboBox(normal);
    dbcbSupplementType->setObjectName(u"dbcbSupplementType"_s);
    dbcbSupplementType->addItems({u"新增"_s, u"续充"_s});
    edtArrearageMoney = lineEdit(normal, u"edtArrearageMoney"_s);
    dbeNotCanCostMoney = lineEdit(normal, u"dbeNotCanCostMoney"_s);
    dbeNotCanCostMoney->setEnabled(false);
    dbeCreditMoney = lineEdit(normal, u"dbeCreditMoney"_s, 15);
    dbeCreditMoney->setEnabled(HasRight(159));
    // Credit limits only where the shop gives credit.
    dbeCreditMoney->setVisible(gSystemParameter.IsUseCredit);
    dedtCardTypeIntegral = lineEdit(normal, u"dedtCardTypeIntegral"_s, 15);
    dedtCardTypeIntegral->setReadOnly(true);
    edtPresentMoney = lineEdit(normal, u"edtPresentMoney"_s);
    edtPresentMoney->setEnabled(gSystemParameter.EnableClientPresentMoney);
    dbeRemark = lineEdit(normal, u"dbeRemark"_s, 250);
    lblMoneyCaption = new QLabel(u"充值金额"_s, normal);
    lblCanCostCaption = new QLabel(u"可消费金额"_s, normal);
    lblCardTypeCaption = new QLabel(u"卡 类 型"_s, normal);
    g->addWidget(lblMoneyCaption, 0, 0);
    g->addWidget(dbeMoney, 0, 1);
    g->addWidget(lblCanCostCaption, 0, 2);
    g->addWidget(dbeCanCostMoney, 0, 3);
    g->addWidget(new QLabel(u"付款方式"_s, normal), 0, 4);
    btnScanPay = new QPushButton(u"扫码支付"_s, normal);
    btnScanPay->setObjectName(u"btnScanPay"_s);
    btnScanPay->setAutoDefault(false);
    btnScanPay->hide();
    auto* payRow = new QHBoxLayout;
    payRow->addWidget(dbcbType, 1);
    payRow->addWidget(btnPayment);
    payRow->addWidget(btnScanPay);
    g->addLayout(payRow, 0, 5);
    g->addWidget(lblCardTypeCaption, 1, 0);
    g->addWidget(dblcCardType, 1, 1);
    g->addWidget(new QLabel(u"充值类型"_s, normal), 1, 2);
    g->addWidget(dbcbSupplementType, 1, 3);
    g->addWidget(edtMorePay, 1, 4, 1, 2);
    g->addWidget(new QLabel(u"欠款金额"_s, normal), 2, 0);
    g->addWidget(edtArrearageMoney, 2, 1);
    g->addWidget(new QLabel(u"冻结金额"_s, normal), 2, 2);
    g->addWidget(dbeNotCanCostMoney, 2, 3);
    auto* creditCaption = new QLabel(u"信用额度"_s, normal);
    creditCaption->setVisible(gSystemParameter.IsUseCredit);
    g->addWidget(creditCaption, 2, 4);
    g->addWidget(dbeCreditMoney, 2, 5);
    g->addWidget(new QLabel(u"卡类型积分"_s, normal), 3, 0);
    g->addWidget(dedtCardTypeIntegral, 3, 1);
    g->addWidget(new QLabel(u"赠送金额"_s, normal), 3, 2);
    g->addWidget(edtPresentMoney, 3, 3);
    const auto captions = TSupplementOnlineRecharge::TSettings::FromStation().rebateCaptions;
    // Six discounts, three to a row from row 4, each taking a caption and a field column. For i =
    // 4 the row is 4 + 4 / 3 = 5 and the columns are 2 and 3. The index i is also the discount's
    // number in Rebates and SetRebate.
    for (int i = 0; i < 6; ++i) {
        lblRebates[size_t(i)] = new QLabel(captions[size_t(i)], normal);
        edtRebates[size_t(i)] = lineEdit(normal, u"edtRebate%1"_s.arg(i), 9);
        edtRebates[size_t(i)]->setReadOnly(!HasRight(73));
        edtRebates[size_t(i)]->setToolTip(u"获取权限请按F4"_s);
        edtRebates[size_t(i)]->installEventFilter(this);
        const int r = 4 + i / 3;
        g->addWidget(lblRebates[size_t(i)], r, (i % 3) * 2);
        g->addWidget(edtRebates[size_t(i)], r, (i % 3) * 2 + 1);
    }
    g->addWidget(new QLabel(u"备    注"_s, normal), 6, 0);
    g->addWidget(dbeRemark, 6, 1, 1, 5);

    // The sellers' strip: three panels side by side.
    pnlSellers =
        new QGroupBox(u"销售人员:  输入工号，按回车。    多个售卡员工的业绩之和 = 100%"_s, normal);
    pnlSellers->setObjectName(u"pnlSellers"_s);
    auto* sg = new QHBoxLayout(pnlSellers);
    // The panel number i is the seller's row in the road. The handlers capture it by value, since
    // the loop variable is gone by the time a field is left.
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QWidget(pnlSellers);
        auto* pg = new QGridLayout(panel);
        dbeWokerID[size_t(i)] = lineEdit(panel, u"dbeWokerID%1"_s.arg(i), 10);
        dbeFactor[size_t(i)] = lineEdit(panel, u"dbeFactor%1"_s.arg(i), 9);
        pg->addWidget(new QLabel(u"员工编号"_s, panel), 0, 0);
        pg->addWidget(dbeWokerID[size_t(i)], 0, 1);
        pg->addWidget(new QLabel(u"业绩比例(%)"_s, panel), 1, 0);
        pg->addWidget(dbeFactor[size_t(i)], 1, 1);
        sg->addWidget(panel);
        connect(dbeWokerID[size_t(i)], &QLineEdit::editingFinished, this,
                [this, i] { dbeWorkerIDExit(i); });
        connect(dbeFactor[size_t(i)], &QLineEdit::editingFinished, this,
                [this, i] { dbeFactorExit(i); });
    }
    g->addWidget(pnlSellers, 7, 0, 1, 6);
    // A refund shows only its amounts and how the cash goes back: the rows below the first
    // are the recharge's.
    for (int i = 0; i < g->count(); ++i) {
        int row = 0, column = 0, rows = 0, columns = 0;
        g->getItemPosition(i, &row, &column, &rows, &columns);
        QWidget* w = g->itemAt(i)->widget();
        if (w && row >= 1 && row <= 6 && w != edtMorePay)
            m_rechargeOnly << w;
    }
    pgcMain->addTab(normal, u"充值"_s);
    // "按次项目": the card type's timed items, sent with the recharge.
    auto* timed = new QWidget(pgcMain);
    auto* tv = new QVBoxLayout(timed);
    auto* bar = new QHBoxLayout;
    // The grid's navigator: a new row opens the goods drop-down in its first cell.
    btnTimeItemInsert = new QPushButton(u"增加"_s, timed);
    btnTimeItemInsert->setObjectName(u"btnTimeItemInsert"_s);
    btnTimeItemDelete = new QPushButton(u"删除"_s, timed);
    btnTimeItemDelete->setObjectName(u"btnTimeItemDelete"_s);
    for (QPushButton* b : {btnTimeItemInsert, btnTimeItemDelete})
        b->setAutoDefault(false);
    bar->addWidget(btnTimeItemInsert);
    bar->addWidget(btnTimeItemDelete);
    bar->addStretch(1);
    tv->addLayout(bar);
    cxgrdSuppleEdit = new QTableWidget(0, 5, timed);
    cxgrdSuppleEdit->setObjectName(u"cxgrdSuppleEdit"_s);
    cxgrdSuppleEdit->setHorizontalHeaderLabels(
        {u"消费项目编号"_s, u"消费项目名称"_s, u"价格"_s, u"数量"_s, u"备注"_s});
    cxgrdSuppleEdit->horizontalHeader()->setStretchLastSection(true);
    cxgrdSuppleEdit->verticalHeader()->hide();
    // The view does not take ownership of a column delegate, so the grid is given as its parent
    // and deletes it. The lambda reads m_road when the editor opens, not now.
    cxgrdSuppleEdit->setItemDelegateForColumn(
        ColGoods, new TSoTimeGoodsDelegate([this] { return m_road->Goods(); }, cxgrdSuppleEdit));
    cxgrdSuppleEdit->setEditTriggers(
        QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
        QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    cxgrdSuppleEdit->setColumnWidth(ColGoods, 240);
    // A new row left without a goods item is no row: the grid shows the items again.
    connect(cxgrdSuppleEdit->itemDelegateForColumn(ColGoods), &QAbstractItemDelegate::closeEditor,
            this, [this] {
                QMetaObject::invokeMethod(
                    this, [this] { showTimeItems(); }, Qt::QueuedConnection);
            });
    tv->addWidget(cxgrdSuppleEdit, 1);
    // The grid's footer: how many items, and their prices and counts summed.
    lblTimeItemsTotal = new QLabel(timed);
    lblTimeItemsTotal->setObjectName(u"lblTimeItemsTotal"_s);
    tv->addWidget(lblTimeItemsTotal);
    connect(btnTimeItemInsert, &QPushButton::clicked, this, [this] { btnTimeItemInsertClick(); });
    connect(btnTimeItemDelete, &QPushButton::clicked, this, [this] { btnTimeItemDeleteClick(); });
    connect(cxgrdSuppleEdit, &QTableWidget::cellChanged, this,
            [this](int r, int c) { timeItemEdited(r, c); });
    pgcMain->addTab(timed, u"按次项目"_s);
    top->addWidget(pgcMain, 1);

    auto* bottom = new QHBoxLayout;
    cbAutoPrint = new QCheckBox(u"充值打印"_s, this);
    cbAutoPrint->setObjectName(u"cbAutoPrint"_s);
    cbAutoPrint->setChecked(true);
    edtPrintPages = lineEdit(this, u"edtPrintPages"_s, 2);
    edtPrintPages->setText(u"1"_s);
    edtPrintPages->setToolTip(u"帐单打印数量"_s);
    edtPrintPages->setFixedWidth(36);
    edtPrintPages->setEnabled(HasRight(20));
    cbViewCard = new QCheckBox(u"打印可视卡"_s, this);
    cbViewCard->setObjectName(u"cbViewCard"_s);
    cbViewCard->setVisible(gShopWorkerQueueParameter.IsUseViewCard);
    bbtnSave = new QPushButton(u"保存(&S)"_s, this);
    bbtnSave->setObjectName(u"bbtnSave"_s);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);
    bbtnReturn->setObjectName(u"bbtnReturn"_s);
    bbtnPrint = new QPushButton(u"打印(&P)"_s, this);
    bbtnPrint->hide();
    bbtnReadICard = new QPushButton(u"读IC卡F12"_s, this);
    bbtnReadICard->setVisible(gSystemParameter.IsMoneySaveCard != 0);
    btnSlashCode = new QPushButton(u"扫码(F11)"_s, this);
    btnClientSlash = new QPushButton(u"二维码(F10)"_s, this);
    btnClientSlash->setVisible(gShopWorkerQueueParameter.IsUseWeChatGetClientID);
    // Push buttons in a dialog are auto-default unless told otherwise, and then Enter in a field
    // would press one of them. Here Enter is needed to end a card number or a worker number
    // without triggering a save.
    for (QPushButton* b :
         {bbtnSave, bbtnReturn, bbtnPrint, btnPayment, bbtnReadICard, btnSlashCode, btnClientSlash})
        b->setAutoDefault(false);
    bottom->addWidget(cbAutoPrint);
    bottom->addWidget(edtPrintPages);
    bottom->addWidget(cbViewCard);
    bottom->addWidget(bbtnReadICard);
    bottom->addWidget(btnSlashCode);
    bottom->addWidget(btnClientSlash);
    bottom->addStretch();
    bottom->addWidget(bbtnPrint);
    bottom->addWidget(bbtnSave);
    bottom->addWidget(bbtnReturn);
    top->addLayout(bottom);
    resize(860, 600);

    connect(dblcCardType, &QComboBox::activated, this, [this] { dblcCardTypeClick(); });
    connect(dbeMoney, &QLineEdit::editingFinished, this, [this] { dbeMoneyExit(); });
    // Text that cannot be read as an amount is not sent to the road. showAmounts then puts the
    // road's last accepted figure back, so bad input disappears without a message.
    connect(dbeCanCostMoney, &QLineEdit::editingFinished, this, [this] {
        if (const auto v = Currency::parse(dbeCanCostMoney->text().trimmed()))
            m_road->SetCredited(*v);
        showAmounts();
    });
    // Checks the limit when the field is left: empty counts as 0, while a negative, unreadable or
    // refused amount keeps the focus here. Leaving by the return button skips the check, so that a
    // half-typed value does not stand in the way of giving up.
    connect(dbeCreditMoney, &QLineEdit::editingFinished, this, [this] {
        if (bbtnReturn->hasFocus())
            return;
        const QString text = dbeCreditMoney->text().trimmed();
        const std::optional<Currency> v = Currency::parse(text.isEmpty() ? u"0"_s : text);
        if (!v || *v < Currency() || !TSupplementOnlineRecharge::AmountRefusal(text).isEmpty()) {
            MsgBox(u"您输入的数据不合法,请检查!"_s, MB::ICONINFORMATION);
            dbeCreditMoney->setFocus();
            dbeCreditMoney->selectAll();
            return;
        }
        m_road->SetCreditMoney(*v);
    });
    connect(dbdtehDate, &QDateTimeEdit::dateTimeChanged, this,
            [this](const QDateTime& aAt) { m_road->SetRechargeTime(aAt); });
    // activated comes from a choice by the user and not from changes made in code, so filling or
    // redrawing the box does not report a shop to the road.
    connect(dblkcbbShopId, &QComboBox::activated, this,
            [this] { m_road->SetShop(dblkcbbShopId->currentText()); });
    // The text is judged before the road sees it. After it is taken, showAmounts must run, because
    // the frozen amount's field is enabled according to whether there are arrears.
    connect(edtArrearageMoney, &QLineEdit::editingFinished, this, [this] {
        if (bbtnReturn->hasFocus())
            return;
        if (const QString refusal = L::ArrearsRefusal(edtArrearageMoney->text());
            !refusal.isEmpty()) {
            MsgBox(refusal, MB::ICONINFORMATION);
            edtArrearageMoney->setFocus();
            edtArrearageMoney->selectAll();
            return;
        }
        m_road->SetArrears(edtArrearageMoney->text());
        showAmounts();
    });
    // Writes the checked form of the number back into the field, so that later readers find a
    // count that PrintCopies accepted. Otherwise the cashier is held in the field.
    connect(edtPrintPages, &QLineEdit::editingFinished, this, [this] {
        if (const auto copies = L::PrintCopies(edtPrintPages->text()))
            edtPrintPages->setText(*copies);
        else {
            MsgBox(u"请输入整数!"_s, MB::ICONERROR);
            edtPrintPages->setFocus();
            edtPrintPages->selectAll();
        }
    });
    connect(dbcbType, &QComboBox::activated, this,
            [this] { m_road->SetPaymentType(dbcbType->currentText()); });
    connect(dbeRemark, &QLineEdit::editingFinished, this,
            [this] { m_road->SetRemark(dbeRemark->text()); });
    // textEdited reports typing but not setText. showAmounts can therefore rewrite these fields
    // from the road without its own text coming back as a new entry.
    for (int i = 0; i < 6; ++i)
        connect(edtRebates[size_t(i)], &QLineEdit::textEdited, this,
                [this, i](const QString& t) { m_road->SetRebate(i, t); });
    connect(dbeID, &QLineEdit::editingFinished, this, [this] { dbeIDExit(); });
    connect(btnPayment, &QPushButton::clicked, this, [this] { btnPaymentClick(); });
    connect(btnScanPay, &QPushButton::clicked, this, [this] { btnScanPayClick(); });
    connect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
    connect(bbtnReturn, &QPushButton::clicked, this, [this] { reject(); });
    connect(bbtnReadICard, &QPushButton::clicked, this, [this] { bbtnReadICardClick(); });
    connect(btnSlashCode, &QPushButton::clicked, this, [this] { btnSlashCodeClick(); });
    connect(btnClientSlash, &QPushButton::clicked, this, [this] { btnClientSlashClick(); });
}

// Handles the window's keys. F12 and F10 do nothing while their buttons are hidden, because the
// hidden button means that the station does not use that reader or code. Enter is still passed on
// to the base form after the picture is requested.
void TSupplementEdiTOnlineForm::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The card typed or swiped: the desk camera takes one picture of the operation.
        if (QApplication::focusWidget() == dbeID)
            ServicePhoto().SendTakeOne();
        TBaseForm::keyPressEvent(event);
        return;
    case Qt::Key_F12:
        if (bbtnReadICard->isVisible())
            bbtnReadICardClick();
        return;
    case Qt::Key_F11:
        btnSlashCodeClick();
        return;
    case Qt::Key_F10:
        if (btnClientSlash->isVisible())
            btnClientSlashClick();
        return;
    case Qt::Key_Backspace:
        // Ctrl+Backspace pushes the card out of the visual-card printer.
        if (event->modifiers() & Qt::ControlModifier) {
            EjectVisualCard();
            event->accept();
            return;
        }
        TBaseForm::keyPressEvent(event);
        return;
    default:
        TBaseForm::keyPressEvent(event);
    }
}

// Reads the card, loads its member and compares the two. Thrown errors are turned into a refusal
// text, so both kinds of failure take the same path: message, then the reader's own window if the
// road asked for it.
void TSupplementEdiTOnlineForm::bbtnReadICardClick()
{
    bool showReader = false;
    QString refusal;
    try {
        refusal = m_road->ReadMemberCard(
            [this](const QString& aQuestion) {
                return MsgBox(aQuestion, msgBoxCaption(),
                              MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) == IDYES;
            },
            showReader);
    } catch (const std::exception& e) {
        refusal = exceptionMessage(e);
    }
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MB::ICONINFORMATION);
        // The reader's own window, to check it.
        if (showReader && memberGateway().ICCard)
            memberGateway().ICCard(this);
        return;
    }
    // value(0) gives an empty string when the card produced no lines, so an empty card and a blank
    // first line both end here without a message.
    const QString no = m_road->CardLines().value(0).trimmed();
    if (no.isEmpty())
        return;
    dbeID->setText(no);
    if (!memberFromCard())
        return;
    // A cancelled comparison closes the window. IsPushOK is set first because reject asks
    // mayClose, which looks at that flag.
    if (cardAgainstMember() == IDCANCEL) {
        IsPushOK = true;
        reject();
        return;
    }
    showMember();
    if (dblcCardType->isEnabled() && isVisible())
        dblcCardType->setFocus();
}

// Turns the card just read into the window's member and tells whether one is held afterwards. In
// mode 1 the road takes the member from the card; in the other modes the number goes through
// dbeIDExit like a swiped one, so dbeID must already contain it.
bool TSupplementEdiTOnlineForm::memberFromCard()
{
    if (m_road->CardMode() != 1) {
        // The card read is the member's number as a reader gives it: it counts as swiped,
        // and it is checked as any number left in the field.
        KeydownDatetime = tick();
        dbeIDExit();
        // A refused number stays in its field to be mended.
        return m_road->HasMember();
    }
    // The card carries the member: it is his proof, and the number field is closed in this
    // mode, so none of the number's checks are made.
    QString refusal;
    try {
        refusal = m_road->TakeCardMember();
    } catch (const std::exception& e) {
        refusal = exceptionMessage(e);
    }
    // Mirrors the end of dbeIDExit: key time cleared, card types refilled, refund amounts
    // computed, fields redrawn. The refusal is shown last, over a window that already matches the
    // road.
    KeydownDatetime = 0;
    fillCardTypes();
    if (m_type == TSTDiscount && m_road->HasMember())
        refundAmounts();
    showMember();
    showAmounts();
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MB::ICONINFORMATION);
        return false;
    }
    return true;
}

int TSupplementEdiTOnlineForm::cardAgainstMember()
{
    return m_road->CompareCardWithMember();
}

// The earlier code is dropped before scanning, so a cancelled scan leaves none behind. The new one
// is kept because bbtnSaveClick passes it to the steps after the save.
void TSupplementEdiTOnlineForm::btnSlashCodeClick()
{
    ShoppingCodeJson.clear();
    const auto& scan = memberGateway().ScanMemberCode;
    QString id;
    QString json;
    if (scan && scan(this, id, json)) {
        ShoppingCodeJson = json;
        TakeClientByCode(id);
    }
}

// The same nonce goes into the QR text and into the wait, which is how the wait can recognise the
// scan that belongs to this code. Without a template both stay without a nonce, and without a
// waiting function in the gateway nothing happens.
void TSupplementEdiTOnlineForm::btnClientSlashClick()
{
    const QString tmpl = gShopWorkerQueueParameter.WeChatSupplemenetScanQRCodeURI;
    const QString nonce = tmpl.isEmpty() ? QString() : NewPayOrderNonce();
    const QString qr = L::MemberQrText(tmpl, gShopWorkerQueueParameter.WeChatBaseURI, gShopID,
                                       nonce, gShopWorkerQueueParameter.WeChatCRMID);
    const auto& wait = memberGateway().WaitForMemberScan;
    QString id;
    QString order;
    // Find type 0: the member who scanned, for a recharge.
    if (wait && wait(this, qr, nonce, 0, id, order))
        TakeClientByCode(id);
}

// Takes the number found by a scan. A comma means several cards: the chooser must name one, and
// with no chooser or a cancelled choice the window stays as it was.
void TSupplementEdiTOnlineForm::TakeClientByCode(const QString& aID)
{
    QString id = aID.trimmed();
    if (id.isEmpty())
        return;
    if (id.contains(u',')) {
        const auto& choose = memberGateway().ChooseCard;
        id = choose ? choose(this, id) : QString();
        if (id.isEmpty())
            return;
        // The note goes in front of the present remark, so what the cashier wrote is kept.
        m_road->SetRemark(u"微信扫码确认会员 "_s +
                          m_road->Supplement().FieldByName(u"F_REMARK")->AsString());
    }
    dbeID->setText(id);
    // The key time is set right before the check, so almost no time passes between the two and the
    // number counts as read by a device rather than typed.
    KeydownDatetime = tick();
    dbeIDExit();
}

// An empty number starts a new recharge; any other loads that stored recharge for viewing. Entry
// is switched off before loading, so it stays off even when loading is refused or throws.
void TSupplementEdiTOnlineForm::SetAutoID(const QString& aValue)
{
    m_autoID = aValue;
    // A saved recharge is shown as the platform keeps it: nothing may be saved over it, so
    // the window stays closed to entry; "打印(&P)" prints its receipt again.
    const bool saved = !aValue.isEmpty();
    bbtnSave->setEnabled(!saved);
    pgcMain->setEnabled(!saved);
    dbeID->setEnabled(!saved);
    bbtnPrint->setVisible(saved);
    if (!saved) {
        // A card that keeps the balance: the member comes from his card only.
        if (m_road->CardMode() == 1)
            dbeID->setEnabled(false);
        m_road->NewRecharge();
        showAmounts();
        showSellers();
        return;
    }
    QString refusal;
    try {
        refusal = m_road->LoadSaved(aValue);
    } catch (const std::exception& e) {
        refusal = exceptionMessage(e);
    }
    if (!refusal.isEmpty())
        MsgBox(refusal, MB::ICONINFORMATION);
    dbeID->setText(m_road->Supplement().FieldByName(u"F_CLIENTID")->AsString());
    showMember();
    showAmounts();
    showSellers();
    // The window can be given a number more than once. Connecting the button a second time would
    // make one click print twice.
    if (!m_printConnected) {
        m_printConnected = true;
        connect(bbtnPrint, &QPushButton::clicked, this, [this] { bbtnPrintClick(); });
    }
}

// Prints the loaded recharge again. The print is counted while the arguments are being evaluated,
// that is, before the receipt is made, so the receipt can carry its own number; with counting off
// that number is 0.
void TSupplementEdiTOnlineForm::bbtnPrintClick()
{
    TClientDataSet& s = m_road->Supplement();
    if (!s.Active() || s.IsEmpty() || dbeID->text().trimmed().isEmpty())
        return;
    try {
        const QString id = s.FieldByName(u"F_ID")->AsString();
        TSupplementOnlineRecharge::PrintReceipt(&s, &m_road->Client(), &m_road->Sellers(),
                                                edtPrintPages->text().toInt(),
                                                SupplementBrowse::CountReceiptPrint(id));
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
    }
}

// Only keeps the number and shows it. The member is loaded in showEvent, so this has to be called
// before the window is shown.
void TSupplementEdiTOnlineForm::SetClientID(const QString& aValue)
{
    m_clientID = aValue.trimmed();
    dbeID->setText(m_clientID);
}

QString TSupplementEdiTOnlineForm::SupplementTypeText() const
{
    return m_type == TSTDiscount ? u"TSTDiscount"_s : u"TSTDefault"_s;
}

// Any text other than "TSTDiscount" selects the ordinary recharge, including an empty or unknown
// one.
void TSupplementEdiTOnlineForm::SetSupplementTypeText(const QString& aValue)
{
    SetSupplementType(aValue == u"TSTDiscount"_s ? TSTDiscount : TSTDefault);
}

// Switches the window between recharge and refund by changing captions and visibility only. The
// amounts of a refund are computed later, when dbeIDExit or memberFromCard finds m_type set and a
// member loaded, so the kind should be chosen before the member.
void TSupplementEdiTOnlineForm::SetSupplementType(TSupplementType aType)
{
    m_type = aType;
    const bool refund = aType == TSTDiscount;
    setWindowTitle(refund ? u"退卡返现"_s : m_caption);
    pgcMain->setTabText(0, refund ? u"返现"_s : u"充值"_s);
    pgcMain->setTabVisible(1, !refund);
    lblCardTypeCaption->setVisible(!refund);
    dblcCardType->setVisible(!refund);
    dblcCardType->setEnabled(!refund);
    pnlSellers->setVisible(!refund);
    cbViewCard->setVisible(!refund && gShopWorkerQueueParameter.IsUseViewCard);
    lblCanCostCaption->setText(refund ? u"会员余额"_s : u"可消费金额"_s);
    lblMoneyCaption->setText(refund ? u"返现金额"_s : u"充值金额"_s);
    cbAutoPrint->setText(refund ? u"返现打印"_s : u"充值打印"_s);
    dbeCanCostMoney->setEnabled(!refund);
    if (lblDateCaption)
        lblDateCaption->setText(refund ? u"返现时间"_s : u"充值时间"_s);
    for (QWidget* w : std::as_const(m_rechargeOnly))
        w->setVisible(!refund);
    // The refund's window is as small as what it shows: the hidden timed items ask no room.
    pgcMain->widget(1)->setSizePolicy(refund ? QSizePolicy::Ignored : QSizePolicy::Preferred,
                                      refund ? QSizePolicy::Ignored : QSizePolicy::Preferred);
    // A refund window is at least 238 high and grows if its layout needs more: a hint of 300 gives
    // 300, a hint of 200 gives 238. Going back to a recharge restores the size set in build.
    if (refund)
        resize(width(), std::max(238, minimumSizeHint().height()));
    else
        resize(860, 600);
}

// Finishes the opening: loads a member handed over, sets the focus and starts the finger search.
// Spontaneous events, such as restoring a minimised window, are ignored, since they would move the
// focus while the cashier is working.
void TSupplementEdiTOnlineForm::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    if (event->spontaneous())
        return;
    // A member handed over by the opener is loaded as the cashier would see him.
    if (!m_clientID.isEmpty() && !m_road->HasMember()) {
        // Giving the key time the present moment makes the handed-over number pass as swiped; left
        // at 0, it would reach the road as a number for which no key was seen.
        const qint64 now = tick();
        KeydownDatetime = now;
        dbeIDExit();
    }
    if (m_road->HasMember() && dblcCardType->isEnabled())
        dblcCardType->setFocus();
    else
        dbeID->setFocus();
    // A window opened for nobody finds the member by finger while it is open; a finger
    // after a number was entered changes nothing.
    if (m_fingerStarted || !m_clientID.isEmpty() || !m_autoID.isEmpty())
        return;
    m_fingerStarted = true;
    // The answer can come at any time while the window is open, so the field is looked at again on
    // arrival: it must still be empty and enabled, otherwise the finger's member is dropped.
    m_finger.FindClientBackGround([this](const QString& aClientID) {
        if (aClientID.isEmpty() || !dbeID->text().trimmed().isEmpty() || !dbeID->isEnabled())
            return;
        dbeID->setText(aClientID);
        dbeIDExit();
    });
}

// Accepting and rejecting both come through here, so this is where the finger search is stopped
// and the options are written. The base call comes last, after all that still needs the window's
// widgets. A copies text that PrintCopies refuses is stored as "1".
void TSupplementEdiTOnlineForm::done(int aResult)
{
    m_finger.EndFingerVerify();
    if (m_keepPrintOptions) {
        try {
            QDir().mkpath(stationFolder() + u"/GridIni"_s);
            const TIniFile ini(stationFolder() + kPrintOptionsFile);
            ini.WriteBool(kPrintOptionsSection, u"AutoPrint"_s, cbAutoPrint->isChecked());
            ini.WriteBool(kPrintOptionsSection, u"ViewCard"_s, cbViewCard->isChecked());
            ini.WriteString(kPrintOptionsSection, u"PrintPages"_s,
                            L::PrintCopies(edtPrintPages->text()).value_or(u"1"_s));
        } catch (...) {
            // Not kept this time; the recharge is not concerned.
        }
    }
    // The camera's series of this window ends unsaved; a saved recharge ended it saved.
    ServicePhoto().SendEndNew(0);
    TBaseForm::done(aResult);
}

// Catches F4 when the focused widget lets it through to the window. For the grantable fields
// eventFilter acts first and consumes the key, so one press does not ask twice.
void TSupplementEdiTOnlineForm::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F4) {
        AskGrantForFocus();
        return;
    }
    TBaseForm::keyReleaseEvent(event);
}

// The fields for which F4 can ask a temporary right: the two amounts and the six discounts.
// eventFilter and AskGrantForFocus both rely on this test, so a new field must be added here and
// also be given the event filter in build.
bool TSupplementEdiTOnlineForm::isGrantField(const QObject* aField) const
{
    return aField == dbeMoney || aField == dbeCanCostMoney ||
           std::find(edtRebates.begin(), edtRebates.end(), aField) != edtRebates.end();
}

// Amounts need right 235, discounts right 73, and each group has its own grant. A grant is held in
// this window's flags, so it covers the whole group: allowing one discount opens all six. Nothing
// is asked when the right or the grant is already there.
void TSupplementEdiTOnlineForm::AskGrantForFocus()
{
    QWidget* at = focusWidget();
    if (!isGrantField(at))
        return;
    const bool amounts = at == dbeMoney || at == dbeCanCostMoney;
    const int right = amounts ? 235 : 73;
    if (HasRight(right) || (amounts ? m_grantedAmounts : m_grantedRebates))
        return;
    const TField* member = m_road->Supplement().FindField(u"F_CLIENTID");
    const QString summary = u"会员编号:"_s + (member ? member->AsString() : QString());
    if (!TCashBehavior::RequestTempAuthorization(right, u"充值"_s, summary, true))
        return;
    (amounts ? m_grantedAmounts : m_grantedRebates) = true;
    // showAmounts is what works out the read-only state, so the fields open for entry only after
    // this call.
    showAmounts();
}

// Watches three things: F4 on grantable fields, the moment typing starts in the number field, and
// amounts being typed. Only F4 is consumed; the other events go on to the field.
bool TSupplementEdiTOnlineForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // The line edits take every key they are given: F4 is looked at before they see it.
    if (aEvent->type() == QEvent::KeyRelease && isGrantField(aWatched) &&
        static_cast<QKeyEvent*>(aEvent)->key() == Qt::Key_F4) {
        AskGrantForFocus();
        return true;
    }
    if (aWatched == dbeID && aEvent->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(aEvent);
        if (k->matches(QKeySequence::Paste))
            // A paste counts as typed by hand.
            KeydownDatetime = L::PastedKeydown(tick(), m_road->ReadCardWaitMs());
        else if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter && !k->text().isEmpty() &&
                 (dbeID->text().isEmpty() || dbeID->selectedText() == dbeID->text()) &&
                 KeydownDatetime == 0)
            KeydownDatetime = tick();
    }
    // Works on the release because the field has taken the character by then and its text is
    // complete. A type with the hundreds flag may replace that text first, so the copying below
    // already sees the replaced amount.
    if (aWatched == dbeMoney && aEvent->type() == QEvent::KeyRelease) {
        const TOnlineCardType* t = m_road->CardType();
        auto* k = static_cast<QKeyEvent*>(aEvent);
        if (t && t->hundreds && !k->text().isEmpty()) {
            // Both Enter keys are reduced to one character, so the hundreds entry need not know
            // which of them was pressed.
            const QChar key = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter
                                  ? QChar(u'\r')
                                  : k->text().at(0);
            const THundredsEntry::Step step = m_hundreds.Key(key, tick(), dbeMoney->text());
            if (step.amountText)
                dbeMoney->setText(*step.amountText);
        }
        // Only the texts of the other two fields change while typing. The road learns the amount
        // when the field is left, in dbeMoneyExit.
        if (t)
            if (const auto texts = L::CopyTextsWhileTyping(
                    *t, dbeMoney->text(), gSystemParameter.EnableClientPresentMoney)) {
                dbeCanCostMoney->setText(texts->credited);
                edtPresentMoney->setText(texts->present);
            }
    }
    return TBaseForm::eventFilter(aWatched, aEvent);
}

// Checks the number and loads its member: slave card first, then the road's own check, then the
// redraw. m_inExit blocks a second run, because a message box takes the focus from the field and
// would bring this handler up again in the middle; every return after it is set must therefore
// clear it.
void TSupplementEdiTOnlineForm::dbeIDExit()
{
    if (m_inExit || bbtnReturn->hasFocus())
        return;
    QString no = dbeID->text().trimmed();
    if (no.isEmpty())
        return;
    m_inExit = true;
    QString master;
    try {
        master = m_road->SlaveCardMaster(no);
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
        m_inExit = false;
        return;
    }
    // A slave card is replaced by its master, but only with the cashier's consent; No is the
    // default button. Refusing empties the field, so the slave number is not left there to be
    // checked again on the next exit.
    if (!master.isEmpty() && master != no) {
        if (MsgBox(L::SlaveCardQuestion(no), msgBoxCaption(),
                   MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES) {
            dbeID->clear();
            dbeID->setFocus();
            m_inExit = false;
            return;
        }
        no = master;
        dbeID->setText(master);
    }
    QString refusal;
    try {
        refusal = m_road->ExitCardNumber(no, KeydownDatetime, tick());
    } catch (const std::exception& e) {
        refusal = exceptionMessage(e);
    }
    // Reset only after ExitCardNumber has used it, so that the first key of the next number starts
    // a new measurement.
    KeydownDatetime = 0;
    // The refill stands before showAmounts because that one looks the chosen type up in this box.
    fillCardTypes();
    if (m_type == TSTDiscount && m_road->HasMember() && refusal.isEmpty())
        refundAmounts();
    showMember();
    showAmounts();
    if (!refusal.isEmpty()) {
        if (isVisible())
            MsgBox(refusal, MB::ICONINFORMATION);
        // With no member loaded the cashier goes back to the field. If the refusal speaks of
        // swiping the card, the typed number is removed to make room for the swipe; otherwise it
        // stays to be corrected.
        if (!m_road->HasMember()) {
            if (refusal.contains(u"刷卡"_s))
                dbeID->clear();
            dbeID->setFocus();
        }
    }
    m_inExit = false;
}

// Refills the box only when the offered types differ from the shown ones. Entry 0 is the blank
// choice, so the comparison starts at 1: with types A and B the box holds blank, A, B. The count
// check forces the very first fill even with no types, so that the blank entry exists.
void TSupplementEdiTOnlineForm::fillCardTypes()
{
    QStringList offered;
    for (const TOnlineCardType& t : m_road->CardTypes())
        offered << t.id;
    QStringList shown;
    for (int i = 1; i < dblcCardType->count(); ++i)
        shown << dblcCardType->itemData(i).toString();
    if (dblcCardType->count() > 0 && offered == shown)
        return;
    const QSignalBlocker quiet(dblcCardType);
    dblcCardType->clear();
    dblcCardType->addItem(QString(), QString());
    for (const TOnlineCardType& t : m_road->CardTypes())
        dblcCardType->addItem(t.id + u"  "_s + t.name, t.id);
}

// Turns the recharge record into a refund of the member's whole balance: RefundAmounts works out
// the figures from balance and discount. It needs a loaded member, which both callers check.
void TSupplementEdiTOnlineForm::refundAmounts()
{
    const TOnlineMember m = m_road->Member();
    const TOnlineAmounts a = L::RefundAmounts(m.canCostMoney, m.rebate);
    // A refund carries no card type, so none of a type's timed items either.
    m_road->ChooseCardType(QString());
    TClientDataSet& s = m_road->Supplement();
    // The record must be in edit state before its fields are assigned, and Post makes the five
    // changes visible together to the getters that showAmounts uses.
    s.Edit();
    s.FieldByName(u"F_SUPPLEMENTTYPE")->SetAsString(u"退卡返现"_s);
    s.FieldByName(u"F_CARDTYPEID")->Clear();
    s.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(a.canCostMoney);
    s.FieldByName(u"F_MONEY")->SetAsCurrency(a.money);
    s.Post();
    for (int i = 0; i < 6; ++i)
        m_road->SetRebate(i, u"100"_s);
}

// Without a member all figures are blanked, so nobody's old data stays on screen.
void TSupplementEdiTOnlineForm::showMember()
{
    const bool has = m_road->HasMember();
    const TOnlineMember m = m_road->Member();
    lblName->setText(has ? m.name : QString());
    lblMoney->setText(has ? m.canCostMoney.toString(2) : QString());
    lblCardType->setText(has ? m_road->MemberCardTypeName() : QString());
    lblRebate->setText(has ? m.rebate.toString() : QString());
    lblVisit->setText(has ? QString::number(m_road->VisitCount()) : QString());
    lblConsume->setText(has ? m_road->ConsumeTotal().toString(2) : QString());
    lblSupplementCount->setText(has ? QString::number(m_road->SupplementCount()) : QString());
    lblSupplementTotal->setText(has ? m_road->SupplementTotal().toString(2) : QString());
    // The number is rewritten only from a loaded member. A refused number therefore remains in the
    // field as typed.
    if (has)
        dbeID->setText(m.id);
    const int type = dbcbSupplementType->findText(m_road->SupplementType());
    if (type >= 0)
        dbcbSupplementType->setCurrentIndex(type);
}

// Writes the road's amounts, card type, payment and remark into the fields and sets what may be
// edited. Setting text in code does not trigger editingFinished or textEdited, so this does not
// call back into the road. Whatever was typed but not taken by the road is overwritten.
void TSupplementEdiTOnlineForm::showAmounts()
{
    dbeMoney->setText(m_road->Money().toString());
    dbeCanCostMoney->setText(m_road->Credited().toString());
    edtPresentMoney->setText(m_road->Present().toString());
    dbeNotCanCostMoney->setText(m_road->Frozen().toString());
    // The frozen amount is open only when there are arrears. An empty or unreadable arrears text
    // counts as zero and closes it.
    dbeNotCanCostMoney->setEnabled(
        !Currency::parse(edtArrearageMoney->text().trimmed()).value_or(Currency()).isZero());
    const TField* credit = m_road->Supplement().FindField(u"F_CREDITMONEY");
    dbeCreditMoney->setText(credit && !credit->IsNull() ? credit->AsCurrency().toString() : u"0"_s);
    const TField* points = m_road->Supplement().FindField(u"F_INTEGRAL");
    dedtCardTypeIntegral->setText(points && !points->IsNull() ? points->AsCurrency().toString()
                                                              : u"0"_s);
    for (int i = 0; i < 6; ++i)
        edtRebates[size_t(i)]->setText(m_road->Rebates()[size_t(i)]);
    // findData gives -1 when no type is chosen or the type is not offered; the maximum turns that
    // into 0, the blank entry.
    const int at = dblcCardType->findData(m_road->CardTypeID());
    dblcCardType->setCurrentIndex(std::max(0, at));
    const L::TCreditedLock lock = L::CreditedLockOf(m_road->CardType());
    const TOnlineCardType* t = m_road->CardType();
    // Two conditions must hold: the right or its grant, and a card type that lets its amounts be
    // changed. With no type chosen the first alone decides. A grant therefore does not open the
    // amounts of a type that fixes them.
    const bool writable = (HasRight(235) || m_grantedAmounts) && (!t || t->canChangeMoney);
    for (QLineEdit* rebate : edtRebates)
        rebate->setReadOnly(!(HasRight(73) || m_grantedRebates));
    dbeMoney->setReadOnly(!writable);
    dbeCanCostMoney->setReadOnly(!writable || lock.locked);
    // A locked field is skipped by Tab but can still be clicked, so its text can be selected and
    // its hint read.
    dbeCanCostMoney->setFocusPolicy(lock.locked ? Qt::ClickFocus : Qt::StrongFocus);
    dbeCanCostMoney->setToolTip(lock.hint);
    const QString type = m_road->Supplement().FieldByName(u"F_TYPE")->AsString();
    // The record may name a payment type that this station does not offer, for instance in a
    // stored recharge. It is added to the box, since otherwise the box would go on showing a
    // different type.
    if (dbcbType->findText(type) < 0 && !type.isEmpty())
        dbcbType->addItem(type);
    dbcbType->setCurrentText(type);
    dbeRemark->setText(m_road->Supplement().FieldByName(u"F_REMARK")->AsString());
    const QString more = m_road->MorePayment();
    edtMorePay->setText(more);
    edtMorePay->setVisible(!more.isEmpty());
    btnPayment->setStyleSheet(more.isEmpty() ? QString() : u"color: red;"_s);
    showTimeItems();
    // With right 73 a card type that keeps its amounts keeps its items too.
    cxgrdSuppleEdit->setEnabled(!HasRight(73) || !t || t->canChangeMoney);
}

void TSupplementEdiTOnlineForm::ShowRecharge()
{
    showMember();
    showAmounts();
    showSellers();
}

// Fills all three panels, also those beyond the last seller. A seller without a share gets an
// empty field instead of 0, so that "not set" stays visible.
void TSupplementEdiTOnlineForm::showSellers()
{
    for (int i = 0; i < 3; ++i) {
        const TSellerRow r = m_road->Seller(i);
        dbeWokerID[size_t(i)]->setText(r.workerID);
        dbeFactor[size_t(i)]->setText(r.moneyFactor ? r.moneyFactor->toString() : QString());
    }
}

// Rebuilds the grid from the road, which makes grid row and item index the same number; the edit
// and delete handlers depend on that. Setting cells emits cellChanged, and m_fillingGrid keeps
// timeItemEdited from taking those as entries.
void TSupplementEdiTOnlineForm::showTimeItems()
{
    m_fillingGrid = true;
    const auto rows = m_road->TimeItems();
    cxgrdSuppleEdit->setRowCount(int(rows.size()));
    const bool mayEdit = HasRight(73);
    for (int r = 0; r < rows.size(); ++r) {
        const auto& t = rows[r];
        const auto cell = [this, r](int c, const QString& aText, bool aEditable) {
            auto* item = new QTableWidgetItem(aText);
            if (!aEditable)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            cxgrdSuppleEdit->setItem(r, c, item);
        };
        cell(ColGoods, t.goodsID, true);
        cell(ColName, t.goodsName, false);
        cell(ColPrice, t.price.toString(), mayEdit);
        cell(ColAmount, t.amount.toString(), mayEdit);
        cell(ColRemark, t.remark, true);
    }
    // Prices and counts are summed separately and not multiplied. Two items, 30 with count 2 and
    // 50 with count 1, show a price total of 80 and a count total of 3.
    Currency prices, counts;
    for (const auto& t : rows) {
        prices += t.price;
        counts += t.amount;
    }
    lblTimeItemsTotal->setText(u"合计:%1    价格合计:%2    数量合计:%3"_s.arg(rows.size())
                                   .arg(prices.toString(2), counts.toString()));
    m_fillingGrid = false;
}

// Sends a changed cell to the road, which accepts it or answers with a refusal. In both cases the
// grid is rebuilt from the road afterwards, so a refused value goes back to the former one.
void TSupplementEdiTOnlineForm::timeItemEdited(int aRow, int aColumn)
{
    if (m_fillingGrid)
        return;
    const QString text = cxgrdSuppleEdit->item(aRow, aColumn)->text();
    QString refusal;
    switch (aColumn) {
    // With two items, rows 0 and 1 change an existing item, while row 2 is the grid's own new row
    // and adds one.
    case ColGoods:
        // The row past the items is the new one.
        refusal = aRow >= m_road->TimeItems().size() ? m_road->AddTimeItem(text)
                                                     : m_road->SetTimeItemGoods(aRow, text);
        break;
    case ColPrice:
        refusal = m_road->SetTimeItemPrice(aRow, text);
        break;
    case ColAmount:
        refusal = m_road->SetTimeItemAmount(aRow, text);
        break;
    case ColRemark:
        m_road->SetTimeItemRemark(aRow, text);
        break;
    default:
        break;
    }
    if (!refusal.isEmpty())
        MsgBox(refusal, MB::ICONINFORMATION);
    // Deferred: the grid is still inside its own edit.
    QMetaObject::invokeMethod(
        this, [this] { showTimeItems(); }, Qt::QueuedConnection);
}

// Allows one unfinished row at a time. With two items and two rows, a row 2 is inserted; pressing
// again finds three rows against two items and just reopens row 2. Apart from the goods cell the
// new row is not editable, because there is no item yet to hold the values.
void TSupplementEdiTOnlineForm::btnTimeItemInsertClick()
{
    if (!cxgrdSuppleEdit->isEnabled())
        return;
    // The new row lives in the grid only until its goods item is chosen.
    if (m_road->TimeItems().size() == cxgrdSuppleEdit->rowCount()) {
        const int row = cxgrdSuppleEdit->rowCount();
        m_fillingGrid = true;
        cxgrdSuppleEdit->insertRow(row);
        for (int c = ColGoods; c <= ColRemark; ++c) {
            auto* item = new QTableWidgetItem;
            if (c != ColGoods)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            cxgrdSuppleEdit->setItem(row, c, item);
        }
        m_fillingGrid = false;
    }
    const int row = cxgrdSuppleEdit->rowCount() - 1;
    cxgrdSuppleEdit->setFocus();
    cxgrdSuppleEdit->setCurrentCell(row, ColGoods);
    cxgrdSuppleEdit->edit(cxgrdSuppleEdit->model()->index(row, ColGoods));
}

// The unfinished row has no item behind it, so nothing is removed from the road; the rebuild alone
// makes it disappear.
void TSupplementEdiTOnlineForm::btnTimeItemDeleteClick()
{
    const int row = cxgrdSuppleEdit->currentRow();
    if (row < 0)
        return;
    if (row < m_road->TimeItems().size())
        m_road->RemoveTimeItem(row);
    showTimeItems();
}

// The blank entry carries an empty number, so choosing it passes an empty type to the road. The
// fields are redrawn before a refusal is shown, so the box is already back on the type the road
// holds.
void TSupplementEdiTOnlineForm::dblcCardTypeClick()
{
    if (!isVisible())
        return;
    const QString refusal = m_road->ChooseCardType(dblcCardType->currentData().toString());
    showAmounts();
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MB::ICONINFORMATION);
        dblcCardType->setFocus();
        return;
    }
    dbeMoney->setFocus();
    dbeMoney->selectAll();
}

// An emptied field is left alone: no message, and the road keeps its amount. Unreadable text is
// reported unless the cashier is leaving by the return button. A readable amount goes to
// LeavePaid, after which all amounts are redrawn.
void TSupplementEdiTOnlineForm::dbeMoneyExit()
{
    const std::optional<Currency> paid = Currency::parse(dbeMoney->text().trimmed());
    if (!paid) {
        if (!dbeMoney->text().trimmed().isEmpty() && !bbtnReturn->hasFocus()) {
            MsgBox(u"您输入的数据不合法,请检查!"_s, MB::ICONINFORMATION);
            dbeMoney->setFocus();
        }
        return;
    }
    m_road->LeavePaid(*paid);
    showAmounts();
}

// An empty number means that no further seller follows, so the focus goes to the save button.
void TSupplementEdiTOnlineForm::dbeWorkerIDExit(int aRow)
{
    if (bbtnReturn->hasFocus())
        return;
    const QString id = dbeWokerID[size_t(aRow)]->text().trimmed();
    if (id.isEmpty()) {
        if (isVisible())
            bbtnSave->setFocus();
        return;
    }
    // Sellers are filled in without gaps. With one seller present, row 0 can be changed and row 1
    // added, while an entry in row 2 is ignored.
    if (aRow > m_road->SellerCount())
        return;
    // Read before the worker is set, because only the former state tells whether the share was
    // still missing. In that case the panels are redrawn to show the share the road holds now.
    const TSellerRow before = m_road->Seller(aRow);
    const QString refusal = m_road->SetSellerWorker(aRow, id);
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MB::ICONINFORMATION);
        dbeWokerID[size_t(aRow)]->setFocus();
        dbeWokerID[size_t(aRow)]->selectAll();
        return;
    }
    if (!before.moneyFactor)
        showSellers();
    // The redraw writes the road's text into this field, so the number is put back as the cashier
    // entered it.
    dbeWokerID[size_t(aRow)]->setText(id);
    if (!bbtnSave->hasFocus()) {
        dbeFactor[size_t(aRow)]->setFocus();
        dbeFactor[size_t(aRow)]->selectAll();
    }
}

// Passes the share to the road and follows its answer: stay and correct, go to the next seller, or
// go to save. Rows without a seller are skipped, as there is nobody to hold the share.
void TSupplementEdiTOnlineForm::dbeFactorExit(int aRow)
{
    const QString text = dbeFactor[size_t(aRow)]->text().trimmed();
    if (text.isEmpty() || bbtnReturn->hasFocus() || aRow >= m_road->SellerCount())
        return;
    const L::TShareExit exit = m_road->SetSellerShare(aRow, text);
    switch (exit.action) {
    case L::TShareExit::Refuse:
    case L::TShareExit::WorkerFirst:
        MsgBox(exit.message, MB::ICONINFORMATION);
        dbeFactor[size_t(aRow)]->setFocus();
        dbeFactor[size_t(aRow)]->selectAll();
        return;
    case L::TShareExit::AppendRest: {
        // The next panel gets the share the road now has for that row, and the focus asks for its
        // worker. After panel 2 the index would be 3, which has no panel, so nothing is filled.
        const int next = aRow + 1;
        if (next < 3) {
            const TSellerRow r = m_road->Seller(next);
            dbeFactor[size_t(next)]->setText(r.moneyFactor ? r.moneyFactor->toString() : QString());
            dbeWokerID[size_t(next)]->setFocus();
        }
        return;
    }
    case L::TShareExit::FocusSave:
        bbtnSave->setFocus();
        return;
    }
}

void TSupplementEdiTOnlineForm::btnPaymentClick()
{
    // A paid pay-service part is the guest's money already taken: the split is not opened
    // again, so that it cannot be dropped without its refund.
    if (!m_road->PayOrderID().isEmpty()) {
        MsgBox(u"客人已经支付成功，必须保存数据!"_s, MB::ICONINFORMATION);
        return;
    }
    TPaymentForm pay(this);
    dbeMoney->setEnabled(false);
    QString microPayID;
    pay.MicroPayID = &microPayID;
    pay.FClientCardID = m_road->Member().id;
    pay.SupplementMoney = m_road->Money();
    // Cash and bank card have amounts of their own in the dialog, so only the remaining types are
    // offered for the two free parts.
    QStringList others;
    for (int i = 0; i < dbcbType->count(); ++i)
        if (const QString t = dbcbType->itemText(i); t != u"现金"_s && t != u"银行卡"_s)
            others << t;
    pay.SetPayTypes(others);
    const TPaymentParts had = m_road->SplitPartsText();
    // The type names are taken from the displayed split text first and from the stored parts if
    // that gives none, so reopening the dialog shows the earlier split.
    const L::TOtherTypes named =
        L::OtherTypesOfSplit(edtMorePay->text(), had.other1.isEmpty() ? u"0"_s : had.other1);
    pay.OtherType = named.first.isEmpty() ? had.otherType : named.first;
    pay.Other1Type = named.second.isEmpty() ? had.other1Type : named.second;
    pay.CashPayMoney = had.cash;
    pay.BankPayMoney = had.bank;
    pay.OtherPayMoney = had.other;
    pay.Other1PayMoney = had.other1;
    pay.SupplementPay = &m_road->SplitParts();
    // Only a confirmed dialog changes the split; after a cancel the road keeps the earlier one.
    if (pay.exec() == QDialog::Accepted)
        m_road->SetSplit(pay.Parts(), pay.MorePayment());
    showAmounts();
    if (dbeWokerID[0]->isVisible())
        dbeWokerID[0]->setFocus();
}

// Returns a reference to one shared function, so the way of asking for the code can be replaced,
// and the replacement then applies to all windows of the program. An empty function means that no
// code is asked for.
std::function<bool(QWidget*, QString&)>& TSupplementEdiTOnlineForm::PayCodeAsker()
{
    static std::function<bool(QWidget*, QString&)> ask = [](QWidget* aOwner, QString& oCode) {
        bool ok = false;
        oCode = QInputDialog::getText(aOwner, u"扫码支付"_s, u"请扫描客人的付款码:"_s,
                                      QLineEdit::Normal, QString(), &ok);
        return ok;
    };
    return ask;
}

// Takes ownership of the payment service. The button shows only when there is one and it reports
// itself available; passing null hides it.
void TSupplementEdiTOnlineForm::SetScanPay(std::unique_ptr<TSupplementScanPay> aScanPay)
{
    m_scanPay = std::move(aScanPay);
    btnScanPay->setVisible(m_scanPay && m_scanPay->Available());
}

// A scan pays the whole amount, so it is refused while the recharge is split over several payment
// types, and ignored once an order has been paid.
void TSupplementEdiTOnlineForm::btnScanPayClick()
{
    if (!m_road->PayOrderID().isEmpty())
        return;
    if (!m_road->SplitPartsText().other.isEmpty() || !edtMorePay->text().isEmpty()) {
        MsgBox(u"已使用多种付款方式,不能再扫码支付!"_s, MB::ICONINFORMATION);
        return;
    }
    QString code;
    if (PayCodeAsker() && PayCodeAsker()(this, code))
        ScanToPay(code);
}

// Charges the road's present amount to the scanned code. An exception is turned into the answer's
// message. Only a paid answer goes on to be recorded and to lock the fields.
void TSupplementEdiTOnlineForm::ScanToPay(const QString& aCode)
{
    if (!m_scanPay || !m_road->PayOrderID().isEmpty())
        return;
    TSupplementScanPay::TAnswer a;
    try {
        a = m_scanPay->Pay(aCode, m_road->Money(),
                           m_road->HasMember() ? m_road->Member().id : QString());
    } catch (const std::exception& e) {
        a.message = exceptionMessage(e);
    }
    if (!a.paid) {
        MsgBox(a.message, MB::ICONINFORMATION);
        return;
    }
    // From here on PayOrderID is set, and that is what stops a second scan, a split and a simple
    // closing of the window. It is recorded before any widget is touched.
    m_road->SetPayOrder(a.microPayID, a.payCompany, a.money);
    // The money taken stays as it was paid.
    dbeMoney->setEnabled(false);
    dbeRemark->setEnabled(false);
    btnPayment->setEnabled(false);
    btnScanPay->setEnabled(false);
    ShowRecharge();
}

// Asked by closeEvent and reject alike, so the title bar, Esc and the return button follow one
// rule: while a paid order exists and IsPushOK is not set, the window stays open and says why.
bool TSupplementEdiTOnlineForm::mayClose()
{
    if (!m_road->PayOrderID().isEmpty() && !IsPushOK) {
        MsgBox(u"客人已经支付成功，必须保存数据!"_s, MB::ICONINFORMATION);
        return false;
    }
    return true;
}

void TSupplementEdiTOnlineForm::closeEvent(QCloseEvent* event)
{
    if (!mayClose()) {
        event->ignore();
        return;
    }
    TBaseForm::closeEvent(event);
    if (event->isAccepted())
        m_finger.EndFingerVerify();
}

void TSupplementEdiTOnlineForm::reject()
{
    if (mayClose())
        TBaseForm::reject();
}

void TSupplementEdiTOnlineForm::bbtnSaveClick()
{
    if (!m_autoID.isEmpty())
        return;
    IsPushOK = true;
    // Moving the focus ends the edit in the current field, so its handler passes the last entry to
    // the road before Save reads it.
    if (isVisible() && !bbtnSave->hasFocus())
        bbtnSave->setFocus();
    // The refund branch ends here in every case: after the checks and the question it tells the
    // cashier that nothing was stored, and the window stays open.
    if (m_type == TSTDiscount) {
        // The platform has no refund of card cash: nothing is sent, nothing changes.
        const TOnlineMember m = m_road->Member();
        if (!m_road->HasMember()) {
            MsgBox(u"卡号不能为空！"_s, MB::ICONERROR);
            return;
        }
        if (MsgBox(L::RefundConfirmText(m, m_road->Money()), msgBoxCaption(), MB::YESNO) != IDYES)
            return;
        MsgBox(u"在线会员服务不支持退卡返现,未保存任何数据,请在会员平台办理。"_s,
               MB::ICONINFORMATION);
        return;
    }
    // In a silent save both questions stay unset, so no dialog is opened for them. The visual card
    // is not requested in that case either.
    TSupplementOnlineRecharge::TQuestions q;
    if (!silentSave()) {
        q.RebateChange = [](const QString& aText) {
            return MsgBox(aText, msgBoxCaption(), MB::YESNO | MB::ICONWARNING | MB::DEFBUTTON2) ==
                   IDYES;
        };
        q.Confirm = [](const QString& aText) {
            return MsgBox(aText, msgBoxCaption(), MB::YESNO) == IDYES;
        };
    }
    TSupplementOnlineRecharge::TSaveOutcome o;
    try {
        // AfterSteps, when set, replaces the platform's steps entirely. Otherwise they are built
        // from the print options as they stand at this moment and the code scanned earlier.
        o = m_road->Save(
            q, AfterSteps ? *AfterSteps
                          : m_road->PlatformSteps(cbAutoPrint->isChecked(),
                                                  edtPrintPages->text().toInt(), &ShoppingCodeJson,
                                                  cbViewCard->isChecked() && !silentSave()));
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
        return;
    }
    if (o.reaction.message && !o.message.isEmpty())
        MsgBox(o.message, o.reaction.errorIcon ? MB::ICONERROR : MB::ICONINFORMATION);
    // Errors from the steps after the save are shown, but the window closes as accepted all the
    // same, because the recharge itself is already stored.
    if (o.saved) {
        if (!o.afterErrors.isEmpty())
            MsgBox(o.afterErrors, MB::ICONINFORMATION);
        accept();
        return;
    }
    // The road can also ask to close without reporting a save. The caller sees the same accepted
    // result as after a stored recharge.
    if (o.reaction.close) {
        accept();
        return;
    }
    // The window stays open after a refusal, and Save may have changed the road's figures, so
    // everything is redrawn before the focus is set on the field that needs attention.
    showMember();
    showAmounts();
    showSellers();
    switch (o.reaction.focus) {
    case TSaveReaction::Arrears:
        edtArrearageMoney->setFocus();
        break;
    case TSaveReaction::Share:
        dbeFactor[0]->setFocus();
        dbeFactor[0]->selectAll();
        break;
    case TSaveReaction::CardNumber:
        dbeID->setFocus();
        break;
    default:
        break;
    }
}
