#include "BatchCardMangerFrm.h"

#include "CardMangerLogic.h"
#include "CardNumberRun.h"
#include "ICCard.h"
#include "ICardFrm.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "InputBox.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace batch_card_manger_frm {

const QString kSerialLabel = u"序列号"_s;
const QString kWriteLabel = u"写入卡号"_s;
const QString kContinue = u"是否继续发卡？"_s;

QLineEdit* digitsBox(QWidget* aParent, const QString& aName)
{
    auto* e = new QLineEdit(aParent);
    e->setObjectName(aName);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), e));
    return e;
}

bool yes(const QString& aText)
{
    return MsgBox(aText, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) == IDYES;
}

} // namespace batch_card_manger_frm

TBatchCardMangerForm::TBatchCardMangerForm(QWidget* parent) : TBaseForm(parent)
{
    using namespace batch_card_manger_frm;
    setObjectName(u"BatchCardMangerForm"_s);
    setWindowTitle(u"批量发卡"_s);
    SetEnterMovesFocus(true);
    for (const auto& [name, type, size] :
         {std::tuple{u"F_ID", ftString, 20}, std::tuple{u"F_INTERNALCARDID", ftString, 30},
          std::tuple{u"F_DATETIME", ftDateTime, 0}, std::tuple{u"F_TYPE", ftString, 10},
          std::tuple{u"F_STATE", ftString, 10}, std::tuple{u"F_SHOPID", ftString, 10},
          std::tuple{u"F_USERID", ftString, 10}, std::tuple{u"F_ISSucceed", ftInteger, 0}})
        cdsCardManger.AddFieldDef(QString::fromUtf16(name), type, size);
    cdsCardManger.CreateDataSet();
    cdsCardManger.FieldByName(u"F_ISSucceed"_s)->OnGetText = [](TField& f, QString& t, bool) {
        t = f.AsInteger() == 1 ? u"√"_s : QString();
    };

    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* make = new QGroupBox(u"批量新增"_s, this);
    auto* mg = new QGridLayout(make);
    dblcehShop1 = new QComboBox(make);
    dblcehShop1->setObjectName(u"dblcehShop1"_s);
    cbType = new QComboBox(make);
    cbType->setObjectName(u"cbType"_s);
    cbType->addItems({TCardMangerLogic::kIDCard.toString(), TCardMangerLogic::kICCard.toString(),
                      TCardMangerLogic::kM1Card.toString()});
    mg->addWidget(new QLabel(u"店      号"_s, make), 0, 0);
    mg->addWidget(dblcehShop1, 0, 1, 1, 3);
    mg->addWidget(new QLabel(u"卡  材  质"_s, make), 1, 0);
    mg->addWidget(cbType, 1, 1, 1, 3);
    auto* numbers = new QGroupBox(u"卡号"_s, make);
    auto* ng = new QGridLayout(numbers);
    edtFirst = new QLineEdit(numbers);
    edtFirst->setObjectName(u"edtFirst"_s);
    edtFirst->setMaxLength(19);
    edtDigit = digitsBox(numbers, u"edtDigit"_s);
    edtStart = digitsBox(numbers, u"edtStart"_s);
    edtAmount = digitsBox(numbers, u"edtAmount"_s);
    edtNumber1 = digitsBox(numbers, u"edtNumber1"_s);
    edtNumber2 = digitsBox(numbers, u"edtNumber2"_s);
    edtMantissa1 = digitsBox(numbers, u"edtMantissa1"_s);
    edtMantissa2 = digitsBox(numbers, u"edtMantissa2"_s);
    ng->addWidget(new QLabel(u"前    缀"_s, numbers), 0, 0);
    ng->addWidget(edtFirst, 0, 1);
    ng->addWidget(new QLabel(u"长度"_s, numbers), 0, 2);
    ng->addWidget(edtDigit, 0, 3);
    ng->addWidget(new QLabel(u"起始编号"_s, numbers), 1, 0);
    ng->addWidget(edtStart, 1, 1);
    ng->addWidget(new QLabel(u"数量"_s, numbers), 1, 2);
    ng->addWidget(edtAmount, 1, 3);
    ng->addWidget(new QLabel(u"跳过的数字"_s, numbers), 2, 0);
    ng->addWidget(edtNumber1, 2, 1);
    ng->addWidget(edtNumber2, 2, 3);
    ng->addWidget(new QLabel(u"跳过的尾数"_s, numbers), 3, 0);
    ng->addWidget(edtMantissa1, 3, 1);
    ng->addWidget(edtMantissa2, 3, 3);
    auto* note = new QLabel(u"注意: 建议少量多批次新增发卡（每次50张最佳）"_s, numbers);
    note->setWordWrap(true);
    ng->addWidget(note, 4, 0, 1, 4);
    mg->addWidget(numbers, 2, 0, 1, 4);
    btnOk = new QPushButton(u"生成"_s, make);
    btnCanel = new QPushButton(u"取消"_s, make);
    auto* mb = new QHBoxLayout;
    mb->addStretch(1);
    mb->addWidget(btnOk);
    mb->addWidget(btnCanel);
    mg->addLayout(mb, 3, 0, 1, 4);
    left->addWidget(make);

    auto* issue = new QGroupBox(u"发卡"_s, this);
    auto* ig = new QGridLayout(issue);
    edtNowCardID = new QLineEdit(issue);
    edtNowCardID->setObjectName(u"edtNowCardID"_s);
    edtNowCardID->setReadOnly(true);
    lblWriteState = new QLabel(kSerialLabel, issue);
    edtWriteID = new QLineEdit(issue);
    edtWriteID->setObjectName(u"edtWriteID"_s);
    lblPage = new QLabel(u"0/0"_s, issue);
    lblTime = new QPushButton(u"10"_s, issue);
    lblTime->setObjectName(u"lblTime"_s);
    lblTime->setFlat(true);
    lblTime->setFocusPolicy(Qt::NoFocus);
    lblTime->setStyleSheet(u"font-size: 20pt; color: red;"_s);
    chkReadTime = new QCheckBox(u"写卡倒计时"_s, issue);
    btnStartWrite = new QPushButton(u"开始发卡"_s, issue);
    btnPause = new QPushButton(u"停"_s, issue);
    btnPause->setEnabled(false);
    ig->addWidget(new QLabel(u"当前卡号"_s, issue), 0, 0);
    ig->addWidget(edtNowCardID, 0, 1);
    ig->addWidget(lblPage, 0, 2);
    ig->addWidget(lblWriteState, 1, 0);
    ig->addWidget(edtWriteID, 1, 1);
    ig->addWidget(lblTime, 1, 2);
    ig->addWidget(chkReadTime, 2, 0);
    ig->addWidget(btnStartWrite, 2, 1);
    ig->addWidget(btnPause, 2, 2);
    left->addWidget(issue);
    left->addStretch(1);
    root->addLayout(left, 3);

    grdRun = new TDataSetGrid(&cdsCardManger, this);
    grdRun->model()->setColumns({{u"F_ID"_s, u"卡号"_s}, {u"F_ISSucceed"_s, u"发卡成功"_s}});
    grdRun->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"合计:0"_s}});
    grdRun->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRun->view()->setFocusPolicy(Qt::NoFocus);
    root->addWidget(grdRun, 2);
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    resize(900, 560);

    // Opening: the shop, the labels, the stock of the shop.
    CTime = TimeCount = lblTime->text().toInt();
    if (CdsDSSM && CdsDSSM->cdsShop && CdsDSSM->cdsShop->Active()) {
        TClientDataSet walk;
        walk.CloneCursor(CdsDSSM->cdsShop, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            dblcehShop1->addItem(walk.FieldByName(u"F_ID"_s)->AsString());
    }
    if (!gShopID.isEmpty()) {
        if (dblcehShop1->findText(gShopID) < 0)
            dblcehShop1->addItem(gShopID);
        dblcehShop1->setCurrentIndex(dblcehShop1->findText(gShopID));
    } else {
        dblcehShop1->setEnabled(false);
    }
    cbTypeChange();
    TCardMangerLogic::Load(shop());

    guardedConnect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCanel, &QPushButton::clicked, this, &QDialog::reject);
    guardedConnect(btnStartWrite, &QPushButton::clicked, this, [this] { btnStartWriteClick(); });
    guardedConnect(btnPause, &QPushButton::clicked, this, [this] { btnPauseClick(); });
    guardedConnect(lblTime, &QPushButton::clicked, this, [this] { lblTimeClick(); });
    guardedConnect(Timer1, &QTimer::timeout, this, [this] { TimerTick(); });
    guardedConnect(cbType, &QComboBox::currentIndexChanged, this, [this] { cbTypeChange(); });
    edtFirst->setFocus();
}

QString TBatchCardMangerForm::kind() const
{
    return cbType->currentText();
}

QString TBatchCardMangerForm::shop() const
{
    return dblcehShop1->currentText().trimmed();
}

bool TBatchCardMangerForm::visualCards() const
{
    return gShopWorkerQueueParameter.IsUseViewCard;
}

void TBatchCardMangerForm::cbTypeChange()
{
    lblWriteState->setText(kind() == TCardMangerLogic::kICCard
                               ? batch_card_manger_frm::kWriteLabel
                               : batch_card_manger_frm::kSerialLabel);
}

void TBatchCardMangerForm::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        focusWidget() == edtWriteID) {
        runGuarded(u"TBatchCardMangerForm"_s, [this] {
            if (!chkReadTime->isChecked())
                IssueByHand();
        });
        edtWriteID->setFocus();
        return;
    }
    TBaseForm::keyPressEvent(event);
}

void TBatchCardMangerForm::btnOkClick()
{
    cdsCardManger.EmptyDataSet();
    TCardNumberRunInput in;
    in.prefix = edtFirst->text();
    in.length = edtDigit->text();
    in.start = edtStart->text();
    in.count = edtAmount->text();
    in.skipDigits = {edtNumber1->text(), edtNumber2->text()};
    in.skipEndings = {edtMantissa1->text(), edtMantissa2->text()};
    const TCardNumberRun run = CardNumberRun::make(in, TCardMangerLogic::Numbers());
    const TDateTime now = Clock::now();
    cdsCardManger.DisableControls();
    for (const QString& number : run.numbers) {
        cdsCardManger.Append();
        cdsCardManger.FieldByName(u"F_ID"_s)->SetAsString(number);
        if (!shop().isEmpty())
            cdsCardManger.FieldByName(u"F_SHOPID"_s)->SetAsString(shop());
        cdsCardManger.FieldByName(u"F_STATE"_s)->SetAsString(TCardMangerLogic::kNormal.toString());
        if (!kind().isEmpty())
            cdsCardManger.FieldByName(u"F_TYPE"_s)->SetAsString(kind());
        cdsCardManger.FieldByName(u"F_DATETIME"_s)->SetAsDateTime(now);
        cdsCardManger.FieldByName(u"F_USERID"_s)->SetAsString(gUserName);
        cdsCardManger.FieldByName(u"F_ISSucceed"_s)->SetAsInteger(0);
        cdsCardManger.Post();
    }
    cdsCardManger.EnableControls();
    grdRun->model()->refresh();
    if (!run.error.isEmpty()) {
        MsgBox(run.error);
        return;
    }
    lblPage->setText(u"0/"_s + QString::number(cdsCardManger.RecordCount()));
    edtNowCardID->clear();
}

bool TBatchCardMangerForm::moveTo(int aRow)
{
    if (aRow < 1 || aRow > cdsCardManger.RecordCount())
        return false;
    cdsCardManger.SetRecNo(aRow);
    return true;
}

void TBatchCardMangerForm::showCurrent(int aRow)
{
    if (!moveTo(aRow))
        return;
    lblPage->setText(QString::number(aRow) + u'/' + QString::number(cdsCardManger.RecordCount()));
    edtNowCardID->setText(cdsCardManger.FieldByName(u"F_ID"_s)->AsString());
    lblWriteState->setText(kind() == TCardMangerLogic::kIDCard
                               ? batch_card_manger_frm::kSerialLabel
                               : batch_card_manger_frm::kWriteLabel);
    grdRun->view()->selectRow(aRow - 1);
}

void TBatchCardMangerForm::btnStartWriteClick()
{
    if (cdsCardManger.RecordCount() == 0)
        return;
    if (visualCards()) {
        chkReadTime->setChecked(false);
        MsgBox(u"当前店内设置使用可视卡，需要【手工发卡】切换到下一张卡的写卡!"_s);
    }
    // An interrupted run goes on with the cards not yet issued.
    for (cdsCardManger.First(); !cdsCardManger.Eof();) {
        if (cdsCardManger.FieldByName(u"F_ISSucceed"_s)->AsInteger() == 1)
            cdsCardManger.Delete();
        else
            cdsCardManger.Next();
    }
    grdRun->model()->refresh();
    if (cdsCardManger.RecordCount() == 0) {
        lblPage->setText(u"0/0"_s);
        edtNowCardID->clear();
        return;
    }
    showCurrent(1);
    edtWriteID->clear();
    edtWriteID->setFocus();
    if (chkReadTime->isChecked()) {
        aIndex = 1;
        TimeCount = CTime;
        lblTime->setText(QString::number(TimeCount));
        btnPause->setText(u"停"_s);
        btnPause->setEnabled(true);
        Timer1->start();
    } else {
        aIndexByHand = 1;
    }
}

void TBatchCardMangerForm::IssueByHand()
{
    if (!issue(aIndexByHand))
        return;
    ++aIndexByHand;
    if (aIndexByHand <= cdsCardManger.RecordCount())
        showCurrent(aIndexByHand);
    edtWriteID->clear();
    edtWriteID->setFocus();
}

void TBatchCardMangerForm::TimerTick()
{
    if (TimeCount >= 1) {
        --TimeCount;
        lblTime->setText(QString::number(TimeCount));
        if (TimeCount >= 1)
            return;
    }
    Timer1->stop();
    if (!issue(aIndex)) {
        TimeCount = 0;
        btnPause->setEnabled(false);
        return;
    }
    TimeCount = CTime;
    lblTime->setText(QString::number(TimeCount));
    ++aIndex;
    edtWriteID->clear();
    if (aIndex > cdsCardManger.RecordCount()) {
        btnPause->setEnabled(false);
        return;
    }
    showCurrent(aIndex);
    if (kind() == TCardMangerLogic::kIDCard)
        edtWriteID->setFocus();
    Timer1->start();
}

void TBatchCardMangerForm::btnPauseClick()
{
    if (btnPause->text() != u"始"_s) {
        btnPause->setText(u"始"_s);
        Timer1->stop();
    } else {
        btnPause->setText(u"停"_s);
        Timer1->start();
    }
}

void TBatchCardMangerForm::lblTimeClick()
{
    if (Timer1->isActive())
        return;
    InputBoxOptions options = InputBoxOptions::standard();
    options.okText = u"确认"_s;
    options.cancelText = u"取消"_s;
    QString value = QString::number(CTime);
    if (!InputQuery(u"请输入倒计时限 单位(秒)"_s, u"倒计时:"_s, value, options))
        return;
    bool ok = false;
    const int seconds = value.trimmed().toInt(&ok);
    if (!ok || seconds < 1)
        return;
    CTime = TimeCount = seconds;
    lblTime->setText(QString::number(seconds));
}

bool TBatchCardMangerForm::issue(int aRow)
{
    return kind() == TCardMangerLogic::kIDCard ? issueIDCard(aRow) : issueChipCard(aRow);
}

bool TBatchCardMangerForm::issueIDCard(int aRow)
{
    using namespace batch_card_manger_frm;
    if (!moveTo(aRow))
        return false;
    const QString serial = edtWriteID->text().trimmed();
    if (serial.isEmpty()) {
        MsgBox(kind() + u"序列号不能为空！"_s);
        return false;
    }
    const QString number = edtNowCardID->text().trimmed();
    if (TCardMangerLogic::Numbers().contains(number)) {
        MsgBox(kind() + u"["_s + number + u"]已存在！"_s);
        return false;
    }
    if (TCardMangerLogic::HasSerial(serial))
        return yes(u"该卡号序列号已存在，是否跳过该卡号继续发卡？"_s);
    return saveCard(aRow, serial);
}

bool TBatchCardMangerForm::issueChipCard(int aRow)
{
    using namespace batch_card_manger_frm;
    if (!moveTo(aRow))
        return false;
    const QString number = cdsCardManger.FieldByName(u"F_ID"_s)->AsString();
    TICardOperation card;
    edtWriteID->setText(kind() == TCardMangerLogic::kM1Card ? card->ShowCardSNR() : number);
    if (!card->CheckCard()) {
        MsgBox(u"未检测到"_s + kind() + u"或IC卡设置中配置不正确！"_s);
        return false;
    }
    QString content;
    if (card->ReadAsciiData(content) && TCardMangerLogic::CheckInternalCardID(content)) {
        MsgBox((visualCards() ? u"可视卡"_s : kind()) + u"内已存在卡号["_s + content +
               u"],请检查!"_s);
        return true;
    }
    if (!visualCards()) {
        QString member;
        if (card->ReadEncryptAsciiData(member, TCardMangerLogic::CardKey()) &&
            !member.trimmed().isEmpty() && !yes(u"该卡内已有会员数据，要覆盖吗？"_s))
            return false;
    }
    if (!card->WriteAsciiData(number)) {
        const bool goOn = yes(visualCards() ? u"写可视卡出错,请检查可视卡设备是否正常!是否继续？"_s
                                            : u"写"_s + kind() + u"出错,请检查"_s + kind() +
                                                  u"设备是否正常!是否继续？"_s);
        if (visualCards())
            EjectVisualCard();
        return goOn;
    }
    if (visualCards())
        EjectVisualCard();
    if (TCardMangerLogic::Numbers().contains(number))
        return yes(u"该卡号已存在，是否跳过该卡号继续发卡？"_s);
    return saveCard(aRow,
                    kind() == TCardMangerLogic::kM1Card ? edtWriteID->text().trimmed() : QString());
}

bool TBatchCardMangerForm::saveCard(int aRow, const QString& aSerial)
{
    using namespace batch_card_manger_frm;
    TClientDataSet* stock = TCardMangerLogic::Stock();
    if (!stock || !moveTo(aRow))
        return false;
    const QString number = cdsCardManger.FieldByName(u"F_ID"_s)->AsString();
    stock->Append();
    stock->FieldByName(u"F_ID"_s)->SetAsString(number);
    stock->FieldByName(u"F_DATETIME"_s)->SetAsDateTime(Clock::now());
    for (const QString& f : {u"F_TYPE"_s, u"F_STATE"_s, u"F_SHOPID"_s, u"F_USERID"_s})
        if (!cdsCardManger.FieldByName(f)->IsNull())
            stock->FieldByName(f)->SetAsString(cdsCardManger.FieldByName(f)->AsString());
    if (!aSerial.isEmpty())
        stock->FieldByName(u"F_INTERNALCARDID"_s)->SetAsString(aSerial);
    stock->Post();
    QString message;
    if (TCardMangerLogic::Save(message)) {
        cdsCardManger.Edit();
        cdsCardManger.FieldByName(u"F_ISSucceed"_s)->SetAsInteger(1);
        cdsCardManger.Post();
        grdRun->model()->refresh();
        return true;
    }
    // A row the server refused would fail every later save of the run with it: it leaves
    // the pending stock, and the number stays unissued for the next "开始发卡".
    if (stock->Locate(u"F_ID"_s, OleVariant(number)) && stock->UpdateStatus() == usInserted)
        stock->Delete();
    // Another station took the number meanwhile.
    if (TCardMangerLogic::NumberStored(number))
        return yes(u"该卡号已存在，是否跳过该卡号继续发卡？"_s);
    return yes(u"有错误产生，请检查！"_s + message + kContinue);
}
