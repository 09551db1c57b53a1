#pragma once

#include "journal/InProcessServer.h"

#include "AppInfo.h"
#include "KivAppInfo.h"
#include "Kiv.Message.Alert.h"
#include "KivSystem.h"
#include "MessageBox.h"
#include "CashPro/MsgCommitFrm.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "Kiv.CashBehavior.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// Members of shop 001 on the loopback server (passwords ciphered as the station ciphers them):
//   M1 张三, balance 300, points 10, password "123", no discount (rebates 100);
//   M2 李四, balance 50, a discount card (service rebate 90);
//   M3 王五 of shop 002, balance 500;
//   M4 赵六, balance 0, no discount.
// M1 holds counts of 足浴 (G1, 5 left at 80) and 按摩 (G2, 3 left at 60). Points: one per 10.
// The user has every right unless a test takes one away.
class MemberPayFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        gShopID = QStringLiteral("001");
        gUserName = QStringLiteral("admin");
        gPopedomValue = QString(400, u'6');
        gSystemParameter.ReadCardWaitMillisecond = 300;
        gShopWorkerQueueParameter.CheckCheckoutCodeTime = 0;
        services->programFolder = [this] { return dir.path(); };
        const QString key = TKivAppInfo(dir.path() + u'/').SettingsCipherKey();
        member(u"M1", u"张三", u"001", 300, TKivSystem::PowerEncry(QStringLiteral("123"), key), 100);
        member(u"M2", u"李四", u"001", 50, QString(), 90);
        member(u"M3", u"王五", u"002", 500, QString(), 100);
        member(u"M4", u"赵六", u"001", 0, QString(), 100);
        exec(QStringLiteral("INSERT INTO T_GOODS (F_ID, F_NAME) VALUES ('G1', '足浴'), "
                            "('G2', '按摩'), ('G9', '修脚')"));
        counts(1, u"G1", 80, 5);
        counts(2, u"G2", 60, 3);
        scheme(10, 0, 0);
    }
    void TearDown() override
    {
        gShopWorkerQueueParameter = savedShop;
        gSystemParameter = savedSystem;
        gShopID.clear();
        gPopedomValue.clear();
        TCashBehavior::SetTempAuthorization({});
        // The notices the dialogs showed go with the test.
        FreeAlertManager();
    }

    void exec(const QString& sql, const QVariantList& values = {})
    {
        server.store().exec(sql, values);
    }
    QVariant money(int aUnits) { return server.store().driver().moneyValue(Currency(aUnits)); }
    void member(const char16_t* id, const char16_t* name, const char16_t* shop, int balance,
                const QString& password, int rebate)
    {
        exec(QStringLiteral("INSERT INTO T_CLIENT (F_ID, F_NAME, F_SHOPID, F_CANCOSTMONEY, "
                            "F_INTEGRAL, F_PASSWORD, F_SERVEREBATE, F_SERVEREBATE1, "
                            "F_SERVEREBATE2, F_SERVEREBATE3, F_REBATE, F_MOVETEL) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {QString::fromUtf16(id), QString::fromUtf16(name), QString::fromUtf16(shop),
              money(balance), money(10), password.isEmpty() ? QVariant() : QVariant(password),
              money(rebate), money(100), money(100), money(100), money(rebate),
              QString(QStringLiteral("1380000000") + QString::fromUtf16(id).right(1))});
    }
    void setBalance(const QString& id, int balance)
    {
        exec(QStringLiteral("UPDATE T_CLIENT SET F_CANCOSTMONEY = ? WHERE F_ID = ?"),
             {money(balance), id});
    }
    void counts(int autoId, const char16_t* goods, int price, int amount)
    {
        exec(QStringLiteral("INSERT INTO T_MEMBERBYTIME (F_AUTOID, F_ID, F_MEMBERID, F_GOODSID, "
                            "F_PRICE, F_AMOUNT) VALUES (?, ?, 'M1', ?, ?, ?)"),
             {autoId, QStringLiteral("MT%1").arg(autoId), QString::fromUtf16(goods), money(price),
              money(amount)});
    }
    void scheme(int perPoint, int wholeOnly, int type)
    {
        exec(QStringLiteral("DELETE FROM T_INTEGRALPROJECT"));
        exec(QStringLiteral("INSERT INTO T_INTEGRALPROJECT (F_AUTOID, F_INTRODUCERFIRSTBONUSRATE, "
                            "F_INTEGRALTOMONEY, F_INTEGRALSUPPLEMENTMONEY, F_INTEGRALMONEY, "
                            "F_INTEGRALMOD, F_INTRODUCERBONUSRATE, F_INTEGRALTYPE) "
                            "VALUES (1, 0, 0, 0, ?, ?, 0, ?)"),
             {money(perPoint), wholeOnly, type});
    }
    // Takes away right aNo of the user.
    static void withoutRight(int aNo) { gPopedomValue[aNo - 1] = u'0'; }

    // Runs aShow with aAct applied to the modal dialog once it is on screen.
    static int whileShown(const std::function<int()>& aShow,
                          const std::function<void(QWidget*)>& aAct)
    {
        QTimer::singleShot(0, [aAct] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            aAct(modal);
        });
        return aShow();
    }

    TShopWorkerQueueParameter savedShop;
    TSystemParameter savedSystem;
    InProcessServer server;
    QTemporaryDir dir;
    TScopedWindowServices services;
    RecordingMessageBox box;
};
