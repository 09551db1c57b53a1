#pragma once

#include "dataset/ClientDataSet.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// "电子文件柜": the documents of the shops kept whole on the server. Rows are added, imported,
// changed and deleted in the grid and sent together; new rows carry placeholder keys until
// the save gives them server keys, all in one block.
class TFileEditLogic
{
public:
    TFileEditLogic();

    static constexpr int kFirstPlaceholder = -999;
    static constexpr int kFileTable = 61;

    TClientDataSet cdsFile{QStringLiteral("cdsFile")};
    TClientDataSet cdsShop{QStringLiteral("cdsShop")};

    // The period as the server takes it: the start date, "1900-01-01" when open; the end
    // (or now when open) plus 24 hours, so that files of the end date are listed.
    static QString StartText(const std::optional<QDate>& aStart);
    static QString EndText(const std::optional<QDate>& aEnd, const QDateTime& aNow);
    // A file over the limit (bytes div 1024 above aLimitKb); no limit when it is not positive.
    static bool TooLarge(qint64 aBytes, int aLimitKb);
    // The name a stored file name proposes to the save dialog: its base name only.
    static QString ProposedName(const QString& aStoredName);

    void LoadShops();
    // "刷新(&F)": the files of the period and the quoted shops.
    void Load(const QString& aStart, const QString& aEnd, const QString& aShops);
    // "新增文件(&A)": a new row, its placeholder key, now, the user and the station's shop.
    void AddRow(const QDateTime& aNow, const QString& aUser, const QString& aShop);
    // Whether the current row was added since the last save.
    bool CurrentIsNew() const;
    // "导入文件(&I)": the file's bytes and base name into the current row; the refusal's text
    // when it is too large or cannot be read (the row keeps what it had), else empty.
    QString Import(const QString& aPath, int aLimitKb);
    // "删除文件(&D)": the current row, sent with the next save.
    void DeleteCurrent();
    bool HasChanges();
    // "保存文件(&S)": keys for the new rows in one block, the change stamp on the changed
    // ones, and one save; empty when saved, else the server's message (everything stays
    // pending).
    QString Save(const QDateTime& aNow, const QString& aUser);
    // "导出文件(&E)": the current row's contents written to aPath; the failure's text or empty.
    QString Export(const QString& aPath);

private:
    int m_placeholder = kFirstPlaceholder;
};
