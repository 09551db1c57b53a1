#include "DyeBurnFrms.h"
#include "ColumnPanel.h"

#include "ReminderLogic.h"
#include "ReminderWindowParts.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "Exception.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "Rights.h"
#include "SearchFrm.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "WorkerQueueQueryWidgets.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using DBL = TDyeBurnLogic;

namespace dye_burn_frms {
namespace {

const QString kDyeBurnGrid = u"GridIni/DyeBurnBrowse.Ini"_s;
const QDate kDyeNoDate(1900, 1, 1);

} // namespace
} // namespace dye_burn_frms

using namespace dye_burn_frms;

// The editor ---------------------------------------------------------------------------------

TDyeBurnEdiTForm::TDyeBurnEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"DyeBurnEdiTForm"_s);
    setWindowTitle(u"资料卡"_s);
    m_logic.UserID = gUserName;
    m_logic.ShopID = gShopID;
    dtpDate = ReminderWindowParts::NewDateEdit(u"dtpDate"_s, this);
    dbeMemberID = new QLineEdit(this);
    dbeName = new QLineEdit(this);
    dbeTelephone = new QLineEdit(this);
    dbeMoveTel = new QLineEdit(this);
    dtpBornDate = ReminderWindowParts::NewDateEdit(u"dtpBornDate"_s, this);
    dtpBornDate->setMinimumDate(kDyeNoDate);
    dtpBornDate->setSpecialValueText(u" "_s);
    dbeGoods = new QLineEdit(this);
    dbeDyeBurn = new QLineEdit(this);
    dbeMoney = new QLineEdit(this);
    dbeType = new QLineEdit(this);
    dbeRemark = new QLineEdit(this);
    bbtnSave = new QPushButton(u"保存(&S)"_s, this);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);
    pnlTip = new QFrame(this);
    auto* tip = new QHBoxLayout(pnlTip);
    tip->addWidget(new QLabel(u"恭喜,保存成功"_s, pnlTip));
    pnlTip->hide();

    auto* grid = new QGridLayout;
    const QList<std::pair<QString, QWidget*>> cells = {
        {u"日期"_s, dtpDate},      {u"卡    号"_s, dbeMemberID}, {u"姓名"_s, dbeName},
        {u"电话"_s, dbeTelephone}, {u"手    机"_s, dbeMoveTel},  {u"出生日期"_s, dtpBornDate},
        {u"产品"_s, dbeGoods},     {u"造    型"_s, dbeDyeBurn},  {u"金额"_s, dbeMoney},
        {u"类    别"_s, dbeType},  {u"备注"_s, dbeRemark}};
    for (int i = 0; i < cells.size(); ++i) {
        grid->addWidget(new QLabel(cells[i].first, this), i / 2, (i % 2) * 2);
        grid->addWidget(cells[i].second, i / 2, (i % 2) * 2 + 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlTip);
    buttons->addStretch(1);
    buttons->addWidget(bbtnSave);
    buttons->addWidget(bbtnReturn);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(grid);
    whole->addStretch(1);
    whole->addLayout(buttons);
    resize(560, 320);
    dbeMemberID->installEventFilter(this);
    guardedConnect(bbtnSave, &QPushButton::clicked, this, &TDyeBurnEdiTForm::bbtnSaveClick);
    connect(bbtnReturn, &QPushButton::clicked, this, &QDialog::reject);
}

TDyeBurnEdiTForm::~TDyeBurnEdiTForm() = default;

void TDyeBurnEdiTForm::SetAutoID(int aAutoID)
{
    m_logic.Load(aAutoID);
    showRow();
    dbeMemberID->setFocus();
}

void TDyeBurnEdiTForm::showRow()
{
    m_showing = true;
    TClientDataSet& row = m_logic.cdsDyeBurn;
    auto text = [&](const char16_t* f) { return row.FieldValue(QString::fromUtf16(f)).toString(); };
    const QDate day = ReminderWindowParts::RowDate(row, u"F_DATE");
    dtpDate->setDate(day.isValid() ? day : Clock::currentDate());
    dbeMemberID->setText(text(u"F_CLIENTID"));
    dbeName->setText(text(u"F_NAME"));
    dbeTelephone->setText(text(u"F_TELEPHONE"));
    dbeMoveTel->setText(text(u"F_MOVETEL"));
    const QDate born = ReminderWindowParts::RowDate(row, u"F_BORNDATE");
    dtpBornDate->setDate(born.isValid() ? born : kDyeNoDate);
    dbeGoods->setText(text(u"F_GOODS"));
    dbeDyeBurn->setText(text(u"F_DYEBURN"));
    TField* money = row.FindField(u"F_MONEY");
    dbeMoney->setText(money && !money->IsNull() ? money->AsCurrency().toString() : QString());
    dbeType->setText(text(u"F_TYPE"));
    dbeRemark->setText(text(u"F_REMARK"));
    m_showing = false;
}

void TDyeBurnEdiTForm::storeRow()
{
    TClientDataSet& row = m_logic.cdsDyeBurn;
    if (row.State() != dsInsert && row.State() != dsEdit)
        row.Edit();
    ReminderWindowParts::SetChanged(row, u"F_DATE",
                                    OleVariant(TDateTime::fromDate(dtpDate->date())));
    ReminderWindowParts::SetChanged(row, u"F_CLIENTID",
                                    ReminderWindowParts::TextValue(dbeMemberID->text().trimmed()));
    ReminderWindowParts::SetChanged(row, u"F_NAME",
                                    ReminderWindowParts::TextValue(dbeName->text().trimmed()));
    ReminderWindowParts::SetChanged(row, u"F_TELEPHONE",
                                    ReminderWindowParts::TextValue(dbeTelephone->text()));
    ReminderWindowParts::SetChanged(row, u"F_MOVETEL",
                                    ReminderWindowParts::TextValue(dbeMoveTel->text()));
    ReminderWindowParts::SetChanged(row, u"F_BORNDATE",
                                    dtpBornDate->date() == kDyeNoDate
                                        ? OleVariant()
                                        : OleVariant(TDateTime::fromDate(dtpBornDate->date())));
    ReminderWindowParts::SetChanged(row, u"F_GOODS",
                                    ReminderWindowParts::TextValue(dbeGoods->text()));
    ReminderWindowParts::SetChanged(row, u"F_DYEBURN",
                                    ReminderWindowParts::TextValue(dbeDyeBurn->text()));
    ReminderWindowParts::SetChanged(
        row, u"F_MONEY", OleVariant(Currency::fromString(dbeMoney->text().trimmed(), Currency())));
    ReminderWindowParts::SetChanged(row, u"F_TYPE",
                                    ReminderWindowParts::TextValue(dbeType->text()));
    ReminderWindowParts::SetChanged(row, u"F_REMARK",
                                    ReminderWindowParts::TextValue(dbeRemark->text()));
}

void TDyeBurnEdiTForm::MemberIDLeft()
{
    const QString id = dbeMemberID->text().trimmed();
    if (id.isEmpty() || m_showing)
        return;
    storeRow();
    if (!m_logic.LookupMember(id)) {
        MsgBox(u"您输入的会员不存在,请检查!"_s, MB::ICONINFORMATION);
        dbeMemberID->setFocus();
        return;
    }
    showRow();
}

bool TDyeBurnEdiTForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == dbeMemberID && aEvent->type() == QEvent::FocusOut && !m_showing &&
        QApplication::focusWidget() != bbtnReturn)
        MemberIDLeft();
    return TBaseForm::eventFilter(aWatched, aEvent);
}

void TDyeBurnEdiTForm::keyPressEvent(QKeyEvent* aEvent)
{
    if (!ReminderWindowParts::EditorKey(aEvent, dbeMemberID, [this] { focusNextChild(); }))
        TBaseForm::keyPressEvent(aEvent);
}

void TDyeBurnEdiTForm::bbtnSaveClick()
{
    storeRow();
    bbtnSave->setEnabled(false);
    QString message;
    DBL::TStep step = DBL::TStep::Unchanged;
    try {
        step = m_logic.Save(message);
    } catch (const std::exception& e) {
        // A missing required value (the name) stops here with the dataset's own words.
        bbtnSave->setEnabled(true);
        MsgBox(exceptionMessage(e), MB::ICONINFORMATION);
        return;
    }
    bbtnSave->setEnabled(true);
    if (step == DBL::TStep::Refused) {
        MsgBox(u"有错误产生，请检查！"_s + message, MB::ICONINFORMATION);
        return;
    }
    if (step == DBL::TStep::Saved) {
        FlashSavedTip(pnlTip, Qt::red, 1000);
        showRow();
        if (m_logic.AutoID < 0)
            dbeMemberID->setFocus();
    }
}

// The browser --------------------------------------------------------------------------------

TDyeBurnBrowseForm::EditorRunner& TDyeBurnBrowseForm::Editor()
{
    static EditorRunner runner = [](TDyeBurnEdiTForm& aEditor) { return aEditor.exec(); };
    return runner;
}

TDyeBurnBrowseForm::TDyeBurnBrowseForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"DyeBurnBrowseForm"_s);
    setWindowTitle(u"资料卡查询"_s);
    chkStart = new QCheckBox(this);
    chkEnd = new QCheckBox(this);
    dtpStartDate = ReminderWindowParts::NewDateEdit(u"dtpStartDate"_s, this);
    dtpEndDate = ReminderWindowParts::NewDateEdit(u"dtpEndDate"_s, this);
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setMinimumWidth(140);
    cbOnlyBirthday = new QCheckBox(u"只显示生日在"_s, this);
    // The reminder label "资料卡生日" ticks it by this name.
    cbOnlyBirthday->setObjectName(u"cbOnlyBirthday"_s);
    dtpBornStartDate = ReminderWindowParts::NewDateEdit(u"dtpBornStartDate"_s, this);
    dtpBornEndDate = ReminderWindowParts::NewDateEdit(u"dtpBornEndDate"_s, this);
    bbtnAdd = new QPushButton(u"新增(&A)"_s, this);
    bbtnEdit = new QPushButton(u"修改(&E)"_s, this);
    bbtnDelete = new QPushButton(u"删除(&D)"_s, this);
    bbtnSearch = new QPushButton(u"刷新(&F)"_s, this);
    bbtnPrint = new QPushButton(u"打印(&P)"_s, this);
    bbtnSMS = new QPushButton(u"短信(&M)"_s, this);
    bbtnSetup = new QPushButton(u"设置(&S)"_s, this);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);

    cxgrdDyeBurn = new TDataSetGrid(&cdsDyeBurn, this);
    cxgrdDyeBurn->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxgrdDyeBurn->model()->setColumns({{u"F_AUTOID"_s, u"序号"_s},
                                       {u"F_DATE"_s, u"日期"_s},
                                       {u"F_CLIENTID"_s, u"卡号"_s},
                                       {u"F_NAME"_s, u"姓名"_s},
                                       {u"F_GOODS"_s, u"产品"_s},
                                       {u"F_DYEBURN"_s, u"造型"_s},
                                       {u"F_MONEY"_s, u"金额"_s},
                                       {u"F_TYPE"_s, u"类别"_s},
                                       {u"F_BORNDATE"_s, u"出生日期"_s},
                                       {u"F_TELEPHONE"_s, u"电话"_s},
                                       {u"F_MOVETEL"_s, u"手机"_s},
                                       {u"F_REMARK"_s, u"备注"_s},
                                       {u"F_USERNAME"_s, u"操作员"_s},
                                       {u"F_SHOPID"_s, u"店号"_s}});
    cxgrdDyeBurn->model()->setFooters({{u"F_BORNDATE"_s, TGridFooter::Count, u"数量:0"_s}});
    for (const QString& hidden : {u"F_AUTOID"_s, u"F_SHOPID"_s})
        cxgrdDyeBurn->view()->setColumnHidden(cxgrdDyeBurn->model()->columnOf(hidden), true);
    pnlSetup = new TColumnPanel(*cxgrdDyeBurn, 2, this);
    auto* menu = new QMenu(this);
    menu->addAction(u"复制手机"_s, this,
                    [this] { ReminderWindowParts::CopyMobiles(*cxgrdDyeBurn); });
    cxgrdDyeBurn->setPopupMenu(menu);

    // The birthday test runs on every row while the box is ticked, over the turn of the year
    // too.
    cdsDyeBurn.OnFilterRecord = [this](TClientDataSet& aRow, bool& aAccept) {
        if (!cbOnlyBirthday->isChecked()) {
            aAccept = true;
            return;
        }
        TField* born = aRow.FindField(u"F_BORNDATE");
        aAccept = born && !born->IsNull() &&
                  DBL::BornInRange(born->AsDateTime().toDateTime().date(), dtpBornStartDate->date(),
                                   dtpBornEndDate->date());
    };

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(u"日期"_s, this));
    bar->addWidget(chkStart);
    bar->addWidget(dtpStartDate);
    bar->addWidget(new QLabel(u"-"_s, this));
    bar->addWidget(chkEnd);
    bar->addWidget(dtpEndDate);
    bar->addWidget(new QLabel(u"店号"_s, this));
    bar->addWidget(cxccbShop);
    bar->addWidget(cbOnlyBirthday);
    bar->addWidget(dtpBornStartDate);
    bar->addWidget(new QLabel(u"到"_s, this));
    bar->addWidget(dtpBornEndDate);
    bar->addWidget(new QLabel(u"之间"_s, this));
    bar->addStretch(1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b :
         {bbtnAdd, bbtnEdit, bbtnDelete, bbtnSearch, bbtnPrint, bbtnSMS, bbtnSetup, bbtnReturn}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    SearchFrame = new TSearchFrame(this);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(bar);
    whole->addLayout(buttons);
    whole->addWidget(SearchFrame);
    whole->addWidget(pnlSetup);
    whole->addWidget(cxgrdDyeBurn, 1);
    resize(1200, 640);

    bbtnAdd->setEnabled(HasRightChar(gPopedomValue, 75));
    bbtnEdit->setEnabled(HasRightChar(gPopedomValue, 77));
    bbtnDelete->setEnabled(HasRightChar(gPopedomValue, 77));
    FillShopCheckCombo(cxccbShop);
    const QDate today = Clock::currentDate();
    dtpStartDate->setDate(today.addDays(-30));
    dtpEndDate->setDate(today);
    chkStart->setChecked(true);
    chkEnd->setChecked(true);
    dtpBornStartDate->setDate(today);
    dtpBornEndDate->setDate(today.addDays(7));
    WorkerQueueQueryWidgets::RestoreGridLayout(*cxgrdDyeBurn, kDyeBurnGrid);

    guardedConnect(bbtnSearch, &QPushButton::clicked, this, &TDyeBurnBrowseForm::bbtnSearchClick);
    guardedConnect(bbtnAdd, &QPushButton::clicked, this, &TDyeBurnBrowseForm::bbtnAddClick);
    guardedConnect(bbtnEdit, &QPushButton::clicked, this, &TDyeBurnBrowseForm::bbtnEditClick);
    guardedConnect(bbtnDelete, &QPushButton::clicked, this, &TDyeBurnBrowseForm::bbtnDeleteClick);
    guardedConnect(bbtnSMS, &QPushButton::clicked, this, &TDyeBurnBrowseForm::bbtnSMSClick);
    connect(bbtnPrint, &QPushButton::clicked, this, [this] {
        if (const auto& preview = windowServices().printPreview)
            preview(*cxgrdDyeBurn);
    });
    connect(bbtnSetup, &QPushButton::clicked, this, [this] { pnlSetup->Open(); });
    connect(bbtnReturn, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbOnlyBirthday, &QCheckBox::toggled, this, &TDyeBurnBrowseForm::cbOnlyBirthdayClick);
    connect(cxgrdDyeBurn->view(), &QTableView::doubleClicked, this, [this] {
        if (bbtnEdit->isEnabled())
            bbtnEditClick();
    });
    load();
    if (const TClientDataSet* conditions = CdsDataSet(&TCdsDSSM::cdsSearchCondition);
        conditions && conditions->Active())
        SearchFrame->SetTable(u"T_DYEBURN"_s, &cdsDyeBurn, *conditions);
}

TDyeBurnBrowseForm::~TDyeBurnBrowseForm() = default;

void TDyeBurnBrowseForm::closeEvent(QCloseEvent* aEvent)
{
    // A condition list left open would float over the next window.
    SearchFrame->dblcSearchCondition->hidePopup();
    TBaseForm::closeEvent(aEvent);
    if (aEvent->isAccepted())
        WorkerQueueQueryWidgets::SaveGridLayout(*cxgrdDyeBurn, kDyeBurnGrid);
}

void TDyeBurnBrowseForm::load()
{
    cdsDyeBurn.SetData(DBL::List(
        chkStart->isChecked() ? dtpStartDate->date().toString(u"yyyy-MM-dd"_s) : u"1900-01-01"_s,
        chkEnd->isChecked() ? dtpEndDate->date().toString(u"yyyy-MM-dd"_s) : u"3000-01-01"_s,
        WorkerQueueQueryWidgets::CheckedShops(cxccbShop)));
    cbOnlyBirthdayClick();
    WorkerQueueQueryWidgets::WidenColumnsToContents(*cxgrdDyeBurn);
}

void TDyeBurnBrowseForm::bbtnSearchClick()
{
    load();
}

void TDyeBurnBrowseForm::cbOnlyBirthdayClick()
{
    cdsDyeBurn.SetFiltered(false);
    cdsDyeBurn.SetFilter(u"1=1"_s);
    cdsDyeBurn.SetFiltered(true);
    cxgrdDyeBurn->model()->refresh();
}

int TDyeBurnBrowseForm::currentAutoID() const
{
    const QString id = ReminderWindowParts::CurrentText(*cxgrdDyeBurn, u"F_AUTOID"_s);
    return id.isEmpty() ? -1 : id.toInt();
}

bool TDyeBurnBrowseForm::SelectCard(int aAutoID)
{
    return ReminderWindowParts::SelectRow(*cxgrdDyeBurn, u"F_AUTOID"_s, QString::number(aAutoID));
}

void TDyeBurnBrowseForm::bbtnAddClick()
{
    TDyeBurnEdiTForm editor(this);
    editor.SetAutoID(-1);
    Editor()(editor);
    load();
    const int rows = cxgrdDyeBurn->model()->rowCount();
    if (rows > 0)
        cxgrdDyeBurn->view()->setCurrentIndex(cxgrdDyeBurn->model()->index(rows - 1, 1));
}

void TDyeBurnBrowseForm::bbtnEditClick()
{
    const int id = currentAutoID();
    if (id < 0)
        return;
    TDyeBurnEdiTForm editor(this);
    editor.SetAutoID(id);
    Editor()(editor);
    load();
    SelectCard(id);
}

void TDyeBurnBrowseForm::bbtnDeleteClick()
{
    const int id = currentAutoID();
    if (id < 0)
        return;
    if (MsgBox(u"您真的要删除吗？"_s, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    QString message;
    if (!DBL::Delete(id, message)) {
        MsgBox(u"删除失败！"_s + message, MB::ICONERROR);
        return;
    }
    load();
}

void TDyeBurnBrowseForm::bbtnSMSClick()
{
    TReminderLogic::SmsSender()(TReminderLogic::Mobiles(cdsDyeBurn).join(u';'), QString(), 2);
}
