#include "StoreSchema.h"

#include "MemberSecrets.h"
#include "Store.h"

#include "DefineUnt.h"
#include "Exception.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

using T = CatalogueFieldType;

// Who the server's own tables' rows name, as the catalogue's "user" and "shop" lines say it
// of the catalogue's tables: the fee's and the balance log's user is the acting user, and a
// log row is of its member's shop as well as of the shop it names.
QList<SchemaTable> withPeople(QList<SchemaTable> tables)
{
    for (SchemaTable& t : tables) {
        if (t.name == u"T_MONEYLOG"_s) {
            t.actingUser = {u"F_USERID"_s};
            t.shopThrough = u"F_MEMBERID"_s;
            t.shopThroughTable = u"T_CLIENT.F_ID"_s;
        } else if (t.name == u"T_SMSMONTHFEE"_s) {
            t.actingUser = {u"F_USERID"_s};
        }
    }
    return tables;
}

const QList<SchemaTable>& ownTables()
{
    static const QList<SchemaTable> tables = withPeople({
        // Id counters per name (a table's enumeration name, or a kind of id
        // such as "JoinID") and shop.
        {u"KIV_IDCOUNTER"_s,
         {{u"F_NAME"_s, T::String, 60, 0, 0},
          {u"F_SHOPID"_s, T::String, 20, 0, 0},
          {u"F_VALUE"_s, T::Decimal, 0, 18, 0}},
         {u"F_NAME"_s, u"F_SHOPID"_s},
         {},
         {}},
        // The list of base-information tables of the base-info editor.
        {u"KIV_BASETABLELIST"_s,
         {{u"F_INDEX"_s, T::Integer, 0, 0, 0},
          {u"F_TABLENAME"_s, T::String, 50, 0, 0},
          {u"F_DESCRIPTION"_s, T::String, 50, 0, 0},
          {u"F_DIRECTORY"_s, T::String, 50, 0, 0},
          {u"F_ISVISIBLE"_s, T::Integer, 0, 0, 0}},
         {u"F_INDEX"_s},
         {},
         {}},
        // A counter per shop that every server moves after a change its room
        // board shows, so that servers sharing the database notice each
        // other's changes.
        {u"KIV_BOARDSTAMP"_s,
         {{u"F_SHOPID"_s, T::String, 20, 0, 0}, {u"F_STAMP"_s, T::Decimal, 0, 18, 0}},
         {u"F_SHOPID"_s},
         {},
         {}},
        // The rotation's values per shop: the dispatch pause, the restart
        // command value, the last synchronisation time, and a counter every
        // writer of the shop's queue moves first, which serialises them.
        {u"KIV_QUEUESHOP"_s,
         {{u"F_SHOPID"_s, T::String, 20, 0, 0},
          {u"F_STOPAUTODISPATCH"_s, T::Integer, 0, 0, 0},
          {u"F_REBOOTVALUE"_s, T::String, 50, 0, 0},
          {u"F_LASTSYNDATETIME"_s, T::String, 30, 0, 0},
          {u"F_WRITES"_s, T::Decimal, 0, 18, 0}},
         {u"F_SHOPID"_s},
         {},
         {}},
        // Technicians a pick handed to a bill and nobody marked yet.
        {u"KIV_QUEUERESERVE"_s,
         {{u"F_SHOPID"_s, T::String, 20, 0, 0},
          {u"F_WORKERID"_s, T::String, 20, 0, 0},
          {u"F_RECEIVEID"_s, T::String, 20, 0, 0},
          {u"F_DATETIME"_s, T::DateTime, 0, 0, 0}},
         {u"F_SHOPID"_s, u"F_WORKERID"_s},
         {},
         {}},
        // The money operations stored, by kind and the id the station took once for
        // the operation, so that a retry of a stored one moves no money again.
        {u"KIV_MONEYOPERATION"_s,
         {{u"F_KIND"_s, T::String, 60, 0, 0},
          {u"F_ID"_s, T::String, 60, 0, 0},
          {u"F_DATETIME"_s, T::DateTime, 0, 0, 0}},
         {u"F_KIND"_s, u"F_ID"_s},
         {},
         {}},
        // What each consumption-card bill has taken from its paying card so far (bookings,
        // checkouts, what a changed bill gave back): the checkout takes only the rest.
        {u"KIV_CARDCHARGE"_s,
         {{u"F_ID"_s, T::String, 30, 0, 0},
          {u"F_RECEIVEID"_s, T::String, 20, 0, 0},
          {u"F_CARDID"_s, T::String, 20, 0, 0},
          {u"F_MONEY"_s, T::Decimal, 0, 15, 2},
          {u"F_KIND"_s, T::String, 20, 0, 0},
          {u"F_DATETIME"_s, T::DateTime, 0, 0, 0}},
         {u"F_ID"_s},
         {{u"F_RECEIVEID"_s}},
         {}},
        // The SMS month fees charged to members, and the balance log of what they were
        // charged: one row per charge, written with the balance change it explains.
        {u"T_SMSMONTHFEE"_s,
         {{u"F_AUTOID"_s, T::Integer, 0, 0, 0},
          {u"F_DATETIME"_s, T::DateTime, 0, 0, 0},
          {u"F_FEE"_s, T::Decimal, 0, 9, 2},
          {u"F_CLIENTID"_s, T::String, 20, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0},
          {u"F_USERID"_s, T::String, 20, 0, 0},
          {u"F_REMARK"_s, T::String, 250, 0, 0}},
         {u"F_AUTOID"_s},
         {},
         {}},
        {u"T_MONEYLOG"_s,
         {{u"F_ID"_s, T::String, 30, 0, 0},
          {u"F_DATETIME"_s, T::DateTime, 0, 0, 0},
          {u"F_MEMBERID"_s, T::String, 20, 0, 0},
          {u"F_OLDMONEY"_s, T::Decimal, 0, 9, 2},
          {u"F_CURMONEY"_s, T::Decimal, 0, 9, 2},
          {u"F_ACTION"_s, T::String, 50, 0, 0},
          {u"F_KEYID"_s, T::String, 30, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0},
          {u"F_USERID"_s, T::String, 20, 0, 0},
          {u"F_OLDDATETIME"_s, T::DateTime, 0, 0, 0},
          {u"F_MEMBERNAME"_s, T::String, 50, 0, 0},
          {u"F_REMARK"_s, T::String, 250, 0, 0},
          {u"F_UNSUPPLEMENTID"_s, T::String, 30, 0, 0},
          // A stored-value deduction's payment row, beside its pay id in F_KEYID.
          {u"F_PAYMENTID"_s, T::String, 30, 0, 0}},
         {u"F_ID"_s},
         {{u"F_MEMBERID"_s}, {u"F_KEYID"_s}},
         {}},
        // The payment list of a payment group, as the newer checkout keeps it.
        {u"T_PROPAYMENTLIST"_s,
         {{u"F_ID"_s, T::String, 30, 0, 0},
          {u"F_PAYID"_s, T::String, 30, 0, 0},
          {u"F_RECEIVEID"_s, T::String, 20, 0, 0},
          {u"F_CONSUMEID"_s, T::String, 20, 0, 0},
          {u"F_CLIENTID"_s, T::String, 30, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0},
          {u"F_NAME"_s, T::String, 100, 0, 0},
          {u"F_REMARK"_s, T::String, 250, 0, 0},
          {u"F_TYPE"_s, T::SmallInt, 0, 0, 0},
          {u"F_TICKETTYPE"_s, T::String, 20, 0, 0},
          {u"F_TICKETTYPEID"_s, T::String, 20, 0, 0},
          {u"F_TICKETCONSUMETYPE"_s, T::String, 20, 0, 0},
          {u"F_ISREADCARD"_s, T::SmallInt, 0, 0, 0},
          {u"F_ISTIME"_s, T::SmallInt, 0, 0, 0},
          {u"F_TIMEGOODSID"_s, T::String, 30, 0, 0},
          {u"F_TIMEGOODSCOUNT"_s, T::Decimal, 0, 9, 2},
          {u"F_OPENID"_s, T::String, 60, 0, 0},
          {u"F_ONLINEPAYID"_s, T::String, 60, 0, 0},
          {u"F_ONLINEPAYTYPE"_s, T::String, 20, 0, 0},
          {u"F_ONLINECLIENTID"_s, T::String, 60, 0, 0},
          {u"F_DATETIME"_s, T::DateTime, 0, 0, 0},
          {u"F_MONEY"_s, T::Decimal, 0, 15, 2},
          {u"F_REBATE"_s, T::Decimal, 0, 9, 4},
          {u"F_VALUE"_s, T::Decimal, 0, 15, 2},
          {u"F_CLIENTCANCOSTMONEY"_s, T::Decimal, 0, 15, 2},
          {u"F_CLIENTACTUALREBATE"_s, T::Decimal, 0, 9, 4},
          {u"F_KEYID"_s, T::String, 50, 0, 0}},
         {u"F_ID"_s},
         // F_KEYID: a pay-service order is recorded once, checked on every save.
         {{u"F_PAYID"_s}, {u"F_CONSUMEID"_s}, {u"F_KEYID"_s}},
         {}},
        // Room calls and reminders: open (F_STATE 0) until answered (1) or
        // cancelled (2); F_DUETIME hides a postponed reminder until then.
        {u"T_RCCALL"_s,
         {{u"F_ID"_s, T::String, 40, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0},
          {u"F_ROOMID"_s, T::String, 10, 0, 0},
          {u"F_RECEIVEID"_s, T::String, 20, 0, 0},
          {u"F_TYPE"_s, T::Integer, 0, 0, 0},
          {u"F_KIND"_s, T::Integer, 0, 0, 0},
          {u"F_SCHEMEID"_s, T::Integer, 0, 0, 0},
          {u"F_MSG"_s, T::String, 200, 0, 0},
          {u"F_DATETIME"_s, T::DateTime, 0, 0, 0},
          {u"F_DUETIME"_s, T::DateTime, 0, 0, 0},
          {u"F_STATE"_s, T::Integer, 0, 0, 0},
          {u"F_ENDDATETIME"_s, T::DateTime, 0, 0, 0},
          {u"F_WORKERID"_s, T::String, 20, 0, 0},
          {u"F_USERID"_s, T::String, 20, 0, 0}},
         {u"F_ID"_s},
         {{u"F_SHOPID"_s, u"F_STATE"_s},
          {u"F_ROOMID"_s, u"F_STATE"_s},
          {u"F_RECEIVEID"_s},
          // The closed reminders of a bill and whether one of their scheme is
          // open; the postponed reminders that fall due.
          {u"F_RECEIVEID"_s, u"F_STATE"_s, u"F_SCHEMEID"_s, u"F_DATETIME"_s},
          {u"F_SHOPID"_s, u"F_STATE"_s, u"F_DUETIME"_s}},
         {}},
        // What was done with a reminder: closed, or postponed by minutes.
        {u"T_REMINDNOTES"_s,
         {{u"F_ID"_s, T::String, 40, 0, 0},
          {u"F_DATETIME"_s, T::DateTime, 0, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0},
          {u"F_ROOMID"_s, T::String, 10, 0, 0},
          {u"F_ROOMSHOWID"_s, T::String, 10, 0, 0},
          {u"F_TYPE"_s, T::Integer, 0, 0, 0},
          {u"F_MSG"_s, T::String, 200, 0, 0},
          {u"F_MINUTE"_s, T::Integer, 0, 0, 0},
          {u"F_WORKERID"_s, T::String, 20, 0, 0}},
         {u"F_ID"_s},
         {{u"F_SHOPID"_s, u"F_DATETIME"_s}},
         {}},
        // One satisfaction bonus per technician line.
        {u"T_WORKERSATISFIED"_s,
         {{u"F_CONSUMEWORKERID"_s, T::String, 20, 0, 0},
          {u"F_MONEY"_s, T::Decimal, 0, 9, 2},
          {u"F_DATETIME"_s, T::DateTime, 0, 0, 0}},
         {u"F_CONSUMEWORKERID"_s},
         {},
         {}},
        // The time points of the automatic daily re-arrangement of the queue.
        {u"T_AUTOWORKERQUEUETIME"_s,
         {{u"F_ID"_s, T::String, 20, 0, 0},
          {u"F_NAME"_s, T::String, 50, 0, 0},
          {u"F_TIME"_s, T::Time, 0, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0},
          {u"F_IsClearAllRecord"_s, T::Integer, 0, 0, 0},
          {u"F_IsBySchedule"_s, T::Integer, 0, 0, 0},
          {u"F_IsCheckSchedule"_s, T::Integer, 0, 0, 0},
          {u"F_ZEROCLEARINGHEADSHIPIDS"_s, T::String, 1000, 0, 0},
          {u"F_WORKERQUEUETYPE"_s, T::String, 100, 0, 0},
          {u"F_FILTEROVERTIME"_s, T::Integer, 0, 0, 0},
          {u"F_ISScheduleToDispose"_s, T::Integer, 0, 0, 0},
          {u"F_IsTomorrow"_s, T::Integer, 0, 0, 0}},
         {u"F_ID"_s},
         {{u"F_SHOPID"_s}},
         {}},
        // Therapy records, one per consumption line treated.
        {u"T_CONSUMECASEHISTORY"_s,
         {{u"F_ID"_s, T::String, 30, 0, 0},
          {u"F_CONSUMEID"_s, T::String, 20, 0, 0},
          {u"F_HEALTHSOUPS"_s, T::String, 200, 0, 0},
          {u"F_MASTERPOINT"_s, T::String, 200, 0, 0},
          {u"F_COSTARPOINT"_s, T::String, 200, 0, 0},
          {u"F_ADJUSTPOINT"_s, T::String, 200, 0, 0},
          {u"F_CLIENTID"_s, T::String, 30, 0, 0},
          {u"F_MERIDIAN"_s, T::String, 200, 0, 0},
          {u"F_ACUPUNCTUREPOINT"_s, T::String, 200, 0, 0},
          {u"F_BODYPARTS"_s, T::String, 200, 0, 0},
          {u"F_REMARK"_s, T::String, 500, 0, 0},
          {u"F_DATETIME"_s, T::DateTime, 0, 0, 0},
          {u"F_USERNAME"_s, T::String, 20, 0, 0}},
         {u"F_ID"_s},
         {},
         {}},
        // The technician check sheets printed: one row per line and technician.
        {u"T_WORKERGOODSPRINTLOG"_s,
         {{u"F_CONSUMEID"_s, T::String, 50, 0, 0},
          {u"F_Worker"_s, T::String, 50, 0, 0},
          {u"F_DATE"_s, T::DateTime, 0, 0, 0}},
         {u"F_CONSUMEID"_s, u"F_Worker"_s},
         {},
         {}},
        // The shift plan of a month: per technician the shift of each day.
        {u"T_DISPOSE"_s,
         {{u"F_ID"_s, T::String, 30, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0},
          {u"F_WORKID"_s, T::String, 20, 0, 0},
          {u"F_MONTH"_s, T::DateTime, 0, 0, 0},
          {u"F_1"_s, T::String, 10, 0, 0},
          {u"F_2"_s, T::String, 10, 0, 0},
          {u"F_3"_s, T::String, 10, 0, 0},
          {u"F_4"_s, T::String, 10, 0, 0},
          {u"F_5"_s, T::String, 10, 0, 0},
          {u"F_6"_s, T::String, 10, 0, 0},
          {u"F_7"_s, T::String, 10, 0, 0},
          {u"F_8"_s, T::String, 10, 0, 0},
          {u"F_9"_s, T::String, 10, 0, 0},
          {u"F_10"_s, T::String, 10, 0, 0},
          {u"F_11"_s, T::String, 10, 0, 0},
          {u"F_12"_s, T::String, 10, 0, 0},
          {u"F_13"_s, T::String, 10, 0, 0},
          {u"F_14"_s, T::String, 10, 0, 0},
          {u"F_15"_s, T::String, 10, 0, 0},
          {u"F_16"_s, T::String, 10, 0, 0},
          {u"F_17"_s, T::String, 10, 0, 0},
          {u"F_18"_s, T::String, 10, 0, 0},
          {u"F_19"_s, T::String, 10, 0, 0},
          {u"F_20"_s, T::String, 10, 0, 0},
          {u"F_21"_s, T::String, 10, 0, 0},
          {u"F_22"_s, T::String, 10, 0, 0},
          {u"F_23"_s, T::String, 10, 0, 0},
          {u"F_24"_s, T::String, 10, 0, 0},
          {u"F_25"_s, T::String, 10, 0, 0},
          {u"F_26"_s, T::String, 10, 0, 0},
          {u"F_27"_s, T::String, 10, 0, 0},
          {u"F_28"_s, T::String, 10, 0, 0},
          {u"F_29"_s, T::String, 10, 0, 0},
          {u"F_30"_s, T::String, 10, 0, 0},
          {u"F_31"_s, T::String, 10, 0, 0},
          {u"F_STATE"_s, T::String, 10, 0, 0},
          {u"F_LASTSCHEDULEID"_s, T::String, 10, 0, 0},
          {u"F_LASTDISPOSEOPTION"_s, T::String, 20, 0, 0},
          {u"F_TMPLASTDISPOSEOPTION"_s, T::String, 50, 0, 0},
          {u"F_WORKERID"_s, T::String, 20, 0, 0},
          {u"F_Remark"_s, T::String, 250, 0, 0},
          {u"F_LastProcessDate"_s, T::DateTime, 0, 0, 0},
          {u"F_User"_s, T::String, 20, 0, 0}},
         {u"F_ID"_s},
         {},
         {}},
        // The print log: one row per printed document (its kind and id make the key, and
        // it counts the prints), and one row per print.
        {u"T_REPORTPRINTLOG"_s,
         {{u"F_ID"_s, T::String, 100, 0, 0},
          {u"F_PRINTTYPE"_s, T::String, 20, 0, 0},
          {u"F_CONSUMEID"_s, T::String, 30, 0, 0},
          {u"F_ReceiveID"_s, T::String, 30, 0, 0},
          {u"F_ConsumeWorkerID"_s, T::String, 30, 0, 0},
          {u"F_CheckOutID"_s, T::String, 30, 0, 0},
          {u"F_SupplentID"_s, T::String, 30, 0, 0},
          {u"F_Count"_s, T::Integer, 0, 0, 0},
          {u"F_ShopID"_s, T::String, 10, 0, 0},
          {u"F_DATE"_s, T::DateTime, 0, 0, 0}},
         {u"F_ID"_s},
         {},
         {}},
        // The CAN bus modules the smart boxes hang on.
        {u"T_CANLIST"_s,
         {{u"F_AutoID"_s, T::Integer, 0, 0, 0},
          {u"F_TYPE"_s, T::Integer, 0, 0, 0},
          {u"F_CHANNEL"_s, T::Integer, 0, 0, 0},
          {u"F_CANADDRESS"_s, T::String, 50, 0, 0},
          {u"F_CANID"_s, T::Integer, 0, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0}},
         {u"F_AutoID"_s},
         {{u"F_SHOPID"_s}},
         {}},
        {u"T_REPORTPRINTLOGDETAIL"_s,
         {{u"F_ID"_s, T::String, 30, 0, 0},
          {u"F_PrintLogID"_s, T::String, 100, 0, 0},
          {u"F_DateTime"_s, T::DateTime, 0, 0, 0},
          {u"F_UserID"_s, T::String, 20, 0, 0},
          {u"F_ShopID"_s, T::String, 10, 0, 0}},
         {u"F_ID"_s},
         {{u"F_PrintLogID"_s}},
         {}},
        // The counts each checkout took from its members' time cards, so that taking the
        // checkout back gives exactly those back.
        {u"KIV_TIMECARDUSE"_s,
         {{u"F_CHECKOUTID"_s, T::String, 20, 0, 0},
          {u"F_MEMBERID"_s, T::String, 20, 0, 0},
          {u"F_GOODSID"_s, T::String, 30, 0, 0},
          {u"F_MEMBERBYTIMEID"_s, T::String, 20, 0, 0},
          {u"F_PRICE"_s, T::Decimal, 0, 15, 2},
          {u"F_AMOUNT"_s, T::Decimal, 0, 15, 2}},
         {u"F_CHECKOUTID"_s, u"F_MEMBERID"_s, u"F_GOODSID"_s},
         {},
         {}},
        // The attendance log: what became of each card clocking.
        {u"T_ATTENDANCEEX"_s,
         {{u"F_ID"_s, T::String, 30, 0, 0},
          {u"F_NO"_s, T::String, 20, 0, 0},
          {u"F_ATTID"_s, T::String, 20, 0, 0},
          {u"F_WORKERID"_s, T::String, 20, 0, 0},
          {u"F_NAME"_s, T::String, 20, 0, 0},
          {u"F_DATETIME"_s, T::DateTime, 0, 0, 0},
          {u"F_STATE"_s, T::String, 20, 0, 0},
          {u"F_REMARK"_s, T::String, 250, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0}},
         {u"F_ID"_s},
         {{u"F_SHOPID"_s, u"F_DATETIME"_s}},
         {}},
        // Start delay adjustments: the minutes by which a worker's next on-duty time moves.
        {u"T_ATTENDANCEDEFER"_s,
         {{u"F_ID"_s, T::String, 20, 0, 0},
          {u"F_WORKERID"_s, T::String, 20, 0, 0},
          {u"F_USERNAME"_s, T::String, 20, 0, 0},
          {u"F_MINUTE"_s, T::Integer, 0, 0, 0},
          {u"F_PREDATETIME"_s, T::DateTime, 0, 0, 0},
          {u"F_PREWORKERDATATIME"_s, T::DateTime, 0, 0, 0},
          {u"F_NEXTWROKERDATE"_s, T::DateTime, 0, 0, 0},
          {u"F_CAUSE"_s, T::String, 250, 0, 0}},
         {u"F_ID"_s},
         {{u"F_WORKERID"_s, u"F_NEXTWROKERDATE"_s}},
         {}},
        // Custom shifts: one worker's shift overridden for one day.
        {u"T_CUSTOMDISPOSE"_s,
         {{u"F_ID"_s, T::String, 30, 0, 0},
          {u"F_WORKERID"_s, T::String, 20, 0, 0},
          {u"F_WORKERSHOWID"_s, T::String, 10, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0},
          {u"F_SCHEDULEID"_s, T::String, 10, 0, 0},
          {u"F_DATETIME"_s, T::DateTime, 0, 0, 0},
          {u"F_STARTTIME"_s, T::Time, 0, 0, 0},
          {u"F_ENDTIME"_s, T::Time, 0, 0, 0},
          {u"F_CONTROLDATETIME"_s, T::DateTime, 0, 0, 0}},
         {u"F_ID"_s},
         {{u"F_SHOPID"_s, u"F_DATETIME"_s}, {u"F_SCHEDULEID"_s}},
         {}},
        // Automatic rostering templates; F_SCHEDULE is the rostering logic's own text.
        {u"T_BATCHDISPOSEOPTION"_s,
         {{u"F_ID"_s, T::String, 20, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0},
          {u"F_NAME"_s, T::String, 50, 0, 0},
          {u"F_DISPOSETYPE"_s, T::String, 20, 0, 0},
          {u"F_SCHEDULE"_s, T::String, 2000, 0, 0},
          {u"F_REMARK"_s, T::String, 250, 0, 0}},
         {u"F_ID"_s},
         {{u"F_SHOPID"_s}},
         {}},
        // Further-study records of the workers (F_WORKERID the archive number).
        {u"T_WORKERSTUDY"_s,
         {{u"F_AUTOID"_s, T::Integer, 0, 0, 0},
          {u"F_DATE"_s, T::Date, 0, 0, 0},
          {u"F_WORKERID"_s, T::String, 10, 0, 0},
          {u"F_CONTENT"_s, T::String, 50, 0, 0},
          {u"F_REMARK"_s, T::String, 250, 0, 0},
          {u"F_USERNAME"_s, T::String, 20, 0, 0},
          {u"F_ISTRANSMIT"_s, T::Integer, 0, 0, 0},
          {u"F_TRANSMITGROUP"_s, T::String, 20, 0, 0}},
         {u"F_AUTOID"_s},
         {{u"F_WORKERID"_s, u"F_DATE"_s}},
         {}},
        // Transfers between shops: the worker's number, shop and department before and after.
        {u"T_REDEPLOY"_s,
         {{u"F_AUTOID"_s, T::Integer, 0, 0, 0},
          {u"F_DATE"_s, T::Date, 0, 0, 0},
          {u"F_WORKERID"_s, T::String, 10, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0},
          {u"F_DEPT"_s, T::String, 50, 0, 0},
          {u"F_NEWSHOPID"_s, T::String, 10, 0, 0},
          {u"F_NEWDEPT"_s, T::String, 50, 0, 0},
          {u"F_NEWWORKERID"_s, T::String, 10, 0, 0},
          {u"F_DUTY"_s, T::String, 20, 0, 0},
          {u"F_REMARK"_s, T::String, 200, 0, 0},
          {u"F_ARCHIVESID"_s, T::String, 10, 0, 0},
          {u"F_USERID"_s, T::String, 20, 0, 0}},
         {u"F_AUTOID"_s},
         {{u"F_ARCHIVESID"_s, u"F_DATE"_s}},
         {}},
        // The contact persons of a worker (F_WorkerID the worker number).
        {u"T_ContactPerson"_s,
         {{u"F_AutoID"_s, T::Integer, 0, 0, 0},
          {u"F_Name"_s, T::String, 20, 0, 0},
          {u"F_WorkerID"_s, T::String, 10, 0, 0},
          {u"F_RelationType"_s, T::String, 10, 0, 0},
          {u"F_Telephone"_s, T::String, 30, 0, 0},
          {u"F_WorkingPlace"_s, T::String, 100, 0, 0}},
         {u"F_AutoID"_s},
         {{u"F_WorkerID"_s}},
         {}},
        // Card changes of the workers: the card before and after, and the fee.
        {u"T_WORKERCARDCHANGE"_s,
         {{u"F_ID"_s, T::String, 20, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0},
          {u"F_DATETIME"_s, T::DateTime, 0, 0, 0},
          {u"F_WORKERID"_s, T::String, 10, 0, 0},
          {u"F_OLDCARDID"_s, T::String, 50, 0, 0},
          {u"F_NEWCARDID"_s, T::String, 50, 0, 0},
          {u"F_MONEY"_s, T::Decimal, 0, 18, 2},
          {u"F_REMARK"_s, T::String, 200, 0, 0},
          {u"F_USERNAME"_s, T::String, 20, 0, 0}},
         {u"F_ID"_s},
         {{u"F_SHOPID"_s, u"F_DATETIME"_s}},
         {}},
        // The workers on show, by show type.
        {u"T_SHOWWORKER"_s,
         {{u"F_AUTOID"_s, T::Integer, 0, 0, 0},
          {u"F_TYPEID"_s, T::String, 10, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0},
          {u"F_WORKERID"_s, T::String, 10, 0, 0},
          {u"F_REMARK"_s, T::String, 100, 0, 0}},
         {u"F_AUTOID"_s},
         {{u"F_SHOPID"_s}},
         {}},
        // Rewards and penalties: money and points of a worker on a date.
        {u"T_HORTATIVE"_s,
         {{u"F_AUTOID"_s, T::Integer, 0, 0, 0},
          {u"F_DATETIME"_s, T::DateTime, 0, 0, 0},
          {u"F_WORKERID"_s, T::String, 20, 0, 0},
          {u"F_TYPEID"_s, T::String, 10, 0, 0},
          {u"F_REASON"_s, T::String, 250, 0, 0},
          {u"F_MONEY"_s, T::Decimal, 0, 15, 2},
          {u"F_INTEGRAL"_s, T::Decimal, 0, 15, 2},
          {u"F_REMARK"_s, T::String, 250, 0, 0},
          {u"F_USERID"_s, T::String, 20, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0}},
         {u"F_AUTOID"_s},
         {{u"F_SHOPID"_s, u"F_DATETIME"_s}, {u"F_WORKERID"_s}},
         {}},
        // Commission templates and their rows per headship (a type is "%" or "元").
        {u"T_DUCTMODEL"_s,
         {{u"F_AUTOID"_s, T::Integer, 0, 0, 0},
          {u"F_NAME"_s, T::String, 50, 0, 0},
          {u"F_DEFINE"_s, T::Integer, 0, 0, 0}},
         {u"F_AUTOID"_s},
         {},
         {}},
        {u"T_DUCTMODELDETIAL"_s,
         {{u"F_AUTOID"_s, T::Integer, 0, 0, 0},
          {u"F_DUCTMODELAUTOID"_s, T::Integer, 0, 0, 0},
          {u"F_HEADSHIPID"_s, T::String, 10, 0, 0},
          {u"F_MONEYFACTOR"_s, T::Decimal, 0, 9, 2},
          {u"F_DEDUCT"_s, T::Decimal, 0, 15, 2},
          {u"F_DEDUCTTYPE"_s, T::String, 10, 0, 0},
          {u"F_NAMEDEDUCT"_s, T::Decimal, 0, 15, 2},
          {u"F_NAMEDEDUCTTYPE"_s, T::String, 10, 0, 0},
          {u"F_ADDDEDUCT"_s, T::Decimal, 0, 15, 2},
          {u"F_ADDDEDUCTTYPE"_s, T::String, 10, 0, 0}},
         {u"F_AUTOID"_s},
         {{u"F_DUCTMODELAUTOID"_s}},
         {}},
        // The audit register of the workers' pay: a commission total checked for a period.
        {u"T_CHECKDEDUCT"_s,
         {{u"F_ID"_s, T::String, 20, 0, 0},
          {u"F_WorkerID"_s, T::String, 20, 0, 0},
          {u"F_Deduct"_s, T::Decimal, 0, 18, 2},
          {u"F_DateTime"_s, T::String, 50, 0, 0},
          {u"F_ShopId"_s, T::String, 10, 0, 0},
          {u"F_CheckDateTime"_s, T::DateTime, 0, 0, 0},
          {u"F_Remark"_s, T::String, 250, 0, 0}},
         {u"F_ID"_s},
         {{u"F_ShopId"_s}},
         {}},
        // Competition points: per item and kind of clock, per card type recharged, and the
        // teams' stored daily totals.
        {u"T_GoodsScoreRule"_s,
         {{u"F_ID"_s, T::String, 20, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0},
          {u"F_GoodsID"_s, T::String, 30, 0, 0},
          {u"F_ClockType"_s, T::String, 30, 0, 0},
          {u"F_Score"_s, T::Decimal, 0, 15, 2}},
         {u"F_ID"_s},
         {{u"F_SHOPID"_s}},
         {}},
        {u"T_SupplementScoreRule"_s,
         {{u"F_ID"_s, T::String, 20, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0},
          {u"F_CardTypeID"_s, T::String, 10, 0, 0},
          {u"F_Score"_s, T::Decimal, 0, 15, 2}},
         {u"F_ID"_s},
         {{u"F_SHOPID"_s}},
         {}},
        {u"T_TeamPKScore"_s,
         {{u"F_ID"_s, T::String, 20, 0, 0},
          {u"F_Date"_s, T::DateTime, 0, 0, 0},
          {u"F_ShopID"_s, T::String, 10, 0, 0},
          {u"F_TEAMID"_s, T::String, 20, 0, 0},
          {u"F_TEAMNAME"_s, T::String, 30, 0, 0},
          {u"F_TotalScore"_s, T::Decimal, 0, 15, 2}},
         {u"F_ID"_s},
         {{u"F_ShopID"_s, u"F_Date"_s}},
         {}},
        // Web reservations as the online channel leaves them, each with the code the guest
        // shows: state 0 waiting, 1 handled, -1 voided; and the items of each.
        {u"T_HTTPDESTINE"_s,
         {{u"tradeNo"_s, T::String, 50, 0, 0},
          {u"code"_s, T::String, 50, 0, 0},
          {u"shopId"_s, T::String, 10, 0, 0},
          {u"datetime"_s, T::DateTime, 0, 0, 0},
          {u"destinetime"_s, T::DateTime, 0, 0, 0},
          {u"kivUserId"_s, T::String, 50, 0, 0},
          {u"clientID"_s, T::String, 30, 0, 0},
          {u"clientName"_s, T::String, 50, 0, 0},
          {u"moveTel"_s, T::String, 30, 0, 0},
          {u"state"_s, T::Integer, 0, 0, 0},
          {u"amount"_s, T::Decimal, 0, 15, 2},
          {u"paymentType"_s, T::String, 20, 0, 0},
          {u"payMoney"_s, T::Decimal, 0, 15, 2},
          {u"reduceMoney"_s, T::Decimal, 0, 15, 2},
          {u"remark"_s, T::String, 250, 0, 0}},
         {u"tradeNo"_s},
         {{u"shopId"_s, u"state"_s}},
         {}},
        {u"T_HTTPDESTINEGOODS"_s,
         {{u"tradeNo"_s, T::String, 50, 0, 0},
          {u"goodsId"_s, T::String, 30, 0, 0},
          {u"goodsName"_s, T::String, 100, 0, 0},
          {u"goodsAmount"_s, T::Integer, 0, 0, 0}},
         {u"tradeNo"_s, u"goodsId"_s},
         {},
         {}},
        // Orders of the online reservation service waiting for the shop (state 1 a new
        // order, 5 a refund to confirm), the reservation taken for each, and their
        // technicians.
        {u"T_DESTINEORDER"_s,
         {{u"uuid"_s, T::String, 64, 0, 0},
          {u"orderNo"_s, T::String, 64, 0, 0},
          {u"dateTime"_s, T::DateTime, 0, 0, 0},
          {u"updateDateTime"_s, T::DateTime, 0, 0, 0},
          {u"clientID"_s, T::String, 30, 0, 0},
          {u"clientName"_s, T::String, 50, 0, 0},
          {u"moveTel"_s, T::String, 30, 0, 0},
          {u"payMoney"_s, T::Decimal, 0, 15, 2},
          {u"destineDateTime"_s, T::DateTime, 0, 0, 0},
          {u"workerInfo"_s, T::String, 500, 0, 0},
          {u"goodsInfo"_s, T::String, 500, 0, 0},
          {u"state"_s, T::Integer, 0, 0, 0},
          {u"shopCode"_s, T::String, 50, 0, 0},
          {u"version"_s, T::Integer, 0, 0, 0},
          {u"destineID"_s, T::String, 20, 0, 0}},
         {u"uuid"_s},
         {{u"shopCode"_s, u"state"_s}, {u"orderNo"_s}},
         {}},
        {u"T_DESTINEORDERWORKER"_s,
         {{u"uuid"_s, T::String, 64, 0, 0},
          {u"workerId"_s, T::String, 30, 0, 0},
          // The item the guest reserved with the technician.
          {u"goodsId"_s, T::String, 30, 0, 0}},
         {u"uuid"_s, u"workerId"_s},
         {},
         {}},
        // The reservation taken for each online order of a shop: one at most, however many
        // stations take the order at once.
        {u"KIV_DESTINEUID"_s,
         {{u"F_SHOPID"_s, T::String, 10, 0, 0},
          {u"F_UID"_s, T::String, 50, 0, 0},
          {u"F_DESTINEID"_s, T::String, 20, 0, 0}},
         {u"F_SHOPID"_s, u"F_UID"_s},
         {{u"F_DESTINEID"_s}},
         {}},
        // The reservations whose guests were reminded that they have not come, by day: one
        // reminder a guest and day, whichever station sends it.
        {u"KIV_DESTINEREMIND"_s,
         {{u"F_DESTINEID"_s, T::String, 20, 0, 0},
          {u"F_DAY"_s, T::String, 10, 0, 0},
          {u"F_DATETIME"_s, T::DateTime, 0, 0, 0}},
         {u"F_DESTINEID"_s, u"F_DAY"_s},
         {},
         {}},
        // What was done to users and rights, and to the journals about them: one row per
        // change, written by the server with the change.
        {u"T_USERLOG"_s,
         {{u"F_ID"_s, T::String, 40, 0, 0},
          {u"F_USERNAME"_s, T::String, 50, 0, 0},
          {u"F_OPERATION"_s, T::String, 150, 0, 0},
          {u"F_DATETIME"_s, T::DateTime, 0, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0},
          {u"F_REMARK"_s, T::Memo, 0, 0, 0}},
         {u"F_ID"_s},
         {{u"F_DATETIME"_s}},
         {}},
        // The stored custom queries: the only statements the custom query runs.
        {u"T_CUSTOMBROWSE"_s,
         {{u"F_ID"_s, T::String, 20, 0, 0},
          {u"F_NAME"_s, T::String, 100, 0, 0},
          {u"F_SELECTSQL"_s, T::Memo, 0, 0, 0},
          {u"F_ISFILTERDATE"_s, T::String, 10, 0, 0},
          {u"F_SUMFIELDNAMES"_s, T::String, 500, 0, 0},
          {u"F_REMARK"_s, T::String, 250, 0, 0}},
         {u"F_ID"_s},
         {},
         {}},
        // Each shop's months of the books; one row per shop is its current month.
        {u"T_MONTHFINANCIAL"_s,
         {{u"F_ID"_s, T::String, 30, 0, 0},
          {u"F_NAME"_s, T::String, 10, 0, 0},
          {u"F_ISCURMONTH"_s, T::SmallInt, 0, 0, 0},
          {u"F_LASTMONTH"_s, T::String, 10, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0}},
         {u"F_ID"_s},
         {{u"F_SHOPID"_s, u"F_ISCURMONTH"_s}},
         {}},
        // The journal of the history clearings, as the clearing window writes it.
        {u"T_CLEARHISTORY"_s,
         {{u"F_AUTOID"_s, T::Integer, 0, 0, 0},
          {u"F_DATETIME"_s, T::DateTime, 0, 0, 0},
          {u"F_STARTDATETIME"_s, T::DateTime, 0, 0, 0},
          {u"F_ENDDATETIME"_s, T::DateTime, 0, 0, 0},
          {u"F_NOTE"_s, T::String, 1000, 0, 0},
          {u"F_REMARK"_s, T::String, 250, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0},
          {u"F_USERNAME"_s, T::String, 50, 0, 0}},
         {u"F_AUTOID"_s},
         {},
         {}},
        // Every clearing the server made, so that a resume finds its rows in the archives.
        {u"KIV_CLEARING"_s,
         {{u"F_CLEARID"_s, T::Integer, 0, 0, 0},
          {u"F_KIND"_s, T::String, 40, 0, 0},
          {u"F_DATETIME"_s, T::DateTime, 0, 0, 0},
          {u"F_USERNAME"_s, T::String, 50, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0},
          {u"F_MEMBERID"_s, T::String, 30, 0, 0},
          {u"F_STARTDATETIME"_s, T::String, 30, 0, 0},
          {u"F_ENDDATETIME"_s, T::String, 30, 0, 0},
          {u"F_ROWS"_s, T::Integer, 0, 0, 0},
          {u"F_RESUMED"_s, T::Integer, 0, 0, 0}},
         {u"F_CLEARID"_s},
         {{u"F_KIND"_s}},
         {}},
        // The touch terminals' settings per shop; rows of the empty shop are the defaults a
        // new shop copies.
        {u"T_TS_GOODSCATEGORY"_s,
         {{u"F_ID"_s, T::String, 20, 0, 0},
          {u"F_TYPEID"_s, T::Integer, 0, 0, 0},
          {u"F_INDEX"_s, T::Integer, 0, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0},
          {u"F_REMARK"_s, T::String, 250, 0, 0},
          {u"F_ADDDATETIME"_s, T::DateTime, 0, 0, 0},
          {u"F_CATEGORYNAME"_s, T::String, 50, 0, 0}},
         {u"F_ID"_s},
         {{u"F_SHOPID"_s}},
         {}},
        {u"T_TS_GOODSDETAIL"_s,
         {{u"F_ID"_s, T::String, 20, 0, 0},
          {u"F_CATEGORYID"_s, T::String, 20, 0, 0},
          {u"F_GOODSID"_s, T::String, 30, 0, 0},
          {u"F_GOODSNAME"_s, T::String, 100, 0, 0},
          {u"F_INDEX"_s, T::SmallInt, 0, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0},
          {u"F_REMARK"_s, T::String, 250, 0, 0},
          {u"F_ADDDATETIME"_s, T::DateTime, 0, 0, 0}},
         {u"F_ID"_s},
         {{u"F_SHOPID"_s}},
         {}},
        {u"T_TS_CARDCATEGORY"_s,
         {{u"F_ID"_s, T::String, 20, 0, 0},
          {u"F_CATEGORYNAME"_s, T::String, 50, 0, 0},
          {u"F_INDEX"_s, T::SmallInt, 0, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0},
          {u"F_REMARK"_s, T::String, 250, 0, 0},
          {u"F_ADDDATETIME"_s, T::DateTime, 0, 0, 0},
          {u"F_CARDENABLE"_s, T::String, 24, 0, 0}},
         {u"F_ID"_s},
         {{u"F_SHOPID"_s}},
         {}},
        {u"T_TS_CARDDETAIL"_s,
         {{u"F_ID"_s, T::String, 20, 0, 0},
          {u"F_CATEGORYID"_s, T::String, 20, 0, 0},
          {u"F_NAME"_s, T::String, 50, 0, 0},
          {u"F_POSITION"_s, T::SmallInt, 0, 0, 0},
          {u"F_CODE"_s, T::SmallInt, 0, 0, 0},
          {u"F_REMARK"_s, T::String, 250, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0}},
         {u"F_ID"_s},
         {{u"F_SHOPID"_s}},
         {}},
        {u"T_TS_CUSTOMCODE"_s,
         {{u"F_ID"_s, T::String, 20, 0, 0},
          {u"F_CODE"_s, T::Integer, 0, 0, 0},
          {u"F_REMARK"_s, T::String, 250, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0}},
         {u"F_ID"_s},
         {{u"F_SHOPID"_s}},
         {}},
        {u"T_TS_QRCODE"_s,
         {{u"F_ADDRESS"_s, T::Integer, 0, 0, 0},
          {u"F_QRCODETYPE"_s, T::Integer, 0, 0, 0},
          {u"F_ROOMSHOWID"_s, T::String, 20, 0, 0},
          {u"F_TITLE"_s, T::String, 100, 0, 0},
          {u"F_CONTENT"_s, T::String, 1000, 0, 0},
          {u"F_SHOPCODE"_s, T::String, 50, 0, 0},
          {u"F_CRMID"_s, T::String, 50, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0},
          {u"F_SHORTURL"_s, T::String, 250, 0, 0}},
         {u"F_SHOPID"_s, u"F_ADDRESS"_s, u"F_QRCODETYPE"_s},
         {},
         {}},
        {u"T_TS_TSCSTATE"_s,
         {{u"F_ADDRESS"_s, T::String, 30, 0, 0},
          {u"F_MODEINDEX"_s, T::Integer, 0, 0, 0},
          {u"F_ENABLEONE"_s, T::Integer, 0, 0, 0},
          {u"F_ENABLETWO"_s, T::Integer, 0, 0, 0},
          {u"F_ENABLETHREE"_s, T::Integer, 0, 0, 0},
          {u"F_STATUSONE"_s, T::Integer, 0, 0, 0},
          {u"F_STATUSTWO"_s, T::Integer, 0, 0, 0},
          {u"F_STATUSTHREE"_s, T::Integer, 0, 0, 0},
          {u"F_TEMPERATURE"_s, T::Integer, 0, 0, 0},
          {u"F_BRIGHT"_s, T::Integer, 0, 0, 0},
          {u"F_WRITEDATETIME"_s, T::DateTime, 0, 0, 0},
          {u"F_READDATETIME"_s, T::DateTime, 0, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0},
          {u"F_REMARK"_s, T::String, 250, 0, 0}},
         {u"F_SHOPID"_s, u"F_ADDRESS"_s},
         {},
         {}},
        {u"T_TS_MODE"_s,
         {{u"F_INDEX"_s, T::Integer, 0, 0, 0},
          {u"F_NAME"_s, T::String, 50, 0, 0},
          {u"F_ENABLEONE"_s, T::Integer, 0, 0, 0},
          {u"F_ENABLETWO"_s, T::Integer, 0, 0, 0},
          {u"F_ENABLETHREE"_s, T::Integer, 0, 0, 0},
          {u"F_STATUSONE"_s, T::Integer, 0, 0, 0},
          {u"F_STATUSTWO"_s, T::Integer, 0, 0, 0},
          {u"F_STATUSTHREE"_s, T::Integer, 0, 0, 0},
          {u"F_TEMPERATURE"_s, T::Integer, 0, 0, 0},
          {u"F_BRIGHT"_s, T::Integer, 0, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0}},
         {u"F_SHOPID"_s, u"F_INDEX"_s},
         {},
         {}},
        // Suppliers of the stock-in vouchers; F_ISSTOP 1 hides one from the voucher editor.
        {u"T_SUPPLIER"_s,
         {{u"F_AUTOID"_s, T::Integer, 0, 0, 0},
          {u"F_NAME"_s, T::String, 200, 0, 0},
          {u"F_CONTACT"_s, T::String, 50, 0, 0},
          {u"F_PHONE"_s, T::String, 50, 0, 0},
          {u"F_LINKMAN"_s, T::String, 50, 0, 0},
          {u"F_TELEPHONE"_s, T::String, 30, 0, 0},
          {u"F_MOVETEL"_s, T::String, 30, 0, 0},
          {u"F_FAX"_s, T::String, 50, 0, 0},
          {u"F_ADDRESS"_s, T::String, 200, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0},
          {u"F_ISSTOP"_s, T::Integer, 0, 0, 0},
          {u"F_REMARK"_s, T::String, 250, 0, 0},
          {u"F_TRANSMITGROUP"_s, T::String, 20, 0, 0}},
         {u"F_AUTOID"_s},
         {{u"F_SHOPID"_s}},
         {}},
        // The item editor's change log: one row per save, its text stored as the station
        // composed it (up to 8,000 characters), its key, user and time the server's.
        {u"T_UPDATELOG"_s,
         {{u"F_AUTOID"_s, T::Integer, 0, 0, 0},
          {u"F_GOODSID"_s, T::String, 30, 0, 0},
          {u"F_FIELDNAME"_s, T::String, 50, 0, 0},
          {u"F_OLDVALUE"_s, T::String, 250, 0, 0},
          {u"F_NEWVALUE"_s, T::String, 250, 0, 0},
          {u"F_USERNAME"_s, T::String, 20, 0, 0},
          {u"F_DATETIME"_s, T::DateTime, 0, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0},
          {u"F_REMARK"_s, T::WideString, 8000, 0, 0},
          {u"F_TABLENAME"_s, T::String, 50, 0, 0},
          {u"F_KEYID"_s, T::String, 50, 0, 0},
          {u"F_OPERATION"_s, T::String, 150, 0, 0},
          {u"F_TRANSMITGROUP"_s, T::String, 20, 0, 0}},
         {u"F_AUTOID"_s},
         {{u"F_GOODSID"_s}, {u"F_KEYID"_s}},
         {}},
        // Extra sale units of an item, each with its rate to the item's own unit.
        {u"T_GOODUNIT"_s,
         {{u"F_AUTOID"_s, T::Integer, 0, 0, 0},
          {u"F_GOODID"_s, T::String, 30, 0, 0},
          {u"F_UNITID"_s, T::String, 10, 0, 0},
          {u"F_BARCODE"_s, T::String, 50, 0, 0},
          {u"F_RATE"_s, T::Decimal, 0, 15, 4},
          {u"F_UNITPRICE"_s, T::Decimal, 0, 15, 2}},
         {u"F_AUTOID"_s},
         {{u"F_GOODID"_s}},
         {}},
        // The areas an item is offered in, as the item area window sets them.
        {u"T_GOODSAREA"_s,
         {{u"F_GOODSID"_s, T::String, 30, 0, 0}, {u"F_AREA"_s, T::String, 250, 0, 0}},
         {u"F_GOODSID"_s},
         {},
         {}},
        // Showcase items of a shop, by showcase type.
        {u"T_SHOWGOODS"_s,
         {{u"F_AUTOID"_s, T::Integer, 0, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0},
          {u"F_GOODSID"_s, T::String, 30, 0, 0},
          {u"F_SHOWGOODSTYPEID"_s, T::String, 10, 0, 0},
          {u"F_ORDERINDEX"_s, T::Integer, 0, 0, 0},
          {u"F_REMARK"_s, T::String, 250, 0, 0}},
         {u"F_AUTOID"_s},
         {{u"F_SHOPID"_s}},
         {}},
        // Which item may follow which as an added clock in a shop (F_ISALLOW 0 forbids it).
        {u"T_GOODSADDCLOCKRULE"_s,
         {{u"F_ID"_s, T::String, 20, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0},
          {u"F_PREGOODSID"_s, T::String, 30, 0, 0},
          {u"F_CURGOODSID"_s, T::String, 30, 0, 0},
          {u"F_ISALLOW"_s, T::Integer, 0, 0, 0},
          {u"F_REMARK"_s, T::String, 250, 0, 0},
          {u"F_NOTASNAMED"_s, T::Integer, 0, 0, 0}},
         {u"F_ID"_s},
         {{u"F_SHOPID"_s}},
         {}},
        // A shop's own item categories for the goods sales reports, and their items.
        {u"T_GOODSCUSTOMTYPE"_s,
         {{u"F_ID"_s, T::String, 20, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0},
          {u"F_NAME"_s, T::String, 50, 0, 0},
          {u"F_ORDERINDEX"_s, T::Integer, 0, 0, 0},
          {u"F_REMARK"_s, T::String, 250, 0, 0}},
         {u"F_ID"_s},
         {{u"F_SHOPID"_s}},
         {}},
        {u"T_GOODSCUSTOMTYPEDETAIL"_s,
         {{u"F_AUTOID"_s, T::Integer, 0, 0, 0},
          {u"F_TYPEID"_s, T::String, 20, 0, 0},
          {u"F_GOODSID"_s, T::String, 30, 0, 0}},
         {u"F_AUTOID"_s},
         {{u"F_TYPEID"_s}},
         {}},
        // Tastes of a shop and the tastes each item offers.
        {u"T_TASTE"_s,
         {{u"F_ID"_s, T::String, 20, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0},
          {u"F_NAME"_s, T::String, 50, 0, 0},
          {u"F_ORDERINDEX"_s, T::Integer, 0, 0, 0}},
         {u"F_ID"_s},
         {{u"F_SHOPID"_s}},
         {}},
        // One row per item and shop: the names of its tastes joined by ";".
        {u"T_GOODSTASTE"_s,
         {{u"F_ID"_s, T::String, 20, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0},
          {u"F_GOODSID"_s, T::String, 30, 0, 0},
          {u"F_TASTE"_s, T::String, 500, 0, 0}},
         {u"F_ID"_s},
         {{u"F_SHOPID"_s, u"F_GOODSID"_s}},
         {}},
        // Combination schemes of a shop, their items and the time windows they may be used in.
        {u"T_GOODSSCHEME"_s,
         {{u"F_ID"_s, T::String, 20, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0},
          {u"F_NAME"_s, T::String, 50, 0, 0},
          {u"F_PRICE"_s, T::Decimal, 0, 15, 2},
          {u"F_ISDISABLE"_s, T::Integer, 0, 0, 0},
          {u"F_REMARK"_s, T::String, 250, 0, 0},
          // The scheme windows' benefit ("优惠"), priority and time of creation.
          {u"F_VALUE"_s, T::Decimal, 0, 15, 2},
          {u"F_PRIORITY"_s, T::Integer, 0, 0, 0},
          {u"F_DATETIME"_s, T::DateTime, 0, 0, 0}},
         {u"F_ID"_s},
         {{u"F_SHOPID"_s}},
         {}},
        {u"T_GOODSSCHEMEDETAIL"_s,
         {{u"F_AUTOID"_s, T::Integer, 0, 0, 0},
          {u"F_SCHEMEID"_s, T::String, 20, 0, 0},
          {u"F_GOODSID"_s, T::String, 30, 0, 0},
          {u"F_AMOUNT"_s, T::Decimal, 0, 15, 4},
          {u"F_PRICE"_s, T::Decimal, 0, 15, 2},
          {u"F_SHOPID"_s, T::String, 10, 0, 0}},
         {u"F_AUTOID"_s},
         {{u"F_SCHEMEID"_s}, {u"F_GOODSID"_s}},
         {}},
        {u"T_GOODSSCHEMEDATETIME"_s,
         {{u"F_AUTOID"_s, T::Integer, 0, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0},
          {u"F_SCHEMEID"_s, T::String, 20, 0, 0},
          {u"F_NAME"_s, T::String, 50, 0, 0},
          {u"F_STARTDATE"_s, T::Date, 0, 0, 0},
          {u"F_ENDDATE"_s, T::Date, 0, 0, 0},
          {u"F_STARTTIME"_s, T::Time, 0, 0, 0},
          {u"F_ENDTIME"_s, T::Time, 0, 0, 0},
          {u"F_WEEKDAYS"_s, T::String, 20, 0, 0},
          // The validity the scheme windows keep: one date-time range and the weekdays as
          // bits (bit 0 Monday .. bit 6 Sunday, 127 every day).
          {u"F_STARTDATETIME"_s, T::DateTime, 0, 0, 0},
          {u"F_ENDDATETIME"_s, T::DateTime, 0, 0, 0},
          {u"F_WEEK"_s, T::Integer, 0, 0, 0}},
         {u"F_AUTOID"_s},
         {{u"F_SCHEMEID"_s}},
         {}},
        // The sub-categories a shop's reports show.
        {u"T_ReportUseGoodsType1"_s,
         {{u"F_ID"_s, T::String, 20, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0},
          {u"F_GOODSTYPE1"_s, T::String, 10, 0, 0},
          {u"F_IsReportView"_s, T::Integer, 0, 0, 0},
          {u"F_REMARK"_s, T::String, 200, 0, 0}},
         {u"F_ID"_s},
         {{u"F_SHOPID"_s}},
         {}},
        // Each shop's choice of fields for a report: the field names joined by ",".
        {u"T_DayReportStructure"_s,
         {{u"F_ID"_s, T::String, 30, 0, 0},
          {u"F_SHOPID"_s, T::String, 10, 0, 0},
          {u"F_TABLENAME"_s, T::String, 50, 0, 0},
          {u"F_REMARK"_s, T::String, 250, 0, 0},
          {u"F_VALUE"_s, T::Memo, 0, 0, 0}},
         {u"F_ID"_s},
         {{u"F_SHOPID"_s, u"F_TABLENAME"_s}},
         {}},
    });
    return tables;
}

// The goods taken out of stock for bills: the stations keep them in the layout of the stock
// received, so the table is that one's under its own name.
const SchemaTable& takeOutTable()
{
    static const SchemaTable table = [] {
        SchemaTable t = *CatalogueSchema::instance().table(u"T_STOCKINDETAIL"_s);
        t.name = u"T_TAKEOUTDETAIL"_s;
        t.layouts.clear();
        // A bill's take-out sheet has a row per goods, all under the bill's id.
        t.key = {u"F_AUTOID"_s};
        t.indexes = {{u"F_ID"_s}};
        return t;
    }();
    return table;
}

// The adjustment vouchers: the layout of the stock received, under their own name.
const SchemaTable& adjustTable()
{
    static const SchemaTable table = [] {
        SchemaTable t = takeOutTable();
        t.name = u"T_ADJUSTDETAIL"_s;
        return t;
    }();
    return table;
}

bool hasTable(Store& s, const QString& name)
{
    return s.database().tables().contains(name, Qt::CaseInsensitive);
}

// Catalogue tables a database made before they joined the catalogue lacks;
// one made after has them from step 2 already.
void createMissingTables(Store& s, const QStringList& names)
{
    const SqlDialect dialect = StoreSchema::dialectOf(s.settings().driver);
    for (const QString& name : names) {
        if (hasTable(s, name))
            continue;
        for (const QString& statement :
             CatalogueSchema::instance().createTableStatements(name, dialect))
            s.exec(statement);
    }
}

void addMissingColumn(Store& s, const QString& table, const QString& column)
{
    const SchemaTable* t = StoreSchema::table(table);
    const SchemaColumn* c = t ? t->column(column) : nullptr;
    if (!c || !hasTable(s, t->name) || s.hasColumn(t->name, c->name))
        return;
    s.exec(u"ALTER TABLE %1 ADD COLUMN %2 %3"_s.arg(
        t->name, c->name,
        CatalogueSchema::columnType(*c, StoreSchema::dialectOf(s.settings().driver))));
}

// The secondary indexes of a table that existed before they were declared,
// named as the table's creation names them.
void createMissingIndexes(Store& s, const QString& table)
{
    const SchemaTable* t = StoreSchema::table(table);
    if (!t)
        return;
    for (qsizetype i = 0; i < t->indexes.size(); ++i)
        s.exec(u"CREATE INDEX IF NOT EXISTS %1_I%2 ON %1 (%3)"_s.arg(t->name).arg(i + 1).arg(
            t->indexes[i].join(u", "_s)));
}

QString createSql(const SchemaTable& t, SqlDialect dialect)
{
    QStringList parts;
    for (const SchemaColumn& c : t.columns)
        parts << c.name + u' ' + CatalogueSchema::columnType(c, dialect);
    parts << u"PRIMARY KEY ("_s + t.key.join(u", "_s) + u')';
    return u"CREATE TABLE %1 (%2)"_s.arg(t.name, parts.join(u", "_s));
}

// A table of another's layout under prefix + its name, with extra columns; a table the
// schema or the database lacks gets none.
void createShadowTable(Store& s, const QString& table, const QString& prefix,
                       const QList<SchemaColumn>& extra)
{
    const SchemaTable* source = StoreSchema::table(table);
    if (!source || !hasTable(s, source->name) || hasTable(s, prefix + source->name))
        return;
    SchemaTable shadow = *source;
    shadow.name = prefix + source->name;
    shadow.columns << extra;
    shadow.indexes.clear();
    const SqlDialect dialect = StoreSchema::dialectOf(s.settings().driver);
    if (!shadow.key.isEmpty()) {
        s.exec(createSql(shadow, dialect));
        return;
    }
    QStringList parts;
    for (const SchemaColumn& c : shadow.columns)
        parts << c.name + u' ' + CatalogueSchema::columnType(c, dialect);
    s.exec(u"CREATE TABLE %1 (%2)"_s.arg(shadow.name, parts.join(u", "_s)));
}

const QStringList& touchTables()
{
    static const QStringList tables = {u"T_TS_GOODSCATEGORY"_s, u"T_TS_GOODSDETAIL"_s,
                                       u"T_TS_CARDCATEGORY"_s,  u"T_TS_CARDDETAIL"_s,
                                       u"T_TS_CUSTOMCODE"_s,    u"T_TS_QRCODE"_s,
                                       u"T_TS_TSCSTATE"_s,      u"T_TS_MODE"_s};
    return tables;
}

// The business tables a history clearing may move into an archive.
const QStringList& clearedTables()
{
    static const QStringList tables = {u"T_SUPPLEMENT"_s,           u"T_SUPPLEMENTPAYMENT"_s,
                                       u"T_SUPPLEMENTWORKER"_s,     u"T_CHECKOUT"_s,
                                       u"T_CHECKOUTPAYMENT"_s,      u"T_DESTINE"_s,
                                       u"T_DESTINEWORKER"_s,        u"T_ATTENDANCE"_s,
                                       u"T_INTEGRALCHANGE"_s,       u"T_MEMBERCOST"_s,
                                       u"T_SUPPLEMENTAMOUNT"_s,     u"T_MEMBERAMOUNT"_s,
                                       u"T_STOCKINDETAIL"_s,        u"T_TAKEOUTDETAIL"_s,
                                       u"T_ADJUSTDETAIL"_s,         u"T_ATTEMPER"_s,
                                       u"T_CARDCHANGELOG"_s,        u"T_ARREARAGE"_s,
                                       u"T_CLIENTSTATECHANGELOG"_s, u"T_DATAUPLOADLOG"_s};
    return tables;
}

// Tables the server keeps for itself, with their secondary indexes.
void createOwnTables(Store& s, const QStringList& names)
{
    for (const QString& name : names) {
        if (!hasTable(s, name))
            s.exec(
                createSql(*StoreSchema::table(name), StoreSchema::dialectOf(s.settings().driver)));
        createMissingIndexes(s, name);
    }
}

// Every change of a shop's queue needs each technician's turns over the shop's current clock
// records (and the mixed-headship ones); SQLite keeps them summed in KIV_QUEUETURNS as the
// records change, so that a change reads a row per technician instead of every record. Kind 1
// sums T_WORKERQUEUESTATISTICS, kind 2 T_VIRTUALSTATISTICS; a record without a shop, worker
// or headship counts under ''. PostgreSQL sums the records at each read: sum rows per
// technician would make concurrent saves that share technicians wait on each other in the
// order each wrote them. Running it again rebuilds the sums from the records.
void installTurnSums(Store& s)
{
    s.exec(u"CREATE TABLE IF NOT EXISTS KIV_QUEUETURNS (F_KIND INTEGER NOT NULL, "
           u"F_SHOPID VARCHAR(20) NOT NULL, F_WORKERID VARCHAR(20) NOT NULL, "
           u"F_HEADSHIPID VARCHAR(20) NOT NULL, F_TURNS INTEGER NOT NULL, "
           u"PRIMARY KEY (F_KIND, F_SHOPID, F_WORKERID, F_HEADSHIPID)) WITHOUT ROWID"_s);
    s.exec(u"DELETE FROM KIV_QUEUETURNS"_s);
    const auto keyOf = [](const QString& row) {
        return u"COALESCE(%1.F_SHOPID, ''), COALESCE(%1.F_WORKERID, ''), "
               u"COALESCE(%1.F_HEADSHIPID, '')"_s.arg(row);
    };
    const QString sameKey =
        u"F_SHOPID = COALESCE(OLD.F_SHOPID, '') AND F_WORKERID = COALESCE(OLD.F_WORKERID, '') "
        u"AND F_HEADSHIPID = COALESCE(OLD.F_HEADSHIPID, '')"_s;
    int kind = 0;
    for (const QString& table : {u"T_WORKERQUEUESTATISTICS"_s, u"T_VIRTUALSTATISTICS"_s}) {
        ++kind;
        const QString trigger = u"KIV_QUEUETURNS_%1_"_s.arg(kind);
        for (const char16_t* op : {u"I", u"D", u"U"})
            s.exec(u"DROP TRIGGER IF EXISTS "_s + trigger + QString::fromUtf16(op));
        if (!hasTable(s, table))
            continue;
        const QString add =
            u"INSERT INTO KIV_QUEUETURNS (F_KIND, F_SHOPID, F_WORKERID, F_HEADSHIPID, F_TURNS) "
            u"VALUES (%1, %2, COALESCE(NEW.F_TURNTIME, 0)) ON CONFLICT (F_KIND, F_SHOPID, "
            u"F_WORKERID, F_HEADSHIPID) DO UPDATE SET F_TURNS = F_TURNS + excluded.F_TURNS;"_s
                .arg(kind)
                .arg(keyOf(u"NEW"_s));
        const QString take = u"UPDATE KIV_QUEUETURNS SET F_TURNS = F_TURNS - "
                             u"COALESCE(OLD.F_TURNTIME, 0) WHERE F_KIND = %1 AND %2;"_s.arg(kind)
                                 .arg(sameKey);
        s.exec(u"CREATE TRIGGER %1I AFTER INSERT ON %2 BEGIN %3 END"_s.arg(trigger, table, add));
        s.exec(u"CREATE TRIGGER %1D AFTER DELETE ON %2 BEGIN %3 END"_s.arg(trigger, table, take));
        s.exec(u"CREATE TRIGGER %1U AFTER UPDATE OF F_SHOPID, F_WORKERID, F_HEADSHIPID, "
               u"F_TURNTIME ON %2 BEGIN %3 %4 END"_s.arg(trigger, table, take, add));
        s.exec(u"INSERT INTO KIV_QUEUETURNS (F_KIND, F_SHOPID, F_WORKERID, F_HEADSHIPID, "
               u"F_TURNS) SELECT %1, %2, SUM(COALESCE(F_TURNTIME, 0)) FROM %3 s GROUP BY %2"_s
                   .arg(kind)
                   .arg(keyOf(u"s"_s), table));
    }
}

QString quoted(const QString& name)
{
    return u'"' + QString(name).replace(u'"', u"\"\""_s) + u'"';
}

// A money value of a file written before money was kept exact: whole units
// (INTEGER), binary floating point (REAL, what NUMERIC made of decimal text)
// or text that was not a number; rounded once, as Currency rounds, to
// ten-thousandths.
std::optional<Currency> storedAmount(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return moneyFromUnits(v.toLongLong());
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (!std::isfinite(d) || std::fabs(d * double(Currency::Scale)) > 9.2e18)
            return std::nullopt;
        return Currency::fromDouble(d);
    }
    default:
        // What the server read as an amount before: the text's value, or 0.
        return Currency::fromString(v.toString());
    }
}

struct FileColumn
{
    QString name;
    QString type;
    bool notNull = false;
    QString defaultValue;
    int keyOrder = 0;
};

QList<FileColumn> fileColumns(Store& s, const QString& table)
{
    QList<FileColumn> out;
    QSqlQuery q = s.exec(u"PRAGMA table_info("_s + quoted(table) + u')');
    while (q.next())
        out << FileColumn{q.value(1).toString(), q.value(2).toString(), q.value(3).toInt() != 0,
                          q.value(4).toString(), q.value(5).toInt()};
    return out;
}

// Rebuilds one table with its money columns declared INTEGER (SQLite cannot
// change a column's type in place) and their values in ten-thousandths.
void rebuildWithExactMoney(Store& s, const QString& table, const QList<FileColumn>& columns,
                           const QSet<QString>& money)
{
    QStringList indexes;
    QSqlQuery iq = s.exec(u"SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? "
                          "AND sql IS NOT NULL"_s,
                          {table});
    while (iq.next())
        indexes << iq.value(0).toString();
    iq.finish();

    const QString rebuilt = u"KIV_MONEY_REBUILD"_s;
    QStringList parts;
    QStringList names;
    QList<std::pair<int, QString>> key;
    for (const FileColumn& c : columns) {
        QString part = quoted(c.name) + u' ' + (money.contains(c.name) ? u"INTEGER"_s : c.type);
        if (c.notNull)
            part += u" NOT NULL"_s;
        if (!c.defaultValue.isEmpty())
            part += u" DEFAULT "_s + c.defaultValue;
        parts << part;
        names << quoted(c.name);
        if (c.keyOrder > 0)
            key << std::pair{c.keyOrder, quoted(c.name)};
    }
    std::sort(key.begin(), key.end());
    if (!key.isEmpty()) {
        QStringList keyNames;
        for (const auto& k : std::as_const(key))
            keyNames << k.second;
        parts << u"PRIMARY KEY ("_s + keyNames.join(u", "_s) + u')';
    }
    s.exec(u"CREATE TABLE %1 (%2)"_s.arg(rebuilt, parts.join(u", "_s)));
    s.exec(u"INSERT INTO %1 (%2) SELECT %2 FROM %3"_s.arg(rebuilt, names.join(u", "_s),
                                                          quoted(table)));
    for (const QString& column : money) {
        QList<std::pair<qint64, QVariant>> changes;
        QSqlQuery read =
            s.exec(u"SELECT rowid, %1 FROM %2 WHERE %1 IS NOT NULL"_s.arg(quoted(column), rebuilt));
        while (read.next()) {
            const QVariant v = read.value(1);
            const std::optional<Currency> amount = storedAmount(v);
            if (!amount)
                throw EDatabaseError(u"表 %1 字段 %2 的金额 %3 超出范围, 不能转换"_s.arg(
                    table, column, v.toString()));
            changes << std::pair{read.value(0).toLongLong(), QVariant(qint64(amount->raw()))};
        }
        read.finish();
        QSqlQuery write =
            s.prepare(u"UPDATE %1 SET %2 = ? WHERE rowid = ?"_s.arg(rebuilt, quoted(column)));
        for (const auto& [rowid, value] : std::as_const(changes)) {
            write.bindValue(0, value);
            write.bindValue(1, rowid);
            s.run(write);
        }
    }
    s.exec(u"DROP TABLE "_s + quoted(table));
    s.exec(u"ALTER TABLE %1 RENAME TO %2"_s.arg(rebuilt, quoted(table)));
    for (const QString& sql : std::as_const(indexes))
        s.exec(sql);
}

// Money columns of the schema that a SQLite file still declares otherwise
// (NUMERIC, which SQLite keeps as binary floating point) become INTEGER
// ten-thousandths. A column already INTEGER is left alone, so the step finds
// nothing to do in a file made or converted since.
// SQLite will not rename a table while a view names a table that is missing, which it is
// between dropping a table and renaming its rebuilt copy: the views are put aside while
// aRebuild runs and put back as they were.
template <typename F> void withViewsSetAside(Store& s, F&& aRebuild)
{
    QList<std::pair<QString, QString>> views;
    QSqlQuery vq = s.exec(u"SELECT name, sql FROM sqlite_master WHERE type = 'view'"_s);
    while (vq.next())
        views << std::pair{vq.value(0).toString(), vq.value(1).toString()};
    vq.finish();
    for (const auto& v : std::as_const(views))
        s.exec(u"DROP VIEW "_s + quoted(v.first));
    aRebuild();
    for (const auto& v : std::as_const(views))
        s.exec(v.second);
}

void convertSqliteMoney(Store& s)
{
    QList<std::pair<QString, QSet<QString>>> pending;
    QSqlQuery tq = s.exec(u"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"_s);
    QStringList tables;
    while (tq.next())
        tables << tq.value(0).toString();
    tq.finish();
    for (const QString& name : std::as_const(tables)) {
        const SchemaTable* t = StoreSchema::table(name);
        if (!t)
            continue;
        QSet<QString> money;
        for (const FileColumn& c : fileColumns(s, name)) {
            const SchemaColumn* column = t->column(c.name);
            if (column && column->isMoney() &&
                c.type.compare(u"INTEGER"_s, Qt::CaseInsensitive) != 0)
                money.insert(c.name);
        }
        if (!money.isEmpty())
            pending << std::pair{name, money};
    }
    if (pending.isEmpty())
        return;

    withViewsSetAside(s, [&] {
        for (const auto& [table, money] : std::as_const(pending))
            rebuildWithExactMoney(s, table, fileColumns(s, table), money);
    });
}

// Keys a table of lines by F_AUTOID where it was keyed by another column, its rows kept.
void keyByAutoID(Store& s, const QString& table)
{
    if (!hasTable(s, table))
        return;
    if (StoreSchema::dialectOf(s.settings().driver) == SqlDialect::PostgreSQL) {
        QSqlQuery pk =
            s.exec(u"SELECT c.conname, a.attname FROM pg_constraint c JOIN pg_attribute a ON "
                   u"a.attrelid = c.conrelid AND a.attnum = ANY (c.conkey) WHERE c.conrelid = "
                   u"to_regclass(?) AND c.contype = 'p'"_s,
                   {table.toLower()});
        QString name;
        QStringList columns;
        while (pk.next()) {
            name = pk.value(0).toString();
            columns << pk.value(1).toString().toUpper();
        }
        pk.finish();
        if (columns == QStringList{u"F_AUTOID"_s})
            return;
        if (!name.isEmpty())
            s.exec(u"ALTER TABLE "_s + table + u" DROP CONSTRAINT "_s + name);
        s.exec(u"ALTER TABLE "_s + table + u" ADD PRIMARY KEY (F_AUTOID)"_s);
    } else {
        QSqlQuery info = s.exec(u"PRAGMA table_info("_s + table + u')');
        QStringList keyed;
        while (info.next()) {
            if (info.value(5).toInt() > 0)
                keyed << info.value(1).toString().toUpper();
        }
        info.finish();
        if (keyed == QStringList{u"F_AUTOID"_s})
            return;
        // SQLite keeps a key in the table's definition: the table is made anew.
        QSqlQuery old = s.exec(u"SELECT * FROM "_s + table + u" WHERE 1 = 0"_s);
        QStringList names;
        for (int i = 0; i < old.record().count(); ++i)
            names << old.record().fieldName(i);
        old.finish();
        // Made beside the old one, the rows copied, and renamed once the old one is dropped.
        SchemaTable made = *StoreSchema::table(table);
        made.name = u"KIV_"_s + table.mid(2) + u"_NEW"_s;
        withViewsSetAside(s, [&] {
            s.exec(createSql(made, SqlDialect::SQLite));
            s.exec(u"INSERT INTO %1 (%2) SELECT %2 FROM %3"_s.arg(made.name, names.join(u", "_s),
                                                                  table));
            s.exec(u"DROP TABLE "_s + table);
            s.exec(u"ALTER TABLE "_s + made.name + u" RENAME TO "_s + table);
        });
    }
    createMissingIndexes(s, table);
}

} // namespace

namespace StoreSchema {

SqlDialect dialectOf(StoreSettings::Driver driver)
{
    return driver == StoreSettings::Driver::Postgres ? SqlDialect::PostgreSQL : SqlDialect::SQLite;
}

// Every read of a packet looks its table or view up by name: the names are put in a table
// once (the store's own tables before the catalogue's, as they were searched).
const SchemaTable* table(const QString& name)
{
    static const QHash<QString, const SchemaTable*> byName = [] {
        QHash<QString, const SchemaTable*> names;
        const auto add = [&names](const SchemaTable& t) {
            const QString key = t.name.toCaseFolded();
            if (!names.contains(key))
                names.insert(key, &t);
        };
        for (const SchemaTable& t : ownTables())
            add(t);
        add(takeOutTable());
        add(adjustTable());
        for (const SchemaTable& t : CatalogueSchema::instance().tables())
            add(t);
        return names;
    }();
    return byName.value(name.toCaseFolded());
}

const SchemaView* view(const QString& name)
{
    static const QHash<QString, const SchemaView*> byName = [] {
        QHash<QString, const SchemaView*> names;
        for (const SchemaView& v : CatalogueSchema::instance().views()) {
            const QString key = v.name.toCaseFolded();
            if (!names.contains(key))
                names.insert(key, &v);
        }
        return names;
    }();
    return byName.value(name.toCaseFolded());
}

const QList<StoreMigration>& migrations()
{
    static const QList<StoreMigration> steps = {
        {1, u"id counters"_s,
         [](Store& s) { s.exec(createSql(ownTables().at(0), dialectOf(s.settings().driver))); }},
        {2, u"catalogue tables and views"_s,
         [](Store& s) {
             const SqlDialect dialect = dialectOf(s.settings().driver);
             for (const QString& statement : CatalogueSchema::instance().createStatements(dialect))
                 s.exec(statement);
             s.exec(createSql(ownTables().at(1), dialect));
             for (int type = 0; type < TBaseInfoTypeCount; ++type) {
                 s.exec(u"INSERT INTO KIV_BASETABLELIST (F_INDEX, F_TABLENAME, F_DESCRIPTION, "
                        "F_DIRECTORY, F_ISVISIBLE) VALUES (?, ?, ?, ?, ?)"_s,
                        {type, baseInfoTypeNameOf(type), baseInfoTypeNameOf(type),
                         u"基础表列表"_s, 1});
             }
         }},
        {3, u"ticket-type goods and day locks"_s,
         [](Store& s) {
             createMissingTables(s, {u"T_TicketTypeGoods"_s, u"T_DAYLOCK"_s});
         }},
        {4, u"file cabinet, hang records, reservation technicians, card keys, client terminals"_s,
         [](Store& s) {
             createMissingTables(s, {u"T_FILE"_s, u"T_HANGRECEIVE"_s, u"T_DESTINEWORKER"_s,
                                     u"T_CARDPASSWORD"_s, u"T_CLIENTTERMINAL"_s});
             // The copy of a consumption card's unique code that the member
             // import writes.
             addMissingColumn(s, u"T_EXPENSECARD"_s, u"F_UniqueCodeClone"_s);
         }},
        {5, u"hand-tag activation and the WeChat push log"_s,
         [](Store& s) {
             createMissingTables(s, {u"T_WECHATPUSHLOG"_s});
             addMissingColumn(s, u"T_HANDBRAND"_s, u"F_ACTIVATED"_s);
         }},
        {6, u"money as exact amounts"_s,
         [](Store& s) {
             // PostgreSQL's NUMERIC is exact already.
             if (s.settings().driver == StoreSettings::Driver::Sqlite)
                 convertSqliteMoney(s);
         }},
        {7,
         u"payment groups, tea bills, free items, online coupons, deleted-data copies and "
         u"board stamps"_s,
         [](Store& s) {
             createMissingTables(s, {u"T_SYN_RECEIVEACTION"_s, u"T_TEABILL"_s,
                                     u"T_GRATISTCONSUME"_s, u"T_ONLINEECoupon"_s,
                                     u"T_BACKUP_CHECKOUT"_s, u"T_BACKUP_RECEIVE"_s,
                                     u"T_BACKUP_CONSUME"_s, u"T_BACKUP_CONSUMEWORKER"_s});
             addMissingColumn(s, u"T_RECEIVE"_s, u"F_PAYID"_s);
             // The open-bill reads of every board preparation.
             for (const QString& table : {u"T_RECEIVE"_s, u"T_CONSUME"_s, u"T_CONSUMEWORKER"_s})
                 createMissingIndexes(s, table);
             if (!hasTable(s, u"KIV_BOARDSTAMP"_s))
                 s.exec(createSql(ownTables().at(2), dialectOf(s.settings().driver)));
         }},
        {8, u"login journal"_s, [](Store& s) { createMissingTables(s, {u"T_LOGINLOG"_s}); }},
        {9, u"room seats, follow-ups, cleanings, door-lock commands, room reminders"_s,
         [](Store& s) {
             createMissingTables(s, {u"T_ROOMSEAT"_s, u"T_ROOMCHECKLOG"_s, u"T_DEPURATE"_s,
                                     u"T_BangWeiProcLog"_s});
             addMissingColumn(s, u"T_ROOM"_s, u"F_STATEPLUS"_s);
             addMissingColumn(s, u"T_ROOM"_s, u"F_CHECKOUTDATETIME"_s);
         }},
        {10, u"technicians' rotation: queue row ids, shop values, reservations"_s,
         [](Store& s) {
             addMissingColumn(s, u"T_WORKERQUEUE"_s, u"F_ID"_s);
             for (const QString& table :
                  {u"T_WORKERQUEUE"_s, u"T_WORKERQUEUESTATISTICS"_s,
                   u"T_WORKERQUEUESTATISTICS_H"_s, u"T_VIRTUALSTATISTICS"_s})
                 createMissingIndexes(s, table);
             for (const QString& own : {u"KIV_QUEUESHOP"_s, u"KIV_QUEUERESERVE"_s}) {
                 if (!hasTable(s, own))
                     s.exec(createSql(*StoreSchema::table(own), dialectOf(s.settings().driver)));
             }
         }},
        {11, u"one-time authorisations"_s,
         [](Store& s) { createMissingTables(s, {u"T_TEMPACCREDIT"_s}); }},
        {12, u"complaints, report uploads, parameter acks, reminders"_s,
         [](Store& s) {
             createMissingTables(
                 s, {u"T_MEMBERIDEA"_s, u"T_UPDATE_REPORTFILE"_s, u"T_UPDATE_REPORTFILE_COMPUTE"_s,
                     u"T_AUTOUPDATEPARAMETERS"_s, u"T_TALK"_s, u"T_EXPENSES"_s,
                     u"T_COMMEMORATE"_s, u"T_WORKERCOMMEMORATE"_s, u"T_DIMISSION"_s,
                     u"T_LEAVE"_s, u"T_ARREARAGE"_s, u"T_CARDCHANGELOG"_s});
         }},
        {13, u"money operations"_s,
         [](Store& s) {
             if (!hasTable(s, u"KIV_MONEYOPERATION"_s))
                 s.exec(createSql(*StoreSchema::table(u"KIV_MONEYOPERATION"_s),
                                  dialectOf(s.settings().driver)));
         }},
        {14, u"SMS month fees, the balance log, members' last fee"_s,
         [](Store& s) {
             const SqlDialect dialect = dialectOf(s.settings().driver);
             for (const SchemaTable& t : ownTables())
                 if ((t.name == u"T_SMSMONTHFEE"_s || t.name == u"T_MONEYLOG"_s) &&
                     !hasTable(s, t.name))
                     s.exec(createSql(t, dialect));
             if (!s.hasColumn(u"T_CLIENT"_s, u"F_LASTMonthFeeDateTime"_s))
                 s.exec(u"ALTER TABLE T_CLIENT ADD COLUMN F_LASTMonthFeeDateTime %1"_s.arg(
                     CatalogueSchema::columnType({u"F_LASTMonthFeeDateTime"_s, T::DateTime},
                                                 dialect)));
         }},
        {15, u"bill marks, payment lists, calls, bonuses, time points"_s,
         [](Store& s) {
             const SqlDialect dialect = dialectOf(s.settings().driver);
             for (const QString& own :
                  {u"T_PROPAYMENTLIST"_s, u"T_RCCALL"_s, u"T_REMINDNOTES"_s,
                   u"T_WORKERSATISFIED"_s, u"T_AUTOWORKERQUEUETIME"_s}) {
                 if (!hasTable(s, own))
                     s.exec(createSql(*StoreSchema::table(own), dialect));
                 createMissingIndexes(s, own);
             }
             // A bill locked by hand through its hand tag.
             if (!s.hasColumn(u"T_RECEIVE"_s, u"F_HANDBRANDLOCKING"_s))
                 s.exec(u"ALTER TABLE T_RECEIVE ADD COLUMN F_HANDBRANDLOCKING %1"_s.arg(
                     CatalogueSchema::columnType({u"F_HANDBRANDLOCKING"_s, T::Integer},
                                                 dialect)));
         }},
        {16, u"therapy records, check-sheet log, shift plans"_s,
         [](Store& s) {
             const SqlDialect dialect = dialectOf(s.settings().driver);
             for (const QString& own :
                  {u"T_CONSUMECASEHISTORY"_s, u"T_WORKERGOODSPRINTLOG"_s, u"T_DISPOSE"_s}) {
                 if (!hasTable(s, own))
                     s.exec(createSql(*StoreSchema::table(own), dialect));
             }
             s.exec(u"CREATE INDEX IF NOT EXISTS IX_CONSUMECASEHISTORY_CONSUMEID ON "
                    u"T_CONSUMECASEHISTORY (F_CONSUMEID)"_s);
         }},
        {17, u"the print log"_s,
         [](Store& s) {
             for (const QString& own : {u"T_REPORTPRINTLOG"_s, u"T_REPORTPRINTLOGDETAIL"_s}) {
                 if (!hasTable(s, own))
                     s.exec(createSql(*StoreSchema::table(own), dialectOf(s.settings().driver)));
                 createMissingIndexes(s, own);
             }
         }},
        {18,
         u"members' fingerprints, the cashier's float, the bill log, the balance log's "
         u"names and remarks"_s,
         [](Store& s) {
             for (const QString& name :
                  {u"T_CLIENT_FINGERPRINTS"_s, u"T_IMPREST"_s, u"T_LOCALBILLLOG"_s}) {
                 createMissingTables(s, {name});
                 createMissingIndexes(s, name);
             }
             for (const QString& column : {u"F_OLDDATETIME"_s, u"F_MEMBERNAME"_s, u"F_REMARK"_s,
                                           u"F_UNSUPPLEMENTID"_s})
                 addMissingColumn(s, u"T_MONEYLOG"_s, column);
             createMissingIndexes(s, u"T_MONEYLOG"_s);
         }},
        {19, u"the coupons' promotion, the indexes of checkouts, payments, credit, coupons"_s,
         [](Store& s) {
             addMissingColumn(s, u"T_TICKET"_s, u"F_CLIENTPROMOTIONID"_s);
             for (const QString& table :
                  {u"T_TICKET"_s, u"T_CREDIT"_s, u"T_CHECKOUT"_s, u"T_CHECKOUTPAYMENT"_s})
                 createMissingIndexes(s, table);
         }},
        {20, u"time cards, photos, calls, points changes, card states, member look-up"_s,
         [](Store& s) {
             createMissingTables(s, {u"T_SUPPLEMENTAMOUNT"_s, u"T_MEMBERCOST"_s,
                                     u"T_MEMBERAMOUNT"_s, u"T_MEMBERIMAGE"_s, u"T_PHONELOG"_s,
                                     u"T_INTEGRALCHANGE"_s, u"T_CLIENTSTATECHANGELOG"_s});
             for (const QString& column :
                  {u"F_ACUPUNCTUREPOINT"_s, u"F_BODYPARTS"_s, u"F_MERIDIAN"_s})
                 addMissingColumn(s, u"T_CASEHISTORY"_s, column);
             // What a card change moved and the balances and points around it.
             for (const QString& column :
                  {u"F_CLIENTCANCOSTMONEY"_s, u"F_OLDCANCOSTMONEY"_s, u"F_OLDNAME"_s,
                   u"F_NEWNAME"_s, u"F_Integral"_s, u"F_OldBeforeIntegral"_s,
                   u"F_OldAfterIntegral"_s, u"F_NewBeforeIntegral"_s, u"F_NewAfterIntegral"_s})
                 addMissingColumn(s, u"T_CARDCHANGELOG"_s, column);
             for (const QString& column :
                  {u"F_ID"_s, u"F_PRESENTMONEY"_s, u"F_UNSUPPLEMENTIID"_s, u"F_TRADENO"_s,
                   u"F_PresentCardID"_s, u"F_TRANSMITGROUP"_s})
                 addMissingColumn(s, u"T_SUPPLEMENT"_s, column);
             for (const QString& column : {u"F_ID"_s, u"F_SUPPLEMENTID"_s, u"F_GoodsName"_s})
                 addMissingColumn(s, u"T_SUPPLEMENTBYTIME"_s, column);
             for (const QString& column : {u"F_ID"_s, u"F_SUPPLEMENTIID"_s})
                 addMissingColumn(s, u"T_SUPPLEMENTWORKER"_s, column);
             createMissingIndexes(s, u"T_SUPPLEMENT"_s);
             // The member look-up matches the typed text as the start of these
             // columns, without regard to case: on SQLite only an index in the
             // same collation serves such a LIKE.
             const bool sqlite = s.settings().driver == StoreSettings::Driver::Sqlite;
             for (const QString& column :
                  {u"F_NAME"_s, u"F_TELEPHONE"_s, u"F_MOVETEL"_s, u"F_NAMEABC"_s}) {
                 s.exec(u"CREATE INDEX IF NOT EXISTS IX_CLIENT_LOOKUP_%1 ON T_CLIENT (%1%2)"_s.arg(
                     column, sqlite ? u" COLLATE NOCASE"_s : QString()));
             }
             if (sqlite)
                 s.exec(u"CREATE INDEX IF NOT EXISTS IX_CLIENT_LOOKUP_F_ID ON T_CLIENT "
                        u"(F_ID COLLATE NOCASE)"_s);
             s.exec(u"CREATE INDEX IF NOT EXISTS IX_MEMBERBYTIME_MEMBERID ON T_MEMBERBYTIME "
                    u"(F_MEMBERID)"_s);
             s.exec(u"CREATE INDEX IF NOT EXISTS IX_SUPPLEMENT_CLIENTID ON T_SUPPLEMENT "
                    u"(F_CLIENTID)"_s);
         }},
        {23, u"change record ids as wide as the shop's keys"_s,
         [](Store& s) {
             // A record's key is the shop id and ten digits; SQLite never held to the width.
             if (dialectOf(s.settings().driver) == SqlDialect::PostgreSQL)
                 s.exec(u"ALTER TABLE T_WORKERQUEUECHANGEFILE ALTER COLUMN F_ID TYPE VARCHAR(20)"_s);
         }},
        {25, u"the reminder indexes"_s, [](Store& s) { createMissingIndexes(s, u"T_RCCALL"_s); }},
        {26, u"attendance records"_s,
         [](Store& s) {
             createMissingTables(s, {u"T_ATTENDANCE"_s});
             createMissingIndexes(s, u"T_ATTENDANCE"_s);
         }},
        {27, u"room lists of the remind schemes"_s,
         [](Store& s) {
             // A scheme limited to a few rooms keeps them as a quoted list,
             // far longer than one room id; SQLite never held to the width.
             if (dialectOf(s.settings().driver) == SqlDialect::PostgreSQL)
                 s.exec(u"ALTER TABLE T_REMINDSCHEME ALTER COLUMN F_ROOMID TYPE VARCHAR(500)"_s);
         }},
        {29, u"consumption-card recharges, transfers, package tickets and the card log's amounts"_s,
         [](Store& s) {
             for (const QString& name :
                  {u"T_EXPENSESUPPLEMENT"_s, u"T_EXPENSESUPPLEMENTPAYMENT"_s,
                   u"T_EXPENSECARDMONEYCHANGE"_s, u"T_PackageTicket"_s,
                   u"T_PackageTicketType"_s, u"T_PackageTicketIssuing"_s}) {
                 createMissingTables(s, {name});
                 createMissingIndexes(s, name);
             }
             for (const QString& column : {u"F_OLDMONEY"_s, u"F_CURMONEY"_s})
                 addMissingColumn(s, u"T_EXPENSECARDLOG"_s, column);
             createMissingIndexes(s, u"T_EXPENSECARDLOG"_s);
             if (!hasTable(s, u"KIV_CARDCHARGE"_s))
                 s.exec(createSql(*StoreSchema::table(u"KIV_CARDCHARGE"_s),
                                  dialectOf(s.settings().driver)));
             createMissingIndexes(s, u"KIV_CARDCHARGE"_s);
         }},
        {30, u"the arrangement modes and zeroed headships of the queue's time points"_s,
         [](Store& s) {
             // A mode is a sentence and the zeroed headships a list of names; SQLite never
             // held to the width.
             if (dialectOf(s.settings().driver) == SqlDialect::PostgreSQL) {
                 s.exec(u"ALTER TABLE T_AUTOWORKERQUEUETIME ALTER COLUMN F_WORKERQUEUETYPE "
                        u"TYPE VARCHAR(100)"_s);
                 s.exec(u"ALTER TABLE T_AUTOWORKERQUEUETIME ALTER COLUMN "
                        u"F_ZEROCLEARINGHEADSHIPIDS TYPE VARCHAR(1000)"_s);
             }
         }},
        {33, u"goods taken out of stock for bills"_s,
         [](Store& s) {
             if (!hasTable(s, takeOutTable().name))
                 s.exec(createSql(takeOutTable(), dialectOf(s.settings().driver)));
             createMissingIndexes(s, takeOutTable().name);
         }},
        {34, u"the smart boxes' CAN modules"_s,
         [](Store& s) {
             if (!hasTable(s, u"T_CANLIST"_s))
                 s.exec(createSql(*StoreSchema::table(u"T_CANLIST"_s),
                                  dialectOf(s.settings().driver)));
             createMissingIndexes(s, u"T_CANLIST"_s);
         }},
        {35, u"pay orders, invoices, surcharges, time windows, statistics, upgrades, walk-aways"_s,
         [](Store& s) {
             const SqlDialect dialect = dialectOf(s.settings().driver);
             for (const QString& name :
                  {u"T_WEIXINCLIENT"_s, u"T_KIVPAYPRO"_s, u"T_SHOUQIANBACOMPUTERLIST"_s,
                   u"T_SHOUQIANBACOMPUTERCHECKIN"_s, u"T_SHOUQIANBA_TERMINAL"_s,
                   u"T_WEIXINTRADENO"_s, u"T_INVOICE"_s, u"T_SERVICEFEE"_s, u"T_TIMEQUANTUM"_s,
                   u"T_CLIENTUSEDSTATGOODS"_s, u"T_CLIENTUSEDSTATTEA"_s,
                   u"T_CLIENTUSEDSTATWORKER"_s, u"T_CLIENTUSEDSTATROOM"_s,
                   u"T_CLIENTPROMOTION"_s, u"T_PROMOTEPLAN"_s, u"T_PROMOTELOG"_s,
                   u"T_TALKTEMPLATEDETAIL"_s, u"T_FLOWAWAY"_s})
                 createMissingTables(s, {name});
             for (const QString& column : {u"F_AUTOID"_s, u"F_TIMEQUANTUMAUTOID"_s})
                 addMissingColumn(s, u"T_CLIENTPRICE"_s, column);
             addMissingColumn(s, u"T_CALMONEYFUNCTION"_s, u"F_MSGFUNCTION"_s);
             addMissingColumn(s, u"T_MONEYLOG"_s, u"F_PAYMENTID"_s);
             for (const QString& table :
                  {u"T_PAYORDER"_s, u"T_MICROPAY"_s, u"T_CARDMANGER"_s, u"T_AWOKECHECKOUT"_s,
                   u"T_CLIENTPRICE"_s, u"T_KIVPAYPRO"_s, u"T_SHOUQIANBACOMPUTERLIST"_s,
                   u"T_SHOUQIANBACOMPUTERCHECKIN"_s, u"T_SHOUQIANBA_TERMINAL"_s,
                   u"T_WEIXINCLIENT"_s, u"T_WEIXINTRADENO"_s, u"T_INVOICE"_s,
                   u"T_PROMOTELOG"_s, u"T_FLOWAWAY"_s})
                 createMissingIndexes(s, table);
             // A script is kept as it was written, however long.
             if (dialect == SqlDialect::PostgreSQL)
                 s.exec(u"ALTER TABLE T_CALMONEYFUNCTION ALTER COLUMN F_FUNCTION TYPE TEXT"_s);
             // Member prices take their time window's name and times from the window.
             if (const SchemaView* v = view(u"V_CLIENTPRICE"_s)) {
                 s.exec(u"DROP VIEW IF EXISTS V_CLIENTPRICE"_s);
                 s.exec(u"CREATE VIEW V_CLIENTPRICE AS "_s +
                        CatalogueSchema::instance().viewSelect(*v));
             }
         }},
        {37, u"the clock records by their time"_s,
         [](Store& s) {
             // The clock statistics windows read a period of a month and more.
             for (const QString& table :
                  {u"T_WORKERQUEUESTATISTICS"_s, u"T_WORKERQUEUESTATISTICS_H"_s})
                 createMissingIndexes(s, table);
         }},
        {38, u"the turns of a shop's clock records"_s,
         [](Store& s) {
             // Every change of a shop's queue sums the turns of its current records.
             for (const QString& table : {u"T_WORKERQUEUESTATISTICS"_s, u"T_VIRTUALSTATISTICS"_s})
                 createMissingIndexes(s, table);
         }},
        {46, u"income entries over days, the sync-bill marks, invoices' receive lists"_s,
         [](Store& s) {
             createMissingTables(s, {u"T_ACCOUNTTYPE"_s, u"T_ACCOUNTDETAIL"_s, u"T_SYN_BILL"_s});
             for (const QString& column : {u"F_DATETIME"_s, u"F_Payment"_s, u"F_STARTDATETIME"_s,
                                           u"F_ENDDATETIME"_s, u"F_AVGAMOUNT"_s})
                 addMissingColumn(s, u"T_ACCOUNTDETAIL"_s, column);
             for (const QString& table : {u"T_ACCOUNTDETAIL"_s, u"T_SYN_BILL"_s})
                 createMissingIndexes(s, table);
             if (const SchemaView* v = view(u"V_ACCOUNTDETAIL"_s)) {
                 s.exec(u"DROP VIEW IF EXISTS V_ACCOUNTDETAIL"_s);
                 s.exec(u"CREATE VIEW V_ACCOUNTDETAIL AS "_s +
                        CatalogueSchema::instance().viewSelect(*v));
             }
             // An invoice of a checkout names all of its receives; SQLite never held to the
             // width.
             if (dialectOf(s.settings().driver) == SqlDialect::PostgreSQL) {
                 s.exec(u"ALTER TABLE T_INVOICE ALTER COLUMN F_RECEIVEID TYPE VARCHAR(500)"_s);
                 s.exec(u"ALTER TABLE T_INVOICE ALTER COLUMN F_REMARK TYPE VARCHAR(500)"_s);
             }
         }},
        {60, u"the payment lists' pay-service orders by their order id"_s,
         [](Store& s) { createMissingIndexes(s, u"T_PROPAYMENTLIST"_s); }},
        {61, u"the shops' queue rows in their order, running sums of the clock records' turns"_s,
         [](Store& s) {
             // Every change of a shop's queue reads its rows by headship and technician.
             createMissingIndexes(s, u"T_WORKERQUEUE"_s);
             if (dialectOf(s.settings().driver) == SqlDialect::SQLite)
                 installTurnSums(s);
         }},
        {62, u"a technician's lines, a checkout's bills, time cards by their number as text"_s,
         [](Store& s) {
             // Every bill save checks that each technician it places is on no other open bill;
             // a checkout reads its bills by their checkout and prior checkout.
             for (const QString& table : {u"T_RECEIVE"_s, u"T_CONSUMEWORKER"_s})
                 createMissingIndexes(s, table);
             // The member's time cards are asked for by id, by number as text or by member.
             const bool postgres = dialectOf(s.settings().driver) == SqlDialect::PostgreSQL;
             s.exec(u"CREATE INDEX IF NOT EXISTS IX_MEMBERBYTIME_AUTOIDTEXT ON T_MEMBERBYTIME "
                    u"(%1CAST(F_AUTOID AS VARCHAR(20))%2)"_s.arg(postgres ? u"("_s : QString(),
                                                                 postgres ? u")"_s : QString()));
         }},
        {70, u"the time-card counts of checkouts"_s,
         [](Store& s) {
             if (!hasTable(s, u"KIV_TIMECARDUSE"_s))
                 s.exec(createSql(*StoreSchema::table(u"KIV_TIMECARDUSE"_s),
                                  dialectOf(s.settings().driver)));
         }},
        {80, u"web reservations and their items"_s,
         [](Store& s) {
             createOwnTables(s, {u"T_HTTPDESTINE"_s, u"T_HTTPDESTINEGOODS"_s});
         }},
        {81, u"orders of the online reservation service and their technicians"_s,
         [](Store& s) {
             createOwnTables(s, {u"T_DESTINEORDER"_s, u"T_DESTINEORDERWORKER"_s});
         }},
        {82, u"one reservation per online order, reservations by shop and start"_s,
         [](Store& s) {
             createOwnTables(s, {u"KIV_DESTINEUID"_s});
             // Reservations made before the rule: the first of each order keeps it.
             s.exec(u"INSERT INTO KIV_DESTINEUID (F_SHOPID, F_UID, F_DESTINEID) "
                    u"SELECT COALESCE(F_SHOPID, ''), F_uid, MIN(F_ID) FROM T_DESTINE "
                    u"WHERE F_uid IS NOT NULL AND F_uid <> '' "
                    u"GROUP BY COALESCE(F_SHOPID, ''), F_uid"_s);
             // The boards and the reservation list read a shop's reservations in start
             // order, numbers breaking ties.
             s.exec(u"CREATE INDEX IF NOT EXISTS IX_DESTINE_SHOP_START ON T_DESTINE "
                    u"(F_SHOPID, F_STARTDATETIME, F_ID)"_s);
             s.exec(u"CREATE INDEX IF NOT EXISTS IX_DESTINE_CLIENTID ON T_DESTINE (F_CLIENTID)"_s);
             s.exec(u"CREATE INDEX IF NOT EXISTS IX_DESTINEWORKER_WORKERID ON T_DESTINEWORKER "
                    u"(F_WORKERID)"_s);
         }},
        {85, u"attendance log, start delays, custom shifts, rostering templates, roster marks"_s,
         [](Store& s) {
             const SqlDialect dialect = dialectOf(s.settings().driver);
             for (const QString& own : {u"T_ATTENDANCEEX"_s, u"T_ATTENDANCEDEFER"_s,
                                        u"T_CUSTOMDISPOSE"_s, u"T_BATCHDISPOSEOPTION"_s}) {
                 if (!hasTable(s, own))
                     s.exec(createSql(*StoreSchema::table(own), dialect));
                 createMissingIndexes(s, own);
             }
             for (const QString& column :
                  {u"F_STATE"_s, u"F_LASTSCHEDULEID"_s, u"F_LASTDISPOSEOPTION"_s, u"F_WORKERID"_s,
                   u"F_Remark"_s, u"F_LastProcessDate"_s, u"F_User"_s})
                 addMissingColumn(s, u"T_DISPOSE"_s, column);
             // A month's roster of a shop, a worker's leave (the overlap check of every save).
             s.exec(u"CREATE INDEX IF NOT EXISTS IX_DISPOSE_SHOPMONTH ON T_DISPOSE "
                    u"(F_SHOPID, F_MONTH)"_s);
             s.exec(u"CREATE INDEX IF NOT EXISTS IX_LEAVE_WORKERID ON T_LEAVE (F_WORKERID)"_s);
         }},
        {90, u"worker study, transfers, contacts, card changes, rewards, templates, points"_s,
         [](Store& s) {
             createOwnTables(s, {u"T_WORKERSTUDY"_s, u"T_REDEPLOY"_s, u"T_ContactPerson"_s,
                                 u"T_WORKERCARDCHANGE"_s, u"T_SHOWWORKER"_s, u"T_HORTATIVE"_s,
                                 u"T_DUCTMODEL"_s, u"T_DUCTMODELDETIAL"_s, u"T_CHECKDEDUCT"_s,
                                 u"T_GoodsScoreRule"_s, u"T_SupplementScoreRule"_s,
                                 u"T_TeamPKScore"_s});
             for (const QString& column :
                  {u"F_TEAMID"_s, u"F_ISRECOMMEND"_s, u"F_OLDCARDID"_s, u"F_ATTENDANCE"_s})
                 addMissingColumn(s, u"T_WORKER"_s, column);
             // Card numbers and attendance numbers are looked up on every worker save.
             s.exec(u"CREATE INDEX IF NOT EXISTS IX_WORKER_CARDID ON T_WORKER (F_CARDID)"_s);
             s.exec(
                 u"CREATE INDEX IF NOT EXISTS IX_WORKER_ARCHIVESID ON T_WORKER (F_ARCHIVESID)"_s);
         }},
        {95, u"adjustments, suppliers, item side tables, schemes, report-use rows"_s,
         [](Store& s) {
             if (!hasTable(s, u"T_ADJUSTDETAIL"_s))
                 s.exec(createSql(adjustTable(), dialectOf(s.settings().driver)));
             createMissingIndexes(s, u"T_ADJUSTDETAIL"_s);
             createOwnTables(s, {u"T_SUPPLIER"_s, u"T_UPDATELOG"_s, u"T_GOODUNIT"_s,
                                 u"T_GOODSAREA"_s, u"T_SHOWGOODS"_s, u"T_GOODSADDCLOCKRULE"_s,
                                 u"T_GOODSCUSTOMTYPE"_s, u"T_GOODSCUSTOMTYPEDETAIL"_s, u"T_TASTE"_s,
                                 u"T_GOODSTASTE"_s, u"T_GOODSSCHEME"_s, u"T_GOODSSCHEMEDETAIL"_s,
                                 u"T_GOODSSCHEMEDATETIME"_s, u"T_ReportUseGoodsType1"_s});
             // Stock rows are read by item, shop and month on every voucher and transfer.
             s.exec(u"CREATE INDEX IF NOT EXISTS IX_STORAGE_GOODS ON T_STORAGE "
                    u"(F_GOODSID, F_SHOPID, F_MONTH)"_s);
         }},
        {96, u"member browser pages and totals by shop"_s,
         [](Store& s) {
             // The browser pages a shop's members in card-number order and totals them by
             // state: both read from these indexes alone.
             s.exec(u"CREATE INDEX IF NOT EXISTS IX_CLIENT_SHOP_ID ON T_CLIENT "
                    u"(F_SHOPID, F_ID)"_s);
             s.exec(u"CREATE INDEX IF NOT EXISTS IX_CLIENT_SHOP_TOTALS ON T_CLIENT "
                    u"(F_SHOPID, F_STATE, F_CANCOSTMONEY, F_INTEGRAL)"_s);
         }},
        {100, u"user log, custom queries, shop months, clearings, touch terminals"_s,
         [](Store& s) {
             createOwnTables(s, {u"T_USERLOG"_s, u"T_CUSTOMBROWSE"_s, u"T_MONTHFINANCIAL"_s,
                                 u"T_CLEARHISTORY"_s, u"KIV_CLEARING"_s});
             createOwnTables(s, touchTables());
             // The terminals' remote side stands in as tables of the same layout here.
             for (const QString& table : touchTables())
                 createShadowTable(s, table, u"KIV_TSREMOTE_"_s, {});
             // A clearing moves rows into an archive of their table's layout, marked with
             // the clearing that moved them; a resume moves them back.
             for (const QString& table : clearedTables())
                 createShadowTable(s, table, u"KIV_CLEARED_"_s,
                                   {{u"F_CLEARID"_s, T::Integer, 0, 0, 0}});
             // The month-end reads every stock row of a month by goods and depot.
             s.exec(u"CREATE INDEX IF NOT EXISTS IX_STORAGE_MONTH ON T_STORAGE "
                    u"(F_MONTH, F_GOODSID, F_DEPOTID)"_s);
         }},
        {105, u"the shops' choice of report fields"_s,
         [](Store& s) { createOwnTables(s, {u"T_DayReportStructure"_s}); }},
        {106, u"report templates' target stations by file"_s,
         [](Store& s) {
             // A file's targets are read and deleted with the file.
             s.exec(u"CREATE INDEX IF NOT EXISTS IX_UPDATE_REPORTFILE_COMPUTE_PID ON "
                    u"T_UPDATE_REPORTFILE_COMPUTE (F_PID)"_s);
         }},
        {107, u"the business report's reads of a period's checkouts"_s,
         [](Store& s) {
             // The report reads a period's checkouts of a shop several times over, each time
             // for their ids alone, and their payments by type and amount: both from the
             // index, without a visit to the table per row.
             s.exec(u"CREATE INDEX IF NOT EXISTS IX_CHECKOUT_SHOPTIME_ID ON T_CHECKOUT "
                    u"(F_SHOPID, F_DATETIME, F_ID)"_s);
             s.exec(u"CREATE INDEX IF NOT EXISTS IX_CHECKOUTPAYMENT_SUMS ON T_CHECKOUTPAYMENT "
                    u"(F_CHECKOUTID, F_TYPE, F_GATHERING)"_s);
         }},
        {110, u"members' card passwords kept as digests"_s,
         [](Store& s) {
             // Passwords stored sealed (by the stations, or imported) are unsealed once;
             // from here the server keeps only their digests.
             QList<std::pair<QString, QString>> sealed;
             QSqlQuery q = s.exec(u"SELECT F_ID, F_PASSWORD FROM T_CLIENT WHERE F_PASSWORD IS "
                                  u"NOT NULL AND F_PASSWORD <> ''"_s);
             while (q.next()) {
                 const QString stored = q.value(1).toString();
                 if (!MemberSecrets::isDigest(stored))
                     sealed.push_back({q.value(0).toString(), stored});
             }
             q.finish();
             for (const auto& [id, stored] : std::as_const(sealed))
                 s.exec(u"UPDATE T_CLIENT SET F_PASSWORD = ? WHERE F_ID = ?"_s,
                        {MemberSecrets::passwordToStore(s, stored), id});
         }},
        {111, u"the item of an online order's technician"_s,
         [](Store& s) { addMissingColumn(s, u"T_DESTINEORDERWORKER"_s, u"goodsId"_s); }},
        {112, u"the not-come reminders sent, a row per reservation and day"_s,
         [](Store& s) { createOwnTables(s, {u"KIV_DESTINEREMIND"_s}); }},
        {117, u"the time a hand tag was bound to its consumption card"_s,
         [](Store& s) { addMissingColumn(s, u"T_HANDBRAND"_s, u"F_BindDateTime"_s); }},
        {120, u"online coupon tracking rows keep the service's answer and their platform"_s,
         [](Store& s) {
             for (const QString& column : {u"error_code"_s, u"ticketType"_s, u"ticketTransId"_s})
                 addMissingColumn(s, u"T_ONLINEECoupon"_s, column);
         }},
        {140, u"card types' recharge packages kept with the other packages, offers renamed"_s,
         [](Store& s) {
             createMissingTables(
                 s, {u"T_PackageTicket"_s, u"T_PackageTicketType"_s, u"T_MANJIANHUODONG"_s});
             // Packages a card type saved before lived in tables of their own that nothing
             // read back; they join the other packages under the same ids.
             if (hasTable(s, u"T_CARDTYPEPACKAGE"_s)) {
                 s.exec(u"INSERT INTO T_PackageTicket (F_ID, F_CARDTYPEID, F_TYPE, "
                        u"F_ValidityDay, F_AVAILABLE, F_CREATETIME, F_CREATEUSERID, "
                        u"F_MODIFYTIME, F_MODIFYUSERID) SELECT c.F_ID, c.F_CARDTYPEID, '充值', "
                        u"1, c.F_AVAILABLE, c.F_CREATETIME, c.F_CREATEUSERID, c.F_MODIFYTIME, "
                        u"c.F_MODIFYUSERID FROM T_CARDTYPEPACKAGE c WHERE NOT EXISTS (SELECT 1 "
                        u"FROM T_PackageTicket p WHERE p.F_ID = c.F_ID)"_s);
                 if (hasTable(s, u"T_CARDTYPEPACKAGETICKET"_s)) {
                     s.exec(u"INSERT INTO T_PackageTicketType (F_ID, F_PackageTicketID, "
                            u"F_TicketTypeID, F_Amount) SELECT c.F_ID, c.F_PackageTicketID, "
                            u"c.F_TICKETTYPEID, c.F_AMOUNT FROM T_CARDTYPEPACKAGETICKET c WHERE "
                            u"NOT EXISTS (SELECT 1 FROM T_PackageTicketType p WHERE p.F_ID = "
                            u"c.F_ID)"_s);
                     s.exec(u"DROP TABLE T_CARDTYPEPACKAGETICKET"_s);
                 }
                 s.exec(u"DROP TABLE T_CARDTYPEPACKAGE"_s);
             }
             if (hasTable(s, u"T_MANJIAN"_s)) {
                 s.exec(u"INSERT INTO T_MANJIANHUODONG (F_ID, F_NAME, F_STARTTIME, F_ENDTIME, "
                        u"F_REMARK, F_SHOPID, F_GoodsTypeIds, F_ManJianMoney, F_ManJianGoodsId, "
                        u"F_AVAILABLE) SELECT F_ID, F_NAME, F_STARTTIME, F_ENDTIME, F_REMARK, "
                        u"F_SHOPID, F_GoodsTypeIds, F_ManJianMoney, F_ManJianGoodsId, "
                        u"F_AVAILABLE FROM T_MANJIAN"_s);
                 s.exec(u"DROP TABLE T_MANJIAN"_s);
             }
         }},
        {141, u"the card type's recharge rules, points, period and shop"_s,
         [](Store& s) {
             for (const QString& column :
                  {u"F_ISFIXED"_s, u"F_STATE"_s, u"F_CANGOODSTYPE"_s, u"F_ISGENERAL"_s,
                   u"F_CLIENTPREFIX"_s, u"F_IsSpecialCard"_s, u"F_ISVIPPRICEBYNOCASH"_s,
                   u"F_ISTIME"_s, u"F_SHOPID"_s, u"F_INTEGRAL"_s, u"F_INTEGRALTYPE"_s,
                   u"F_FIRSTLIMITMONEY"_s, u"F_LEASTMONEY"_s, u"F_ISLEASTMONEY"_s, u"F_ISHUNDRED"_s,
                   u"F_ISCOPYMONEYWITHSCALE"_s, u"F_STARTDATETIME"_s, u"F_ENDDATETIME"_s})
                 addMissingColumn(s, u"T_CARDTYPE"_s, column);
         }},
        {145, u"the workers' rostering templates, the roster's carried rotation"_s,
         [](Store& s) {
             addMissingColumn(s, u"T_WORKER"_s, u"F_DISPOSEOPTIONID"_s);
             addMissingColumn(s, u"T_DISPOSE"_s, u"F_TMPLASTDISPOSEOPTION"_s);
             // Automatic rostering looks up a worker's row of the month on every run.
             s.exec(u"CREATE INDEX IF NOT EXISTS IX_DISPOSE_WORKMONTH ON T_DISPOSE "
                    u"(F_WORKID, F_MONTH)"_s);
         }},
        {150, u"bills by their time"_s,
         [](Store& s) {
             // The performance and business reads ask for a period: with this index they
             // read that period's bills, not the shop's whole history.
             s.exec(u"CREATE INDEX IF NOT EXISTS IX_RECEIVE_DATETIME ON T_RECEIVE (F_DATETIME)"_s);
         }},
        {151, u"the window a search condition belongs to"_s,
         [](Store& s) {
             // A search frame offers only its own window's conditions: without the column
             // no condition could be stored for any window.
             addMissingColumn(s, u"T_SEARCHCONDITION"_s, u"F_TABLE"_s);
         }},
        {160, u"a recharge's payments and time-card items by their recharge"_s,
         [](Store& s) {
             // The recharge records read a month of recharges with their payments and items:
             // without these every recharge reads all payments and items of the history.
             s.exec(u"CREATE INDEX IF NOT EXISTS IX_SUPPLEMENTPAYMENT_SUPPLEMENTID ON "
                    u"T_SUPPLEMENTPAYMENT (F_SUPPLEMENTID)"_s);
             s.exec(u"CREATE INDEX IF NOT EXISTS IX_SUPPLEMENTBYTIME_SUPPLEMENTID ON "
                    u"T_SUPPLEMENTBYTIME (F_SUPPLEMENTID)"_s);
             s.exec(u"CREATE INDEX IF NOT EXISTS IX_SUPPLEMENTBYTIME_SUPPLEMENTAUTOID ON "
                    u"T_SUPPLEMENTBYTIME (F_SUPPLEMENTAUTOID)"_s);
         }},
        {165, u"coupons by their printed number"_s,
         [](Store& s) {
             // The desk and the back office find a coupon by the number typed, and the coupon
             // save looks for a second coupon of each number it issues: without this each
             // look-up reads every coupon ever issued.
             s.exec(u"CREATE INDEX IF NOT EXISTS IX_TICKET_SNID ON T_TICKET (F_SNID)"_s);
         }},
        {180, u"the coupon type's style"_s,
         [](Store& s) {
             // A coupon type is filed under a coupon style ("券 类 别") by the style's name:
             // without the column the edit window's choice was dropped on every save.
             addMissingColumn(s, u"T_TICKETTYPE"_s, u"F_StyleName"_s);
         }},
        {183, u"the worker's zodiac"_s,
         [](Store& s) {
             // The edit window sets a worker's zodiac from his birth date's lunar year; without
             // the column it was dropped on every save.
             addMissingColumn(s, u"T_WORKER"_s, u"F_ZODIAC"_s);
         }},
        {187, u"the treatment plan's stamp"_s,
         [](Store& s) {
             // When a member's plan last changed and who changed it, stamped by the member
             // save: without the columns the plan page's "上次时间" stayed empty.
             addMissingColumn(s, u"T_CLIENT"_s, u"F_POINTLASTMODITYDATE"_s);
             addMissingColumn(s, u"T_CLIENT"_s, u"F_POINTLASTMODITYUSERNAME"_s);
         }},
        {192, u"the member's car plate"_s,
         [](Store& s) {
             // The member editor and the member lists carry the plate ("车牌"); without the
             // column the editor's entry was dropped and the lists showed none. The member
             // view names its columns, so it is made again with the new one.
             addMissingColumn(s, u"T_CLIENT"_s, u"F_CARID"_s);
             if (const SchemaView* v = view(u"V_CLIENT"_s)) {
                 s.exec(u"DROP VIEW IF EXISTS V_CLIENT"_s);
                 s.exec(u"CREATE VIEW V_CLIENT AS "_s + CatalogueSchema::instance().viewSelect(*v));
             }
         }},
        {198, u"the open bills of a shop"_s,
         [](Store& s) {
             // The board, the bill save's technician check and the open-bill reads ask for a
             // shop's open bills: by the shop alone they read every bill the shop ever had.
             // Only this exact condition uses the index, so the reads spell it as openBill()
             // does.
             s.exec(u"CREATE INDEX IF NOT EXISTS IX_RECEIVE_OPEN ON T_RECEIVE (F_SHOPID) "
                    u"WHERE F_CHECKOUTID IS NULL OR F_CHECKOUTID = ''"_s);
         }},
        {199, u"prepayments by bill and by reservation"_s,
         [](Store& s) {
             // The board sums each open bill's prepayments, and a prepayment's save looks for
             // the same reservation's payment on its bill and on any other: without these
             // each read goes through every prepayment ever taken.
             s.exec(u"CREATE INDEX IF NOT EXISTS IX_RECEIVE_PREPAY_RECEIVE ON T_RECEIVE_PREPAY "
                    u"(F_RECEIVEID)"_s);
             s.exec(u"CREATE INDEX IF NOT EXISTS IX_RECEIVE_PREPAY_KEY ON T_RECEIVE_PREPAY "
                    u"(F_KEYID)"_s);
         }},
        {200, u"the supplier's contact, telephones and fax; stock-in lines by supplier"_s,
         [](Store& s) {
             // The supplier editor keeps a contact, a telephone, a mobile and a fax; without
             // the columns they were dropped on every save. Names run to 200 characters.
             for (const QString& column :
                  {u"F_LINKMAN"_s, u"F_TELEPHONE"_s, u"F_MOVETEL"_s, u"F_FAX"_s})
                 addMissingColumn(s, u"T_SUPPLIER"_s, column);
             if (dialectOf(s.settings().driver) == SqlDialect::PostgreSQL)
                 s.exec(u"ALTER TABLE T_SUPPLIER ALTER COLUMN F_NAME TYPE VARCHAR(200)"_s);
             // Deleting a supplier looks for the stock-in lines that name him.
             s.exec(u"CREATE INDEX IF NOT EXISTS IX_STOCKINDETAIL_SUPPLIER ON T_STOCKINDETAIL "
                    u"(F_SUPPLIERID)"_s);
         }},
        {201, u"the item's stamps and urge flag; the item change log's text and its subject"_s,
         [](Store& s) {
             // The item editor keeps "是否催钟" and the server stamps who made and who last
             // changed an item; without the columns they were dropped on every save.
             for (const QString& column :
                  {u"F_ISHASTENCLOCK"_s, u"F_CREATTIME"_s, u"F_CREATEUSERID"_s, u"F_MODIFYTIME"_s,
                   u"F_MODIFYUSERID"_s})
                 addMissingColumn(s, u"T_GOODS"_s, column);
             // The change log names its table, row and kind of change, and its text runs to
             // 8,000 characters.
             for (const QString& column :
                  {u"F_TABLENAME"_s, u"F_KEYID"_s, u"F_OPERATION"_s, u"F_TRANSMITGROUP"_s})
                 addMissingColumn(s, u"T_UPDATELOG"_s, column);
             if (dialectOf(s.settings().driver) == SqlDialect::PostgreSQL)
                 s.exec(u"ALTER TABLE T_UPDATELOG ALTER COLUMN F_REMARK TYPE VARCHAR(8000)"_s);
             createMissingIndexes(s, u"T_UPDATELOG"_s);
         }},
        {210, u"the member's QQ, non-shared card types only, WeChat member and WeChat rights"_s,
         [](Store& s) {
             // The member editor keeps the QQ number, "只允许充值本店不通用卡类型" and the
             // WeChat choice, and the platform sends whether he joined through WeChat;
             // without the columns they were dropped on every save. The member view names
             // its columns, so it is made again with the new ones.
             for (const QString& column : {u"F_QQ"_s, u"F_IsNongenericCard"_s, u"F_ISWeiClient"_s,
                                           u"F_IsAllowWeiXinCheckConsume"_s})
                 addMissingColumn(s, u"T_CLIENT"_s, column);
             if (const SchemaView* v = view(u"V_CLIENT"_s)) {
                 s.exec(u"DROP VIEW IF EXISTS V_CLIENT"_s);
                 s.exec(u"CREATE VIEW V_CLIENT AS "_s + CatalogueSchema::instance().viewSelect(*v));
             }
         }},
        {211, u"the upload batch of time-card purchases and uses"_s,
         [](Store& s) {
             // A deleted purchase or use that came with the upload is journalled for it by
             // its batch number; without the column none ever was.
             addMissingColumn(s, u"T_SUPPLEMENTAMOUNT"_s, u"F_TRANSMITGROUP"_s);
             addMissingColumn(s, u"T_MEMBERCOST"_s, u"F_TRANSMITGROUP"_s);
         }},
        {215, u"the worker's QQ number, manual archive number and marriage"_s,
         [](Store& s) {
             // The edit window keeps "QQ 号码", "档 案 号" and "已  婚"; without the columns
             // they were dropped on every save.
             for (const QString& column : {u"F_QQ"_s, u"F_DOCUMENT"_s, u"F_ISMARRY"_s})
                 addMissingColumn(s, u"T_WORKER"_s, column);
         }},
        {225, u"the users window's reset password as a system parameter"_s,
         [](Store& s) {
             // "重设密码" gives the password of this parameter; an installation that has its
             // parameters gets the row with the usual six digits, to be changed in the
             // parameter editor. A new database gets it with the rest of its parameters.
             s.exec(u"INSERT INTO T_SYSTEMPARAMETERS (F_ID, F_VALUE, F_REMARK, F_TYPE) "
                    u"SELECT 'UserResetPassword', '888888', '用户重设密码(6位数字)', 'String' "
                    u"WHERE EXISTS (SELECT 1 FROM T_SYSTEMPARAMETERS) AND NOT EXISTS "
                    u"(SELECT 1 FROM T_SYSTEMPARAMETERS WHERE F_ID = 'UserResetPassword')"_s);
         }},
        {230, u"the package's shop"_s,
         [](Store& s) {
             // The package editor keeps "套餐店号"; without the column it was dropped on every
             // save and the package lost the shop its items are picked from.
             addMissingColumn(s, u"T_GOODSPACKET"_s, u"F_SHOPID"_s);
         }},
        {235, u"stock-in lines keyed by their own number"_s,
         [](Store& s) {
             // The lines of one stock-in voucher share its document number (F_ID), which may
             // also be empty: keyed by it, a voucher of two lines could not be stored.
             keyByAutoID(s, u"T_STOCKINDETAIL"_s);
             if (hasTable(s, u"T_STOCKINDETAIL"_s))
                 s.exec(u"CREATE INDEX IF NOT EXISTS IX_STOCKINDETAIL_SUPPLIER ON "
                        u"T_STOCKINDETAIL (F_SUPPLIERID)"_s);
         }},
        {236, u"mixed-queue headship lists and one recommendation per headship and shop"_s,
         [](Store& s) {
             // A rule lists its headships' ids joined with ","; twenty of them need 200.
             if (dialectOf(s.settings().driver) == SqlDialect::PostgreSQL &&
                 hasTable(s, u"T_HEADSHIPMIXED"_s))
                 s.exec(u"ALTER TABLE T_HEADSHIPMIXED ALTER COLUMN F_CASCADEHEADSHIP TYPE "
                        u"VARCHAR(200)"_s);
             if (!hasTable(s, u"T_MINISTERHEADSHIP"_s))
                 return;
             // A worker headship belongs to one recommendation headship in a shop: the
             // queue reads the first it finds. Duplicates stored before are dropped,
             // keeping the mapping to the lowest recommendation headship, and the index
             // keeps two stations from mapping it twice at once.
             s.exec(u"DELETE FROM T_MINISTERHEADSHIP WHERE EXISTS (SELECT 1 FROM "
                    u"T_MINISTERHEADSHIP o WHERE o.F_SHOPID = T_MINISTERHEADSHIP.F_SHOPID AND "
                    u"o.F_HEADSHIPID = T_MINISTERHEADSHIP.F_HEADSHIPID AND "
                    u"o.F_MINISTERHEADSHIPID < T_MINISTERHEADSHIP.F_MINISTERHEADSHIPID)"_s);
             s.exec(u"CREATE UNIQUE INDEX IF NOT EXISTS IX_MINISTERHEADSHIP_SHOP ON "
                    u"T_MINISTERHEADSHIP (F_SHOPID, F_HEADSHIPID)"_s);
         }},
        {270, u"material rows keep their unit row and the quantity in it"_s,
         [](Store& s) {
             addMissingColumn(s, u"T_GOODSDETAIL"_s, u"F_GOODUNITAUTOID"_s);
             addMissingColumn(s, u"T_GOODSDETAIL"_s, u"F_UNITAMOUNT"_s);
         }},
        {271, u"an item's tastes as one row of names"_s,
         [](Store& s) {
             // The tastes window keeps one row per item and shop with the chosen names; the
             // rows of one taste each are joined into it, in the tastes' order.
             if (!hasTable(s, u"T_GOODSTASTE"_s) || !s.hasColumn(u"T_GOODSTASTE"_s, u"F_TASTEID"_s))
                 return;
             struct Item
             {
                 QString shop, goods;
                 QStringList names;
             };
             QList<Item> items;
             QSqlQuery q = s.exec(u"SELECT d.F_SHOPID, d.F_GOODSID, t.F_NAME FROM T_GOODSTASTE d "
                                  u"JOIN T_TASTE t ON t.F_ID = d.F_TASTEID ORDER BY d.F_SHOPID, "
                                  u"d.F_GOODSID, t.F_ORDERINDEX, t.F_ID"_s);
             while (q.next()) {
                 const QString shop = q.value(0).toString().trimmed();
                 const QString goods = q.value(1).toString().trimmed();
                 if (items.isEmpty() || items.last().shop != shop || items.last().goods != goods)
                     items.push_back({shop, goods, {}});
                 items.last().names << q.value(2).toString().remove(u';');
             }
             q.finish();
             s.exec(u"DROP TABLE T_GOODSTASTE"_s);
             s.exec(createSql(*StoreSchema::table(u"T_GOODSTASTE"_s),
                              StoreSchema::dialectOf(s.settings().driver)));
             createMissingIndexes(s, u"T_GOODSTASTE"_s);
             int n = 0;
             for (const Item& i : items)
                 s.exec(u"INSERT INTO T_GOODSTASTE (F_ID, F_SHOPID, F_GOODSID, F_TASTE) VALUES "
                        u"(?, ?, ?, ?)"_s,
                        {u"%1-M%2"_s.arg(i.shop).arg(++n, 6, 10, QChar(u'0')), i.shop, i.goods,
                         i.names.join(u';').left(500)});
         }},
        {272, u"transfer lines keyed by their own number"_s,
         [](Store& s) {
             // A transfer's lines share its document number too, which the editor leaves
             // empty unless typed.
             keyByAutoID(s, u"T_ATTEMPER"_s);
         }},
        {275, u"the technicians' lines read from the indexes alone"_s,
         [](Store& s) {
             // The performance reads (per technician and day, the totals, the pay sheet) walk
             // a period's bills of the shops, their lines and the technicians' lines, three
             // times a report: each index holds every column such a walk reads, so a year of
             // a chain is read without a look at the tables' rows. The bills' index holds the
             // checked-out ones only: the front desk's reads of the open bills keep theirs.
             s.exec(u"CREATE INDEX IF NOT EXISTS IX_RECEIVE_SHOPTIME ON T_RECEIVE "
                    u"(F_SHOPID, F_DATETIME, F_CHECKOUTID, F_ID) "
                    u"WHERE F_CHECKOUTID IS NOT NULL AND F_CHECKOUTID <> ''"_s);
             s.exec(u"CREATE INDEX IF NOT EXISTS IX_CONSUME_RECEIVELINE ON T_CONSUME "
                    u"(F_RECEIVEID, F_ID, F_GOODSID, F_AMOUNT)"_s);
             s.exec(u"CREATE INDEX IF NOT EXISTS IX_CONSUMEWORKER_CLOCK ON T_CONSUMEWORKER "
                    u"(F_CONSUMEID, F_WORKERID, F_HEADSHIPID, F_ISNAMED, F_ISADDCLOCK, F_MONEY, "
                    u"F_DEDUCT)"_s);
         }},
        {276, u"the subcategories' order and in-use flag"_s,
         [](Store& s) {
             // The subcategory window sorts on "顺序" and keeps "是否可用"; without the
             // columns both were dropped on every save. The stored ones stay in use.
             for (const QString& column : {u"F_ORDERINDEX"_s, u"F_AVAILABLE"_s})
                 addMissingColumn(s, u"T_GOODSTYPE1"_s, column);
             s.exec(u"UPDATE T_GOODSTYPE1 SET F_AVAILABLE = 1 WHERE F_AVAILABLE IS NULL"_s);
         }},
        {280, u"an add-clock rule says whether the added clock counts as named"_s,
         [](Store& s) {
             // "非点钟" of the rule window had no column: every rule came back ticked.
             addMissingColumn(s, u"T_GOODSADDCLOCKRULE"_s, u"F_NOTASNAMED"_s);
             s.exec(
                 u"UPDATE T_GOODSADDCLOCKRULE SET F_NOTASNAMED = 1 WHERE F_NOTASNAMED IS NULL"_s);
         }},
        {320, u"the printer routing by room area"_s,
         [](Store& s) {
             // A ticket of a room routes by the room's area first; the rows had no column
             // for it, so the area typed in the routing grid was lost on saving.
             addMissingColumn(s, u"T_PRINTERSETUP"_s, u"F_ROOMAREA"_s);
         }},
        {345, u"a remark on each sub-class the shop's reports show"_s,
         [](Store& s) {
             // The report sub-class editor keeps a remark per row; without the column it
             // was dropped on every save.
             addMissingColumn(s, u"T_ReportUseGoodsType1"_s, u"F_REMARK"_s);
         }},
        {365, u"the combination schemes' benefit, priority and validity"_s,
         [](Store& s) {
             // The scheme windows keep a benefit, a priority and a time of creation, the
             // detail's shop, and a validity of one date-time range with weekday bits; the
             // tables had none of them, so the windows' entries were dropped on saving.
             for (const QString& c : {u"F_VALUE"_s, u"F_PRIORITY"_s, u"F_DATETIME"_s})
                 addMissingColumn(s, u"T_GOODSSCHEME"_s, c);
             addMissingColumn(s, u"T_GOODSSCHEMEDETAIL"_s, u"F_SHOPID"_s);
             for (const QString& c : {u"F_STARTDATETIME"_s, u"F_ENDDATETIME"_s, u"F_WEEK"_s})
                 addMissingColumn(s, u"T_GOODSSCHEMEDATETIME"_s, c);
         }},
        {370, u"a consumption line's guest counts found by its line"_s,
         [](Store& s) {
             // The consumption detail sums a line's guest counts (bath, given, reduced) for
             // every line it reads; without an index each sum read the whole table, which every
             // checkout of a bath line adds to.
             s.exec(u"CREATE INDEX IF NOT EXISTS IX_BATHAMOUNT_CONSUMEID ON T_BATHAMOUNT "
                    u"(F_CONSUMEID)"_s);
         }},
        {375, u"the stock query's order of stock rows"_s,
         [](Store& s) {
             // The stock query lists a range of months by month, shop, depot and item: walked
             // in this index's order, its tens of thousands of rows need no sorting.
             s.exec(u"CREATE INDEX IF NOT EXISTS IX_STORAGE_MONTH_SHOP ON T_STORAGE "
                    u"(F_MONTH, F_SHOPID, F_DEPOTID, F_GOODSID)"_s);
         }},
        {380, u"a worker's clockings by their due time"_s,
         [](Store& s) {
             // Every card clocking looks up the worker's rows due within its shift.
             s.exec(u"CREATE INDEX IF NOT EXISTS IX_ATTENDANCE_WORKERONTIME ON T_ATTENDANCE "
                    u"(F_WORKERID, F_ONTIME)"_s);
         }},
    };
    return steps;
}

} // namespace StoreSchema
