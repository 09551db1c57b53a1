#include "RoomTileActions.h"
#include "BoardReminders.h"
#include "StateHintFrm.h"

#include "RoomStateWithFilterFrm.h"
#include "RoomTileDispatch.h"
#include "RoomTileStates.h"
#include "TileList.h"

#include "AppInfo.h"
#include "CashPro/CashProFrm.h"
#include "CashPro/CheckoutGateway.h"
#include "FormRegistry.h"
#include "GuardedConnect.h"
#include "HandBrandSwitchRoutines.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/ReceiveRuleClient.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopeGuard>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QRadioButton>
#include <QTimer>

#include <stdexcept>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Switches the board's refresh timer off for one action and gives it back its
// auto-refresh state when the action ends, however it ends.
class TRtaTimerPause
{
public:
    TRtaTimerPause(QTimer* aTimer, const bool& aAutoRefresh)
        : m_timer(aTimer), m_autoRefresh(aAutoRefresh)
    {
        m_timer->stop();
    }
    ~TRtaTimerPause()
    {
        if (m_autoRefresh)
            m_timer->start();
        else
            m_timer->stop();
    }
    TRtaTimerPause(const TRtaTimerPause&) = delete;
    TRtaTimerPause& operator=(const TRtaTimerPause&) = delete;

private:
    QTimer* m_timer;
    const bool& m_autoRefresh;
};

struct TRtaItem
{
    const char16_t* name;      // empty: a separator
    const char16_t* caption;
    void (TRoomTileActions::*handler)() = nullptr;
    const char16_t* parent = nullptr; // sub-item of that item
};

using RtaActions = TRoomTileActions;

// The tile menu in its order. Items without a handler belong to actions that are not
// part of the station yet and stay disabled.
const std::vector<TRtaItem>& rtaMenuItems()
{
    static const std::vector<TRtaItem> items = {
        {u"pmiEdit", u"开单/消费", &RtaActions::bbtnEditClick},
        {u"pmiNew", u"开新单", &RtaActions::pmiNewClick},
        {u"pmiFastInvoice", u"快速开单", &RtaActions::bbtnFastInvoiceClick},
        {u"pmmiGratistConsumeEdit", u"免费项目", &RtaActions::pmmiGratistConsumeEditClick},
        {u"pmmiModifyReceive", u"换房/团体/备忘", &RtaActions::pmmiModifyReceiveClick},
        {u"mniDestineRoom", u"预定房间", &RtaActions::mniDestineRoomClick},
        {u"pmmiCaseHistory", u"录入理疗", &RtaActions::pmmiCaseHistoryClick},
        {u"", u""},
        {u"N32", u"排钟"},
        {u"N33", u"点/选钟"},
        {u"", u""},
        {u"pmiInputWorker", u"派工"},
        {u"pmiNewInputWorker", u"新单派工(&-)"},
        {u"mmiChangeWorker", u"换员工"},
        {u"", u""},
        {u"NCenterConsole", u"中控"},
        {u"N27", u"房间中控设置", nullptr, u"NCenterConsole"},
        {u"N28", u"中控开关控制", nullptr, u"NCenterConsole"},
        {u"", u""},
        {u"pmiCheckOut", u"结帐", &RtaActions::bbtnCheckOutClick},
        {u"pmmiTurnReceive", u"转单(房态/手牌)"},
        {u"pmmiDisconnectReceive", u"拆单(房间/手排)"},
        {u"N29", u"手牌发牌/回收"},
        {u"pmiReceiveBrowse", u"未结帐单", &RtaActions::pmiReceiveBrowseClick},
        {u"", u""},
        {u"pmiRoomStatePlus", u"房间附加状态"},
        {u"pmmiCustomRoomState", u"自定义附加状态", nullptr, u"pmiRoomStatePlus"},
        {u"pmiCancelRoomStatePlus", u"取消房间附加状态"},
        {u"", u""},
        {u"mmiSetWarningTime", u"设置房间提醒时间"},
        {u"mmiCancelWarningTime", u"取消房间提醒时间"},
        {u"", u""},
        {u"pmiSetDirty", u"设为待清扫"},
        {u"pmiSetFree", u"设为空闲"},
        {u"", u""},
        {u"pmiClientBrowse", u"会员管理", &RtaActions::pmiClientBrowseClick},
        {u"pmiSupplement", u"充值管理", &RtaActions::pmiSupplementClick},
        {u"pmiMemberAmply", u"会员综合信息", &RtaActions::pmiMemberAmplyClick},
        {u"", u""},
        {u"pmiSetup", u"显示设置", &RtaActions::pmiSetupClick},
        {u"pmmiDispatchWorker", u"智能派工"},
        {u"N1", u"只显示图例"},
        {u"", u""},
        {u"pmiEndRoomcall", u"忽略呼叫信息"},
        {u"pmiCancelTeaBill", u"送茶水已完成"},
        {u"pmiCancelRemindBill", u"忽略提醒信息"},
        {u"pmiStopRemindBill", u"暂停提醒"},
        {u"pmiDepurateSpeak", u"呼叫清扫"},
        {u"", u""},
        {u"pmiRoomAudioMuting", u"房间静音"},
        {u"pmiRoomHansten", u"催房"},
        {u"", u""},
        {u"pmiKivSwitch", u"智能开关控制"},
        {u"pmiSpecialSwitchState", u"特殊开关状态"},
        {u"", u""},
        {u"pmmiIssuingCards", u"锁柜发卡"},
        {u"pmmiCollectCards", u"锁柜收卡"},
        {u"pmmiCheckoutByCabinetLock", u"锁柜买单"},
        {u"", u""},
        {u"pmmiBangWeiVisble", u"邦威锁"},
        {u"pmmiBangWeiOpen", u"紧急打开", nullptr, u"pmmiBangWeiVisble"},
        {u"pmmiBangWeiNormal", u"恢复正常", nullptr, u"pmmiBangWeiVisble"},
        {u"", u""},
        {u"pmmiHandbrandOverTime", u"手牌超时查询(&F)"},
        {u"pmmiReceiveLocking", u"接待单超额提醒(&O)"},
        {u"pmmiHandBrandLock", u"手牌锁定"},
        {u"pmmiHandBrandLocking", u"手牌锁定", nullptr, u"pmmiHandBrandLock"},
        {u"pmmiHandBrandCanceLocking", u"手牌解锁", nullptr, u"pmmiHandBrandLock"},
        {u"pmmiCoustorSeat", u"客人位置浏览"},
    };
    return items;
}

// The windows behind the items that open another part of the station.
const QMap<QString, QString>& rtaItemWindows()
{
    static const QMap<QString, QString> windows = {
        {u"pmiFastInvoice"_s, u"TFastInvoiceForm"_s},
        {u"pmmiGratistConsumeEdit"_s, u"TGratistConsumeEdiTForm"_s},
        {u"mniDestineRoom"_s, u"TDestineForm"_s},
        {u"pmmiCaseHistory"_s, u"TConsumeCaseHistoryForm"_s},
        {u"pmiReceiveBrowse"_s, u"TReceiveBrowseForm"_s},
        {u"pmiClientBrowse"_s, u"TClientEdiTForm"_s},
        {u"pmiMemberAmply"_s, u"TMemberAmplyForm"_s},
        {u"pmiInputWorker"_s, u"TDispatchForm"_s},
        {u"pmiNewInputWorker"_s, u"TDispatchForm"_s},
        {u"N32"_s, u"TDispatchWorkerToRoomForm"_s},
        {u"N33"_s, u"TSelectOrNamedWorkerToRoomForm"_s},
        {u"pmmiDispatchWorker"_s, u"TDispatchWorkerForm"_s},
        {u"mmiChangeWorker"_s, u"TChangeWorkerForm"_s},
    };
    return windows;
}

QString rtaSupplementWindow()
{
    return gShopWorkerQueueParameter.EnableOnlineMemberService ? u"TSupplementEdiTOnlineForm"_s
                                                               : u"TSupplementEdiTForm"_s;
}

void rtaSetText(QWidget* aForm, const QString& aChild, const QString& aText)
{
    if (auto* box = aForm->findChild<QLineEdit*>(aChild))
        box->setText(aText);
    else
        aForm->setProperty(aChild.toUtf8().constData(), aText);
}

void rtaShowModal(QWidget* aForm)
{
    if (auto* d = qobject_cast<QDialog*>(aForm)) {
        d->exec();
    } else {
        aForm->setWindowModality(Qt::ApplicationModal);
        aForm->show();
    }
}

QString rtaFirstId(const OleVariant& aPacket, const QString& aField = u"F_ID"_s)
{
    TClientDataSet rows;
    rows.SetData(aPacket);
    if (!rows.Active() || rows.IsEmpty() || !rows.FindField(aField))
        return {};
    rows.First();
    return rows.FieldByName(aField)->AsString();
}

} // namespace

// The technician cell a drag from the queue grid carries: text, headship id, named flag.
const QString& rtaQueueWorkerMime()
{
    static const QString mime = u"application/x-kiv-queue-worker"_s;
    return mime;
}

TRoomTileActions::TRoomTileActions(TRoomStateWithFilterForm& aBoard)
    : QObject(&aBoard), B(aBoard), m_states(std::make_unique<TRoomTileStates>(aBoard, *this)),
      m_dispatch(std::make_unique<TRoomTileDispatch>(aBoard, *this))
{
    buildMenu();
    wireBoardCommands();
    buildNoteButton();
    B.lvRoom->viewport()->setAcceptDrops(true);
    B.lvRoom->viewport()->installEventFilter(this);
    guardedConnect(B.lvRoom, &TTileList::contextMenuRequested, this,
                   [this](int, const QPoint& aPos) { m_menu->popup(aPos); });
    guardedConnect(B.lvRoom, &TTileList::activated, this, [this](int) {
        // Enter also activates the tile; it is the key's, not a double click.
        if (std::exchange(m_enterTyped, false))
            return;
        lvRoomDblClick();
    });
    guardedConnect(B.lvRoom, &TTileList::keyTyped, this, [this](QKeyEvent* aEvent) {
        const bool enter = aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter;
        m_enterTyped = enter;
        if (enter)
            lvRoomKeyPress(QChar(13));
        else if (!aEvent->text().isEmpty())
            lvRoomKeyPress(aEvent->text().at(0));
    });
    guardedConnect(B.lvRoom, &TTileList::currentChanged, this,
                   [this](int aIndex) { lvRoomSelectItem(aIndex); });
}

TRoomTileActions::~TRoomTileActions()
{
    delete m_menu;
}

void TRoomTileActions::buildMenu()
{
    m_menu = new QMenu(&B);
    m_menu->setObjectName(u"pmFunction"_s);
    QMap<QString, QMenu*> subMenus;
    for (const TRtaItem& item : rtaMenuItems()) {
        const QString name = QString::fromUtf16(item.name);
        if (name.isEmpty()) {
            m_menu->addSeparator();
            continue;
        }
        QMenu* into = m_menu;
        if (item.parent) {
            QMenu*& sub = subMenus[QString::fromUtf16(item.parent)];
            if (!sub) {
                QAction* owner = Item(QString::fromUtf16(item.parent));
                sub = new QMenu(m_menu);
                owner->setMenu(sub);
            }
            into = sub;
        }
        QAction* a = into->addAction(QString::fromUtf16(item.caption));
        a->setObjectName(name);
        a->setEnabled(item.handler != nullptr);
        if (item.handler) {
            const auto handler = item.handler;
            guardedConnect(a, &QAction::triggered, this, [this, a, handler] {
                // An item that lists a room's bills does nothing itself.
                if (!a->menu())
                    (this->*handler)();
            });
        }
    }
    for (const QString& hidden : {u"pmiSetFree"_s, u"pmiClientBrowse"_s, u"pmiSupplement"_s,
                                  u"pmiMemberAmply"_s, u"N1"_s, u"pmiStopRemindBill"_s})
        Item(hidden)->setVisible(false);
    guardedConnect(m_menu, &QMenu::aboutToShow, this, &TRoomTileActions::pmFunctionPopup);
}

void TRoomTileActions::wireBoardCommands()
{
    auto wire = [this](const QString& aName, std::function<void()> aRun) {
        QAction* a = Item(aName);
        a->setEnabled(true);
        guardedConnect(a, &QAction::triggered, this, [a, aRun] {
            if (!a->menu())
                aRun();
        });
    };
    TRoomTileStates& s = *m_states;
    wire(u"pmiSetDirty"_s, [&s] { s.SetRoomDirty(); });
    wire(u"pmiSetFree"_s, [&s] { s.SetRoomFree(); });
    wire(u"pmmiCustomRoomState"_s, [&s] { s.CustomRoomState(true); });
    wire(u"pmiCancelRoomStatePlus"_s, [&s] { s.CancelRoomStatePlus(); });
    wire(u"mmiSetWarningTime"_s, [&s] { s.SetWarningTime(); });
    wire(u"mmiCancelWarningTime"_s, [&s] { s.CancelWarningTime(); });
    wire(u"pmiEndRoomcall"_s, [&s] { s.EndRoomcall(); });
    wire(u"pmiCancelTeaBill"_s, [&s] { s.CancelTeaBill(); });
    wire(u"pmiCancelRemindBill"_s, [&s] { s.CancelRemindBill(); });
    // The item has already flipped its mark when it reports the click.
    QAction* remind = Item(u"pmiStopRemindBill"_s);
    wire(u"pmiStopRemindBill"_s, [&s, remind] { s.StopRemindBill(!remind->isChecked()); });
    wire(u"pmiDepurateSpeak"_s, [&s] { s.DepurateSpeak(); });

    TRoomTileDispatch& d = *m_dispatch;
    using O = TRoomTileDispatch::TOpener;
    wire(u"pmiInputWorker"_s, [&d] { d.ShowDispatchForm(O::RoomItem); });
    wire(u"pmiNewInputWorker"_s, [&d] { d.ShowDispatchForm(O::NewBill); });
    wire(u"pmmiDispatchWorker"_s, [&d] { d.DispatchWorkerBySmart(); });
    wire(u"N32"_s, [&d] { d.DispatchToRoomDialog(u"TDispatchWorkerToRoomForm"_s); });
    wire(u"N33"_s, [&d] { d.DispatchToRoomDialog(u"TSelectOrNamedWorkerToRoomForm"_s); });
    wire(u"mmiChangeWorker"_s, [this] {
        // The change of technician without a preset technician.
        if (QWidget* w = TFormRegistry::Ensure(u"TChangeWorkerForm"_s, &B)) {
            w->setProperty("edtReturnWorkerID", QString());
            TRtaTimerPause pause(B.Timer1, B.IsAutoRefresh);
            rtaShowModal(w);
        }
    });
    // Until their windows exist, the dispatch items stay off (see pmFunctionPopup).
    for (auto it = rtaItemWindows().cbegin(); it != rtaItemWindows().cend(); ++it)
        Item(it.key())->setEnabled(TFormRegistry::IsRegistered(it.value()));

    if (QAction* plus = Item(u"pmiRoomStatePlus"_s); plus && plus->menu())
        s.BuildRoomStatePlusMenu(*plus->menu());
}

void TRoomTileActions::BuildSwitchMenu(const QString& aRoomID)
{
    TClientDataSet* switches = CdsDSSM ? CdsDSSM->cdsSwitch : nullptr;
    QAction* owner = Item(u"pmiKivSwitch"_s);
    if (!owner || !switches || !switches->Active() || switches->IsEmpty())
        return;
    if (QMenu* old = owner->menu()) {
        owner->setMenu(nullptr);
        for (QAction* child : old->findChildren<QAction*>())
            child->setObjectName(QString());
        old->deleteLater();
    }
    auto* sub = new QMenu(m_menu);
    const QString state = GetRoomSwitchState(aRoomID);
    // The items' clicks reach the tile menu's triggered signal, where the switch commands
    // tell them by name.
    auto add = [](QMenu* aInto, const QString& aName, const QString& aCaption) {
        QAction* a = aInto->addAction(aCaption);
        a->setObjectName(aName);
        return a;
    };
    add(sub, u"pmmiSwitch0"_s, u"关闭所有"_s);
    const int count = switches->RecordCount();
    for (int n = 1; n <= count; ++n) {
        const OleVariant name =
            switches->Lookup(u"F_SwitchIndex"_s, {OleVariant(n)}, u"F_NAME"_s);
        const QString number = QString::number(n);
        QAction* item = add(sub, u"pmmiSwitch"_s + number, name.isNull() ? QString() : name.toString());
        item->setCheckable(true);
        item->setChecked(n <= state.size() && state.at(n - 1) == u'1');
        auto* commands = new QMenu(sub);
        add(commands, u"pmmiSwitchOpen"_s + number, u"打开"_s);
        add(commands, u"pmmiSwitchClose"_s + number, u"关闭"_s);
        add(commands, u"pmmiSwitchOpenAll"_s + number, u"打开所有"_s);
        add(commands, u"pmmiSwitchCloseAll"_s + number, u"关闭所有"_s);
        item->setMenu(commands);
    }
    owner->setMenu(sub);
    owner->setEnabled(true);
}

void TRoomTileActions::DispatchBillItemClick(const QString& aItemName)
{
    if (!B.CheckShop())
        return;
    const QString bill = billOfItem(aItemName);
    if (!bill.isEmpty())
        m_dispatch->ShowDispatchForm(TRoomTileDispatch::TOpener::BillItem, bill);
}

QAction* TRoomTileActions::Item(const QString& aName) const
{
    return m_menu ? m_menu->findChild<QAction*>(aName) : nullptr;
}

bool TRoomTileActions::hasTile() const
{
    return B.lvRoom->currentIndex() >= 0 && B.TileData(B.lvRoom->currentIndex());
}

bool TRoomTileActions::isRoom() const
{
    return B.rbRoom->isChecked();
}

QString TRoomTileActions::caption() const
{
    const TRoomDrawData* d = B.TileData(B.lvRoom->currentIndex());
    return d ? d->Caption : QString();
}

QString TRoomTileActions::GetSelectedTileID() const
{
    if (!hasTile())
        return {};
    const TRoomDrawData* d = B.TileData(B.lvRoom->currentIndex());
    if (gShopWorkerQueueParameter.EnableOptimizationDraw)
        return isRoom() ? d->RoomID : d->HandBrandID;
    try {
        TClientDataSet& rows = isRoom() ? B.m_logic.cdsRoom : B.m_logic.cdsHandBrand;
        if (!rows.Active())
            return {};
        const OleVariant id =
            isRoom() ? rows.Lookup(u"F_ROOMSHOWID"_s, {OleVariant(d->Caption)}, u"F_ROOMID"_s)
                     : rows.Lookup(u"F_SHOWID"_s, {OleVariant(d->Caption)}, u"F_ID"_s);
        return id.isNull() ? QString() : id.toString();
    } catch (const std::exception&) {
        return {};
    }
}

QList<TTileBill> TRoomTileActions::TileBills(TClientDataSet& aRoomMune, const QString& aField,
                                             const QString& aShowID)
{
    QList<TTileBill> bills;
    if (!aRoomMune.Active() || !aRoomMune.FindField(aField))
        return bills;
    // A copy of the cursor: the board's list keeps its position and filter.
    TClientDataSet walk;
    walk.CloneCursor(&aRoomMune, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (walk.FieldByName(aField)->AsString() != aShowID)
            continue;
        TTileBill b;
        b.ReceiveID = walk.FieldByName(u"F_RECEIVEID"_s)->AsString();
        b.Key = QString(b.ReceiveID).remove(u'-');
        b.WorkerStr = walk.FieldByName(u"F_WORKERSTR"_s)->AsString();
        bills << b;
    }
    return bills;
}

QString TRoomTileActions::NoBillText(const QString& aShowID, const QString& aLastCheckout)
{
    QDateTime at = QDateTime::fromString(aLastCheckout, u"yyyy-MM-dd HH:mm:ss"_s);
    if (!at.isValid())
        at = QDateTime::fromString(aLastCheckout, Qt::ISODate);
    const QString when = at.isValid() ? at.toString(u"MM/dd HH:mm"_s) : aLastCheckout;
    return u"【手牌:"_s + aShowID + u"】没有接待信息！"_s + u'\r' + u"最近结账时间:"_s + when;
}

void TRoomTileActions::clearBillItems()
{
    for (const QString& name :
         {u"pmiEdit"_s, u"pmiInputWorker"_s, u"pmmiGratistConsumeEdit"_s}) {
        QAction* a = Item(name);
        if (QMenu* sub = a->menu()) {
            a->setMenu(nullptr);
            sub->deleteLater();
            // The sub-items' names must not be found by the next opening.
            for (QAction* child : sub->actions())
                child->setObjectName(QString());
        }
    }
    Dictionary.clear();
}

void TRoomTileActions::setBillItems(const QList<TTileBill>& aBills)
{
    struct Kind
    {
        const char16_t* item;
        const char16_t* prefix;
        bool byNumber;
        void (TRoomTileActions::*handler)(const QString&);
    };
    const Kind kinds[] = {
        {u"pmiEdit", u"Cons", false, &TRoomTileActions::OpenBillItemClick},
        {u"pmiInputWorker", u"IptW", false, &TRoomTileActions::DispatchBillItemClick},
        {u"pmmiGratistConsumeEdit", u"MdGc", true, &TRoomTileActions::GratistItemClick},
    };
    for (const Kind& k : kinds) {
        QAction* owner = Item(QString::fromUtf16(k.item));
        auto* sub = new QMenu(m_menu);
        for (const TTileBill& b : aBills) {
            const QString name = QString::fromUtf16(k.prefix) + b.Key;
            QAction* a = sub->addAction(k.byNumber ? u"单号:"_s + b.Key : b.WorkerStr);
            a->setObjectName(name);
            // Dispatching needs the dispatch window of the technician part.
            a->setEnabled(k.handler != nullptr &&
                          (k.handler != &TRoomTileActions::DispatchBillItemClick ||
                           TFormRegistry::IsRegistered(u"TDispatchForm"_s)));
            if (k.handler) {
                const auto handler = k.handler;
                guardedConnect(a, &QAction::triggered, this,
                               [this, handler, name] { (this->*handler)(name); });
            }
            if (!Dictionary.contains(name))
                Dictionary.insert(name, b.ReceiveID);
        }
        owner->setMenu(sub);
    }
}

void TRoomTileActions::pmFunctionPopup()
{
    TRoomStateBoardLogic& L = B.m_logic;
    if (!L.cdsRoomMune.Active())
        return;
    IsBusy = true;
    const auto notBusy = qScopeGuard([this] { IsBusy = false; });
    const bool room = isRoom();
    const bool selected = hasTile();
    const QString id = selected ? GetSelectedTileID() : QString();
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;

    Item(u"pmmiHandbrandOverTime"_s)->setVisible(shop.IsHandBrandOverTime);
    Item(u"pmiStopRemindBill"_s)->setVisible(false);
    m_menu->setProperty("Tag", 1);
    Item(u"pmmiHandBrandLock"_s)->setEnabled(false);
    clearBillItems();
    if (room && selected && L.cdsRoom.Active() &&
        L.cdsRoom.Locate(u"F_ROOMSHOWID"_s, OleVariant(caption()))) {
        QAction* muting = Item(u"pmiRoomAudioMuting"_s);
        muting->setCheckable(true);
        muting->setChecked(L.cdsRoom.FieldByName(u"F_ISAUDIOMUTING"_s)->AsInteger() == 1);
        muting->setText(muting->isChecked() ? u"房间取消静音"_s : u"房间静音"_s);
        Item(u"pmiSetFree"_s)->setVisible(L.cdsRoom.FieldByName(u"F_STATE"_s)->AsString() ==
                                          u"已结账"_s);
        Item(u"pmiSetDirty"_s)->setVisible(true);
        const QList<TTileBill> bills = TileBills(L.cdsRoomMune, u"F_ROOMID"_s, caption());
        if (bills.size() >= 2)
            setBillItems(bills);
        QAction* remind = Item(u"pmiStopRemindBill"_s);
        remind->setVisible(!bills.isEmpty());
        remind->setCheckable(true);
        remind->setChecked(L.cdsRoom.FindField(u"F_ISREMINDSTOP") &&
                           L.cdsRoom.FieldByName(u"F_ISREMINDSTOP"_s)->AsInteger() == 1);
        BuildSwitchMenu(L.cdsRoom.FieldByName(u"F_ROOMID"_s)->AsString());
    }
    bool canNew = HasRight(4);
    if (canNew && !room && selected) {
        QString message;
        THandBrandRuleClient proxy;
        canNew = proxy.CheckHandBrand(gShopID, QString(), id, message);
    }
    Item(u"pmiNew"_s)->setEnabled(canNew);
    Item(u"pmmiTurnReceive"_s)->setText(room ? u"房间转单"_s : u"手牌转单"_s);
    Item(u"pmmiDisconnectReceive"_s)->setText(room ? u"房间拆单"_s : u"手牌拆单"_s);
    for (const QString& name :
         {u"pmiInputWorker"_s, u"pmiNewInputWorker"_s, u"pmmiDispatchWorker"_s})
        Item(name)->setVisible(shop.IsUseWorkerQueue);
    Item(u"NCenterConsole"_s)->setEnabled(false);
    Item(u"N32"_s)->setVisible(shop.IsHTTPWorkerQueue && room);
    Item(u"N33"_s)->setVisible(shop.IsHTTPWorkerQueue && room);
    // Items whose window is not part of the station stay off.
    for (auto it = rtaItemWindows().cbegin(); it != rtaItemWindows().cend(); ++it)
        Item(it.key())->setEnabled(TFormRegistry::IsRegistered(it.value()));
    Item(u"pmiSupplement"_s)->setEnabled(TFormRegistry::IsRegistered(rtaSupplementWindow()));
    // Rights last: an item the user may not use stays off whatever else allows it.
    const auto hasRight = [](int aRight) { return HasRight(aRight); };
    for (const TRoomStateBoardLogic::TControlRight& r : TRoomStateBoardLogic::ControlRights())
        if (QAction* a = Item(r.Control); a && !TRoomStateBoardLogic::ControlAllowed(r.Control, hasRight))
            a->setEnabled(false);
}

QStringList TRoomTileActions::openBillsOfTile(const QString& aTileID) const
{
    TReceiveRuleClient proxy;
    TClientDataSet rows;
    rows.SetData(isRoom() ? proxy.GetNotCheckOutRoom(B.m_curShopId, aTileID)
                          : proxy.GetNotCheckOutHandBrand(B.m_curShopId, aTileID));
    QStringList ids;
    if (rows.Active() && rows.FindField(u"F_ID"))
        for (rows.First(); !rows.Eof(); rows.Next())
            ids << rows.FieldByName(u"F_ID"_s)->AsString();
    return ids;
}

void TRoomTileActions::bbtnEditClick()
{
    if (!hasTile() || !B.CheckShop())
        return;
    TRtaTimerPause pause(B.Timer1, B.IsAutoRefresh);
    const QString id = GetSelectedTileID();
    const QStringList bills = openBillsOfTile(id);
    const QString bill = bills.isEmpty() ? QString() : bills.first();
    if (gShopWorkerQueueParameter.EnableNewCheckout)
        OpenEditProForm(bill, bill.isEmpty() ? id : QString());
    else
        OpenEditForm(bill, bill.isEmpty() ? id : QString());
}

void TRoomTileActions::pmiNewClick()
{
    if (!hasTile() || !B.CheckShop())
        return;
    TRtaTimerPause pause(B.Timer1, B.IsAutoRefresh);
    const QString id = GetSelectedTileID();
    if (gShopWorkerQueueParameter.EnableNewCheckout)
        OpenEditProForm(QString(), id);
    else
        OpenEditForm(QString(), id);
}

QString TRoomTileActions::billOfItem(const QString& aItemName)
{
    const auto it = Dictionary.constFind(aItemName);
    if (it == Dictionary.cend())
        return {};
    const QList<TTileBill> all = [this] {
        QList<TTileBill> out;
        TClientDataSet& m = B.m_logic.cdsRoomMune;
        if (!m.Active())
            return out;
        TClientDataSet walk;
        walk.CloneCursor(&m, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            out << TTileBill{walk.FieldByName(u"F_RECEIVEID"_s)->AsString(), {}, {}};
        return out;
    }();
    for (const TTileBill& b : all)
        if (b.ReceiveID == it.value())
            return b.ReceiveID;
    return {};
}

void TRoomTileActions::OpenBillItemClick(const QString& aItemName)
{
    if (!B.CheckShop())
        return;
    const QString bill = billOfItem(aItemName);
    if (bill.isEmpty())
        return;
    TRtaTimerPause pause(B.Timer1, B.IsAutoRefresh);
    if (gShopWorkerQueueParameter.EnableNewCheckout)
        OpenEditProForm(bill, QString());
    else
        OpenEditForm(bill, QString());
}

void TRoomTileActions::OpenEditProForm(const QString& aReceiveID, const QString& aTileID)
{
    TRtaTimerPause pause(B.Timer1, B.IsAutoRefresh);
    if (!CashProForm)
        CashProForm = new TCashProForm();
    TCashProForm* form = CashProForm;
    if (isRoom())
        form->aRoomId = aTileID;
    else
        form->aHandBrandId = aTileID;
    // The window may ask for the reception data of a new bill; a cancelled dialog sets
    // its FIsShowForm false.
    form->SetReceiveID(aReceiveID);
    QPointer<TRoomStateWithFilterForm> board(&B);
    form->CallBack = [board] {
        if (board && board->isVisible())
            board->RefreshRoomState();
    };
    if (!aReceiveID.isEmpty() || form->IsShowForm()) {
        form->show();
        form->raise();
    } else {
        form->close();
    }
}

void TRoomTileActions::OpenEditForm(const QString& aReceiveID, const QString& aTileID)
{
    // The classic cashier window is not part of the station; its bills open in order entry.
    OpenEditProForm(aReceiveID, aTileID);
}

QWidget* TRoomTileActions::openRegistered(const QString& aClass, bool aKeep)
{
    return aKeep ? TFormRegistry::Ensure(aClass, nullptr) : TFormRegistry::Create(aClass, &B);
}

void TRoomTileActions::pmmiGratistConsumeEditClick()
{
    if (!hasTile() || !B.CheckShop())
        return;
    TRtaTimerPause pause(B.Timer1, B.IsAutoRefresh);
    const QStringList bills = openBillsOfTile(GetSelectedTileID());
    if (!bills.isEmpty())
        ShowGratistConsume(bills.first());
}

void TRoomTileActions::ShowGratistConsume(const QString& aReceiveID)
{
    TRtaTimerPause pause(B.Timer1, B.IsAutoRefresh);
    std::unique_ptr<QWidget> form(openRegistered(u"TGratistConsumeEdiTForm"_s, false));
    if (!form)
        return;
    QMetaObject::invokeMethod(form.get(), "LoadDataSource", Q_ARG(QString, aReceiveID),
                              Q_ARG(bool, true));
    rtaShowModal(form.get());
    if (qobject_cast<QDialog*>(form.get()) == nullptr)
        form.release()->setAttribute(Qt::WA_DeleteOnClose);
}

void TRoomTileActions::GratistItemClick(const QString& aItemName)
{
    if (!B.CheckShop())
        return;
    const QString bill = billOfItem(aItemName);
    if (!bill.isEmpty())
        ShowGratistConsume(bill);
}

void TRoomTileActions::pmmiModifyReceiveClick()
{
    if (!hasTile() || !B.CheckShop())
        return;
    TRtaTimerPause pause(B.Timer1, B.IsAutoRefresh);
    const QStringList bills = openBillsOfTile(GetSelectedTileID());
    if (bills.size() >= 2) {
        MsgBox(u"您选中的房间/手牌有多个接待单\r请到未结账中选择您要修改的接待单！"_s);
        return;
    }
    if (bills.isEmpty()) {
        MsgBox(u"请选择一个有接待信息的房间/手牌进行操作！"_s);
        return;
    }
    if (!CashProForm)
        CashProForm = new TCashProForm();
    CashProForm->SetReceiveID(bills.first());
    CashProForm->ModifyReceiveInfo();
}

void TRoomTileActions::pmiReceiveBrowseClick()
{
    if (!CheckRightWithMessage(gPopedomValue, 3, B.oNoPopedomMsg)) {
        MsgBox(B.oNoPopedomMsg);
        return;
    }
    QWidget* browser = openRegistered(u"TReceiveBrowseForm"_s, true);
    if (!browser)
        return;
    if (hasTile()) {
        rtaSetText(browser, isRoom() ? u"edtRoom"_s : u"edtHandBrand"_s, caption());
        QMetaObject::invokeMethod(browser, "bbtnSearchClick");
    }
    browser->show();
}

void TRoomTileActions::bbtnFastInvoiceClick()
{
    if (!B.CheckShop())
        return;
    TRtaTimerPause pause(B.Timer1, B.IsAutoRefresh);
    std::unique_ptr<QWidget> form(openRegistered(u"TFastInvoiceForm"_s, false));
    if (!form)
        return;
    if (hasTile())
        rtaSetText(form.get(), isRoom() ? u"edtRoomID"_s : u"edtHandBrand"_s, caption());
    rtaShowModal(form.get());
    if (qobject_cast<QDialog*>(form.get()) == nullptr)
        form.release()->setAttribute(Qt::WA_DeleteOnClose);
}

void TRoomTileActions::pmmiCaseHistoryClick()
{
    if (!hasTile() || !B.CheckShop())
        return;
    std::unique_ptr<QWidget> form(openRegistered(u"TConsumeCaseHistoryForm"_s, false));
    if (!form)
        return;
    form->setProperty("SearchType", u"F_ROOMID"_s);
    form->setProperty("SearchValue", GetSelectedTileID());
    rtaShowModal(form.get());
    if (qobject_cast<QDialog*>(form.get()) == nullptr)
        form.release()->setAttribute(Qt::WA_DeleteOnClose);
}

void TRoomTileActions::mniDestineRoomClick()
{
    if (!CheckRightWithMessage(gPopedomValue, 1, B.oNoPopedomMsg)) {
        MsgBox(B.oNoPopedomMsg);
        return;
    }
    if (!B.CheckShop())
        return;
    const auto reload = qScopeGuard([this] { B.LoadDataSource(); });
    std::unique_ptr<QWidget> form(openRegistered(u"TDestineForm"_s, false));
    if (!form)
        return;
    form->setProperty("aRoomId", GetSelectedTileID());
    form->setProperty("ID", QString());
    form->setProperty("FCanChangeID", false);
    rtaShowModal(form.get());
    if (qobject_cast<QDialog*>(form.get()) == nullptr)
        form.release()->setAttribute(Qt::WA_DeleteOnClose);
}

void TRoomTileActions::pmiClientBrowseClick()
{
    if (!CheckRightWithMessage(gPopedomValue, 7, B.oNoPopedomMsg)) {
        MsgBox(B.oNoPopedomMsg);
        return;
    }
    std::unique_ptr<QWidget> form(openRegistered(u"TClientEdiTForm"_s, false));
    if (!form)
        return;
    form->setProperty("ID", QString());
    form->setProperty("FCanChangeID", false);
    rtaShowModal(form.get());
    if (qobject_cast<QDialog*>(form.get()) == nullptr)
        form.release()->setAttribute(Qt::WA_DeleteOnClose);
}

void TRoomTileActions::pmiSupplementClick()
{
    if (!CheckRightWithMessage(gPopedomValue, 9, B.oNoPopedomMsg)) {
        MsgBox(B.oNoPopedomMsg);
        return;
    }
    std::unique_ptr<QWidget> form(openRegistered(rtaSupplementWindow(), false));
    if (!form)
        return;
    form->setProperty("AutoID", QString());
    rtaShowModal(form.get());
    if (qobject_cast<QDialog*>(form.get()) == nullptr)
        form.release()->setAttribute(Qt::WA_DeleteOnClose);
}

void TRoomTileActions::pmiMemberAmplyClick()
{
    if (!CheckRightWithMessage(gPopedomValue, 6, B.oNoPopedomMsg)) {
        MsgBox(B.oNoPopedomMsg);
        return;
    }
    std::unique_ptr<QWidget> form(openRegistered(u"TMemberAmplyForm"_s, false));
    if (!form)
        return;
    rtaShowModal(form.get());
    if (qobject_cast<QDialog*>(form.get()) == nullptr)
        form.release()->setAttribute(Qt::WA_DeleteOnClose);
}

void TRoomTileActions::pmiSetupClick()
{
    B.ShowRoomStateSetup();
}

bool TRoomTileActions::GetLvRoomNewCheckout(QString& oID, int& oType) const
{
    oID.clear();
    oType = 0;
    if (!hasTile())
        return false;
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    const TRoomDrawData* d = B.TileData(B.lvRoom->currentIndex());
    if (shop.EnableOptimizationDraw) {
        if (shop.EnableNewCheckout && !d->JoinID.isEmpty()) {
            oID = d->JoinID;
            oType = 3;
        } else {
            oID = isRoom() ? d->RoomID : d->HandBrandID;
            oType = isRoom() ? 1 : 2;
        }
        return true;
    }
    try {
        TClientDataSet& rows = isRoom() ? B.m_logic.cdsRoom : B.m_logic.cdsHandBrand;
        const QString key = isRoom() ? u"F_ROOMSHOWID"_s : u"F_SHOWID"_s;
        if (!rows.Active() || !rows.Locate(key, OleVariant(d->Caption)))
            return false;
        const QString join = rows.FieldByName(u"F_JOINID"_s)->AsString();
        if (shop.EnableNewCheckout && !join.isEmpty()) {
            oID = join;
            oType = 3;
        } else {
            oID = rows.FieldByName(isRoom() ? u"F_ROOMID"_s : u"F_ID"_s)->AsString();
            oType = isRoom() ? 1 : 2;
        }
        return true;
    } catch (const std::exception&) {
        oID.clear();
        oType = 0;
        return false;
    }
}

void TRoomTileActions::CheckoutFromBoard(const QString& aHandBrandID)
{
    if (!B.CheckShop())
        return;
    TRtaTimerPause pause(B.Timer1, B.IsAutoRefresh);
    static const QString question = u"该房间/手牌包含团体号, \r\n要并单结账吗?"_s;
    const std::uint64_t flags = MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2;
    if (gShopWorkerQueueParameter.EnableNewCheckout) {
        if (!aHandBrandID.isEmpty()) {
            // A hand tag read from its card: that hand tag's bill, or its whole group.
            TReceiveRuleClient proxy;
            const QString join = rtaFirstId(
                proxy.GetNotCheckOutHandBrand(B.m_curShopId, aHandBrandID), u"F_JOINID"_s);
            if (!join.isEmpty() && MsgBox(question, u"询问"_s, flags) == IDYES)
                TCheckoutGateway::ShowCheckoutPro(join, 3);
            else
                TCheckoutGateway::ShowCheckoutPro(aHandBrandID, 2);
            return;
        }
        QString id;
        int type = 0;
        if (!GetLvRoomNewCheckout(id, type))
            return;
        if (type == 1 || type == 2) {
            TCheckoutGateway::ShowCheckoutPro(id, type);
        } else if (type == 3) {
            if (MsgBox(question, u"询问"_s, flags) == IDYES)
                TCheckoutGateway::ShowCheckoutPro(id, 3);
            else
                TCheckoutGateway::ShowCheckoutPro(GetSelectedTileID(), isRoom() ? 1 : 2);
        } else {
            throw std::runtime_error("GetLvRoomNewCheckout Not Valid Type");
        }
        return;
    }
    if (!aHandBrandID.isEmpty())
        TClassicCashierGateway::AddToCheckOut(0, aHandBrandID, true);
    else
        TClassicCashierGateway::AddToCheckOut(isRoom() ? 1 : 0, GetSelectedTileID(), false);
}

void TRoomTileActions::btnOpenCheckoutClick()
{
    TClassicCashierGateway::AddToCheckOut(0, QString(), true);
}

void TRoomTileActions::lvRoomSelectItem(int aIndex)
{
    const TRoomDrawData* d = B.TileData(aIndex);
    if (gShopWorkerQueueParameter.EnableHandBrandActivate && d && d->IsHandBrand &&
        !d->Activated) {
        // A hand tag that was never handed out cannot be chosen.
        B.lvRoom->setCurrentIndex(-1);
        return;
    }
    if (IsBusy)
        B.FilterConsumeState();
    IsBusy = false;
}

void TRoomTileActions::lvRoomClick()
{
    HideStateHinTForm();
    if (!hasTile())
        return;
    if (IsBusy)
        B.FilterConsumeState();
    IsBusy = false;
    const TRoomDrawData* d = B.TileData(B.lvRoom->currentIndex());
    bool reserved = false;
    if (gShopWorkerQueueParameter.EnableOptimizationDraw) {
        reserved = !d->DEstineInfo.isEmpty();
    } else {
        TClientDataSet& rooms = B.m_logic.cdsRoom;
        reserved = rooms.Active() && rooms.Locate(u"F_ROOMSHOWID"_s, OleVariant(d->Caption)) &&
                   !rooms.FieldByName(u"F_DESTINEINFO"_s)->AsString().isEmpty();
    }
    if (!reserved || !ShowStateHint)
        return;
    const bool running = B.Timer1->isActive();
    B.Timer1->stop();
    const auto back = qScopeGuard([this, running] {
        if (running)
            B.Timer1->start();
    });
    ShowStateHint(d->Caption, 1);
}

void TRoomTileActions::lvRoomDblClick()
{
    if (!hasTile() || caption().isEmpty() || !B.m_logic.cdsRoomMune.Active())
        return;
    if (TileBills(B.m_logic.cdsRoomMune, u"F_ROOMID"_s, caption()).size() < 2)
        bbtnEditClick();
    else
        CheckoutFromBoard(QString());
}

void TRoomTileActions::lvRoomKeyPress(QChar aKey)
{
    const TRoomTileKeys::TAction action = Keys.KeyPress(aKey);
    B.KeydownDatetime = B.m_ticks.elapsed();
    switch (action) {
    // The keys do what their buttons do, and only when the buttons may be used (rights).
    case TRoomTileKeys::TAction::Edit:
        if (B.bbtnEdit && B.bbtnEdit->isEnabled())
            bbtnEditClick();
        return;
    case TRoomTileKeys::TAction::FastInvoice:
        if (B.bbtnFastInvoice && B.bbtnFastInvoice->isEnabled())
            bbtnFastInvoiceClick();
        return;
    case TRoomTileKeys::TAction::InputWorker:
        if (gShopWorkerQueueParameter.IsUseWorkerQueue &&
            TFormRegistry::IsRegistered(u"TDispatchForm"_s))
            m_dispatch->ShowDispatchForm(TRoomTileDispatch::TOpener::NewBill);
        return;
    case TRoomTileKeys::TAction::None:
        return;
    case TRoomTileKeys::TAction::Enter:
        break;
    }
    QString handBrand;
    if (Keys.IsSwipe) {
        TClientDataSet* tags = CdsDSSM ? CdsDSSM->cdsHandBrand : nullptr;
        const OleVariant id =
            tags && tags->Active()
                ? tags->Lookup(u"F_CARDID"_s, {OleVariant(Keys.SwipedText)}, u"F_ID"_s)
                : OleVariant();
        if (id.isNull())
            return;
        handBrand = id.toString();
    }
    if (!HasRight(34))
        return;
    if (isRoom()) {
        CheckoutFromBoard(handBrand);
        return;
    }
    if (handBrand.isEmpty())
        return;
    TReceiveRuleClient proxy;
    const QString bill = rtaFirstId(proxy.GetNotCheckOutHandBrand(gShopID, handBrand));
    const QString last = proxy.GetLastCheckoutTimeByHandBrand(handBrand, 24);
    if (!bill.isEmpty()) {
        CheckoutFromBoard(handBrand);
    } else if (!last.isEmpty()) {
        TClientDataSet* tags = CdsDSSM ? CdsDSSM->cdsHandBrand : nullptr;
        const OleVariant show = tags && tags->Active()
                                    ? tags->Lookup(u"F_ID"_s, {OleVariant(handBrand)},
                                                   u"F_ShowID"_s)
                                    : OleVariant();
        MsgBox(NoBillText(show.isNull() ? handBrand : show.toString(), last));
    }
}

void TRoomTileActions::lvRoomMouseDown(Qt::MouseButton aButton, int aIndex)
{
    if (aIndex < 0 || !B.isActiveWindow())
        return;
    const TRoomDrawData* d = B.TileData(aIndex);
    if (!d)
        return;
    if (gShopWorkerQueueParameter.EnableOptimizationDraw) {
        B.SelectJoinID = d->JoinID;
    } else {
        TClientDataSet& rows = d->IsHandBrand ? B.m_logic.cdsHandBrand : B.m_logic.cdsRoom;
        const QString key = d->IsHandBrand ? u"F_SHOWID"_s : u"F_ROOMSHOWID"_s;
        if (rows.Active() && rows.Locate(key, OleVariant(d->Caption)))
            B.SelectJoinID = rows.FieldByName(u"F_JOINID"_s)->AsString();
    }
    if (B.m_curShopId != B.m_thisShopId)
        return;
    if (m_menu->property("Tag").toInt() == 1) {
        m_menu->setProperty("Tag", 0);
        return;
    }
    if (!B.m_logic.cdsRoomMune.Active())
        return;
    const QString field = isRoom() ? u"F_ROOMID"_s : u"F_HANDBRANDID"_s;
    if (TileBills(B.m_logic.cdsRoomMune, field, d->Caption).isEmpty())
        return;
    IsJoin = aButton != Qt::LeftButton;
    BeginDragItem = aIndex;
    FFromShowID = d->Caption;
    B.FIsDraging = true;
}

void TRoomTileActions::buildNoteButton()
{
    // The note button opens the note pad where the queue pages stand; it sits first in the
    // board's button row, beside the line filters.
    if (B.Panel3 && qobject_cast<QBoxLayout*>(B.Panel3->layout())) {
        bbtnOpenTag = new QPushButton(u"便签"_s, B.Panel3);
        bbtnOpenTag->setObjectName(u"bbtnOpenTag"_s);
        bbtnOpenTag->setToolTip(u"便签"_s);
        bbtnOpenTag->setAutoDefault(false);
        bbtnOpenTag->setMinimumWidth(bbtnOpenTag->sizeHint().width());
        static_cast<QBoxLayout*>(B.Panel3->layout())->insertWidget(0, bbtnOpenTag);
        guardedConnect(bbtnOpenTag, &QPushButton::clicked, this, [this] { bbtnOpenTagClick(); });
    }
    if (B.mmTag)
        B.mmTag->viewport()->installEventFilter(this);
}

void TRoomTileActions::bbtnOpenTagClick()
{
    QWidget* pages = B.findChild<QWidget*>(u"pgcPriorQueueWorker"_s);
    if (!B.pnlTag)
        return;
    // One of the two stands in the place: a board without the queue pages shows the pad.
    const bool showPad = !pages || !pages->isHidden();
    if (pages)
        pages->setHidden(showPad);
    B.pnlTag->setHidden(!showPad);
}

QString TRoomTileActions::mmTagDblClick(const QPoint& aPos)
{
    QTextCursor line = B.mmTag->cursorForPosition(aPos);
    line.movePosition(QTextCursor::StartOfBlock);
    line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    B.mmTag->setTextCursor(line);
    const QString text = line.block().text();
    if (!text.trimmed().isEmpty())
        BoardReminders::SpeakText(text, 1);
    return text;
}

bool TRoomTileActions::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (B.mmTag && aWatched == B.mmTag->viewport() &&
        aEvent->type() == QEvent::MouseButtonDblClick) {
        const QPoint at = static_cast<QMouseEvent*>(aEvent)->position().toPoint();
        runGuarded(u"TRoomStateWithFilterForm.mmTagDblClick"_s, [&] { mmTagDblClick(at); });
        return true;
    }
    if (aWatched == B.lvRoom->viewport()) {
        if (aEvent->type() == QEvent::DragEnter || aEvent->type() == QEvent::DragMove) {
            auto* e = static_cast<QDropEvent*>(aEvent);
            if (e->mimeData()->hasFormat(rtaQueueWorkerMime())) {
                const bool onTile = B.lvRoom->indexAt(e->position().toPoint()) >= 0;
                if (onTile)
                    e->acceptProposedAction();
                else
                    e->ignore();
                return true;
            }
        } else if (aEvent->type() == QEvent::Drop) {
            auto* e = static_cast<QDropEvent*>(aEvent);
            if (e->mimeData()->hasFormat(rtaQueueWorkerMime())) {
                const int index = B.lvRoom->indexAt(e->position().toPoint());
                const QStringList parts =
                    QString::fromUtf8(e->mimeData()->data(rtaQueueWorkerMime())).split(u'\t');
                e->acceptProposedAction();
                if (index >= 0 && parts.size() == 3) {
                    B.lvRoom->setCurrentIndex(index);
                    runGuarded(u"TRoomStateWithFilterForm.lvRoomDragDrop"_s, [this, parts] {
                        m_dispatch->WorkerDropped(parts[0], parts[1], parts[2] == u"1"_s);
                    });
                }
                return true;
            }
        }
        if (aEvent->type() == QEvent::MouseButtonPress) {
            auto* e = static_cast<QMouseEvent*>(aEvent);
            const int index = B.lvRoom->indexAt(e->position().toPoint());
            runGuarded(u"TRoomStateWithFilterForm.lvRoomMouseDown"_s,
                       [&] { lvRoomMouseDown(e->button(), index); });
        } else if (aEvent->type() == QEvent::MouseButtonRelease) {
            runGuarded(u"TRoomStateWithFilterForm.lvRoomClick"_s, [this] { lvRoomClick(); });
        }
    }
    return QObject::eventFilter(aWatched, aEvent);
}
