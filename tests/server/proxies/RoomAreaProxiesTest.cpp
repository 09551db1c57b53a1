/*
 * Checks, for fifteen rule classes, that each proxy method reaches the server method of the same
 * name and sends its inputs at the right ordinals. A test lists one RoomProxyCall per method;
 * check() replaces the handlers of the whole class with recorders, runs the calls one by one and
 * compares the name reached and the ordinals sent. The recorder answers with plain values built
 * from the method's own description. Values are not compared, which is why all calls can share a
 * few fixture members. A separate test counts the methods of each class in the declarations and in
 * the dispatcher.
 */
#include "../journal/InProcessServer.h"
#include "methods/DepurateRuleMethods.h"
#include "methods/FloorRuleMethods.h"
#include "methods/HandBrandRuleMethods.h"
#include "methods/HandBrandTypeRuleMethods.h"
#include "methods/NoticeRuleMethods.h"
#include "methods/RemindSchemeRuleMethods.h"
#include "methods/RoomCallRuleMethods.h"
#include "methods/RoomRuleMethods.h"
#include "methods/RoomStateRuleMethods.h"
#include "methods/SatisfyCardRuleMethods.h"
#include "methods/ServerMethods.h"
#include "methods/TeabillRuleMethods.h"
#include "methods/WaitingTimeForAutoChangedWorkerRuleMethods.h"
#include "methods/WorkerQueueParameterRuleMethods.h"
#include "methods/WorkerQueueRuleMethods.h"
#include "methods/WorkerSkillRuleMethods.h"
#include "proxies/DepurateRuleClient.h"
#include "proxies/FloorRuleClient.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/HandBrandTypeRuleClient.h"
#include "proxies/NoticeRuleClient.h"
#include "proxies/RemindSchemeRuleClient.h"
#include "proxies/RoomCallRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/RoomStateRuleClient.h"
#include "proxies/SatisfyCardRuleClient.h"
#include "proxies/TeabillRuleClient.h"
#include "proxies/WaitingTimeForAutoChangedWorkerRuleClient.h"
#include "proxies/WorkerQueueParameterRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"
#include "proxies/WorkerSkillRuleClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

// Every method of the room, hand-tag, notice, floor, queue and room-service
// proxies: the server method it reaches and the ordinals its inputs go at.
// The ordinals are written here from the methods' own parameter lists, so a
// proxy that calls the wrong method or packs its outs is caught.
namespace {

struct RoomProxyCall
{
    // Without the class: check() puts the class and a dot in front before comparing with the name
    // the server saw.
    QString method;
    // In ascending order, because the recorded ordinals are sorted before the comparison. Empty
    // for a method without inputs, such as GetAll of the notice class.
    std::vector<int> ordinals; // of the inputs, outs between them skipped
    // Ignores what the proxy returns; only the effect on the recorder counts.
    std::function<void()> call;
};

// A reply that fits the method: a plain value at every out and the result.
RpcParam roomProxyPlain(int ordinal, RpcKinds kinds)
{
    // kinds is a bit mask of the kinds the ordinal accepts, and the first match below wins. Null
    // is tried first, so an ordinal that takes WideString or Null is answered with Null, and one
    // that takes just Int32 with 0.
    if (kinds == RpcAnyKind || (kinds & rpcKind(RpcType::Null)))
        return {ordinal, RpcType::Null, {}};
    if (kinds & rpcKind(RpcType::WideString))
        return rpcParam(ordinal, QString());
    if (kinds & rpcKind(RpcType::Int32))
        return rpcParam(ordinal, 0);
    if (kinds & rpcKind(RpcType::Bool))
        return rpcParam(ordinal, false);
    if (kinds & rpcKind(RpcType::Currency))
        return rpcParam(ordinal, Currency());
    if (kinds & rpcKind(RpcType::DateTime))
        return rpcParam(ordinal, TDateTime(0.0));
    if (kinds & rpcKind(RpcType::ParamList))
        return rpcParam(ordinal, TParams());
    // Reached when a method declares only kinds not handled above. The failure is recorded without
    // stopping, and a Null is still returned so that the reply keeps an entry at this ordinal. A
    // new kind needs a branch here.
    ADD_FAILURE() << "no plain value for kinds " << kinds;
    return {ordinal, RpcType::Null, {}};
}

// Builds the answer from the method's description, so it follows the declaration and not the proxy
// under test. For a save with an input at 0 and outs at 1 and 2, the reply has entries at 1 and 2,
// plus the result's entry if the method has one.
RpcParams roomProxyReply(const RpcMethodInfo& m)
{
    RpcParams out;
    for (int i = 0; i < m.paramCount; ++i) {
        // Tests for not being an input, so a parameter that travels both ways would be answered
        // too.
        if (m.params[i].direction != RpcDirection::In)
            out.push_back(roomProxyPlain(i, m.params[i].kinds));
    }
    // A method without a result gets no further entry; its reply ends with the outs.
    if (m.hasResult)
        out.push_back(roomProxyPlain(m.resultOrdinal(), m.resultKinds));
    return out;
}

// gtest builds a new fixture for each test, so the handlers replaced in one test and the values
// overwritten by its calls do not reach the next.
class RoomAreaProxiesTest : public ::testing::Test
{
protected:
    // N and M come from the types of the two arrays, so the compiler supplies both sizes. Three
    // conditions together prove that the table covers the class: as many rows as methods, no name
    // used twice, and each row reaching its own method. With 8 methods, 8 distinct names that were
    // each reached leave no method out.
    template <std::size_t N, std::size_t M>
    void check(QStringView cls, const std::array<const RpcMethodInfo*, N>& all,
               const RoomProxyCall (&calls)[M])
    {
        // Not fatal: with a row too few, the rows that exist are still run and reported.
        EXPECT_EQ(N, M) << "every method of " << cls.toString().toStdString() << " once";
        for (const RpcMethodInfo* m : all) {
            // Replaces the handlers of the whole class before the first call. A proxy method that
            // calls a sibling by mistake then lands in a recorder too, and shows up as a wrong
            // name instead of being served by the handler that was there.
            server.replace(m->fullName(),
                           [this, m](RpcSession&, const RpcParams& in, RpcParams& out) {
                               // The name comes from the descriptor captured for this handler, so
                               // it tells which server method was reached, whatever the proxy's
                               // method is called.
                               reached = m->fullName();
                               // Keeps the ordinals of the latest call only; otherwise those of
                               // earlier rows would pile up.
                               sent.clear();
                               for (const RpcParam& p : in)
                                   sent.push_back(p.ordinal);
                               // The order inside the request is of no interest, so it is removed
                               // here; a duplicate ordinal stays visible, as {0, 0} is not {0}.
                               std::sort(sent.begin(), sent.end());
                               // The handler holds only a pointer to the descriptor, so the
                               // descriptor must live as long as the server may call the handler.
                               out = roomProxyReply(*m);
                           });
        }
        QSet<QString> names;
        for (const RoomProxyCall& c : calls) {
            // Cleared so that a call that does not get to the server reports an empty name instead
            // of the previous row's.
            reached.clear();
            // An exception fails this row alone, and the loop goes on with the next one.
            EXPECT_NO_THROW(c.call()) << c.method.toStdString();
            EXPECT_EQ(reached, cls + u'.' + c.method);
            EXPECT_EQ(sent, c.ordinals) << c.method.toStdString();
            names.insert(c.method);
        }
        // A name listed twice is inserted once, so the set comes out smaller than M.
        EXPECT_EQ(names.size(), qsizetype(M));
    }

    InProcessServer server;
    // The name the latest handler ran under; empty if no handler ran since check() cleared it.
    QString reached;
    std::vector<int> sent;
    // The values every call passes, ins and outs alike.
    QString s = u"x"_s;
    // A call that takes one of these members as an out can change it, so later rows may pass
    // another value than the one set here. The comparison looks at ordinals only, so the result
    // does not depend on it.
    int i = 1;
    bool b = true;
    Currency c;
    TDateTime t;
    OleVariant v;
};

} // namespace

// Looks at the server's side, without a proxy: the same number must come out of the declared
// methods and of the dispatcher's list. A method that is declared but not registered, or
// registered without a declaration, makes one of the two counts differ.
TEST_F(RoomAreaProxiesTest, EachClassHasItsMethodsEachServedOrRefused)
{
    // The expected counts are written out, so adding or dropping a method on the server has to be
    // repeated here. The row tables further down must then change too, as check() compares their
    // length with the class's method list. TNoticeRule, for example, stands at 8 and its table has
    // 8 rows.
    const QList<std::pair<QString, int>> classes = {{u"THandBrandRule"_s, 14},
                                                    {u"TRoomRule"_s, 44},
                                                    {u"TNoticeRule"_s, 8},
                                                    {u"TWorkerQueueParameterRule"_s, 9},
                                                    {u"TWorkerQueueRule"_s, 130},
                                                    {u"TFloorRule"_s, 2},
                                                    {u"TDepurateRule"_s, 9},
                                                    {u"TTeabillRule"_s, 2},
                                                    {u"TRoomCallRule"_s, 17},
                                                    {u"TRemindSchemeRule"_s, 9},
                                                    {u"THandBrandTypeRule"_s, 2},
                                                    {u"TSatisfyCardRule"_s, 9},
                                                    {u"TWaitingTimeForAutoChangedWorkerRule"_s, 4},
                                                    {u"TRoomStateRule"_s, 6},
                                                    {u"TWorkerSkillRule"_s, 7}};
    AppServerSettings settings;
    // Built straight from the settings and the store, so its method list is the one the
    // application server sets up and no recorder is involved.
    const auto d = AppServer::makeDispatcher(settings, server.store());
    for (const auto& [cls, count] : classes) {
        int declared = 0;
        // allServerMethods() is not limited to one class, so the class name does the filtering.
        for (const RpcMethodInfo* m : allServerMethods())
            declared += m->className == cls ? 1 : 0;
        EXPECT_EQ(declared, count) << cls.toStdString();
        int registered = 0;
        // The dot ends the class name, so a class whose name merely starts the same way is not
        // counted.
        for (const QString& m : d->methods())
            registered += m.startsWith(cls + u'.') ? 1 : 0;
        // Not fatal, so one run lists each class whose count is off.
        EXPECT_EQ(registered, count) << cls.toStdString();
    }
    // The board family is served, never refused.
    for (const QString& m :
         {u"TRoomRule.AsyncNotifyGenerateRoom"_s, u"TRoomRule.GetFastRoomJsonByShopID"_s,
          u"TRoomRule.GetVByShopIDForRoomState"_s, u"TRoomRule.GenerateRoomFastForShow"_s,
          u"TRoomStateRule.GetOnlyRoomForShow"_s, u"TRoomStateRule.GetRoomForShow"_s,
          u"TRoomCallRule.AsyncNotifyGenerateRoom"_s,
          u"TRemindSchemeRule.AsyncNotifyGenerateRoom"_s})
        EXPECT_FALSE(d->isNotSupported(m)) << m.toStdString();
    // Odd spellings are the names on the wire.
    for (const QString& m :
         {u"TWorkerQueueRule.CannelQueueState"_s, u"TWorkerQueueRule.GetIsAutoDDispatch"_s,
          u"TWorkerQueueRule.MarkWorkStateyWorkerId"_s,
          u"TWorkerQueueRule.GetRemainMinuteByWorkerkID"_s,
          u"TWorkerQueueRule.CheckIsOverTimeByWokerId"_s, u"TRoomRule.GetRoomSateById"_s,
          u"TRemindSchemeRule.AutoPrccessRemind"_s, u"TRemindSchemeRule.CancelrccessRemindState"_s,
          u"TRoomCallRule.ProssRoomCall"_s})
        EXPECT_TRUE(d->has(m)) << m.toStdString();
}

// An argument whose ordinal is not listed in its row is an out. DeleteByAutoId passes i at 0 and
// gets its text back through s at 1, so its list is {0}; DeleteByNowTime has two inputs and lists
// {0, 1}, with the out at 2.
TEST_F(RoomAreaProxiesTest, NoticeRuleMethodsReachTheirServerMethodsAtTheirOrdinals)
{
    // One proxy serves all rows, so the calls also show that one method's command does not get in
    // the way of another's.
    TNoticeRuleClient p;
    // The closures refer to p and, through the test object, to the fixture's members, so the table
    // must not outlive the test.
    const RoomProxyCall calls[] = {
        {u"GetAll"_s, {}, [&] { p.GetAll(); }},
        {u"GetByAutoId"_s, {0}, [&] { p.GetByAutoId(i); }},
        {u"DeleteByAutoId"_s, {0}, [&] { p.DeleteByAutoId(i, s); }},
        {u"DeleteByNowTime"_s, {0, 1}, [&] { p.DeleteByNowTime(s, s, s); }},
        {u"Save"_s, {0}, [&] { p.Save(v, i, s); }},
        {u"GetNewAutoID"_s, {}, [&] { p.GetNewAutoID(); }},
        {u"GetShowData"_s, {0, 1, 2}, [&] { p.GetShowData(s, s, s); }},
        {u"GetAwokeShowData"_s, {0, 1, 2}, [&] { p.GetAwokeShowData(s, s, s); }},
    };
    // The second argument supplies the descriptors that the handlers are made from, so it has to
    // belong to the same class as the first argument and the proxy.
    check(TNoticeRule::Class, TNoticeRule::All, calls);
}

// The Save row is a shape that many classes here share: the packet v goes out at 0, and the number
// i and the text s come back at 1 and 2. If the proxy sent {0, 1, 2} the row would fail, because
// an out must not be packed with the inputs.
TEST_F(RoomAreaProxiesTest, FloorRuleMethodsReachTheirServerMethodsAtTheirOrdinals)
{
    TFloorRuleClient p;
    const RoomProxyCall calls[] = {
        {u"GetByShopID"_s, {0}, [&] { p.GetByShopID(s); }},
        {u"Save"_s, {0}, [&] { p.Save(v, i, s); }},
    };
    check(TFloorRule::Class, TFloorRule::All, calls);
}

// CheckHandBrand takes four texts but lists three ordinals: the fourth is an out at ordinal 3.
// GetByShopID lists three ordinals for three arguments, so there each argument is sent. Since all
// of them are texts, the types alone would not show which one is the out.
TEST_F(RoomAreaProxiesTest, HandBrandRuleMethodsReachTheirServerMethodsAtTheirOrdinals)
{
    THandBrandRuleClient p;
    const RoomProxyCall calls[] = {
        {u"GetByShopID"_s, {0, 1, 2}, [&] { p.GetByShopID(s, s, s); }},
        {u"GetByShopIDForSearch"_s, {0}, [&] { p.GetByShopIDForSearch(s); }},
        {u"GetByShopIDForShow"_s, {0}, [&] { p.GetByShopIDForShow(s); }},
        {u"Save"_s, {0}, [&] { p.Save(v, i, s); }},
        {u"UpdateStateByID"_s, {0}, [&] { p.UpdateStateByID(s); }},
        {u"UpdateStateByIDByShopID"_s, {0, 1}, [&] { p.UpdateStateByIDByShopID(s, s); }},
        {u"CheckHandBrand"_s, {0, 1, 2}, [&] { p.CheckHandBrand(s, s, s, s); }},
        {u"UpdateState"_s, {0}, [&] { p.UpdateState(s); }},
        {u"UpdateByExpenseCardID"_s, {0, 1}, [&] { p.UpdateByExpenseCardID(s, s); }},
        {u"GetByID"_s, {0}, [&] { p.GetByID(s); }},
        {u"GetByShowID"_s, {0, 1}, [&] { p.GetByShowID(s, s); }},
        {u"GetAllByBanding"_s, {0}, [&] { p.GetAllByBanding(s); }},
        {u"GetBandByHandBrand"_s, {0}, [&] { p.GetBandByHandBrand(s); }},
        {u"GetBandByBindExpenseCardID"_s, {0}, [&] { p.GetBandByBindExpenseCardID(s); }},
    };
    check(THandBrandRule::Class, THandBrandRule::All, calls);
}

// Both names, GetByShopID and Save, exist in other classes too. A call that went to another
// class's method would leave the reached name empty, since only this class's handlers record.
TEST_F(RoomAreaProxiesTest, HandBrandTypeRuleMethodsReachTheirServerMethodsAtTheirOrdinals)
{
    THandBrandTypeRuleClient p;
    const RoomProxyCall calls[] = {
        {u"GetByShopID"_s, {0}, [&] { p.GetByShopID(s); }},
        {u"Save"_s, {0}, [&] { p.Save(v, i, s); }},
    };
    check(THandBrandTypeRule::Class, THandBrandTypeRule::All, calls);
}

// GetType has no arguments, so its list is empty; the handler still clears the ordinals, so an
// earlier row's do not remain. CopyParameterBetweenShops sends two texts at 0 and 1 and takes a
// third back at 2, while UpdateValueByID sends all three of its texts.
TEST_F(RoomAreaProxiesTest, WorkerQueueParameterRuleMethodsReachTheirServerMethodsAtTheirOrdinals)
{
    TWorkerQueueParameterRuleClient p;
    const RoomProxyCall calls[] = {
        {u"GetByShopID"_s, {0}, [&] { p.GetByShopID(s); }},
        {u"Save"_s, {0}, [&] { p.Save(v, i, s); }},
        {u"InitWorkerQueueByShopID"_s, {0}, [&] { p.InitWorkerQueueByShopID(s); }},
        {u"GetType"_s, {}, [&] { p.GetType(); }},
        {u"UpdateValueByID"_s, {0, 1, 2}, [&] { p.UpdateValueByID(s, s, s); }},
        {u"GetLastSynDateTime"_s, {0}, [&] { p.GetLastSynDateTime(s); }},
        {u"GetRebootValue"_s, {0}, [&] { p.GetRebootValue(s); }},
        {u"SaveRebootValue"_s, {0}, [&] { p.SaveRebootValue(s); }},
        {u"CopyParameterBetweenShops"_s, {0, 1}, [&] { p.CopyParameterBetweenShops(s, s, s); }},
    };
    check(TWorkerQueueParameterRule::Class, TWorkerQueueParameterRule::All, calls);
}

// Many rows end in outs: GetWorkerCount passes eight texts but sends only ordinal 0, ChangeWorker
// sends seven of ten arguments, and SaveAndReload sends nine of fourteen, 0 to 8, leaving 9 to 13
// to the answer. Arguments of similar look can play either part: the two i of
// GetTotalAmountByShopAndDate are outs, the two b of GetAllWorkerQueueClockAmount are inputs.
TEST_F(RoomAreaProxiesTest, WorkerQueueRuleMethodsReachTheirServerMethodsAtTheirOrdinals)
{
    TWorkerQueueRuleClient p;
    // Two rows have outs between their inputs. AutoChangedWorker sends 0 to 3, 6 and 7 and takes
    // its outs at 4 and 5. Save sends 0 to 6 and 9, with outs at 7 and 8. A proxy that numbered
    // its inputs without gaps would send 7 where 9 is due in Save, and 4 and 5 where 6 and 7 are
    // due in AutoChangedWorker.
    const RoomProxyCall calls[] = {
        {u"GetByShopID"_s, {0}, [&] { p.GetByShopID(s); }},
        {u"GetByShopIDForLeave"_s, {0}, [&] { p.GetByShopIDForLeave(s); }},
        {u"GetVByShopID"_s, {0, 1}, [&] { p.GetVByShopID(s, b); }},
        {u"GetRoomStateForMonitorDataByShopID"_s,
         {0},
         [&] { p.GetRoomStateForMonitorDataByShopID(s); }},
        {u"GetVByNormalByShopID"_s, {0}, [&] { p.GetVByNormalByShopID(s); }},
        {u"GetVByNormalByShopIDByHeadShip"_s,
         {0, 1},
         [&] { p.GetVByNormalByShopIDByHeadShip(s, s); }},
        {u"GetWorkerPaidByShopID"_s, {0}, [&] { p.GetWorkerPaidByShopID(s); }},
        {u"GetShowWorkerStateData"_s, {0}, [&] { p.GetShowWorkerStateData(s); }},
        {u"GetWorkerCount"_s, {0}, [&] { p.GetWorkerCount(s, s, s, s, s, s, s, s); }},
        {u"GetWorkerCountByHeadShip"_s,
         {0, 1, 2},
         [&] { p.GetWorkerCountByHeadShip(s, s, s, i, i); }},
        {u"GetNOQueueWorkerCount"_s, {0}, [&] { p.GetNOQueueWorkerCount(s, s, s, s); }},
        {u"GetWorkerStateData"_s, {0}, [&] { p.GetWorkerStateData(s); }},
        {u"GetWorkerQueueById"_s, {0, 1}, [&] { p.GetWorkerQueueById(s, s); }},
        {u"GetWorkerQueueByDynamic"_s, {0}, [&] { p.GetWorkerQueueByDynamic(s); }},
        {u"GetWQSNotCheckOutFinished"_s, {0, 1}, [&] { p.GetWQSNotCheckOutFinished(s, s); }},
        {u"GetWorkerQueueDataForSmart"_s, {0, 1}, [&] { p.GetWorkerQueueDataForSmart(s, s); }},
        {u"GetConsumeStateForSmart"_s, {0}, [&] { p.GetConsumeStateForSmart(s); }},
        {u"GetWorkerQueueDataForRoomStateMonitor"_s,
         {0, 1, 2},
         [&] { p.GetWorkerQueueDataForRoomStateMonitor(s, b, b); }},
        {u"GetNoWorkerQueueStateData"_s, {0}, [&] { p.GetNoWorkerQueueStateData(s); }},
        {u"GetPriorQueueWorkerData"_s, {0}, [&] { p.GetPriorQueueWorkerData(s); }},
        {u"GetWorkerQueueHeadShipsData"_s, {0}, [&] { p.GetWorkerQueueHeadShipsData(s); }},
        {u"GetWaitAmountByHeadShip"_s, {0}, [&] { p.GetWaitAmountByHeadShip(s); }},
        {u"GetAbnormalWorkerQueue"_s, {0}, [&] { p.GetAbnormalWorkerQueue(s); }},
        {u"GetFindWorkerData"_s, {0, 1}, [&] { p.GetFindWorkerData(s, s); }},
        {u"UpdateQueueState"_s, {0, 1, 2, 3, 4, 5}, [&] { p.UpdateQueueState(s, s, s, s, s, i); }},
        {u"CannelQueueState"_s, {0, 1, 2, 3, 4, 5}, [&] { p.CannelQueueState(s, s, s, s, s, i); }},
        {u"UpdateState"_s, {0}, [&] { p.UpdateState(s); }},
        {u"UpdateStateByTime"_s, {0, 1, 2, 3, 4}, [&] { p.UpdateStateByTime(s, s, s, s, s); }},
        {u"UpdateWorkerState"_s, {0, 1, 2}, [&] { p.UpdateWorkerState(s, s, s); }},
        {u"UpdateWorkerStateById"_s, {0, 1, 2}, [&] { p.UpdateWorkerStateById(s, s, s); }},
        {u"ChangeStateWithLog"_s,
         {0, 1, 2, 3, 4, 5, 6, 7},
         [&] { p.ChangeStateWithLog(s, s, s, s, s, s, i, v, s); }},
        {u"CannelWorkerStateById"_s, {0, 1, 2}, [&] { p.CannelWorkerStateById(s, s, s); }},
        {u"GetWorkerIsOut"_s, {0, 1}, [&] { p.GetWorkerIsOut(s, s); }},
        {u"GetWorkerIsTheWatch"_s, {0, 1}, [&] { p.GetWorkerIsTheWatch(s, s); }},
        {u"GetWorkerStateByWorkerID"_s, {0, 1}, [&] { p.GetWorkerStateByWorkerID(s, s); }},
        {u"GetWorkerScheduleIDByWorkerID"_s,
         {0, 1},
         [&] { p.GetWorkerScheduleIDByWorkerID(s, s); }},
        {u"SetWorkerOut"_s, {0, 1, 2}, [&] { p.SetWorkerOut(s, s, b); }},
        {u"UpdateWorkerStateByScheduleId"_s,
         {0, 1, 2},
         [&] { p.UpdateWorkerStateByScheduleId(s, s, s); }},
        {u"CannelWorkerStateByScheduleId"_s,
         {0, 1, 2},
         [&] { p.CannelWorkerStateByScheduleId(s, s, s); }},
        {u"GetWorkerStateById"_s, {0, 1}, [&] { p.GetWorkerStateById(s, s); }},
        {u"UpdateWorkerByDate"_s, {0, 1}, [&] { p.UpdateWorkerByDate(s, s); }},
        {u"GetWorkerStatesByDate"_s, {0, 1, 2}, [&] { p.GetWorkerStatesByDate(s, s, s); }},
        {u"UpdateAutoDispatch"_s, {0, 1}, [&] { p.UpdateAutoDispatch(s, b); }},
        {u"GetIsAutoDDispatch"_s, {0}, [&] { p.GetIsAutoDDispatch(s); }},
        {u"UpdateWorkerStateByListID"_s,
         {0, 1, 2, 3},
         [&] { p.UpdateWorkerStateByListID(s, s, s, s); }},
        {u"UpdateWorkerStateByWorkerID"_s,
         {0, 1, 2, 3, 4},
         [&] { p.UpdateWorkerStateByWorkerID(s, s, s, s, b); }},
        {u"UpdateTheWatch"_s, {0, 1, 2}, [&] { p.UpdateTheWatch(s, s, s); }},
        {u"CancelTheWatch"_s, {0, 1, 2}, [&] { p.CancelTheWatch(s, s, s); }},
        {u"GetCheckIsCurScheduleByWorkerID"_s,
         {0, 1},
         [&] { p.GetCheckIsCurScheduleByWorkerID(s, s); }},
        {u"CannelStopStateByDynamicQueue"_s,
         {0, 1},
         [&] { p.CannelStopStateByDynamicQueue(s, s); }},
        {u"ChangedTheWatchByDynamicQueue"_s,
         {0, 1, 2},
         [&] { p.ChangedTheWatchByDynamicQueue(s, s, s, s); }},
        {u"ForwardTheWatch"_s, {0}, [&] { p.ForwardTheWatch(s); }},
        {u"UpdateApplyOverTime"_s, {0, 1, 2}, [&] { p.UpdateApplyOverTime(s, s, i); }},
        {u"UpdateWorkerQueue"_s, {0}, [&] { p.UpdateWorkerQueue(s); }},
        {u"UpdateWorkerOverTimeByStartDateTime"_s,
         {0},
         [&] { p.UpdateWorkerOverTimeByStartDateTime(s); }},
        {u"CannelStopStateByAptoticQueue"_s,
         {0, 1},
         [&] { p.CannelStopStateByAptoticQueue(s, s); }},
        {u"ChangeWorker"_s,
         {0, 1, 2, 3, 4, 5, 6},
         [&] { p.ChangeWorker(s, s, s, s, s, s, s, s, s, s); }},
        {u"AutoChangedWorker"_s,
         {0, 1, 2, 3, 6, 7},
         [&] { p.AutoChangedWorker(s, s, s, s, s, s, s, b); }},
        {u"GetWorkerIdByHeadShipId"_s, {0, 1, 2}, [&] { p.GetWorkerIdByHeadShipId(s, s, s); }},
        {u"GetUndischarged"_s, {0, 1, 2}, [&] { p.GetUndischarged(s, s, i); }},
        {u"GetNoCheckOutConsumeWorker"_s, {0}, [&] { p.GetNoCheckOutConsumeWorker(s); }},
        {u"GetWorkerConsumeByReceiveId"_s, {0, 1}, [&] { p.GetWorkerConsumeByReceiveId(s, s); }},
        {u"GetConsumeAmountByWorkerIds"_s, {0, 1}, [&] { p.GetConsumeAmountByWorkerIds(s, s); }},
        {u"GetChangeWorker"_s, {0}, [&] { p.GetChangeWorker(s); }},
        {u"GetNotStartedWorker"_s, {0}, [&] { p.GetNotStartedWorker(s); }},
        {u"GetStartedWorker"_s, {0}, [&] { p.GetStartedWorker(s); }},
        {u"GetWorkerHastenData"_s, {0, 1, 2}, [&] { p.GetWorkerHastenData(s, s, i); }},
        {u"GetWorkerWalkthroughByRoom"_s, {0, 1}, [&] { p.GetWorkerWalkthroughByRoom(s, s); }},
        {u"ChangeConsumeWorkerById"_s,
         {0, 1, 2, 3},
         [&] { p.ChangeConsumeWorkerById(s, s, s, s, s); }},
        {u"GetSatisfyCardDataByConsumeWorkerID"_s,
         {0, 1, 2, 3},
         [&] { p.GetSatisfyCardDataByConsumeWorkerID(s, s, s, b, s, s, s, s); }},
        {u"GetFirstWorkerByHeadShip"_s,
         {0, 1, 2, 3, 4, 5},
         [&] { p.GetFirstWorkerByHeadShip(s, s, s, s, i, s); }},
        {u"MarkWorkStateyWorkerId"_s, {0, 1}, [&] { p.MarkWorkStateyWorkerId(s, s); }},
        {u"GetWorkerNamedWaitTimeByRoom"_s, {0, 1}, [&] { p.GetWorkerNamedWaitTimeByRoom(s, s); }},
        {u"GetWorkerQueueCurMsgByWorkerIDs"_s,
         {0, 1},
         [&] { p.GetWorkerQueueCurMsgByWorkerIDs(s, s); }},
        {u"CheckWorkerIsMakedAnAppointment"_s,
         {0, 1, 2, 3, 4},
         [&] { p.CheckWorkerIsMakedAnAppointment(s, s, s, s, s); }},
        {u"GetRemainMinuteByWorkerkID"_s, {0, 1}, [&] { p.GetRemainMinuteByWorkerkID(s, s); }},
        {u"CheckWorkerInPriorQueue"_s, {0, 1}, [&] { p.CheckWorkerInPriorQueue(s, s); }},
        {u"GetWorkerHastenDataByRoomId"_s,
         {0, 1, 2, 3},
         [&] { p.GetWorkerHastenDataByRoomId(s, s, s, i); }},
        {u"GetWorkerFirstDestineDate"_s,
         {0, 1, 2, 3, 4},
         [&] { p.GetWorkerFirstDestineDate(s, s, s, s, s); }},
        {u"CheckDontWorkerByReceiveID"_s,
         {0, 1, 2},
         [&] { p.CheckDontWorkerByReceiveID(s, s, s); }},
        {u"GetWorkerState"_s, {0, 1, 2}, [&] { p.GetWorkerState(s, s, s, s, s, b); }},
        {u"GetWQStatisticsInRecieveID"_s, {0}, [&] { p.GetWQStatisticsInRecieveID(s); }},
        {u"GetWQStatisticsInConsumeWorkerAutoID"_s,
         {0},
         [&] { p.GetWQStatisticsInConsumeWorkerAutoID(s); }},
        {u"GetWQStatisticsHistoryInConsumeWorkerAutoID"_s,
         {0},
         [&] { p.GetWQStatisticsHistoryInConsumeWorkerAutoID(s); }},
        {u"GetWQStatisticsHistoryInRecieveID"_s,
         {0},
         [&] { p.GetWQStatisticsHistoryInRecieveID(s); }},
        {u"GetTurnTimeByGoodsId"_s, {0}, [&] { p.GetTurnTimeByGoodsId(s); }},
        {u"DevolveWorkerQueueStatisticsData"_s,
         {0},
         [&] { p.DevolveWorkerQueueStatisticsData(s); }},
        {u"DevolveWorkerQueueStatisticsByDate"_s,
         {0, 1},
         [&] { p.DevolveWorkerQueueStatisticsByDate(s, s); }},
        {u"GetWorkerQueueLastEndDateTime"_s,
         {0, 1},
         [&] { p.GetWorkerQueueLastEndDateTime(s, s, i, s, s, i, s); }},
        {u"GetIsSmallGoods"_s, {0}, [&] { p.GetIsSmallGoods(s, b); }},
        {u"GetHeadShipListsByWorkerId"_s, {0, 1}, [&] { p.GetHeadShipListsByWorkerId(s, s); }},
        {u"GetVirtualStatisticsInConsumeWorkerAutoID"_s,
         {0},
         [&] { p.GetVirtualStatisticsInConsumeWorkerAutoID(s); }},
        {u"ModifyWorkerQueueTypeByIDAndType"_s,
         {0, 1, 2},
         [&] { p.ModifyWorkerQueueTypeByIDAndType(s, s, i); }},
        {u"GetWQStatisticsInConsumeWorkerAutoIDByCheckout"_s,
         {0},
         [&] { p.GetWQStatisticsInConsumeWorkerAutoIDByCheckout(s); }},
        {u"GetWQStatisticsHistoryInConsumeWorkerAutoIDByCheckout"_s,
         {0},
         [&] { p.GetWQStatisticsHistoryInConsumeWorkerAutoIDByCheckout(s); }},
        {u"GetVirtualStatisticsInConsumeWorkerAutoIDByCheckout"_s,
         {0},
         [&] { p.GetVirtualStatisticsInConsumeWorkerAutoIDByCheckout(s); }},
        {u"GetReceiveDateTimeById"_s, {0, 1}, [&] { p.GetReceiveDateTimeById(s, b, s); }},
        {u"ModifyWorkerQueueEndDateTimeByID"_s,
         {0, 1},
         [&] { p.ModifyWorkerQueueEndDateTimeByID(s, s); }},
        {u"ModifyWorkerQueueTypeByIDAndTypeByServe"_s,
         {0, 1, 2},
         [&] { p.ModifyWorkerQueueTypeByIDAndTypeByServe(s, s, i); }},
        {u"CheckIsOverTimeByWokerId"_s,
         {0, 1, 2, 3},
         [&] { p.CheckIsOverTimeByWokerId(s, s, s, t); }},
        {u"GetWorkerNamedClockReward"_s, {0, 1, 2}, [&] { p.GetWorkerNamedClockReward(s, s, i); }},
        {u"GetWorkerNamedClockRewardSamePeriod"_s,
         {0, 1, 2, 3},
         [&] { p.GetWorkerNamedClockRewardSamePeriod(s, s, i, i); }},
        {u"NamedClockRewardDecTurnTime"_s,
         {0, 1, 2},
         [&] { p.NamedClockRewardDecTurnTime(s, s, s, s); }},
        {u"Save"_s, {0, 1, 2, 3, 4, 5, 6, 9}, [&] { p.Save(v, v, v, v, v, v, s, i, s, i); }},
        {u"SaveAndReload"_s,
         {0, 1, 2, 3, 4, 5, 6, 7, 8},
         [&] { p.SaveAndReload(v, v, v, v, v, v, s, s, b, i, s, v, v, s); }},
        {u"SaveLogData"_s, {0}, [&] { p.SaveLogData(v, i, s); }},
        {u"GetWorkerQueueLogByDate"_s,
         {0, 1, 2, 3},
         [&] { p.GetWorkerQueueLogByDate(s, s, s, s); }},
        {u"GetWorkerQueueHistory"_s, {0, 1}, [&] { p.GetWorkerQueueHistory(s, s); }},
        {u"GetHByShopID"_s, {0, 1}, [&] { p.GetHByShopID(s, s); }},
        {u"SaveDataToH"_s, {0, 1}, [&] { p.SaveDataToH(s, s); }},
        {u"GetWorkerQueueChangeFile"_s,
         {0, 1, 2, 3},
         [&] { p.GetWorkerQueueChangeFile(s, s, s, i); }},
        {u"GetWorkerQueueChangeFileDateAndType"_s,
         {0, 1, 2},
         [&] { p.GetWorkerQueueChangeFileDateAndType(s, s, s); }},
        {u"GetWorkerQueueChangeFileByID"_s, {0}, [&] { p.GetWorkerQueueChangeFileByID(s); }},
        {u"SaveWorkerQueueChangeFile"_s, {0}, [&] { p.SaveWorkerQueueChangeFile(v, i, s); }},
        {u"GetCurDayLastWorkerQueueLogCausationByWorkerID"_s,
         {0, 1},
         [&] { p.GetCurDayLastWorkerQueueLogCausationByWorkerID(s, s); }},
        {u"GetAutoWorkerQueueLastTimeByShop"_s,
         {0},
         [&] { p.GetAutoWorkerQueueLastTimeByShop(s); }},
        {u"UpdateAutoWorkerQueueLastTimeByShop"_s,
         {0, 1},
         [&] { p.UpdateAutoWorkerQueueLastTimeByShop(s, s); }},
        {u"GetOneDayWQStatisticsByAptoticQueue"_s,
         {0, 1, 2, 3, 4, 5},
         [&] { p.GetOneDayWQStatisticsByAptoticQueue(s, s, s, s, s, s); }},
        {u"GetOneDayWQStatisticsByOverTimeByAptoticQueue"_s,
         {0, 1, 2, 3, 4},
         [&] { p.GetOneDayWQStatisticsByOverTimeByAptoticQueue(s, s, s, s, s); }},
        {u"GetWorkerQueueStatisticsDetail"_s,
         {0, 1, 2, 3, 4, 5, 6},
         [&] { p.GetWorkerQueueStatisticsDetail(s, s, s, s, s, s, b); }},
        {u"GetWorkerClockDetail"_s, {0, 1, 2, 3}, [&] { p.GetWorkerClockDetail(s, s, s, i); }},
        {u"GetGratistConsumeDetail"_s, {0, 1, 2}, [&] { p.GetGratistConsumeDetail(s, s, i); }},
        {u"GetVIRTUALSTATISTICS"_s,
         {0, 1, 2, 3, 4, 5, 6},
         [&] { p.GetVIRTUALSTATISTICS(s, s, s, s, s, s, b); }},
        {u"GetOneDayHumanaAmount"_s,
         {0, 1, 2, 3, 4, 5, 6},
         [&] { p.GetOneDayHumanaAmount(s, s, s, s, s, s, b); }},
        {u"GetOneDayTotalAmountByShop"_s, {0}, [&] { p.GetOneDayTotalAmountByShop(s, i, i, i); }},
        {u"GetTotalAmountByShopAndDate"_s,
         {0, 1, 2},
         [&] { p.GetTotalAmountByShopAndDate(s, s, s, i, i); }},
        {u"GetAllWorkerQueueClockAmount"_s,
         {0, 1, 2, 3, 4},
         [&] { p.GetAllWorkerQueueClockAmount(s, s, s, b, b); }},
        {u"GetVStatisticsDataByDate"_s,
         {0, 1, 2, 3},
         [&] { p.GetVStatisticsDataByDate(s, s, s, b); }},
        {u"GetVStatisticsNamedDataByDate"_s,
         {0, 1, 2, 3},
         [&] { p.GetVStatisticsNamedDataByDate(s, s, s, b); }},
        {u"GetVStatisticsAddDataByDate"_s,
         {0, 1, 2, 3},
         [&] { p.GetVStatisticsAddDataByDate(s, s, s, b); }},
    };
    // The largest of the classes, with 130 methods expected: a new method needs a row here and a
    // new count in the class table, but no change to check().
    check(TWorkerQueueRule::Class, TWorkerQueueRule::All, calls);
}

// Six methods with one text input each, so the ordinals are {0} throughout and what remains to
// tell apart is the name. GetHandBrandJson and GenHandBrandJson differ by one letter, and a mix-up
// between them shows in the name reached.
TEST_F(RoomAreaProxiesTest, RoomStateRuleMethodsReachTheirServerMethodsAtTheirOrdinals)
{
    TRoomStateRuleClient p;
    const RoomProxyCall calls[] = {
        {u"GenHandBrandJson"_s, {0}, [&] { p.GenHandBrandJson(s); }},
        {u"GetHandBrandJson"_s, {0}, [&] { p.GetHandBrandJson(s); }},
        {u"GenWorkerStateJson"_s, {0}, [&] { p.GenWorkerStateJson(s); }},
        {u"GenHandBrandData"_s, {0}, [&] { p.GenHandBrandData(s); }},
        {u"GetRoomForShow"_s, {0}, [&] { p.GetRoomForShow(s); }},
        {u"GetOnlyRoomForShow"_s, {0}, [&] { p.GetOnlyRoomForShow(s); }},
    };
    check(TRoomStateRule::Class, TRoomStateRule::All, calls);
}

// The same argument type is an input in one row and an out in another. UpdateRoomAudioMuting sends
// i at ordinal 1, whereas GetByRoomState and GetVByShopIDForRoomState send three texts and get i
// back at 3. SaveRoomType sends two packets, at 0 and 1, so its outs move up to 2 and 3, one
// further than in SaveRoomArea.
TEST_F(RoomAreaProxiesTest, RoomRuleMethodsReachTheirServerMethodsAtTheirOrdinals)
{
    TRoomRuleClient p;
    // DeleteByID is called with s twice: the first is the input at 0, the second the out at 1.
    // UpdateStateByID also has two arguments but sends both, as its list {0, 1} says.
    const RoomProxyCall calls[] = {
        {u"AsyncNotifyGenerateRoom"_s, {0}, [&] { p.AsyncNotifyGenerateRoom(s); }},
        {u"AsyncNotifyGenerateFastRoom"_s, {0}, [&] { p.AsyncNotifyGenerateFastRoom(s); }},
        {u"GenerateRoomFastForShow"_s, {0}, [&] { p.GenerateRoomFastForShow(s); }},
        {u"GetRoomJsonByShopID"_s, {0}, [&] { p.GetRoomJsonByShopID(s); }},
        {u"GetLastFreshTimeByShopID"_s, {0}, [&] { p.GetLastFreshTimeByShopID(s); }},
        {u"GetFastRoomJsonByShopID"_s,
         {0, 1, 2, 3, 4},
         [&] { p.GetFastRoomJsonByShopID(s, s, s, s, s); }},
        {u"GetFastLastFreshTimeByShopID"_s, {0}, [&] { p.GetFastLastFreshTimeByShopID(s); }},
        {u"GetVByShopIDForRoomState"_s, {0, 1, 2}, [&] { p.GetVByShopIDForRoomState(s, s, s, i); }},
        {u"GetByRoomState"_s, {0, 1, 2}, [&] { p.GetByRoomState(s, s, s, i); }},
        {u"GetVByShopID"_s, {0}, [&] { p.GetVByShopID(s); }},
        {u"GetByShopID"_s, {0}, [&] { p.GetByShopID(s); }},
        {u"GetRoomIDByShopID"_s, {0}, [&] { p.GetRoomIDByShopID(s); }},
        {u"GetShowIDByID"_s, {0}, [&] { p.GetShowIDByID(s); }},
        {u"GetByID"_s, {0}, [&] { p.GetByID(s); }},
        {u"DeleteByID"_s, {0}, [&] { p.DeleteByID(s, s); }},
        {u"Save"_s, {0}, [&] { p.Save(v, i, s); }},
        {u"GetVByShopIDList"_s, {0}, [&] { p.GetVByShopIDList(s); }},
        {u"UpdateStateByID"_s, {0, 1}, [&] { p.UpdateStateByID(s, b); }},
        {u"UpdateState"_s, {0}, [&] { p.UpdateState(s); }},
        {u"SetRoomState"_s, {0, 1}, [&] { p.SetRoomState(s, s); }},
        {u"GetRoomIstake"_s, {0}, [&] { p.GetRoomIstake(s); }},
        {u"GetRoomSateById"_s, {0}, [&] { p.GetRoomSateById(s); }},
        {u"GetAllRoomSateByShopId"_s, {0}, [&] { p.GetAllRoomSateByShopId(s); }},
        {u"UpdateTakeByID"_s, {0, 1, 2}, [&] { p.UpdateTakeByID(s, s, b); }},
        {u"SetRoomStatePlus"_s, {0, 1, 2}, [&] { p.SetRoomStatePlus(s, s, s); }},
        {u"GetRoomSatePlusById"_s, {0}, [&] { p.GetRoomSatePlusById(s); }},
        {u"UpdateRoomAudioMuting"_s, {0, 1}, [&] { p.UpdateRoomAudioMuting(s, i); }},
        {u"CheckIsAutoMutingByRoomId"_s, {0}, [&] { p.CheckIsAutoMutingByRoomId(s); }},
        {u"SetRoomCheckoutDateTime"_s, {0, 1}, [&] { p.SetRoomCheckoutDateTime(s, s); }},
        {u"AddBangWeiAction"_s, {0, 1, 2, 3, 4}, [&] { p.AddBangWeiAction(s, s, s, s, s); }},
        {u"GetRoomCostType"_s, {0}, [&] { p.GetRoomCostType(s); }},
        {u"GetRoomTypeByID"_s, {0}, [&] { p.GetRoomTypeByID(s); }},
        {u"GetRoomCostTypeByTypeID"_s, {0, 1}, [&] { p.GetRoomCostTypeByTypeID(s, s); }},
        {u"SaveRoomType"_s, {0, 1}, [&] { p.SaveRoomType(v, v, i, s); }},
        {u"GetRoomArea"_s, {0}, [&] { p.GetRoomArea(s); }},
        {u"SaveRoomArea"_s, {0}, [&] { p.SaveRoomArea(v, i, s); }},
        {u"GetRoomSeat"_s, {0, 1}, [&] { p.GetRoomSeat(s, s); }},
        {u"SaveRoomSeat"_s, {0}, [&] { p.SaveRoomSeat(v, i, s); }},
        {u"GetAllXunling"_s, {0}, [&] { p.GetAllXunling(s); }},
        {u"SaveXunling"_s, {0}, [&] { p.SaveXunling(v, i, s); }},
        {u"GetAllCall"_s, {0}, [&] { p.GetAllCall(s); }},
        {u"SaveCall"_s, {0}, [&] { p.SaveCall(v, i, s); }},
        {u"SaveRoomCheckLog"_s, {0}, [&] { p.SaveRoomCheckLog(v, i, s); }},
        {u"GetAllRoomCheckLog"_s, {0, 1, 2}, [&] { p.GetAllRoomCheckLog(s, s, s); }},
    };
    check(TRoomRule::Class, TRoomRule::All, calls);
}

// SucceedRoom and ProssRoomCall both take four arguments. SucceedRoom lists {0, 1, 2}, so its last
// text is an out at 3; ProssRoomCall lists {0, 1, 2, 3}, so its number is sent.
TEST_F(RoomAreaProxiesTest, RoomCallRuleMethodsReachTheirServerMethodsAtTheirOrdinals)
{
    TRoomCallRuleClient p;
    // AsyncNotifyGenerateRoom exists in the room, room-call and remind-scheme classes. Here it has
    // to arrive under the room-call class; ending up in one of the others would leave the reached
    // name empty.
    const RoomProxyCall calls[] = {
        {u"GetRoomCallState"_s, {0, 1, 2}, [&] { p.GetRoomCallState(s, s, s); }},
        {u"AddNewRoom"_s, {0, 1, 2}, [&] { p.AddNewRoom(s, s, s); }},
        {u"SucceedRoom"_s, {0, 1, 2}, [&] { p.SucceedRoom(s, s, s, s); }},
        {u"GetRoomCallDataByShopID"_s, {0}, [&] { p.GetRoomCallDataByShopID(s); }},
        {u"GetRoomCallDataByDate"_s, {0, 1, 2}, [&] { p.GetRoomCallDataByDate(s, s, s); }},
        {u"GetRoomCallEfficiencyDataByDate"_s,
         {0, 1, 2, 3},
         [&] { p.GetRoomCallEfficiencyDataByDate(s, s, s, s); }},
        {u"ProssRoomCall"_s, {0, 1, 2, 3}, [&] { p.ProssRoomCall(s, s, s, i); }},
        {u"GetIsAutoTeaByRoomID"_s, {0, 1}, [&] { p.GetIsAutoTeaByRoomID(s, s); }},
        {u"SetRoomAutoTeaStopByRoomID"_s,
         {0, 1, 2},
         [&] { p.SetRoomAutoTeaStopByRoomID(s, s, b); }},
        {u"AddWorkerAddClockAwake"_s,
         {0, 1, 2, 3, 4},
         [&] { p.AddWorkerAddClockAwake(s, s, s, s, s); }},
        {u"CancelWorkerAddClockAwake"_s, {0, 1}, [&] { p.CancelWorkerAddClockAwake(s, s); }},
        {u"CancelWorkerAddClockAwakeByRoomID"_s,
         {0, 1},
         [&] { p.CancelWorkerAddClockAwakeByRoomID(s, s); }},
        {u"CancelTeaAwakeByRoomID"_s, {0}, [&] { p.CancelTeaAwakeByRoomID(s); }},
        {u"CheckWorkerHaveNotStartConsume"_s,
         {0, 1},
         [&] { p.CheckWorkerHaveNotStartConsume(s, s); }},
        {u"GetRemoteRoomCallByServe"_s, {0}, [&] { p.GetRemoteRoomCallByServe(s); }},
        {u"SaveRoomCallByServe"_s, {0}, [&] { p.SaveRoomCallByServe(v, i, s); }},
        {u"AsyncNotifyGenerateRoom"_s, {0}, [&] { p.AsyncNotifyGenerateRoom(s); }},
    };
    check(TRoomCallRule::Class, TRoomCallRule::All, calls);
}

// AutoPrccessRemind sends its text at 0 and takes a packet back through v at 1, so v is an out
// there and an input in Save. SaveRemindNotes puts a text after the packet: inputs at 0 and 1,
// outs at 2 and 3.
TEST_F(RoomAreaProxiesTest, RemindSchemeRuleMethodsReachTheirServerMethodsAtTheirOrdinals)
{
    TRemindSchemeRuleClient p;
    // GetTimeOutBill and CancelrccessRemindState send both of their numbers, so they list three
    // ordinals; UpdateCleanBill passes four texts and also lists three, with the out at 3.
    const RoomProxyCall calls[] = {
        {u"GetByShopID"_s, {0}, [&] { p.GetByShopID(s); }},
        {u"Save"_s, {0}, [&] { p.Save(v, i, s); }},
        {u"AutoPrccessRemind"_s, {0}, [&] { p.AutoPrccessRemind(s, v); }},
        {u"CancelrccessRemindState"_s, {0, 1, 2}, [&] { p.CancelrccessRemindState(s, i, i); }},
        {u"SaveRemindNotes"_s, {0, 1}, [&] { p.SaveRemindNotes(v, s, i, s); }},
        {u"GetRemindNotes"_s, {0, 1, 2, 3}, [&] { p.GetRemindNotes(s, s, s, s); }},
        {u"UpdateCleanBill"_s, {0, 1, 2}, [&] { p.UpdateCleanBill(s, s, s, s); }},
        {u"GetTimeOutBill"_s, {0, 1, 2}, [&] { p.GetTimeOutBill(s, i, i); }},
        {u"AsyncNotifyGenerateRoom"_s, {0}, [&] { p.AsyncNotifyGenerateRoom(s); }},
    };
    check(TRemindSchemeRule::Class, TRemindSchemeRule::All, calls);
}

// No row here has an out: each list is as long as the call's argument list. AddRoomWithReceive is
// the longest with nine, five texts and four numbers at 0 to 8, and the reply then holds at most
// the result.
TEST_F(RoomAreaProxiesTest, DepurateRuleMethodsReachTheirServerMethodsAtTheirOrdinals)
{
    TDepurateRuleClient p;
    const RoomProxyCall calls[] = {
        {u"AddRoom"_s, {0, 1, 2, 3}, [&] { p.AddRoom(s, s, s, s); }},
        {u"AddRoomWithReceive"_s,
         {0, 1, 2, 3, 4, 5, 6, 7, 8},
         [&] { p.AddRoomWithReceive(s, s, s, s, s, i, i, i, i); }},
        {u"SetDepurateState"_s, {0, 1, 2, 3}, [&] { p.SetDepurateState(s, s, s, s); }},
        {u"GetDepurateDataByDate"_s, {0, 1, 2}, [&] { p.GetDepurateDataByDate(s, s, s); }},
        {u"GetDepurateDataToMonitor"_s, {0}, [&] { p.GetDepurateDataToMonitor(s); }},
        {u"CheckRoomIsDepurate"_s, {0, 1, 2}, [&] { p.CheckRoomIsDepurate(s, s, s); }},
        {u"GetDepurateEfficiency"_s, {0, 1, 2, 3}, [&] { p.GetDepurateEfficiency(s, s, s, s); }},
        {u"SetCheckupState"_s, {0, 1, 2}, [&] { p.SetCheckupState(s, s, s); }},
        {u"SetHandBrandOutRoom"_s, {0, 1}, [&] { p.SetHandBrandOutRoom(s, s); }},
    };
    check(TDepurateRule::Class, TDepurateRule::All, calls);
}

// Both methods take four texts and send them all, so the lists are equal and only the name
// separates one call from the other.
TEST_F(RoomAreaProxiesTest, TeabillRuleMethodsReachTheirServerMethodsAtTheirOrdinals)
{
    TTeabillRuleClient p;
    const RoomProxyCall calls[] = {
        {u"GetTeabillDetail"_s, {0, 1, 2, 3}, [&] { p.GetTeabillDetail(s, s, s, s); }},
        {u"GetTeabillEfficiency"_s, {0, 1, 2, 3}, [&] { p.GetTeabillEfficiency(s, s, s, s); }},
    };
    check(TTeabillRule::Class, TTeabillRule::All, calls);
}

// The currency c changes sides. CheckByGoodID sends a text and takes the amount back at 1, while
// InsertIntoWorkerSatisfied and UpdateWorkerSatisfied send it at 1 and have their out text at 2.
// CreditByScan passes four texts and sends two, so its outs are at 2 and 3.
TEST_F(RoomAreaProxiesTest, SatisfyCardRuleMethodsReachTheirServerMethodsAtTheirOrdinals)
{
    TSatisfyCardRuleClient p;
    const RoomProxyCall calls[] = {
        {u"GetByShopID"_s, {0}, [&] { p.GetByShopID(s); }},
        {u"GetByID"_s, {0}, [&] { p.GetByID(s); }},
        {u"CheckByGoodID"_s, {0}, [&] { p.CheckByGoodID(s, c); }},
        {u"Save"_s, {0}, [&] { p.Save(v, i, s); }},
        {u"DeleteByID"_s, {0}, [&] { p.DeleteByID(s, s); }},
        {u"InsertIntoWorkerSatisfied"_s, {0, 1}, [&] { p.InsertIntoWorkerSatisfied(s, c, s); }},
        {u"CheckByConsumeWorkerID"_s, {0}, [&] { p.CheckByConsumeWorkerID(s); }},
        {u"UpdateWorkerSatisfied"_s, {0, 1}, [&] { p.UpdateWorkerSatisfied(s, c, s); }},
        {u"CreditByScan"_s, {0, 1}, [&] { p.CreditByScan(s, s, s, s); }},
    };
    check(TSatisfyCardRule::Class, TSatisfyCardRule::All, calls);
}

// Two pairs of a getter and a save. Both saves have the same shape, v sent at 0 and the outs at 1
// and 2, so a save wired to the other one's method would pass the ordinal check and be caught by
// the name.
TEST_F(RoomAreaProxiesTest,
       WaitingTimeForAutoChangedWorkerRuleMethodsReachTheirServerMethodsAtTheirOrdinals)
{
    TWaitingTimeForAutoChangedWorkerRuleClient p;
    const RoomProxyCall calls[] = {
        {u"GetData"_s, {0}, [&] { p.GetData(s); }},
        {u"Save"_s, {0}, [&] { p.Save(v, i, s); }},
        {u"GetAutoWorkerQueueTimeData"_s, {0}, [&] { p.GetAutoWorkerQueueTimeData(s); }},
        {u"AutoWorkerQueueTimeSave"_s, {0}, [&] { p.AutoWorkerQueueTimeSave(v, i, s); }},
    };
    check(TWaitingTimeForAutoChangedWorkerRule::Class, TWaitingTimeForAutoChangedWorkerRule::All,
          calls);
}

// GetByUnGoodsIDAndShopId, GetunGoodsByWorkerIDAndShopId and GetGoodsByWorkerIDAndShopId take the
// same two texts at 0 and 1 and have similar names. The comparison is exact, including case, so
// the lower-case u in GetunGoodsByWorkerIDAndShopId has to be kept.
TEST_F(RoomAreaProxiesTest, WorkerSkillRuleMethodsReachTheirServerMethodsAtTheirOrdinals)
{
    TWorkerSkillRuleClient p;
    // Save is the only row with outs; in the others each argument is sent.
    const RoomProxyCall calls[] = {
        {u"GetQueueByGoodsID"_s, {0, 1}, [&] { p.GetQueueByGoodsID(s, s); }},
        {u"GetGoodsByWorkerIDAndShopId"_s, {0, 1}, [&] { p.GetGoodsByWorkerIDAndShopId(s, s); }},
        {u"GetVWorkerQueueByShopID"_s, {0}, [&] { p.GetVWorkerQueueByShopID(s); }},
        {u"GetByUnGoodsIDAndShopId"_s, {0, 1}, [&] { p.GetByUnGoodsIDAndShopId(s, s); }},
        {u"GetunGoodsByWorkerIDAndShopId"_s,
         {0, 1},
         [&] { p.GetunGoodsByWorkerIDAndShopId(s, s); }},
        {u"GetByShopId"_s, {0}, [&] { p.GetByShopId(s); }},
        {u"Save"_s, {0}, [&] { p.Save(v, i, s); }},
    };
    check(TWorkerSkillRule::Class, TWorkerSkillRule::All, calls);
}
