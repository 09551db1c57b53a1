/*
 * Holds the data side of editing one worker and moves worker photos between disk and server. Load
 * or New must run first: each refills the worker and contact sets and resets the archive number,
 * stored number and card type that later comparisons rely on. Save then posts the row, checks it,
 * derives the rights and trait values, sends the deltas, and merges the change logs only once the
 * server has accepted. The photo functions keep no state of their own: Import makes a local copy
 * with a thumbnail, Upload stores both in the image row, and Fetch writes the stored photo to a
 * file.
 */
#include "WorkerEditLogic.h"

#include "AppInfo.h"
#include "BatchDisposeRule.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "KivLunar.h"
#include "NewRowIds.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "journal/KivLog.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/BatchDisposeOptionRuleClient.h"
#include "proxies/WorkerImageRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

using namespace Qt::StringLiterals;

namespace worker_edit_logic {

// Trims, so padded column values compare equal to typed ones and a value of blanks counts as
// empty.
QString text(TClientDataSet& d, QStringView field)
{
    return d.FieldByName(field)->AsString().trimmed();
}

} // namespace worker_edit_logic

namespace E = worker_edit_logic;

// The number and card type are kept apart from the row because the row changes while it is edited;
// Save needs the old number for the card check and the renumbering log. An archive number without
// a row leaves both empty.
void TWorkerEditLogic::Load(const QString& aArchivesID)
{
    m_canChangeID = true;
    m_contactKey = -10000;
    TWorkerRuleClient client;
    cdsWorker.SetData(client.GetRemoteByID(aArchivesID));
    cdsContact.SetData(client.GetContactPersonByWorkerID(aArchivesID));
    m_archives = aArchivesID;
    m_storedNumber = cdsWorker.IsEmpty() ? QString() : E::text(cdsWorker, u"F_ID");
    m_storedCardType = cdsWorker.IsEmpty() ? QString() : E::text(cdsWorker, u"F_CARDTYPE");
}

// Returns the message to show, or an empty string when the number is free. The shared list gives
// the archive number, then the server row confirms it, so a list entry whose worker has no row
// does not block the number. A loaded worker's own number is not reported.
QString TWorkerEditLogic::NumberInUse(const QString& aNumber, bool aMayOtherShops) const
{
    const QString number = aNumber.trimmed();
    // Only a number the shared worker list knows can belong to a worker.
    const QString archive = number.isEmpty() ? QString() : GetArchivesIDByWorkerID(number);
    if (archive.isEmpty() || (m_canChangeID && archive == m_archives))
        return {};
    TClientDataSet found;
    found.SetData(TWorkerRuleClient().GetByID(archive));
    if (found.IsEmpty())
        return {};
    const QString shop = E::text(found, u"F_SHOPID");
    if (!aMayOtherShops && shop != gShopID)
        return u"工号："_s + E::text(found, u"F_ID") + u"不是本店职员!"_s;
    return u"该编号已存在，请检查！"_s;
}

QString TWorkerEditLogic::ZodiacOfLunarYear(int aLunarYear)
{
    // The animals stand in cycle order, starting with the rat for lunar year 4. 2024 gives 2020 %
    // 12 = 4, the dragon. The second modulo keeps years before 4 in range: year 1 gives -3, then
    // 9, the rooster.
    static const QString animals = u"鼠牛虎兔龙蛇马羊猴鸡狗猪"_s;
    return QString(animals.at(((aLunarYear - 4) % 12 + 12) % 12));
}

// The lunar year decides, not the calendar year, so a January birthday can belong to the animal of
// the year before. An invalid date or a failed conversion gives an empty string.
QString TWorkerEditLogic::ZodiacOfDate(const QDate& aDate)
{
    int year = 0, month = 0, day = 0;
    if (!aDate.isValid() || !GetLunarDate(TDateTime::fromDate(aDate), year, month, day))
        return {};
    return ZodiacOfLunarYear(year);
}

// Prepares one posted, unsaved row with its defaults. Sex, shop and headship repeat those of the
// last new worker saved through this object, which is why those three members are not cleared
// here.
void TWorkerEditLogic::New()
{
    m_canChangeID = false;
    m_contactKey = -10000;
    m_archives.clear();
    m_storedNumber.clear();
    m_storedCardType.clear();
    TWorkerRuleClient client;
    // Asking with an empty number still matters: the answer brings the columns that Append and the
    // field assignments below need.
    cdsWorker.SetData(client.GetRemoteByID(QString()));
    cdsContact.SetData(client.GetContactPersonByWorkerID(QString()));
    cdsWorker.Append();
    auto set = [this](QStringView f, const OleVariant& v) {
        cdsWorker.FieldByName(f)->SetValue(v);
    };
    set(u"F_SEX", OleVariant(m_lastSex.isEmpty() ? u"男"_s : m_lastSex));
    set(u"F_SHOPID", OleVariant(m_lastShop.isEmpty() ? gShopID : m_lastShop));
    if (!m_lastHeadship.isEmpty())
        set(u"F_HEADSHIPID", OleVariant(m_lastHeadship));
    set(u"F_STATE", OleVariant(u"正常"_s));
    set(u"F_JOINDATE", OleVariant(TDateTime::fromDate(Clock::currentDate())));
    set(u"F_HEADSHIPTRAIT", OleVariant(0));
    cdsWorker.FieldByName(u"F_DEDUCTQUOTIETY")->SetAsCurrency(Currency(100));
    cdsWorker.FieldByName(u"F_NAMEDEDUCTQUOTIETY")->SetAsCurrency(Currency(100));
    set(u"F_DEDUCTQUOTIETYTYPE", OleVariant(u"%"_s));
    set(u"F_NAMEDEDUCTQUOTIETYTYPE", OleVariant(u"%"_s));
    set(u"F_ISDEDUCTENABLE", OleVariant(1));
    cdsWorker.FieldByName(u"F_SALARY")->SetAsCurrency(Currency(0));
    for (QStringView f : {u"F_INDEX", u"F_INDEXTYPE", u"F_ATTID", u"F_ISRECOMMEND", u"F_STATURE",
                          u"F_ISARCHIVES", u"F_ISCONTRACT", u"F_ISMARRY"})
        if (cdsWorker.FindField(f))
            set(f, OleVariant(0));
    // Posting leaves the row in the change log as an insert, so a later Save sends it whole,
    // defaults included.
    cdsWorker.Post();
}

void TWorkerEditLogic::AddContact()
{
    cdsContact.Append();
    // Temporary keys count upwards from -10000 (-10000, -9999, ...), so added rows differ from
    // each other until Save passes them to FillNewAutoIDs. The worker number set next is likewise
    // a placeholder that Save replaces.
    cdsContact.FieldByName(u"F_AutoID")->SetAsInteger(m_contactKey++);
    cdsContact.FieldByName(u"F_WorkerID")->SetAsString(u"WorkerID"_s);
    cdsContact.Post();
}

// Lists position and name of each right of a card type. Types other than 1, 2, 3 and 5 have none,
// and a rights table that is not open gives the same empty list.
QList<std::pair<int, QString>> TWorkerEditLogic::CardRights(int aCardType)
{
    QList<std::pair<int, QString>> out;
    if (aCardType != 1 && aCardType != 2 && aCardType != 3 && aCardType != 5)
        return out;
    TClientDataSet* rights = CdsDSSM ? CdsDSSM->cdsWorkerPopedom : nullptr;
    if (!rights || !rights->Active())
        return out;
    TClientDataSet all;
    // The clone has its own cursor, so walking it does not move the current row of the shared
    // table.
    all.CloneCursor(rights, true);
    for (all.First(); !all.Eof(); all.Next())
        if (all.FieldByName(u"F_TYPE")->AsInteger() == aCardType)
            out.append(
                {all.FieldByName(u"F_VALUE")->AsInteger(), all.FieldByName(u"F_NAME")->AsString()});
    return out;
}

// Encodes the rights by position, counted from 1: '6' granted, '5' not. With rights at 1, 2 and 4
// and {2, 7} granted, the length is 4 and the result "5655": 7 is ignored as no right of this
// type, and the gap at 3 stays '5'. No rights at all give an empty string.
QString TWorkerEditLogic::RightsString(int aCardType, const QSet<int>& aGranted)
{
    const QList<std::pair<int, QString>> rights = CardRights(aCardType);
    // A right placed beyond the count of its card type's rights still gets its character.
    qsizetype length = rights.size();
    for (const auto& [position, name] : rights)
        length = std::max<qsizetype>(length, position);
    QString out(length, u'5');
    for (const auto& [position, name] : rights)
        if (position >= 1 && aGranted.contains(position))
            out[position - 1] = u'6';
    return out;
}

// Returns the first refusal found, or nothing when the row may be saved. The refusal carries the
// field at fault, so the caller can lead the user to it. The row must already be posted, since the
// values are read from it.
std::optional<TWorkerEditLogic::Refusal> TWorkerEditLogic::check(const Choices& aChoices,
                                                                 const TAsk& aAsk)
{
    const QString number = E::text(cdsWorker, u"F_ID");
    if (number.isEmpty())
        return Refusal{u"员工工号不能为空！"_s, u"F_ID"_s};
    if (number.contains(u'\\') || number.contains(u'\''))
        return Refusal{u"非法字符！"_s, u"F_ID"_s};
    // A number another worker has.
    const QString other = GetArchivesIDByWorkerID(number);
    // For a new worker m_archives is empty, so any holder of the number counts as another worker.
    if (!other.isEmpty() && other != m_archives) {
        TClientDataSet found;
        found.SetData(TWorkerRuleClient().GetByID(other));
        if (!found.IsEmpty()) {
            if (!aChoices.mayOtherShops && E::text(found, u"F_SHOPID") != gShopID)
                return Refusal{u"工号："_s + number + u"不是本店职员!"_s, u"F_ID"_s};
            return Refusal{u"该编号已存在，请检查！"_s, u"F_ID"_s};
        }
    }
    const QString card = E::text(cdsWorker, u"F_CARDID");
    if (!card.isEmpty()) {
        TClientDataSet* tags = CdsDSSM ? CdsDSSM->cdsHandBrand : nullptr;
        if (tags && tags->Active()) {
            TClientDataSet all;
            // A card may not serve a hand tag and a worker at once; a tag table that is not open
            // skips this comparison.
            all.CloneCursor(tags, true);
            for (all.First(); !all.Eof(); all.Next())
                if (all.FieldByName(u"F_CARDID")->AsString().trimmed() == card)
                    return Refusal{u"卡号:"_s + card + u"已经被手牌占用！"_s, u"F_CARDID"_s};
        }
        QString holder;
        // The stored number is passed, not the one in the row, because the server still knows the
        // worker by the old number if it was just changed.
        if (TWorkerRuleClient().CheckCardIdIsUsed(m_storedNumber, card, holder))
            return Refusal{u"卡号:"_s + card + u"已经被"_s + holder + u"号员工使用！"_s,
                           u"F_CARDID"_s};
    }
    if (gShopWorkerQueueParameter.IsUseATT) {
        TField* att = cdsWorker.FieldByName(u"F_ATTID");
        if (att->IsNull() || att->AsString().trimmed().isEmpty()) {
            // Answering no gives a refusal with an empty message: the question has already been
            // put, so only the field remains to be reported. Answering yes stores the attendance
            // number as null.
            if (!aAsk(u"考勤号是有误！是否继续？"_s))
                return Refusal{QString(), u"F_ATTID"_s};
            cdsWorker.Edit();
            att->Clear();
            cdsWorker.Post();
        } else if (att->OldValue().isNull() || att->AsInteger() != att->OldValue().toInt() ||
                   IsNew()) {
            const QString shop = E::text(cdsWorker, u"F_SHOPID");
            TClientDataSet same;
            same.SetData(TWorkerRuleClient().GetWorkerByAttId(att->AsInteger(), shop));
            // The lookup runs only for a new worker or a changed attendance number, and covers one
            // shop. A row with this worker's own archive number is no clash; without an archive
            // number yet, every row found is one.
            for (same.First(); !same.Eof(); same.Next())
                if (E::text(same, u"F_ARCHIVESID") != m_archives || m_archives.isEmpty())
                    return Refusal{u"【店号:"_s + shop + u"】内的【考勤号:"_s + att->AsString() +
                                       u"】已经存在！"_s + u"\r"_s + u"请重新输入"_s,
                                   u"F_ATTID"_s};
        }
    }
    return std::nullopt;
}

// False comes with the reason in oRefusal; oServerRefused tells a rejection by the server from one
// by the checks here. After a server refusal the change log stays unmerged, so a corrected row can
// be saved again.
bool TWorkerEditLogic::Save(const Choices& aChoices, const TAsk& aAsk, Refusal& oRefusal,
                            bool& oServerRefused)
{
    oServerRefused = false;
    oRefusal = {};
    // Posts an edit still open, so the checks and the delta see the latest values.
    cdsWorker.CheckBrowseMode();
    if (std::optional<Refusal> r = check(aChoices, aAsk)) {
        oRefusal = *r;
        return false;
    }
    cdsWorker.Edit();
    // Runs after the checks, so a refused row uses up no archive number. If the server refuses
    // later, the number stays in the row and the next attempt reuses it.
    if (E::text(cdsWorker, u"F_ARCHIVESID").isEmpty())
        cdsWorker.FieldByName(u"F_ARCHIVESID")
            ->SetAsString(TAutoIDRuleClient().GetNewArchivesId(E::text(cdsWorker, u"F_SHOPID")));
    // A worker who has left gives up the card. Null is stored rather than an empty string.
    if (E::text(cdsWorker, u"F_CARDID").isEmpty() || E::text(cdsWorker, u"F_STATE") == u"离职")
        cdsWorker.FieldByName(u"F_CARDID")->Clear();
    const int cardType = cdsWorker.FieldByName(u"F_CARDTYPE")->AsInteger();
    const QString rights = RightsString(cardType, aChoices.grantedRights);
    if (rights.isEmpty())
        cdsWorker.FieldByName(u"F_POPEDOMVALUE")->Clear();
    else
        cdsWorker.FieldByName(u"F_POPEDOMVALUE")->SetAsString(rights);
    // The flag (the names) and the trait (the bits) are both written from the ticks, so they
    // always agree: no tick clears both, the queue off clears both.
    int bits = 0;
    if (gShopWorkerQueueParameter.IsUseWorkerQueue)
        for (int i : aChoices.tickedTraitBits)
            if (i >= 0 && i < 31)
                bits |= 1 << i;
    if (bits != 0)
        cdsWorker.FieldByName(u"F_HEADSHIPFLAG")
            ->SetAsString(aChoices.tickedTraits.join(QString()));
    else
        cdsWorker.FieldByName(u"F_HEADSHIPFLAG")->Clear();
    cdsWorker.FieldByName(u"F_HEADSHIPTRAIT")->SetAsInteger(bits);
    cdsWorker.Post();

    OleVariant contacts;
    // Contacts are sent only for a worker already stored; otherwise the variant stays empty.
    if (!IsNew() && cdsContact.Active() && cdsContact.ChangeCount() > 0) {
        const QString number = E::text(cdsWorker, u"F_ID");
        for (cdsContact.First(); !cdsContact.Eof(); cdsContact.Next())
            if (cdsContact.UpdateStatus() == usInserted) {
                cdsContact.Edit();
                cdsContact.FieldByName(u"F_WorkerID")->SetAsString(number);
                cdsContact.Post();
            }
        // Must come before Delta, which captures the rows as they are at that moment.
        FillNewAutoIDs(cdsContact, T_ContactPerson, 1);
        contacts = cdsContact.Delta();
    }
    const OleVariant worker = cdsWorker.ChangeCount() > 0 ? cdsWorker.Delta() : OleVariant();
    int errors = 0;
    QString message;
    TWorkerRuleClient().Save(worker, contacts, errors, message);
    // A positive count and -1 both mean refusal. Returning here leaves m_archives and
    // m_storedNumber as they were.
    if (errors > 0 || errors == -1) {
        oServerRefused = true;
        oRefusal = {message, QString()};
        return false;
    }
    const QString number = E::text(cdsWorker, u"F_ID");
    m_archives = E::text(cdsWorker, u"F_ARCHIVESID");
    // Logs a renumbering with both numbers, so m_storedNumber may be overwritten only after this
    // block.
    if (!IsNew() && gSystemParameter.IsDataUpLoad && number != m_storedNumber) {
        TKivLog::Start();
        TKivLog::CreateDataUploadLog(u"T_WORKER"_s, number, u"修改员工"_s,
                                     u"原工号:"_s + m_storedNumber + u" -> 更改后工号:"_s + number);
        TKivLog::Commit();
    }
    // Makes the saved values the new baseline: ChangeCount returns to zero, and OldValue in the
    // attendance check refers to what the server now holds.
    cdsWorker.MergeChangeLog();
    cdsContact.MergeChangeLog();
    if (IsNew()) {
        m_lastSex = E::text(cdsWorker, u"F_SEX");
        m_lastShop = E::text(cdsWorker, u"F_SHOPID");
        m_lastHeadship = E::text(cdsWorker, u"F_HEADSHIPID");
    }
    m_storedNumber = number;
    return true;
}

OleVariant NeedAttendanceWorkers(const QString& aShopID)
{
    return TWorkerRuleClient().GetNeedAttendanceDataByShopID(aShopID);
}

OleVariant DisposeOptions(const QString& aShopID)
{
    return TBatchDisposeOptionRuleClient().GetByShopID(u'\'' + aShopID + u'\'');
}

namespace worker_photo {

// The thumbnail's name: the picture's full name in lower case with "_kiv" before the first
// of the endings found in it (in this order), else before an added ".jpg".
QString thumbnailName(const QString& aSource)
{
    // "Photo.JPG" gives "photo_kiv.jpg" and "x.tif" gives "x.tif_kiv.jpg". The search goes by the
    // order of the list, not by place in the name, so "a.bmp.jpg" becomes "a.bmp_kiv.jpg".
    QString name = QFileInfo(aSource).fileName().toLower();
    for (const QString& ending : {u".jpg"_s, u".jpeg"_s, u".bmp"_s, u".gif"_s, u".png"_s}) {
        const qsizetype at = name.indexOf(ending);
        if (at >= 0)
            return name.insert(at, u"_kiv"_s);
    }
    return name + u"_kiv.jpg"_s;
}

// Empty means unreadable, over the size limit or truly empty; callers treat the three alike. A
// file of exactly the limit is still read.
QByteArray fileBytes(const QString& aFile)
{
    QFile f(aFile);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.size() > WorkerPhoto::kMaxBytes ? QByteArray() : f.readAll();
}

} // namespace worker_photo

// Size and readability are settled before anything is written. The caller must look at ok and not
// at the message alone, since a picture that gets no thumbnail is imported with ok true and a
// message.
WorkerPhoto::TImported WorkerPhoto::Import(const QString& aSource, const QString& aTarget,
                                           int aThumbWidth, int aThumbHeight)
{
    TImported out;
    const QString notSupported = u"图片格式不被支持！请重新选择！"_s;
    const QFileInfo source(aSource);
    if (!source.isFile() || source.size() > kMaxBytes) {
        out.message = source.isFile() ? u"图片文件不能大于20M，请重新选择！"_s : notSupported;
        return out;
    }
    QImageReader reader(aSource);
    // Goes by the file's content, so a PNG named ".jpg" is still read. The format has to be asked
    // before read(), because QImageReader reports none once the image has been consumed.
    reader.setDecideFormatFromContent(true);
    const QByteArray kind = reader.format().toLower();
    const QImage picture = reader.read();
    if (picture.isNull()) {
        out.message = notSupported;
        return out;
    }
    // The thumbnail and the copy both go into this folder, so it must exist before either is
    // written.
    QDir().mkpath(QFileInfo(aTarget).absolutePath());
    const bool thumbable =
        kind == "jpeg" || kind == "jpg" || kind == "png" || kind == "bmp" || kind == "gif";
    // A readable picture of another format is still copied; the source itself then stands in as
    // its thumbnail.
    if (!thumbable) {
        out.message = notSupported;
        out.thumbnail = aSource;
    } else if (picture.width() > 0 && picture.height() > 0 && aThumbWidth > 0 && aThumbHeight > 0) {
        const QString thumb =
            QFileInfo(aTarget).absoluteDir().filePath(worker_photo::thumbnailName(aSource));
        // RGB888 drops transparency, which JPEG cannot hold. The aspect ratio is ignored, so the
        // result has exactly the requested size: 400x600 asked as 100x100 is squeezed.
        const QImage small =
            picture.convertToFormat(QImage::Format_RGB888)
                .scaled(aThumbWidth, aThumbHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The format is given explicitly because the name may end in ".png" or ".bmp". A failed
        // save leaves the thumbnail empty without stopping the import.
        if (small.save(thumb, "JPG"))
            out.thumbnail = thumb;
    }
    // QFile::copy does not overwrite, so the old target is removed first. The path comparison
    // keeps that removal from deleting the source when both are the same file.
    if (QFileInfo(aTarget).absoluteFilePath() != source.absoluteFilePath()) {
        QFile::remove(aTarget);
        if (!QFile::copy(aSource, aTarget)) {
            out.message = u"照片复制失败: "_s + aTarget;
            return out;
        }
    }
    out.ok = true;
    return out;
}

// Reads the photo before contacting the server; if that yields nothing, oMessage holds the file's
// path. An existing image row for the key is edited, otherwise one is added.
bool WorkerPhoto::Upload(const QString& aKey, const QString& aPhoto, const QString& aThumbnail,
                         QString& oMessage)
{
    const QByteArray image = worker_photo::fileBytes(aPhoto);
    if (image.isEmpty()) {
        oMessage = aPhoto;
        return false;
    }
    TWorkerImageRuleClient images;
    TClientDataSet photo;
    photo.SetData(images.GetByWorkerID(aKey));
    if (photo.IsEmpty()) {
        photo.Append();
        photo.FieldByName(u"F_WORKERID")->SetAsString(aKey);
    } else {
        photo.Edit();
    }
    photo.FieldByName(u"F_IMAGE")->SetAsBytes(image);
    // The thumbnail is optional: without a readable one its column is not written and the photo is
    // still sent.
    if (!aThumbnail.isEmpty())
        if (const QByteArray small = worker_photo::fileBytes(aThumbnail); !small.isEmpty())
            photo.FieldByName(u"F_BREVIARYIMAGE")->SetAsBytes(small);
    photo.Post();
    int errors = 0;
    oMessage.clear();
    if (photo.ChangeCount() > 0)
        images.Save(photo.Delta(), errors, oMessage);
    return errors == 0;
}

// False when there is no row, no image, or the file cannot be written in full. Opening for writing
// truncates the file, so it happens only once image bytes are at hand, and a worker without a
// photo leaves an existing file untouched.
bool WorkerPhoto::Fetch(const QString& aArchivesID, const QString& aPhoto)
{
    TWorkerImageRuleClient images;
    TClientDataSet photo;
    photo.SetData(images.GetByWorkerID(aArchivesID));
    if (photo.IsEmpty() || photo.FieldByName(u"F_IMAGE")->IsNull())
        return false;
    const QByteArray image = photo.FieldByName(u"F_IMAGE")->AsBytes();
    if (image.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(aPhoto).absolutePath());
    QFile f(aPhoto);
    return f.open(QIODevice::WriteOnly) && f.write(image) == image.size();
}
