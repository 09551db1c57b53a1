/*
 * Checks the settings that TAppInfo reads from ini files under an application folder. The fixture
 * creates the object over an empty temporary folder, and the tests then write files behind its
 * back or use its setters. Values written after construction must show up in the next call, so the
 * getters may not rely on what was there at the start. A missing file or key, or a number that
 * cannot be read, gives the default.
 */
#include "AppInfo.h"
#include "Gbk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ScreenSettingsTest : public ::testing::Test
{
protected:
    // Written as GBK, the encoding in which the settings are read back. A failed ASSERT leaves
    // only this helper, not the test that called it.
    void writeFile(const QString& name, const QString& text) const
    {
        QFile f(m_dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Gbk::encode(text));
    }

    // Must stay declared before m_info, which is constructed from its path.
    QTemporaryDir m_dir;
    TAppInfo m_info{m_dir.path()};
};

TEST_F(ScreenSettingsTest, NoFilesShowNoScreen)
{
    // Flags do not share one default: the screens are off, but title and effect are on unless a
    // file turns them off.
    EXPECT_FALSE(m_info.IsShowCheckOut());
    EXPECT_FALSE(m_info.IsOnlyShowADByCheckOut());
    EXPECT_FALSE(m_info.IsViewClientBirthday());
    EXPECT_FALSE(m_info.IsLockScreen());
    EXPECT_TRUE(m_info.IsShowTitleByCheckOut());
    EXPECT_TRUE(m_info.IsShowEffectByCheckOut());
    EXPECT_EQ(m_info.TitleByCheckOut(), u"岚朔软件欢迎您"_s);
    // The %s comes back as it is; the getter does not fill in a name.
    EXPECT_EQ(m_info.ClientBirthdayInfo(), u"恭祝贵宾%s生日快乐。"_s);
    EXPECT_EQ(m_info.ImgWidthByCheckOut(), 500);
    EXPECT_EQ(m_info.ImgHeightByCheckOut(), 500);
    EXPECT_EQ(m_info.ImgTimerByCheckOut(), 30);
    EXPECT_EQ(m_info.EffectTimerByCheckOut(), 10);
    EXPECT_EQ(m_info.BtnEffectWidthByCheckOut(), 100);
    EXPECT_EQ(m_info.MonitorByCheckOut(), 1);
    const bool shows[] = {m_info.IsShowMonitorByRoomState(), m_info.IsShowMonitorByRoomState1(),
                          m_info.IsShowMonitorByTeaState(),  m_info.IsShowMonitorByTeaState1(),
                          m_info.IsShowMonitorByPKState(),   m_info.IsShowMonitorByPKState1()};
    for (bool show : shows)
        EXPECT_FALSE(show);
    EXPECT_EQ(m_info.MonitorByPKState1(), 1);
    EXPECT_EQ(m_info.SubsidiaryVersion(), 0);
    EXPECT_FALSE(m_info.IsAutoStartLDT());
}

TEST_F(ScreenSettingsTest, EachBoardReadsItsOwnKeys)
{
    writeFile(u"MonitorSetup.ini"_s,
              u"[Monitor]\r\nIsShowMonitorByPKState1=1\r\nMonitorByPKState1=2\r\n"
              "MonitorByTeaState1=0\r\nIsShowTitleByCheckOut=0\r\nTitleByCheckOut=欢迎光临\r\n"
              "ImgTimerByCheckOut=fast\r\n"_s);
    EXPECT_TRUE(m_info.IsShowMonitorByPKState1());
    EXPECT_EQ(m_info.MonitorByPKState1(), 2);
    // Only the number of this board is in the file, not its flag, so the flag stays at its default
    // of false.
    EXPECT_FALSE(m_info.IsShowMonitorByTeaState1());
    // Zero is a value of its own and is not replaced by the default.
    EXPECT_EQ(m_info.MonitorByTeaState1(), 0);
    EXPECT_FALSE(m_info.IsShowTitleByCheckOut());
    EXPECT_EQ(m_info.TitleByCheckOut(), u"欢迎光临"_s);
    // "fast" is no number, so the default of 30 is used and no exception is thrown.
    EXPECT_EQ(m_info.ImgTimerByCheckOut(), 30);

    m_info.setMonitorByRoomState(3);
    m_info.setIsShowMonitorByRoomState(true);
    // A new object on the same folder sees the 3, which proves that the setter wrote it to disk
    // and did not just keep it in m_info.
    EXPECT_EQ(TAppInfo(m_dir.path()).MonitorByRoomState(), 3);
    EXPECT_TRUE(TAppInfo(m_dir.path()).IsShowMonitorByRoomState());
}

TEST_F(ScreenSettingsTest, SmallFiles)
{
    writeFile(u"Version.ini"_s, u"[Ver]\r\nSubsidiaryVersion=12\r\n"_s);
    EXPECT_EQ(m_info.SubsidiaryVersion(), 12);

    // The caller-ID file lives in GridIni, which the start-up creates.
    EXPECT_THROW(m_info.setIsAutoStartLDT(true), EIniFileException);
    // Creates the GridIni folder, after which the same setter that threw above succeeds.
    m_info.CheckConfigureFile(u"GridIni"_s);
    m_info.setIsAutoStartLDT(true);
    EXPECT_TRUE(m_info.IsAutoStartLDT());
    QFile f(m_dir.filePath(u"GridIni/LDTMain.ini"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[MAIN]\r\nIsAutoStartLDT=1\r\n"));

    // Replaces the file under the same object: the answer changes from true to false, so the flag
    // is read again on each call.
    writeFile(u"GridIni/LDTMain.ini"_s, u"[MAIN]\r\nIsAutoStartLDT=2\r\n"_s);
    EXPECT_FALSE(m_info.IsAutoStartLDT()); // a flag: only 1
}

} // namespace
