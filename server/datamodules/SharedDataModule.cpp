/*
 * Builds a module's datasets from the catalogue, finds them by name and connects their look-up
 * fields. The constructor creates everything, so derived classes can assign their members and then
 * call BindLookups.
 */
#include "SharedDataModule.h"

#include "Exception.h"
#include "catalogue/CatalogueDataSets.h"

using namespace Qt::StringLiterals;

TSharedDataModule::TSharedDataModule(const QString& module) : m_module(module)
{
    for (const CatalogueDataSet* layout : Catalogue::instance().dataSetsOf(module)) {
        auto ds = std::make_unique<TClientDataSet>(layout->name);
        setUpCatalogueDataSet(*ds, *layout);
        // m_owned holds the ownership; m_list and m_byName keep plain pointers, which stay valid
        // when the unique_ptr is moved. Keys are lower case, so names are found regardless of
        // case.
        m_list.push_back(ds.get());
        m_byName.insert(layout->name.toLower(), ds.get());
        m_owned.push_back(std::move(ds));
    }
    // A module name unknown to the catalogue fails here and not later at a null dataset member.
    if (m_list.empty())
        throw EDatabaseError(u"数据集目录中没有模块 %1"_s.arg(module));
}

TSharedDataModule::~TSharedDataModule()
{
    CloseAll();
}

TClientDataSet* TSharedDataModule::FindDataSet(QStringView name) const
{
    return m_byName.value(name.toString().toLower(), nullptr);
}

TClientDataSet& TSharedDataModule::DataSetByName(QStringView name) const
{
    TClientDataSet* ds = FindDataSet(name);
    if (!ds)
        throw EDatabaseError(u"%1 中没有数据集 %2"_s.arg(m_module, name.toString()));
    return *ds;
}

void TSharedDataModule::BindLookups(const std::vector<const TSharedDataModule*>& others)
{
    const Catalogue& cat = Catalogue::instance();
    for (TClientDataSet* ds : m_list) {
        const CatalogueDataSet* layout = cat.find(m_module, ds->Name());
        for (const CatalogueField& f : layout->fields) {
            if (f.kind != CatalogueFieldKind::Lookup)
                continue;
            // An empty module name in the layout means this module. A match in others replaces it,
            // the last one winning, and null entries are skipped.
            const QString module = f.lookup.module.isEmpty() ? m_module : f.lookup.module;
            const TSharedDataModule* holder = module == m_module ? this : nullptr;
            for (const TSharedDataModule* o : others) {
                if (o && o->ModuleName() == module)
                    holder = o;
            }
            if (!holder)
                continue; // bound once the module that holds it is there
            // A target the holder lacks leaves the field unbound without an error.
            if (TClientDataSet* target = holder->FindDataSet(f.lookup.dataSet))
                ds->FieldByName(f.name)->SetLookupDataSet(target);
        }
    }
}

void TSharedDataModule::CloseAll()
{
    for (TClientDataSet* ds : m_list)
        ds->Close();
}
