// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The service field of the engine-link settings, as both programs' windows
// have it: an editable combo box whose list holds the services that answered
// or were picked, newest first, no more than its drop-down shows; the button
// that picks an engine program as a file; the connection test button.

#include <QString>
#include <functional>
#include <string>
#include <vector>

class QComboBox;

namespace ui {

// How many services the list keeps: as many as its drop-down shows.
constexpr int RememberedServices = 6;

// Makes the combo a service field: any name may be typed, only a tested or
// picked one joins the list; with its hint.
void SetUpServiceField(QComboBox& combo);

// The remembered services of the combo, and the combo's list set from them
// with the text being edited kept.
std::vector<std::string> ServiceList(const QComboBox& combo);
void SetServiceList(QComboBox& combo, const std::vector<std::string>& services);

// Puts the combo's text at the head of its list, once, and keeps no more
// entries than its drop-down shows.
void RememberService(QComboBox& combo);

// The service name of an engine program the user picked: its file name
// without the extension, with its folder in front unless it lies in the
// program's own folder.
QString ServiceNameOfProgram(const QString& programFile, const QString& ownFolder);

// Asks for the engine program, starting from the service in the combo (a
// name without a folder is looked for beside the program); a picked file
// becomes the combo's text and is remembered.
void ChooseEngineProgram(QComboBox& combo);

// Tests the link to the service in the combo: with a service typed, openLink
// tries the link under the hourglass; when it opened, says so, remembers the
// service and calls closeLink; otherwise reports the failure with the reason
// whyNotOpen gives, in the box and on the standard error. A link that opened
// but cannot serve is closed and reported as the error whyUnusable gives
// (empty when it can serve).
void TestServiceConnection(QComboBox& combo, const std::function<bool()>& openLink,
                           const std::function<void()>& closeLink, const std::function<std::string()>& whyNotOpen,
                           const std::function<std::string()>& whyUnusable = {});

}  // namespace ui
