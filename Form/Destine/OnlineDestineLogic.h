#pragma once

#include "Currency.h"
#include "dataset/ClientDataSet.h"

#include <QHash>
#include <QString>

#include <functional>

// What the online reservation handling window ("在线预约处理") decides: the web reservations
// to handle and those handled, a waiting one processed into a bill with its prepaid and
// discount amounts and its items, the record then set done and the guest's code redeemed, and
// voiding and restoring. For the user-interface thread; tests drive it without the window.
class TOnlineDestineLogic
{
public:
    // The outcome of a coupon redemption at the pay service.
    struct TCouponResult
    {
        bool isSuccess = false;
        QString ErrorDescribe;
    };
    using CouponCheck = std::function<TCouponResult(const QString& aCode, const QString& aTradeNo)>;

    TOnlineDestineLogic();

    TClientDataSet cdshttpDestineInfoTODO; // "待处理"
    TClientDataSet cdshttpDestineInfoDONE; // "已处理"
    TClientDataSet cdsDestineGoodsTODO;
    TClientDataSet cdsDestineGoodsDONE;
    // "正常" while the "待处理" page shows, "完成" while the "已处理" page does.
    QString aState = QStringLiteral("正常");
    QString Code; // the code box, trimmed
    QString StartText, EndText;
    // Redeems the guest's code; the pay service's own coupon kind by default.
    CouponCheck VerifyCoupon;

    // The business day's range of the "已处理" page.
    void InitQueryDates();
    void LoadData();
    // "查询": the handled ones of the range.
    void LoadDoneByDate();

    // "处理预约" on the current waiting record; aFromMenu asks with "顾客【" instead of "客人【".
    bool ProcessDestine(bool aFromMenu);
    bool CreateReceiveFromDestine();
    bool ChangeOnlineDestineState(const QString& aTradeNo, int aState);
    bool VerifyOnlineECoupon(const QString& aCode, const QString& aTradeNo);
    // "预约作废" of the current waiting record, "取消作废" of the current handled one.
    bool CancelDestine();
    bool SetNormal();

    static QString StateText(int aState);
    // The shop's web reservations still to handle, all codes (the online notice's poll; any
    // thread).
    static OleVariant QueryWaiting(const QString& aShopID);

private:
    void decorate(TClientDataSet& aList);
    // Records whose bill was saved but whose state could not be set: a retry only sets it.
    QHash<QString, QString> m_billOf;
};
