// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The settings a program keeps between runs, with the rules of the registry
// keys they are modelled on: a key is a path of groups ("1.0",
// "1.0/Gfx set"); integer and Boolean values are stored as integers and must
// be there when read; a missing string reads as empty.

#include <QString>
#include <cstdint>
#include <memory>

class QSettings;

namespace ui {

class Settings {
public:
    // The current user's settings of the program: organisation "Quarvex",
    // application "Brivana", in the platform's usual place.
    Settings();
    // A settings file of its own, in INI form.
    explicit Settings(const QString& iniFileName);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Whether the key holds any value or subkey; a key that was never
    // written does not exist.
    bool KeyExists(const QString& key) const;

    // A missing value raises "Impossibile leggere il valore '<name>'", one
    // that is not a 32-bit integer "Tipo di dato non valido per '<name>'".
    int32_t ReadInteger(const QString& key, const QString& name) const;
    // Any integer other than 0 is true.
    bool ReadBool(const QString& key, const QString& name) const;
    QString ReadString(const QString& key, const QString& name) const;

    void WriteInteger(const QString& key, const QString& name, int32_t value);
    void WriteBool(const QString& key, const QString& name, bool value);
    void WriteString(const QString& key, const QString& name, const QString& value);

    // Stores what was written; raises when the store cannot be written.
    // The file is replaced only once complete. A file that could not be
    // read is written anew without an error.
    void Flush();

    QString FileName() const;

private:
    // Whether the file as it stands now reads without an error.
    bool ReadsBack() const;

    std::unique_ptr<QSettings> FStore;
};

}  // namespace ui
