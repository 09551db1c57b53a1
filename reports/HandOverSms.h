#pragma once

#include "Currency.h"
#include "DateTime.h"
#include "WorkerSaleStyles.h"

#include <QString>

class TClientDataSet;
class TSmsOutbox;

// The cashier's hand-over at the end of a shift: the SMS of the shift's figures to the owner
// (the shop's message script or the template "HandOverMsg" of "SMSSetup.ini"), the notice of
// unusual cashiering to the shop's WeChat recipients, and the question whether to quit.

// What the business report window holds when the SMS is built.
struct THandOverSmsContext
{
    // The business report rows (GetBusinessReport) and the consumption rows the script reads.
    TClientDataSet* main = nullptr;
    TClientDataSet* consume = nullptr;
    // The logged-in user and the cash float of the day.
    QString userName;
    Currency imprestMoney;
    // The script's consumption read: the period editors' values, the shop's business times and
    // the shop chooser's quoted ids.
    TDateTime startDate;
    TDateTime endDate;
    QString businessStartTime;
    QString businessEndTime;
    QString shopIds;
    // The folder of "SMSSetup.ini" (the station's when empty) and the SMS hand-off (the
    // process's when null).
    QString appPath;
    TSmsOutbox* outbox = nullptr;
};

// The template's messages over the rows of aMain, each preceded by ";" (the SMS tool's
// message separator); rows whose shop name holds "-" or whose F_CONSUME + F_CARDSALESUM is 0
// give none. "[收银员]" is left as it is when aSendAllUser.
QString HandOverTemplateMessages(TClientDataSet& aMain, const QString& aTemplate,
                                 const QString& aUserName, bool aSendAllUser,
                                 Currency aImprestMoney);

// Builds and hands over the hand-over SMS. Unless aIsAutoSend it asks first, and only when
// "IsHandOverSend" is on. A script error is shown and nothing is sent; errors of the server
// read raise. True when a message was handed to the SMS tool (HandOverSendDate is then
// today).
bool HandOverSMS(const THandOverSmsContext& aContext, bool aIsAutoSend);

// The unusual-cashier notice: one message per receiver of the shop parameter
// WeChatPushUnusualCashierOpenIDs, queued in the server's push table when IsPushWeChatByTable
// is set, else posted to the relay. The number of messages handed on.
int PushUnusualCashierMsg(int aReCheckoutCount, int aDelCheckoutCount, int aUnSupplementCount);

// The end of the hand-over, once per window whatever its close was asked how often: run it
// when the window really closes (its busy guard let it). The hand-over style sends the SMS,
// pushes the notice and asks "交班完成，退出系统吗？"; the taking report only sends the SMS.
// True when the user chose to quit: the program is then asked to end through the main window.
class THandOverClose
{
public:
    bool Closed(TPrintModal aStyle, const THandOverSmsContext& aContext, int aReCheckoutCount,
                int aDelCheckoutCount, int aUnSupplementCount);
    bool Done() const { return m_done; }
    // The daily job's window has sent its SMS itself (HandOverSMS(…, true)) and closes
    // without asking anything.
    void MarkDone() { m_done = true; }

private:
    bool m_done = false;
};
