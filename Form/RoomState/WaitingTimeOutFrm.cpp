/*
 * Shows the waiting items whose estimated wait grew by at least a threshold, in a read-only grid
 * over the form's own dataset. CheckWaitingTimeOut drives it: it compares the board's waiting list
 * with the process-wide snapshot, stops when nothing grew enough, and otherwise builds the form,
 * hands it the snapshot's rows and shows it. The constructor creates the dataset's fields first,
 * because SetData appends rows to that structure and leaves the choice of visible rows to a
 * filter. The grid layout is restored on opening and saved on destruction.
 */
#include "WaitingTimeOutFrm.h"

#include "WorkerQueueQueryWidgets.h"

#include "DateTime.h"
#include "GuardedConnect.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "WaitingTimeOutWatch.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace wtoWidgets = WorkerQueueQueryWidgets;

TWaitingTimeOutForm::TWaitingTimeOutForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"WaitingTimeOutForm"_s);
    setWindowTitle(u"大幅度增加等待时间的客人"_s);
    SetOriginCaption(windowTitle());
    TWaitingTimeOutWatch::CreateSnapshot(cdsWaitingTimeOut);
    // The item is shown by its name.
    cdsWaitingTimeOut.FieldByName(u"F_GOODSID")->OnGetText = [](TField& f, QString& text, bool) {
        TClientDataSet* goods = CdsDataSet(&TCdsDSSM::cdsVGoods);
        // With the goods list closed or without a name field the lookup is skipped, and the raw id
        // is shown, as it is for an id the lookup does not find.
        const OleVariant name =
            goods && goods->Active() && goods->FindField(u"F_NAME")
                ? goods->Lookup(u"F_ID"_s, {OleVariant(f.AsString())}, u"F_NAME"_s)
                : OleVariant();
        text = name.isNull() ? f.AsString() : name.toString();
    };
    cdsWaitingTimeOut.FieldByName(u"F_LASTREFRESH")->SetDisplayFormat(u"yyyy-mm-dd hh:nn:ss"_s);
    auto* box = new QVBoxLayout(this);
    cxGrid1 = new TDataSetGrid(&cdsWaitingTimeOut, this);
    cxGrid1->setObjectName(u"cxGrid1"_s);
    cxGrid1->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The counts are short; the rows widen the room, item and time columns (SetData).
    cxGrid1->view()->horizontalHeader()->setDefaultSectionSize(72);
    QList<TGridColumn> columns;
    for (const char16_t* f : {u"F_RoomID", u"F_GOODSID", u"F_WORKERID", u"F_WAITINGTIMES",
                              u"F_LASTTIME", u"F_CURTIME", u"F_ADDTIME", u"F_LASTREFRESH"}) {
        TField* field = cdsWaitingTimeOut.FieldByName(QStringView(f));
        columns.append({field->FieldName(), field->DisplayLabel()});
    }
    cxGrid1->model()->setColumns(columns);
    box->addWidget(cxGrid1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = new QPushButton(u"确  定"_s, this);
    btnOK->setObjectName(u"btnOK"_s);
    btnOK->setDefault(true);
    btnClose = new QPushButton(u"关  闭"_s, this);
    btnClose->setObjectName(u"btnClose"_s);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnClose);
    box->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    resize(760, 360);
    // Comes after setColumns, so that the stored layout meets the columns it applies to.
    wtoWidgets::RestoreGridLayout(*cxGrid1, kGridIni.toString());
}

TWaitingTimeOutForm::~TWaitingTimeOutForm()
{
    wtoWidgets::SaveGridLayout(*cxGrid1, kGridIni.toString());
}

void TWaitingTimeOutForm::SetData(const OleVariant& aRows, int aThreshold)
{
    // The filter stays off while the rows are replaced and is set anew for this threshold before
    // First, which so lands on a row that is shown.
    cdsWaitingTimeOut.SetFiltered(false);
    cdsWaitingTimeOut.EmptyDataSet();
    cdsWaitingTimeOut.AppendData(aRows);
    cdsWaitingTimeOut.SetFilter(TWaitingTimeOutWatch::ReportFilter(aThreshold));
    cdsWaitingTimeOut.SetFiltered(true);
    cdsWaitingTimeOut.First();
    cxGrid1->model()->refresh();
    wtoWidgets::WidenColumnsToContents(*cxGrid1);
}

TClientDataSet& WaitingTimeOutSnapshot()
{
    static TClientDataSet snapshot{u"cdsWaitingTimeOutSnapshot"_s};
    return snapshot;
}

void CheckWaitingTimeOut(TClientDataSet& aSource, QWidget* aOwner,
                         const std::function<void(TWaitingTimeOutForm&)>& aShow)
{
    TClientDataSet& snapshot = WaitingTimeOutSnapshot();
    const int threshold = gShopWorkerQueueParameter.RemindPriorQueueWorkerMinute;
    // The snapshot is brought up to date here even when no window follows, so the next check
    // compares with this refresh.
    if (TWaitingTimeOutWatch::Update(snapshot, aSource, threshold, Clock::currentDateTime()) <= 0)
        return;
    auto form = std::make_unique<TWaitingTimeOutForm>(aOwner);
    TClientDataSet all;
    // A clone has its own cursor, so reading the rows leaves the snapshot's position alone.
    all.CloneCursor(&snapshot, true);
    form->SetData(all.Data(), threshold);
    if (aShow)
        aShow(*form);
    else
        form->exec();
}
