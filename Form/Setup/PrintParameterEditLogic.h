#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class TReport;

// The receipts the station prints itself and the paper presets of their templates. The active
// template of a kind is "Report/" + base name + ".frf"; a preset adds the paper's suffix
// ("Report/CheckOut76.frf").
namespace ReceiptTemplates {

struct TKind
{
    QString caption;
    QString baseName;
    bool addressAndPhone = false; // "地址" and "电话" are edited
    bool customText = false;      // "自定义信息" is edited
};

enum class TPrinterOfKind
{
    CheckOut,
    Supplement,
    ViewCard
};

const QList<TKind>& Kinds();
QStringList PaperCaptions();
QString PaperSuffix(int aPaper);
// aFolder: the program folder (with or without its slash).
QString FileName(const QString& aFolder, int aKind, int aPaper);
// The station printer a kind's test print goes to.
TPrinterOfKind PrinterOf(int aKind);

// What the window edits of a template: the texts and the first page's margins in millimetres
// (left, right, top, bottom), as the user sees and types them.
struct TTexts
{
    QString title;
    QString address;
    QString phone;
    QString content;
    std::array<QString, 4> margins;
};

using Tell = std::function<void(const QString& aMessage)>;

// The kind's texts and the margins of aReport. Each object the template lacks is told once
// and the reading goes on.
TTexts Read(TReport& aReport, int aKind, const Tell& aTell);

// Writes the texts, then the margins in the order left, right, top, bottom. A margin that is
// not a number is told and stops the writing: its index is returned (the window clears that
// edit), and the margins after it stay as they were.
std::optional<int> Write(TReport& aReport, int aKind, const TTexts& aTexts, const Tell& aTell);

} // namespace ReceiptTemplates
