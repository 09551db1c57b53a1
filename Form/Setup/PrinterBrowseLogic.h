#pragma once

#include "RecordFormLogic.h"
#include "dataset/ClientDataSet.h"

#include <QList>
#include <QString>
#include <QStringList>

// "打印配置管理": the shop's printers, and the routing rows that send each kind of ticket the
// relay prints (calls, tea, satisfaction cards ...) to some of them. The routing rows are
// edited in a grid built at run time: the row's criteria, then one 1/0 column per printer.
class TPrinterBrowseLogic
{
public:
    TPrinterBrowseLogic();
    TPrinterBrowseLogic(const TPrinterBrowseLogic&) = delete;
    TPrinterBrowseLogic& operator=(const TPrinterBrowseLogic&) = delete;

    static constexpr int kFirstPlaceholder = -10000;
    // The longest printer list a routing row keeps.
    static constexpr int kPrintersLength = 500;

    TClientDataSet cdsPrinter{QStringLiteral("cdsPrinter")};
    TClientDataSet cdsPrinterSetUp{QStringLiteral("cdsPrinterSetUp")};
    TClientDataSet cdsGoodsType1{QStringLiteral("cdsGoodsType1")};
    // The routing grid: "编号", "项目小类", "房间类型", "店号", "打印类型", "房间区域", "页数",
    // "备注", then one column per printer (field "P" + its key, captioned with its name).
    TClientDataSet cdsPrinterSetUpConfig{QStringLiteral("cdsPrinterSetUpConfig")};
    struct TPrinterColumn
    {
        int key = 0;
        QString field;
        QString caption;
    };
    const QList<TPrinterColumn>& PrinterColumns() const { return m_columns; }

    // "呼叫", "呼叫-" + every call kind but "取消" and "静音", then the fixed kinds.
    static QStringList PrintTypes();
    // The keys of a routing row's printer list, each whole ("12" is not "1" or "2").
    static QStringList PrinterKeys(const QString& aPrinters);

    // Opening and "刷新(&F)": printers, subcategories, the grid built and filled.
    void Refresh();
    void LoadPrinters();
    void BuildGrid();
    void LoadRoutes();

    // The printers tab.
    void AppendPrinter();
    void DeletePrinter();
    void CancelPrinters();
    TSaveResult SavePrinters();

    // The routing tab.
    void AppendRoute();
    void DeleteRoute();
    void CancelRoutes();
    // The grid's rows written into the routing rows and sent; a refused save keeps the grid.
    TSaveResult SaveRoutes();

    // The names the grid's look-ups offer.
    QStringList GoodsTypeNames();
    static QStringList RoomTypeNames();
    // The room areas' names, as a routing row and a room name the area.
    static QStringList RoomAreaNames();

    // The window closes: the shared printers and routing rows, and the relay's copies, read
    // again from the server.
    static void Closed();

private:
    QString idOfGoodsType(const QString& aName);
    static QString idOfRoomType(const QString& aName);
    QString nameOfGoodsType(const QString& aID);
    static QString nameOfRoomType(const QString& aID);

    QList<TPrinterColumn> m_columns;
    int m_autoID = kFirstPlaceholder;
};
