/*
 * Supplies the parameter editor's rules: which rows the two grids show, which category buttons
 * they get, what a copy, import or export says and names, and how the station's own settings
 * travel between files and plain structs. For a grid, a filter value is made first, by
 * TShopGridState in the shop's case, and ApplySystemFilter or ApplyShopFilter then hangs its
 * Accepts on the dataset as the record callback. The station settings go through a Load and Save
 * pair that must cover the same keys, with number texts checked before the first write. Calls to
 * the server are gathered in the namespace Server, apart from the rules.
 */
#include "SystemParameterEditLogic.h"

#include "AppInfo.h"
#include "Exception.h"
#include "IniFile.h"
#include "KivAppInfo.h"
#include "RoomStateWithFilterIni.h"
#include "dataset/ClientDataSet.h"
#include "proxies/DepotRuleClient.h"
#include "proxies/SystemParametersRuleClient.h"
#include "proxies/WorkerQueueParameterRuleClient.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace ParameterEdit {

namespace {

// An empty key is contained in every text, so a Key filter with an empty text passes all rows its
// other conditions allow. TShopGridState::Key turns an empty key into the normal view before that
// can happen.
bool holds(const QString& aText, const QString& aKey)
{
    return aText.contains(aKey, Qt::CaseInsensitive);
}

// A column the dataset lacks reads as an empty text, so rows without F_TYPE count as rows of no
// category.
QString text(TClientDataSet& aRows, QStringView aField)
{
    const TField* f = aRows.FindField(aField);
    return f ? f->AsString() : QString();
}

// A value of the stored rows that reads as an integer; text such as "" or "x" is 0 for the
// hide flag (a row whose flag is not 1 is shown).
int flagOf(TClientDataSet& aRows, QStringView aField)
{
    const TField* f = aRows.FindField(aField);
    // A missing column or a null gives 0 too, so such rows stay in the normal view and out of the
    // hidden one.
    if (!f || f->IsNull())
        return 0;
    bool ok = false;
    const int v = f->AsString().trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

// The comparison with "system" is exact and case-sensitive: a row typed "System" is an ordinary
// category here.
bool TSystemFilter::Accepts(const QString& aID, const QString& aRemark, const QString& aType) const
{
    const bool system = aType == kSystemType;
    switch (view) {
    case TSystemView::Default:
        return !system;
    case TSystemView::Category:
        return aType == text;
    case TSystemView::Others:
        // SystemCategories captions the empty category "其它", but the rows themselves hold an empty
        // text. That caption used as a Category text would find only rows typed literally "其它";
        // this view finds the empty ones.
        return aType.isEmpty();
    case TSystemView::Key:
        return !system && (holds(aID, text) || holds(aRemark, text));
    case TSystemView::SystemRows:
        return system;
    }
    // Reached only with a value outside the enumeration, since each named view returns above.
    return false;
}

// Only the flag value 1 hides a row; 0, 2 or an unreadable flag leaves it visible. Normal and
// Category run the same test and differ only in how TShopGridState reaches them, while Key and
// Hidden ignore the type and so look across all categories.
bool TShopFilter::Accepts(const QString& aID, const QString& aRemark, const QString& aType,
                          int aIsHide) const
{
    // An empty type sets no limit. With type "其它" the rows typed "" and "其它" pass; with type "A"
    // only "A" does.
    auto ofType = [&] {
        if (type.isEmpty())
            return true;
        if (type == kOthers)
            return aType.isEmpty() || aType == kOthers;
        return aType == type;
    };
    switch (view) {
    case TShopView::Normal:
    case TShopView::Category:
        return aIsHide != 1 && ofType();
    case TShopView::Key:
        return aIsHide != 1 && (holds(aID, text) || holds(aRemark, text));
    case TShopView::Hidden:
        return aIsHide == 1;
    }
    return false;
}

// The last category is kept, so leaving the hidden view or clearing the key brings back the
// category seen before. Setting the flag lets the next ToggleHidden open the hidden rows.
TShopFilter TShopGridState::Normal()
{
    m_flag = true;
    return {TShopView::Normal, m_lastType, {}};
}

TShopFilter TShopGridState::ShowAll()
{
    // Must come before Normal(), which copies the category into the filter it returns.
    m_lastType.clear();
    return Normal();
}

// The flag is left alone. After ToggleHidden has cleared it, Category("A") shows the visible rows
// of "A", the next ToggleHidden gives the normal view of "A", and only the one after that gives
// the hidden rows again.
TShopFilter TShopGridState::Category(const QString& aType)
{
    m_lastType = aType;
    return {TShopView::Category, aType, {}};
}

// A search changes neither the flag nor the last category, so an empty key afterwards returns to
// that category.
TShopFilter TShopGridState::Key(const QString& aKey)
{
    if (aKey.isEmpty())
        return Normal();
    return {TShopView::Key, {}, aKey};
}

TShopFilter TShopGridState::ToggleHidden()
{
    if (!m_flag)
        return Normal();
    m_flag = false;
    return {TShopView::Hidden, {}, {}};
}

void ApplySystemFilter(TClientDataSet& aRows, const TSystemFilter& aFilter)
{
    // The filter is captured by value because the callback stays with the dataset after this
    // function has returned.
    aRows.OnFilterRecord = [aFilter](TClientDataSet& d, bool& accept) {
        accept = aFilter.Accepts(text(d, u"F_ID"), text(d, u"F_REMARK"), text(d, u"F_TYPE"));
    };
    // Switching off first makes the switch on a real change even when an earlier filter was still
    // active.
    aRows.SetFiltered(false);
    aRows.SetFiltered(true);
}

// Works as ApplySystemFilter does, with the hide flag added. Setting the callback replaces the
// previous one, so a dataset carries one filter at a time.
void ApplyShopFilter(TClientDataSet& aRows, const TShopFilter& aFilter)
{
    aRows.OnFilterRecord = [aFilter](TClientDataSet& d, bool& accept) {
        accept = aFilter.Accepts(text(d, u"F_ID"), text(d, u"F_REMARK"), text(d, u"F_TYPE"),
                                 flagOf(d, u"F_ISHIDE"));
    };
    aRows.SetFiltered(false);
    aRows.SetFiltered(true);
}

namespace {

// Returns the types trimmed and in row order, with empty and repeated ones still in; the two
// callers sort those out. A null variant gives an empty list and never reaches the dataset.
QStringList typesOf(const OleVariant& aTypes)
{
    QStringList out;
    if (aTypes.isNull())
        return out;
    TClientDataSet d;
    d.SetData(aTypes);
    for (d.First(); !d.Eof(); d.Next())
        out << text(d, u"F_TYPE").trimmed();
    return out;
}

} // namespace

// Rows "", "system", "A", "A", "其它" give "其它", "A": the empty type takes the caption first, and
// the literal "其它" is then a duplicate.
QStringList SystemCategories(const OleVariant& aTypes)
{
    QStringList out;
    for (const QString& t : typesOf(aTypes)) {
        if (t == kSystemType)
            continue;
        const QString caption = t.isEmpty() ? kOthers.toString() : t;
        if (!out.contains(caption))
            out << caption;
    }
    return out;
}

// Rows "B", "其它", "", "A", "B" give "B", "A", "其它".
QStringList ShopCategories(const OleVariant& aTypes)
{
    QStringList out;
    for (const QString& t : typesOf(aTypes)) {
        if (t != kOthers && !t.isEmpty() && !out.contains(t))
            out << t;
    }
    // Added without a condition, so the button stands last and exists even when there are no types
    // at all.
    out << kOthers.toString();
    return out;
}

QString ShopUnchangedText(const QString& aShop)
{
    return u"【店号:"_s + aShop + u"】参数未改变。"_s;
}

QString ShopNotChangedByImportText(const QString& aShop)
{
    return u"【店号:"_s + aShop + u"】参数未修改。"_s;
}

QString ImportedText(const QString& aShop)
{
    return u"参数已导入到【店号:"_s + aShop + u"】"_s;
}

// "001" and "A-2_b" pass; an empty text, "a/b", "a.b" and eleven characters do not. The pattern is
// compiled once, on the first call.
bool IsShopCode(const QString& aShop)
{
    static const QRegularExpression code(u"^[A-Za-z0-9_-]{1,10}$"_s);
    return code.match(aShop).hasMatch();
}

// The empty checks come first so that a missing choice gets its own message instead of "店号无效".
QString CopyRefusal(const QString& aFrom, const QString& aTo)
{
    if (aFrom.trimmed().isEmpty())
        return u"选择要复制的店号"_s;
    if (aTo.trimmed().isEmpty())
        return u"选择要目标店号"_s;
    // Compares the ids as given, with case and spaces: " 001" and "001" differ here, and the space
    // is then refused by IsShopCode.
    if (aFrom == aTo)
        return u"复制的店号和目标的店号不能相同！"_s;
    if (!IsShopCode(aFrom) || !IsShopCode(aTo))
        return u"店号无效"_s;
    return {};
}

QString CopyQuestion(const QString& aFrom, const QString& aTo)
{
    return u"确定【店号:"_s + aFrom + u"】参数复制到【店号:"_s + aTo + u"】吗？\r"_s +
           u"确定操作【店号:"_s + aTo + u"】的参数将被覆盖。"_s;
}

QString CopyRecordFile(const QString& aFolder, const QString& aFrom, const QString& aTo)
{
    return aFolder + u"参数复制"_s + aFrom + u'-' + aTo + u".txt"_s;
}

// The proposal carries no extension because ExportFileOf adds it to whatever name was chosen:
// "XML/店号001" becomes "XML/店号001.XML".
QString ExportProposal(const QString& aFolder, const QString& aShop)
{
    return aFolder + u"XML/店号"_s + aShop;
}

QString ExportFileOf(const QString& aChosen)
{
    return aChosen + u".XML"_s;
}

// Id and control name are both lookup keys and often differ from each other, so each must keep its
// exact spelling. The two check box forms are not interchangeable: a stored "01" is on for FlagInt
// and off for FlagExact.
const QList<TBathParameter>& BathhouseParameters()
{
    using F = TBathForm;
    // Built once and kept for the life of the program, so the returned reference stays valid.
    static const QList<TBathParameter> list{
        {u"HandBrandIsLeast"_s, u"cbbRoomisleast"_s, F::Index},
        {u"HandBrandLeastGoodsIDs"_s, u"cbbRoomisLeastGoodsType1"_s, F::CommaList},
        {u"HandBrandLeastGoodsID"_s, u"cbbchkHandbrandIsleastGoodsID"_s, F::Goods},
        {u"HandBrandIsLeastNoAutoCalTicketGoodsID"_s,
         u"cbbHandBrandIsLeastNoAutoCalTicketGoodsID"_s, F::Goods},
        {u"ChildrenHandBrandType"_s, u"cbbChildrenHandbrandType"_s, F::HandTag},
        {u"ChildrenHandBrandLestGoodsID"_s, u"cbbChildrenHandbrandLestGoodsID"_s, F::Goods},
        {u"OnlySmallGoodsIsPaid"_s, u"cbbIsPaid"_s, F::Index},
        {u"OnlySmallGoodsPaidGoodsID"_s, u"cbbIsPaidGoodsID"_s, F::Goods},
        {u"RoomIsLeast"_s, u"chkRoomIsleast"_s, F::FlagInt},
        {u"RoomLeastGoodsID"_s, u"cbbchkRoomIsleastGoodsID"_s, F::Goods},
        {u"OverNighTimeInterval"_s, u"edtOverNighTimeInterval"_s, F::Hour},
        {u"OverNighTimeOut"_s, u"edtOverNighTimeOut"_s, F::Text},
        {u"OverNightGoodsID"_s, u"cbbOverNightGoodsID"_s, F::Goods},
        {u"IsContinuousAndCancelPaidGoods"_s, u"chkIsContinuousAndCancelPaidGoods"_s, F::FlagInt},
        {u"HandBrandOverTimeGoodsID"_s, u"cbbHandBrandOverTimeGoodsID"_s, F::Goods},
        {u"IsRecieveTimingMoneyOutnumberLocking"_s, u"chkIsRecieveTimingMoneyOutnumberLocking"_s,
         F::FlagExact},
        {u"RecieveTimingMoneyOutnumberLockingMoney"_s,
         u"edtRecieveTimingMoneyOutnumberLockingMoney"_s, F::Text},
        {u"RecieveTimingMoneyOutnumberLockingTime"_s,
         u"edtRecieveTimingMoneyOutnumberLockingTime"_s, F::Text},
        {u"IsHandbrandLocking"_s, u"chkHandbrandLock"_s, F::FlagExact},
    };
    return list;
}

// " 3, 5,,3" gives the set of "3" and "5".
QSet<QString> CheckedGoodsTypes(const QString& aStored)
{
    QSet<QString> out;
    for (const QString& part : aStored.split(u',', Qt::SkipEmptyParts)) {
        const QString id = part.trimmed();
        // SkipEmptyParts drops "" but not " ", which becomes empty only after the trimming.
        if (!id.isEmpty())
            out.insert(id);
    }
    return out;
}

// Walks the list and not the set, because a QSet has no defined order; the same ticks therefore
// always give the same text. A checked id that is not in the list does not appear in the result.
QString JoinCheckedGoodsTypes(const QStringList& aIdsInListOrder, const QSet<QString>& aChecked)
{
    QStringList ids;
    for (const QString& id : aIdsInListOrder) {
        if (aChecked.contains(id))
            ids << id;
    }
    return ids.join(u',');
}

// " 7 " reads as 7; an empty text, "1.5" and a number beyond the range of int raise.
int ParameterInteger(const QString& aID, const QString& aValue)
{
    bool ok = false;
    const int v = aValue.trimmed().toInt(&ok);
    // The two-argument arg fills both places in one pass, so a value that itself contains "%1" is
    // quoted unchanged.
    if (!ok)
        throw EConvertError(u"参数 %1 的值 '%2' 不是有效的整数"_s.arg(aID, aValue));
    return v;
}

TLocalSettings TLocalSettings::Load(const QString& aFolder, const QString& aComputerName)
{
    const TAppInfo a(aFolder);
    const TKivAppInfo k(aFolder);
    TLocalSettings s;
    s.isLock = a.SoftIsLock();
    // The text as stored, so that a value the idle lock cannot read is shown, not hidden.
    s.lockSec = TIniFile(a.SystemFile())
                    .ReadString(u"SoftSet"_s, u"LockSec"_s,
                                QString::number(TAppInfo::SoftLockSecSetting.defaultValue));
    s.ttsAutoRun = a.KivTTSAutoRun();
    s.ttsFileName = a.KivTTSFileName();
    s.attAutoRun = a.KivZOLVAttAutoRun();
    s.attFileName = a.KivZOLVAttFileName();
    s.smartAutoRun = a.KivZOLVSmartAutoRun();
    s.smartFileName = a.KivZOLVSmartFileName();
    s.restAutoRun = a.KivRestServiceAutoRun();
    s.restFileName = a.KivRestServiceFileName();
    s.callAutoRun = a.KivCallSmartAutoRun();
    s.callFileName = a.KivCallSmartFileName();
    s.connectionType = a.ConnectionType();
    s.databaseAddress = a.DataBaseFile();
    // Stored as an integer and read as on for anything but 0. Save writes back 1 or 0, so a stored
    // 2 becomes 1; autoBackup works the same way.
    s.autoUpdate = k.AutoUpdate() != 0;
    s.autoAwoke = a.AutoAwoke();
    s.autoBackup = k.AutoBakDataBase() != 0;
    s.relayAddr = a.RelayAddr();
    s.relayPort = a.RelayPort();
    s.checkoutPrinter = a.CheckOutPrinter();
    s.supplementPrinter = a.SupplementPrinter();
    s.viewCardPrinter = a.ViewCardPrinter();
    s.depotID = a.DefaultDeportID();
    s.workstationName = a.WorkstationName();
    // A name of spaces counts as empty. The substitute is an ordinary field value from here on, so
    // Save writes the computer name unless the field is changed in between.
    if (s.workstationName.trimmed().isEmpty())
        s.workstationName = aComputerName;
    s.roomCallHint = a.IsRoomCallHint();
    s.roomCallHintSec = a.RoomCallHintSec();
    // Three stored flags become one choice. If several are on, the default screen wins over screen
    // 1 and screen 1 over screen 2; if none is on, the result is 0.
    s.speakMonitor = a.SpeakMonitor1() ? 1 : a.SpeakMonitor2() ? 2 : 0;
    if (a.SpeakMonitorDefault())
        s.speakMonitor = 0;
    s.checkoutComputer = a.IsCheckoutComputer();
    return s;
}

QString TLocalSettings::Check() const
{
    bool ok = false;
    // Only the success flag matters here. The text is trimmed exactly as in Save, so " 30 " passes
    // and is stored as 30, while an empty text or "1.5" is refused.
    lockSec.trimmed().toInt(&ok);
    return ok ? QString() : kLockSecRefusal.toString();
}

// A new setting needs a line in both Load and Save: with one in Save alone, each save would put
// the struct's default over the stored value. False comes only from the check.
bool TLocalSettings::Save(const QString& aFolder) const
{
    if (!Check().isEmpty())
        return false;
    const TAppInfo a(aFolder);
    const TKivAppInfo k(aFolder);
    a.setSoftIsLock(isLock);
    // Needs no success flag, since Check has already accepted the same trimmed text.
    a.setSoftLockSec(lockSec.trimmed().toInt());
    a.setKivTTSAutoRun(ttsAutoRun);
    a.setKivTTSFileName(ttsFileName);
    a.setKivZOLVAttAutoRun(attAutoRun);
    a.setKivZOLVAttFileName(attFileName);
    a.setKivZOLVSmartAutoRun(smartAutoRun);
    a.setKivZOLVSmartFileName(smartFileName);
    a.setKivRestServiceAutoRun(restAutoRun);
    a.setKivRestServiceFileName(restFileName);
    a.setKivCallSmartAutoRun(callAutoRun);
    a.setKivCallSmartFileName(callFileName);
    k.setAutoUpdate(autoUpdate ? 1 : 0);
    a.setAutoAwoke(autoAwoke);
    k.setAutoBakDataBase(autoBackup ? 1 : 0);
    a.setRelayAddr(relayAddr);
    a.setRelayPort(relayPort);
    a.setCheckOutPrinter(checkoutPrinter);
    a.setSupplementPrinter(supplementPrinter);
    a.setViewCardPrinter(viewCardPrinter);
    a.setDefaultDeportID(depotID);
    a.setWorkstationName(workstationName);
    a.setIsRoomCallHint(roomCallHint);
    a.setRoomCallHintSec(roomCallHintSec);
    // The comparisons turn on exactly one of the three flags for 0, 1 or 2, which also clears any
    // mixture Load had to resolve.
    a.setSpeakMonitorDefault(speakMonitor == 0);
    a.setSpeakMonitor1(speakMonitor == 1);
    a.setSpeakMonitor2(speakMonitor == 2);
    a.setIsCheckoutComputer(checkoutComputer);
    return true;
}

QString BackgroundStoreFile(const QString& aFolder)
{
    return aFolder + u"BackgroundGridini/BackGroundService.Ini"_s;
}

// Each name is a section of the store file, with the state under its key "Checked". Changing a
// name here leaves the state stored under the old one unread.
const QStringList& BackgroundSwitchNames()
{
    static const QStringList names{
        u"cbChangedWorker"_s,
        u"cbAutomaticLeave"_s,
        u"cbAutomaticEndLeave"_s,
        u"cbWalkthrough"_s,
        u"cbAutoChangePriorCheckout"_s,
        u"cbAutoWorkerQueue"_s,
        u"cbAutoRemind"_s,
        u"cbUpdateSchdule"_s,
        u"chkTeaPrint"_s,
        u"chkOpenAutoSMSFee"_s,
        u"cbAutoSpeak"_s,
        u"rbSendAll"_s,
        u"rbAutoSendToXunLing"_s,
        u"rbAutoSpeak"_s,
        u"chkAutoSendXunlingTimeOut"_s,
        u"rbSelectAllTimeOut"_s,
        u"rbTimeOutTea"_s,
        u"rbTimeOutCall"_s,
        u"cbAutoChangeDestineWorkerState"_s,
        u"chkTeaRizivToSpeak"_s,
        u"chkSendMessageToWeiXin"_s,
        u"chkAutoPrintWorkerGoods"_s,
        u"chkAutoPromoteClient"_s,
        u"cbAutoCheckoutWhenDown"_s,
        u"cbCheckPrint"_s,
        u"chkTTSAutoRun"_s,
        u"chkRestServiceAutoRun"_s,
        u"chkAutoRunCallSmart"_s,
    };
    return names;
}

QHash<QString, bool> LoadBackgroundSwitches(const QString& aFolder)
{
    QHash<QString, bool> out;
    const TIniFile ini(BackgroundStoreFile(aFolder));
    const QStringList sections = ini.ReadSections();
    for (const QString& name : BackgroundSwitchNames()) {
        // A name without a section is left out of the result instead of being reported as off, so
        // the caller can tell "never stored" from "stored off". A section without the key reads as
        // off.
        if (sections.contains(name))
            out.insert(name, ini.ReadBool(name, u"Checked"_s, false));
    }
    return out;
}

void SaveBackgroundSwitches(const QString& aFolder, const QHash<QString, bool>& aStates)
{
    // The folder name must stay the same as the one in BackgroundStoreFile, and the call belongs
    // before the first write.
    TAppInfo(aFolder).CheckConfigureFile(u"BackgroundGridini"_s);
    const TIniFile ini(BackgroundStoreFile(aFolder));
    for (const QString& name : BackgroundSwitchNames()) {
        // A name missing from aStates keeps what the file holds, and a name that is not in
        // BackgroundSwitchNames is ignored.
        const auto it = aStates.constFind(name);
        if (it != aStates.constEnd())
            ini.WriteBool(name, u"Checked"_s, *it);
    }
}

QString TRoomStateSettings::File(const QString& aFolder)
{
    return aFolder + RoomStateWithFilterIni::File.toString();
}

// The fields are assigned one by one as they are read, so when a read raises, those before it
// already hold the file's values.
bool TRoomStateSettings::Load(const QString& aFolder)
{
    namespace R = RoomStateWithFilterIni;
    if (!QFileInfo::exists(File(aFolder)))
        return false;
    startAmount = R::StartAmount.read(aFolder);
    endAmount = R::EndAmount.read(aFolder);
    suffix = R::Suffix.read(aFolder);
    amountTabWidth = R::AmountTabWidth.read(aFolder);
    roomTypeTabWidth = R::RoomTypeTabWidth.read(aFolder);
    floorTabWidth = R::FloorTabWidth.read(aFolder);
    headshipTabWidth = R::HeadshipTabWidth.read(aFolder);
    workerRoomTabWidth = R::WorkerRoomTabWidth.read(aFolder);
    floorItem = FloorItemOf(R::Floor.read(aFolder));
    return true;
}

// Each value is a write of its own; if one raises, the earlier ones have been handed over already.
void TRoomStateSettings::Save(const QString& aFolder) const
{
    namespace R = RoomStateWithFilterIni;
    R::StartAmount.write(aFolder, startAmount);
    R::EndAmount.write(aFolder, endAmount);
    R::Suffix.write(aFolder, suffix);
    R::AmountTabWidth.write(aFolder, amountTabWidth);
    R::RoomTypeTabWidth.write(aFolder, roomTypeTabWidth);
    R::FloorTabWidth.write(aFolder, floorTabWidth);
    R::HeadshipTabWidth.write(aFolder, headshipTabWidth);
    R::WorkerRoomTabWidth.write(aFolder, workerRoomTabWidth);
    R::Floor.write(aFolder, FloorStoredOf(floorItem));
}

// Items 0, 1 and 2 are stored as 1, 0 and -1: the first two are swapped, so the item index must
// not be written directly. Any other item is stored as -1.
int FloorStoredOf(int aItem)
{
    return aItem == 0 ? 1 : aItem == 1 ? 0 : -1;
}

// Undoes FloorStoredOf for the three items. Any other stored number, such as 5, reads as item 2
// and is saved as -1 afterwards.
int FloorItemOf(int aStored)
{
    return aStored == 1 ? 0 : aStored == 0 ? 1 : 2;
}

namespace Server {

OleVariant SystemRows()
{
    return TSystemParametersRuleClient().GetAll(true);
}

OleVariant SystemTypes()
{
    return TSystemParametersRuleClient().GetType();
}

// The error count becomes the return value and the message goes straight into the caller's string;
// SaveShopRows does the same for the shop rows.
int SaveSystemRows(const OleVariant& aDelta, QString& oMessage)
{
    int errors = 0;
    TSystemParametersRuleClient().Save(aDelta, errors, oMessage);
    return errors;
}

OleVariant ShopRows(const QString& aShop)
{
    return TWorkerQueueParameterRuleClient().GetByShopID(aShop);
}

OleVariant ShopTypes()
{
    return TWorkerQueueParameterRuleClient().GetType();
}

int SaveShopRows(const OleVariant& aDelta, QString& oMessage)
{
    int errors = 0;
    TWorkerQueueParameterRuleClient().Save(aDelta, errors, oMessage);
    return errors;
}

// CopyRefusal is not consulted here, so the caller has to run it on the two ids first.
bool CopyBetweenShops(const QString& aFrom, const QString& aTo, QString& oMessage)
{
    return TWorkerQueueParameterRuleClient().CopyParameterBetweenShops(aFrom, aTo, oMessage);
}

QString SaveRebootValue(const QString& aShop)
{
    return TWorkerQueueParameterRuleClient().SaveRebootValue(aShop);
}

OleVariant ShopDepots(const QString& aShop)
{
    // The id is sent in single quotes, 001 as '001'. Callers pass it bare; an id already quoted
    // would be quoted twice.
    return TDepotRuleClient().GetAllByShopID(u"'"_s + aShop + u"'"_s);
}

} // namespace Server

} // namespace ParameterEdit
