#pragma once

#include <QByteArray>
#include <QString>

// The online platform's member service, as far as the bill windows use it. Until the station
// has a client of the platform, members are read from the shop's own server.
class TTorvixClient
{
public:
    TTorvixClient() = delete;

    // The member of the card as JSON rows (an array of objects of the member's field texts);
    // "[]" when the card names no member.
    static QByteArray GetClientByID(const QString& aClientID);
};
