/*
 * Lists the bill lines of one technician in a read-only grid and sends the card of the row under
 * the cursor through the relay. SetPrintData fills and filters the dataset, then refreshes the
 * grid; btnPrintClick later reads the chosen row through the grid model's own cursor, so until
 * lines are loaded a print does nothing. Printing never closes the dialog, which lets several
 * cards go out one after another.
 */
#include "PrintSatisfyCardFrm.h"

#include "GuardedConnect.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "relay/KivServiceDefineUnt.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TPrintSatisfyCardForm::TPrintSatisfyCardForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"PrintSatisfyCardForm"_s);
    setWindowTitle(u"满意卡打印"_s);
    SetOriginCaption(windowTitle());
    auto* box = new QVBoxLayout(this);
    cxGrid1 = new TDataSetGrid(&cdsSatisfyCardPrint, this);
    cxGrid1->setObjectName(u"cxGrid1"_s);
    cxGrid1->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    box->addWidget(cxGrid1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnPrint = new QPushButton(u"打 印 &P"_s, this);
    btnPrint->setObjectName(u"btnPrint"_s);
    // Qt makes buttons in a dialog auto-default; switched off here and below, so Enter pressed in
    // the grid does not print or cancel.
    btnPrint->setAutoDefault(false);
    btnCancel = new QPushButton(u"取 消 &Q"_s, this);
    btnCancel->setObjectName(u"btnCancel"_s);
    btnCancel->setAutoDefault(false);
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnCancel);
    box->addLayout(buttons);
    guardedConnect(btnPrint, &QPushButton::clicked, this, &TPrintSatisfyCardForm::btnPrintClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 320);
    cxGrid1->view()->setFocus();
}

void TPrintSatisfyCardForm::SetPrintData(const QString& aWorkerID, const OleVariant& aLines)
{
    cdsSatisfyCardPrint.SetData(aLines);
    if (cdsSatisfyCardPrint.Active()) {
        // A quote in the number is doubled to keep the filter expression whole: A'1 becomes
        // F_ShowWORKERID = 'A''1'.
        QString quoted = aWorkerID;
        quoted.replace(u'\'', u"''"_s);
        cdsSatisfyCardPrint.SetFilter(u"F_ShowWORKERID = '"_s + quoted + u'\'');
        cdsSatisfyCardPrint.SetFiltered(true);
        cdsSatisfyCardPrint.First();
    }
    cxGrid1->model()->setColumns({{u"F_ShowWORKERID"_s, u"技师号"_s},
                                  {u"F_ROOMSHOWID"_s, u"房间"_s},
                                  {u"F_NAME"_s, u"项目"_s},
                                  {u"F_AMOUNT"_s, u"数量"_s},
                                  {u"F_HANDBRANDSHOWID"_s, u"手牌"_s}});
    cxGrid1->model()->refresh();
    // Gives the view a current row at once, so a print without a prior click takes the first line.
    if (cxGrid1->model()->rowCount() > 0)
        cxGrid1->view()->selectRow(0);
}

QString TPrintSatisfyCardForm::StatisticsState(const QString& aIsNamed)
{
    return aIsNamed.trimmed() == u"1"_s ? u"点钟"_s : u"排钟"_s;
}

void TPrintSatisfyCardForm::btnPrintClick()
{
    TDataSetModel* model = cxGrid1->model();
    if (model->rowCount() == 0)
        return;
    const QModelIndex at = cxGrid1->view()->currentIndex();
    // With no current index the first row is printed; the row count was checked above, so it
    // exists.
    const int row = at.isValid() ? at.row() : 0;
    // The grid's cursor stands on the row the user sees, whatever its sort.
    TClientDataSet& line = model->cursor();
    // RecNo counts from 1 and the model's rows from 0: the top row is record 1.
    line.SetRecNo(row + 1);
    // A column the packet lacks is sent as empty text.
    const auto text = [&line](QStringView f) {
        const TField* field = line.FindField(f);
        return field ? field->AsString().trimmed() : QString();
    };
    TKivService::SendSatisfyToService(text(u"F_ROOMSHOWID"), text(u"F_CONSUMEWORKERID"),
                                      text(u"F_ShowWORKERID"), text(u"F_NAME"),
                                      text(u"F_HANDBRANDSHOWID"), StatisticsState(text(u"F_ISNAMED")));
}
