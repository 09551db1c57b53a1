#pragma once

#include "QrCodeTemplate.h"

#include "dataset/ClientDataSet.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

// The 24-button screens of the room terminals, per card category, and the shop's own screen
// codes: the designer's positions, the rows they become, and the server calls of the two
// windows "Q7卡类设置" and "自定义界面码".
namespace TouchScreen {

inline constexpr int PositionCount = 24;

// What became of one position since it was drawn.
enum TPositionFlag
{
    pfFree = 0,
    pfAdded = 1,
    pfChanged = 2,
    pfDeleted = 3,
    pfLoaded = 4,
};

struct TPositionInfo
{
    QString ID; // the button row's key, empty for a new one
    QString Name;
    int Code = 0;
    int Position = 0;
    QString CategoryID;
    int Flag = pfFree;
    QString Remark;
};
using TArrPositonInfos = std::array<TPositionInfo, PositionCount>;

// The fixed screen codes 0-9: the menu item ("1-进入茶水界面") and the remark stored with the
// button ("进入茶水界面"); any other code is the shop's own: "自定义".
inline constexpr int FixedCodeCount = 10;
QString CodeMenuText(int aCode);
QString CodeRemark(int aCode);

// The positions of the designer over one category. Changes stay here until they are applied.
class TCardDesigner
{
public:
    TCardDesigner();

    TArrPositonInfos PositionInfos;
    QString CategoryID;

    void ClearAll();
    void ClearData(int aIndex);
    const TPositionInfo& GetInfo(int aPos) const { return PositionInfos.at(size_t(aPos)); }
    void PutInfo(int aPos, const TPositionInfo& aInfo) { PositionInfos.at(size_t(aPos)) = aInfo; }
    // A position that shows a button (neither free nor deleted).
    bool Used(int aPos) const;

    // The category's buttons from the button rows, each as loaded.
    void Draw(TClientDataSet& aDetail, const QString& aCategoryID);
    // "该位置尚未定义，是否添加?" answered Yes.
    void MarkAdded(int aPos);
    // The in-place edit left with a text: the new name; the screen code stays as it was.
    void Rename(int aPos, const QString& aName);
    void SetCode(int aPos, int aCode);
    void MarkDeleted(int aPos);

private:
    void touched(TPositionInfo& aInfo);
};

// Applies the designer to the button rows (appends, writes, deletes). aNewID gives the key of
// a new row. A position that cannot be applied is logged and the others go on; answers the
// positions that failed.
int ApplyPositions(const TCardDesigner& aDesigner, TClientDataSet& aDetail,
                   const std::function<QString()>& aNewID, const QString& aShopID);

// "1" for a used position, from 23 down to 0: the first character is position 23.
QString CardEnableOf(const QList<int>& aPositions);
// Writes F_CARDENABLE of every category from its button rows.
void WriteCardEnable(TClientDataSet& aCategories, TClientDataSet& aDetail);

// Appends a category of that name: the new key, or empty when one of that name exists.
QString AppendCategory(TClientDataSet& aCategories, const QString& aName, const QString& aNewID,
                       const QString& aShopID);
// Deletes the current category and its buttons and numbers the others 0, 1, 2 … again.
void DeleteCurrentCategory(TClientDataSet& aCategories, TClientDataSet& aDetail);

// The server's side of the windows, for the station's shop.
struct TCardData
{
    TClientDataSet Categories;
    TClientDataSet Details;
    TClientDataSet CustomCodes;
};
void LoadCardData(TCardData& aData);
QString NewCardID(int aTable);
// The deltas sent; false with the server's message.
bool SaveCardData(TCardData& aData, QString& oMessage);
// The first use of a shop: the default categories with their buttons, saved.
bool CreateDefaultCards(TCardData& aData, QString& oMessage);
bool UploadCards(QString& oMessage);
bool DownloadCards(QString& oMessage);

void LoadCustomCodes(TClientDataSet& aCodes);
bool SaveCustomCodes(TClientDataSet& aCodes, QString& oMessage);
// Only for an open and empty set: the default codes under new keys, saved.
bool AppendDefaultCodes(TClientDataSet& aCodes, QString& oMessage);
bool UploadCustomCodes(QString& oMessage);
bool DownloadCustomCodes(QString& oMessage);

// ---- the terminals' room QR codes ----

OleVariant LoadQrCodes();
bool SaveQrCodes(TClientDataSet& aRows, QString& oMessage);
OleVariant LoadQrRooms();
OleVariant LoadQrDevices();

// The table numbers of the keys.
inline constexpr int CustomCodeTable = 151;
inline constexpr int CardCategoryTable = 157;
inline constexpr int CardDetailTable = 158;

} // namespace TouchScreen
