/*
 * Finds one technician by typed job number and fills a dialog with what is known of that person.
 * Search turns the number into an archives id, which then keys the leave, queue and reservation
 * requests, the row in the worker list and the filter over the consumption lines. Those lines
 * arrive beforehand through SetConsumeStateHint and the worker list is copied when the window is
 * shown, so a search works on the form's own copies. The leave text and the line filter come from
 * static functions that touch no widget.
 */
#include "FindWorkerFrm.h"

#include "DispatchLogic.h"

#include "AppInfo.h"
#include "DataSetRoutines.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "KivDeskRoutines.h"
#include "MessageBox.h"
#include "SharedLookups.h"
#include "WorkerQueueQueryWidgets.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/DestineRuleClient.h"
#include "proxies/WorkerLeaveRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A column missing from the packet reads as empty text instead of an error, and trimming lets
// callers test a blank-padded value with isEmpty.
QString fwText(const TClientDataSet& ds, QStringView field)
{
    const TField* f = ds.FindField(field);
    return f ? f->AsString().trimmed() : QString();
}

// A missing column and a null value both give an invalid QDateTime, so callers need only the
// isValid test.
QDateTime fwTime(const TClientDataSet& ds, QStringView field)
{
    const TField* f = ds.FindField(field);
    return f && !f->IsNull() ? f->AsDateTime().toDateTime() : QDateTime();
}

// The frame and the minimum width keep the box visible while it holds no text.
QLabel* fwValue(QWidget* parent, const QString& aName)
{
    auto* l = new QLabel(parent);
    l->setObjectName(aName);
    l->setMinimumWidth(90);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

} // namespace

// Rows are taken in the order the dataset gives them and the first one that has begun ends the
// walk, so later rows are not looked at.
QString TFindWorkerLogic::LeaveText(TClientDataSet& aLeaves, const QString& aNumber,
                                    const QDateTime& aNow)
{
    if (!aLeaves.Active())
        return {};
    TClientDataSet walk;
    // The clone has its own position over the same rows, so the walk leaves the caller's cursor
    // where it was.
    walk.CloneCursor(&aLeaves, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QDateTime begin = fwTime(walk, u"F_BEGINTIME");
        // A leave without a begin time is skipped like one that starts later. The end time plays
        // no part in the choice and is only printed.
        if (!begin.isValid() || begin > aNow)
            continue;
        QString text = aNumber + u"已请假"_s;
        const QString reason = fwText(walk, u"F_REASON");
        if (!reason.isEmpty())
            text += u",原因:"_s + reason;
        const QDateTime end = fwTime(walk, u"F_ENDTIME");
        // A leave without a valid end time leaves the text after "~" empty.
        text += u",时间:"_s + begin.toString(u"MM-dd HH:mm"_s) + u'~' +
                (end.isValid() ? end.toString(u"MM-dd HH:mm"_s) : QString());
        return text;
    }
    return {};
}

// Archives id A1 with headships '3','4' gives F_WORKERID = 'A1' and not F_HEADSHIPID in('3','4').
// The headship list is inserted as it stands, so it must come already quoted and separated by
// commas.
QString TFindWorkerLogic::LinesFilter(const QString& aArchivesId,
                                      const QString& aRecommendHeadShipIds)
{
    QString quoted = aArchivesId;
    // A quote inside the id is doubled to keep it within the literal: A'1 becomes 'A''1' in the
    // filter.
    quoted.replace(u'\'', u"''"_s);
    QString filter = u"F_WORKERID = '"_s + quoted + u'\'';
    // Without recommending headships every line of the technician counts.
    if (!aRecommendHeadShipIds.trimmed().isEmpty())
        filter += u" and not F_HEADSHIPID in("_s + aRecommendHeadShipIds + u')';
    return filter;
}

TFindWorkerForm::TFindWorkerForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"FindWorkerForm"_s);
    setWindowTitle(u"技师查询"_s);
    SetOriginCaption(windowTitle());
    auto* box = new QVBoxLayout(this);
    auto* input = new QHBoxLayout;
    input->addWidget(new QLabel(u"输入工号查询"_s, this));
    edtWorkerID = new QLineEdit(this);
    edtWorkerID->setObjectName(u"edtWorkerID"_s);
    input->addWidget(edtWorkerID, 1);
    btnQuery = new QPushButton(u"查询"_s, this);
    btnQuery->setObjectName(u"btnQuery"_s);
    // An auto-default button in a dialog is also pressed by Enter. As returnPressed is connected
    // to Search too, one Enter would then search twice.
    btnQuery->setAutoDefault(false);
    input->addWidget(btnQuery);
    box->addLayout(input);

    auto* facts = new QGridLayout;
    // Each fact takes two grid columns, the caption at aColumn * 2 and the value beside it:
    // fact(1, 2) lands in row 1, columns 4 and 5.
    const auto fact = [this, facts](int aRow, int aColumn, const QString& aCaption,
                                    const QString& aName) {
        facts->addWidget(new QLabel(aCaption, this), aRow, aColumn * 2);
        QLabel* v = fwValue(this, aName);
        facts->addWidget(v, aRow, aColumn * 2 + 1);
        return v;
    };
    lblWorkerID = fact(0, 0, u"工号"_s, u"lblWorkerID"_s);
    lblName = fact(0, 1, u"姓名"_s, u"lblName"_s);
    lblTelephone = fact(0, 2, u"手机"_s, u"lblTelephone"_s);
    lblSchedule = fact(1, 0, u"班次"_s, u"lblSchedule"_s);
    lblTime = fact(1, 1, u"时间"_s, u"lblTime"_s);
    lblState = fact(1, 2, u"状态"_s, u"lblState"_s);
    facts->addWidget(new QLabel(u"备注"_s, this), 2, 0);
    lblRemark = fwValue(this, u"lblRemark"_s);
    // Spans columns 1 to 5, so the remark ends flush with the three caption and value pairs above
    // it.
    facts->addWidget(lblRemark, 2, 1, 1, 5);
    box->addLayout(facts);
    lblLeaveInfo = new QLabel(this);
    lblLeaveInfo->setObjectName(u"lblLeaveInfo"_s);
    QPalette red = lblLeaveInfo->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblLeaveInfo->setPalette(red);
    lblLeaveInfo->hide();
    box->addWidget(lblLeaveInfo);

    // The grid is tied to the form's own dataset, so new rows appear by refilling that dataset and
    // refreshing the model.
    grdConsume = new TDataSetGrid(&cdsVConsumeStateHint, this);
    grdConsume->setObjectName(u"grdConsume"_s);
    grdConsume->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Narrow by default: the loaded rows widen what they need (Search).
    grdConsume->view()->horizontalHeader()->setDefaultSectionSize(70);
    box->addWidget(grdConsume, 2);
    grdDestine = new TDataSetGrid(&cdsDetineHint, this);
    grdDestine->setObjectName(u"grdDestine"_s);
    grdDestine->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDestine->view()->horizontalHeader()->setDefaultSectionSize(70);
    // These columns are set once here, while the consumption grid gets its columns from
    // SetConsumeStateHint when the lines arrive.
    grdDestine->model()->setColumns({{u"F_SHOWWORKERID"_s, u"工号"_s},
                                     {u"F_TELEPHONE"_s, u"手机"_s},
                                     {u"F_NAME"_s, u"姓名"_s},
                                     {u"F_ROOMSHOWID"_s, u"房间"_s},
                                     {u"F_STARTDATETIME"_s, u"预约时间"_s}});
    // Section numbers follow the column order just set: 1 is the phone, 4 the reservation time.
    // Changing that order means changing these numbers.
    grdDestine->view()->horizontalHeader()->resizeSection(1, 120);
    grdDestine->view()->horizontalHeader()->resizeSection(4, 160);
    box->addWidget(grdDestine, 1);

    guardedConnect(btnQuery, &QPushButton::clicked, this, &TFindWorkerForm::Search);
    guardedConnect(edtWorkerID, &QLineEdit::returnPressed, this, &TFindWorkerForm::Search);
    resize(720, 520);
}

// To be called before a search that should list consumption lines, because Search only filters
// what was loaded here and never fetches lines itself.
void TFindWorkerForm::SetConsumeStateHint(TClientDataSet& aLines)
{
    cdsVConsumeStateHint.SetData(aLines.Active() ? aLines.Data() : OleVariant());
    cdsVConsumeStateHint.SetFilter(u"F_WORKERID = ''"_s);
    // Filtering is switched on only if the data left the dataset active, as a source that is not
    // open passes an empty variant.
    cdsVConsumeStateHint.SetFiltered(cdsVConsumeStateHint.Active());
    bindConsumeColumns();
}

void TFindWorkerForm::bindConsumeColumns()
{
    grdConsume->model()->setColumns({{u"F_ShowWORKERID"_s, u"工号"_s},
                                     {u"F_ROOMSHOWID"_s, u"房间"_s},
                                     {u"F_HANDBRANDSHOWID"_s, u"手牌"_s},
                                     {u"F_NAME"_s, u"项目"_s},
                                     {u"F_STARTDATETIME"_s, u"上钟时间"_s},
                                     {u"F_WORKERCOSTTIMES"_s, u"时长"_s},
                                     {u"F_ISNAMED"_s, u"点钟"_s}});
}

// The worker list is copied only while the form has none. If the shared list is not loaded yet,
// the next show tries again; once copied, it stays the same for the life of the form.
void TFindWorkerForm::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    if (!cdsWorkerHint.Active()) {
        TClientDataSet* workers = CdsDataSet(&TCdsDSSM::cdsWorker);
        if (workers && workers->Active())
            cdsWorkerHint.SetData(workers->Data());
    }
    edtWorkerID->setFocus();
}

QString TFindWorkerForm::shopId() const
{
    // Calling an empty std::function throws, so it is tested first. An unset function and an empty
    // answer both lead to the station's shop.
    const QString shop = ShopId ? ShopId() : QString();
    return shop.isEmpty() ? gShopID : shop;
}

void TFindWorkerForm::Search()
{
    const QString text = edtWorkerID->text().trimmed();
    if (text.isEmpty()) {
        for (QLabel* l : {lblWorkerID, lblName, lblTelephone, lblLeaveInfo})
            l->clear();
        lblLeaveInfo->hide();
        cdsVConsumeStateHint.Close();
        cdsDetineHint.Close();
        grdConsume->model()->refresh();
        grdDestine->model()->refresh();
        return;
    }
    // Hidden before the lookup, so that the previous technician's leave does not stay beside the
    // message about an invalid number.
    lblLeaveInfo->hide();
    // The typed number is only the visible one; the requests and filters below work with the
    // archives id.
    const QString archive = GetArchivesIDByWorkerID(text);
    if (archive.isEmpty()) {
        MsgBox(u"输入的工号无效"_s, MB::ICONINFORMATION);
    } else {
        const QString shop = shopId();
        TClientDataSet leaves;
        leaves.SetData(TWorkerLeaveRuleClient().GetUnLeaveByWorkerId(archive, shop));
        const QString leave = TFindWorkerLogic::LeaveText(leaves, GetWorkerIDByArchivesID(archive),
                                                          Clock::currentDateTime());
        lblLeaveInfo->setText(leave);
        lblLeaveInfo->setVisible(!leave.isEmpty());

        TClientDataSet queue;
        queue.SetData(TWorkerQueueRuleClient().GetFindWorkerData(shop, archive));
        // Stays empty without a queue row. The label and the remark request below both use it, so
        // it must be settled before them.
        QString state;
        if (queue.Active() && !queue.IsEmpty()) {
            // Only the first queue row is shown, even if the server returns several.
            queue.First();
            lblSchedule->setText(fwText(queue, u"F_SCHEDULENAME"));
            const QString start = fwText(queue, u"F_STARTTIME");
            const QString end = fwText(queue, u"F_ENDTIME");
            // A queue row without a shift has no times to join.
            lblTime->setText(start.isEmpty() && end.isEmpty() ? QString() : start + u'-' + end);
            // A missing or non-numeric state converts to 0, so the label then shows the name of
            // state 0.
            state = TDispatchLogic::StateName(fwText(queue, u"F_WORKERSTATE").toInt());
        } else {
            // Without a queue row the labels would otherwise keep the shift of the technician
            // searched before.
            lblSchedule->clear();
            lblTime->clear();
        }
        lblState->setText(state);
        lblRemark->setText(TWorkerQueueRuleClient().GetCurDayLastWorkerQueueLogCausationByWorkerID(
            GetWorkerIDByArchivesID(archive), state));

        if (cdsWorkerHint.Active()) {
            TClientDataSet row;
            // Locate moves the clone and not cdsWorkerHint. The field test before it covers a list
            // without that column.
            row.CloneCursor(&cdsWorkerHint, true);
            if (row.FindField(u"F_ArchivesID") &&
                row.Locate(u"F_ArchivesID"_s, OleVariant(archive))) {
                lblWorkerID->setText(fwText(row, u"F_ID"));
                lblName->setText(fwText(row, u"F_NAME"));
                lblTelephone->setText(fwText(row, u"F_TELEPHONE"));
            }
        }
        if (cdsVConsumeStateHint.Active()) {
            // Replaces the filter of the previous search. Without BaseDSSM a null headship table
            // is passed on.
            cdsVConsumeStateHint.SetFilter(TFindWorkerLogic::LinesFilter(
                archive, GetRecommendHeadshipIDs(BaseDSSM ? BaseDSSM->cdsT_HEADSHIP : nullptr)));
            cdsVConsumeStateHint.SetFiltered(true);
        }
        grdConsume->model()->refresh();
        QString from, to, day;
        // Fills the bounds of the business day that limit the reservations requested next.
        GetWorkerQueueBusinessDay(from, to, day);
        cdsDetineHint.SetData(
            TDestineRuleClient().GetWorkerDestineInfoByDate(from, to, archive, shop));
        grdDestine->model()->refresh();
        // Runs after both refreshes, because the widths depend on the rows now loaded.
        WorkerQueueQueryWidgets::WidenColumnsToContents(*grdConsume);
        WorkerQueueQueryWidgets::WidenColumnsToContents(*grdDestine);
    }
    // Reached after a hit and after an invalid number alike, so the next number can be typed at
    // once.
    edtWorkerID->clear();
    edtWorkerID->setFocus();
}
