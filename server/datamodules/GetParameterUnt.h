#pragma once

#include "ParameterReader.h"

class RpcClient;
class TCdsDSSM;
class TClientDataSet;

// The typed readers over the shared parameter rows: TGetSystemParameter reads
// cdsSystem, TGetShopParameter cdsWorkerQueueParameter. A reader locates the
// row by its exact id (the dataset's cursor moves to it); a closed dataset
// raises, and that reaches the caller.
class TGetSystemParameter : public TParameterReader
{
public:
    explicit TGetSystemParameter(TCdsDSSM* aCdsDSSM);

private:
    TCdsDSSM* FCdsDSSM; // not owned
};

class TGetShopParameter : public TParameterReader
{
public:
    explicit TGetShopParameter(TCdsDSSM* aCdsDSSM);

private:
    TCdsDSSM* FCdsDSSM; // not owned
};

// The row lookup both readers use.
TParameterReader::Lookup parameterRowLookup(TClientDataSet* aDataSet);

// Reload the parameter rows of CdsDSSM from the server and set every field of
// gSystemParameter (gShopWorkerQueueParameter) from the row of its name.
// Fields that cannot be set are listed in "LocalData/SystemParameterError.Log"
// ("LocalData/ShopParameterError.Log") under aAppPath (the executable's folder
// when empty); a clean load leaves an earlier file as it is. A failing server
// call reaches the caller with the rows and the record as they were.
// aConnection: the connection to use, else one borrowed from the pool.
void LoadSystemParameters(RpcClient* aConnection = nullptr, const QString& aAppPath = QString());
void LoadShopParameters(const QString& aShopID, RpcClient* aConnection = nullptr,
                        const QString& aAppPath = QString());
