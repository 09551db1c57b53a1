/*
 * Checks how the form asks a web service for an internet address, publishes one and downloads a
 * file, with FakeHttpServer playing the service. Each test cans answers by path, calls the form,
 * then compares the result, the message and the recorded requests. The NoMsgbox methods hand their
 * error back in a text, while the plain ones show it in a box, which RecordingMessageBox catches.
 * An address with an empty message counts as success, even when the address itself is empty.
 */
#include "SetInternetFrm.h"
#include "FakeHttpServer.h"
#include "MessageBox.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// The title holds text of its own, so an answer matches only if the form reads the body element
// and not the whole page.
QByteArray page(const char* aBodyText)
{
    return QByteArray("<html><head><title>IP</title></head><body>") + aBodyText + "</body></html>";
}

} // namespace

TEST(SetInternetForm, ServerAddressSendsEncodedCredentialsAndTheServiceHeaders)
{
    FakeHttpServer http;
    http.answer("/svc/get.asp", page("10.0.0.5"));
    TSetInternetForm form;
    // The old text must be gone after a success, so callers can take an empty message as no error.
    QString message = u"stale"_s;
    EXPECT_EQ(form.GetInternetIPNoMsgbox(u"店01"_s, u"p&w=+ 1#"_s, http.base(u"/svc"_s), message),
              u"10.0.0.5"_s);
    EXPECT_EQ(message, QString());
    EXPECT_EQ(form.lblAwoke(), QString());

    // An assertion that stops the test, since the lines below index the first request.
    ASSERT_EQ(http.requests().size(), 1);
    // "&", "=", "+" and "#" stay inside the password instead of splitting it.
    EXPECT_EQ(http.requests()[0].target,
              QByteArray("/svc/get.asp?ClientID=%E5%BA%9701&Password=p%26w%3D%2B%201%23"));
    // Lower-cased because header names may come in any case. The leading line break in each
    // pattern ties it to the start of a header line.
    const QByteArray head = http.requests()[0].head.toLower();
    EXPECT_TRUE(head.contains("\r\naccept: text/html, */*")) << head.constData();
    EXPECT_TRUE(head.contains("\r\nuser-agent: mozilla/3.0 (compatible; indy library)"));
    EXPECT_TRUE(head.contains("\r\ncontent-type: text/html"));
}

TEST(SetInternetForm, AnswersGiveTheBodyTextOrTheSystemsError)
{
    const QString bad = TSetInternetForm::BadAnswerText();
    const QString failed = TSetInternetForm::DownloadFailedText();
    // Each row pairs an answer with the address and message it must give. An empty body is a valid
    // answer without an address, a missing body element is a bad one, and status 500 fails
    // although its page holds a good address.
    const struct
    {
        const char* name;
        int status;
        QByteArray body;
        QString address;
        QString message;
    } cases[] = {
        {"plain page", 200, "<html><body>10.0.0.5</body></html>", u"10.0.0.5"_s, {}},
        {"xhtml with namespace",
         200,
         "<?xml version=\"1.0\"?><html xmlns=\"http://www.w3.org/1999/xhtml\"><head/>"
         "<body>\r\n  203.0.113.7 \r\n</body></html>",
         u"203.0.113.7"_s,
         {}},
        {"declared gb2312",
         200,
         "<?xml version=\"1.0\" encoding=\"gb2312\"?><html><body>10.0.0.6</body></html>",
         u"10.0.0.6"_s,
         {}},
        {"host with port", 200, page("kiv.example.cn:211"), u"kiv.example.cn:211"_s, {}},
        {"empty body: nothing known", 200, page(""), QString(), {}},
        {"not well-formed", 200, "<html><body>10.0.0.5</html>", QString(), bad},
        {"not xml", 200, "10.0.0.5", QString(), bad},
        {"empty answer", 200, "", QString(), bad},
        {"no body", 200, "<html><head/></html>", QString(), bad},
        {"other root", 200, "<page><body>10.0.0.5</body></page>", QString(), bad},
        {"a path, not an address", 200, page("..\\..\\Windows\\a.exe"), QString(), bad},
        {"a command, not an address", 200, page("1.2.3.4; rm -rf /"), QString(), bad},
        {"server error", 500, page("10.0.0.5"), QString(), failed},
        {"too long", 200, QByteArray(TSetInternetForm::MaxAnswerBytes + 10, 'x'), QString(), bad},
    };
    for (const auto& c : cases) {
        // A fresh server for each row keeps the request count at one; a second request, such as a
        // retry, would fail the check below.
        FakeHttpServer http;
        http.answer("/GetIP.asp", {c.status, c.body});
        TSetInternetForm form;
        QString message;
        EXPECT_EQ(form.GetLocalInternetIPNoMsgbox(http.base(), message), c.address) << c.name;
        EXPECT_EQ(message, c.message) << c.name;
        EXPECT_EQ(http.requests().size(), 1) << c.name;
    }
}

TEST(SetInternetForm, UnreachableOrSilentServiceFailsWithTheNetworkMessage)
{
    RecordingMessageBox box;
    TSetInternetForm form;
    // Nothing listens at this address, so the connection itself fails, and the plain variant
    // reports it in a box.
    EXPECT_EQ(form.GetInternetIP(u"c1"_s, u"pw"_s, FakeHttpServer::unreachable()), QString());
    ASSERT_EQ(box.shown().size(), 1);
    EXPECT_TRUE(box.lastText().startsWith(u"网络出错,下载失败。请检查您的电脑是否能正常上网"_s));
    EXPECT_EQ(box.shown()[0].flags, MB::ICONINFORMATION);

    FakeHttpServer http;
    // The server takes this request and stays silent, so the call can end only because the form
    // gives up waiting.
    http.answer("/GetIP.asp", {200, {}, true});
    TSetInternetForm impatient(300);
    QString message;
    EXPECT_EQ(impatient.GetLocalInternetIPNoMsgbox(http.base(), message), QString());
    EXPECT_EQ(message, TSetInternetForm::DownloadFailedText());
    EXPECT_EQ(impatient.lblAwoke(), QString());
    EXPECT_EQ(box.shown().size(), 1); // the NoMsgbox variant shows nothing
}

TEST(SetInternetForm, AddressesThatAreNoWebAddressAreAParameterError)
{
    RecordingMessageBox box;
    TSetInternetForm form;
    // Empty, blank, a wrong scheme, and no scheme at all: each is refused with the parameter
    // message, not the network one.
    for (const QString& path :
         {u""_s, u"   "_s, u"ftp://127.0.0.1"_s, u"file:///etc"_s, u"127.0.0.1/svc"_s}) {
        QString message;
        EXPECT_EQ(form.GetInternetIPNoMsgbox(u"c1"_s, u"pw"_s, path, message), QString())
            << path.toStdString();
        EXPECT_EQ(message, u"参数出错,请检查!"_s) << path.toStdString();
    }
    EXPECT_FALSE(form.SetInternetIP(u"c1"_s, u"pw"_s, QString(), u":211"_s));
    EXPECT_EQ(box.lastText(), u"参数出错,请检查!"_s);
    // Only the SetInternetIP call above has shown a box; the five refusals in the loop went to the
    // message text.
    EXPECT_EQ(box.shown().size(), 1);

    QTemporaryDir dir;
    EXPECT_FALSE(form.GetHttpFile(dir.filePath(u"a.xml"_s), u"  "_s));
    EXPECT_EQ(box.shown().size(), 2);
    // The refusal must come before the target file is created, so no empty file stays behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(u"a.xml"_s)));
}

TEST(SetInternetForm, PublishingSendsTheFileValueAndFailsOnARefusal)
{
    FakeHttpServer http;
    http.answer("/update.asp", page("OK"));
    TSetInternetForm form;
    QString message;
    EXPECT_TRUE(form.SetInternetIPNoMsgbox(u"c1"_s, u"pw"_s, http.base(), u":211"_s, message));
    EXPECT_EQ(message, QString());
    ASSERT_EQ(http.requests().size(), 1);
    // The colon of the port text arrives as %3A, so ":211" is sent as "%3A211".
    EXPECT_EQ(http.requests()[0].target,
              QByteArray("/update.asp?ClientID=c1&Password=pw&File=%3A211"));

    // A page the service does not have is no publication.
    EXPECT_FALSE(
        form.SetInternetIPNoMsgbox(u"c1"_s, u"pw"_s, http.base(u"/none"_s), u":211"_s, message));
    // The second base leads to a path with no canned answer, which the fake server answers with
    // 404.
    EXPECT_EQ(message, TSetInternetForm::DownloadFailedText());
}

TEST(SetInternetForm, DownloadSavesTheAnswerToTheGivenFile)
{
    FakeHttpServer http;
    http.answer("/a.xml", page("10.0.0.5"));
    QTemporaryDir dir;
    const QString file = dir.filePath(u"a.xml"_s);
    TSetInternetForm form;
    QString message;
    ASSERT_TRUE(form.GetHttpFileNoMsgbox(file, http.base(u"/a.xml"_s), message));
    EXPECT_EQ(message, QString());
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The file holds the page byte for byte, markup included; a download does not pick out the
    // body text.
    EXPECT_EQ(saved.readAll(), page("10.0.0.5"));

    EXPECT_FALSE(
        form.GetHttpFileNoMsgbox(dir.filePath(u"b.xml"_s), http.base(u"/b.xml"_s), message));
    EXPECT_EQ(message, TSetInternetForm::DownloadFailedText());
    // The 404 answer has a page of its own, which must not end up saved as if it were the file.
    EXPECT_FALSE(QFile::exists(dir.filePath(u"b.xml"_s)));
}
