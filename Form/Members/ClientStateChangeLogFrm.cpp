/*
 * Lists the card stop log for a period, a set of shops and a card number. The constructor builds
 * the controls, fills the shops and the current business day and then runs the first search, so
 * the window opens with rows already loaded. Each search reads the boxes afresh, replaces the
 * contents of cdsLog and has the grid's model show them. Printing works on the grid as it stands
 * and does not query again.
 */
#include "ClientStateChangeLogFrm.h"

#include "FlowAwayLogic.h"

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

TClientStateChangeLogForm::TClientStateChangeLogForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"ClientStateChangeLogForm"_s);
    setWindowTitle(u"停卡日志浏览"_s);
    edtStart = new QLineEdit(this);
    edtEnd = new QLineEdit(this);
    // The period is typed as text, not picked, so either end can be cleared to leave the period
    // open on that side.
    for (QLineEdit* e : {edtStart, edtEnd}) {
        e->setPlaceholderText(u"yyyy-MM-dd hh:mm:ss"_s);
        e->setMinimumWidth(170);
        e->setClearButtonEnabled(true);
    }
    cbbShop = new TCheckComboBox(this);
    cbbShop->setObjectName(u"cbbShop"_s);
    edtClientID = new QLineEdit(this);
    edtClientID->setObjectName(u"edtClientID"_s);
    grdLog = new TDataSetGrid(&cdsLog, this);
    grdLog->setObjectName(u"grdLog"_s);
    // The log is for reading only: cells cannot be edited, and whole rows are selected, several at
    // a time if wanted.
    grdLog->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLog->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLog->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdLog->model()->setColumns({{u"F_AUTOID"_s, u"序号"_s},
                                 {u"F_CLIENTID"_s, u"卡号"_s},
                                 {u"F_DATETIME"_s, u"操作时间"_s},
                                 {u"F_USERID"_s, u"操作员"_s},
                                 {u"F_CONTENT"_s, u"操作内容"_s},
                                 {u"F_SHOPID"_s, u"店号"_s}});
    grdLog->model()->setFooters({{u"F_AUTOID"_s, TGridFooter::Count, u"合计:0"_s}});
    grdLog->updateStrips();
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
    top->addWidget(new QLabel(u"工号"_s, this));
    top->addWidget(edtClientID);
    top->addWidget(bbtnSearch);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bbtnPrintGrid);
    buttons->addStretch(1);
    buttons->addWidget(bbtnReturn);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(grdLog, 1);
    root->addLayout(buttons);
    resize(1000, 600);

    guardedConnect(bbtnSearch, &QPushButton::clicked, this,
                   &TClientStateChangeLogForm::bbtnSearchClick);
    connect(bbtnPrintGrid, &QPushButton::clicked, this, [this] {
        // The preview is a hook that may be unset; the button then does nothing.
        if (windowServices().printPreview)
            windowServices().printPreview(*grdLog);
    });
    connect(bbtnReturn, &QPushButton::clicked, this, &QWidget::close);

    // The shops and the period must be filled before the first search, which reads both from the
    // controls.
    FillShopCheckCombo(cbbShop);
    SetBusinessDay(Clock::currentDateTime());
    runGuarded(u"TClientStateChangeLogForm.FormCreate"_s, [this] { bbtnSearchClick(); });
    edtClientID->setFocus();
}

void TClientStateChangeLogForm::SetBusinessDay(const QDateTime& aNow)
{
    QString from;
    QString to;
    QString date;
    // The call fills all three texts by reference. Only the two ends of the period go into the
    // boxes, the separate date is not needed here.
    BusinessDayWindow(BusinessStartTime(), BusinessEndTime(), aNow, from, to, date);
    edtStart->setText(from);
    edtEnd->setText(to);
}

void TClientStateChangeLogForm::bbtnSearchClick()
{
    const QString start = edtStart->text().trimmed();
    const QString end = edtEnd->text().trimmed();
    // An empty box becomes a date far outside the log. With the start cleared and the end at
    // 2024-05-01 00:00:00, the query runs from 1900-01-01 00:00:00 to that end. The boxes
    // themselves stay empty.
    cdsLog.SetData(TClientStateChangeLogLogic::Rows(
        start.isEmpty() ? u"1900-01-01 00:00:00"_s : start,
        end.isEmpty() ? u"3000-01-01 00:00:00"_s : end,
        WorkerQueueQueryWidgets::CheckedShops(cbbShop), edtClientID->text().trimmed()));
    // The model has to take up the new rows before the columns are widened, since the widths
    // follow the contents.
    grdLog->model()->refresh();
    WorkerQueueQueryWidgets::WidenColumnsToContents(*grdLog);
}
