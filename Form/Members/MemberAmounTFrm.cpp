/*
 * Shows the time card counts of the members in a read-only grid with a search frame above it. The
 * constructor builds the grid on cdsVMemberAmount, loads the rows once and then hands the same
 * dataset to the search frame, so frame and grid work on one set of rows. The refresh button
 * replaces those rows through the same method that made the first load.
 */
#include "MemberAmounTFrm.h"

#include "TimeCardLogic.h"

#include "GuardedConnect.h"
#include "SearchFrm.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TMemberAmounTForm::TMemberAmounTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"MemberAmounTForm"_s);
    setWindowTitle(u"会员次卡查询"_s);
    SearchFrame = new TSearchFrame(this);
    SearchFrame->setObjectName(u"SearchFrame"_s);
    cxgrdMemberAmount = new TDataSetGrid(&cdsVMemberAmount, this);
    cxgrdMemberAmount->setObjectName(u"cxgrdMemberAmount"_s);
    // With edit triggers off, a double-click or a key press opens no cell editor; together with
    // whole-row selection this keeps the grid a plain list.
    cxgrdMemberAmount->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxgrdMemberAmount->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxgrdMemberAmount->model()->setColumns({{u"F_AUTOID"_s, u"序号"_s},
                                            {u"F_MEMBERID"_s, u"卡号"_s},
                                            {u"F_NAME"_s, u"姓名"_s},
                                            {u"F_GOODSID"_s, u"项目编号"_s},
                                            {u"F_GOODSNAME"_s, u"消费项目"_s},
                                            {u"F_AMOUNT"_s, u"数量"_s},
                                            {u"F_REMARK"_s, u"备注"_s},
                                            {u"F_WORKERID"_s, u"工号"_s},
                                            {u"F_WORKERNAME"_s, u"职员"_s}});
    cxgrdMemberAmount->model()->setFooters({{u"F_AUTOID"_s, TGridFooter::Count, u"合计:0"_s}});
    cxgrdMemberAmount->updateStrips();
    bbtnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    bbtnRefresh->setObjectName(u"bbtnRefresh"_s);
    bbtnClose = new QPushButton(u"返回(&R)"_s, this);
    bbtnClose->setObjectName(u"bbtnClose"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bbtnRefresh);
    buttons->addStretch(1);
    buttons->addWidget(bbtnClose);
    auto* root = new QVBoxLayout(this);
    root->addWidget(SearchFrame);
    root->addWidget(cxgrdMemberAmount, 1);
    root->addLayout(buttons);
    resize(900, 560);
    guardedConnect(bbtnRefresh, &QPushButton::clicked, this, &TMemberAmounTForm::bbtnRefreshClick);
    connect(bbtnClose, &QPushButton::clicked, this, &QWidget::close);
    // Runs before SetTable(), so the search frame receives a dataset that has already been given
    // its rows.
    bbtnRefreshClick();
    // Without an open table of search conditions the frame gets no table, and the window still
    // works as a plain list.
    if (const TClientDataSet* conditions = CdsDataSet(&TCdsDSSM::cdsSearchCondition);
        conditions && conditions->Active())
        SearchFrame->SetTable(u"V_MemberAmount"_s, &cdsVMemberAmount, *conditions);
    cxgrdMemberAmount->setFocus();
}

// The model is refreshed after SetData() because the grid has to be told that the rows beneath it
// were replaced.
void TMemberAmounTForm::bbtnRefreshClick()
{
    cdsVMemberAmount.SetData(TTimeCardLogic::AllCounts());
    cxgrdMemberAmount->model()->refresh();
}
