#include "CashProFrm.h"
#include "CashProLineOps.h"

#include "GuardedConnect.h"
#include "MessageBox.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TCashProForm* CashProForm = nullptr;

namespace {

QLabel* cashProValue(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setMinimumWidth(80);
    label->setFrameShape(QFrame::StyledPanel);
    return label;
}

} // namespace

TCashProForm::TCashProForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"CashProForm"_s);
    setWindowTitle(u"录单"_s);
    SetOriginCaption(windowTitle());
    resize(960, 560);

    auto* header = new QGridLayout;
    lblReceiveID = cashProValue(u"lblReceiveID"_s, this);
    lblHandBrand = cashProValue(u"lblHandBrand"_s, this);
    lblRoom = cashProValue(u"lblRoom"_s, this);
    lblJoin = cashProValue(u"lblJoin"_s, this);
    lblAmount = cashProValue(u"lblAmount"_s, this);
    lblMemorandum = cashProValue(u"lblMemorandum"_s, this);
    const QList<std::pair<QString, QLabel*>> fields = {
        {u"接待单"_s, lblReceiveID}, {u"手牌"_s, lblHandBrand}, {u"房间"_s, lblRoom},
        {u"团体"_s, lblJoin},        {u"人数"_s, lblAmount},    {u"备忘"_s, lblMemorandum}};
    for (int i = 0; i < fields.size(); ++i) {
        header->addWidget(new QLabel(fields[i].first, this), 0, i * 2);
        header->addWidget(fields[i].second, 0, i * 2 + 1);
    }

    edtGoodsNo = new QLineEdit(this);
    edtGoodsNo->setObjectName(u"edtGoodsNo"_s);
    edtGoodsNo->setPlaceholderText(u"输入项目编号"_s);
    guardedConnect(edtGoodsNo, &QLineEdit::returnPressed, this, [this] {
        if (AddGoodsByNumber(edtGoodsNo->text().trimmed()))
            edtGoodsNo->clear();
    });
    auto* goodsRow = new QHBoxLayout;
    goodsRow->addWidget(new QLabel(u"消费项目F2"_s, this));
    goodsRow->addWidget(edtGoodsNo, 1);

    m_lineBox = new QVBoxLayout;

    lblTotal = cashProValue(u"lblTotal"_s, this);
    chkInputWorker = new QCheckBox(u"新增项目后录入职员"_s, this);
    chkInputWorker->setObjectName(u"chkInputWorker"_s);
    chkInputWorker->setChecked(true);
    chkCloseAfterSave = new QCheckBox(u"保存或结账后关闭窗口"_s, this);
    chkCloseAfterSave->setObjectName(u"chkCloseAfterSave"_s);
    chkCloseAfterSave->setChecked(true);
    chkShowReceiveInfo = new QCheckBox(u"开单显示接待信息"_s, this);
    chkShowReceiveInfo->setObjectName(u"chkShowReceiveInfo"_s);
    btnSave = new QPushButton(u"保存(F6)"_s, this);
    btnSave->setObjectName(u"btnSave"_s);
    btnClose = new QPushButton(u"关闭"_s, this);
    btnClose->setObjectName(u"btnClose"_s);
    btnCheckOut = new QPushButton(u"结账(F4)"_s, this);
    btnCheckOut->setObjectName(u"btnCheckOut"_s);
    // Enter in the item-number box adds an item; it never presses a button.
    for (QPushButton* b : {btnSave, btnClose, btnCheckOut})
        b->setAutoDefault(false);
    // The checkout window is not part of the station yet.
    btnCheckOut->setEnabled(false);
    guardedConnect(btnSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    guardedConnect(new QShortcut(QKeySequence(Qt::Key_F6), this), &QShortcut::activated, this,
                   [this] { Save(); });
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, edtGoodsNo,
            [this] { edtGoodsNo->setFocus(); });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(u"总消费"_s, this));
    bottom->addWidget(lblTotal);
    bottom->addWidget(chkInputWorker);
    bottom->addWidget(chkCloseAfterSave);
    bottom->addWidget(chkShowReceiveInfo);
    bottom->addStretch(1);
    bottom->addWidget(btnSave);
    bottom->addWidget(btnClose);
    bottom->addWidget(btnCheckOut);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(goodsRow);
    layout->addLayout(m_lineBox, 1);
    layout->addLayout(bottom);
}

TCashProForm::~TCashProForm()
{
    if (CashProForm == this)
        CashProForm = nullptr;
}

void TCashProForm::SetReceiveID(const QString& aReceiveID)
{
    if (aReceiveID.isEmpty()) {
        m_logic.NewBill(aRoomId, aHandBrandId);
        aRoomId.clear();
        aHandBrandId.clear();
    } else {
        m_logic.LoadBill(aReceiveID);
    }
    rebuildLineGrid();
    RefreshBill();
}

void TCashProForm::rebuildLineGrid()
{
    delete m_lineGrid;
    m_lineGrid = new TDataSetGrid(&m_logic.cdsConsume, this);
    m_lineGrid->setObjectName(u"grdConsume"_s);
    m_lineGrid->model()->setColumns({{u"F_GOODSID"_s, u"项目"_s},
                                     {u"F_PRICE"_s, u"现价"_s, {}, false, true},
                                     {u"F_AMOUNT"_s, u"数量"_s, {}, false, true},
                                     {u"F_GATHERINGSUM"_s, u"金额"_s},
                                     {u"F_WORKERDEDUCT"_s, u"技师"_s},
                                     {u"F_STARTDATETIME"_s, u"开始时间"_s},
                                     {u"F_ENDDATETIME"_s, u"完成时间"_s},
                                     {u"F_STATE"_s, u"状态"_s},
                                     {u"F_REMARK"_s, u"备注"_s},
                                     {u"F_USERID"_s, u"操作员"_s},
                                     {u"F_OLDPRICE"_s, u"原价"_s}});
    m_lineGrid->model()->setFooters({{u"F_GOODSID"_s, TGridFooter::Count, u"0"_s},
                                     {u"F_GATHERINGSUM"_s, TGridFooter::Sum, u"0"_s}});
    m_lineGrid->updateStrips();
    TCashProLineOps::AttachPopup(m_logic, m_lineGrid);
    m_lineBox->addWidget(m_lineGrid);
}

void TCashProForm::RefreshBill()
{
    TClientDataSet& r = m_logic.cdsReceive;
    const auto text = [&](const QString& field) {
        return r.Active() && !r.IsEmpty() ? r.FieldByName(field)->AsString() : QString();
    };
    lblReceiveID->setText(text(u"F_ID"_s));
    const QString tag = text(u"F_HANDBRANDID"_s);
    const QString tagShow = GetHandBrandShowIDByID(tag);
    lblHandBrand->setText(tagShow.isEmpty() ? tag : tagShow);
    const QString room = text(u"F_ROOMID"_s);
    const QString roomShow = GetRoomShowIDByID(room);
    lblRoom->setText(roomShow.isEmpty() ? room : roomShow);
    lblJoin->setText(text(u"F_JOINID"_s));
    lblAmount->setText(text(u"F_AMOUNT"_s));
    lblMemorandum->setText(text(u"F_MEMORANDUM"_s));
    Currency total;
    TClientDataSet& lines = m_logic.cdsConsume;
    if (lines.Active()) {
        TClientDataSet walk;
        walk.CloneCursor(&lines, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            total += walk.FieldByName(u"F_RECEIVABLESUM"_s)->AsCurrency();
    }
    lblTotal->setText(total.toString(2));
    if (m_lineGrid)
        m_lineGrid->model()->refresh();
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
    m_logic.AppendConsume(goodsID, price.isNull() ? Currency() : price.toCurrency(), Currency(1));
    RefreshBill();
    return true;
}

bool TCashProForm::Save()
{
    const TCashProSaveResult r = m_logic.SaveReceiveAndConsume();
    RefreshBill();
    if (!r.Saved) {
        MsgBox(r.Message, MB::ICONERROR);
        return false;
    }
    if (CallBack)
        CallBack();
    if (chkCloseAfterSave->isChecked())
        hide();
    return true;
}

void TCashProForm::closeEvent(QCloseEvent* event)
{
    if (m_logic.HasChanges()) {
        const int answer =
            MsgBox(u"有数据未保存,现在保存吗？"_s, MB::YESNOCANCEL | MB::ICONQUESTION);
        if (answer == IDCANCEL) {
            event->ignore();
            return;
        }
        if (answer == IDYES) {
            bool saved = false;
            runGuarded(u"TCashProForm.closeEvent"_s, [&] { saved = Save(); });
            if (!saved) {
                event->ignore();
                return;
            }
        } else {
            for (TClientDataSet* ds :
                 {&m_logic.cdsReceive, &m_logic.cdsConsume, &m_logic.cdsConsumeWorker}) {
                if (ds->Active())
                    ds->CancelUpdates();
            }
        }
    }
    if (CallBack)
        CallBack();
    CallBack = nullptr;
    event->accept();
}
