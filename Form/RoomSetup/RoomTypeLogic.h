#pragma once

#include "dataset/ClientDataSet.h"

#include <QString>

#include <functional>

// One room type and its charge bands as "房间类型编辑" edits them: the type (base information of
// type 4), its bands by the minutes since the bill began, the checks of the bands and the one
// save of both through TRoomRule.SaveRoomType. The window shows what this holds.
class TRoomCostTypeLogic
{
public:
    TClientDataSet Type;
    TClientDataSet Bands;

    // A refusal while a band is typed (a start or end before the other); the row's edit is
    // cancelled after it is shown. Unset: the refusal is dropped.
    std::function<void(const QString&)> Refused;

    TRoomCostTypeLogic();

    // aID empty: a new type whose order index follows the highest of aTypes (when given).
    void Open(const QString& aID, const QString& aShopID, TClientDataSet* aTypes = nullptr);
    QString ID() const { return m_id; }
    bool IsNew() const { return m_id.isEmpty(); }
    bool BandsEnabled() const { return m_bandsEnabled; }

    // The number field left with aNumber on a new type: Known when such a type exists (the
    // editor now edits it), New when the bands may be entered (a blank band appended).
    enum class Number
    {
        Blank,
        New,
        Known
    };
    Number ConfirmNumber(const QString& aNumber);
    // A blank band of this type and shop with the next temporary key, posted so that the grid
    // shows it; it becomes the current band.
    void AppendBand();

    enum class Outcome
    {
        Nothing,
        Refused,
        Failed,
        Saved
    };
    struct TSaved
    {
        Outcome outcome = Outcome::Nothing;
        QString message;
        bool focusNumber = false;
        bool focusName = false;
    };
    // "保存(&S)": the checks, then both changes in one call.
    TSaved Save();
    // After a save, once the list is read again: the edited type again, or the next new type
    // (its order index following the list's).
    void Reopen(TClientDataSet* aTypes);

private:
    void loadType(const QString& aID);
    void hookBands();

    QString m_id;
    QString m_shopID;
    int m_nextKey = -10000;
    bool m_bandsEnabled = false;
    bool m_typing = false;
};

// The type list "房间类型": the types of a shop (base information of type 4) and the bands of
// the station's shop.
class TRoomTypeListLogic
{
public:
    TClientDataSet Types;
    TClientDataSet Bands;

    void Load(const QString& aShopID, const QString& aStationShopID);
    // Deletes the type of aID; the server's refusal ("有错误产生，请检查！" + its text), empty
    // when it went. The bands are the server's to keep or drop.
    QString Delete(const QString& aID);
};
