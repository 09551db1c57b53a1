#include "rpc/RpcScram.h"
#include "rpc/RpcValue.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

RpcScramKeys pencilKeys()
{
    return RpcScramKeys::derive(u"pencil"_s, QByteArray::fromBase64("W22ZaJ0SNY7soEsUEjb6gQ=="),
                                4096);
}

} // namespace

// The exchange of RFC 7677, section 3, message for message.
TEST(RpcScram, TheLoginOfThePublishedExample)
{
    RpcScramClient client(u"user"_s, u"pencil"_s, "rOprNGfwEbeRWgbNEkqO");
    RpcScramServer server(u"user"_s, pencilKeys(), "secret");
    const QByteArray first = client.clientFirst();
    EXPECT_EQ(first, "n,,n=user,r=rOprNGfwEbeRWgbNEkqO");
    EXPECT_EQ(server.start(first, "%hvYDpWUa2RaTCAfuxFIlj)hNlF$k0"), u"user"_s);
    const QByteArray challenge = server.serverFirst();
    EXPECT_EQ(challenge, "r=rOprNGfwEbeRWgbNEkqO%hvYDpWUa2RaTCAfuxFIlj)hNlF$k0,"
                         "s=W22ZaJ0SNY7soEsUEjb6gQ==,i=4096");
    const QByteArray final = client.clientFinal(challenge);
    EXPECT_EQ(final, "c=biws,r=rOprNGfwEbeRWgbNEkqO%hvYDpWUa2RaTCAfuxFIlj)hNlF$k0,"
                     "p=dHzbZapWIk4jUhN+Ute9ytag9zjfMHgsqmmiz7AndVQ=");
    const QByteArray signature = server.finish(final);
    EXPECT_EQ(signature, "v=6rriTRBi23WpRR/wtup+mMhUZUn/dB5nLTJRsjl95G4=");
    EXPECT_TRUE(client.verifyServerFinal(signature));
    // A challenge is answered once.
    EXPECT_TRUE(server.finish(final).isEmpty());
}

// What a server without the keys, a wrong password, another challenge or an
// unknown user gets.
TEST(RpcScram, OnlyTheRightPasswordAnsweringThisChallengeLogsIn)
{
    const auto login = [](const QString& user, const QString& password, const QString& known) {
        RpcScramClient client(user, password);
        RpcScramServer server(known, RpcScramKeys::derive(u"pa55,=测试"_s), "secret");
        EXPECT_EQ(server.start(client.clientFirst()), user);
        const QByteArray signature = server.finish(client.clientFinal(server.serverFirst()));
        return !signature.isEmpty() && client.verifyServerFinal(signature);
    };
    EXPECT_TRUE(login(u"kiv,=ds"_s, u"pa55,=测试"_s, u"kiv,=ds"_s));
    EXPECT_FALSE(login(u"kiv,=ds"_s, u"pa55,=测"_s, u"kiv,=ds"_s));
    EXPECT_FALSE(login(u"other"_s, u"pa55,=测试"_s, u"kiv,=ds"_s));

    // A proof made for one challenge does not answer another.
    RpcScramClient client(u"user"_s, u"pencil"_s);
    RpcScramServer first(u"user"_s, pencilKeys(), "secret");
    RpcScramServer second(u"user"_s, pencilKeys(), "secret");
    const QByteArray hello = client.clientFirst();
    first.start(hello);
    second.start(hello);
    const QByteArray proof = client.clientFinal(first.serverFirst());
    second.serverFirst();
    EXPECT_TRUE(second.finish(proof).isEmpty());
    // A server signature that was not made with the keys is refused.
    EXPECT_FALSE(client.verifyServerFinal("v=6rriTRBi23WpRR/wtup+mMhUZUn/dB5nLTJRsjl95G4="));

    // An unknown user is given the same salt on every try, so that the
    // challenge does not tell it from a known one.
    const auto saltOf = [](const QString& user) {
        RpcScramServer s(u"user"_s, pencilKeys(), "secret");
        RpcScramClient c(user, u"x"_s);
        s.start(c.clientFirst());
        return s.serverFirst().split(',').at(1);
    };
    EXPECT_EQ(saltOf(u"nobody"_s), saltOf(u"nobody"_s));
    EXPECT_NE(saltOf(u"nobody"_s), saltOf(u"user"_s));
}

TEST(RpcScram, AClientFirstMessageWeDoNotTakeIsRefused)
{
    const QByteArray cases[] = {
        "p=tls-unique,,n=user,r=abc", // channel binding
        "n,a=admin,n=user,r=abc",     // another identity
        "n,,r=abc",                   // no user
        "n,,n=user",                  // no nonce
        "n,,n=user,r=",               // an empty nonce
        "n,,n=us=41er,r=abc",         // a bad escape
        "",
    };
    for (const QByteArray& c : cases) {
        RpcScramServer server(u"user"_s, pencilKeys(), "secret");
        EXPECT_THROW(server.start(c), ERpcProtocolError) << c.constData();
    }
    RpcScramClient client(u"user"_s, u"pencil"_s, "abc");
    client.clientFirst();
    // A challenge that does not continue our nonce.
    EXPECT_THROW(client.clientFinal("r=xyz123,s=W22ZaJ0SNY7soEsUEjb6gQ==,i=4096"),
                 ERpcProtocolError);
    EXPECT_THROW(client.clientFinal("r=abc123,s=W22ZaJ0SNY7soEsUEjb6gQ==,i=0"), ERpcProtocolError);
}

// The keys are what the server keeps; the password checks against them.
TEST(RpcScram, KeysOfAPasswordCheckThatPasswordOnly)
{
    const RpcScramKeys keys = RpcScramKeys::derive(u"pa55-测试"_s);
    EXPECT_TRUE(keys.isValid());
    EXPECT_EQ(keys.salt.size(), 16);
    EXPECT_NE(RpcScramKeys::derive(u"pa55-测试"_s).salt, keys.salt);
    EXPECT_TRUE(RpcScram::matches(keys, u"pa55-测试"_s));
    EXPECT_FALSE(RpcScram::matches(keys, u"pa55-测"_s));
    EXPECT_FALSE(RpcScram::matches(RpcScramKeys{}, QString()));
}
