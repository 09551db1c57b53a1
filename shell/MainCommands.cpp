/*
 * Holds the main window's commands, menu entries, buttons and actions as tables and answers
 * questions about them. Commands and menu entries are written through small chained builders, and
 * the tables are kept in function-local statics, built at first use and constant after that. They
 * refer to each other by plain strings: an item, button or action names a handler, which Find
 * turns into its command row. A misspelt string still compiles, so Integrity compares the tables.
 * Two helpers stand apart: ConditionHolds reads the current parameters, and TManageCode hashes and
 * compares a code.
 */
#include "MainCommands.h"

#include "AppInfo.h"
#include "ExtensionScreenGateway.h"
#include "ParameterRecord.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

// The caption is the gateway's, passed on unchanged for the screen number given.
QString RoomMonitorCaption(int aScreen)
{
    return TExtensionScreenGateway::RoomScreenCaption(aScreen);
}

namespace mainCommandsTable {

// Marks a preset whose value is the item's caption when the command runs.
struct ItemCaption
{
};
// An empty type of its own picks the second set() overload at compile time, so the mark cannot be
// mixed up with a QVariant value. baseInfo takes its title as a template parameter for that
// reason: fixed text and kItemCaption each reach their own overload.
constexpr ItemCaption kItemCaption{};

// Fills one TMainCommand through chained calls. Each call writes to the row at once, and the calls
// for window, owner, state and presets write to the branch that m_branch points at, which is
// `form` until otherwise() switches it to `other`. So owned() or set() must stand after the
// otherwise() it is meant for. The builder holds a reference into the list being filled and must
// not outlive its statement.
class RowBuilder
{
public:
    explicit RowBuilder(TMainCommand& aRow) : m_row(aRow), m_branch(&aRow.form) {}

    // A row has room for one link check, so a later remote() would replace both the kind and the
    // text. The text is handed to isConnectionLost, and Integrity wants it filled whenever a check
    // is set.
    RowBuilder& local(const char16_t* aAction)
    {
        m_row.link = TLinkCheck::Local;
        m_row.linkAction = QString::fromUtf16(aAction);
        return *this;
    }
    RowBuilder& remote(const char16_t* aAction)
    {
        m_row.link = TLinkCheck::Remote;
        m_row.linkAction = QString::fromUtf16(aAction);
        return *this;
    }
    // Replaces the list and does not add to it. A helper such as baseInfo or memberAnalysis, which
    // sets its own rights, therefore drops what rights() gave before it. The order written is the
    // order in which RightsHeld tries them.
    RowBuilder& rights(std::initializer_list<int> aRights)
    {
        m_row.rights = QList<int>(aRights);
        return *this;
    }
    // Changes how a refusal is made known, not whether it happens: RightsHeld then asks HasRight
    // in place of CheckRightShowMessage.
    RowBuilder& silent()
    {
        m_row.silentRights = true;
        return *this;
    }
    // Leaves Choice and Coded standing, as those shapes say how the command is run and the window
    // is then just data of a branch. coded().modal(...) therefore remains a Coded row that still
    // names its window, which MenuWindow and FormClasses can report.
    RowBuilder& modal(const char16_t* aForm)
    {
        if (m_row.shape != TCommandShape::Choice && m_row.shape != TCommandShape::Coded)
            m_row.shape = TCommandShape::Modal;
        m_branch->formClass = QString::fromUtf16(aForm);
        m_branch->modal = true;
        return *this;
    }
    RowBuilder& single(const char16_t* aForm)
    {
        // Lets modal() fill in the class and then corrects the two marks it left. On a plain row
        // the shape goes from Modal to Single. On a Choice or Coded row the shape stays, and the
        // branch's own modal flag says how that window opens.
        modal(aForm);
        if (m_row.shape == TCommandShape::Modal)
            m_row.shape = TCommandShape::Single;
        m_branch->modal = false;
        return *this;
    }
    // The condition is one parameter name or several joined by '|', read by ConditionHolds each
    // time the command runs. The window calls from here up to otherwise() describe the branch for
    // a condition that holds.
    RowBuilder& choice(const char16_t* aCondition)
    {
        m_row.shape = TCommandShape::Choice;
        m_row.condition = QString::fromUtf16(aCondition);
        return *this;
    }
    // The branch of a choice when its condition does not hold.
    RowBuilder& otherwise()
    {
        // Moves the target of the window calls that follow and copies nothing from the first
        // branch. Presets or an owner wanted in both have to be written twice, as
        // mmiSupplementAddClick does with AutoID.
        m_branch = &m_row.other;
        return *this;
    }
    // Run leaves such a row to the installed handler. Link, rights and branch can still be filled
    // in, so that the handler can give them to Passes, RunModal or ShowSingle.
    RowBuilder& coded()
    {
        m_row.shape = TCommandShape::Coded;
        return *this;
    }
    // The name has to be one of Popups(), which Integrity checks, and the dispatcher must have
    // been given a menu under the same name through SetPopup, or the command shows nothing.
    RowBuilder& popup(const char16_t* aMenu)
    {
        m_row.shape = TCommandShape::Popup;
        m_row.popup = QString::fromUtf16(aMenu);
        return *this;
    }
    RowBuilder& owned()
    {
        m_branch->owner = TFormOwner::Main;
        return *this;
    }
    // The dispatcher's Owner() turns this into a null parent, where owned() leads to the main
    // window.
    RowBuilder& application()
    {
        m_branch->owner = TFormOwner::Application;
        return *this;
    }
    // The state is read by ShowSingle and not by RunModal, so it has an effect on single windows.
    RowBuilder& maximised()
    {
        m_branch->state = TFormState::Maximised;
        return *this;
    }
    RowBuilder& normal()
    {
        m_branch->state = TFormState::Normal;
        return *this;
    }
    // ShowSingle then leaves delete-on-close off: closing hides the window, and the next command
    // finds the same one with its contents. RunModal does not read this mark and frees its window
    // in any case.
    RowBuilder& kept()
    {
        m_branch->kept = true;
        return *this;
    }
    // Appends, so presets reach the window in the order written. The QVariant keeps the type given
    // here: -1 travels as an int, u"-1"_s as a string and false as a bool.
    RowBuilder& set(const char* aName, const QVariant& aValue)
    {
        m_branch->presets.append({QByteArray(aName), aValue, false});
        return *this;
    }
    // The value stays invalid because the caption is not known while the table is built. The true
    // mark makes ApplyPresets put in the caption that was passed to Run.
    RowBuilder& set(const char* aName, ItemCaption)
    {
        m_branch->presets.append({QByteArray(aName), QVariant(), true});
        return *this;
    }
    // Records a name with the row and changes nothing about how it runs, as the dispatcher does
    // not look at it.
    RowBuilder& opener(const char16_t* aName)
    {
        m_row.opener = QString::fromUtf16(aName);
        return *this;
    }
    // The generic base-data editor: right 11, then the extra right.
    template <class Caption>
    RowBuilder& baseInfo(const QString& aKind, Caption aCaption, int aExtraRight = -1)
    {
        // Starts from right 11 and puts the extra one behind it: an extra right of 7 gives {11,
        // 7}, so a user without 11 is told about that one first. -1 stands for no extra right and
        // is not put in the list.
        m_row.rights = {11};
        if (aExtraRight != -1)
            m_row.rights << aExtraRight;
        // One window class serves all rows made this way, and the two presets are what tells the
        // windows apart. The branch calls go to the current m_branch, while rights and opener
        // belong to the whole row.
        return opener(u"OpenBaseInfo")
            .modal(u"TBaseInfoForm")
            .set("BaseInfoType", aKind)
            .set("windowTitle", aCaption);
    }
    // Leaves the rights alone, unlike baseInfo, memberAnalysis and visitAnalysis, so a row has to
    // give its own with rights(). The style ends up in the window's PrintModal property, by which
    // the rows using this helper choose their report.
    RowBuilder& workerSaleReport(const QString& aStyle)
    {
        return opener(u"OpenWorkerSaleReport")
            .modal(u"TWorkerSaleReporTForm")
            .set("PrintModal", aStyle);
    }
    // Opens the same window class as visitAnalysis but asks for right 6, where that one asks for
    // 63. A new analysis row has to pick the helper by its right, since the window and the preset
    // name are the same in both.
    RowBuilder& memberAnalysis(const QString& aShowType)
    {
        m_row.rights = {6};
        return opener(u"OpenMemberAnalysis").modal(u"TVisitAnalysisForm").set("ShowType", aShowType);
    }
    RowBuilder& visitAnalysis(const QString& aShowType)
    {
        m_row.rights = {63};
        return opener(u"OpenVisitAnalysis").modal(u"TVisitAnalysisForm").set("ShowType", aShowType);
    }

private:
    TMainCommand& m_row;
    // Points at `form` or `other` inside m_row, so it is valid as long as that row stays where it
    // is.
    TFormBranch* m_branch;
};

// Each statement appends one row and fills it before the next append. That matters because a
// growing QList may move its elements and leave an older builder's reference dangling, so a
// builder must not be kept in a variable across another c(...) call. Find does not depend on the
// order of the rows, but FormClasses, PresetNames and the messages of Integrity follow it.
QList<TMainCommand> buildCommands()
{
    QList<TMainCommand> rows;
    // Saves regrowth while the table fills. It is not a limit, and a longer table works as well.
    rows.reserve(340);
    // The row is appended first and the builder is bound to rows.last(), so the chained calls
    // change the stored element and not a copy.
    auto c = [&rows](const char16_t* aHandler) -> RowBuilder {
        rows.append(TMainCommand{});
        rows.last().handler = QString::fromUtf16(aHandler);
        return RowBuilder(rows.last());
    };
    // Commands of the main window's own code (installed on the dispatcher by the window).
    c(u"mmiAwokeInfoClick").coded();
    c(u"mmiQuitClick").coded();
    // Coded stays the shape though a window follows. The installed handler has to open
    // TImprestEdiTForm itself and can get the branch from MenuWindow.
    c(u"pmmiImprestClick").coded().modal(u"TImprestEdiTForm");
    // Run applies none of the link text, class, owner, state and preset of a Coded row; they are
    // data for the installed handler. If it passes the branch to ShowSingle, ReceiveID becomes an
    // empty string and a minimised or maximised window goes back to its normal size.
    c(u"mmiReceiveAddClick").local(u"开单").coded().single(u"TCashForm").owned().normal().set("ReceiveID", u""_s);
    // Right 3 is asked for after the local link check. The window is a single one, so a second
    // click brings the open list to the front and maximises it again.
    c(u"mmiReceiveBrowseClick").local(u"未结帐单").rights({3}).single(u"TReceiveBrowseForm").owned().maximised();
    // Class names are keys into the form registry and are used letter for letter. An ending such
    // as From, or a capital T in the middle of other class names here, must match the name the
    // window is registered under. With a mismatch no window opens and IsAvailable answers false.
    c(u"pmiTicketBrowseFrmClick").rights({145}).modal(u"TTicketBrowseFrom");
    // The dotted names reach two children of the window. This row ticks chkCheckOutTime and
    // unticks chkSendTime, and the next row does the reverse. Both rows set both children, so the
    // outcome does not rest on what the window starts with.
    c(u"pmiOneDayTicketClick").rights({145}).modal(u"TTicketBrowseFrom").set("chkCheckOutTime.checked", true).set("chkSendTime.checked", false);
    c(u"pmiOneDaySendTicketClick").rights({145}).modal(u"TTicketBrowseFrom").set("chkCheckOutTime.checked", false).set("chkSendTime.checked", true);
    c(u"mmiOpenDoorClick").opener(u"OpenCashDrawer").coded();
    // Either parameter is enough. With IsUseVODMode false and IsUseRoomStateWithFilter true the
    // condition holds and TRoomStateWithFilterForm opens; with both false it is TRoomStateForm.
    // maximised() stands after otherwise(), so it belongs to the second window alone.
    c(u"mmiRoomStateClick").local(u"查看房态").rights({27}).choice(u"IsUseVODMode|IsUseRoomStateWithFilter")
        .single(u"TRoomStateWithFilterForm").owned().otherwise().single(u"TRoomStateForm").owned().maximised();
    // No menu item or button names this command. It hangs on the action actOpenCheckout, whose
    // handler name is built from the action's name and which carries the key F12.
    c(u"actOpenCheckoutExecute").rights({34}).opener(u"OpenCheckoutWindow").coded().single(u"TCashForm");
    c(u"mmiPromoteSetClick").rights({11});
    // Two windows on a Coded row without a condition: the dispatcher does not choose between them,
    // that is left to the installed handler. MenuWindow answers with the first, TClientBrowseForm,
    // the same class that mmiClientBrowseClick opens.
    c(u"mmiClientFindClick").remote(u"查找会员").rights({6}).coded().single(u"TClientBrowseForm").otherwise().modal(u"TClientFindForm");
    // The link check and right 9 belong to the row and come before the choice, so they hold for
    // both windows. The parameter then selects the class.
    c(u"mmiSupplementAddClick").remote(u"充值续卡").rights({9}).choice(u"EnableOnlineMemberService")
        .modal(u"TSupplementEdiTOnlineForm").set("AutoID", u""_s).otherwise().modal(u"TSupplementEdiTForm").set("AutoID", u""_s);
    // Shares TSupplementEdiTForm with the offline branch of mmiSupplementAddClick. The
    // SupplementType preset marks this use, and right 252 stands in place of 9.
    c(u"pmmiDiscountClick").remote(u"退卡返现").rights({252}).modal(u"TSupplementEdiTForm").set("AutoID", u""_s).set("SupplementType", u"TSTDiscount"_s);
    c(u"pmmiSMSMonthFeeClick").remote(u"短信月费").rights({7}).modal(u"TSMSMonthFeeBrowseForm");
    // Stock-in, take-out and adjustment share one edit window and one browse window. TableName
    // tells them apart, and each pair has its own rights: 44 and 46, 47 and 49, 50 and 52. The
    // edit rows also pass AutoID as the int -1. Another kind of this sort would need two rows with
    // the same TableName.
    c(u"mmiStockInClick").rights({44}).modal(u"TStockInDetailEdiTForm").set("TableName", u"STOCKINDETAIL"_s).set("AutoID", -1);
    c(u"mmiStockInBrowseClick").rights({46}).modal(u"TStockInDetailBrowseForm").set("TableName", u"STOCKINDETAIL"_s);
    c(u"mmiTakeOutClick").rights({47}).modal(u"TStockInDetailEdiTForm").set("TableName", u"TAKEOUTDETAIL"_s).set("AutoID", -1);
    c(u"mmiTakeOutBrowseClick").rights({49}).modal(u"TStockInDetailBrowseForm").set("TableName", u"TAKEOUTDETAIL"_s);
    c(u"mmiAdjustClick").rights({50}).modal(u"TStockInDetailEdiTForm").set("TableName", u"ADJUSTDETAIL"_s).set("AutoID", -1);
    c(u"mmiAdjustBrowseClick").rights({52}).modal(u"TStockInDetailBrowseForm").set("TableName", u"ADJUSTDETAIL"_s);
    // An invalid QVariant means a call without arguments, so LoadDataSource has to be an invokable
    // method that takes none. It runs before the window is shown, as RunModal applies the presets
    // ahead of the modal loop.
    c(u"pmmiGoodsCustomTypeClick").modal(u"TGoodsCustomTypeForm").set("LoadDataSource()", QVariant());
    c(u"N5Click").rights({181}).modal(u"TGoodsSchemeForm").set("LoadDataSource()", QVariant());
    // The second branch is written out and not made with baseInfo(), which would also set the
    // opener OpenBaseInfo for the whole row. IsRoomCost is read from gSystemParameter, while the
    // other condition names come from gShopWorkerQueueParameter.
    c(u"mmiRoomTypeClick").rights({11}).choice(u"IsRoomCost").modal(u"TRoomTypeEdiTForm").otherwise()
        .modal(u"TBaseInfoForm").set("BaseInfoType", u"T_ROOMTYPE"_s).set("windowTitle", u"房间类型"_s);
    c(u"mmiWorkerClick").local(u"查询员工").rights({10}).modal(u"TWorkerBrowseForm");
    c(u"mmiRoomUsageClick").rights({27}).modal(u"TRoomUsageReporTForm").set("windowTitle", u"房间使用率统计"_s);
    c(u"mmiCheckAccClick").coded();
    // Both windows stand behind right 140 and neither has presets, so the parameter decides
    // nothing but the class.
    c(u"pmmiWorkerQueueDetailClick").rights({140}).choice(u"IsUseWorkerQueue")
        .modal(u"TWorkerQueueStatisticsDetailForm").otherwise().modal(u"TWorkerQueueDetailForm");
    // This row and the next two differ in handler and ShowType: 2 for the summary, 1 for the
    // detail and 3 for the day's unsettled items, going by their menu captions. The number stands
    // on both branches, so a change to it has to be made twice.
    c(u"mmiGoodsConsumeStatClick").rights({62}).choice(u"IsUseVODMode").modal(u"TGoodsSaleReporTWithRoomAreaForm").set("ShowType", 2)
        .otherwise().modal(u"TGoodsSaleReporTForm").set("ShowType", 2);
    c(u"mmiGoodsConsumeDetailClick").rights({62}).choice(u"IsUseVODMode").modal(u"TGoodsSaleReporTWithRoomAreaForm").set("ShowType", 1)
        .otherwise().modal(u"TGoodsSaleReporTForm").set("ShowType", 1);
    c(u"mmiGoodsConsumeFilterDetailClick").rights({62}).choice(u"IsUseVODMode").modal(u"TGoodsSaleReporTWithRoomAreaForm").set("ShowType", 3)
        .otherwise().modal(u"TGoodsSaleReporTForm").set("ShowType", 3);
    c(u"pmmiDayClockStatisticsClick").rights({140}).modal(u"TDayClockStatisticsForm");
    c(u"pmiClockAnalysisClick").rights({63}).modal(u"TClockAnalysisForm");
    c(u"pmiWorkerConsumeDetailClick").rights({140}).modal(u"TWorkerConsumeDetailForm");
    c(u"pmmiClientSettlementReportClick").rights({150}).modal(u"TClientSettlementReportForm");
    // Same window and right as mmiClientMonthSettlementClick further down. This handler serves the
    // pmReport popup and the other one the menu bar, so a change to one row usually means a change
    // to both.
    c(u"pmmiClientMonthSettlementClick").rights({22}).modal(u"TClientMonthSettlementReportForm");
    c(u"pmmiHandOverToTalClick").rights({141}).workerSaleReport(u"cHandOverTotalReport"_s);
    // kept() takes effect if the handler shows the window through ShowSingle. Closing then hides
    // it, and a later command finds the same window again.
    c(u"N104Click").rights({20}).coded().single(u"TI2DCodeForm").owned().kept();
    c(u"mmiPhotoSettingClick").rights({272}).coded().modal(u"TIPCameraSettingFrm");
    // The parameter picks between two set-up windows, and the row adds no right, link text or
    // preset.
    c(u"mmiMonitorsSetupClick").choice(u"IsUseMonitorManager").modal(u"TMonitorsSetupWmiForm").otherwise().modal(u"TMonitorsSetupForm");
    c(u"mmiRoomForMonitorsClick").coded();
    c(u"mmiCompelVerificationClinetCanMoneySetClick").rights({269}).coded().modal(u"TCompelVerificationClinetCanMoneySetForm");
    // As with mmiClientFindClick, the two windows are for the handler to choose from. otherwise()
    // just makes room for a second class here, so that FormClasses lists both.
    c(u"NFingerPrintClick").rights({277}).coded().modal(u"TFingerPrintZKForm").otherwise().modal(u"TFingerPrinTForm");
    c(u"mmiGetLocalDataClick").coded();
    c(u"mmiUpdateSmartDataClick").coded();
    // Run does not make the link check for a Coded row. The text is in the row for a handler that
    // calls Passes or LinkUp with it.
    c(u"mmiTopicClick").remote(u"系统检查").coded();
    c(u"mmiAboutClick").modal(u"TAbouTForm");
    // The menu item and the button btnQX4 have a handler name each. Installed handlers are looked
    // up by exact name, so one has to be installed under both.
    c(u"mmiQX4Click").opener(u"StartRemoteSupport").coded();
    c(u"btnQX4Click").opener(u"StartRemoteSupport").coded();
    c(u"NViewExceptionClick").coded();
    c(u"NExceptionLogViewerClick").coded().modal(u"TDownloadLogViewerForm");
    c(u"mmTestexpClick").coded().single(u"TTestForm");
    // The picture buttons' popups.
    c(u"JvTBtnClientClick").remote(u"会员").popup(u"pmClient");
    // This is the handler of the button sbbtnConsumeOrAddClient. The menu item called mmiGoods
    // does not use it and runs pmmiServeClick.
    c(u"mmiGoodsClick").remote(u"项目操作").popup(u"pmGoods");
    c(u"jvtBtnReportClick").remote(u"营业报表").popup(u"pmReport");
    // silent() means that a user without right 108 sees nothing on a click, neither menu nor
    // message. IsAvailable still answers true, as it does for popup rows in general.
    c(u"jvtBtnAnalysisClick").remote(u"会员分析").rights({108}).silent().popup(u"pmAnalysis");
    // The rows that are plain shapes.
    c(u"mmiHandOverClick").rights({141}).workerSaleReport(u"cHandOverReport"_s);
    c(u"mmiDestineBrowseClick").rights({1}).modal(u"TDestineForm");
    c(u"mmiDestineDayCountClick").rights({22}).workerSaleReport(u"cDestineDailyReport"_s);
    // owned() gives the modal window the main window as its parent, so it is placed over that
    // window and stays in front of it.
    c(u"mmiFastInvoiceClick").rights({4}).modal(u"TFastInvoiceForm").owned();
    c(u"mmiWorkerInputConsumeClick").rights({81}).modal(u"TWorkerInputConsumeForm");
    // AutoID goes out as the string "-1" here, while rows such as mmiStockInClick send the int.
    // setProperty converts to the type of a declared property where it can, but a dynamic property
    // would keep the string.
    c(u"mmiPromotionEditClick").rights({84}).modal(u"TPromotionEdiTForm").set("AutoID", u"-1"_s);
    c(u"mmiPromotionBrowseClick").rights({85}).modal(u"TPromotionBrowseForm");
    c(u"mmiClientPromotionEditClick").rights({11}).modal(u"TClientPromotionEditForm");
    c(u"mmiClientPromotionProcessClick").rights({264}).modal(u"TClientPromotionProcessForm");
    c(u"mmiManJianEditClick").rights({84}).modal(u"TManJianEditForm").set("ID", u"-1"_s);
    c(u"mmiManJianBrowseClick").rights({85}).modal(u"TManJianHouDongBrowseForm");
    c(u"mmiConsumptiveGiftClick").rights({20}).modal(u"TConsumptiveGiftForm");
    c(u"pmiCheckoutTicketBrowseFrmClick").rights({145}).modal(u"TCheckoutTicketDetailForm");
    c(u"mmiExpenseClick").modal(u"TExpenseCardManageForm");
    c(u"mmiCardTypeClick").rights({21}).modal(u"TCardTypeBrowseForm");
    c(u"mmiPromoteClientClick").rights({289}).modal(u"TPromoteClientForm");
    c(u"mmiPromoteClientLogClick").rights({289}).modal(u"TPromoteClientLogForm");
    c(u"pmmiCardMangerClick").rights({307}).modal(u"TCardMangerForm");
    c(u"mmiCardPassWordClick").modal(u"TCardPassWordForm");
    c(u"mmiMemberAmplyClick").remote(u"综合历程").rights({6}).modal(u"TMemberAmplyForm");
    // The presets are applied left to right, so ID is empty by the time CanChangeID is set to
    // false.
    c(u"mmiClientAddClick").remote(u"新增会员").rights({7}).modal(u"TClientEdiTForm").set("ID", u""_s).set("CanChangeID", false);
    // The registry finds windows by class. If a registered TClientBrowseForm is living already,
    // whichever command opened it, that one is brought to the front and maximised.
    c(u"mmiClientBrowseClick").remote(u"会员管理").rights({167}).single(u"TClientBrowseForm").owned().maximised();
    c(u"actMenberByTimeBrowseExecute").remote(u"次卡会员浏览").rights({167}).modal(u"TMenberByTimeBrowseForm");
    // TBirthdayForm serves two reminders, told apart by the text in FormType. Integrity does not
    // look at preset values, so a slip in one of them has to be found by opening the window.
    c(u"mmiBirthDayClick").rights({167}).modal(u"TBirthdayForm").set("FormType", u"FY_Birthday"_s);
    c(u"mmiNotComeDaysClick").rights({167}).modal(u"TBirthdayForm").set("FormType", u"FY_NotComeDays"_s);
    c(u"mnis1Click").rights({167}).modal(u"TCommemorateAlerTForm");
    c(u"mniClientMatureClick").rights({167}).modal(u"TClientMatureForm");
    c(u"mmiClientPhotoClick").rights({6}).modal(u"TClientPhotoForm");
    // Both rights are needed. A user with 7 but without 9 passes the first, gets the message for
    // the second, and the window does not open.
    c(u"mmiBatchMemberSupplementClick").rights({7, 9}).modal(u"TBatchMemberSupplemenTForm");
    c(u"mmReadxlsClick").rights({271}).modal(u"TAddClientByReadxlsForm").owned();
    c(u"mmiSupplementClick").remote(u"充值管理").rights({8}).modal(u"TSupplementBrowseForm");
    c(u"mmiTradeNoBrowseClick").rights({261}).modal(u"TTradeNoBrowseForm");
    // N108Click opens the same window for an item in the pmClient popup. The two rows are
    // independent and have to be kept alike.
    c(u"mmiCardChangeClick").modal(u"TCardChangeForm").owned();
    c(u"mmArrearageBrowseClick").rights({126}).modal(u"TArrearageBrowseForm");
    // ShowType is the text "1" here, an int in the goods sale rows and a word in the analysis
    // rows. The property name has no common meaning across the table; each value suits its own
    // window class.
    c(u"mmiCreditClick").remote(u"挂账").rights({157}).modal(u"TCrediTForm").set("ShowType", u"1"_s);
    c(u"mmiCabinetBrowseClick").rights({6}).modal(u"TCabinetBrowseForm");
    c(u"mmiIntegralClick").rights({30}).modal(u"TIntegralChangeBrowseForm");
    c(u"miIntegralProjectClick").rights({20}).modal(u"TIntegralProjecTForm");
    c(u"mmAddClientVisitClick").rights({123}).modal(u"TClientVisitEdiTForm").set("AutoID", -1);
    c(u"mmClientVisitBrowseClick").rights({122}).single(u"TClientVisitBrowseForm").owned();
    c(u"mmiMemberIdeaClick").rights({59}).modal(u"TMemberIdeaBrowseForm");
    // The title is the caption of whatever item ran the command, 会员地区 for the menu item mmiArea.
    // Renaming that item renames the window too. Run called without a caption leaves the title
    // empty.
    c(u"mmiAreaClick").baseInfo(u"T_AREA"_s, kItemCaption);
    // The extra right makes the list {11, 7}. The title is fixed text in this row and does not
    // follow the item's caption.
    c(u"mmiSourceClick").baseInfo(u"T_SOURCE"_s, u"会员来源"_s, 7);
    c(u"actFlowAwayBrowseExecute").rights({240}).modal(u"TFlowAwayBrowseForm").owned();
    c(u"mmiFlowwayTypeClick").baseInfo(u"T_FLOWAWAYTYPE"_s, kItemCaption, 7);
    c(u"actFlowAwayReportExecute").rights({240}).modal(u"TFlowAwayReporTForm").owned();
    c(u"mmiDyeBurnAddClick").rights({75}).modal(u"TDyeBurnEdiTForm").set("AutoID", -1);
    c(u"mmiDyeBurnBrowseClick").rights({78}).modal(u"TDyeBurnBrowseForm");
    c(u"mmiMemberAmountClick").rights({37}).modal(u"TMemberAmounTForm");
    c(u"mmiSupplementAmountClick").rights({96}).modal(u"TSupplementAmountEdiTForm").set("AutoID", -1);
    c(u"mmiSupplementAmountBrowseClick").rights({98}).modal(u"TSupplementAmountBrowseForm");
    c(u"mmiMemberCostClick").rights({41}).modal(u"TMemberCostEdiTForm").set("AutoID", -1);
    c(u"mmiMemberCostBrowseClick").rights({43}).modal(u"TMemberCostBrowseForm");
    c(u"N108Click").modal(u"TCardChangeForm").owned();
    c(u"mmiDepotClick").rights({11}).modal(u"TDepoTForm");
    c(u"mmiStockInTypeClick").baseInfo(u"T_STOCKINTYPE"_s, u"出入库类型"_s);
    c(u"N9Click").rights({130}).single(u"TSupplierForm").owned();
    c(u"mmiAttemperEditClick").rights({86}).modal(u"TAttemperEdiTForm").set("AutoID", -1);
    c(u"mmiAttemperBrowseClick").rights({88}).modal(u"TAttemperBrowseForm");
    c(u"mmiStorageClick").rights({53}).modal(u"TStorageBrowseForm");
    c(u"mmiMonthStorageClick").rights({53}).modal(u"TStorageMonthAnalysisForm");
    c(u"mmiAccountTypeClick").rights({69}).modal(u"TAccountTypeForm");
    c(u"mmiAccountEditClick").rights({70}).modal(u"TAccountDetailEdiTForm").set("AutoID", -1);
    c(u"mmiAccountBrowseClick").rights({72}).modal(u"TAccountDetailBrowseForm");
    c(u"mmiAcocuntCountClick").rights({72}).modal(u"TAccountSumReporTForm");
    c(u"pmmiInvoiceManageClick").modal(u"TInvoiceManageForm").set("CheckOutID", u""_s).set("SupplementID", u""_s).set("ReceiveID", u""_s).set("ClientID", u""_s);
    // 消费项目 is the link text and the value of ShowType as well, but the two are independent: one
    // goes to isConnectionLost, the other to the window. pmmiGoodsClick opens the same class with
    // 库存产品 and asks for right 173 in place of 25.
    c(u"pmmiServeClick").remote(u"消费项目").rights({25}).modal(u"TGoodsBrowseForm").set("ShowType", u"消费项目"_s);
    // TGoodsType1Form is opened with three values of ShowType: 消费项目 here, 库存产品 from
    // pmmiGoosType1StockClick and 产品 from mmiGoodsType1Click. The text is data for the window and
    // not a mere label, so translating it in this table would change what the window receives.
    c(u"pmmiGoosType1ServeClick").remote(u"消费项目小类").rights({11}).modal(u"TGoodsType1Form").set("ShowType", u"消费项目"_s);
    c(u"pmmiReportUseGoodsType1Click").remote(u"报表展示小类").modal(u"TReportUseGoodsType1EditForm");
    // Link check, right, owner and preset in one row. Run takes them as link, right, window,
    // preset, whatever their order in the chain.
    c(u"pmmiClientPriceClick").remote(u"会员价管理").rights({25}).modal(u"TClientPriceForm").owned().set("GoodsID", u""_s);
    c(u"pmGoodsPacketClick").rights({25}).modal(u"TGoodsPakcetBrowseForm");
    c(u"pmGoodsPlusClick").modal(u"TGoodsPlusForm");
    c(u"pmPackageTicketClick").modal(u"TPackageTicketBrowseForm");
    c(u"pmpackageTicketSendClick").modal(u"TPackageTicketIssuingForm");
    c(u"pmmiGoodsClick").rights({173}).modal(u"TGoodsBrowseForm").set("ShowType", u"库存产品"_s);
    c(u"pmmiGoosType1StockClick").rights({171}).modal(u"TGoodsType1Form").set("ShowType", u"库存产品"_s);
    c(u"mmiShowGoodsClick").rights({226}).modal(u"TShowGoodsForm");
    c(u"pmmiGoodsAddClockRuleClick").modal(u"TGoodsAddClockRuleSettingForm");
    c(u"mmiCheckOutTypeClick").rights({11}).modal(u"TCheckoutTypeEditForm");
    c(u"mmiGoodsTimeModelClick").rights({11}).modal(u"TTimeQuantumForm");
    c(u"mmiGoodsType1Click").rights({11}).modal(u"TGoodsType1Form").set("ShowType", u"产品"_s);
    c(u"mmiUnitClick").baseInfo(u"T_UNIT"_s, u"计量单位"_s);
    c(u"mmiShowGoodsTypeClick").baseInfo(u"T_SHOWGOODSTYPE"_s, u"展示项目类型"_s);
    c(u"mmiGoodsTypeClick").baseInfo(u"T_GOODSTYPE"_s, u"消费类别"_s);
    c(u"pmmiTicketTypeStyleClick").baseInfo(u"T_TICKETTYPESTYLE"_s, u"消费券类型分类"_s);
    c(u"pmmiTicketTypeClick").rights({145}).modal(u"TTicketTypeBrowseFrom");
    c(u"mmiFloorClick").rights({27}).modal(u"TFloorForm").owned();
    c(u"mmiRoomClick").rights({27}).modal(u"TRoomBrowseForm");
    c(u"mmiRoomCheckTypeClick").baseInfo(u"T_ROOMCHECKTYPE"_s, u"房间记录类型"_s);
    c(u"mmiDoorLockClick").rights({27}).modal(u"TBangWeiFangHaoDuiYingForm");
    c(u"mmiRoomAreaClick").rights({11}).modal(u"TRoomAreaForm");
    // T_RoomState is written in mixed case, unlike the other kinds given to baseInfo. It reaches
    // BaseInfoType unchanged.
    c(u"pmiRoomStateClick").baseInfo(u"T_RoomState"_s, u"房间状态管理"_s);
    c(u"mmiCallClick").rights({20}).modal(u"TCallSetUpForm");
    c(u"mmiHandBrandClick").rights({253}).modal(u"THandBrandForm");
    c(u"actBaseHandBrandTypeEditExecute").rights({11}).modal(u"THandBrandTypeEdiTForm").owned();
    c(u"mmiGoodsRemarkClick").baseInfo(u"T_GOODSREMARK"_s, u"产品说明"_s);
    c(u"mmiPointClick").rights({94}).modal(u"TPointBrowseForm");
    c(u"mmiBodypartsClick").baseInfo(u"T_BODYPARTS"_s, u"部位管理"_s);
    c(u"mmiMeridianClick").baseInfo(u"T_MERIDIAN"_s, u"经络管理"_s);
    c(u"mmiAcupuncturePointClick").baseInfo(u"T_ACUPUNCTUREPOINT"_s, u"穴道管理"_s);
    c(u"mmiHealthsoupsClick").baseInfo(u"T_HEALTHSOUPS"_s, u"养生汤管理"_s);
    c(u"mmiCaseHistoryClick").rights({94}).modal(u"TCaseHistoryfrom");
    c(u"mmiConsumeCaseVoiceClick").baseInfo(u"T_CONSUMECASEVOICE"_s, u"调理语音管理"_s);
    c(u"mmiEffectClick").baseInfo(u"T_EFFECT"_s, u"反馈意见"_s);
    c(u"actBaseWorkerRoomEditExecute").rights({11}).modal(u"TWorkerRoomForm");
    c(u"mmiShopClick").rights({20}).modal(u"TShopForm");
    c(u"mmiShopGroupClick").rights({20}).modal(u"TShopGroupForm");
    c(u"mmiUserClick").rights({12}).modal(u"TUserForm");
    c(u"mmiCheckoutRebateClick").rights({12}).modal(u"TCheckoutRebateForm");
    c(u"mmiWorkerQueueClick").rights({31}).modal(u"TWorkerQueueForm");
    c(u"mmiWorkerQueueLogBrowseClick").rights({144}).modal(u"TWorkerQueueLogBrowseForm");
    c(u"mmiWorkerQueueOntimeLogClick").rights({257}).modal(u"TWorkerQueueOnTimeForm").owned();
    c(u"mmiDimissionTypeClick").baseInfo(u"T_DIMISSIONTYPE"_s, u"离职类型"_s);
    // Right 11 is asked for first, so a user who has neither is told about 11.
    c(u"mmiHeadshipClick").rights({11, 10}).modal(u"THeadShipBrowseForm");
    c(u"mmiMinisterHeadshipClick").rights({11, 10}).modal(u"TMinisterHeadShipBrowseForm");
    c(u"mmiHeadShipLevelClick").baseInfo(u"T_LEVEL"_s, u"职务级别"_s);
    c(u"mmiHeadShipTraitClick").rights({11}).modal(u"THeadShipTraiTForm");
    c(u"mmiHeadShipPlusClick").rights({11}).modal(u"THeadShipPlusForm");
    c(u"mniHeadShipMixedClick").rights({31}).modal(u"THeadShipMixedBrowseForm");
    c(u"mniHeadShipScheduleClick").rights({11}).modal(u"THeadShipScheduleForm");
    c(u"mmiServiceFeeClick").modal(u"TServiceFeeForm");
    c(u"mmiAttendanceLookClick").rights({16}).modal(u"TAttendanceLookForm");
    c(u"mmiAttendanceCompositeClick").rights({16}).modal(u"TAttendanceCompositeForm");
    c(u"mmiAttendanceBrowseClick").rights({16}).modal(u"TAttendanceBrowseForm");
    c(u"mmiAttendanceSumClick").rights({16}).modal(u"TAttendanceSumForm");
    c(u"mmiScheduleTimeClick").rights({169}).modal(u"TScheduleTimeForm");
    c(u"mmiScheduleClick").rights({169}).modal(u"TScheduleForm");
    c(u"mmiDisposeClick").rights({31}).modal(u"TDisposeForm");
    c(u"pmmiExLogClick").rights({31}).modal(u"TATTLogForm");
    c(u"mmiAttenDanceDeferBrowseClick").rights({16}).modal(u"TAttenDanceDeferBrowseForm");
    c(u"mmiDisposeOptionEdiTFormClick").rights({31}).modal(u"TDisposeOptionEdiTForm");
    // AutoID is an empty string for this editor and the int -1 for others such as
    // mmiAccountEditClick. A new row has to use the form that its own window expects.
    c(u"mmiAttendanceHandcraftEditClick").rights({243}).modal(u"TAttendanceHandcraftAddEdiTForm").owned().set("AutoID", u""_s);
    c(u"mmiAttendanceHandcraftBrowseClick").rights({245}).modal(u"TAttendanceHandcraftAddForm").owned();
    c(u"mmiAttendanceClick").rights({15}).single(u"TAttendanceForm").owned();
    c(u"mmiWorkerSelectAllClick").rights({10}).modal(u"TWorkerSelectAllForm").owned();
    c(u"mmiWorkerRedeployClick").rights({104}).modal(u"TWorkerRedeployForm").owned();
    c(u"mmiWorkerDimissionClick").rights({107}).modal(u"TWorkerDimissionForm").owned();
    c(u"mmiWorkerStudyClick").rights({56}).modal(u"TWorkerStudyBrowseForm");
    // Gives {11, 38}. mmiHortativeBrowseClick in the next row asks for 38 alone, so a user may be
    // able to open that window and not this one.
    c(u"mmiHortativeTypeClick").baseInfo(u"T_HORTATIVETYPE"_s, u"奖罚类型"_s, 38);
    c(u"mmiHortativeBrowseClick").rights({38}).modal(u"THortativeBrowseForm");
    c(u"mmiShowWorkerClick").rights({227}).modal(u"TShowWorkerForm");
    c(u"mmiWorkerCardChangeAddClick").rights({246}).modal(u"TWorkerCardChangeForm").owned().set("ID", u""_s);
    c(u"mmiWorkerCardChangeBrowseClick").rights({249}).modal(u"TWorkerCardChangeBrowseForm").owned();
    c(u"mmiWorkerLeaveClick").rights({101}).modal(u"TWorkerLeaveForm").owned();
    // A handler ending in Execute belongs to an action: Actions() builds the same text from the
    // action's name. Renaming it here and not there leaves the action without its command, which
    // Integrity reports.
    c(u"actMinisterReportExecute").rights({31}).modal(u"TMinisterReporTForm");
    c(u"actMinisterStatisticsExecute").rights({31}).modal(u"TMinisterStatisticsForm");
    c(u"mmiRemindNotesClick").rights({31}).modal(u"TRemindNotesForm");
    c(u"mmiRoomCheckLogClick").rights({31}).modal(u"TRoomCheckTypeReportForm");
    c(u"mmiMinisterNameClick").modal(u"TMinisterAnalysis2Form");
    c(u"N58Click").modal(u"TMinisterAnalysisForm");
    c(u"actDepurateDetailExecute").rights({234}).modal(u"TDepurateReporTForm");
    c(u"actDepurateEffidencyExecute").rights({234}).modal(u"TDepurateEfficiencyReporTForm");
    c(u"actTeabillDetailExecute").rights({234}).modal(u"TTeabillDetailReporTForm");
    c(u"actTeaBillEfficiencyExecute").rights({234}).modal(u"TTeabillEfficiencyReporTForm");
    c(u"mmiSatisfyCardClick").rights({181}).modal(u"TSatisfyCardBrowseForm");
    c(u"mmiShowSatisfyClick").rights({140}).modal(u"TShowSatisfyCardForm");
    c(u"actRoomcallReportExecute").rights({234}).modal(u"TRoomCallReporTForm").owned();
    // The odd mix of capitals is part of the key. The action and the menu item repeat it, and Find
    // compares with case.
    c(u"actRoomcalleFFICIENCYExecute").rights({234}).modal(u"TRoomcallEfficiencyReporTForm").owned();
    c(u"mmTeamClick").baseInfo(u"T_TEAM"_s, u"队名管理"_s);
    c(u"mmPKRuleClick").rights({11}).modal(u"TGoodsScoreRuleBrowseForm");
    c(u"mmiShowWorkerTypeClick").baseInfo(u"T_SHOWWORKERTYPE"_s, u"展示员工类型"_s);
    c(u"actBaseExpensesTypeExecute").baseInfo(u"T_EXPENSESTYPE"_s, u"入职费用类型"_s);
    c(u"actExpenseBrowseExecute").rights({199}).modal(u"TExpensesBrowseForm");
    c(u"actBaseTalkTypeExecute").baseInfo(u"T_TALKTYPE"_s, u"谈话类型"_s);
    c(u"actBaseTalkTempleteExecute").rights({11}).modal(u"TTalkTemplateEdiTForm");
    c(u"actTalkBrowseExecute").rights({203}).modal(u"TTalkBrowseForm");
    // This row and the report rows after it up to pmmiWorkerDeductDetailClick name a remote link
    // text. A lost connection ends the command before its right is asked for, so no message about
    // rights appears then.
    c(u"mmiTakingReportClick").remote(u"营业流水报表").rights({60}).modal(u"TTakingReporTForm");
    c(u"mmiConsumeDetailReportClick").remote(u"消费明细报表").rights({61}).modal(u"TConsumeDetailReporTForm");
    c(u"pmmiCounsumeWorkerClick").remote(u"员工业绩流水报表").rights({140}).modal(u"TConsumeWorkerReporTForm");
    // remote(), rights() and workerSaleReport() fill different fields, so their order in the chain
    // makes no difference here. With baseInfo() it would, as that one sets the rights too.
    c(u"mmiGeneralDayReportClick").remote(u"收入报表").rights({22}).workerSaleReport(u"cTakingReport"_s);
    c(u"pmmiTakingDailyClick").remote(u"营业综合报表").rights({5}).workerSaleReport(u"cTakingDaily"_s);
    c(u"mmiGeneralReportClick").remote(u"营业分类统计报表").rights({5}).modal(u"TTakingDetailReporTForm");
    c(u"pmmiWorkerDeductDetailClick").remote(u"业绩分类统计报表").rights({140}).modal(u"TWorkerDeductDetailForm");
    c(u"N53Click").rights({22}).workerSaleReport(u"cProfitAnalysisReport"_s);
    // Same report style and right as mmiHandOverClick, which the 文件 menu uses. This handler serves
    // the 营业分析 submenus in the menu bar and in the pmReport popup. Keep style and right equal in
    // both rows.
    c(u"pmmiHandOverClick").rights({141}).workerSaleReport(u"cHandOverReport"_s);
    c(u"pmmiTakingDailyByUserIDClick").rights({141}).workerSaleReport(u"cTakingDailyByUserID"_s);
    c(u"pmmiReportForGoodsType1Click").rights({22}).workerSaleReport(u"cReportByGoodsType1"_s);
    c(u"pmmiReportForGoodsTypeClick").rights({22}).workerSaleReport(u"cReportByGoodsType"_s);
    c(u"pmmiVOneDayReportClick").rights({63}).workerSaleReport(u"cClientOnDayConsume"_s);
    c(u"pmmiVCallInClick").rights({63}).modal(u"TClientVisitorsAnalysisForm").owned();
    c(u"pmmiEverySingleDay1Click").rights({22}).modal(u"TEverySingleDayForm");
    c(u"pmmiClientPercentageClick").rights({63}).workerSaleReport(u"cClientPercentage"_s);
    c(u"pmmiClientFrequencyAnalysisClick").rights({63}).modal(u"TClientAnalysisForm");
    c(u"mmiClientMonthSettlementClick").rights({22}).modal(u"TClientMonthSettlementReportForm");
    c(u"mmiEverySingleDayClick").rights({22}).modal(u"TEverySingleDayForm");
    c(u"mmiClientUsedStatClick").rights({20}).modal(u"TClientUsedStaTForm").owned();
    c(u"mmiClientCourseClick").rights({167}).modal(u"TClientCourseForm");
    // The helper supplies right 63, window and opener, which leaves ShowType as the one thing this
    // row decides. The memberAnalysis rows below set the same property on the same window class.
    c(u"mmiVisitAnalysisByHourClick").visitAnalysis(u"Hour"_s);
    c(u"mmiVisitAnalysisByWeekClick").visitAnalysis(u"WeekDay"_s);
    c(u"mmiVisitAnalysisByMonthClick").visitAnalysis(u"Month"_s);
    c(u"mmiVisitAnalysisByYearClick").visitAnalysis(u"Year"_s);
    c(u"mmiCheckOutAnalysisByEffectClick").visitAnalysis(u"Effect"_s);
    c(u"mmiVisitAnalysisByShopClick").memberAnalysis(u"F_SHOPID"_s);
    // The handler name lacks the last letter of mmiVisitAnalysisByShopClick just above and is a
    // command of its own: this one analyses by Age, that one by F_SHOPID. The items
    // mmiVisitAnalysisByAge and pmmiN79 are bound to it, so correcting the spelling here alone
    // would leave both without their command.
    c(u"mmiVisitAnalysisByShoClick").memberAnalysis(u"Age"_s);
    c(u"mmiVisitAnalysisBySexClick").memberAnalysis(u"F_SEX"_s);
    c(u"mmiVisitAnalysisByCardTypeClick").memberAnalysis(u"F_CARDTYPENAME"_s);
    c(u"mmiVisitAnalysisBySourceClick").memberAnalysis(u"F_SOURCENAME"_s);
    c(u"mmiVisitAnalysisByAreaClick").memberAnalysis(u"F_AREANAME"_s);
    // The handler says Month and the preset says Day, and its item is captioned 每月收入走趋图. The
    // weekly row below passes WeekDay. The window goes by the preset and never sees the handler's
    // name.
    c(u"mmiCheckOutAnalysisMonthClick").rights({63}).modal(u"TCheckOutAnalysisForm").set("ShowType", u"Day"_s);
    c(u"mmiCheckOutAnalysisWeekClick").rights({63}).modal(u"TCheckOutAnalysisForm").set("ShowType", u"WeekDay"_s);
    c(u"mmiWorkerSaleReportClick").rights({140}).workerSaleReport(u"cReportByWorker"_s);
    c(u"N25Click").rights({140}).workerSaleReport(u"cReportByDate"_s);
    c(u"mmiWorkerDetailClick").rights({140}).workerSaleReport(u"cWorkerDetail"_s);
    c(u"mmiUTotalClick").rights({140}).workerSaleReport(u"cTotalReport"_s);
    c(u"pmiWorkerPayReportClick").rights({140}).workerSaleReport(u"cWorkerPayReport"_s);
    c(u"mmiWorkerCheckReportClick").rights({140}).workerSaleReport(u"cWorkerCheckReport"_s);
    c(u"pmmiUWorkerOrderClick").rights({140}).workerSaleReport(u"cWorkerOrder"_s);
    c(u"pmmiUWorkerOrderServiceClick").rights({140}).workerSaleReport(u"cWorkerOrderService"_s);
    c(u"pmmiUWorkerOrderGoodClick").rights({140}).workerSaleReport(u"cWorkerOrderGood"_s);
    c(u"pmmiUWorkerOrderNoServiceClick").rights({140}).workerSaleReport(u"cWorkerOrderNoService"_s);
    c(u"pmmiUWorkerOrderSupplementClick").rights({140}).workerSaleReport(u"cWorkerOrderSupplement"_s);
    // Three rows share one window and are told apart by LadderWorkerSaleReportType. Each is bound
    // twice: by an item of the menu bar that also names the action, and by an item of the pmReport
    // popup that gives the handler alone.
    c(u"actLadderWorkerSalaryYReportExecute").rights({140}).modal(u"TLadderWorkerDeducTForm").set("LadderWorkerSaleReportType", u"WorkerSale"_s);
    c(u"actLadderWorkerCashReportExecute").rights({140}).modal(u"TLadderWorkerDeducTForm").set("LadderWorkerSaleReportType", u"WorkerCash"_s);
    c(u"actLadderWorkerServerTypeReportExecute").rights({140}).modal(u"TLadderWorkerDeducTForm").set("LadderWorkerSaleReportType", u"ServiceType"_s);
    c(u"actWorkerCrossReportExecute").rights({140}).workerSaleReport(u"cWorkerCrossReport"_s);
    c(u"pmmiClientStrideConsumeClick").rights({149}).modal(u"TClientStrideConsumeForm");
    c(u"pmmiClientAnalysisReportClick").rights({150}).modal(u"TClientConsumeByShopForm");
    c(u"pmmiShopCheckOutClick").rights({150}).workerSaleReport(u"cShopCheckOut"_s);
    c(u"actExceptSupplementExecute").rights({230}).modal(u"TExceptSupplemenTForm").owned();
    c(u"actExceptCheckOutExecute").rights({230}).modal(u"TExceptCheckOuTForm");
    c(u"mmiCostomReportClick").rights({142}).modal(u"TCustomBrowseForm");
    c(u"mmiFilesClick").rights({180}).modal(u"TFileEdiTForm");
    c(u"mmiDataUpLoadLogClick").rights({90}).modal(u"TOnlineUpdateLogBrowseForm");
    c(u"mmiRoomLogClick").rights({144}).modal(u"TOnlineRoomLogForm").owned();
    c(u"actTempLoginReportExecute").rights({192}).modal(u"TTempLoginReporTForm");
    c(u"mmiExpenseCardLogClick").modal(u"TExpenseCardLogForm");
    c(u"mmiConsumeChangeLogClick").modal(u"TConsumeChangeLogBrowseForm");
    c(u"mmiLoginLogClick").rights({12}).modal(u"TLoginLogBrowseForm");
    // application() means no parent, so the window is not destroyed along with the main window as
    // a child would be. It is a single one, and a second click brings the open log forward.
    c(u"mmiPhoneLogClick").rights({82}).single(u"TPhoneLogBrowseForm").application();
    c(u"pmmiClientStateChangeLogClick").rights({186}).modal(u"TClientStateChangeLogForm");
    c(u"mmiDelBusinessClick").rights({274}).modal(u"TBusinessDeleteDataLogForm");
    c(u"mmiReportPrintLogClick").rights({275}).modal(u"TReportPrintLogForm");
    // Handler and window class have no part of their names in common. The table row is what
    // connects them, so search here and not by name.
    c(u"mmiCheckCheckoutCodeBrowseFormClick").rights({22}).modal(u"TPayOrderBrowseForm").owned();
    c(u"mmiGetClientIdBrowseClick").rights({22}).modal(u"TGetClientIdBrowseForm");
    c(u"mmiRoomCheckoutQRCodeClick").rights({11}).modal(u"TRoomCheckoutQRCodeForm").owned();
    c(u"mmiMicroPayBrowseClick").rights({265}).modal(u"TMicroPayBrowseForm");
    c(u"mmiMFSClick").rights({13}).modal(u"TMonthlyFinancialStatemenTForm");
    c(u"mmiDayLockClick").modal(u"TDayLockForm");
    c(u"mmiTorvixClick").modal(u"TTorvixDevForm");
    c(u"mmiClearDataClick").rights({14}).modal(u"TClearHistoryDataForm");
    c(u"mmiClearHistoryBrowseClick").rights({20}).modal(u"TClearHistoryBrowseForm");
    c(u"mmiSystemParameterEditClick").rights({20}).modal(u"TSystemParameterEdiTForm").owned();
    c(u"mmiSystemSetupClick").rights({20}).modal(u"TSystemSetupForm");
    c(u"mmiCANSetUpClick").rights({20}).modal(u"TCanSetUpForm");
    c(u"pmmiSmartSetUpClick").rights({20}).modal(u"TSmartSetUpForm");
    c(u"mmiSoundSetUpClick").rights({11}).modal(u"TSoundBrowseForm");
    c(u"mmiPrinterBrowseClick").rights({11}).modal(u"TPrinterBrowseForm");
    // The handler is spelt actTcpClienTFormExecute while its action is actTcpClientForm. Actions()
    // adjusts the name it builds so that the two meet. The window is single and kept, so it lives
    // on, hidden, after it is closed.
    c(u"actTcpClienTFormExecute").rights({20}).single(u"TTcpClientForm").owned().kept();
    c(u"mmiPrintEditClick").rights({20}).modal(u"TPrintParameterEdiTForm").owned();
    c(u"mmiXunLingClick").rights({20}).modal(u"TXunLingSetUpForm");
    c(u"mmiICardClick").rights({20}).modal(u"TICardForm");
    c(u"mmiPhotoViewClick").rights({273}).modal(u"TCaptureForm").set("Mode", 1);
    // Mode is set first and BuildDBText is called after it with the int 10, so the method runs
    // with Mode already at 2. Swapping the two set() calls would run it against the earlier value.
    c(u"N115Click").rights({273}).modal(u"TCaptureForm").set("Mode", 2).set("BuildDBText()", 10);
    // The tea and ranking screens live in the screens' area: opened through its gateway.
    c(u"pmmiTeaForMonitorClick").coded();
    c(u"mmPKForMonitorClick").coded();
    // Single and kept: closing hides the window, and the next click shows the same one, which
    // ShowSingle finds through Living.
    c(u"N69Click").single(u"TClientCashForm").owned().kept();
    c(u"mmTouchGoodsSettingClick").modal(u"TTouchGoodsSettingForm");
    c(u"mmTouchSmartCardTypeSettingClick").modal(u"TTouchCardSettingForm");
    c(u"NQ7QrCodeClick").modal(u"TTouchSmartQrCodeForm");
    c(u"mmiExternalVoiceBrowseClick").rights({11}).modal(u"TExternalVoiceForm");
    c(u"mmiKivSwitchClick").rights({11}).modal(u"TKivSwitchForm");
    // The title comes from the item again, here 智能语音播放列表 from the menu item mmiMusicList.
    c(u"mmiMusicListClick").baseInfo(u"T_MUSICLIST"_s, kItemCaption);
    c(u"actCalMoneyParameterOptionExecute").rights({189}).modal(u"TCalSycOptionForm");
    c(u"mmiRemindSchemeClick").rights({11}).modal(u"TRemindSchemeBrowseForm");
    // normal() undoes a minimised or maximised state each time the command runs, also when the
    // window was open already.
    c(u"mmiLDTSetupClick").single(u"TLDTMainForm").application().normal();
    c(u"pmmiUpdateReportFileManageClick").modal(u"TUpdateReportFileManageForm").owned();
    c(u"mmiNoticeClick").rights({134}).modal(u"TNoticeBrowseForm");
    c(u"pmmiEntryStatisticClick").modal(u"TEntryStatisticForm");
    return rows;
}

// Fills one TMenuEntry in the same chained way as RowBuilder, again through a reference into the
// growing list. An entry becomes a container through submenu(); items that name a parent without
// that mark are reported by Integrity, unless the parent is a popup.
class MenuBuilder
{
public:
    explicit MenuBuilder(TMenuEntry& aEntry) : m_entry(aEntry) {}
    MenuBuilder& submenu()
    {
        m_entry.kind = TMenuKind::Submenu;
        return *this;
    }
    // Just a mark in the table. The entry stays in Menus(), counts in TopLevel() and in Integrity,
    // and still binds its command.
    MenuBuilder& hidden()
    {
        m_entry.hidden = true;
        return *this;
    }
    MenuBuilder& disabled()
    {
        m_entry.disabled = true;
        return *this;
    }
    // Ties the entry to a row of Actions() by name and has to be spelt as it is there. Integrity
    // looks at the entry's handler and not at this name.
    MenuBuilder& action(const char16_t* aAction)
    {
        m_entry.action = QString::fromUtf16(aAction);
        return *this;
    }
    MenuBuilder& shortcut(const char16_t* aKeys)
    {
        m_entry.shortcut = QKeySequence(QString::fromUtf16(aKeys));
        return *this;
    }

private:
    TMenuEntry& m_entry;
};

// Parents come before their items. Integrity walks the rows once and accepts a parent if it is one
// of the Popups() names or a submenu already passed. Item names must be unique over the whole
// table, across the menu bar and the popups.
QList<TMenuEntry> buildMenus()
{
    QList<TMenuEntry> rows;
    rows.reserve(460);
    // The handler may be left out. An empty one marks an entry that runs nothing itself, such as a
    // submenu, and Integrity then skips the search for its command.
    auto m = [&rows](const char16_t* aParent, const char16_t* aItem, const char16_t* aCaption,
                     const char16_t* aHandler = u"") -> MenuBuilder {
        rows.append(TMenuEntry{});
        TMenuEntry& e = rows.last();
        e.parent = QString::fromUtf16(aParent);
        e.item = QString::fromUtf16(aItem);
        e.caption = QString::fromUtf16(aCaption);
        e.handler = QString::fromUtf16(aHandler);
        return MenuBuilder(e);
    };
    // The menu bar's top-level entries, in order.
    m(u"", u"mmiFile", u"文件").submenu();
    m(u"", u"miDestineManage", u"预约管理").submenu();
    // Hidden and disabled, yet its items stay in the table. Those with a handler run commands that
    // miCheckOut offers as well.
    m(u"", u"mmiCheckOut1", u"结账管理").submenu().hidden().disabled();
    m(u"", u"miCheckOut", u"接待收银").submenu();
    m(u"", u"miClientManage", u"会员中心").submenu();
    m(u"", u"miDyeBurn", u"资料卡").submenu();
    m(u"", u"mmiMemberAmountManage", u"次卡管理").submenu().hidden();
    m(u"", u"mmiStorageMange", u"库存管理").submenu();
    m(u"", u"mmiAccount", u"财务管理").submenu();
    m(u"", u"miWorkerManage", u"人力资源").submenu();
    m(u"", u"miBaseInfo", u"基础信息").submenu();
    m(u"", u"miReport", u"报表管理").submenu();
    m(u"", u"j1", u"日志查询").submenu();
    m(u"", u"miMFSManage", u"系统管理").submenu();
    // A top-level entry with a command of its own and without submenu(), so no row may name it as
    // a parent.
    m(u"", u"mmiExpense", u"消费卡管理中心", u"mmiExpenseClick");
    m(u"", u"miHelp", u"帮助").submenu();
    m(u"", u"miIP", u"IP").hidden();
    // The items.
    m(u"mmiFile", u"mmiAwokeInfo", u"提醒", u"mmiAwokeInfoClick");
    m(u"mmiFile", u"mmiHandOver", u"交班", u"mmiHandOverClick");
    m(u"mmiFile", u"pmmiImprest", u"备用金", u"pmmiImprestClick");
    m(u"mmiFile", u"mmiQuit", u"退出", u"mmiQuitClick");
    m(u"miDestineManage", u"mmiDestineBrowse", u"预      约", u"mmiDestineBrowseClick");
    // Has no handler, which Integrity accepts for an entry of any kind.
    m(u"miDestineManage", u"mmiDestineState", u"预约状态").hidden();
    m(u"miDestineManage", u"mmiDestineAwoke", u"预约提醒").hidden();
    m(u"miDestineManage", u"mmiDestineDayCount", u"每日预约统计", u"mmiDestineDayCountClick");
    // F3 also stands on mmiReceiveAdd in the next menu. This entry sits below the hidden, disabled
    // mmiCheckOut1; bringing that menu back would put one key on two entries in use.
    m(u"mmiCheckOut1", u"mmiCheckOutByNatural", u"现金").shortcut(u"F3");
    // Several items may name one command. This one and mmiReceiveAdd in the next menu both run
    // mmiReceiveAddClick, so a change to that row shows in both places.
    m(u"mmiCheckOut1", u"mmiCheckOutByVip", u"储值卡", u"mmiReceiveAddClick").shortcut(u"F4");
    m(u"mmiCheckOut1", u"mmiCheckOutByRebate", u"折扣卡", u"mmiReceiveBrowseClick").shortcut(u"F5");
    m(u"mmiCheckOut1", u"pmiTicket", u"消费券", u"pmiTicketBrowseFrmClick");
    m(u"mmiCheckOut1", u"pmiOneDaysSendTicket", u"每天发放消费券", u"pmiOneDaySendTicketClick");
    m(u"mmiCheckOut1", u"pmiOneDaysCheckoutTicket", u"每天使用消费券", u"pmiOneDayTicketClick");
    m(u"miCheckOut", u"mmiReceiveAdd", u"开    单", u"mmiReceiveAddClick").shortcut(u"F3");
    m(u"miCheckOut", u"mmiReceiveBrowse", u"未结账单", u"mmiReceiveBrowseClick");
    m(u"miCheckOut", u"mmiFastInvoice", u"快速开单", u"mmiFastInvoiceClick").shortcut(u"Ctrl+Q");
    // This hidden entry is what binds mmiOpenDoorClick. Without the row, Integrity would report
    // the command as having no item.
    m(u"miCheckOut", u"mmiOpenDoor", u"钱箱", u"mmiOpenDoorClick").hidden().shortcut(u"F11");
    m(u"miCheckOut", u"mmiRoomState", u"房态查询", u"mmiRoomStateClick").shortcut(u"Ctrl+W");
    m(u"miCheckOut", u"mmiConsumeState", u"出品管理").hidden();
    m(u"miCheckOut", u"mmiWorkerInputConsume", u"员工自助录单", u"mmiWorkerInputConsumeClick").hidden();
    m(u"miCheckOut", u"mmiPromotionEdit", u"促销活动新增", u"mmiPromotionEditClick");
    m(u"miCheckOut", u"mmiPromotionBrowse", u"促销活动管理", u"mmiPromotionBrowseClick");
    m(u"miCheckOut", u"mmiClientPromotionEdit", u"充值促销方案编辑", u"mmiClientPromotionEditClick");
    m(u"miCheckOut", u"mmiClientPromotionProcess", u"充值促销操作", u"mmiClientPromotionProcessClick");
    m(u"miCheckOut", u"mmiManJianEdit", u"满减活动新增", u"mmiManJianEditClick").hidden();
    m(u"miCheckOut", u"mmiManJianBrowse", u"满减活动浏览", u"mmiManJianBrowseClick").hidden();
    m(u"miCheckOut", u"mmiConsumptiveGift", u"返优惠活动参数设置", u"mmiConsumptiveGiftClick");
    m(u"miCheckOut", u"pmiTicketBrowseFrm", u"消费券", u"pmiTicketBrowseFrmClick");
    m(u"miCheckOut", u"pmiCheckoutTicketBrowseFrm", u"消费券使用明细", u"pmiCheckoutTicketBrowseFrmClick");
    m(u"miCheckOut", u"pmiOneDayTicket", u"今日使用消费券", u"pmiOneDayTicketClick");
    m(u"miCheckOut", u"pmiOneDaySendTicket", u"今日发放消费券", u"pmiOneDaySendTicketClick");
    m(u"miClientManage", u"mmiCardType", u"卡类型", u"mmiCardTypeClick");
    // A submenu inside a submenu. Its items follow it directly, and a row naming N118 as its
    // parent above this line would be reported.
    m(u"miClientManage", u"N118", u"卡升级管理").submenu();
    m(u"N118", u"mmiPromoteSet", u"升级设置", u"mmiPromoteSetClick");
    m(u"N118", u"mmiPromoteClient", u"升卡操作", u"mmiPromoteClientClick");
    m(u"N118", u"mmiPromoteClientLog", u"日志", u"mmiPromoteClientLogClick");
    m(u"miClientManage", u"pmmiCardManger1", u"发卡管理").submenu();
    m(u"pmmiCardManger1", u"pmmiCardManger", u"发卡管理", u"pmmiCardMangerClick");
    m(u"pmmiCardManger1", u"mmiCardPassWord", u"卡密钥管理", u"mmiCardPassWordClick");
    m(u"miClientManage", u"mmiClientFind", u"查找会员", u"mmiClientFindClick").shortcut(u"Ctrl+F");
    // The item is mmiMembermply and the handler mmiMemberAmplyClick. Neither name is derived from
    // the other, so each must be used as it is spelt.
    m(u"miClientManage", u"mmiMembermply", u"综合历程", u"mmiMemberAmplyClick");
    m(u"miClientManage", u"mmiClientAdd", u"新增会员", u"mmiClientAddClick");
    m(u"miClientManage", u"mmiClientBrowse", u"会员管理", u"mmiClientBrowseClick");
    // Handler and action are given side by side and have to agree: the action
    // actMenberByTimeBrowse yields the handler actMenberByTimeBrowseExecute.
    m(u"miClientManage", u"N81", u"次卡会员浏览", u"actMenberByTimeBrowseExecute").action(u"actMenberByTimeBrowse");
    m(u"miClientManage", u"mniN80", u"会员提醒").submenu();
    m(u"mniN80", u"mmiBirthDay", u"生日提醒", u"mmiBirthDayClick");
    m(u"mniN80", u"mmiNotComeDays", u"未到提醒", u"mmiNotComeDaysClick");
    m(u"mniN80", u"mnis1", u"重要提醒", u"mnis1Click");
    m(u"mniN80", u"mniClientMature", u"到期提醒", u"mniClientMatureClick");
    m(u"miClientManage", u"mmiClientPhoto", u"会员照片", u"mmiClientPhotoClick");
    m(u"miClientManage", u"mmiBatchMemberSupplement", u"会员批量新增", u"mmiBatchMemberSupplementClick");
    m(u"miClientManage", u"mmReadxls", u"Excel导入会员", u"mmReadxlsClick");
    m(u"miClientManage", u"mmiSupplementAdd", u"充值续卡", u"mmiSupplementAddClick");
    m(u"miClientManage", u"mmiSupplement", u"充值管理", u"mmiSupplementClick");
    m(u"miClientManage", u"mmiTradeNoBrowse", u"微信充值浏览", u"mmiTradeNoBrowseClick");
    m(u"miClientManage", u"mmiCardChange", u"换卡/转卡", u"mmiCardChangeClick");
    m(u"miClientManage", u"mmArrearageBrowse", u"欠款/还款", u"mmArrearageBrowseClick");
    m(u"miClientManage", u"mmiCredit", u"挂账管理", u"mmiCreditClick");
    m(u"miClientManage", u"mmiCabinetBrowse", u"储物柜", u"mmiCabinetBrowseClick");
    m(u"miClientManage", u"mmiIntegral", u"积分兑换", u"mmiIntegralClick");
    m(u"miClientManage", u"miIntegralProject", u"积分方案设置", u"miIntegralProjectClick");
    m(u"miClientManage", u"mmAddClientVisit", u"新增回访", u"mmAddClientVisitClick");
    m(u"miClientManage", u"mmClientVisitBrowse", u"回访管理", u"mmClientVisitBrowseClick");
    m(u"miClientManage", u"mmiMemberIdea", u"客户投诉", u"mmiMemberIdeaClick");
    m(u"miClientManage", u"mmiArea", u"会员地区", u"mmiAreaClick");
    m(u"miClientManage", u"mmiSource", u"会员来源", u"mmiSourceClick");
    m(u"miClientManage", u"N20", u"客户流失").submenu();
    m(u"N20", u"N102", u"客户流失管理", u"actFlowAwayBrowseExecute").action(u"actFlowAwayBrowse");
    m(u"N20", u"mmiFlowwayType", u"客户流失类型", u"mmiFlowwayTypeClick");
    m(u"N20", u"N103", u"客户流失率统计", u"actFlowAwayReportExecute").action(u"actFlowAwayReport");
    m(u"miDyeBurn", u"mmiDyeBurnAdd", u"资料卡新增", u"mmiDyeBurnAddClick");
    m(u"miDyeBurn", u"mmiDyeBurnBrowse", u"资料卡查询", u"mmiDyeBurnBrowseClick");
    // Parent and items are all marked hidden here. Bringing this menu back takes both the parent's
    // mark and those of the items.
    m(u"mmiMemberAmountManage", u"mmiMemberAmount", u"次卡查询", u"mmiMemberAmountClick").hidden();
    m(u"mmiMemberAmountManage", u"mmiSupplementAmount", u"次卡购买", u"mmiSupplementAmountClick").hidden();
    m(u"mmiMemberAmountManage", u"mmiSupplementAmountBrowse", u"次卡购买记录", u"mmiSupplementAmountBrowseClick").hidden();
    m(u"mmiMemberAmountManage", u"mmiMemberCost", u"次卡消费", u"mmiMemberCostClick").hidden();
    m(u"mmiMemberAmountManage", u"mmiMemberCostBrowse", u"次卡消费记录", u"mmiMemberCostBrowseClick").hidden();
    // No row creates pmClient: it is one of the Popups() names and is shown by JvTBtnClientClick.
    // Several items repeat commands of 会员中心 under item names of their own, because a name may
    // stand in the table once.
    m(u"pmClient", u"pmmiClientAdd", u"新增会员", u"mmiClientAddClick");
    m(u"pmClient", u"pmmiClientFind", u"查找会员", u"mmiClientFindClick");
    m(u"pmClient", u"pmmiClientBrowse", u"会员管理", u"mmiClientBrowseClick");
    m(u"pmClient", u"pmmiSupplementAdd", u"充值续卡", u"mmiSupplementAddClick");
    m(u"pmClient", u"pmmiSupplement", u"充值管理", u"mmiSupplementClick");
    m(u"pmClient", u"pmmiDiscount", u"退卡返现", u"pmmiDiscountClick");
    m(u"pmClient", u"N108", u"换卡/转卡", u"N108Click");
    m(u"pmClient", u"pmmiCredit", u"挂账管理", u"mmiCreditClick");
    m(u"pmClient", u"pmmiMemberAmply", u"综合历程", u"mmiMemberAmplyClick");
    // Second entry on the action that N81 names in the menu bar. An action may serve several
    // entries, unlike an item name.
    m(u"pmClient", u"pmmiMenberByTimeBrowse", u"次卡会员浏览", u"actMenberByTimeBrowseExecute").action(u"actMenberByTimeBrowse");
    m(u"pmClient", u"pmmiSMSMonthFee", u"短信月费管理", u"pmmiSMSMonthFeeClick");
    m(u"mmiStorageMange", u"mmiDepot", u"仓库管理", u"mmiDepotClick");
    m(u"mmiStorageMange", u"mmiStockInType", u"出入库类型", u"mmiStockInTypeClick");
    m(u"mmiStorageMange", u"mmiStockIn", u"入库单", u"mmiStockInClick");
    m(u"mmiStorageMange", u"mmiStockInBrowse", u"入库查询", u"mmiStockInBrowseClick");
    m(u"mmiStorageMange", u"N9", u"供应商管理", u"N9Click");
    m(u"mmiStorageMange", u"mmiTakeOut", u"出库单", u"mmiTakeOutClick");
    m(u"mmiStorageMange", u"mmiTakeOutBrowse", u"出库查询", u"mmiTakeOutBrowseClick");
    m(u"mmiStorageMange", u"mmiAdjust", u"调整单", u"mmiAdjustClick");
    m(u"mmiStorageMange", u"mmiAdjustBrowse", u"调整查询", u"mmiAdjustBrowseClick");
    m(u"mmiStorageMange", u"mmiAttemperEdit", u"调拨单", u"mmiAttemperEditClick");
    m(u"mmiStorageMange", u"mmiAttemperBrowse", u"调拨单查询", u"mmiAttemperBrowseClick");
    m(u"mmiStorageMange", u"mmiStorage", u"库存查询", u"mmiStorageClick");
    m(u"mmiStorageMange", u"mmiMonthStorage", u"月库存对比报表", u"mmiMonthStorageClick");
    m(u"mmiAccount", u"mmiAccountType", u"收支类型", u"mmiAccountTypeClick");
    m(u"mmiAccount", u"mmiAccountEdit", u"收支新增", u"mmiAccountEditClick");
    m(u"mmiAccount", u"mmiAccountBrowse", u"收支管理", u"mmiAccountBrowseClick");
    m(u"mmiAccount", u"mmiAcocuntCount", u"收支统计", u"mmiAcocuntCountClick");
    m(u"mmiAccount", u"pmmiInvoiceManage", u"发票管理", u"pmmiInvoiceManageClick");
    m(u"pmGoods", u"pmmiServe", u"消费项目", u"pmmiServeClick");
    m(u"pmGoods", u"pmmiGoosType1Serve", u"消费项目小类", u"pmmiGoosType1ServeClick");
    m(u"pmGoods", u"pmmiReportUseGoodsType1", u"报表展示小类", u"pmmiReportUseGoodsType1Click");
    m(u"pmGoods", u"pmmiClientPrice", u"会员价管理", u"pmmiClientPriceClick");
    m(u"pmGoods", u"pmGoodsPacket", u"套餐管理", u"pmGoodsPacketClick");
    m(u"pmGoods", u"pmGoodsPlus", u"项目等级附加", u"pmGoodsPlusClick");
    m(u"pmGoods", u"pmPackageTicket", u"套票管理", u"pmPackageTicketClick");
    m(u"pmGoods", u"pmpackageTicketSend", u"套票发放管理", u"pmpackageTicketSendClick");
    m(u"pmGoods", u"pmmiGoods", u"库存产品", u"pmmiGoodsClick");
    m(u"pmGoods", u"pmmiGoosType1Stock", u"库存产品小类", u"pmmiGoosType1StockClick");
    m(u"pmGoods", u"mmiShowGoods", u"展示项目", u"mmiShowGoodsClick").hidden();
    m(u"pmGoods", u"pmmiGoodsAddClockRule", u"项目加钟规则设置", u"pmmiGoodsAddClockRuleClick");
    m(u"pmGoods", u"pmmiGoodsCustomType", u"项目自定义分类", u"pmmiGoodsCustomTypeClick");
    // The item is N49 and its command N5Click. The numbers are plain parts of names and need not
    // agree.
    m(u"pmGoods", u"N49", u"项目组合方案", u"N5Click");
    m(u"miBaseInfo", u"mmiCheckOutType", u"结账方式", u"mmiCheckOutTypeClick");
    m(u"miBaseInfo", u"mmiGoodsTimeModel", u"时段管理", u"mmiGoodsTimeModelClick");
    m(u"miBaseInfo", u"mmiGoodsBrowse", u"项目管理").submenu();
    m(u"mmiGoodsBrowse", u"mmiGoodsType1", u"产品小类", u"mmiGoodsType1Click");
    m(u"mmiGoodsBrowse", u"mmiUnit", u"计量单位", u"mmiUnitClick");
    // Runs the same command as pmmiServe in the pmGoods popup. mmiGoodsClick, which looks like the
    // handler for this item, opens that popup as a whole.
    m(u"mmiGoodsBrowse", u"mmiGoods", u"消费项目", u"pmmiServeClick");
    m(u"mmiGoodsBrowse", u"mmiShowGoodsType", u"展示项目类型", u"mmiShowGoodsTypeClick");
    m(u"mmiGoodsBrowse", u"mmiGoodsType", u"消费类型", u"mmiGoodsTypeClick").hidden();
    m(u"miBaseInfo", u"PmiTicketType", u"消费券类型").submenu();
    m(u"PmiTicketType", u"pmmiTicketTypeStyle", u"消费券类型分类", u"pmmiTicketTypeStyleClick");
    m(u"PmiTicketType", u"pmmiTicketType", u"消费券类型", u"pmmiTicketTypeClick");
    m(u"miBaseInfo", u"mmiRoomSetup", u"房间管理").submenu();
    m(u"mmiRoomSetup", u"mmiRoomType", u"房间类型", u"mmiRoomTypeClick");
    m(u"mmiRoomSetup", u"mmiFloor", u"楼层管理", u"mmiFloorClick");
    m(u"mmiRoomSetup", u"mmiRoom", u"房间查询", u"mmiRoomClick");
    m(u"mmiRoomSetup", u"mmiRoomCheckType", u"房间回访类型", u"mmiRoomCheckTypeClick");
    m(u"mmiRoomSetup", u"mmiDoorLock", u"门锁", u"mmiDoorLockClick");
    m(u"mmiRoomSetup", u"mmiRoomArea", u"房间区域设置", u"mmiRoomAreaClick");
    m(u"mmiRoomSetup", u"pmiRoomState", u"房间附加状态", u"pmiRoomStateClick");
    m(u"miBaseInfo", u"mmiCall", u"呼叫管理", u"mmiCallClick");
    m(u"miBaseInfo", u"mmiHandBrand", u"手牌管理", u"mmiHandBrandClick");
    m(u"miBaseInfo", u"N96", u"手牌类型", u"actBaseHandBrandTypeEditExecute").action(u"actBaseHandBrandTypeEdit");
    m(u"miBaseInfo", u"mmiGoodsRemark", u"结帐产品说明", u"mmiGoodsRemarkClick");
    m(u"miBaseInfo", u"mmiPoint", u"穴位管理", u"mmiPointClick");
    m(u"miBaseInfo", u"mmiBodyparts", u"部位管理", u"mmiBodypartsClick");
    m(u"miBaseInfo", u"mmiMeridian", u"经络管理", u"mmiMeridianClick");
    m(u"miBaseInfo", u"mmiAcupuncturePoint", u"穴道管理", u"mmiAcupuncturePointClick");
    m(u"miBaseInfo", u"mmiHealthsoups", u"养生汤管理", u"mmiHealthsoupsClick");
    m(u"miBaseInfo", u"mmiCaseHistory", u"理疗方案", u"mmiCaseHistoryClick");
    m(u"miBaseInfo", u"mmiConsumeCaseVoice", u"调理语音管理", u"mmiConsumeCaseVoiceClick");
    m(u"miBaseInfo", u"mmiEffect", u"反馈意见", u"mmiEffectClick");
    m(u"miBaseInfo", u"N77", u"技师房编辑", u"actBaseWorkerRoomEditExecute").action(u"actBaseWorkerRoomEdit");
    m(u"miBaseInfo", u"mmiShop", u"分店管理", u"mmiShopClick");
    m(u"miBaseInfo", u"mmiShopGroup", u"店组管理", u"mmiShopGroupClick");
    m(u"miBaseInfo", u"mmiUser", u"用户管理", u"mmiUserClick");
    m(u"miBaseInfo", u"mmiCheckoutRebate", u"用户折扣", u"mmiCheckoutRebateClick");
    m(u"miWorkerManage", u"mmiWorkerQueue", u"员工排钟", u"mmiWorkerQueueClick");
    m(u"miWorkerManage", u"mmiWorkerQueueLogBrowse", u"排钟日志浏览", u"mmiWorkerQueueLogBrowseClick");
    m(u"miWorkerManage", u"mmiWorkerQueueOntimeLog", u"排钟表实时更新日志", u"mmiWorkerQueueOntimeLogClick");
    m(u"miWorkerManage", u"mmiDimissionType", u"离职类型", u"mmiDimissionTypeClick");
    m(u"miWorkerManage", u"N62", u"职务").submenu();
    m(u"N62", u"mmiHeadship", u"职务管理", u"mmiHeadshipClick");
    m(u"N62", u"mmiMinisterHeadship", u"推荐职务", u"mmiMinisterHeadshipClick");
    m(u"N62", u"mmiHeadShipLevel", u"职务级别", u"mmiHeadShipLevelClick");
    m(u"N62", u"mmiHeadShipTrait", u"职务特性", u"mmiHeadShipTraitClick");
    m(u"N62", u"mmiHeadShipPlus", u"职务附加", u"mmiHeadShipPlusClick");
    m(u"N62", u"mniHeadShipMixed", u"混排规则", u"mniHeadShipMixedClick");
    m(u"N62", u"mniHeadShipSchedule", u"班次规则", u"mniHeadShipScheduleClick");
    m(u"miWorkerManage", u"mmiServiceFee", u"服务附加费", u"mmiServiceFeeClick");
    m(u"miWorkerManage", u"N63", u"考勤").submenu();
    m(u"N63", u"mmiAttendanceLook", u"考勤总报表", u"mmiAttendanceLookClick");
    m(u"N63", u"mmiAttendanceComposite", u"考勤综合报表", u"mmiAttendanceCompositeClick");
    m(u"N63", u"mmiAttendanceBrowse", u"考勤报表", u"mmiAttendanceBrowseClick");
    m(u"N63", u"mmiAttendanceSum", u"考勤统计", u"mmiAttendanceSumClick");
    m(u"N63", u"mmiScheduleTime", u"考勤时段", u"mmiScheduleTimeClick");
    m(u"N63", u"mmiSchedule", u"班次管理", u"mmiScheduleClick");
    m(u"N63", u"mmiDispose", u"考勤排班表", u"mmiDisposeClick");
    m(u"N63", u"pmmiExLog", u"考勤机日志", u"pmmiExLogClick");
    m(u"N63", u"mmiAttenDanceDeferBrowse", u"上班考勤延时调整", u"mmiAttenDanceDeferBrowseClick");
    // The item is spelt with EditForm and the handler with EdiTForm. Find compares letter for
    // letter, so the handler has to keep the capital T of its command row.
    m(u"N63", u"mmiDisposeOptionEditForm", u"自动排班设置", u"mmiDisposeOptionEdiTFormClick");
    m(u"N63", u"mmiAttendanceHandcraftEdit", u"考勤录入", u"mmiAttendanceHandcraftEditClick");
    m(u"N63", u"mmiAttendanceHandcraftBrowse", u"手工录入考勤查询", u"mmiAttendanceHandcraftBrowseClick");
    m(u"N63", u"mmiAttendance", u"考勤管理", u"mmiAttendanceClick");
    m(u"miWorkerManage", u"N64", u"职员").submenu();
    m(u"N64", u"mmiWorker", u"职员管理", u"mmiWorkerClick");
    m(u"N64", u"mmiWorkerSelectAll", u"职员综合查询", u"mmiWorkerSelectAllClick");
    m(u"N64", u"mmiWorkerRedeploy", u"工作调动", u"mmiWorkerRedeployClick");
    m(u"N64", u"mmiWorkerDimission", u"离职管理", u"mmiWorkerDimissionClick");
    m(u"N64", u"mmiWorkerStudy", u"学习记录", u"mmiWorkerStudyClick");
    m(u"N64", u"mmiHortativeType", u"奖罚类型", u"mmiHortativeTypeClick");
    m(u"N64", u"mmiHortativeBrowse", u"奖惩管理", u"mmiHortativeBrowseClick");
    m(u"N64", u"mmiShowWorker", u"展示员工", u"mmiShowWorkerClick").hidden();
    m(u"N64", u"mmiWorkerCardChangeAdd", u"职员换卡新增", u"mmiWorkerCardChangeAddClick");
    m(u"N64", u"mmiWorkerCardChangeBrowse", u"职员换卡浏览", u"mmiWorkerCardChangeBrowseClick");
    m(u"N64", u"mmiWorkerLeave", u"请假管理", u"mmiWorkerLeaveClick");
    m(u"miWorkerManage", u"mmiMinisterReport", u"领班操作明细", u"actMinisterReportExecute").action(u"actMinisterReport");
    m(u"miWorkerManage", u"mmiMinisterStatistics", u"领班效率统计", u"actMinisterStatisticsExecute").action(u"actMinisterStatistics");
    m(u"miWorkerManage", u"mmiRemindNotes", u"提醒处理日志", u"mmiRemindNotesClick");
    m(u"miWorkerManage", u"mmiRoomCheckLog", u"房间回访记录日志", u"mmiRoomCheckLogClick");
    m(u"miWorkerManage", u"mmiMinisterName", u"领班点钟统计分析", u"mmiMinisterNameClick");
    m(u"miWorkerManage", u"N58", u"领班分析", u"N58Click");
    m(u"miWorkerManage", u"mmiDepurateReport", u"房间清扫明细", u"actDepurateDetailExecute").action(u"actDepurateDetail");
    m(u"miWorkerManage", u"mmiDepurateEfficiency", u"房间清扫效率", u"actDepurateEffidencyExecute").action(u"actDepurateEffidency");
    m(u"miWorkerManage", u"mmiGratistConsume", u"茶水记录明细", u"actTeabillDetailExecute").action(u"actTeabillDetail");
    m(u"miWorkerManage", u"mmiTeaBill", u"茶水记录统计", u"actTeaBillEfficiencyExecute").action(u"actTeaBillEfficiency");
    m(u"miWorkerManage", u"mmiSatisfyCard", u"满意卡提成设置", u"mmiSatisfyCardClick");
    m(u"miWorkerManage", u"mmiShowSatisfy", u"满意卡提成浏览", u"mmiShowSatisfyClick");
    m(u"miWorkerManage", u"N97", u"房间服务查询", u"actRoomcallReportExecute").action(u"actRoomcallReport");
    m(u"miWorkerManage", u"N98", u"房间服务效率统计", u"actRoomcalleFFICIENCYExecute").action(u"actRoomcalleFFICIENCY");
    m(u"miWorkerManage", u"mmiRoomUsage", u"房间使用率统计", u"mmiRoomUsageClick");
    m(u"miWorkerManage", u"mmTeam", u"队名管理", u"mmTeamClick");
    m(u"miWorkerManage", u"mmPKRule", u"PK积分设置浏览", u"mmPKRuleClick");
    m(u"miWorkerManage", u"mmiShowWorkerType", u"展示员工类别", u"mmiShowWorkerTypeClick");
    m(u"miWorkerManage", u"N88", u"费用").submenu();
    m(u"N88", u"N83", u"费用类型", u"actBaseExpensesTypeExecute").action(u"actBaseExpensesType");
    m(u"N88", u"N85", u"费用浏览", u"actExpenseBrowseExecute").action(u"actExpenseBrowse");
    m(u"miWorkerManage", u"N89", u"谈话").submenu();
    m(u"N89", u"N84", u"谈话类型", u"actBaseTalkTypeExecute").action(u"actBaseTalkType");
    m(u"N89", u"N87", u"谈话模板", u"actBaseTalkTempleteExecute").action(u"actBaseTalkTemplete");
    m(u"N89", u"N86", u"谈话浏览", u"actTalkBrowseExecute").action(u"actTalkBrowse");
    m(u"miReport", u"mmiCheckAcc", u"对帐模式", u"mmiCheckAccClick");
    m(u"miReport", u"mmiTakingReport", u"营业流水报表", u"mmiTakingReportClick");
    m(u"miReport", u"mmiConsumeDetailReport", u"消费明细报表", u"mmiConsumeDetailReportClick");
    m(u"miReport", u"mmiCounsumeWorker", u"员工业绩流水报表", u"pmmiCounsumeWorkerClick");
    m(u"miReport", u"mmiGeneralDayReport", u"营业收入报表", u"mmiGeneralDayReportClick");
    m(u"miReport", u"mmiTakingDaily", u"营业综合报表", u"pmmiTakingDailyClick");
    m(u"miReport", u"mmiMZongHe", u"营业分类统计报表", u"mmiGeneralReportClick");
    m(u"miReport", u"mmiWorkerDeductDetail", u"业绩分类统计报表", u"pmmiWorkerDeductDetailClick");
    m(u"miReport", u"mmiWorkerPriceReport", u"单价分类统计报表");
    m(u"miReport", u"mmicWorkerExpendGoodsReport", u"员工耗材明细报表");
    m(u"miReport", u"mmicWorkerExpendGoodsCollectReport", u"员工耗材汇总报表");
    m(u"miReport", u"mmiConsumeAnalysis", u"营业分析").submenu();
    m(u"mmiConsumeAnalysis", u"mmiMJingLi", u"净利分析报表", u"N53Click");
    // The 1 at the end keeps the name apart from mmiHandOver in the 文件 menu. Item names have to
    // differ across menus, not just inside one.
    m(u"mmiConsumeAnalysis", u"mmiHandOver1", u"收银员交班报表", u"pmmiHandOverClick");
    m(u"mmiConsumeAnalysis", u"mmiTakingDailyByUserID", u"收银员综合报表", u"pmmiTakingDailyByUserIDClick");
    m(u"mmiConsumeAnalysis", u"pmmiN84", u"小类统计报表", u"pmmiReportForGoodsType1Click");
    m(u"mmiConsumeAnalysis", u"pmmiN83", u"大类统计报表", u"pmmiReportForGoodsTypeClick");
    m(u"miReport", u"mmiClientAnalysis", u"会员分析").submenu();
    m(u"mmiClientAnalysis", u"mmiVOneDayReport", u"会员消费日报表", u"pmmiVOneDayReportClick");
    m(u"mmiClientAnalysis", u"mmiVCallIn", u"会员来访分析", u"pmmiVCallInClick");
    m(u"mmiClientAnalysis", u"pmmiEverySingleDay1", u"会员每日余额", u"pmmiEverySingleDay1Click");
    m(u"mmiClientAnalysis", u"mmiClientPercentage", u"会员消费对比报表", u"pmmiClientPercentageClick");
    m(u"mmiClientAnalysis", u"mmiClientFrequencyAnalysis", u"会员消费频率分析报表", u"pmmiClientFrequencyAnalysisClick");
    m(u"mmiClientAnalysis", u"mmiClientMonthSettlement", u"会员每月结算报表", u"mmiClientMonthSettlementClick");
    m(u"mmiClientAnalysis", u"mmiEverySingleDay", u"会员每日余额", u"mmiEverySingleDayClick");
    m(u"mmiClientAnalysis", u"mmiClientUsedStat", u"会员消费统计", u"mmiClientUsedStatClick");
    m(u"mmiClientAnalysis", u"mmiClientCourse", u"会员消费历程", u"mmiClientCourseClick");
    m(u"miReport", u"mmiAnalysis", u"会员分析图例").submenu();
    // The pmAnalysis popup at the end of the table offers the commands of this submenu again,
    // under other item names and with two of them in a different order. An analysis added here
    // appears behind the button only if it is added there too.
    m(u"mmiAnalysis", u"mmiVisitAnalysisByHour", u"会员来访按小时分析", u"mmiVisitAnalysisByHourClick");
    m(u"mmiAnalysis", u"mmiVisitAnalysisByWeek", u"会员来访按星期分析", u"mmiVisitAnalysisByWeekClick");
    m(u"mmiAnalysis", u"mmiVisitAnalysisByMonth", u"会员来访按月分析", u"mmiVisitAnalysisByMonthClick");
    m(u"mmiAnalysis", u"mmiVisitAnalysisByYear", u"会员来访按年分析", u"mmiVisitAnalysisByYearClick");
    m(u"mmiAnalysis", u"mmiCheckOutAnalysisByEffect", u"会员反馈意见分析", u"mmiCheckOutAnalysisByEffectClick");
    m(u"mmiAnalysis", u"mmiVisitAnalysisByShop", u"会员分析按店号", u"mmiVisitAnalysisByShopClick");
    m(u"mmiAnalysis", u"mmiVisitAnalysisByAge", u"会员分析按年龄", u"mmiVisitAnalysisByShoClick");
    m(u"mmiAnalysis", u"mmiVisitAnalysisBySex", u"会员分析按性别", u"mmiVisitAnalysisBySexClick");
    m(u"mmiAnalysis", u"mmiVisitAnalysisByCardType", u"会员分析按类型", u"mmiVisitAnalysisByCardTypeClick");
    m(u"mmiAnalysis", u"mmiVisitAnalysisBySource", u"会员分析按来源", u"mmiVisitAnalysisBySourceClick");
    m(u"mmiAnalysis", u"mmiVisitAnalysisByArea", u"会员分析按地区", u"mmiVisitAnalysisByAreaClick");
    m(u"mmiAnalysis", u"mmiCheckOutAnalysisMonth", u"每月收入走趋图", u"mmiCheckOutAnalysisMonthClick");
    m(u"mmiAnalysis", u"mmiCheckOutAnalysisWeek", u"每周收入对比图", u"mmiCheckOutAnalysisWeekClick");
    m(u"miReport", u"mmiWorkerDeductAnalysis", u"员工业绩").submenu();
    m(u"mmiWorkerDeductAnalysis", u"mmiUByUser", u"业绩报表(按员工)", u"mmiWorkerSaleReportClick");
    m(u"mmiWorkerDeductAnalysis", u"mmiUByDate", u"业绩报表(按日期)", u"N25Click");
    m(u"mmiWorkerDeductAnalysis", u"mmiUMingXi", u"业绩明细报表", u"mmiWorkerDetailClick");
    m(u"mmiWorkerDeductAnalysis", u"mmiUTotal", u"业绩汇总报表", u"mmiUTotalClick");
    m(u"mmiWorkerDeductAnalysis", u"mmiUxinshui", u"员工工资总计", u"pmiWorkerPayReportClick");
    m(u"mmiWorkerDeductAnalysis", u"mmiWorkerCheckReport", u"员工核对报表", u"mmiWorkerCheckReportClick");
    m(u"mmiWorkerDeductAnalysis", u"mmiUWorkerOrder", u"员工业绩排行", u"pmmiUWorkerOrderClick");
    m(u"mmiWorkerDeductAnalysis", u"mmiUWorkerOrderService", u"员工客点业绩排行", u"pmmiUWorkerOrderServiceClick");
    m(u"mmiWorkerDeductAnalysis", u"mmiUWorkerOrderGood", u"员工产品业绩排行", u"pmmiUWorkerOrderGoodClick");
    m(u"mmiWorkerDeductAnalysis", u"mmiUWorkerOrderNoService", u"员工轮牌业绩排行", u"pmmiUWorkerOrderNoServiceClick");
    m(u"mmiWorkerDeductAnalysis", u"mmiUWorkerOrderSupplement", u"员工售卡业绩排行", u"pmmiUWorkerOrderSupplementClick");
    m(u"mmiWorkerDeductAnalysis", u"mmiWorkerQueueDetail", u"员工上下钟明细报表", u"pmmiWorkerQueueDetailClick");
    m(u"mmiWorkerDeductAnalysis", u"N73", u"员工业绩阶梯", u"actLadderWorkerSalaryYReportExecute").action(u"actLadderWorkerSalaryYReport");
    m(u"mmiWorkerDeductAnalysis", u"N74", u"员工工资阶梯", u"actLadderWorkerCashReportExecute").action(u"actLadderWorkerCashReport");
    m(u"mmiWorkerDeductAnalysis", u"N76", u"员工分类阶梯", u"actLadderWorkerServerTypeReportExecute").action(u"actLadderWorkerServerTypeReport");
    // Gives no action(), though actWorkerCrossReport exists in Actions(). The entry reaches its
    // command through the handler alone, unlike the three rows above it.
    m(u"mmiWorkerDeductAnalysis", u"pmmiN86", u"员工业绩汇总报表", u"actWorkerCrossReportExecute");
    m(u"miReport", u"mmiStrideShopSearch", u"跨店统计").submenu();
    m(u"mmiStrideShopSearch", u"mmiClientStrideConsume", u"会员跨店消费查询", u"pmmiClientStrideConsumeClick");
    m(u"mmiStrideShopSearch", u"mmiClientAnalysisReport", u"各店会员消费分析", u"pmmiClientAnalysisReportClick");
    m(u"mmiStrideShopSearch", u"mmiShopCheckOut", u"分店结算", u"pmmiShopCheckOutClick");
    m(u"miReport", u"N93", u"异常分析").submenu();
    m(u"N93", u"N94", u"异常充值", u"actExceptSupplementExecute").action(u"actExceptSupplement");
    m(u"N93", u"N95", u"异常结帐单", u"actExceptCheckOutExecute").action(u"actExceptCheckOut");
    m(u"miReport", u"mmiGoodsConsumeStat", u"产品销售汇总报表", u"mmiGoodsConsumeStatClick");
    m(u"miReport", u"mmiGoodsConsumeDetail", u"产品销售明细报表", u"mmiGoodsConsumeDetailClick");
    m(u"miReport", u"mmiGoodsConsumeFilterDetail", u"当天未结消费明细报表", u"mmiGoodsConsumeFilterDetailClick");
    m(u"miReport", u"mmiCostomReport", u"自定义报表", u"mmiCostomReportClick");
    m(u"miReport", u"mmiFiles", u"电子文件柜", u"mmiFilesClick");
    // The pmReport popup repeats many reports of the 报表管理 menu. A change to a command row reaches
    // both, but a new entry has to be added to each by hand. Some entries, such as
    // pmmiDayClockStatistics, stand here and not in the menu bar.
    m(u"pmReport", u"pmmiMLiuShui", u"营业流水报表", u"mmiTakingReportClick");
    m(u"pmReport", u"pmmiConsumeDetailReport", u"消费明细报表", u"mmiConsumeDetailReportClick");
    m(u"pmReport", u"pmmiCounsumeWorker", u"员工业绩流水报表", u"pmmiCounsumeWorkerClick");
    m(u"pmReport", u"pmmiGeneralDayReport", u"营业收入报表", u"mmiGeneralDayReportClick");
    m(u"pmReport", u"pmmiTakingDaily", u"营业综合报表", u"pmmiTakingDailyClick");
    m(u"pmReport", u"pmmiWorkerDeductDetail", u"业绩分类统计报表", u"pmmiWorkerDeductDetailClick");
    m(u"pmReport", u"pmmiDayClockStatistics", u"每日钟数统计报表", u"pmmiDayClockStatisticsClick");
    m(u"pmReport", u"pmiClockAnalysis", u"钟数时段分析", u"pmiClockAnalysisClick");
    // Submenus work below a popup as they do below the menu bar. This name differs by one letter
    // from mmiClientAnalysis up there. As both are containers, an item given the wrong one lands
    // in the other menu and Integrity has nothing to report.
    m(u"pmReport", u"pmmiClientAnalysis", u"会员分析").submenu();
    m(u"pmmiClientAnalysis", u"pmmiVOneDayReport", u"会员消费日报表", u"pmmiVOneDayReportClick");
    m(u"pmmiClientAnalysis", u"pmmiVCallIn", u"会员来访分析", u"pmmiVCallInClick");
    m(u"pmmiClientAnalysis", u"pmmiClientPercentage", u"会员消费对比报表", u"pmmiClientPercentageClick");
    // Runs mmiEverySingleDayClick, whereas the similarly named pmmiEverySingleDay1 in the menu bar
    // runs pmmiEverySingleDay1Click. Both commands open the same window with the same right.
    m(u"pmmiClientAnalysis", u"pmmiEverySingleDay", u"会员每日余额", u"mmiEverySingleDayClick");
    m(u"pmmiClientAnalysis", u"pmmiClientFrequencyAnalysis", u"会员消费频率分析报表", u"pmmiClientFrequencyAnalysisClick");
    m(u"pmmiClientAnalysis", u"pmmiClientMonthSettlement", u"会员每月结算报表", u"pmmiClientMonthSettlementClick");
    m(u"pmReport", u"pmmiConsumeAnalysis", u"营业分析").submenu();
    m(u"pmmiConsumeAnalysis", u"pmmiMJingLi", u"净利分析报表", u"N53Click");
    m(u"pmmiConsumeAnalysis", u"pmmiHandOver", u"收银员交班报表", u"pmmiHandOverClick");
    m(u"pmmiConsumeAnalysis", u"pmmiHandOverToTal", u"收银员汇总报表", u"pmmiHandOverToTalClick");
    m(u"pmmiConsumeAnalysis", u"pmmiTakingDailyByUserID", u"收银员综合报表", u"pmmiTakingDailyByUserIDClick");
    m(u"pmmiConsumeAnalysis", u"pmmiReportForGoodsType1", u"小类统计报表", u"pmmiReportForGoodsType1Click");
    m(u"pmmiConsumeAnalysis", u"pmmiReportForGoodsType", u"大类统计报表", u"pmmiReportForGoodsTypeClick");
    m(u"pmReport", u"pmmiWorkerDeductAnalysis", u"员工业绩").submenu();
    m(u"pmmiWorkerDeductAnalysis", u"pmmiUByUser", u"业绩报表(按员工)", u"mmiWorkerSaleReportClick");
    m(u"pmmiWorkerDeductAnalysis", u"pmmiUByDate", u"业绩报表(按日期)", u"N25Click");
    m(u"pmmiWorkerDeductAnalysis", u"pmmiUMingXi", u"业绩明细报表", u"mmiWorkerDetailClick");
    m(u"pmmiWorkerDeductAnalysis", u"pmmiUTotal", u"业绩汇总报表", u"mmiUTotalClick");
    m(u"pmmiWorkerDeductAnalysis", u"pmmiUxinshui", u"员工工资总计", u"pmiWorkerPayReportClick");
    m(u"pmmiWorkerDeductAnalysis", u"pmmiWorkerCheckReport", u"员工核对报表", u"mmiWorkerCheckReportClick");
    m(u"pmmiWorkerDeductAnalysis", u"pmiWorkerConsumeDetail", u"员工钟数明细核对", u"pmiWorkerConsumeDetailClick");
    m(u"pmmiWorkerDeductAnalysis", u"pmmiUWorkerOrder", u"员工业绩排行", u"pmmiUWorkerOrderClick");
    m(u"pmmiWorkerDeductAnalysis", u"pmmiUWorkerOrderService", u"员工客点业绩排行", u"pmmiUWorkerOrderServiceClick");
    m(u"pmmiWorkerDeductAnalysis", u"pmmiUWorkerOrderGood", u"员工产品业绩排行", u"pmmiUWorkerOrderGoodClick");
    m(u"pmmiWorkerDeductAnalysis", u"pmmiUWorkerOrderNoService", u"员工轮牌业绩排行", u"pmmiUWorkerOrderNoServiceClick");
    m(u"pmmiWorkerDeductAnalysis", u"pmmiUWorkerOrderSupplement", u"员工售卡业绩排行", u"pmmiUWorkerOrderSupplementClick");
    m(u"pmmiWorkerDeductAnalysis", u"pmmiWorkerQueueDetail", u"员工上下钟明细报表", u"pmmiWorkerQueueDetailClick");
    m(u"pmmiWorkerDeductAnalysis", u"N68", u"员工业绩阶梯", u"actLadderWorkerSalaryYReportExecute");
    m(u"pmmiWorkerDeductAnalysis", u"N71", u"员工工资阶梯", u"actLadderWorkerCashReportExecute");
    m(u"pmmiWorkerDeductAnalysis", u"N75", u"员工分类阶梯", u"actLadderWorkerServerTypeReportExecute");
    m(u"pmmiWorkerDeductAnalysis", u"pmmiWorkerCrossReport", u"员工业绩汇总报表", u"actWorkerCrossReportExecute");
    m(u"pmReport", u"pmmiStrideShopSearch", u"跨店统计").submenu();
    m(u"pmmiStrideShopSearch", u"pmmiClientStrideConsume", u"会员跨店消费查询", u"pmmiClientStrideConsumeClick");
    m(u"pmmiStrideShopSearch", u"pmmiClientAnalysisReport", u"各店会员消费分析", u"pmmiClientAnalysisReportClick");
    m(u"pmmiStrideShopSearch", u"pmmiClientSettlementReport", u"会员消费分店汇总", u"pmmiClientSettlementReportClick");
    m(u"pmmiStrideShopSearch", u"pmmiShopCheckOut", u"分店结算", u"pmmiShopCheckOutClick");
    m(u"pmReport", u"pmmiTryData", u"异常分析").submenu();
    m(u"pmmiTryData", u"N91", u"异常充值", u"actExceptSupplementExecute");
    m(u"pmmiTryData", u"N92", u"异常结帐单", u"actExceptCheckOutExecute");
    m(u"pmReport", u"pmmiGoodsConsumeStat", u"产品销售汇总报表", u"mmiGoodsConsumeStatClick");
    m(u"pmReport", u"pmmiGoodsConsumeDetail", u"产品销售明细报表", u"mmiGoodsConsumeDetailClick");
    m(u"pmReport", u"pmmiGoodsConsumeFilterDetail", u"当天未结消费明细报表", u"mmiGoodsConsumeFilterDetailClick");
    m(u"pmReport", u"pmmiCostomReport", u"自定义报表", u"mmiCostomReportClick");
    m(u"j1", u"mmiDataUpLoadLog", u"更新日志", u"mmiDataUpLoadLogClick");
    m(u"j1", u"mmiRoomLog", u"房间日志", u"mmiRoomLogClick");
    m(u"j1", u"N79", u"临时授权日志", u"actTempLoginReportExecute").action(u"actTempLoginReport");
    m(u"j1", u"mmiExpenseCardLog", u"消费卡日志", u"mmiExpenseCardLogClick");
    m(u"j1", u"mmiConsumeChangeLog", u"拆转单日志", u"mmiConsumeChangeLogClick");
    m(u"j1", u"mmiLoginLog", u"登录日志", u"mmiLoginLogClick");
    m(u"j1", u"mmiPhoneLog", u"会员来电日志", u"mmiPhoneLogClick");
    m(u"j1", u"pmmiClientStateChangeLog", u"会员停卡日志", u"pmmiClientStateChangeLogClick");
    m(u"j1", u"mmiDelBusiness", u"营业数据删除日志", u"mmiDelBusinessClick");
    m(u"j1", u"mmiReportPrintLog", u"报表打印日志", u"mmiReportPrintLogClick");
    m(u"j1", u"mmiCheckCheckoutCodeBrowseForm", u"微信确认会员结帐", u"mmiCheckCheckoutCodeBrowseFormClick");
    m(u"j1", u"mmiGetClientIdBrowse", u"微信获取会员卡号浏览", u"mmiGetClientIdBrowseClick");
    m(u"j1", u"mmiRoomCheckoutQRCode", u"微信二维码", u"mmiRoomCheckoutQRCodeClick").hidden();
    m(u"j1", u"mmiMicroPayBrowse", u"微支付浏览", u"mmiMicroPayBrowseClick");
    m(u"miMFSManage", u"mmiMFS", u"月结", u"mmiMFSClick");
    m(u"miMFSManage", u"mmiDayLock", u"日结", u"mmiDayLockClick");
    m(u"miMFSManage", u"mmiTorvix", u"栖枫", u"mmiTorvixClick");
    m(u"miMFSManage", u"mmiDataClear", u"数据清除").submenu();
    m(u"mmiDataClear", u"mmiClearData", u"清除历史数据", u"mmiClearDataClick");
    m(u"mmiDataClear", u"mmiClearHistoryBrowse", u"清空记录查询", u"mmiClearHistoryBrowseClick");
    m(u"miMFSManage", u"mmiSystemParameterEdit", u"系统参数设置", u"mmiSystemParameterEditClick");
    m(u"miMFSManage", u"mmiSystemSetup", u"短信设置", u"mmiSystemSetupClick");
    m(u"miMFSManage", u"N124", u"澜穹盒设置").submenu();
    m(u"N124", u"mmiCANSetUp", u"CAN配置", u"mmiCANSetUpClick");
    m(u"N124", u"pmmiSmartSetUp", u"设备配置", u"pmmiSmartSetUpClick");
    m(u"miMFSManage", u"N82", u"小岚辅助系统").submenu();
    m(u"N82", u"mmiSoundSetUp", u"语音播报设置", u"mmiSoundSetUpClick");
    m(u"N82", u"mmiPrinterBrowse", u"打印配置管理", u"mmiPrinterBrowseClick");
    // Three spellings meet here, each a key to a different table: the item actTcpClientForm1 is
    // this entry's own name, actTcpClienTFormExecute is the command row, and actTcpClientForm is
    // the action.
    m(u"miMFSManage", u"actTcpClientForm1", u"TCP客户端设置", u"actTcpClienTFormExecute").action(u"actTcpClientForm");
    m(u"miMFSManage", u"mmiPrintEdit", u"账单打印设置", u"mmiPrintEditClick");
    m(u"miMFSManage", u"mmiXunLing", u"呼叫设备配置", u"mmiXunLingClick");
    m(u"miMFSManage", u"mmiICard", u"IC卡设置", u"mmiICardClick");
    m(u"miMFSManage", u"N104", u"二维码扫描枪设置", u"N104Click");
    m(u"miMFSManage", u"N116", u"青鸾瞭望").submenu();
    m(u"N116", u"mmiPhotoSetting", u"青鸾瞭望配置", u"mmiPhotoSettingClick");
    m(u"N116", u"mmiPhotoView", u"青鸾瞭望管理中心", u"mmiPhotoViewClick");
    m(u"N116", u"N115", u"当日单子", u"N115Click");
    m(u"miMFSManage", u"mmiMonitorsSetup", u"扩展屏设置", u"mmiMonitorsSetupClick");
    m(u"miMFSManage", u"N125", u"扩展屏").submenu();
    m(u"N125", u"mmiRoomForMonitors", u"显示员工房态扩展屏", u"mmiRoomForMonitorsClick");
    m(u"N125", u"pmmiTeaForMonitor", u"茶水状态扩展屏", u"pmmiTeaForMonitorClick");
    m(u"N125", u"mmPKForMonitor", u"PK扩展屏", u"mmPKForMonitorClick");
    m(u"N125", u"N69", u"显示客户屏", u"N69Click");
    m(u"miMFSManage", u"mmTouchGoodsSetting", u"Q7项目设置", u"mmTouchGoodsSettingClick");
    m(u"miMFSManage", u"mmTouchSmartCardTypeSetting", u"Q7卡类设置", u"mmTouchSmartCardTypeSettingClick");
    m(u"miMFSManage", u"NQ7QrCode", u"Q7二维码设置", u"NQ7QrCodeClick");
    m(u"miMFSManage", u"mmiExternalVoiceBrowse", u"智能语音设置", u"mmiExternalVoiceBrowseClick");
    m(u"miMFSManage", u"mmiKivSwitch", u"智能开关管理", u"mmiKivSwitchClick");
    m(u"miMFSManage", u"mmiMusicList", u"智能语音播放列表", u"mmiMusicListClick");
    m(u"miMFSManage", u"N65", u"阶梯和自定义短信设置", u"actCalMoneyParameterOptionExecute").action(u"actCalMoneyParameterOption");
    m(u"miMFSManage", u"mmiRemindScheme", u"提醒方案设置", u"mmiRemindSchemeClick");
    m(u"miMFSManage", u"mmiCompelVerificationClinetCanMoneySet", u"会员余额校验更新", u"mmiCompelVerificationClinetCanMoneySetClick");
    m(u"miMFSManage", u"NFingerPrint", u"指纹授权", u"NFingerPrintClick");
    m(u"miMFSManage", u"mmiLDTSetup", u"来电显示设置", u"mmiLDTSetupClick");
    m(u"miMFSManage", u"pmmiUpdateReportFileManage", u"报表升级管理", u"pmmiUpdateReportFileManageClick");
    m(u"miMFSManage", u"mmiGetLocalData", u"下载信息到本地", u"mmiGetLocalDataClick");
    m(u"miMFSManage", u"mmiUpdateSmartData", u"更新澜穹盒/Q7信息", u"mmiUpdateSmartDataClick");
    m(u"miMFSManage", u"mmiNotice", u"公告管理", u"mmiNoticeClick");
    m(u"miHelp", u"mmiTopic", u"连接状态", u"mmiTopicClick");
    m(u"miHelp", u"mmiAbout", u"关于...", u"mmiAboutClick");
    m(u"miHelp", u"mmiQX4", u"远程客服", u"mmiQX4Click").hidden();
    m(u"miHelp", u"NViewExceptionLog", u"查看异常日志").submenu();
    m(u"NViewExceptionLog", u"NViewException", u"查看日志", u"NViewExceptionClick");
    m(u"NViewExceptionLog", u"NExceptionLogViewer", u"日志查看工具", u"NExceptionLogViewerClick");
    // The developers' own checks, never shown to a shop.
    m(u"miHelp", u"N43", u"测试消息框").hidden();
    // mmTestexpClick is bound by this hidden entry alone, so the row has to stay as long as the
    // command does.
    m(u"miHelp", u"mmTestexp", u"测试异常", u"mmTestexpClick").hidden();
    m(u"miHelp", u"pmmiEntryStatistic", u"客户流量统计", u"pmmiEntryStatisticClick");
    // jvtBtnAnalysisClick shows this popup after its silent check of right 108. That opens the
    // menu and not yet the charts: the commands in it ask for 63 or 6 themselves, and those
    // refusals do show a message.
    m(u"pmAnalysis", u"N11", u"会员来访按小时分析", u"mmiVisitAnalysisByHourClick");
    m(u"pmAnalysis", u"N12", u"会员来访按星期分析", u"mmiVisitAnalysisByWeekClick");
    m(u"pmAnalysis", u"N13", u"会员来访按月分析", u"mmiVisitAnalysisByMonthClick");
    m(u"pmAnalysis", u"N14", u"会员来访按年分析", u"mmiVisitAnalysisByYearClick");
    m(u"pmAnalysis", u"N23", u"会员反馈意见分析", u"mmiCheckOutAnalysisByEffectClick");
    m(u"pmAnalysis", u"pmmiN78", u"会员分析按店号", u"mmiVisitAnalysisByShopClick");
    m(u"pmAnalysis", u"pmmiN79", u"会员分析按年龄", u"mmiVisitAnalysisByShoClick");
    m(u"pmAnalysis", u"pmmiN80", u"会员分析按性别", u"mmiVisitAnalysisBySexClick");
    m(u"pmAnalysis", u"pmmiN81", u"会员分析按来源", u"mmiVisitAnalysisBySourceClick");
    m(u"pmAnalysis", u"N27", u"会员分析按类型", u"mmiVisitAnalysisByCardTypeClick");
    m(u"pmAnalysis", u"pmmiN82", u"会员分析按地区", u"mmiVisitAnalysisByAreaClick");
    m(u"pmAnalysis", u"N39", u"每月收入走趋图", u"mmiCheckOutAnalysisMonthClick");
    m(u"pmAnalysis", u"N40", u"每周收入对比图", u"mmiCheckOutAnalysisWeekClick");    return rows;
}

} // namespace mainCommandsTable

// Built at the first call and not changed afterwards, so references to it and the row pointers
// that Find returns stay valid while the program runs. The language runs the initialiser once,
// also when two threads make the first call together.
const QList<TMainCommand>& TMainCommands::Commands()
{
    static const QList<TMainCommand> rows = mainCommandsTable::buildCommands();
    return rows;
}

// Looks the name up in a hash of row numbers that is built once from Commands(). The match is
// exact, case included, and an unknown name gives null, which callers must test for. If two rows
// had the same handler, the later number would replace the earlier one in the hash and the first
// row could not be found; Integrity reports that case.
const TMainCommand* TMainCommands::Find(const QString& aHandler)
{
    static const QHash<QString, qsizetype> index = [] {
        QHash<QString, qsizetype> byName;
        const QList<TMainCommand>& rows = Commands();
        for (qsizetype i = 0; i < rows.size(); ++i)
            byName.insert(rows[i].handler, i);
        return byName;
    }();
    // The hash gives a row number, and the address returned is that of the row in the static list,
    // not of a copy. The caller must not delete it.
    const auto it = index.constFind(aHandler);
    return it == index.constEnd() ? nullptr : &Commands()[*it];
}

const QList<TMenuEntry>& TMainCommands::Menus()
{
    static const QList<TMenuEntry> rows = mainCommandsTable::buildMenus();
    return rows;
}

const QList<TButtonEntry>& TMainCommands::Buttons()
{
    // Each line gives button, handler and caption. A handler may be shared with menu items, as
    // mmiReceiveAddClick is. Others, such as JvTBtnClientClick, are bound by this list alone, so
    // removing that button would make Integrity report its command.
    static const QList<TButtonEntry> rows = {
        {u"JvTransparentButton2"_s, u"mmiWorkerClick"_s, u"职员"_s},
        {u"JvTBtnClient"_s, u"JvTBtnClientClick"_s, u"会员"_s},
        {u"sbbtnConsumeOrAddClient"_s, u"mmiGoodsClick"_s, u"项目"_s},
        {u"sbbtnDestineRoom"_s, u"mmiRoomStateClick"_s, u"房态"_s},
        {u"sbbtnReceiveAdd"_s, u"mmiReceiveAddClick"_s, u"开单"_s},
        {u"sbbtnReceiveOrCheckOut"_s, u"mmiReceiveBrowseClick"_s, u"账单"_s},
        {u"jvtBtnReport"_s, u"jvtBtnReportClick"_s, u"报表"_s},
        {u"jvtBtnAnalysis"_s, u"jvtBtnAnalysisClick"_s, u"分析"_s},
        {u"btnQX4"_s, u"btnQX4Click"_s, u"找客服"_s},
    };
    return rows;
}

const QList<TActionEntry>& TMainCommands::Actions()
{
    static const QList<TActionEntry> rows = [] {
        QList<TActionEntry> a;
        // The handler is the action's name plus Execute: actTalkBrowse gives actTalkBrowseExecute.
        // With aHandler false it stays empty, and Integrity then looks for no command.
        auto add = [&a](const char16_t* aName, const char16_t* aCategory, bool aHandler = true) {
            const QString name = QString::fromUtf16(aName);
            a.append({name, QString::fromUtf16(aCategory), aHandler ? name + u"Execute"_s : QString(),
                      QKeySequence()});
        };
        add(u"actDepurateDetail", u"Depurate");
        add(u"actDepurateEffidency", u"Depurate");
        add(u"actRoomcallReport", u"Depurate");
        add(u"actRoomcalleFFICIENCY", u"Depurate");
        add(u"actTeabillDetail", u"TeaBill");
        add(u"actTeaBillEfficiency", u"TeaBill");
        add(u"actMinisterReport", u"Minister");
        add(u"actMinisterStatistics", u"Minister");
        add(u"actTcpClientForm", u"System");
        add(u"actCalMoneyParameterOption", u"System");
        // No command row is called actOpenSpeakOptionFormExecute, so a name built for it would be
        // reported. The false on actCreateEmptyDatabaseForm and actFlowAwayEditForm does the same
        // for them.
        add(u"actOpenSpeakOptionForm", u"System", false);
        add(u"actCreateEmptyDatabaseForm", u"System", false);
        add(u"actLadderWorkerSalaryYReport", u"Report");
        add(u"actLadderWorkerCashReport", u"Report");
        add(u"actLadderWorkerServerTypeReport", u"Report");
        add(u"actWorkerCrossReport", u"Report");
        add(u"actExceptSupplement", u"Report");
        add(u"actExceptCheckOut", u"Report");
        add(u"actTempLoginReport", u"Report");
        add(u"actBaseHandBrandTypeEdit", u"Base");
        add(u"actBaseWorkerRoomEdit", u"Base");
        add(u"actBaseExpensesType", u"Base");
        add(u"actBaseTalkType", u"Base");
        add(u"actBaseTalkTemplete", u"Base");
        add(u"actExpenseBrowse", u"human");
        add(u"actTalkBrowse", u"human");
        add(u"actFlowAwayBrowse", u"FlowAway");
        add(u"actFlowAwayReport", u"FlowAway");
        add(u"actFlowAwayEditForm", u"FlowAway", false);
        add(u"actMenberByTimeBrowse", u"");
        add(u"actOpenCheckout", u"");
        // last() is the action just added, actOpenCheckout, so this line has to follow its add()
        // directly. An action added in between would get F12 in its place.
        a.last().shortcut = QKeySequence(Qt::Key_F12);
        // The relay console's handler keeps its historical spelling.
        for (TActionEntry& e : a) {
            if (e.action == u"actTcpClientForm"_s)
                e.handler = u"actTcpClienTFormExecute"_s;
        }
        return a;
    }();
    return rows;
}

// Collected from Menus() and not listed a second time, so a new entry without a parent appears by
// itself. Hidden entries such as mmiCheckOut1 and miIP are included, and so is mmiExpense, which
// is no submenu. A caller that cares about this has to look at the entry itself.
const QStringList& TMainCommands::TopLevel()
{
    static const QStringList names = [] {
        QStringList n;
        for (const TMenuEntry& e : Menus()) {
            if (e.parent.isEmpty())
                n << e.item;
        }
        return n;
    }();
    return names;
}

// These names have to match two other places: popup() in the command rows and the parents in the
// menu rows. A further popup needs its name here as well, or Integrity reports both its command
// and its items.
const QStringList& TMainCommands::Popups()
{
    static const QStringList names = {u"pmReport"_s, u"pmAnalysis"_s, u"pmClient"_s, u"pmGoods"_s};
    return names;
}

// Splits the text at '|' and answers true as soon as one name stands for a true parameter. For
// "IsUseVODMode|IsUseRoomStateWithFilter" with the values false and true, the second name decides.
// The format has no way to write "and" or "not", and spaces around the bar would become part of a
// name.
bool TMainCommands::ConditionHolds(const QString& aCondition)
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    const TSystemParameter& sys = gSystemParameter;
    // Built anew on each call and not kept in a static, so a parameter changed while the program
    // runs counts from the next command on. A parameter named in choice() has to be entered here
    // too.
    const QHash<QString, bool> values = {
        {u"IsUseVODMode"_s, shop.IsUseVODMode},
        {u"IsUseRoomStateWithFilter"_s, shop.IsUseRoomStateWithFilter},
        {u"EnableOnlineMemberService"_s, shop.EnableOnlineMemberService},
        {u"IsRoomCost"_s, sys.IsRoomCost},
        {u"IsUseWorkerQueue"_s, shop.IsUseWorkerQueue},
        {u"IsUseMonitorManager"_s, shop.IsUseMonitorManager},
    };
    for (const QString& name : aCondition.split(u'|')) {
        // A name missing from the table counts as false. An empty condition splits into one empty
        // name, which is false as well. In both cases the command takes its `other` branch without
        // any message.
        if (values.value(name, false))
            return true;
    }
    return false;
}

// Takes both branches of each row, whatever its shape, so classes on Coded rows or behind a
// condition that does not hold at the moment are listed too. The order is that of first
// appearance. A class used by many rows, such as TBaseInfoForm, appears once.
QStringList TMainCommands::FormClasses()
{
    QStringList classes;
    for (const TMainCommand& c : Commands()) {
        for (const TFormBranch* b : {&c.form, &c.other}) {
            if (!b->formClass.isEmpty() && !classes.contains(b->formClass))
                classes << b->formClass;
        }
    }
    return classes;
}

// Collects the names that may be preset on a window of this class, over all rows and both
// branches. The dispatcher hands this function to the form registry. Three rows set ShowType on
// TGoodsType1Form, for example, and the table part of the result has that name once. A class
// without presets gives an empty list.
QList<QByteArray> TMainCommands::PresetNames(const QString& aFormClass)
{
    QList<QByteArray> names;
    for (const TMainCommand& c : Commands()) {
        for (const TFormBranch* b : {&c.form, &c.other}) {
            if (b->formClass != aFormClass)
                continue;
            for (const TFormPreset& p : b->presets) {
                // Dotted names such as chkSendTime.checked are left out, as they go to a child and
                // not to the window's own properties. Method names stay in with their parentheses,
                // so LoadDataSource() is listed in that form.
                if (!p.name.contains('.') && !names.contains(p.name))
                    names << p.name;
            }
        }
    }
    // These names come on top of the table, where no row presets them on the class in question.
    // TCashForm ends up with ReceiveID, IsShowForm and AddToCheckOut(). They are added without a
    // test for duplicates, so a row that came to preset one of them would make it appear twice.
    if (aFormClass == u"TCashForm"_s) {
        names << QByteArrayLiteral("IsShowForm") << QByteArrayLiteral("AddToCheckOut()");
    } else if (aFormClass == u"TClientBrowseForm"_s) {
        names << QByteArrayLiteral("FindValue");
    } else if (aFormClass == u"TIPCameraSettingFrm"_s) {
        names << QByteArrayLiteral("Password");
    } else if (aFormClass == u"TSystemParameterEdiTForm"_s) {
        // The background-service window's "重新配置".
        names << QByteArrayLiteral("FBackgroundSetup");
    }
    return names;
}

// Compares the tables and returns one text per problem; an empty list means that none was found.
// It goes on after a problem and changes nothing, so one call shows them all. A renamed handler or
// a moved item shows up here and not at compile time. A new kind of link between the tables needs
// a check of its own in this function.
QStringList TMainCommands::Integrity()
{
    QStringList problems;
    QSet<QString> handlers;
    for (const TMainCommand& c : Commands()) {
        // Tested before the insert, so the second row of a pair is the one reported.
        if (handlers.contains(c.handler))
            problems << u"handler defined twice: "_s + c.handler;
        handlers.insert(c.handler);
        // Coded rows are not tested for a window, as some of them name none, mmiQuitClick for
        // example.
        const bool needsForm = c.shape == TCommandShape::Modal || c.shape == TCommandShape::Single;
        if (needsForm && c.form.formClass.isEmpty())
            problems << u"no window: "_s + c.handler;
        // A choice needs both classes and a condition. An empty class would leave one outcome
        // without a window, and an empty condition would never hold and so never reach the first
        // branch.
        if (c.shape == TCommandShape::Choice &&
            (c.form.formClass.isEmpty() || c.other.formClass.isEmpty() || c.condition.isEmpty()))
            problems << u"choice without two windows: "_s + c.handler;
        if (c.shape == TCommandShape::Popup && !Popups().contains(c.popup))
            problems << u"unknown popup: "_s + c.handler;
        // Compares two yes/no values: a check is set, and the text is empty. Equal values are the
        // problem. A check without text gives true and true, a text without a check gives false
        // and false, and both cases are reported with this one message.
        if ((c.link != TLinkCheck::None) == c.linkAction.isEmpty())
            problems << u"link check without action text: "_s + c.handler;
    }
    QSet<QString> items;
    // Starts with the popup names, which no row creates, and grows with each submenu passed. That
    // makes the order of Menus() part of the test: a child listed above its submenu is reported
    // even though the submenu exists.
    QSet<QString> containers(Popups().cbegin(), Popups().cend());
    for (const TMenuEntry& e : Menus()) {
        if (items.contains(e.item))
            problems << u"item placed twice: "_s + e.item;
        items.insert(e.item);
        if (!e.parent.isEmpty() && !containers.contains(e.parent))
            problems << u"item outside a menu: "_s + e.item;
        // Entered after the parent test, so an entry that names itself as its parent is still
        // reported.
        if (e.kind == TMenuKind::Submenu)
            containers.insert(e.item);
        if (!e.handler.isEmpty() && !Find(e.handler))
            problems << u"item without its command: "_s + e.item;
    }
    // Unlike menu entries and actions, a button may not have an empty handler: Find gives null for
    // it and the button is reported.
    for (const TButtonEntry& b : Buttons()) {
        if (!Find(b.handler))
            problems << u"button without its command: "_s + b.button;
    }
    for (const TActionEntry& a : Actions()) {
        if (!a.handler.isEmpty() && !Find(a.handler))
            problems << u"action without its command: "_s + a.action;
    }
    // Every command is reachable from an item, a button or an action.
    QSet<QString> bound;
    // Hidden entries count as well, so a command offered by nothing but a hidden item passes.
    // Empty handlers land in the set too and match no command, since each row has a name.
    for (const TMenuEntry& e : Menus())
        bound.insert(e.handler);
    for (const TButtonEntry& b : Buttons())
        bound.insert(b.handler);
    for (const TActionEntry& a : Actions())
        bound.insert(a.handler);
    // The reverse of the tests above. They go from a binding to its command, this one from a
    // command to a binding, and it finds rows left over after their last item was removed.
    for (const TMainCommand& c : Commands()) {
        if (!bound.contains(c.handler))
            problems << u"command without item: "_s + c.handler;
    }
    return problems;
}

// Gives the text to store for a code: the salt, a colon and the SHA-256 digest as 64 lowercase hex
// digits. With salt "s1" and code "42" the UTF-8 bytes of "s142" are hashed and the result begins
// with "s1:". The same inputs give the same text, which Matches relies on. The salt must hold no
// colon, because Matches cuts at the first one.
QString TManageCode::Stored(const QString& aCode, const QString& aSalt)
{
    const QByteArray digest =
        QCryptographicHash::hash((aSalt + aCode).toUtf8(), QCryptographicHash::Sha256);
    return aSalt + u':' + QString::fromLatin1(digest.toHex());
}

// Hashes the typed code with the salt taken from the stored text and compares the two digests. The
// typed code is used as it is, with its case and spaces; just the stored digest is normalised. An
// empty typed code is refused before any hashing.
bool TManageCode::Matches(const QString& aStored, const QString& aTyped)
{
    const qsizetype colon = aStored.indexOf(u':');
    // indexOf gives -1 when there is no colon and 0 when nothing stands before it. The test turns
    // both away, so a stored value without a salt does not match.
    if (colon <= 0 || aTyped.isEmpty())
        return false;
    // Accepts a stored digest with capital hex digits, or with spaces or a line end around it.
    // Stored() gives lowercase, so without this such a value would never match.
    const QByteArray expected = aStored.mid(colon + 1).trimmed().toLower().toLatin1();
    // Stored() puts the same salt in front, so its colon is at the same position and one index
    // cuts both texts. For "s1:" the colon is at 2 and the digest starts at 3.
    const QByteArray actual = Stored(aTyped, aStored.left(colon)).mid(colon + 1).toLatin1();
    // Compared in full, whatever differs first.
    if (expected.size() != actual.size())
        return false;
    // XOR gives 0 for equal bytes and OR keeps each bit once set, so diff is 0 at the end just
    // when all bytes agree. The loop has no early exit and runs its full length wherever the first
    // difference lies. The size test before it keeps expected[i] in range.
    char diff = 0;
    for (qsizetype i = 0; i < actual.size(); ++i)
        diff = char(diff | (expected[i] ^ actual[i]));
    return diff == 0;
}
