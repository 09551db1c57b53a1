#include "ReceiveSplitFixture.h"

#include "Receive/ReceiveDeleteLogic.h"

#include "Exception.h"
#include "proxies/ReceiveRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

class ReceiveDeleteLogicTest : public ReceiveSplitFixture
{
};

// The bill leaves the list before the server is asked; when the call breaks off, the list
// is read again, so a bill the server still holds is not lost from sight.
TEST_F(ReceiveDeleteLogicTest, ABrokenOffDeletionReadsTheListAgain)
{
    bill(u"R1"_s, u"0010001"_s, QString());
    line(u"L1"_s, u"R1"_s);
    server.replace(u"TReceiveRule.SaveByDeleteNew"_s,
                   [](RpcSession&, const RpcParams&, RpcParams&) {
                       throw EDatabaseError(u"连接中断"_s);
                   });
    TClientDataSet receives;
    receives.SetData(TReceiveRuleClient().GetByID(u"R1"_s));
    TClientDataSet lines;
    int reloads = 0;
    TReceiveDeleteContext ctx{receives, lines, true, [&reloads] { ++reloads; }};
    box.answerNext(IDYES);
    EXPECT_THROW(TReceiveDeleteLogic::DeleteData(ctx), std::exception);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_ID = 'R1'"_s), 1);
}

} // namespace
