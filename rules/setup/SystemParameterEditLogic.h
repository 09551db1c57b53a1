#pragma once

#include "OleVariant.h"
#include "ParameterImportFile.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class TClientDataSet;

// What the parameter editor "系统参数设置" decides apart from its window: the filters of the
// system and shop grids, their category buttons, the checks of the copy between shops, the
// reading of an import file, the bath-house tab's parameters, and the station's own settings
// (System.ini, the background switches, the filtered room board's file). Runs and is tested
// without a screen; docs/station/system-parameters.md describes the window.
namespace ParameterEdit {

// ---- the system grid

enum class TSystemView
{
    Default,    // every row not of category "system" (and the rows of no category)
    Category,   // the rows of one category
    Others,     // the rows of no category
    Key,        // not "system", and the name or description holds the key, any case
    SystemRows, // only the internal rows of category "system" (F12)
};

struct TSystemFilter
{
    TSystemView view = TSystemView::Default;
    QString text; // the category or the key
    bool Accepts(const QString& aID, const QString& aRemark, const QString& aType) const;
};

// ---- the shop grid

enum class TShopView
{
    Normal,   // visible rows of the last chosen category (all when none)
    Category, // visible rows of one category ("其它": none or "其它")
    Key,      // visible rows whose name or description holds the key, any case
    Hidden,   // the hidden rows of every category (F12)
};

struct TShopFilter
{
    TShopView view = TShopView::Normal;
    QString type; // the category of Normal and Category
    QString text; // the key
    bool Accepts(const QString& aID, const QString& aRemark, const QString& aType,
                 int aIsHide) const;
};

// The shop grid's state: Flag is set in the normal view and cleared by F12's hidden view;
// LastType is the category last chosen (empty: all).
class TShopGridState
{
public:
    // After a load, "显示全部" (which also forgets the category) and an empty key text.
    TShopFilter Normal();
    TShopFilter ShowAll();
    TShopFilter Category(const QString& aType);
    TShopFilter Key(const QString& aKey);
    // F12: the hidden rows from the normal view, else back to the normal view.
    TShopFilter ToggleHidden();
    bool Flag() const { return m_flag; }
    const QString& LastType() const { return m_lastType; }

private:
    bool m_flag = true;
    QString m_lastType;
};

inline constexpr QStringView kOthers = u"其它";
inline constexpr QStringView kSystemType = u"system";

// Shows only the rows a filter accepts (the dataset's OnFilterRecord: a typed key never
// becomes filter text).
void ApplySystemFilter(TClientDataSet& aRows, const TSystemFilter& aFilter);
void ApplyShopFilter(TClientDataSet& aRows, const TShopFilter& aFilter);

// The category buttons after "显示全部", in the order of the rows of GetType: the system's
// categories other than "system", an empty one as "其它"; the shop's categories other than
// "其它" and then "其它".
QStringList SystemCategories(const OleVariant& aTypes);
QStringList ShopCategories(const OleVariant& aTypes);

// ---- saving

// "【店号:001】参数未改变。"
QString ShopUnchangedText(const QString& aShop);
// "【店号:001】参数未修改。" (the import found nothing to change)
QString ShopNotChangedByImportText(const QString& aShop);
// "参数已导入到【店号:001】"
QString ImportedText(const QString& aShop);

// ---- copying between shops

// Why a copy cannot start (empty when it can): no source, no target, the same shop, or a
// shop id that is no code (the file name of the copy's record is built from the two ids).
QString CopyRefusal(const QString& aFrom, const QString& aTo);
// The question before the copy, two lines.
QString CopyQuestion(const QString& aFrom, const QString& aTo);
// A shop code: letters, digits, "-" and "_", 1 to 10 of them.
bool IsShopCode(const QString& aShop);
// "参数复制" + from + "-" + to + ".txt" in aFolder (with its trailing "/").
QString CopyRecordFile(const QString& aFolder, const QString& aFrom, const QString& aTo);

// ---- export and import

// The export's proposed file ("XML/店号001" under the program folder) and the file written
// for a chosen name (".XML" appended as typed).
QString ExportProposal(const QString& aFolder, const QString& aShop);
QString ExportFileOf(const QString& aChosen);

// The import file's reader: ParameterImportFile.h.

// ---- the bath-house tab

enum class TBathForm
{
    Index,     // a list: the item index as integer text
    CommaList, // the subcategory check list: ids joined by ","
    Goods,     // a goods box: the goods id, empty for none
    HandTag,   // the hand-tag type box: the type id
    FlagInt,   // a check box: "1"/"0", checked when the value reads as integer 1
    FlagExact, // a check box: "1"/"0", checked when the text is exactly "1"
    Hour,      // the hour list "00" to "23": the hour text
    Text,      // an edit: the text as typed
};

struct TBathParameter
{
    QString id;      // F_ID of the shop parameter row
    QString control; // the control's object name
    TBathForm form;
};

// The parameters of "浴场设置", in the order of the tab.
const QList<TBathParameter>& BathhouseParameters();

// The items to check for a stored comma list (split at "," only, parts trimmed).
QSet<QString> CheckedGoodsTypes(const QString& aStored);
// The ids of the checked items in list order, joined by "," without spaces.
QString JoinCheckedGoodsTypes(const QStringList& aIdsInListOrder, const QSet<QString>& aChecked);

// The value a list or check box reads (an integer; a value that is none raises
// EConvertError, as the tab's filling stops there).
int ParameterInteger(const QString& aID, const QString& aValue);

// ---- the station's settings: System.ini

struct TLocalSettings
{
    bool isLock = false;
    QString lockSec = QStringLiteral("30");
    bool ttsAutoRun = false;
    QString ttsFileName;
    bool attAutoRun = false;
    QString attFileName;
    bool smartAutoRun = false;
    QString smartFileName;
    bool restAutoRun = false;
    QString restFileName;
    bool callAutoRun = false;
    QString callFileName;
    QString connectionType;  // shown only
    QString databaseAddress; // shown only
    bool autoUpdate = true;
    bool autoAwoke = true;
    bool autoBackup = false;
    QString relayAddr;
    QString relayPort;
    QString checkoutPrinter;
    QString supplementPrinter;
    QString viewCardPrinter;
    QString depotID;
    QString workstationName;
    bool roomCallHint = false;
    QString roomCallHintSec;
    int speakMonitor = 0; // 0 "默认屏", 1 "扩展屏1", 2 "扩展屏2"
    bool checkoutComputer = false;

    // Every key of the tabs from "System.ini" under aFolder (with its trailing "/"); an empty
    // workstation name shows aComputerName.
    static TLocalSettings Load(const QString& aFolder, const QString& aComputerName);
    // Why the settings cannot be written (empty when they can): the lock time must be a
    // whole number.
    QString Check() const;
    // Writes every key but the two shown-only database keys; nothing when Check() refuses
    // (the check comes first, so a bad value leaves the file as it was).
    bool Save(const QString& aFolder) const;
};

inline constexpr QStringView kLockSecRefusal = u"电脑未使用多少秒锁定必须是整数!";

// ---- the background-service switches

// The store file the background-service window restores its switches from, under aFolder
// (spelled as that window spells it: file names are case-sensitive here).
QString BackgroundStoreFile(const QString& aFolder);
// The control names the store keeps, in the order of the tab.
const QStringList& BackgroundSwitchNames();
// The stored states of the names the file holds.
QHash<QString, bool> LoadBackgroundSwitches(const QString& aFolder);
void SaveBackgroundSwitches(const QString& aFolder, const QHash<QString, bool>& aStates);

// ---- the filtered room board's file

struct TRoomStateSettings
{
    int startAmount = 1;
    int endAmount = 4;
    QString suffix = QStringLiteral("座");
    int amountTabWidth = 100;
    int roomTypeTabWidth = 100;
    int floorTabWidth = 100;
    int headshipTabWidth = 100;
    int workerRoomTabWidth = 100;
    int floorItem = 2; // 0 "显示楼层", 1 "显示房间类型", 2 "均显示"

    static QString File(const QString& aFolder);
    // False without the file (the settings stay as they are); raises when it cannot be read.
    bool Load(const QString& aFolder);
    void Save(const QString& aFolder) const; // raises when it cannot be written
};

// The stored Option/Floor of a radio item and back: 1, 0 and -1 for the three items.
int FloorStoredOf(int aItem);
int FloorItemOf(int aStored);

// ---- the server calls of the window (one proxy a call, on the user-interface thread)

namespace Server {
OleVariant SystemRows();
OleVariant SystemTypes();
// The error count (-1 among the failures) and the server's message.
int SaveSystemRows(const OleVariant& aDelta, QString& oMessage);
OleVariant ShopRows(const QString& aShop);
OleVariant ShopTypes();
int SaveShopRows(const OleVariant& aDelta, QString& oMessage);
bool CopyBetweenShops(const QString& aFrom, const QString& aTo, QString& oMessage);
// The shop's new restart value; empty when the server did not take the order.
QString SaveRebootValue(const QString& aShop);
OleVariant ShopDepots(const QString& aShop);
} // namespace Server

} // namespace ParameterEdit
