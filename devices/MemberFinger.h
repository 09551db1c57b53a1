#pragma once

#include "FingerPrint.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

// Finds members by finger in the background while a member look-up is open: the identifying
// engine of the station (CreateFingerPrintIdentifier) is loaded with the members' stored
// templates and calls back with the member of each recognised finger. Without an engine, or
// without templates, nothing starts and the look-up works without fingers.
class TMemberFingerFinder
{
public:
    // A member's template (card number, template text).
    using Template = std::pair<QString, QString>;
    // Where the templates come from; installed by the station, replaced by tests.
    using TemplateSource = std::function<QList<Template>()>;
    static void SetTemplateSource(TemplateSource aSource);

    TMemberFingerFinder() = default;
    ~TMemberFingerFinder();
    TMemberFingerFinder(const TMemberFingerFinder&) = delete;
    TMemberFingerFinder& operator=(const TMemberFingerFinder&) = delete;

    // Starts identifying; aOnFound runs on this thread with the card number of each finger
    // recognised (an unknown finger is not reported). False when nothing could start.
    bool FindClientBackGround(std::function<void(const QString& aClientID)> aOnFound);
    // Stops; safe to call at any time.
    void EndFingerVerify();
    bool Running() const;

private:
    std::unique_ptr<IFingerPrintIdentifier> m_engine;
    QList<Template> m_templates;
};

// The station's source: the members' templates on the server (T_CLIENT_FINGERPRINTS).
void InstallMemberFingerTemplates();
