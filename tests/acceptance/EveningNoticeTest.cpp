#include "EveningDesk.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "MainCommandDispatcher.h"
#include "Setup/FileEdiTFrm.h"
#include "Setup/NoticeFrm.h"
#include "proxies/NoticeRuleClient.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningNoticeSteps {

class EveningNotice : public EveningDesk
{
};

} // namespace EveningNoticeSteps

using EveningNoticeSteps::EveningNotice;

// The manager publishes an in-shop notice from "公告管理" and stores a spreadsheet in
// "电子文件柜": the notice runs for 15 days and the room-state screen's running line shows
// it; the file is kept with its name, its shop and who stored it.
TEST_F(EveningNotice, AManagerPublishesANoticeAndStoresAFile)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    answer({u"NoticeBrowseForm"_s, u"99-NoticeBrowseForm"_s, [this](QWidget& aWindow) {
                auto* w = qobject_cast<TNoticeBrowseForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                QTest::mouseClick(w->bbtnAdd, Qt::LeftButton);
                shot(*w, u"99-NoticeBrowseForm"_s);
                QTest::mouseClick(w->bbtnReturn, Qt::LeftButton);
            }});
    answer({u"NoticeEdiTForm"_s, u"99-NoticeEdiTForm"_s, [this](QWidget& aWindow) {
                auto* w = qobject_cast<TNoticeEdiTForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(w->cbxType->currentText(), u"店内通知"_s);
                EXPECT_TRUE(w->chkIsShow->isChecked());
                w->edtTitle->setText(u"晚班例会"_s);
                w->mmoContent->setPlainText(u"今晚九点晚班例会"_s);
                shot(*w, u"99-NoticeEdiTForm"_s);
                QTest::mouseClick(w->bbtnSave, Qt::LeftButton);
                QTest::mouseClick(w->bbtnReturn, Qt::LeftButton);
            }});
    QWidget desk;
    TMainCommandDispatcher menu{&desk};
    menu.Run(u"mmiNoticeClick"_s, u"公告管理"_s);
    EXPECT_TRUE(answered());
    EXPECT_EQ(text(u"SELECT F_TYPE || '|' || F_ISSHOW || '|' || F_USERNAME FROM T_NOTICE "
                   u"WHERE F_TITLE = '晚班例会'"_s),
              u"1|1|admin"_s);
    const QString now = Clock::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    EXPECT_EQ(TNoticeRuleClient().GetShowData(gShopID, now, u"店内通知"_s), u"今晚九点晚班例会"_s);

    QTemporaryDir files;
    const QString sheet = files.path() + u"/排班表.xls"_s;
    {
        QFile f(sheet);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1500, 'x'));
    }
    answer({u"FileEdiTForm"_s, u"99-FileEdiTForm"_s, [this, sheet](QWidget& aWindow) {
                auto* w = qobject_cast<TFileEdiTForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                w->ChooseOpenFile = [sheet] { return sheet; };
                QTest::mouseClick(w->bbtnAdd, Qt::LeftButton);
                QTest::mouseClick(w->bbtnSave, Qt::LeftButton);
                EXPECT_EQ(boxes.lastText(), u"保存成功!"_s);
                shot(*w, u"99-FileEdiTForm"_s);
                QTest::mouseClick(w->bbtnReturn, Qt::LeftButton);
            }});
    menu.Run(u"mmiFilesClick"_s, u"电子文件柜"_s);
    EXPECT_TRUE(answered());
    EXPECT_EQ(text(u"SELECT F_FILENAME || '|' || F_USERID || '|' || F_SHOPID FROM T_FILE"_s),
              u"排班表.xls|admin|"_s + gShopID);
    EXPECT_GT(text(u"SELECT F_AUTOID FROM T_FILE"_s).toInt(), 0);
}
