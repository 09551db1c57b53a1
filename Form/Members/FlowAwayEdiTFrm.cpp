#include "FlowAwayEdiTFrm.h"

#include "FlowAwayLogic.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "Rights.h"
#include "StationSetupGateway.h"
#include "datamodules/BaseDSSMUnt.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

TFlowAwayEdiTForm::TFlowAwayEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"FlowAwayEdiTForm"_s);
    setWindowTitle(u"客户流失编辑"_s);
    dblcShop = new QComboBox(this);
    FillShopIDChoices(*dblcShop);
    dblcShop->setEnabled(!gShopID.isEmpty() && HasRight(113));
    dbdtpDate = new QDateEdit(this);
    dbdtpDate->setDisplayFormat(u"yyyy-MM-dd"_s);
    dbdtpDate->setCalendarPopup(true);
    dbdtpTime = new QTimeEdit(this);
    dbdtpTime->setDisplayFormat(u"hh:mm:ss"_s);
    // Persons are never negative.
    dbedtAmount = new QSpinBox(this);
    dbedtAmount->setObjectName(u"dbedtAmount"_s);
    dbedtAmount->setRange(0, 999999);
    dblcFlowAwayType = new QComboBox(this);
    btnAddFlowawayType = new QPushButton(u"+"_s, this);
    btnAddFlowawayType->setFixedWidth(32);
    dbedtRemark = new QLineEdit(this);
    dbedtRemark->setMaxLength(200);
    btnEnter = new QPushButton(u"确 定"_s, this);
    bbtnClose = new QPushButton(u"取消"_s, this);
    for (QPushButton* b : {btnAddFlowawayType, btnEnter, bbtnClose})
        b->setAutoDefault(false);
    pnlSaved = new QFrame(this);
    auto* savedRow = new QHBoxLayout(pnlSaved);
    savedRow->addWidget(new QLabel(u"恭喜,保存成功"_s, pnlSaved));
    pnlSaved->hide();

    auto* reasons = new QHBoxLayout;
    reasons->addWidget(dblcFlowAwayType, 1);
    reasons->addWidget(btnAddFlowawayType);
    auto* form = new QFormLayout;
    form->addRow(u"店号"_s, dblcShop);
    form->addRow(u"日期"_s, dbdtpDate);
    form->addRow(u"时间"_s, dbdtpTime);
    form->addRow(u"人数"_s, dbedtAmount);
    form->addRow(u"流失原因"_s, reasons);
    form->addRow(u"备注"_s, dbedtRemark);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlSaved);
    buttons->addStretch(1);
    buttons->addWidget(btnEnter);
    buttons->addWidget(bbtnClose);
    auto* root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addStretch(1);
    root->addLayout(buttons);
    resize(420, 300);
    fillReasons();

    guardedConnect(btnEnter, &QPushButton::clicked, this, [this] { btnEnterClick(); });
    guardedConnect(btnAddFlowawayType, &QPushButton::clicked, this,
                   &TFlowAwayEdiTForm::btnAddFlowawayTypeClick);
    connect(bbtnClose, &QPushButton::clicked, this, &QWidget::close);
}

void TFlowAwayEdiTForm::fillReasons()
{
    const QString chosen = dblcFlowAwayType->currentData().toString();
    dblcFlowAwayType->clear();
    dblcFlowAwayType->addItem(QString(), QString());
    if (BaseDSSM && BaseDSSM->cdsT_FLOWAWAYTYPE && BaseDSSM->cdsT_FLOWAWAYTYPE->Active()) {
        TClientDataSet walk;
        walk.CloneCursor(BaseDSSM->cdsT_FLOWAWAYTYPE, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            dblcFlowAwayType->addItem(walk.FieldByName(u"F_NAME"_s)->AsString(),
                                      walk.FieldByName(u"F_ID"_s)->AsString());
    }
    dblcFlowAwayType->setCurrentIndex(std::max(0, dblcFlowAwayType->findData(chosen)));
}

void TFlowAwayEdiTForm::SetAutoID(const QString& aAutoID)
{
    m_autoID = aAutoID;
    cdsFlowAway.SetData(TFlowAwayLogic::Record(aAutoID));
    if (aAutoID == u"-1"_s)
        appendNew();
    showRecord();
}

void TFlowAwayEdiTForm::appendNew()
{
    const QDateTime now = Clock::currentDateTime();
    cdsFlowAway.Append();
    cdsFlowAway.FieldByName(u"F_ID")->SetAsString(QString::number(m_nextKey++));
    if (!gShopID.isEmpty())
        cdsFlowAway.FieldByName(u"F_SHOPID")->SetAsString(gShopID);
    cdsFlowAway.FieldByName(u"F_DATE")->SetAsDateTime(TDateTime::fromDateTime(now.date(), QTime()));
    cdsFlowAway.FieldByName(u"F_TIME")->SetAsDateTime(
        TDateTime::fromDateTime(QDate(1899, 12, 30), now.time()));
    cdsFlowAway.FieldByName(u"F_AMOUNT")->SetAsInteger(0);
    cdsFlowAway.Post();
    dbedtAmount->setFocus();
}

void TFlowAwayEdiTForm::showRecord()
{
    if (cdsFlowAway.IsEmpty())
        return;
    const QString shop = cdsFlowAway.FieldByName(u"F_SHOPID")->AsString();
    if (dblcShop->findText(shop) < 0 && !shop.isEmpty())
        dblcShop->addItem(shop);
    dblcShop->setCurrentText(shop);
    dbdtpDate->setDate(cdsFlowAway.FieldByName(u"F_DATE")->AsDateTime().toDateTime().date());
    dbdtpTime->setTime(cdsFlowAway.FieldByName(u"F_TIME")->AsDateTime().toDateTime().time());
    dbedtAmount->setValue(std::max(0, cdsFlowAway.FieldByName(u"F_AMOUNT")->AsInteger()));
    dblcFlowAwayType->setCurrentIndex(std::max(
        0, dblcFlowAwayType->findData(cdsFlowAway.FieldByName(u"F_FLOWAWAYTYPEID")->AsString())));
    dbedtRemark->setText(cdsFlowAway.FieldByName(u"F_REMARK")->AsString());
}

void TFlowAwayEdiTForm::postControls()
{
    auto setText = [this](const char16_t* aField, const QString& aValue) {
        TField* f = cdsFlowAway.FieldByName(QString::fromUtf16(aField));
        if (f->AsString() != aValue) {
            if (aValue.isEmpty())
                f->Clear();
            else
                f->SetAsString(aValue);
        }
    };
    cdsFlowAway.Edit();
    setText(u"F_SHOPID", dblcShop->currentText());
    const QDate date = dbdtpDate->date();
    if (cdsFlowAway.FieldByName(u"F_DATE")->AsDateTime().toDateTime().date() != date)
        cdsFlowAway.FieldByName(u"F_DATE")->SetAsDateTime(TDateTime::fromDateTime(date, QTime()));
    const QTime time = dbdtpTime->time();
    if (cdsFlowAway.FieldByName(u"F_TIME")->AsDateTime().toDateTime().time() != time)
        cdsFlowAway.FieldByName(u"F_TIME")->SetAsDateTime(
            TDateTime::fromDateTime(QDate(1899, 12, 30), time));
    if (cdsFlowAway.FieldByName(u"F_AMOUNT")->AsInteger() != dbedtAmount->value())
        cdsFlowAway.FieldByName(u"F_AMOUNT")->SetAsInteger(dbedtAmount->value());
    setText(u"F_FLOWAWAYTYPEID", dblcFlowAwayType->currentData().toString());
    setText(u"F_REMARK", dbedtRemark->text());
    cdsFlowAway.Post();
}

bool TFlowAwayEdiTForm::btnEnterClick()
{
    if (cdsFlowAway.IsEmpty())
        return false;
    postControls();
    if (cdsFlowAway.FieldByName(u"F_AMOUNT")->AsInteger() == 0 &&
        MsgBox(u"你确定要存入数量为0的记录吗?"_s, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) !=
            IDYES)
        return false;
    // The record as it will be stored, its key issued by the save.
    const bool adding = m_autoID == u"-1"_s;
    QString message;
    if (!TFlowAwayLogic::Save(cdsFlowAway, message)) {
        MsgBox(u"保存失败:"_s + message, MB::ICONERROR);
        return false;
    }
    FlashSavedTip(pnlSaved, Qt::red, 1000);
    if (!adding)
        m_autoID = cdsFlowAway.FieldByName(u"F_ID")->AsString();
    SetAutoID(m_autoID);
    return true;
}

void TFlowAwayEdiTForm::btnAddFlowawayTypeClick()
{
    if (!CheckRightShowMessage(7))
        return;
    // The churn reasons are a base table: the base-data window edits them, and the server
    // reads them again afterwards.
    if (!TStationSetupGateway::OpenBaseInfo(this, T_FLOWAWAYTYPE, u"客户流失类型"_s))
        return;
    TFlowAwayLogic::ReloadReasons();
    fillReasons();
}

void TFlowAwayEdiTForm::keyPressEvent(QKeyEvent* aEvent)
{
    if (aEvent->key() == Qt::Key_Escape && dbedtAmount->isEnabled()) {
        dbedtAmount->setFocus();
        return;
    }
    if (aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    TBaseForm::keyPressEvent(aEvent);
}
