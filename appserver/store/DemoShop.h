#pragma once

#include <QSqlDatabase>
#include <QString>

// The demo shop chain that the application server sets up on its first start
// with an empty database: a foot-bath club worth opening, with shops, rooms,
// hand tags, technicians, goods, card types, members, users and every system
// and shop parameter the station loads. Larger sizes serve the benchmarks.
struct DemoShopOptions
{
    int shops = 2;
    int roomsPerShop = 15;
    int handTagsPerShop = 30;
    int workersPerShop = 10;
    int goods = 40;
    int members = 50;
    // Open bills of each shop, one per room in turn (more bills than rooms
    // share rooms), opened within the last two hours, and their lines spread
    // over them, each with one technician: most running, some ended, some
    // waiting for their technician.
    int openBillsPerShop = 0;
    int linesPerShop = 0;
    // The first shop runs as a bath house: hand tags of a type with a minimum consumption of
    // 300, a make-up item "最低消费补差", the overnight fee at 02:00 after two hours, and two
    // open hand-tag bills below their minimum, one of them opened the evening before.
    bool bathHouseBills = false;
    // The first shop checks out on the classic cashier instead of the newer checkout window.
    bool classicCheckout = false;
    // The shop's scan-to-pay link (WeChatClientPayScanQRCodeURI, placeholders filled by the
    // station); when set the customer display shows the bill's pay code while it is open.
    QString payLink;
};

struct DemoShopResult
{
    QString adminUser;
    QString adminPassword; // in clear only here, for the one message at first start
    bool passwordGenerated = false;
    QString cashierUser;
    QString cashierPassword; // always made up

};

class DemoShop
{
public:
    // True when the database holds no shop yet.
    static bool isEmpty(const QSqlDatabase& db);
    // Fills the schema's tables in one transaction; on any failure nothing is
    // kept and EDatabaseError is thrown. An empty adminPassword makes one up.
    static DemoShopResult create(QSqlDatabase& db, const DemoShopOptions& options,
                                 const QString& adminPassword);

    static QString shopId(int index) { return QStringLiteral("%1").arg(index + 1, 3, 10, QChar(u'0')); }
};
