#pragma once

#include <QAbstractListModel>
#include <QListView>

#include "directory_cache.h"

// The names of a remote directory as one list model: a row is decoded only when it is shown,
// so a directory of a million entries fills its list box at once and costs its bytes alone.
class NameListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    using QAbstractListModel::QAbstractListModel;
    void setNames(NameList names);
    const NameList& names() const { return m_names; }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    NameList m_names;
};

// A remote directory's list box: its rows are the server's names in the order it sent them.
class RemoteNameList : public QListView {
    Q_OBJECT
  public:
    explicit RemoteNameList(QWidget* parent = nullptr);

    // Shows these names with no row current.
    void setNames(NameList names);
    void clear() { setNames({}); }
    int count() const { return int(m_model.names().size()); }
    QString text(int row) const;
    // Every row's text, in order.
    QStringList texts() const;
    // The first row showing `text`, or -1.
    int findRow(const QString& text) const;

    // -1: none.
    int currentRow() const;
    // The row becomes current and the only one selected; -1 clears both.
    void setCurrentRow(int row);
    QString currentText() const { return text(currentRow()); }
    // The current row when it is also selected, else -1.
    int selectedRow() const;
    QRect rowRect(int row) const;

  private:
    NameListModel m_model;
};
