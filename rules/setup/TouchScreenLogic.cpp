/*
 * Edits the 24 button positions of a card category in memory and turns the result into dataset
 * changes for the server. Draw fills TCardDesigner from the button rows, its other methods flag
 * what was touched, and ApplyPositions turns the flags into appended, edited or deleted rows.
 * WriteCardEnable derives each category's string of used positions from those rows, so it belongs
 * after ApplyPositions and before SaveCardData, the order CreateDefaultCards follows. The short
 * functions towards the end exchange the shop's sets with the rule clients under gShopID.
 */
#include "TouchScreenLogic.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Exception.h"
#include "Kiv.Logger.h"
#include "ParameterRecord.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/SmartListRuleClient.h"
#include "proxies/TouchSmartRuleClient.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace TouchScreen {

namespace {

struct TouchScreenCode
{
    const char16_t* menu;
    const char16_t* remark;
};

// The index is the screen code, so the order must stay: code 7 gives the menu text 7-进入房态界面 and
// the remark 房态.
constexpr TouchScreenCode kTouchScreenCodes[FixedCodeCount] = {
    {u"0-无", u"无"},
    {u"1-进入茶水界面", u"进入茶水界面"},
    {u"2-进入药水界面", u"进入药水界面"},
    {u"3-进入加钟界面", u"进入加钟界面"},
    {u"4-进入排钟界面", u"排钟界面"},
    {u"5-进入推荐界面", u"推荐"},
    {u"6-进入查询界面", u"查询"},
    {u"7-进入房态界面", u"房态"},
    {u"8-进入派工明细", u"派工明细"},
    {u"9-进入预约界面", u"预约"},
};

QString touchScreenText(const TClientDataSet& aRows, QStringView aField)
{
    const TField* f = aRows.FindField(aField);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Missing and null both read as 0, which is also a real position, code and index. A caller that
// must tell them apart has to ask IsNull itself, as DeleteCurrentCategory does.
int touchScreenInt(const TClientDataSet& aRows, QStringView aField)
{
    const TField* f = aRows.FindField(aField);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// An unchanged set travels as an empty parameter.
OleVariant touchScreenDelta(TClientDataSet& aRows)
{
    if (!aRows.Active())
        return OleVariant();
    // An edit still open has to be settled before the changes are counted, or it would be left
    // out.
    aRows.CheckBrowseMode();
    return aRows.ChangeCount() > 0 ? aRows.Delta() : OleVariant();
}

} // namespace

QString CodeMenuText(int aCode)
{
    return aCode >= 0 && aCode < FixedCodeCount ? QString::fromUtf16(kTouchScreenCodes[aCode].menu)
                                                : u"自定义"_s;
}

QString CodeRemark(int aCode)
{
    return aCode >= 0 && aCode < FixedCodeCount
               ? QString::fromUtf16(kTouchScreenCodes[aCode].remark)
               : u"自定义"_s;
}

TCardDesigner::TCardDesigner()
{
    ClearAll();
}

void TCardDesigner::ClearAll()
{
    for (int i = 0; i < PositionCount; ++i)
        ClearData(i);
}

void TCardDesigner::ClearData(int aIndex)
{
    TPositionInfo& p = PositionInfos.at(size_t(aIndex));
    // The reset drops the row key too, so ApplyPositions no longer finds a row for this position.
    p = TPositionInfo{};
    p.Position = aIndex;
    p.CategoryID = CategoryID;
}

bool TCardDesigner::Used(int aPos) const
{
    const int flag = GetInfo(aPos).Flag;
    return flag != pfFree && flag != pfDeleted;
}

// Rebuilds every position, so edits not yet applied are lost. With a closed set or an empty
// category all positions stay free.
void TCardDesigner::Draw(TClientDataSet& aDetail, const QString& aCategoryID)
{
    // Set before ClearAll, which copies it into each position.
    CategoryID = aCategoryID;
    ClearAll();
    if (!aDetail.Active() || aCategoryID.isEmpty())
        return;
    const TBookmark at = aDetail.GetBookmark();
    for (aDetail.First(); !aDetail.Eof(); aDetail.Next()) {
        if (touchScreenText(aDetail, u"F_CATEGORYID") != aCategoryID)
            continue;
        // Rows outside 0 to 23 have no place in the array and are passed over; of two rows at one
        // position the later wins.
        const int pos = touchScreenInt(aDetail, u"F_POSITION");
        if (pos < 0 || pos >= PositionCount)
            continue;
        PositionInfos[size_t(pos)] = {touchScreenText(aDetail, u"F_ID"),
                                      touchScreenText(aDetail, u"F_NAME"),
                                      touchScreenInt(aDetail, u"F_CODE"),
                                      pos,
                                      aCategoryID,
                                      pfLoaded,
                                      touchScreenText(aDetail, u"F_REMARK")};
    }
    if (aDetail.BookmarkValid(at))
        aDetail.GotoBookmark(at);
}

// A new button stays pfAdded however often it is edited, as it has no row yet. Every other flag
// becomes pfChanged, even pfFree, so a free position needs MarkAdded before Rename or SetCode;
// otherwise ApplyPositions would look for a row by an empty key.
void TCardDesigner::touched(TPositionInfo& aInfo)
{
    if (aInfo.Flag != pfAdded)
        aInfo.Flag = pfChanged;
}

void TCardDesigner::MarkAdded(int aPos)
{
    TPositionInfo& p = PositionInfos.at(size_t(aPos));
    // A deleted button taken again keeps its row: appending would leave two at the place.
    p.Flag = p.ID.isEmpty() ? pfAdded : pfChanged;
    // A deleted button taken again starts as blank as a new one, with code 0 and the remark 无.
    p.Name.clear();
    p.Code = 0;
    p.Remark = CodeRemark(0);
    p.Position = aPos;
    p.CategoryID = CategoryID;
}

void TCardDesigner::Rename(int aPos, const QString& aName)
{
    TPositionInfo& p = PositionInfos.at(size_t(aPos));
    p.Name = aName;
    p.Position = aPos;
    p.CategoryID = CategoryID;
    // A rename says nothing about what the button opens: only a code item changes the code.
    touched(p);
    p.Remark = CodeRemark(p.Code);
}

void TCardDesigner::SetCode(int aPos, int aCode)
{
    TPositionInfo& p = PositionInfos.at(size_t(aPos));
    p.Code = aCode;
    p.Remark = CodeRemark(aCode);
    touched(p);
}

// The ID stays, so that ApplyPositions can find the row and MarkAdded can take it up again. A
// button added and deleted before applying has no ID and leaves no row.
void TCardDesigner::MarkDeleted(int aPos)
{
    PositionInfos.at(size_t(aPos)).Flag = pfDeleted;
}

// The designer is const, so neither flags nor new keys are written back to it. Applying it twice
// would append its pfAdded buttons twice unless Draw has reread the rows in between.
int ApplyPositions(const TCardDesigner& aDesigner, TClientDataSet& aDetail,
                   const std::function<QString()>& aNewID, const QString& aShopID)
{
    int failed = 0;
    for (const TPositionInfo& p : aDesigner.PositionInfos) {
        try {
            const auto write = [&] {
                aDetail.FieldByName(u"F_POSITION")->SetAsInteger(p.Position);
                aDetail.FieldByName(u"F_CODE")->SetAsInteger(p.Code);
                aDetail.FieldByName(u"F_NAME")->SetAsString(p.Name);
                aDetail.FieldByName(u"F_CATEGORYID")->SetAsString(p.CategoryID);
                // Computed from the code again, so p.Remark does not reach the row: code 5 stores
                // 推荐, code 12 stores 自定义.
                aDetail.FieldByName(u"F_REMARK")->SetAsString(CodeRemark(p.Code));
            };
            switch (p.Flag) {
            case pfAdded:
                aDetail.Append();
                aDetail.FieldByName(u"F_ID")->SetAsString(aNewID());
                write();
                aDetail.FieldByName(u"F_SHOPID")->SetAsString(aShopID);
                aDetail.Post();
                break;
            case pfChanged:
                // Without this check the edit would overwrite whatever row the cursor is on. The
                // exception ends in the catch below and counts as one failed position.
                if (!aDetail.Locate(u"F_ID"_s, OleVariant(p.ID)))
                    throw Exception(u"没有按钮 "_s + p.ID);
                aDetail.Edit();
                write();
                aDetail.Post();
                break;
            case pfFree:
            case pfDeleted:
                // A missing key or row is no failure, as nothing is left to delete.
                if (!p.ID.isEmpty() && aDetail.Locate(u"F_ID"_s, OleVariant(p.ID)))
                    aDetail.Delete();
                break;
            // pfLoaded ends here, so an untouched button adds nothing to the delta.
            default:
                break;
            }
        } catch (const std::exception& e) {
            // Drops a half-written row, so that the next position starts from browse state.
            if (aDetail.State() != dsBrowse)
                aDetail.Cancel();
            ++failed;
            TKivLogger::Log(SynLogLevel::sllError,
                            u"TouchCardSettingForm.UpdatePositionInfo: "_s + exceptionMessage(e));
        }
    }
    return failed;
}

// Duplicates and positions outside 0 to 23 have no effect. Positions 0 and 2 give 21 zeros
// followed by 101.
QString CardEnableOf(const QList<int>& aPositions)
{
    QString enable;
    for (int pos = PositionCount - 1; pos >= 0; --pos)
        enable += aPositions.contains(pos) ? u'1' : u'0';
    return enable;
}

void WriteCardEnable(TClientDataSet& aCategories, TClientDataSet& aDetail)
{
    // Grouping first needs just one pass over the buttons. A category without any gets an empty
    // list from value() and so 24 zeros.
    QHash<QString, QList<int>> used;
    for (aDetail.First(); !aDetail.Eof(); aDetail.Next())
        used[touchScreenText(aDetail, u"F_CATEGORYID")] << touchScreenInt(aDetail, u"F_POSITION");
    const TBookmark at = aCategories.GetBookmark();
    for (aCategories.First(); !aCategories.Eof(); aCategories.Next()) {
        const QString enable = CardEnableOf(used.value(touchScreenText(aCategories, u"F_ID")));
        // Equal strings are not written again, which keeps unchanged categories out of the delta.
        if (touchScreenText(aCategories, u"F_CARDENABLE") == enable)
            continue;
        aCategories.Edit();
        aCategories.FieldByName(u"F_CARDENABLE")->SetAsString(enable);
        aCategories.Post();
    }
    if (aCategories.BookmarkValid(at))
        aCategories.GotoBookmark(at);
}

QString AppendCategory(TClientDataSet& aCategories, const QString& aName, const QString& aNewID,
                       const QString& aShopID)
{
    int next = 0;
    for (aCategories.First(); !aCategories.Eof(); aCategories.Next()) {
        // Names are compared exactly, case and spaces included. On a match nothing is appended and
        // the cursor stays on that row.
        if (touchScreenText(aCategories, u"F_CATEGORYNAME") == aName)
            return {};
        // One above the highest index, so gaps are not filled: 0, 2 and 3 give 4, an empty set
        // gives 0.
        next = std::max(next, touchScreenInt(aCategories, u"F_INDEX") + 1);
    }
    aCategories.Append();
    aCategories.FieldByName(u"F_ID")->SetAsString(aNewID);
    aCategories.FieldByName(u"F_CATEGORYNAME")->SetAsString(aName);
    aCategories.FieldByName(u"F_SHOPID")->SetAsString(aShopID);
    aCategories.FieldByName(u"F_INDEX")->SetAsInteger(next);
    aCategories.FieldByName(u"F_ADDDATETIME")->SetAsDateTime(Clock::now());
    aCategories.Post();
    return aNewID;
}

void DeleteCurrentCategory(TClientDataSet& aCategories, TClientDataSet& aDetail)
{
    if (aCategories.IsEmpty())
        return;
    const QString id = touchScreenText(aCategories, u"F_ID");
    // Delete leaves the cursor on the following row, so Next is called only for a row that is
    // kept; after a deletion it would skip one.
    for (aDetail.First(); !aDetail.Eof();) {
        if (touchScreenText(aDetail, u"F_CATEGORYID") == id)
            aDetail.Delete();
        else
            aDetail.Next();
    }
    aCategories.Delete();
    // Taken after the deletion, as the renumbering below moves the cursor away from this row.
    const int current = aCategories.RecNo();
    int index = 0;
    for (aCategories.First(); !aCategories.Eof(); aCategories.Next(), ++index) {
        // A null index reads as 0 and would pass for the first number, hence the IsNull check.
        // With 0, 2 and 3 left, the rows become 0, 1 and 2, and just the last two are written.
        if (touchScreenInt(aCategories, u"F_INDEX") == index &&
            !aCategories.FieldByName(u"F_INDEX")->IsNull())
            continue;
        aCategories.Edit();
        aCategories.FieldByName(u"F_INDEX")->SetAsInteger(index);
        aCategories.Post();
    }
    if (current > 0 && current <= aCategories.RecordCount())
        aCategories.SetRecNo(current);
}

void LoadCardData(TCardData& aData)
{
    OleVariant categories, details;
    TTouchSmartRuleClient client;
    // Fetched before the sets are closed, so they keep their old rows if this call throws.
    client.GetAllCardCategoryDetailByShopID(gShopID, categories, details);
    aData.Categories.Close();
    aData.Details.Close();
    aData.Categories.SetData(categories);
    aData.Details.SetData(details);
    aData.Categories.First();
    aData.CustomCodes.Close();
    aData.CustomCodes.SetData(client.GetCustomCodesByShopID(gShopID));
}

QString NewCardID(int aTable)
{
    return TAutoIDRuleClient().GetNewStringIDByShop(aTable, gShopID);
}

bool SaveCardData(TCardData& aData, QString& oMessage)
{
    return TTouchSmartRuleClient().SaveCardData(touchScreenDelta(aData.Categories),
                                                touchScreenDelta(aData.Details), oMessage);
}

bool CreateDefaultCards(TCardData& aData, QString& oMessage)
{
    TTouchSmartRuleClient client;
    TClientDataSet categories, details;
    categories.SetData(client.GetCardCategoryByShopID(QString()));
    details.SetData(client.GetCardDetail(QString()));
    for (categories.First(); !categories.Eof(); categories.Next()) {
        const QString id =
            AppendCategory(aData.Categories, touchScreenText(categories, u"F_CATEGORYNAME"),
                           NewCardID(CardCategoryTable), gShopID);
        // A default category whose name the shop already has is skipped together with its buttons.
        if (id.isEmpty())
            continue;
        TCardDesigner added;
        added.CategoryID = id;
        // Runs after CategoryID is set, so each position carries the new key; the default's own
        // key just picks the buttons to copy.
        added.ClearAll();
        const QString from = touchScreenText(categories, u"F_ID");
        for (details.First(); !details.Eof(); details.Next()) {
            const int pos = touchScreenInt(details, u"F_POSITION");
            if (touchScreenText(details, u"F_CATEGORYID") != from || pos < 0 ||
                pos >= PositionCount)
                continue;
            TPositionInfo& p = added.PositionInfos[size_t(pos)];
            p.Name = touchScreenText(details, u"F_NAME");
            p.Code = touchScreenInt(details, u"F_CODE");
            p.Remark = touchScreenText(details, u"F_REMARK");
            // With the ID left empty, pfAdded makes ApplyPositions append the button under a key
            // of its own.
            p.Flag = pfAdded;
        }
        ApplyPositions(
            added, aData.Details, [] { return NewCardID(CardDetailTable); }, gShopID);
    }
    WriteCardEnable(aData.Categories, aData.Details);
    return SaveCardData(aData, oMessage);
}

bool UploadCards(QString& oMessage)
{
    return TTouchSmartRuleClient().UploadCardDataToRemote(gShopID, oMessage);
}

bool DownloadCards(QString& oMessage)
{
    return TTouchSmartRuleClient().DownloadCardDataToLocal(gShopID, oMessage);
}

void LoadCustomCodes(TClientDataSet& aCodes)
{
    aCodes.Close();
    aCodes.SetData(TTouchSmartRuleClient().GetCustomCodesByShopID(gShopID));
}

bool SaveCustomCodes(TClientDataSet& aCodes, QString& oMessage)
{
    return TTouchSmartRuleClient().SaveCustomCodeData(touchScreenDelta(aCodes), oMessage);
}

bool AppendDefaultCodes(TClientDataSet& aCodes, QString& oMessage)
{
    oMessage.clear();
    // A closed set or one that already has codes is left as it is, and that counts as success.
    if (!aCodes.Active() || !aCodes.IsEmpty())
        return true;
    TClientDataSet defaults;
    defaults.SetData(TTouchSmartRuleClient().GetCustomCodesByShopID(QString()));
    if (defaults.IsEmpty())
        return true;
    for (defaults.First(); !defaults.Eof(); defaults.Next()) {
        aCodes.Append();
        // Code and remark are copied, while key and shop are set anew, so the new rows do not
        // share keys with the defaults.
        aCodes.FieldByName(u"F_ID")->SetAsString(NewCardID(CustomCodeTable));
        aCodes.FieldByName(u"F_CODE")->SetAsInteger(touchScreenInt(defaults, u"F_CODE"));
        aCodes.FieldByName(u"F_REMARK")->SetAsString(touchScreenText(defaults, u"F_REMARK"));
        aCodes.FieldByName(u"F_SHOPID")->SetAsString(gShopID);
        aCodes.Post();
    }
    return SaveCustomCodes(aCodes, oMessage);
}

bool UploadCustomCodes(QString& oMessage)
{
    return TTouchSmartRuleClient().UploadCustomCodeDataToRemote(gShopID, oMessage);
}

bool DownloadCustomCodes(QString& oMessage)
{
    return TTouchSmartRuleClient().DownloadCustomCodeDataToLocal(gShopID, oMessage);
}

OleVariant LoadQrCodes()
{
    return TTouchSmartRuleClient().GetQrCode(gShopID);
}

bool SaveQrCodes(TClientDataSet& aRows, QString& oMessage)
{
    return TTouchSmartRuleClient().SaveQrCode(touchScreenDelta(aRows), oMessage);
}

OleVariant LoadQrRooms()
{
    return TRoomRuleClient().GetVByShopID(gShopID);
}

OleVariant LoadQrDevices()
{
    return TSmartListRuleClient().GetAll(gShopID);
}

} // namespace TouchScreen
