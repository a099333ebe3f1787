#pragma once

#include <QString>
#include <QWidget>
#include <utility>

class QComboBox;
class QLabel;
class QListWidget;
class QSlider;

// The local part of the Open dialog: one folder's directories (".." first, except at a root)
// and its files that match the chosen pattern, with the slider that shares the height between
// the two lists. It opens nothing itself: the dialog asks it for the chosen file.
class LocalBrowser : public QWidget {
    Q_OBJECT
  public:
    explicit LocalBrowser(QWidget* parent = nullptr);

    // The folder the lists show; setting it refreshes both lists ("" lists nothing).
    QString directory() const { return m_dir; }
    void setDirectory(const QString& path);
    // Into a directory of the directory list, or out of it by "..".
    void enterDirectory(const QString& name);
    // The selected file's full path in the system's form; "" when none is selected.
    QString chosenFile() const;

    QListWidget* directoryList() const { return m_dirs; }
    QListWidget* fileList() const { return m_files; }
    QComboBox* patternList() const { return m_patterns; }
    QSlider* slider() const { return m_slider; }
    QLabel* pathLabel() const { return m_path; }

    // The heights in twips for a slider position: directory list, file list.
    static std::pair<int, int> paneHeights(int position);

  signals:
    // A file was double-clicked.
    void fileActivated();
    void directoryChanged(const QString& path);

  private:
    void refreshFiles();
    void applySlider(int position);

    QString m_dir;
    QLabel* m_path;
    QListWidget* m_dirs;
    QListWidget* m_files;
    QComboBox* m_patterns;
    QSlider* m_slider;
};
