#pragma once

#include "report/Report.h"

#include <QString>

#include <functional>

class QWidget;
class TClientDataSet;

// The default template of a report window's dataset: "生成模板" hands the generator the dataset
// the window prints and it opens the designer, modally, on a first one-page template titled
// "默认模板" that shows every field as a red caption over its value (docs/station/
// report-designer.md). The generator saves nothing: what the user saves from the designer
// stays, the rest goes with the generator.
//
// Calling order: create; set IsHaveShopIDField and CdsName; set ClientDataSet last, since that
// assignment does the work.
class TAutoCreateReportFieldsTemp
{
public:
    // The template's positions are laid out on a grid of "pixels" of a quarter millimetre:
    // seven columns of 100 make the 175 mm that fit an A4 page between its margins.
    static constexpr double kMillimetresPerPixel = 0.25;

    TAutoCreateReportFieldsTemp();
    ~TAutoCreateReportFieldsTemp();
    TAutoCreateReportFieldsTemp(const TAutoCreateReportFieldsTemp&) = delete;
    TAutoCreateReportFieldsTemp& operator=(const TAutoCreateReportFieldsTemp&) = delete;

    // The name every value expression reads the dataset by ("frxDBDataset").
    const QString& CdsName() const { return FCdsName; }
    void SetCdsName(const QString& aName) { FCdsName = aName; }
    // Fields left out, each written between commas: ",F_X,F_Y,".
    const QString& FileredFields() const { return FFileredFields; }
    void SetFileredFields(const QString& aFields) { FFileredFields = aFields; }
    // The title band gets "[ShopID]" and "[DateTime]".
    bool IsHaveShopIDField() const { return FIsHaveShopIDField; }
    void SetIsHaveShopIDField(bool aValue) { FIsHaveShopIDField = aValue; }

    TClientDataSet* ClientDataSet() const { return FClientDataSet; }
    // Null is ignored. Otherwise builds the template over aDataSet (not owned), binds it under
    // CdsName and opens the designer modally on aParent's behalf; returns when it is closed.
    void SetClientDataSet(TClientDataSet* aDataSet, QWidget* aParent = nullptr);

    // The report built last (empty before), with the dataset bound under CdsName.
    TReport& Report() { return FReport; }

    // The template of aDataSet's fields alone, as SetClientDataSet builds it.
    static TReportTemplate BuildTemplate(const TClientDataSet& aDataSet, const QString& aCdsName,
                                         const QString& aFileredFields, bool aIsHaveShopIDField);

    // How the designer is opened: modal TReportDesignerForm by default. Tests put their own
    // in place for their lifetime (the former one is put back).
    using DesignerOpener = std::function<void(TReport& aReport, TClientDataSet& aDataSet,
                                              const QString& aCdsName, QWidget* aParent)>;
    class ScopedOpener
    {
    public:
        explicit ScopedOpener(DesignerOpener aOpener);
        ~ScopedOpener();
        ScopedOpener(const ScopedOpener&) = delete;
        ScopedOpener& operator=(const ScopedOpener&) = delete;

    private:
        DesignerOpener m_saved;
    };

private:
    TClientDataSet* FClientDataSet = nullptr;
    TReport FReport;
    QString FCdsName = QStringLiteral("frxDBDataset");
    QString FFileredFields;
    bool FIsHaveShopIDField = false;
};
