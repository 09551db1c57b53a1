#include "InputClientProFrm.h"

#include "AppInfo.h"
#include "CardMonitorPro.h"
#include "ClientProFrm.h"
#include "CustomerDisplay.h"
#include "GuardedConnect.h"
#include "InputTimeGoodsProFrm.h"
#include "Kiv.CashBehavior.h"
#include "Kiv.CashPro.CashBase.h"
#include "Kiv.Logger.h"
#include "MemberGateway.h"
#include "MsgCommitFrm.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QString icfText(const TClientDataSet& aRow, QStringView aField)
{
    const TField* f = aRow.Active() && !aRow.IsEmpty() ? aRow.FindField(aField) : nullptr;
    return f && !f->IsNull() ? f->AsString() : QString();
}

Currency icfMoney(const TClientDataSet& aRow, QStringView aField)
{
    const TField* f = aRow.Active() && !aRow.IsEmpty() ? aRow.FindField(aField) : nullptr;
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

} // namespace

TInputClientProForm::TInputClientProForm(QWidget* parent) : TQuorBaseForm(parent)
{
    setObjectName(u"InputClientProForm"_s);
    setWindowTitle(u"会员卡"_s);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QFont big = font();
    big.setPixelSize(18);

    // The left: the QR code for the member to scan.
    auto* left = new QVBoxLayout;
    imgQrCode = new QLabel(this);
    imgQrCode->setObjectName(u"imgQrCode"_s);
    imgQrCode->setFixedSize(220, 220);
    imgQrCode->setAlignment(Qt::AlignCenter);
    imgQrCode->setStyleSheet(u"background: white; border: 1px solid #c0c0c0"_s);
    auto* scanCaption = new QLabel(u"请用微信扫一扫"_s, this);
    scanCaption->setAlignment(Qt::AlignCenter);
    lblHint = new QLabel(u"等待扫码"_s, this);
    lblHint->setObjectName(u"lblHint"_s);
    lblHint->setAlignment(Qt::AlignCenter);
    lblHint->setStyleSheet(u"color: #0060c0"_s);
    left->addWidget(imgQrCode);
    left->addWidget(scanCaption);
    left->addWidget(lblHint);
    left->addStretch();

    // The right: search, the members found, the choices.
    auto* search = new QHBoxLayout;
    edtValue = new QLineEdit(this);
    edtValue->setObjectName(u"edtValue"_s);
    edtValue->setPlaceholderText(u"刷卡或输入卡号/姓名/电话"_s);
    edtValue->setFont(big);
    edtValue->setMinimumHeight(38);
    btnSearch = new QPushButton(u"搜索"_s, this);
    btnSearch->setObjectName(u"btnSearch"_s);
    btnClose = new QPushButton(u"关闭"_s, this);
    btnClose->setObjectName(u"btnClose"_s);
    search->addWidget(edtValue, 1);
    search->addWidget(btnSearch);
    search->addWidget(btnClose);

    grid = new QTableWidget(this);
    grid->setObjectName(u"grid"_s);
    grid->setColumnCount(5);
    grid->setHorizontalHeaderLabels({u"姓名"_s, u"卡号"_s, u"卡类型"_s, u"手机"_s, u"余额"_s});
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setFocusPolicy(Qt::ClickFocus);
    lblCount = new QLabel(u"0条记录"_s, this);
    lblCount->setObjectName(u"lblCount"_s);

    btnSelect = new QPushButton(u"选择会员"_s, this);
    btnSelect->setObjectName(u"btnSelect"_s);
    btnSelectTime = new QPushButton(u"选择次卡会员"_s, this);
    btnSelectTime->setObjectName(u"btnSelectTime"_s);
    btnScan = new QPushButton(u"扫码(F11)"_s, this);
    btnScan->setObjectName(u"btnScan"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblCount);
    buttons->addStretch();
    for (QPushButton* b : {btnSearch, btnClose, btnSelect, btnSelectTime, btnScan}) {
        b->setMinimumSize(96, 36);
        b->setAutoDefault(false);
    }
    buttons->addWidget(btnScan);
    buttons->addWidget(btnSelect);
    buttons->addWidget(btnSelectTime);

    auto* right = new QVBoxLayout;
    right->addLayout(search);
    right->addWidget(grid, 1);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    tmrPayOrder = new QTimer(this);
    tmrPayOrder->setObjectName(u"tmrPayOrder"_s);
    tmrPayOrder->setInterval(1000);
    tmrPayOrder->setSingleShot(true);
    guardedConnect(tmrPayOrder, &QTimer::timeout, this, &TInputClientProForm::PayOrderTick);

    guardedConnect(btnSearch, &QPushButton::clicked, this, [this] { Search(false); });
    guardedConnect(edtValue, &QLineEdit::returnPressed, this, [this] { Search(true); });
    guardedConnect(btnClose, &QPushButton::clicked, this, &TInputClientProForm::reject);
    guardedConnect(btnSelect, &QPushButton::clicked, this, &TInputClientProForm::SelectCurrent);
    guardedConnect(btnSelectTime, &QPushButton::clicked, this,
                   &TInputClientProForm::SelectCurrent);
    guardedConnect(btnScan, &QPushButton::clicked, this, &TInputClientProForm::ScanPayCode);
    guardedConnect(grid, &QTableWidget::cellDoubleClicked, this,
                   &TInputClientProForm::SelectCurrent);
    guardedConnect(grid, &QTableWidget::currentCellChanged, this, [this](int aRow) {
        if (m_clients.Active() && aRow >= 0 && aRow < m_clients.RecordCount())
            m_clients.SetRecNo(aRow + 1);
    });

    FMonitor = new TCardMonitorPro(edtValue, this);
    FMonitor->BeginMonitor(gSystemParameter.ReadCardWaitMillisecond);
    SetIsTime(false);
    lblHint->hide();

    if (TAppInfo(stationFolder() + u'/').GetUseFingerDev() == 1) {
        FIsReadCardByFingerPlate = true;
        // The look-up works without fingers when the templates cannot be read.
        try {
            if (m_finger.FindClientBackGround([this](const QString& aClientID) {
                    runGuarded(u"TInputClientProForm.ReadCardByFingerPlate"_s,
                               [&] { FingerFound(aClientID); });
                }))
                ShowAlert(qakInfo, u"您可以按会员指纹查找会员哟O(∩_∩)O~"_s);
        } catch (const std::exception& e) {
            TKivLogger::LogException(e, u"TInputClientProForm.ReadCardByFingerPlate"_s);
        }
    }
    resize(900, 480);
    edtValue->setFocus();
}

TInputClientProForm::~TInputClientProForm()
{
    stopQr();
    m_finger.EndFingerVerify();
}

void TInputClientProForm::FormClose()
{
    stopQr();
    m_finger.EndFingerVerify();
    TQuorBaseForm::FormClose();
}

void TInputClientProForm::SetIsTime(bool aValue)
{
    FIsTime = aValue;
    btnSelect->setVisible(!aValue);
    btnSelectTime->setVisible(aValue);
}

void TInputClientProForm::SetQrCode(const QString& aValue)
{
    FQrCode = aValue;
    if (aValue.isEmpty()) {
        stopQr();
        return;
    }
    m_qrImage = QImage();
    TCashBase::ShowQrcode(aValue, m_qrImage);
    imgQrCode->setPixmap(QPixmap::fromImage(m_qrImage).scaled(
        imgQrCode->size() - QSize(8, 8), Qt::KeepAspectRatio, Qt::FastTransformation));
    lblHint->setText(u"等待扫码验证"_s);
    lblHint->show();
    if (ICustomerDisplay* display = TCustomerDisplays::Display(TCustomerDisplays::Pro))
        display->ShowQRCode(m_qrImage, QString());
    tmrPayOrder->start();
}

void TInputClientProForm::stopQr()
{
    tmrPayOrder->stop();
    lblHint->hide();
    if (!m_qrImage.isNull()) {
        m_qrImage = QImage();
        if (ICustomerDisplay* display = TCustomerDisplays::Display(TCustomerDisplays::Pro))
            display->HideQRCode();
    }
}

int TInputClientProForm::FindClient(const QString& aText)
{
    FIsReadCard = FMonitor->CheckIsStokeCard();
    FMonitor->Reset();
    const int found = TInputClientProLogic::FindClient(m_clients, aText, CurShopId());
    showClients();
    return found;
}

void TInputClientProForm::Search(bool aByEnter)
{
    const QString text = edtValue->text().trimmed();
    if (text.isEmpty())
        return;
    const int found = FindClient(text);
    if (found == 0) {
        ShowBalloon(edtValue, aByEnter ? u"未找到会员!"_s : u"未找到会员"_s);
    } else if (found == 1) {
        const bool read = FIsReadCard;
        if (applyResult(FIsTime ? SelectTimeClient(QString(), read)
                                : SelectClient(true, read, QString())))
            return;
    }
    edtValue->clear();
    edtValue->setFocus();
}

void TInputClientProForm::SelectCurrent()
{
    if (!m_clients.Active() || m_clients.IsEmpty())
        return;
    applyResult(FIsTime ? SelectTimeClient(QString(), FIsReadCard)
                        : SelectClient(true, FIsReadCard, QString()));
}

bool TInputClientProForm::rightForTyped(bool aAskAuthorization)
{
    const int right =
        TInputClientProLogic::ManualRight(icfText(m_clients, u"F_SHOPID"), CurShopId());
    if (HasRight(right))
        return true;
    if (!aAskAuthorization)
        return false;
    return TCashBehavior::RequestTempAuthorization(
        right, u"刷卡"_s, u"会员卡号:"_s + icfText(m_clients, u"F_ID"), false);
}

void TInputClientProForm::removePlaceholder()
{
    if (!FRemoveClientFunc)
        return;
    TOutClientInfo info;
    info.ClientID = icfText(m_clients, u"F_ID");
    info.PayID = FPayListID;
    FRemoveClientFunc(info);
    FPayListID.clear();
}

int TInputClientProForm::SelectClient(bool aNeedPassword, bool aIsReadCard,
                                      const QString& aOpenID)
{
    using L = TInputClientProLogic;
    const QString clientID = icfText(m_clients, u"F_ID");
    for (;;) {
        if (!aIsReadCard && !FIsReadCard && !rightForTyped(true))
            return L::srNoRight;

        TOutClientInfo info;
        info.ClientID = clientID;
        info.OpenID = aOpenID;
        info.IsReadCard = aIsReadCard;
        info.ClientCanCostMoney = icfMoney(m_clients, u"F_CANCOSTMONEY");
        info.IsTime = false;
        FPayListID = FAddClientFunc ? FAddClientFunc(info) : QString();

        Currency due = FRestNeed;
        Currency paid;
        if (FCheckoutSums)
            FCheckoutSums(due, paid);
        if (paid > due) {
            ShowBalloon(edtValue, L::OverpaidText(paid, due));
            removePlaceholder();
            return L::srStay;
        }
        FRestNeed = due - paid;

        bool again = false;
        if (icfMoney(m_clients, u"F_CANCOSTMONEY") < FRestNeed) {
            const int answer =
                ShowMsgCommitPlain(u"会员余额不足, 请选择操作?"_s, {u"继续操作"_s, u"充值"_s, u"转卡"_s});
            if (answer == 102 || answer == 103) {
                if (answer == 103) {
                    if (!HasRight(117) &&
                        !TCashBehavior::RequestTempAuthorization(
                            117, u"转卡"_s, u"操作员:"_s + gUserName, true)) {
                        removePlaceholder();
                        return L::srNone;
                    }
                    if (const auto& open = memberGateway().CardChange)
                        open(this, clientID);
                } else if (const auto& open = memberGateway().Recharge) {
                    open(this, clientID);
                }
                L::LoadClient(m_clients, clientID);
                showClients();
                if (icfMoney(m_clients, u"F_CANCOSTMONEY") < FRestNeed) {
                    removePlaceholder();
                    again = true;
                }
            } else if (answer != 101) {
                ShowBalloon(edtValue, u"取消操作"_s);
                removePlaceholder();
                return L::srStay;
            }
        }
        if (again)
            continue;

        TClientProForm panel(m_clients, this);
        panel.SetNoNeedPassword(!aNeedPassword);
        panel.SetOpenID(aOpenID);
        panel.SetIsReadCard(aIsReadCard);
        panel.SetRestNeed(FRestNeed);
        const bool shown = isVisible();
        hide();
        const int result = panel.exec();
        if (shown)
            show();
        if (result == 1) {
            FClientInfo = panel.ClientInfo();
            FClientInfo.PayID = FPayListID;
        }
        return result;
    }
}

int TInputClientProForm::SelectTimeClient(const QString& aOpenID, bool aIsReadCard)
{
    using L = TInputClientProLogic;
    if (!aIsReadCard && !FIsReadCard) {
        const int right = L::ManualRight(icfText(m_clients, u"F_SHOPID"), CurShopId());
        // A member of another shop is never lent to a time card by authorisation.
        if (right == 120 ? !HasRight(120) : !rightForTyped(true))
            return L::srNoRight;
    }
    FClientInfo.ClientID = icfText(m_clients, u"F_ID");
    FClientInfo.ClientName = icfText(m_clients, u"F_NAME");
    FClientInfo.OpenID = aOpenID;
    FClientInfo.IsTime = true;
    FClientInfo.ClientCanCostMoney = icfMoney(m_clients, u"F_CANCOSTMONEY");

    TInputTimeGoodsProForm choice(this);
    choice.SetClientID(FClientInfo.ClientID);
    choice.SetCashProTimeGoods(FClientInfo);
    choice.LoadClientTimeGoods();
    if (choice.cdsVMemberByTime().IsEmpty()) {
        ShowBalloon(edtValue, L::NoCountsText(FClientInfo.ClientID, FClientInfo.ClientName,
                                              FClientInfo.GoodsID, FClientInfo.GoodsName));
        return L::srStay;
    }
    const bool shown = isVisible();
    hide();
    const int result = choice.exec();
    if (shown)
        show();
    if (result == 1) {
        FClientInfo = choice.CashProTimeGoods();
        FClientInfo.PayID = FPayListID;
    }
    return result;
}

bool TInputClientProForm::applyResult(int aResult)
{
    using L = TInputClientProLogic;
    switch (aResult) {
    case L::srOK:
        done(1);
        return true;
    case L::srCancelled:
        if (!FIsTime)
            removePlaceholder();
        done(2);
        return true;
    case L::srNoRight:
        ShowAlert(qakWarning, u"您无权手工输入卡号"_s, u"提示"_s);
        clearClients();
        return false;
    default:
        clearClients();
        return false;
    }
}

void TInputClientProForm::PayOrderTick()
{
    tmrPayOrder->stop();
    lblHint->setText(u"等待扫码验证"_s);
    bool closed = false;
    try {
        const QString order = TInputClientProLogic::ScannedPayOrder(
            FPayID, gShopWorkerQueueParameter.CheckCheckoutCodeTime);
        // An order already acted on answers again until the checkout finishes it; it is
        // not selected twice.
        if (!order.isEmpty() && order != m_lastPayOrder) {
            m_lastPayOrder = order;
            const QString client = TInputClientProLogic::ClientOfPayOrder(order);
            if (!client.isEmpty()) {
                lblHint->setText(u"验证成功[%1] 正在加载..."_s.arg(client));
                if (TInputClientProLogic::LoadClient(m_clients, client) == 1) {
                    showClients();
                    closed = applyResult(
                        FIsTime ? SelectTimeClient(icfText(m_clients, u"F_OPENID"), true)
                                : SelectClient(false, true, icfText(m_clients, u"F_OPENID")));
                }
            }
        }
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"TInputClientProForm.tmrPayOrderTimer"_s);
    }
    if (!closed && !FQrCode.isEmpty())
        tmrPayOrder->start();
}

void TInputClientProForm::ScanPayCode()
{
    QString client;
    const auto& scan = memberGateway().ScanPayCode;
    if (!scan || !scan(this, client))
        return;
    if (TInputClientProLogic::LoadClient(m_clients, client) != 1)
        return;
    showClients();
    applyResult(FIsTime ? SelectTimeClient(icfText(m_clients, u"F_OPENID"), true)
                        : SelectClient(false, true, icfText(m_clients, u"F_OPENID")));
}

void TInputClientProForm::FingerFound(const QString& aClientID)
{
    if (TInputClientProLogic::LoadClient(m_clients, aClientID) == 0) {
        showClients();
        ShowBalloon(edtValue, u"未找到会员"_s);
        return;
    }
    showClients();
    applyResult(FIsTime ? SelectTimeClient(QString(), true)
                        : SelectClient(false, true, QString()));
}

void TInputClientProForm::showClients()
{
    grid->setRowCount(0);
    const int count = m_clients.Active() ? m_clients.RecordCount() : 0;
    lblCount->setText(u"%1条记录"_s.arg(count));
    if (count == 0)
        return;
    const int keep = m_clients.RecNo();
    grid->setRowCount(count);
    int row = 0;
    for (m_clients.First(); !m_clients.Eof(); m_clients.Next(), ++row) {
        const QString cells[] = {icfText(m_clients, u"F_NAME"), icfText(m_clients, u"F_ID"),
                                 GetCardTypeNameByID(icfText(m_clients, u"F_CARDTYPEID")),
                                 icfText(m_clients, u"F_MOVETEL"),
                                 icfMoney(m_clients, u"F_CANCOSTMONEY").toString(2)};
        for (int c = 0; c < 5; ++c)
            grid->setItem(row, c, new QTableWidgetItem(cells[c]));
    }
    m_clients.SetRecNo(std::max(1, std::min(keep, count)));
    grid->setCurrentCell(m_clients.RecNo() - 1, 0);
}

void TInputClientProForm::clearClients()
{
    if (m_clients.Active())
        m_clients.Close();
    showClients();
}

void TInputClientProForm::keyPressEvent(QKeyEvent* aEvent)
{
    if (aEvent->key() == Qt::Key_F11) {
        runGuarded(u"TInputClientProForm.btnScan"_s, [this] { ScanPayCode(); });
        return;
    }
    TQuorBaseForm::keyPressEvent(aEvent);
}

int ShowInputClientPro(const QString& aPayID, const QString& aQrCode, TOutClientInfo& aClientInfo,
                       TInputClientProForm::TRemoveClientFunc aRemove,
                       TInputClientProForm::TAddClientFunc aAdd, Currency aRestNeed,
                       TInputClientProForm::TCheckoutSums aSums)
{
    TInputClientProForm form;
    form.SetPayID(aPayID);
    form.SetIsTime(false);
    form.SetRemoveClientFunc(std::move(aRemove));
    form.SetAddClientFunc(std::move(aAdd));
    form.SetCheckoutSums(std::move(aSums));
    form.SetRestNeed(aRestNeed);
    form.SetQrCode(aQrCode);
    const int result = form.exec();
    if (result == 1)
        aClientInfo = form.ClientInfo();
    return result;
}

int ShowInputClientProTime(const QString& aPayID, const QString& aQrCode,
                           TOutClientInfo& aClientInfo)
{
    TInputClientProForm form;
    form.SetPayID(aPayID);
    form.SetIsTime(true);
    form.SetClientInfo(aClientInfo);
    form.SetQrCode(aQrCode);
    const int result = form.exec();
    if (result == 1)
        aClientInfo = form.ClientInfo();
    return result;
}
