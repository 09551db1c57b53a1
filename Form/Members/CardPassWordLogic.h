#pragma once

#include "dataset/ClientDataSet.h"

#include <QString>
#include <QStringList>

class SheetCells;

// The card keys of a shop ("卡密钥"): the import reads them from the first sheet (card number,
// key, shop, card type, remark) and sends one insert each; the server keeps only the salted
// digest of a key, so the key text is never shown or kept here after it was sent.
class TCardPassWordLogic
{
public:
    TCardPassWordLogic();

    // The shop's card keys and its issued cards' keys, as the server keeps them (digests).
    static void LoadKeys(const QString& aShopID, TClientDataSet& oKeys, TClientDataSet& oIssued);

    // Reads the sheet into the grid (emptied first): rows with any of A to D empty are passed
    // over, texts are cut to their fields.
    void ReadSheet(const SheetCells& aSheet);
    // The insert of the grid's current row.
    QString KeyInsert(const QString& aNow) const;

    struct Outcome
    {
        QStringList done;
        QStringList failed;
    };
    // Imports the grid's rows; imported rows leave the grid, failed ones stay.
    Outcome Import(const std::function<void(int)>& aProgress = {});

    TClientDataSet& Grid() { return m_grid; }

private:
    TClientDataSet m_grid{QStringLiteral("cdsCardPassWordImport")};
};
