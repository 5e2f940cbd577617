// A switch for the checks that drive a program on a real X screen, where the place of every
// control depends on the desktop's fonts and window manager: with the environment variable
// FORMULANT_GEOMETRY_REPORT naming a file, the program writes that file whenever it is
// missing (checked ten times a second, also while a dialog or a menu runs its own loop). A
// check deletes the file, waits until it is back and reads the places from it. The file
// appears whole, and only where nothing is: a symbolic link at the name is never written
// through. Without the variable nothing is done.
//
// One line per thing on the screen, its fields separated by tabs:
//   KIND NAME CLASS OWNER X Y WIDTH HEIGHT STATE TEXT
// KIND is "window" (a shown top-level window; the rectangle is its client area), "widget"
// (a shown widget inside one), "item" (an action of a shown menu or menu bar), "tab" (a tab
// of a shown tab bar; NAME is its index), "row" (a row of a shown item view in sight; NAME
// is its index) or "focus" (the widget with the keyboard focus, once).
// NAME is the object name ("-" when none). CLASS is the widget's own C++ class without
// namespaces. OWNER is the object name of the nearest ancestor the program named (Qt's own
// "qt_" names do not count) within the same window, else the class of the window; items,
// tabs and rows have the menu's, bar's or view's own name when it has one. The rectangle is
// in screen pixels.
// STATE is a comma-separated list: "enabled" or "disabled", "checked", "active" (the active
// window), "current" (the current tab or row), and for scroll bars "vertical" or
// "horizontal", "value=V", "min=M", "max=M", "page=P" and the screen rectangles
// "slider=X:Y:W:H", "add=X:Y:W:H" (the arrow towards the end) and "sub=X:Y:W:H" (towards the
// start).
// TEXT is the caption, label, edit or box text or window title as shown (with its '&' marks);
// for a widget without a text of its own, the text of the label it is the buddy of; when
// empty, the tool tip. Tabs and line breaks become spaces.
#pragma once

#include <QString>

class QObject;

namespace formulant {

// Starts writing the report when the variable is set; the timer belongs to AOwner (the main
// window), so that the report ends with it.
void StartGeometryReport(QObject& AOwner);

// The report's text, as it would be written now.
QString GeometryReport();

}  // namespace formulant
