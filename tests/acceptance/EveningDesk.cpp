#include "EveningDesk.h"

#include "CheckoutProCommit.h"
#include "Kiv.CashPro.Checkout.h"
#include "Kiv.Checkout.AfterCommit.h"
#include "SoftAssert.h"

#include "BackgroundTask.h"

#include "PgTestServer.h"

#include "LoginAgain.h"
#include "ShellForms.h"

#include "Screenshot.h"

#include "DataSetRoutines.h"
#include "Report.h"
#include "ReportPrepared.h"
#include "WindowServices.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "store/Store.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

bool EveningDesk::onPostgres()
{
    return qEnvironmentVariable("KIV_TEST_STORE") == u"postgresql"_s;
}

std::unique_ptr<TestServer> EveningDesk::makeServer()
{
    if (!onPostgres())
        return StationFixture::makeServer();
    return std::make_unique<TestServer>(TestServer::OwnCertificate{},
                                        PgTestServer::get()->newDatabase());
}

void EveningDesk::SetUp()
{
    if (onPostgres() && !PgTestServer::get())
        GTEST_SKIP() << PgTestServer::unavailableReason().toStdString();
    // The demo's first shop runs as a bath house: hand tags with a minimum consumption.
    qputenv("KIV_DEMO_BATH_HOUSE", "1");
    StationFixture::SetUp();
    qunsetenv("KIV_DEMO_BATH_HOUSE");
    // The receipt templates the station ships with.
    QDir().mkpath(station + u"Report"_s);
    for (const QString& f : QDir(QStringLiteral(KIV_RECEIVE_REPORT_DIR)).entryList(QDir::Files))
        QFile::copy(QStringLiteral(KIV_RECEIVE_REPORT_DIR) + u'/' + f, station + u"Report/"_s + f);
    // The station's folder, as the station's own window services name it.
    windowServices().programFolder = [this] { return station; };
    poll();
}

void EveningDesk::TearDown()
{
    // Each step's server numbers its checkouts from the start again: the steps after the
    // commits of this one finish against its own server, and the next step's checkouts are
    // not taken for this one's.
    TCheckoutAfterCommit::WaitForDone(10000);
    TCheckoutAfterCommit::ForgetRuns();
    // So do the newer checkout's pay ids and the checkouts whose steps it ran: a step's
    // checkout is never taken for one of an earlier step's server with the same number, in
    // whatever order and shard the steps run.
    TCashProCheckout::ForgetKeptIDs();
    TCheckoutProCommit::ForgetFinished();
    // The windows' background reads (the boards' loads among them) end against this step's
    // server too, and none reaches the next step's.
    // The events run meanwhile: fakes of outside services answer on this thread.
    EXPECT_TRUE(waitFor([] { return TBackgroundTaskMonitor::waitForAllBodies(0); }, 15000))
        << "a background task still runs after its step: "
        << TBackgroundTaskMonitor::runningBodies().join(u", "_s).toStdString();
    SetLoginAgain({});
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isWindow())
            w->hide();
    windowServices().programFolder = {};
    StationFixture::TearDown();
}

bool EveningDesk::logIn()
{
    return logInAs(u"admin"_s, QString::fromUtf16(AdminPassword));
}

bool EveningDesk::logInAs(const QString& aUser, const QString& aPassword)
{
    if (aUser != u"admin"_s)
        server->setPassword(aUser, aPassword);
    m_user = aUser;
    m_password = aPassword;
    TWelcomeForm welcome(nullptr, station);
    welcome.show();
    welcome.RunLogin = [aUser, aPassword](TLoginForm& aLogin) {
        typeLogin(aLogin, u"01-LoginForm"_s, aUser, aPassword);
        return aLogin.result();
    };
    // The start-up is clean: no guard of the code fires on the way.
    QStringList guards;
    SoftAssert::Listener() = [&guards](const QString& aText) { guards << aText; };
    const auto quiet = qScopeGuard([] { SoftAssert::Listener() = {}; });
    if (!welcome.Init())
        return false;
    RegisterShellForms();
    EXPECT_TRUE(guards.isEmpty()) << guards.join(u'\n').toStdString();
    // As the station does after its start-up: a server that forgot the login asks for it
    // again; the cashier types the password into the window that comes.
    InstallLoginAgainWindow(station, [this](TLoginForm& aLogin) {
        aLogin.show();
        ++loginsAgain;
        EXPECT_EQ(aLogin.edtName->text(), m_user);
        EXPECT_TRUE(aLogin.edtName->isReadOnly());
        EXPECT_EQ(aLogin.focusWidget(), aLogin.edtPwd);
        QTest::keyClicks(aLogin.edtPwd, m_password);
        saveScreenshot(aLogin, u"14-LoginForm-again"_s);
        QTest::keyClick(aLogin.edtPwd, Qt::Key_Return);
        return aLogin.result();
    });
    return true;
}

void EveningDesk::typeLogin(TLoginForm& aLogin, const QString& aShot, const QString& aUser,
                            const QString& aPassword)
{
    aLogin.show();
    aLogin.edtName->clear();
    aLogin.edtName->setFocus();
    QTest::keyClicks(aLogin.edtName, aUser);
    QTest::keyClick(aLogin.edtName, Qt::Key_Return);
    QTest::keyClicks(aLogin.edtPwd, aPassword);
    saveScreenshot(aLogin, aShot);
    QTest::keyClick(aLogin.edtPwd, Qt::Key_Return);
}

void EveningDesk::shot(QWidget& aWindow, const QString& aName)
{
    QApplication::processEvents();
    saveScreenshot(aWindow, aName);
}

bool EveningDesk::waitFor(const std::function<bool()>& aDone, int aMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!aDone() && timer.elapsed() < aMs)
        QTest::qWait(5);
    return aDone();
}

QPushButton* EveningDesk::button(QWidget& aWindow, const QString& aText)
{
    for (QPushButton* b : aWindow.findChildren<QPushButton*>())
        if (b->isVisible() && b->text().startsWith(aText))
            return b;
    return nullptr;
}

// Each look is a fresh single shot, so a look that opens a dialog of its own (and with it
// an event loop) is looked after by the next one.
void EveningDesk::poll()
{
    QTimer::singleShot(10, &m_alive, [this] {
        poll();
        takeModal();
    });
}

void EveningDesk::takeModal()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    for (const QPointer<QWidget>& seen : std::as_const(m_seen))
        if (seen == modal)
            return;
    const bool fits =
        !m_answers.empty() && (modal->objectName() == m_answers.front().childName ||
                               modal->findChild<QObject*>(m_answers.front().childName));
    if (!fits) {
        // A dialog the evening does not expect fails the step and is closed, rather than
        // waiting for a cashier who is not there.
        if (m_unexpected != modal) {
            m_unexpected = modal;
            m_unexpectedSince.start();
        } else if (m_unexpectedSince.elapsed() > 3000) {
            m_seen << modal;
            shot(*modal, u"unexpected-"_s + modal->objectName());
            if (failOnUnexpectedDialogs)
                ADD_FAILURE() << "unexpected dialog " << modal->objectName().toStdString() << " "
                              << modal->windowTitle().toStdString();
            if (auto* d = qobject_cast<QDialog*>(modal))
                d->reject();
            else
                modal->close();
        }
        return;
    }
    m_seen << modal;
    DeskAnswer a = m_answers.front();
    m_answers.pop_front();
    if (!a.shot.isEmpty())
        shot(*modal, a.shot);
    a.act(*modal);
}

void EveningDesk::itemOfAStaffedHeadship(QString& oGoods, QString& oHeadship)
{
    oGoods.clear();
    oHeadship.clear();
    const QString recommended = GetRecommendHeadshipIDs(BaseDSSM->cdsT_HEADSHIP);
    TClientDataSet& deduct = *CdsDSSM->cdsVGoodsDeductDetailIsSale;
    for (deduct.First(); !deduct.Eof() && oGoods.isEmpty(); deduct.Next()) {
        const QString h = deduct.FieldByName(u"F_HEADSHIPID"_s)->AsString();
        if (!h.isEmpty() && !recommended.contains(u'\'' + h + u'\''))
            oGoods = deduct.FieldByName(u"F_GOODSID"_s)->AsString(), oHeadship = h;
    }
}

QString EveningDesk::text(const QString& sql, const QVariantList& binds)
{
    QSqlQuery q = server->server().store().exec(sql, binds);
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

QStringList EveningDesk::column(const QString& sql, const QVariantList& binds)
{
    QSqlQuery q = server->server().store().exec(sql, binds);
    QStringList out;
    while (q.next())
        out << q.value(0).toString().trimmed();
    return out;
}

Currency EveningDesk::money(const QString& sql, const QVariantList& binds)
{
    Store& store = server->server().store();
    QSqlQuery q = store.exec(sql, binds);
    return q.next()
               ? storeRead(store.driver(), q.value(0), CatalogueFieldType::Decimal).toCurrency()
               : Currency();
}

QStringList EveningDesk::reportLines(const TReport& aReport)
{
    QStringList out;
    for (const TPreparedPage& page : aReport.Prepared().pages) {
        // Objects whose tops lie within a millimetre share a printed line.
        std::vector<const TPreparedObject*> objects;
        for (const TPreparedObject& o : page.objects)
            if (!o.text.trimmed().isEmpty())
                objects.push_back(&o);
        std::stable_sort(objects.begin(), objects.end(),
                         [](auto* a, auto* b) { return a->rect.top() < b->rect.top(); });
        for (size_t i = 0; i < objects.size();) {
            size_t j = i;
            while (j < objects.size() && objects[j]->rect.top() - objects[i]->rect.top() < 1.0)
                ++j;
            std::vector<const TPreparedObject*> line(objects.begin() + qsizetype(i),
                                                     objects.begin() + qsizetype(j));
            std::stable_sort(line.begin(), line.end(),
                             [](auto* a, auto* b) { return a->rect.left() < b->rect.left(); });
            QStringList cells;
            for (const TPreparedObject* o : line)
                cells << o->text.simplified();
            out << cells.join(u' ');
            i = j;
        }
    }
    return out;
}
