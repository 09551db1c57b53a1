#include "SystemParameterEditLogic.h"

#include "AppInfo.h"
#include "IniFile.h"
#include "dataset/ClientDataSet.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace ParameterEdit;

namespace {

QString folderOf(const QTemporaryDir& aDir)
{
    return aDir.path() + u'/';
}

// A shop parameter packet of (id, remark, type, hide) rows.
QByteArray shopPacket(const QList<QStringList>& aRows)
{
    TClientDataSet d;
    d.FieldDefs() = parseFieldDefs(
        u"F_ID W50, F_VALUE W3001, F_REMARK W200, F_SHOPID W10, F_ISHIDE I, F_TYPE W20");
    d.CreateDataSet();
    for (const QStringList& r : aRows) {
        d.Append();
        d.SetFieldValue(u"F_ID", OleVariant(r.value(0)));
        d.SetFieldValue(u"F_VALUE", OleVariant(r.value(1)));
        d.SetFieldValue(u"F_REMARK", OleVariant(r.value(2)));
        d.SetFieldValue(u"F_SHOPID", OleVariant(u"001"_s));
        d.SetFieldValue(u"F_ISHIDE", OleVariant(r.value(3).toInt()));
        d.SetFieldValue(u"F_TYPE", OleVariant(r.value(4)));
        d.Post();
    }
    d.MergeChangeLog();
    return d.XMLData();
}

} // namespace

// The system grid's views: the key ignores case and never shows the internal rows; F12
// shows only them; a category or "其它" shows its own.
TEST(SystemParameterEditLogic, SystemViewsFollowTheirRows)
{
    struct Case
    {
        TSystemFilter filter;
        QString id, remark, type;
        bool shown;
    };
    const QList<Case> cases{
        {{TSystemView::Default, {}}, u"A"_s, {}, u"收银"_s, true},
        {{TSystemView::Default, {}}, u"A"_s, {}, {}, true},
        {{TSystemView::Default, {}}, u"A"_s, {}, u"system"_s, false},
        {{TSystemView::Key, u"abc"_s}, u"XABCY"_s, {}, u"收银"_s, true},
        {{TSystemView::Key, u"abc"_s}, u"Z"_s, u"有 aBc 说明"_s, {}, true},
        {{TSystemView::Key, u"abc"_s}, u"ABC"_s, {}, u"system"_s, false},
        {{TSystemView::Key, u"abc"_s}, u"AB"_s, u"C"_s, {}, false},
        // A key is no pattern: "%" and "'" are plain characters.
        {{TSystemView::Key, u"%'"_s}, u"X%'Y"_s, {}, {}, true},
        {{TSystemView::Key, u"%"_s}, u"XY"_s, {}, {}, false},
        {{TSystemView::SystemRows, {}}, u"A"_s, {}, u"system"_s, true},
        {{TSystemView::SystemRows, {}}, u"A"_s, {}, u"收银"_s, false},
        {{TSystemView::Category, u"收银"_s}, u"A"_s, {}, u"收银"_s, true},
        {{TSystemView::Category, u"收银"_s}, u"A"_s, {}, u"会员"_s, false},
        {{TSystemView::Others, {}}, u"A"_s, {}, {}, true},
        {{TSystemView::Others, {}}, u"A"_s, {}, u"收银"_s, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.filter.Accepts(c.id, c.remark, c.type), c.shown)
            << c.id.toStdString() << " / " << c.filter.text.toStdString();
}

// F12 twice in the shop grid: the hidden rows, then the normal view of the category chosen
// before; "显示全部" forgets the category; a key search leaves the flag alone.
TEST(SystemParameterEditLogic, TheShopGridSwitchesBetweenItsViews)
{
    TShopGridState s;
    TShopFilter f = s.Category(u"排钟"_s);
    EXPECT_TRUE(f.Accepts(u"A"_s, {}, u"排钟"_s, 0));
    EXPECT_FALSE(f.Accepts(u"A"_s, {}, u"排钟"_s, 1));
    EXPECT_FALSE(f.Accepts(u"A"_s, {}, u"收银"_s, 0));
    f = s.ToggleHidden();
    EXPECT_FALSE(s.Flag());
    EXPECT_TRUE(f.Accepts(u"A"_s, {}, u"收银"_s, 1));
    EXPECT_FALSE(f.Accepts(u"A"_s, {}, u"排钟"_s, 0));
    f = s.ToggleHidden();
    EXPECT_TRUE(s.Flag());
    EXPECT_EQ(s.LastType(), u"排钟"_s);
    EXPECT_TRUE(f.Accepts(u"A"_s, {}, u"排钟"_s, 0));
    EXPECT_FALSE(f.Accepts(u"A"_s, {}, u"收银"_s, 0));
    f = s.Category(u"其它"_s);
    EXPECT_TRUE(f.Accepts(u"A"_s, {}, {}, 0));
    EXPECT_TRUE(f.Accepts(u"A"_s, {}, u"其它"_s, 0));
    EXPECT_FALSE(f.Accepts(u"A"_s, {}, u"排钟"_s, 0));
    s.ToggleHidden();
    f = s.Key(u"queue"_s);
    EXPECT_FALSE(s.Flag());
    EXPECT_TRUE(f.Accepts(u"IsUseWorkerQUEUE"_s, {}, u"排钟"_s, 0));
    EXPECT_FALSE(f.Accepts(u"IsUseWorkerQUEUE"_s, {}, u"排钟"_s, 1));
    f = s.ShowAll();
    EXPECT_TRUE(s.Flag());
    EXPECT_TRUE(s.LastType().isEmpty());
    EXPECT_TRUE(f.Accepts(u"A"_s, {}, u"收银"_s, 0));
}

TEST(SystemParameterEditLogic, CopyChecksComeBeforeTheQuestion)
{
    EXPECT_EQ(CopyRefusal({}, u"002"_s), u"选择要复制的店号"_s);
    EXPECT_EQ(CopyRefusal(u"001"_s, u" "_s), u"选择要目标店号"_s);
    EXPECT_EQ(CopyRefusal(u"001"_s, u"001"_s), u"复制的店号和目标的店号不能相同！"_s);
    // The ids name the record file: no separators, no climbing out of the folder.
    EXPECT_FALSE(CopyRefusal(u"../x"_s, u"002"_s).isEmpty());
    EXPECT_FALSE(CopyRefusal(u"001"_s, u"a/b"_s).isEmpty());
    EXPECT_TRUE(CopyRefusal(u"001"_s, u"002"_s).isEmpty());
    EXPECT_EQ(
        CopyQuestion(u"001"_s, u"002"_s),
        u"确定【店号:001】参数复制到【店号:002】吗？\r确定操作【店号:002】的参数将被覆盖。"_s);
    EXPECT_EQ(CopyRecordFile(u"/p/"_s, u"001"_s, u"002"_s), u"/p/参数复制001-002.txt"_s);
}

TEST(SystemParameterEditLogic, CategoryButtonsFollowTheTypeRows)
{
    TClientDataSet types;
    types.FieldDefs() = parseFieldDefs(u"F_TYPE W50");
    types.CreateDataSet();
    for (const QString& t : {u"收银"_s, u"system"_s, QString(), u"其它"_s, u"会员"_s}) {
        types.Append();
        types.SetFieldValue(u"F_TYPE", OleVariant(t));
        types.Post();
    }
    types.MergeChangeLog();
    EXPECT_EQ(SystemCategories(types.Data()), (QStringList{u"收银"_s, u"其它"_s, u"会员"_s}));
    EXPECT_EQ(ShopCategories(types.Data()),
              (QStringList{u"收银"_s, u"system"_s, u"会员"_s, u"其它"_s}));
}

// The import file is outside input: a good file reads, anything else is refused whole.
TEST(SystemParameterEditLogic, AnImportFileIsReadWithinItsBounds)
{
    QList<TImportRow> rows;
    QString error;
    ASSERT_TRUE(ReadImportFile(shopPacket({{u"A"_s, u"1"_s, u"说明"_s, u"0"_s, u"排钟"_s},
                                           {u"B"_s, u"x"_s, {}, u"1"_s, {}}}),
                               rows, error))
        << error.toStdString();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].id, u"A"_s);
    EXPECT_EQ(rows[0].type, u"排钟"_s);
    EXPECT_EQ(rows[1].isHide, 1);

    const QList<std::pair<QByteArray, const char*>> bad{
        {QByteArray("not xml"), "no packet"},
        {QByteArray(), "empty"},
        {shopPacket({{QString(), u"1"_s}}), "empty id"},
        {shopPacket({{u"A"_s, QString(3001, u'x')}}), "value too long"},
        {QByteArray(kImportMaxBytes + 1, ' '), "too large"},
    };
    for (const auto& [bytes, why] : bad) {
        rows = {TImportRow{}};
        EXPECT_FALSE(ReadImportFile(bytes, rows, error)) << why;
        EXPECT_FALSE(error.isEmpty()) << why;
        EXPECT_TRUE(rows.isEmpty()) << why;
    }
}

TEST(SystemParameterEditLogic, SubcategoryListsKeepTheListOrder)
{
    EXPECT_EQ(CheckedGoodsTypes(u"001,003"_s), (QSet<QString>{u"001"_s, u"003"_s}));
    EXPECT_EQ(CheckedGoodsTypes(u""_s), QSet<QString>{});
    const QStringList order{u"001"_s, u"002"_s, u"003"_s};
    EXPECT_EQ(JoinCheckedGoodsTypes(order, {u"003"_s, u"001"_s}), u"001,003"_s);
    EXPECT_EQ(JoinCheckedGoodsTypes(order, {}), QString());
    EXPECT_THROW(ParameterInteger(u"HandBrandIsLeast"_s, QString()), std::exception);
    EXPECT_EQ(ParameterInteger(u"HandBrandIsLeast"_s, u" 2"_s), 2);
}

// A new station shows the defaults; a lock time that is no whole number writes nothing.
TEST(SystemParameterEditLogic, LocalSettingsAreCheckedBeforeAnyKeyIsWritten)
{
    QTemporaryDir dir;
    const QString folder = folderOf(dir);
    TLocalSettings s = TLocalSettings::Load(folder, u"前台一"_s);
    EXPECT_FALSE(s.isLock);
    EXPECT_EQ(s.lockSec, u"30"_s);
    EXPECT_EQ(s.ttsFileName, u"小岚辅助系统.exe"_s);
    EXPECT_EQ(s.callFileName, u"岚朔呼叫铃.exe"_s);
    EXPECT_EQ(s.connectionType, u"ds"_s);
    EXPECT_EQ(s.databaseAddress, u"127.0.0.1"_s);
    EXPECT_EQ(s.relayAddr, u"127.0.0.1"_s);
    EXPECT_EQ(s.relayPort, u"5201"_s);
    EXPECT_EQ(s.workstationName, u"前台一"_s);
    EXPECT_EQ(s.roomCallHintSec, u"10"_s);
    EXPECT_EQ(s.speakMonitor, 0);
    EXPECT_FALSE(s.checkoutComputer);

    s.isLock = true;
    s.lockSec = u"abc"_s;
    EXPECT_EQ(s.Check(), kLockSecRefusal.toString());
    EXPECT_FALSE(s.Save(folder));
    EXPECT_FALSE(QFile::exists(folder + u"System.ini"_s));

    s.lockSec = u"45"_s;
    s.workstationName = u"吧台"_s;
    s.speakMonitor = 2;
    s.checkoutComputer = true;
    ASSERT_TRUE(s.Save(folder));
    const TIniFile ini(folder + u"System.ini"_s);
    EXPECT_EQ(ini.ReadString(u"SoftSet"_s, u"IsLock"_s, {}), u"1"_s);
    EXPECT_EQ(ini.ReadString(u"SoftSet"_s, u"LockSec"_s, {}), u"45"_s);
    EXPECT_EQ(ini.ReadString(u"Option"_s, u"WorkstationName"_s, {}), u"吧台"_s);
    EXPECT_EQ(ini.ReadString(u"Speak"_s, u"Monitor2"_s, {}), u"1"_s);
    EXPECT_EQ(ini.ReadString(u"Speak"_s, u"MonitorDefault"_s, {}), u"0"_s);
    EXPECT_TRUE(ini.ReadBool(u"option"_s, u"IsCheckoutComputer"_s, false));
    // The shown-only database keys are never written.
    EXPECT_FALSE(ini.ValueExists(u"DataBase"_s, u"ConnectionType"_s));
    EXPECT_FALSE(ini.ValueExists(u"DataBase"_s, u"File"_s));
    const TLocalSettings again = TLocalSettings::Load(folder, u"前台一"_s);
    EXPECT_EQ(again.speakMonitor, 2);
    EXPECT_EQ(again.workstationName, u"吧台"_s);
}

TEST(SystemParameterEditLogic, TheRoomBoardFileStoresTheFloorChoiceAsOneZeroMinusOne)
{
    QTemporaryDir dir;
    const QString folder = folderOf(dir);
    TRoomStateSettings s;
    EXPECT_FALSE(s.Load(folder));
    EXPECT_EQ(s.floorItem, 2);
    s.Save(folder);
    const TIniFile ini(TRoomStateSettings::File(folder));
    EXPECT_EQ(ini.ReadInteger(u"Option"_s, u"Floor"_s, 9), -1);
    EXPECT_EQ(ini.ReadInteger(u"RoomAmount"_s, u"TabWidth"_s, 0), 100);
    EXPECT_EQ(ini.ReadInteger(u"WorkerRoom"_s, u"TabWidth"_s, 0), 100);
    for (int item : {0, 1, 2})
        EXPECT_EQ(FloorItemOf(FloorStoredOf(item)), item);
    EXPECT_EQ(FloorStoredOf(0), 1);
    EXPECT_EQ(FloorStoredOf(1), 0);
    EXPECT_EQ(FloorItemOf(7), 2);
}

TEST(SystemParameterEditLogic, BackgroundSwitchesAreKeptByControlName)
{
    QTemporaryDir dir;
    const QString folder = folderOf(dir);
    EXPECT_TRUE(LoadBackgroundSwitches(folder).isEmpty());
    SaveBackgroundSwitches(
        folder, {{u"cbAutoRemind"_s, true}, {u"chkTeaPrint"_s, false}, {u"notASwitch"_s, true}});
    const QHash<QString, bool> back = LoadBackgroundSwitches(folder);
    EXPECT_EQ(back.value(u"cbAutoRemind"_s), true);
    EXPECT_EQ(back.value(u"chkTeaPrint"_s, true), false);
    EXPECT_FALSE(back.contains(u"notASwitch"_s));
    // The background-service window reads the same section and key.
    EXPECT_TRUE(
        TIniFile(BackgroundStoreFile(folder)).ReadBool(u"cbAutoRemind"_s, u"Checked"_s, false));
}
