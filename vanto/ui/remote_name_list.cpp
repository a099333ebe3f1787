/*
 * Keeps a directory's names as raw bytes in a list model and shows them in a single-selection
 * view. Reading a row decodes its bytes, while looking up a text encodes it and compares bytes.
 * New names arrive through a model reset, which makes the view forget its current row and
 * selection.
 */
#include "remote_name_list.h"

#include "raw_text.h"

void NameListModel::setNames(NameList names) {
    beginResetModel();
    m_names = std::move(names);
    endResetModel();
}

int NameListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_names.size());
}

QVariant NameListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_names.size()) return {};
    return rawtext::decode(m_names.at(index.row()));
}

RemoteNameList::RemoteNameList(QWidget* parent) : QListView(parent), m_model(this) {
    setModel(&m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every entry is one line: measuring one row instead of each of many thousand names keeps
    // a large directory from taking seconds to show.
    setUniformItemSizes(true);
}

void RemoteNameList::setNames(NameList names) { m_model.setNames(std::move(names)); }

QString RemoteNameList::text(int row) const {
    if (row < 0 || row >= count()) return {};
    return rawtext::decode(m_model.names().at(row));
}

QStringList RemoteNameList::texts() const {
    QStringList out;
    out.reserve(count());
    for (int i = 0; i < count(); ++i) out << text(i);
    return out;
}

// No row is decoded for the search; with duplicate names the first one wins.
int RemoteNameList::findRow(const QString& text) const {
    return int(m_model.names().indexOf(rawtext::encode(text)));
}

int RemoteNameList::currentRow() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

// A row can be current without being selected, for example after Ctrl+click on it has taken the
// selection away.
int RemoteNameList::selectedRow() const {
    const QModelIndex i = currentIndex();
    return i.isValid() && selectionModel()->isSelected(i) ? i.row() : -1;
}

// Any row out of range counts as -1 here. The selection model's clear() also drops the current
// index, which clearSelection() would keep.
void RemoteNameList::setCurrentRow(int row) {
    if (row < 0 || row >= count()) {
        selectionModel()->clear();
        return;
    }
    setCurrentIndex(m_model.index(row));
}

QRect RemoteNameList::rowRect(int row) const {
    return row < 0 || row >= count() ? QRect() : visualRect(m_model.index(row));
}
