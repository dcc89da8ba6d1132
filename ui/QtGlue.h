// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every window needs between its Qt widgets and the plain C++ below
// them: named controls (tests find them by name) and texts and file names
// handed across.

#include <QFile>
#include <QString>

#include <string>

namespace ui {

// The widget, given the object name the tests look it up by.
template <typename T>
T* Named(T* widget, const char* name)
{
    widget->setObjectName(name);
    return widget;
}

inline QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// A file name as the file functions of the libraries take it: in the
// system's encoding for file names.
inline std::string FileNameOf(const QString& fileName)
{
    return QFile::encodeName(fileName).toStdString();
}

}  // namespace ui
