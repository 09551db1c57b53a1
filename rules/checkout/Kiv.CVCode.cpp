/*
 * Keeps one verification code and the member text that goes with it, both ciphered under the same
 * key. Seal stores whom the check is for and the text, NewCode issues the code, and Verify tests
 * age, entry and member before it opens the text. Seal and NewCode fill separate fields, so either
 * may run first.
 */
#include "Kiv.CVCode.h"

#include "DateTime.h"
#include "KivSystem.h"

#include <QRandomGenerator>

using namespace Qt::StringLiterals;

TCVCode::TCVCode(QString aCipherKey)
    : m_key(std::move(aCipherKey))
{
}

void TCVCode::Seal(const QString& aTelephone, const QString& aClientID, const QString& aText)
{
    m_telephone = aTelephone;
    m_clientID = aClientID;
    m_sealed = TKivSystem::PowerEncry(aClientID + aTelephone + aText, m_key);
}

QString TCVCode::NewCode()
{
    // The upper bound is exclusive, so the values run from 0 to 99999; 42 becomes "00042".
    const QString code =
        QString::number(QRandomGenerator::system()->bounded(0, 100000)).rightJustified(5, u'0');
    m_code = TKivSystem::PowerEncry(code, m_key);
    m_issued = Clock::currentDateTime();
    m_wrong = 0;
    return code;
}

bool TCVCode::HasCode() const
{
    return !m_code.isEmpty() && m_issued.isValid() && Clock::currentDateTime() >= m_issued;
}

qint64 TCVCode::SecondsSinceIssue() const
{
    return HasCode() ? m_issued.secsTo(Clock::currentDateTime()) : 0;
}

bool TCVCode::Verify(const QString& aClientID, const QString& aEntry, QString& oText,
                     QString& oMessage)
{
    oText.clear();
    oMessage.clear();
    if (m_code.isEmpty()) {
        oMessage = u"验证码校验失败, 请重新发送"_s;
        Clear();
        return false;
    }
    // Whole minutes let 659 seconds pass as 10 and stop 660 as 11.
    const qint64 minutes = qAbs(m_issued.secsTo(Clock::currentDateTime())) / 60;
    if (minutes > kLifeMinutes) {
        oMessage = u"验证码已过期, 请重新发送"_s;
        Clear();
        return false;
    }
    if (aEntry != m_code) {
        // Four wrong entries may be retried; the fifth clears everything.
        if (++m_wrong >= kTries) {
            oMessage = u"验证码校验失败, 请重新发送"_s;
            Clear();
            return false;
        }
        oMessage = u"验证码错误, 请重新输入"_s;
        return false;
    }
    if (aClientID != m_clientID) {
        oMessage = u"验证码校验失败, 请重新发送"_s;
        Clear();
        return false;
    }
    const QString plain = TKivSystem::PowerDecry(m_sealed, m_key);
    // Must keep the order used in Seal, or the prefix does not match and the text comes out empty.
    const QString head = m_clientID + m_telephone;
    oText = plain.startsWith(head) ? plain.mid(head.size()) : QString();
    return true;
}

void TCVCode::Clear()
{
    m_telephone.clear();
    m_clientID.clear();
    m_code.clear();
    m_sealed.clear();
    m_issued = QDateTime();
    m_wrong = 0;
}
