#include "CardChangeFrm.h"

#include "CardChangeEdiTFrm.h"
#include "MoneyLogTab.h"
#include "ColumnPanel.h"
#include "ReminderWindowParts.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "Kiv.CashBehavior.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "WindowServices.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace card_change_frm {
namespace {

const QString kStamp = u"yyyy-MM-dd HH:mm:ss"_s;

QLineEdit* ccfTimeEdit(QWidget* aParent)
{
    auto* e = new QLineEdit(aParent);
    e->setInputMask(u"9999-99-99 99:99:99; "_s);
    e->setFixedWidth(180);
    return e;
}

QString ccfTimeText(const QLineEdit* aEdit)
{
    const QDateTime t = QDateTime::fromString(aEdit->text(), kStamp);
    return t.isValid() ? t.toString(kStamp) : QString();
}

} // namespace
} // namespace card_change_frm

using namespace card_change_frm;

TCardChangeForm::EditorRunner& TCardChangeForm::Editor()
{
    static EditorRunner runner = [](TCardChangeEdiTForm& aEditor) { aEditor.exec(); };
    return runner;
}

std::pair<QDateTime, QDateTime>
TCardChangeForm::DefaultRange(const QTime& aStart, const QTime& aEnd, const QDateTime& aNow)
{
    const bool pastMidnight = !(aStart < aEnd);
    QDate base = aNow.date();
    if (pastMidnight && !(aNow.time() > aEnd))
        base = base.addDays(-1);
    return {QDateTime(base.addMonths(-1), aStart),
            QDateTime(pastMidnight ? base.addDays(1) : base, aEnd)};
}

TCardChangeForm::TCardChangeForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"CardChangeForm"_s);
    setWindowTitle(u"换卡/转卡管理"_s);

    dbDateEhStart = ccfTimeEdit(this);
    dbDateEhEnd = ccfTimeEdit(this);
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setMinimumWidth(120);
    btnReplace = new QPushButton(u"换卡(&C)"_s, this);
    btnTransfer = new QPushButton(u"转卡(&M)"_s, this);
    bbtnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    bbtnPrint = new QPushButton(u"打印(&P)"_s, this);
    bbtnOption = new QPushButton(u"设置(&S)"_s, this);
    btnExcel = new QPushButton(u"导出&Excel"_s, this);
    btnClose = new QPushButton(u"返回(&R)"_s, this);

    cxGrid = new TDataSetGrid(&m_list, this);
    cxGrid->setObjectName(u"cxGrid"_s);
    cxGrid->model()->setColumns({{u"F_AUTOID"_s, u"序号"_s},
                                 {u"F_CURSHOPID"_s, u"店号"_s},
                                 {u"F_CLIENTID"_s, u"卡号"_s},
                                 {u"F_OLDNAME"_s, u"原持卡人姓名"_s},
                                 {u"F_NEWCLIENTID"_s, u"新卡号"_s},
                                 {u"F_NEWNAME"_s, u"新持卡人姓名"_s},
                                 {u"F_DATETIME"_s, u"时间"_s},
                                 {u"F_TYPE"_s, u"操作"_s},
                                 {u"F_MONEY"_s, u"金额"_s},
                                 {u"F_Integral"_s, u"积分"_s},
                                 {u"F_OLDCANCOSTMONEY"_s, u"原卡原余额"_s},
                                 {u"F_NOLDCANCOSTMONEY"_s, u"原卡转后余额"_s},
                                 {u"F_PNEWCANCOSTMONEY"_s, u"新卡原余额"_s},
                                 {u"F_CLIENTCANCOSTMONEY"_s, u"新卡转后余额"_s},
                                 {u"F_OldBeforeIntegral"_s, u"原卡原积分"_s},
                                 {u"F_OldAfterIntegral"_s, u"原卡转后积分"_s},
                                 {u"F_NewBeforeIntegral"_s, u"新卡原积分"_s},
                                 {u"F_NewAfterIntegral"_s, u"新卡转后积分"_s},
                                 {u"F_ISSTOPFLAG"_s, u"原卡是否停用"_s},
                                 {u"F_USERID"_s, u"操作员"_s},
                                 {u"F_NotComeDays"_s, u"未到天数"_s},
                                 {u"F_EXPENSE"_s, u"手续费"_s},
                                 {u"F_REMARK"_s, u"备注"_s}});
    cxGrid->model()->setFooters({{u"F_AUTOID"_s, TGridFooter::Count, u"合计:0"_s},
                                 {u"F_MONEY"_s, TGridFooter::Sum, u"0.00"_s}});

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(u"店号"_s, this));
    bar->addWidget(cxccbShop);
    bar->addWidget(dbDateEhStart);
    bar->addWidget(new QLabel(u"-->"_s, this));
    bar->addWidget(dbDateEhEnd);
    for (QPushButton* b :
         {btnReplace, btnTransfer, bbtnRefresh, bbtnPrint, bbtnOption, btnExcel, btnClose}) {
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    bar->addStretch();
    pnlColumns = new TColumnPanel(*cxGrid, 3, this);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(bar);
    whole->addWidget(pnlColumns);
    whole->addWidget(cxGrid, 1);

    auto* menu = new QMenu(this);
    menu->addAction(u"导出Excel"_s, this, &TCardChangeForm::pmmiExcelClick);
    menu->addAction(u"单据补打"_s, this, &TCardChangeForm::pmmiReprintBillClick);
    pmmiReprintViewCard =
        menu->addAction(u"可视卡补打"_s, this, &TCardChangeForm::pmmiReprintViewCardClick);
    pmmiReprintViewCard->setVisible(gShopWorkerQueueParameter.IsUseViewCard);
    menu->addAction(u"设置"_s, this, &TCardChangeForm::bbtnOptionClick);
    menu->addSeparator();
    pmmiCapture = menu->addAction(u"青鸾瞭望"_s, this, &TCardChangeForm::pmmiCaptureClick);
    // The snapshot viewer belongs to the monitoring station; without it the entry stays away.
    pmmiCapture->setVisible(bool(TMoneyLogTab::CaptureViewer()));
    cxGrid->setPopupMenu(menu);

    // A card that keeps its money on the card moves it only by a replacement.
    btnTransfer->setEnabled(gSystemParameter.IsMoneySaveCard != 1);
    const auto [from, to] = DefaultRange(QTime::fromString(BusinessStartTime(), u"HH:mm:ss"_s),
                                         QTime::fromString(BusinessEndTime(), u"HH:mm:ss"_s),
                                         QDateTime::currentDateTime());
    dbDateEhStart->setText(from.toString(kStamp));
    dbDateEhEnd->setText(to.toString(kStamp));
    cxccbShop->setEnabled(HasRight(23));
    FillShopCheckCombo(cxccbShop);

    connect(bbtnRefresh, &QPushButton::clicked, this, &TCardChangeForm::bbtnRefreshClick);
    connect(btnReplace, &QPushButton::clicked, this,
            [this] { NewChange(TCardChangeLogic::kReplacement); });
    connect(btnTransfer, &QPushButton::clicked, this,
            [this] { NewChange(TCardChangeLogic::kTransfer); });
    connect(btnExcel, &QPushButton::clicked, this, &TCardChangeForm::pmmiExcelClick);
    connect(bbtnPrint, &QPushButton::clicked, this, &TCardChangeForm::bbtnPrintClick);
    connect(bbtnOption, &QPushButton::clicked, this, &TCardChangeForm::bbtnOptionClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    bbtnRefreshClick();
    WorkerQueueQueryWidgets::RestoreGridLayout(*cxGrid, kGridIni.toString());
}

TCardChangeForm::~TCardChangeForm()
{
    WorkerQueueQueryWidgets::SaveGridLayout(*cxGrid, kGridIni.toString());
}

void TCardChangeForm::bbtnRefreshClick()
{
    m_list.SetData(
        TCardChangeLogic::ChangesBetween(ccfTimeText(dbDateEhStart), ccfTimeText(dbDateEhEnd),
                                         WorkerQueueQueryWidgets::CheckedShops(cxccbShop)));
    cxGrid->model()->refresh();
    WorkerQueueQueryWidgets::WidenColumnsToContents(*cxGrid);
}

void TCardChangeForm::NewChange(const QString& aMode)
{
    const int right = aMode == TCardChangeLogic::kTransfer ? 117 : 118;
    // Without the right another user may lend it for this one change.
    if (!HasRight(right) &&
        !TCashBehavior::RequestTempAuthorization(right, aMode, u"操作员:"_s + gUserName, true))
        return;
    TCardChangeEdiTForm editor(this);
    editor.setWindowTitle(aMode);
    Editor()(editor);
    bbtnRefreshClick();
}

void TCardChangeForm::pmmiExcelClick()
{
    WorkerQueueQueryWidgets::ExportGridToExcel(*cxGrid, u"转换卡.xls"_s, ChooseExportFile, this);
}

void TCardChangeForm::pmmiReprintBillClick()
{
    reprint(false);
}

void TCardChangeForm::pmmiReprintViewCardClick()
{
    reprint(true);
}

void TCardChangeForm::reprint(bool aViewCard)
{
    if (!m_list.Active() || m_list.IsEmpty())
        return;
    // The change under the cursor alone, in the words of its own kind.
    TClientDataSet one;
    one.SetData(m_list.Data());
    one.SetFilter(u"F_AUTOID="_s + m_list.FieldByName(u"F_AUTOID"_s)->AsString());
    one.SetFiltered(true);
    TCardChangeEdiTForm::PrintChange(one, m_list.FieldByName(u"F_TYPE"_s)->AsString(), aViewCard,
                                     true);
}

void TCardChangeForm::bbtnOptionClick()
{
    pnlColumns->Open();
}

void TCardChangeForm::bbtnPrintClick()
{
    if (m_list.Active() && !m_list.IsEmpty() && windowServices().printPreview)
        windowServices().printPreview(*cxGrid);
}

void TCardChangeForm::pmmiCaptureClick()
{
    if (!CheckRightShowMessage(273))
        return;
    if (TMoneyLogTab::CaptureViewer())
        TMoneyLogTab::CaptureViewer()(this, m_list, *cxGrid, 2, u"F_AUTOID"_s);
}
