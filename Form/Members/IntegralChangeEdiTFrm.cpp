/*
 * Exchanges a member's points for money or gifts, one exchange after another in the same window.
 * The member comes in by typed number or by card through dbeClientIDExit, which keeps cdsClient
 * and m_memberID in step; the gifts gather in m_gifts. bbtnSaveClick checks everything, stores the
 * exchange on the server, writes the card where one is in use, hands the slip to the after-commit
 * road and starts afresh with SetAutoID(-1). A failed save is remembered in m_pending, so that the
 * same exchange tried again goes out under the same number.
 */
#include "IntegralChangeEdiTFrm.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "ExpenseCardDeskLogic.h"
#include "GuardedConnect.h"
#include "ICCard.h"
#include "ICCardLogic.h"
#include "IniFile.h"
#include "InputBox.h"
#include "Kiv.Checkout.AfterCommit.h"
#include "Kiv.Logger.h"
#include "Kiv.MoneyLog.h"
#include "MemberGateway.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "PointsExchange.h"
#include "ServicePhoto.h"
#include "WindowServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QString giftFieldText(TClientDataSet& aDs, const char16_t* aName)
{
    // An inactive or empty dataset, a missing field and a null all give empty text, so callers can
    // read cdsClient even when no member is loaded.
    TField* f = aDs.FindField(QString::fromUtf16(aName));
    return aDs.Active() && !aDs.IsEmpty() && f && !f->IsNull() ? f->AsString().trimmed()
                                                               : QString();
}

Currency giftFieldMoney(TClientDataSet& aDs, const char16_t* aName)
{
    // Gives zero in the cases where giftFieldText gives empty text, so a balance of zero and no
    // member look alike here; showMember tests the dataset itself to tell them apart.
    TField* f = aDs.FindField(QString::fromUtf16(aName));
    return aDs.Active() && !aDs.IsEmpty() && f && !f->IsNull() ? f->AsCurrency() : Currency();
}

QString integralEditIniPath()
{
    // The folder hook goes first and the program's own folder is the fallback. Constructor and
    // destructor both take the path from here, so the print choice is read where it was written.
    const QString folder = windowServices().programFolder ? windowServices().programFolder()
                                                          : TAppInfo::ExecutableFolder();
    return QDir(folder).filePath(u"GridIni/IntegralChangeEditForm.ini"_s);
}

// The slip of a stored exchange, with the gifts the operation carried.
void printExchangeSlip(const TCommittedCheckout& aDone)
{
    QList<TGiftLine> gifts;
    // Reverses the packing at the end of bbtnSaveClick, so the keys must be the same in both
    // places. Points and price travel as text, and text that does not parse counts as zero.
    // Without a "gifts" entry the list is simply empty.
    for (const QVariant& v : aDone.Extra.value(u"gifts"_s).toList()) {
        const QVariantMap g = v.toMap();
        gifts << TGiftLine{g.value(u"id"_s).toString(), g.value(u"name"_s).toString(),
                           Currency::parse(g.value(u"points"_s).toString()).value_or(Currency()),
                           Currency::parse(g.value(u"price"_s).toString()).value_or(Currency()),
                           g.value(u"amount"_s).toInt()};
    }
    // The memos stay empty and the gifts are passed along, unlike the reprint in the browse
    // window, which fills the memos from its row and passes no gifts.
    TIntegralChangeLogic::PrintExchange(aDone.CheckoutID.toInt(), {}, false, &gifts);
}

} // namespace

TIntegralChangeEdiTForm::TIntegralChangeEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"IntegralChangeEdiTForm"_s);
    // Registers the slip printer for the points exchange road before any save can call Run. It is
    // bound to the user interface thread.
    TCheckoutAfterCommit::Install(u"points exchange slip"_s, &printExchangeSlip,
                                  TCheckoutAfterCommit::Thread::UserInterface,
                                  TCheckoutRoad::PointsExchange);
    dbeClientID = new QLineEdit(this);
    dbeClientID->setObjectName(u"dbeClientID"_s);
    dbeClientID->setMaxLength(20);
    bbtnReadCard = new QPushButton(u"读&IC卡"_s, this);
    dbtClientName = new QLabel(this);
    dbtIntegral = new QLabel(this);
    cbChangeMode = new QComboBox(this);
    cbChangeMode->addItems({kPointsForMoney, kPointsForGifts});
    dtpDate = new QDateEdit(Clock::currentDate(), this);
    dtpDate->setDisplayFormat(u"yyyy-MM-dd"_s);
    // The date is shown but cannot be changed; SetAutoID sets it to the current day for each new
    // exchange.
    dtpDate->setEnabled(false);
    dbeIntegral = new QLineEdit(this);
    dbeIntegral->setObjectName(u"dbeIntegral"_s);
    dbeIntegral->setMaxLength(7);
    lblMoney = new QLabel(this);
    dbeRemark = new QLineEdit(this);
    dbeRemark->setMaxLength(250);

    pnlGift = new QWidget(this);
    dblcGift = new QComboBox(pnlGift);
    dblcGift->setObjectName(u"dblcGift"_s);
    dblcGift->setMinimumWidth(260);
    seAmount = new QSpinBox(pnlGift);
    seAmount->setRange(1, 1000);
    seAmount->setValue(1);
    bbtnAddGift = new QPushButton(u"↓"_s, pnlGift);
    bbtnDelGift = new QPushButton(u"-"_s, pnlGift);
    grdSelGift = new QTableWidget(0, 5, pnlGift);
    grdSelGift->setHorizontalHeaderLabels({u"编号"_s, u"礼品"_s, u"数量"_s, u"积分"_s, u"单价"_s});
    grdSelGift->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSelGift->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSelGift->horizontalHeader()->setStretchLastSection(true);
    auto* giftBar = new QHBoxLayout;
    giftBar->addWidget(new QLabel(u"选择礼品"_s, pnlGift));
    giftBar->addWidget(dblcGift, 1);
    giftBar->addWidget(new QLabel(u"数量"_s, pnlGift));
    giftBar->addWidget(seAmount);
    giftBar->addWidget(bbtnAddGift);
    giftBar->addWidget(bbtnDelGift);
    auto* giftLayout = new QVBoxLayout(pnlGift);
    giftLayout->setContentsMargins(0, 0, 0, 0);
    giftLayout->addLayout(giftBar);
    giftLayout->addWidget(grdSelGift, 1);

    auto* form = new QFormLayout;
    auto* cardRow = new QHBoxLayout;
    cardRow->addWidget(dbeClientID, 1);
    cardRow->addWidget(bbtnReadCard);
    form->addRow(u"卡    号"_s, cardRow);
    form->addRow(u"姓    名"_s, dbtClientName);
    form->addRow(u"可用积分"_s, dbtIntegral);
    form->addRow(u"兑换方式"_s, cbChangeMode);
    form->addRow(u"日   期"_s, dtpDate);
    form->addRow(u"使用积分"_s, dbeIntegral);
    form->addRow(u"兑换金额"_s, lblMoney);
    form->addRow(u"备   注"_s, dbeRemark);
    auto* fields = new QWidget(this);
    fields->setLayout(form);
    fields->setMaximumWidth(520);

    chkPrint = new QCheckBox(u"打印单据"_s, this);
    chkPrint->setObjectName(u"chkPrint"_s);
    pnlTip = new QFrame(this);
    auto* tip = new QHBoxLayout(pnlTip);
    tip->addWidget(new QLabel(u"恭喜,保存成功"_s, pnlTip));
    pnlTip->setVisible(false);
    bbtnSave = new QPushButton(u"保存(&S)"_s, this);
    bbtnSave->setObjectName(u"bbtnSave"_s);
    bbtnClose = new QPushButton(u"返回(&R)"_s, this);
    bbtnDesign = new QPushButton(u"设计单据"_s, this);
    bbtnDesign->setObjectName(u"bbtnDesign"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkPrint);
    buttons->addWidget(bbtnDesign);
    buttons->addWidget(pnlTip);
    buttons->addStretch(1);
    buttons->addWidget(bbtnSave);
    buttons->addWidget(bbtnClose);
    auto* top = new QHBoxLayout;
    top->addWidget(fields, 0, Qt::AlignTop);
    top->addWidget(pnlGift, 1);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top, 1);
    root->addLayout(buttons);
    resize(1000, 560);

    // Opening: the gifts of the venue mode, the card reader's button, the scheme's rate.
    m_venueMode = TIntegralChangeLogic::VenueMode();
    // The gifts are loaded only in venue mode; elsewhere the panel stays hidden and the box empty.
    // Each entry carries F_ID as its data, by which bbtnAddGiftClick finds the row again.
    if (venueMode()) {
        cdsGift.SetData(TIntegralChangeLogic::Gifts());
        for (cdsGift.First(); !cdsGift.Eof(); cdsGift.Next())
            dblcGift->addItem(
                u"%1  %2  %3分"_s.arg(giftFieldText(cdsGift, u"F_NAME"),
                                      giftFieldText(cdsGift, u"F_SHOWID"),
                                      giftFieldMoney(cdsGift, u"F_INTEGRAL").toString()),
                giftFieldText(cdsGift, u"F_ID"));
        // Adding items to an empty box selects the first one; the index -1 undoes that, so that no
        // gift counts as chosen until somebody picks it.
        dblcGift->setCurrentIndex(-1);
    }
    // IsMoneySaveCard steers the window: 0 hides the card button, 1 also locks the number box, and
    // 2 and 3 allow both typing and reading.
    bbtnReadCard->setVisible(gSystemParameter.IsMoneySaveCard != 0);
    // The member card is read, never typed, where the card carries the balance.
    dbeClientID->setEnabled(gSystemParameter.IsMoneySaveCard != 1);
    DefaultDepot = TAppInfo().DefaultDeportID();
    m_scheme = TIntegralChangeLogic::Scheme();
    setWindowTitle(u"积分兑换 "_s + m_scheme.pointsPerYuan.toString() + u"积分换1元!"_s);

    {
        TIniFile ini(integralEditIniPath());
        chkPrint->setChecked(ini.ReadBool(u"IntegralChangeEditForm"_s, u"打印单据"_s, false));
    }
    connect(dbeClientID, &QLineEdit::editingFinished, this, [this] {
        // Leaving the number box for the close button skips the look-up, so a half-typed number
        // does not raise a message while the window is being closed.
        if (!bbtnClose->hasFocus())
            dbeClientIDExit();
        // The desk's camera takes the guest as the card is given.
        ServicePhoto().SendTakeOne();
    });
    // The signal activated comes only from a user's choice, so the mode set by SetAutoID does not
    // run this handler.
    connect(cbChangeMode, &QComboBox::activated, this, [this] {
        cbChangeModeCloseUp();
        ServicePhoto().SendTakeOne();
    });
    // The signal textChanged also fires when showGifts writes the points, so the money shown
    // follows both typing and code.
    connect(dbeIntegral, &QLineEdit::textChanged, this, [this] { showFigures(); });
    guardedConnect(bbtnAddGift, &QPushButton::clicked, this,
                   &TIntegralChangeEdiTForm::bbtnAddGiftClick);
    guardedConnect(bbtnDelGift, &QPushButton::clicked, this,
                   &TIntegralChangeEdiTForm::bbtnDelGiftClick);
    guardedConnect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
    guardedConnect(bbtnReadCard, &QPushButton::clicked, this, [this] { ReadMemberICCard(); });
    connect(bbtnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(bbtnDesign, &QPushButton::clicked, this, [this] {
        ExpenseCardDesk::DesignReceipt(this, u"IntegralChange.fr3"_s, u"积分兑换票据"_s);
    });
    // Needs the widgets, the venue mode and the gifts in place, so it closes the constructor.
    SetAutoID(-1);
}

// The card number's focus-out when the window goes would look the member up in datasets
// already gone.
TIntegralChangeEdiTForm::~TIntegralChangeEdiTForm()
{
    dbeClientID->disconnect(this);
    // A series of snapshots no exchange finished is abandoned.
    ServicePhoto().SendEndNew(0);
    // An exception must not leave a destructor, so a failure to save the print choice is only
    // logged. The folder is created first, as it may not exist yet.
    try {
        QDir().mkpath(QFileInfo(integralEditIniPath()).absolutePath());
        TIniFile ini(integralEditIniPath());
        ini.WriteBool(u"IntegralChangeEditForm"_s, u"打印单据"_s, chkPrint->isChecked());
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"IntegralChangeEdit"_s);
    }
}

bool TIntegralChangeEdiTForm::venueMode() const
{
    return m_venueMode;
}

void TIntegralChangeEdiTForm::SetAutoID(int aAutoID)
{
    m_autoID = aAutoID;
    // Whatever failed before belongs to the former exchange; its number must not pass to the next
    // one.
    m_pending = {};
    // A negative number means a new exchange: mode, points, remark, date and gifts go back to
    // their start, while the member stays for a further exchange.
    if (aAutoID < 0) {
        cbChangeMode->setCurrentText(kPointsForGifts);
        dbeIntegral->clear();
        dbeRemark->clear();
        dtpDate->setDate(Clock::currentDate());
        m_gifts.clear();
        dblcGift->setCurrentIndex(-1);
        seAmount->setValue(1);
    }
    // Comes after the mode has been reset, because the panel's visibility depends on it.
    pnlGift->setVisible(venueMode() && cbChangeMode->currentText() == kPointsForGifts);
    showGifts();
    // Reads the member again, so that after a save the points shown are those left on the server
    // and the next check in bbtnSaveClick compares against them.
    if (!m_memberID.isEmpty())
        cdsClient.SetData(TIntegralChangeLogic::Member(m_memberID));
    showMember();
    if (dbeClientID->isEnabled())
        dbeClientID->setFocus();
}

void TIntegralChangeEdiTForm::showMember()
{
    dbtClientName->setText(giftFieldText(cdsClient, u"F_NAME"));
    dbtIntegral->setText(cdsClient.Active() && !cdsClient.IsEmpty()
                             ? giftFieldMoney(cdsClient, u"F_INTEGRAL").toString()
                             : QString());
}

void TIntegralChangeEdiTForm::showGifts()
{
    // The table is rebuilt from m_gifts each time, row for row. bbtnDelGiftClick relies on this
    // when it uses the table's row as an index into the list.
    grdSelGift->setRowCount(int(m_gifts.size()));
    for (int r = 0; r < m_gifts.size(); ++r) {
        const TGiftLine& g = m_gifts[r];
        const QStringList cells = {g.id, g.name, QString::number(g.amount), g.points.toString(),
                                   g.price.toString(2)};
        for (int c = 0; c < cells.size(); ++c)
            grdSelGift->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // In venue gift mode the points follow from the gifts, so the box is overwritten here and
    // points typed by hand do not survive a change of the list.
    if (venueMode() && cbChangeMode->currentText() == kPointsForGifts)
        dbeIntegral->setText(TIntegralChangeLogic::GiftPoints(m_gifts).toString());
}

void TIntegralChangeEdiTForm::showFigures()
{
    // Clearing first leaves the label blank in gift mode, for text that is not a number and when
    // the scheme yields no figures.
    lblMoney->clear();
    if (cbChangeMode->currentText() != kPointsForMoney)
        return;
    const auto points = Currency::parse(dbeIntegral->text());
    if (!points)
        return;
    // For display only: bbtnSaveClick sends the points as entered, not the figures worked out
    // here.
    if (const auto f = StoredValueExchangeFigures(*points, m_scheme.pointsPerYuan,
                                                  m_scheme.yuanPerPoint, m_scheme.whole))
        lblMoney->setText(
            u"%1 元 (另扣 %2 积分)"_s.arg(f->money.toString(2), f->extraPoints.toString()));
}

bool TIntegralChangeEdiTForm::dbeClientIDExit()
{
    const QString id = dbeClientID->text().trimmed();
    // Every way out keeps one rule: either cdsClient holds the member and m_memberID names him, or
    // the dataset is closed and the id empty. The save depends on it, since it takes the points
    // from one and the member from the other.
    if (id.isEmpty()) {
        cdsClient.Close();
        m_memberID.clear();
        showMember();
        return false;
    }
    cdsClient.SetData(TIntegralChangeLogic::Member(id));
    if (cdsClient.IsEmpty()) {
        cdsClient.Close();
        m_memberID.clear();
        showMember();
        MsgBox(u"您输入的会员不存在，请检查！"_s, MB::ICONINFORMATION);
        dbeClientID->setFocus();
        return false;
    }
    // With this parameter on, the stored word must match the member's id and balance. The balance
    // goes in as text, so its formatting is part of what is checked. A mismatch drops the member
    // as if he had not been found.
    if (gShopWorkerQueueParameter.IsCompelVerificationClinetCanMoney &&
        !CheckVerificationWord(giftFieldText(cdsClient, u"F_ID"),
                               giftFieldMoney(cdsClient, u"F_CANCOSTMONEY").toString(),
                               giftFieldText(cdsClient, u"F_VerificationWord"),
                               VerificationWordKey())) {
        cdsClient.Close();
        m_memberID.clear();
        showMember();
        MsgBox(u"会员余额校验出错,请通知管理员!"_s, MB::ICONINFORMATION);
        return false;
    }
    // Must run before m_memberID is overwritten, as it compares the old id with the new. Looking
    // up the same member again keeps a failed exchange and its number.
    if (m_memberID != giftFieldText(cdsClient, u"F_ID")) {
        m_pending = {}; // another member: another exchange
        m_cardRead = false;
    }
    // The id is taken from the row, not from what was typed.
    m_memberID = giftFieldText(cdsClient, u"F_ID");
    showMember();
    return true;
}

bool TIntegralChangeEdiTForm::cardMode() const
{
    // Mode 1 always works with the card. Mode 3 does so only after a card has been read for the
    // current member, so a typed number is served without one. The other modes never write a card.
    return gSystemParameter.IsMoneySaveCard == 1 ||
           (gSystemParameter.IsMoneySaveCard == 3 && m_cardRead);
}

bool TIntegralChangeEdiTForm::ReadMemberICCard()
{
    IICCardReader& reader = ICCardReader();
    const int mode = gSystemParameter.IsMoneySaveCard;
    // In mode 2 the card supplies only its number. Setting the text does not look the member up;
    // that happens when the box is left, or at the latest in bbtnSaveClick.
    if (mode == 2) {
        QString text;
        if (!reader.ReadAsciiData(text))
            return false;
        dbeClientID->setText(text.trimmed());
        dbeClientID->setFocus();
        return true;
    }
    if (mode != 1 && mode != 3)
        return false;
    // Forgets the former card first, so that a read which fails further down cannot leave its
    // lines for the next save.
    m_cardLines.clear();
    QString text;
    // A card read with the first key but giving fewer than 10 parts is read again with the second.
    // If the first read fails outright, the second is not tried and the error is told at once.
    if (!reader.ReadEncryptAsciiData(text, TIntegralChangeLogic::CardKey(false)) ||
        (text.split(u'\r').size() < 10 &&
         !reader.ReadEncryptAsciiData(text, TIntegralChangeLogic::CardKey(true)))) {
        MsgBox(u"读卡错误,请检查!"_s, MB::ICONINFORMATION);
        if (memberGateway().ICCard)
            memberGateway().ICCard(this);
        return false;
    }
    QStringList lines = text.split(u'\r');
    // Still fewer than 10 parts after both keys: under this setting the plain number is read and
    // the lines are filled from the member's record. The operator must confirm the balance, with
    // No as the default.
    if (lines.size() < 10 && gSystemParameter.IsSaveDataToICCard == 2) {
        // A card that holds only its number: the member record stands for its data.
        QString plain;
        reader.ReadAsciiData(plain);
        lines = QStringList{plain.trimmed()};
        if (!TICCardLogic::OnlyIDToMeneySave(lines)) {
            MsgBox(u"会员不存在,请检查!"_s, MB::ICONINFORMATION);
            return false;
        }
        if (MsgBox(
                u"此卡号["_s + lines.value(0) + u"]在电脑中保存的余额为["_s + lines.value(6) +
                    u"]元,请在原系统核对卡上保存的余额是否相符?\r相符请按[是]继续,不相符则按[否]换卡后再操作"_s,
                MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
            return false;
        // Puts the filled lines back into card text, so that both kinds of card pass through the
        // same CardLines check below.
        text = TICCardLogic::CardText(lines);
    }
    QString message;
    if (!TICCardLogic::CardLines(text, gShopID, lines, message)) {
        MsgBox(message, MB::ICONINFORMATION);
        return false;
    }
    dbeClientID->setText(lines.value(0).trimmed());
    // Called directly because setText does not raise editingFinished. It also clears m_cardRead
    // for a new member, which is why that flag is set only further down.
    if (!dbeClientIDExit())
        return false;
    if (mode == 1) {
        bool rewrite = false;
        // Only mode 1 compares card and member record. A cancel closes the window, as the exchange
        // cannot go on with the two unsettled.
        if (TICCardLogic::SyncCardAndMember(lines, cdsClient, rewrite) == IDCANCEL) {
            close();
            return false;
        }
    }
    // A card of another shop is exchanged here only where that shop's cards are honoured.
    const QString shop = giftFieldText(cdsClient, u"F_SHOPID");
    if (!shop.isEmpty() && shop != gShopID && !TIntegralChangeLogic::ShopHonoursCards(shop)) {
        MsgBox(shop + u"店的卡不能在本店进行此操作！"_s, MB::ICONERROR);
        close();
        return false;
    }
    // Kept only after every check has passed, so a refused card leaves m_cardLines empty and
    // bbtnSaveClick asks for a card where one is required.
    m_cardLines = lines;
    if (mode == 3)
        m_cardRead = true;
    dbeIntegral->setFocus();
    return true;
}

bool TIntegralChangeEdiTForm::writeMemberCard()
{
    // The card takes the server's balance and points after the exchange.
    cdsClient.SetData(TIntegralChangeLogic::Member(m_memberID));
    // Index 18 is written below, so the card must have at least 19 lines.
    if (cdsClient.IsEmpty() || m_cardLines.size() < 19)
        return false;
    QStringList lines = m_cardLines;
    lines[6] = giftFieldMoney(cdsClient, u"F_CANCOSTMONEY").toString();
    lines[18] = giftFieldMoney(cdsClient, u"F_INTEGRAL").toString();
    if (!ICCardReader().WriteEncryptAsciiData(TICCardLogic::CardText(lines),
                                              TIntegralChangeLogic::CardKey(false)))
        return false;
    // The lines now describe an exchange already finished. In mode 1 the next save therefore needs
    // a fresh read; after a failed write they are kept.
    m_cardLines.clear();
    m_cardRead = false;
    return true;
}

void TIntegralChangeEdiTForm::cbChangeModeCloseUp()
{
    const bool gifts = cbChangeMode->currentText() == kPointsForGifts;
    pnlGift->setVisible(venueMode() && gifts);
    // Gifts picked for one mode have no meaning in the other, and the save compares no gift lists,
    // so both the list and the remembered failure are dropped.
    m_gifts.clear();
    m_pending = {};
    showGifts();
    // Called as well because switching to money may leave the points text unchanged, in which case
    // textChanged does not fire.
    showFigures();
}

void TIntegralChangeEdiTForm::bbtnAddGiftClick()
{
    const QString id = dblcGift->currentData().toString();
    if (id.isEmpty())
        return;
    // Name, points and price come from the gift's row, found by its id, not from the label shown
    // in the box.
    for (cdsGift.First(); !cdsGift.Eof(); cdsGift.Next()) {
        if (giftFieldText(cdsGift, u"F_ID") != id)
            continue;
        TIntegralChangeLogic::AddGift(
            m_gifts, {id, giftFieldText(cdsGift, u"F_NAME"), giftFieldMoney(cdsGift, u"F_INTEGRAL"),
                      giftFieldMoney(cdsGift, u"F_PRICE"), seAmount->value()});
        break;
    }
    // The retry test in bbtnSaveClick does not look at the gifts, so each change of the list has
    // to forget the failed exchange; otherwise a different list could go out under its number.
    m_pending = {};
    dblcGift->setCurrentIndex(-1);
    showGifts();
}

void TIntegralChangeEdiTForm::bbtnDelGiftClick()
{
    const int r = grdSelGift->currentRow();
    // The current row is -1 when nothing is selected.
    if (r < 0 || r >= m_gifts.size())
        return;
    m_gifts.removeAt(r);
    m_pending = {};
    showGifts();
}

bool TIntegralChangeEdiTForm::bbtnSaveClick()
{
    bbtnSave->setEnabled(false);
    // Enables the button again on every return below, including the early ones. While it is
    // disabled a second click cannot start another save.
    const auto enable = qScopeGuard([this] { bbtnSave->setEnabled(true); });
    if (m_autoID >= 0)
        return false; // a stored exchange is not changed here
    const bool gifts = cbChangeMode->currentText() == kPointsForGifts;
    // A gift chosen in the box but not yet moved to the list is added now. This has to precede the
    // reading of the points, which showGifts recalculates.
    if (venueMode() && gifts && m_gifts.isEmpty()) {
        if (dblcGift->currentData().toString().isEmpty()) {
            MsgBox(u"您还未添加礼品!"_s, MB::ICONINFORMATION);
            return false;
        }
        bbtnAddGiftClick();
    }
    ServicePhoto().SendTakeOne();
    // The card read must belong to the number in the box: one read for 1001 does not serve once
    // the box says 1002.
    if (cardMode() &&
        (m_cardLines.isEmpty() || m_cardLines.first().trimmed() != dbeClientID->text().trimmed())) {
        MsgBox(u"请先读卡!"_s, MB::ICONINFORMATION);
        return false;
    }
    // Tested before anything is stored, because the card has to be written after the server has
    // taken the exchange. A failure resets the form, so the entries must be made again.
    if (cardMode() && !ICCardReader().CheckCard()) {
        MsgBox(u"检测储值卡错误,保存失败,请检查!"_s, MB::ICONINFORMATION);
        if (memberGateway().ICCard)
            memberGateway().ICCard(this);
        SetAutoID(-1);
        return false;
    }
    // Covers a number that has not been looked up yet, such as one put in the box by a mode 2
    // read.
    if (m_memberID.isEmpty() && !dbeClientIDExit())
        return false;
    const auto points = Currency::parse(dbeIntegral->text());
    // Text that is not a number, zero and negative points all end here.
    if (!points || *points <= Currency()) {
        MsgBox(u"使用积分必须大于零！"_s, MB::ICONINFORMATION);
        dbeIntegral->setFocus();
        return false;
    }
    // Compared with the points from the last look-up: with 500 available, 500 pass and 501 are
    // refused.
    if (*points > giftFieldMoney(cdsClient, u"F_INTEGRAL")) {
        MsgBox(u"您的积分已不够，请检查"_s, MB::ICONINFORMATION);
        return false;
    }
    // The first test passes no password, so a member for whom that matches is not asked. Otherwise
    // one entry is allowed, and cancelling counts as a wrong password. Outside venue mode nobody
    // is asked.
    if (venueMode() && !TIntegralChangeLogic::PasswordMatches(m_memberID, QString())) {
        QString typed;
        if (!InputQuery(u"请输入密码"_s, u"\r输入会员密码"_s, typed, InputBoxOptions::password()) ||
            !TIntegralChangeLogic::PasswordMatches(m_memberID, typed)) {
            MsgBox(u"密码错误！"_s, MB::ICONINFORMATION);
            return false;
        }
    }
    // The same exchange retried keeps its number; anything changed is a new exchange.
    TIntegralChangeLogic::TExchange e;
    e.member = m_memberID;
    e.mode = cbChangeMode->currentText();
    e.points = *points;
    e.remark = dbeRemark->text();
    e.date = TDateTime::fromDate(dtpDate->date());
    e.gifts = gifts ? m_gifts : QList<TGiftLine>();
    e.fromStock = venueMode();
    e.depot = DefaultDepot;
    // After 300 points failed for a member, pressing save again unchanged reuses autoId; with 400
    // points or another remark the comparison fails and e keeps its own. The gifts need no
    // comparison, since every edit of the list clears m_pending.
    if (m_pending.member == e.member && m_pending.mode == e.mode && m_pending.points == e.points &&
        m_pending.remark == e.remark)
        e.autoId = m_pending.autoId;
    const TIntegralChangeLogic::TAnswer a = TIntegralChangeLogic::Save(e);
    if (!a.ok) {
        // Keeps the whole exchange, number included, for the comparison above on the next attempt.
        // The entries stay in the window.
        m_pending = e;
        ServicePhoto().SendEndNew(0);
        MsgBox(a.message, MB::ICONERROR);
        return false;
    }
    m_pending = {};
    // The snapshots get the exchange's number before their series is closed; 1 closes it as
    // finished, where the failure path and the destructor send 0.
    ServicePhoto().SendSetKeyID(QString::number(e.autoId), u"积分兑换"_s);
    ServicePhoto().SendEndNew(1);
    TIntegralChangeLogic::JournalExchange(e.autoId, e.member, false);
    // Runs only once the server has stored the exchange, since the new balance and points are read
    // from there. A failed write is told, but does not undo the exchange or change the answer
    // true.
    if (cardMode() && !writeMemberCard()) {
        // The exchange stands on the server, the ledger; the card is written again later.
        MsgBox(u"写储值卡错误,请检查!"_s, MB::ICONINFORMATION);
        if (memberGateway().ICCard)
            memberGateway().ICCard(this);
    }
    FlashSavedTip(pnlTip, Qt::red, 1000);
    if (chkPrint->isChecked()) {
        // The slip prints once the exchange stands, on the after-commit road, with the
        // gifts as the window listed them.
        TCommittedCheckout done;
        done.Road = TCheckoutRoad::PointsExchange;
        done.CheckoutID = QString::number(e.autoId);
        QVariantList gifts;
        // Packed as plain text and numbers under the keys that printExchangeSlip reads back; a key
        // renamed here must be renamed there. The list comes from e, not from the window.
        for (const TGiftLine& g : std::as_const(e.gifts))
            gifts << QVariantMap{{u"id"_s, g.id},
                                 {u"name"_s, g.name},
                                 {u"points"_s, g.points.toString()},
                                 {u"price"_s, g.price.toString()},
                                 {u"amount"_s, g.amount}};
        done.Extra = {{u"gifts"_s, gifts}};
        TCheckoutAfterCommit::Run(done);
    }
    // Last, because it empties the fields and reads the member's remaining points for the next
    // exchange.
    SetAutoID(-1);
    return true;
}

void TIntegralChangeEdiTForm::keyPressEvent(QKeyEvent* aEvent)
{
    // Enter steps to the next field like Tab. The key is consumed here, so it does not reach the
    // base window, where Enter could press a default button.
    if (aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    TBaseForm::keyPressEvent(aEvent);
}
