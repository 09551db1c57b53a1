#include "PrintParameterEditLogic.h"

#include "report/Report.h"

using namespace Qt::StringLiterals;

namespace ReceiptTemplates {

namespace {

const QString kMissingTitle = u"帐单中没有[标题]项，请检查！"_s;
const QString kMissingContent = u"帐单中没有[自定义信息]项，请检查！"_s;
const QString kMissingAddress = u"帐单中没有[地址]项，请检查！"_s;
const QString kMissingPhone = u"帐单中没有[电话]项，请检查！"_s;

QString rtMemoText(TReport& aReport, QStringView aName, const QString& aMissing, const Tell& aTell)
{
    const TReportObject* memo = aReport.FindMemo(aName);
    if (!memo) {
        aTell(aMissing);
        return {};
    }
    return memo->lines.join(u'\n');
}

void rtSetMemoText(TReport& aReport, QStringView aName, const QString& aText,
                   const QString& aMissing, const Tell& aTell)
{
    TReportObject* memo = aReport.FindMemo(aName);
    if (!memo) {
        aTell(aMissing);
        return;
    }
    memo->lines = aText.split(u'\n');
}

// The first page's margins in the order the window shows them.
std::array<double*, 4> rtMargins(TReport& aReport)
{
    if (aReport.Template().pages.empty())
        aReport.Template().pages.emplace_back();
    TReportPage& page = aReport.Template().pages.front();
    return {&page.marginLeft, &page.marginRight, &page.marginTop, &page.marginBottom};
}

} // namespace

const QList<TKind>& Kinds()
{
    static const QList<TKind> kinds = {
        {u"结帐单"_s, u"CheckOut"_s, true, false},
        {u"充值单"_s, u"SupplementEdit"_s, true, false},
        {u"可视卡"_s, u"ViewCard"_s, false, true},
        {u"可视卡充值"_s, u"ViewCardSupplementEdit"_s, false, true},
        {u"消费单"_s, u"ExpenseCardConsume"_s, false, false},
        {u"消费卡充值"_s, u"ExpenseSupplement"_s, false, false},
    };
    return kinds;
}

QStringList PaperCaptions()
{
    return {u"默认"_s, u"58mm"_s, u"76mm"_s, u"其他"_s};
}

QString PaperSuffix(int aPaper)
{
    static const QStringList suffixes = {QString(), u"58"_s, u"76"_s, u"Other"_s};
    return suffixes.value(aPaper);
}

QString FileName(const QString& aFolder, int aKind, int aPaper)
{
    QString folder = aFolder;
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder + u"Report/"_s + Kinds().value(aKind).baseName + PaperSuffix(aPaper) + u".frf"_s;
}

TPrinterOfKind PrinterOf(int aKind)
{
    switch (aKind) {
    case 0:
        return TPrinterOfKind::CheckOut;
    case 1:
        return TPrinterOfKind::Supplement;
    default:
        return TPrinterOfKind::ViewCard;
    }
}

TTexts Read(TReport& aReport, int aKind, const Tell& aTell)
{
    const TKind kind = Kinds().value(aKind);
    TTexts texts;
    texts.title = rtMemoText(aReport, u"MemoTitle", kMissingTitle, aTell);
    if (kind.customText)
        texts.content = rtMemoText(aReport, u"MemoContent", kMissingContent, aTell);
    if (kind.addressAndPhone) {
        texts.address = rtMemoText(aReport, u"MemoAddress", kMissingAddress, aTell);
        texts.phone = rtMemoText(aReport, u"MemoPhone", kMissingPhone, aTell);
    }
    const std::array<double*, 4> margins = rtMargins(aReport);
    for (size_t i = 0; i < margins.size(); ++i)
        texts.margins[i] = QString::number(*margins[i]);
    return texts;
}

std::optional<int> Write(TReport& aReport, int aKind, const TTexts& aTexts, const Tell& aTell)
{
    static const QString notNumbers[4] = {u"左边距为数字！"_s, u"右边距为数字！"_s,
                                          u"上边距为数字！"_s, u"下边距为数字！"_s};
    const TKind kind = Kinds().value(aKind);
    rtSetMemoText(aReport, u"MemoTitle", aTexts.title, kMissingTitle, aTell);
    if (kind.customText)
        rtSetMemoText(aReport, u"MemoContent", aTexts.content, kMissingContent, aTell);
    if (kind.addressAndPhone) {
        rtSetMemoText(aReport, u"MemoAddress", aTexts.address, kMissingAddress, aTell);
        rtSetMemoText(aReport, u"MemoPhone", aTexts.phone, kMissingPhone, aTell);
    }
    const std::array<double*, 4> margins = rtMargins(aReport);
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const double value = aTexts.margins[size_t(i)].trimmed().toDouble(&ok);
        // A negative or absurd margin would push the receipt off the paper.
        if (!ok || value < 0 || value > 100) {
            aTell(notNumbers[i]);
            return i;
        }
        *margins[size_t(i)] = value;
    }
    return std::nullopt;
}

} // namespace ReceiptTemplates
