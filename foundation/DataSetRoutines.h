#pragma once

#include "OleVariant.h"

#include <QString>
#include <QStringList>

class TClientDataSet;

// The routines the windows use to load, filter, empty and reorder their client
// datasets, and to split, quote and test comma lists. Loading and filtering
// failures are written to the process log instead of being raised, so that a failed
// refresh leaves a window usable.

bool FillCdsData(TClientDataSet* aDataSet, const OleVariant& aData);
bool SetCdsData(TClientDataSet* aDataSet, const OleVariant& aData);
bool CdsHasRecords(const TClientDataSet* aDataSet);
void CdsDisableControls(TClientDataSet* aDataSet);
void CdsEnableControls(TClientDataSet* aDataSet);
void SetCdsControls(TClientDataSet* aDataSet, bool aEnable);
// aDataSet must be given; aSource may be nullptr.
void ClearCds(TClientDataSet* aDataSet, TClientDataSet* aSource);

void SetCdsFilter(TClientDataSet* aDataSet, const QString& aFilter);
void SetCdsFilterQuiet(TClientDataSet* aDataSet, const QString& aFilter);
void ClearCdsFilter(TClientDataSet* aDataSet);

// Sorted, without duplicates, the trimmed text of the field in every record.
QStringList GetFieldValueList(TClientDataSet* aDataSet, const QString& aFieldName);
QString GetNextNumericCode(TClientDataSet* aDataSet, const QString& aFieldName);
void MoveRecordOrder(TClientDataSet* aDataSet, bool aUp, const QString& aKeyField,
                     const QString& aOrderField);
// The start units of an item at a time of day ("hh:nn:ss"); aIsUserGoodsTime is the
// system parameter that switches the goods periods on.
int GetGoodsStartTimes(const QString& aGoodsID, const QString& aTime, TClientDataSet* aGoods,
                       TClientDataSet* aPeriods, bool aIsUserGoodsTime);
bool IsRecentConsumeOver(TClientDataSet* aDataSet, const QString& aReceiveID, int aMoney,
                         int aMinutes);

// Look-ups in the shared datasets, given the dataset (the shared data modules pass
// theirs); each gives the empty text when nothing is found.
QString GetUserArchivesID(TClientDataSet* cdsWorkerNameList, const QString& aUserName,
                          const QString& aShopID);
QString GetMinisterHeadshipID(TClientDataSet* cdsMinisterHeadship, const QString& aHeadshipID,
                              const QString& aShopID);
QString GetRecommendHeadshipIDs(TClientDataSet* cdsT_HEADSHIP);
QString GetHandBrandID(TClientDataSet* cdsHandBrand, const QString& aCode, const QString& aShopID);

bool IsInCommaList(const QString& aList, const QString& aItem);
QString QuoteCommaList(const QString& aList);
QStringList SplitString(const QString& aText, const QString& aSeparator);
QString LeftStrDBCS(const QString& aText, int aCount);
OleVariant IfThenVariant(bool aCondition, const OleVariant& aTrue, const OleVariant& aFalse);
QString NewGuidString();
