#include "Kiv.SMSPro.CardChangeSMS.h"

#include "AppInfo.h"
#include "SmsOutbox.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace card_change_sms {
namespace {

const QString kReplacement = u"换卡"_s;
const QString kTransfer = u"转卡"_s;

// Every placeholder at each of its places, letter case ignored, in one pass: a value that
// looks like a placeholder goes out as it is.
QString fillAnyCase(const QString& aTemplate, const QList<std::pair<QString, QString>>& aValues)
{
    QString out;
    qsizetype i = 0;
    while (i < aTemplate.size()) {
        const std::pair<QString, QString>* match = nullptr;
        for (const auto& value : aValues)
            if (QStringView(aTemplate).mid(i).startsWith(value.first, Qt::CaseInsensitive)) {
                match = &value;
                break;
            }
        if (match) {
            out += match->second;
            i += match->first.size();
        } else {
            out += aTemplate[i++];
        }
    }
    return out;
}

} // namespace
} // namespace card_change_sms

void TCardChangeSMS::Init()
{
    *this = TCardChangeSMS{};
    Datetime = QDateTime::currentDateTime();
    Opeartion = card_change_sms::kReplacement;
}

QString TCardChangeSMS::Text(const QString& aTemplate, const QString& aOwnCard,
                             const QString& aOtherCard, Currency aBalance,
                             const QString& aHow) const
{
    return card_change_sms::fillAnyCase(aTemplate,
                                        {{u"[卡号1]"_s, aOwnCard},
                                         {u"[卡号2]"_s, aOtherCard},
                                         {u"[时间]"_s, Datetime.toString(u"yyyy-MM-dd HH:mm"_s)},
                                         {u"[金额]"_s, Money.toString()},
                                         {u"[余额]"_s, aBalance.toString()},
                                         {u"[操作方式]"_s, aHow}});
}

QList<TCardChangeSMS::Message> TCardChangeSMS::BuildMessages(const TAppInfo& aSettings) const
{
    QList<Message> out;
    if (!IfSMS1 && !IfSMS2)
        return out;
    // The template and the switch as they are now, for each message.
    auto templateNow = [&]() -> QString {
        return aSettings.IsCardChange() ? aSettings.CardChange() : QString();
    };
    if (Opeartion == card_change_sms::kReplacement) {
        // The member keeps his person: the one message goes to his number, whichever flag.
        const QString t = templateNow();
        if (!t.isEmpty())
            out << Message{Telephone1, Text(t, CardId1, CardId2, CancostMoney2, u"换成了"_s), 0};
        return out;
    }
    if (Opeartion != card_change_sms::kTransfer)
        return out;
    if (IfSMS1) {
        const QString t = templateNow();
        if (!t.isEmpty())
            out << Message{Telephone1, Text(t, CardId1, CardId2, CancostMoney1, u"转出到"_s), 0};
    }
    if (IfSMS2) {
        const QString t = templateNow();
        if (!t.isEmpty())
            out << Message{Telephone2, Text(t, CardId2, CardId1, CancostMoney2, u"转入了"_s),
                           IfSMS1 ? 1000 : 0};
    }
    return out;
}

void TCardChangeSMS::Send(const TAppInfo& aSettings, const Sender& aSender) const
{
    for (const Message& m : BuildMessages(aSettings)) {
        if (aSender)
            aSender(m);
        else
            // The outbox hands a message over only after the tool has finished the one before,
            // which is the pause the second message needs.
            TSmsOutbox::Instance().Send(m.Telephone, m.Text, 1);
    }
}
