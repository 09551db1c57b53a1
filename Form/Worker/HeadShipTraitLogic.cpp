/*
 * Connects the record editor to the shared trait list and to the server calls that read and save
 * it. The setup passes the shared data set to the base class, LoadRows and SaveRows go through the
 * proxy, and RowsLoaded sets the column captions.
 */
#include "HeadShipTraitLogic.h"

#include "datamodules/CdsDSSMUnt.h"
#include "proxies/HeadShipRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

TRecordEditorLogic::TSetup traitSetup()
{
    TRecordEditorLogic::TSetup s;
    s.dataSetName = u"cdsHeadShipTrait"_s;
    s.keyField = u"F_ID"_s;
    s.saved = TSavedNotice::Tip;
    s.nothing = TNothingToSave::Raise;
    s.errorText = u"有错误产生，请检查！"_s;
    s.errorIcon = 0;
    s.reloadAfterSave = false;
    s.required = {{u"F_NAME"_s, u"标记"_s}};
    // The data module pointer is tested because it may be null; the setup then carries no shared
    // list.
    s.shared = CdsDSSM ? CdsDSSM->cdsHeadShipTrait : nullptr;
    return s;
}

} // namespace

THeadShipTraitLogic::THeadShipTraitLogic() : TRecordEditorLogic(traitSetup()) {}

OleVariant THeadShipTraitLogic::LoadRows()
{
    return THeadShipRuleClient().GetTraitAll(true);
}

TSaveAnswer THeadShipTraitLogic::SaveRows(const OleVariant& aDelta)
{
    return SaveThrough(THeadShipRuleClient(), &THeadShipRuleClient::SaveTrait, aDelta);
}

void THeadShipTraitLogic::RowsLoaded()
{
    const std::pair<const char16_t*, const char16_t*> labels[] = {
        {u"F_ID", u"编号"}, {u"F_NAME", u"标志"}, {u"F_VALUE", u"值"}, {u"F_REMARK", u"备注"}};
    // A column absent from the loaded rows is skipped.
    for (const auto& [field, label] : labels)
        if (TField* f = Rows().FindField(field))
            f->SetDisplayLabel(QString::fromUtf16(label));
}
