#pragma once

#include <QDateTime>
#include <QString>

// The SMS verification code of a member's checkout: the member and mobile it was sent for,
// the code kept only in the own cipher (never in clear, never logged), the member's sealed
// text, and the time it was issued, read from the injectable clock. A code lives 10 whole
// minutes; five wrong entries use it up, so the 100,000 codes cannot be tried in its life.
class TCVCode
{
public:
    // aCipherKey: the station's key of stored secrets.
    explicit TCVCode(QString aCipherKey = QString());

    // Keeps telephone and member id and seals id + telephone + aText with the own cipher.
    void Seal(const QString& aTelephone, const QString& aClientID, const QString& aText);
    // A new five-digit code from the system's random source, kept ciphered, issued now. The
    // plain code is returned once, for the message text only.
    QString NewCode();
    // A code is issued and its issue time has passed.
    bool HasCode() const;
    // Whole seconds since the code was issued (0 without one).
    qint64 SecondsSinceIssue() const;
    // aEntry: the typed code in the own cipher. True with the sealed text (without id and
    // telephone) in oText; false with the reason in oMessage. Expired (more than 10 whole
    // minutes off the issue time, either way) and another member's check clear the code; a
    // wrong entry may be typed again, up to kTries wrong ones.
    bool Verify(const QString& aClientID, const QString& aEntry, QString& oText,
                QString& oMessage);
    void Clear();

    const QString& Telephone() const { return m_telephone; }
    const QString& ClientID() const { return m_clientID; }

    static constexpr qint64 kLifeMinutes = 10;
    static constexpr int kTries = 5;

private:
    QString m_key;
    QString m_telephone;
    QString m_clientID;
    QString m_code;   // ciphered
    QString m_sealed; // ciphered id + telephone + text
    QDateTime m_issued;
    int m_wrong = 0;
};
