#include "DataBaseFile.h"
#include "AddressStation.h"
#include "Exception.h"
#include "FakeHttpServer.h"
#include "MessageBox.h"

#include <QStringList>

#include <QCoreApplication>

#include <chrono>
#include <deque>
#include <future>
#include <optional>

namespace {

QByteArray bodyPage(const char* aBodyText)
{
    return QByteArray("<html><body>") + aBodyText + "</body></html>";
}

// Answers the input boxes from a queue (cancelled once it is empty) and
// records each prompt.
class InputAnswers
{
public:
    InputAnswers()
    {
        m_previous = TDataBaseFile::SetInputQuery(
            [this](const QString& aCaption, const QString& aPrompt, QString& ioValue) {
                asked << aCaption + u'|' + aPrompt;
                if (m_answers.empty())
                    return false;
                const std::optional<QString> answer = m_answers.front();
                m_answers.pop_front();
                if (!answer)
                    return false;
                ioValue = *answer;
                return true;
            });
    }
    ~InputAnswers() { TDataBaseFile::SetInputQuery(m_previous); }

    void answerNext(const QString& aValue) { m_answers.push_back(aValue); }

    QStringList asked;

private:
    std::deque<std::optional<QString>> m_answers;
    TDataBaseFile::TInputQuery m_previous;
};

const QString ServerPrompt = u"岚朔软件|请输入服务端IP地址"_s;
const QString LocalPrompt = u"岚朔软件|请输入本地IP地址"_s;

} // namespace

class DataBaseFileTest : public AddressStation
{
protected:
    // A section with the given Type line (may be empty) and enciphered keys.
    QString section(const QString& aSign, const QString& aType, const QString& aPath,
                    const QString& aFile1 = QString(), const QString& aPath1 = QString())
    {
        return u"[%1]\r\n%2\r\nFile=192.168.1.20\r\nFile1=%3\r\nID=%4\r\nPWD=%5\r\nPath=%6\r\n"
               "Path1=%7\r\n"_s.arg(aSign, aType, aFile1, enc(u"c1"_s), enc(u"pw"_s), enc(aPath),
                                    enc(aPath1));
    }

    QString resolve(const QString& aSign, bool aPublish)
    {
        return TDataBaseFile().GetDataBaseFileName(iniFile(), aSign, aPublish);
    }
    QString resolveQuietly(const QString& aSign, bool aPublish, QString& oMessage)
    {
        return TDataBaseFile().GetDataBaseFileNameNoMsgbox(iniFile(), aSign, aPublish, oMessage);
    }

    FakeHttpServer m_http;
    RecordingMessageBox m_box;
    InputAnswers m_input;
};

TEST_F(DataBaseFileTest, FixedAddressMakesNoRequestAndNeedsNoCipherText)
{
    m_http.answer("/get.asp", bodyPage("10.0.0.5"));
    for (const QString& type : {QString(), u"Type=0"_s, u"Type=7"_s, u"Type=abc"_s}) {
        writeIni(section(u"DataBase"_s, type, m_http.base()));
        EXPECT_EQ(resolve(u"DataBase"_s, true), u"192.168.1.20"_s) << type.toStdString();
    }
    // Type 0 reads nothing enciphered, so a broken ID does not matter.
    writeIni(u"[HQ]\r\nType=0\r\nFile=hq.example\r\nID=not-cipher\r\n"_s);
    EXPECT_EQ(resolve(u"HQ"_s, false), u"hq.example"_s);
    EXPECT_TRUE(m_http.requests().isEmpty());
    EXPECT_TRUE(m_box.shown().isEmpty());
    EXPECT_TRUE(m_input.asked.isEmpty());
}

TEST_F(DataBaseFileTest, WebServiceLookUpGivesTheBodyWithTheSuffix)
{
    m_http.answer("/svc/get.asp", bodyPage("10.0.0.5"));
    writeIni(section(u"DataBase"_s, u"Type=1"_s, m_http.base(u"/svc"_s)));
    EXPECT_EQ(resolve(u"DataBase"_s, false), u"10.0.0.5"_s);
    ASSERT_EQ(m_http.requests().size(), 1);
    EXPECT_EQ(m_http.requests()[0].target, QByteArray("/svc/get.asp?ClientID=c1&Password=pw"));

    writeIni(section(u"HQ"_s, u"Type=1"_s, m_http.base(u"/svc"_s), u"/kiv"_s));
    QString message;
    EXPECT_EQ(resolveQuietly(u"HQ"_s, false, message), u"10.0.0.5/kiv"_s);
    EXPECT_EQ(message, QString());
    EXPECT_TRUE(m_box.shown().isEmpty());
    EXPECT_TRUE(m_input.asked.isEmpty());
}

TEST_F(DataBaseFileTest, WebServiceFailureAsksTheUserOrReportsQuietly)
{
    writeIni(section(u"DataBase"_s, u"Type=1"_s, FakeHttpServer::unreachable(), u"/kiv"_s));
    m_input.answerNext(u" 10.9.9.9 "_s);
    EXPECT_EQ(resolve(u"DataBase"_s, false), u"10.9.9.9/kiv"_s);
    ASSERT_EQ(m_box.shown().size(), 1);
    EXPECT_EQ(m_box.lastText(), TSetInternetForm::DownloadFailedText());
    EXPECT_EQ(m_input.asked, QStringList{ServerPrompt});

    // Cancelled: no address, and the suffix alone is none either.
    EXPECT_EQ(resolve(u"DataBase"_s, false), QString());

    // Quietly: the message comes back and nobody is asked.
    m_box.clear();
    m_input.asked.clear();
    QString message;
    EXPECT_EQ(resolveQuietly(u"DataBase"_s, false, message), QString());
    EXPECT_EQ(message, TSetInternetForm::DownloadFailedText());
    EXPECT_TRUE(m_box.shown().isEmpty());
    EXPECT_TRUE(m_input.asked.isEmpty());

    // A malformed answer is a failure of its own kind.
    m_http.answer("/get.asp", "<html><body>10.0.0.5</html>");
    writeIni(section(u"DataBase"_s, u"Type=1"_s, m_http.base()));
    EXPECT_EQ(resolveQuietly(u"DataBase"_s, false, message), QString());
    EXPECT_EQ(message, TSetInternetForm::BadAnswerText());
}

TEST_F(DataBaseFileTest, PublishingToTheWebServiceOnlyForDataBaseWhenAsked)
{
    m_http.answer("/update.asp", bodyPage("OK"));
    const struct
    {
        const char* sign;
        bool publish;
        int requests;
    } cases[] = {{"DataBase", true, 1}, {"DataBase", false, 0}, {"HQ", true, 0}, {"HQ", false, 0}};
    for (const auto& c : cases) {
        const QString sign = QString::fromLatin1(c.sign);
        writeIni(section(sign, u"Type=2"_s, m_http.base(), u"211"_s));
        const qsizetype before = m_http.requests().size();
        EXPECT_EQ(resolve(sign, c.publish), u"192.168.1.20"_s) << c.sign << c.publish;
        EXPECT_EQ(m_http.requests().size() - before, c.requests) << c.sign << c.publish;
    }
    EXPECT_EQ(m_http.requests()[0].target,
              QByteArray("/update.asp?ClientID=c1&Password=pw&File=%3A211"));

    // A failed publication still gives File.
    writeIni(section(u"DataBase"_s, u"Type=2"_s, FakeHttpServer::unreachable(), u"211"_s));
    QString message;
    EXPECT_EQ(resolveQuietly(u"DataBase"_s, true, message), u"192.168.1.20"_s);
    EXPECT_EQ(message, TSetInternetForm::DownloadFailedText());
    EXPECT_TRUE(m_box.shown().isEmpty());
}

TEST_F(DataBaseFileTest, PublishingToTheTransferDatabaseTakesThePublicAddress)
{
    createTransferTable();
    m_http.answer("/GetIP.asp", bodyPage("203.0.113.7"));
    writeIni(section(u"HQ"_s, u"Type=3"_s, m_http.base(), u"211"_s));
    EXPECT_EQ(resolve(u"HQ"_s, true), u"192.168.1.20"_s);
    EXPECT_EQ(recorded().first, u"10.1.1.1"_s);
    EXPECT_TRUE(m_http.requests().isEmpty());

    writeIni(section(u"DataBase"_s, u"Type=3"_s, m_http.base(), u"211"_s));
    EXPECT_EQ(resolve(u"DataBase"_s, true), u"192.168.1.20"_s);
    EXPECT_EQ(recorded().first, u"203.0.113.7:211"_s);
    EXPECT_FALSE(recorded().second.isNull());

    // The first service silent, the second answers.
    writeIni(section(u"DataBase"_s, u"Type=3"_s, FakeHttpServer::unreachable(), u"211"_s,
                     m_http.base()));
    m_http.answer("/GetIP.asp", bodyPage("203.0.113.8"));
    QString message;
    EXPECT_EQ(resolveQuietly(u"DataBase"_s, true, message), u"192.168.1.20"_s);
    EXPECT_EQ(message, QString());
    EXPECT_EQ(recorded().first, u"203.0.113.8:211"_s);
    EXPECT_TRUE(m_input.asked.isEmpty());
}

TEST_F(DataBaseFileTest, PublicAddressFromTheUserAndNothingRecordedWhenCancelled)
{
    createTransferTable();
    writeIni(section(u"DataBase"_s, u"Type=3"_s, FakeHttpServer::unreachable(), u"211"_s));
    m_input.answerNext(u"198.51.100.1"_s);
    EXPECT_EQ(resolve(u"DataBase"_s, true), u"192.168.1.20"_s);
    EXPECT_EQ(recorded().first, u"198.51.100.1:211"_s);
    EXPECT_EQ(m_input.asked, QStringList{LocalPrompt});
    // Path1 is not configured, so only Path's failure was shown.
    EXPECT_EQ(m_box.shown().size(), 1);

    // Cancelled: the last good address stays for the stations.
    EXPECT_EQ(resolve(u"DataBase"_s, true), u"192.168.1.20"_s);
    EXPECT_EQ(recorded().first, u"198.51.100.1:211"_s);

    // A transfer database that cannot be reached changes nothing either.
    writeIni(section(u"DataBase"_s, u"Type=3"_s, FakeHttpServer::unreachable(), u"211"_s),
             u"[Transfer]\r\nDriver=QNOSUCH\r\n"_s);
    m_input.answerNext(u"198.51.100.2"_s);
    EXPECT_EQ(resolve(u"DataBase"_s, true), u"192.168.1.20"_s);
}

TEST_F(DataBaseFileTest, TransferDatabaseLookUpFallsBackToTheUserThenToFile)
{
    createTransferTable(u"203.0.113.7"_s);
    writeIni(section(u"DataBase"_s, u"Type=4"_s, QString(), u"/kiv"_s));
    EXPECT_EQ(resolve(u"DataBase"_s, false), u"203.0.113.7/kiv"_s);
    EXPECT_TRUE(m_input.asked.isEmpty());

    // No row for the client: the user is asked; cancelled gives File.
    writeIni(u"[DataBase]\r\nType=4\r\nFile=192.168.1.20\r\nID=%1\r\nPWD=%2\r\n"_s.arg(
        enc(u"c2"_s), enc(u"pw"_s)));
    EXPECT_EQ(resolve(u"DataBase"_s, false), u"192.168.1.20"_s);
    EXPECT_EQ(m_input.asked, QStringList{ServerPrompt});
    m_input.answerNext(u"10.2.2.2"_s);
    EXPECT_EQ(resolve(u"DataBase"_s, false), u"10.2.2.2"_s);

    // With a suffix, a cancelled box still gives File, not the suffix alone.
    writeIni(section(u"DataBase"_s, u"Type=4"_s, QString(), u"/kiv"_s),
             u"[Transfer]\r\nDriver=QNOSUCH\r\n"_s);
    QString message;
    EXPECT_EQ(resolveQuietly(u"DataBase"_s, false, message), u"192.168.1.20"_s);
    EXPECT_EQ(message, QString());
    EXPECT_TRUE(m_box.shown().isEmpty());
}

TEST_F(DataBaseFileTest, TransferDatabaseAnswerThatIsNoAddressIsNotTaken)
{
    createTransferTable(u"..\\x; del *.*"_s);
    writeIni(section(u"DataBase"_s, u"Type=4"_s, QString()));
    EXPECT_EQ(resolve(u"DataBase"_s, false), u"192.168.1.20"_s);
    EXPECT_EQ(m_input.asked, QStringList{ServerPrompt});
}

TEST_F(DataBaseFileTest, KeyThatIsNotCipherTextRaisesTheCiphersError)
{
    writeIni(u"[DataBase]\r\nType=1\r\nFile=192.168.1.20\r\nID=xyz\r\n"_s);
    EXPECT_THROW(resolve(u"DataBase"_s, false), Exception);
    EXPECT_TRUE(m_http.requests().isEmpty());
}

TEST_F(DataBaseFileTest, CanConnectServerByTypeAndTransferSettings)
{
    m_http.answer("/GetIP.asp", bodyPage("203.0.113.7"));
    const QString noTransfer = u"[Transfer]\r\n"_s;
    const struct
    {
        const char* name;
        QString type;
        QString path;
        bool transfer;
        bool expected;
        int requests;
    } cases[] = {
        {"no type, no transfer server", QString(), m_http.base(), false, false, 0},
        {"type 0", u"Type=0"_s, m_http.base(), false, true, 0},
        {"type 2", u"Type=2"_s, m_http.base(), false, true, 0},
        {"type 3", u"Type=3"_s, m_http.base(), false, true, 0},
        {"type 1 without transfer server", u"Type=1"_s, m_http.base(), false, false, 0},
        {"type 4 answering", u"Type=4"_s, m_http.base(), true, true, 1},
        {"no type answering", QString(), m_http.base(), true, true, 1},
        {"type 1 without path", u"Type=1"_s, QString(), true, false, 0},
    };
    for (const auto& c : cases) {
        writeIni(section(u"HQ"_s, c.type, c.path), c.transfer ? QString() : noTransfer);
        const qsizetype before = m_http.requests().size();
        EXPECT_EQ(TDataBaseFile().GetCanConnectServer(iniFile(), u"HQ"_s), c.expected) << c.name;
        EXPECT_EQ(m_http.requests().size() - before, c.requests) << c.name;
    }

    writeIni(section(u"HQ"_s, u"Type=4"_s, FakeHttpServer::unreachable()));
    QString message;
    EXPECT_FALSE(TDataBaseFile().GetCanConnectServerNoMsgbox(iniFile(), u"HQ"_s, message));
    EXPECT_EQ(message, TSetInternetForm::DownloadFailedText());
    EXPECT_TRUE(m_box.shown().isEmpty());
}

TEST_F(DataBaseFileTest, LocalInternetIPIsEmptyWithoutPathOrOnFailure)
{
    m_http.answer("/GetIP.asp", bodyPage("203.0.113.7"));
    writeIni(section(u"DataBase"_s, u"Type=2"_s, m_http.base()));
    EXPECT_EQ(TDataBaseFile().GetLocalInternetIP(iniFile(), u"DataBase"_s), u"203.0.113.7"_s);

    writeIni(section(u"DataBase"_s, u"Type=2"_s, QString()));
    EXPECT_EQ(TDataBaseFile().GetLocalInternetIP(iniFile(), u"DataBase"_s), QString());
    EXPECT_EQ(m_http.requests().size(), 1);

    writeIni(u"[DataBase]\r\nPath=not-cipher\r\n"_s);
    EXPECT_EQ(TDataBaseFile().GetLocalInternetIP(iniFile(), u"DataBase"_s), QString());

    m_http.answer("/GetIP.asp", "<html>");
    writeIni(section(u"DataBase"_s, u"Type=2"_s, m_http.base()));
    QString message;
    EXPECT_EQ(TDataBaseFile().GetLocalInternetIPNoMsgbox(iniFile(), u"DataBase"_s, message),
              QString());
    EXPECT_EQ(message, TSetInternetForm::BadAnswerText());
    EXPECT_TRUE(m_box.shown().isEmpty());
}

TEST_F(DataBaseFileTest, TransferInfoIsDeciphered)
{
    writeIni(QString(),
             u"[Transfer]\r\nDBS=%1\r\nUser=%2\r\nPWD=%3\r\nSERVER=%4\r\n"_s.arg(
                 enc(u"Transfer"_s), enc(u"sa"_s), enc(u"密码1"_s), enc(u"db.example"_s)));
    QString dbs, user, pwd, server;
    TDataBaseFile().GetTransferDataBaseInfo(iniFile(), dbs, user, pwd, server);
    EXPECT_EQ(QStringList({dbs, user, pwd, server}),
              QStringList({u"Transfer"_s, u"sa"_s, u"密码1"_s, u"db.example"_s}));
}

TEST_F(DataBaseFileTest, InstalledResolverServesEveryStationInfo)
{
    m_http.answer("/get.asp", bodyPage("10.0.0.5"));
    writeIni(section(u"DataBase"_s, u"Type=1"_s, m_http.base()) + u"\r\n"_s +
             section(u"HQ"_s, u"Type=1"_s, m_http.base(), u"/hq"_s));
    TDataBaseFile::Install();
    const TKivAppInfo info(m_dir.path());
    info.SetDataBaseFileName(false);
    info.SetHQDataBaseFileName();
    EXPECT_EQ(TKivAppInfo(m_dir.path()).DataBaseFile(), u"10.0.0.5"_s);
    EXPECT_EQ(info.HQDataBaseFile(), u"10.0.0.5/hq"_s);
    TKivAppInfo::SetDataBaseFileResolver(nullptr);
}

TEST_F(DataBaseFileTest, LookUpsRunOnWorkerThreadsEachWithItsOwnAnswer)
{
    FakeHttpServer other;
    m_http.answer("/get.asp", bodyPage("10.0.0.5"));
    other.answer("/get.asp", bodyPage("10.0.0.6"));
    createTransferTable(u"203.0.113.7"_s);
    writeIni(section(u"DataBase"_s, u"Type=1"_s, m_http.base()) + u"\r\n"_s +
             section(u"HQ"_s, u"Type=1"_s, other.base()) + u"\r\n"_s +
             section(u"Shop"_s, u"Type=4"_s, QString()));
    TDataBaseFile resolver; // one instance serves every thread
    auto lookUp = [this, &resolver](const QString& aSign) {
        return std::async(std::launch::async, [this, &resolver, aSign] {
            QString message;
            return resolver.GetDataBaseFileNameNoMsgbox(iniFile(), aSign, false, message);
        });
    };
    std::future<QString> results[] = {lookUp(u"DataBase"_s), lookUp(u"HQ"_s), lookUp(u"Shop"_s),
                                      lookUp(u"DataBase"_s), lookUp(u"HQ"_s)};
    // The fake services answer on this thread.
    for (auto& r : results) {
        while (r.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
            QCoreApplication::processEvents();
    }
    EXPECT_EQ(results[0].get(), u"10.0.0.5"_s);
    EXPECT_EQ(results[1].get(), u"10.0.0.6"_s);
    EXPECT_EQ(results[2].get(), u"203.0.113.7"_s);
    EXPECT_EQ(results[3].get(), u"10.0.0.5"_s);
    EXPECT_EQ(results[4].get(), u"10.0.0.6"_s);
}
