/*
 * Runs scanner text through the decoder, the piece buffer and the day log of satisfaction cards. A
 * card travels as Base64 between a Kiv start tag naming its command and an end tag; scan() builds
 * such texts, the buffer puts them together again from serial pieces, and SatisfyCardOfText reads
 * the comma-separated fields. The log test swaps the process-wide clock and default locale, so it
 * has to put both back before it ends.
 */
#include "queue/SatisfyCardScan.h"

#include "DateTime.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Encodes the payload as UTF-8 and then Base64, so the commas of the card's fields never show in
// the raw text.
QByteArray scan(const QString& aPayload, const QString& aCommand = u"SatisfyCard"_s)
{
    return (u"<Kiv Command=\""_s + aCommand + u"\">"_s +
            QString::fromLatin1(aPayload.toUtf8().toBase64()) + u"</Kiv>"_s)
        .toLatin1();
}

// The card's text by position, as the cards are printed.
TEST(SatisfyCardScanTest, TheCardOfAScannerText)
{
    struct Case
    {
        QString text;
        bool isCard;
        QString line;
        QString worker;
        bool statistic;
    };
    // Fields past the third are ignored and a missing worker is empty text, but an empty first
    // field, another command or a missing end tag gives no card.
    const Case cases[] = {
        {u"<Kiv Command=\"SatisfyCard\">MDAxLTAwMTM5NCw3NSwx</Kiv>"_s, true, u"001-001394"_s,
         u"75"_s, true},
        {QString::fromLatin1(scan(u"CW1,1001,0"_s)), true, u"CW1"_s, u"1001"_s, false},
        {QString::fromLatin1(scan(u"CW1,1001,1,x"_s)), true, u"CW1"_s, u"1001"_s, false},
        {QString::fromLatin1(scan(u"CW1"_s)), true, u"CW1"_s, u""_s, false},
        {u"<Kiv Command=\"SatisfyCard\">MDAxLTAwMTM5NCw3NSwx"_s, false, {}, {}, false},
        {QString::fromLatin1(scan(u"CW1,1001,1"_s, u"PrintCard"_s)), false, {}, {}, false},
        {u"<Kiv Command=\"\">MDAx</Kiv>"_s, false, {}, {}, false},
        {QString::fromLatin1(scan(u",1001,1"_s)), false, {}, {}, false},
        {u"noise"_s, false, {}, {}, false},
    };
    for (const Case& c : cases) {
        const std::optional<TSatisfyScanCard> card = SatisfyCardOfText(c.text);
        ASSERT_EQ(card.has_value(), c.isCard) << c.text.toStdString();
        if (!card)
            continue;
        EXPECT_EQ(card->ConsumeWorkerID, c.line);
        EXPECT_EQ(card->WorkerID, c.worker);
        EXPECT_EQ(card->IsStatisticCard, c.statistic);
    }
    EXPECT_EQ(DecodeScanCode(u"<Kiv>"_s).Command, u"非法二维码数据"_s);
}

// A scan split over data events is one text; noise without an end is dropped at the bound and
// the next scan still comes through.
TEST(SatisfyCardScanTest, TheBufferJoinsPiecesAndDropsNoise)
{
    const QByteArray one = scan(u"CW1,1001,1"_s);
    TSatisfyScanBuffer buffer;
    EXPECT_TRUE(buffer.Append(one.left(10)).isEmpty());
    // The second piece ends the first card and brings five bytes of the next, so one text comes
    // out and five bytes wait.
    EXPECT_EQ(buffer.Append(one.mid(10) + scan(u"CW2,1001,0"_s).left(5)).size(), 1);
    EXPECT_EQ(buffer.Pending(), 5);

    TSatisfyScanBuffer noisy;
    qsizetype dropped = 0;
    EXPECT_TRUE(noisy.Append(QByteArray(10 * 1024, 'x'), &dropped).isEmpty());
    EXPECT_EQ(dropped, 10 * 1024);
    EXPECT_EQ(noisy.Pending(), 0);
    // Noise before a card's start: the start is kept.
    EXPECT_TRUE(noisy.Append(QByteArray(5000, 'x') + one.left(8), &dropped).isEmpty());
    EXPECT_EQ(dropped, 5000);
    const QStringList texts = noisy.Append(one.mid(8), &dropped);
    // The kept eight bytes and the rest make one whole card; the count, 5000 before, is written
    // again as 0.
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(SatisfyCardOfText(texts.first())->ConsumeWorkerID, u"CW1"_s);
    EXPECT_EQ(dropped, 0);
}

// The day log's name never follows the station's date format; each line is "time|text".
TEST(SatisfyCardScanTest, TheDayLog)
{
    QTemporaryDir dir;
    // Fixed at 09:05:07, so the run does not depend on the real day.
    Clock::setFixed(QDateTime(QDate(2026, 12, 30), QTime(9, 5, 7)));
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const TSatisfyDayLog log(dir.path());
    EXPECT_EQ(TSatisfyDayLog::FileName(QDate(2026, 12, 30)), u"Satisfy 2026-12-30.Log"_s);
    ASSERT_TRUE(log.Write(u"09:05:07"_s, u"提成编号:CW1;工号:1001;员工满意提成展示成功!"_s));
    // A line break inside the text becomes a space, as it would otherwise split one entry into two
    // rows on loading.
    ASSERT_TRUE(log.Write(u"09:05:08"_s, u"two\nlines"_s));
    EXPECT_TRUE(QFile::exists(dir.filePath(u"LocalData/Satisfy 2026-12-30.Log"_s)));
    const QList<QStringList> rows = log.Load(QDate(2026, 12, 30));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0],
              (QStringList{u"09:05:07"_s, u"提成编号:CW1;工号:1001;员工满意提成展示成功!"_s}));
    EXPECT_EQ(rows[1], (QStringList{u"09:05:08"_s, u"two lines"_s}));
    EXPECT_TRUE(log.Load(QDate(2026, 12, 31)).isEmpty());
    QLocale::setDefault(saved);
    Clock::setSource({});
}

} // namespace
