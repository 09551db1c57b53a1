/*
 * Lists the remaining time-card items of the ticked shops in a read-only grid with a row count and
 * a total worth. The constructor builds the controls, fills the shop list and loads once; the
 * refresh button runs the same LoadRemainingCounts. Each load reads the server's rows into a
 * temporary dataset and copies them into cdsVMemberByTime with the computed column F_CALMONEY at
 * the end, which the grid shows and its footer sums.
 */
#include "MenberByTimeBrowseFrm.h"

#include "TimeCardLogic.h"

#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "Currency.h"
#include "GuardedConnect.h"
#include "WindowServices.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <vector>

using namespace Qt::StringLiterals;

TMenberByTimeBrowseForm::TMenberByTimeBrowseForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"MenberByTimeBrowseForm"_s);
    setWindowTitle(u"会员次卡剩余次数浏览"_s);
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setObjectName(u"cxccbShop"_s);
    cxccbShop->setMinimumWidth(160);
    chkIsAll = new QCheckBox(u"包括数量小于1的项目"_s, this);
    // The grid is tied to this dataset object, which is why a load rebuilds cdsVMemberByTime in
    // place.
    cxgrdMemberByTime = new TDataSetGrid(&cdsVMemberByTime, this);
    cxgrdMemberByTime->setObjectName(u"cxgrdMemberByTime"_s);
    // Together with whole-row selection this keeps the cells from being edited in the view.
    cxgrdMemberByTime->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxgrdMemberByTime->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Columns are found by field name, so the display order here is independent of the server's
    // column order. F_CALMONEY is the one that LoadRemainingCounts adds itself.
    cxgrdMemberByTime->model()->setColumns({{u"F_AUTOID"_s, u"序号"_s},
                                            {u"F_MEMBERID"_s, u"卡号"_s},
                                            {u"F_CLIENTNAME"_s, u"姓名"_s},
                                            {u"F_GOODSID"_s, u"项目编号"_s},
                                            {u"F_GOODSNAME"_s, u"项目"_s},
                                            {u"F_GOODSTYPENAME"_s, u"产品类别"_s},
                                            {u"F_PRICE"_s, u"价格"_s},
                                            {u"F_AMOUNT"_s, u"数量"_s},
                                            {u"F_CALMONEY"_s, u"金额"_s},
                                            {u"F_STATE"_s, u"状态"_s},
                                            {u"F_CARDTYPENAME"_s, u"卡类型"_s},
                                            {u"F_COSTTYPE"_s, u"成本类型"_s},
                                            {u"F_CANREBATE"_s, u"可打折"_s},
                                            {u"F_COST"_s, u"成本"_s},
                                            {u"F_CLIENTAUTOID"_s, u"客户编号"_s},
                                            {u"F_CLIENTID"_s, u"卡号"_s},
                                            {u"F_SHOPID"_s, u"店号"_s},
                                            {u"F_TELEPHONE"_s, u"电话"_s},
                                            {u"F_MOVETEL"_s, u"手机"_s},
                                            {u"F_TRANSMITGROUP"_s, u"上传批号"_s},
                                            {u"F_REMARK"_s, u"备注"_s}});
    cxgrdMemberByTime->model()->setFooters({{u"F_AUTOID"_s, TGridFooter::Count, u"共:0"_s},
                                            {u"F_CALMONEY"_s, TGridFooter::Sum, u"0.00"_s}});
    cxgrdMemberByTime->updateStrips();
    bbtnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    bbtnPrint = new QPushButton(u"打印(&P)"_s, this);
    bbtnClose = new QPushButton(u"返回(&R)"_s, this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(u"店号"_s, this));
    bar->addWidget(cxccbShop);
    bar->addWidget(chkIsAll);
    bar->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bbtnRefresh);
    buttons->addWidget(bbtnPrint);
    buttons->addStretch(1);
    buttons->addWidget(bbtnClose);
    auto* root = new QVBoxLayout(this);
    root->addLayout(bar);
    root->addWidget(cxgrdMemberByTime, 1);
    root->addLayout(buttons);
    resize(1100, 600);

    // Has to come before the first load at the end of the constructor, which reads the ticked
    // shops from this box.
    FillShopCheckCombo(cxccbShop);
    guardedConnect(bbtnRefresh, &QPushButton::clicked, this,
                   &TMenberByTimeBrowseForm::LoadRemainingCounts);
    // The preview is an optional hook, tested at each click because it may not be set.
    connect(bbtnPrint, &QPushButton::clicked, this, [this] {
        if (windowServices().printPreview)
            windowServices().printPreview(*cxgrdMemberByTime);
    });
    connect(bbtnClose, &QPushButton::clicked, this, &QWidget::close);
    // The window opens already filled; chkIsAll is still unticked at this point, so the first list
    // is the shorter one.
    LoadRemainingCounts();
}

void TMenberByTimeBrowseForm::LoadRemainingCounts()
{
    TClientDataSet rows;
    // Shops and check box are read at the moment of loading; changing them has no effect on the
    // grid until the next refresh.
    rows.SetData(TTimeCardLogic::RemainingByShops(WorkerQueueQueryWidgets::CheckedShops(cxccbShop),
                                                  chkIsAll->isChecked()));
    // The rows again with their worth: price × count, to the ten-thousandth.
    cdsVMemberByTime.Close();
    // The old fields and definitions go first, since otherwise a second load would add the same
    // columns again.
    cdsVMemberByTime.ClearFields();
    cdsVMemberByTime.FieldDefs().clear();
    // Name, type and size are taken over from the server's rows, so a column added there passes
    // through without a change here.
    for (int i = 0; i < rows.FieldCount(); ++i)
        cdsVMemberByTime.AddFieldDef(rows.Field(i)->FieldName(), rows.Field(i)->DataType(),
                                     rows.Field(i)->Size());
    // Added last because the worth is also the last value pushed for each row below; the two
    // orders have to agree.
    cdsVMemberByTime.AddFieldDef(u"F_CALMONEY"_s, ftCurrency);
    cdsVMemberByTime.CreateDataSet();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        std::vector<OleVariant> values;
        // Values are collected by position, in the same order as the definitions above.
        for (int i = 0; i < rows.FieldCount(); ++i)
            values.push_back(rows.Field(i)->Value());
        const Currency price = rows.FieldByName(u"F_PRICE")->AsCurrency();
        const Currency amount = rows.FieldByName(u"F_AMOUNT")->AsCurrency();
        // A price of 12.50 with 3 left gives a worth of 37.50.
        values.push_back(OleVariant(price * amount));
        cdsVMemberByTime.AppendRecord(values);
    }
    // Appended rows count as pending changes; merging makes the loaded list the unchanged starting
    // point.
    cdsVMemberByTime.MergeChangeLog();
    cdsVMemberByTime.First();
    // Refreshed once at the end, when the rows are complete and the cursor is back on the first.
    cxgrdMemberByTime->model()->refresh();
}
