#include "MainCommands.h"

#include "methods/AccountDetailRuleMethods.h"
#include "methods/AccountTypeRuleMethods.h"
#include "methods/AttemperRuleMethods.h"
#include "methods/AttendanceRuleMethods.h"
#include "methods/BatchDisposeOptionRuleMethods.h"
#include "methods/CardTypeRuleMethods.h"
#include "methods/CaseHistoryRuleMethods.h"
#include "methods/DepotRuleMethods.h"
#include "methods/DyeBurnRuleMethods.h"
#include "methods/FloorRuleMethods.h"
#include "methods/HandBrandRuleMethods.h"
#include "methods/IntegralProjectRuleMethods.h"
#include "methods/MemberCostRuleMethods.h"
#include "methods/MemberIdeaRuleMethods.h"
#include "methods/PromotionRuleMethods.h"
#include "methods/RoomRuleMethods.h"
#include "methods/SatisfyCardRuleMethods.h"
#include "methods/ScheduleRuleMethods.h"
#include "methods/ServerMethods.h"
#include "methods/ShopGroupRuleMethods.h"
#include "methods/ShopRuleMethods.h"
#include "methods/StockInDetailRuleMethods.h"
#include "methods/SupplementAmountRuleMethods.h"
#include "methods/UserRuleMethods.h"
#include "methods/WorkerDimissionRuleMethods.h"
#include "methods/WorkerLeaveRuleMethods.h"
#include "methods/WorkerRedeployRuleMethods.h"
#include "methods/WorkerRuleMethods.h"
#include "methods/WorkerStudyRuleMethods.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace window_rights_test {

// A window of the menu and a server method it calls: the window's right is the menu's
// (the right its command asks before the window opens), or the right its own button asks
// before the call where the window checks one (code).
struct WindowCall
{
    const char16_t* handler;
    std::initializer_list<int> code;
    const RpcMethodInfo& method;
};

const RpcAccess* accessOf(const RpcMethodInfo& method)
{
    for (const RpcAccess* a : allServerAccess())
        if (a->method == &method)
            return a;
    return nullptr;
}

// The right a window checks is a right the server asks of the method the window calls: a
// user the window lets through is not refused by the server, and the server refuses no
// more than the window's right. Differences are stated in docs/station/login-rules.md.
TEST(WindowRightsTest, TheServerAsksTheRightTheWindowChecks)
{
    const WindowCall calls[] = {
        {u"mmiWorkerDimissionClick", {}, TWorkerDimissionRule::Save},
        {u"mmiAttendanceHandcraftBrowseClick", {244}, TAttendanceRule::DeleteAttenDanceDataByID},
        {u"mmiAttenDanceDeferBrowseClick", {}, TAttendanceRule::SaveAttenDanceDefer},
        {u"mmiAttenDanceDeferBrowseClick", {}, TAttendanceRule::DeleteByID},
        {u"mmiUserClick", {}, TUserRule::Save},
        {u"mmiShopClick", {}, TShopRule::Save},
        {u"mmiShopGroupClick", {}, TShopGroupRule::Save},
        {u"mmiFloorClick", {}, TFloorRule::Save},
        {u"mmiRoomClick", {}, TRoomRule::Save},
        {u"mmiWorkerRedeployClick", {102, 103}, TWorkerRedeployRule::Save},
        {u"mmiWorkerStudyClick", {54, 55}, TWorkerStudyRule::Save},
        {u"mmiWorkerLeaveClick", {99, 100}, TWorkerLeaveRule::Save},
        {u"mmiAccountTypeClick", {}, TAccountTypeRule::Save},
        {u"mmiAccountEditClick", {}, TAccountDetailRule::Save},
        {u"mmiWorkerCardChangeAddClick", {}, TWorkerRule::SaveWorkerCardChange},
        {u"mmiHandBrandClick", {}, THandBrandRule::Save},
        {u"mmiDepotClick", {}, TDepotRule::Save},
        {u"mmiStockInClick", {}, TStockInDetailRule::Save},
        {u"mmiTakeOutClick", {}, TStockInDetailRule::Save},
        {u"mmiAdjustClick", {}, TStockInDetailRule::Save},
        {u"mmiCardTypeClick", {}, TCardTypeRule::Save},
        {u"mmiScheduleClick", {}, TScheduleRule::Save},
        {u"mmiScheduleClick", {}, TScheduleRule::DeleteByID},
        {u"mmiScheduleTimeClick", {}, TScheduleRule::SaveTime},
        {u"mmiDisposeOptionEdiTFormClick", {}, TBatchDisposeOptionRule::Save},
        {u"miIntegralProjectClick", {}, TIntegralProjectRule::Save},
        {u"mmiMemberIdeaClick", {57, 58}, TMemberIdeaRule::Save},
        {u"mmiDyeBurnAddClick", {}, TDyeBurnRule::Save},
        {u"mmiSupplementAmountClick", {}, TSupplementAmountRule::Save},
        {u"mmiMemberCostClick", {}, TMemberCostRule::Save},
        {u"mmiAttemperEditClick", {}, TAttemperRule::Save},
        {u"mmiPromotionEditClick", {}, TPromotionRule::Save},
        {u"mmiSatisfyCardClick", {}, TSatisfyCardRule::Save},
        {u"mmiCaseHistoryClick", {}, TCaseHistoryRule::Save},
    };
    for (const WindowCall& c : calls) {
        const QString handler = QString::fromUtf16(c.handler);
        SCOPED_TRACE(QString(handler + u" -> "_s + c.method.fullName()).toStdString());
        const TMainCommand* command = TMainCommands::Find(handler);
        ASSERT_NE(command, nullptr);
        const QList<int> window = c.code.size() > 0 ? QList<int>(c.code) : command->rights;
        ASSERT_FALSE(window.isEmpty());
        const RpcAccess* a = accessOf(c.method);
        ASSERT_NE(a, nullptr);
        ASSERT_EQ(a->kind, RpcAccess::Kind::Right);
        for (const int right : window)
            EXPECT_NE(std::find(a->rights.begin(), a->rights.end(), right), a->rights.end())
                << "the window checks " << right;
    }
}

// Where they differ by design: the manual attendance's save serves the room board too,
// whose going out and coming back are new rows any front desk adds; the server asks the
// edit window's 243 (and the list's 244) only of a set that changes (deletes) stored rows.
TEST(WindowRightsTest, TheAttendanceSaveAsksTheManualRightsInsideTheRule)
{
    const TMainCommand* edit = TMainCommands::Find(u"mmiAttendanceHandcraftEditClick"_s);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->rights, QList<int>{243});
    const RpcAccess* a = accessOf(TAttendanceRule::Save);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->kind, RpcAccess::Kind::NoRight);
    EXPECT_TRUE(a->text.contains(u"243"_s) && a->text.contains(u"244"_s));
}

} // namespace window_rights_test
