#pragma once

// Brings up Qt's bridge to screen readers (AT-SPI) now, before any window is made.
//
// Qt's bridge, made the first time anything asks whether a screen reader listens, asks the
// session bus synchronously on the GUI thread, and a bus that accepts the connection and never
// answers holds it for good: no window would ever appear. Given a bus that answered the same
// questions just before (platform::SessionBusProbe), the bridge comes up as usual: it finds the
// accessibility bus through the session bus and goes on watching for a screen reader that starts
// later. Given a silent one, the bridge is made with an accessibility bus address that leads
// nowhere, which Qt takes instead of asking the session bus; screen readers then do not see the
// program for this run, since Qt's bridge decides once, when it is made, and has no way to come
// up later.
void StartAccessibilityBridge(bool sessionBusAnswers);
