#include "ShellForms.h"

#include "LockFrm.h"

#include "AbouTFrm.h"
#include "DownloadLogViewerFrm.h"
#include "TempLoginFrm.h"
#include "TestFrm.h"

#include "AppInfo.h"
#include "AwokePanel.h"
#include "BoardWindowsGateway.h"
#include "Cash/CashFrm.h"
#include "Cash/InputCheckOutFrm.h"
#include "Cash/InputReceiveFrm.h"
#include "CashPro/CashProFrm.h"
#include "CashPro/CheckoutProFrm.h"
#include "Checkout/CheckoutForms.h"
#include "DateTime.h"
#include "Destine/DestineFrm.h"
#include "Destine/OnlineDestineCheckFrm.h"
#include "Display/DisplayForms.h"
#include "ExtensionScreenGateway.h"
#include "FormRegistry.h"
#include "HandBrand/HandBrandFrm.h"
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.Checkout.h"
#include "Kiv.CashBehavior.h"
#include "MainFrm.h"
#include "MainTimers.h"
#include "MemberGateway.h"
#include "Members/AddClientByReadxlsFrm.h"
#include "Members/ArrearageBrowseFrm.h"
#include "Members/BatchMemberSupplementFrm.h"
#include "Members/BirthdayFrm.h"
#include "Members/CardChangeEdiTFrm.h"
#include "Members/CardChangeFrm.h"
#include "Members/CardMangerFrm.h"
#include "Members/CardPassWordFrm.h"
#include "Members/CardTypeBrowseFrm.h"
#include "Members/ClientBrowseFrm.h"
#include "Members/ClientEdiTFrm.h"
#include "Members/ClientFindFrm.h"
#include "Members/ClientFingerVerifyZKFrm.h"
#include "Members/ClientMatureFrm.h"
#include "Members/ClientPhotoFrm.h"
#include "Members/ClientPromotionEditFrm.h"
#include "Members/ClientPromotionProcessFrm.h"
#include "Members/ClientSlashFrm.h"
#include "Members/ClientStateChangeLogFrm.h"
#include "Members/ClientUsedStaTFrm.h"
#include "Members/ClientVisitBrowseFrm.h"
#include "Members/ClientVisitEdiTFrm.h"
#include "Members/CommemorateAlerTFrm.h"
#include "Members/CompelVerificationFrm.h"
#include "Members/ConsumeCaseHistoryFrm.h"
#include "Members/ConsumptiveGiftFrm.h"
#include "Members/CreditFrm.h"
#include "Members/DataUpLoadLogBrowseFrm.h"
#include "Members/DyeBurnFrms.h"
#include "Members/ExceptSupplemenTFrm.h"
#include "Members/ExpenseCardLogFrm.h"
#include "Members/ExpenseCardManageFrm.h"
#include "Members/FastInputTicketFrm.h"
#include "Members/FlowAwayBrowseFrm.h"
#include "Members/GetClientIdBrowseFrm.h"
#include "Members/ICardFrm.h"
#include "Members/InputTicketFrm.h"
#include "Members/IntegralChangeBrowseFrm.h"
#include "Members/IntegralChangeEdiTFrm.h"
#include "Members/IntegralProjecTFrm.h"
#include "Members/ManJianEditFrm.h"
#include "Members/MemberAmounTFrm.h"
#include "Members/MemberAmplyFrm.h"
#include "Members/MemberCostEdiTFrm.h"
#include "Members/MemberIdeaFrms.h"
#include "Members/MenberByTimeBrowseFrm.h"
#include "Members/PackageTicketBrowseFrm.h"
#include "Members/PackageTicketIssuingFrm.h"
#include "Members/PromoteClientFrm.h"
#include "Members/PromoteClientLogFrm.h"
#include "Members/PromotionBrowseFrm.h"
#include "Members/PromotionEdiTFrm.h"
#include "Members/SMSMonthFeeFrm.h"
#include "Members/SelectCardIDFrm.h"
#include "Members/SlashBarCodeFrm.h"
#include "Members/SnapshotViewFrm.h"
#include "Members/SupplementAmountEdiTFrm.h"
#include "Members/SupplementBrowseFrm.h"
#include "Members/SupplementEdiTOnlineFrm.h"
#include "Members/SupplementEditFrm.h"
#include "Members/TicketBrowseFrm.h"
#include "Members/TicketTypeBrowseFrm.h"
#include "Members/TimeCardRecordsFrm.h"
#include "Members/VideoFrm.h"
#include "Monitor/MonitorsSetupFrm.h"
#include "Monitor/MonitorsSetupWmiFrm.h"
#include "Monitor/PKForMonitorFrm.h"
#include "Monitor/RoomStateForMonitorFrm.h"
#include "Monitor/TeaStateForMonitorFrm.h"
#include "Receive/CheckHangReceiveFrm.h"
#include "Receive/CombinationReceiveFrm.h"
#include "Receive/ConsumeChangeLogBrowseFrm.h"
#include "Receive/DisconnectReceiveFrm.h"
#include "Receive/FastInvoiceFrm.h"
#include "Receive/GratistConsumeEdiTFrm.h"
#include "Receive/GroupFrm.h"
#include "Receive/ManyReceiveAddConsumeChooseReceiveFrm.h"
#include "Receive/OnlineRoomLogFrm.h"
#include "Receive/ReceiveBrowseFrm.h"
#include "Receive/ReceiveBrowseLogic.h"
#include "Receive/ReceiveChangeFrm.h"
#include "Receive/ReceiveOverTimeFrm.h"
#include "Receive/ReceiveTimingLockingFrm.h"
#include "ReceiveBrowserGateway.h"
#include "ReportForms.h"
#include "ReportsGateway.h"
#include "RoomBoardGateway.h"
#include "RoomSetup/RemindNotesFrm.h"
#include "RoomSetup/RemindSchemeBrowseFrm.h"
#include "RoomSetup/RoomBrowseFrm.h"
#include "RoomSetup/RoomListsFrm.h"
#include "RoomSetup/RoomTypeEdiTFrm.h"
#include "RoomState/BatchWatchFrm.h"
#include "RoomState/ChangeTheWatchFrm.h"
#include "RoomState/ChangeWorkerFrm.h"
#include "RoomState/DispatchFrm.h"
#include "RoomState/DispatchWorkerFrm.h"
#include "RoomState/DispatchWorkerToRoomFrm.h"
#include "RoomState/FindWorkerFrm.h"
#include "RoomState/PopRoomCallFrm.h"
#include "RoomState/PrintSatisfyCardFrm.h"
#include "RoomState/RoomStateFrm.h"
#include "RoomState/RoomStateWithFilterFrm.h"
#include "SOAClient.h"
#include "Setup/CheckoutRebateFrm.h"
#include "Setup/LoginLogBrowseFrm.h"
#include "Setup/NoticeSetupForms.h"
#include "Setup/SetupTableForms.h"
#include "Setup/SystemParameterEditFrm.h"
#include "Setup/UserFrm.h"
#include "ShellServices.h"
#include "SmsOutbox.h"
#include "SoftAssert.h"
#include "StationSetupGateway.h"
#include "Stock/StockForms.h"
#include "System/TcpClientFrm.h"
#include "TorvixClient.h"
#include "TorvixSupplement.h"
#include "Worker/AttenDanceDeferFrm.h"
#include "Worker/AttendanceBrowseFrm.h"
#include "Worker/AttendanceFrm.h"
#include "Worker/AttendanceHandcraftFrm.h"
#include "Worker/AttendanceHistoryFrm.h"
#include "Worker/AttendanceSumFrm.h"
#include "Worker/CalSycOptionFrm.h"
#include "Worker/CustomDisposeFrm.h"
#include "Worker/DisposeFrm.h"
#include "Worker/DisposeOptionEditFrm.h"
#include "Worker/ExpensesFrm.h"
#include "Worker/HeadShipBrowseFrm.h"
#include "Worker/HeadShipMixedFrm.h"
#include "Worker/HeadShipPlusFrm.h"
#include "Worker/HeadShipScheduleFrm.h"
#include "Worker/HeadShipTraiTFrm.h"
#include "Worker/HortativeFrm.h"
#include "Worker/LadderWorkerDeducTFrm.h"
#include "Worker/MinisterHeadShipFrm.h"
#include "Worker/SatisfyCardFrm.h"
#include "Worker/SatisfyRuleFrm.h"
#include "Worker/ScheduleFrm.h"
#include "Worker/ServiceFeeFrm.h"
#include "Worker/TalkFrm.h"
#include "Worker/WorkerBrowseFrm.h"
#include "Worker/WorkerDimissionFrm.h"
#include "Worker/WorkerInputConsumeFrm.h"
#include "Worker/WorkerLeaveFrm.h"
#include "Worker/WorkerRedeployFrm.h"
#include "Worker/WorkerSelectAllFrm.h"
#include "Worker/WorkerSideForms.h"
#include "Worker/WorkerSkillFrm.h"
#include "Worker/WorkerStudyFrm.h"
#include "WorkerQueue/AutoWorkerQueueTimeFrm.h"
#include "WorkerQueue/ClockByDateFrm.h"
#include "WorkerQueue/WaitingTimeForAutoChangedWorkerFrm.h"
#include "WorkerQueue/WorkerQueueDetailFrm.h"
#include "WorkerQueue/WorkerQueueFrm.h"
#include "WorkerQueue/WorkerQueueLogBrowseFrm.h"
#include "WorkerQueue/WorkerQueueOnTimeLogFrm.h"
#include "WorkerQueue/WorkerQueueStatisticsDetailFrm.h"
#include "WorkersGateway.h"
#include "datamodules/CdsDSSMReports.h"
#include "datamodules/CdsDSSMUnt.h"
#include "report/ReportPrint.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace shellFormsParts {

// The name is the one the menu table opens: a name that is not the class's own would leave
// its menu item empty.
template <class Form> void registerOnce(const QString& aClassName)
{
    KIV_ASSERT(aClassName == TFormRegistry::ClassNameOf<Form>(), return );
    TFormRegistry::RegisterOnce<Form>();
}

// The station's main window, null before it is there.
TMainForm* mainForm()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<TMainForm*>(w))
            return main;
    return nullptr;
}

// A room board as the gateway reaches it: the registry's window of that class, which the
// menu table opens too.
template <class Board> TRoomBoardGateway::TEntry boardEntry()
{
    return {[] { return TFormRegistry::Form<Board>(); },
            [](QWidget* aOwner) { return TFormRegistry::Ensure<Board>(aOwner); }};
}

// The board's command opens a new window of that class; aPreset hands it what the board
// gives (see TBoardWindowPreset).
template <class Form>
void installBoardWindow(TBoardWindow aWindow,
                        std::function<void(Form&, const TBoardWindowPreset&)> aPreset = {})
{
    TBoardWindowsGateway::Install(aWindow,
                                  [aPreset](QWidget* aOwner, const TBoardWindowPreset& aGiven) {
                                      QWidget* w = TFormRegistry::Create<Form>(aOwner);
                                      if (auto* form = qobject_cast<Form*>(w); form && aPreset)
                                          aPreset(*form, aGiven);
                                      return w;
                                  });
}

// The board's windows of the bills, as the board's commands open them.
void installBoardBillWindows()
{
    installBoardWindow<TReceiveChangeForm>(TBoardWindow::ReceiveChange,
                                           [](TReceiveChangeForm& f, const TBoardWindowPreset& p) {
                                               if (p.Mode < 0)
                                                   return;
                                               f.SetReceiveChangeModal(p.Mode);
                                               f.SetHandBrandAndRoomId(p.Tile);
                                           });
    installBoardWindow<TDisconnectReceiveForm>(
        TBoardWindow::DisconnectReceive,
        [](TDisconnectReceiveForm& f, const TBoardWindowPreset& p) {
            if (p.Mode < 0)
                return;
            f.SetLookupKind(p.Mode);
            f.SetHandBrandAndRoomId(p.Tile);
        });
    installBoardWindow<TGroupForm>(TBoardWindow::Group);
    installBoardWindow<TCombinationReceiveForm>(TBoardWindow::CombinationReceive);
    installBoardWindow<TFastInvoiceForm>(
        TBoardWindow::FastInvoice, [](TFastInvoiceForm& f, const TBoardWindowPreset& p) {
            if (!p.Tile.isEmpty())
                (p.IsRoom ? f.edtRoomID : f.edtHandBrand)->setText(p.Tile);
        });
    installBoardWindow<TGratistConsumeEdiTForm>(TBoardWindow::GratisConsume);
    installBoardWindow<TReceiveOverTimeForm>(TBoardWindow::ReceiveOverTime);
    installBoardWindow<TReceiveTimingLockingForm>(TBoardWindow::ReceiveTimingLocking);
}

// The bill windows a board waits for, found on screen by their class whoever opened them.
template <class Form>
void installWatchedWindowFinder(TWatchedWindow aWindow, bool aShownOnly = true)
{
    TBoardWindowsGateway::InstallFinder(aWindow, [aShownOnly]() -> QWidget* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if ((w->isVisible() || !aShownOnly) && qobject_cast<Form*>(w))
                return w;
        return nullptr;
    });
}

void installWatchedWindowFinders()
{
    installWatchedWindowFinder<TCashForm>(TWatchedWindow::ClassicCashier);
    installWatchedWindowFinder<TCashProForm>(TWatchedWindow::OrderEntry);
    installWatchedWindowFinder<TReceiveBrowseForm>(TWatchedWindow::ReceiveBrowser);
    installWatchedWindowFinder<TClientBrowseForm>(TWatchedWindow::ClientBrowser);
    installWatchedWindowFinder<TInputReceiveForm>(TWatchedWindow::InputReceive);
    installWatchedWindowFinder<TReceiveChangeForm>(TWatchedWindow::ReceiveChange);
    // The lock counts while it exists, shown or not.
    installWatchedWindowFinder<TLockForm>(TWatchedWindow::ScreenLock, false);
}

// The queue menu's windows, on the technician pressed.
void installBoardQueueWindows()
{
    installBoardWindow<TWorkerQueueForm>(TBoardWindow::WorkerQueue);
    installBoardWindow<TWorkerQueueDetailForm>(
        TBoardWindow::WorkerQueueDetail,
        [](TWorkerQueueDetailForm& f, const TBoardWindowPreset& p) {
            f.SetWorkerID(p.WorkerNumber);
        });
    installBoardWindow<TWorkerQueueStatisticsDetailForm>(
        TBoardWindow::WorkerQueueStatisticsDetail,
        [](TWorkerQueueStatisticsDetailForm& f, const TBoardWindowPreset& p) {
            f.SetWorkerID(p.WorkerNumber);
        });
    installBoardWindow<TWorkerQueueOnTimeForm>(
        TBoardWindow::WorkerQueueOnTime,
        [](TWorkerQueueOnTimeForm& f, const TBoardWindowPreset& p) {
            f.SetSearchText(p.WorkerNumber);
        });
    installBoardWindow<TClockByDateForm>(TBoardWindow::ClockByDate);
}

} // namespace shellFormsParts

void RegisterShellForms()
{
    RegisterCheckoutForms();
    RegisterDisplayForms();
    RegisterStockForms();
    // The report windows the menu's report rows open.
    RegisterReportForms();
    shellFormsParts::registerOnce<TAbouTForm>(u"TAbouTForm"_s);
    shellFormsParts::registerOnce<TDownloadLogViewerForm>(u"TDownloadLogViewerForm"_s);
    shellFormsParts::registerOnce<TTestForm>(u"TTestForm"_s);
    shellFormsParts::registerOnce<TTcpClientForm>(u"TTcpClientForm"_s);
    shellFormsParts::registerOnce<TRoomStateWithFilterForm>(u"TRoomStateWithFilterForm"_s);
    shellFormsParts::registerOnce<TRoomStateForm>(u"TRoomStateForm"_s);
    TRoomBoardGateway::Install(TRoomBoardGateway::Kind::Filter,
                               shellFormsParts::boardEntry<TRoomStateWithFilterForm>());
    TRoomBoardGateway::Install(TRoomBoardGateway::Kind::Classic,
                               shellFormsParts::boardEntry<TRoomStateForm>());
    // The menu opens the reservation window by the registry; the boards and the queue menu
    // through the reservations gateway.
    shellFormsParts::registerOnce<TDestineForm>(u"TDestineForm"_s);
    TDestineForm::InstallGateway();
    // The room-state extension screens, opened by the menu and at start-up (a test's
    // recording double stays).
    if (!TExtensionScreenGateway::HasRoomStateScreen())
        TRoomStateForMonitorForm::InstallGateway();
    // "扩展屏设置" of the menu: one of the two set-up windows, by the monitor manager's switch.
    shellFormsParts::registerOnce<TMonitorsSetupWmiForm>(u"TMonitorsSetupWmiForm"_s);
    shellFormsParts::registerOnce<TMonitorsSetupForm>(u"TMonitorsSetupForm"_s);
    if (!TExtensionScreenGateway::HasScreen(TExtensionScreenGateway::Screen::Tea))
        TTeaStateForMonitorForm::InstallGateway();
    if (!TExtensionScreenGateway::HasScreen(TExtensionScreenGateway::Screen::Ranking))
        TPKForMonitorForm::InstallGateway();
    TOnlineDestineCheckForm::InstallGateway();
    // The classic cashier, also behind the board's and other windows' classic bill road.
    RegisterCashForm();
    // The checkout windows put coupons on the bill through the members gateway.
    TInputTicketFrom::InstallGateway();
    TFastInputTicketForm::InstallGateway();
    shellFormsParts::registerOnce<TFastInvoiceForm>(u"TFastInvoiceForm"_s);
    shellFormsParts::registerOnce<THandBrandForm>(u"THandBrandForm"_s);
    shellFormsParts::registerOnce<TDisconnectReceiveForm>(u"TDisconnectReceiveForm"_s);
    shellFormsParts::registerOnce<TReceiveChangeForm>(u"TReceiveChangeForm"_s);
    shellFormsParts::registerOnce<TGroupForm>(u"TGroupForm"_s);
    shellFormsParts::registerOnce<TCombinationReceiveForm>(u"TCombinationReceiveForm"_s);
    shellFormsParts::registerOnce<TManyReceiveAddConsumeChooseReceiveForm>(
        u"TManyReceiveAddConsumeChooseReceiveForm"_s);
    shellFormsParts::registerOnce<TConsumeChangeLogBrowseForm>(u"TConsumeChangeLogBrowseForm"_s);
    shellFormsParts::registerOnce<TReceiveBrowseForm>(u"TReceiveBrowseForm"_s);
    TReceiveBrowserGateway::SetOpener(
        [] { return TFormRegistry::Ensure<TReceiveBrowseForm>(nullptr); });
    shellFormsParts::registerOnce<TCheckHangReceiveForm>(u"TCheckHangReceiveForm"_s);
    shellFormsParts::registerOnce<TReceiveOverTimeForm>(u"TReceiveOverTimeForm"_s);
    shellFormsParts::registerOnce<TReceiveTimingLockingForm>(u"TReceiveTimingLockingForm"_s);
    shellFormsParts::registerOnce<TOnlineRoomLogForm>(u"TOnlineRoomLogForm"_s);
    shellFormsParts::registerOnce<TPopRoomCallForm>(u"TPopRoomCallForm"_s);
    shellFormsParts::registerOnce<TGratistConsumeEdiTForm>(u"TGratistConsumeEdiTForm"_s);
    shellFormsParts::installBoardBillWindows();
    shellFormsParts::installWatchedWindowFinders();
    shellFormsParts::registerOnce<TWorkerInputConsumeForm>(u"TWorkerInputConsumeForm"_s);
    // The back office's card types, coupon types and packages.
    shellFormsParts::registerOnce<TCardTypeBrowseForm>(u"TCardTypeBrowseForm"_s);
    // The rooms' set-up: the rooms and their seats, floors, areas, room types with their charge
    // bands, reminder schemes and their log.
    shellFormsParts::registerOnce<TRoomBrowseForm>(u"TRoomBrowseForm"_s);
    // Users, roles and rights; their lowest discounts; the login log.
    shellFormsParts::registerOnce<TUserForm>(u"TUserForm"_s);
    shellFormsParts::registerOnce<TCheckoutRebateForm>(u"TCheckoutRebateForm"_s);
    shellFormsParts::registerOnce<TLoginLogBrowseForm>(u"TLoginLogBrowseForm"_s);
    shellFormsParts::registerOnce<TFloorForm>(u"TFloorForm"_s);
    shellFormsParts::registerOnce<TRoomAreaForm>(u"TRoomAreaForm"_s);
    shellFormsParts::registerOnce<TRoomTypeEdiTForm>(u"TRoomTypeEdiTForm"_s);
    shellFormsParts::registerOnce<TRemindSchemeBrowseForm>(u"TRemindSchemeBrowseForm"_s);
    shellFormsParts::registerOnce<TRemindNotesForm>(u"TRemindNotesForm"_s);
    shellFormsParts::registerOnce<TPromoteClientForm>(u"TPromoteClientForm"_s);
    // The recharge promotion schemes and their monthly coupons.
    shellFormsParts::registerOnce<TClientPromotionEditForm>(u"TClientPromotionEditForm"_s);
    shellFormsParts::registerOnce<TClientPromotionProcessForm>(u"TClientPromotionProcessForm"_s);
    // The promotions, the spend-and-save offers and the consumption rebate parameters.
    shellFormsParts::registerOnce<TPromotionBrowseForm>(u"TPromotionBrowseForm"_s);
    shellFormsParts::registerOnce<TPromotionEdiTForm>(u"TPromotionEdiTForm"_s);
    shellFormsParts::registerOnce<TManJianHouDongBrowseForm>(u"TManJianHouDongBrowseForm"_s);
    shellFormsParts::registerOnce<TManJianEditForm>(u"TManJianEditForm"_s);
    shellFormsParts::registerOnce<TConsumptiveGiftForm>(u"TConsumptiveGiftForm"_s);
    shellFormsParts::registerOnce<TPromoteClientLogForm>(u"TPromoteClientLogForm"_s);
    // The consumption-card hub ("消费卡管理中心") and the card log ("消费卡日志").
    shellFormsParts::registerOnce<TExpenseCardManageForm>(u"TExpenseCardManageForm"_s);
    shellFormsParts::registerOnce<TExpenseCardLogForm>(u"TExpenseCardLogForm"_s);
    shellFormsParts::registerOnce<TMemberAmounTForm>(u"TMemberAmounTForm"_s);
    // "综合历程" of the menu and the classic board: the member history, opened empty.
    shellFormsParts::registerOnce<TMemberAmplyForm>(u"TMemberAmplyForm"_s);
    shellFormsParts::registerOnce<TIntegralChangeEdiTForm>(u"TIntegralChangeEdiTForm"_s);
    shellFormsParts::registerOnce<TIntegralChangeBrowseForm>(u"TIntegralChangeBrowseForm"_s);
    shellFormsParts::registerOnce<TIntegralProjecTForm>(u"TIntegralProjecTForm"_s);
    shellFormsParts::registerOnce<TSupplementAmountEdiTForm>(u"TSupplementAmountEdiTForm"_s);
    shellFormsParts::registerOnce<TSupplementAmountBrowseForm>(u"TSupplementAmountBrowseForm"_s);
    shellFormsParts::registerOnce<TMemberCostEdiTForm>(u"TMemberCostEdiTForm"_s);
    shellFormsParts::registerOnce<TMemberCostBrowseForm>(u"TMemberCostBrowseForm"_s);
    shellFormsParts::registerOnce<TMenberByTimeBrowseForm>(u"TMenberByTimeBrowseForm"_s);
    // The member photos ("会员照片").
    shellFormsParts::registerOnce<TClientPhotoForm>(u"TClientPhotoForm"_s);
    // The card-stop log ("停卡日志浏览") and the churn records ("客户流失管理").
    shellFormsParts::registerOnce<TClientStateChangeLogForm>(u"TClientStateChangeLogForm"_s);
    shellFormsParts::registerOnce<TFlowAwayBrowseForm>(u"TFlowAwayBrowseForm"_s);
    // The journal ("更新日志"): the menu's command and the member windows that look for the
    // traces of a record know it by two names.
    shellFormsParts::registerOnce<TDataUpLoadLogBrowseForm>(u"TDataUpLoadLogBrowseForm"_s);
    TFormRegistry::RegisterClass<TDataUpLoadLogBrowseForm>(u"TOnlineUpdateLogBrowseForm"_s);
    TDataUpLoadLogBrowseForm::InstallForMemberHistory();
    // The operation snapshots ("青鸾瞭望") of the balance log and the lists that share them.
    TSnapshotViewForm::Install();
    // The capture window of every photo step ("拍照").
    TVideoCaptureForm::Install();
    // The SMS month fees ("会员短信月费管理").
    shellFormsParts::registerOnce<TSMSMonthFeeBrowseForm>(u"TSMSMonthFeeBrowseForm"_s);
    // The balance verification update ("会员余额校验更新").
    shellFormsParts::registerOnce<TCompelVerificationClinetCanMoneySetForm>(
        u"TCompelVerificationClinetCanMoneySetForm"_s);
    shellFormsParts::registerOnce<TTicketTypeBrowseFrom>(u"TTicketTypeBrowseFrom"_s);
    shellFormsParts::registerOnce<TPackageTicketBrowseForm>(u"TPackageTicketBrowseForm"_s);
    // "套票发放管理" of the goods menu.
    shellFormsParts::registerOnce<TPackageTicketIssuingForm>(u"TPackageTicketIssuingForm"_s);
    // The coupons ("消费券", right 145), which issue and edit them in their own window.
    shellFormsParts::registerOnce<TTicketBrowseFrom>(u"TTicketBrowseFrom"_s);
    // The card stock ("发卡管理", right 307) and the card reader's settings ("IC卡设置"); the
    // station's visual-card printer and, for the walk-through, its file-backed card reader.
    shellFormsParts::registerOnce<TCardMangerForm>(u"TCardMangerForm"_s);
    // The members' debts and repayments ("欠款/还款" and the reminder label "欠款", right 126).
    shellFormsParts::registerOnce<TArrearageBrowseForm>(u"TArrearageBrowseForm"_s);
    // Card replacements and transfers ("换卡/转卡", the reminder of long absent members) and
    // the change window the members gateway and the checkouts open.
    shellFormsParts::registerOnce<TCardChangeForm>(u"TCardChangeForm"_s);
    memberGateway().CardChanges = [](QWidget* aOwner) {
        std::unique_ptr<QWidget> form(TFormRegistry::Create<TCardChangeForm>(aOwner));
        if (auto* dialog = qobject_cast<QDialog*>(form.get()))
            dialog->exec();
    };
    shellFormsParts::registerOnce<TCardChangeEdiTForm>(u"TCardChangeEdiTForm"_s);
    shellFormsParts::registerOnce<TICardForm>(u"TICardForm"_s);
    memberGateway().ICCard = [](QWidget* aOwner) {
        std::unique_ptr<QWidget> form(TFormRegistry::Create<TICardForm>(aOwner));
        if (auto* dialog = qobject_cast<QDialog*>(form.get()))
            dialog->exec();
    };
    // The member reminders ("生日提醒", "未到提醒", "重要提醒", "到期提醒" and their labels);
    // the daily SMS jobs read their lists through the members gateway.
    shellFormsParts::registerOnce<TBirthdayForm>(u"TBirthdayForm"_s);
    shellFormsParts::registerOnce<TCommemorateAlerTForm>(u"TCommemorateAlerTForm"_s);
    shellFormsParts::registerOnce<TClientMatureForm>(u"TClientMatureForm"_s);
    InstallReminderListGateway();
    // The return visits ("新增回访", "回访管理"; the browser and the reminder lists reach them
    // through the members gateway). One list: the menu's window and the gateway's are the same.
    shellFormsParts::registerOnce<TClientVisitEdiTForm>(u"TClientVisitEdiTForm"_s);
    TFormRegistry::Register(
        u"TClientVisitBrowseForm"_s,
        [](QWidget* aOwner) -> QWidget* { return TClientVisitBrowseForm::Ensure(aOwner); },
        &TClientVisitBrowseForm::staticMetaObject);
    TClientVisitBrowseForm::InstallGateway();
    // "微信获取会员卡号浏览" (right 22).
    shellFormsParts::registerOnce<TGetClientIdBrowseForm>(u"TGetClientIdBrowseForm"_s);
    // The server's member statistics run ("会员消费统计", right 20).
    shellFormsParts::registerOnce<TClientUsedStaTForm>(u"TClientUsedStaTForm"_s);
    // The complaints ("客户投诉", right 59; the label ticks "未回复").
    shellFormsParts::registerOnce<TMemberIdeaBrowseForm>(u"TMemberIdeaBrowseForm"_s);
    // The data cards ("资料卡新增" right 75, "资料卡查询" right 78, the label "资料卡生日").
    shellFormsParts::registerOnce<TDyeBurnEdiTForm>(u"TDyeBurnEdiTForm"_s);
    shellFormsParts::registerOnce<TDyeBurnBrowseForm>(u"TDyeBurnBrowseForm"_s);
    // The anomalous recharges ("异常充值" and the label "充值单异常提醒", right 230).
    shellFormsParts::registerOnce<TExceptSupplemenTForm>(u"TExceptSupplemenTForm"_s);
    // "会员批量新增" (rights 7 and 9).
    shellFormsParts::registerOnce<TBatchMemberSupplemenTForm>(u"TBatchMemberSupplemenTForm"_s);
    // "Excel导入会员" (right 271).
    shellFormsParts::registerOnce<TAddClientByReadxlsForm>(u"TAddClientByReadxlsForm"_s);
    // "卡密钥管理".
    shellFormsParts::registerOnce<TCardPassWordForm>(u"TCardPassWordForm"_s);
    if (!shellServices().runDailyNotice)
        shellServices().runDailyNotice = [](const QString& aNotice, QWidget*) {
            return TMainTimersLogic::ReminderJob(aNotice, TAppInfo().AppPath(),
                                                 TSmsOutbox::Instance());
        };
    TClientFingerVerifyZKForm::InstallSources();
    TICardForm::InstallStationDevices();
    // The member browser and search (the menu), the pay-code scans and the card choice; the
    // other windows reach them through the members gateway.
    // One browser: the menu's window and the gateway's are the same.
    TFormRegistry::Register(
        u"TClientBrowseForm"_s,
        [](QWidget* aOwner) -> QWidget* { return TClientBrowseForm::Ensure(aOwner); },
        &TClientBrowseForm::staticMetaObject);
    shellFormsParts::registerOnce<TClientFindForm>(u"TClientFindForm"_s);
    // "消费理疗" of the room boards, through the members gateway.
    TConsumeCaseHistoryForm::InstallGateway();
    // The member editor: "新增会员" of the menu, the boards and the checkouts.
    shellFormsParts::registerOnce<TClientEdiTForm>(u"TClientEdiTForm"_s);
    TClientEdiTForm::InstallGateway();
    TCardChangeEdiTForm::InstallGateway();
    shellFormsParts::registerOnce<TSlashBarCodeForm>(u"TSlashBarCodeForm"_s);
    shellFormsParts::registerOnce<TClientSlashForm>(u"TClientSlashForm"_s);
    shellFormsParts::registerOnce<TSelectCardIDForm>(u"TSelectCardIDForm"_s);
    // The online recharge "充值续卡" of the menu (with EnableOnlineMemberService) and the
    // gateway's online recharge open it by the registry.
    shellFormsParts::registerOnce<TSupplementEdiTOnlineForm>(u"TSupplementEdiTOnlineForm"_s);
    // The recharge "充值" of the menu, the boards and the checkouts (members kept by the
    // chain's own server); the other areas open it through the members gateway.
    shellFormsParts::registerOnce<TSupplementEdiTForm>(u"TSupplementEdiTForm"_s);
    TSupplementEdiTForm::InstallGateway();
    // The recharge records "充值管理" and the on-account bills "挂账" (the menu; the members
    // gateway's credit entry opens the latter for one member).
    shellFormsParts::registerOnce<TSupplementBrowseForm>(u"TSupplementBrowseForm"_s);
    shellFormsParts::registerOnce<TCrediTForm>(u"TCrediTForm"_s);
    TClientBrowseForm::InstallGateway();
    // The month roster (the menu); the custom shifts through the workers gateway (the queue
    // window's button).
    shellFormsParts::registerOnce<TDisposeForm>(u"TDisposeForm"_s);
    TWorkersGateway::InstallCustomShifts(&TCustomDisposeForm::Open);
    // Leave and attendance: the menu opens the list and the reports by the registry; the
    // board and the queue window reach the leave windows through the workers gateway.
    shellFormsParts::registerOnce<TWorkerLeaveForm>(u"TWorkerLeaveForm"_s);
    shellFormsParts::registerOnce<TAttendanceCompositeForm>(u"TAttendanceCompositeForm"_s);
    shellFormsParts::registerOnce<TAttendanceSumForm>(u"TAttendanceSumForm"_s);
    shellFormsParts::registerOnce<TAttendanceForm>(u"TAttendanceForm"_s);
    shellFormsParts::registerOnce<TScheduleForm>(u"TScheduleForm"_s);
    shellFormsParts::registerOnce<TScheduleTimeForm>(u"TScheduleTimeForm"_s);
    shellFormsParts::registerOnce<TAttenDanceDeferBrowseForm>(u"TAttenDanceDeferBrowseForm"_s);
    shellFormsParts::registerOnce<TAttendanceHandcraftAddForm>(u"TAttendanceHandcraftAddForm"_s);
    shellFormsParts::registerOnce<TAttendanceHandcraftAddEdiTForm>(
        u"TAttendanceHandcraftAddEdiTForm"_s);
    shellFormsParts::registerOnce<TAttendanceBrowseForm>(u"TAttendanceBrowseForm"_s);
    shellFormsParts::registerOnce<TDisposeOptionEdiTForm>(u"TDisposeOptionEdiTForm"_s);
    shellFormsParts::registerOnce<TAttendanceLookForm>(u"TAttendanceLookForm"_s);
    shellFormsParts::registerOnce<TATTLogForm>(u"TATTLogForm"_s);
    TWorkersGateway::Install(&TWorkerLeaveEdiTForm::Open, &TWorkerLeaveForm::Open);
    // The boards' "查看员工技能" opens a technician's skills through the workers gateway.
    TWorkersGateway::InstallWorkerSkills([](QWidget* aOwner, const QString& aWorkerNumber) {
        TWorkerSkillForm form(aOwner);
        form.SetWorkerID(aWorkerNumber);
        form.exec();
    });
    // The transfers "工作调动" and the training records "学习记录" of the menu; the training
    // list also through the workers gateway.
    shellFormsParts::registerOnce<TWorkerRedeployForm>(u"TWorkerRedeployForm"_s);
    shellFormsParts::registerOnce<TWorkerStudyBrowseForm>(u"TWorkerStudyBrowseForm"_s);
    TWorkersGateway::InstallSideRecords(TWorkerSideRecord::Study, [](QWidget* aOwner, bool) {
        TWorkerStudyBrowseForm form(aOwner);
        form.exec();
    });
    // The rewards and penalties "奖惩管理" of the menu.
    shellFormsParts::registerOnce<THortativeBrowseForm>(u"THortativeBrowseForm"_s);
    TWorkersGateway::InstallSideRecords(TWorkerSideRecord::Hortative, [](QWidget* aOwner, bool) {
        THortativeBrowseForm form(aOwner);
        form.exec();
    });
    // The expenses "员工费用浏览" of the menu, and "按提醒" for the reminder label.
    shellFormsParts::registerOnce<TExpensesBrowseForm>(u"TExpensesBrowseForm"_s);
    TWorkersGateway::InstallSideRecords(TWorkerSideRecord::Expenses, &TExpensesBrowseForm::Open);
    // The talks "谈话浏览" of the menu, and "按提醒" for the reminder label.
    shellFormsParts::registerOnce<TTalkBrowseForm>(u"TTalkBrowseForm"_s);
    // The talk templates "谈话模板" of the menu (also the talk editor's "设置模板").
    shellFormsParts::registerOnce<TTalkTemplateEdiTForm>(u"TTalkTemplateEdiTForm"_s);
    TWorkersGateway::InstallSideRecords(TWorkerSideRecord::Talk, &TTalkBrowseForm::Open);
    // The worker list ("职员管理", the birthday and anniversary labels) and the overall
    // history ("职员综合查询").
    shellFormsParts::registerOnce<TWorkerBrowseForm>(u"TWorkerBrowseForm"_s);
    // The daily worker-birthday notice reads the list unseen, filtered to the day's birthdays.
    TWorkersGateway::InstallWorkerBirthdays([](const QDate& aDay) {
        TWorkerBrowseForm list;
        list.cbOnlyBirthday->setChecked(true);
        list.dtpStartDate->setDate(aDay);
        list.dtpEndDate->setDate(aDay);
        list.InitBirthdayDate();
        QStringList phones;
        TClientDataSet& rows = list.Rows();
        if (!rows.Active() || !rows.FindField(u"F_TELEPHONE"))
            return phones;
        // The list is this job's own: its rows are walked as filtered.
        for (rows.First(); !rows.Eof(); rows.Next())
            phones << rows.FieldByName(u"F_TELEPHONE"_s)->AsString();
        return phones;
    });
    // The departures "员工离职" of the menu and the departure reminder label.
    shellFormsParts::registerOnce<TWorkerDimissionForm>(u"TWorkerDimissionForm"_s);
    shellFormsParts::registerOnce<THeadShipBrowseForm>(u"THeadShipBrowseForm"_s);
    shellFormsParts::registerOnce<THeadShipTraiTForm>(u"THeadShipTraiTForm"_s);
    RegisterWorkerSideForms();
    shellFormsParts::registerOnce<THeadShipPlusForm>(u"THeadShipPlusForm"_s);
    shellFormsParts::registerOnce<THeadShipMixedBrowseForm>(u"THeadShipMixedBrowseForm"_s);
    shellFormsParts::registerOnce<THeadShipScheduleForm>(u"THeadShipScheduleForm"_s);
    shellFormsParts::registerOnce<TMinisterHeadShipBrowseForm>(u"TMinisterHeadShipBrowseForm"_s);
    shellFormsParts::registerOnce<TServiceFeeForm>(u"TServiceFeeForm"_s);
    shellFormsParts::registerOnce<TCalSycOptionForm>(u"TCalSycOptionForm"_s);
    shellFormsParts::registerOnce<TLadderWorkerDeducTForm>(u"TLadderWorkerDeducTForm"_s);
    shellFormsParts::registerOnce<TWorkerSelectAllForm>(u"TWorkerSelectAllForm"_s);
    shellFormsParts::registerOnce<TWorkerQueueForm>(u"TWorkerQueueForm"_s);
    shellFormsParts::registerOnce<TDispatchForm>(u"TDispatchForm"_s);
    shellFormsParts::registerOnce<TChangeWorkerForm>(u"TChangeWorkerForm"_s);
    shellFormsParts::registerOnce<TBatchWatchForm>(u"TBatchWatchForm"_s);
    shellFormsParts::registerOnce<TChangeTheWatchForm>(u"TChangeTheWatchForm"_s);
    shellFormsParts::registerOnce<TFindWorkerForm>(u"TFindWorkerForm"_s);
    shellFormsParts::registerOnce<TPrintSatisfyCardForm>(u"TPrintSatisfyCardForm"_s);
    // The satisfaction cards' scanner "二维码扫描枪设置" and commissions "满意卡提成浏览".
    shellFormsParts::registerOnce<TI2DCodeForm>(u"TI2DCodeForm"_s);
    shellFormsParts::registerOnce<TShowSatisfyCardForm>(u"TShowSatisfyCardForm"_s);
    shellFormsParts::registerOnce<TSatisfyCardBrowseForm>(u"TSatisfyCardBrowseForm"_s);
    shellFormsParts::registerOnce<TGoodsScoreRuleBrowseForm>(u"TGoodsScoreRuleBrowseForm"_s);
    shellFormsParts::registerOnce<TDispatchWorkerForm>(u"TDispatchWorkerForm"_s);
    shellFormsParts::registerOnce<TDispatchWorkerToRoomForm>(u"TDispatchWorkerToRoomForm"_s);
    shellFormsParts::registerOnce<TSelectOrNamedWorkerToRoomForm>(
        u"TSelectOrNamedWorkerToRoomForm"_s);
    // The queue rules reach the worker-queue service through the online layer.
    if (!TWorkerQueueStatisticsRule::NextWalkthroughService())
        InstallNextWalkthroughService();
    shellFormsParts::registerOnce<TWorkerQueueStatisticsDetailForm>(
        u"TWorkerQueueStatisticsDetailForm"_s);
    shellFormsParts::registerOnce<TWorkerQueueDetailForm>(u"TWorkerQueueDetailForm"_s);
    shellFormsParts::registerOnce<TClockByDateForm>(u"TClockByDateForm"_s);
    shellFormsParts::registerOnce<TWorkerQueueOnTimeForm>(u"TWorkerQueueOnTimeForm"_s);
    shellFormsParts::installBoardQueueWindows();
    shellFormsParts::registerOnce<TWorkerQueueLogBrowseForm>(u"TWorkerQueueLogBrowseForm"_s);
    // Opened by the system parameter editor.
    shellFormsParts::registerOnce<TAutoWorkerQueueTimeForm>(u"TAutoWorkerQueueTimeForm"_s);
    shellFormsParts::registerOnce<TWaitingTimeForAutoChangedWorkerForm>(
        u"TWaitingTimeForAutoChangedWorkerForm"_s);
    RegisterSystemParameterEditForm();
    RegisterSetupTableForms();
    RegisterNoticeSetupForms();
    TStationSetupGateway::InstallQueueTimes(
        [](QWidget* aOwner, TStationSetupGateway::QueueTimeWindow aWindow) {
            if (aWindow == TStationSetupGateway::QueueTimeWindow::AutoWorkerQueueTime)
                TAutoWorkerQueueTimeForm(aOwner).exec();
            else
                TWaitingTimeForAutoChangedWorkerForm(aOwner).exec();
        });
    // The station's pay terminal is set up again from its settings: the terminal data are
    // dropped, then it is activated and checked in.
    TStationSetupGateway::InstallTerminalReset([](const QString& aShopID, const QString& aSerial) {
        shellServices().loadShouQianBaTerminal();
        return shellServices().activateShouQianBaTerminal(aShopID, aSerial) &&
               shellServices().checkInShouQianBaDaily();
    });
    // Order entry asks another user's one-time authorisation through the
    // shell's window (it cannot reach the shell itself).
    if (!TCashProForm::TempAuthorization())
        TCashProForm::TempAuthorization() = [](int aPopedom, const QString& aFromForm,
                                               const QString& aSummary) {
            return RequestTempAuthorization(aPopedom, aFromForm, aSummary, true);
        };
    // The checkout engine reaches another user's authorisation, the bill chooser of a room
    // with several bills and the online member service through the layers above it.
    TCashBehavior::SetTempAuthorization(
        [](int aPopedom, const QString& aFromForm, const QString& aSummary, bool aShowFail) {
            return RequestTempAuthorization(aPopedom, aFromForm, aSummary, aShowFail);
        });
    TInputCheckOuTForm::AccreditUserName() = [] { return TempAccreditUserName; };
    TCashBehavior::SetChooseReceive([](TClientDataSet& aReceive) {
        TManyReceiveAddConsumeChooseReceiveForm form(nullptr, &aReceive);
        form.exec();
    });
    TCashAssistBehavior::SetOnlineBirthdays(&TTorvixClient::GetVBirthDayAwoke);
    TCashAssistBehavior::SetOnlineMemberService(
        {&TTorvixClient::GetClientByID, &TTorvixClient::GetClientByTimeByID,
         &TTorvixClient::GetClientByTimeByIDs, &TTorvixClient::SaveCheckout});
    // Recharges of members kept on the online platform go there, signed.
    TSupplementLogicOnline::SetPlatform(std::make_shared<TTorvixSupplementPlatform>());
    // The board, the open-bill browser and the order entry open the newer checkout window.
    TCheckoutProForm::Install();
    // The board, the open-bill browser and the fast bill open the order entry.
    TCashProForm::InstallGateway();
    // The consumption card's checkout receipt, from the card datasets the engine filled.
    TCashBehavior::SetExpenseCardReceiptPrint([](const QString& aTemplateFile, int aCopies) {
        TReport report(u"frReportExpenseCardCheckOut"_s);
        report.LoadFromFile(aTemplateFile);
        report.BindDataSet(u"frDBDataSetECCheckout"_s, CdsDSSM->cdsCheckoutExpenseCard);
        report.BindDataSet(u"frDBDataSetECConsume"_s, CdsDSSM->cdsConsumeExpenseCard);
        report.BindDataSet(u"frDBDataSetECClientInfo"_s, CdsDSSM->cdsClientExpenseCard);
        FillReportShopInfo(report);
        report.PrepareReport();
        TReportPrintOptions options;
        options.copies = aCopies;
        PrintPreparedReport(report.Prepared(), options);
    });
    TRoomStateWithFilterForm::TempAuthorization() = [](int aRight, const QString& aFrom,
                                                       const QString& aSummary) {
        return RequestTempAuthorization(aRight, aFrom, aSummary, false);
    };
    // The shoe-care pick-up line counts the open bills itself: opening a second open-bill
    // browser for it would take the one instance's place.
    if (!TAwokePanel::PickUpCount())
        TAwokePanel::PickUpCount() = [] {
            QString shop = gShopID;
            shop.replace(u'\'', u"''"_s);
            return TReceiveBrowseLogic::ReadPickUpCount(u'\'' + shop + u'\'', Clock::currentDate());
        };
    TRoomStateWithFilterForm::StationScreenLocked() = [] {
        TMainForm* main = shellFormsParts::mainForm();
        return !main || !main->IsUnlock();
    };
    TRoomStateWithFilterForm::StationLockScreen() = [] {
        if (TMainForm* main = shellFormsParts::mainForm())
            main->LockScreen();
    };
    // "交班完成，退出系统吗？": the main window ends the program as its own exit does, once the
    // hand-over window has closed.
    TReportsGateway::InstallQuitProgram([] {
        if (TMainForm* main = shellFormsParts::mainForm())
            QMetaObject::invokeMethod(
                main, [main] { main->QuitWithoutAsking(); }, Qt::QueuedConnection);
    });
}
