#include "DataUpLoadLogBrowseFrm.h"

#include "DataUpLoadLogLogic.h"

#include "MoneyLogTab.h"

#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "KivDeskRoutines.h"
#include "WindowServices.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TDataUpLoadLogBrowseForm::TDataUpLoadLogBrowseForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"DataUpLoadLogBrowseForm"_s);
    setWindowTitle(u"更新日志"_s);
    edtStart = new QLineEdit(this);
    edtEnd = new QLineEdit(this);
    for (QLineEdit* e : {edtStart, edtEnd}) {
        e->setPlaceholderText(u"yyyy-MM-dd hh:mm:ss"_s);
        e->setMinimumWidth(170);
        e->setClearButtonEnabled(true);
    }
    cbbShop = new TCheckComboBox(this);
    cbbShop->setObjectName(u"cbbShop"_s);
    cxgrdbtvDataUpLoadLog = new TDataSetGrid(&cdsDataUpLoadLog, this);
    cxgrdbtvDataUpLoadLog->setObjectName(u"cxgrdbtvDataUpLoadLog"_s);
    QTableView* view = cxgrdbtvDataUpLoadLog->view();
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxgrdbtvDataUpLoadLog->model()->setColumns({{u"F_DATETIME"_s, u"操作时间"_s},
                                                {u"F_TABLENAME"_s, u"表名"_s},
                                                {u"F_KEYID"_s, u"单号"_s},
                                                {u"F_OPERATION"_s, u"操作"_s},
                                                {u"F_USERNAME"_s, u"操作员"_s},
                                                {u"F_ROOMID"_s, u"房号"_s},
                                                {u"F_PLATFORMTYPE"_s, u"来源"_s},
                                                {u"F_SHOPID"_s, u"店号"_s},
                                                {u"F_REMARK"_s, u"备注"_s}});
    cxgrdbtvDataUpLoadLog->model()->setFooters(
        {{u"F_DATETIME"_s, TGridFooter::Count, u"合计:0"_s}});
    cxgrdbtvDataUpLoadLog->updateStrips();
    bbtnSearch = new QPushButton(u"查询(&F)"_s, this);
    bbtnPrintGrid = new QPushButton(u"打印表格"_s, this);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"开始时间"_s, this));
    top->addWidget(edtStart);
    top->addWidget(new QLabel(u"结束时间"_s, this));
    top->addWidget(edtEnd);
    top->addWidget(new QLabel(u"门店"_s, this));
    top->addWidget(cbbShop, 1);
    top->addWidget(bbtnSearch);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bbtnPrintGrid);
    buttons->addStretch(1);
    buttons->addWidget(bbtnReturn);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(cxgrdbtvDataUpLoadLog, 1);
    root->addLayout(buttons);
    resize(1100, 600);

    guardedConnect(bbtnSearch, &QPushButton::clicked, this,
                   &TDataUpLoadLogBrowseForm::bbtnSearchClick);
    connect(bbtnPrintGrid, &QPushButton::clicked, this, [this] {
        if (windowServices().printPreview)
            windowServices().printPreview(*cxgrdbtvDataUpLoadLog);
    });
    connect(bbtnReturn, &QPushButton::clicked, this, &QWidget::close);

    FillShopCheckCombo(cbbShop);
    QString from;
    QString to;
    QString date;
    BusinessDayWindow(BusinessStartTime(), BusinessEndTime(), Clock::currentDateTime(), from, to,
                      date);
    edtStart->setText(from);
    edtEnd->setText(to);
    runGuarded(u"TDataUpLoadLogBrowseForm.FormCreate"_s, [this] { bbtnSearchClick(); });
    edtStart->setFocus();
}

void TDataUpLoadLogBrowseForm::SetFilter(const QString& aFilter)
{
    // A record's traces may lie on any day: the whole journal of the shops is read, and the
    // filter keeps the record's rows.
    const QString filter = aFilter.trimmed();
    if (!filter.isEmpty()) {
        edtStart->clear();
        edtEnd->clear();
        runGuarded(u"TDataUpLoadLogBrowseForm.SetFilter"_s, [this] { bbtnSearchClick(); });
    }
    cdsDataUpLoadLog.SetFilter(filter);
    cdsDataUpLoadLog.SetFiltered(!filter.isEmpty());
    cxgrdbtvDataUpLoadLog->model()->refresh();
}

void TDataUpLoadLogBrowseForm::bbtnSearchClick()
{
    const QString start = edtStart->text().trimmed();
    const QString end = edtEnd->text().trimmed();
    cdsDataUpLoadLog.SetData(
        TDataUpLoadLogLogic::Rows(start.isEmpty() ? u"1900-01-01 00:00:00"_s : start,
                                  end.isEmpty() ? u"3000-01-01 00:00:00"_s : end,
                                  WorkerQueueQueryWidgets::CheckedShops(cbbShop)));
    cxgrdbtvDataUpLoadLog->model()->refresh();
    WorkerQueueQueryWidgets::WidenColumnsToContents(*cxgrdbtvDataUpLoadLog);
}

void TDataUpLoadLogBrowseForm::InstallForMemberHistory()
{
    TMoneyLogTab::UploadLog() = [](QWidget* aOwner, const QString& aFilter) {
        TDataUpLoadLogBrowseForm w(aOwner);
        w.SetFilter(aFilter);
        w.exec();
    };
}
