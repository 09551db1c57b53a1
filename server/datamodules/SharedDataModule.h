#pragma once

#include "dataset/ClientDataSet.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

// A data module of shared client datasets: it creates every dataset the
// catalogue lists for it, closed, with its persistent fields, and owns them.
// Nothing here talks to the server; the download and the windows fill them.
class TSharedDataModule
{
public:
    explicit TSharedDataModule(const QString& module);
    virtual ~TSharedDataModule();
    TSharedDataModule(const TSharedDataModule&) = delete;
    TSharedDataModule& operator=(const TSharedDataModule&) = delete;

    // The module's name in the catalogue ("TCdsDSSM").
    const QString& ModuleName() const { return m_module; }

    // The dataset of that name (case-insensitive), or null.
    TClientDataSet* FindDataSet(QStringView name) const;
    // The same; throws EDatabaseError when the module has none.
    TClientDataSet& DataSetByName(QStringView name) const;
    // Every dataset, in the catalogue's order.
    const std::vector<TClientDataSet*>& DataSets() const { return m_list; }

    // Points look-up fields at the datasets they show: those of this module,
    // and those of the given other modules where a look-up names one.
    void BindLookups(const std::vector<const TSharedDataModule*>& others = {});

protected:
    void CloseAll();

private:
    QString m_module;
    std::vector<std::unique_ptr<TClientDataSet>> m_owned;
    std::vector<TClientDataSet*> m_list;
    QHash<QString, TClientDataSet*> m_byName; // lower-case names
};

// Declares one typed member per dataset name of a list and fills them from the
// module's datasets in the constructor.
#define KIV_DSSM_MEMBER(name) TClientDataSet* name = nullptr;
#define KIV_DSSM_ASSIGN(name) name = &DataSetByName(QStringView(u"" #name));
