#include "rpc/RpcDispatcher.h"
#include "rpc/RpcClient.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

RpcHandler answering(int value)
{
    return [value](RpcSession&, const RpcParams&, RpcParams& out) {
        out.push_back({0, RpcType::Int32, OleVariant(value)});
    };
}

// What a call of the method answers: its number, or the error's class name.
QString answerOf(const RpcDispatcher& d, const QString& method)
{
    RpcSession session;
    const RpcReply r = d.dispatch(session, {1, method, {}});
    if (!r.ok)
        return r.errorClass;
    return QString::number(r.params.at(0).value.toInt());
}

} // namespace

TEST(RpcDispatcher, ASecondRealHandlerForOneMethodIsAProgrammingFault)
{
    RpcDispatcher d;
    d.add(u"TAutoIDRule.GetNewAutoID"_s, answering(1));
    EXPECT_THROW(d.add(u"TAutoIDRule.GetNewAutoID"_s, answering(2)), std::logic_error);
    EXPECT_EQ(answerOf(d, u"TAutoIDRule.GetNewAutoID"_s), u"1"_s);
    // Another class's method of the same name is another method.
    EXPECT_NO_THROW(d.add(u"TBaseInfoRule.GetNewAutoID"_s, answering(3)));
}

TEST(RpcDispatcher, NotSupportedNeverHidesARealHandlerInEitherOrder)
{
    struct Case
    {
        const char* order;
        bool notSupportedFirst;
    };
    for (const Case& c : {Case{"not supported first", true}, Case{"real first", false}}) {
        RpcDispatcher d;
        if (c.notSupportedFirst) {
            d.addNotSupported(u"TTicketRule.Save"_s);
            d.add(u"TTicketRule.Save"_s, answering(7));
        } else {
            d.add(u"TTicketRule.Save"_s, answering(7));
            d.addNotSupported(u"TTicketRule.Save"_s);
        }
        EXPECT_EQ(answerOf(d, u"TTicketRule.Save"_s), u"7"_s) << c.order;
        EXPECT_FALSE(d.isNotSupported(u"TTicketRule.Save"_s)) << c.order;
        // The real handler is still the only one.
        EXPECT_THROW(d.add(u"TTicketRule.Save"_s, answering(8)), std::logic_error) << c.order;
    }

    RpcDispatcher d;
    d.addNotSupported(u"TTicketRule.Old"_s);
    d.addNotSupported(u"TTicketRule.Old"_s);
    EXPECT_TRUE(d.isNotSupported(u"TTicketRule.Old"_s));
    EXPECT_EQ(answerOf(d, u"TTicketRule.Old"_s), u"ENotSupportedError"_s);
}

TEST(RpcDispatcher, ReplacePutsAStandInInPlace)
{
    RpcDispatcher d;
    d.add(u"TNoticeRule.GetAll"_s, answering(1));
    d.replace(u"TNoticeRule.GetAll"_s, answering(2));
    EXPECT_EQ(answerOf(d, u"TNoticeRule.GetAll"_s), u"2"_s);
    d.replace(u"TNoticeRule.New"_s, answering(3));
    EXPECT_EQ(answerOf(d, u"TNoticeRule.New"_s), u"3"_s);
}

TEST(RpcDispatcher, WithoutCredentialsNobodyLogsIn)
{
    auto d = std::make_shared<RpcDispatcher>();
    EXPECT_FALSE(d->authenticate(QString(), QString()));
    EXPECT_FALSE(d->authenticate(u"admin"_s, QString()));
    RpcClient client(std::make_unique<RpcInProcessTransport>(d, QString(), QString()));
    EXPECT_THROW(client.open(), EAuthenticationError);

    d->setCredentials(u"admin"_s, u"s3cret"_s);
    EXPECT_TRUE(d->authenticate(u"admin"_s, u"s3cret"_s));
    EXPECT_FALSE(d->authenticate(u"admin"_s, QString()));
    EXPECT_FALSE(d->authenticate(QString(), u"s3cret"_s));
    EXPECT_FALSE(d->authenticate(u"Admin"_s, u"s3cret"_s));
}
