#pragma once

#include "dataset/ClientDataSet.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// One worker as the edit window enters or changes him: the record and his contact persons,
// the checks before a save and the save itself in one call.
class TWorkerEditLogic
{
public:
    // A stored worker by archive number, with his contact persons.
    void Load(const QString& aArchivesID);
    // A new worker with the defaults: sex, shop and headship of the last one saved, when set.
    void New();
    bool IsNew() const { return !m_canChangeID; }

    // Whether a check failed: its text, and the field the user should correct.
    struct Refusal
    {
        QString message;
        QString field; // "F_ID", "F_CARDID" or "F_ATTID"
    };
    // aAsk answers a Yes/No question (true is Yes).
    using TAsk = std::function<bool(const QString& aQuestion)>;
    struct Choices
    {
        QSet<int> grantedRights;    // positions ticked in the card-rights box
        QStringList tickedTraits;   // trait names ticked, in the list's order
        QList<int> tickedTraitBits; // their positions in the trait list
        bool mayOtherShops = false; // right 155
    };
    // The checks in their order, then the save. False with the refusal or the server's text
    // (oServerRefused) in oRefusal.message.
    bool Save(const Choices& aChoices, const TAsk& aAsk, Refusal& oRefusal, bool& oServerRefused);
    // The number the worker had when loaded (empty for a new worker).
    QString StoredNumber() const { return m_storedNumber; }
    // The archive number after the last save.
    QString ArchivesID() const { return m_archives; }

    // The rights of a card type (F_VALUE positions with their names), for the rights box.
    static QList<std::pair<int, QString>> CardRights(int aCardType);
    // The rights string of a card type with the ticked positions granted; empty for a card
    // type that has no rights.
    static QString RightsString(int aCardType, const QSet<int>& aGranted);

    // Appends a contact with a temporary key.
    void AddContact();

    // Leaving the worker number: the refusal of a number another worker has ("工号：" +
    // number + "不是本店职员!" for another shop's worker without right 155, else
    // "该编号已存在，请检查！"); empty when no worker has it or it is the edited worker's own.
    QString NumberInUse(const QString& aNumber, bool aMayOtherShops) const;

    // The zodiac animal of a lunar year; of a date by its lunar year (empty outside the
    // lunar tables).
    static QString ZodiacOfLunarYear(int aLunarYear);
    static QString ZodiacOfDate(const QDate& aDate);

    TClientDataSet cdsWorker;
    TClientDataSet cdsContact;

private:
    std::optional<Refusal> check(const Choices& aChoices, const TAsk& aAsk);

    bool m_canChangeID = false;
    QString m_storedNumber;
    QString m_storedCardType;
    QString m_archives;
    int m_contactKey = -10000;
    // The defaults for the next new worker.
    QString m_lastSex, m_lastShop, m_lastHeadship;
};

// A worker's photo: a picture imported from a file, its thumbnail and the server's copy.
namespace WorkerPhoto {

// The largest picture file taken in.
inline constexpr qint64 kMaxBytes = 20ll * 1024 * 1024;

struct TImported
{
    bool ok = false;   // the picture was copied to the photo file
    QString message;   // a refusal, or the warning of a kind that gets no thumbnail
    QString thumbnail; // the thumbnail file (the picture itself for such a kind)
};
// Copies the picture aSource to aTarget (over what is there) and makes its thumbnail of
// aThumbWidth x aThumbHeight beside the target: the picture's name in lower case with "_kiv"
// before its ending. What the file holds decides its kind, never its name: JPEG, PNG, BMP
// and GIF get a thumbnail; another picture is still taken, with the warning
// "图片格式不被支持！请重新选择！" and itself as thumbnail; a file that is no picture, or one
// larger than kMaxBytes, is refused and nothing is copied.
TImported Import(const QString& aSource, const QString& aTarget, int aThumbWidth, int aThumbHeight);
// The photo (and its thumbnail, when given) stored on the server under aKey.
bool Upload(const QString& aKey, const QString& aPhoto, const QString& aThumbnail,
            QString& oMessage);
// The server's photo of the worker written to aPhoto; false when it has none.
bool Fetch(const QString& aArchivesID, const QString& aPhoto);

} // namespace WorkerPhoto

// The shop's workers who keep attendance, whose month schedule may be copied (F_ID, F_NAME,
// F_HEADSHIPID, F_STATE, F_DISPOSEOPTIONID, F_ARCHIVESID).
OleVariant NeedAttendanceWorkers(const QString& aShopID);

// The shop's scheduling options (F_ID, F_SHOPID, F_NAME, F_DISPOSETYPE, F_SCHEDULE, F_REMARK).
OleVariant DisposeOptions(const QString& aShopID);
