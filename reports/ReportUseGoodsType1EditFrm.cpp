/*
 * Builds the window for choosing the sub-classes that reports show, and ties its buttons and mask
 * to m_logic, which holds the rows and talks to the server. The actions that touch the rows follow
 * one path: the logic changes the dataset, then rowsChanged brings the grid in step with it.
 * SaveData turns the result into a message itself, while SetAll and SetDefault hand showInfo to
 * the logic, which reports through it. The constructor loads the list once, after the grid and the
 * connections exist.
 */
#include "ReportUseGoodsType1EditFrm.h"

#include "GuardedConnect.h"
#include "MessageBox.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TReportUseGoodsType1EditForm::TReportUseGoodsType1EditForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"ReportUseGoodsType1EditForm"_s);
    setWindowTitle(u"报表输出小类编辑"_s);
    SetOriginCaption(windowTitle());
    const auto button = [this](const QString& aName, const QString& aText) {
        auto* b = new QPushButton(aText, this);
        b->setObjectName(aName);
        return b;
    };
    btnRefurbish = button(u"btnRefurbish"_s, u"刷 新"_s);
    btnSave = button(u"btnSave"_s, u"保 存"_s);
    btnClose = button(u"btnClose"_s, u"返 回"_s);
    btnSetDefault = button(u"btnSetDefault"_s, u"设为默认(勾选已用小类)"_s);
    btnSetAll = button(u"btnSetAll"_s, u"设置全部"_s);
    edtMask = new QLineEdit(this);
    edtMask->setObjectName(u"edtMask"_s);
    edtMask->setPlaceholderText(u"过滤小类"_s);
    edtMask->setToolTip(u"过滤小类"_s);
    edtMask->setMinimumWidth(180);
    grdReportUseGoodsType1 = new TDataSetGrid(&m_logic.cdsReportUseGoodsType1, this);
    grdReportUseGoodsType1->setObjectName(u"grdReportUseGoodsType1"_s);
    grdReportUseGoodsType1->model()->setColumns(
        {{u"F_ID"_s, u"编号"_s},
         {u"F_SHOPID"_s, u"店号"_s},
         {u"F_GOODSTYPE1"_s, u"小类名称"_s},
         {u"F_IsReportView"_s, u"是否显示"_s, {}, true, true},
         {u"F_REMARK"_s, u"备注"_s, {}, false, true}});
    grdReportUseGoodsType1->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"总数:0"_s}});
    grdReportUseGoodsType1->view()->horizontalHeader()->setStretchLastSection(true);
    grdReportUseGoodsType1->updateStrips();

    auto* top = new QHBoxLayout;
    // The list needs one element type, hence the casts. Its order is the order of the controls in
    // the row.
    for (QWidget* w : {static_cast<QWidget*>(btnRefurbish), static_cast<QWidget*>(btnSave),
                       static_cast<QWidget*>(btnClose), static_cast<QWidget*>(edtMask),
                       static_cast<QWidget*>(btnSetDefault), static_cast<QWidget*>(btnSetAll)})
        top->addWidget(w);
    top->addStretch(1);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(grdReportUseGoodsType1, 1);
    resize(820, 560);

    guardedConnect(btnRefurbish, &QPushButton::clicked, this, [this] { LoadData(); });
    guardedConnect(btnSave, &QPushButton::clicked, this, [this] { SaveData(); });
    guardedConnect(btnSetAll, &QPushButton::clicked, this, [this] { SetAll(); });
    guardedConnect(btnSetDefault, &QPushButton::clicked, this, [this] { SetDefault(); });
    // Runs at every change of the text. When no sub-class name matches, Filter leaves the rows as
    // they were, so the grid does not go empty.
    guardedConnect(edtMask, &QLineEdit::textChanged, this, [this](const QString& aText) {
        m_logic.Filter(aText);
        rowsChanged();
    });
    // Unsaved changes go with the window, as the list's owner expects.
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    // Must come after the grid is made and its columns are set, because LoadData ends in
    // rowsChanged, which uses both the grid and its model.
    runGuarded(u"ReportUseGoodsType1EditForm"_s, [this] { LoadData(); });
    grdReportUseGoodsType1->view()->setFocus();
}

TReportUseGoodsType1EditForm::~TReportUseGoodsType1EditForm() = default;

void TReportUseGoodsType1EditForm::rowsChanged()
{
    // The sub-class column shows the name of the id it stores.
    if (TField* type = m_logic.cdsReportUseGoodsType1.FindField(u"F_GOODSTYPE1"))
        type->OnGetText = [this](TField& aField, QString& aText, bool) {
            aText = m_logic.TypeName(aField.AsString().trimmed());
        };
    grdReportUseGoodsType1->model()->refresh();
    grdReportUseGoodsType1->updateStrips();
}

void TReportUseGoodsType1EditForm::showInfo(const QString& aText)
{
    MsgBox(aText, MB::ICONINFORMATION);
}

void TReportUseGoodsType1EditForm::LoadData()
{
    m_logic.Load();
    rowsChanged();
}

void TReportUseGoodsType1EditForm::SaveData()
{
    QString message;
    // With nothing to save this button stays silent, whereas SetAll and SetDefault report "数据未修改".
    // After a failure the changes remain in the dataset, so pressing the button again sends them
    // again.
    switch (m_logic.Save(message)) {
    case TReportUseGoodsType1Logic::TSaved::Nothing:
        break;
    case TReportUseGoodsType1Logic::TSaved::Saved:
        showInfo(u"保存成功"_s);
        break;
    case TReportUseGoodsType1Logic::TSaved::Failed:
        showInfo(u"保存失败:"_s + message);
        break;
    }
    rowsChanged();
}

void TReportUseGoodsType1EditForm::SetAll()
{
    // The logic ticks, saves, shows the result and loads the list again before it returns, so the
    // grid is refreshed only afterwards, from the new rows.
    m_logic.TickAll([this](const QString& aText) { showInfo(aText); });
    rowsChanged();
}

void TReportUseGoodsType1EditForm::SetDefault()
{
    // Only adds ticks: a row already ticked stays so, even if its sub-class is not in use.
    m_logic.TickUsed([this](const QString& aText) { showInfo(aText); });
    rowsChanged();
}
