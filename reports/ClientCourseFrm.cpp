/*
 * Fills a grid with the consumption lines of a period and lets the user act on them. The
 * constructor builds the grid, the SMS button and the extra menu entries, calls InitFrame and then
 * gives the search bar its table. LoadData describes a background load into cdsVClientCourse, and
 * AfterLoad changes how one field of the result is displayed. The SMS command reads the text in
 * the grid's model, while the two visit commands take the card from the dataset through
 * currentCard and pass it to hooks of the member gateway.
 */
#include "ClientCourseFrm.h"

#include "MemberFrequencyLogic.h"

#include "GuardedConnect.h"
#include "KivDeskRoutines.h"
#include "MemberGateway.h"
#include "MessageBox.h"
#include "Rights.h"
#include "SearchFrm.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "methods/ClientRuleMethods.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TClientCourseForm::TClientCourseForm(QWidget* parent) : TReportFrameForm(parent)
{
    setObjectName(u"ClientCourseForm"_s);
    setWindowTitle(u"会员消费历程"_s);
    SetOriginCaption(windowTitle());
    cdsVClientCourse.SetName(u"cdsVClientCourse"_s);
    SetPeriod(TReportPeriod::CalendarDay);
    SetPeriodRight(0);
    cbYestDateTime->hide();
    SearchFrame1 = new TSearchFrame;
    SearchFrame1->setObjectName(u"SearchFrame1"_s);
    Body()->addWidget(SearchFrame1);
    dxgdbbtvMain = AddGrid(&cdsVClientCourse, u"dxgdbbtvMain"_s, u"ClientCourseForm"_s);
    dxgdbbtvMain->model()->setColumns({{u"F_CHECKOUTDATETIME"_s, u"结帐时间"_s},
                                       {u"F_CLIENTID"_s, u"卡号"_s},
                                       {u"F_CLIENTNAME"_s, u"姓名"_s},
                                       {u"F_CARDTYPENAME"_s, u"卡类型"_s},
                                       {u"F_CLIENTMOVETEL"_s, u"手机"_s},
                                       {u"F_CLIENTTELEPHONE"_s, u"联系电话"_s},
                                       {u"F_NAME"_s, u"消费项目"_s},
                                       {u"F_SUM"_s, u"金额"_s},
                                       {u"F_EFFECT"_s, u"反馈意见"_s},
                                       {u"F_OTHERINFO"_s, u"其它信息"_s},
                                       {u"F_REMARK"_s, u"备注"_s},
                                       {u"F_ISPRESENT"_s, u"是否赠送"_s},
                                       {u"F_CHECKOUTID"_s, u"结帐单号"_s},
                                       {u"F_RECEIVEID"_s, u"接待单号"_s},
                                       {u"F_STATE"_s, u"状态"_s},
                                       {u"F_SHOPID"_s, u"分店"_s},
                                       {u"F_AUTOID"_s, u"序号"_s},
                                       {u"F_PRICE"_s, u"单价"_s},
                                       {u"F_AMOUNT"_s, u"数量"_s}});
    dxgdbbtvMain->model()->setFooters({{u"F_SUM"_s, TGridFooter::Sum, u"0"_s}});
    dxgdbbtvMain->updateStrips();
    // Positions count from 0 in the column list above, so 16, 17 and 18 are F_AUTOID, F_PRICE and
    // F_AMOUNT. A column inserted before them shifts the numbers, and the wrong columns would be
    // hidden.
    for (int column : {16, 17, 18})
        dxgdbbtvMain->view()->setColumnHidden(column, true);
    bbtnPrintGrid->setText(u"打印(&P)"_s);
    bbtnSMS = new QPushButton(u"短信(&S)"_s);
    bbtnSMS->setObjectName(u"bbtnSMS"_s);
    bbtnSMS->setAutoDefault(false);
    AddTopControl(bbtnSMS);
    guardedConnect(bbtnSMS, &QPushButton::clicked, this, [this] { bbtnSMSClick(); });
    QMenu* menu = GridMenu(dxgdbbtvMain);
    menu->addSeparator();
    miAddClientVisit = menu->addAction(u"新增回访记录"_s);
    miAddClientVisit->setObjectName(u"miAddClientVisit"_s);
    miSeeClientVisit = menu->addAction(u"查看回访记录"_s);
    miSeeClientVisit->setObjectName(u"miSeeClientVisit"_s);
    guardedConnect(miAddClientVisit, &QAction::triggered, this,
                   &TClientCourseForm::miAddClientVisitClick);
    guardedConnect(miSeeClientVisit, &QAction::triggered, this,
                   &TClientCourseForm::miSeeClientVisitClick);
    pmmiExcel = menu->addAction(u"导出Excel"_s);
    pmmiExcel->setObjectName(u"pmmiExcel"_s);
    guardedConnect(pmmiExcel, &QAction::triggered, this, [this] { ExportGrid(dxgdbbtvMain); });
    InitFrame();
    // The shared search conditions may be absent or closed. The form then still opens, but its
    // search bar is given no table to filter.
    if (const TClientDataSet* conditions = CdsDataSet(&TCdsDSSM::cdsSearchCondition);
        conditions && conditions->Active())
        SearchFrame1->SetTable(u"V_ClientCourse"_s, &cdsVClientCourse, *conditions);
}

void TClientCourseForm::LoadData()
{
    TReportLoad load;
    load.Method = &TClientRule::GetVCourseByCheckDate;
    load.Params = {{u"StartDate"_s, StartDate()}, {u"EndDate"_s, EndDate()}};
    // The lambda holds its own copy of the parameters, so the background fetch reads no widget and
    // a date changed meanwhile has no effect on it. The two names looked up here must match the
    // ones in Params.
    load.Fetch = [p = load.Params](const TTaskContext&) {
        return TMemberFrequencyLogic::Course(p.value(u"StartDate"_s).toString(),
                                             p.value(u"EndDate"_s).toString());
    };
    load.Target = &cdsVClientCourse;
    LoadInBackground(std::move(load));
}

// Only the displayed text is replaced: the field keeps its number. A result without F_ISPRESENT is
// left as it is.
void TClientCourseForm::AfterLoad(TClientDataSet& aTarget)
{
    // A present shows "送", anything else nothing.
    if (TField* present = aTarget.FindField(u"F_ISPRESENT"))
        present->OnGetText = [](TField& aField, QString& aText, bool) {
            aText = !aField.IsNull() && aField.AsInteger() == 1 ? u"送"_s : QString();
        };
}

QString TClientCourseForm::bbtnSMSClick()
{
    const TDataSetModel* model = dxgdbbtvMain->model();
    // The numbers come from the cell text, not from the dataset, so what is sent follows what the
    // grid displays. If the model lacks the column, the list stays empty, yet the helper is still
    // called with what SmsNumbers makes of an empty list.
    const int column = model->columnOf(u"F_CLIENTMOVETEL"_s);
    QStringList shown;
    if (column >= 0)
        for (int r = 0; r < model->rowCount(); ++r)
            shown << model->cellText(r, column);
    const QString numbers = TMemberFrequencyLogic::SmsNumbers(shown);
    SendSmsByHelper(numbers, QString(), 2, stationFolder() + u'/');
    return numbers;
}

// Moves the dataset to the grid's current row before reading, since the dataset's own position may
// be another one. An empty result can mean that there is no row or that the row's card is blank,
// so the callers check the dataset themselves to tell the two apart.
QString TClientCourseForm::currentCard()
{
    if (!cdsVClientCourse.Active() || cdsVClientCourse.IsEmpty() || !dxgdbbtvMain->gotoCurrentRow())
        return {};
    return cdsVClientCourse.FieldByName(u"F_CLIENTID"_s)->AsString().trimmed();
}

void TClientCourseForm::miAddClientVisitClick()
{
    if (!CheckRightShowMessage(123))
        return;
    // With no rows loaded the card is empty and the window still opens, without a member. With
    // rows present, a card of blanks is trimmed to an empty string and the command ends here.
    const QString card = currentCard();
    // A row without a card opens nothing.
    if (cdsVClientCourse.Active() && !cdsVClientCourse.IsEmpty() && card.isEmpty())
        return;
    // The hook may be unset, so it is tested before the call and the user gets a message instead.
    if (const auto& add = memberGateway().AddClientVisit)
        add(this, card);
    else
        MsgBox(u"回访记录窗口不可用"_s, MB::ICONINFORMATION);
}

void TClientCourseForm::miSeeClientVisitClick()
{
    if (!CheckRightShowMessage(122))
        return;
    // Same rule as for adding a visit: an empty grid opens the visits without a card, a row with a
    // blank card opens nothing.
    const bool empty = !cdsVClientCourse.Active() || cdsVClientCourse.IsEmpty();
    const QString card = empty ? QString() : currentCard();
    if (!empty && card.isEmpty())
        return;
    if (const auto& visits = memberGateway().ClientVisits)
        visits(this, card);
    else
        MsgBox(u"回访记录窗口不可用"_s, MB::ICONINFORMATION);
}
