#include "FastInputTicketFrm.h"
#include "InputTicketLogic.h"

#include "GuardedConnect.h"
#include "IniSetting.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace fast_input_ticket_frm {

constexpr IniSetting<IniKind::Integer> kLastPage{u"GridIni/FastInputTicketForm.ini",
                                                 u"TFastInputTicketForm", u"PageIndex", 0};

QString fifFolder()
{
    return stationFolder() + u'/';
}

QLabel* fifValue(QWidget* aParent, const QFont& aFont)
{
    auto* l = new QLabel(aParent);
    l->setFont(aFont);
    l->setMinimumWidth(240);
    return l;
}

QStandardItem* fifCell(const QString& aText)
{
    auto* item = new QStandardItem(aText);
    item->setEditable(false);
    return item;
}

} // namespace fast_input_ticket_frm

using namespace fast_input_ticket_frm;

TFastInputTicketForm::TFastInputTicketForm(TFastInputTicketRequest aRequest, QWidget* parent)
    : TBaseForm(parent), m_logic(std::move(aRequest))
{
    setObjectName(u"FastInputTicketForm"_s);
    setWindowTitle(u"录入消费券"_s);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    pgcTicket = new QTabWidget(this);
    pgcTicket->setObjectName(u"pgcTicket"_s);
    pgcTicket->addTab(buildTypePage(), u"系统券"_s);
    pgcTicket->addTab(buildNumberPage(), u"系统核券"_s);
    tsKouBei = buildOnlinePage(pgKouBei);
    tsMeiTuan = buildOnlinePage(pgMeiTuan);
    tsKiv = buildOnlinePage(pgKiv);
    pgcTicket->addTab(tsKouBei, u"口碑券"_s);
    pgcTicket->addTab(tsMeiTuan, u"美团"_s);
    pgcTicket->addTab(tsKiv, u"岚朔券"_s);

    m_couponModel = new QStandardItemModel(0, 4, this);
    m_couponModel->setHorizontalHeaderLabels({u"券号"_s, u"券类型"_s, u"金额"_s, u"备注"_s});
    grdTicket = new QTableView(this);
    grdTicket->setObjectName(u"grdTicket"_s);
    grdTicket->setModel(m_couponModel);
    grdTicket->setFocusPolicy(Qt::NoFocus);
    grdTicket->verticalHeader()->hide();
    grdTicket->horizontalHeader()->setStretchLastSection(true);
    grdTicket->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTicket->setColumnWidth(0, 180);
    grdTicket->setColumnWidth(1, 160);

    btnSave = new QPushButton(u"保存(&S)"_s, this);
    btnSave->setObjectName(u"btnSave"_s);
    btnCancel = new QPushButton(u"取消(&R)"_s, this);
    btnCancel->setObjectName(u"btnCancel"_s);
    for (QPushButton* b : {btnSave, btnCancel}) {
        b->setMinimumSize(110, 36);
        b->setAutoDefault(false);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pgcTicket);
    layout->addWidget(new QLabel(u"本项目的消费券:"_s, this));
    layout->addWidget(grdTicket, 1);
    layout->addLayout(buttons);
    resize(720, 520);

    m_logic.Open(fifFolder());
    const TShopWorkerQueueParameter& p = gShopWorkerQueueParameter;
    pgcTicket->setTabVisible(pgKouBei, !p.KivPayExtendedAliStoreId.isEmpty());
    pgcTicket->setTabVisible(pgMeiTuan, !p.MeiTuanTicketTypeId.isEmpty() ||
                                            p.OnlineDestineTenantCode.isEmpty());
    pgcTicket->setTabVisible(pgKiv,
                             !p.KivTicketTypeId.isEmpty() || p.OnlineDestineTenantCode.isEmpty());
    fillTypes();
    fillCoupons();
    if (!m_logic.OldTicketType().isEmpty()) {
        cbbType->setCurrentIndex(cbbType->findData(m_logic.OldTicketType()));
        edtAmount->setText(QString::number(m_logic.OldAmount()));
    }
    const int last = kLastPage.read(fifFolder());
    if (last >= 0 && last < pgcTicket->count() && pgcTicket->isTabVisible(last))
        pgcTicket->setCurrentIndex(last);
    m_page = TPage(pgcTicket->currentIndex());

    guardedConnect(pgcTicket, &QTabWidget::currentChanged, this, [this](int aIndex) {
        if (TPage(aIndex) == m_page)
            return;
        const TPage wanted = TPage(aIndex);
        const QSignalBlocker block(pgcTicket);
        pgcTicket->setCurrentIndex(m_page);
        SetPage(wanted);
    });
    guardedConnect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    guardedConnect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    guardedConnect(edtNumber, &QLineEdit::returnPressed, this, [this] { btnSaveClick(); });
    guardedConnect(edtAmount, &QLineEdit::returnPressed, this, [this] { btnSaveClick(); });
    for (TPage page : {pgKouBei, pgMeiTuan, pgKiv}) {
        QLineEdit* code = codeBox(page);
        guardedConnect(code, &QLineEdit::returnPressed, this, [this] { btnSaveClick(); });
        code->installEventFilter(this);
    }
    for (QPushButton* b : {btnKouBeiQuery, btnMeiTuanQuery, btnKivQuery})
        guardedConnect(b, &QPushButton::clicked, this, [this] { QueryClick(); });
    for (QPushButton* b : {btnKouBeiCancel, btnMeiTuanCancel, btnKivCancel})
        guardedConnect(b, &QPushButton::clicked, this, [this] { CancelClick(); });
}

TFastInputTicketForm::~TFastInputTicketForm()
{
    try {
        kLastPage.write(fifFolder(), int(m_page));
    } catch (...) {
        // A settings file that cannot be written loses only the last page.
    }
}

void TFastInputTicketForm::InstallGateway()
{
    memberGateway().FastInputTicket = [](QWidget* aOwner, TFastInputTicketRequest& aRequest) {
        TFastInputTicketForm window(aRequest, aOwner);
        window.exec();
    };
}

QWidget* TFastInputTicketForm::buildTypePage()
{
    auto* page = new QWidget(this);
    page->setObjectName(u"tsType"_s);
    QFont big = font();
    big.setPixelSize(16);
    cbbType = new QComboBox(page);
    cbbType->setObjectName(u"cbbType"_s);
    cbbType->setFont(big);
    cbbType->setMinimumWidth(260);
    edtAmount = new QLineEdit(page);
    edtAmount->setObjectName(u"edtAmount"_s);
    edtAmount->setFont(big);
    edtAmount->setMaximumWidth(120);
    auto* form = new QFormLayout(page);
    form->addRow(u"券 类 型:"_s, cbbType);
    form->addRow(u"券数量"_s, edtAmount);
    return page;
}

QWidget* TFastInputTicketForm::buildNumberPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(u"tsNumber"_s);
    QFont big = font();
    big.setPixelSize(16);
    edtNumber = new QLineEdit(page);
    edtNumber->setObjectName(u"edtNumber"_s);
    edtNumber->setFont(big);
    edtNumber->setMaxLength(50);
    edtNumber->setMinimumWidth(260);
    auto* form = new QFormLayout(page);
    form->addRow(u"券  号"_s, edtNumber);
    return page;
}

QWidget* TFastInputTicketForm::buildOnlinePage(TPage aPage)
{
    const bool kiv = aPage == pgKiv;
    const QString name = kiv ? u"Kiv"_s : aPage == pgMeiTuan ? u"MeiTuan"_s : u"KouBei"_s;
    auto* page = new QWidget(this);
    page->setObjectName(u"ts"_s + name);
    QFont big = font();
    big.setPixelSize(16);
    auto* code = new QLineEdit(page);
    code->setObjectName(u"edt"_s + name + u"Code"_s);
    code->setFont(big);
    code->setMaxLength(50);
    code->setMinimumWidth(260);
    auto* query = new QPushButton(u"查询"_s, page);
    query->setObjectName(u"btn"_s + name + u"Query"_s);
    auto* cancel = new QPushButton(u"取消"_s, page);
    cancel->setObjectName(u"btn"_s + name + u"Cancel"_s);
    for (QPushButton* b : {query, cancel})
        b->setAutoDefault(false);
    cancel->hide();
    auto* row = new QHBoxLayout;
    row->addWidget(code);
    row->addWidget(query);
    row->addWidget(cancel);
    row->addStretch(1);
    TAnswerLabels& a = kiv ? m_kivAnswer : aPage == pgMeiTuan ? m_meiTuanAnswer : m_kouBeiAnswer;
    a.goods = fifValue(page, big);
    a.money = fifValue(page, big);
    a.bought = fifValue(page, big);
    auto* form = new QFormLayout(page);
    form->addRow(u"券  号"_s, row);
    form->addRow(u"券项目:"_s, a.goods);
    form->addRow(u"券金额:"_s, a.money);
    form->addRow(u"购买金额:"_s, a.bought);
    if (kiv) {
        a.type = fifValue(page, big);
        form->addRow(u"券 类 型:"_s, a.type);
    }
    if (kiv) {
        edtKivCode = code;
        btnKivQuery = query;
        btnKivCancel = cancel;
    } else if (aPage == pgMeiTuan) {
        edtMeiTuanCode = code;
        btnMeiTuanQuery = query;
        btnMeiTuanCancel = cancel;
    } else {
        edtKouBeiCode = code;
        btnKouBeiQuery = query;
        btnKouBeiCancel = cancel;
    }
    return page;
}

void TFastInputTicketForm::fillTypes()
{
    cbbType->clear();
    TClientDataSet& t = m_logic.cdsTicketType();
    if (!t.Active())
        return;
    for (t.First(); !t.Eof(); t.Next())
        cbbType->addItem(TInputTicketLogic::Text(t, u"F_NAME"),
                         TInputTicketLogic::Text(t, u"F_ID"));
}

void TFastInputTicketForm::fillCoupons()
{
    m_couponModel->removeRows(0, m_couponModel->rowCount());
    TClientDataSet walk;
    walk.CloneCursor(&m_logic.cdsTicketEdit(), true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString type = TInputTicketLogic::Text(walk, u"F_TYPE");
        const int at = cbbType->findData(type);
        QString number = TInputTicketLogic::Text(walk, u"F_SNID");
        if (number.isEmpty())
            number = TInputTicketLogic::Text(walk, u"F_ID");
        m_couponModel->appendRow({fifCell(number), fifCell(at >= 0 ? cbbType->itemText(at) : type),
                                  fifCell(TInputTicketLogic::Money(walk, u"F_MONEY").toString()),
                                  fifCell(TInputTicketLogic::Text(walk, u"F_REMARK"))});
    }
}

void TFastInputTicketForm::fillAnswer()
{
    TClientDataSet& a = m_logic.cdsETicket();
    const bool has = a.Active() && !a.IsEmpty();
    for (TAnswerLabels* l : {&m_kouBeiAnswer, &m_meiTuanAnswer, &m_kivAnswer}) {
        l->goods->setText(has ? TInputTicketLogic::Text(a, u"F_GOODSNAME") : QString());
        l->money->setText(has ? TInputTicketLogic::Money(a, u"F_ORIGINMONEY").toString()
                              : QString());
        l->bought->setText(has ? TInputTicketLogic::Money(a, u"F_BUYMONEY").toString() : QString());
        if (l->type)
            l->type->setText(has ? TInputTicketLogic::Text(a, u"F_TYPE") : QString());
    }
}

TVerityECouponType TFastInputTicketForm::sourceOf(TPage aPage) const
{
    return aPage == pgKouBei    ? TVerityECouponType::KouBei
           : aPage == pgMeiTuan ? TVerityECouponType::MeiTuan
                                : TVerityECouponType::KivTicket;
}

QPushButton* TFastInputTicketForm::queryButton(TPage aPage) const
{
    return aPage == pgKouBei ? btnKouBeiQuery : aPage == pgMeiTuan ? btnMeiTuanQuery : btnKivQuery;
}

QPushButton* TFastInputTicketForm::cancelButton(TPage aPage) const
{
    return aPage == pgKouBei    ? btnKouBeiCancel
           : aPage == pgMeiTuan ? btnMeiTuanCancel
                                : btnKivCancel;
}

QLineEdit* TFastInputTicketForm::codeBox(TPage aPage) const
{
    return aPage == pgKouBei ? edtKouBeiCode : aPage == pgMeiTuan ? edtMeiTuanCode : edtKivCode;
}

TFastInputTicketForm::TPage TFastInputTicketForm::Page() const
{
    return m_page;
}

bool TFastInputTicketForm::SetPage(TPage aPage)
{
    if (aPage == m_page)
        return true;
    if (!m_allowChange || !pgcTicket->isTabVisible(aPage))
        return false;
    const TPage wanted = aPage;
    if (aPage == pgKouBei || aPage == pgMeiTuan) {
        const bool kouBei = aPage == pgKouBei;
        const QString type = kouBei ? gShopWorkerQueueParameter.KouBeiTicketTypeId
                                    : gShopWorkerQueueParameter.MeiTuanTicketTypeId;
        if (type.isEmpty() || cbbType->findData(type) < 0) {
            MsgBox(kouBei ? u"系统未设置口碑券~！"_s : u"系统未设置美团券~！"_s, msgBoxCaption(),
                   MB::OK | MB::ICONINFORMATION);
            aPage = pgType;
        }
    }
    m_page = aPage;
    const QSignalBlocker block(pgcTicket);
    pgcTicket->setCurrentIndex(aPage);
    return m_page == wanted;
}

void TFastInputTicketForm::showOnlineCoupon(const QString& aNumber, const QString& aType)
{
    const TShopWorkerQueueParameter& p = gShopWorkerQueueParameter;
    const TPage page = !p.KouBeiTicketTypeId.isEmpty() && aType == p.KouBeiTicketTypeId &&
                               pgcTicket->isTabVisible(pgKouBei)
                           ? pgKouBei
                       : !p.MeiTuanTicketTypeId.isEmpty() && aType == p.MeiTuanTicketTypeId &&
                               pgcTicket->isTabVisible(pgMeiTuan)
                           ? pgMeiTuan
                           : pgKiv;
    m_page = page;
    {
        const QSignalBlocker block(pgcTicket);
        pgcTicket->setCurrentIndex(page);
    }
    QLineEdit* code = codeBox(page);
    code->setText(aNumber);
    code->setEnabled(false);
    queryButton(page)->setEnabled(false);
    cancelButton(page)->show();
    m_allowChange = false;
    m_logic.QueryOnlineCoupon(sourceOf(page), aNumber);
    fillAnswer();
}

void TFastInputTicketForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    QString number;
    QString type;
    if (m_logic.OnlineCoupon(number, type)) {
        showOnlineCoupon(number, type);
        return;
    }
    for (TPage page : {pgKouBei, pgMeiTuan, pgKiv})
        cancelButton(page)->hide();
    const QString system = m_logic.SystemCouponNumber();
    if (!system.isEmpty()) {
        m_page = pgNumber;
        const QSignalBlocker block(pgcTicket);
        pgcTicket->setCurrentIndex(pgNumber);
        for (int i = 0; i < pgcTicket->count(); ++i)
            pgcTicket->setTabVisible(i, i == pgNumber);
        edtNumber->setText(system);
    }
    QTimer::singleShot(0, this, [this] {
        QWidget* entry = m_page == pgType     ? static_cast<QWidget*>(cbbType)
                         : m_page == pgNumber ? edtNumber
                                              : codeBox(m_page);
        if (m_page == pgType && !m_logic.OldTicketType().isEmpty())
            entry = edtAmount;
        if (entry->isEnabled())
            entry->setFocus();
    });
}

void TFastInputTicketForm::closeIfDone(bool aDone)
{
    fillCoupons();
    fillAnswer();
    if (aDone)
        accept();
}

void TFastInputTicketForm::btnSaveClick()
{
    switch (m_page) {
    case pgType: {
        QString count = edtAmount->text();
        const bool done = m_logic.SaveTypeCoupons(cbbType->currentData().toString(), count);
        edtAmount->setText(count);
        if (!done)
            cbbType->setFocus();
        closeIfDone(done);
        return;
    }
    case pgNumber: {
        const bool done = m_logic.VerifySystemCoupon(edtNumber->text());
        if (!done) {
            edtNumber->clear();
            edtNumber->setFocus();
        }
        closeIfDone(done);
        return;
    }
    case pgKouBei:
    case pgMeiTuan:
    case pgKiv: {
        QLineEdit* code = codeBox(m_page);
        if (!code->isEnabled()) {
            accept();
            return;
        }
        closeIfDone(m_logic.VerifyOnlineCoupon(sourceOf(m_page), code->text()));
        return;
    }
    }
}

void TFastInputTicketForm::QueryClick()
{
    if (!isOnline(m_page))
        return;
    const QString code = codeBox(m_page)->text().trimmed();
    if (code.isEmpty())
        return;
    m_logic.QueryOnlineCoupon(sourceOf(m_page), code);
    fillAnswer();
}

bool TFastInputTicketForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::FocusOut && isOnline(m_page) && aWatched == codeBox(m_page)) {
        const auto* out = static_cast<QFocusEvent*>(aEvent);
        QPushButton* query = queryButton(m_page);
        // The query button runs its own query; a window losing the desktop's focus is not
        // the cashier leaving the box.
        const bool toQuery = QApplication::focusWidget() == query;
        if (out->reason() != Qt::ActiveWindowFocusReason && out->reason() != Qt::PopupFocusReason &&
            !toQuery && codeBox(m_page)->isEnabled() && isVisible())
            QueryClick();
    }
    return TBaseForm::eventFilter(aWatched, aEvent);
}

void TFastInputTicketForm::CancelClick()
{
    if (!isOnline(m_page))
        return;
    QLineEdit* code = codeBox(m_page);
    if (!m_logic.CancelECouponTicket(code->text()))
        return;
    m_allowChange = true;
    cancelButton(m_page)->hide();
    code->setEnabled(true);
    code->clear();
    queryButton(m_page)->setEnabled(true);
    code->setFocus();
    fillCoupons();
}
