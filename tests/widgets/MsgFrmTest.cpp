/*
 * Tests the error message window and the rules that decide what an exception shows. The fixture
 * replaces the station's services, so the window reads its folder, tenant and shop from values the
 * tests control, and opened links or message boxes can be caught. The later tests need no window:
 * they pass class names and messages to the translation, then follow one error through the
 * application handler to the recorded text.
 */
#include "DateTime.h"
#include "Kiv.Exception.h"
#include "MessageBox.h"
#include "MsgFrm.h"
#include "Screenshot.h"
#include "WindowServices.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Points the station's folder at a temporary one and gives tenant and shop.
class MsgFormTest : public ::testing::Test
{
protected:
    // The services are callbacks, asked when the value is needed. This must run before a form is
    // built or a path is requested.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        services->programFolder = [this] { return dir.path(); };
        services->tenantCode = [] { return u"T01"_s; };
        services->shopId = [] { return u"001"_s; };
    }
    void writeSystemIni(const QByteArray& content)
    {
        // Opening for writing truncates the file, so a second call replaces the earlier content.
        // The file is closed and flushed when f goes out of scope.
        QFile f(dir.path() + u"/System.ini"_s);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // Declared before the services, so it is destroyed after them and the folder callback does not
    // outlive its directory.
    QTemporaryDir dir;
    TScopedWindowServices services;
};

} // namespace

TEST_F(MsgFormTest, ShowsTitleVersionWithTenantAndShopAndTheMessage)
{
    TMsgForm form;
    form.SetTitle(u"岚朔足浴管理系统"_s);
    form.SetVersion(u"3.1.0.25"_s);
    form.SetMsg(u"第一行\r\n第二行"_s);
    form.SetLastExceptionText(u"EDatabaseError (\"x\") at 保存"_s);
    form.show();
    QApplication::processEvents();
    saveScreenshot(form, u"msgform"_s);
    EXPECT_EQ(form.windowTitle(), u"岚朔温馨提示"_s);
    EXPECT_EQ(form.findChild<QLabel*>(u"lblTitle"_s)->text(), u"岚朔足浴管理系统"_s);
    // The label is composed: the version set by the caller, then tenant and shop from the
    // services.
    EXPECT_EQ(form.findChild<QLabel*>(u"lblVersion"_s)->text(), u"3.1.0.25 租户:T01 店号:001"_s);
    EXPECT_EQ(form.findChild<QPlainTextEdit*>(u"mmoMessage"_s)->toPlainText(),
              u"第一行\n第二行"_s);
    // isVisible() is true only inside a shown window, which is why the form is shown before this
    // check.
    EXPECT_TRUE(form.findChild<QToolButton*>(u"btnStackTrace"_s)->isVisible());

    // Installed just before the click, so the box is recorded and no modal dialog stops the run.
    RecordingMessageBox box;
    form.btnStackTraceClick();
    EXPECT_EQ(box.lastText(), u"EDatabaseError (\"x\") at 保存"_s);
}

TEST_F(MsgFormTest, WithoutLastExceptionTextNoStackTraceButtonAndCopyEndsWithLocation)
{
    TMsgForm form;
    form.SetTitle(u"标题甲"_s);
    form.SetVersion(u"1.0"_s);
    form.SetMsg(u"出错了"_s);
    // An empty text means there is nothing to show, so the button stays hidden although the form
    // itself is shown.
    form.SetLastExceptionText(QString());
    form.show();
    EXPECT_FALSE(form.findChild<QToolButton*>(u"btnStackTrace"_s)->isVisible());
    // Copies title, version line, message and location with CRLF endings; without a location the
    // last line ends at its colon.
    form.btnCopyClick();
    EXPECT_EQ(QApplication::clipboard()->text(),
              u"标题:标题甲\r\n版本:1.0 租户:T01 店号:001\r\n信息:出错了\r\n位置:"_s);
}

TEST_F(MsgFormTest, LinkComesFromSystemIniOrIsTheBuiltInOne)
{
    // No file exists yet. The next step adds one with the key in another section, and both fall
    // back to the built-in link.
    EXPECT_EQ(TMsgFormLogic::linkCaption(systemIniPath()), TMsgFormLogic::builtInLink());
    writeSystemIni("[Other]\r\nLink=x\r\n");
    EXPECT_EQ(TMsgFormLogic::linkCaption(systemIniPath()), TMsgFormLogic::builtInLink());
    writeSystemIni("[MsgForm]\r\nLink=<a href=\"https://help.example.org/\">help</a>\r\n");
    // Built after the file is written: the label already carries the configured link without the
    // form being shown.
    TMsgForm form;
    EXPECT_EQ(form.findChild<QLabel*>(u"llGoToHelp"_s)->text(),
              u"<a href=\"https://help.example.org/\">help</a>"_s);
}

TEST_F(MsgFormTest, OnlyWebAddressesAreOpened)
{
    QStringList opened;
    // Collects the links that would be opened, so nothing is launched.
    services->openUrl = [&](const QString& link) { opened.append(link); };
    TMsgForm form;
    // Only http and https with a host pass. The last entry has the right scheme but no host and is
    // refused as well.
    const QString links[] = {u"https://kb.example.org/a?b=1"_s, u"http://x.org"_s,
                             u"file:///etc/passwd"_s,          u"C:\\Windows\\calc.exe"_s,
                             u"javascript:alert(1)"_s,         u"smb://host/share"_s,
                             u"https://"_s};
    for (const QString& link : links)
        form.llGoToHelpLinkClick(link);
    EXPECT_EQ(opened, (QStringList{u"https://kb.example.org/a?b=1"_s, u"http://x.org"_s}));
}

TEST(KivException, TranslationRules)
{
    using A = TKivException::Action;
    // The action says whether a plain window, the friendly report or nothing appears. An empty
    // text with the friendly action means that no rule had a better wording.
    struct Case {
        QString className;
        QString message;
        A action;
        QString text;
    };
    // Some rules depend on the class and others on the message alone. A remote error loses its
    // prefix, the network rule ignores case, and the refused-connection rule wants the exact text,
    // so one trailing space sends it to the fallback.
    const Case cases[] = {
        {u"EKivException"_s, u"方法:X 异常类:E 异常信息:m"_s, A::MsgForm, u"方法:X 异常类:E 异常信息:m"_s},
        {u"ERpcServerError"_s, u"远程错误:主键冲突"_s, A::MsgForm, u"主键冲突"_s},
        {u"EConnPoolException"_s, u"连接服务器失败, 请检查设置和网络!"_s, A::MsgForm,
         u"连接服务器失败, 请检查设置和网络!"_s},
        {u"EConnPoolException"_s, u"配置文件不存在 System.ini, 连接失败"_s, A::Friendly, QString()},
        {u"ESocketError"_s, u"连接优雅地关闭."_s, A::Nothing, {}},
        {u"E"_s, u"连接不能为nil. 确保连接已打开."_s, A::Nothing, {}},
        {u"EConvertError"_s, u"'2024-13-01' 不是有效的日期"_s, A::Friendly, u"日期格式错误!"_s},
        {u"E"_s, u"unable to complete NETWORK request to host \"a\""_s, A::Nothing, {}},
        {u"E"_s, u"套接字错误 # 10061"_s, A::Nothing, {}},
        {u"E"_s, u"Execution of request terminated with unknown error"_s, A::Friendly,
         u"HTTP/REST 服务请求失败, 请检查是否正确配置相关参数!"_s},
        {u"E"_s, u"地址 0 访问冲突"_s, A::Friendly, u"非法的nil内存访问"_s},
        {u"E"_s, u"List index out of bounds (5)"_s, A::Friendly, u"List索引超限"_s},
        {u"E"_s, u"连接被拒绝."_s, A::Friendly, u"连接被拒绝."_s},
        {u"E"_s, u"连接被拒绝. "_s, A::Friendly, QString()},
        {u"EDatabaseError"_s, u"别的错误"_s, A::Friendly, QString()},
    };
    for (const Case& c : cases) {
        const TKivException::Translation t = TKivException::Translate(c.className, c.message);
        EXPECT_EQ(t.action, c.action) << c.message.toStdString();
        EXPECT_EQ(t.text, c.text) << c.message.toStdString();
    }
    EXPECT_EQ(TKivException::Translate(u"EKivException"_s, u"m"_s).location, u"代理类方法调用异常"_s);
}

TEST(KivException, InvalidDateShowsTheMessageWindowEndingInTheFriendlyText)
{
    // Fixes the time, which is the first line of the expected message.
    ScopedFixedClock clock(QDateTime(QDate(2026, 3, 1), QTime(9, 30, 5)));
    RecordingMsgForm shown;
    TKivException::ApplicationEventsException(u"EConvertError"_s, u"'abc' 不是有效的日期"_s);
    // Translates to nothing, so the count below stays at one.
    TKivException::ApplicationEventsException(u"ESocketError"_s, u"套接字错误"_s);
    ASSERT_EQ(shown.shown().size(), 1);
    EXPECT_EQ(shown.shown()[0].msg,
              u"时间:2026-03-01 09:30:05\r\n异常类名:EConvertError\r\n异常信息:'abc' 不是有效的日期"
              "\r\n信息:日期格式错误!"_s);
}

TEST(KivException, FriendlyErrorWithoutTextTakesTheLocation)
{
    // With no friendly text the last line repeats the location, so the report does not end empty.
    const auto withLocation =
        TKivException::BuildFriendlyError({}, u"E"_s, u"m"_s, u"E (\"m\") at 保存"_s);
    EXPECT_TRUE(withLocation.msg.endsWith(u"\r\n信息:E (\"m\") at 保存"_s));
    EXPECT_EQ(withLocation.location, u"E (\"m\") at 保存"_s);
    // With neither text nor location the last line stays blank, and the location field gets a
    // fixed sentence instead.
    const auto without = TKivException::BuildFriendlyError({}, u"E"_s, u"m"_s, {});
    EXPECT_TRUE(without.msg.endsWith(u"\r\n信息:"_s));
    EXPECT_EQ(without.location, u"无最近一次异常信息"_s);
}
