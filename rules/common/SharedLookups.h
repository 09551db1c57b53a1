#pragma once

#include "DateTime.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class TCdsDSSM;
class TClientDataSet;
class TField;

// Translations between the ids that records store and the numbers and names
// people see, answered from the shared datasets of CdsDSSM and BaseDSSM
// without asking the server. Every look-up searches all rows of its dataset
// by exact value (case-sensitive) and answers empty text when no row matches
// or the dataset is not loaded. The shared datasets are read by many windows
// at once, so a look-up neither changes a dataset's filter nor moves its
// cursor. For the user-interface thread.

// A dataset of the shared module CdsDSSM; null while there is no module.
TClientDataSet* CdsDataSet(TClientDataSet* TCdsDSSM::*aMember);

// F_ID to F_NAME of a look-up list (headships, shifts, items), both trimmed, for grids that
// show names; empty without an open list with both fields.
QHash<QString, QString> NamesByID(const TClientDataSet& aList);

QString GetArchivesIDByWorkerID(const QString& aWorkerID);
QString FindWorkerIDByArchivesID(const QString& aArchivesID);
QString GetWorkerIDByArchivesID(const QString& aArchivesID);
QString GetWorkerOpenIDByArchivesID(const QString& aArchivesID);
QString GetWorkerKivUserIDByArchivesID(const QString& aArchivesID);
QString GetWorkerHeadShipIDByArchivesID(const QString& aArchivesID);
QString GetGoodsShowIDByID(const QString& aGoodsID);
QString GetGoodsNameByID(const QString& aGoodsID);
QString GetRoomShowIDByID(const QString& aRoomID);
// The name of a member card type (金卡) from the station's card-type lists; the id itself when
// neither knows it.
QString GetCardTypeNameByID(const QString& aCardTypeID);
// The hand-tag look-ups take a tag by its id (or show number) or by the
// number of the card in it; empty text for an empty argument.
QString GetHandBrandShowIDByID(const QString& aID);
QString GetShopHandBrandShowIDByID(const QString& aID);
QString GetHandBrandIDByShowID(const QString& aShowID);
QString GetShopHandBrandIDByShowID(const QString& aShowID);

// The archive number of a worker of the station's shop; "非本店员工" for a
// worker of another shop; empty text for an unknown worker.
QString GetShopArchivesIDByWorkerID(const QString& aWorkerID);
// The id of the station's shop's room with that show number (show numbers
// repeat across shops); empty text when the shop has none.
QString GetRoomIDByShowID(const QString& aShowID);

// Whether the payment type of that name asks for an authorisation.
bool IsCheckOutTypeNeedAuthorize(const QString& aName);

// Rewrites a field holding integer ids separated by "." (full-width stops
// and spaces count as separators) into the names (F_NAME) of those ids in
// aDataSet (F_ID), joined by ","; ids that are not integers or not found are
// skipped; an empty, "NULL" or nameless value stays. The caller has the
// field's row in edit state. Always true.
bool ConvertIDListToNames(TClientDataSet& aDataSet, TField& aField);

// Whether the worker (archive number) may do the goods: the worker has every
// headship trait the goods (and aHeadshipTrait) asks for, and the goods is
// not among the worker's excluded goods. A worker who is not in the worker
// list has no traits.
bool CanWorkerDoGoods(const QString& aWorkerArchivesID, const QString& aGoodsID,
                      int aHeadshipTrait);

// Whether aDateTime lies inside a day-lock free period (after its start,
// before its end when it has one); with neither a free nor a locked period, every time is free.
bool IsInDayLockFreeTime(TDateTime aDateTime);

// The lines of the day-lock period selector, "start -> end", in dataset
// order; the selector shows the first.
QStringList DayLockUsedTimeTexts();

// What the shop selector shows: one item per shop of cdsShop (description
// "id name", short description the id), which item is checked (-1: none),
// and whether the user may change it (right 23). Without a station shop the
// selector is disabled and empty.
struct TShopCheckComboPlan
{
    struct Item
    {
        QString description;
        QString shortDescription;
    };
    bool enabled = false;
    QList<Item> items;
    int checkedIndex = -1;
};
TShopCheckComboPlan ShopCheckComboPlan();
