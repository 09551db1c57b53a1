/*
 * Shows three linked grids, where the current row of one supplies the keys for loading the next.
 * Every load goes through LoadLevel, which starts at the level asked for and works downwards; a
 * click on a row reloads only what lies below it. AfterLoad puts each dataset on its first row,
 * which gives the next level its key. ExportGoods writes the middle grid to a file.
 */
#include "WorkerConsumeDetailFrm.h"

#include "GuardedConnect.h"
#include "WindowServices.h"
#include "WorkerConsumeDetailLogic.h"
#include "grid/DataSetGrid.h"
#include "grid/GridExport.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>

using namespace Qt::StringLiterals;

TWorkerConsumeDetailForm::TWorkerConsumeDetailForm(QWidget* parent) : TReportFrameForm(parent)
{
    setObjectName(u"WorkerConsumeDetailForm"_s);
    setWindowTitle(u"技师项目核对报表"_s);
    SetOriginCaption(windowTitle());
    cdsWorkers.SetName(u"cdsWorkers"_s);
    cdsGoods.SetName(u"cdsGoods"_s);
    cdsGoodsDetail.SetName(u"cdsGoodsDetail"_s);
    bbtnPrintGrid->hide();
    cbYestDateTime->hide();
    btnExport = new QPushButton(u"导出(&E)"_s);
    btnExport->setObjectName(u"btnExport"_s);
    AddTopControl(btnExport);

    auto* split = new QSplitter(Qt::Vertical);
    auto* upper = new QSplitter(Qt::Horizontal);
    split->addWidget(upper);
    Body()->addWidget(split);
    dbtwWorkers =
        AddGrid(&cdsWorkers, u"dbtwWorkers"_s, u"WorkerConsumeDetaildbtvWorkers"_s, upper);
    dbtvGoods = AddGrid(&cdsGoods, u"dbtvGoods"_s, u"WorkerConsumeDetaildbtvGoods"_s, upper);
    dbtvGoodsDetail = AddGrid(&cdsGoodsDetail, u"dbtvGoodsDetail"_s,
                              u"WorkerConsumeDetaildbtvGoodsDetail"_s, split);
    // The splitter places widgets in the order they are added, and the stretch factors below go by
    // that index: 0 is the technicians' grid, 1 the wider item grid.
    upper->addWidget(dbtwWorkers);
    upper->addWidget(dbtvGoods);
    upper->setStretchFactor(0, 2);
    upper->setStretchFactor(1, 3);
    split->addWidget(dbtvGoodsDetail);

    // Both upper grids end with these same three columns. The detail grid lists its own, because
    // marks and times follow the figures there.
    const QList<TGridColumn> figures = {
        {u"F_AMOUNT"_s, u"钟数"_s}, {u"F_MONEY"_s, u"业绩"_s}, {u"F_DEDUCT"_s, u"提成"_s}};
    dbtwWorkers->model()->setColumns(
        QList<TGridColumn>{{u"F_ID"_s, u"工号"_s}, {u"F_NAME"_s, u"姓名"_s}} + figures);
    // Clock counts drop trailing zeros, so 2.50 shows as 2.5 and 3 as 3, while the money sums keep
    // two decimals.
    dbtwWorkers->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"合计：0"_s},
                                      {u"F_AMOUNT"_s, TGridFooter::Sum, u"0.##"_s},
                                      {u"F_MONEY"_s, TGridFooter::Sum, u"0.00"_s},
                                      {u"F_DEDUCT"_s, TGridFooter::Sum, u"0.00"_s}});
    dbtvGoods->model()->setColumns(QList<TGridColumn>{{u"F_ID"_s, u"工号"_s},
                                                      {u"F_NAME"_s, u"姓名"_s},
                                                      {u"F_GOODSID"_s, u"项目编号"_s},
                                                      {u"F_GOODSNAME"_s, u"项目名称"_s}} +
                                   figures);
    dbtvGoods->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"合计：0"_s},
                                    {u"F_AMOUNT"_s, TGridFooter::Sum, u"0.##"_s},
                                    {u"F_MONEY"_s, TGridFooter::Sum, u"0.00"_s},
                                    {u"F_DEDUCT"_s, TGridFooter::Sum, u"0.00"_s}});
    dbtvGoodsDetail->model()->setColumns({{u"F_NAME"_s, u"姓名"_s},
                                          {u"F_GOODSNAME"_s, u"项目名称"_s},
                                          {u"F_CHECKOUTID"_s, u"结账单号"_s},
                                          {u"F_RECEIVEID"_s, u"接待单号"_s},
                                          {u"F_SHOWROOMID"_s, u"房间号"_s},
                                          {u"F_SHOWHANDBRANDID"_s, u"手牌号"_s},
                                          {u"F_AMOUNT"_s, u"钟数"_s},
                                          {u"F_MONEY"_s, u"业绩"_s},
                                          {u"F_DEDUCT"_s, u"提成"_s},
                                          {u"F_ISNAMED"_s, u"点钟"_s},
                                          {u"F_ISADDCLOCK"_s, u"加钟"_s},
                                          {u"F_ENTERDATETIME"_s, u"响应时间"_s},
                                          {u"F_STARTDATETIME"_s, u"开始时间"_s},
                                          {u"F_ENDDATETIME"_s, u"结束时间"_s}});
    dbtvGoodsDetail->model()->setFooters({{u"F_NAME"_s, TGridFooter::Count, u"合计:0"_s},
                                          {u"F_AMOUNT"_s, TGridFooter::Sum, u"0.##"_s},
                                          {u"F_MONEY"_s, TGridFooter::Sum, u"0.00"_s},
                                          {u"F_DEDUCT"_s, TGridFooter::Sum, u"0.00"_s}});
    for (TDataSetGrid* g : {dbtwWorkers, dbtvGoods, dbtvGoodsDetail})
        g->updateStrips();

    // LoadLevel takes its key from the dataset's current record, so the clicked row has to become
    // current first; otherwise the items of the previous technician would be loaded.
    guardedConnect(dbtwWorkers->view(), &QAbstractItemView::clicked, this, [this] {
        dbtwWorkers->gotoCurrentRow();
        LoadLevel(1);
    });
    // Only the lines are reloaded here, so the item grid keeps its rows and the row just clicked.
    guardedConnect(dbtvGoods->view(), &QAbstractItemView::clicked, this, [this] {
        dbtvGoods->gotoCurrentRow();
        LoadLevel(2);
    });
    guardedConnect(btnExport, &QPushButton::clicked, this, [this] { ExportGoods(); });
    InitFrame();
}

void TWorkerConsumeDetailForm::emptyLevel(TClientDataSet& aData)
{
    // A dataset that was never opened has no rows to remove and is left alone.
    if (aData.Active())
        aData.EmptyDataSet();
}

void TWorkerConsumeDetailForm::LoadLevel(int aLevel)
{
    // Read once, so that all levels loaded by this call use the same period and shops.
    const QString start = StartDate();
    const QString end = EndDate();
    const QString shops = ShopID();
    // The levels are not exclusive: 0 runs all three steps, 1 skips the technicians, and 2 goes
    // straight to the lines. Each load has to be finished before the next step reads its current
    // row.
    if (aLevel <= 0)
        LoadDirect(cdsWorkers,
                   [&] { return TWorkerConsumeDetailLogic::Workers(start, end, shops); });
    if (aLevel <= 1) {
        // Without a technician there is no key to ask with. Emptying the items also makes the
        // check further down empty the lines, so no rows of an earlier search stay visible.
        if (!cdsWorkers.Active() || cdsWorkers.IsEmpty()) {
            emptyLevel(cdsGoods);
        } else {
            const QString worker = cdsWorkers.FieldByName(u"F_WORKERID")->AsString();
            LoadDirect(cdsGoods,
                       [&] { return TWorkerConsumeDetailLogic::Goods(start, end, shops, worker); });
        }
    }
    if (!cdsGoods.Active() || cdsGoods.IsEmpty()) {
        emptyLevel(cdsGoodsDetail);
        return;
    }
    // Both keys come from the item row, so the lines belong to the very row shown in the item
    // grid. After a fresh load that is the first item.
    const QString worker = cdsGoods.FieldByName(u"F_WORKERID")->AsString();
    const QString goods = cdsGoods.FieldByName(u"F_GOODSID")->AsString();
    LoadDirect(cdsGoodsDetail,
               [&] { return TWorkerConsumeDetailLogic::Lines(start, end, shops, goods, worker); });
}

void TWorkerConsumeDetailForm::AfterLoad(TClientDataSet& aTarget)
{
    // The next level reads the current row, so this makes the first row the default choice.
    aTarget.First();
    if (&aTarget != &cdsGoodsDetail)
        return;
    // The handler changes only the displayed text; the field keeps its value. A result without one
    // of these columns is accepted.
    for (const QStringView name : {u"F_ISNAMED", u"F_ISADDCLOCK"})
        if (TField* f = aTarget.FindField(name))
            f->OnGetText = [](TField& aField, QString& aText, bool) {
                aText = TWorkerConsumeDetailLogic::Mark(aField.AsString());
            };
}

bool TWorkerConsumeDetailForm::ExportGoods()
{
    // The name comes from the current item row and stays empty when there are no items; the export
    // itself is still offered.
    const QString name = cdsGoods.Active() && !cdsGoods.IsEmpty()
                             ? cdsGoods.FieldByName(u"F_NAME")->AsString()
                             : QString();
    const QString proposed =
        TWorkerConsumeDetailLogic::ExportFileName(name, StartDate(), EndDate());
    const QString filter = u"Excel文件(*.xlsx)"_s;
    // A saveFileAs service, when set, answers instead of the dialog.
    QString file = windowServices().saveFileAs
                       ? windowServices().saveFileAs(filter, proposed)
                       : QFileDialog::getSaveFileName(this, u"导出Excel"_s, proposed, filter);
    // A file dialog can change the process's working directory. It is set back before the check
    // for an empty name, so cancelling restores it too.
    QDir::setCurrent(stationFolder());
    if (file.isEmpty())
        return false;
    // The name always ends in an xlsx suffix: "a.xls" becomes "a.xlsx", "a" becomes "a.xlsx" and
    // "a.csv" becomes "a.csv.xlsx". An existing "a.XLSX" stays as it is.
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix == u"xls"_s)
        file += u'x';
    else if (suffix != u"xlsx"_s)
        file += u".xlsx"_s;
    // Only the columns visible in the item grid are handed over, so the file follows what the user
    // sees.
    GridExport::toXlsx(*dbtvGoods->model(), dbtvGoods->visibleColumns(), file);
    return true;
}
