/*
 * Follows the payment QR codes from the settings and the bill to the image handed to the customer
 * display. The fixture sets the link template and registers two recording displays, classic and
 * pro, in place of the real windows. Expected images are made with the engine's own encoder from a
 * literal link, so a wrong link shows as a different picture. Downloads run against a fake HTTP
 * server, and the order-service test replaces the link shortener to see the long link before it is
 * shortened.
 */
#include "CashCalcFixture.h"

#include "CustomerDisplay.h"
#include "Kiv.CashBehavior.Print.h"
#include "Kiv.CashPro.CashBase.h"

#include "../server/FakeHttpServer.h"
#include "IniSetting.h"
#include "KivAppInfo.h"
#include "KivSystem.h"
#include "MessageBox.h"

#include <QBuffer>
#include <QUrl>
#include <QUrlQuery>

using namespace calctest;

namespace {

// The customer display as the engine sees it.
class RecordingDisplay : public ICustomerDisplay
{
public:
    void ShowQRCode(const QImage& aImage, const QString& aPngFilePath) override
    {
        // Both lists grow together, so codes[i] and files[i] belong to the same call.
        codes << aImage;
        files << aPngFilePath;
    }
    void HideQRCode() override { ++hidden; }
    void ShowMiniAppQRCode(const QString& aPath) override { miniApps << aPath; }

    QList<QImage> codes;
    QStringList files;
    QStringList miniApps;
    int hidden = 0;
};

// Encodes a text so that tests can compare whole images without decoding them. The image starts
// null and stays null when the text is too long for a symbol.
QImage qr(const QString& aText)
{
    QImage image;
    TCashBase::ShowQrcode(aText, image);
    return image;
}

// Builds a real PNG in memory to serve as a response body. The buffer writes straight into the
// byte array that is returned.
QByteArray png(int aWidth, int aHeight)
{
    QImage image(aWidth, aHeight, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class CashQRCodeTest : public CashCalcFixture
{
public:
    void SetUp() override
    {
        CashCalcFixture::SetUp();
        gShopWorkerQueueParameter.WeChatBaseURI = u"https://pay.example/wx"_s;
        gShopWorkerQueueParameter.WeChatCRMID = u"C9"_s;
        gShopWorkerQueueParameter.WeChatClientPayScanQRCodeURI =
            u"[BASEURI]/p?s=[ShopID]&o=[OrderID]&m=[money]&c=[CrmID]"_s;
        TCashPrintBehavior::SetAppPath(dir.path());
        TCustomerDisplays::SetLookup(TCustomerDisplays::Classic, [this] { return &classic; });
        TCustomerDisplays::SetLookup(TCustomerDisplays::Pro, [this] { return &pro; });
    }
    // The lookups and the shortener are static and outlive the test. The lookups hold this
    // fixture's address, so they must be cleared before its displays are destroyed.
    void TearDown() override
    {
        TCustomerDisplays::SetLookup(TCustomerDisplays::Classic, {});
        TCustomerDisplays::SetLookup(TCustomerDisplays::Pro, {});
        TCashAssistBehavior::SetShortUrl({});
        TCashPrintBehavior::SetAppPath(QString());
        CashCalcFixture::TearDown();
    }

    // Writes the order service's settings into the station's file. The key is stored encrypted
    // under the settings cipher key of this folder, while an empty key is written as an empty
    // text. An empty shop id writes nothing, so a shop id from an earlier call stays in the file.
    void orderService(const QString& aHost, const QString& aKey, const QString& aShopId = {})
    {
        const QString folder = dir.path() + u'/';
        IniSetting<IniKind::Text>{StationFile::System, u"OrderService", u"Host", u""}.write(folder,
                                                                                            aHost);
        IniSetting<IniKind::Text>{StationFile::System, u"OrderService", u"SignKey", u""}.write(
            folder, aKey.isEmpty() ? QString()
                                   : TKivSystem::PowerEncry(
                                         aKey, TKivAppInfo(dir.path()).SettingsCipherKey()));
        if (!aShopId.isEmpty())
            IniSetting<IniKind::Text>{StationFile::System, u"OrderService", u"ShopId", u""}.write(
                folder, aShopId);
    }

    RecordingDisplay classic;
    RecordingDisplay pro;
};

} // namespace

TEST_F(CashQRCodeTest, ThePayLinkFillsEveryPlaceholderInItsExactCase)
{
    struct Case
    {
        QString pattern;
        QString order;
        const char* rest; // nullptr: the time-card link
        QString link;
    };
    const QString all = gShopWorkerQueueParameter.WeChatClientPayScanQRCodeURI;
    // Amounts lose their trailing zeros (12.50 becomes 12.5), and the time-card link carries 0. A
    // placeholder that occurs twice is filled twice, but [MONEY] stays as it is because it differs
    // in case from [money]. A template without placeholders comes back unchanged.
    const Case cases[] = {
        {all, u"P1"_s, "12.50", u"https://pay.example/wx/p?s=001&o=P1&m=12.5&c=C9"_s},
        {all, u"P1"_s, "100", u"https://pay.example/wx/p?s=001&o=P1&m=100&c=C9"_s},
        {all, u"P1"_s, nullptr, u"https://pay.example/wx/p?s=001&o=P1&m=0&c=C9"_s},
        {u"a=[money]&b=[money]&c=[MONEY]"_s, u"P1"_s, "7", u"a=7&b=7&c=[MONEY]"_s},
        {u"https://pay.example/fixed"_s, u"P1"_s, "7", u"https://pay.example/fixed"_s},
        // A value that holds the link's own separators stays one value.
        {all, u"A&B=#1"_s, "1", u"https://pay.example/wx/p?s=001&o=A%26B%3D%231&m=1&c=C9"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern.toStdString() + " " + (c.rest ? c.rest : "time card"));
        gShopWorkerQueueParameter.WeChatClientPayScanQRCodeURI = c.pattern;
        const QString link = c.rest ? TCashBase::GetCheckoutUri(c.order, cash(c.rest))
                                    : TCashBase::GetTimeCheckoutUri(c.order);
        EXPECT_EQ(link, c.link);
    }
    gShopWorkerQueueParameter.WeChatClientPayScanQRCodeURI = all;
    // Read back as a URL, the escaped order id must neither split the query at & nor start a
    // fragment at #.
    const QUrl back(TCashBase::GetCheckoutUri(u"A&B=#1"_s, cash("1")));
    EXPECT_EQ(QUrlQuery(back).queryItemValue(u"o"_s, QUrl::FullyDecoded), u"A&B=#1"_s);
}

TEST_F(CashQRCodeTest, WithoutATemplateTheCashierIsToldAndNothingIsShown)
{
    RecordingMessageBox boxes;
    gShopWorkerQueueParameter.WeChatClientPayScanQRCodeURI.clear();
    // The code beside the member's card entry is left out without a word; the pay code the
    // cashier asks for is the road that needs the setting, and says so.
    EXPECT_EQ(TCashBase::GetCheckoutUri(u"P1"_s, cash("5")), QString());
    EXPECT_TRUE(boxes.shown().isEmpty());
    TCashAssistBehavior::CreateQRCode();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.lastText(), u"参数 WeChatClientPayScanQRCodeURI 未设置,请检查"_s);
    // The mask leaves just the icon bits, so the box's buttons play no part in the comparison.
    EXPECT_EQ(boxes.shown().last().flags & MB::ICONMASK, MB::ICONINFORMATION);
    EXPECT_TRUE(classic.codes.isEmpty());
}

TEST_F(CashQRCodeTest, AQrImageHasOnePixelPerModuleAndAQuietZoneOfFour)
{
    // Twenty bytes need a symbol of version 2: 25 modules a side.
    const QImage image = qr(u"https://a.example/p1"_s);
    // 25 modules plus a quiet zone of 4 on both sides give 33 pixels.
    ASSERT_EQ(image.size(), QSize(33, 33));
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The alpha byte is masked off so that only the colour is compared.
            const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
            ASSERT_TRUE(pixel == 0 || pixel == 0xFFFFFF) << x << "," << y;
            dark += pixel == 0;
            // The modules take the indexes 4 to 28, so the far quiet zone starts at 29.
            if (x < 4 || y < 4 || x >= 29 || y >= 29) {
                ASSERT_EQ(pixel, 0xFFFFFFu) << "quiet zone " << x << "," << y;
            }
        }
    EXPECT_GT(dark, 0);
    EXPECT_EQ(image.pixel(4, 4) & 0xFFFFFF, 0u) << "the finder's corner";
    EXPECT_TRUE(qr(QString(8000, u'字')).isNull()) << "a text no symbol holds";
}

TEST_F(CashQRCodeTest, APictureIsLoadedOnlyWhenItComesWholeAndSmallEnough)
{
    FakeHttpServer http;
    http.answer("/ok.png", png(40, 30));
    // A valid picture followed by zero bytes. The head alone could be decoded, so it is the
    // length, above the limit by the size of the PNG, that has to get it refused.
    http.answer("/big.png", png(40, 30) + QByteArray(TCashBase::MaxQrImageBytes, '\0'));
    http.answer("/empty.png", QByteArray());
    http.answer("/text.png", "not a picture");
    struct Case
    {
        QString url;
        QSize size; // after the load; the sentinel's 7 x 7 when it stayed
    };
    const Case cases[] = {
        {http.base(u"/ok.png"_s), {40, 30}},
        {http.base(u"/big.png"_s), {7, 7}},
        {http.base(u"/empty.png"_s), {7, 7}},
        {http.base(u"/text.png"_s), {7, 7}},
        {http.base(u"/missing.png"_s), {7, 7}},
        {FakeHttpServer::unreachable() + u"/x.png"_s, {7, 7}},
        {u"file:///etc/hostname"_s, {7, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        // A fresh sentinel for each case: a load that fails must leave the caller's image
        // untouched, neither cleared nor half replaced.
        QImage image(7, 7, QImage::Format_RGB888);
        TCashBase::LoadQrcodeByUrl(c.url, image);
        EXPECT_EQ(image.size(), c.size);
    }
    // The limits of the fetch (the time limit itself is the download's, tested there).
    EXPECT_EQ(TCashBase::MaxQrImageBytes, 1024 * 1024);
    EXPECT_EQ(TCashBase::QrImageTimeoutMs, 5000);
}

TEST_F(CashQRCodeTest, TheBillsCodeGoesToTheDisplayInUse)
{
    // These placeholders are spelled in another case than those of the fixture's template, and the
    // bill's code must still have all four filled.
    gShopWorkerQueueParameter.WeChatClientPayScanQRCodeURI =
        u"[baseuri]/p?o=[orderid]&m=[MONEY]&s=[SHOPID]"_s;
    // The link carries the sum over the lines: 30 + 12.5 = 42.5.
    lines({{{u"F_GATHERINGSUM"_s, money("30")}}, {{u"F_GATHERINGSUM"_s, money("12.5")}}});
    TCashAssistBehavior::CreateQRCode();
    ASSERT_EQ(classic.codes.size(), 1);
    EXPECT_EQ(classic.codes[0], qr(u"https://pay.example/wx/p?o=R1&m=42.5&s=001"_s));
    EXPECT_EQ(classic.files, QStringList{QString()});

    // A bill not saved yet, without lines, on the newer display.
    gShopWorkerQueueParameter.EnableNewCheckout = true;
    cds().cdsReceive->Edit();
    cds().cdsReceive->FieldByName(u"F_ID"_s)->SetAsString(u"新增"_s);
    cds().cdsReceive->Post();
    lines({});
    TCashAssistBehavior::CreateQRCode();
    // A closed dataset has to give the same link as an open one without lines, with amount 0.
    consume().Close();
    TCashAssistBehavior::CreateQRCode();
    ASSERT_EQ(pro.codes.size(), 2);
    const QImage expected = qr(u"https://pay.example/wx/p?o=new20261216140000&m=0&s=001"_s);
    EXPECT_EQ(pro.codes[0], expected);
    EXPECT_EQ(pro.codes[1], expected);
    EXPECT_EQ(classic.codes.size(), 1);

    // Without the window nothing is shown and nothing fails.
    TCustomerDisplays::SetLookup(TCustomerDisplays::Pro, [] { return nullptr; });
    TCashAssistBehavior::CreateQRCode();
    EXPECT_EQ(pro.codes.size(), 2);
}

TEST_F(CashQRCodeTest, TheOrderServiceCodeIsSignedAndShortened)
{
    QStringList asked;
    // Records the long link and answers with a fixed short one, so the image expected at the end
    // is known.
    TCashAssistBehavior::SetShortUrl([&](const QString& aLink) {
        asked << aLink;
        return u"https://s.example/x"_s;
    });
    QImage image(7, 7, QImage::Format_RGB888);
    orderService(QString(), u"0123456789ab"_s);
    TCashAssistBehavior::GetHouMiQRCodeImage(image);
    EXPECT_TRUE(image.isNull()) << "no address";
    orderService(u"https://order.example/"_s, QString());
    // Set to a real picture again, so a null image afterwards proves that the call cleared it.
    // LoadQrcodeByUrl behaves differently and leaves the image alone on failure.
    image = QImage(7, 7, QImage::Format_RGB888);
    TCashAssistBehavior::GetHouMiQRCodeImage(image);
    EXPECT_TRUE(image.isNull()) << "no key";
    EXPECT_TRUE(asked.isEmpty());

    struct Case
    {
        QString cardType;
        const char* sprice;
        QString shopId; // empty: the default
        QString ulevel;
        QString sign;
        QString shop;
    };
    // The case with the default shop has to run first, because orderService would leave a shop id
    // written earlier in place. A card type that is not a number gives level 0.
    const Case cases[] = {
        // "120" sorts before "3" as text.
        {u"3"_s, "120", QString(), u"3"_s, u"80908197590C7F32EDD7B488EF5CC32D"_s, u"335"_s},
        {u"VIP"_s, "88", u"88&1"_s, u"0"_s, u"7EA06809407EE0289224E7094A8E8343"_s, u"88&1"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cardType.toStdString());
        asked.clear();
        orderService(u"https://order.example/"_s, u"0123456789ab"_s, c.shopId);
        member(c.cardType, {});
        lines({{{u"F_GATHERINGSUM"_s, money(c.sprice)}}});
        TCashAssistBehavior::GetHouMiQRCodeImage(image);
        ASSERT_EQ(asked.size(), 1);
        const QUrl link(asked[0]);
        // The host setting ends in a slash, and the path must still follow after a single one.
        EXPECT_EQ(link.toString(QUrl::RemoveQuery),
                  u"https://order.example/hoomi/wap/order/scan"_s);
        const QUrlQuery query(link);
        const QList<std::pair<QString, QString>> expected{
            {u"ulevel"_s, c.ulevel},
            {u"order_sid"_s, u"R1"_s},
            {u"sprice"_s, QString::fromLatin1(c.sprice)},
            {u"stitle"_s, u"1"_s},
            {u"sign"_s, c.sign},
            {u"remark"_s, u"1"_s},
            {u"weixin"_s, u"1"_s},
            {u"shop_id"_s, c.shop}};
        // Lists are compared, so the order of the query items counts as well as their values.
        // Decoding first shows that the & in the shop id was escaped.
        EXPECT_EQ(query.queryItems(QUrl::FullyDecoded), expected);
        // The picture holds the short link, not the signed one.
        EXPECT_EQ(image, qr(u"https://s.example/x"_s));
    }
}
