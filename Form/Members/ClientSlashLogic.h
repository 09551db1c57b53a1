#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>

class TTaskContext;

// Why a member is sought by a WeChat scan.
enum class TFindType
{
    ftSupplement = 0,
    ftConsume = 1,
    ftNormal = 2
};

// The background poll of "会员扫码" ("TClientSlashForm.AsyncProc"): every 500 ms it asks who
// scanned the code (or paid the order) the dialog shows, and tells the dialog by message 1
// (the card number and the pay order) or 0 (nobody yet), until it is told to stop.
class TClientSlashLogic
{
public:
    enum : int
    {
        Waiting = 0,
        Found = 1
    };
    static constexpr int kPassMs = 500;

    struct TPoll
    {
        TFindType FindType = TFindType::ftNormal;
        QString KeyID;
        bool Online = false;               // EnableOnlineMemberService
        bool UseWeChatCheckout = false;    // IsUseWeChatCheckout
        bool UseWeChatGetClientID = false; // IsUseWeChatGetClientID
        int CheckCheckoutCodeTime = 0;
        quint64 Generation = 0;

        static TPoll OfShop(TFindType aFindType, const QString& aKeyID);
        QVariantMap Params() const;
        static TPoll FromParams(const TTaskContext& aContext);
    };
    struct TPass
    {
        QString ClientID;
        QString PayOrderID;
    };

    // The online platform's answers: the platform's pay orders by default (TTorvixPayOrder,
    // quiet on any failure); tests put their own in.
    struct TOnlineSources
    {
        std::function<QString(const QString& aKeyID, int aCheckTime)> ClientCheckout;
        std::function<QString(const QString& aNonce)> ClientIdByNonce;
    };
    static TOnlineSources& Online();

    // One pass: the member found (one member row on the server), or nothing.
    static TPass OnePass(const TPoll& aPoll);
    // The task body.
    static void AsyncProc(TTaskContext& aContext);
};
