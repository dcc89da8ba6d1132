// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Placing a window by its frame, title bar included, on the work area of
// the screen. A window manager frames a window only once it is on screen,
// so before that a window's own frame is unknown: the frame of a window of
// the program already on screen stands in for it.

#include <QMargins>
#include <QRect>
#include <QString>

class QWidget;

namespace ui {

// The window's area inside a frame with those margins, the frame moved
// so that its title bar can be reached: no taller than the work area and
// within it from top to bottom, its top left corner on it.
QRect ClientAreaInFrame(QRect frame, const QMargins& margins, const QRect& workArea);

// The frame made no larger than the work area and moved onto it, the least
// it takes: the whole window shows, its title bar and left edge first.
QRect FrameOnWorkArea(QRect frame, const QRect& workArea);

// A frame of that size beside the main window's frame on the work area:
// right of it where the room there takes it whole, else left of it, else
// on the side with more room, narrowed to that room down to its smallest
// width, as far from the main window as the work area then lets it stand;
// its top level with the main window's, moved up where it would reach
// below the work area. No larger than the work area.
QRect FrameBeside(QSize frameSize, int minimumWidth, const QRect& mainFrame, const QRect& workArea);

// The margins of the window's frame: its own once it has one, those of
// framedWindow before.
QMargins FrameMargins(const QWidget& window, const QWidget& framedWindow);

// Gives the window the frame rectangle, as ClientAreaInFrame places it on
// the work area of framedWindow's screen; returns the frame as placed.
QRect PlaceFrame(QWidget& window, const QRect& frame, const QWidget& framedWindow);
// Gives the window the frame rectangle placed whole on the work area of
// framedWindow's screen by FrameOnWorkArea; returns the frame as placed.
QRect FitFrame(QWidget& window, const QRect& frame, const QWidget& framedWindow);
// The same as PlaceFrame for a window that keeps its size, its frame's top left corner
// at the point.
QRect PlaceFrameAt(QWidget& window, QPoint frameTopLeft, const QWidget& framedWindow);

// Keeps the window's place and size among the settings, under the key's
// value of that name, as Qt saves a window's geometry.
void SaveWindowPlace(const QWidget& window, const QString& key, const QString& name);
// Gives the window the place and size saved there, moved onto the work
// area of a screen where they are beyond it; false when none is saved or
// what is saved is no window's place.
bool RestoreWindowPlace(QWidget& window, const QString& key, const QString& name);

// Places the window, keeping its size, beside mainWindow by FrameBeside on
// the work area of mainWindow's screen; returns the frame as placed.
QRect PlaceBeside(QWidget& window, const QWidget& mainWindow);

// Keeps the window's place and size between runs by SaveWindowPlace and
// RestoreWindowPlace, under its name: saved whenever it hides or the
// program ends while it shows, given back (on the work area) when it
// first shows. A window never kept shows where the program places it.
void KeepPlacement(QWidget& window, const QString& name);

// The width a frame needs for the window's title to show whole in its
// title bar: the title in the bold font window managers use for it, and
// room for the window icon and the title bar's buttons.
int TitleBarWidth(const QWidget& window);

}  // namespace ui
