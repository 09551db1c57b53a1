#include "EveningDesk.h"

#include "FormRegistry.h"
#include "ICCard.h"
#include "IniFile.h"
#include "Members/BatchCardMangerFrm.h"
#include "Members/CardMangerFrm.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningCardStockSteps {

class EveningCardStock : public EveningDesk
{
protected:
    // A blank IC card laid on the station's walk-through reader.
    void layBlankCard()
    {
        FakeICCardReader card;
        card.kind = FakeICCardReader::Kind::IC;
        TFileICCardReader::store(cardFile(), card);
    }
    QString cardFile() const { return station + u"FakeCard.ini"_s; }
    void TearDown() override
    {
        SetICCardReader(nullptr);
        EveningDesk::TearDown();
    }
};

} // namespace EveningCardStockSteps

using EveningCardStockSteps::EveningCardStock;

// The manager keeps the card stock from the menu's "发卡管理": an ID card typed with its serial
// is saved, then "批量新增" makes a run of three IC cards and issues them one by one by hand
// through the station's card reader (the walk-through's file-backed one); each is written
// with its number and stored. Deleting the card a member holds is refused.
TEST_F(EveningCardStock, AManagerAddsCardsToStockAndIssuesABatch)
{
    TIniFile(station + u"System.ini"_s).WriteString(u"ICard"_s, u"FakeCardFile"_s, cardFile());
    layBlankCard();
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    ASSERT_TRUE(TFormRegistry::IsRegistered(u"TCardMangerForm"_s));
    std::unique_ptr<QWidget> opened(TFormRegistry::Create(u"TCardMangerForm"_s, nullptr));
    auto* form = qobject_cast<TCardMangerForm*>(opened.get());
    ASSERT_NE(form, nullptr);
    form->resize(1366, 768);
    form->show();
    QTest::qWait(20);
    // The demo shop's stock is listed: its members' cards and the cards not given out.
    const int demo = text(u"SELECT COUNT(*) FROM T_CARDMANGER WHERE F_SHOPID = '001'"_s).toInt();
    EXPECT_GE(demo, 5);
    EXPECT_EQ(form->grdCard->model()->rowCount(), demo);

    QTest::mouseClick(form->btnAdd, Qt::LeftButton);
    QTest::keyClicks(form->dbeCardId, u"D0001"_s);
    QTest::keyClicks(form->dbeF_INTERNALCARDID, u"00A1B2C3"_s);
    QTest::mouseClick(form->btnSave, Qt::LeftButton);
    EXPECT_EQ(text(u"SELECT F_TYPE || '|' || F_INTERNALCARDID || '|' || F_STATE FROM "
                   u"T_CARDMANGER WHERE F_ID = 'D0001'"_s),
              u"ID卡|00A1B2C3|正常"_s);
    shot(*form, u"60-CardMangerForm"_s);

    int issued = 0;
    answer({u"BatchCardMangerForm"_s, u"61-BatchCardMangerForm"_s, [&](QWidget& aWindow) {
                auto* batch = qobject_cast<TBatchCardMangerForm*>(&aWindow);
                ASSERT_NE(batch, nullptr);
                batch->cbType->setCurrentIndex(batch->cbType->findText(u"IC卡"_s));
                QTest::keyClicks(batch->edtFirst, u"IC"_s);
                QTest::keyClicks(batch->edtDigit, u"6"_s);
                QTest::keyClicks(batch->edtStart, u"11"_s);
                QTest::keyClicks(batch->edtAmount, u"3"_s);
                QTest::keyClicks(batch->edtMantissa1, u"3"_s);
                QTest::mouseClick(batch->btnOk, Qt::LeftButton);
                QTest::mouseClick(batch->btnStartWrite, Qt::LeftButton);
                for (int i = 0; i < 3; ++i) {
                    layBlankCard();
                    QTest::keyClick(batch->edtWriteID, Qt::Key_Return);
                }
                for (int r = 0; r < 3; ++r)
                    issued += batch->grdRun->model()->cellText(r, 1) == u"√"_s ? 1 : 0;
                shot(*batch, u"62-BatchCardMangerForm-issued"_s);
                QTest::mouseClick(batch->btnCanel, Qt::LeftButton);
            }});
    QTest::mouseClick(form->btnBatch, Qt::LeftButton);
    EXPECT_TRUE(answered());
    EXPECT_EQ(issued, 3) << boxes.lastText().toStdString();
    EXPECT_EQ(column(u"SELECT F_ID FROM T_CARDMANGER WHERE F_ID LIKE 'IC%' ORDER BY F_ID"_s),
              (QStringList{u"IC0011"_s, u"IC0012"_s, u"IC0014"_s}));
    FakeICCardReader last;
    TFileICCardReader::load(cardFile(), last);
    EXPECT_EQ(last.plain, u"IC0014"_s);
    EXPECT_EQ(form->grdCard->model()->rowCount(), demo + 4);

    // A card a member holds stays in stock.
    for (int r = 0; r < form->grdCard->model()->rowCount(); ++r)
        if (form->grdCard->model()->cellText(r, 0) == u"A0000001"_s)
            form->grdCard->view()->setCurrentIndex(form->grdCard->model()->index(r, 0));
    QTest::mouseClick(form->btnDelete, Qt::LeftButton);
    EXPECT_EQ(boxes.lastText(), u"该卡已使用不允许删除！"_s);
}
