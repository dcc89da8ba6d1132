// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The list of Qt's own file dialog as an Italian user reads it. Qt's file
// model writes the dates and sizes in the system's locale ("15 Dec 2026")
// and calls a folder "Folder" with a text its Italian translation lacks;
// this proxy gives those columns in the programs' locale, the default one.

#include <QIdentityProxyModel>

namespace ui {

class FileListInItalian : public QIdentityProxyModel {
    Q_OBJECT

public:
    explicit FileListInItalian(QObject* parent);

    QVariant data(const QModelIndex& index, int role) const override;
};

}  // namespace ui
