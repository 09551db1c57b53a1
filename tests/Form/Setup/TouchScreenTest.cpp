/*
 * Tests the touch screen card designer, its custom codes and the QR code window, from plain
 * functions up to whole forms. The form tests click through a window and then read the tables with
 * SQL, so each expectation covers what was stored, not just what is shown. Answers to message and
 * input boxes are queued before the click that opens the box. TouchQrCodeTest builds on the card
 * fixture and adds terminals plus a fake HTTP server standing in for the short-link service.
 */
#include "Setup/TouchQrCodeFrm.h"
#include "Setup/TouchScreenFrm.h"
#include "TouchScreenLogic.h"

#include "../server/FakeHttpServer.h"
#include "DemoShopWindowTest.h"
#include "Screenshot.h"

#include "InputBox.h"
#include "ShortUrl.h"
#include "grid/DataSetGrid.h"
#include "store/Store.h"

#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace TouchScreen;

namespace touch_screen_test {

TEST(TouchScreenDesigner, EnableStringsCodesAndRenames)
{
    // The string reads from right to left: position p of the 24 sits at index 23 - p. Position 1
    // alone therefore gives 22 zeros, then "10".
    EXPECT_EQ(CardEnableOf({0, 23}), u"1"_s + QString(22, u'0') + u"1"_s);
    EXPECT_EQ(CardEnableOf({1}), QString(22, u'0') + u"10"_s);
    EXPECT_EQ(CardEnableOf({}), QString(24, u'0'));
    EXPECT_EQ(CodeMenuText(4), u"4-进入排钟界面"_s);
    // The remark of code 4 lacks the 进入 of its menu text, so cutting the number off the menu text
    // would not give the remark. Code 57 falls through to the general text for custom codes.
    EXPECT_EQ(CodeRemark(4), u"排钟界面"_s);
    EXPECT_EQ(CodeRemark(9), u"预约"_s);
    EXPECT_EQ(CodeRemark(57), u"自定义"_s);

    TCardDesigner d;
    d.CategoryID = u"C1"_s;
    // In this row 1 is the code and 5 the position, which must agree with the first argument.
    // Rename then changes the name and the flag, but leaves code and remark alone.
    d.PutInfo(5, {u"B5"_s, u"茶水"_s, 1, 5, u"C1"_s, pfLoaded, u"进入茶水界面"_s});
    d.Rename(5, u"喝茶"_s);
    EXPECT_EQ(d.GetInfo(5).Code, 1);
    EXPECT_EQ(d.GetInfo(5).Flag, int(pfChanged));
    EXPECT_EQ(d.GetInfo(5).Remark, u"进入茶水界面"_s);
    // A deleted button named again reuses its row.
    d.MarkDeleted(5);
    EXPECT_FALSE(d.Used(5));
    d.MarkAdded(5);
    // The row was loaded, so it comes back as changed rather than added, and its old code 1 is
    // reset to 0.
    EXPECT_EQ(d.GetInfo(5).Flag, int(pfChanged));
    EXPECT_EQ(d.GetInfo(5).Code, 0);
    d.MarkAdded(6);
    EXPECT_EQ(d.GetInfo(6).Flag, int(pfAdded));
    d.SetCode(6, 3);
    // Position 6 had no loaded row. Giving it a code must not turn pfAdded into pfChanged, as
    // there is no stored row to change yet.
    EXPECT_EQ(d.GetInfo(6).Flag, int(pfAdded));
    EXPECT_EQ(d.GetInfo(6).Remark, u"进入加钟界面"_s);
}

// Adds the default card rows to the demo shop. They carry an empty F_SHOPID, and the forms copy
// them for shop 001, so tests filter on F_SHOPID to tell copies from defaults.
class TouchScreenTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        // The defaults a new shop copies: rows of the empty shop.
        store().exec(u"INSERT INTO T_TS_CARDCATEGORY (F_ID, F_CATEGORYNAME, F_INDEX, F_SHOPID) "
                     u"VALUES ('D1', '金卡', 0, ''), ('D2', '银卡', 1, '')"_s);
        // Positions 0 and 23 are the two ends of the 24 places, so an error of one in the position
        // shows up in the enable string.
        store().exec(u"INSERT INTO T_TS_CARDDETAIL (F_ID, F_CATEGORYID, F_NAME, F_POSITION, "
                     u"F_CODE, F_REMARK, F_SHOPID) VALUES "
                     u"('E1', 'D1', '茶水', 0, 1, '进入茶水界面', ''), "
                     u"('E2', 'D1', '预约', 23, 9, '预约', ''), "
                     u"('E3', 'D2', '加钟', 2, 3, '进入加钟界面', '')"_s);
        store().exec(u"INSERT INTO T_TS_CUSTOMCODE (F_ID, F_CODE, F_REMARK, F_SHOPID) VALUES "
                     u"('F1', 57, '会员中心', '')"_s);
    }
    // Returns one string per record with the cells joined by "|". NULL and an empty text both come
    // out as an empty cell, and records keep the query's order, so a query for several rows needs
    // an ORDER BY.
    QStringList rows(const QString& sql)
    {
        QStringList out;
        QSqlQuery q = store().exec(sql);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            out << cells.join(u'|');
        }
        return out;
    }
    static void showAt1366(QWidget& w)
    {
        w.resize(1366, 768);
        w.show();
        QApplication::processEvents();
        // Events run once more after a short wait, so that work put off by the first round is done
        // before a screenshot is taken.
        QTest::qWait(20);
        QApplication::processEvents();
    }
};

TEST_F(TouchScreenTest, AShopWithoutCardDataGetsTheDefaultsOnFirstOpening)
{
    // The constructor alone does the copying; nothing is clicked or saved before the tables are
    // read.
    TTouchCardSettingForm w;
    EXPECT_EQ(rows(u"SELECT F_CATEGORYNAME, F_INDEX, F_CARDENABLE FROM T_TS_CARDCATEGORY "
                   u"WHERE F_SHOPID = '001' ORDER BY F_INDEX"_s),
              (QStringList{u"金卡|0|1"_s + QString(22, u'0') + u"1"_s,
                           u"银卡|1|"_s + QString(21, u'0') + u"100"_s}));
    // Category index sorts before position, which is why 加钟 at position 2 of the second category
    // follows 预约 at position 23 of the first.
    EXPECT_EQ(
        rows(u"SELECT d.F_NAME, d.F_POSITION, d.F_CODE, d.F_REMARK FROM T_TS_CARDDETAIL d "
             u"JOIN T_TS_CARDCATEGORY c ON c.F_ID = d.F_CATEGORYID WHERE d.F_SHOPID = "
             u"'001' ORDER BY c.F_INDEX, d.F_POSITION"_s),
        (QStringList{u"茶水|0|1|进入茶水界面"_s, u"预约|23|9|预约"_s, u"加钟|2|3|进入加钟界面"_s}));
    EXPECT_EQ(rows(u"SELECT F_CODE, F_REMARK FROM T_TS_CUSTOMCODE WHERE F_SHOPID = '001'"_s),
              QStringList{u"57|会员中心"_s});
    // The first category is drawn.
    EXPECT_EQ(w.TSCardNodeFrame1->sbtn[0]->text(), u"茶水"_s);
    EXPECT_EQ(w.TSCardNodeFrame1->sbtn[23]->toolTip(), u"预约"_s);
    // Position 1 has no row in the first category, so its button stays blank.
    EXPECT_TRUE(w.TSCardNodeFrame1->sbtn[1]->text().isEmpty());
    showAt1366(w);
    saveScreenshot(w, u"TouchCardSettingForm"_s);

    // Opening again makes no second set.
    TTouchCardSettingForm again;
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_TS_CARDCATEGORY WHERE F_SHOPID = '001'"_s),
              QStringList{u"2"_s});
}

// One long run over the same shop, each part starting from what the part before it saved: buttons,
// then added categories, then a deletion, then the exchange with the remote side.
TEST_F(TouchScreenTest, DesignedButtonsAreSavedAndRenamesKeepTheirCode)
{
    TTouchCardSettingForm w;
    showAt1366(w);
    TTSCardNodeFrame& f = *w.TSCardNodeFrame1;
    // An empty place: asked, added, named.
    boxes.answerNext(IDYES);
    f.ButtonClick(5);
    EXPECT_EQ(boxes.lastText(), u"该位置尚未定义，是否添加?"_s);
    ASSERT_TRUE(f.Edit1->isVisible());
    f.Edit1->setText(u"  药水  "_s);
    // Return ends the edit just as FinishEdit does below. The blanks around the name are gone in
    // the saved row.
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    EXPECT_FALSE(f.Edit1->isVisible());
    // The code is chosen after naming, and the remark follows it: code 2 is saved with 进入药水界面.
    f.ChooseCode(5, 2);
    // The tea button renamed keeps its code.
    f.ButtonClick(0);
    f.Edit1->setText(u"好茶"_s);
    f.FinishEdit();
    // The booking button emptied: No keeps the edit open, then Yes deletes it.
    f.ButtonClick(23);
    f.Edit1->clear();
    boxes.answerNext(IDNO);
    f.FinishEdit();
    EXPECT_TRUE(f.Edit1->isVisible());
    boxes.answerNext(IDYES);
    f.FinishEdit();
    EXPECT_FALSE(f.Edit1->isVisible());
    w.SaveClick();
    EXPECT_EQ(rows(u"SELECT d.F_NAME, d.F_POSITION, d.F_CODE, d.F_REMARK FROM T_TS_CARDDETAIL d "
                   u"JOIN T_TS_CARDCATEGORY c ON c.F_ID = d.F_CATEGORYID WHERE c.F_INDEX = 0 "
                   u"AND d.F_SHOPID = '001' ORDER BY d.F_POSITION"_s),
              (QStringList{u"好茶|0|1|进入茶水界面"_s, u"药水|5|2|进入药水界面"_s}));
    // Saving rebuilds the enable string from the buttons left. Positions 0 and 5 give 18 zeros and
    // "100001"; the 1 of the deleted position 23 is gone.
    EXPECT_EQ(rows(u"SELECT F_CARDENABLE FROM T_TS_CARDCATEGORY WHERE F_SHOPID = '001' AND "
                   u"F_INDEX = 0"_s),
              QStringList{QString(18, u'0') + u"100001"_s});

    // A name already there adds nothing; the save still runs. A new one comes last.
    RecordingInputBox inputs;
    inputs.answerNext(u"金卡"_s);
    w.AddCategoryClick();
    inputs.answerNext(u"钻石卡"_s);
    w.AddCategoryClick();
    EXPECT_EQ(inputs.asked().value(0).caption, u"岚朔软件提示"_s);
    EXPECT_EQ(rows(u"SELECT F_CATEGORYNAME, F_INDEX FROM T_TS_CARDCATEGORY WHERE F_SHOPID = "
                   u"'001' ORDER BY F_INDEX"_s),
              (QStringList{u"金卡|0"_s, u"银卡|1"_s, u"钻石卡|2"_s}));

    // Deleting the first renumbers the others.
    w.Data.Categories.First();
    // DeleteCategoryClick works on the current category, hence the move to the first one, 金卡,
    // beforehand.
    boxes.answerNext(IDYES);
    w.DeleteCategoryClick();
    EXPECT_EQ(boxes.lastText(), u"确认删除卡类[金卡]?"_s);
    w.SaveClick();
    EXPECT_EQ(rows(u"SELECT F_CATEGORYNAME, F_INDEX FROM T_TS_CARDCATEGORY WHERE F_SHOPID = "
                   u"'001' ORDER BY F_INDEX"_s),
              (QStringList{u"银卡|0"_s, u"钻石卡|1"_s}));
    // The buttons go with their category: 好茶 and 药水 belonged to 金卡, so just 加钟 of 银卡 is left.
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_TS_CARDDETAIL WHERE F_SHOPID = '001'"_s),
              QStringList{u"1"_s});

    // The remote side gets the shop's screens and gives them back.
    w.UploadClick();
    EXPECT_EQ(boxes.lastText(), u"上传成功"_s);
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM KIV_TSREMOTE_T_TS_CARDCATEGORY WHERE F_SHOPID = "
                   u"'001'"_s),
              QStringList{u"2"_s});
    // Only the buttons are removed here; the categories stay. The single button counted after the
    // download must therefore have come from the remote side.
    store().exec(u"DELETE FROM T_TS_CARDDETAIL WHERE F_SHOPID = '001'"_s);
    w.DownloadClick();
    EXPECT_EQ(boxes.lastText(), u"下载成功"_s);
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_TS_CARDDETAIL WHERE F_SHOPID = '001'"_s),
              QStringList{u"1"_s});
}

TEST_F(TouchScreenTest, CustomCodesAreAddedEditedAndDeleted)
{
    TTouchCustomCodeForm w;
    w.AppendDefaultData();
    w.AppendDefaultData(); // only an empty set takes the defaults
    EXPECT_EQ(rows(u"SELECT F_CODE, F_REMARK FROM T_TS_CUSTOMCODE WHERE F_SHOPID = '001'"_s),
              QStringList{u"57|会员中心"_s});
    // AddClick comes first, as the two editors then fill the new row.
    w.AddClick();
    w.seCode->setValue(60);
    w.edtRemark->setText(u"点歌"_s);
    w.SaveClick();
    EXPECT_EQ(boxes.lastText(), u"保存成功!"_s);
    EXPECT_EQ(rows(u"SELECT F_CODE, F_REMARK FROM T_TS_CUSTOMCODE WHERE F_SHOPID = '001' "
                   u"ORDER BY F_CODE"_s),
              (QStringList{u"57|会员中心"_s, u"60|点歌"_s}));
    // The row to delete must be made the current one, or the code 60 just added could go instead.
    w.cdsCustomCode.Locate(u"F_CODE"_s, OleVariant(57));
    w.DeleteClick();
    w.SaveClick();
    EXPECT_EQ(rows(u"SELECT F_CODE FROM T_TS_CUSTOMCODE WHERE F_SHOPID = '001'"_s),
              QStringList{u"60"_s});
    showAt1366(w);
    saveScreenshot(w, u"TouchCustomCodeForm"_s);
}

// Three terminals in rooms "101甲", "102" and "103"; the short-link service takes the link
// straight after its address.
class TouchQrCodeTest : public TouchScreenTest
{
protected:
    void SetUp() override
    {
        TouchScreenTest::SetUp();
        // A room name outside ASCII makes the link need percent encoding: 甲 becomes %E7%94%B2, its
        // three UTF-8 bytes.
        store().exec(u"UPDATE T_ROOM SET F_SHOWID = '101甲' WHERE F_ID = '0010001'"_s);
        // Addresses 11 to 13 go to rooms 0010001 to 0010003, so a row's address tells which room
        // it belongs to.
        for (int i = 1; i <= 3; ++i)
            store().exec(u"INSERT INTO T_SMARTLIST (F_ADDRESS, F_COMID, F_ROOMID, F_TYPE, "
                         u"F_SHOPID) VALUES (?, 1, ?, 1, '001')"_s,
                         {QString::number(10 + i), u"001000%1"_s.arg(i)});
        gShopWorkerQueueParameter.Q7QrCodeURL = u"https://q.example/r/%s?crm=%s&shop=%s"_s;
        gShopWorkerQueueParameter.OnlineDestineTenantId = u"C9"_s;
        gShopWorkerQueueParameter.OnlineDestineTenantCode = u"S1"_s;
        gShopWorkerQueueParameter.KIVShortURL = http.base(u"/s/"_s);
    }
    // Takes the room already percent-encoded and does not encode it again.
    static QString longUrl(const QString& aRoomEncoded)
    {
        return u"https://q.example/r/%1?crm=C9&shop=S1"_s.arg(aRoomEncoded);
    }
    // Sets the short link returned for one room. The path must match the window's request exactly;
    // a room without an answer gets HTTP 404, which is how a test makes the service fail.
    void answerFor(const QString& aRoomEncoded, const QByteArray& aShort)
    {
        http.answer("/s/" + UrlEncodeText(longUrl(aRoomEncoded), true).toLatin1(), aShort);
    }
    FakeHttpServer http;
};

TEST_F(TouchQrCodeTest, TheLinkPassKeepsWhatItLinkedAndNamesTheRoomThatFailed)
{
    TTouchSmartQrCodeForm w;
    answerFor(u"101%E7%94%B2"_s, "https://s.example/1");
    answerFor(u"102"_s, "https://s.example/2");
    boxes.answerNext(IDYES);
    // Room 103 has no answer yet, so the pass fails at its last room.
    w.BatchAddClick();
    EXPECT_EQ(boxes.shown().value(0).caption, u"警告"_s);
    EXPECT_EQ(boxes.lastText(),
              u"短连接请求失败, 操作失败!\n房间[103]: 短链接服务失败: HTTP 404"_s);
    // All three rows are stored in spite of the failure. Row 13 has its title, CRM id and shop
    // code, but an empty link and an empty short link, which mark it as still to be linked.
    EXPECT_EQ(
        rows(u"SELECT F_ADDRESS, F_ROOMSHOWID, F_TITLE, F_CONTENT, F_SHORTURL, F_CRMID, "
             u"F_SHOPCODE FROM T_TS_QRCODE WHERE F_SHOPID = '001' ORDER BY F_ADDRESS"_s),
        (QStringList{u"11|101甲|请扫二维码|"_s + longUrl(u"101%E7%94%B2"_s) +
                         u"|https://s.example/1|C9|S1"_s,
                     u"12|102|请扫二维码|"_s + longUrl(u"102"_s) + u"|https://s.example/2|C9|S1"_s,
                     u"13|103|请扫二维码|||C9|S1"_s}));

    // The next save links only the row without a short link.
    answerFor(u"103"_s, "https://s.example/3");
    // Counting from here shows that rows 11 and 12 are not asked for again: one more request, not
    // three.
    const qsizetype asked = http.requests().size();
    w.SaveClick();
    EXPECT_EQ(boxes.lastText(), u"保存成功"_s);
    EXPECT_EQ(http.requests().size(), asked + 1);
    EXPECT_EQ(rows(u"SELECT F_SHORTURL FROM T_TS_QRCODE WHERE F_ADDRESS = 13"_s),
              QStringList{u"https://s.example/3"_s});
    // Regenerating asks again for the chosen row, linked or not.
    w.cdsQrCode.First();
    answerFor(u"101%E7%94%B2"_s, "https://s.example/1b");
    // The new link is in the table without a SaveClick.
    w.RegenerateClick();
    EXPECT_EQ(rows(u"SELECT F_SHORTURL FROM T_TS_QRCODE WHERE F_ADDRESS = 11"_s),
              QStringList{u"https://s.example/1b"_s});
    showAt1366(w);
    saveScreenshot(w, u"TouchSmartQrCodeForm"_s);

    w.BatchDeleteClick();
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_TS_QRCODE WHERE F_SHOPID = '001'"_s),
              QStringList{u"0"_s});
    // Forgets the earlier messages, so the check below concerns the second deletion alone.
    boxes.clear();
    w.BatchDeleteClick(); // nothing left: nothing sent
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(TouchQrCodeTest, ATemplateOfOtherPlacesIsRefusedBeforeAnyRequest)
{
    // A valid template has exactly three plain %s. A doubled %% is a literal percent sign and
    // takes no place, so "x=100%%" ends as "x=100%". Four or two places, %d, %n and the indexed
    // %0:s are refused.
    const struct
    {
        QString format;
        QString url; // empty: refused
    } cases[] = {
        {u"https://q/%s/%s/%s"_s, u"https://q/%E7%94%B2/C/S"_s},
        {u"https://q/%s/%s/%s?x=100%%"_s, u"https://q/%E7%94%B2/C/S?x=100%"_s},
        {u"https://q/%s/%s/%s/%s"_s, QString()},
        {u"https://q/%s/%s"_s, QString()},
        {u"https://q/%s/%d/%s"_s, QString()},
        {u"https://q/%s/%s/%s%n"_s, QString()},
        {u"https://q/%0:s/%s/%s"_s, QString()},
    };
    for (const auto& c : cases) {
        QString url, why;
        // The result, the link and the reason must agree: success gives a link and no reason,
        // refusal a reason and an empty link.
        EXPECT_EQ(FormatQrCodeUrl(c.format, u"甲"_s, u"C"_s, u"S"_s, url, why), !c.url.isEmpty())
            << c.format.toStdString();
        EXPECT_EQ(url, c.url);
        EXPECT_EQ(why.isEmpty(), !c.url.isEmpty());
    }
    // The same rule through the window: four places stop the save before the short-link service is
    // asked and before a row is written.
    gShopWorkerQueueParameter.Q7QrCodeURL = u"https://q.example/%s/%s/%s/%s"_s;
    TTouchSmartQrCodeForm w;
    w.AddClick();
    w.PickRoom(u"102"_s);
    w.SaveClick();
    EXPECT_TRUE(http.requests().isEmpty());
    EXPECT_EQ(boxes.lastText(), u"参数 Q7QrCodeURL 须含三处 %s (房间, CRM编号, 店CODE)"_s);
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_TS_QRCODE"_s), QStringList{u"0"_s});
}

} // namespace touch_screen_test
