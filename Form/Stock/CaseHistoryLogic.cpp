/*
 * Supplies the data side of two record editors, schemes and points: which dataset and key each
 * uses, what must be filled in, and how rows are read from and saved to the server. Each
 * constructor hands a filled TSetup to TRecordEditorLogic, and the overrides add the loading, the
 * saving and the column labels. The schemes also take picked names: ListOf gives the list to pick
 * from, and StorePick checks the answer against LengthOf before it writes to the current row.
 */
#include "CaseHistoryLogic.h"

#include "SharedLookups.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/CaseHistoryRuleClient.h"

using namespace Qt::StringLiterals;

namespace case_history_logic {
namespace {

constexpr int kPointTable = 10;

TRecordEditorLogic::TSetup caseHistorySetup()
{
    TRecordEditorLogic::TSetup s;
    s.dataSetName = u"cdsCaseHistory"_s;
    s.keyField = u"F_ID"_s;
    s.saved = TSavedNotice::Tip;
    s.nothing = TNothingToSave::Silent;
    s.errorText = u"有错误产生，请检查！"_s;
    s.errorIcon = 0;
    s.reloadAfterSave = true;
    s.required = {{u"F_ID"_s, u"编号"_s}, {u"F_NAME"_s, u"名称"_s}};
    return s;
}

TRecordEditorLogic::TSetup pointSetup()
{
    TRecordEditorLogic::TSetup s;
    s.dataSetName = u"cdsPoint"_s;
    s.keyField = u"F_ID"_s;
    s.saved = TSavedNotice::Tip;
    s.nothing = TNothingToSave::Raise;
    s.errorText = u"有错误产生，请检查！"_s;
    s.errorIcon = 0;
    s.reloadAfterSave = true;
    s.required = {{u"F_ID"_s, u"编号"_s}};
    // The points are edited in the data module's own dataset, looked up once while the logic is
    // constructed; caseHistorySetup sets no shared dataset.
    s.shared = CdsDataSet(&TCdsDSSM::cdsPoint);
    return s;
}

void labelFields(TClientDataSet& aRows,
                 std::initializer_list<std::pair<const char16_t*, const char16_t*>> aLabels)
{
    // A label whose field is not among the loaded rows is skipped.
    for (const auto& [field, label] : aLabels)
        if (TField* f = aRows.FindField(field))
            f->SetDisplayLabel(QString::fromUtf16(label));
}

} // namespace
} // namespace case_history_logic

using namespace case_history_logic;

TCaseHistoryLogic::TCaseHistoryLogic() : TRecordEditorLogic(caseHistorySetup()) {}

TClientDataSet* TCaseHistoryLogic::ListOf(const QString& aField)
{
    if (aField == u"F_MASTERPOINT"_s || aField == u"F_COSTARPOINT"_s ||
        aField == u"F_ADJUSTPOINT"_s)
        return CdsDataSet(&TCdsDSSM::cdsPoint);
    // Tested only after the three point fields, whose list comes from the other data module and
    // does not need BaseDSSM.
    if (!BaseDSSM)
        return nullptr;
    if (aField == u"F_ACUPUNCTUREPOINT"_s)
        return BaseDSSM->cdsT_ACUPUNCTUREPOINT;
    if (aField == u"F_BODYPARTS"_s)
        return BaseDSSM->cdsT_BODYPARTS;
    if (aField == u"F_MERIDIAN"_s)
        return BaseDSSM->cdsT_MERIDIAN;
    return nullptr;
}

int TCaseHistoryLogic::LengthOf(const QString& aField)
{
    if (aField == u"F_MASTERPOINT"_s || aField == u"F_COSTARPOINT"_s ||
        aField == u"F_ADJUSTPOINT"_s)
        return 50;
    return 250;
}

bool TCaseHistoryLogic::StorePick(const QString& aField, const QString& aAnswer, QString& oRefusal)
{
    oRefusal.clear();
    if (aAnswer == u"null"_s)
        return false;
    // The smaller limit wins: with a room of 50 and a column of size 30, 30 characters pass and 31
    // are refused; a column of size 400 leaves the 50 in force.
    int room = LengthOf(aField);
    // The stored column may be narrower than the list field the window was made for.
    if (const TField* f = Rows().FindField(aField); f && f->Size() > 0)
        room = std::min(room, f->Size());
    if (aAnswer.size() > room) {
        // The server would cut the names; the user chooses fewer instead.
        oRefusal = u"所选内容太长，不能超过%1个字符！"_s.arg(room);
        return false;
    }
    TClientDataSet& rows = Rows();
    // A row already in edit or insert state is written as it is. With no row to edit, the answer
    // is false and oRefusal stays empty, so a caller can tell this case from a refusal. Nothing is
    // posted here.
    if (rows.State() == dsBrowse) {
        if (rows.IsEmpty())
            return false;
        rows.Edit();
    }
    TField* field = rows.FieldByName(aField);
    // An empty answer is stored as null, not as an empty string.
    if (aAnswer.isEmpty())
        field->Clear();
    else
        field->SetAsString(aAnswer);
    return true;
}

OleVariant TCaseHistoryLogic::LoadRows()
{
    return TCaseHistoryRuleClient().GetAll();
}

TSaveAnswer TCaseHistoryLogic::SaveRows(const OleVariant& aDelta)
{
    return SaveThrough(TCaseHistoryRuleClient(), &TCaseHistoryRuleClient::Save, aDelta);
}

void TCaseHistoryLogic::RowsLoaded()
{
    labelFields(Rows(), {{u"F_ID", u"编号"},
                         {u"F_NAME", u"名称"},
                         {u"F_MASTERPOINT", u"主穴"},
                         {u"F_COSTARPOINT", u"配穴"},
                         {u"F_ADJUSTPOINT", u"调整穴"},
                         {u"F_MERIDIAN", u"经络"},
                         {u"F_BODYPARTS", u"部位"},
                         {u"F_ACUPUNCTUREPOINT", u"穴道"},
                         {u"F_REMARK", u"备注"}});
}

TPointLogic::TPointLogic() : TRecordEditorLogic(pointSetup()) {}

OleVariant TPointLogic::LoadRows()
{
    return TBaseInfoRuleClient().GetAll(kPointTable, true, false);
}

TSaveAnswer TPointLogic::SaveRows(const OleVariant& aDelta)
{
    // Save reports through its last two arguments, so the answer's own fields are passed to be
    // filled.
    TSaveAnswer a;
    TBaseInfoRuleClient().Save(kPointTable, aDelta, a.errorCount, a.message);
    return a;
}

void TPointLogic::RowsLoaded()
{
    labelFields(Rows(), {{u"F_ID", u"编号"}, {u"F_NAME", u"名称"}, {u"F_MINUTES", u"说明"}});
}
