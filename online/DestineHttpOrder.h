#pragma once

#include "KivHttp.h"

#include <QString>

// The service answered with anything but success: the routine's prefix ("TakingOrder:" ...)
// followed directly by the body the service sent.
KIV_DECLARE_EXCEPTION(EHttpDestineError, Exception)
// An answer body that is not the record expected; the message is the parser's.
KIV_DECLARE_EXCEPTION(EHTTPResultException, HTTPException)

// The client of the online reservation service: accept an order for the shop, confirm that it
// was served, refund it, open or close the shop for online booking and ask whether it is
// closed. Each call is one signed JSON POST with its own client; the only state kept between
// calls is the base address and the station's settings, both under a lock (calls come from the
// intake window's tasks too). Every routine answers true or raises: EHttpDestineError for a
// refusal, HTTPException of the client layer unchanged.
class TDestineHttpOrder
{
public:
    // The path every base address of the service ends in.
    static constexpr const char16_t* ServicePath = u"/destine-service2/api";
    static constexpr const char16_t* DefaultHost = u"destine.kivcloud.cn";

    // The station's settings ("System.ini", section "DestineService"): "Host" (a host, or a
    // scheme and host; DefaultHost when missing) and "Salt", the service's signing text
    // (no default: a station without it cannot sign). Neither is ever logged.
    static void LoadSettings(const QString& aAppPath);
    static void Configure(const QString& aHost, const QString& aSalt);

    // The address requests go to: the shop parameter OnlineDestineService2Api once it was
    // seen set (kept even when it is emptied later), else the configured host.
    static QString BaseAddress();

    // Lower-case hex MD5 of the text's UTF-8 bytes.
    static QString Sign(const QString& aText);

    static bool TakingOrder(const QString& aDestineID, const QString& aOrderNo, int aVersion);
    // Confirms that the order was served; an order the service confirmed before (answer 409)
    // counts as confirmed, so a handling whose bill failed can be handled again.
    static bool HandleOrder(const QString& aDestineID, const QString& aOrderNo);
    static bool RefundOrder(const QString& aDestineID, const QString& aOrderNo, int aVersion);
    static bool ChangeShopState(bool aIsClose);
    static bool GetShopState(bool& oIsClose);

    // For tests: forget the kept address and the settings.
    static void Reset();
};
