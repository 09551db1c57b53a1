// What the online recharge window takes from outside: the lines read from a member card, the
// split payment text and the parts typed into the payment dialog, the keys of the hundreds
// entry. Any bytes are a full card or a refusal, never a crash; a full card has 19 lines and
// keeps the lines the station does not own when written back; a split's names hold no digit;
// parts that pass add up to the amount.

#include "SupplementEdiTOnlineLogic.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz_recharge_card {

void mustHold(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz: %s\n", what);
        std::abort();
    }
}

bool hasDigit(const QString& s)
{
    for (const QChar c : s)
        if (c >= u'0' && c <= u'9')
            return true;
    return false;
}

} // namespace fuzz_recharge_card

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fuzz_recharge_card;
    namespace L = TSupplementOnlineWindowLogic;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList parts = text.split(u'\n');
    while (parts.size() < 6)
        parts << QString();

    const QStringList lines = parts[0].split(u'\r');
    if (const auto full = L::FullCardLines(lines)) {
        mustHold(full->size() == L::kLinesOfFullCard, "a full card of 19 lines");
        L::TCardWrite w;
        w.member.id = full->at(0);
        const QStringList written = L::CardLinesToWrite(*full, w).split(u'\r');
        mustHold(written.size() >= L::kLinesOfFullCard, "19 lines written back");
    }

    const L::TOtherTypes named = L::OtherTypesOfSplit(parts[1], parts[2]);
    mustHold(!hasDigit(named.first) && !hasDigit(named.second), "a payment name without digits");

    TPaymentParts p;
    p.cash = parts[2];
    p.bank = parts[3];
    p.other = parts[4];
    p.otherType = QStringLiteral("支付宝");
    const Currency toPay(100);
    if (L::PaymentPartsRefusal(p, toPay).isEmpty()) {
        const auto v = [](const QString& t) {
            return Currency::parse(t.trimmed()).value_or(Currency());
        };
        mustHold(v(p.cash) + v(p.bank) + v(p.other) == toPay, "passed parts make the amount");
        L::MorePaymentText(p);
    }

    THundredsEntry e;
    std::int64_t now = 1;
    QString field;
    for (const QChar c : parts[5]) {
        now += c.unicode() % 1500;
        const THundredsEntry::Step step = e.Key(c, now, field);
        if (step.amountText)
            field = *step.amountText;
        mustHold(field.size() <= 9, "the amount stays within the field");
    }
    L::ArrearsRefusal(parts[3]);
    L::PrintCopies(parts[4]);
    return 0;
}
