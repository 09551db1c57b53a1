/*
 * Holds the rules for taste names and the data behind the two taste dialogs. Rows are loaded into
 * client datasets, changed locally and sent as a delta by Save, which first swaps placeholder keys
 * for keys from the server and reloads after success. An item's tastes live in one text field, so
 * TasteRules joins and splits the names, and the ban on ";" in a name is what keeps that
 * reversible. The global gShopID decides whose rows are read and written.
 */
#include "TasteLogic.h"

#include "AppInfo.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/GoodsRuleClient.h"

using namespace Qt::StringLiterals;

namespace taste_logic {
namespace {

constexpr int kTasteKeys = 175;
constexpr int kGoodsTasteKeys = 176;
// One fixed placeholder is enough here, since the dataset holds a single new row for the item.
// Save recognises the row by this exact text.
const QString kNewGoodsTaste = u"-1000"_s;

// True for a key such as "-999". "12" is not negative, and an empty or non-numeric key fails the
// conversion, so these count as real keys.
bool temporary(const QString& aKey)
{
    bool ok = false;
    const int n = aKey.trimmed().toInt(&ok);
    return ok && n < 0;
}

} // namespace
} // namespace taste_logic

using namespace taste_logic;

QString TasteRules::NameRefusal(const QString& aName)
{
    if (aName.trimmed().isEmpty())
        return u"口味名称不能为空"_s;
    if (aName.contains(u';'))
        return u"口味名称不能含有分号(;)"_s;
    return {};
}

// Two names A and B give "A;B", 3 characters. A text of exactly 500 characters still passes, 501
// gives an empty one. An empty list gives an empty text as well, so the caller must look at the
// list to tell the two apart.
QString TasteRules::Joined(const QStringList& aNames)
{
    const QString text = aNames.join(u';');
    return text.size() > kTasteTextLength ? QString() : text;
}

QStringList TasteRules::Split(const QString& aText)
{
    // Splitting an empty string would give a list with one empty name, not an empty list, hence
    // the check.
    return aText.isEmpty() ? QStringList() : aText.split(u';');
}

QStringList TasteRules::Added(const QStringList& aChosen, const QStringList& aSelected)
{
    QStringList out = aChosen;
    for (const QString& name : aSelected)
        if (!out.contains(name))
            out << name;
    return out;
}

void TTasteBrowserLogic::LoadDataSource()
{
    cdsTaste.SetData(TGoodsRuleClient().GetTastes(gShopID));
    // Setting the data discards unsaved rows, so the temporary keys can start over.
    NextID = -999;
}

bool TTasteBrowserLogic::Add(const QString& aName, QString& oRefusal)
{
    oRefusal.clear();
    // An answer with no characters at all is a silent no. One made of blanks gets past this test
    // and is refused with a message by NameRefusal.
    if (aName.isEmpty())
        return false;
    oRefusal = TasteRules::NameRefusal(aName);
    if (!oRefusal.isEmpty())
        return false;
    // Settles an edit still open on the dataset before a new row is started.
    cdsTaste.CheckBrowseMode();
    cdsTaste.Append();
    cdsTaste.FieldByName(u"F_ID")->SetAsString(QString::number(NextID));
    cdsTaste.FieldByName(u"F_NAME")->SetAsString(aName);
    cdsTaste.FieldByName(u"F_SHOPID")->SetAsString(gShopID);
    cdsTaste.Post();
    // Counts up towards zero: the first new row gets -999, the next -998. This keeps new rows
    // apart until Save gives them real keys.
    ++NextID;
    return true;
}

bool TTasteBrowserLogic::DeleteCurrent()
{
    if (!cdsTaste.Active() || cdsTaste.IsEmpty())
        return false;
    cdsTaste.Delete();
    return true;
}

TTasteBrowserLogic::TSaved TTasteBrowserLogic::Save(QString& oMessage)
{
    oMessage.clear();
    cdsTaste.CheckBrowseMode();
    if (cdsTaste.ChangeCount() == 0) {
        oMessage = u"未修改数据"_s;
        return TSaved::Nothing;
    }
    // All names are checked before any key is fetched, so a refusal leaves the temporary keys
    // untouched and asks the server for none.
    for (cdsTaste.First(); !cdsTaste.Eof(); cdsTaste.Next()) {
        const QString refusal =
            TasteRules::NameRefusal(cdsTaste.FieldByName(u"F_NAME")->AsString());
        if (!refusal.isEmpty()) {
            oMessage = u"保存失败，请检查！"_s + refusal;
            return TSaved::Refused;
        }
    }
    // Rows deleted before the save are no longer visited and take no key. If the server then
    // refuses the save, the rows keep their new keys, and the next attempt does not fetch others
    // for them.
    for (cdsTaste.First(); !cdsTaste.Eof(); cdsTaste.Next())
        if (temporary(cdsTaste.FieldByName(u"F_ID")->AsString())) {
            cdsTaste.Edit();
            cdsTaste.FieldByName(u"F_ID")->SetAsString(
                TAutoIDRuleClient().GetNewStringIDByShop(kTasteKeys, gShopID));
            cdsTaste.Post();
        }
    int errors = 0;
    QString message;
    TGoodsRuleClient().SaveTaste(cdsTaste.Delta(), errors, message);
    if (errors != 0) {
        oMessage = u"保存失败，请检查！"_s + message;
        return TSaved::Refused;
    }
    oMessage = u"保存成功！"_s;
    LoadDataSource();
    return TSaved::Saved;
}

bool TGoodsTasteLogic::LoadDataSource(const QString& aGoodsID, QString& oMessage)
{
    oMessage.clear();
    // Save passes m_goodsId itself as aGoodsID. That works because trimmed() makes a new string
    // before the assignment, and the code below reads only the member.
    m_goodsId = aGoodsID.trimmed();
    m_available.clear();
    m_chosen.clear();
    TClientDataSet tastes;
    tastes.SetData(TGoodsRuleClient().GetTastes(gShopID));
    if (tastes.IsEmpty()) {
        oMessage = u"未设置任何口味, 请检查!"_s;
        return false;
    }
    for (tastes.First(); !tastes.Eof(); tastes.Next())
        m_available << tastes.FieldByName(u"F_NAME")->AsString();
    cdsGoodsTaste.SetData(TGoodsRuleClient().GetGoodsTaste(gShopID, m_goodsId));
    if (cdsGoodsTaste.IsEmpty()) {
        // An item without a row gets one here, so that SetChosen and Save can count on a current
        // record.
        cdsGoodsTaste.Append();
        cdsGoodsTaste.FieldByName(u"F_ID")->SetAsString(kNewGoodsTaste);
        cdsGoodsTaste.FieldByName(u"F_GOODSID")->SetAsString(m_goodsId);
        cdsGoodsTaste.FieldByName(u"F_SHOPID")->SetAsString(gShopID);
        cdsGoodsTaste.FieldByName(u"F_TASTE")->SetAsString(QString());
        cdsGoodsTaste.Post();
    } else {
        m_chosen = TasteRules::Split(cdsGoodsTaste.FieldByName(u"F_TASTE")->AsString());
    }
    return true;
}

bool TGoodsTasteLogic::SetChosen(const QStringList& aChosen)
{
    const QString text = TasteRules::Joined(aChosen);
    // An empty text from a list that has names means the text was too long. Returning before any
    // assignment leaves both m_chosen and the row as they were.
    if (text.isEmpty() && !aChosen.isEmpty())
        return false;
    m_chosen = aChosen;
    TField* taste = cdsGoodsTaste.FieldByName(u"F_TASTE");
    // An unchanged text is not written, which avoids a needless edit. A null field also reads as
    // empty, so it is tested separately: choosing nothing then stores an empty text in place of
    // the null.
    if (taste->AsString() == text && !taste->IsNull())
        return true;
    cdsGoodsTaste.Edit();
    taste->SetAsString(text);
    cdsGoodsTaste.Post();
    return true;
}

TTasteBrowserLogic::TSaved TGoodsTasteLogic::Save(QString& oMessage)
{
    oMessage.clear();
    cdsGoodsTaste.CheckBrowseMode();
    if (cdsGoodsTaste.ChangeCount() == 0) {
        oMessage = u"未修改数据"_s;
        return TTasteBrowserLogic::TSaved::Nothing;
    }
    if (cdsGoodsTaste.FieldByName(u"F_ID")->AsString() == kNewGoodsTaste) {
        cdsGoodsTaste.Edit();
        cdsGoodsTaste.FieldByName(u"F_ID")->SetAsString(
            TAutoIDRuleClient().GetNewStringIDByShop(kGoodsTasteKeys, gShopID));
        cdsGoodsTaste.Post();
    }
    int errors = 0;
    QString message;
    TGoodsRuleClient().SaveGoodsTaste(cdsGoodsTaste.Delta(), errors, message);
    if (errors != 0) {
        oMessage = u"保存失败，请检查！"_s + message;
        return TTasteBrowserLogic::TSaved::Refused;
    }
    oMessage = u"保存成功！"_s + message;
    // The data is already saved at this point, so a message from the reload must not replace the
    // success text or change the result.
    QString ignored;
    LoadDataSource(m_goodsId, ignored);
    return TTasteBrowserLogic::TSaved::Saved;
}
