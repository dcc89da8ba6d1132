// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileListInItalian.h"

#include <QFileSystemModel>
#include <QLocale>

namespace ui {

namespace {

// The columns of Qt's file model.
enum Column { NameColumn, SizeColumn, TypeColumn, DateColumn };

}  // namespace

FileListInItalian::FileListInItalian(QObject* parent) : QIdentityProxyModel(parent) {}

QVariant FileListInItalian::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || files == nullptr || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    const QModelIndex file = mapToSource(index);
    const QLocale locale;
    switch (index.column()) {
    case SizeColumn:
        // A folder has no size of its own.
        if (files->isDir(file))
            return QString();
        return locale.formattedDataSize(files->size(file));
    case TypeColumn:
        // The kinds of files come from the MIME database, already in the
        // default locale's language; only the folder's is Qt's own text.
        if (files->isDir(file))
            return QStringLiteral("Cartella");
        break;
    case DateColumn:
        return locale.toString(files->lastModified(file), QLocale::ShortFormat);
    default:
        break;
    }
    return QIdentityProxyModel::data(index, role);
}

}  // namespace ui
