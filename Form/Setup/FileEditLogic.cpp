/*
 * Holds the documents and the shops in two client datasets and moves file contents between disk,
 * dataset and server. Load replaces the rows; AddRow, Import and DeleteCurrent change only the
 * local copy, and the changes go to the server with Save. AddRow and Import leave the row open in
 * insert or edit state, and HasChanges posts it before counting. Texts returned by Import, Save
 * and Export are error messages, so an empty one means no error.
 */
#include "FileEditLogic.h"

#include "DateTime.h"
#include "NewRowIds.h"
#include "proxies/FileRuleClient.h"
#include "proxies/ShopRuleClient.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

TFileEditLogic::TFileEditLogic() = default;

QString TFileEditLogic::StartText(const std::optional<QDate>& aStart)
{
    return aStart ? aStart->toString(u"yyyy-MM-dd"_s) : u"1900-01-01"_s;
}

QString TFileEditLogic::EndText(const std::optional<QDate>& aEnd, const QDateTime& aNow)
{
    // Naming the following day covers the whole last day: 2024-02-29 becomes "2024-03-01".
    const QDate end = aEnd ? *aEnd : aNow.date();
    return end.addDays(1).toString(u"yyyy-MM-dd"_s);
}

bool TFileEditLogic::TooLarge(qint64 aBytes, int aLimitKb)
{
    // Integer division drops a started kilobyte: with a limit of 100, 103423 bytes still pass
    // (100) and 103424 do not (101).
    return aLimitKb > 0 && aBytes / 1024 > aLimitKb;
}

QString TFileEditLogic::ProposedName(const QString& aStoredName)
{
    // Whatever folder a stored name carries (either kind of separator), only its last part
    // is offered.
    QString name = aStoredName;
    name.replace(u'\\', u'/');
    // "C:\docs\a.pdf" gives "a.pdf"; a name that ends in a separator gives an empty one.
    name = name.section(u'/', -1).trimmed();
    if (name == u"."_s || name == u".."_s)
        return {};
    return name;
}

void TFileEditLogic::LoadShops()
{
    const OleVariant shops = TShopRuleClient().GetAll(false);
    cdsShop.Close();
    cdsShop.SetData(shops);
    cdsShop.Open();
}

void TFileEditLogic::Load(const QString& aStart, const QString& aEnd, const QString& aShops)
{
    const OleVariant rows = TFileRuleClient().GetFileDataByDate(aStart, aEnd, aShops, QString());
    cdsFile.Close();
    cdsFile.SetData(rows);
    cdsFile.Open();
}

void TFileEditLogic::AddRow(const QDateTime& aNow, const QString& aUser, const QString& aShop)
{
    cdsFile.Append();
    // Counts upwards (-999, -998, ...), so rows added between two saves differ in key.
    cdsFile.FieldByName(u"F_AUTOID"_s)->SetAsInteger(m_placeholder++);
    cdsFile.FieldByName(u"F_DATE"_s)->SetAsDateTime(TDateTime::fromDateTime(aNow));
    cdsFile.FieldByName(u"F_USERID"_s)->SetAsString(aUser);
    if (!aShop.isEmpty())
        cdsFile.FieldByName(u"F_SHOPID"_s)->SetAsString(aShop);
}

bool TFileEditLogic::CurrentIsNew() const
{
    if (!cdsFile.Active() || cdsFile.IsEmpty())
        return false;
    // A row not yet posted shows in the dataset's state, a posted one in its update status, until
    // Save merges the change log.
    return cdsFile.State() == dsInsert || cdsFile.UpdateStatus() == usInserted;
}

QString TFileEditLogic::Import(const QString& aPath, int aLimitKb)
{
    if (!cdsFile.Active() || (cdsFile.IsEmpty() && cdsFile.State() != dsInsert))
        return {};
    QFile file(aPath);
    // Tested before reading, so that an oversized file is not pulled into memory; the bytes read
    // are tested again because the file may have grown meanwhile.
    if (TooLarge(QFileInfo(aPath).size(), aLimitKb))
        return u"文件超过设定大小,请重新选择!"_s;
    if (!file.open(QIODevice::ReadOnly))
        return u"无法读取文件: "_s + file.errorString();
    const QByteArray bytes = file.readAll();
    if (TooLarge(bytes.size(), aLimitKb))
        return u"文件超过设定大小,请重新选择!"_s;
    if (cdsFile.State() == dsBrowse)
        cdsFile.Edit();
    cdsFile.FieldByName(u"F_FILE"_s)->SetAsBytes(bytes);
    cdsFile.FieldByName(u"F_FILENAME"_s)->SetAsString(QFileInfo(aPath).fileName());
    return {};
}

void TFileEditLogic::DeleteCurrent()
{
    if (cdsFile.State() == dsInsert) {
        // An unposted row is dropped by cancelling and leaves nothing to send.
        cdsFile.Cancel();
        return;
    }
    if (cdsFile.Active() && !cdsFile.IsEmpty())
        cdsFile.Delete();
}

bool TFileEditLogic::HasChanges()
{
    // A row still being edited is not in the change log yet and would be missed by the count.
    if (cdsFile.State() == dsEdit || cdsFile.State() == dsInsert)
        cdsFile.Post();
    return cdsFile.Active() && cdsFile.ChangeCount() > 0;
}

QString TFileEditLogic::Save(const QDateTime& aNow, const QString& aUser)
{
    // The stamp on the rows changed since they were read; the server writes who changed them
    // as the acting user whatever is sent.
    for (cdsFile.First(); !cdsFile.Eof(); cdsFile.Next()) {
        if (cdsFile.UpdateStatus() != usModified)
            continue;
        cdsFile.Edit();
        cdsFile.FieldByName(u"F_LASTCHANGEDATE"_s)->SetAsDateTime(TDateTime::fromDateTime(aNow));
        cdsFile.FieldByName(u"F_LASTCHANGEUSERID"_s)->SetAsString(aUser);
        cdsFile.Post();
    }
    // Every placeholder key replaced in one request.
    FillNewAutoIDs(cdsFile, kFileTable, 1);
    int errors = 0;
    QString message;
    TFileRuleClient().Save(cdsFile.Delta(), errors, message);
    if (errors != 0)
        return message.isEmpty() ? u"保存失败"_s : message;
    // Reached only on success: after a failure the change log stays for another attempt. The
    // placeholder count may restart because the new rows have their real keys by now.
    cdsFile.MergeChangeLog();
    m_placeholder = kFirstPlaceholder;
    return {};
}

QString TFileEditLogic::Export(const QString& aPath)
{
    QFile file(aPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return file.errorString();
    const QByteArray bytes = cdsFile.FieldByName(u"F_FILE"_s)->AsBytes();
    if (file.write(bytes) != bytes.size())
        return file.errorString();
    return {};
}
