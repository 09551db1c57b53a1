#pragma once

#include "StationFixture.h"

#include "Currency.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

class TReport;

// What a cashier does to a dialog the moment it comes up modally: the dialog is told by a
// child of that object name (or by its own), acted on with keys and clicks, and its picture
// kept under the step's name.
struct DeskAnswer
{
    QString childName;
    QString shot;
    std::function<void(QWidget&)> act;
};

// The cashier's evening: the station of StationFixture on the demo chain whose first shop runs
// as a bath house, with the station's receipt templates. Logging in goes through the login
// window with typed keys.
class EveningDesk : public StationFixture
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The evening runs on SQLite, or on PostgreSQL when KIV_TEST_STORE is "postgresql".
    std::unique_ptr<TestServer> makeServer() override;
    static bool onPostgres();
    // After logging in: a sold item whose commission names a headship that recommends no one,
    // and that headship (the desk's default item of a reservation); empty when there is none.
    static void itemOfAStaffedHeadship(QString& oGoods, QString& oHeadship);

    // The welcome window's start-up with the admin's name and password typed into the login
    // window and Enter pressed; then the station's windows are registered as its main window
    // does. False (with the messages shown) when the station did not start.
    bool logIn();
    // The same for another user of the demo chain, his password set on the server first.
    bool logInAs(const QString& aUser, const QString& aPassword);
    // How often the server's lapse of the login brought the login window back.
    int loginsAgain = 0;

    // Lines the answers up for the dialogs to come, in order; each is taken by the first
    // modal dialog it fits.
    void answer(DeskAnswer aAnswer) { m_answers.push_back(std::move(aAnswer)); }
    bool answered() const { return m_answers.empty(); }
    // Off: a dialog nobody answers is closed (its picture kept) without failing the step,
    // for a step that opens windows for their frames only.
    bool failOnUnexpectedDialogs = true;

    // The picture of a window at the size of the desk's screen, under build/screenshots.
    static void shot(QWidget& aWindow, const QString& aName);
    // Waits (the events running) until aDone holds, at most aMs.
    static bool waitFor(const std::function<bool()>& aDone, int aMs = 10000);
    // The first visible push button of aWindow whose text starts with aText.
    static class QPushButton* button(QWidget& aWindow, const QString& aText);

    // Stored rows, read on the server's own store.
    QString text(const QString& sql, const QVariantList& binds = {});
    QStringList column(const QString& sql, const QVariantList& binds = {});
    Currency money(const QString& sql, const QVariantList& binds = {});

    // The text of a prepared report, line by line as printed: the objects of each page from
    // top to bottom, those on one line from left to right, joined by one blank.
    static QStringList reportLines(const TReport& aReport);

private:
    // The user's name and password typed into the login window and Enter pressed.
    static void typeLogin(TLoginForm& aLogin, const QString& aShot, const QString& aUser,
                          const QString& aPassword);
    QString m_user = QStringLiteral("admin");
    QString m_password;
    void poll();
    void takeModal();

    QObject m_alive;
    std::deque<DeskAnswer> m_answers;
    QList<QPointer<QWidget>> m_seen;
    QPointer<QWidget> m_unexpected;
    QElapsedTimer m_unexpectedSince;
};
