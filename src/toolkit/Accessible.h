#pragma once

#include <QAccessible>

class QObject;

// How screen readers see the toolkit's components, through Qt's accessibility bridge:
// - picture buttons and speed buttons are push buttons named by their hint (or by an accessible
//   name where they have no hint); their default action does what a left click does, and a
//   component with a right-button action offers that as a second action;
// - labels and paint boxes are static text whose text is what they show; a paint box's
//   description says what its content is doing; a label with a click is a link; a label names
//   the control it is the focus label of;
// - a radio group is a group named by its caption;
// - forms are windows, or dialogs for all but the main form.
//
// An action only queues the press and returns: the bridge runs actions inside the screen
// reader's call, and a handler that opens a modal dialog would keep the reader waiting until
// the dialog closes. The press then runs from the event loop as a real click would, and like a
// real click it does nothing on a hidden or disabled component or on a window that a modal
// dialog blocks.
//
// Installed once, before the first component is made; components call it from their
// constructors.
void InstallAccessibility();

// Tells screen readers that the object's name or description changed (the event's kind). Does
// nothing while no screen reader listens, so a label changing every second costs nothing then.
void NotifyAccessible(QObject* object, QAccessible::Event change);
