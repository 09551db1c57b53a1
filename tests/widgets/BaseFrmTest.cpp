/*
 * Tests the base form and the small windows and helpers used beside it: closing rules, background
 * tasks with their error display, captions, Enter handling, the connection, waiting and alert
 * windows, and pictures. Pure decisions are checked through static logic functions, then again on
 * live forms. Task results reach a form through the event loop, so the tests pump events with
 * spinUntil until BaseTask() is null before they look at the outcome. Several tests set global
 * parameters or install a log writer and put them back at the end, because later tests run in the
 * same process.
 */
#include "BaseFrm.h"
#include "DataWatingFrm.h"
#include "DateTime.h"
#include "Exception.h"
#include "Kiv.Exception.h"
#include "Kiv.Logger.h"
#include "Kiv.Message.Alert.h"
#include "MsgFrm.h"
#include "OKCANCL2.h"
#include "ParameterRecord.h"
#include "PictureResource.h"
#include "Screenshot.h"
#include "WindowServices.h"
#include "rpc/RpcClient.h"
#include "rpc/RpcDispatcher.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Q_OBJECT gives the meta-object this class's own name instead of the base's. The close guard lets
// a window of this name close even when busy.
class TRoomStateForm : public TBaseForm
{
    Q_OBJECT
};

// A window that records its task messages, as derived windows process them.
class TLoadForm : public TBaseForm
{
    Q_OBJECT
public:
    QList<int> ids;

protected:
    void OmniEventMonitorTaskMessage(const TBackgroundTask& t, int id, const QVariant& v) override
    {
        // The base handling runs first and is kept. The ids are then stored in order of arrival,
        // which the task test compares with the order of posting.
        TBaseForm::OmniEventMonitorTaskMessage(t, id, v);
        ids.append(id);
    }
};

// Pumps this thread's events until the condition holds; a plain sleep would keep queued calls and
// timers from being delivered. It gives up silently after 2000 rounds of at least 1 ms, roughly
// two seconds, so the caller's next checks have to reveal a timeout.
void spinUntil(const std::function<bool()>& done)
{
    for (int i = 0; i < 2000 && !done(); ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
}

} // namespace

TEST(BaseFormLogic, CloseGuard)
{
    using D = TBaseFormLogic::CloseDecision;
    struct Case {
        bool force;
        const char16_t* cls;
        bool busy;
        const char16_t* name;
        bool task;
        D expected;
    };
    // The rows show the precedence. Force closes despite busy and task, and so does the room state
    // class. The background service form is excused from the busy check only: with a task it still
    // gets RefuseTask. Any other form is refused for being busy or for having a task, and closes
    // when neither holds.
    const Case cases[] = {
        {true, u"TMemberForm", true, u"", true, D::Close},
        {false, u"TRoomStateForm", true, u"", true, D::Close},
        {false, u"TRoomStateWithFilterForm", true, u"", false, D::Close},
        {false, u"TMemberForm", true, u"MemberForm", false, D::RefuseBusy},
        {false, u"TBackgroundServiceForm", true, u"BackgroundServiceForm", false, D::Close},
        {false, u"TBackgroundServiceForm", true, u"BackgroundServiceForm", true, D::RefuseTask},
        {false, u"TMemberForm", false, u"", true, D::RefuseTask},
        {false, u"TMemberForm", false, u"", false, D::Close},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TBaseFormLogic::closeQuery(c.force, QString::fromUtf16(c.cls), c.busy,
                                             QString::fromUtf16(c.name), c.task),
                  c.expected)
            << QString::fromUtf16(c.cls).toStdString();
}

TEST(BaseFormLogic, TaskErrorDisplay)
{
    // Freezes the time, as it is part of the message text compared below.
    ScopedFixedClock clock(QDateTime(QDate(2026, 3, 1), QTime(8, 0, 0)));
    // A JSON payload after the prefix is taken apart: mn becomes the method line, oem the
    // information line and st the server stack. The third input, the local location, is dropped in
    // this case.
    const auto remote = TBaseFormLogic::taskErrorDisplay(
        {u"ERpcServerError"_s,
         u"Remote error: {\"mn\":\"TMemberRule.Save\",\"oem\":\"主键冲突\",\"st\":\"at Save line 3\"}"_s,
         u"local"_s});
    EXPECT_EQ(remote.msg, u"时间:2026-03-01 08:00:00\r\n异常方法:TMemberRule.Save\r\n信息:主键冲突"_s);
    // The server's stack trace goes to the log only.
    EXPECT_EQ(remote.location, QString());
    EXPECT_EQ(remote.serverStackTrace, u"at Save line 3"_s);

    // Without a payload only the prefix 远程错误: is cut off and the rest is the whole message, with
    // no time line. The empty location is replaced by a fixed text.
    const auto bare = TBaseFormLogic::taskErrorDisplay(
        {u"ERpcServerError"_s, u"远程错误:数据库已断开"_s, QString()});
    EXPECT_EQ(bare.msg, u"数据库已断开"_s);
    EXPECT_EQ(bare.location, u"无最近一次异常信息"_s);

    // Any other class name keeps its location and gets a message with time, class and text, which
    // here ends in a line break.
    const auto other = TBaseFormLogic::taskErrorDisplay({u"EDatabaseError"_s, u"坏"_s, u"L"_s});
    EXPECT_EQ(other.msg, u"时间:2026-03-01 08:00:00\r\n异常类名:EDatabaseError\r\n异常信息:坏\r\n"_s);
    EXPECT_EQ(other.location, u"L"_s);
}

TEST(BaseForm, TakesTheDayTimesAtCreation)
{
    gSystemParameter.BusinessStartTime = u"08:00"_s;
    gSystemParameter.BusinessEndTime = u"02:00"_s;
    gShopWorkerQueueParameter.IsUserWorkerQueueTime = false;
    {
        TBaseForm form;
        // With the worker queue switch off, the queue start falls back to the business start,
        // 08:00.
        EXPECT_EQ(form.WorkerQueueStartTime(), u"08:00"_s);
        EXPECT_EQ(form.BusinessEndTime(), u"02:00"_s);
        EXPECT_EQ(form.windowTitle(), u"BaseForm"_s);
        EXPECT_EQ(form.OriginCaption(), u"BaseForm"_s);
    }
    gShopWorkerQueueParameter.IsUserWorkerQueueTime = true;
    gShopWorkerQueueParameter.WorkerQueueStartTime = u"10:00"_s;
    gShopWorkerQueueParameter.WorkerQueueEndTime = u"23:00"_s;
    // A second form is needed because the times are read at construction. The queue now has its
    // own 10:00 to 23:00, while the business start stays 08:00.
    TBaseForm form;
    EXPECT_EQ(form.WorkerQueueStartTime(), u"10:00"_s);
    EXPECT_EQ(form.WorkerQueueEndTime(), u"23:00"_s);
    EXPECT_EQ(form.BusinessStartTime(), u"08:00"_s);
    // Restores the defaults, since these globals outlive the test.
    gSystemParameter = TSystemParameter();
    gShopWorkerQueueParameter = TShopWorkerQueueParameter();
}

TEST(BaseForm, BusyWindowRefusesToCloseWithACaptionNoteThenClosesAfterTheTask)
{
    TBaseForm form;
    form.setWindowTitle(u"会员管理"_s);
    form.SetOriginCaption(u"会员管理"_s);
    form.show();
    form.SetIsBusy(true);
    // close() returns false when the form turns the close event down; the note added to the
    // caption is then the visible sign of it.
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), u"会员管理 -- 当前正在忙碌, 请稍后再关闭窗口!"_s);
    // Escape is another way to dismiss a dialog and must meet the same refusal.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    form.SetIsBusy(false);
    EXPECT_TRUE(form.close());

    // The two ways past the busy check: a window class that is exempt, and the force flag on an
    // ordinary form.
    TRoomStateForm board;
    board.show();
    board.SetIsBusy(true);
    EXPECT_TRUE(board.close());

    TBaseForm shuttingDown;
    shuttingDown.show();
    shuttingDown.SetIsBusy(true);
    shuttingDown.SetForceClose(true);
    EXPECT_TRUE(shuttingDown.close());
}

TEST(BaseForm, TaskRunsThenItsEndClearsBusyAndShowsTheErrorWhenAsked)
{
    RecordingMsgForm shown;
    // Plants an unrelated error as the last one logged, so that the location check below would
    // fail if the text were taken from the log.
    TKivLogger::LogException(EConvertError(u"更早的无关错误"_s), u"别处"_s);
    TLoadForm form;
    form.SetIsShowTaskError(true);
    form.RunBaseTask(u"LoadDataSource"_s, {{u"aShopID"_s, u"001"_s}}, [](TTaskContext& ctx) {
        // Both posts precede the throw, and both must still reach the form: ids ends as 1, 2
        // although the task fails.
        ctx.post(1, ctx.param(u"aShopID"_s));
        ctx.post(2);
        throw EDatabaseError(u"查询失败"_s);
    });
    // The waiting window exists as soon as RunBaseTask returns. It is gone again once the task's
    // end has been handled.
    EXPECT_NE(dataWaitingForm(), nullptr);
    spinUntil([&] { return form.BaseTask().isNull(); });
    EXPECT_EQ(form.ids, (QList<int>{1, 2}));
    EXPECT_FALSE(form.IsBusy());
    EXPECT_EQ(dataWaitingForm(), nullptr);
    ASSERT_EQ(shown.shown().size(), 1);
    EXPECT_TRUE(shown.shown()[0].msg.contains(u"异常信息:查询失败"_s));
    // The location is where the task's own error was raised, whatever was logged last.
    const QString location = shown.shown()[0].exceptionText;
    EXPECT_TRUE(location.startsWith(u"EDatabaseError (\"查询失败\") at "_s)) << qPrintable(location);
    EXPECT_TRUE(location.contains(u"BaseFrmTest.cpp:"_s)) << qPrintable(location);

    // Not asked to show: the error is only logged.
    TLoadForm quiet;
    // IsShowTaskError is left at its default here, so the count of shown messages stays at one.
    quiet.RunBaseTask(u"Load"_s, {}, [](TTaskContext&) { throw EDatabaseError(u"x"_s); });
    spinUntil([&] { return quiet.BaseTask().isNull(); });
    EXPECT_EQ(shown.shown().size(), 1);
}

// Server failures as they really arrive: raised by the server's handler, carried by the RPC
// layer (in process, same encoding as the wire) into a window's task.
TEST(BaseForm, ServerFailureOfATaskShowsTheMessageAndLogsTheServerStack)
{
    ScopedFixedClock clock(QDateTime(QDate(2026, 3, 1), QTime(8, 0, 0)));
    QTemporaryDir dir;
    // The log goes into the temporary folder, and the custom writer below collects its lines in a
    // list for the checks.
    TKivLogger::InitSynLog(dir.filePath(u"log"_s), dir.path());
    QStringList logged;
    TKivLogger::SetCustomWriter([&](const QString& line) { logged << line; });

    auto dispatcher = std::make_shared<RpcDispatcher>();
    dispatcher->setCredentials(u"u"_s, u"p"_s);
    // A plain handler error: the client side shows just its text, 主键冲突, without time or method.
    dispatcher->add(u"TMemberRule.Save"_s, [](RpcSession&, const RpcParams&, RpcParams&) {
        throw EDatabaseError(u"主键冲突"_s);
    });
    // The handler's error text is itself a remote error with a payload, as when a server passes on
    // another's failure. Its inner fields, not the outer text, make up the message shown.
    dispatcher->add(u"TMemberRule.Load"_s, [](RpcSession&, const RpcParams&, RpcParams&) {
        throw EDatabaseError(
            u"Remote error: {\"mn\":\"TMemberRule.Load\",\"oem\":\"读取失败\",\"st\":\"at Load line 9\"}"_s);
    });
    RpcClient client(std::make_unique<RpcInProcessTransport>(dispatcher, u"u"_s, u"p"_s));
    client.open();

    RecordingMsgForm shown;
    TBaseForm form;
    form.SetIsShowTaskError(true);
    for (const QString& method : {u"TMemberRule.Save"_s, u"TMemberRule.Load"_s}) {
        form.RunBaseTask(u"Save"_s, {}, [&](TTaskContext&) { client.invoke(method); });
        // Each task is waited out before the next one starts, so the form has one task at a time
        // and the messages appear in the order of the methods.
        spinUntil([&] { return form.BaseTask().isNull(); });
    }
    ASSERT_EQ(shown.shown().size(), 2);
    EXPECT_EQ(shown.shown()[0].msg, u"主键冲突"_s);
    EXPECT_EQ(shown.shown()[1].msg, u"时间:2026-03-01 08:00:00\r\n异常方法:TMemberRule.Load\r\n信息:读取失败"_s);
    EXPECT_FALSE(shown.shown()[1].exceptionText.contains(u"at Load line 9"_s));
    EXPECT_TRUE(logged.filter(u"服务端堆栈:at Load line 9"_s).size() == 1) << logged.join(u'\n').toStdString();

    // The same failure reaching the event loop: the message window, the stack in the log.
    logged.clear();
    try {
        client.invoke(u"TMemberRule.Load"_s);
    } catch (const std::exception& e) {
        TKivException::ApplicationEventsException(e);
    }
    ASSERT_EQ(shown.shown().size(), 3);
    EXPECT_EQ(shown.shown()[2].msg, shown.shown()[1].msg);
    EXPECT_EQ(shown.shown()[2].exceptionText, u"代理类方法调用异常"_s);
    EXPECT_EQ(logged.filter(u"服务端堆栈:at Load line 9"_s).size(), 1);
    // The writer holds the local list by reference, so it has to be removed before the list goes.
    // The log is closed while its folder still exists, because the folder is deleted at the end of
    // the test.
    TKivLogger::SetCustomWriter({});
    TKivLogger::CloseSynLog();
}

TEST(BaseForm, WindowWithAnUnclearedTaskRefusesToCloseSilently)
{
    // Declared before the form so that it outlives it. The task body blocks on it, which makes
    // sure the task is still there when close() is tried.
    QSemaphore release;
    TBaseForm form;
    form.show();
    form.RunBaseTask(u"Load"_s, {}, [&](TTaskContext&) { release.acquire(); });
    EXPECT_FALSE(form.close());
    // Unlike the busy refusal, this one leaves the caption as it was.
    EXPECT_EQ(form.windowTitle(), u"BaseForm"_s);
    // Without this the task would never end and the wait below would run out.
    release.release();
    spinUntil([&] { return form.BaseTask().isNull(); });
    EXPECT_TRUE(form.close());
}

TEST(BaseForm, UpdateCaptionAppendsTheSyncTimeOnlyWithLocalData)
{
    TScopedWindowServices services;
    // Replaces the service for this test, so the caption shows a known time and no real
    // synchronisation is needed.
    services->lastSynDateTime = [] { return u"2026-03-01 07:00:00"_s; };
    TBaseForm form;
    form.setWindowTitle(u"收银"_s);
    form.UpdateCaption();
    EXPECT_EQ(form.windowTitle(), u"收银"_s);
    EXPECT_EQ(form.OriginCaption(), u"收银"_s);
    gSystemParameter.IsUseLocalData = true;
    form.UpdateCaption();
    EXPECT_EQ(form.windowTitle(), u"收银          最后同步时间:2026-03-01 07:00:00"_s);
    // The stored original caption takes the extended text as well, not the bare 收银.
    EXPECT_EQ(form.OriginCaption(), form.windowTitle());
    gSystemParameter = TSystemParameter();
}

TEST(BaseForm, ConnectionCheckAndReconnectingGoToTheServices)
{
    QStringList asked;
    TScopedWindowServices services;
    // Records both arguments in one string, so 编辑员工 with remote set becomes 编辑员工+remote. The
    // callback's true is what CheckConnection returns.
    services->isConnectionLost = [&](bool remote, const QString& action) {
        asked.append(action + (remote ? u"+remote"_s : QString()));
        return true;
    };
    services->isReconnecting = [] { return true; };
    TBaseForm form;
    EXPECT_TRUE(form.CheckConnection(true, u"编辑员工"_s));
    EXPECT_TRUE(form.IsReconnecting());
    // One entry only: asking about reconnecting goes to its own callback and triggers no
    // connection check.
    EXPECT_EQ(asked, QStringList{u"编辑员工+remote"_s});
}

// A dialog filled box by box: Enter clicks a focused button and moves on from any other box;
// without the option Enter is the dialog's own (its default button).
TEST(BaseForm, EnterClicksAFocusedButtonElseMovesToTheNextBox)
{
    TScopedWindowServices services;
    struct Case
    {
        bool movesFocus;
        int focused; // 0 first box, 1 second box, 2 the button
        const char* focusAfter;
        int okClicks;
        int defaultClicks;
    };
    // From the second box Enter moves to ok without clicking it; only the row that starts on ok
    // counts a click. In the last row the option is off, so the focus stays on the first box and
    // the default button is clicked instead.
    const Case cases[] = {
        {true, 0, "second", 0, 0},
        {true, 1, "ok", 0, 0},
        {true, 2, "ok", 1, 0},
        {false, 0, "first", 0, 1},
    };
    for (const Case& c : cases) {
        TBaseForm form;
        form.SetEnterMovesFocus(c.movesFocus);
        auto* first = new QLineEdit(&form);
        first->setObjectName(u"first"_s);
        auto* second = new QLineEdit(&form);
        second->setObjectName(u"second"_s);
        auto* ok = new QPushButton(u"确定"_s, &form);
        ok->setObjectName(u"ok"_s);
        // Push buttons in a dialog are auto-default and would react to Enter by themselves when
        // focused. With that off, a click on ok can only come from the form's own handling.
        ok->setAutoDefault(false);
        auto* fallback = new QPushButton(u"默认"_s, &form);
        fallback->setDefault(true);
        // Keeps the default button out of the focus chain, so moving on from a box cannot land on
        // it.
        fallback->setFocusPolicy(Qt::NoFocus);
        auto* layout = new QVBoxLayout(&form);
        for (QWidget* w : std::initializer_list<QWidget*>{first, second, ok, fallback})
            layout->addWidget(w);
        int okClicks = 0;
        int defaultClicks = 0;
        QObject::connect(ok, &QPushButton::clicked, [&] { ++okClicks; });
        QObject::connect(fallback, &QPushButton::clicked, [&] { ++defaultClicks; });
        form.show();
        QWidget* start = c.focused == 0 ? static_cast<QWidget*>(first)
                         : c.focused == 1 ? static_cast<QWidget*>(second)
                                          : static_cast<QWidget*>(ok);
        start->setFocus();
        QTest::keyClick(start, Qt::Key_Return);
        // Stops here when nothing has the focus, as the next line dereferences the widget.
        ASSERT_TRUE(form.focusWidget()) << c.focused;
        EXPECT_EQ(form.focusWidget()->objectName().toStdString(), c.focusAfter) << c.focused;
        EXPECT_EQ(okClicks, c.okClicks) << c.focused;
        EXPECT_EQ(defaultClicks, c.defaultClicks) << c.focused;
    }
}

TEST(ConnectionStateDialog, TextsColoursAndOneWindowAtATime)
{
    // False as first argument gives the local server text. False as third gives the remote text
    // only if the second is true, so (true, false, false) yields an empty string.
    EXPECT_EQ(TOKRightDlgLogic::advice(false, true, true), u"本地服务器连接异常, 请检查本地SNAP服务器"_s);
    EXPECT_EQ(TOKRightDlgLogic::advice(true, true, false), u"连接远程服务器异常, 请检查您的网络是否正常"_s);
    EXPECT_EQ(TOKRightDlgLogic::advice(false, false, true), u"本地服务器连接异常, 请检查本地SNAP服务器"_s);
    EXPECT_EQ(TOKRightDlgLogic::advice(true, false, false), QString());

    ShowConnectionStateDialog(u"编辑员工"_s, true, true, false);
    // A QPointer turns null when its object is destroyed, which shows that the second call removed
    // the first window instead of hiding it.
    QPointer<TOKRightDlg> first = connectionStateDialog();
    TOKRightDlg* second = ShowConnectionStateDialog(u"编辑员工"_s, false, false, true);
    QApplication::processEvents();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(connectionStateDialog(), second);
    // Counts the real top-level windows, since the accessor alone would not reveal a leftover one.
    const QWidgetList tops = QApplication::topLevelWidgets();
    EXPECT_EQ(std::count_if(tops.begin(), tops.end(),
                            [](QWidget* w) { return qobject_cast<TOKRightDlg*>(w) != nullptr; }),
              1);
    saveScreenshot(*second, u"okrightdlg"_s);
    EXPECT_EQ(second->findChild<QLabel*>(u"Label2"_s)->text(), u"编辑员工"_s);
    EXPECT_EQ(second->findChild<QLabel*>(u"lblLocalState"_s)->text(), u"连接异常"_s);
    EXPECT_FALSE(second->findChild<QLabel*>(u"lblRemoteState"_s)->isVisible());
    second->findChild<QPushButton*>(u"OKBtn"_s)->click();
    QApplication::processEvents(); // deferred delete
    // processEvents() does not deliver deferred deletes, so they are sent explicitly before the
    // accessor is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(connectionStateDialog(), nullptr);
}

TEST(DataWaitingForm, OneWindowShownAndFreed)
{
    ShowDataWaitingForm();
    TDataWatingForm* form = dataWaitingForm();
    ASSERT_NE(form, nullptr);
    // A repeated call keeps the existing window: the pointer stays the same.
    ShowDataWaitingForm();
    EXPECT_EQ(dataWaitingForm(), form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->size(), QSize(195, 184));
    saveScreenshot(*form, u"datawaiting"_s);
    FreeDataWaitingForm();
    EXPECT_EQ(dataWaitingForm(), nullptr);
    // Freeing when there is no window must do nothing.
    FreeDataWaitingForm();
}

TEST(AlertWindow, SitsCentredAtTheTopAndClosesOnRightClick)
{
    // Centred means 1920 / 2 - 600 / 2 = 660 for the left edge, with the top at 0 and the given
    // height of 90 kept.
    EXPECT_EQ(TAlertWindow::placeOnScreen(QRect(0, 0, 1920, 1080), 90), QRect(660, 0, 600, 90));
    TAlertWindow* w = GetAlertManager()->Show(u"提示"_s, u"付款码确认成功, 卡号:0001"_s, -1);
    QPointer<TAlertWindow> guard = w;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The window need not be at the top yet when Show returns, so its position is awaited before
    // it is measured.
    spinUntil([&] { return w->pos().y() == 0; });
    EXPECT_EQ(w->width(), 600);
    EXPECT_EQ(w->x(), screen.width() / 2 - 300);
    saveScreenshot(*w, u"alert"_s);
    QTest::mouseClick(w, Qt::RightButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    FreeAlertManager();
}

TEST(PictureResource, TheFiveNamesLoadAndAnUnknownOneRaises)
{
    TPictureResource pictures;
    for (const QString& name : {u"Login_JPG"_s, u"Password_JPG"_s, u"About_JPG"_s, u"Main_JPG"_s,
                                u"Awoke_JPG"_s}) {
        QPixmap p;
        pictures.FillJpgRes(p, name);
        EXPECT_FALSE(p.isNull()) << name.toStdString();
    }
    QLabel label;
    pictures.FillJpgRes(&label, u"About_JPG"_s);
    saveScreenshot(label, u"about_picture"_s);
    // A small pixmap with a known size: after the failed load it must still be 4 by 4, so an
    // unknown name leaves the caller's picture alone.
    QPixmap kept(4, 4);
    EXPECT_THROW(pictures.FillJpgRes(kept, u"Nothing_JPG"_s), EConvertError);
    EXPECT_EQ(kept.size(), QSize(4, 4));
}

TEST(PictureResource, Bmp2JpgReplacesInPlaceAndRefusesWhatIsNoBitmap)
{
    QTemporaryDir dir;
    const QString bmp = dir.path() + u"/shot.bmp"_s;
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(bmp, "BMP"));
    // Source and target are the same path, so the bitmap has to be read before the file is
    // overwritten. The name keeps its .bmp ending; only the content changes.
    EXPECT_TRUE(TPictureResource::Bmp2JPG(bmp, bmp, 86));
    QFile f(bmp);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(3).startsWith("\xFF\xD8\xFF")); // now a JPEG
    f.close();

    const QString text = dir.path() + u"/not.bmp"_s;
    const QString target = dir.path() + u"/target.jpg"_s;
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("hello");
    t.close();
    // Gives the target earlier content. The refused conversion must return false and leave these
    // bytes, so a bad source costs the user no existing file.
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    EXPECT_FALSE(TPictureResource::Bmp2JPG(text, target, 86));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    EXPECT_FALSE(TPictureResource::Bmp2JPG(dir.path() + u"/missing.bmp"_s, target, 86));
}

#include "BaseFrmTest.moc"
