#include "CardTypeBrowseFrm.h"

#include "CardTypeEditFrm.h"
#include "CardTypeLogic.h"
#include "CardTypeWindowParts.h"
#include "MessageBox.h"
#include "WindowServices.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace card_type_browse_frm {

// Flags show "√", rebates and the commission their percent, the state its word.
void setTexts(TClientDataSet& aCardTypes)
{
    for (const char16_t* f : {u"F_CANCHANGEMONEY", u"F_ISFIXED", u"F_ISGENERAL", u"F_ISLEASTMONEY",
                              u"F_ISROOMCOSTFREE", u"F_ISTIME", u"F_ISVIPPRICE"})
        if (TField* field = aCardTypes.FindField(f))
            field->OnGetText = [](TField& aField, QString& aText, bool) {
                aText = !aField.IsNull() && aField.AsInteger() == 1 ? u"√"_s : QString();
            };
    for (const char16_t* f : {u"F_REBATE", u"F_SERVEREBATE", u"F_SERVEREBATE1", u"F_SERVEREBATE2",
                              u"F_SERVEREBATE3", u"F_GOODSREBATE", u"F_GOODSREBATE1", u"F_DEDUCT"})
        if (TField* field = aCardTypes.FindField(f))
            field->OnGetText = [](TField& aField, QString& aText, bool) {
                aText = aField.IsNull() ? QString() : aField.AsCurrency().toString() + u'%';
            };
    if (TField* state = aCardTypes.FindField(u"F_STATE"))
        state->OnGetText = [](TField& aField, QString& aText, bool) {
            aText = !aField.IsNull() && aField.AsInteger() == 1 ? u"停用"_s : u"正常"_s;
        };
}

} // namespace card_type_browse_frm

TCardTypeBrowseForm::TCardTypeBrowseForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"CardTypeBrowseForm"_s);
    setWindowTitle(u"会员卡类型浏览"_s);
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    btnAdd = new QPushButton(u"新增(&A)"_s, this);
    btnEdit = new QPushButton(u"修改(&E)"_s, this);
    btnDelete = new QPushButton(u"删除(&D)"_s, this);
    btnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    btnPrint = new QPushButton(u"打印(&P)"_s, this);
    btnExport = new QPushButton(u"导出Excel"_s, this);
    chkNormal = new QCheckBox(u"正常"_s, this);
    chkStopped = new QCheckBox(u"停用"_s, this);
    for (QWidget* w : std::initializer_list<QWidget*>{btnAdd, btnEdit, btnDelete, btnRefresh,
                                                      btnPrint, btnExport, chkNormal, chkStopped})
        bar->addWidget(w);
    bar->addStretch();
    root->addLayout(bar);

    grdCardType = new TDataSetGrid(&cdsCardType, this);
    grdCardType->model()->setColumns({{u"F_ID"_s, u"编号"_s},
                                      {u"F_NAME"_s, u"名称"_s},
                                      {u"F_PRICE"_s, u"单价"_s},
                                      {u"F_CANCOSTMONEY"_s, u"可消费金额"_s},
                                      {u"F_REBATE"_s, u"实际折扣"_s},
                                      {u"F_SERVEREBATE"_s, u"服务项目折扣"_s},
                                      {u"F_GOODSREBATE"_s, u"产品折扣"_s},
                                      {u"F_DEDUCT"_s, u"提成"_s},
                                      {u"F_ISTIME"_s, u"是否为次卡"_s},
                                      {u"F_STATE"_s, u"状态"_s},
                                      {u"F_REMARK"_s, u"备注"_s}});
    grdCardType->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"共:0"_s}});
    root->addWidget(grdCardType, 2);

    auto* details = new QHBoxLayout;
    auto* items = new QGroupBox(u"次卡"_s, this);
    auto* il = new QVBoxLayout(items);
    grdItems = new TDataSetGrid(&cdsItems, items);
    grdItems->model()->setColumns({{u"F_GOODSID"_s, u"消费项目编号"_s},
                                   {u"F_GOODSNAME"_s, u"项目名称"_s},
                                   {u"F_PRICE"_s, u"价格"_s},
                                   {u"F_AMOUNT"_s, u"数量"_s}});
    il->addWidget(grdItems);
    details->addWidget(items);
    auto* tickets = new QGroupBox(u"套票券"_s, this);
    auto* tl = new QVBoxLayout(tickets);
    grdTickets = new TDataSetGrid(&cdsTickets, tickets);
    grdTickets->model()->setColumns({{u"F_TICKETTYPEID"_s, u"券类型编号"_s},
                                     {u"F_TYPENAME"_s, u"券名称"_s},
                                     {u"F_AMOUNT"_s, u"数量"_s},
                                     {u"F_ValidityDay"_s, u"有效时长"_s}});
    tl->addWidget(grdTickets);
    details->addWidget(tickets);
    root->addLayout(details, 1);
    resize(1100, 640);

    connect(btnAdd, &QPushButton::clicked, this, [this] { openEdit(true); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { openEdit(false); });
    connect(grdCardType->view(), &QAbstractItemView::doubleClicked, this,
            [this] { openEdit(false); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteCurrent(); });
    connect(btnRefresh, &QPushButton::clicked, this, [this] { Refresh(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] {
        if (const auto& preview = windowServices().printPreview)
            preview(*grdCardType);
    });
    connect(btnExport, &QPushButton::clicked, this, [this] {
        WorkerQueueQueryWidgets::ExportGridToExcel(*grdCardType, windowTitle() + u".xlsx"_s,
                                                   ChooseExportFile, this);
    });
    WorkerQueueQueryWidgets::RestoreGridLayout(*grdCardType, kGridIni.toString());
    WorkerQueueQueryWidgets::RestoreGridLayout(*grdItems, kItemsGridIni.toString());
    for (QCheckBox* c : {chkNormal, chkStopped})
        connect(c, &QCheckBox::toggled, this, [this] { Refresh(); });
    connect(grdCardType->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showDetails(); });
    Refresh();
}

TCardTypeBrowseForm::~TCardTypeBrowseForm()
{
    WorkerQueueQueryWidgets::SaveGridLayout(*grdCardType, kGridIni.toString());
    WorkerQueueQueryWidgets::SaveGridLayout(*grdItems, kItemsGridIni.toString());
    try {
        TCardTypeLogic::PushCardTypes();
    } catch (const std::exception&) {
        // The shared lists reload at the next start; closing never fails on them.
    }
}

QString TCardTypeBrowseForm::StateFilter() const
{
    if (chkNormal->isChecked() == chkStopped->isChecked())
        return QString();
    return chkNormal->isChecked() ? u"f_state = 0"_s : u"f_state = 1"_s;
}

void TCardTypeBrowseForm::Refresh()
{
    cdsCardType.SetData(TCardTypeLogic::CardTypes());
    card_type_browse_frm::setTexts(cdsCardType);
    cdsItems.SetData(TCardTypeLogic::TimeItems());
    cdsTickets.SetData(TCardTypeLogic::PackageTickets());
    const QString filter = StateFilter();
    cdsCardType.SetFilter(filter);
    cdsCardType.SetFiltered(!filter.isEmpty());
    grdCardType->model()->refresh();
    if (grdCardType->model()->rowCount() > 0)
        grdCardType->view()->setCurrentIndex(grdCardType->model()->index(0, 0));
    showDetails();
}

QString TCardTypeBrowseForm::CurrentID() const
{
    return CardTypeWindowParts::CurrentCell(grdCardType, 0);
}

bool TCardTypeBrowseForm::SelectID(const QString& aID)
{
    return CardTypeWindowParts::SelectCell(grdCardType, 0, aID);
}

void TCardTypeBrowseForm::showDetails()
{
    const QString filter = u"F_CARDTYPEID = "_s + CardTypeWindowParts::FilterQuoted(CurrentID());
    for (auto [ds, grid] : {std::pair{&cdsItems, grdItems}, std::pair{&cdsTickets, grdTickets}}) {
        ds->SetFilter(filter);
        ds->SetFiltered(true);
        grid->model()->refresh();
    }
}

void TCardTypeBrowseForm::openEdit(bool aNew)
{
    const QString id = aNew ? QString() : CurrentID();
    if (!aNew && id.isEmpty())
        return;
    TCardTypeEdiTForm edit(this);
    edit.FCanChangeID = !aNew;
    edit.SetID(id);
    edit.exec();
    Refresh();
    if (!aNew)
        SelectID(id);
    else if (grdCardType->model()->rowCount() > 0)
        grdCardType->view()->setCurrentIndex(
            grdCardType->model()->index(grdCardType->model()->rowCount() - 1, 0));
}

bool TCardTypeBrowseForm::DeleteCurrent(bool aAsk)
{
    const QString id = CurrentID();
    if (id.isEmpty())
        return false;
    const QString name = CardTypeWindowParts::CurrentCell(grdCardType, 1);
    if (aAsk && MsgBox(u"您真的要删除【"_s + name + u"】该卡类型吗？"_s,
                       MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    QString message;
    if (!TCardTypeLogic::Delete(id, message)) {
        MsgBox(u"删除失败！"_s + message, MB::ICONERROR);
        return false;
    }
    Refresh();
    return true;
}
