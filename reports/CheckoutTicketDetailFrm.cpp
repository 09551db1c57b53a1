/*
 * Shows the coupons in a single grid over cdsMain, prints the same rows through a template, and
 * opens the bill behind the current one. The constructor sets the columns, footers, template and
 * menu, and ends with InitFrame. LoadData hands the frame's period and shops to
 * TCheckoutTicketDetailLogic, which also supplies the coupon mark for AfterLoad and the refusal
 * text for N2Click, so this class keeps to widgets and wiring.
 */
#include "CheckoutTicketDetailFrm.h"

#include "CheckoutTicketDetailLogic.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "ReportDateEdit.h"
#include "ReportFrameLogic.h"
#include "ReportsGateway.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "report/Report.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The period texts go in as the templates' first lines, above what the designer wrote there.
void ctdInsertFirstLine(TReport& aReport, QStringView aMemo, const QString& aText)
{
    // A template without this memo is left as it is, and nothing is raised. Each call adds one
    // more line, so a memo holding "A" prints the period text and then "A", and a second call on
    // the same report would put two texts above it.
    if (TReportObject* memo = aReport.FindMemo(aMemo))
        memo->lines.prepend(aText);
}

} // namespace

TCheckoutTicketDetailForm::TCheckoutTicketDetailForm(QWidget* parent) : TReportFrameForm(parent)
{
    setObjectName(u"CheckoutTicketDetailForm"_s);
    setWindowTitle(u"消费券使用明细"_s);
    SetOriginCaption(windowTitle());
    cdsMain.SetName(u"cdsMain"_s);
    // A layout file of its own: two windows writing their columns into one file would undo
    // each other's layout.
    cxgrdCheckTicket = AddGrid(&cdsMain, u"cxgrdCheckTicket"_s, u"CheckoutTicketDetailForm"_s);
    cxgrdCheckTicket->model()->setColumns({{u"F_SNID"_s, u"券号"_s},
                                           {u"F_SENDSHOPID"_s, u"所属店"_s},
                                           {u"F_MONEY"_s, u"抵用金额"_s},
                                           {u"F_OLDMONEY"_s, u"原金额"_s},
                                           {u"F_CHECKOUTID"_s, u"结账编号"_s},
                                           {u"T_TYPENAME"_s, u"券类型"_s},
                                           {u"F_DATETIME"_s, u"结账时间"_s},
                                           {u"F_SHOPID"_s, u"店号"_s},
                                           {u"F_USERID"_s, u"操作员"_s},
                                           {u"F_GOODSID"_s, u"项目编号"_s},
                                           {u"F_GOODSNAME"_s, u"项目"_s},
                                           {u"F_IsECoupon"_s, u"团购券"_s},
                                           {u"F_BUYERPAYMONEY"_s, u"支付金额"_s}});
    // F_IsECoupon is summed as a number although its cells show a mark: rows of 1, 0 and 1 give 2,
    // the count of group-buy coupons.
    cxgrdCheckTicket->model()->setFooters({{u"F_SNID"_s, TGridFooter::Count, u"数量:0"_s},
                                           {u"F_MONEY"_s, TGridFooter::Sum, u"0.00"_s},
                                           {u"F_OLDMONEY"_s, TGridFooter::Sum, u"0.00"_s},
                                           {u"F_IsECoupon"_s, TGridFooter::Sum, u"0"_s},
                                           {u"F_BUYERPAYMONEY"_s, TGridFooter::Sum, u"0.00"_s}});
    cxgrdCheckTicket->updateStrips();
    bbtnSearch->setText(u"刷新(&F)"_s);
    bbtnPrint->setText(u"打印(&P)"_s);
    btnSetUp = new QPushButton(u"设置报表(&S)"_s, pnlTop);
    btnSetUp->setObjectName(u"btnSetUp"_s);
    // In a dialog an auto-default button can be pressed by Enter, which here would open the
    // designer.
    btnSetUp->setAutoDefault(false);
    AddTopControl(bbtnPrint);
    AddTopControl(btnSetUp);
    UseTemplateFile(u"Report/CheckoutTicket.fr3"_s);
    guardedConnect(btnSetUp, &QPushButton::clicked, this, [this] { DesignTemplate(); });
    QMenu* menu = GridMenu(cxgrdCheckTicket);
    menu->addSeparator();
    N2 = menu->addAction(u"查看账单明细"_s);
    N2->setObjectName(u"N2"_s);
    guardedConnect(N2, &QAction::triggered, this, &TCheckoutTicketDetailForm::N2Click);
    InitFrame();
}

void TCheckoutTicketDetailForm::LoadData()
{
    const QString start = StartDate();
    const QString end = EndDate();
    const QString shops = ShopID();
    // The lambda holds the three texts by reference, so it has to run before this method returns.
    // A load moved to another thread would need copies.
    LoadDirect(cdsMain, [&] { return TCheckoutTicketDetailLogic::Read(start, end, shops); });
}

void TCheckoutTicketDetailForm::AfterLoad(TClientDataSet& aTarget)
{
    TCheckoutTicketDetailLogic::ShowECouponMark(aTarget);
}

void TCheckoutTicketDetailForm::PrepareTemplate(TReport& aReport)
{
    // The template finds its rows by this name, so a change here has to be made in the template
    // file as well.
    aReport.BindDataSet(u"frxDBDataset1"_s, &cdsMain);
    ctdInsertFirstLine(aReport, u"StartDate", dbdtehStart->Text());
    ctdInsertFirstLine(aReport, u"EndDate", dbdtehEnd->Text());
}

void TCheckoutTicketDetailForm::N2Click()
{
    // No field is read without a current row. A closed or empty list leaves the id empty and so
    // gets the same refusal as a coupon that went to no checkout.
    const QString checkout = cdsMain.Active() && !cdsMain.IsEmpty()
                                 ? cdsMain.FieldByName(u"F_CHECKOUTID"_s)->AsString()
                                 : QString();
    if (const QString refusal = TCheckoutTicketDetailLogic::BillDetailRefusal(checkout);
        !refusal.isEmpty()) {
        MsgBox(refusal, MB::ICONINFORMATION);
        return;
    }
    // The bill is looked up with the window's present period and shops along with its id. False
    // means no detail was shown, and the gateway's own text then tells the user why the click
    // opened nothing.
    if (!TReportsGateway::ShowConsumeDetail(this, TReportFrameLogic::Moment(StartDate()),
                                            TReportFrameLogic::Moment(EndDate()), ShopID(),
                                            checkout))
        MsgBox(TReportsGateway::ConsumeDetailAbsentText(), MB::ICONINFORMATION);
}
