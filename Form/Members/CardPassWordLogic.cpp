#include "CardPassWordLogic.h"

#include "proxies/CardMangerRuleClient.h"
#include "proxies/SystemRuleClient.h"
#include "sheet/SheetReader.h"

#include "DateTime.h"

using namespace Qt::StringLiterals;

namespace card_password_logic {

struct CplField
{
    const char16_t* name;
    int size;
};

// Columns A to E.
const CplField kCplFields[] = {{u"F_CARDID", 30},
                               {u"F_PASSWORD", 50},
                               {u"F_SHOPID", 10},
                               {u"F_CARDTYPEID", 10},
                               {u"F_REMARK", 250}};

QString cplLiteral(const QString& aText)
{
    return u"'"_s + QString(aText).replace(u"'"_s, u"''"_s) + u"'"_s;
}

QString cplLiteralOrNull(const QString& aText)
{
    return aText.isEmpty() ? u"null"_s : cplLiteral(aText);
}

} // namespace card_password_logic

using namespace card_password_logic;

TCardPassWordLogic::TCardPassWordLogic()
{
    for (const CplField& f : kCplFields)
        m_grid.AddFieldDef(QString::fromUtf16(f.name), ftString, f.size);
    m_grid.CreateDataSet();
}

void TCardPassWordLogic::LoadKeys(const QString& aShopID, TClientDataSet& oKeys,
                                  TClientDataSet& oIssued)
{
    TCardMangerRuleClient cards;
    oKeys.SetData(cards.GetPassWordByShop(aShopID));
    oIssued.SetData(cards.GetVByShop(aShopID));
}

void TCardPassWordLogic::ReadSheet(const SheetCells& aSheet)
{
    m_grid.EmptyDataSet();
    for (int r = 1; r <= aSheet.lastRow(); ++r) {
        bool complete = true;
        for (int c = 1; c <= 4; ++c)
            complete = complete && !aSheet.cell(c, r).trimmed().isEmpty();
        if (!complete)
            continue;
        m_grid.Append();
        for (int c = 1; c <= 5; ++c)
            m_grid.FieldByName(kCplFields[c - 1].name)
                ->SetAsString(aSheet.cell(c, r).trimmed().left(kCplFields[c - 1].size));
        m_grid.Post();
    }
    m_grid.First();
}

QString TCardPassWordLogic::KeyInsert(const QString& aNow) const
{
    auto text = [this](QStringView f) { return m_grid.FieldByName(f)->AsString().trimmed(); };
    // The key goes as typed: the server keeps its salted digest, an empty key stays empty.
    return u"insert into T_CARDPASSWORD(F_CARDID,F_PASSWORD,F_SHOPID,F_DATETIME,F_CARDTYPEID, "
           u"F_REMARK) values ("_s +
           QStringList{cplLiteral(text(u"F_CARDID")),           cplLiteral(text(u"F_PASSWORD")),
                       cplLiteralOrNull(text(u"F_SHOPID")),     cplLiteral(aNow),
                       cplLiteralOrNull(text(u"F_CARDTYPEID")), cplLiteralOrNull(text(u"F_REMARK"))}
               .join(u","_s) +
           u")"_s;
}

TCardPassWordLogic::Outcome TCardPassWordLogic::Import(const std::function<void(int)>& aProgress)
{
    Outcome out;
    TSystemRuleClient server;
    int imported = 0, failed = 0, walked = 0;
    int at = 1;
    while (at <= m_grid.RecordCount()) {
        m_grid.SetRecNo(at);
        const QString card = m_grid.FieldByName(u"F_CARDID")->AsString();
        const QString now = Clock::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
        if (server.ExecSQL(KeyInsert(now)) == -1) {
            out.failed << u"("_s + card + u")"_s + u"导入失败"_s;
            ++failed;
            ++at;
        } else {
            out.done << u"("_s + card + u")"_s + u"导入成功"_s;
            ++imported;
            m_grid.Delete();
        }
        if (aProgress)
            aProgress(++walked);
    }
    if (imported > 0)
        out.done << QString::number(imported) + u"张卡导入成功！"_s;
    if (failed > 0)
        out.failed << QString::number(failed) + u"张卡导入失败！"_s;
    return out;
}
