#include "FingerPrint.h"
#include "ICCard.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace visual_card_port_test {

// A pseudo-terminal pair: the printer opens the far end as its serial port, the test reads
// what arrives at the near end.
class PtyPair
{
public:
    PtyPair()
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master >= 0 && grantpt(m_master) == 0 && unlockpt(m_master) == 0)
            m_far = QString::fromLocal8Bit(ptsname(m_master));
    }
    ~PtyPair()
    {
        if (m_master >= 0)
            ::close(m_master);
    }
    QString far() const { return m_far; }
    // What arrived within the time, empty when nothing did.
    QByteArray read(int aMs = 2000)
    {
        QByteArray got;
        pollfd p{m_master, POLLIN, 0};
        while (::poll(&p, 1, got.isEmpty() ? aMs : 100) > 0 && (p.revents & POLLIN)) {
            char buffer[64];
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n <= 0)
                break;
            got.append(buffer, n);
        }
        return got;
    }
    // Whether the far end is still held open by someone: a write hangs up once it is not.
    bool farOpen()
    {
        pollfd p{m_master, POLLIN, 0};
        ::poll(&p, 1, 50);
        return !(p.revents & POLLHUP);
    }

private:
    int m_master = -1;
    QString m_far;
};

} // namespace visual_card_port_test

// The visual-card printer over a real port: type "6" keeps its port open between ejects and
// closes it with CloseVisualCardPort; type "4" opens it for each eject; other types have none.
TEST(VisualCardPortTest, EjectBytesArriveAndTypeSixClosesItsPort)
{
    visual_card_port_test::PtyPair pty;
    ASSERT_FALSE(pty.far().isEmpty());

    InstallVisualCardPort(u"6"_s, pty.far());
    EjectVisualCard();
    EXPECT_EQ(pty.read(), visualCardEjectCommand());
    EXPECT_TRUE(pty.farOpen());
    EjectVisualCard();
    EXPECT_EQ(pty.read(), visualCardEjectCommand());
    CloseVisualCardPort();
    EXPECT_FALSE(pty.farOpen());
    EjectVisualCard(); // opens it again
    EXPECT_EQ(pty.read(), visualCardEjectCommand());

    InstallVisualCardPort(u"4"_s, pty.far());
    EXPECT_FALSE(pty.farOpen()) << "installing again closed the old port";
    EjectVisualCard();
    EXPECT_EQ(pty.read(), visualCardEjectCommand());
    EXPECT_FALSE(pty.farOpen());

    InstallVisualCardPort(u"1"_s, pty.far());
    EjectVisualCard();
    EXPECT_TRUE(pty.read(200).isEmpty());
    InstallVisualCardPort(u"6"_s, u"/dev/kiv-no-such-port"_s);
    EjectVisualCard(); // a port that does not open is logged, nothing more
    SetVisualCardPrinter(nullptr);
}

// The fake's card kinds as the stock windows meet them.
TEST(VisualCardPortTest, FakeCardsOfEachKindAnswerAsTheirChipWould)
{
    FakeICCardReader card;
    card.kind = FakeICCardReader::Kind::M1;
    card.serial = u"A1B2C3D4"_s;
    card.data = u"member"_s;
    card.key = u"k"_s;
    QString text;
    EXPECT_TRUE(card.CheckCard());
    EXPECT_EQ(card.ShowCardSNR(), u"A1B2C3D4"_s);
    ASSERT_TRUE(card.WriteAsciiData(u"VIP001"_s));
    EXPECT_TRUE(card.ReadAsciiData(text));
    EXPECT_EQ(text, u"VIP001"_s);
    EXPECT_TRUE(card.ReadEncryptAsciiData(text, u"k"_s));
    EXPECT_EQ(text, u"member"_s) << "the plain write leaves the member data";

    card.kind = FakeICCardReader::Kind::IC;
    EXPECT_TRUE(card.ShowCardSNR().isEmpty());
    card.refusesWrites = true;
    EXPECT_FALSE(card.WriteAsciiData(u"VIP002"_s));
    card.kind = FakeICCardReader::Kind::ID;
    card.refusesWrites = false;
    EXPECT_FALSE(card.WriteAsciiData(u"VIP002"_s));
    card.present = false;
    EXPECT_FALSE(card.CheckCard());

    EXPECT_FALSE(ICCardReader().CheckCard());
    EXPECT_TRUE(ICCardReader().ShowCardSNR().isEmpty());
    EXPECT_FALSE(ICCardReader().WriteAsciiData(u"x"_s));
    EXPECT_EQ(GetFingerChineseName(0), u"左手小指"_s);
    EXPECT_EQ(GetFingerChineseName(4), u"左手拇指"_s);
    EXPECT_EQ(GetFingerChineseName(5), u"右手拇指"_s);
    EXPECT_EQ(GetFingerChineseName(9), u"右手小指"_s);
    EXPECT_TRUE(GetFingerChineseName(10).isEmpty());
}
