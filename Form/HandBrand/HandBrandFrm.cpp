#include "HandBrandFrm.h"

#include "HandBrandEditFrm.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/HandBrandRuleClient.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

THandBrandForm::THandBrandForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"HandBrandForm"_s);
    setWindowTitle(u"手牌管理"_s);
    ShowEdit = [](THandBrandEditForm& aDialog) { aDialog.exec(); };
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"查询店号"_s, this));
    dblcehFilterShop = new QComboBox(this);
    dblcehFilterShop->setObjectName(u"dblcehFilterShop"_s);
    top->addWidget(dblcehFilterShop);
    top->addStretch();
    layout->addLayout(top);

    grdHandBrand = new TDataSetGrid(&cdsHandBrand, this);
    grdHandBrand->setObjectName(u"grdHandBrand"_s);
    layout->addWidget(grdHandBrand, 1);

    auto* buttons = new QHBoxLayout;
    const auto button = [&](QPushButton*& oButton, const QString& aName, const QString& aText) {
        oButton = new QPushButton(aText, this);
        oButton->setObjectName(aName);
        oButton->setAutoDefault(false);
        buttons->addWidget(oButton);
    };
    button(bbtnAdd, u"bbtnAdd"_s, u"新增(&A)"_s);
    button(bbtnEdit, u"bbtnEdit"_s, u"修改(&E)"_s);
    button(bbtnDelete, u"bbtnDelete"_s, u"删除(&D)"_s);
    button(bbtnRefresh, u"bbtnRefresh"_s, u"刷新(&F)"_s);
    button(btnUpdate, u"btnUpdate"_s, u"更新状态"_s);
    buttons->addStretch();
    button(bbtnClose, u"bbtnClose"_s, u"返回(&R)"_s);
    layout->addLayout(buttons);
    resize(760, 480);

    TClientDataSet* shops = CdsDataSet(&TCdsDSSM::cdsShop);
    if (shops && shops->Active() && shops->FindField(u"F_ID")) {
        TClientDataSet walk;
        walk.CloneCursor(shops, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            dblcehFilterShop->addItem(walk.FieldByName(u"F_NAME"_s)->AsString(),
                                      walk.FieldByName(u"F_ID"_s)->AsString());
    }
    const int own = dblcehFilterShop->findData(gShopID);
    if (own >= 0) {
        dblcehFilterShop->setCurrentIndex(own);
    } else {
        dblcehFilterShop->addItem(gShopID, gShopID);
        dblcehFilterShop->setCurrentIndex(dblcehFilterShop->count() - 1);
    }
    dblcehFilterShop->setEnabled(HasRight(23));

    guardedConnect(bbtnAdd, &QPushButton::clicked, this, &THandBrandForm::bbtnAddClick);
    guardedConnect(bbtnEdit, &QPushButton::clicked, this, &THandBrandForm::bbtnEditClick);
    guardedConnect(bbtnDelete, &QPushButton::clicked, this, [this] { bbtnDeleteClick(); });
    guardedConnect(bbtnRefresh, &QPushButton::clicked, this, &THandBrandForm::LoadData);
    guardedConnect(btnUpdate, &QPushButton::clicked, this, &THandBrandForm::btnUpdateClick);
    connect(bbtnClose, &QPushButton::clicked, this, &QWidget::close);
    guardedConnect(grdHandBrand->view(), &QTableView::doubleClicked, this,
                   &THandBrandForm::bbtnEditClick);
    LoadData();
}

THandBrandForm::~THandBrandForm() = default;

QString THandBrandForm::shopID() const
{
    return dblcehFilterShop->currentIndex() >= 0 ? dblcehFilterShop->currentData().toString()
                                                 : gShopID;
}

void THandBrandForm::LoadData()
{
    const QString shop = shopID();
    THandBrandRuleClient proxy;
    if (TClientDataSet* shared = CdsDataSet(&TCdsDSSM::cdsHandBrand))
        shared->SetData(proxy.GetByShopIDForSearch(shop));
    if (gShopWorkerQueueParameter.IsUseVODMode) {
        cdsHandBrand.SetData(proxy.GetByShopIDForShow(shop));
    } else {
        TClientDataSet* shared = CdsDataSet(&TCdsDSSM::cdsHandBrand);
        cdsHandBrand.SetData(shared && shared->Active() ? shared->Data() : OleVariant());
    }
    grdHandBrand->model()->setColumns({{u"F_SHOWID"_s, u"编号"_s},
                                       {u"F_SHOPID"_s, u"店号"_s},
                                       {u"F_CARDID"_s, u"卡号"_s},
                                       {u"F_TYPE"_s, u"性别"_s},
                                       {u"F_STATE"_s, u"状态"_s},
                                       {u"F_HANDBRANDTYPEID"_s, u"手牌类型"_s},
                                       {u"F_CABINETLOCKCARDID"_s, u"锁牌卡号"_s}});
    grdHandBrand->model()->setFooters({{u"F_SHOWID"_s, TGridFooter::Count, u"合计:0"_s}});
    grdHandBrand->updateStrips();
}

void THandBrandForm::edit(const QString& aID)
{
    THandBrandEditForm dialog(this);
    dialog.SetID(aID);
    ShowEdit(dialog);
}

void THandBrandForm::bbtnAddClick()
{
    edit(QString());
    LoadData();
    if (cdsHandBrand.Active())
        cdsHandBrand.Last();
}

void THandBrandForm::bbtnEditClick()
{
    if (!cdsHandBrand.Active() || cdsHandBrand.IsEmpty())
        return;
    const QString id = cdsHandBrand.FieldByName(u"F_ID"_s)->AsString();
    edit(id);
    LoadData();
    cdsHandBrand.Locate(u"F_ID"_s, OleVariant(id));
}

bool THandBrandForm::bbtnDeleteClick()
{
    if (!cdsHandBrand.Active() || cdsHandBrand.IsEmpty())
        return false;
    if (MsgBox(u"您真的要删除该记录吗？"_s, msgBoxCaption(),
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    cdsHandBrand.Delete();
    if (cdsHandBrand.ChangeCount() == 0) {
        MsgBox(u"您未进行任何数据修改!"_s, MB::ICONINFORMATION);
        return false;
    }
    THandBrandRuleClient proxy;
    int errors = 0;
    QString message;
    proxy.Save(cdsHandBrand.Delta(), errors, message);
    if (errors != 0) {
        // The row stays in the list (pending) with the server's reason shown.
        cdsHandBrand.CancelUpdates();
        MsgBox(u"有错误产生，请检查！"_s + message, MB::ICONERROR);
        return false;
    }
    cdsHandBrand.MergeChangeLog();
    LoadData();
    return true;
}

void THandBrandForm::btnUpdateClick()
{
    THandBrandRuleClient proxy;
    if (!proxy.UpdateState(gShopID))
        MsgBox(u"更新手牌状态出错!"_s, MB::ICONINFORMATION);
}

void THandBrandForm::closeEvent(QCloseEvent* aEvent)
{
    runGuarded(u"THandBrandForm.FormClose"_s,
               [] { TSharedMemoryDataRule::PushHandBrandToMemoryData(); });
    TBaseForm::closeEvent(aEvent);
}
