#pragma once

#include <QString>

class QWidget;

// The station's side of the background worker and the MQTT listener: starts the worker,
// installs the room board feed the worker hands its board reads to (in the window
// services), lets the worker fetch the mini-app code and hand it to the customer display,
// and fills the shell hooks that schedule work and start and stop the room-state listener.
// Called once by the entry point; the worker ends when the application object goes.
void installStationWorkerServices();

// The first top-level window of this process whose class name and caption are both given
// and equal, or the first matching the one given; windows without a class name or caption
// are passed over. Null when none matches.
QWidget* FindProcessWindow(const QString& aClassName, const QString& aCaption);
