/*
 * Lists the points exchanges between two dates for the ticked shops, and adds, deletes and
 * reprints them. LoadExchanges is the one way rows get into cdsVIntegralChange; it runs at
 * opening, on refresh, after the exchange window closes and after a successful delete. Deleting
 * and reprinting act on that dataset's current row, which the grid shows, and leave the server
 * work and printing to TIntegralChangeLogic.
 */
#include "IntegralChangeBrowseFrm.h"

#include "ExpenseCardDeskLogic.h"
#include "IntegralChangeEdiTFrm.h"
#include "IntegralChangeLogic.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "ReportsGateway.h"
#include "Rights.h"
#include "WindowServices.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TIntegralChangeBrowseForm::Editor& TIntegralChangeBrowseForm::ExchangeEditor()
{
    // Created on the first call and returned by reference, so a function assigned to it serves
    // every later bbtnAddClick in the program, whichever window instance makes the call.
    static Editor editor = [](TIntegralChangeEdiTForm& aForm) { aForm.exec(); };
    return editor;
}

TIntegralChangeBrowseForm::TIntegralChangeBrowseForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"IntegralChangeBrowseForm"_s);
    setWindowTitle(u"积分兑换查询"_s);
    // Both dates start at today, so the first load shows the current day only.
    dtpStart = new QDateEdit(Clock::currentDate(), this);
    dtpEnd = new QDateEdit(Clock::currentDate(), this);
    for (QDateEdit* d : {dtpStart, dtpEnd}) {
        d->setDisplayFormat(u"yyyy-MM-dd"_s);
        d->setCalendarPopup(true);
    }
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setObjectName(u"cxccbShop"_s);
    cxccbShop->setMinimumWidth(160);
    cxgrdIntegralChange = new TDataSetGrid(&cdsVIntegralChange, this);
    cxgrdIntegralChange->setObjectName(u"cxgrdIntegralChange"_s);
    // The grid is for reading only and selects whole rows, since every action here concerns a
    // complete exchange.
    cxgrdIntegralChange->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxgrdIntegralChange->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxgrdIntegralChange->model()->setColumns({{u"F_AUTOID"_s, u"序号"_s},
                                              {u"F_DATE"_s, u"日期"_s},
                                              {u"F_CLIENTID"_s, u"卡号"_s},
                                              {u"F_CLIENTNAME"_s, u"姓名"_s},
                                              {u"F_CHANGEMODE"_s, u"兑换方式"_s},
                                              {u"F_INTEGRAL"_s, u"使用积分"_s},
                                              {u"F_CHANGEMONEY"_s, u"兑换金额"_s},
                                              {u"F_CLIENTINTEGRAL"_s, u"会员积分"_s},
                                              {u"F_ISSTORAGE"_s, u"是否扣除库存"_s, {}, true},
                                              {u"F_REMARK"_s, u"备注"_s},
                                              {u"F_USERNAME"_s, u"操作员"_s},
                                              {u"F_SHOPID"_s, u"店号"_s}});
    cxgrdIntegralChange->model()->setFooters({{u"F_AUTOID"_s, TGridFooter::Count, u"数量:0"_s},
                                              {u"F_INTEGRAL"_s, TGridFooter::Sum, u"总积分:0"_s}});
    cxgrdIntegralChange->updateStrips();
    bbtnAdd = new QPushButton(u"新增(&A)"_s, this);
    bbtnDelete = new QPushButton(u"删除(&D)"_s, this);
    bbtnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    bbtnPrint = new QPushButton(u"打印(&P)"_s, this);
    bbtnClose = new QPushButton(u"返回(&R)"_s, this);

    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(u"日期"_s, this));
    period->addWidget(dtpStart);
    period->addWidget(new QLabel(u"-->"_s, this));
    period->addWidget(dtpEnd);
    period->addSpacing(12);
    period->addWidget(new QLabel(u"店号"_s, this));
    period->addWidget(cxccbShop);
    period->addStretch(1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bbtnAdd, bbtnDelete, bbtnRefresh, bbtnPrint})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(bbtnClose);
    auto* root = new QVBoxLayout(this);
    root->addLayout(period);
    root->addWidget(cxgrdIntegralChange, 1);
    root->addLayout(buttons);
    resize(1100, 600);

    // Right 29 covers both adding and deleting. Right 23 only unlocks the choice of shops: without
    // it the box stays as FillShopCheckCombo left it, and LoadExchanges still reads the ticks from
    // it.
    bbtnAdd->setEnabled(HasRight(29));
    bbtnDelete->setEnabled(HasRight(29));
    FillShopCheckCombo(cxccbShop);
    cxccbShop->setEnabled(HasRight(23));
    guardedConnect(bbtnAdd, &QPushButton::clicked, this, &TIntegralChangeBrowseForm::bbtnAddClick);
    guardedConnect(bbtnDelete, &QPushButton::clicked, this, [this] { bbtnDeleteClick(); });
    guardedConnect(bbtnRefresh, &QPushButton::clicked, this,
                   &TIntegralChangeBrowseForm::LoadExchanges);
    connect(bbtnPrint, &QPushButton::clicked, this, [this] {
        // The preview is a hook that may be unset; the button then does nothing.
        if (windowServices().printPreview)
            windowServices().printPreview(*cxgrdIntegralChange);
    });
    connect(bbtnClose, &QPushButton::clicked, this, &QWidget::close);

    pmList = new QMenu(this);
    pmList->addAction(u"设计票据(礼品)"_s, this, [this] {
        ExpenseCardDesk::DesignReceipt(this, u"IntegralChangeFix.fr3"_s, u"礼品票据"_s);
    });
    // The reprints answer true or false for callers; the menu drops the answer because
    // ReprintGifts tells its own failure.
    pmList->addAction(u"票据补打(礼品)"_s, this, [this] { ReprintGifts(); });
    pmList->addAction(u"票据补打"_s, this, [this] { ReprintExchange(); });
    pmList->addAction(u"青鸾瞭望"_s, this, [this] {
        // The snapshots of the desk's camera are viewed where the camera is set up; this
        // station has none.
        if (CheckRightShowMessage(273))
            MsgBox(u"本机未配置青鸾瞭望摄像头, 无法查看操作抓拍"_s, MB::ICONINFORMATION);
    });
    cxgrdIntegralChange->setPopupMenu(pmList);
    // Comes last because it reads the dates and the ticked shops and refreshes the grid's model,
    // all of which must be set up by then.
    LoadExchanges();
}

bool TIntegralChangeBrowseForm::ReprintExchange()
{
    // An empty list ends quietly here, whereas ReprintGifts shows a message for it.
    if (!cdsVIntegralChange.Active() || cdsVIntegralChange.IsEmpty())
        return false;
    // Takes the field's text as displayed; a field absent from the dataset gives an empty memo
    // instead of stopping the print.
    const auto text = [this](const char16_t* aName) {
        TField* f = cdsVIntegralChange.FindField(QString::fromUtf16(aName));
        return f ? f->Text() : QString();
    };
    // The keys are the names of the memos in the report, so they have to agree with the report's
    // design. The values come from the row as listed and are not read again from the server.
    const QMap<QString, QString> memos = {
        {u"Memo7"_s, text(u"F_CLIENTID")}, {u"Memo8"_s, text(u"F_CLIENTNAME")},
        {u"Memo9"_s, text(u"F_INTEGRAL")}, {u"Memo5"_s, text(u"F_CLIENTINTEGRAL")},
        {u"Memo11"_s, text(u"F_REMARK")},  {u"Memo14"_s, text(u"F_DATE")}};
    return TIntegralChangeLogic::PrintExchange(
        cdsVIntegralChange.FieldByName(u"F_AUTOID")->AsInteger(), memos, true);
}

bool TIntegralChangeBrowseForm::ReprintGifts()
{
    // The tests run left to right, so F_AUTOID is read only when there is a current row. An empty
    // list and a failed print share one message.
    if (!cdsVIntegralChange.Active() || cdsVIntegralChange.IsEmpty() ||
        !TIntegralChangeLogic::PrintGifts(
            cdsVIntegralChange.FieldByName(u"F_AUTOID")->AsInteger())) {
        MsgBox(u"未找到会员或其他错误"_s, MB::ICONINFORMATION);
        return false;
    }
    return true;
}

void TIntegralChangeBrowseForm::LoadExchanges()
{
    // The dates travel as yyyy-MM-dd text. SetData replaces all the rows, so values needed from
    // the current row must be taken before this call.
    cdsVIntegralChange.SetData(TIntegralChangeLogic::Exchanges(
        dtpStart->date().toString(u"yyyy-MM-dd"_s), dtpEnd->date().toString(u"yyyy-MM-dd"_s),
        WorkerQueueQueryWidgets::CheckedShops(cxccbShop)));
    // The model is told to read the dataset again; otherwise the grid would keep showing the
    // former rows.
    cxgrdIntegralChange->model()->refresh();
}

void TIntegralChangeBrowseForm::bbtnAddClick()
{
    {
        // The inner block destroys the exchange window before the list is loaded, so its
        // destructor has finished by then. The editor function returns nothing, so the list is
        // reloaded whether or not an exchange was stored.
        TIntegralChangeEdiTForm editor(this);
        ExchangeEditor()(editor);
    }
    LoadExchanges();
    // Moves to the last row of the new list; an empty period has none to move to.
    if (!cdsVIntegralChange.IsEmpty())
        cdsVIntegralChange.Last();
}

bool TIntegralChangeBrowseForm::bbtnDeleteClick()
{
    if (!cdsVIntegralChange.Active() || cdsVIntegralChange.IsEmpty())
        return false;
    // The default button is No, so a stray Enter does not delete.
    if (MsgBox(u"您真的要删除吗？"_s, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    // Number and member are copied now, because the journal entry needs them after the row has
    // been deleted on the server.
    const int id = cdsVIntegralChange.FieldByName(u"F_AUTOID")->AsInteger();
    const QString member = cdsVIntegralChange.FieldByName(u"F_CLIENTID")->AsString();
    const TIntegralChangeLogic::TAnswer a = TIntegralChangeLogic::Delete(id);
    // On a refusal the list is left as it was, with the same current row, and nothing is
    // journalled.
    if (!a.ok) {
        MsgBox(a.message, MB::ICONERROR);
        return false;
    }
    // The last argument marks a deletion; the exchange window passes false for a stored exchange.
    TIntegralChangeLogic::JournalExchange(id, member, true);
    LoadExchanges();
    return true;
}
