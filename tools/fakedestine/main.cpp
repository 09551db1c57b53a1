#include "FakeDestineService.h"

#include "Currency.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace FakeDestineTool {

// The shop code of a shop that has none, known to the stand-in unless told another.
constexpr const char16_t* kDemoShopCode = u"DEMO";

void usage()
{
    std::fputs("fakedestine --port N --salt TEXT [--shop-code CODE]\n"
               "  Serves the online reservation service on 127.0.0.1:N for a demo station\n"
               "  (System.ini [DestineService] Host=http://127.0.0.1:N, Salt=TEXT): signs are\n"
               "  checked with the shop's OnlineDestineTenantCode (default DEMO, what the feed\n"
               "  gives a shop without one), every order is accepted. Runs until stopped.\n"
               "fakedestine --feed DATABASE [--shop ID]\n"
               "  Writes one waiting online order (98 paid) for the shop's first technician and\n"
               "  an item of the shop's into the demo's SQLite database, as the online\n"
               "  channel would, and switches the shop's intake on (IsOnlineDestineHandle;\n"
               "  OnlineDestineTenantCode DEMO when it has none). A waiting order of the feed\n"
               "  is kept.\n",
               stderr);
}

QVariant oneValue(QSqlDatabase& db, const QString& aSql, const QVariantList& aValues)
{
    QSqlQuery q(db);
    q.prepare(aSql);
    for (const QVariant& v : aValues)
        q.addBindValue(v);
    if (!q.exec())
        throw std::runtime_error(q.lastError().text().toStdString());
    return q.next() ? q.value(0) : QVariant();
}

int feed(const QString& aFile, const QString& aShop)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"feed"_s);
    db.setDatabaseName(aFile);
    // The application server has the file open; wait for its writes rather than fail.
    db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=10000"_s);
    if (!db.open()) {
        std::fprintf(stderr, "fakedestine: %s\n", qPrintable(db.lastError().text()));
        return 1;
    }
    try {
        const QString worker =
            oneValue(db, u"SELECT MIN(F_ARCHIVESID) FROM T_WORKER WHERE F_SHOPID = ?"_s, {aShop})
                .toString();
        if (worker.isEmpty()) {
            std::fprintf(stderr, "fakedestine: shop %s has no technician\n", qPrintable(aShop));
            return 1;
        }
        // The shop code the service knows the shop by; the station reads its orders by it. A
        // shop without one (the demo's) gets the stand-in's own.
        QString shopCode =
            oneValue(db,
                     u"SELECT F_VALUE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = ? AND "
                     u"F_ID = 'OnlineDestineTenantCode'"_s,
                     {aShop})
                .toString()
                .trimmed();
        if (shopCode.isEmpty()) {
            shopCode = QString::fromUtf16(kDemoShopCode);
            oneValue(db,
                     u"UPDATE T_WORKERQUEUEPARAMETER SET F_VALUE = ? WHERE F_SHOPID = ? AND "
                     u"F_ID = 'OnlineDestineTenantCode'"_s,
                     {shopCode, aShop});
        }
        oneValue(db,
                 u"UPDATE T_WORKERQUEUEPARAMETER SET F_VALUE = '1' WHERE F_SHOPID = ? AND "
                 u"F_ID = 'IsOnlineDestineHandle'"_s,
                 {aShop});
        const QString waiting =
            oneValue(db,
                     u"SELECT uuid FROM T_DESTINEORDER WHERE shopCode = ? AND state = 1 AND "
                     u"uuid LIKE 'DEMO-%'"_s,
                     {shopCode})
                .toString();
        if (!waiting.isEmpty()) {
            std::printf("fakedestine: order %s still waits\n", qPrintable(waiting));
            return 0;
        }
        const QDateTime now = QDateTime::currentDateTime();
        const QString stamp = now.toString(u"yyyyMMddHHmmsszzz"_s);
        const QString uuid = u"DEMO-"_s + stamp;
        db.transaction();
        oneValue(db,
                 u"INSERT INTO T_DESTINEORDER (uuid, orderNo, dateTime, clientName, moveTel, "
                 u"payMoney, destineDateTime, state, shopCode, version) VALUES (?, ?, ?, ?, ?, "
                 u"?, ?, 1, ?, 1)"_s,
                 {QVariant(uuid), QVariant(QString(u"NO-"_s + stamp)), QVariant(now),
                  QVariant(u"演示顾客"_s), QVariant(u"13800000000"_s),
                  QVariant(qint64(Currency(98).raw())), QVariant(now.addSecs(3600)),
                  QVariant(shopCode)});
        // With the item he is booked for, so that handling the reservation later bills a
        // line of it: as the desk's default item, one whose commission names a headship that
        // recommends no one, so the cashier finds the line's commission staffed.
        const QString goods =
            oneValue(db,
                     u"SELECT MIN(d.F_GOODSID) FROM T_GOODSDEDUCTDETAIL d JOIN T_HEADSHIP h ON "
                     u"h.F_ID = d.F_HEADSHIPID WHERE d.F_SHOPID = ? AND COALESCE(h.F_TYPE, 0) "
                     u"<> 1"_s,
                     {aShop})
                .toString();
        oneValue(db,
                 u"INSERT INTO T_DESTINEORDERWORKER (uuid, workerId, goodsId) VALUES (?, ?, ?)"_s,
                 {uuid, worker, goods.isEmpty() ? QVariant() : QVariant(goods)});
        if (!db.commit())
            throw std::runtime_error(db.lastError().text().toStdString());
        std::printf("fakedestine: order %s waits for technician %s\n", qPrintable(uuid),
                    qPrintable(worker));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fakedestine: %s\n", e.what());
        return 1;
    }
    return 0;
}

} // namespace FakeDestineTool

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QString salt;
    QString database;
    QString shop = u"001"_s;
    QString shopCode = QString::fromUtf16(FakeDestineTool::kDemoShopCode);
    int port = 0;
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == u"--port"_s)
            port = args[i + 1].toInt();
        else if (args[i] == u"--salt"_s)
            salt = args[i + 1];
        else if (args[i] == u"--feed"_s)
            database = args[i + 1];
        else if (args[i] == u"--shop"_s)
            shop = args[i + 1].trimmed();
        else if (args[i] == u"--shop-code"_s)
            shopCode = args[i + 1].trimmed();
        else {
            FakeDestineTool::usage();
            return 2;
        }
    }
    if (!database.isEmpty())
        return FakeDestineTool::feed(database, shop);
    if (port <= 0 || port > 65535 || salt.isEmpty()) {
        FakeDestineTool::usage();
        return 2;
    }
    FakeDestineService service(salt, quint16(port));
    service.setShopCode(shopCode);
    if (!service.isListening()) {
        std::fprintf(stderr, "fakedestine: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("fakedestine: the reservation service answers at %s\n", qPrintable(service.base()));
    std::fflush(stdout);
    return app.exec();
}
