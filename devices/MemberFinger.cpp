#include "MemberFinger.h"

#include "dataset/ClientDataSet.h"
#include "proxies/FingerPlateRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

TMemberFingerFinder::TemplateSource& source()
{
    static TMemberFingerFinder::TemplateSource s;
    return s;
}

} // namespace

void TMemberFingerFinder::SetTemplateSource(TemplateSource aSource)
{
    source() = std::move(aSource);
}

TMemberFingerFinder::~TMemberFingerFinder()
{
    EndFingerVerify();
}

bool TMemberFingerFinder::FindClientBackGround(std::function<void(const QString&)> aOnFound)
{
    EndFingerVerify();
    if (!source())
        return false;
    m_templates = source()();
    if (m_templates.isEmpty())
        return false;
    m_engine = CreateFingerPrintIdentifier();
    if (!m_engine->LoadEngine()) {
        m_engine.reset();
        return false;
    }
    // The engine knows templates by number: their place in the list.
    QList<std::pair<int, QString>> keyed;
    for (int i = 0; i < m_templates.size(); ++i)
        keyed.append({i, m_templates.at(i).second});
    m_engine->SetTemplates(keyed);
    m_engine->Start([this, aOnFound](int aIndex) {
        if (aIndex >= 0 && aIndex < m_templates.size() && aOnFound)
            aOnFound(m_templates.at(aIndex).first);
    });
    return true;
}

void TMemberFingerFinder::EndFingerVerify()
{
    if (m_engine) {
        m_engine->Stop();
        m_engine.reset();
    }
}

bool TMemberFingerFinder::Running() const
{
    return m_engine && m_engine->Running();
}

void InstallMemberFingerTemplates()
{
    TMemberFingerFinder::SetTemplateSource([] {
        QList<TMemberFingerFinder::Template> templates;
        TClientDataSet fingers;
        fingers.SetData(TFingerPlateRuleClient().GetClientFingerData(QString()));
        const TField* client = fingers.FindField(u"F_CLIENTID");
        const TField* print = fingers.FindField(u"F_FINGERPRINT");
        if (!client || !print)
            return templates;
        for (fingers.First(); !fingers.Eof(); fingers.Next())
            if (!print->IsNull() && !print->AsString().isEmpty())
                templates.append({client->AsString(), print->AsString()});
        return templates;
    });
}
