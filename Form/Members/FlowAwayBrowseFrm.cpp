#include "FlowAwayBrowseFrm.h"

#include "FlowAwayEdiTFrm.h"
#include "FlowAwayLogic.h"

#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "Rights.h"
#include "WindowServices.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace flow_away_browse_frm {
namespace {

const QString kFlowAwayGridFile = u"GridIni/grdFlowAwayBrowse.ini"_s;

} // namespace
} // namespace flow_away_browse_frm

using namespace flow_away_browse_frm;

std::function<void(TFlowAwayEdiTForm&)>& TFlowAwayBrowseForm::Editor()
{
    static std::function<void(TFlowAwayEdiTForm&)> editor = [](TFlowAwayEdiTForm& aForm) {
        aForm.exec();
    };
    return editor;
}

TFlowAwayBrowseForm::TFlowAwayBrowseForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"FlowAwayBrowseForm"_s);
    setWindowTitle(u"客户流失管理"_s);
    const QDate today = Clock::currentDate();
    cbbShop = new TCheckComboBox(this);
    cbbShop->setObjectName(u"cbbShop"_s);
    dtpStart = new QDateEdit(QDate(today.year(), today.month(), 1), this);
    dtpEnd = new QDateEdit(today, this);
    for (QDateEdit* d : {dtpStart, dtpEnd}) {
        d->setDisplayFormat(u"yyyy-MM-dd"_s);
        d->setCalendarPopup(true);
    }
    grdFlowAwayBrowse = new TDataSetGrid(&cdsFlowAway, this);
    grdFlowAwayBrowse->setObjectName(u"grdFlowAwayBrowse"_s);
    grdFlowAwayBrowse->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdFlowAwayBrowse->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdFlowAwayBrowse->model()->setColumns({{u"F_ID"_s, u"编号"_s},
                                            {u"F_SHOPID"_s, u"店号"_s},
                                            {u"F_DATE"_s, u"日期"_s},
                                            {u"F_TIME"_s, u"时间"_s},
                                            {u"F_AMOUNT"_s, u"人数"_s},
                                            {u"F_FLOWAWAYTYPEID"_s, u"流失原因"_s},
                                            {u"F_REMARK"_s, u"备注"_s}});
    grdFlowAwayBrowse->model()->setFooters(
        {{u"F_ID"_s, TGridFooter::Count, u"合计:0"_s}, {u"F_AMOUNT"_s, TGridFooter::Sum, u"0"_s}});
    grdFlowAwayBrowse->updateStrips();
    bbtnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    bbtnAdd = new QPushButton(u"新增(&A)"_s, this);
    bbtnEdit = new QPushButton(u"编辑(&E)"_s, this);
    bbtnDel = new QPushButton(u"删除(&D)"_s, this);
    bbtnSave = new QPushButton(u"保存(&S)"_s, this);
    bbtnPrint = new QPushButton(u"打印表格(&P)"_s, this);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"门店"_s, this));
    top->addWidget(cbbShop, 1);
    top->addWidget(new QLabel(u"日期"_s, this));
    top->addWidget(dtpStart);
    top->addWidget(new QLabel(u"至"_s, this));
    top->addWidget(dtpEnd);
    top->addWidget(bbtnRefresh);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bbtnAdd, bbtnEdit, bbtnDel, bbtnSave, bbtnPrint})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(bbtnReturn);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(grdFlowAwayBrowse, 1);
    root->addLayout(buttons);
    resize(1000, 600);

    guardedConnect(bbtnRefresh, &QPushButton::clicked, this,
                   &TFlowAwayBrowseForm::bbtnRefreshClick);
    guardedConnect(bbtnAdd, &QPushButton::clicked, this, &TFlowAwayBrowseForm::bbtnAddClick);
    guardedConnect(bbtnEdit, &QPushButton::clicked, this, &TFlowAwayBrowseForm::bbtnEditClick);
    guardedConnect(bbtnDel, &QPushButton::clicked, this, &TFlowAwayBrowseForm::bbtnDelClick);
    guardedConnect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
    connect(bbtnPrint, &QPushButton::clicked, this, [this] {
        if (windowServices().printPreview)
            windowServices().printPreview(*grdFlowAwayBrowse);
    });
    connect(bbtnReturn, &QPushButton::clicked, this, &QWidget::close);

    FillShopCheckCombo(cbbShop);
    WorkerQueueQueryWidgets::RestoreGridLayout(*grdFlowAwayBrowse, kFlowAwayGridFile);
    runGuarded(u"TFlowAwayBrowseForm.FormCreate"_s, [this] { bbtnRefreshClick(); });
}

TFlowAwayBrowseForm::~TFlowAwayBrowseForm()
{
    WorkerQueueQueryWidgets::SaveGridLayout(*grdFlowAwayBrowse, kFlowAwayGridFile);
}

void TFlowAwayBrowseForm::bbtnRefreshClick()
{
    cdsFlowAway.SetData(TFlowAwayLogic::Records(WorkerQueueQueryWidgets::CheckedShops(cbbShop),
                                                dtpStart->date().toString(u"yyyy-MM-dd"_s),
                                                dtpEnd->date().toString(u"yyyy-MM-dd"_s)));
    // The reason shown by its name.
    if (TField* reason = cdsFlowAway.FindField(u"F_FLOWAWAYTYPEID"))
        reason->OnGetText = [](TField& aField, QString& aText, bool aDisplay) {
            aText = aDisplay ? TFlowAwayLogic::ReasonName(aField.AsString()) : aField.AsString();
        };
    grdFlowAwayBrowse->model()->refresh();
}

void TFlowAwayBrowseForm::openEditor(const QString& aID)
{
    TFlowAwayEdiTForm editor(this);
    editor.SetAutoID(aID);
    Editor()(editor);
    bbtnRefreshClick();
}

void TFlowAwayBrowseForm::bbtnAddClick()
{
    if (!CheckRightShowMessage(237))
        return;
    openEditor(u"-1"_s);
}

void TFlowAwayBrowseForm::bbtnEditClick()
{
    if (!CheckRightShowMessage(238))
        return;
    if (!cdsFlowAway.Active() || cdsFlowAway.IsEmpty())
        return;
    if (const QModelIndex at = grdFlowAwayBrowse->view()->currentIndex(); at.isValid())
        cdsFlowAway.SetRecNo(at.row() + 1);
    openEditor(cdsFlowAway.FieldByName(u"F_ID")->AsString());
}

void TFlowAwayBrowseForm::bbtnDelClick()
{
    if (!CheckRightShowMessage(239))
        return;
    if (!cdsFlowAway.Active() || cdsFlowAway.IsEmpty())
        return;
    if (const QModelIndex at = grdFlowAwayBrowse->view()->currentIndex(); at.isValid())
        cdsFlowAway.SetRecNo(at.row() + 1);
    cdsFlowAway.Delete();
    grdFlowAwayBrowse->model()->refresh();
}

bool TFlowAwayBrowseForm::bbtnSaveClick()
{
    QString message;
    if (!TFlowAwayLogic::Save(cdsFlowAway, message)) {
        MsgBox(u"保存失败:"_s + message, MB::ICONERROR);
        return false;
    }
    MsgBox(u"保存成功"_s, MB::ICONINFORMATION);
    bbtnRefreshClick();
    return true;
}
