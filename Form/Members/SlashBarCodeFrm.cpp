/*
 * Runs one pay-code scan from input to accepted dialog. Enter or the button starts btnCheckClick,
 * which clears the earlier result, has TSlashBarCodeLogic::Lookup do the query and acts on its
 * outcome: a red notice, a message box, or the member stored and the dialog accepted. Each of the
 * three outcomes empties the input and gives it the focus again.
 */
#include "SlashBarCodeFrm.h"

#include "GuardedConnect.h"
#include "Kiv.Message.Alert.h"
#include "MessageBox.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TSlashBarCodeForm::TSlashBarCodeForm(QWidget* parent)
    : QDialog(parent), Settings(TSlashBarCodeLogic::TSettings::OfShop())
{
    setObjectName(u"SlashBarCodeForm"_s);
    setWindowTitle(u"请扫客人二维码/条码"_s);
    auto* root = new QVBoxLayout(this);
    // A dialog of its own size, wherever it is shown.
    root->setSizeConstraint(QLayout::SetFixedSize);
    auto* row = new QHBoxLayout;
    edtBarCode = new QLineEdit(this);
    edtBarCode->setObjectName(u"edtBarCode"_s);
    edtBarCode->setPlaceholderText(u"请扫二维码/条码"_s);
    edtBarCode->setToolTip(u"请扫二维码/条码"_s);
    edtBarCode->setMinimumWidth(300);
    QFont big = edtBarCode->font();
    big.setPointSize(big.pointSize() + 4);
    edtBarCode->setFont(big);
    btnCheck = new QPushButton(u"验证"_s, this);
    row->addWidget(edtBarCode, 1);
    row->addWidget(btnCheck);
    root->addLayout(row);
    pbWait = new QProgressBar(this);
    // A range of 0 to 0 makes the bar show a moving busy mark, as the look-up reports no progress.
    pbWait->setRange(0, 0);
    pbWait->setTextVisible(false);
    pbWait->setFixedHeight(8);
    pbWait->hide();
    root->addWidget(pbWait);
    pnlNotice = new QFrame(this);
    auto* noticeRow = new QHBoxLayout(pnlNotice);
    noticeRow->setContentsMargins(0, 0, 0, 0);
    lblNotice = new QLabel(pnlNotice);
    noticeRow->addWidget(lblNotice);
    pnlNotice->hide();
    root->addWidget(pnlNotice);
    m_noticeTimer = new QTimer(this);
    m_noticeTimer->setSingleShot(true);
    connect(m_noticeTimer, &QTimer::timeout, pnlNotice, &QWidget::hide);
    gbClient = new QGroupBox(u"会员信息"_s, this);
    auto* grid = new QGridLayout(gbClient);
    // Each field takes two grid columns, caption then value: aColumn 1 puts the caption in column
    // 2 and the value in column 3.
    const auto field = [&](int aRow, int aColumn, const QString& aCaption) {
        grid->addWidget(new QLabel(aCaption, gbClient), aRow, aColumn * 2);
        auto* value = new QLabel(gbClient);
        value->setMinimumWidth(110);
        grid->addWidget(value, aRow, aColumn * 2 + 1);
        return value;
    };
    lblName = field(0, 0, u"姓名"_s);
    lblID = field(0, 1, u"卡号"_s);
    lblSex = field(1, 0, u"性别"_s);
    lblMoveTel = field(1, 1, u"手机"_s);
    lblMoney = field(2, 0, u"余额"_s);
    lblCardType = field(2, 1, u"卡类型"_s);
    root->addWidget(gbClient);
    guardedConnect(btnCheck, &QPushButton::clicked, this, [this] { btnCheckClick(); });
    // Enter goes through the button's click, so it takes the same guarded path as the mouse.
    connect(edtBarCode, &QLineEdit::returnPressed, btnCheck, &QPushButton::click);
    edtBarCode->setFocus();
}

QString TSlashBarCodeForm::Notice() const
{
    // isVisible() is also false while the dialog itself is hidden, so the notice reads as empty
    // then, even if the panel was not hidden itself.
    return pnlNotice->isVisible() ? lblNotice->text() : QString();
}

void TSlashBarCodeForm::again()
{
    pbWait->hide();
    edtBarCode->clear();
    edtBarCode->setFocus();
}

bool TSlashBarCodeForm::btnCheckClick()
{
    const QString code = edtBarCode->text().trimmed();
    if (code.isEmpty())
        return false;
    pnlNotice->hide();
    pbWait->show();
    // Lets the bar be painted before Lookup, which returns only when the result is in.
    QApplication::processEvents();
    // Emptied first, so after a failed look-up the caller cannot read the card of an earlier one.
    FClientID.clear();
    FShoppingCodeJson.clear();
    const TSlashBarCodeLogic::TResult r = TSlashBarCodeLogic::Lookup(Settings, code);
    switch (r.Outcome) {
    case TSlashBarCodeLogic::TOutcome::NoMember:
        lblNotice->setText(kNoMember.toString());
        lblNotice->setStyleSheet(u"color: red; font-weight: bold;"_s);
        // Two seconds in red, while the cashier can scan again at once.
        pnlNotice->show();
        // Starting a running timer again restarts it, so a second notice gets its full two
        // seconds.
        m_noticeTimer->start(2000);
        again();
        return false;
    case TSlashBarCodeLogic::TOutcome::Refused:
        // Done before the box opens, so the bar is gone and the refused code is cleared while the
        // message is up.
        again();
        MsgBox(r.Message, MB::ICONINFORMATION);
        return false;
    case TSlashBarCodeLogic::TOutcome::Found:
        break;
    }
    cdsClient.SetData(r.Member);
    FClientID = r.ClientID;
    FShoppingCodeJson = r.ShoppingCodeJson;
    showMember();
    QApplication::processEvents();
    GetAlertManager()->Show(u"提示"_s, u"付款码确认成功, 卡号:"_s + FClientID);
    again();
    accept();
    return true;
}

void TSlashBarCodeForm::showMember()
{
    const auto text = [this](const char16_t* aField) {
        // An inactive dataset, a missing field and a null all give an empty label.
        const TField* f = cdsClient.Active() ? cdsClient.FindField(aField) : nullptr;
        return f && !f->IsNull() ? f->AsString() : QString();
    };
    lblName->setText(text(u"F_NAME"));
    lblID->setText(text(u"F_ID"));
    lblSex->setText(text(u"F_SEX"));
    lblMoveTel->setText(text(u"F_MOVETEL"));
    lblMoney->setText(text(u"F_CANCOSTMONEY"));
    lblCardType->setText(text(u"F_CARDTYPENAME"));
}
